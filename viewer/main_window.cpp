/// @file
/// Start-up and main window of the viewer.
#include "viewer/main_window.h"

#include <windows.h>

#include <commctrl.h>
#include <ddraw.h>

#include "framework/error.h"
#include "framework/message_box.h"
#include "viewer/book_data.h"
#include "viewer/book_window.h"
#include "viewer/select_dialog.h"
#include "viewer/version_dialog.h"
#include "viewer/viewer_messages.h"

namespace {

/// The installed DirectX at least 6: DirectDraw answers for the interfaces of version 6 on.
bool HasDirectX6()
{
    // Both interfaces are only probes: each is released before returning, and no DirectDraw object
    // outlives the check.
    IDirectDraw* draw = nullptr;
    if (FAILED(DirectDrawCreate(nullptr, &draw, nullptr)) || draw == nullptr) {
        return false;
    }
    IDirectDraw4* draw4 = nullptr;
    const bool ok =
        SUCCEEDED(draw->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&draw4)));
    if (draw4 != nullptr) {
        draw4->Release();
    }
    draw->Release();
    return ok;
}

} // namespace

POINT CentreInWorkArea(const RECT& work, int width, int height)
{
    // Halves the space left over and adds the area's own origin. With a work area from 40 to 1024
    // and a width of 720, x is 40 + (984 - 720) / 2 = 172. A window wider than the area gets a
    // negative offset and starts left of it.
    return POINT{work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2};
}

bool IsViewerScreenLargeEnough(int width, int height)
{
    return width >= 800 && height >= 600;
}

KVWWBMainWindow::KVWWBMainWindow() : zkCFrameWindow(kViewerClassName)
{
    // Keep the screen awake for as long as the viewer runs, without touching the user's
    // stored setting: a crash then leaves nothing switched off.
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &m_screenSaver, 0);
    // The read above has to come first: after this call the system reports the saver as off, and
    // the destructor would have nothing true to restore.
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
}

KVWWBMainWindow::~KVWWBMainWindow()
{
    // Puts back the value that was read instead of plain TRUE, so a user who had the saver off
    // keeps it off.
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, m_screenSaver, nullptr, 0);
}

int KVWWBMainWindow::Create()
{
    try {
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        m_style = 0x86C80000;
        m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        m_windowClass.hIcon = LoadIconA(g_app.GetInstance(), MAKEINTRESOURCEA(IDI_VIEWER));
        m_id = reinterpret_cast<UINT_PTR>(
            LoadMenuA(g_app.GetInstance(), MAKEINTRESOURCEA(IDR_VIEWER_MENU)));
        m_text = "ヴァルメリア2007 兵器図鑑";
        // A provisional size. The final one needs the measured frame, which exists only once the
        // window does.
        m_x = 0, m_y = 0, m_width = 340, m_height = 80;
        if (!zkCFrameWindow::Create()) {
            return 0;
        }
        RECT window, client;
        GetWindowRect(m_hwnd, &window);
        GetClientRect(m_hwnd, &client);
        // Window size minus client size is what the borders, caption and menu take. If 340 pixels
        // of window leave 334 of client, the frame is 6 and the window becomes 726 wide for a 720
        // client.
        const int width = 720 + (window.right - window.left) - client.right;
        const int height = 660 + (window.bottom - window.top) - client.bottom;
        const POINT at = CentreInWorkArea(work, width, height);
        SetWindowPos(m_hwnd, nullptr, at.x, at.y, width, height, SWP_NOZORDER);
        m_book = zkWindowNew<KVWWBWeaponBookWindow>(this);
        ShowWindow(m_hwnd, SW_SHOW);
        UpdateWindow(m_hwnd);
    } catch (zkCError* e) {
        zkReportError(e, m_hwnd);
    }
    // An error thrown after the window was created is reported but still gives 1, since only the
    // handle decides.
    return m_hwnd != nullptr;
}

void KVWWBMainWindow::CloseAll()
{
    // The dialog goes before its parent, and its pointer is cleared so that a late message finds
    // no dialog.
    if (m_select != nullptr) {
        m_select->Destroy();
        m_select = nullptr;
    }
    Destroy();
}

void KVWWBMainWindow::ApplySelection()
{
    // The request is posted, so the dialog may already be gone when it arrives.
    if (m_select == nullptr || m_book == nullptr) {
        return;
    }
    const int index = m_select->GetSelectedIndex();
    if (index != -1) {
        m_book->SetRecordIndex(index);
        m_book->ShowRecord();
    }
}

int KVWWBMainWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    switch (id) {
    case IDM_VIEWER_SELECT:
        // At most one selection dialog exists; choosing the command again leaves the open one as
        // it is.
        if (m_select == nullptr) {
            m_select = zkWindowNew<KVWWBSelectDialog>(this);
            m_select->CreateModeless();
        }
        return 1;
    case IDM_VIEWER_EXIT:
        CloseAll();
        return 1;
    case IDM_VIEWER_VERSION: {
        KVWWBVersionDialog dialog(this);
        dialog.DoModal();
        return 1;
    }
    default:
        return 0;
    }
}

int KVWWBMainWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_CLOSE:
    case WMU_VIEWER_CLOSE:
        CloseAll();
        return 1;
    case WM_INITMENUPOPUP:
    case WM_EXITMENULOOP:
        msg->result = 0;
        return 1;
    // The dialog asks for its own end by a posted message, so it is destroyed here after its
    // handler has returned, not from inside it.
    case WMU_SELECT_DIALOG_CLOSED:
        if (m_select != nullptr) {
            m_select->Destroy();
            m_select = nullptr;
        }
        return 1;
    case WMU_SELECT_WEAPON:
        ApplySelection();
        return 1;
    case WMU_DEVICE_FAILED:
        zkMessageBox(m_hwnd, "デバイスの作成に失敗しました。", "警告", MB_OK);
        return 1;
    default:
        return 0;
    }
}

void RunViewer(zkCApp& app)
{
    InitCommonControls();
    auto* book = new KVWWBBookData();
    // Handing the book to the application before loading lets each early exit below free it with
    // DeleteMainObject.
    app.SetMainObject(book);
    try {
        book->Load();
    } catch (zkCError* e) {
        delete e; // the loaders have said why
        app.DeleteMainObject();
        return;
    }
    if (!HasDirectX6()) {
        zkMessageBox(nullptr, "DirectXのバージョンを新しくしてください。", "警告", MB_ICONWARNING);
        app.DeleteMainObject();
        return;
    }
    // One viewer at a time; a second start brings the first to the front.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kViewerClassName);
    // GetLastError must be read straight after CreateMutexA. For an existing mutex the call still
    // returns a valid handle, which is why it is closed below.
    if (mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        if (mutex != nullptr) {
            CloseHandle(mutex);
        }
        // The first instance may still be starting and have no window yet; this one then ends
        // without bringing anything forward.
        if (HWND running = FindWindowA(kViewerClassName, nullptr)) {
            SetForegroundWindow(running);
        }
        app.DeleteMainObject();
        return;
    }
    if (!IsViewerScreenLargeEnough(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
        zkMessageBox(nullptr,
                     "このゲームの実行に必要な画面サイズは、800×600以上です。\n"
                     "画面サイズを800×600以上に変更してこのゲームを起動してください。",
                     "警告", MB_ICONWARNING);
        app.DeleteMainObject();
        CloseHandle(mutex);
        return;
    }
    auto* window = zkWindowNew<KVWWBMainWindow>();
    app.SetMainWindow(window);
    window->Create();
    try {
        app.RunMessageLoop();
    } catch (zkCError* e) {
        zkReportError(e, nullptr);
    }
    app.SetMainWindow(nullptr);
    // The mutex is held throughout the message loop; until this handle is closed a second start is
    // turned away.
    CloseHandle(mutex);
}
