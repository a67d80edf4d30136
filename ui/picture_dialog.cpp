/// @file
/// The picture dialogs' shared painting, placement and game watch.
#include "ui/picture_dialog.h"

#include <string>

#include "data/data_path.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "game/game.h"
#include "resources/resource.h"
#include "ui/window_services.h"

// Gives the picture dialogs their common painting, placing and ending. Derived dialogs draw into
// m_picture through a memory context, and OnMessage paints the window from that bitmap; nothing
// here invalidates the window, so a change made while it is visible needs a repaint by the dialog.
// The game watch works only after WatchGame was called: its timer then asks IsGameGone, which
// counts a missing game object as gone, and OnGameGone ends the dialog.
bool IsGameGone()
{
    KVWCGame* game = g_game;
    return game == nullptr || game->IsAbandoned();
}

KVWCPictureDialog::KVWCPictureDialog(zkCWindow* owner, const char* dialogTemplate)
    : zkCModalDialog(dialogTemplate != nullptr ? dialogTemplate : MAKEINTRESOURCEA(IDD_EMPTY_POPUP),
                     owner)
{
}

int KVWCPictureDialog::Run()
{
    // The result is cleared first, so a dialog that ends without setting one reports 0.
    SetResult(0);
    DoModal();
    return GetResult() == 1 ? 1 : 0;
}

std::unique_ptr<zkCBitmap> KVWCPictureDialog::LoadPicture(const char* name, const RECT* part)
{
    std::string path;
    BuildDataPath(path, name, DATA_PATH_BMP);
    auto bitmap = std::make_unique<zkCBitmap>();
    try {
        if (part != nullptr) {
            bitmap->LoadFilePart(path.c_str(), *part, 0);
        } else {
            bitmap->LoadFile(path.c_str(), 0);
        }
    } catch (zkCError* error) {
        delete error; // the dialog shows without its picture
        return nullptr;
    }
    // An empty bitmap counts as a failed load, so callers have just null to test for.
    if (bitmap->IsEmpty()) {
        return nullptr;
    }
    return bitmap;
}

std::unique_ptr<zkCBitmap> KVWCPictureDialog::BlankPicture(int width, int height)
{
    auto bitmap = std::make_unique<zkCBitmap>();
    HDC screen = GetDC(nullptr);
    bitmap->CreateCompatible(screen, width, height);
    ReleaseDC(nullptr, screen);
    PictureDC dc(bitmap.get());
    if (dc.Get() != nullptr) {
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(RGB(20, 28, 40));
        FillRect(dc.Get(), &all, brush);
        DeleteObject(brush);
    }
    return bitmap;
}

void KVWCPictureDialog::PlaceCentred(HWND around, int width, int height)
{
    RECT frame{0, 0, width, height};
    // The rectangle grows outwards from the client area, so left and top turn negative and the
    // size is the difference: with borders of 3, a width of 300 becomes 303 - (-3) = 306.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_EXSTYLE)));
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    const POINT at = zkCentredOn(around, w, h);
    MoveWindow(m_hwnd, at.x, at.y, w, h, FALSE);
}

KVWCPictureDialog::PictureDC::PictureDC(zkCBitmap* picture)
{
    if (picture == nullptr || picture->IsEmpty()) {
        return;
    }
    m_dc = CreateCompatibleDC(nullptr);
    m_old = SelectObject(m_dc, picture->GetHandle());
}

KVWCPictureDialog::PictureDC::~PictureDC()
{
    if (m_dc != nullptr) {
        // The bitmap is deselected before the context goes, because GDI does not let a bitmap be
        // selected into two contexts at once.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
}

void KVWCPictureDialog::DrawTextOnPicture(const char* text, const RECT& box, HFONT font,
                                          COLORREF colour, UINT format)
{
    PictureDC dc(m_picture.get());
    if (dc.Get() == nullptr) {
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc.Get(), font);
    const int oldMode = SetBkMode(dc.Get(), TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc.Get(), colour);
    RECT r = box;
    DrawTextA(dc.Get(), text, -1, &r, format | DT_NOPREFIX);
    SetTextColor(dc.Get(), oldColour);
    SetBkMode(dc.Get(), oldMode);
    SelectObject(dc.Get(), oldFont);
}

void KVWCPictureDialog::RestoreFromClean(const RECT& box)
{
    if (m_picture != nullptr && m_clean != nullptr) {
        m_picture->CopyFrom(box.left, box.top, *m_clean, box);
    }
}

void KVWCPictureDialog::WatchGame()
{
    // The window must already exist here, as the timer is tied to its handle.
    SetTimer(m_hwnd, kGameWatchTimer, 200, nullptr);
}

void KVWCPictureDialog::OnGameGone()
{
    SetResult(0);
    EndModal();
}

int KVWCPictureDialog::OnMessage(zkCMessage* msg)
{
    if (m_dragByBody && HandleBodyDrag(msg)) {
        return 1;
    }
    switch (msg->message) {
    case WM_PAINT: {
        // Without a picture no paint context is opened, and 0 leaves the message to the default
        // handling.
        if (m_picture == nullptr) {
            return 0;
        }
        zkCPaintDC dc(m_hwnd);
        int width = 0;
        int height = 0;
        m_picture->GetSize(width, height);
        dc.DrawBitmap(0, 0, *m_picture, RECT{0, 0, width, height});
        return 1;
    }
    case WM_ERASEBKGND: {
        if (m_picture == nullptr) {
            return 0;
        }
        RECT update = {};
        ::GetClientRect(m_hwnd, &update);
        zkCDC dc;
        dc.AttachNoReset(reinterpret_cast<HDC>(msg->wParam));
        dc.DrawBitmap(0, 0, *m_picture, update);
        // Tells Windows that the background is done, so it is not filled over the picture.
        msg->result = 1;
        return 1;
    }
    case WM_TIMER:
        if (msg->wParam == kGameWatchTimer) {
            if (IsGameGone()) {
                // The timer stops before the end is announced, so that no further tick calls
                // OnGameGone again.
                KillTimer(m_hwnd, kGameWatchTimer);
                OnGameGone();
            }
            return 1;
        }
        return 0;
    case WM_DESTROY:
        KillTimer(m_hwnd, kGameWatchTimer);
        return 0;
    default:
        return 0;
    }
}
