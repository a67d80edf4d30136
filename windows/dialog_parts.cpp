/// @file
/// Shared parts of the settings dialogs.
#include "windows/dialog_parts.h"

#include "framework/control.h"
#include "game/game.h"
#include "ui/window_services.h"

// Positions a dialog and builds its controls, and prepares comment text for an edit control. The
// centre is that of the owner's client area, or of the screen when there is no owner or it is
// minimised; the requested client size is first grown to the outer size.
void CentreOverOwner(zkCWindow& dialog, int width, int height)
{
    HWND hwnd = dialog.GetHandle();
    RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND owner = dialog.GetParentHandle(); owner != nullptr && !IsIconic(owner)) {
        GetClientRect(owner, &around);
        // Converts both corners of the rectangle in one call.
        MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&around), 2);
    }
    const SIZE outer = OuterSizeForClient(hwnd, width, height);
    dialog.MoveIntoWorkArea((around.left + around.right - outer.cx) / 2,
                            (around.top + around.bottom - outer.cy) / 2, outer.cx, outer.cy);
}

HWND MakeDialogControl(zkCWindow* parent, std::vector<std::unique_ptr<zkCWindow>>& owned,
                       const char* className, int id, DWORD style, const char* text, int x, int y,
                       int width, int height, int font)
{
    auto control = std::make_unique<zkCControl>(className, parent, id, style);
    control->CreateWithText(text, x, y, width, height);
    HWND hwnd = control->GetHandle();
    if (g_game != nullptr) {
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(font)), FALSE);
    }
    // The caller's vector keeps the object alive; the returned handle owns nothing.
    owned.push_back(std::move(control));
    return hwnd;
}

std::string MapCommentText(const KVWCMapInfo& map)
{
    std::string text;
    // Stops at the array's end too, so a comment without a terminator is not overrun.
    for (const char* p = map.comment; p < map.comment + sizeof map.comment && *p != '\0'; ++p) {
        // "a\nb" gains a CR, while an existing CR LF stays as it is.
        if (*p == '\n' && (p == map.comment || p[-1] != '\r')) {
            text += '\r';
        }
        text += *p;
    }
    return text;
}
