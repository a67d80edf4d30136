/// @file
/// The base of the game's small picture dialogs (notices, reports, the merge and split
/// dialogs): a modal dialog on an empty frame whose face is a picture of the picture folder,
/// into which the dialog draws its texts. It paints and erases from the picture, places itself
/// centred on a window and kept on the work area, and ends itself when the game it belongs to is
/// abandoned, so that a game thread waiting for it is let go.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/bitmap.h"
#include "framework/dialog.h"

class KVWCPictureDialog : public zkCModalDialog {
public:
    /// A dialog on template @p dialogTemplate (the empty popup frame when null) owned by @p owner.
    explicit KVWCPictureDialog(zkCWindow* owner, const char* dialogTemplate = nullptr);

    /// Runs the dialog modally: 1 when it ended with result 1, else 0.
    int Run();

    /// The picture the dialog shows (null when it could not be loaded).
    const zkCBitmap* GetPicture() const { return m_picture.get(); }

    /// @p name of the picture folder, the part @p part only when given; null when it cannot be
    /// read (the dialogs then show without their picture).
    static std::unique_ptr<zkCBitmap> LoadPicture(const char* name, const RECT* part = nullptr);

protected:
    /// Sizes the window so that its client area is @p width × @p height and centres it on the
    /// client area of @p around (the screen's work area when null or minimised), kept on the
    /// work area.
    void PlaceCentred(HWND around, int width, int height);
    /// Draws @p text into the picture in @p box.
    void DrawTextOnPicture(const char* text, const RECT& box, HFONT font, COLORREF colour,
                           UINT format);
    /// A plain dark picture of @p width × @p height for a dialog whose picture file is missing,
    /// so that its texts still show.
    static std::unique_ptr<zkCBitmap> BlankPicture(int width, int height);
    /// Copies @p box of the clean picture back over the picture.
    void RestoreFromClean(const RECT& box);
    /// A memory context with the picture selected (null handle without a picture); the caller
    /// deletes nothing.
    class PictureDC {
    public:
        explicit PictureDC(zkCBitmap* picture);
        ~PictureDC();
        PictureDC(const PictureDC&) = delete;
        PictureDC& operator=(const PictureDC&) = delete;
        HDC Get() const { return m_dc; }

    private:
        HDC m_dc = nullptr;
        HGDIOBJ m_old = nullptr;
    };

    /// Starts watching the game: the dialog ends with OnGameGone once it is abandoned.
    void WatchGame();
    /// The game was abandoned while the dialog was open: by default result 0 and the end.
    virtual void OnGameGone();

    /// Paint and erase from the picture, the game watch, and (with m_dragByBody) the drag by any
    /// point kept on the work area. Derived dialogs call it for what they do not handle.
    int OnMessage(zkCMessage* msg) override;

    std::unique_ptr<zkCBitmap> m_picture; ///< the face, drawn on
    std::unique_ptr<zkCBitmap> m_clean;   ///< the face as loaded, where a dialog redraws parts
    bool m_dragByBody = true;

private:
    static constexpr UINT_PTR kGameWatchTimer = 0x7A11;
};

/// Whether the game a dialog belongs to is gone (no game object, or the game was abandoned).
bool IsGameGone();
