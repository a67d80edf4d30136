/// @file
/// A window's picture through DirectDraw 7: one DirectDraw object, a screen (primary surface and
/// back buffer) and off-screen surfaces addressed by id, loaded from BMP files or FLINK entries.
/// When DirectDraw gives no screen, the same operations run on GDI bitmaps, so the callers never
/// need to know which way the picture is drawn.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/bitmap.h"

class zkCWindow;

/// Codes of zkCDirectDrawError: the step that failed.
enum zkDirectDrawErrorCode : int32_t {
    DD_ERROR_COOPERATIVE_LEVEL = 0, ///< the cooperative level cannot be set
    DD_ERROR_CREATE = 1,            ///< the DirectDraw object cannot be created
    DD_ERROR_SCREEN = 2,            ///< a screen surface or clipper cannot be made or attached
    DD_ERROR_SURFACE = 3,           ///< an off-screen surface cannot be created
    DD_ERROR_SURFACE_DC = 4,        ///< a surface's context cannot be taken to copy a bitmap in
    DD_ERROR_CALL = 7,              ///< a blit, present or context call failed otherwise
    DD_ERROR_RESTORE_SCREEN = 8,    ///< restoring a lost screen surface failed
    DD_ERROR_RESTORE_SURFACE = 9,   ///< restoring a lost off-screen surface failed
};

/// Makes the object into which a surface's picture is loaded (a recolouring bitmap, say).
struct zkBitmapFactory {
    zkCBitmap* (*make)(uint32_t first, uint32_t second);
    uint32_t first;
    uint32_t second;
};

/// How many times one operation tries again: a surface still drawing, and a surface still lost
/// after it was restored, end the operation instead of holding the program forever.
inline constexpr int kMaxStillDrawingRetries = 1000;
inline constexpr int kMaxLostRetries = 3;

/// The retry rule of every blit, present and context call: @p call until it succeeds or the
/// surface is busy (the operation is dropped); a lost surface runs @p restore and tries again; a
/// surface still drawing tries again. Another answer throws zkCDirectDrawError 7. Returns
/// whether @p call succeeded. Retries are bounded by the limits above.
bool zkDirectDrawRetry(const std::function<HRESULT()>& call, const std::function<void()>& restore);

/// The pixel value of @p colour on @p surface (GDI sets it into the first pixel, which is read
/// back through a lock and masked with the pixel format's colour masks); with -1 the pixel there
/// already. -1 when the surface cannot be locked.
uint32_t SurfaceColorMatch(IDirectDrawSurface7* surface, COLORREF colour);
/// Stretches @p bitmap's rectangle (0 width or height: the bitmap's) over the whole surface,
/// restoring the surface first when it is lost. Throws zkCDirectDrawError 4 when the surface's
/// context cannot be taken.
void CopyBitmapToSurface(IDirectDrawSurface7* surface, const zkCBitmap& bitmap, int x, int y,
                         int width, int height);

class zkCDirectDraw {
public:
    /// Opens COM and creates the DirectDraw object for @p window. When the object cannot be
    /// created, the failure is reported (zkCDirectDrawError 1) and the manager draws with GDI.
    zkCDirectDraw(zkCWindow* window, int fullScreen, int emulation);
    ~zkCDirectDraw();
    zkCDirectDraw(const zkCDirectDraw&) = delete;
    zkCDirectDraw& operator=(const zkCDirectDraw&) = delete;

    /// Creates the DirectDraw 7 object and sets the cooperative level; a refused level throws 0.
    void Init(zkCWindow* window);
    /// Releases every screen and surface and the DirectDraw object.
    void ReleaseAll();

    /// Makes the screen for @p window with a back buffer of the given size (-1: the screen's).
    /// When DirectDraw cannot make it, everything is released and a GDI screen is made.
    void CreateScreen(zkCWindow* window, int width, int height, int backWidth, int backHeight,
                      uint32_t value);
    /// A blank off-screen surface.
    void CreateSurface(int id, int width, int height);
    /// A blank off-screen surface with @p key as its source colour key.
    void CreateKeyedSurface(int id, int width, int height, COLORREF key);
    /// A surface holding the picture of the BMP file @p path, or of its FLINK entry
    /// @p flinkIndex (-1: a BMP file). A @p key other than kNoColour makes it keyed.
    void LoadSurface(int id, const char* path, int flinkIndex = -1, uint32_t value = 0,
                     COLORREF key = kNoColour, const zkBitmapFactory* factory = nullptr);
    /// Releases and removes the surface; its id, or -1 when no surface has it.
    int ReleaseSurface(int id);
    /// The surface's index in the list, or -1.
    int FindSlot(int id) const;

    /// Copies @p source of surface @p id into the back buffer at @p destination; @p flags are
    /// DirectDraw fast-blit flags (DDBLTFAST_SRCCOLORKEY uses the surface's key). -1 for an id
    /// that no surface has.
    int BltToScreen(POINT destination, int id, const RECT& source, DWORD flags);
    int BltToScreen(int screen, POINT destination, int id, const RECT& source, DWORD flags);
    /// The same with the surface's colour key.
    int BltToScreen2(int screen, POINT destination, int id, const RECT& source);
    /// Copies @p source of the back buffer into surface @p id at @p destination.
    int BltSurfaceToSurface(POINT destination, int id, const RECT& source, DWORD flags);
    int BltToBackBuffer(POINT destination, int id, const RECT& source, DWORD flags)
    {
        return BltSurfaceToSurface(destination, id, source, flags);
    }
    /// Copies @p source of surface @p from into surface @p to at @p destination.
    int BltSurfaceToSurface(POINT destination, int to, int from, const RECT& source, DWORD flags);
    /// The same with the source surface's colour key.
    int BltSurfaceToSurface2(POINT destination, int to, int from, const RECT& source);
    /// Copies @p source of the back buffer to the screen's view rectangle, stretched when the
    /// sizes differ.
    void Present(const RECT& source);
    void Present(int, const RECT& source) { Present(source); }

    void GetScreenSize(int& width, int& height) const;
    /// False for an id that no surface has.
    bool GetSurfaceSize(int id, int& width, int& height) const;
    /// A context on the back buffer (partial update is cleared); null when none can be taken.
    HDC GetScreenDC();
    HDC GetScreenDC(int) { return GetScreenDC(); }
    void ReleaseScreenDC(HDC dc);
    void ReleaseScreenDC(int, HDC dc) { ReleaseScreenDC(dc); }
    /// A context on a surface; null for an id that no surface has.
    HDC GetSurfaceDC(int id);
    void ReleaseSurfaceDC(int id, HDC dc);

    /// Moves the view rectangle to (@p x, @p y), keeping its size.
    void ScrollOrigin(int x, int y);
    /// Sets the view rectangle's size from its left-top corner.
    void SetOriginOffset(int width, int height);

    /// From BeginBatch to EndBatch, copies between the back buffer and the off-screen surfaces of
    /// one pixel format are made by the processor on the surfaces' locked memory, which stays
    /// locked meanwhile; a context, a present or a change of the surfaces lets go of the locks
    /// first. Many small sprite copies cost a fraction of a blit call each this way.
    void BeginBatch() { m_batch = !m_gdiMode; }
    void EndBatch();

    /// Whether the screen draws with GDI.
    bool IsGdiMode() const { return m_gdiMode; }
    IDirectDraw7* GetDirectDraw() const { return m_directDraw; }
    IDirectDrawSurface7* GetSurface(int id) const;
    /// Every blit to the screen appends its rectangle while recording is on.
    void SetRecording(bool on) { m_recording = on; }
    const std::vector<RECT>& GetDirtyRects() const { return m_dirty; }
    bool IsPartialUpdate() const { return m_partialUpdate; }
    /// Empties the dirty list and allows a partial update again.
    void ResetDirtyRects();
    /// Looks ids up through a table of @p size entries from now on (0: by searching the list).
    void SetIdTableSize(int size);

    /// Creates the DirectDraw object; tests replace it to see the manager without DirectDraw.
    using Factory = HRESULT (*)(IDirectDraw7** object, bool emulation);
    static Factory SetFactory(Factory factory);
    /// The largest number of rectangles the dirty list holds.
    static constexpr int kMaxDirtyRects = 100;

private:
    struct Screen;
    struct Surface;

    void CreateDirectDrawScreen(Screen& screen);
    void CreateGdiScreen(Screen& screen);
    Surface* NewSurface(int id, int width, int height, COLORREF key, int kind);
    void MakeDirectDrawSurface(Surface& surface);
    void LoadPicture(Surface& surface);
    void RestoreScreen();
    void RestoreSurface(Surface& surface);
    Surface* Find(int id) const;
    void RebuildIdTable();
    void Record(POINT destination, const RECT& source);
    /// Copies between two pictures, each a surface or (null) the back buffer.
    int Blt(Surface* to, Surface* from, POINT destination, const RECT& source, DWORD flags);
    Screen* FirstScreen() const;
    /// One surface locked for a batch.
    struct Locked {
        IDirectDrawSurface7* surface;
        uint8_t* bits;
        long pitch;
        int bytes; ///< per pixel: 2 or 4
        int width;
        int height;
    };
    /// The lock of @p surface in the batch, taken when needed; null when it cannot be locked.
    const Locked* LockForBatch(IDirectDrawSurface7* surface);
    /// Lets go of every lock of the batch; the batch goes on.
    void UnlockBatch();
    /// The copy of a batch; false when it must be left to DirectDraw.
    bool CopyInBatch(IDirectDrawSurface7* to, Surface* from, IDirectDrawSurface7* origin,
                     POINT destination, const RECT& source, DWORD flags);

    IDirectDraw7* m_directDraw = nullptr;           ///< null in GDI mode
    std::vector<std::unique_ptr<Screen>> m_screens; ///< the program uses the first
    std::vector<std::unique_ptr<Surface>> m_surfaces;
    bool m_recording = false;           ///< record every blit to the screen
    std::vector<RECT> m_dirty;          ///< at most kMaxDirtyRects
    bool m_partialUpdate = true;        ///< cleared on overflow or a screen context
    std::vector<uint16_t> m_idTable;    ///< id to list index, 0xFFFF none; optional
    static int s_fullScreen;            ///< process-wide: 1 exclusive full screen
    int m_emulation;                    ///< 1: software emulation first
    zkCWindow* m_window;                ///< the window drawn for
    bool m_gdiMode = false;             ///< the screen is a GDI bitmap
    bool m_comStarted = false;          ///< CoInitialize succeeded
    HBITMAP m_screenDcBitmap = nullptr; ///< what a taken GDI context held before
    bool m_batch = false;               ///< copies are made by the processor
    std::vector<Locked> m_locked;       ///< the surfaces locked for the batch
};
