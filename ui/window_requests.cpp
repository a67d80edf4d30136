/// @file
/// The program's answers to the game thread's window requests.
#include "ui/window_requests.h"

#include "battle/battle_display.h"
#include "campaign/briefing_dialog.h"
#include "battle/sel_attack_arms_dialog.h"
#include "game/game.h"
#include "rules/engagement.h"
#include "rules/requests.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/map_notices.h"
#include "ui/notices.h"
#include "ui/troop_reports.h"
#include "windows/info_panel.h"
#include "windows/map_setting_list_dialog.h"
#include "game/picture_tables.h"

// Answers the game thread's requests for display, sound and questions to the player. Refreshes are
// posted and not waited for, while dialogs run through RunOnUiThread with the caller's data
// captured by reference. Map animations and single-hex redraws are instead called directly on the
// asking thread. The methods look up the main or map window anew on each call and do nothing, or
// return a default, when it is absent. UseProgramWindowRequests registers the object that serves
// these calls.
bool KVWCProgramWindowRequests::PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    KVWCMainWindow* main = g_mainWindow;
    const zkCWindow* map = main != nullptr ? main->GetMapWindow() : nullptr;
    // True means only that the message was queued, not that the map window has handled it.
    return map != nullptr && map->GetHandle() != nullptr &&
           PostMessageA(map->GetHandle(), message, wParam, lParam) != 0;
}

void KVWCProgramWindowRequests::PostRefresh(KVWCRefresh what, int value)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    // The main window is told of every kind of refresh; the switch below additionally notifies the
    // info panel where it is affected.
    PostMessageA(main->GetHandle(), WMU_POST_REFRESH, static_cast<WPARAM>(what),
                 static_cast<LPARAM>(value));
    switch (what) {
    case REFRESH_PHASE_STATE:
    case REFRESH_COUNTRY_INFO:
        main->PostInfoPanel(WMU_INFOPANEL_STATUS);
        break;
    case REFRESH_INFO_PANEL:
        // A troop to show, or (0) what the panel shows drawn again with the mini map.
        if (value != 0) {
            // The value packs two numbers, the first in the low 16 bits. 196613 is 3 * 65536 + 5
            // and is sent as 5 and 3.
            main->PostInfoPanel(WMU_INFOPANEL_SHOW_TROOP, value & 0xFFFF, value >> 16);
        } else {
            main->PostInfoPanel(WMU_INFOPANEL_REFRESH);
        }
        break;
    case REFRESH_INFO_PANEL_CELL:
        main->PostInfoPanel(WMU_INFOPANEL_REDRAW_HEX);
        break;
    case REFRESH_INFO_PANEL_FACILITY:
        main->PostInfoPanel(WMU_INFOPANEL_MOVE_VALUE, 1);
        break;
    default:
        break;
    }
}

void KVWCProgramWindowRequests::PostPlayMusic(int slot, bool loop)
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->PostPlayMusic(slot, loop);
    }
}

void KVWCProgramWindowRequests::StopMusic()
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->StopMusic();
    }
}

void KVWCProgramWindowRequests::PlayChime()
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->PlayChime();
    }
}

bool KVWCProgramWindowRequests::IsSoundPlaying(int slot)
{
    KVWCMainWindow* window = g_mainWindow;
    // Without a main window nothing counts as playing.
    return window != nullptr && window->IsSoundPlaying(slot);
}

void KVWCProgramWindowRequests::ShowEventPopup(int kind, const std::vector<int32_t>& entries)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    // The lambda holds references to this call's arguments, so it depends on RunOnUiThread not
    // returning before the popup is closed. The other dialogs below rely on the same.
    RunOnUiThread([&] {
        KVWCEventPopup popup(main, kind, entries);
        popup.DoModal();
    });
}

void KVWCProgramWindowRequests::ShowScenarioEvent(int index)
{
    KVWCMainWindow* main = g_mainWindow;
    // The index is checked before the thread change, so the dialog is only built for 0 to
    // kCapacity - 1.
    if (main == nullptr || index < 0 || index >= KVWCScenarioEventTable::kCapacity) {
        return;
    }
    RunOnUiThread([&] {
        KVWCScenarioEventDialog dialog(main, index);
        dialog.DoModal();
    });
}

void KVWCProgramWindowRequests::ShowGameEndDialog(int camp, int kind)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] {
        KVWCGameEndDialog dialog(main, camp, kind);
        dialog.DoModal();
    });
}

void KVWCProgramWindowRequests::ShowGameStartNotice()
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] {
        KVWCGameStartNotice notice(main);
        notice.DoModal();
    });
}

void KVWCProgramWindowRequests::ShowMapBriefing()
{
    KVWCMainWindow* main = g_mainWindow;
    // The game is tested too, because the lambda reads it to pick the dialog.
    if (main == nullptr || g_game == nullptr) {
        return;
    }
    RunOnUiThread([&] {
        main->UpdateTitle(); // the campaign's next map is set up: its name in the title
        // A map with scenario information opens the briefing; any other opens the list of map
        // settings.
        if (g_game->HasScenarioInfo()) {
            KVWCBriefingDialog(main, 0).Run();
        } else {
            KVWCMapSettingListDialog(main, 1, 0).Run();
        }
    });
}

bool KVWCProgramWindowRequests::SelectAttackArms(KVWCEngagement& engagement, int mode)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        // With no window to ask in, the answer is yes and the engagement goes ahead.
        return true;
    }
    int choice = 0; // an abandoned game fights no more
    RunOnUiThread([&] {
        KVWCSelAttackArmsDialog dialog(main, &engagement, engagement.sides[0].mode, mode);
        dialog.DoModal();
        // Copied out while the dialog still exists, as it is destroyed at the end of the lambda.
        choice = dialog.GetChoice();
    });
    return choice == 1;
}

void KVWCProgramWindowRequests::RunBattleWindow(const KVWCBattleSide* sides, bool animated)
{
    KVWCMainWindow* window = g_mainWindow;
    if (window == nullptr) {
        return;
    }
    // Read before the thread change and used only by the animated window. Without a game the sound
    // is off.
    const int sound = g_game != nullptr ? g_game->settings.playSe : 0;
    RunOnUiThread([&] {
        if (animated) {
            RunBattlePanelDialog(window->GetHandle(), sides, sound);
        } else {
            RunRealFightEasyDialog(window->GetHandle(), sides);
        }
    });
}

void KVWCProgramWindowRequests::AnimateOnMap(KVWCMapAnimation kind, int column, int row, int toColumn,
                                      int toRow)
{
    // The animations take the map's lock themselves and may run on the game thread.
    KVWCMapWindow* map = g_mapWindow;
    // When the map is not showing the game, the animation is skipped, not kept for later.
    if (map == nullptr || !map->IsGameShown()) {
        return;
    }
    // Only the shot uses the second hex; hit and destruction play on the first and ignore toColumn
    // and toRow. A kind not listed here draws nothing.
    switch (kind) {
    case MAP_ANIMATION_FIRE:
        map->AnimateShot(column, row, toColumn, toRow);
        break;
    case MAP_ANIMATION_HIT:
        map->AnimateHit(column, row, 1, 0);
        break;
    case MAP_ANIMATION_DESTRUCTION:
        map->AnimateDestruction(column, row, 0, 0);
        break;
    }
}

void KVWCProgramWindowRequests::ShowMapNotice(KVWCMapNotice kind, int column, int row,
                                       const KVWCMapNoticeChange& change)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] { RunMapNotice(main, kind, column, row, change); });
}

void KVWCProgramWindowRequests::AskSupply(KVWCSupplyCalc& calc)
{
    // Without a main window the record goes back exactly as it came, since even the presets are
    // made by the report's constructor. The asking code then acts on its own flags.
    if (g_mainWindow == nullptr) {
        return;
    }
    RunOnUiThread([&] { RunSupplyReport(calc); });
}

void KVWCProgramWindowRequests::AskFill(KVWCFillRequest& request)
{
    // As with supply, the accept flags stay as the caller set them if no report can be shown.
    if (g_mainWindow == nullptr) {
        return;
    }
    RunOnUiThread([&] { RunFillReport(request); });
}

void KVWCProgramWindowRequests::ShowLevelChange(const KVWCLevelChange& change, bool)
{
    // Drawn at once on the asking thread, so that it has been drawn when this returns.
    KVWCMapWindow* map = g_mapWindow;
    if (map != nullptr && map->IsGameShown()) {
        map->AnimateStrengthChange(change, nullptr);
    }
}

bool KVWCProgramWindowRequests::RedrawHexNow(int column, int row)
{
    KVWCMapWindow* map = g_mapWindow;
    if (map == nullptr || !map->IsGameShown()) {
        // False tells the caller that the hex was not drawn, because there is no map window or it
        // is not showing the game.
        return false;
    }
    map->RedrawHexNow(column, row);
    return true;
}

void KVWCProgramWindowRequests::PlaySound(int slot)
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->PlaySoundEffect(slot);
    }
}

void UseProgramWindowRequests()
{
    // Static, so the registered object lives until the program ends, and a repeated call hands
    // over the same one.
    static KVWCProgramWindowRequests requests;
    SetProgramWindowRequests(requests);
}
