/// @file
/// Not a test: the game program's main window with a sample map on it, for screenshots of the
/// map view. Run on the test display from the program folder:
///     map_shots.exe <map file in qvmap> <hex size 16|32|48> <night 0|1> <fog 0|1> [seconds]
///                   [column row [popup|commands|attack|fight [weapon weapon [slower]]|hover|panel|weapons|weaponstext|troop|troopcargo|
///                   zoom16|zoom32|zoom48|automove|cmdN]]
/// The window stays up for the given seconds (default 4); take the screenshot meanwhile, for
/// example with `import -window root shot.png`. With "popup" the hex-contents popup opens over
/// the middle of the view with a row for each of camp 0's troops; with "commands" the troop
/// command window of camp 0's first troop opens beside it; with "attack" the attack confirmation
/// of camp 0's first troop, moved next to camp 1's first troop, against that troop (with "fight" that
/// fight resolved, with its battle windows); with "hover"
/// the hover panel of camp 0's first troop's hex; with "panel" the info panel's readouts of that troop
/// and its hex; with "weapons" the weapon list and a weapon's detail window ("weaponstext": with
/// its description); with "troop" the
/// troop detail window of camp 0's first troop ("troopcargo": of the first troop that carries
/// others, on the cargo page); with "zoom16", "zoom32" or "zoom48" the zoom
/// menu command of that size is chosen once the map shows; with "automove" the auto-move window
/// opens through its menu command; with "cmdN" the main window gets menu command N.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "tests/support/look_program.h"
#include "game/map_bit_grid.h"
#include "rules/requests.h"
#include "ui/hex_geometry.h"
#include "ui/hex_popup.h"
#include "battle/battle_scene.h"
#include "battle/sel_attack_arms_dialog.h"
#include "rules/engagement.h"
#include "resources/resource.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "ui/map_window.h"
#include "windows/troop_command_window.h"
#include "windows/troop_info_window.h"
#include "windows/weapon_info_window.h"

namespace {

/// Boxes are written to the standard error stream instead of waiting for a person.
/// Ends the program from inside a modal loop, which the program's own timer does not reach.
void CALLBACK EndShots(HWND, UINT, UINT_PTR, DWORD)
{
    ExitProcess(0);
}

/// Gives troop 0 of @p owner the weapon @p weaponId at full strength.
void Rearm(KVWCGame& game, int owner, int weaponId)
{
    const KVWCWeapon* weapon = game.GetWeapon(weaponId);
    if (weapon == nullptr) {
        return;
    }
    KVWCTroop& troop = game.GetTroop(owner, 0);
    troop.weaponId = static_cast<uint16_t>(weaponId);
    for (int m = 0; m < 10; ++m) {
        troop.members[m] = m < weapon->members ? weapon->strength : 0;
    }
    troop.maxMembers = weapon->members;
    troop.SelectPack(weapon->defaultPack);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (__argc < 5) {
        return 2;
    }
    const std::string mapFile = __argv[1];
    const int size = std::atoi(__argv[2]);
    const int night = std::atoi(__argv[3]);
    const int fog = std::atoi(__argv[4]);
    const int seconds = __argc > 5 ? std::atoi(__argv[5]) : 4;
    if (!wgtest::StartLookProgram(instance, show, "map_shots")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    std::string path;
    BuildDataPath(path, mapFile.c_str(), DATA_PATH_MAP);
    if (game.SetUpFromFile(path.c_str()) != 1) {
        return 1;
    }
    game.zoomLevel = ZoomOfHexSize(size);
    game.ruleBlock.options[RULE_RECON] = static_cast<uint8_t>(fog);
    game.GetProgress().actingCamp = 0;
    game.GetProgress().displayedCamp = 0;
    game.RebuildSight();
    game.UpdateAttackCoverage();
    game.SetGameInProgress(true);
    if (__argc > 7) {
        game.viewColumn = static_cast<int16_t>(std::atoi(__argv[6]));
        game.viewRow = static_cast<int16_t>(std::atoi(__argv[7]));
    }
    auto* window = zkWindowNew<KVWCMainWindow>();
    g_app.SetMainWindow(window);
    window->Create();
    // The map, not the start screen that a new frame opens on.
    window->ShowGameWindows();
    KVWCMapWindow* map = window->GetMapWindow();
    SendMessageA(map->GetHandle(), WMU_MAP_RESET, 0, 0);
    map->LoadSpriteSheets(night, 1);
    game.GetRepaintGrid().SetAll();
    map->Update();
    SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), nullptr);
    if (__argc > 8 && std::string(__argv[8]) == "popup") {
        SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &EndShots);
        std::vector<int32_t> rows;
        for (int i = 0; i < game.GetTroopCount(0); ++i) {
            if (game.GetTroop(0, i).IsOnMap()) {
                rows.push_back(PopupEntry(0, i));
            }
        }
        RECT client;
        GetClientRect(map->GetHandle(), &client);
        POINT at{client.right / 2, client.bottom / 2};
        ClientToScreen(map->GetHandle(), &at);
        KVWCHexPopup popup(map, 0, at.x - 130, at.y, rows, {});
        popup.DoModal();
    } else if (__argc > 8 && std::string(__argv[8]) == "commands") {
        const KVWCTroop& troop = game.GetTroop(0, 0);
        int x = 0;
        int y = 0;
        map->HexToPixel(troop.column, troop.row, x, y);
        const int d = size;
        zkWindowNew<KVWCTroopCommandWindow>(map, x + d, y - d, 0, 0, troop.column, troop.row, 0, 0);
    } else if (__argc > 8 && std::string(__argv[8]) == "panel") {
        // The info panel's readouts of the first troop and its hex, as a click shows them.
        const KVWCTroop& troop = game.GetTroop(0, 0);
        window->PostInfoPanelTroop(0, 0);
        window->PostInfoPanelCell(troop.column, troop.row);
        window->PostInfoPanelMoveValue(1);
    } else if (__argc > 8 && std::string(__argv[8]).rfind("weapons", 0) == 0) {
        // The weapon list, and the detail window of its third weapon ("weaponstext": with its
        // description shown).
        if (std::string(__argv[8]) == "weaponstext") {
            struct Text {
                static void CALLBACK Show(HWND owner, UINT, UINT_PTR timer, DWORD)
                {
                    KillTimer(owner, timer);
                    HWND detail = FindWindowA(nullptr, "兵器詳細情報");
                    PostMessageA(detail, WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0);
                }
            };
            // A timer of the window: the loop below ends on the first thread timer.
            SetTimer(window->GetHandle(), 0x5151, 1500, &Text::Show);
        }
        SetInfoWindowFactory(MakeInfoWindow);
        SetWeaponDetailFactory(MakeWeaponInfoWindow);
        game.BuildWeaponList(0);
        game.SortWeaponList(0, false);
        window->OnCommand(nullptr, IDM_WEAPON_LIST, 0);
        if (game.GetWeaponList().size() > 2) {
            PostMessageA(window->GetHandle(), WMU_SHOW_WEAPON_DETAIL, game.GetWeaponList()[2], 0);
        }
    } else if (__argc > 8 && std::string(__argv[8]).rfind("troop", 0) == 0) {
        // The troop detail window of camp 0's first troop ("troop"), or of the first troop
        // that carries others, on the cargo page ("troopcargo").
        SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &EndShots);
        int owner = 0;
        int index = 0;
        const bool cargo = std::string(__argv[8]) == "troopcargo";
        for (int c = 0; cargo && c < 8 && (owner == 0 && index == 0); ++c) {
            for (int i = 0; i < game.GetTroopCount(c); ++i) {
                const KVWCTroop& troop = game.GetTroop(c, i);
                if (troop.IsOnMap() && troop.CountCargo() > 0) {
                    owner = c;
                    index = i;
                    break;
                }
            }
        }
        KVWCTroopInfoWindow detail(window, owner, index);
        struct Page {
            static void CALLBACK Cargo(HWND, UINT, UINT_PTR timer, DWORD)
            {
                KillTimer(nullptr, timer);
                HWND dialog = FindWindowA(nullptr, "部隊詳細情報");
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1013, BN_CLICKED), 0);
            }
        };
        if (cargo) {
            SetTimer(nullptr, 0, 500, &Page::Cargo);
        }
        detail.DoModal();
    } else if (__argc > 8 && std::string(__argv[8]) == "hover") {
        // The pointer rests on the hex, so that its moves do not take the panel away again.
        const KVWCTroop& troop = game.GetTroop(0, 0);
        const int d = size;
        int x = 0;
        int y = 0;
        map->HexToPixel(troop.column, troop.row, x, y);
        POINT at{x + d / 2, y + d / 2};
        ClientToScreen(map->GetHandle(), &at);
        SetCursorPos(at.x, at.y);
        // The move places the panel beside the hex; the panel then shows without its wait.
        SendMessageA(map->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(x + d / 2, y + d / 2));
        map->ShowHoverPanel(troop.column, troop.row);
    } else if (__argc > 8 && std::string(__argv[8]).rfind("zoom", 0) == 0) {
        // The menu command of another hex size, chosen in the running map window.
        const int to = std::atoi(__argv[8] + 4);
        PostMessageA(window->GetHandle(), WM_COMMAND,
                     to == 16 ? IDM_ZOOM_WIDE : to == 48 ? IDM_ZOOM_CLOSE : IDM_ZOOM_MEDIUM, 0);
    } else if (__argc > 8 && std::string(__argv[8]).rfind("cmd", 0) == 0) {
        // Any menu command of the main window, by its id, with the program's windows.
        SetInfoWindowFactory(MakeInfoWindow);
        SetCompanionWindowFactory(MakeCompanionWindow);
        SetWeaponDetailFactory(MakeWeaponInfoWindow);
        PostMessageA(window->GetHandle(), WM_COMMAND, std::atoi(__argv[8] + 3), 0);
    } else if (__argc > 8 && std::string(__argv[8]) == "automove") {
        // The auto-move window, opened by its menu command.
        SetInfoWindowFactory(MakeInfoWindow);
        PostMessageA(window->GetHandle(), WM_COMMAND, IDM_AUTO_MOVE_WINDOW, 0);
    } else if (__argc > 8 && std::string(__argv[8]) == "fight") {
        // Camp 0's first troop attacks camp 1's first from beside it: the fight's windows. After
        // "fight" the weapons of the two troops may follow, then how many times slower the
        // battle scene's clock runs.
        SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &EndShots);
        if (__argc > 10) {
            Rearm(game, 0, std::atoi(__argv[9]));
            Rearm(game, 1, std::atoi(__argv[10]));
        }
        const int slower = __argc > 11 ? std::max(1, std::atoi(__argv[11])) : 1;
        if (slower > 1) {
            SetRealFightTimeSource([slower] { return static_cast<int64_t>(timeGetTime()) / slower; });
        }
        game.fightData.Load(0, game);
        const KVWCTroop& target = game.GetTroop(1, 0);
        const KVWCHexPos next = game.GetNeighbour(target.column, target.row, 0);
        KVWCEngagement& record = game.GetEngagement();
        record.SetAttacker(0, 0, next.column, next.row, 1);
        record.SetDefender(1, 0);
        record.ChooseWeapons();
        record.Predict();
        game.settings.showFight = 1;
        game.settings.fightOfAll = 1;
        game.settings.fightOnReal = 1;
        game.settings.mapOnBombAnim = 0;
        game.settings.movingFight = 0;
        game.ResolveCombat();
    } else if (__argc > 8 && std::string(__argv[8]) == "attack") {
        SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), &EndShots);
        const KVWCTroop& target = game.GetTroop(1, 0);
        const KVWCHexPos next = game.GetNeighbour(target.column, target.row, 0);
        KVWCEngagement record{};
        record.SetAttacker(0, 0, next.column, next.row, 1);
        record.SetDefender(1, 0);
        record.ChooseWeapons();
        record.Predict();
        KVWCSelAttackArmsDialog dialog(map, &record, 1, SELARMS_ORDER);
        dialog.DoModal();
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(window->GetHandle());
    g_app.SetMainWindow(nullptr);
    g_app.DeleteMainObject();
    return 0;
}
