/// @file
/// Main window.
#include "ui/main_window.h"

#include "battle/battle_display.h"
#include "battle/battle_scene.h"
#include "framework/app.h"
#include "framework/error.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "resources/resource.h"
#include "rules/requests.h"
#include "ui/map_window.h"
#include "ui/start_screen.h"
#include "ui/window_requests.h"
#include "windows/campaign_troop_deploy_window.h"
#include "windows/info_panel.h"
#include "windows/troop_info_window.h"

namespace {

/// Releases the map window's lock held for a menu, 500 ms after the menu closed.
constexpr UINT_PTR kMenuLockTimer = 4;
/// The end-of-game screens wait for a restore; the exit waits for the game thread.
constexpr UINT_PTR kGameEndTimer = 1;
// Timer numbers share one space per window, so a new timer needs a number of its own; setting one
// already in use would replace that timer.
constexpr UINT_PTR kExitRetryTimer = 5;

/// Bar positions of the normal menu's items that the normal mode does without.
constexpr int kFileMenu = 0;
// Positions count from zero, so this is the fourth popup of the bar. They depend on the menu
// resource: an entry added to its left moves it.
constexpr int kWindowMenu = 3;
constexpr int kMailMenuPosition = 7;
// Counted after the chat item has been removed, which is why StripNormalMenu removes that item
// first.
constexpr int kChatSeparatorPosition = 2;

} // namespace

// A mail game is named as such even if it has a save path; the path comes next, and a game without
// one gets the text for a new game. Map "Delta" with path "a.sav" gives the product title followed
// by " [Delta]-a.sav".
std::string BuildMainWindowTitle(bool inProgress, const char* mapName, bool mailGame,
                                 const std::string& savePath)
{
    std::string title = kProductTitle;
    if (!inProgress) {
        return title;
    }
    title += " [";
    title += mapName;
    title += "]-";
    title += mailGame ? "メール対戦" : !savePath.empty() ? savePath.c_str() : "新規ゲーム";
    return title;
}

KVWCMainWindow::KVWCMainWindow() : zkCFrameWindow(kMainWindowClassName)
{
    // The old state is read before the screen saver is switched off, and the destructor puts it
    // back. The change is written to the user's profile, so it lasts beyond the process until it
    // is restored.
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &m_screenSaver, 0);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_UPDATEINIFILE);
    UseProgramWindowRequests();
}

KVWCMainWindow::~KVWCMainWindow()
{
    DestroyMenuPopups();
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, m_screenSaver, nullptr, SPIF_UPDATEINIFILE);
    // Error reports look the main window up until the loop has ended.
    if (g_app.GetMainWindow() == this) {
        g_app.SetMainWindow(nullptr);
    }
}

// Returns 0 only when the frame window itself reports failure. A thrown zkCError is reported and
// still gives 1, so callers cannot take 1 to mean that every child window exists.
int KVWCMainWindow::Create()
{
    try {
        KVWCGame* game = g_game;
        const bool simple = game != nullptr && game->IsSimpleMode();
        m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
        // Windows then erases nothing by itself; the WM_PAINT case fills whatever the children
        // leave open.
        m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        m_windowClass.hIcon = LoadIconA(g_app.GetInstance(), MAKEINTRESOURCEA(IDI_MAIN));
        // Window creation uses one parameter for a child's id and a top-level window's menu, so
        // the menu handle travels in m_id.
        m_id = reinterpret_cast<UINT_PTR>(LoadMenuA(
            g_app.GetInstance(),
            MAKEINTRESOURCEA(simple ? IDR_MAIN_MENU_SIMPLE : IDR_MAIN_MENU)));
        m_text = kProductTitle;
        m_x = 0;
        m_y = 0;
        // Only a starting size. The frame is created hidden, and CreateChildWindows stretches it
        // over the work area before showing it.
        m_width = 20;
        m_height = 40;
        if (!zkCFrameWindow::Create()) {
            return 0;
        }
        if (!simple) {
            StripNormalMenu();
        }
        RECT area = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        SetWindowPos(m_hwnd, nullptr, (area.right - area.left) / 2, (area.bottom - area.top) / 2,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
        // Must come before the child windows: CreateChildWindows ends by playing the title music,
        // and PlayMusic does nothing without an engine.
        SetupSoundEffects();
        CreateChildWindows();
        UpdateWindow(m_hwnd);
    } catch (zkCError* error) {
        zkReportError(error, m_hwnd);
    }
    return 1;
}

void KVWCMainWindow::StripNormalMenu()
{
    HMENU bar = GetMenu(m_hwnd);
    HMENU file = GetSubMenu(bar, kFileMenu);
    RemoveMenu(file, IDM_NETWORK_GAME, MF_BYCOMMAND);
    // The mail popup and the separator behind it. A removed popup is not destroyed.
    HMENU mail = GetSubMenu(file, kMailMenuPosition);
    // The same position is removed twice on purpose: once the popup at 7 is gone, the separator
    // moves up from 8 to 7. The popup's handle has to be fetched beforehand, as the menu no longer
    // knows it afterwards.
    RemoveMenu(file, kMailMenuPosition, MF_BYPOSITION);
    RemoveMenu(file, kMailMenuPosition, MF_BYPOSITION);
    if (mail != nullptr) {
        DestroyMenu(mail);
    }
    HMENU window = GetSubMenu(bar, kWindowMenu);
    RemoveMenu(window, IDM_CHAT, MF_BYCOMMAND);
    RemoveMenu(window, kChatSeparatorPosition, MF_BYPOSITION);
    // Changes to a menu bar do not show until it is redrawn.
    DrawMenuBar(m_hwnd);
}

void KVWCMainWindow::CreateChildWindows()
{
    SetWindowLongPtrA(m_hwnd, GWL_STYLE,
                      GetWindowLongPtrA(m_hwnd, GWL_STYLE) | WS_CLIPCHILDREN | WS_SYSMENU |
                          WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // The frame-changed flag makes Windows take up the styles set just above; without it the
    // sizing border would not be worked out until later.
    SetWindowPos(m_hwnd, nullptr, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOZORDER | SWP_FRAMECHANGED);
    // The info panel first: the map window lies beside it.
    auto* panel = zkWindowNew<KVWCInfoPanelWindow>(this);
    // A panel that fails leaves a null pointer, so each use of m_infoPanel has to check for it.
    m_infoPanel = panel->Create() != 0 ? panel : nullptr;
    // Made before it is created, so that a sheet that fails to load leaves a window object
    // bound to its handle.
    m_mapWindow = zkWindowNew<KVWCMapWindow>(this);
    try {
        m_mapWindow->Create();
    } catch (zkCError* error) {
        // The frame still shows, with the map window as far as its sheets loaded.
        zkReportError(error, m_hwnd);
    }
    // Without it every fight shows the simplified window.
    m_battleScene = RealFightSetup(g_app.GetInstance(), m_hwnd);
    // Chooses the visible children before the frame itself is shown, so the wrong ones do not
    // flash up first.
    ShowStartScreen();
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
    PlayMusic(0, true);
}

zkCWindow* KVWCMainWindow::CreateStartScreen()
{
    // Deletes itself with its window.
    auto* screen = zkWindowNew<KVWCMainMenuWindow>(this);
    if (!screen->Create()) {
        // The object deletes itself with its window, so it is not deleted here; the null result
        // makes ShowStartScreen fall back to the map and the panel.
        screen->Destroy();
        return nullptr;
    }
    return screen;
}

void KVWCMainWindow::ShowStartScreen()
{
    KVWCGame* game = g_game;
    const bool simple = game != nullptr && game->IsSimpleMode();
    if (!simple && m_startScreen == nullptr) {
        m_startScreen = CreateStartScreen();
    }
    // Simple mode has no start screen, and a failed one is treated alike: the game windows are
    // shown at once. The panel joins them only when it is set as fixed, or when there is no game
    // to ask.
    if (simple || m_startScreen == nullptr) {
        if (m_infoPanel != nullptr && (game == nullptr || game->settings.fixedInfoPanel != 0)) {
            ShowWindow(m_infoPanel->GetHandle(), SW_SHOW);
        }
        if (m_mapWindow != nullptr) {
            ShowWindow(m_mapWindow->GetHandle(), SW_SHOW);
        }
        return;
    }
    ShowWindow(m_startScreen->GetHandle(), SW_SHOW);
    InvalidateRect(m_startScreen->GetHandle(), nullptr, FALSE);
    if (m_infoPanel != nullptr) {
        ShowWindow(m_infoPanel->GetHandle(), SW_HIDE);
    }
    if (m_mapWindow != nullptr) {
        ShowWindow(m_mapWindow->GetHandle(), SW_HIDE);
    }
}

// The way back from ShowStartScreen. Simple mode returns early, since its game windows were shown
// from the beginning and there is no start screen to remove.
void KVWCMainWindow::ShowGameWindows()
{
    KVWCGame* game = g_game;
    if (game != nullptr && game->IsSimpleMode()) {
        return;
    }
    const bool panelShown = game == nullptr || game->settings.fixedInfoPanel != 0;
    // The cast gives both entries the same type, which the list needs. The panel is skipped when
    // it is not set as fixed; the map window is shown regardless.
    for (zkCWindow* child : {m_infoPanel, static_cast<zkCWindow*>(m_mapWindow)}) {
        if (child != nullptr && (child != m_infoPanel || panelShown)) {
            ShowWindow(child->GetHandle(), SW_SHOW);
            InvalidateRect(child->GetHandle(), nullptr, FALSE);
            UpdateWindow(child->GetHandle());
        }
    }
    if (m_startScreen != nullptr) {
        m_startScreen->Destroy();
        // The screen deletes itself once destroyed, so the pointer must not be kept. A null
        // pointer also makes the next ShowStartScreen create a new one.
        m_startScreen = nullptr;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void KVWCMainWindow::UpdateTitle()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    const std::string title = BuildMainWindowTitle(game->IsGameInProgress(),
                                                   game->GetMapInfo().name, game->IsMailGame(),
                                                   game->GetSavePath());
    SetWindowTextA(m_hwnd, title.c_str());
}

void KVWCMainWindow::LayoutChildren(int width, int height)
{
    // A minimised frame reports a size of 0 by 0; the children keep their layout for when it comes
    // back.
    if (width == 0 && height == 0) {
        return;
    }
    if (m_mapWindow != nullptr) {
        try {
            m_mapWindow->Resize(width, height);
        } catch (zkCError* error) {
            // Dropped without a report, because sizes arrive in a stream while an edge is dragged
            // and each could fail in the same way.
            delete error;
        }
    }
    if (auto* panel = dynamic_cast<KVWCInfoPanelWindow*>(m_infoPanel)) {
        // The zero position is ignored because of the no-move flag; this call sets only the size,
        // with the full client height.
        SetWindowPos(panel->GetHandle(), nullptr, 0, 0, KVWCGame::GetInfoPanelWidth(), height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        panel->Place();
        PostMessageA(panel->GetHandle(), WMU_INFOPANEL_UPDATE, 0, 0);
    }
    if (m_startScreen != nullptr) {
        SetWindowPos(m_startScreen->GetHandle(), nullptr, 0, 0, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void KVWCMainWindow::OnInitMenuPopup(HMENU menu, int index)
{
    // Switched on again when the menu loop ends.
    if (KVWCGame* game = g_game) {
        game->hoverPanelAllowed = 0;
    }
    // Each submenu that opens sends this message again, so the flag keeps the lock from being
    // taken more than once for the single Unlock in ReleaseMenuLock.
    if (!m_menuLock && m_mapWindow != nullptr) {
        // The game thread's animations wait while a menu is open.
        m_mapWindow->Lock();
        m_menuLock = true;
    }
    UpdateMenuState(menu, index);
}

// Can be called at any time, with or without a lock: the timer case and WM_DESTROY both use it.
// The timer has to be killed because a window timer repeats until told to stop.
void KVWCMainWindow::ReleaseMenuLock()
{
    if (m_releaseTimer) {
        KillTimer(m_hwnd, kMenuLockTimer);
        m_releaseTimer = false;
    }
    if (m_menuLock) {
        m_menuLock = false;
        // Needs no null check, as the lock is taken only when there is a map window.
        m_mapWindow->Unlock();
    }
}

// Messages pass through in a fixed order: the registered wheel message, the sound messages, the
// cases below, then the requests in the user range. A case that returns 1 also skips the menu-lock
// check at the end, while one that breaks goes through it.
int KVWCMainWindow::OnMessage(zkCMessage* msg)
{
    // The second test matters if the registration failed: the number is then 0, which is also the
    // value of WM_NULL.
    if (msg->message == m_wheelMessage && m_wheelMessage != 0) {
        if (m_mapWindow != nullptr) {
            SetFocus(m_mapWindow->GetHandle());
        }
        return 0;
    }
    if (HandleSoundMessage(msg->message, msg->wParam, msg->lParam)) {
        return 1;
    }
    int handled = 0;
    switch (msg->message) {
    case WM_MOUSEWHEEL:
        if (m_mapWindow != nullptr) {
            SetFocus(m_mapWindow->GetHandle());
        }
        break;
    case WM_CLOSE:
        // The exit command asks its questions; the frame is not closed directly.
        Exit();
        return 1;
    case WM_MOVE:
        if (m_mapWindow != nullptr) {
            m_mapWindow->ScreenMoved();
        }
        break;
    case WM_SIZE:
        LayoutChildren(LOWORD(msg->lParam), HIWORD(msg->lParam));
        break;
    case WM_DISPLAYCHANGE: {
        // The repaint grid is marked in full because nothing drawn for the old display can be
        // relied on.
        if (KVWCGame* game = g_game; game != nullptr && game->IsGameInProgress()) {
            game->GetRepaintGrid().SetAll();
        }
        RECT client = {};
        ::GetClientRect(m_hwnd, &client);
        if (m_mapWindow != nullptr) {
            m_mapWindow->BuildSurfaces(LOWORD(msg->lParam), HIWORD(msg->lParam));
        }
        // Called directly, since a new resolution need not change the frame's size and so may
        // bring no WM_SIZE. The message carries the size of the screen, whereas the children
        // follow the client area.
        LayoutChildren(client.right, client.bottom);
        break;
    }
    case WM_PAINT: {
        // What no child covers (the info panel's place while there is none) is the map's ground,
        // never what the start screen left there.
        PAINTSTRUCT paint;
        // BeginPaint also marks the area as painted; without it Windows would send WM_PAINT again
        // and again. The clip-children style keeps the fill off the child windows.
        HDC dc = BeginPaint(m_hwnd, &paint);
        HBRUSH ground = CreateSolidBrush(RGB(0x14, 0x1A, 0x22));
        FillRect(dc, &paint.rcPaint, ground);
        DeleteObject(ground);
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        info->ptMinTrackSize.x = 400;
        info->ptMinTrackSize.y = 300;
        return 1;
    }
    case WMU_RUN_ON_UI_THREAD:
        HandleRunOnUiThread(msg->wParam);
        return 1;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(msg->wParam), LOWORD(msg->lParam));
        break;
    case WM_EXITMENULOOP:
        if (KVWCGame* game = g_game) {
            game->hoverPanelAllowed = 1;
        }
        break;
    case WM_WINDOWPOSCHANGED:
        // With this flag absent the stacking order may have changed, which is the one thing that
        // matters here; plain moves and resizes are passed over.
        if ((reinterpret_cast<const WINDOWPOS*>(msg->lParam)->flags & SWP_NOZORDER) == 0) {
            m_toggles.KeepOverOwner();
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(msg->wParam) != WA_INACTIVE) {
            m_toggles.KeepOverOwner();
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off: 0xF063
        // becomes 0xF060, which is SC_CLOSE. Closing is swallowed during a fight, while minimising
        // ends the fight and then goes on as usual.
        if (m_realFightRunning && (msg->wParam & 0xFFF0) == SC_CLOSE) {
            return 1;
        }
        if (m_realFightRunning && (msg->wParam & 0xFFF0) == SC_MINIMIZE) {
            // The game thread stops waiting for a scene nobody sees.
            EndRealFight();
        }
        // The think-progress window that a minimised frame took along comes back with it.
        if ((msg->wParam & 0xFFF0) == SC_RESTORE) {
            zkCWindow* think = m_toggles.Get(INFO_THINK_PROGRESS);
            if (think != nullptr && !IsWindowVisible(think->GetHandle())) {
                ShowWindow(think->GetHandle(), SW_SHOW);
            }
        }
        break;
    case WM_TIMER:
        switch (msg->wParam) {
        case kMenuLockTimer:
            ReleaseMenuLock();
            return 1;
        case kGameEndTimer:
            // A timer keeps firing until killed, so it is stopped first and the end of the game is
            // handled once.
            KillTimer(m_hwnd, kGameEndTimer);
            OnGameEnd();
            return 1;
        case kExitRetryTimer:
            Exit();
            return 1;
        case kClearGameRetryTimer:
            ClearGameAndCloseWindows();
            return 1;
        case kGameOverRetryTimer:
            OnGameOver();
            return 1;
        default:
            break;
        }
        break;
    case WM_DESTROY:
        // A game thread waiting for the fight must be let go before the scenes are taken down,
        // since no end of fight will be reported after that.
        if (m_realFightRunning) {
            EndRealFight();
        }
        if (m_battleScene) {
            for (int index : {kBattleAttackerWindow, kBattleDefenderWindow}) {
                if (HWND scene = RealFightWindow(index)) {
                    PostMessageA(scene, WMU_SCENE_DESTROY, 0, 0);
                }
            }
            RealFightShutdown();
            m_battleScene = false;
        }
        // The window may be destroyed before the release timer fires; the map's lock would then
        // stay held.
        ReleaseMenuLock();
        break;
    case WMU_SHOW_REAL_FIGHT: {
        // The message carries a bare pointer, so the sender must keep the sides alive while the
        // fight is being started.
        const auto* sides = reinterpret_cast<const KVWCBattleSide*>(msg->wParam);
        // Greyed for the length of the fight; EndRealFight enables it again on every way out.
        EnableMenuItem(GetSystemMenu(m_hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        m_realFightRunning = true;
        if (!RealFightStart(sides, static_cast<int>(msg->lParam))) {
            // Without the scene the fight still shows, in the simplified window.
            RunRealFightEasyDialog(m_hwnd, sides);
            EndRealFight();
        }
        return 1;
    }
    case WMU_REAL_FIGHT_DONE:
        // The end of a fight that is over already (the scene's end of a fight the minimising
        // ended) must not end the next one.
        if (m_realFightRunning && static_cast<uint32_t>(msg->wParam) == RealFightSerial()) {
            // For example, fight 4 is ended by minimising and fight 5 begins: the late message
            // still carries 4, differs from the current serial and is dropped.
            EndRealFight();
        }
        return 1;
    case WMU_POST_REFRESH:
        PostInfoRefresh(static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
        return 1;
    default:
        // Requests lie from WM_USER up to just below WM_APP. One that HandleRequest does not take
        // goes on to the check below like any other message.
        if (msg->message >= WM_USER && msg->message < WM_APP &&
            HandleRequest(msg->message, msg->wParam, msg->lParam)) {
            return 1;
        }
        break;
    }
    // The first suitable message while the lock is held starts one 500 ms timer, and later ones do
    // not push it back. WM_INITMENUPOPUP is left out because it is the message that takes the
    // lock. If SetTimer fails, the flag stays false and the next message tries again.
    if (!handled && m_menuLock && !m_releaseTimer && msg->message != WM_MOUSEMOVE &&
        msg->message != WM_INITMENUPOPUP && msg->message != WM_TIMER) {
        m_releaseTimer = SetTimer(m_hwnd, kMenuLockTimer, 500, nullptr) != 0;
    }
    return handled;
}

// A window marks a fight as running, and null marks it as over. EndRealFight later closes the
// window given here.
void KVWCMainWindow::SetRealFightWaitWindow(HWND window)
{
    m_realFightWait = window;
    m_realFightRunning = window != nullptr;
}

// The common end for a finished, minimised, failed or destroyed fight. It wakes the game thread,
// closes the waiting window and gives the close command back.
void KVWCMainWindow::EndRealFight()
{
    m_realFightRunning = false;
    if (KVWCGame* game = g_game) {
        game->SignalRealFightDone();
    }
    if (m_realFightWait != nullptr) {
        PostMessageA(m_realFightWait, WM_CLOSE, 0, 0);
        // Forgotten at once, so a second call does not post another close to a window that may be
        // gone.
        m_realFightWait = nullptr;
    }
    // The frame may have no handle any more, and then there is no system menu to change.
    if (m_hwnd != nullptr) {
        EnableMenuItem(GetSystemMenu(m_hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    }
}

void KVWCMainWindow::EnableTroopListWindow(bool enable)
{
    // The object can exist without a window, so both are checked; IsTroopListWindowEnabled answers
    // false in the same cases.
    if (m_troopList != nullptr && m_troopList->GetHandle() != nullptr) {
        EnableWindow(m_troopList->GetHandle(), enable ? TRUE : FALSE);
    }
}

bool KVWCMainWindow::IsTroopListWindowEnabled() const
{
    return m_troopList != nullptr && m_troopList->GetHandle() != nullptr &&
           IsWindowEnabled(m_troopList->GetHandle());
}

// Posted and not sent, so the caller does not wait for the map window to carry it out. Without a
// map window the command is dropped.
void KVWCMainWindow::PostTroopCommand(int code)
{
    if (m_mapWindow != nullptr && m_mapWindow->GetHandle() != nullptr) {
        PostMessageA(m_mapWindow->GetHandle(), WMU_MAP_TROOP_COMMAND, code, 0);
    }
}

void KVWCMainWindow::PostEndTroopAction()
{
    if (m_mapWindow != nullptr && m_mapWindow->GetHandle() != nullptr) {
        PostMessageA(m_mapWindow->GetHandle(), WMU_MAP_REFRESH_COMMAND, 0, 0);
    }
}

namespace {

/// Info panel messages (WM_USER + n).
constexpr UINT kInfoPanelShowTroop = WM_USER + 108;
// These numbers must agree with the ones the panel's own message handler uses.
constexpr UINT kInfoPanelShowHex = WM_USER + 110;
constexpr UINT kInfoPanelMoveValue = WM_USER + 118;

} // namespace

void KVWCMainWindow::PostInfoPanelTroop(int owner, int index)
{
    if (m_infoPanel != nullptr) {
        PostMessageA(m_infoPanel->GetHandle(), kInfoPanelShowTroop, owner, index);
    }
}

void KVWCMainWindow::PostInfoPanelCell(int column, int row)
{
    if (m_infoPanel != nullptr) {
        PostMessageA(m_infoPanel->GetHandle(), kInfoPanelShowHex, column, row);
    }
}

void KVWCMainWindow::PostInfoPanelMoveValue(int flag)
{
    if (m_infoPanel != nullptr) {
        PostMessageA(m_infoPanel->GetHandle(), kInfoPanelMoveValue, flag, 0);
    }
}

// The general form of the three above, for messages that have no method of their own. Like them it
// does nothing without a panel.
void KVWCMainWindow::PostInfoPanel(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_infoPanel != nullptr) {
        PostMessageA(m_infoPanel->GetHandle(), message, wParam, lParam);
    }
}

void KVWCMainWindow::ShowInfoPanel()
{
    if (m_infoPanel != nullptr && !IsWindowVisible(m_infoPanel->GetHandle())) {
        // Over the map, which lies under it while the panel floats.
        SetWindowPos(m_infoPanel->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        // Paints at once instead of waiting until the message queue is empty.
        UpdateWindow(m_infoPanel->GetHandle());
    }
}

void KVWCMainWindow::HideInfoPanel()
{
    if (m_infoPanel != nullptr && IsWindowVisible(m_infoPanel->GetHandle())) {
        ShowWindow(m_infoPanel->GetHandle(), SW_HIDE);
        // Redraws straight away what the hidden panel had covered in the frame.
        UpdateWindow(m_hwnd);
    }
}

void KVWCMainWindow::ShowTroopDetail(int owner, int index)
{
    KVWCGame* game = g_game;
    // Only while the game thread waits for the person: the troops then hold still.
    if (game == nullptr || !game->IsGameInProgress() ||
        !(game->IsGameThreadFinished() || game->IsUiPhaseWaitPending())) {
        return;
    }
    // The old value is put back afterwards instead of a plain 1, because the hover panel may
    // already have been switched off by someone else, such as an open menu.
    const uint8_t hover = game->hoverPanelAllowed;
    game->hoverPanelAllowed = 0;
    KVWCTroopInfoWindow window(this, owner, index);
    // Returns when the dialog is closed, so the window object can live on the stack.
    window.DoModal();
    game->hoverPanelAllowed = hover;
}

void KVWCMainWindow::SetWeaponDetailId(int slot, int weaponId)
{
    m_weaponDetails.SetWeaponId(slot, weaponId);
}

void KVWCMainWindow::PostSelectionChanged(bool)
{
    // The troop list and the tool window follow the selection once they exist.
}

void KVWCMainWindow::PostDeployAreaHidden(int flag)
{
    // The deployment window comes back, with its list redrawn after a placement (flag 1).
    if (HWND deploy = GetDeployWindow()) {
        // With no deployment window open the request is simply dropped.
        PostMessageA(deploy, WMU_CARRY_OVER_DEPLOY_REFRESH, static_cast<WPARAM>(flag), 0);
    }
}

