/// @file
/// The main window's menu commands and accelerators.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "ai/ai_maps.h"
#include "campaign/briefing_dialog.h"
#include "campaign/roster_dialogs.h"
#include "data/data_path.h"
#include "data/preset_list_window.h"
#include "data/product_editor.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/settings.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/command_dialog_guard.h"
#include "ui/menu_state.h"
#include "ui/save_as_dialog.h"
#include "ui/settings_commands.h"
#include "ui/window_requests.h"
#include "ui/window_services.h"
#include "windows/change_player_dialog.h"
#include "windows/info_panel.h"

namespace {

/// Timer of the exit's retry while the game thread has not let go.
constexpr UINT_PTR kExitRetryTimer = 5;

/// Info panel and tool window refreshes named by the commands (WM_USER + n).
constexpr UINT kToolRefresh = WM_USER + 105;
/// The tool window's map display switches follow the settings.
constexpr UINT kToolDisplaySwitches = WM_USER + 113;
/// The tool window's end-of-phase and end-of-turn buttons go grey.
constexpr UINT kToolEndPhaseOff = WM_USER + 118;
// Sent when the whole turn is about to end: by EndTurn, and by EndActionPhase when no production
// phase follows.
constexpr UINT kToolEndTurnOff = WM_USER + 121;
/// The tool window's phase buttons follow the phase (also after a declined end of the phase).
constexpr UINT kToolPhaseButtons = WM_USER + 106;
/// The think-progress window shows its stop button paused.
constexpr UINT kThinkButtonPaused = WM_USER + 107;

/// The analysis maps of the developer's view menu.
constexpr UINT kFirstAnalysisMap = 41000;
// Both ends belong to the range, so it spans 27 ids, which SetAnalysisMap turns into 0 to 26.
constexpr UINT kLastAnalysisMap = 41026;

/// The next value of the interception or ECM overlay mask.
uint8_t NextOverlayMask(uint8_t mask)
{
    // Starting from 0 the masks run 4, 3, 7 and back to 0. The full mask must be tested first,
    // because 7 also has bit 2 set and would otherwise go to 3 and never reach 0.
    if (mask == 7) {
        return 0;
    }
    if ((mask & 4) != 0) {
        return 3;
    }
    // A mask with only one of the two low bits, such as 1, also goes on to 7, so an odd value
    // joins the cycle after one step.
    if ((mask & 3) != 0) {
        return 7;
    }
    return 4;
}

std::string SaveFolder(const KVWCGame& game)
{
    // Network games keep a folder of their own; SaveGameAs writes the same two keys, so the choice
    // between them must stay alike in both places.
    const char* key = game.IsNetworkGame() ? "NetworkSaveGamePath" : "SaveGamePath";
    std::string fallback;
    BuildDataPath(fallback, "save\\", DATA_PATH_BASE);
    char folder[MAX_PATH] = {};
    // The save folder under the base data path is handed over as the default for an entry that is
    // not set.
    zkCIniEntry(kEnvironmentSection, key).ReadString(fallback.c_str(), folder, sizeof folder);
    return folder;
}

} // namespace

// Returns 1 for a command that is used up, even if its conditions made it do nothing, and 0 for
// one that is not handled here. The tests before the switch run in order, so a command claimed by
// an earlier one never reaches a later one.
int KVWCMainWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    KVWCGame* game = g_game;
    // Leaving has to work without a game object, so it is handled before the null test; everything
    // below may use game freely.
    if (id == IDM_EXIT) {
        Exit();
        return 1;
    }
    if (game == nullptr) {
        return 0;
    }
    if (!IsCommandBuilt(id)) {
        return 1; // greyed in the menus; its key does nothing either
    }
    if (RunSettingsCommand(*this, id)) {
        return 1;
    }
    if (id >= kFirstAnalysisMap && id <= kLastAnalysisMap) {
        SetAnalysisMap(id);
        return 1;
    }
    const int toggled = KVWCWindowToggles::FindByCommand(id);
    if (toggled >= 0) {
        // The request has to go out while the window is still open, since the Toggle below closes
        // it. It is skipped when no group route is set.
        if (toggled == INFO_AUTO_MOVE && m_toggles.IsOpen(INFO_AUTO_MOVE) &&
            game->GetSelection().groupRoute != 0) {
            HandleRequest(WM_USER + 181, 0, 0); // the marks go with the window
        }
        // Without a running game only the auto-move window and those numbered up to
        // INFO_WEAPON_LIST can be toggled. The others ignore the command but still use it up.
        if (toggled == INFO_AUTO_MOVE || game->IsGameInProgress() || toggled <= INFO_WEAPON_LIST) {
            m_toggles.Toggle(toggled);
        }
        return 1;
    }
    const bool running = game->IsGameInProgress();
    // Commands that act for the player need all three: a game in progress, the game thread waiting
    // in a phase for the person, and input not blocked.
    const bool inputAllowed = running && game->IsUiPhaseWaitPending() && game->IsInputAllowed();
    switch (id) {
    case IDM_NEW_GAME:
        NewGame();
        return 1;
    case IDM_RESUME_GAME:
        ResumeGame(-1, -1, false);
        return 1;
    case IDM_SAVE:
        SaveGame();
        return 1;
    case IDM_MY_TROOPS:
        // The troop register can only be opened while no game is running.
        if (!running) {
            KVWCTroopRegistDialog troops(this);
            troops.DoModal();
        }
        return 1;
    case IDM_SAVE_AS:
        SaveGameAs();
        return 1;
    case IDM_END_GAME:
        if (running && game->IsUserTurn()) {
            // ClearGame can refuse. The game's windows and the map then stay as they are, and only
            // the title is brought up to date.
            if (game->ClearGame()) {
                CloseGameWindows(true, false);
                ShowStartScreen();
            }
            UpdateTitle();
        }
        return 1;
    case IDM_ZOOM_WIDE:
        SetZoom(16);
        return 1;
    case IDM_ZOOM_MEDIUM:
        SetZoom(32);
        return 1;
    case IDM_ZOOM_CLOSE:
        SetZoom(48);
        return 1;
    case IDM_ZOOM_CYCLE:
        if (running) {
            // Level 0 goes to 32, level 1 to 48 and level 2 back to 16, so the key walks from wide
            // to close and starts over.
            SetZoom(game->zoomLevel == 2 ? 16 : game->zoomLevel == 1 ? 48 : 32);
        }
        return 1;
    case IDM_HEX_FRAME:
        // Any nonzero value counts as on and becomes 0, so the switch settles on 0 and 1 whatever
        // was stored before.
        game->mapView.overlay = game->mapView.overlay != 0 ? 0 : 1;
        RepaintMap();
        return 1;
    case IDM_VISUAL_MAP:
        game->mapView.background = game->mapView.background != 0 ? 0 : 1;
        // The background is the one display switch here that also has the map window laid out
        // again, and this comes before the repaint.
        if (m_mapWindow != nullptr) {
            m_mapWindow->Layout();
        }
        RepaintMap();
        return 1;
    case IDM_BORDER_LINES:
        game->mapView.sideMarks = game->mapView.sideMarks != 0 ? 0 : 1;
        RepaintMap();
        return 1;
    case IDM_SUPPLY_LINES:
        game->mapView.supplyLine = game->mapView.supplyLine != 0 ? 0 : 1;
        RepaintMap();
        return 1;
    case IDM_TERRAIN_LABELS:
        game->settings.mapOnLabel = game->settings.mapOnLabel != 0 ? 0 : 1;
        RepaintMap();
        return 1;
    case IDM_VICTORY_LABELS:
        game->settings.mapOnWinLabel = game->settings.mapOnWinLabel != 0 ? 0 : 1;
        RepaintMap();
        return 1;
    case IDM_DISPLAY_MODE_CYCLE:
        if (running) {
            // Both on, then the terrain labels alone, then the victory labels alone.
            uint8_t& a = game->settings.mapOnLabel;
            uint8_t& b = game->settings.mapOnWinLabel;
            // From (1,1) the pair goes to (1,0), then (0,1), then back to (1,1). With both off it
            // also restarts at (1,1), so this key never leaves the map without labels.
            if (a == 0) {
                a = 1;
                b = 1;
            } else if (b != 0) {
                b = 0;
            } else {
                a = 0;
                b = 1;
            }
            RepaintMap();
        }
        return 1;
    case IDM_INTERCEPT_OVERLAY_CYCLE:
    case IDM_ECM_OVERLAY_CYCLE:
        // The ECM overlay needs rule option 31 besides a running game; the interception overlay
        // needs only the game.
        if (running && (id == IDM_INTERCEPT_OVERLAY_CYCLE || game->GetRuleOption(31) != 0)) {
            uint8_t& mask = game->displayMasks[id == IDM_INTERCEPT_OVERLAY_CYCLE ? 0 : 1];
            mask = NextOverlayMask(mask);
            RepaintMap();
            PostInfoPanel(id == IDM_INTERCEPT_OVERLAY_CYCLE ? WMU_INFOPANEL_INTERCEPT_OVERLAY
                                                            : WMU_INFOPANEL_ECM_OVERLAY);
        }
        return 1;
    case IDM_SEARCH_VERY_HIGH_AIR:
    case IDM_TROOPS_VERY_HIGH_AIR:
        // Very high air is bit 0 of its mask and is flipped on its own; mask 0 belongs to the
        // search layers and mask 1 to the troop layers.
        game->layerMasks[id == IDM_SEARCH_VERY_HIGH_AIR ? 0 : 1] ^= 1;
        RepaintMap();
        PostInfoPanel(id == IDM_SEARCH_VERY_HIGH_AIR ? WMU_INFOPANEL_SEARCH_LAYERS
                                                     : WMU_INFOPANEL_TROOP_LAYERS);
        return 1;
    // The bit comes from the distance to the first id, so these five ids must stay consecutive and
    // in this order. Low air is at distance 1, which gives bit 2, the value 4.
    case IDM_SEARCH_HIGH_AIR:
    case IDM_SEARCH_LOW_AIR:
    case IDM_SEARCH_GROUND:
    case IDM_SEARCH_SEA:
    case IDM_SEARCH_UNDERSEA:
        // Bits 1-5: high air to undersea.
        game->layerMasks[0] ^= static_cast<uint8_t>(1u << (id - IDM_SEARCH_HIGH_AIR + 1));
        RepaintMap();
        PostInfoPanel(WMU_INFOPANEL_SEARCH_LAYERS);
        return 1;
    case IDM_TROOPS_HIGH_AIR:
    case IDM_TROOPS_LOW_AIR:
    case IDM_TROOPS_GROUND:
    case IDM_TROOPS_SEA:
    case IDM_TROOPS_UNDERSEA:
        // The same arithmetic on the troop mask, so the five troop ids are bound to the same
        // order: undersea, at distance 4, flips bit 5, the value 32.
        game->layerMasks[1] ^= static_cast<uint8_t>(1u << (id - IDM_TROOPS_HIGH_AIR + 1));
        RepaintMap();
        PostInfoPanel(WMU_INFOPANEL_TROOP_LAYERS);
        return 1;
    case IDM_END_ACTION_PHASE:
        EndActionPhase();
        return 1;
    case IDM_END_TURN:
        EndTurn();
        return 1;
    case IDM_END_PHASE_OR_TURN:
        if (inputAllowed) {
            // Any phase but the action phase goes to EndTurn, which itself accepts only the
            // production phase.
            if (game->GetProgress().phase == PHASE_ACTION) {
                EndActionPhase();
            } else {
                EndTurn();
            }
        }
        return 1;
    case IDM_DELEGATE_TURN:
        if (inputAllowed && game->GetProgress().phase == PHASE_ACTION) {
            if (m_mapWindow != nullptr) {
                m_mapWindow->DropSelection();
            }
            // The delegation is set before the signal, so that the game thread finds it when its
            // wait ends. The signal carries 0, as when ChangePlayers hands a phase to the
            // computer; a phase ended by the person carries 1.
            game->SetTurnDelegated(true);
            game->SignalActionPhaseDone(0);
        }
        return 1;
    case IDM_UNDO_DELEGATION:
        // Takes the delegation back at any time, without the phase and input tests that setting it
        // requires.
        game->SetTurnDelegated(false);
        m_toggles.Hide(INFO_THINK_PROGRESS);
        return 1;
    case IDM_SUPPLY_ALL:
        if (inputAllowed && game->GetProgress().phase == PHASE_ACTION) {
            game->SupplyCurrentCampTroops();
            RepaintMap();
        }
        return 1;
    case IDM_SURRENDER:
        Surrender();
        return 1;
    case IDM_PLAYER_CHANGE:
        ChangePlayers();
        return 1;
    case IDM_ORDERS:
        if (running) {
            // The guard lives to the end of this block and so covers the whole run of the
            // briefing; if it is not taken, no dialog opens.
            KVWCCommandDialogGuard guard(*this);
            if (guard.Taken()) {
                KVWCBriefingDialog(this, 1).Run();
            }
        }
        return 1;
    case IDM_RUN_AUTO_MOVE:
        if (inputAllowed) {
            game->RunStandingOrders();
            RepaintMap();
            m_toggles.Post(INFO_AUTO_MOVE, kToolRefresh);
        }
        return 1;
    case IDM_RESUME:
        ResumeAfterStop(true);
        return 1;
    case IDM_STOP:
        // Stopping only makes sense while the computer is thinking, so it needs the progress
        // window and no pending UI wait. The flag set here is cleared by ResumeAfterStop.
        if (m_toggles.IsOpen(INFO_THINK_PROGRESS) && !game->IsUiWaitPending()) {
            m_toggles.Post(INFO_THINK_PROGRESS, kThinkButtonPaused);
            game->thinkInterrupt = 1;
        }
        return 1;
    case IDM_HELP:
    case IDM_SCENARIO_HELP: {
        std::string page;
        BuildDataPath(page, id == IDM_HELP ? "qvhelp\\index.html" : "qvhelp\\scenario.html",
                      DATA_PATH_BASE);
        // A help page that is not on disk is passed over without a message.
        if (GetFileAttributesA(page.c_str()) != INVALID_FILE_ATTRIBUTES) {
            ShellExecuteA(m_hwnd, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        }
        return 1;
    }
    case IDM_MODE_CHANGE: {
        const char* text = game->IsSimpleMode()
                               ? "通常ﾓｰﾄﾞへ切り替えを行います。\n切り替えには本ゲームの再起動が必要になります\nよろしいですか？"
                               : "ｼﾝﾌﾟﾙﾓｰﾄﾞへ切り替えを行います。\n切り替えには本ゲームの再起動が必要になります\nよろしいですか？";
        KVWCCommandDialogGuard guard(*this);
        // The guard is tested first, so the question does not appear at all when it could not be
        // taken.
        if (guard.Taken() &&
            ShowMessageBox(this, text, "確認", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Requested before Exit, because Exit may merely set its retry timer and return, with
            // the window closing on a later attempt.
            KVWCGame::RequestRestart();
            Exit();
        }
        return 1;
    }
    case IDM_RULE_CREATE:
        OpenRulePresetList(this);
        return 1;
    case IDM_COMPOSITION_RATIO:
        OpenRatioPresetList(this);
        return 1;
    case IDM_PRODUCTION_TYPE_EDIT:
    case IDM_PRODUCTION_TYPE_READ:
    case IDM_PRODUCTION_TYPE_WRITE:
        // The difference is 0 for edit, 1 for read and 2 for write, which needs the three ids to
        // be consecutive in that order.
        OpenProductTypeEditor(this, id - IDM_PRODUCTION_TYPE_EDIT);
        return 1;
    case IDM_NETWORK_GAME:
        return 1; // no network play
    case IDM_NEXT_TROOP:
    case IDM_NEXT_BUILDING:
        // Input can be allowed during a computer's turn too, hence the extra test: stepping
        // through that camp's units is not offered.
        if (inputAllowed && !game->IsComputerTurn()) {
            ShowNextOfCamp(id == IDM_NEXT_TROOP);
        }
        return 1;
    case IDM_TROOP_DETAIL:
        if (inputAllowed) {
            // With no info panel, or a panel of another class, the cast gives null and both
            // numbers become -1, which the range tests below reject.
            auto* panel = dynamic_cast<KVWCInfoPanelWindow*>(m_infoPanel);
            const int owner = panel != nullptr ? panel->GetTroopOwner() : -1;
            const int index = panel != nullptr ? panel->GetTroopIndex() : -1;
            // The index is checked against the owner's troop count before GetTroop is called, so
            // the order of these conditions matters. Troops off the map and those carried by
            // another have no detail to open.
            if (owner >= 0 && owner < 8 && index >= 0 && index < game->GetTroopCount(owner) &&
                game->GetTroop(owner, index).IsOnMap() &&
                !game->GetTroop(owner, index).HasFlag(TROOP_FLAG_CARRIED)) {
                ShowTroopDetail(owner, index);
            }
        }
        return 1;
    default:
        return 0;
    }
}

// Needs a game and a valid owner and index, as neither is checked here. The info panel is told in
// any case; scrolling and blinking need the map window.
void KVWCMainWindow::ShowTroopOnMap(int owner, int index)
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(owner, index);
    PostInfoPanelTroop(owner, index);
    if (m_mapWindow != nullptr) {
        m_mapWindow->ScrollToHex(troop.column, troop.row, 0);
        m_mapWindow->BlinkHex(troop.column, troop.row);
    }
}

// Steps to the next troop or building and points the map and the info panel at its hex. The caller
// makes sure that a game exists.
void KVWCMainWindow::ShowNextOfCamp(bool troop)
{
    KVWCGame& game = *g_game;
    int column = -1;
    int row = -1;
    // The troop index is counted within the acting camp, so both are needed to find the troop; a
    // building index stands alone.
    const int camp = game.GetProgress().actingCamp;
    if (troop) {
        const int index = game.SelectNextTroop();
        // A negative index means there is nothing to step to; the map and the panel then keep what
        // they show.
        if (index < 0) {
            return;
        }
        column = game.GetTroop(camp, index).column;
        row = game.GetTroop(camp, index).row;
        PostInfoPanelTroop(camp, index);
    } else {
        const int building = game.SelectNextBuilding();
        if (building < 0) {
            return;
        }
        column = game.GetBuilding(building).column;
        row = game.GetBuilding(building).row;
    }
    if (m_mapWindow != nullptr) {
        m_mapWindow->ScrollToHex(column, row, 0);
        m_mapWindow->BlinkHex(column, row);
    }
    // Posted for both kinds. A troop has already been announced above by owner and index, so the
    // panel receives its hex after the troop.
    PostInfoPanelCell(column, row);
    PostInfoPanelMoveValue(1);
}

void KVWCMainWindow::SetAnalysisMap(UINT id)
{
    // The range is tested again for callers other than OnCommand; a smaller id would wrap around
    // in the unsigned subtraction below.
    if (id < kFirstAnalysisMap || id > kLastAnalysisMap) {
        return;
    }
    // Id 41000 selects map 0 and 41026 selects map 26; UpdateMenuState passes this number on to
    // the menus.
    m_analysisMap = id - kFirstAnalysisMap;
    RepaintMap();
}

// May take several attempts. While the game thread still runs, each one asks it to stop and
// returns, leaving the window alive; only an attempt that finds the thread finished destroys the
// window.
void KVWCMainWindow::Exit()
{
    // A retry left from an earlier attempt is cancelled first, so at most one is pending; with
    // none set the call does no harm.
    KillTimer(m_hwnd, kExitRetryTimer);
    KVWCGame* game = g_game;
    if (game != nullptr && !game->IsGameThreadFinished()) {
        // The same interruption as the stop command, needed because a thread busy thinking is not
        // sitting in a wait that could be aborted.
        if (m_toggles.IsOpen(INFO_THINK_PROGRESS) && !game->IsUiWaitPending()) {
            m_toggles.Post(INFO_THINK_PROGRESS, kThinkButtonPaused);
            game->thinkInterrupt = 1;
        }
        game->AbortWaits();
        // Asked again, since the thread may have ended as soon as its waits were aborted; the
        // timer is then not needed.
        if (!game->IsGameThreadFinished()) {
            // Tried again shortly, once the game thread has ended.
            SetTimer(m_hwnd, kExitRetryTimer, 50, nullptr);
            return;
        }
    }
    // The game is cleared only now that its thread has finished, so the two never work on the same
    // data.
    if (game != nullptr && game->IsGameInProgress()) {
        game->ClearGame();
    }
    DestroyWindow(m_hwnd);
}

bool KVWCMainWindow::SaveGame()
{
    KVWCGame* game = g_game;
    // Saved only while the game thread waits for the person: never under a running turn.
    if (game == nullptr || !game->IsGameInProgress() || !game->IsUserTurn()) {
        return false;
    }
    // A game without a save path has no file to overwrite, so the name is asked for; SaveGameAs
    // then does its own checks and title update.
    if (game->GetSavePath().empty()) {
        return SaveGameAs();
    }
    // A failed save reports itself and keeps the old file.
    const bool saved = game->SaveGame(game->GetSavePath().c_str(), 1, 0);
    UpdateTitle();
    return saved;
}

// Asks for a name, remembers the chosen folder and saves there. False covers a cancelled dialog, a
// state that forbids saving, and a failed save.
bool KVWCMainWindow::SaveGameAs()
{
    KVWCCommandDialogGuard guard(*this);
    if (!guard.Taken()) {
        return false;
    }
    KVWCGame* game = g_game;
    // The menu command comes here directly without passing through SaveGame, so the state is
    // tested here as well.
    if (game == nullptr || !game->IsGameInProgress() || !game->IsUserTurn()) {
        return false;
    }
    const std::string folder = SaveFolder(*game);
    // The result is ignored because the folder usually exists already. CreateDirectoryA makes only
    // the last folder of the path, not missing parents.
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string proposed = game->GetSavePath();
    const size_t slash = proposed.find_last_of("\\/");
    // The dialog is offered the bare file name: a path ending in "save\one.dat" proposes
    // "one.dat". An empty path has no slash and proposes an empty name.
    if (slash != std::string::npos) {
        proposed = proposed.substr(slash + 1);
    }
    std::string path;
    std::string name;
    if (!SaveGameAsDialog(this, folder, proposed, game->IsNetworkGame(), path, name)) {
        return false;
    }
    // Relies on the path ending in the name. For "D:\games\one.dat" and "one.dat" it keeps 16 - 7
    // = 9 characters, "D:\games\", with the closing backslash.
    std::string chosenFolder = path.substr(0, path.size() - name.size());
    // Stored before the save is tried, so the folder is remembered for next time even if the save
    // fails.
    zkCIniEntry(kEnvironmentSection, game->IsNetworkGame() ? "NetworkSaveGamePath" : "SaveGamePath")
        .WriteString(chosenFolder.c_str());
    const bool saved = game->SaveGame(path.c_str(), 1, 0);
    UpdateTitle();
    return saved;
}

// Ends the action phase after up to two questions. A declined question leaves the phase running
// and only gives the tool window its buttons back.
void KVWCMainWindow::EndActionPhase()
{
    KVWCCommandDialogGuard guard(*this);
    if (!guard.Taken()) {
        return;
    }
    KVWCGame* game = g_game;
    // The accelerator and menu reach this without the input tests of IDM_END_PHASE_OR_TURN, so the
    // phase and the pending wait are checked here.
    if (game == nullptr || !game->IsGameInProgress() || !game->IsUiPhaseWaitPending() ||
        game->GetProgress().phase != PHASE_ACTION) {
        return;
    }
    // Decides what is being ended: with production still to come it is just the phase, otherwise
    // the whole turn. The button greyed and the wording below both follow from it.
    const bool production = game->IsProductionAllowed();
    // The tool window's end button is grey while the question is open.
    m_toggles.Post(INFO_TOOL, production ? kToolEndPhaseOff : kToolEndTurnOff);
    // Kept disabled while a question may be open, and enabled again on either answer before the
    // result is acted on.
    EnableTroopListWindow(false);
    bool go = true;
    // With a production phase ahead this question is left to EndTurn, so the person is asked once
    // per turn and only if the setting wants it.
    if (!production && game->settings.showTurnEnd != 0) {
        go = ShowMessageBox(this, "ターンを終了します。よろしいですか？", "確認",
                            MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    // Unexecuted automatic moves are asked about whatever the setting says, but not after a no to
    // the first question.
    if (go && game->HasPendingOrderedMove()) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "オート移動が実行されていません。\n%sを終了してもよろしいですか？",
                      production ? "フェイズ" : "ターン");
        go = ShowMessageBox(this, text, "確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    EnableTroopListWindow(true);
    if (go) {
        // Left selected, the troop would hold the map's clicks in the next turn.
        if (m_mapWindow != nullptr) {
            m_mapWindow->DropSelection();
        }
        game->SignalActionPhaseDone(1);
    } else {
        m_toggles.Post(INFO_TOOL, kToolPhaseButtons);
    }
}

// Ends the production phase, and with it the turn. The action phase has its own way out in
// EndActionPhase.
void KVWCMainWindow::EndTurn()
{
    KVWCCommandDialogGuard guard(*this);
    if (!guard.Taken()) {
        return;
    }
    KVWCGame* game = g_game;
    if (game == nullptr || !game->IsGameInProgress() || !game->IsUiPhaseWaitPending() ||
        game->GetProgress().phase != PHASE_PRODUCTION) {
        return;
    }
    m_toggles.Post(INFO_TOOL, kToolEndTurnOff);
    // With the setting off the question is skipped and the turn ends at once. A no restores the
    // tool window's buttons and leaves the phase waiting.
    if (game->settings.showTurnEnd != 0 &&
        ShowMessageBox(this, "ターンを終了します。よろしいですか？", "確認",
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
        m_toggles.Post(INFO_TOOL, kToolPhaseButtons);
        return;
    }
    game->SignalProductionPhaseDone(1);
}

// Possible in either phase, as long as the game thread waits for the person; the question is asked
// regardless of the turn-end setting.
void KVWCMainWindow::Surrender()
{
    KVWCCommandDialogGuard guard(*this);
    if (!guard.Taken()) {
        return;
    }
    KVWCGame* game = g_game;
    if (game == nullptr || !game->IsGameInProgress() || !game->IsUiPhaseWaitPending()) {
        return;
    }
    EnableTroopListWindow(false);
    const bool yes = ShowMessageBox(this, "降伏します。よろしいですか？", "確認",
                                    MB_YESNO | MB_ICONQUESTION) == IDYES;
    EnableTroopListWindow(true);
    if (!yes) {
        return;
    }
    // The camp gives up before the signal is sent, so the game thread already finds the surrender
    // when it goes on.
    const int camp = game->GetProgress().actingCamp;
    if (camp >= 0 && camp < 8) {
        game->Surrender(camp);
    }
    // The signal has to match the phase, because the two phases are ended by separate signals.
    if (game->GetProgress().phase == PHASE_ACTION) {
        game->SignalActionPhaseDone(1);
    } else {
        game->SignalProductionPhaseDone(1);
    }
}

namespace {

/// The next camp after @p camp (cyclic over the eight) that takes part and is played by a
/// person; @p camp itself when there is none.
int NextPersonCamp(const KVWCGame& game, int camp)
{
    // The eighth step lands on the camp itself. From camp 6, with persons in 1 and 6, the steps
    // try 7, 0 and 1 and stop there. Adding kCampCount keeps the remainder from going negative for
    // a camp of -1, whose first step gives 0.
    for (int step = 1; step <= kCampCount; ++step) {
        const int next = (camp + step + kCampCount) % kCampCount;
        if (game.GetCamp(next).participation == PARTICIPATION_PERSON) {
            return next;
        }
    }
    return camp;
}

} // namespace

// Lets the players be changed during a game, then brings the displayed camp and the waiting game
// thread into line with the new roles.
void KVWCMainWindow::ChangePlayers()
{
    KVWCCommandDialogGuard guard(*this);
    KVWCGame* game = g_game;
    if (!guard.Taken() || game == nullptr || !game->IsGameInProgress()) {
        return;
    }
    // The hover panel is held back while the dialog is open, and its former value is put back
    // whether or not anything was changed.
    const uint8_t hover = game->hoverPanelAllowed;
    game->hoverPanelAllowed = 0;
    KVWCChangePlayerDialog dialog(this);
    const bool changed = dialog.DoModal() && dialog.GetResult() == 1;
    game->hoverPanelAllowed = hover;
    // The game is tested again because the modal dialog handles messages, during which the game
    // may have ended.
    if (!changed || !game->IsGameInProgress()) {
        return;
    }
    KVWCGameProgress& progress = game->GetProgress();
    const int camp = progress.actingCamp;
    const bool campIsPerson = camp >= 0 && camp < kCampCount && game->IsHumanCamp(camp);
    // Falls back in steps to a usable camp: the displayed one if it is in range, else the acting
    // one, else 0.
    const int displayed = progress.displayedCamp >= 0 && progress.displayedCamp < kCampCount
                              ? progress.displayedCamp
                              : (camp >= 0 && camp < kCampCount ? camp : 0);
    if (game->IsUiWaitPending()) {
        // The computer's turn is waiting for the windows.
        if (campIsPerson) {
            // The acting camp has passed to a person: the marks and maps are prepared and the view
            // switched before the signal lets the game thread go on.
            game->ClearDeployMarks();
            if (KVWCAiMaps* maps = game->GetAiMaps()) {
                maps->Update(camp);
            }
            progress.displayedCamp = static_cast<int8_t>(camp);
            RepaintMap();
            RefreshCampWindows();
            // The same value with which ResumeAfterStop wakes the wait for a human camp.
            game->SignalUiWait(4);
        } else {
            // The acting camp is still not a person's, so only the view moves on to the next
            // person, and the wait stays pending.
            progress.displayedCamp = static_cast<int8_t>(NextPersonCamp(*game, displayed));
            RepaintMap();
            RefreshCampWindows();
        }
        return;
    }
    if (!campIsPerson && camp >= 0 && camp < kCampCount && game->IsUiPhaseWaitPending()) {
        // The person's phase is handed to the computer, which plays on from here.
        if (KVWCAiMaps* maps = game->GetAiMaps()) {
            maps->Update(camp);
        }
        // The view moves to another person before the signal; if no person is left, it stays on
        // the acting camp.
        progress.displayedCamp = static_cast<int8_t>(NextPersonCamp(*game, camp));
        // The 0 marks a phase that was handed over, where a person's own ending of it sends 1.
        if (progress.phase == PHASE_ACTION) {
            game->SignalActionPhaseDone(0);
        } else {
            game->SignalProductionPhaseDone(0);
        }
    }
    RepaintMap();
    RefreshCampWindows();
}

// Posts refreshes only, so the windows redraw later from the message queue. The displayed camp
// must be set before the call, as it is read here.
void KVWCMainWindow::RefreshCampWindows()
{
    constexpr UINT kRefresh = WM_USER + 105;
    constexpr UINT kShowCamp = WM_USER + 107;
    KVWCGame* game = g_game;
    // Without a game the camp is -1 and travels as a WPARAM with all bits set, so the receiver has
    // to convert it back to a signed number.
    const int viewing = game != nullptr ? game->GetProgress().displayedCamp : -1;
    for (int which : {INFO_TROOP_LIST, INFO_CONDITION, INFO_SENKA, INFO_COUNTRY, INFO_HISTORY}) {
        m_toggles.Post(which, kRefresh);
    }
    m_toggles.Post(INFO_DESTROYED_TROOPS, kShowCamp, static_cast<WPARAM>(viewing));
    m_toggles.Post(INFO_TOOL, WM_USER + 106);
    if (m_infoPanel != nullptr) {
        PostMessageA(m_infoPanel->GetHandle(), kRefresh, 0, 0);
    }
}

// Translates one kind of change into messages for the windows it touches. The value is used by the
// troop list refresh alone; unknown kinds are ignored.
void KVWCMainWindow::PostInfoRefresh(int what, int value)
{
    constexpr UINT kRefresh = WM_USER + 105;
    constexpr UINT kUpdate = WM_USER + 106;
    switch (what) {
    case REFRESH_PHASE_STATE:
        m_toggles.Post(INFO_TOOL, kUpdate);
        m_toggles.Post(INFO_HISTORY, kRefresh); // the log may have grown
        m_toggles.Post(INFO_HISTORY, kUpdate);
        m_toggles.Post(INFO_DESTROYED_TROOPS, kUpdate);
        // The troop list follows the camp whose phase runs, and its buttons the phase.
        m_toggles.Post(INFO_TROOP_LIST, kUpdate);
        m_toggles.Post(INFO_TROOP_LIST, WM_USER + 110);
        for (int which : {INFO_COUNTRY, INFO_CONDITION, INFO_SENKA}) {
            m_toggles.Post(which, kRefresh);
        }
        break;
    // Unlike a change of the phase state, the end of a phase leaves the tool window, the troop
    // list and the destroyed troops alone.
    case REFRESH_PHASE_END:
        for (int which : {INFO_COUNTRY, INFO_CONDITION, INFO_SENKA, INFO_HISTORY}) {
            m_toggles.Post(which, kRefresh);
        }
        break;
    case REFRESH_VIEW_CAMP:
        RefreshCampWindows();
        break;
    case REFRESH_TOOL_WINDOW:
        m_toggles.Post(INFO_TOOL, kRefresh);
        m_toggles.Post(INFO_TOOL, kUpdate);
        break;
    case REFRESH_COUNTRY_INFO:
        m_toggles.Post(INFO_COUNTRY, kRefresh);
        break;
    case REFRESH_CONDITION_INFO:
        m_toggles.Post(INFO_CONDITION, kRefresh);
        break;
    case REFRESH_SENKA_INFO:
        m_toggles.Post(INFO_SENKA, kRefresh);
        break;
    case REFRESH_HISTORY:
        m_toggles.Post(INFO_HISTORY, kRefresh);
        break;
    case REFRESH_TROOP_LIST:
        // The value goes to the troop list only; the list of destroyed troops is refreshed along
        // with it without one.
        m_toggles.Post(INFO_TROOP_LIST, kRefresh, static_cast<WPARAM>(value));
        m_toggles.Post(INFO_DESTROYED_TROOPS, kRefresh);
        break;
    case REFRESH_UI_WAIT_NOTICE:
        m_toggles.Post(INFO_TOOL, WM_USER + 125);
        break;
    default:
        break;
    }
}

void KVWCMainWindow::SetZoom(int size)
{
    KVWCGame* game = g_game;
    // Every size other than 48 and 32 gives index 0 here, even an invalid one such as 20; the test
    // below sorts those out by the size itself.
    const int index = size == 48 ? 2 : size == 32 ? 1 : 0;
    if (game == nullptr || (size != 16 && size != 32 && size != 48) || index == game->zoomLevel) {
        return;
    }
    // During a game the map window carries out the change. Otherwise just the level is stored, to
    // apply when a map is shown.
    if (m_mapWindow != nullptr && game->IsGameInProgress()) {
        m_mapWindow->SetHexSize(size);
    } else {
        game->zoomLevel = index;
    }
    RepaintMap();
}

// Lifts a stop and wakes the game thread if it is held in the UI wait.
void KVWCMainWindow::ResumeAfterStop(bool redraw)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    // Cleared before the signal; otherwise the woken thread would still find the interruption set.
    game->thinkInterrupt = 0;
    int wake = 1;
    const int camp = game->GetProgress().actingCamp;
    // If the acting camp is now played by a person, the view switches to it and the wait is ended
    // with 4 instead of 1.
    if (camp >= 0 && camp < 8 && game->IsHumanCamp(camp)) {
        game->GetProgress().displayedCamp = static_cast<int8_t>(camp);
        RepaintMap();
        wake = 4;
    }
    if (game->IsUiWaitPending()) {
        game->SignalUiWait(wake);
        if (redraw) {
            m_toggles.Post(INFO_THINK_PROGRESS, WM_USER + 106);
        }
    }
}

// Does nothing outside a game, so the display switches in OnCommand can call it without asking.
void KVWCMainWindow::RepaintMap()
{
    KVWCGame* game = g_game;
    if (game == nullptr || !game->IsGameInProgress()) {
        return;
    }
    // The whole grid is marked before the update is posted, so the map window finds every hex due
    // for drawing.
    game->GetRepaintGrid().SetAll();
    if (m_mapWindow != nullptr) {
        m_mapWindow->PostUpdate(nullptr);
    }
    // The tool window follows each repaint, so that its own switches agree with a setting changed
    // from the menu or by key.
    m_toggles.Post(INFO_TOOL, kToolRefresh);
    m_toggles.Post(INFO_TOOL, kToolDisplaySwitches);
}

// Brings a popup's items up to date for its opening. Popups that are not on the bar are recognised
// by the id of their first item, those of the bar by their position.
void KVWCMainWindow::UpdateMenuState(HMENU menu, int index)
{
    KVWCGame* game = g_game;
    if (game == nullptr || menu == nullptr) {
        return;
    }
    KVWCMenuInputs in = ReadMenuInputs(*game);
    in.thinkWindow = m_toggles.IsOpen(INFO_THINK_PROGRESS);
    in.openWindows = m_toggles.OpenCommands();
    in.analysisMap = static_cast<int>(m_analysisMap);
    // The visual map counts as present only with a map window that has a view state and a map that
    // comes with a picture.
    in.visualMapExists = m_mapWindow != nullptr && m_mapWindow->GetViewState() != nullptr &&
                         game->GetMapInfo().HasPicture();
    const UINT first = GetMenuItemID(menu, 0);
    // The two layer popups share their code; the first id tells which mask the check marks are
    // taken from.
    if (first == IDM_TROOPS_VERY_HIGH_AIR || first == IDM_SEARCH_VERY_HIGH_AIR) {
        ApplyItemStates(menu, LayerPopupStates(first, first == IDM_SEARCH_VERY_HIGH_AIR
                                                          ? in.searchMask
                                                          : in.troopMask));
        return;
    }
    // These popups are left exactly as they are.
    if (first == IDM_MAIL_GAME_START || first == 40084 || first == 40097) {
        return;
    }
    // Only the popups of the bar; the nested ones are told apart by their first item.
    if (GetSubMenu(GetMenu(m_hwnd), index) != menu) {
        return;
    }
    switch (index) {
    case 0:
        ApplyItemStates(menu, FixedMenuStates(0, in));
        // Replacing the text also resets the item's state, so the states set just above are lost
        // for this item and are applied to it again below.
        ModifyMenuA(menu, IDM_MODE_CHANGE, MF_BYCOMMAND | MF_STRING, IDM_MODE_CHANGE,
                    ModeChangeText(in.simpleMode));
        ApplyItemStates(menu, {{IDM_MODE_CHANGE, !in.inProgress, false}});
        break;
    case 1:
    case 2:
    case 3:
    case 6:
        ApplyItemStates(menu, FixedMenuStates(index, in));
        break;
    case 4:
    case 5: {
        // A menu in this position that does not begin with the wide zoom is left unchanged.
        if (index == 4 && first != IDM_ZOOM_WIDE) {
            break;
        }
        if (index == 4) {
            ApplyItemStates(menu, ZoomItemStates(in));
        }
        // The popups made for the last opening are taken off before they are destroyed.
        std::vector<HMENU>& made = m_menuPopups[index - 4];
        std::vector<HMENU> old;
        // The swap leaves the stored list empty for ReplaceMenuItems to fill, while the former
        // handles wait in old until the menu no longer uses them.
        old.swap(made);
        // The view menu is rebuilt from position 3, which keeps the items before it; the game menu
        // is rebuilt from its start.
        ReplaceMenuItems(menu, index == 4 ? 3 : 0, index == 4 ? BuildViewMenu(in) : BuildGameMenu(in),
                         made);
        for (HMENU popup : old) {
            DestroyMenu(popup);
        }
        break;
    }
    default:
        break;
    }
}

void KVWCMainWindow::DestroyMenuPopups()
{
    for (std::vector<HMENU>& made : m_menuPopups) {
        for (HMENU popup : made) {
            DestroyMenu(popup);
        }
        // The emptied list keeps a second call, or the next opening of the menu, from destroying
        // the same handles again.
        made.clear();
    }
}
