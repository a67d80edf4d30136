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

void Measure(const char* what, int rounds, const std::function<void()>& operation)
{
    const std::vector<double> times = wgbench::TimeRounds(rounds, operation);
    std::printf("%-58s fastest %9.3f ms   median %9.3f ms\n", what, times.front(),
                times[times.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (!wgbench::StartGame("sight_bench")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    wgbench::FillLargestMap(game);
    std::printf("map 256 x 256, 9000 troops, %d buildings, fog of war on, %d rounds\n",
                game.GetBuildingCount(), rounds);

    for (int layered = 0; layered <= 1; ++layered) {
        game.ruleBlock.options[RULE_RECON_LAYERED] = static_cast<uint8_t>(layered);
        std::printf("-- layered sight (RULE_RECON_LAYERED) %s\n", layered ? "on" : "off");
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
