/// @file
/// Games between computer camps, headless: a map set up with every camp played by the computer,
/// the game thread run to its end (or to a turn limit) through FakeWindows, the invariants the
/// tests know checked at the start of every turn on the game thread, and what the game did, per
/// camp, for a look.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ai/computer_turn.h"
#include "ai/think_pacing.h"
#include "data/data_path.h"
#include "game/game.h"
#include "game/history.h"
#include "tests/support/fake_windows.h"

namespace wgtest {

/// What a camp did in one game, summed over its turns.
struct SelfPlayCamp {
    bool inPlay = false;   ///< still in the game at the end
    int status = 0;        ///< its result status at the end (111-113 out, 1-99 won ...)
    bool capital = false;  ///< still owns its capital at the end
    int buildings = 0;     ///< owned at the end
    int troops = 0;        ///< on the map at the end
    int produced = 0;      ///< troops produced (history)
    int captures = 0;      ///< buildings taken (history)
    int fights = 0;        ///< fights it started (history)
    int focused = 0;       ///< of those, fights on a hex it fought on before in the same turn
    int aboard = 0;        ///< troop-turns carried by an own carrier at the start of a turn
};

/// The problems of the game's state, one line each; empty when there are none: every troop on
/// the map stands where its hex's stack says (and the other way round), the stations and cargo
/// lists name real troops, no array holds more troops than its slots, no camp's funds have
/// wrapped below zero.
inline std::string CheckGameInvariants()
{
    KVWCGame& game = *g_game;
    std::string problems = CollectGhostTroopReport();
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (static_cast<int32_t>(record.funds) < 0) {
            problems += "camp " + std::to_string(camp) + " funds below zero\n";
        }
        if (game.GetTroopCount(camp) > kTroopArraySize) {
            problems += "camp " + std::to_string(camp) + " holds too many troops\n";
        }
    }
    return problems;
}

/// A digest of the history: two games with the same seed have the same digest.
inline uint64_t HistoryDigest()
{
    const KVWCGame& game = *g_game;
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < game.GetHistoryCount(); ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&game.GetHistoryEntry(i));
        for (size_t b = 0; b < sizeof(KVWCHistoryEntry); ++b) {
            hash = (hash ^ bytes[b]) * 1099511628211ull;
        }
    }
    return hash;
}

/// The memory this process holds: its private bytes, else (Wine counts none of the process
/// counters) the address space in use.
inline size_t ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    if (counters.PrivateUsage != 0) {
        return counters.PrivateUsage;
    }
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatusEx(&status);
    return static_cast<size_t>(status.ullTotalVirtual - status.ullAvailVirtual);
}

/// One game between computer camps.
class SelfPlayGame {
public:
    /// What the game did at the start of each turn (on the game thread).
    struct Turn {
        int turn;
        std::string problems; ///< CheckGameInvariants
        size_t memory;        ///< ProcessMemory
        int history;          ///< history entries so far
    };

    /// Sets up map file @p map (the map folder) with every taking-part camp computer-played,
    /// @p turns as its turn limit (0: the map's own) and the random pool filled from @p seed; false when the file
    /// does not set up.
    bool SetUp(const char* map, int turns, unsigned seed)
    {
        KVWCGame& game = *g_game;
        ThinkPacing().scalePercent = 0;
        const std::string path = game.DataPath(map, DATA_PATH_MAP);
        if (game.SetUpFromFile(path.c_str()) != 1) {
            return false;
        }
        if (turns > 0) {
            game.GetMapInfo().turnLimit = static_cast<uint16_t>(turns);
        }
        std::srand(seed);
        game.GetRandomPool().Fill();
        for (int camp = 0; camp < kCampCount; ++camp) {
            KVWCCamp& record = game.GetCamp(camp);
            if (record.participation != PARTICIPATION_NONE) {
                record.participation = PARTICIPATION_COMPUTER;
            }
        }
        return true;
    }

    /// Plays to the end; false when it did not end within @p ms.
    bool Play(int ms)
    {
        KVWCGame& game = *g_game;
        FakeWindows windows;
        int lastTurn = 0;
        windows.onRefresh = [&](KVWCRefresh what) {
            if (onAnyRefresh) {
                onAnyRefresh(what);
            }
            const KVWCGameProgress& progress = g_game->GetProgress();
            if (what != REFRESH_PHASE_STATE || progress.turn == lastTurn) {
                return;
            }
            lastTurn = progress.turn;
            windows.ForgetNotes(); // a long game would otherwise grow the fake's notes
            CountAboard();
            turns.push_back(
                Turn{progress.turn, CheckGameInvariants(), ProcessMemory(), game.GetHistoryCount()});
            if (onTurn) {
                onTurn(turns.back());
            }
        };
        windows.Install();
        game.StartGame();
        const bool ended = WaitUntil([&] { return game.IsGameThreadFinished(); }, ms);
        if (!ended) {
            game.ClearGame();
            return false;
        }
        Summarise();
        return true;
    }

    std::vector<Turn> turns;
    SelfPlayCamp camps[kCampCount];
    uint64_t digest = 0;
    int historyCount = 0;
    /// How the game ended: the progress record's result byte (0 none: the turn limit or no
    /// camp left to play) and the turn number at the end.
    int result = 0;
    int lastTurn = 0;
    /// The problems at the end of the game (CheckGameInvariants).
    std::string endProblems;
    /// Called at the start of each turn, after the checks.
    std::function<void(const Turn&)> onTurn;
    /// Called with every refresh the game asks for (after each command and phase step), on the
    /// game thread.
    std::function<void(KVWCRefresh)> onAnyRefresh;

private:
    void CountAboard()
    {
        const KVWCGame& game = *g_game;
        for (int camp = 0; camp < kCampCount; ++camp) {
            for (int i = 0; i < game.GetTroopCount(camp); ++i) {
                const KVWCTroop& troop = game.GetTroop(camp, i);
                camps[camp].aboard +=
                    troop.IsOnMap() && troop.HasFlag(TROOP_FLAG_CARRIED) ? 1 : 0;
            }
        }
    }

    void Summarise()
    {
        const KVWCGame& game = *g_game;
        for (int camp = 0; camp < kCampCount; ++camp) {
            SelfPlayCamp& out = camps[camp];
            const KVWCCamp& record = game.GetCamp(camp);
            out.inPlay = record.participation != PARTICIPATION_NONE && record.IsInPlay();
            out.status = record.status;
            for (int i = 0; i < game.GetTroopCount(camp); ++i) {
                out.troops += game.GetTroop(camp, i).IsOnMap() ? 1 : 0;
            }
        }
        for (int b = 0; b < game.GetBuildingCount(); ++b) {
            const KVWCBuilding& building = game.GetBuilding(b);
            if (building.owner >= 1 && building.owner <= kCampCount && building.IsIntact()) {
                SelfPlayCamp& out = camps[building.owner - 1];
                ++out.buildings;
                const KVWCCamp& record = game.GetCamp(building.owner - 1);
                out.capital = out.capital || (building.column == record.capitalColumn &&
                                              building.row == record.capitalRow);
            }
        }
        std::set<std::tuple<int, int, int, int>> fought; // turn, camp, column, row
        for (int i = 0; i < game.GetHistoryCount(); ++i) {
            const KVWCHistoryEntry& entry = game.GetHistoryEntry(i);
            if (entry.camp0 >= kCampCount) {
                continue;
            }
            SelfPlayCamp& out = camps[entry.camp0];
            switch (entry.code) {
            case HIST_PRODUCED:
                ++out.produced;
                break;
            case HIST_CAPTURE:
                ++out.captures;
                break;
            case HIST_BATTLE:
            case HIST_GROUND_ATTACK:
                ++out.fights;
                out.focused +=
                    fought.emplace(entry.turn, entry.camp0, entry.column, entry.row).second ? 0 : 1;
                break;
            default:
                break;
            }
        }
        digest = HistoryDigest();
        historyCount = game.GetHistoryCount();
        result = game.GetProgress().resultByte;
        lastTurn = game.GetProgress().turn;
        endProblems = CheckGameInvariants();
    }
};

} // namespace wgtest
