/// @file
/// Speed of the route search on the largest map (256 × 256 hexes of varied terrain, roads and
/// rivers), beside a plain binary-heap Dijkstra over the same grid and the same per-hex entering
/// costs, run in the same program. For every move type of the sample weapons, one troop searches
/// from many hexes with budgets of 6 to 12 and over the whole map; every search's distances are
/// checked hex for hex against the plain search's. Prints the time per search of both and the
/// ratio.
///
/// Run from the program folder (it reads the sample master data there):
///     cd build/bin && ../wine-run ./route_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/hex.h"
#include "game/game.h"
#include "rules/route_search.h"
#include "tests/bench/bench_game.h"

namespace {

constexpr int kSide = 256;

double Seconds()
{
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

/// The textbook search: a binary heap of (cost, hex), each hex settled once, entering costs paid
/// on entry and nothing dearer than the budget kept. Its vectors are reused between runs.
class PlainDijkstra {
public:
    PlainDijkstra(int width, int height, std::vector<uint8_t> costs)
        : m_width(width), m_height(height), m_costs(std::move(costs))
    {
    }

    const std::vector<int32_t>& Run(int column, int row, int budget)
    {
        m_distance.assign(m_costs.size(), -1);
        m_heap.clear();
        const auto later = std::greater<Entry>();
        m_distance[column + row * m_width] = 0;
        m_heap.push_back({0, column + row * m_width});
        while (!m_heap.empty()) {
            std::pop_heap(m_heap.begin(), m_heap.end(), later);
            const Entry top = m_heap.back();
            m_heap.pop_back();
            if (top.first != m_distance[top.second]) {
                continue;
            }
            const int c = top.second % m_width;
            const int r = top.second / m_width;
            for (int dir = 0; dir < kHexDirectionCount; ++dir) {
                const int nc = c + kHexColumnStep[r & 1][dir];
                const int nr = r + kHexRowStep[dir];
                if (nc < 0 || nr < 0 || nc >= m_width || nr >= m_height) {
                    continue;
                }
                const int n = nc + nr * m_width;
                if (m_costs[n] == 0) {
                    continue;
                }
                const int a = top.first + m_costs[n];
                if (a <= budget && (m_distance[n] < 0 || a < m_distance[n])) {
                    m_distance[n] = a;
                    m_heap.push_back({a, n});
                    std::push_heap(m_heap.begin(), m_heap.end(), later);
                }
            }
        }
        return m_distance;
    }

private:
    using Entry = std::pair<int32_t, int32_t>;

    int m_width;
    int m_height;
    std::vector<uint8_t> m_costs;
    std::vector<int32_t> m_distance;
    std::vector<Entry> m_heap;
};

/// Varied ground: plains, grassland, farmland, forests, hills, mountains, marsh and desert in
/// patches, two seas, roads every 23 columns and 31 rows, and rivers along a few bands.
void FillMap(KVWCGame& game)
{
    game.GetMapInfo().width = kSide;
    game.GetMapInfo().height = kSide;
    const int ground[] = {TERRAIN_PLAIN,  TERRAIN_GRASSLAND, TERRAIN_FARMLAND,  TERRAIN_FOREST,
                          TERRAIN_HILLS,  TERRAIN_PLAIN,     TERRAIN_MOUNTAINS, TERRAIN_MARSH,
                          TERRAIN_DESERT, TERRAIN_JUNGLE};
    std::srand(7);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
            cell = KVWCTerrainCell{};
            const int patch = (column / 5 * 7 + row / 4 * 13 + std::rand() % 3) % 10;
            cell.terrain = static_cast<uint8_t>(ground[patch]);
            const int dx = column - 60;
            const int dy = row - 190;
            if (dx * dx + dy * dy < 45 * 45 || column > 200) {
                cell.terrain = column > 230 ? TERRAIN_OPEN_SEA : TERRAIN_SEA;
            } else if (column % 23 == 0 || row % 31 == 0) {
                cell.road = 1;
            } else if (row % 41 == 20) {
                cell.river = 0x09; // west and east sides
            }
            game.GetOccupancyCell(column, row) = KVWCOccupancyCell{};
        }
    }
}

/// The first sample weapon of each move type.
std::vector<int> WeaponPerMoveType(const KVWCGame& game)
{
    std::vector<int> ids(MOVE_TYPE_COUNT, -1);
    for (const KVWCWeapon& weapon : game.GetWeaponVector(0)) {
        if (weapon.moveType < MOVE_TYPE_COUNT && ids[weapon.moveType] < 0) {
            ids[weapon.moveType] = weapon.id;
        }
    }
    return ids;
}

/// A troop of BLUE's with @p weaponId at the hex.
void PlaceSearcher(KVWCGame& game, int weaponId, int column, int row)
{
    KVWCTroop& troop = game.GetTroop(0, 0);
    troop = KVWCTroop{};
    troop.SetState(TROOP_STATE_ON_MAP);
    troop.weaponId = static_cast<uint16_t>(weaponId);
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
}

struct Figures {
    double project = 0;
    double plain = 0;
    long searches = 0;
    long reached = 0;
    long mismatches = 0;
};

/// Runs @p origins searches of every move type with @p budget, each by the project's search and
/// by the plain one, and adds their times.
/// With @p withTroops the project's search also marks the troops and runs its second pass (the
/// plain search knows of neither, so the distances are not compared).
void Measure(KVWCGame& game, const std::vector<int>& weapons, int budget, int origins,
             Figures& figures, bool withTroops = false)
{
    for (int moveType = 0; moveType < MOVE_TYPE_COUNT; ++moveType) {
        if (weapons[moveType] < 0) {
            continue;
        }
        PlaceSearcher(game, weapons[moveType], 0, 0);
        // The plain search gets the costs the project's search works with.
        KVWCRouteSearch probe(0, 0);
        probe.movementPoints = 0;
        probe.Compute();
        std::vector<uint8_t> costs(kSide * kSide);
        for (int i = 0; i < kSide * kSide; ++i) {
            costs[i] = static_cast<uint8_t>(probe.GetCost(i % kSide, i / kSide));
        }
        PlainDijkstra plain(kSide, kSide, costs);
        std::srand(moveType + 1);
        std::vector<int32_t> ours(kSide * kSide);
        for (int o = 0; o < origins; ++o) {
            int column = 0;
            int row = 0;
            do {
                column = std::rand() % kSide;
                row = std::rand() % kSide;
            } while (costs[column + row * kSide] == 0);
            PlaceSearcher(game, weapons[moveType], column, row);

            const double start = Seconds();
            KVWCRouteSearch search(0, 0);
            search.movementPoints = budget;
            search.markTroops = withTroops ? 1 : 0;
            search.secondPass = withTroops ? 1 : 0;
            search.Compute();
            const double middle = Seconds();
            const std::vector<int32_t>& reference = plain.Run(column, row, budget);
            const double end = Seconds();
            figures.project += middle - start;
            figures.plain += end - middle;
            ++figures.searches;

            search.CopyDistances(ours.data());
            for (int i = 0; i < kSide * kSide; ++i) {
                figures.reached += ours[i] >= 0 ? 1 : 0;
                figures.mismatches += !withTroops && ours[i] != reference[i] ? 1 : 0;
            }
        }
    }
}

/// RED's 1000 tanks and infantry spread over the land, seen by BLUE, with zones of control and
/// interception ranges.
void PlaceEnemies(KVWCGame& game)
{
    game.GetCamp(1).participation = PARTICIPATION_COMPUTER;
    game.GetCamp(1).inPlay = 1;
    game.ruleBlock.options[RULE_ZOC] = 1;
    game.ruleBlock.options[RULE_INTERCEPT] = 1;
    std::srand(99);
    for (int i = 0; i < 1000; ++i) {
        KVWCTroop& troop = game.GetTroop(1, i);
        troop = KVWCTroop{};
        troop.SetState(TROOP_STATE_ON_MAP);
        troop.weaponId = i % 2 == 0 ? 301 : 320;
        troop.column = static_cast<uint8_t>(std::rand() % 200);
        troop.row = static_cast<uint8_t>(std::rand() % kSide);
        if (const KVWCWeapon* weapon = troop.GetWeapon()) {
            for (int m = 0; m < weapon->members && m < 10; ++m) {
                troop.members[m] = weapon->strength;
            }
            troop.maxMembers = weapon->members;
            troop.SelectPack(weapon->defaultPack);
        }
    }
    game.SetTroopCount(1, 1000);
}

void Print(const char* what, const Figures& f)
{
    std::printf(
        "%-22s %6ld searches  %7.1f hexes  project %9.2f us  plain %9.2f us  ratio %5.2f%s\n", what,
        f.searches, static_cast<double>(f.reached) / f.searches, 1e6 * f.project / f.searches,
        1e6 * f.plain / f.searches, f.project / f.plain,
        f.mismatches == 0 ? "" : "  DISTANCES DIFFER");
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!wgbench::StartGame("route_bench")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    FillMap(game);
    game.GetCamp(0).participation = PARTICIPATION_PERSON;
    game.GetCamp(0).inPlay = 1;
    game.SetTroopCount(0, 1);
    const std::vector<int> weapons = WeaponPerMoveType(game);
    int types = 0;
    for (int id : weapons) {
        types += id >= 0 ? 1 : 0;
    }
    std::printf("map 256 x 256, %d move types, %d rounds; times per search\n", types, rounds);

    for (int budget = 6; budget <= 12; budget += 2) {
        Figures figures;
        for (int round = 0; round < rounds; ++round) {
            Measure(game, weapons, budget, 200, figures);
        }
        const std::string what = "budget " + std::to_string(budget);
        Print(what.c_str(), figures);
    }
    Figures whole;
    for (int round = 0; round < rounds; ++round) {
        Measure(game, weapons, 100000, 3, whole);
    }
    Print("whole map", whole);

    PlaceEnemies(game);
    Figures marked;
    for (int round = 0; round < rounds; ++round) {
        Measure(game, weapons, 10, 50, marked, true);
    }
    std::printf("and with 1000 enemy troops marked, zones of control, interception and the second "
                "pass (which the plain search does not do):\n");
    Print("budget 10", marked);

    wgbench::EndGame();
    return 0;
}
