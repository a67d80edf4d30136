/// @file
/// The parts the master-data windows share.
#include "data/editor_parts.h"

#include "data/data_path.h"
#include "framework/dc.h"
#include "framework/dialog.h"
#include "framework/error.h"
#include "game/game.h"
#include "ui/window_services.h"

// Supplies fonts, pictures, placement and message handling to windows that show a picture as their
// face. CentreOverOwner gets its outer size from FrameSizeFor, and HandleEditorFrame paints the
// face and tells its caller whether the message was taken. Fonts come from the global g_game,
// which must exist before a control gets its font or a row is drawn.
void SetGameFont(HWND control, int font)
{
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(font)), FALSE);
}

std::unique_ptr<zkCBitmap> LoadPictureQuietly(const char* name)
{
    std::string path;
    BuildDataPath(path, name, DATA_PATH_BMP);
    auto bitmap = std::make_unique<zkCBitmap>();
    try {
        bitmap->LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        // Errors are thrown as pointers, so the handler that swallows one must delete it.
        delete error;
        return nullptr;
    }
    return bitmap->IsEmpty() ? nullptr : std::move(bitmap);
}

SIZE FrameSizeFor(HWND window, int width, int height)
{
    RECT outer;
    RECT client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its size. An outer width of 308
    // around a client width of 300 adds 8 to the width asked for.
    return {width + (outer.right - outer.left) - client.right,
            height + (outer.bottom - outer.top) - client.bottom};
}

void CentreOverOwner(zkCWindow& window, int width, int height, bool intoWorkArea, bool repaint)
{
    const SIZE size = FrameSizeFor(window.GetHandle(), width, height);
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = window.GetParentHandle()) {
        GetClientRect(owner, &area);
        // Turns both corners from the owner's client coordinates into screen ones, in which the
        // window is then placed.
        MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&area), 2);
    }
    window.MoveIntoWorkArea(area.left + (area.right - area.left - size.cx) / 2,
                            area.top + (area.bottom - area.top - size.cy) / 2, size.cx, size.cy,
                            intoWorkArea ? 1 : 0, repaint);
}

void DrawRowText(HDC dc, const char* text, RECT box, UINT format, COLORREF colour)
{
    HGDIOBJ oldFont = SelectObject(dc, g_game->GetFont(FONT_12));
    const COLORREF oldColour = SetTextColor(dc, colour);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &box, format | DT_NOPREFIX | DT_SINGLELINE);
    // The caller's device context gets back its mode, colour and font, so no later drawing
    // inherits them.
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
}

void EndDialogWith(zkCDialog& dialog, int result)
{
    dialog.SetResult(result);
    dialog.Destroy();
}

bool HandleEditorFrame(zkCDialog& dialog, const zkCBitmap* face, zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        // Left before BeginPaint, so the update region is still pending for whoever handles the
        // message instead.
        if (face == nullptr) {
            return false;
        }
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(dialog.GetHandle(), &paint);
        int width = 0;
        int height = 0;
        face->GetSize(width, height);
        zkCDC(dc).DrawBitmap(0, 0, *face, RECT{0, 0, width, height});
        EndPaint(dialog.GetHandle(), &paint);
        return true;
    }
    case WM_ERASEBKGND: {
        RECT update;
        if (face == nullptr || !GetUpdateRect(dialog.GetHandle(), &update, FALSE)) {
            return false;
        }
        zkCDC(reinterpret_cast<HDC>(msg->wParam))
            .DrawBitmap(update.left, update.top, *face, update);
        // The area stays marked for painting, and FALSE keeps this call from asking for another
        // erase.
        InvalidateRect(dialog.GetHandle(), &update, FALSE);
        msg->result = 1;
        return true;
    }
    case WM_NCHITTEST:
        // Every point reports as title bar, so Windows itself runs the move wherever the drag
        // starts.
        msg->result = HTCAPTION;
        return true;
    case WM_CTLCOLORBTN:
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
        return true;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        EndDialogWith(dialog, 0);
        return true;
    case WM_PARENTNOTIFY:
        // A right press on a child goes to that child; the parent hears of it through this
        // notification, with the event in the low word.
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            EndDialogWith(dialog, 0);
            return true;
        }
        return false;
    case WM_MOVING:
        // lParam points at the drag rectangle itself, so changing it in place limits the move. The
        // message still counts as not taken.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return false;
    default:
        return false;
    }
}
