/// @file
/// The settings and help commands of the main window.
#include "ui/settings_commands.h"

#include <windows.h>

#include <shellapi.h>
#include <wininet.h>

#include "data/rule_dialog.h"
#include "game/game.h"
#include "resources/resource.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/run.h"
#include "ui/window_services.h"
#include "windows/environment_dialog.h"
#include "windows/version_dialog.h"

namespace {

/// The info panel lays itself out again (WM_USER + n).
constexpr UINT kInfoPanelPlace = WM_USER + 119;
/// The tool window shows the map display switches again.
constexpr UINT kToolDisplaySwitches = WM_USER + 113;
/// The tool window shows the supply-line switch again.
constexpr UINT kToolSupplyLines = WM_USER + 124;

// Does nothing while the map window is missing or has no handle yet, so callers need not check.
// The message is posted, so the map acts on it only after the present command has returned to the
// message loop.
void PostToMap(KVWCMainWindow& main, UINT message)
{
    if (KVWCMapWindow* map = main.GetMapWindow(); map != nullptr && map->GetHandle() != nullptr) {
        PostMessageA(map->GetHandle(), message, 0, 0);
    }
}

/// In developer mode with Shift held, the running game's rules are edited on a copy.
bool EditRulesAsDeveloper(KVWCMainWindow& main)
{
    // Failing any of these conditions returns false, which RunSettingsCommand passes on as "not
    // handled". The high bit of GetKeyState means that the key is down.
    KVWCGame* game = g_game;
    if (game == nullptr || !game->IsGameInProgress() || !IsDeveloperMode() ||
        (GetKeyState(VK_SHIFT) & 0x8000) == 0) {
        return false;
    }
    KVWCRuleBlock block = game->ruleBlock;
    // Only a result of 1 copies the whole block back; any other result drops the edits. The
    // command counts as handled either way.
    if (RunRuleDialog(&main, RULE_MODE_SET, block) == 1) {
        game->ruleBlock = block;
    }
    return true;
}

// The probe runs first and blocks the calling thread, so the browser opens only after the address
// has answered.
void OpenWebPage(KVWCMainWindow& main)
{
    if (ProbeWebPage(kMakerWebPage)) {
        ShellExecuteA(main.GetHandle(), "open", kMakerWebPage, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    ShowMessageBox(&main, "インターネットに接続されていません。", "注意",
                   MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

} // namespace

bool ProbeWebPage(const char* address)
{
    HINTERNET internet = InternetOpenA("KVW_TEST", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (internet == nullptr) {
        return false;
    }
    DWORD timeout = 1000;
    // The time-outs, in milliseconds, are set on the session handle before the page is opened,
    // because handles opened from a session take over its options.
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_CONTROL_SEND_TIMEOUT,
                         INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                         INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
        InternetSetOptionA(internet, option, &timeout, sizeof timeout);
    }
    // INTERNET_FLAG_RELOAD fetches from the server, so a page in the local cache cannot pass for a
    // connection. Only the handle is tested; the HTTP status is not read.
    HINTERNET page = InternetOpenUrlA(internet, address, nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    const bool reached = page != nullptr;
    if (page != nullptr) {
        InternetCloseHandle(page);
    }
    InternetCloseHandle(internet);
    return reached;
}

void RunEnvironmentSettings(KVWCMainWindow& main)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    // Both are copies taken before the dialog runs, while `now` below is a reference to the live
    // settings. Making `before` a reference too would hide every change.
    const KVWCSettings before = game->settings;
    const KVWCMapView viewBefore = game->mapView;
    KVWCEnvironmentDialog dialog(&main);
    const int result = dialog.Run();
    const KVWCSettings& now = game->settings;
    // This step and the colour step below come before the result is tested, so they also run when
    // the dialog ends with something other than 1.
    if (now.fixedInfoPanel != before.fixedInfoPanel || now.leftInfoPanel != before.leftInfoPanel) {
        RECT client = {};
        GetClientRect(main.GetHandle(), &client);
        main.LayoutChildren(client.right, client.bottom);
        PostToMap(main, WMU_MAP_LAYOUT);
        if (zkCWindow* panel = main.GetInfoPanel()) {
            PostMessageA(panel->GetHandle(), kInfoPanelPlace, 0, 0);
        }
    }
    const bool reloaded = dialog.ColoursChanged();
    if (reloaded) {
        // The strips are rebuilt before the map is told to reload its effects and units.
        game->BuildBuildingStrip();
        game->BuildUnitStrip();
        PostToMap(main, WMU_MAP_RELOAD_EFFECTS);
        PostToMap(main, WMU_MAP_RELOAD_UNITS);
    }
    // Without a confirming result the two volumes are set again from the stored settings, and the
    // comparisons below are skipped.
    if (result != 1) {
        main.SetMusicVolume(game->settings.waveVolume);
        main.SetEffectVolume(game->settings.seVolume);
        return;
    }
    const bool unitIcons = now.showUnitIcon != before.showUnitIcon;
    // A colour change has already posted the same reload, so it is not asked for twice.
    if (unitIcons && !reloaded) {
        PostToMap(main, WMU_MAP_RELOAD_UNITS);
    }
    if (game->IsGameInProgress()) {
        // The supply-line switch belongs to the map view and not to the settings, hence the second
        // snapshot.
        const bool supplyLines = game->mapView.supplyLine != viewBefore.supplyLine;
        const bool night = now.stageNight != before.stageNight;
        if (night) {
            PostToMap(main, WMU_MAP_RELOAD_SHEETS);
        }
        // However many of these switches changed, the map is repainted once and the tool window is
        // told once; a supply-line change adds its own message.
        if (now.mapOnTroopNum != before.mapOnTroopNum || now.mapOnLabel != before.mapOnLabel ||
            now.mapOnLabelSize != before.mapOnLabelSize ||
            now.mapOnWinLabel != before.mapOnWinLabel ||
            now.mapOnWinLabelSize != before.mapOnWinLabelSize || supplyLines ||
            now.showQuickLabelBitmap != before.showQuickLabelBitmap || reloaded || unitIcons ||
            night) {
            main.RepaintMap();
            main.GetToggles().Post(INFO_TOOL, kToolDisplaySwitches);
            if (supplyLines) {
                main.GetToggles().Post(INFO_TOOL, kToolSupplyLines);
            }
        }
    }
    // This stands outside the test for a running game, so music can be switched without one.
    // Comparing with the old value keeps an unchanged setting from restarting or stopping it.
    if (now.playBgm != before.playBgm) {
        if (now.playBgm != 0) {
            main.ResumeMusic();
        } else {
            main.StopMusic();
        }
    }
}

bool RunSettingsCommand(KVWCMainWindow& main, uint16_t id)
{
    switch (id) {
    case IDM_SETTINGS:
        RunEnvironmentSettings(main);
        return true;
    case IDM_VERSION_INFO: {
        KVWCVersionDialog dialog(&main);
        dialog.Run();
        return true;
    }
    case IDM_WEB_PAGE:
        OpenWebPage(main);
        return true;
    case IDM_RULE_INFO:
        // Outside developer mode, without Shift or without a running game this is false, and the
        // caller sees the command as not handled.
        return EditRulesAsDeveloper(main);
    default:
        return false;
    }
}
