/// @file
/// Speed of the sight and coverage rebuilds and of the ring walk on the largest map: 256 × 256
/// hexes with every troop array full (9000 troops) and 600 buildings, fog of war on. Prints the
/// fastest and the median time of each operation over its rounds.
///
/// Run from the program folder (it reads the sample master data there):
///     cd build/bin && ../wine-run ./sight_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "ai/marking_scanners.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "tests/bench/bench_game.h"

namespace {

/// Counts the hexes it visits.
class CountingScanner : public KVWCHexRingScanner {
public:
    long visits = 0;

protected:
    void Visit(int, int) override { ++visits; }
};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

void Measure(const char* what, int rounds, const std::function<void()>& operation)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        operation();
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-58s fastest %9.3f ms   median %9.3f ms\n", what, times.front(),
                times[times.size() / 2]);
}

/// Fills the 256 × 256 map: plain ground, 600 cities and capitals of the camps, and every troop
/// array of the camps and the civilians full, one troop per hex and layer.
void FillLargestMap(KVWCGame& game)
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

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (!wgbench::StartGame("sight_bench")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    FillLargestMap(game);
    std::printf("map 256 x 256, 9000 troops, %d buildings, fog of war on, %d rounds\n",
                game.GetBuildingCount(), rounds);

    for (int layered = 0; layered <= 1; ++layered) {
        game.ruleBlock.options[RULE_RECON_LAYERED] = static_cast<uint8_t>(layered);
        std::printf("-- layered sight (rule 4) %s\n", layered ? "on" : "off");
        Measure("sight of one camp: its 1000 troops (MarkCampTroopsSight)", rounds,
                [&] { game.MarkCampTroopsSight(1); });
        Measure("sight of every camp from nothing (RebuildSight)", rounds,
                [&] { game.RebuildSight(); });
        Measure("the others' sight for the current camp (UpdateSight)", rounds,
                [&] { game.UpdateSight(); });
    }
    game.ruleBlock.options[RULE_RECON_LAYERED] = 0;
    game.GetProgress().displayedCamp = 0;
    Measure("attack coverage of every troop (UpdateAttackCoverage)", rounds,
            [&] { game.UpdateAttackCoverage(); });

    long visits = 0;
    Measure("one ring scan of radius 30 (2791 hexes)", rounds * 50, [&] {
        CountingScanner scanner;
        scanner.Scan(128, 128, 30);
        visits = scanner.visits;
    });
    std::printf("   (it visited %ld hexes)\n", visits);
    Measure("one sight marking of radius 30", rounds * 50, [&] {
        KVWCSightMarker marker(2, 0, false);
        marker.Scan(128, 128, 30);
    });
    Measure("one ring scan of radius 65535 (a fuel) from a corner", rounds, [&] {
        CountingScanner scanner;
        scanner.Scan(0, 0, 65535);
        visits = scanner.visits;
    });
    std::printf("   (it visited %ld hexes: the whole map, and stopped at its far corner)\n",
                visits);

    wgbench::EndGame();
    return 0;
}
