// How the computer's thinking grows with the size of its army, and a check that speed work changes
// no decision.
//
//   cd build/bin && ../wine-run ./scale_bench.exe time [side=N] [troops ...]
//   cd build/bin && ../wine-run ./scale_bench.exe check [turns]
//   cd build/bin && ../wine-run ./scale_bench.exe profile troops [samples file]
//
// "time" plays the first two turns of a generated 256 × 256 map (N × N with side=N, 64 to 256) on
// which two computer camps face each other with the given troops a side (64, 128, 256, 512 and
// 1000 by default) and prints the thinking time of one camp's action phase (from the opening of its think window to its closing,
// the pauses of the computer turns off), median and worst, and the growth exponent between two
// sizes. "check" plays a fixed number of turns (10 by default) from fixed seeds on the sample maps
// and on the generated map with 256 troops a side, and prints a digest of the history and of the
// final state of every game: two builds that decide alike print the same lines. "profile" samples
// the game thread while it thinks (the instruction pointer and the return addresses on its stack)
// and writes the samples for tests/bench/scale_profile.py to name.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/history.h"
#include "rules/requests.h"
#include "tests/bench/bench_game.h"
#include "tests/support/self_play.h"

namespace {

/// The generated map's width and height.
int g_side = 256;

/// The generator's own draws, apart from the game's random pool.
class Draws {
public:
    explicit Draws(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    int Next(int limit)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<uint32_t>(limit));
    }

private:
    uint32_t m_state;
};

/// The generated map: two camps, the western and the eastern, on land between two coasts, with
/// forests, hills and lakes, a capital, an airport and two ports each, and cities all over;
/// @p troops troops a side of the weapons the sample map's troops use, spread out from the
/// capital one a hex. The rest of the set-up (rules, funds) is the sample map's, set up first.
void GenerateLargeMap(KVWCGame& game, int troops, unsigned seed)
{
    Draws draws(seed);
    // Templates: every troop of the sample map that stands on its own on the map.
    std::vector<KVWCTroop> templates;
    for (int owner = 0; owner < kCampCount; ++owner) {
        for (int i = 0; i < game.GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = game.GetTroop(owner, i);
            if (troop.IsOnMap() && troop.flags == 0 && troop.GetWeapon() != nullptr) {
                templates.push_back(troop);
            }
        }
    }
    game.GetMapInfo().width = g_side;
    game.GetMapInfo().height = g_side;
    for (int row = 0; row < g_side; ++row) {
        for (int column = 0; column < g_side; ++column) {
            game.GetTerrainCell(column, row) = KVWCTerrainCell{};
            game.GetOccupancyCell(column, row) = KVWCOccupancyCell{};
            const bool sea = row < 10 || row >= g_side - 10;
            game.GetTerrainCell(column, row).terrain =
                static_cast<uint8_t>(sea ? TERRAIN_SEA : TERRAIN_PLAIN);
            game.GetTerrainCell(column, row).territory =
                static_cast<uint8_t>(sea ? 0 : column < g_side / 2 ? 1 : 2);
        }
    }
    const uint8_t blobs[] = {TERRAIN_FOREST, TERRAIN_HILLS, TERRAIN_MOUNTAINS, TERRAIN_GRASSLAND,
                             TERRAIN_LAKE,   TERRAIN_FOREST, TERRAIN_MARSH,    TERRAIN_FARMLAND};
    const int scale = g_side * g_side; // of the 256 × 256 map: 400 patches, 160 cities
    for (int b = 0; b < 400 * scale / 65536; ++b) {
        const int cx = draws.Next(g_side);
        const int cy = 12 + draws.Next(g_side - 24);
        const int radius = 1 + draws.Next(4);
        const uint8_t terrain = blobs[b % 8];
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if (x >= 0 && x < g_side && y >= 11 && y < g_side - 11 &&
                    std::abs(x - cx) + std::abs(y - cy) <= radius + 1) {
                    game.GetTerrainCell(x, y).terrain = terrain;
                }
            }
        }
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        KVWCCamp& record = game.GetCamp(camp);
        if (camp >= 2) {
            record.participation = PARTICIPATION_NONE;
            record.inPlay = 0;
            record.allianceMask = 0;
            continue;
        }
        record.participation = PARTICIPATION_COMPUTER;
        record.inPlay = 1;
        record.allianceMask = static_cast<uint8_t>(1u << camp);
        record.troopLimit = kTroopArraySize;
        record.capitalColumn = static_cast<uint16_t>(camp == 0 ? 40 : g_side - 41);
        record.capitalRow = g_side / 2;
    }
    // Buildings: kind, hex, owner (0 none, else camp + 1).
    struct Site {
        int kind;
        int column;
        int row;
        int owner;
    };
    std::vector<Site> sites;
    for (int camp = 0; camp < 2; ++camp) {
        const int x = game.GetCamp(camp).capitalColumn;
        sites.push_back({TERRAIN_CAPITAL, x, g_side / 2, camp + 1});
        sites.push_back({TERRAIN_AIRPORT, x + (camp == 0 ? 8 : -8), g_side / 2 + 6, camp + 1});
        sites.push_back({TERRAIN_PORT, x, 10, camp + 1});
        sites.push_back({TERRAIN_PORT, x, g_side - 11, camp + 1});
        sites.push_back({TERRAIN_FACTORY, x + (camp == 0 ? -6 : 6), g_side / 2 - 7, camp + 1});
    }
    const int cities[] = {TERRAIN_MID_CITY, TERRAIN_SMALL_CITY, TERRAIN_SMALL_CITY,
                          TERRAIN_BIG_CITY};
    for (int c = 0; c < 160 * scale / 65536; ++c) {
        const int x = draws.Next(g_side);
        const int y = 12 + draws.Next(g_side - 24);
        const int home = g_side * 5 / 16; // each camp's own part of the map
        sites.push_back({cities[c % 4], x, y, x < home ? 1 : x >= g_side - home ? 2 : 0});
    }
    game.GetBuildings().clear();
    for (const Site& site : sites) {
        KVWCTerrainCell& cell = game.GetTerrainCell(site.column, site.row);
        if (game.GetOccupancyCell(site.column, site.row).building != 0) {
            continue;
        }
        cell.terrain = static_cast<uint8_t>(site.kind);
        const KVWCTerrain* terrain = game.GetTerrain(cell.terrain);
        KVWCBuilding building{};
        building.kind = cell.terrain;
        building.owner = static_cast<uint8_t>(site.owner);
        building.originalOwner = building.owner;
        building.column = site.column;
        building.row = site.row;
        building.damage = terrain->valueA;
        building.captureDurability = terrain->valueC;
        game.GetBuildings().push_back(building);
        game.GetOccupancyCell(site.column, site.row).building =
            static_cast<uint16_t>(game.GetBuildingCount());
    }
    // Troops, spread out ring by ring from the capital, each on the first free hex it can enter.
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < kTroopArraySize; ++i) {
            game.GetTroop(owner, i) = KVWCTroop{};
        }
        game.SetTroopCount(owner, 0);
    }
    std::vector<uint8_t> taken(static_cast<size_t>(g_side) * g_side, 0);
    for (int camp = 0; camp < 2 && !templates.empty(); ++camp) {
        const int cx = game.GetCamp(camp).capitalColumn;
        const int cy = game.GetCamp(camp).capitalRow;
        int placed = 0;
        for (int i = 0; i < troops; ++i) {
            KVWCTroop troop = templates[static_cast<size_t>(i) % templates.size()];
            const int moveType = troop.GetWeapon()->moveType;
            bool found = false;
            for (int r = 0; !found && r < g_side; ++r) {
                for (int y = cy - r; !found && y <= cy + r; ++y) {
                    for (int x = cx - r; !found && x <= cx + r; ++x) {
                        const bool ring = std::abs(x - cx) == r || std::abs(y - cy) == r;
                        if (ring && x >= 0 && x < g_side && y >= 0 && y < g_side &&
                            taken[y * g_side + x] == 0 && game.GetMoveCost(x, y, moveType) > 0) {
                            taken[y * g_side + x] = 1;
                            troop.column = static_cast<uint8_t>(x);
                            troop.row = static_cast<uint8_t>(y);
                            found = true;
                        }
                    }
                }
            }
            if (!found) {
                continue;
            }
            troop.number = static_cast<uint16_t>(placed + 1);
            game.GetTroop(camp, placed++) = troop;
        }
        game.SetTroopCount(camp, placed);
    }
    game.RebuildCellDerivedValues();
    game.RebuildTroopStacks(0);
    game.RefreshTroopsFromWeaponData();
    game.ClampTroopsToWeaponData();
    game.RebuildTerritoryBorders();
    game.ResetSightMaps();
    std::srand(seed);
    game.GetRandomPool().Fill();
}

/// A digest of what the game holds at the end: the troops of every first array, the buildings and
/// the camps.
uint64_t StateDigest()
{
    const KVWCGame& game = *g_game;
    uint64_t hash = 1469598103934665603ull;
    auto add = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t b = 0; b < size; ++b) {
            hash = (hash ^ bytes[b]) * 1099511628211ull;
        }
    };
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        const int count = game.GetTroopCount(owner);
        add(&count, sizeof count);
        for (int i = 0; i < count; ++i) {
            add(&game.GetTroop(owner, i), sizeof(KVWCTroop));
        }
    }
    for (int b = 0; b < game.GetBuildingCount(); ++b) {
        add(&game.GetBuilding(b), sizeof(KVWCBuilding));
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        add(&game.GetCamp(camp), sizeof(KVWCCamp));
    }
    return hash;
}

/// Samples the game thread while a camp thinks: the instruction pointer and every stack word that
/// points into the program's code (return addresses, and some noise), as offsets from the
/// program's image base.
class Sampler {
public:
    void Begin()
    {
        if (m_thread != nullptr) {
            return;
        }
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &m_thread,
                        THREAD_ALL_ACCESS, FALSE, 0);
        m_running = true;
        m_worker = std::thread([this] { Run(); });
    }
    void SetThinking(bool thinking) { m_thinking = thinking; }
    void End()
    {
        if (m_thread == nullptr) {
            return;
        }
        m_running = false;
        m_worker.join();
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    void Write(const char* path) const
    {
        FILE* file = std::fopen(path, "w");
        if (file == nullptr) {
            return;
        }
        for (const std::vector<uint32_t>& sample : m_samples) {
            for (uint32_t address : sample) {
                std::fprintf(file, "%x ", address);
            }
            std::fprintf(file, "\n");
        }
        std::fclose(file);
        std::printf("%zu samples written to %s\n", m_samples.size(), path);
    }

private:
    void Run()
    {
        const auto base = reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const uintptr_t codeStart = base + nt->OptionalHeader.BaseOfCode;
        const uintptr_t codeEnd = codeStart + nt->OptionalHeader.SizeOfCode;
        // Nothing is allocated while the thread is held: it may hold the heap's lock.
        std::vector<uint32_t> words(64 * 1024);
        while (m_running) {
            Sleep(1);
            if (!m_thinking || SuspendThread(m_thread) == static_cast<DWORD>(-1)) {
                continue;
            }
            CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            size_t count = 0;
            if (GetThreadContext(m_thread, &context)) {
                words[count++] = static_cast<uint32_t>(context.Eip - base);
                MEMORY_BASIC_INFORMATION region{};
                VirtualQuery(reinterpret_cast<void*>(context.Esp), &region, sizeof region);
                const uintptr_t top = reinterpret_cast<uintptr_t>(region.BaseAddress) +
                                      region.RegionSize;
                for (uintptr_t p = context.Esp; p + 4 <= top && count < words.size(); p += 4) {
                    const uintptr_t word = *reinterpret_cast<const uint32_t*>(p);
                    if (word >= codeStart && word < codeEnd) {
                        words[count++] = static_cast<uint32_t>(word - base);
                    }
                }
            }
            ResumeThread(m_thread);
            if (count > 0) {
                m_samples.emplace_back(words.begin(), words.begin() + static_cast<long>(count));
            }
        }
    }

    HANDLE m_thread = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_thinking{false};
    std::vector<std::vector<uint32_t>> m_samples;
};

struct GameResult {
    bool ended = false;
    std::vector<double> thinkMs; ///< one per camp action phase
    uint64_t history = 0;
    int historyCount = 0;
    uint64_t state = 0;
};

/// Plays @p turns turns of @p map (the generated one when @p troops is above 0) from @p seed.
GameResult Play(const char* map, int troops, int turns, unsigned seed, Sampler* sampler = nullptr)
{
    GameResult result;
    KVWCGame& game = *g_game;
    wgtest::SelfPlayGame play;
    if (!play.SetUp(map, turns, seed)) {
        std::printf("%s does not set up\n", map);
        return result;
    }
    if (troops > 0) {
        GenerateLargeMap(game, troops, seed);
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER start{};
    wgtest::FakeWindows windows;
    windows.onPost = [&](const wgtest::FakeWindows::Request& request) {
        if (request.map) {
            return;
        }
        if (request.message == WMU_OPEN_THINK_WINDOW) {
            if (sampler != nullptr) {
                sampler->Begin();
                sampler->SetThinking(true);
            }
            QueryPerformanceCounter(&start);
        } else if (request.message == WMU_CLOSE_THINK_WINDOW && start.QuadPart != 0) {
            LARGE_INTEGER now;
            QueryPerformanceCounter(&now);
            if (sampler != nullptr) {
                sampler->SetThinking(false);
            }
            result.thinkMs.push_back(static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
                                     static_cast<double>(frequency.QuadPart));
            start.QuadPart = 0;
        }
    };
    windows.onRefresh = [&](KVWCRefresh what) {
        if (what == REFRESH_PHASE_STATE) {
            windows.ForgetNotes();
        }
    };
    windows.Install();
    game.StartGame();
    result.ended = wgtest::WaitUntil([&] { return game.IsGameThreadFinished(); }, 3600 * 1000);
    if (sampler != nullptr) {
        sampler->End();
    }
    result.history = wgtest::HistoryDigest();
    result.historyCount = game.GetHistoryCount();
    result.state = StateDigest();
    game.ClearGame();
    return result;
}

constexpr const char* kBaseMap = "training.n7m";

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Time(const std::vector<int>& sizes)
{
    std::printf("%d x %d, two computer camps, turns 1-2: thinking per camp action phase, ms\n",
                g_side, g_side);
    std::printf("%8s %8s %10s %10s %8s\n", "troops", "phases", "median", "worst", "growth");
    double lastMedian = 0;
    int lastSize = 0;
    for (int size : sizes) {
        const GameResult result = Play(kBaseMap, size, 2, 1);
        const double median = Median(result.thinkMs);
        const double worst =
            result.thinkMs.empty() ? 0 : *std::max_element(result.thinkMs.begin(),
                                                           result.thinkMs.end());
        char growth[16] = "";
        if (lastSize > 0 && lastMedian > 0 && median > 0) {
            std::snprintf(growth, sizeof growth, "N^%.2f",
                          std::log(median / lastMedian) / std::log(double(size) / lastSize));
        }
        std::printf("%8d %8zu %10.1f %10.1f %8s\n", size, result.thinkMs.size(), median, worst,
                    growth);
        std::fflush(stdout);
        lastMedian = median;
        lastSize = size;
    }
}

void Check(int turns)
{
    std::printf("%d turns: history entries, history digest, state digest\n", turns);
    struct Game {
        const char* map;
        int troops;
        unsigned seed;
    };
    const Game games[] = {
        {"training.n7m", 0, 1},   {"training.n7m", 0, 2},   {"fourseas.n7m", 0, 1},
        {"fourseas.n7m", 0, 2},   {"eightcamps.n7m", 0, 1}, {"eightcamps.n7m", 0, 2},
        {kBaseMap, 256, 1},
    };
    for (const Game& g : games) {
        const GameResult result = Play(g.map, g.troops, g.troops > 0 ? 3 : turns, g.seed);
        std::printf("%-16s %4d seed %u: %6d %016llx %016llx%s\n",
                    g.troops > 0 ? "generated" : g.map, g.troops, g.seed, result.historyCount,
                    static_cast<unsigned long long>(result.history),
                    static_cast<unsigned long long>(result.state), result.ended ? "" : " (hung)");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "time";
    if (!wgbench::StartGame("scale_bench")) {
        return 1;
    }
    if (mode == "check") {
        Check(argc > 2 ? std::atoi(argv[2]) : 10);
    } else if (mode == "profile") {
        Sampler sampler;
        const int troops = argc > 2 ? std::atoi(argv[2]) : 512;
        const GameResult result = Play(kBaseMap, troops, 2, 1, &sampler);
        std::printf("%d troops a side: %zu phases, median %.1f ms\n", troops,
                    result.thinkMs.size(), Median(result.thinkMs));
        sampler.Write(argc > 3 ? argv[3] : "scale_profile.txt");
    } else {
        std::vector<int> sizes;
        for (int i = 2; i < argc; ++i) {
            if (std::strncmp(argv[i], "side=", 5) == 0) {
                g_side = std::clamp(std::atoi(argv[i] + 5), 64, 256);
            } else {
                sizes.push_back(std::atoi(argv[i]));
            }
        }
        if (sizes.empty()) {
            sizes = {64, 128, 256, 512, 1000};
        }
        Time(sizes);
    }
    wgbench::EndGame();
    return 0;
}
