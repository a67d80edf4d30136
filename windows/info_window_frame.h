/// @file
/// What the floating information windows share: their default place beside the info panel,
/// their placement read back from section "WindowInfo", the answers to the mouse and moving
/// messages every one of them gives the same way, and the window image they paint from (a copy
/// of the background picture drawn on, and a clean copy that restores a cell before it is
/// drawn again).
#pragma once

#include <windows.h>

#include <memory>

#include "framework/bitmap.h"

class zkCWindow;
struct zkCMessage;

/// The default top-left corner of an information window, in screen coordinates: beside the
/// info panel when it is docked on the left (x 216), else beside a vertical scroll bar, at the
/// top of the main window's client area.
POINT InfoWindowDefaultOrigin();

/// The window rectangle stored under @p name ("WindowPosLeft", "WindowPosTop", and with
/// @p withSize also "WindowPosRight" and "WindowPosBottom"), each value defaulting to
/// @p defaults; without size the rectangle keeps the size of @p defaults.
RECT ReadInfoWindowRect(const char* name, const RECT& defaults, bool withSize);

/// The outer rectangle at @p origin whose client area is @p width × @p height for the window
/// styles @p style and @p exStyle.
RECT InfoWindowRectForClient(POINT origin, int width, int height, DWORD style, DWORD exStyle);

/// The messages every information window answers alike: a left button (also on a child)
/// raises it, a right button (also on a child) and the close box post @p closeRequest to the
/// main window, moving keeps it on the work area. True when @p msg was answered.
bool HandleInfoWindowMessage(zkCWindow& window, zkCMessage* msg, UINT closeRequest);

/// Posts @p message to the main window when it exists.
void PostToMainWindow(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// A window's image: the background picture with the window's drawing on it, and a clean copy
/// of the picture. Without the picture file both stay empty and the window paints nothing.
class KVWCWindowImage {
public:
    KVWCWindowImage() = default;
    ~KVWCWindowImage();
    KVWCWindowImage(const KVWCWindowImage&) = delete;
    KVWCWindowImage& operator=(const KVWCWindowImage&) = delete;

    /// Loads picture @p file of the picture folder twice; a failure is dropped (empty image).
    /// True when loaded.
    bool Load(const char* file);
    bool IsEmpty() const { return m_dc == nullptr; }
    /// The image's memory device context (null when empty).
    HDC GetDC() const { return m_dc; }
    /// Copies the clean picture over @p rect of the image.
    void Restore(const RECT& rect);
    /// Copies the whole clean picture over the image.
    void RestoreAll();

    /// The answers to WM_PAINT (the whole image) and WM_ERASEBKGND (the part under the update
    /// rectangle); false when the image is empty.
    bool Paint(HWND hwnd);
    bool Erase(HWND hwnd, HDC dc);
    /// WM_PAINT and WM_ERASEBKGND of @p hwnd answered from the image; false for other messages
    /// and when the image is empty.
    bool Answer(HWND hwnd, zkCMessage* msg);

private:
    void Release();

    zkCBitmap m_image;
    zkCBitmap m_clean;
    HDC m_dc = nullptr;
    HDC m_cleanDC = nullptr;
    HGDIOBJ m_oldImage = nullptr;
    HGDIOBJ m_oldClean = nullptr;
    int m_width = 0;
    int m_height = 0;
};

/// Text drawn transparently in @p colour with @p font into @p rect by DrawText @p format.
void DrawWindowText(HDC dc, const char* text, RECT rect, COLORREF colour, HFONT font,
                    UINT format);
