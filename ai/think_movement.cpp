/// @file
/// Movement, supply and finishing operations of the think actions: the fast-move test, the
/// trimming of a goal along a path, the service stage and the way back of air troops, the road
/// test, the step toward a distant point, target camps and open buildings, parking, the choice of
/// a gathering area, the carried air troop's precondition and the finish of a move.
#include <algorithm>

#include "ai/ai_maps.h"
#include "ai/area_map.h"
#include "ai/hex_collectors.h"
#include "ai/target_scanners.h"
#include "ai/think_action.h"
#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "ai/troop_probes.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"

// Answers the questions a think action asks before it commits a troop: how far along a path it
// should go, whether an air troop can still get back to a service, and where it may park or
// gather. Most answers come from a route search the action already holds; a way back is measured
// by a fresh search from the hex in question. The service stage is shared state without a record
// of its troop, so UpdateServiceStage must run for the same troop before CanReachService, or the
// methods built on it, are asked. Stage 0 makes CanReachService accept every hex.
int g_thinkServiceStage = 0;

namespace {

/// Whether the building accepts the unit class for production (the services of the camp).
bool ProducesFor(const KVWCBuilding& building, int camp, int unitClass)
{
    return building.CanProduce(camp, unitClass);
}

/// Whether a terrain record's production set holds the unit class.
bool TerrainProduces(const KVWCTerrain* terrain, int unitClass)
{
    // Unit class 3 tests the bit of value 8. A null terrain counts as producing nothing, so
    // callers may pass a lookup result on without testing it.
    return terrain != nullptr && (terrain->sets[TERRAIN_SET_PRODUCE] & (1u << unitClass)) != 0;
}

/// Selection sort by the score (unsigned), the later item first among equal scores.
void SortByDistance(std::vector<KVWCScanResult>& items)
{
    // The bound is written as i + 1 so that an empty list does not wrap the unsigned size. The
    // unsigned compare puts negative scores last. Because items are swapped and not shifted, three
    // equal items a, b, c come out as c, a, b; a library sort would order ties differently and so
    // change which one callers try first.
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        size_t best = i;
        for (size_t k = i + 1; k < items.size(); ++k) {
            if (static_cast<uint32_t>(items[k].score) <= static_cast<uint32_t>(items[best].score)) {
                best = k;
            }
        }
        std::swap(items[i], items[best]);
    }
}

} // namespace

// The stored key is the building index plus one, so a key of 0 gives -1. Callers must check the
// result against both 0 and the building count before using it as an index.
int HomeBuildingOf(const KVWCTroop& troop)
{
    return static_cast<int>(troop.pendingMoveKey) - 1;
}

// ---- Fast moves and trimmed goals ---------------------------------------------------------------

bool KVWCThinkAction::IsFastMoveWorth(int column, int row) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (game.GetRuleOption(RULE_FAST_MOVE) == 0 || weapon == nullptr || m_searchA == nullptr ||
        troop.pack >= kWeaponPackCount) {
        return false;
    }
    const int a = m_searchA->GetDistance(column, row);
    // The distance is counted twice, and a third of the pack's full fuel must still remain. With
    // 60 in the tank and a full load of 60, a distance of 20 leaves 20 and passes, while 21 leaves
    // 18 and fails. A negative distance means the hex is not reached.
    if (a < 0 || troop.fuel - 2 * a < weapon->packs[troop.pack].fuel / 3) {
        return false;
    }
    if (!TerrainProduces(game.GetTerrain(game.GetEffectiveTerrain(column, row)),
                         weapon->GetUnitClass())) {
        return false;
    }
    return troop.GetMovePoints() < troop.GetHalfMovePoints();
}

// Walks the path from its start and moves the goal forward hex by hex until a closed hex, an
// unseen hex or the budget ends the walk. The goal is left as it was when no path can be built,
// and becomes -1, -1 when the very first hex is closed, so callers must test for both.
void KVWCThinkAction::TrimPathGoal(const KVWCRouteSearch& search, int budget, int fastBudget,
                                   int& column, int& row) const
{
    const KVWCGame& game = *g_game;
    std::vector<KVWCHexPos> path;
    std::vector<int> costs; // read in the pass the path follows
    if (!search.BuildPath(column, row, path, -1, &costs) || path.empty()) {
        return;
    }
    const KVWCAiMaps* maps = game.GetAiMaps();
    auto open = [&](const KVWCHexPos& hex) {
        return maps == nullptr || maps->IsInMovementSet(hex.column, hex.row);
    };
    const KVWCSightMap* sight = game.FindSightMap();
    auto seen = [&](const KVWCHexPos& hex) {
        // m_sightLayers is a bit mask over six layers, and a hex counts as seen only when every
        // selected layer is seen: mask 5 asks for layers 0 and 2. An empty mask or a missing sight
        // map turns the test off.
        if (m_sightLayers == 0 || sight == nullptr) {
            return true;
        }
        for (int layer = 0; layer < 6; ++layer) {
            if ((m_sightLayers & (1u << layer)) != 0 &&
                !sight->IsSeenBy(m_camp, hex.column, hex.row, layer)) {
                return false;
            }
        }
        return true;
    };
    if (!open(path.front())) {
        column = row = -1;
        return;
    }
    // The goal starts on the first hex, which makes that hex the least this method returns: if
    // even its cost is over the budget, it is still the result.
    KVWCHexPos goal = path.front();
    KVWCHexPos before = goal;
    KVWCHexPos beforeThat = goal;
    bool byBudgetOrEnd = true;
    const bool fastRule = game.GetRuleOption(RULE_FAST_MOVE) != 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const KVWCHexPos& hex = path[i];
        if (!open(hex)) {
            byBudgetOrEnd = false;
            break;
        }
        if (!seen(hex)) {
            // Falls back two hexes behind the last accepted one, to keep a distance from the
            // unseen ground. With hexes p0, p1, p2 accepted and p3 unseen, the goal becomes p0. A
            // closed hex at p3 would leave the goal at p2.
            goal = beforeThat;
            byBudgetOrEnd = false;
            break;
        }
        const int distance = costs[i];
        if (distance > budget &&
            !(i == 0 && fastRule && budget < fastBudget && distance <= fastBudget)) {
            break;
        }
        // These three assignments must stay in this order, oldest first, or the two remembered
        // hexes would both take the newer value.
        beforeThat = before;
        before = goal;
        goal = hex;
    }
    if (byBudgetOrEnd && m_sightLayers != 0 && !seen(goal)) {
        goal = before;
    }
    column = goal.column;
    row = goal.row;
}

// ---- Service stage and the way back -------------------------------------------------------------

void UpdateServiceStage(int camp, int troop, const KVWCRouteSearch& search)
{
    const KVWCGame& game = *g_game;
    g_thinkServiceStage = 0;
    const KVWCTroop& record = game.GetTroop(camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() > LAYER_LOW) {
        return;
    }
    const int unitClass = weapon->GetUnitClass();
    // The search goes only as far as the nearest producing building: most rows ask nothing else
    // of it.
    std::vector<KVWCHexPos> producers;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        if (ProducesFor(building, camp, unitClass)) {
            producers.push_back({building.column, building.row});
        }
    }
    if (search.FindNearestReached(producers) >= 0) {
        g_thinkServiceStage = 1;
        return;
    }
    bool serves = false;
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        const KVWCTroop& other = game.GetTroop(camp, i);
        if (i == troop || !other.IsOnMap() || other.HasFlag(TROOP_FLAG_ACTED) ||
            search.GetDistance(other.column, other.row) < 0) {
            continue;
        }
        if (other.CanCarry(camp, troop) && other.GetSupplyCargo() > 0) {
            g_thinkServiceStage = 2;
            return;
        }
        // Only remembered here and not returned at once, because a troop later in the list may
        // still be a carrier with supplies, which gives the better stage 2.
        serves = serves || other.CanServe(camp, troop, record.column, record.row);
    }
    if (serves) {
        g_thinkServiceStage = 3;
    }
}

int DistanceWithin(const KVWCRouteSearch& search, int column, int row, int limit)
{
    // The straight distance is tested first to spare the route query for far hexes. With a limit
    // of 8, a route of 8 is returned as 8 and one of 9 as -1, so callers cannot tell too far from
    // unreachable.
    if (HexDistance(search.GetOriginColumn(), search.GetOriginRow(), column, row) > limit) {
        return -1;
    }
    const int distance = search.GetDistance(column, row);
    return distance <= limit ? distance : -1;
}

// Decides whether a troop standing on the given hex with fuelLeft could still get to a service.
// The checks run from special to general: the carried partner's target, the leader it follows, its
// home building, then the services of the current stage. It runs a full route search per call, so
// callers should do their cheap tests first.
bool KVWCThinkAction::CanReachService(int column, int row, int fuelLeft) const
{
    const KVWCGame& game = *g_game;
    if (g_thinkServiceStage == 0) {
        return true;
    }
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const int unitClass = weapon->GetUnitClass();
    // A carrier passes here without any count of fuel or distance when its partner's target is an
    // intact, unowned building whose terrain produces the carrier's class. The partner's field
    // holds the building index plus one, hence the subtraction and the range check.
    if (troop.HasFlag(TROOP_FLAG_CARRYING) &&
        GetThinkTargetKind(troop) == THINK_KIND_CARRY_INFANTRY) {
        const int partnerIndex = GetThinkTargetField(troop, THINK_TARGET_INDEX);
        if (partnerIndex >= 0 && partnerIndex < kTroopArraySize) {
            const KVWCTroop& partner = game.GetTroop(m_camp, partnerIndex);
            const int building = GetThinkTargetField(partner, THINK_TARGET_EXTRA2) - 1;
            if (GetThinkTargetKind(partner) == 4 && building >= 0 &&
                building < game.GetBuildingCount()) {
                const KVWCBuilding& b = game.GetBuilding(building);
                if (b.owner == 0 && b.IsIntact() &&
                    TerrainProduces(game.GetTerrain(b.kind), unitClass)) {
                    return true;
                }
            }
        }
    }
    // The search starts at the hex asked about and not where the troop stands now, so the origin
    // must be set before Compute. Fuel below zero is clamped so that it is not handed over as
    // movement points.
    KVWCRouteSearch back(m_camp, m_troop);
    back.SetOrigin(column, row);
    back.movementPoints = std::max(0, fuelLeft);
    back.Compute();
    const int follow = troop.GetFollowTarget();
    if (follow >= 0 && follow < kTroopArraySize) {
        const KVWCTroop& leader = game.GetTroop(m_camp, follow);
        if (leader.IsOnMap() && !leader.HasFlag(TROOP_FLAG_ACTED) &&
            leader.CanCarry(m_camp, m_troop) && leader.GetSupplyCargo() > 0) {
            const int l = back.GetDistance(leader.column, leader.row);
            // A usable leader settles the answer alone, also when it is no: home and other
            // services are not tried after it. Half the leader's move points are added as a
            // reserve, since it may move on. At distance 6 with 9 move points, 6 + 4 = 10 fuel is
            // needed.
            return l >= 0 && fuelLeft >= l + leader.GetMovePoints() / 2;
        }
    }
    const int home = HomeBuildingOf(troop);
    if (home >= 0 && home < game.GetBuildingCount()) {
        const KVWCBuilding& b = game.GetBuilding(home);
        const int d = back.GetDistance(b.column, b.row);
        // The home building is tried at any stage other than 0, and can only give a yes. If it is
        // too far or does not produce the class, the search goes on below.
        if (d >= 0 && d <= fuelLeft && ProducesFor(b, m_camp, unitClass)) {
            return true;
        }
    }
    // At stage 1 only buildings count. The answer is final here, so a supply carrier within reach
    // does not help at this stage.
    if (g_thinkServiceStage == 1) {
        for (int i = 0; i < game.GetBuildingCount(); ++i) {
            const KVWCBuilding& b = game.GetBuilding(i);
            const int d = back.GetDistance(b.column, b.row);
            if (d >= 0 && d <= fuelLeft && ProducesFor(b, m_camp, unitClass)) {
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& other = game.GetTroop(m_camp, i);
        if (i == m_troop || !other.IsOnMap() || other.HasFlag(TROOP_FLAG_ACTED)) {
            continue;
        }
        const int o = back.GetDistance(other.column, other.row);
        // The same reserve as for the leader: half of the other troop's move points on top of the
        // distance, rounded down.
        if (o < 0 || fuelLeft < o + other.GetMovePoints() / 2) {
            continue;
        }
        if (g_thinkServiceStage == 2 ? other.CanCarry(m_camp, m_troop) && other.GetSupplyCargo() > 0
                                     : other.CanServe(m_camp, m_troop, column, row)) {
            return true;
        }
    }
    return false;
}

bool KVWCThinkAction::CanFlyOn() const
{
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() > LAYER_LOW ||
        troop.HasFlag(TROOP_FLAG_CARRIED)) {
        return true;
    }
    // A hop to a hex beside, from which the way back is at most one longer. The rules charge
    // even the shortest move aloft a share of the move value: a guard one hex from its post with
    // its way home counted in route points alone would fly there and be left without it.
    const int hop = std::max(1, g_game->FuelUsePerTurn(troop));
    // Asked for the present hex with the hop and one more point already taken off. With 30 fuel
    // and a use of 5 per turn, the way back must fit into 24. The lower bound of 1 keeps a charge
    // even where the use per turn is 0.
    return CanReachService(troop.column, troop.row, troop.fuel - hop - 1);
}

// Replaces a goal that leaves no way back by the farthest hex on the same path that does leave
// one. The goal is changed only when true is returned.
bool KVWCThinkAction::ShortenToTheWayBack(int points, int& column, int& row) const
{
    if (m_searchA == nullptr) {
        return false;
    }
    const KVWCTroop& troop = Troop();
    std::vector<KVWCHexPos> path;
    std::vector<int> costs;
    if (!m_searchA->BuildPath(column, row, path, -1, &costs)) {
        return false;
    }
    // Runs from the far end, so the first hit is the farthest. With 10 points and costs 4, 8, 12,
    // the hex at 12 is skipped, the one at 8 is tried with the fuel less 8, then the one at 4. The
    // cheap tests come first because CanReachService computes a new route search for each hex.
    for (size_t i = path.size(); i-- > 0;) {
        const KVWCHexPos& hex = path[i];
        const int distance = costs[i];
        if (distance <= 0 || distance > points || (hex.column == column && hex.row == row) ||
            (hex.column == troop.column && hex.row == troop.row) ||
            !m_searchA->IsStoppable(hex.column, hex.row)) {
            continue;
        }
        if (CanReachService(hex.column, hex.row, troop.fuel - distance)) {
            column = hex.column;
            row = hex.row;
            return true;
        }
    }
    return false;
}

// ---- Roads and points ---------------------------------------------------------------------------

bool KVWCThinkAction::NeedsRoadOnPath(int column, int row) const
{
    const KVWCGame& game = *g_game;
    // For kind 1 only goals in the camp's own territory are examined, and for kind 2 goals in
    // territory relation B are left out. Other kinds are examined wherever the goal lies.
    if ((m_kind == 1 && !game.IsOwnTerritory(m_camp, column, row)) ||
        (m_kind == 2 && game.IsTerritoryRelationB(m_camp, column, row)) || m_searchA == nullptr) {
        return false;
    }
    std::vector<KVWCHexPos> path;
    m_searchA->BuildPath(column, row, path);
    const KVWCTroop& troop = Troop();
    // Gaps are tested between neighbouring pairs, so the walk begins with the troop's own hex;
    // otherwise a gap in the first step would go unnoticed.
    KVWCHexPos from{troop.column, troop.row};
    for (const KVWCHexPos& hex : path) {
        if (game.IsRoadGap(from.column, from.row, hex.column, hex.row)) {
            return true;
        }
        from = hex;
    }
    return false;
}

// Returns -1, -1 when no step is possible, but the troop's own hex when the drawn step would not
// bring it nearer to the given camp. Callers must keep the two apart. A negative camp turns the
// nearness test off.
KVWCHexPos KVWCThinkAction::StepTowardPoint(const KVWCRouteSearch& search, int troop, int column,
                                            int row, int camp) const
{
    KVWCGame& game = *g_game;
    const KVWCTroop& record = game.GetTroop(m_camp, troop);
    const int movePoints = record.GetMovePoints();
    if (movePoints <= 0) {
        return {-1, -1};
    }
    std::vector<KVWCHexPos> path;
    std::vector<int> costs;
    search.BuildPath(column, row, path, -1, &costs);
    KVWCHexPos last{-1, -1};
    int n = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // Stops at the first hex beyond the move points. With costs 3, 6, 9 and 7 points, the walk
        // ends on the second hex with n = 2, and that count then serves as the range of the
        // ranker's scan around it.
        if (costs[i] < 0 || costs[i] > movePoints) {
            break;
        }
        last = path[i];
        ++n;
    }
    if (n == 0) {
        return {-1, -1};
    }
    KVWCRouteCostRanker ranker(search, movePoints);
    ranker.Scan(last.column, last.row, n);
    KVWCHexPos drawn = last;
    const int count = ranker.GetResults().GetCount();
    if (count > 0) {
        // A draw only among what the ranker found; with nothing found the walk's end stays.
        const int pick = game.Random(0, count - 1);
        drawn = {ranker.GetResults()[pick].GetColumn(), ranker.GetResults()[pick].GetRow()};
    }
    if (camp >= 0) {
        const KVWCWeapon* weapon = record.GetWeapon();
        const int kind = weapon != nullptr ? weapon->moveType : 0;
        // The step must be strictly nearer: from a camp distance of 7, a drawn hex at 7 keeps the
        // troop where it is and one at 6 is taken.
        if (game.GetCampDistance(camp, kind, drawn.column, drawn.row) >=
            game.GetCampDistance(camp, kind, record.column, record.row)) {
            return {record.column, record.row};
        }
    }
    return drawn;
}

void KVWCThinkAction::CollectTargetCamps(std::vector<int>& camps) const
{
    KVWCGame& game = *g_game;
    const size_t first = camps.size();
    // The second pass, for neutral camps, runs only when the first found no enemy. The list is
    // appended to and not cleared, so the test compares with the size at entry instead of with
    // zero.
    for (int pass = 0; pass < 2 && camps.size() == first; ++pass) {
        for (int camp = 0; camp < kCampCount; ++camp) {
            if (camp == m_camp || !game.GetCamp(camp).IsInPlay() || !IsCamp(m_camp)) {
                continue;
            }
            if (pass == 0 ? game.IsEnemyCamp(m_camp, camp) : game.IsCampNeutralTo(m_camp, camp)) {
                camps.push_back(camp);
            }
        }
    }
    const int count = static_cast<int>(camps.size() - first);
    // Shuffles only the camps added here; entries the caller already had keep their places. With
    // none added the loop does not run, so no random number is drawn from an empty range.
    for (int d = 0; d < count; ++d) {
        std::swap(camps[first + d], camps[first + game.Random(0, count - 1)]);
    }
}

int KVWCThinkAction::CollectOpenBuildings(std::vector<KVWCScanResult>& items) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    items.clear();
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        // Owners are stored as camp plus one with 0 for unowned, so 0 must be excluded before the
        // subtraction. Claims are likewise asked by index plus one, while the item's extra field
        // keeps the plain index.
        if ((building.owner != 0 && !game.IsEnemyCamp(m_camp, building.owner - 1)) ||
            IsBuildingClaimed(i + 1)) {
            continue;
        }
        items.push_back(
            KVWCScanResult{KVWCScanResult::Pack(building.column, building.row),
                           HexDistance(troop.column, troop.row, building.column, building.row), i});
    }
    SortByDistance(items);
    return static_cast<int>(items.size());
}

// ---- Parking, gathering and finishing -----------------------------------------------------------

bool KVWCThinkAction::ParkTroop(int troop)
{
    KVWCGame& game = *g_game;
    KVWCTroop& record = game.GetTroop(m_camp, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    if (weapon == nullptr || record.HasFlag(TROOP_FLAG_MOVED)) {
        return false;
    }
    const KVWCBuilding* building = game.GetCellBuilding(record.column, record.row);
    // A troop able to capture stays where it is on a building that is unowned or not in friendly
    // hands, since parking it would take it off that building.
    if ((weapon->flags & WEAPON_FLAG_CAPTURE) != 0 && building != nullptr &&
        !(building->owner != 0 && game.IsFriendlyCamp(m_camp, building->owner - 1))) {
        return false;
    }
    KVWCRouteSearch search(m_camp, troop);
    search.movementPoints = record.GetMovePoints();
    search.markTroops = 1;
    search.secondPass = 1;
    search.minesBlock = 1;
    search.computerFilter = 1;
    search.Compute();
    // The stoppable marks build on the computed routes and are read by the hex collector below, so
    // this must come after Compute and before any scan.
    search.MarkStoppable(false);
    auto order = [&](int column, int row, int command) {
        // The order is opened, moved, closed and waited for in this sequence. The lambda uses the
        // search by reference, so it must not be called before the search is finished.
        BeginOrder(troop, search);
        game.MoveAlongRoute(column, row, command, 0, 0, false);
        game.EndCommandRefreshAndWait();
        game.StepProgress();
    };
    if (!record.HasFlag(TROOP_FLAG_STORED) &&
        game.CanStow(m_camp, troop, record.column, record.row)) {
        order(record.column, record.row, CMD_STOW);
        return true;
    }
    KVWCStoppableHexCollector hexes(m_camp, record.fuel, search);
    hexes.Scan(record.column, record.row, record.fuel);
    for (int i = 0; i < hexes.GetResults().GetCount(); ++i) {
        const int column = hexes.GetResults()[i].GetColumn();
        const int row = hexes.GetResults()[i].GetRow();
        if (column == record.column && row == record.row) {
            continue; // a troop is parked to make room: ending its action in place makes none
        }
        if (game.CanEndAction(m_camp, troop, column, row)) {
            order(column, row, CMD_NONE);
            return true;
        }
        if (game.CanStow(m_camp, troop, column, row)) {
            order(column, row, CMD_STOW);
            return true;
        }
    }
    return false;
}

// Picks a gathering hex for the troop and writes it as its think target. Buildings outside the
// troop's area come first, then distant ones within it, then a nearby hex of its own area, and
// last the hex it stands on. Without maps or a search the old target stays.
void KVWCThinkAction::ChooseObjectArea()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCAiMaps* maps = game.GetAiMaps();
    if (maps == nullptr || m_searchA == nullptr) {
        return;
    }
    const KVWCAiAreaMap& areas = maps->GetAreaMap();
    const int home = areas.GetArea(troop.column, troop.row);
    std::vector<KVWCScanResult> elsewhere;
    std::vector<KVWCScanResult> distant;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        if ((building.owner != 0 && !game.IsFriendlyCamp(m_camp, building.owner - 1)) ||
            IsBuildingClaimed(i + 1)) {
            continue;
        }
        const int distance = HexDistance(troop.column, troop.row, building.column, building.row);
        const KVWCScanResult item{KVWCScanResult::Pack(building.column, building.row), distance, i};
        if (areas.GetArea(building.column, building.row) != home) {
            elsewhere.push_back(item);
        } else {
            const KVWCTerrain* terrain = game.GetTerrain(building.kind);
            const bool airport = terrain != nullptr && terrain->kind == TERRAIN_KIND_AIRPORT;
            // Buildings in the troop's own area count only from a distance of 20, airports already
            // from 10; nearer ones are dropped.
            if (distance >= (airport ? 10 : 20)) {
                distant.push_back(item);
            }
        }
    }
    SortByDistance(elsewhere);
    SortByDistance(distant);
    auto write = [&](int column, int row, int extra) {
        // The key holds the row above the low byte and the column in it: column 5, row 3 gives
        // 773. The mask keeps the column from spilling into the row.
        SetThinkTarget(troop, 26, column, row, row * 256 + (column & 0xFF), extra, 0);
    };
    // Half the fuel is the bound for the way out: with 50 fuel a building at 24 is tried and one
    // at 25 is skipped. A building the search does not reach has a negative distance and passes
    // that test, so the collector still looks for a hex near it.
    const int reach = troop.fuel / 2;
    const KVWCWeapon* weapon = troop.GetWeapon();
    const bool ship = weapon != nullptr && (weapon->GetDomain() == LAYER_SEA ||
                                            weapon->GetDomain() == LAYER_UNDERSEA);
    // The distant buildings of the troop's own area come after those elsewhere, also when none
    // of those is one the carrier can set cargo down at: a ship that enters no shallows has
    // nothing to land on an island without a port.
    for (const std::vector<KVWCScanResult>* list : {&elsewhere, &distant}) {
        for (const KVWCScanResult& item : *list) {
            if (m_searchA->GetDistance(item.GetColumn(), item.GetRow()) >= reach) {
                continue;
            }
            // A ship that cannot enter the building's area sets its cargo down on the coast of it.
            for (int coast = 0; coast < (ship ? 2 : 1); ++coast) {
                KVWCAreaHexCollector collector(m_camp, *m_searchA, reach,
                                               areas.GetArea(item.GetColumn(), item.GetRow()));
                // The coast pass comes second, so a ship takes a coast hex only when the plain
                // pass found nothing within 6 of the building.
                collector.coast = static_cast<uint8_t>(coast);
                collector.Scan(item.GetColumn(), item.GetRow(), 6);
                if (collector.GetResults().GetCount() > 0) {
                    write(collector.GetResults()[0].GetColumn(),
                          collector.GetResults()[0].GetRow(), item.extra + 1);
                    return;
                }
            }
        }
    }
    // Reached when no building gave a hex. The cost limit is tighter here, a third of the fuel and
    // at most 20, so a troop with 90 fuel looks no further than 20.
    KVWCAreaHexCollector nearby(m_camp, *m_searchA, std::min(troop.fuel / 3, 20), home);
    nearby.Scan(troop.column, troop.row, reach);
    if (nearby.GetResults().GetCount() > 0) {
        write(nearby.GetResults()[0].GetColumn(), nearby.GetResults()[0].GetRow(), 1);
    } else {
        write(troop.column, troop.row, 1);
    }
}

// Holds back a carried air troop unless its carrier is weakened and a fire threat is found within
// 8 hexes of it. Troops of other domains, and those not carried, may always go on. The scan comes
// last, after the cheap refusals.
bool KVWCThinkAction::CanLeaveCarrier()
{
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() > LAYER_LOW ||
        !troop.HasFlag(TROOP_FLAG_CARRIED)) {
        return true;
    }
    if (!troop.IsCarrierWeakened()) {
        return false;
    }
    const KVWCTroop* carrier = troop.GetCarrier();
    const KVWCWeapon* carrierWeapon = carrier != nullptr ? carrier->GetWeapon() : nullptr;
    if (carrierWeapon == nullptr) {
        return false;
    }
    // The carrier's camp is stored plus one. The threat is judged for the carrier's target class
    // and around its hex, not for the troop it carries.
    KVWCFireThreatProbe probe(troop.carrierCamp - 1, carrierWeapon->GetTargetClass());
    probe.Scan(carrier->column, carrier->row, 8);
    return probe.GetResults().GetCount() > 0;
}

// Ends the troop's action where it is. Lifted, stored or carried troops are only marked as moved;
// others get a move order to their own hex, and that order's result is passed on, so it can fail.
bool KVWCThinkAction::FinishMove()
{
    KVWCTroop& troop = Troop();
    if (troop.HasFlag(TROOP_FLAG_LIFTED | TROOP_FLAG_STORED | TROOP_FLAG_CARRIED)) {
        troop.SetMoved();
        return true;
    }
    KVWCThinkActionMoveToHex stay(m_camp, m_troop, m_kind, troop.column, troop.row);
    stay.SetSearches(m_searchA, nullptr, nullptr);
    return stay.Execute();
}

// Ends a carrier's turn while its cargo is still aboard. The test that it can be stored on its own
// hex must come before ParkTroop, which would otherwise drive the carrier off to another hex.
void KVWCThinkAction::WaitForCargoToLeave()
{
    const KVWCTroop& troop = Troop();
    // Where the carrier can be stored on its own hex, parking it stores it there.
    if (!troop.HasFlag(TROOP_FLAG_CARRYING) ||
        troop.HasFlag(TROOP_FLAG_STORED | TROOP_FLAG_CARRIED) ||
        !g_game->CanStow(m_camp, m_troop, troop.column, troop.row) || !ParkTroop(m_troop)) {
        // Also reached when ParkTroop refuses, so the carrier's action is still brought to an end
        // through FinishMove.
        FinishMove();
    }
}
