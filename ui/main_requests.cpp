/// @file
/// The main window's answers to the requests of the game thread and of the other windows. Every
/// request that a sender waits for is answered on every path, also when its dialog fails or the
/// game was cleared in the meantime: the game's reply events outlive the game, so a late answer
/// sets an event nobody waits on.
#include <exception>

#include "framework/error.h"
#include "framework/thread.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "rules/window_requests.h"
#include "campaign/campaign_flow.h"
#include "campaign/debriefing_dialog.h"
#include "campaign/roster_regist_dialog.h"
#include "campaign/roster_registration.h"
#include "windows/campaign_troop_deploy_window.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/notices.h"
#include "ui/phase_start_dialog.h"
#include "ui/window_services.h"
#include "windows/info_panel.h"
#include "windows/weapon_list_window.h"

namespace {

/// Requests of the main window that the game thread's header does not name.
constexpr UINT kGameOverAlias = WM_USER + 149;
// The numbers are the contract between this window and whoever posts to it, so changing one here
// needs the same change at each sender. They must also stay distinct from the other case labels of
// HandleRequest, since a duplicate value in one switch does not compile.
constexpr UINT kCreateChildWindows = WM_USER + 150;
constexpr UINT kWeaponDetailOpen = WM_USER + 151;
constexpr UINT kWeaponDetailClose = WM_USER + 152;
constexpr UINT kToggleTroopList = WM_USER + 122;
constexpr UINT kToggleCountryInfo = WM_USER + 123;
constexpr UINT kToggleConditionInfo = WM_USER + 124;
constexpr UINT kRuleInfoCommand = WM_USER + 125;
constexpr UINT kSetZoom = WM_USER + 126;
constexpr UINT kToggleHexFrame = WM_USER + 127;
constexpr UINT kToggleVisualMap = WM_USER + 128;
constexpr UINT kToggleDisplayFlags = WM_USER + 129;
constexpr UINT kToggleWeaponList = WM_USER + 131;
constexpr UINT kToggleTerrainList = WM_USER + 132;
constexpr UINT kEndActionPhase = WM_USER + 133;
constexpr UINT kEndTurn = WM_USER + 134;
constexpr UINT kNextTroop = WM_USER + 135;
constexpr UINT kNextBuilding = WM_USER + 136;
constexpr UINT kMusicStopped = WM_USER + 143;
constexpr UINT kToggleSearchLayer = WM_USER + 153;
constexpr UINT kToggleTroopLayer = WM_USER + 154;
constexpr UINT kResumeAfterStop = WM_USER + 156;
constexpr UINT kToggleInterceptBit = WM_USER + 158;
constexpr UINT kToggleEcmBit = WM_USER + 159;
constexpr UINT kCancelDelegation = WM_USER + 163;
constexpr UINT kStartTimer3 = WM_USER + 173;
constexpr UINT kStopTimer3 = WM_USER + 174;
constexpr UINT kClearGame = WM_USER + 177;
constexpr UINT kAutoMoveChanged = WM_USER + 178;
constexpr UINT kAutoMoveSelection = WM_USER + 179;
constexpr UINT kAutoMoveTarget = WM_USER + 180;
constexpr UINT kClearTargetMarks = WM_USER + 181;
constexpr UINT kEndCarryOverDeploy = WM_USER + 183;
constexpr UINT kFlipHistoryOption = WM_USER + 186;
constexpr UINT kFlipTroopListOption = WM_USER + 187;
constexpr UINT kFlipTerrainListOption = WM_USER + 188;
constexpr UINT kToggleAutoMoveWindow = WM_USER + 191;
constexpr UINT kRunAutoMove = WM_USER + 193;
constexpr UINT kNetworkFinished = WM_USER + 195;
constexpr UINT kToggleBorderLines = WM_USER + 198;
constexpr UINT kToggleSupplyLines = WM_USER + 199;
constexpr UINT kStartScenarioMap = WM_USER + 203;
constexpr UINT kResumeScenarioMap = WM_USER + 204;

/// Refreshes of the map, tool and auto-move windows that the auto-move requests ask for.
constexpr UINT kAutoMoveRefresh = WM_USER + 105;
// These numbers have meaning only together with the window that receives them: WM_USER + 122 is
// kToggleTroopList in this window but kMapAutoMoveTarget in the map window. Sending one to the
// wrong handle therefore starts a different action instead of being ignored.
constexpr UINT kMapPickTroops = WM_USER + 121;
constexpr UINT kMapAutoMoveTarget = WM_USER + 122;
constexpr UINT kMapClearTargetMarks = WM_USER + 123;
constexpr UINT kToolAutoMoveOn = WM_USER + 119;
constexpr UINT kToolAutoMoveOff = WM_USER + 120;

/// How long a clearing waits before it asks the game thread again.
constexpr UINT kRetryMs = 50;

/// Whether the troop list was enabled when the open event popup appeared.
bool s_troopListBeforePopup = true;

/// Timer 1: the end-of-game screens wait until the window is restored.
constexpr UINT_PTR kGameEndTimer = 1;
// Timer ids are shared across one window handle, and setting a timer with an id already in use
// replaces the running one. A new timer here needs an id of its own.
constexpr UINT_PTR kTimer3 = 3;

/// Sets a waited request's event when the handler leaves, however it leaves.
class ReplyGuard {
public:
    // A null event is accepted and means that nobody waits. The guard borrows the event and does
    // not delete it, so the sender has to keep it alive until it is set.
    explicit ReplyGuard(zkCEvent* event) : m_event(event) { }
    ~ReplyGuard()
    {
        if (m_event != nullptr) {
            SetEvent(m_event->GetHandle());
        }
    }
    // A copy would set the same event a second time when it went out of scope, perhaps after the
    // sender had moved on to another wait.
    ReplyGuard(const ReplyGuard&) = delete;
    ReplyGuard& operator=(const ReplyGuard&) = delete;

private:
    zkCEvent* m_event;
};

// The sender passes the address of its event in the message parameter, which works only within one
// process. Zero becomes a null pointer, which ReplyGuard takes as no reply wanted.
zkCEvent* EventOf(WPARAM value)
{
    return reinterpret_cast<zkCEvent*>(value);
}

/// Runs @p work; an error object is reported with @p owner and the request still answered.
template <typename Work>
void Guarded(HWND owner, Work work)
{
    // Only errors thrown as a zkCError pointer stop here; other exceptions travel on to the
    // caller. A ReplyGuard declared before the call still sets its event then, because its
    // destructor runs during unwinding.
    try {
        work();
    } catch (zkCError* error) {
        zkReportError(error, owner);
    }
}

} // namespace

// The member has the same name as the free function, so the leading :: is needed: without it the
// method would call itself without end.
void KVWCMainWindow::RunIncomeReport()
{
    ::RunIncomeReport();
}

// Returns true when the message was dealt with, even if its parameters led to no action, and false
// when it belongs to someone else. Without a game it returns false for every message, before the
// toggles are asked.
bool KVWCMainWindow::HandleRequest(UINT message, WPARAM wParam, LPARAM lParam)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return false;
    }
    // The toggles see each message before the switch does, so a number they claim never reaches a
    // case label below.
    if (m_toggles.HandleRequest(message)) {
        return true;
    }
    switch (message) {
    case WMU_REPEAT_CLOSE_REQUEST:
        Exit();
        return true;
    case WMU_PLAY_CAMP_MUSIC:
        PlayMusic(static_cast<int>(wParam), lParam != 0);
        return true;
    case WMU_SHOW_INCOME: {
        // The pending reply, set once: by this report or by the closing of the game windows.
        struct Release {
            // A local struct cannot use the local variable game of the function around it, so the
            // destructor goes through the global. It runs after the report has closed, also when
            // the report failed.
            ~Release() { g_game->SignalPendingReply(); }
        } release;
        Guarded(m_hwnd, [&] { RunIncomeReport(); });
        return true;
    }
    case WMU_OPEN_SAVED_WINDOWS:
        m_toggles.ReopenSaved();
        m_toggles.Post(INFO_WEAPON_LIST, WMU_WEAPONLIST_GAME_STARTED);
        // An open list window gets only the message above. With the window shut, the game's weapon
        // list is built and sorted here, so that it is ready without a window.
        if (!m_toggles.IsOpen(INFO_WEAPON_LIST)) {
            game->BuildWeaponList(0);
            game->SortWeaponList(game->GetWeaponListKey(), false);
        }
        return true;
    case WMU_OPEN_THINK_WINDOW:
        m_toggles.Show(INFO_THINK_PROGRESS);
        return true;
    case WMU_CLOSE_THINK_WINDOW: {
        // Declared before the window is hidden, so the event is set only after Hide has returned
        // and the waiting sender does not run on too early.
        ReplyGuard reply(EventOf(wParam));
        m_toggles.Hide(INFO_THINK_PROGRESS);
        return true;
    }
    case WMU_THINK_PROGRESS:
        // The open window receives the report with both parameters unchanged. When it is shut, a
        // report with a positive lParam is answered directly, so that the sender is not left
        // without the signal; one with zero or less is dropped.
        if (m_toggles.IsOpen(INFO_THINK_PROGRESS)) {
            m_toggles.Post(INFO_THINK_PROGRESS, WMU_THINK_PROGRESS, wParam, lParam);
        } else if (static_cast<int>(lParam) > 0) {
            game->SignalThinkProgressDone();
        }
        return true;
    case kToggleTroopList:
        // Requests like this one go through OnCommand with the menu's own id, so a menu choice and
        // a posted request share one code path.
        OnCommand(nullptr, IDM_TROOP_LIST, 0);
        return true;
    case kToggleCountryInfo:
        OnCommand(nullptr, IDM_COUNTRY_INFO, 0);
        return true;
    case kToggleConditionInfo:
        OnCommand(nullptr, IDM_CONDITION_INFO, 0);
        return true;
    case kRuleInfoCommand:
        OnCommand(nullptr, IDM_RULE_INFO, 0);
        return true;
    case kSetZoom:
        SetZoom(static_cast<int>(wParam));
        return true;
    case kToggleHexFrame:
        OnCommand(nullptr, IDM_HEX_FRAME, 0);
        return true;
    case kToggleVisualMap:
        OnCommand(nullptr, IDM_VISUAL_MAP, 0);
        return true;
    case kToggleDisplayFlags: {
        // The two label flags are switched as a pair. If either is on, both go off: 1 and 0 become
        // 0 and 0, and only from 0 and 0 do both become 1.
        const bool on = !(game->settings.mapOnLabel != 0 || game->settings.mapOnWinLabel != 0);
        game->settings.mapOnLabel = on ? 1 : 0;
        game->settings.mapOnWinLabel = on ? 1 : 0;
        RepaintMap();
        return true;
    }
    case kToggleWeaponList:
        OnCommand(nullptr, IDM_WEAPON_LIST, 0);
        return true;
    case kToggleTerrainList:
        OnCommand(nullptr, IDM_TERRAIN_INFO, 0);
        return true;
    case kEndActionPhase:
        EndActionPhase();
        return true;
    case kEndTurn:
        EndTurn();
        return true;
    case kNextTroop:
        OnCommand(nullptr, IDM_NEXT_TROOP, 0);
        return true;
    case kNextBuilding:
        OnCommand(nullptr, IDM_NEXT_BUILDING, 0);
        return true;
    case WMU_EVENT_POPUP_OPENED:
        // The troop list stays shut while the popup shows and gets its own state back after.
        s_troopListBeforePopup = IsTroopListWindowEnabled();
        // This has to follow the saving of the old state. In the other order the saved value would
        // be false and the list would stay disabled after the popup closes.
        EnableTroopListWindow(false);
        return true;
    case WMU_EVENT_POPUP_CLOSED:
        EnableTroopListWindow(s_troopListBeforePopup);
        return true;
    case WMU_ASK_FILL:
    case WMU_ASK_SUPPLY: {
        // The event comes in lParam here, because wParam already carries the address of the
        // request data.
        ReplyGuard reply(reinterpret_cast<zkCEvent*>(lParam));
        Guarded(m_hwnd, [&] {
            // A request without data is skipped, but leaving the lambda this way still lets the
            // guard answer the sender.
            if (wParam == 0) {
                return;
            }
            if (message == WMU_ASK_FILL) {
                // The cast relies on the message number alone to tell the type behind wParam. The
                // object belongs to the sender and has to stay alive until the event is set.
                game->GetWindowRequests().AskFill(*reinterpret_cast<KVWCFillRequest*>(wParam));
            } else {
                game->GetWindowRequests().AskSupply(*reinterpret_cast<KVWCSupplyCalc*>(wParam));
            }
        });
        return true;
    }
    case kMusicStopped:
    case kNetworkFinished:
        // Both messages are accepted without any action; returning true keeps them from being
        // passed on as unknown.
        return true;
    case WMU_GAME_END:
        OnGameEnd();
        return true;
    case WMU_GAME_OVER:
    case kGameOverAlias:
        OnGameOver();
        return true;
    case kCreateChildWindows:
        // The map window's pointer stands for the whole set of child windows: once it exists, a
        // repeated request creates nothing.
        if (m_mapWindow == nullptr) {
            CreateChildWindows();
        }
        return true;
    case kWeaponDetailOpen:
        m_weaponDetails.Open(static_cast<int>(wParam));
        return true;
    case kWeaponDetailClose:
        m_weaponDetails.Close(static_cast<int>(wParam));
        return true;
    case kToggleSearchLayer:
    case kToggleTroopLayer:
        // Valid layer numbers are 0 to 5, one bit each. Number 2 gives the mask 4, and the
        // exclusive or turns 5 into 1 and 1 back into 5. A larger number changes nothing, yet the
        // message counts as handled.
        if (wParam < 6) {
            game->layerMasks[message == kToggleSearchLayer ? 0 : 1] ^=
                static_cast<uint8_t>(1u << wParam);
            RepaintMap();
            PostInfoPanel(message == kToggleSearchLayer ? WMU_INFOPANEL_SEARCH_LAYERS
                                                        : WMU_INFOPANEL_TROOP_LAYERS);
        }
        return true;
    case kResumeAfterStop:
        ResumeAfterStop(false);
        return true;
    case kToggleInterceptBit:
    case kToggleEcmBit:
        // Works like the layer switch above, but on displayMasks and with bits 0 to 2 only. Index
        // 0 holds the intercept bits and index 1 the ECM bits, and the info panel is told which of
        // the two changed.
        if (wParam < 3) {
            game->displayMasks[message == kToggleInterceptBit ? 0 : 1] ^=
                static_cast<uint8_t>(1u << wParam);
            RepaintMap();
            PostInfoPanel(message == kToggleInterceptBit ? WMU_INFOPANEL_INTERCEPT_OVERLAY
                                                         : WMU_INFOPANEL_ECM_OVERLAY);
        }
        return true;
    case kCancelDelegation:
        game->SetTurnDelegated(false);
        m_toggles.Hide(INFO_THINK_PROGRESS);
        return true;
    case kStartTimer3:
        // Fires every 25 seconds until it is killed. A second start request does not add a timer
        // but begins the 25 seconds anew.
        SetTimer(m_hwnd, kTimer3, 25000, nullptr);
        return true;
    case kStopTimer3:
        KillTimer(m_hwnd, kTimer3);
        return true;
    case kClearGame:
        ClearGameAndCloseWindows();
        return true;
    case kToggleAutoMoveWindow:
        OnCommand(nullptr, IDM_AUTO_MOVE_WINDOW, 0);
        return true;
    case kRunAutoMove:
        OnCommand(nullptr, IDM_RUN_AUTO_MOVE, 0);
        return true;
    case kAutoMoveChanged:
        // The person lets the troops move automatically: the set-up runs on with the group
        // marked so far, or with a new one.
        if (game->IsGameInProgress() && game->IsUiPhaseWaitPending() &&
            game->GetProgress().phase == PHASE_ACTION) {
            game->autoRun = 1;
            game->autoRunMode = 0;
            // Zero means that no group route exists yet. An existing one is kept, so the troops
            // already marked are not lost when automatic movement is switched on.
            if (game->GetSelection().groupRoute == 0) {
                game->BeginGroupRoute();
            }
        }
        m_toggles.Post(INFO_TOOL, kToolAutoMoveOn);
        m_toggles.Post(INFO_AUTO_MOVE, kAutoMoveRefresh);
        return true;
    case kAutoMoveSelection:
        // A new group to pick on the map, while the person's phase waits and no order is under
        // way: the set-up begins.
        if (game->IsGameInProgress() && game->IsUiPhaseWaitPending() && game->IsInputAllowed()) {
            game->autoRun = 1;
            game->autoRunMode = 0;
            game->autoMoveSetup = 1;
            // Unlike kAutoMoveChanged, this starts a group route without looking whether one
            // exists, since the request is for a new selection.
            game->BeginGroupRoute();
            if (m_mapWindow != nullptr) {
                PostMessageA(m_mapWindow->GetHandle(), kMapPickTroops, 0, 0);
            }
        }
        m_toggles.Post(INFO_AUTO_MOVE, kAutoMoveRefresh);
        return true;
    case kAutoMoveTarget:
        if (m_mapWindow != nullptr) {
            PostMessageA(m_mapWindow->GetHandle(), kMapAutoMoveTarget, wParam, lParam);
        }
        m_toggles.Post(INFO_AUTO_MOVE, kAutoMoveRefresh);
        return true;
    case kClearTargetMarks:
        // The reset has no condition on phase or input, so it can be asked for at any time while a
        // game exists. It clears all three auto-move fields that the two requests above set, and
        // then tells the windows.
        game->EndGroupRoute();
        game->autoRun = 0;
        game->autoRunMode = 0;
        game->autoMoveSetup = 0;
        if (m_mapWindow != nullptr) {
            PostMessageA(m_mapWindow->GetHandle(), kMapClearTargetMarks, 0, 0);
        }
        m_toggles.Post(INFO_TOOL, kToolAutoMoveOff);
        m_toggles.Post(INFO_AUTO_MOVE, kAutoMoveRefresh);
        return true;
    case WMU_ASK_CARRYOVER_DEPLOY:
        // At most one deploy window exists. A repeated request only repaints the map and centres
        // it again, and the same happens when creating the window fails.
        if (GetDeployWindow() == nullptr) {
            Guarded(m_hwnd, [&] {
                m_deployWindow = zkWindowNew<KVWCCampaignTroopDeployWindow>(this)->GetHandle();
            });
        }
        RepaintMap();
        CentreOnPersonCapital();
        return true;
    case kEndCarryOverDeploy:
        game->EndCarryOverDeployment(static_cast<int>(wParam));
        // The handle is looked up before m_deployWindow is cleared. Clearing the member afterwards
        // lets the next deploy request create a new window.
        if (HWND deploy = GetDeployWindow()) {
            DestroyWindow(deploy);
        }
        m_deployWindow = nullptr;
        return true;
    case kFlipHistoryOption:
        m_toggles.FlipCompanion(INFO_HISTORY);
        return true;
    case kFlipTroopListOption:
        m_toggles.FlipCompanion(INFO_TROOP_LIST);
        return true;
    case kFlipTerrainListOption:
        m_toggles.FlipCompanion(INFO_LAND_LIST);
        return true;
    case WMU_ASK_PRODUCTION: {
        zkCEvent* reply = EventOf(wParam);
        // Preset to no, so that a message box that fails with an error still gives the waiting
        // game thread a definite answer.
        int answer = IDNO;
        Guarded(m_hwnd, [&] {
            answer = ShowMessageBox(this,
                                    game->IsWorldMode() ? "転戦部隊の配置を行いますか？"
                                                        : "部隊の生産指示を行いますか？",
                                    "確認", MB_YESNO | MB_ICONQUESTION);
        });
        if (reply != nullptr) {
            // This reply carries a value, so it uses Signal instead of a ReplyGuard, which can
            // only set the event. Every result other than IDYES is sent as IDNO.
            reply->Signal(answer == IDYES ? IDYES : IDNO);
        }
        return true;
    }
    case kToggleBorderLines:
        OnCommand(nullptr, IDM_BORDER_LINES, 0);
        return true;
    case kToggleSupplyLines:
        OnCommand(nullptr, IDM_SUPPLY_LINES, 0);
        return true;
    case WMU_REFRESH_CHILD_WINDOWS:
    case WMU_UPDATE_CHILD_WINDOWS: {
        const UINT refresh = message == WMU_REFRESH_CHILD_WINDOWS ? WM_USER + 105 : WM_USER + 106;
        m_toggles.Post(INFO_LAND_LIST, refresh);
        m_weaponDetails.PostAll(refresh);
        m_toggles.RecreateCompanion(INFO_LAND_LIST);
        return true;
    }
    case WMU_SHOW_PHASE_NOTICE: {
        ReplyGuard reply(EventOf(wParam));
        Guarded(m_hwnd, [&] {
            // The phase is read when the message is handled. The sender waits on the event while
            // the dialog is open, so the notice stays up until DoModal returns.
            KVWCPhaseStartDialog dialog(this, game->GetProgress().phase);
            dialog.DoModal();
        });
        return true;
    }
    case kStartScenarioMap:
        StartScenario(static_cast<int>(wParam), static_cast<int>(lParam));
        return true;
    case kResumeScenarioMap:
        ResumeGame(static_cast<int>(wParam), static_cast<int>(lParam), false);
        return true;
    case WMU_GAME_THREAD_ENDED:
        ShowStartScreen();
        UpdateTitle();
        return true;
    default:
        return false;
    }
}

void KVWCMainWindow::CentreOnPersonCapital()
{
    KVWCGame* game = g_game;
    const int camp = game != nullptr ? game->GetPersonCamp() : -1;
    // Camps are numbered 0 to 7. The value -1, set above when there is no game, fails the same
    // test, so game is not null after this point.
    if (m_mapWindow == nullptr || camp < 0 || camp > 7) {
        return;
    }
    const KVWCCamp& record = game->GetCamp(camp);
    // Columns run from 0 to the width less one, so a stored position at or beyond the map size
    // marks a missing capital. On a map 40 wide, column 40 already counts as none.
    if (record.capitalColumn >= game->GetMapWidth() || record.capitalRow >= game->GetMapHeight()) {
        return; // no capital found yet
    }
    PostMessageA(m_mapWindow->GetHandle(), WMU_MAP_SCROLL_TO_HEX, record.capitalColumn,
                 record.capitalRow);
}

// Runs the closing steps in a fixed order: closing text, registration of troops, closing of the
// windows, then the request to clear the game. The dialogs need the finished game's data, so they
// come before anything is released.
void KVWCMainWindow::OnGameEnd()
{
    if (IsIconic(m_hwnd)) {
        // The screens wait until the window is restored.
        m_gameEndWaiting = true;
        // The timer repeats every half second, so a window that stays minimised is checked again
        // and again until the kill below. The handler returns without closing anything, which
        // leaves the game thread's reply pending.
        SetTimer(m_hwnd, kGameEndTimer, 500, nullptr);
        return;
    }
    m_gameEndWaiting = false;
    KillTimer(m_hwnd, kGameEndTimer);
    KVWCGame* game = g_game;
    if (game != nullptr && IsClosingTextDue(*game)) {
        Guarded(m_hwnd, [&] { KVWCDebriefingDialog(this).Run(); });
    }
    // A world mode game with roster id 0 falls through to the second branch. There the message box
    // is the last condition, so the question appears only when registration is offered.
    if (game != nullptr && game->IsWorldMode() && game->GetWorldTroopRoster().id != 0) {
        // The troops that come through the map may travel on with the transfer troops.
        Guarded(m_hwnd, [&] { KVWCRosterRegistDialog(this).Run(); });
    } else if (game != nullptr && IsMyTroopRegistrationOffered(*game) &&
               ShowMessageBox(this, "勝利しました。生き残った部隊をマイ部隊に登録しますか？",
                              "確認", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // A won game's survivors may be kept as my troops for the maps to come.
        Guarded(m_hwnd, [&] { KVWCRosterRegistDialog(this).Run(); });
    }
    // The game windows close now, which releases the game thread waiting on the end.
    CloseGameWindows(true, true);
    // A negative index stands for no further map. The request is posted, not called, so OnGameOver
    // runs from the message queue after this method has returned.
    if (game != nullptr && game->nextMapRequest.index < 0) {
        // No next campaign map: the finished game is cleared once its thread has let go.
        PostMessageA(m_hwnd, WMU_GAME_OVER, 0, 0);
    }
}

void KVWCMainWindow::OnGameOver()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    // Stopped first, so that a retry timer still running from an earlier attempt does not cause
    // another clearing after this one succeeds.
    KillTimer(m_hwnd, kGameOverRetryTimer);
    // Zero means that the game thread is still inside the game. Clearing now would take the data
    // from under it, so the method leaves and tries again after 50 ms.
    if (game->AbortWaits() == 0) {
        // The game thread has not let go yet: asked again shortly.
        SetTimer(m_hwnd, kGameOverRetryTimer, kRetryMs, nullptr);
        return;
    }
    game->ClearGame();
    // The weapon list is renewed after the clearing, so it reflects the cleared game. An open
    // window is told to do it; otherwise the list is built here.
    if (!m_toggles.IsOpen(INFO_WEAPON_LIST)) {
        game->BuildWeaponList(0);
        game->SortWeaponList(game->GetWeaponListKey(), false);
    } else {
        m_toggles.Post(INFO_WEAPON_LIST, WM_USER + 108);
    }
    // The closing of the game windows started the title music already.
    const int title = game->IsWorldMode() ? 14 : 0;
    // Slot 14 is the title music of world mode and 0 that of the other modes. Comparing first
    // keeps a piece that already plays from starting over.
    if (GetMusicSlot() != title) {
        PlayMusic(title, true);
    }
    UpdateTitle();
}

// The opposite order to the end of a game: here the game is cleared first and the windows close
// only when that succeeded. Until then they stay open and the attempt is repeated every 50 ms.
void KVWCMainWindow::ClearGameAndCloseWindows()
{
    KillTimer(m_hwnd, kClearGameRetryTimer);
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    if (!game->ClearGame()) {
        // The game thread has not let go yet: asked again shortly.
        SetTimer(m_hwnd, kClearGameRetryTimer, kRetryMs, nullptr);
        return;
    }
    CloseGameWindows(true, false);
}

// Callers choose whether the title music starts and whether the weapon list is left alone.
// OnGameEnd keeps the list, because the game is not cleared yet and OnGameOver renews it later;
// ClearGameAndCloseWindows has it renewed here.
void KVWCMainWindow::CloseGameWindows(bool withMusic, bool keepWeaponList)
{
    KVWCGame* game = g_game;
    if (m_mapWindow != nullptr) {
        PostMessageA(m_mapWindow->GetHandle(), WM_USER + 117, 0, 0);
    }
    if (m_infoPanel != nullptr) {
        PostMessageA(m_infoPanel->GetHandle(), WM_USER + 112, 0, 0);
    }
    // This comes before the toggles close their windows, because the test whether the weapon list
    // is open has to see the state before the closing.
    if (!keepWeaponList && game != nullptr) {
        if (m_toggles.IsOpen(INFO_WEAPON_LIST)) {
            m_toggles.Post(INFO_WEAPON_LIST, WM_USER + 108);
        } else {
            game->BuildWeaponList(0);
            game->SortWeaponList(game->GetWeaponListKey(), false);
        }
    }
    m_toggles.CloseGameWindows();
    m_weaponDetails.CloseAll();
    if (game != nullptr) {
        // Comes after the windows have been told to close, since it lets the game thread run on. A
        // sender whose reply is still pending would otherwise keep waiting for a window that is
        // gone.
        game->SignalPendingReply();
    }
    if (withMusic) {
        StopMusic();
        // The condition covers both tests, so a missing game gives slot 0, the same as a game
        // outside world mode.
        PlayMusic(game != nullptr && game->IsWorldMode() ? 14 : 0, true);
    }
    UpdateTitle();
}
