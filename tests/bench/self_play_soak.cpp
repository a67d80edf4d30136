// A long game between computer camps, run by hand: the eight-camp map (or another map of the
// map folder) with every camp played by the computer for N turns (100 by default), twice with
// the same seed. It reports every invariant fault
// of a turn, the memory from turn 10 on, whether both runs wrote the same history, and what each
// camp did; over the first game the history window lists every turn and exports the log, and
// the situation window redraws at every turn without growing memory.
//
//   cd build/bin && ../wine-run ./self_play_soak.exe [turns] [seed] [map]
//
// With "all" it plays every map and scenario of the map folder once for each of seeds 1 ... N (10 by
// default), to the map's own turn limit unless turns are given (0: the map's own), and counts
// how the games ended and the invariant faults:
//
//   cd build/bin && ../wine-run ./self_play_soak.exe all [turns] [seeds] [map] [first seed] [fine]
//
// "fine" checks the invariants after every command and reports each fault where it appears.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/bench/bench_game.h"
#include "tests/support/self_play.h"
#include "windows/condition_info_window.h"
#include "windows/history_rows.h"
#include "windows/history_window.h"

namespace {

struct Run {
    bool ended = false;
    bool windows = true; ///< the information windows over the first game
    int faults = 0;
    size_t memoryAt10 = 0;
    size_t memoryLast = 0;
    size_t memoryMost = 0;
    int lastTurn = 0;
    uint64_t digest = 0;
    int history = 0;
    wgtest::SelfPlayCamp camps[kCampCount];
};

/// The information windows over the game that has just ended: the history lists every turn of
/// it range by range and exports its log; the situation window redraws at every turn of it
/// without its memory growing. False, after saying why, when one of them fails.
bool CheckInformationWindows()
{
    KVWCGame& game = *g_game;
    const int turn = game.GetProgress().turn;
    game.GetProgress().displayedCamp = 8; // every camp's events
    game.settings.historyOption = -1;
    game.SetGameInProgress(true);
    bool ok = true;
    auto* history = zkWindowNew<KVWCHistoryWindow>(nullptr);
    if (history->Create() == 0) {
        std::printf("the history window does not open\n");
        return false;
    }
    std::set<int> turnsListed;
    size_t rows = 0;
    HWND box = GetDlgItem(history->GetHandle(), 1032);
    for (int range = 0; range <= turn / 10; ++range) {
        SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(range), 0);
        SendMessageA(history->GetHandle(), WM_COMMAND, MAKEWPARAM(1032, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        for (int entry : history->ListedEntries()) {
            turnsListed.insert(game.GetHistoryEntry(entry).turn);
            ++rows;
        }
    }
    // Every entry that names a camp is some camp's, so a viewer of all camps lists them all.
    std::set<int> turnsLogged;
    size_t listable = 0;
    for (int i = 0; i < game.GetHistoryCount(); ++i) {
        if (IsHistoryEntryListed(game.GetHistoryEntry(i), 0xFF, 0xFFFFFFFF)) {
            turnsLogged.insert(game.GetHistoryEntry(i).turn);
            ++listable;
        }
    }
    std::printf("history window: %zu rows over %zu turns (the log: %zu such entries of %d, over "
                "%zu turns)\n",
                rows, turnsListed.size(), listable, game.GetHistoryCount(), turnsLogged.size());
    ok = ok && turnsListed == turnsLogged && rows == listable;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "self_play_soak_history.txt";
    const DWORD start = GetTickCount();
    ok = history->ExportTo(path.c_str()) && ok;
    std::printf("history export: %s in %lu ms\n", path.c_str(), GetTickCount() - start);
    history->Destroy();

    auto* situation = zkWindowNew<KVWCConditionInfoWindow>(nullptr);
    if (situation->Create() == 0) {
        std::printf("the situation window does not open\n");
        return false;
    }
    size_t memoryAt10 = 0;
    size_t memoryMost = 0;
    for (int t = 1; t <= turn; ++t) {
        game.GetProgress().turn = static_cast<uint16_t>(t);
        SendMessageA(situation->GetHandle(), WM_USER + 105, 0, 0);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
        const size_t memory = wgtest::ProcessMemory();
        memoryAt10 = t == 10 ? memory : memoryAt10;
        memoryMost = t >= 10 ? std::max(memoryMost, memory) : memoryMost;
    }
    const bool flat = memoryMost <= memoryAt10 + 4 * 1048576;
    std::printf("situation window: %d redraws, %.1f MB at turn 10, at most %.1f MB after%s\n", turn,
                memoryAt10 / 1048576.0, memoryMost / 1048576.0, flat ? "" : " (GROWING)");
    situation->Destroy();
    game.GetProgress().turn = static_cast<uint16_t>(turn);
    game.SetGameInProgress(false);
    return ok && flat;
}

Run PlayOnce(const char* map, int turns, unsigned seed, bool windows)
{
    Run run;
    wgtest::SelfPlayGame game;
    if (!game.SetUp(map, turns, seed)) {
        std::printf("%s does not set up\n", map);
        return run;
    }
    game.onTurn = [&](const wgtest::SelfPlayGame::Turn& turn) {
        if (!turn.problems.empty()) {
            ++run.faults;
            std::printf("turn %d:\n%s", turn.turn, turn.problems.c_str());
        }
        if (turn.turn == 10) {
            run.memoryAt10 = turn.memory;
        }
        if (turn.turn >= 10) {
            run.memoryMost = std::max(run.memoryMost, turn.memory);
        }
        run.memoryLast = turn.memory;
        run.lastTurn = turn.turn;
        if (turn.turn % 10 == 0) {
            std::printf("  turn %3d: %6.1f MB, %d history entries\n", turn.turn,
                        turn.memory / 1048576.0, turn.history);
            std::fflush(stdout);
        }
    };
    // A turn of eight camps takes well under a second; an hour means a hang.
    run.ended = game.Play(3600 * 1000);
    run.digest = game.digest;
    run.history = game.historyCount;
    for (int camp = 0; camp < kCampCount; ++camp) {
        run.camps[camp] = game.camps[camp];
    }
    if (windows && run.ended) {
        run.windows = CheckInformationWindows();
    }
    g_game->ClearGame();
    return run;
}

/// The maps and scenarios of the map folder.
std::vector<std::string> SampleMaps()
{
    std::vector<std::string> maps;
    for (const char* kind : {"*.n7m", "*.n7s"}) {
        const std::string pattern = g_game->DataPath(kind, DATA_PATH_MAP);
        WIN32_FIND_DATAA found{};
        HANDLE find = FindFirstFileA(pattern.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            maps.emplace_back(found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

/// Every map over seeds 1 ... @p seeds: how each game ended, and every fault.
int PlayEveryMap(int turns, int seeds, const char* only, int firstSeed, bool fine)
{
    const char* endings[] = {"turn limit", "capitals", "troops", "goals"};
    int totals[4] = {};
    int games = 0;
    int failed = 0;
    for (const std::string& map : SampleMaps()) {
        if (only != nullptr && map != only) {
            continue;
        }
        int ended[4] = {};
        int out = 0;
        int faults = 0;
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            wgtest::SelfPlayGame game;
            if (!game.SetUp(map.c_str(), turns, static_cast<unsigned>(seed))) {
                std::printf("%s does not set up\n", map.c_str());
                ++failed;
                break;
            }
            int gameFaults = 0;
            if (fine) {
                // Each new fault is reported where it first appears, with the command before it.
                std::string known;
                game.onAnyRefresh = [&, known](KVWCRefresh) mutable {
                    const std::string problems = wgtest::CheckGameInvariants();
                    if (problems == known) {
                        return;
                    }
                    known = problems;
                    if (problems.empty()) {
                        return;
                    }
                    const KVWCGame& g = *g_game;
                    const KVWCSelection& selection = g.GetSelection();
                    std::printf("%s seed %d turn %d camp %d phase %d, selection %d/%d command "
                                "%d, last order %d:\n%s",
                                map.c_str(), seed, g.GetProgress().turn,
                                g.GetProgress().actingCamp, g.GetProgress().phase,
                                selection.owner, selection.index + 1, selection.command,
                                g.GetOrderState().lastCode, problems.c_str());
                    if (IsValidOwnerCode(selection.owner) && selection.index >= 0 &&
                        selection.index < kTroopArraySize) {
                        const KVWCTroop& t = g.GetTroop(selection.owner, selection.index);
                        std::printf("  selected: state %d at (%d,%d) flags %04x carrier %d/%d\n",
                                    t.GetState(), t.column, t.row, t.flags, t.carrierCamp,
                                    t.carrierIndex);
                    }
                    for (int i = std::max(0, g.GetHistoryCount() - 3); i < g.GetHistoryCount();
                         ++i) {
                        const KVWCHistoryEntry& e = g.GetHistoryEntry(i);
                        std::printf("  history %d: code %d camp %d at (%d,%d)\n", i, e.code,
                                    e.camp0, e.column, e.row);
                    }
                };
            }
            game.onTurn = [&](const wgtest::SelfPlayGame::Turn& turn) {
                if (!turn.problems.empty()) {
                    ++gameFaults;
                    std::printf("%s seed %d turn %d:\n%s", map.c_str(), seed, turn.turn,
                                turn.problems.c_str());
                }
            };
            const bool finished = game.Play(3600 * 1000);
            if (finished && !game.endProblems.empty()) {
                ++gameFaults;
                std::printf("%s seed %d at the end:\n%s", map.c_str(), seed,
                            game.endProblems.c_str());
            }
            if (!finished) {
                std::printf("%s seed %d HUNG\n", map.c_str(), seed);
                ++gameFaults;
            }
            int campsOut = 0;
            for (const wgtest::SelfPlayCamp& camp : game.camps) {
                campsOut += camp.status >= 111 && camp.status <= 113 ? 1 : 0;
            }
            const int ending = game.result >= 1 && game.result <= 3 ? game.result : 0;
            std::printf("%-16s seed %2d: %-10s at turn %3d, %d camps out, %d faults\n",
                        map.c_str(), seed, endings[ending], game.lastTurn, campsOut, gameFaults);
            std::fflush(stdout);
            ++ended[ending];
            ++totals[ending];
            out += campsOut;
            faults += gameFaults;
            failed += gameFaults != 0 ? 1 : 0;
            ++games;
            g_game->ClearGame();
        }
        std::printf("%s: %d games; ended by turn limit %d, capitals %d, troops %d, goals %d; "
                    "%d camps out; %d faults\n\n",
                    map.c_str(), seeds, ended[0], ended[1], ended[2], ended[3], out, faults);
    }
    std::printf("all maps: %d games; ended by turn limit %d, capitals %d, troops %d, goals %d; "
                "%d with faults\n%s\n",
                games, totals[0], totals[1], totals[2], totals[3], failed,
                failed == 0 && games > 0 ? "soak passed" : "SOAK FAILED");
    return failed == 0 && games > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "all") == 0) {
        const int turns = argc > 2 ? std::atoi(argv[2]) : 0;
        const int seeds = argc > 3 ? std::atoi(argv[3]) : 10;
        if (!wgbench::StartGame("self_play_soak")) {
            return 1;
        }
        const int firstSeed = argc > 5 ? std::atoi(argv[5]) : 1;
        const bool fine = argc > 6 && std::strcmp(argv[6], "fine") == 0;
        const int code = PlayEveryMap(turns, seeds, argc > 4 ? argv[4] : nullptr, firstSeed, fine);
        wgbench::EndGame();
        return code;
    }
    const int turns = argc > 1 ? std::atoi(argv[1]) : 100;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 7;
    const char* map = argc > 3 ? argv[3] : "eightcamps.n7m";
    if (!wgbench::StartGame("self_play_soak")) {
        return 1;
    }
    Run runs[2];
    for (int r = 0; r < 2; ++r) {
        std::printf("run %d: %s, %d turns, seed %u\n", r + 1, map, turns, seed);
        const DWORD start = GetTickCount();
        runs[r] = PlayOnce(map, turns, seed, r == 0);
        std::printf("run %d: %s after turn %d in %.1f s, %d invariant faults, memory %.1f MB at "
                    "turn 10, at most %.1f MB after, %.1f MB at the end\n",
                    r + 1, runs[r].ended ? "ended" : "HUNG", runs[r].lastTurn,
                    (GetTickCount() - start) / 1000.0, runs[r].faults,
                    runs[r].memoryAt10 / 1048576.0, runs[r].memoryMost / 1048576.0,
                    runs[r].memoryLast / 1048576.0);
    }
    const bool same = runs[0].digest == runs[1].digest && runs[0].history == runs[1].history;
    std::printf("history: %d and %d entries, %s\n", runs[0].history, runs[1].history,
                same ? "the same" : "DIFFERENT");
    std::printf("\ncamp  in play  buildings  capital  troops  produced  captures  fights  focused  "
                "aboard\n");
    for (int camp = 0; camp < kCampCount; ++camp) {
        const wgtest::SelfPlayCamp& c = runs[0].camps[camp];
        std::printf("%4d  %7s  %9d  %7s  %6d  %8d  %8d  %6d  %7d  %6d\n", camp,
                    c.inPlay ? "yes" : "no", c.buildings, c.capital ? "held" : "lost", c.troops,
                    c.produced, c.captures, c.fights, c.focused, c.aboard);
    }
    const bool flat = runs[0].memoryMost <= runs[0].memoryAt10 + 16 * 1048576;
    const bool ok = runs[0].ended && runs[1].ended && runs[0].windows && runs[0].faults == 0 &&
                    runs[1].faults == 0 && same && flat;
    std::printf("\n%s\n", ok ? "soak passed" : "SOAK FAILED");
    wgbench::EndGame();
    return ok ? 0 : 1;
}
