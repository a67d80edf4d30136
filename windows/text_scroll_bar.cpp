/// @file
/// The description scroll bar.
#include "windows/text_scroll_bar.h"

#include "framework/error.h"

// Skins a scroll control with pictures from a buttons file. The thumb loads its own part of that
// file when it is constructed, and SetSkin composes the background from a piece of the caller's
// bitmap with an arrow over each end. A picture that fails to load is not fatal, since the
// exception is deleted and the thumb falls back to its base class's drawing.
KVWCTextScrollThumb::KVWCTextScrollThumb(zkCScrollControl* track, const std::string& buttonsPath)
    : zkCScrollThumb(track, 1, 20, 18, 24, false)
{
    try {
        m_picture.LoadFilePart(buttonsPath.c_str(), 41, 0, 59, 24);
    } catch (zkCError* e) {
        delete e;
    }
}

void KVWCTextScrollThumb::DrawThumb(zkCDC& dc)
{
    RECT client;
    GetClientRect(GetHandle(), &client);
    const int height = client.bottom;
    if (m_picture.IsEmpty()) {
        zkCScrollThumb::DrawThumb(dc);
        return;
    }
    // The two 8-pixel caps and a full middle no longer fit, so the top and bottom of the picture
    // are joined. A height of 15 takes rows 0 to 7 and 16 to 24.
    if (height < 25) {
        const int upper = height / 2;
        dc.DrawBitmap(0, 0, m_picture, RECT{0, 0, 18, upper});
        dc.DrawBitmap(0, upper, m_picture, RECT{0, 24 - (height - upper), 18, 24});
        return;
    }
    dc.DrawBitmap(0, 0, m_picture, RECT{0, 0, 18, 8});
    // Only the middle 8 rows stretch, which keeps the caps undistorted: at height 40 they fill 24
    // rows.
    dc.StretchBitmap(RECT{0, 8, 18, height - 8}, m_picture, RECT{0, 8, 18, 16});
    dc.DrawBitmap(0, height - 8, m_picture, RECT{0, 16, 18, 24});
}

KVWCTextScrollBar::KVWCTextScrollBar(zkCWindow* parent, UINT_PTR id, int x, int y, int width,
                                     int height, const std::string& buttonsPath)
    : zkCScrollControl(parent, id, x, y, width, height, false), m_buttonsPath(buttonsPath)
{
    m_textThumb = new KVWCTextScrollThumb(this, buttonsPath);
    SetThumb(m_textThumb);
}

KVWCTextScrollBar::~KVWCTextScrollBar()
{
    delete m_textThumb;
}

void KVWCTextScrollBar::SetSkin(const zkCBitmap& bitmap, int x, int y, int width, int height)
{
    HDC screen = GetDC(nullptr);
    m_skin = std::make_unique<zkCBitmap>(zkCDC(screen), width, height);
    ReleaseDC(nullptr, screen);
    m_skin->CopyFrom(0, 0, bitmap, RECT{x, y, x + width, y + height});
    try {
        zkCBitmap arrows;
        arrows.LoadFile(m_buttonsPath.c_str(), 0);
        m_skin->CopyFromTransparent(0, 0, arrows, RECT{0, 0, 20, 20}, 0x2FF00FF);
        m_skin->CopyFromTransparent(0, height - 20, arrows, RECT{20, 0, 40, 20}, 0x2FF00FF);
    } catch (zkCError* e) {
        delete e;
    }
    SetBackground(m_skin.get());
    SetTrackRect(RECT{1, 20, 19, height - 20});
}
