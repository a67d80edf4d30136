/// @file
/// Window services.
#include "ui/window_services.h"

#include <commdlg.h>

#include <string>

#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/window.h"
#include "game/game.h"
#include "ui/main_window.h"

// Puts back the flag it found rather than a fixed 1, so a hover panel that was already off stays
// off after the box closes. With no owner given and no main window either, the box has no owner.
int ShowMessageBox(zkCWindow* owner, const char* text, const char* caption, UINT type)
{
    KVWCGame* game = g_game;
    const uint8_t hover = game != nullptr ? game->hoverPanelAllowed : 0;
    if (game != nullptr) {
        game->hoverPanelAllowed = 0;
    }
    if (owner == nullptr) {
        owner = g_mainWindow;
    }
    const int answer =
        zkMessageBox(owner != nullptr ? owner->GetHandle() : nullptr, text, caption, type);
    if (game != nullptr) {
        game->hoverPanelAllowed = hover;
    }
    return answer;
}

// Each test leaves a strip within reach: with area.bottom at 1040, a top of 1100 moves up by 80 to
// 1020, and 20 pixels stay above the edge.
void ClampRectToArea(RECT& rect, const RECT& area)
{
    // The lower bounds are fixed screen values, not offsets from the area's top or left edge.
    if (rect.top > area.bottom - 20) {
        OffsetRect(&rect, 0, area.bottom - 20 - rect.top);
    }
    if (rect.bottom < 20) {
        OffsetRect(&rect, 0, 20 - rect.bottom);
    }
    if (rect.left > area.right - 20) {
        OffsetRect(&rect, area.right - 20 - rect.left, 0);
    }
    if (rect.right < 30) {
        OffsetRect(&rect, 30 - rect.right, 0);
    }
}

void ClampRectToWorkArea(RECT& rect)
{
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    ClampRectToArea(rect, area);
}

bool HandleBodyDrag(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_NCHITTEST:
        // The system takes the body for a title bar and does the dragging itself.
        msg->result = HTCAPTION;
        return true;
    case WM_MOVING:
        // lParam points to the proposed window rectangle, so changing it in place changes where
        // the window goes.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return true;
    default:
        return false;
    }
}

UINT_PTR CALLBACK FileMustExistHook(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != CDN_FILEOK) {
        return 0;
    }
    // An Explorer-style hook gets a child of the dialog, so the path and the caption are asked of
    // its parent.
    HWND dialog = GetParent(hook);
    char path[MAX_PATH + 1] = {};
    SendMessageA(dialog, CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
    if (FileExists(path)) {
        return 0;
    }
    char caption[65] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    const std::string text =
        std::string(path) +
        "\nファイルが見つかりません。\n指定したファイル名が正しいかどうか確認してください。";
    zkMessageBox(hook, text.c_str(), caption, MB_OK | MB_ICONWARNING);
    // The nonzero message result, together with the nonzero return, keeps the dialog open.
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
    return 1;
}

SIZE OuterSizeForClient(HWND hwnd, int width, int height)
{
    RECT window = {};
    RECT client = {};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    // A client rectangle starts at 0,0, so right and bottom are its size. A window 816 wide with
    // an 800 wide client has 16 of frame; asking for 640 gives 656.
    return SIZE{(window.right - window.left) - client.right + width,
                (window.bottom - window.top) - client.bottom + height};
}
