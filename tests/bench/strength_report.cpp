// How strong the computer camps are, run by hand: headless games in which one camp is played by a
// naive scripted player and the others by the computer, every camp of every map in turn, beside
// the same game with every camp computer-played. At the end the camps are ranked by capitals
// held, then buildings, then the value of their troops (out of play: last), each game's standings
// are printed, and the games in which the scripted camp ends last or out of play are counted.
//
// The scripted player: each troop attacks the nearest enemy it can reach and fire at, else heads
// for the nearest enemy capital (a capturing troop), capturable building or enemy troop; each
// production site buys the cheapest troop that can attack.
//
//   cd build/bin && ../wine-run ./strength_report.exe [turns] [first seed] [last seed] [map ...]
//
// Turns default to 100, seeds to 1 ... 3, maps to the three sample maps.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/evaluators.h"
#include "ai/hex_collectors.h"
#include "ai/think_action.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/shared_queries.h"
#include "rules/command_codes.h"
#include "rules/game_thread.h"
#include "rules/route_search.h"
#include "tests/bench/bench_game.h"
#include "tests/support/self_play.h"

namespace {

// Bounds the target class in both Attack and CanAttack: Attack skips a target whose class lies
// outside 0 to 7, and CanAttack reads attack values for those eight classes alone.
constexpr int kTargetClasses = 8;
// Points given to the far search in PlayScriptedTurn. They are far above what a troop spends in
// one turn, so Advance can measure a goal that lies many turns away.
constexpr int kFarReach = 10000;

// Builds and computes one route search for a troop. The caller owns the result and must keep it
// alive while an action holds the raw pointer. The options go in before Compute, which works from
// them, and MarkStoppable comes after it; only a careful search gets that step, so IsStoppable is
// asked of that kind alone.
std::unique_ptr<KVWCRouteSearch> Search(int camp, int troop, int points, bool careful)
{
    auto search = std::make_unique<KVWCRouteSearch>(camp, troop);
    search->movementPoints = points;
    if (careful) {
        search->markTroops = 1;
        search->secondPass = 1;
        search->minesBlock = 1;
    }
    search->Compute();
    if (careful) {
        search->MarkStoppable(false);
    }
    return search;
}

/// One troop of the scripted camp: fire at the nearest enemy it can, else go for the nearest
/// goal.
class NaiveAction : public KVWCThinkAction {
public:
    NaiveAction(int camp, int troop) : KVWCThinkAction(camp, troop, 0)
    {
        m_deferAllowed = 0;
        m_noTransport = 1;
    }

    // Sets no condition of its own, as PlayScriptedTurn has already passed over troops that are
    // off the map or cannot act.
    bool Test1() override { return true; }

    // Advance runs only when Attack gave no order, so a troop gets at most one of the two. The
    // action is marked finished either way, even when Advance finds no goal and the troop stays
    // where it is.
    void Perform() override
    {
        if (!Attack()) {
            Advance();
        }
        m_finished = 1;
    }

private:
    // Looks through every visible enemy troop for the nearest one that can be fired at, from the
    // present hex or after a move, and orders that attack. Returns false without giving an order
    // when the troop has no weapon or no target qualifies, which sends Perform on to Advance.
    bool Attack()
    {
        KVWCGame& game = *g_game;
        const KVWCTroop& troop = Troop();
        const KVWCWeapon* weapon = troop.GetWeapon();
        if (weapon == nullptr) {
            return false;
        }
        const int movePoints = troop.GetMovePoints();
        int bestDistance = INT_MAX;
        // The chosen attack: target owner and index, the hex to fire from and the weapon slot. The
        // five change together with bestDistance, so they describe one and the same target; owner
        // stays -1 until there is one.
        int owner = -1, index = -1, column = -1, row = -1, slot = -1;
        // The loop runs one past the last camp on purpose: kCampCount is itself a troop owner but
        // has no camp record. Hence the guard before GetCamp here, and the single troop array for
        // it below, where real camps have a second one at OWNER_SECOND + camp.
        for (int camp = 0; camp <= kCampCount; ++camp) {
            if (camp == m_camp || game.IsFriendlyCamp(m_camp, camp) ||
                (camp < kCampCount && game.GetCamp(camp).participation == 0)) {
                continue;
            }
            for (int array = 0; array < (camp < kCampCount ? 2 : 1); ++array) {
                const int targetOwner = array == 0 ? camp : OWNER_SECOND + camp;
                for (int i = 0; i < game.GetTroopCount(targetOwner); ++i) {
                    const KVWCTroop& target = game.GetTroop(targetOwner, i);
                    const KVWCWeapon* targetWeapon = target.GetWeapon();
                    if (!target.IsOnMap() || targetWeapon == nullptr ||
                        !game.CanCampSeeTroop(m_camp, targetOwner, i)) {
                        continue;
                    }
                    const int w = targetWeapon->GetTargetClass();
                    const int x = HexDistance(troop.column, troop.row, target.column, target.row);
                    // Distance is compared before anything costly is done. The test is strict, so
                    // of two targets equally far away the one found first is kept, and the class
                    // check keeps w within the weapon tables.
                    if (w < 0 || w >= kTargetClasses || x >= bestDistance) {
                        continue;
                    }
                    KVWCExchange exchange{};
                    // RateExchange reports its choice of slot through s; a value still below zero
                    // means that no slot serves for this target.
                    int s = -1;
                    // Firing without a move is tried first. When it works the firing hex is the
                    // troop's own, and the route scan further down is skipped for this target.
                    const int inPlace = troop.GetMaxRangeAgainst(w, false, 0, 0);
                    if (inPlace > 0 && inPlace >= x) {
                        RateExchange(m_camp, m_troop, targetOwner, i, x, false, s, exchange);
                        if (s >= 0) {
                            bestDistance = x;
                            owner = targetOwner, index = i, slot = s;
                            column = troop.column, row = troop.row;
                            continue;
                        }
                    }
                    const int r = troop.GetMaxRangeAgainst(w, true, 0, 0);
                    // A cheap bound before the route scan. With 4 move points and a range of 2, a
                    // target 7 hexes away is dropped because 4 + 2 < 7, while one 6 hexes away
                    // goes on to the scan.
                    if (r <= 0 || movePoints + r < x) {
                        continue;
                    }
                    // Rated at the full range r, since the hex to fire from is not known yet.
                    RateExchange(m_camp, m_troop, targetOwner, i, r, true, s, exchange);
                    if (s < 0) {
                        continue;
                    }
                    // The nearest hex by route from which the target is in reach.
                    KVWCRouteHexCollector reach(*m_searchA);
                    reach.limit = movePoints;
                    reach.Scan(troop.column, troop.row, movePoints);
                    const ScanResultList& hexes = reach.GetResults();
                    int bestRoute = INT_MAX;
                    for (int h = 0; h < hexes.GetCount(); ++h) {
                        const int c = hexes[h].GetColumn();
                        const int rr = hexes[h].GetRow();
                        const int route = m_searchA->GetDistance(c, rr);
                        const int d = HexDistance(c, rr, target.column, target.row);
                        // A negative route means the hex cannot be reached. The hex must also
                        // allow a stop, and d >= 1 rules out the target's own hex. Among equal
                        // routes the first one scanned stays.
                        if (route >= 0 && route <= movePoints && route < bestRoute && d >= 1 &&
                            d <= r && m_searchA->IsStoppable(c, rr)) {
                            // Overwriting column and row here does not spoil an earlier choice:
                            // they change only when bestRoute is set, and then the rest of the
                            // choice is replaced just below as well.
                            bestRoute = route;
                            column = c, row = rr;
                        }
                    }
                    if (bestRoute != INT_MAX) {
                        bestDistance = x;
                        owner = targetOwner, index = i, slot = s;
                    }
                }
            }
        }
        if (owner < 0) {
            return false;
        }
        OrderAttack(owner, index, column, row, slot);
        return true;
    }

    // Picks a goal and orders a move toward it. Goals are tried in tiers, and a later tier is
    // entered only while goal.column is still -1. If no tier yields a reachable hex, no order is
    // given.
    void Advance()
    {
        KVWCGame& game = *g_game;
        const KVWCTroop& troop = Troop();
        const KVWCWeapon* weapon = troop.GetWeapon();
        if (weapon == nullptr) {
            return;
        }
        const bool captures = (weapon->flags & WEAPON_FLAG_CAPTURE) != 0;
        KVWCHexPos goal{-1, -1};
        int best = INT_MAX;
        // Takes a hex as the goal if it is closer than the best so far. Distances come from the
        // far search, not from straight hex counts, so a hex with no route (negative distance) is
        // refused and a detour counts at its real length.
        auto consider = [&](int column, int row) {
            const int d = m_searchC->GetDistance(column, row);
            if (d >= 0 && d < best) {
                best = d;
                goal = {column, row};
            }
        };
        if (captures) {
            for (int camp = 0; camp < kCampCount; ++camp) {
                const KVWCCamp& record = game.GetCamp(camp);
                if (camp != m_camp && record.participation != 0 && record.IsInPlay() &&
                    !game.IsFriendlyCamp(m_camp, camp) &&
                    game.CanCapture(m_camp, m_troop, record.capitalColumn, record.capitalRow,
                                    false)) {
                    consider(record.capitalColumn, record.capitalRow);
                }
            }
            for (int b = 0; b < game.GetBuildingCount() && goal.column < 0; ++b) {
                const KVWCBuilding& building = game.GetBuilding(b);
                if (building.owner != m_camp + 1 &&
                    game.CanCapture(m_camp, m_troop, building.column, building.row, false)) {
                    consider(building.column, building.row);
                }
            }
        }
        for (int camp = 0; camp <= kCampCount && goal.column < 0; ++camp) {
            if (camp == m_camp || game.IsFriendlyCamp(m_camp, camp)) {
                continue;
            }
            for (int i = 0; i < game.GetTroopCount(camp); ++i) {
                const KVWCTroop& target = game.GetTroop(camp, i);
                // The scripted player gets no hidden knowledge: a troop its camp cannot see is not
                // a goal, by the same test that Attack uses.
                if (target.IsOnMap() && game.CanCampSeeTroop(m_camp, camp, i)) {
                    consider(target.column, target.row);
                }
            }
        }
        // The last resort, open to troops that cannot capture as well: march on an enemy capital.
        // CanCapture is not asked here, so with no enemy in sight the troop still heads for the
        // enemy.
        for (int camp = 0; camp < kCampCount && goal.column < 0; ++camp) {
            const KVWCCamp& record = game.GetCamp(camp);
            if (camp != m_camp && record.participation != 0 && record.IsInPlay() &&
                !game.IsFriendlyCamp(m_camp, camp)) {
                consider(record.capitalColumn, record.capitalRow);
            }
        }
        if (goal.column >= 0) {
            MoveToward(goal.column, goal.row, captures ? THINK_MOVE_CAPTURE : THINK_MOVE_PLAIN, 0,
                       0);
        }
    }
};

/// The scripted camp's action phase: every troop once, in index order.
void PlayScriptedTurn(int camp)
{
    KVWCGame& game = *g_game;
    // The count is read again on each pass because an order can change the troop arrays, and the
    // game may end in the middle of the phase.
    for (int i = 0; i < game.GetTroopCount(camp) && !game.IsGameOver(); ++i) {
        if (!game.GetTroop(camp, i).IsOnMap() || !game.CanTroopAct(camp, i, false)) {
            continue;
        }
        const int fuel = game.GetTroop(camp, i).fuel;
        // Both searches are built anew for each troop, since the troops before it may have moved
        // or been destroyed. The first is the careful one that Attack uses for firing hexes, the
        // second the far one that Advance measures goals with. They are declared before the action
        // and so outlive it.
        auto a = Search(camp, i, fuel, true);
        auto c = Search(camp, i, kFarReach, false);
        NaiveAction action(camp, i);
        action.SetSearches(a.get(), nullptr, c.get());
        action.Execute();
    }
}

// One positive attack value, in one slot the weapon has, against one target class is enough. This
// keeps unarmed troops, however cheap, out of BuyScripted.
bool CanAttack(const KVWCWeapon& weapon)
{
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (!weapon.HasSlot(s)) {
            continue;
        }
        for (int c = 0; c < kTargetClasses; ++c) {
            if (weapon.GetSlotAttack(s, c) > 0) {
                return true;
            }
        }
    }
    return false;
}

/// The scripted camp's production: at every site, the cheapest producible troop that attacks.
void BuyScripted(int camp)
{
    KVWCGame& game = *g_game;
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    for (int b = 0; b < game.GetBuildingCount(); ++b) {
        // A copy, not a reference, so the position used for CreateTroop does not depend on what
        // the calls in between do to the building list.
        const KVWCBuilding building = game.GetBuilding(b);
        // Owners are stored as camp + 1: a building of camp 2 has owner 3.
        if (building.owner != camp + 1) {
            continue;
        }
        // One bit per domain that can be produced here. With a mask of 6 (binary 110), a weapon of
        // domain 1 passes, as 6 >> 1 & 1 is 1, and one of domain 0 does not. The check against
        // LAYER_COUNT stands before the shift to keep the shift count in range.
        const int mask = game.CanProduceAt(building.column, building.row, camp, true, false);
        int cheapest = -1;
        int price = INT_MAX;
        for (int id = 0; id < kUserWeaponFirst; ++id) {
            const KVWCWeapon* weapon = game.GetWeapon(id);
            if (weapon == nullptr || weapon->present != 1 ||
                (weapon->flags & WEAPON_FLAG_PRODUCIBLE) == 0 || weapon->domain >= LAYER_COUNT ||
                (mask >> weapon->domain & 1) == 0 ||
                !game.GetCampProductionType(camp).HasWeapon(id) || !CanAttack(*weapon) ||
                (!stowage && game.IsStackSlotUsed(building.column, building.row, weapon->domain))) {
                continue;
            }
            const int p =
                GetProductionPrice(*weapon, game.GetCamp(camp), weapon->members, weapon->members);
            // Strictly cheaper, so at equal prices the lowest weapon id wins. The price is that of
            // a troop at full strength, which is also what CreateTroop is asked for.
            if (p < price) {
                price = p;
                cheapest = id;
            }
        }
        if (cheapest >= 0) {
            game.CreateTroop(building.column, building.row, camp, cheapest,
                             game.GetWeapon(cheapest)->members, stowage, -1);
        }
    }
}

// What a camp holds at the end of a game. Rank adds to the counts, so it must be given fresh,
// zeroed entries.
struct Standing {
    bool inPlay = false;
    int capitals = 0;
    int buildings = 0;
    long long value = 0;
};

/// The camps taking part, best first, with their standings in @p standing; @p capitals are the
/// camps' capitals when the game began.
std::vector<int> Rank(const std::vector<KVWCHexPos>& capitals, Standing (&standing)[kCampCount])
{
    const KVWCGame& game = *g_game;
    std::vector<int> camps;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (record.participation == PARTICIPATION_NONE) {
            continue;
        }
        camps.push_back(camp);
        standing[camp].inPlay = record.IsInPlay() && (record.status < 111 || record.status > 113);
        for (int i = 0; i < game.GetTroopCount(camp); ++i) {
            const KVWCTroop& troop = game.GetTroop(camp, i);
            if (troop.IsOnMap() && troop.GetWeapon() != nullptr) {
                // Widened before the multiplication, so that neither the product nor the sum is
                // held to the range of int.
                standing[camp].value +=
                    static_cast<long long>(troop.CountMembers()) * troop.GetWeapon()->price;
            }
        }
    }
    for (int b = 0; b < game.GetBuildingCount(); ++b) {
        const KVWCBuilding& building = game.GetBuilding(b);
        // Back from the stored owner to a camp index: 3 becomes 2, and 0 becomes -1, which the
        // next test drops.
        const int owner = building.owner - 1;
        if (owner < 0 || owner >= kCampCount || !building.IsIntact()) {
            continue;
        }
        ++standing[owner].buildings;
        // A capital counts for whoever holds its building now. A camp that kept its own and took
        // one other has 2, and a camp that lost its own may have 0.
        for (const KVWCHexPos& capital : capitals) {
            standing[owner].capitals +=
                capital.column == building.column && capital.row == building.row ? 1 : 0;
        }
    }
    // Needs the finished totals, hence a pass of its own before the sort: a camp left with neither
    // buildings nor troop value is out of play, whatever its record says.
    for (int camp : camps) {
        Standing& s = standing[camp];
        s.inPlay = s.inPlay && (s.buildings > 0 || s.value > 0);
    }
    // The keys are compared in turn, and a later one matters only when those before it are equal:
    // 2 capitals and 5 buildings beat 1 capital and 9 buildings. Camps equal in everything stay in
    // index order, because the sort is stable.
    std::stable_sort(camps.begin(), camps.end(), [&](int a, int b) {
        const Standing& x = standing[a];
        const Standing& y = standing[b];
        if (x.inPlay != y.inPlay) {
            return x.inPlay;
        }
        if (x.capitals != y.capitals) {
            return x.capitals > y.capitals;
        }
        if (x.buildings != y.buildings) {
            return x.buildings > y.buildings;
        }
        return x.value > y.value;
    });
    return camps;
}

struct Outcome {
    std::vector<int> ranking; ///< best first; empty when the game did not play
    // Indexed by camp number, not by place in the ranking.
    Standing standing[kCampCount];
};

/// Plays one game with @p scripted (-1: none) played by the script; the ranking at the end.
Outcome PlayOnce(const char* map, int turns, unsigned seed, int scripted)
{
    Outcome outcome;
    wgtest::SelfPlayGame game;
    if (!game.SetUp(map, turns, seed)) {
        std::printf("%s does not set up\n", map);
        return outcome;
    }
    KVWCGame& g = *g_game;
    if (scripted >= 0) {
        // Makes the game wait for a player's signals in this camp's phases; the refresh handler
        // below gives them. It must come after SetUp, which prepares the camps, and before Play.
        g.GetCamp(scripted).participation = PARTICIPATION_PERSON;
    }
    std::vector<KVWCHexPos> capitals;
    game.onTurn = [&](const wgtest::SelfPlayGame::Turn&) {
        // Only the first turn fills the list. Later turns leave it alone, so that Rank counts the
        // capitals of the beginning even after one has changed hands.
        if (!capitals.empty()) {
            return;
        }
        for (int camp = 0; camp < kCampCount; ++camp) {
            const KVWCCamp& record = g.GetCamp(camp);
            if (record.participation != PARTICIPATION_NONE) {
                capitals.push_back({record.capitalColumn, record.capitalRow});
            }
        }
    };
    // Guards against re-entry: the orders of the scripted turn can raise refreshes themselves, and
    // without this flag such a refresh could start the same phase again from inside it.
    bool busy = false;
    game.onAnyRefresh = [&](KVWCRefresh what) {
        const KVWCGameProgress& progress = g.GetProgress();
        if (busy || what != REFRESH_PHASE_STATE || scripted < 0 || !g.IsUiPhaseWaitPending() ||
            progress.actingCamp != scripted) {
            return;
        }
        busy = true;
        if (progress.phase == PHASE_ACTION) {
            PlayScriptedTurn(scripted);
            // The signal comes after all orders of the phase, for it lets the game move on.
            // Without it the game would go on waiting for this camp.
            g.SignalActionPhaseDone(1);
        } else if (progress.phase == PHASE_PRODUCTION) {
            BuyScripted(scripted);
            g.SignalProductionPhaseDone(1);
        }
        busy = false;
    };
    // A game that does not end within the limit is cleared and returned with an empty ranking, so
    // main leaves it out of the totals.
    if (!game.Play(3600 * 1000)) {
        std::printf("%s seed %u HUNG\n", map, seed);
        g.ClearGame();
        return outcome;
    }
    // Must come before ClearGame, because Rank reads the camps, troops and buildings of the
    // running game.
    outcome.ranking = Rank(capitals, outcome.standing);
    if (scripted >= 0) {
        const wgtest::SelfPlayCamp& camp = game.camps[scripted];
        std::printf("  scripted camp %d: %d fights, %d buildings taken, %d produced, %d troops and "
                    "%d buildings at the end (turn %d)\n",
                    scripted, camp.fights, camp.captures, camp.produced, camp.troops,
                    camp.buildings, game.lastTurn);
    }
    // Capitals / buildings / troops' value of every camp, best first; "out" for a camp out of play.
    std::printf("  %s:", scripted >= 0 ? "with the script" : "all computer");
    for (int camp : outcome.ranking) {
        const Standing& s = outcome.standing[camp];
        std::printf(" %d%s %d/%d/%lld%s", camp, camp == scripted ? "*" : "", s.capitals,
                    s.buildings, s.value, s.inPlay ? "" : " out");
    }
    std::printf("\n");
    g.ClearGame();
    return outcome;
}

// Zero-based place, or -1 if the camp is not in the ranking. In the ranking 3, 0, 2 camp 0 has
// place 1, which main prints as 2.
int PlaceOf(const std::vector<int>& ranking, int camp)
{
    const auto it = std::find(ranking.begin(), ranking.end(), camp);
    return it == ranking.end() ? -1 : static_cast<int>(it - ranking.begin());
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments go by position, so map names can be given only after all three numbers. Both
    // seeds are included in the range.
    const int turns = argc > 1 ? std::atoi(argv[1]) : 100;
    const int firstSeed = argc > 2 ? std::atoi(argv[2]) : 1;
    const int lastSeed = argc > 3 ? std::atoi(argv[3]) : 3;
    std::vector<std::string> maps;
    for (int a = 4; a < argc; ++a) {
        maps.emplace_back(argv[a]);
    }
    if (maps.empty()) {
        maps = {"training.n7m", "fourseas.n7m", "eightcamps.n7m"};
    }
    if (!wgbench::StartGame("strength_report")) {
        return 1;
    }
    int games = 0, scriptedLast = 0, scriptedFirst = 0, computerLast = 0, computerFirst = 0;
    int scriptedOut = 0, computerOut = 0;
    for (const std::string& map : maps) {
        for (int seed = firstSeed; seed <= lastSeed; ++seed) {
            // The all-computer game is played once per map and seed and serves as the yardstick
            // for each scripted game after it. For a map with 8 camps that makes 1 + 8 = 9 games
            // per seed, or 27 for three seeds. If it fails, its ranking is empty and the seats are
            // skipped.
            const Outcome computer =
                PlayOnce(map.c_str(), turns, static_cast<unsigned>(seed), -1);
            for (size_t seat = 0; seat < computer.ranking.size(); ++seat) {
                const int camp = computer.ranking[seat];
                const Outcome scripted =
                    PlayOnce(map.c_str(), turns, static_cast<unsigned>(seed), camp);
                if (scripted.ranking.empty()) {
                    continue;
                }
                // Serves for both games: a camp changed to a person still takes part, so the two
                // rankings have the same length.
                const int n = static_cast<int>(scripted.ranking.size());
                const int place = PlaceOf(scripted.ranking, camp);
                const int computerPlace = PlaceOf(computer.ranking, camp);
                // Out of play counts with last: the game ends when the script's camp is out.
                const bool out = !scripted.standing[camp].inPlay;
                const bool computerOutHere = !computer.standing[camp].inPlay;
                ++games;
                // Being last and being out are joined because several camps can be out at once:
                // with two of four out, the better one has place 2, not 3, yet counts as last.
                scriptedLast += place == n - 1 || out ? 1 : 0;
                scriptedFirst += place == 0 ? 1 : 0;
                scriptedOut += out ? 1 : 0;
                computerLast += computerPlace == n - 1 || computerOutHere ? 1 : 0;
                computerFirst += computerPlace == 0 ? 1 : 0;
                computerOut += computerOutHere ? 1 : 0;
                std::printf("%-15s seed %2d camp %d: scripted %d of %d%s, computer in its seat %d "
                            "of %d%s\n",
                            map.c_str(), seed, camp, place + 1, n, out ? " (out)" : "",
                            computerPlace + 1, n, computerOutHere ? " (out)" : "");
                // Shows each result at once, even when the output goes to a file, as a full run
                // takes long.
                std::fflush(stdout);
            }
        }
    }
    // The computer's tallies grow in the same pass as the scripted ones, so both are out of the
    // same number of games. With no game counted the percentage is given as 0 instead of dividing
    // by zero.
    std::printf("\n%d games: the scripted camp last or out of play in %d (%.0f %%; out in %d), "
                "first in %d; the computer in the same seat last or out in %d (out in %d), first "
                "in %d\n",
                games, scriptedLast, games != 0 ? 100.0 * scriptedLast / games : 0.0, scriptedOut,
                scriptedFirst, computerLast, computerOut, computerFirst);
    wgbench::EndGame();
    return 0;
}
