/// @file
/// The viewer's version box.
#include "viewer/version_dialog.h"

#include "viewer/book_data.h"
#include "viewer/viewer_messages.h"

KVWWBVersionDialog::KVWWBVersionDialog(zkCWindow* mainWindow)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_VIEWER_VERSION), mainWindow)
{
}

int KVWWBVersionDialog::OnInitDialog()
{
    RECT window, client;
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    // Adds the frame, window size minus client size, so that the client area comes out at 338 ×
    // 98: a window 206 wide with a client of 200 becomes 344.
    MoveWindow(m_hwnd, window.left + 205, window.top + 40,
               338 + (window.right - window.left) - client.right,
               98 + (window.bottom - window.top) - client.bottom, FALSE);
    const char* const texts[3] = {"ヴァルメリア2007 兵器図鑑", "Version 1.00",
                                  "兵器データと3Dモデルの閲覧プログラム"};
    // Without the book the font is null, and WM_SETFONT then selects the system font. The dialog
    // does not delete the font.
    HFONT font = KVWWBBookData::Get() != nullptr ? KVWWBBookData::Get()->GetFont(14) : nullptr;
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = std::make_unique<zkCStatic>(this, 1000 + i);
        // The lines stand 18 pixels apart, at y 8, 26 and 44, above the button at 66.
        m_lines[i]->CreateWithText(texts[i], 48, 8 + 18 * i, 588, 14);
        SendMessageA(m_lines[i]->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    }
    m_ok = std::make_unique<zkCButton>(this, 1003, BS_PUSHBUTTON);
    m_ok->CreateWithText("OK", 234, 66, 96, 24);
    SendMessageA(m_ok->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return 1;
}

int KVWWBVersionDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also validates the window; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(m_hwnd, &paint);
        DrawIcon(dc, 8, 8, LoadIconA(g_app.GetInstance(), MAKEINTRESOURCEA(IDI_VIEWER)));
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    if (msg->message == WM_CLOSE) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return 0;
}

int KVWWBVersionDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    // Windows sends IDOK for Enter and IDCANCEL for Escape, so both keys close the box like the
    // button.
    if (id == 1003 || id == IDCANCEL || id == IDOK) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return 0;
}
