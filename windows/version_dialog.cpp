/// @file
/// The version dialog.
#include "windows/version_dialog.h"

#include "framework/app.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/window_services.h"

namespace {

// Shows a small modal box with three fixed lines of text, an icon and an OK button. Run blocks in
// DoModal while OnInitDialog sizes the box and creates the controls, OnMessage paints the icon,
// and OnCommand or WM_CLOSE ends the loop. The result is 0 on both ways out, so a caller has
// nothing to check.
constexpr int kOkId = 1003;
constexpr int kFirstLineId = 1000;

} // namespace

const char* const KVWCVersionDialog::kLines[3] = {
    "ヴァルメリア2007",
    "Version 1.00",
    "(C) 2007 Korvane",
};

KVWCVersionDialog::KVWCVersionDialog(zkCWindow* parent)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_VERSION), parent)
{
}

KVWCVersionDialog::~KVWCVersionDialog() = default;

int KVWCVersionDialog::Run()
{
    SetResult(0);
    DoModal();
    return 0;
}

int KVWCVersionDialog::OnInitDialog()
{
    HWND hwnd = GetHandle();
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    const SIZE outer = OuterSizeForClient(hwnd, 308, 98);
    // The box lands 220 pixels right of and 40 below its initial position, in the outer size that
    // leaves a client area of 308 by 98.
    MoveIntoWorkArea(rect.left + 220, rect.top + 40, outer.cx, outer.cy);
    const WPARAM font =
        g_game != nullptr ? reinterpret_cast<WPARAM>(g_game->GetFont(FONT_14)) : 0;
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = std::make_unique<zkCStatic>(this, kFirstLineId + i, SS_LEFT | SS_NOPREFIX);
        // The tops come to 8, 26 and 44; the left edge of 48 clears the icon painted at 8.
        m_lines[i]->CreateWithText(kLines[i], 48, 8 + 18 * i, 308, 14);
        SendMessageA(m_lines[i]->GetHandle(), WM_SETFONT, font, FALSE);
    }
    m_ok = std::make_unique<zkCButton>(this, kOkId, BS_DEFPUSHBUTTON | WS_TABSTOP);
    m_ok->CreateWithText("OK", 204, 66, 96, 24);
    SendMessageA(m_ok->GetHandle(), WM_SETFONT, font, FALSE);
    SetFocus(m_ok->GetHandle());
    return 0;
}

int KVWCVersionDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id == kOkId || id == IDOK || id == IDCANCEL) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return 0;
}

int KVWCVersionDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(GetHandle(), &paint);
        if (HICON icon = LoadIconA(g_app.GetInstance(), MAKEINTRESOURCEA(IDI_MAIN))) {
            DrawIcon(dc, 8, 8, icon);
        }
        // Runs even when the icon fails to load: without the BeginPaint/EndPaint pair the window
        // stays invalid and WM_PAINT keeps coming.
        EndPaint(GetHandle(), &paint);
        return 1;
    }
    case WM_CLOSE:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return 0;
    }
}
