// How the computer camps play, over games between them, run by hand: for each map and seed the
// share of troop-turns spent idle (on the same hex for 5 or more turns running) by the troop's
// think-target kind, the trips carriers made with cargo (by sea, air and land), the buildings and
// capitals taken and how the game ended; and the first troops of each game that stand short of
// fuel on an own building for three turns, with what the building and the rules say.
//
//   cd build/bin && ../wine-run ./self_play_report.exe [turns] [seeds] [map ...]
//
// Turns default to 100, seeds to 3 (seeds 1 ... N), maps to the three sample maps. With
// SELF_PLAY_TRACE=camp:number (one troop) or kind=N (every troop of that think-target kind) set,
// every turn start also prints those troops' hexes and think targets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ai/think_target.h"
#include "game/history.h"
#include "tests/bench/bench_game.h"
#include "tests/support/self_play.h"

namespace {

constexpr int kIdleTurns = 5;
constexpr int kKinds = 64;

/// Where a troop stood at the last turn start and for how many turns running.
struct Standing {
    int number = -1;
    int column = -1;
    int row = -1;
    int turns = 0;
    bool aboard = false;
    int carrierDomain = 0; ///< the carrier's: 0 sea, 1 air, 2 land
    int boardColumn = 0;
    int boardRow = 0;
};

struct Tally {
    long long troopTurns[kKinds] = {};
    long long idle[kKinds] = {};
    int trips[3] = {};      ///< cargo set down at least 3 hexes from where it boarded
    int shortTrips[3] = {}; ///< cargo set down within 2 hexes of where it boarded
    int captures = 0;
    int capitals = 0;
    int conquests = 0;
    int games = 0;

    void Add(const Tally& other)
    {
        for (int k = 0; k < kKinds; ++k) {
            troopTurns[k] += other.troopTurns[k];
            idle[k] += other.idle[k];
        }
        for (int d = 0; d < 3; ++d) {
            trips[d] += other.trips[d];
            shortTrips[d] += other.shortTrips[d];
        }
        captures += other.captures;
        capitals += other.capitals;
        conquests += other.conquests;
        games += other.games;
    }
};

int CarrierDomain(const KVWCTroop& carrier)
{
    const KVWCWeapon* weapon = carrier.GetWeapon();
    if (weapon == nullptr) {
        return 2;
    }
    const int domain = weapon->GetDomain();
    return domain >= LAYER_SEA ? 0 : domain <= LAYER_LOW ? 1 : 2;
}

/// Troops short of fuel that stand on an own building for three turns and more: why the
/// building does not refuel them (the first few of each game).
int g_stuckReports = 0;

void ReportStuckForFuel(int camp, int index, const Standing& s)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(camp, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    const KVWCBuilding* building = game.GetCellBuilding(troop.column, troop.row);
    if (weapon == nullptr || building == nullptr || s.turns != 3 || g_stuckReports >= 12) {
        return;
    }
    const int full = weapon->packs[troop.pack < kWeaponPackCount ? troop.pack : 0].fuel;
    if (troop.fuel * 2 >= full || building->owner != camp + 1) {
        return;
    }
    ++g_stuckReports;
    const int unitClass = weapon->GetUnitClass();
    std::printf("  turn %d camp %d No.%d (w%d) at (%d,%d) fuel %d/%d: stored %d, stowage rule %d, "
                "building kind %d produces %d supplies %d free slot %d, can stow %d, think kind "
                "%d, flags %04x, funds %u\n",
                game.GetProgress().turn, camp, troop.number, troop.weaponId, troop.column,
                troop.row, troop.fuel, full, troop.HasFlag(TROOP_FLAG_STORED) ? 1 : 0,
                game.GetRuleOption(RULE_STOWAGE), building->kind,
                building->CanProduce(camp, unitClass) ? 1 : 0,
                building->CanSupply(camp, unitClass) ? 1 : 0, building->HasFreeSlot() ? 1 : 0,
                game.CanStow(camp, index, troop.column, troop.row) ? 1 : 0,
                GetThinkTargetKind(troop), troop.flags, game.GetCamp(camp).funds);
}

/// The troops SELF_PLAY_TRACE names: one (camp:number) or all of a think-target kind (kind=N);
/// their hexes and think targets at each turn start.
void TraceTroops()
{
    static const char* trace = std::getenv("SELF_PLAY_TRACE");
    int camp = -1;
    int number = -1;
    int kind = -1;
    if (trace == nullptr || (std::sscanf(trace, "kind=%d", &kind) != 1 &&
                             std::sscanf(trace, "%d:%d", &camp, &number) != 2)) {
        return;
    }
    const KVWCGame& game = *g_game;
    for (int c = 0; c < kCampCount; ++c) {
        for (int i = 0; i < game.GetTroopCount(c); ++i) {
            const KVWCTroop& troop = game.GetTroop(c, i);
            const bool named = kind >= 0 ? GetThinkTargetKind(troop) == kind
                                         : c == camp && troop.number == number;
            if (named && troop.IsOnMap()) {
                std::printf("  turn %d camp %d No.%d (w%d) at (%d,%d): think kind %d to (%d,%d) "
                            "index %d\n",
                            game.GetProgress().turn, c, troop.number, troop.weaponId,
                            troop.column, troop.row, GetThinkTargetKind(troop),
                            GetThinkTargetField(troop, THINK_TARGET_COLUMN),
                            GetThinkTargetField(troop, THINK_TARGET_ROW),
                            GetThinkTargetField(troop, THINK_TARGET_INDEX));
            }
        }
    }
}

/// One turn start: every troop on the map counted by its think-target kind, idle when it stood
/// on its hex for kIdleTurns turns running; cargo followed from boarding to setting down.
void CountTurn(std::vector<Standing> (&standing)[kCampCount], Tally& tally)
{
    const KVWCGame& game = *g_game;
    for (int camp = 0; camp < kCampCount; ++camp) {
        std::vector<Standing>& list = standing[camp];
        list.resize(kTroopArraySize);
        for (int i = 0; i < game.GetTroopCount(camp); ++i) {
            const KVWCTroop& troop = game.GetTroop(camp, i);
            Standing& s = list[i];
            if (!troop.IsOnMap()) {
                s = Standing{};
                continue;
            }
            if (s.number != troop.number) {
                s = Standing{};
                s.number = troop.number;
            }
            s.turns = s.column == troop.column && s.row == troop.row ? s.turns + 1 : 1;
            s.column = troop.column;
            s.row = troop.row;
            const int kind = std::clamp(GetThinkTargetKind(troop), 0, kKinds - 1);
            ++tally.troopTurns[kind];
            tally.idle[kind] += s.turns >= kIdleTurns ? 1 : 0;
            const bool aboard = troop.HasFlag(TROOP_FLAG_CARRIED) && troop.GetCarrier() != nullptr;
            if (aboard && !s.aboard) {
                s.carrierDomain = CarrierDomain(*troop.GetCarrier());
                s.boardColumn = troop.column;
                s.boardRow = troop.row;
            } else if (!aboard && s.aboard) {
                const bool away = HexDistance(s.boardColumn, s.boardRow, troop.column, troop.row) > 2;
                ++(away ? tally.trips : tally.shortTrips)[s.carrierDomain];
            }
            s.aboard = aboard;
            ReportStuckForFuel(camp, i, s);
        }
    }
}

/// Buildings that change hands to a camp, from one turn start to the next (a capture that only
/// wears a building's durability down is not counted), and among them the capitals the camps
/// had when the game began.
class BuildingWatch {
public:
    void Count(Tally& tally)
    {
        const KVWCGame& game = *g_game;
        if (m_owners.empty()) {
            for (int camp = 0; camp < kCampCount; ++camp) {
                const KVWCCamp& record = game.GetCamp(camp);
                if (record.participation != PARTICIPATION_NONE) {
                    m_capitals.push_back({record.capitalColumn, record.capitalRow});
                }
            }
        }
        m_owners.resize(game.GetBuildingCount(), 0);
        for (int b = 0; b < game.GetBuildingCount(); ++b) {
            const KVWCBuilding& building = game.GetBuilding(b);
            if (building.owner != m_owners[b] && building.owner >= 1 &&
                building.owner <= kCampCount && m_seen) {
                ++tally.captures;
                for (const KVWCHexPos& capital : m_capitals) {
                    tally.capitals +=
                        capital.column == building.column && capital.row == building.row ? 1 : 0;
                }
            }
            m_owners[b] = building.owner;
        }
        m_seen = true;
    }

private:
    std::vector<int> m_owners;
    std::vector<KVWCHexPos> m_capitals;
    bool m_seen = false;
};

Tally PlayOnce(const char* map, int turns, unsigned seed)
{
    Tally tally;
    wgtest::SelfPlayGame game;
    if (!game.SetUp(map, turns, seed)) {
        std::printf("%s does not set up\n", map);
        return tally;
    }
    std::vector<Standing> standing[kCampCount];
    g_stuckReports = 0;
    BuildingWatch watch;
    game.onTurn = [&](const wgtest::SelfPlayGame::Turn&) {
        watch.Count(tally);
        CountTurn(standing, tally);
        TraceTroops();
    };
    if (!game.Play(3600 * 1000)) {
        std::printf("%s seed %u HUNG\n", map, seed);
        g_game->ClearGame();
        return tally;
    }
    watch.Count(tally);
    tally.conquests = game.result == 1 || game.result == 2 ? 1 : 0;
    tally.games = 1;
    std::printf("%-15s seed %2u: ended %s at turn %3d, %3d buildings and %d capitals taken; "
                "trips sea %d/%d, air %d/%d, land %d/%d\n",
                map, seed, tally.conquests != 0 ? "by conquest" : "otherwise", game.lastTurn,
                tally.captures, tally.capitals, tally.trips[0], tally.shortTrips[0],
                tally.trips[1], tally.shortTrips[1], tally.trips[2], tally.shortTrips[2]);
    std::fflush(stdout);
    g_game->ClearGame();
    return tally;
}

void Print(const char* title, const Tally& t)
{
    long long all = 0;
    long long idle = 0;
    for (int k = 0; k < kKinds; ++k) {
        all += t.troopTurns[k];
        idle += t.idle[k];
    }
    std::printf("\n%s: %d games, %d by conquest; %d buildings and %d capitals taken\n", title,
                t.games, t.conquests, t.captures, t.capitals);
    std::printf("carrier trips with cargo (set down 3+ hexes away / nearer): sea %d/%d, air %d/%d, "
                "land %d/%d\n",
                t.trips[0], t.shortTrips[0], t.trips[1], t.shortTrips[1], t.trips[2],
                t.shortTrips[2]);
    std::printf("idle troop-turns: %lld of %lld (%.1f %%)\n  kind  troop-turns  idle  share\n",
                idle, all, all != 0 ? 100.0 * idle / all : 0.0);
    for (int k = 0; k < kKinds; ++k) {
        if (t.troopTurns[k] != 0) {
            std::printf("  %4d  %11lld  %5lld  %5.1f %%%s\n", k, t.troopTurns[k], t.idle[k],
                        100.0 * t.idle[k] / t.troopTurns[k],
                        t.idle[k] * 20 > t.troopTurns[k] ? "  over 5 %" : "");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int turns = argc > 1 ? std::atoi(argv[1]) : 100;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 3;
    std::vector<std::string> maps;
    for (int a = 3; a < argc; ++a) {
        maps.emplace_back(argv[a]);
    }
    if (maps.empty()) {
        maps = {"training.n7m", "fourseas.n7m", "eightcamps.n7m"};
    }
    if (!wgbench::StartGame("self_play_report")) {
        return 1;
    }
    Tally total;
    for (const std::string& map : maps) {
        Tally tally;
        for (int seed = 1; seed <= seeds; ++seed) {
            tally.Add(PlayOnce(map.c_str(), turns, static_cast<unsigned>(seed)));
        }
        Print(map.c_str(), tally);
        total.Add(tally);
    }
    Print("all maps", total);
    wgbench::EndGame();
    return 0;
}
