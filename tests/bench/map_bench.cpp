/// @file
/// Speed of the map view on the largest map: 256 × 256 hexes with every troop array full, fog of
/// war on, in a 1280 × 1024 view. Times at each hex size by day and by night a full redraw of the
/// view, the redraw of one hex and a scroll by one screen, each against one frame of 1/60 s and
/// beside a plain copy of the whole view from one picture into the back buffer (the least any
/// redraw must do), printed as a ratio.
///
/// Run from the program folder (it reads the sample master data and the sheets there):
///     cd build/bin && ../wine-run ./map_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "framework/direct_draw.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "tests/bench/bench_game.h"
#include "ui/map_sheets.h"
#include "ui/map_window.h"

namespace {

constexpr double kFrame = 1000.0 / 60.0;

/// The fastest and the median time of an operation, in milliseconds.
struct Timing {
    double fastest;
    double median;
};

Timing Time(int rounds, const std::function<void()>& operation)
{
    const std::vector<double> times = wgbench::TimeRounds(rounds, operation);
    return {times.front(), times[times.size() / 2]};
}

/// A frame whose client area is the view.
class BenchFrame : public zkCWindow {
public:
    BenchFrame() : zkCWindow("WG_MAP_BENCH_FRAME", nullptr, 0)
    {
        m_style = WS_POPUP | WS_VISIBLE;
        m_x = 0;
        m_y = 0;
        m_width = 1280;
        m_height = 1024;
    }
};

/// Ground of many kinds, so that the sheets' columns are all read.
void VaryTerrain(KVWCGame& game)
{
    const int kinds[] = {TERRAIN_PLAIN, TERRAIN_GRASSLAND, TERRAIN_FOREST, TERRAIN_HILLS,
                         TERRAIN_MOUNTAINS, TERRAIN_DESERT, TERRAIN_FARMLAND, TERRAIN_SEA,
                         TERRAIN_MARSH, TERRAIN_SNOWFIELD};
    std::srand(7);
    for (int row = 0; row < 256; ++row) {
        for (int column = 0; column < 256; ++column) {
            KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
            if (game.GetOccupancyCell(column, row).building == 0) {
                cell.terrain = static_cast<uint8_t>(kinds[(column / 5 + row / 7 + std::rand() % 3) % 10]);
            }
            if (std::rand() % 9 == 0) {
                cell.road = 1;
                cell.roadShape = static_cast<uint16_t>(std::rand() % 9);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (!wgbench::StartGame("map_bench")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    wgbench::FillLargestMap(game);
    VaryTerrain(game);
    game.settings.fixedInfoPanel = 0;
    game.GetProgress().actingCamp = 0;
    game.GetProgress().displayedCamp = 0;
    if (std::getenv("BENCH_NO_COVERAGE") != nullptr) {
        game.displayMasks[0] = 0;
    }
    if (std::getenv("BENCH_NO_LABELS") != nullptr) {
        game.settings.mapOnLabel = 0;
        game.settings.mapOnWinLabel = 0;
    }
    game.RebuildSight();
    game.UpdateAttackCoverage();

    BenchFrame frame;
    frame.Create();
    auto* map = zkWindowNew<KVWCMapWindow>(&frame);
    try {
        map->Create();
    } catch (zkCError* error) {
        std::printf("the map's sheets did not load (code %d): run from the program folder\n",
                    error->GetCode());
        delete error;
        return 1;
    }
    map->Resize(1280, 1024);
    // The view is drawn in a back buffer of the screen's size: a smaller or missing screen
    // gives no view to time.
    const RECT client = map->GetClientRect();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (client.right <= 0 || client.bottom <= 0 || screenWidth < 1280 || screenHeight < 1024) {
        std::printf("map_bench needs a display of at least 1280 x 1024 (this one is %d x %d, the "
                    "view %ld x %ld): run it on the test display\n",
                    screenWidth, screenHeight, client.right, client.bottom);
        DestroyWindow(frame.GetHandle());
        wgbench::EndGame();
        return 1;
    }
    std::printf("map 256 x 256, 9000 troops, fog of war on, view %ld x %ld, %d rounds; one frame "
                "= %.2f ms\n",
                map->GetClientRect().right, map->GetClientRect().bottom, rounds, kFrame);
    zkCDirectDraw& surfaces = *map->GetSurfaces();
    for (int size : {16, 32, 48}) {
        for (int night = 0; night <= 1; ++night) {
            map->SetHexSize(size);
            map->LoadSpriteSheets(night, 1);
            map->SetOrigin(40, 40);
            game.GetRepaintGrid().SetAll();
            map->Redraw(0);
            const RECT view = map->GetClientRect();
            const Timing plain = Time(rounds, [&] {
                surfaces.BltToScreen(POINT{0, 0}, MAP_SURFACE_BACKGROUND, view, DDBLTFAST_NOCOLORKEY);
            });
            const Timing full = Time(rounds, [&] {
                game.GetRepaintGrid().SetAll();
                map->Redraw(0);
            });
            const Timing one = Time(rounds, [&] { map->RedrawHexNow(50, 50); });
            int across = 0;
            int down = 0;
            map->GetVisibleHexCount(across, down);
            int step = 0;
            const Timing scroll = Time(rounds, [&] {
                step = (step + 1) % 3;
                map->SetOrigin(40 + step * across, 40);
                map->Redraw(0);
            });
            std::printf("-- %2d px, %s (plain copy of the view %.3f ms)\n", size,
                        night ? "night" : "day  ", plain.median);
            for (const auto& [what, timing] :
                 {std::pair{"full redraw of the view", full}, std::pair{"redraw of one hex", one},
                  std::pair{"scroll by one screen", scroll}}) {
                std::printf("   %-26s median %8.3f ms  fastest %8.3f ms  = %5.2f frames  "
                            "%6.1f x the plain copy\n",
                            what, timing.median, timing.fastest, timing.median / kFrame,
                            timing.median / std::max(plain.median, 0.001));
            }
        }
    }
    DestroyWindow(frame.GetHandle());
    wgbench::EndGame();
    return 0;
}
