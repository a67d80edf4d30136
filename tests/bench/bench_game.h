/// @file
/// What every benchmark program starts with: the game object set up from the sample master data
/// of the program folder, its settings kept in a file of its own in the temporary folder; and the
/// largest map filled to the brim.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <cstdlib>
#include <string>

#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "game/game.h"

namespace wgbench {

/// The settings file of the running benchmark.
inline std::string& IniPath()
{
    static std::string path;
    return path;
}

/// Sets up the game; false (with the reason printed) when the data is not there.
inline bool StartGame(const char* name)
{
    g_app.Init(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    IniPath() = std::string(temp) + name + ".ini";
    zkCIniEntry::SetPathOverride(IniPath()); // the settings written at the end stay out of the way
    g_app.SetMainObject(new KVWCGame);
    try {
        g_game->Initialize();
    } catch (zkCError* error) {
        std::printf("set-up failed (code %d): run from the program folder\n", error->GetCode());
        delete error;
        return false;
    }
    return true;
}

/// Fills the 256 × 256 map: plain ground, 600 cities and capitals of the camps, and every troop
/// array of the camps and the civilians full, one troop per hex and layer.
inline void FillLargestMap(KVWCGame& game)
{
    game.GetMapInfo().width = 256;
    game.GetMapInfo().height = 256;
    for (int row = 0; row < 256; ++row) {
        for (int column = 0; column < 256; ++column) {
            game.GetTerrainCell(column, row).terrain = TERRAIN_PLAIN;
        }
    }
    game.ruleBlock.options[RULE_RECON] = 1;
    game.ruleBlock.options[RULE_STACK] = 1;
    for (int camp = 0; camp < kCampCount; ++camp) {
        KVWCCamp& record = game.GetCamp(camp);
        record.participation = camp == 0 ? PARTICIPATION_PERSON : PARTICIPATION_COMPUTER;
        record.inPlay = 1;
        record.allianceMask = static_cast<uint8_t>(1u << camp);
    }
    std::srand(1);
    for (int b = 0; b < 600; ++b) {
        KVWCBuilding building{};
        building.kind = b < 8 ? TERRAIN_CAPITAL : TERRAIN_MID_CITY;
        building.owner = static_cast<uint8_t>(b % 9); // 0 none, else camp + 1
        building.column = std::rand() % 256;
        building.row = std::rand() % 256;
        building.connection = BUILDING_CONNECTED_OWN;
        game.GetBuildings().push_back(building);
        game.GetTerrainCell(building.column, building.row).terrain = building.kind;
        game.GetOccupancyCell(building.column, building.row).building =
            static_cast<uint16_t>(game.GetBuildingCount());
    }
    // Infantry, tanks, radars, fighters, anti-aircraft missiles and destroyers of the samples.
    const int weapons[] = {320, 301, 318, 102, 314, 403};
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        for (int i = 0; i < kTroopArraySize; ++i) {
            const int weaponId = owner == OWNER_CIVILIAN ? 326 : weapons[(i + owner) % 6];
            const KVWCWeapon* weapon = game.GetWeapon(weaponId);
            KVWCTroop& troop = game.GetTroop(owner, i);
            troop = KVWCTroop{};
            troop.SetState(TROOP_STATE_ON_MAP);
            troop.weaponId = static_cast<uint16_t>(weaponId);
            troop.number = static_cast<uint16_t>(i + 1);
            // Camp c's troops stand in the band of rows around 28 × c, 1000 of 65536 hexes.
            const int hex = (owner * 7281 + i * 7) % 65536;
            troop.column = static_cast<uint8_t>(hex % 256);
            troop.row = static_cast<uint8_t>(hex / 256);
            for (int m = 0; weapon != nullptr && m < weapon->members && m < 10; ++m) {
                troop.members[m] = weapon->strength;
            }
            if (weapon != nullptr) {
                troop.maxMembers = weapon->members;
                troop.SelectPack(weapon->defaultPack);
                game.SetStackSlot(troop.column, troop.row, weapon->GetDomain(),
                                  EncodeStoredOwner(owner), i);
            }
        }
        game.SetTroopCount(owner, kTroopArraySize);
    }
    game.ResetSightMaps();
}

/// The times of @p rounds runs of @p operation in milliseconds, fastest first.
inline std::vector<double> TimeRounds(int rounds, const std::function<void()>& operation)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        operation();
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                        static_cast<double>(frequency.QuadPart));
    }
    std::sort(times.begin(), times.end());
    return times;
}

/// Ends the game and removes its settings file.
inline void EndGame()
{
    g_app.DeleteMainObject();
    DeleteFileA(IniPath().c_str());
}

} // namespace wgbench
