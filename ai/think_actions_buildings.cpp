/// @file
/// The think actions that go for buildings: the capturing troop's building (2), the home
/// building (3), the most valuable capture (12), another friendly building (21), an own base near
/// the capital (23), a newer weapon form (24), the nearest base (25), a bridge site (26), the
/// destruction (33), restoration (34) and road work (35) of buildings, the point beside an enemy
/// building (48) and the standing order near the capital (49).
#include <algorithm>
#include <vector>

#include "ai/capital_route_plan.h"
#include "ai/ai_maps.h"
#include "ai/evaluators.h"
#include "ai/hex_collectors.h"
#include "ai/home_building_planner.h"
#include "ai/think_actions.h"
#include "ai/think_engine.h"
#include "ai/think_target.h"
#include "ai/troop_probes.h"
#include "ai/troop_route_scanners.h"
#include "data/armament.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/combat.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"
#include "rules/troop_action.h"

namespace {

// Kinds stored in the troop's think target. The action that sets one with SetThinkTarget in Test2
// recognises it by the same number in its Test1 and gives up when the kind is another, so two
// actions must not share a number by accident. The kind also decides what the index and the two
// extra fields hold, so those may be read only after the kind is known.
constexpr int kKindCarrier = 4;
constexpr int kKindCapture = 11;
constexpr int kKindFriendlyBuilding = 17;
constexpr int kKindOwnBase = 19;
constexpr int kKindUpgrade = 20;
constexpr int kKindBridgeSite = 21;
constexpr int kKindDestroy = 27;
constexpr int kKindRestore = 28;
constexpr int kKindWork = 29;
constexpr int kKindTerritory = 33;

// Think targets and occupancy cells name a building by its index plus one, with 0 for none. 3
// gives the building with index 2, while 0 and numbers above the building count give null, so
// callers can pass a stored field unchecked but have to test the pointer.
const KVWCBuilding* BuildingOf(int buildingPlusOne)
{
    const KVWCGame& game = *g_game;
    return buildingPlusOne >= 1 && buildingPlusOne <= game.GetBuildingCount()
               ? &game.GetBuilding(buildingPlusOne - 1)
               : nullptr;
}

bool IsFriendlyOwner(const KVWCBuilding& building, int camp)
{
    // The owner field holds the camp plus one and 0 means unowned. An unowned building is
    // therefore never friendly, and the subtraction is reached only for a real owner.
    return building.owner != 0 && g_game->IsFriendlyCamp(camp, building.owner - 1);
}

int TargetColumn(const KVWCTroop& troop)
{
    // Meaningful only for kinds whose target was stored with a hex. The friendly building and
    // upgrade kinds store 0, 0 here and find their place in another way.
    return GetThinkTargetField(troop, THINK_TARGET_COLUMN);
}

int TargetRow(const KVWCTroop& troop)
{
    return GetThinkTargetField(troop, THINK_TARGET_ROW);
}

/// Whether the troop's restore target still needs it: a friendly building below its limit.
bool RestoreStillNeeded(const KVWCTroop& troop, int camp)
{
    // The building is looked up afresh each time, so a change of owner or a finished repair since
    // the target was chosen shows at once. The null test has to stay first because the other two
    // tests read the building.
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    return building != nullptr && IsFriendlyOwner(*building, camp) &&
           building->IsUnderDamageLimit();
}

bool IsOn(const KVWCTroop& troop, int column, int row)
{
    return troop.column == column && troop.row == row;
}

/// Turns of travel for a route cost: a remainder counts as a whole turn; 999 without moves.
int TurnsFor(int cost, int movePoints)
{
    // A negative cost is what the route searches give for a hex they do not reach. Mapping it to
    // 999 lets callers compare an unreachable goal with a reachable one without a case of its own.
    if (movePoints <= 0 || cost < 0) {
        return 999;
    }
    // Adding movePoints - 1 rounds the division up: with 3 move points a cost of 6 gives 8 / 3 = 2
    // turns and a cost of 7 gives 9 / 3 = 3. A cost of 0 gives 0 turns.
    return (cost + movePoints - 1) / movePoints;
}

} // namespace

// ---- Code 2 -------------------------------------------------------------------------------------

bool KVWCThinkActionGoToBuilding::CanAct()
{
    // On top of the general test the troop needs fuel left and a weapon with the capture flag,
    // since both target kinds of this action end in a capture order.
    const KVWCWeapon* weapon = Weapon();
    return KVWCThinkAction::CanAct() && Troop().fuel > 0 && weapon != nullptr &&
           (weapon->flags & WEAPON_FLAG_CAPTURE) != 0;
}

// Decides whether the target from an earlier turn still holds. It handles two kinds, a building to
// walk to and a carrier to board, and clears either once it fails so that Test2 may choose anew.
// It can also change the first kind into the second through BoardIfFaster.
bool KVWCThinkActionGoToBuilding::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const int kind = GetThinkTargetKind(troop);
    if (kind == THINK_KIND_HOME_BUILDING) {
        const int buildingPlusOne = GetThinkTargetField(troop, THINK_TARGET_INDEX);
        const KVWCBuilding* building = BuildingOf(buildingPlusOne);
        // The building must still be in other hands and reachable. A claim by another troop or a
        // quicker rival drops it, except when this troop's pendingMoveKey already names the
        // building: then neither counts, so the troop doesn't give way over a building it is
        // itself registered for.
        if (building != nullptr && !IsFriendlyOwner(*building, m_camp) && m_searchC != nullptr &&
            m_searchC->GetDistance(building->column, building->row) >= 0 &&
            !(IsHomeBuildingClaimed(buildingPlusOne) &&
              static_cast<int>(troop.pendingMoveKey) != buildingPlusOne) &&
            (static_cast<int>(troop.pendingMoveKey) == buildingPlusOne ||
             !IsOutrun(buildingPlusOne))) {
            const int turns = TurnsFor(m_searchC->GetDistance(building->column, building->row),
                                       troop.GetMovePoints());
            // The result is ignored on purpose of the flow here: true is returned either way, and
            // Perform reads the kind again, so it follows the carrier target if one was just
            // written over the building target.
            BoardIfFaster(buildingPlusOne - 1, turns);
            return true;
        }
    } else if (kind == kKindCarrier) {
        const int carrier = GetThinkTargetField(troop, THINK_TARGET_INDEX);
        const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_EXTRA2));
        if (carrier >= 0 && carrier < kTroopArraySize) {
            const KVWCTroop& ship = game.GetTroop(m_camp, carrier);
            // The troop's carrierIndex is stored plus one, while the target's index field holds
            // the bare carrier index.
            const bool aboard =
                troop.HasFlag(TROOP_FLAG_CARRIED) && troop.carrierIndex == carrier + 1;
            // Once aboard, the carrier's position no longer matters. The target lasts until the
            // building in the second extra field turns friendly.
            if (aboard && building != nullptr && !IsFriendlyOwner(*building, m_camp)) {
                return true;
            }
            // Still on the way to the ship, so the target holds only while the ship stands on the
            // recorded hex and can load the troop there. A ship that has moved on makes the stored
            // hex useless and the target is cleared below.
            if (!aboard && ship.IsOnMap() && IsOn(ship, TargetColumn(troop), TargetRow(troop)) &&
                ship.CanLoad(m_camp, m_troop, m_camp, ship.column, ship.row, true)) {
                return true;
            }
        }
    } else {
        // A kind of another action is left untouched. Clearing it here would wipe a target that
        // action still needs.
        return false;
    }
    ClearThinkTarget(troop);
    return false;
}

// Whether another claimant gets to the building first. Without a claim there is no rival and the
// costlier travel estimate is skipped; otherwise this troop's estimated turns and cost go to
// IsArrivalBeaten.
bool KVWCThinkActionGoToBuilding::IsOutrun(int buildingPlusOne) const
{
    if (!IsBuildingClaimed(buildingPlusOne)) {
        return false;
    }
    int turns = 0;
    int cost = 0;
    if (!KVWCTroopTravelEstimate(m_camp, m_troop, {buildingPlusOne - 1})
             .Estimate(buildingPlusOne - 1, turns, cost)) {
        return false; // the route test above already holds; keep the target
    }
    return IsArrivalBeaten(buildingPlusOne, turns, cost);
}

// Picks a building to capture. The home building wins outright when it is reachable and not
// friendly; otherwise the candidate with the fewest turns of travel is taken, on foot or by
// carrier, whichever BoardIfFaster finds quicker.
bool KVWCThinkActionGoToBuilding::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (m_searchC == nullptr) {
        return false;
    }
    const int movePoints = troop.GetMovePoints();
    const int home = HomeBuildingOf(troop);
    if (const KVWCBuilding* building = BuildingOf(home + 1)) {
        if (!IsFriendlyOwner(*building, m_camp) &&
            m_searchC->GetDistance(building->column, building->row) >= 0) {
            SetThinkTarget(troop, THINK_KIND_HOME_BUILDING, building->column, building->row,
                           home + 1, 0, 0);
            return true;
        }
    }
    // Candidates: what the capture finder sees within a third of the fuel, then the buildings
    // on the way to the target capital.
    std::vector<int> candidates;
    KVWCCaptureTargetFinder finder(m_camp, m_troop, troop.fuel / 3, nullptr);
    finder.ScanFromTroop();
    for (int i = 0; i < finder.GetResults().GetCount(); ++i) {
        // The finder reports buildings by index plus one, while this list holds bare indexes.
        candidates.push_back(finder.GetResults()[i].extra - 1);
    }
    if (KVWCAiMaps* maps = game.GetAiMaps()) {
        maps->GetCapitalRoutePlan().CollectOrder(candidates, 0);
    }
    int best = -1;
    // One more than the 999 TurnsFor gives for an unreachable hex, so such a building can still be
    // chosen when nothing better is found. BoardIfFaster then has 999 turns to beat, which is how
    // a target across water leads to a carrier.
    int bestTurns = 1000;
    for (int building : candidates) {
        const KVWCBuilding* b = BuildingOf(building + 1);
        if (b == nullptr || IsFriendlyOwner(*b, m_camp) ||
            !IsBuildingTargetable(building + 1, m_camp, m_automatic == 1) ||
            IsBuildingClaimed(building + 1)) {
            continue;
        }
        const int turns = TurnsFor(m_searchC->GetDistance(b->column, b->row), movePoints);
        // The strict comparison keeps the earlier candidate when two need the same number of
        // turns.
        if (turns < bestTurns) {
            best = building;
            bestTurns = turns;
        }
    }
    if (best < 0) {
        return false;
    }
    if (BoardIfFaster(best, bestTurns)) {
        return true;
    }
    const KVWCBuilding& target = game.GetBuilding(best);
    SetThinkTarget(troop, THINK_KIND_HOME_BUILDING, target.column, target.row, best + 1, 0, 0);
    return true;
}

// Turns the target into a carrier to board if that brings the troop to the building in fewer turns
// than ownTurns. Returns false and leaves the target as it was when there is no carrier or no
// gain. The building is passed as a bare index.
bool KVWCThinkActionGoToBuilding::BoardIfFaster(int building, int ownTurns)
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCBuilding* target = BuildingOf(building + 1);
    const int carrier = KVWCCarrierFinder(m_camp).FindCarrier(m_troop) - 1;
    if (target == nullptr || carrier < 0 || m_searchC == nullptr) {
        return false;
    }
    const KVWCTroop& ship = game.GetTroop(m_camp, carrier);
    KVWCRouteSearch way(m_camp, carrier);
    // The carrier's search gets its whole fuel as budget, not one turn's move points, because the
    // trip may take several turns.
    way.movementPoints = ship.fuel;
    way.Compute();
    // The ship's trip from where it stands now plus the troop's walk to the ship. With 2 turns for
    // the ship and 1 for the walk the sum is 3, which beats 5 turns on foot. If either leg is
    // unreachable the sum is at least 999 and can't win.
    const int shipTurns =
        TurnsFor(way.GetDistance(target->column, target->row), ship.GetMovePoints()) +
        TurnsFor(m_searchC->GetDistance(ship.column, ship.row), troop.GetMovePoints());
    if (shipTurns >= ownTurns) {
        return false;
    }
    // For this kind the hex is the ship's, the index field holds the bare carrier index and the
    // second extra field the building plus one. Test1 and Perform rely on this layout.
    SetThinkTarget(troop, kKindCarrier, ship.column, ship.row, carrier, 0, building + 1);
    return true;
}

// Sends one of three orders by target kind and by whether the troop is aboard: on to the building
// from the carrier, to the carrier to load, or straight to the building.
void KVWCThinkActionGoToBuilding::Perform()
{
    const KVWCTroop& troop = Troop();
    bool nothing = false;
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_EXTRA2));
    if (GetThinkTargetKind(troop) == kKindCarrier && troop.HasFlag(TROOP_FLAG_CARRIED) &&
        building != nullptr) {
        // Aboard: on to the building, off the carrier once the way ashore reaches it.
        nothing = MoveToward(building->column, building->row, THINK_MOVE_CAPTURE, 0, 0);
    } else if (GetThinkTargetKind(troop) == kKindCarrier) {
        nothing = MoveToward(TargetColumn(troop), TargetRow(troop), THINK_MOVE_LOAD, m_camp,
                             GetThinkTargetField(troop, THINK_TARGET_INDEX));
    } else {
        nothing = MoveToward(TargetColumn(troop), TargetRow(troop), THINK_MOVE_CAPTURE, 0, 0);
    }
    // The troop is read again because MoveToward may have changed its state. FinishMove is called
    // only for a troop that is on the map and not set aside.
    if (nothing && Troop().IsOnMap() && !Troop().HasFlag(TROOP_FLAG_SET_ASIDE)) {
        FinishMove();
    }
}

// ---- Code 3 -------------------------------------------------------------------------------------

bool KVWCThinkActionHomeBuilding::Test1()
{
    // The target is written afresh on each call from the troop's home building, whatever was
    // stored before. Only the building's existence is checked; reach and owner are left for
    // Perform to sort out.
    KVWCTroop& troop = Troop();
    const int home = HomeBuildingOf(troop);
    const KVWCBuilding* building = BuildingOf(home + 1);
    if (building == nullptr) {
        return false;
    }
    SetThinkTarget(troop, THINK_KIND_HOME_BUILDING, building->column, building->row, home + 1, 0,
                   0);
    return true;
}

// Goes to the home building on its own when it can arrive this turn, and otherwise weighs the
// carrier assigned to it. The last step depends on the owner: stow in an own building, capture any
// other.
void KVWCThinkActionHomeBuilding::Perform()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    // Without a search the distance counts as unreachable, which is the case that favours the
    // carrier.
    const int distance = m_searchA != nullptr ? m_searchA->GetDistance(column, row) : -1;
    const int carrier = KVWCCarrierFinder(m_camp).FindCarrier(m_troop) - 1;
    if (carrier >= 0 && (distance < 0 || distance > troop.GetMovePoints())) {
        // The carrier that chose this troop takes it when that gets it there sooner: it boards,
        // or stays aboard while the carrier brings it on.
        KVWCTroopTravelEstimate estimate(m_camp, m_troop, {HomeBuildingOf(troop)});
        int turns = 0;
        int cost = 0;
        const bool reached = estimate.Estimate(HomeBuildingOf(troop), turns, cost);
        // An unreachable building leaves only the carrier, so the estimate isn't asked. A merely
        // distant one, such as distance 9 with 6 move points, goes by carrier only if the estimate
        // arrives and uses a carrier to do so.
        if (distance < 0 || (reached && estimate.IsByCarrier())) {
            // Already aboard the chosen carrier, so the troop has nothing to do until the carrier
            // brings it on. Its turn is marked finished without an order. Both carrier fields are
            // stored plus one.
            if (troop.HasFlag(TROOP_FLAG_CARRIED) && troop.carrierCamp == m_camp + 1 &&
                troop.carrierIndex == carrier + 1) {
                m_finished = 1;
                return;
            }
            const KVWCTroop& ship = game.GetTroop(m_camp, carrier);
            MoveToward(ship.column, ship.row, THINK_MOVE_LOAD, m_camp, carrier);
            return;
        }
    }
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    // Only the camp's own building counts here, not one of a friendly camp. A hex without a
    // building also falls to the capture order.
    const bool own = building != nullptr && building->owner == m_camp + 1;
    MoveToward(column, row, own ? THINK_MOVE_STOW : THINK_MOVE_CAPTURE, 0, 0);
}

// ---- Code 12 ------------------------------------------------------------------------------------

bool KVWCThinkActionCapture::Test1()
{
    // Keeps the capture target while the building is intact, not friendly and reachable, and while
    // the troop can still do something to it. Otherwise the target is cleared and Test2 may choose
    // another.
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindCapture) {
        return false;
    }
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    if (building != nullptr && !IsFriendlyOwner(*building, m_camp) && building->IsIntact() &&
        m_searchC != nullptr && m_searchC->GetDistance(building->column, building->row) >= 0 &&
        !IsSpentOn(*building)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

// True when the troop already stands on the building but can neither capture it nor ruin it with
// any slot. Without this test it would hold a reachable target for as long as nobody else took the
// building, and sit there idle.
bool KVWCThinkActionCapture::IsSpentOn(const KVWCBuilding& building) const
{
    const KVWCWeapon* weapon = Weapon();
    return IsOn(Troop(), building.column, building.row) && weapon != nullptr &&
           (weapon->flags & WEAPON_FLAG_CAPTURE) == 0 && FindRuinSlot(building, false) < 0;
}

// Returns the slot that can ruin the building, or -1 for none. With afterMove set, only arms
// usable after a move are considered, for a troop that has yet to arrive; without it the troop is
// taken to strike before moving.
int KVWCThinkActionCapture::FindRuinSlot(const KVWCBuilding& building, bool afterMove) const
{
    // Aircraft without bombs, or with their bombs spent, and a capital the rules keep from
    // ruin, leave the building as it is: the order would do nothing to it.
    const KVWCDestroyAction destroy(m_camp, m_troop);
    if (g_game->GetRuleOption(RULE_BOMBING) == 0 ||
        !destroy.IsDestroyTarget(building.column, building.row) ||
        !destroy.Test(building.column, building.row, afterMove)) {
        return -1;
    }
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    std::vector<int> slots;
    CollectUsableSlots(m_camp, m_troop, afterMove ? ARMAMENT_FLAG_AFTER_MOVE : 0, 0, slots);
    int best = -1;
    for (const int slot : slots) {
        // Only a direct-fire slot strikes the hex the troop stands on.
        if ((weapon->GetSlotArmamentFlags(slot) & ARMAMENT_FLAG_DIRECT) != 0 &&
            (best < 0 || troop.GetSlot0Value(slot) > troop.GetSlot0Value(best))) {
            best = slot;
        }
    }
    return best;
}

// Takes the first building in the finder's order that passes the tests, so that order sets the
// priority. Skipped are ruins, buildings already claimed and buildings that may not be targeted.
bool KVWCThinkActionCapture::Test2()
{
    // A troop that cannot capture goes only for a building its bombs can ruin.
    const KVWCWeapon* weapon = Weapon();
    const bool canCapture = weapon != nullptr && (weapon->flags & WEAPON_FLAG_CAPTURE) != 0;
    KVWCCaptureTargetFinder finder(m_camp, m_troop, -1, m_searchB);
    finder.ScanFromTroop();
    for (int i = 0; i < finder.GetResults().GetCount(); ++i) {
        const int buildingPlusOne = finder.GetResults()[i].extra;
        const KVWCBuilding* building = BuildingOf(buildingPlusOne);
        if (building == nullptr || !building->IsIntact() || IsBuildingClaimed(buildingPlusOne) ||
            !IsBuildingTargetable(buildingPlusOne, m_camp, m_automatic == 1) ||
            (!canCapture && FindRuinSlot(*building, false) < 0)) {
            continue;
        }
        SetThinkTarget(Troop(), kKindCapture, building->column, building->row, buildingPlusOne, 0,
                       0);
        return true;
    }
    return false;
}

// Capturing troops simply go and capture. The others get a strike order if a slot can act this
// turn, or a plain move that brings them closer.
void KVWCThinkActionCapture::Perform()
{
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    if (weapon != nullptr && (weapon->flags & WEAPON_FLAG_CAPTURE) != 0) {
        MoveToward(column, row, THINK_MOVE_CAPTURE, 0, 0);
        return;
    }
    // A troop that cannot capture ruins the building from above: the destroy order names the
    // building's hex and the slot that strikes it, once the troop is there (or, with arms
    // usable after a move, on arriving).
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    int slot = -1;
    if (building != nullptr && IsOn(troop, column, row)) {
        slot = FindRuinSlot(*building, false);
    } else if (building != nullptr && m_searchA != nullptr &&
               m_searchA->GetDistance(column, row) >= 0 &&
               m_searchA->GetDistance(column, row) <= troop.GetMovePoints()) {
        // Only a troop that arrives within this turn's move points may plan a strike on arrival.
        // With 6 move points a building at distance 4 is struck with an after-move slot, and one
        // at distance 7 gets a plain move first.
        slot = FindRuinSlot(*building, true);
    }
    if (slot >= 0) {
        MoveToward(column, row, THINK_MOVE_STRIKE, KVWCScanResult::Pack(column, row), slot);
    } else {
        MoveToward(column, row, THINK_MOVE_PLAIN, 0, 0);
    }
}

// ---- Code 21 ------------------------------------------------------------------------------------

bool KVWCThinkActionGoToFriendlyBuilding::Test1()
{
    // The target holds until the troop stands on the building or the building is lost. Arriving
    // clears it, which lets Test2 pick the next one, so the troop travels from building to
    // building.
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindFriendlyBuilding) {
        return false;
    }
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    if (building != nullptr && IsFriendlyOwner(*building, m_camp) &&
        !IsOn(troop, building->column, building->row)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

// Picks at random one of the reachable friendly buildings that can host the troop's unit class.
// The building it stands on is counted but is never the pick, since going there would be no move.
bool KVWCThinkActionGoToFriendlyBuilding::Test2()
{
    KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = Weapon();
    if (!CanLeaveCarrier() || weapon == nullptr || m_searchA == nullptr) {
        return false;
    }
    const KVWCTroop& troop = Troop();
    std::vector<int> buildings;
    bool standsOnOne = false;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& b = game.GetBuilding(i);
        if (!IsFriendlyOwner(b, m_camp) || !b.CanHost(m_camp, weapon->GetUnitClass()) ||
            m_searchA->GetDistance(b.column, b.row) < 0) {
            continue;
        }
        if (IsOn(troop, b.column, b.row)) {
            standsOnOne = true;
        } else {
            buildings.push_back(i);
        }
    }
    // At least two usable buildings are required, the one underfoot included. Standing on one with
    // one other gives 1 + 1 = 2 and goes on; a single building elsewhere gives 1 and stops. As the
    // troop's own counts for one at most, the list is never empty at the random draw.
    if (buildings.size() + (standsOnOne ? 1 : 0) < 2) {
        return false;
    }
    const int pick = buildings[game.Random(0, static_cast<int>(buildings.size()) - 1)];
    // The hex is stored as 0, 0 because Test1 and Perform take the position from the building
    // itself. TargetColumn and TargetRow must not be used for this kind.
    SetThinkTarget(Troop(), kKindFriendlyBuilding, 0, 0, pick + 1, 0, 0);
    return true;
}

void KVWCThinkActionGoToFriendlyBuilding::Perform()
{
    const KVWCGame& game = *g_game;
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(Troop(), THINK_TARGET_INDEX));
    const KVWCWeapon* weapon = Weapon();
    if (building == nullptr || weapon == nullptr || m_searchA == nullptr) {
        return;
    }
    const int distance = m_searchA->GetDistance(building->column, building->row);
    // The reach is half as long when IsFastMoveWorth holds, so the arrival check below has to use
    // the same figure as the move that will be made.
    const int reach = IsFastMoveWorth(building->column, building->row) ? Troop().GetHalfMovePoints()
                                                                       : Troop().GetMovePoints();
    // The stow order is given only if the troop gets there this turn, the stowage rule is on and
    // the building can still host it. A longer trip is a plain move, and the question comes up
    // again next turn.
    const bool stow = game.GetRuleOption(RULE_STOWAGE) != 0 && distance >= 0 && distance <= reach &&
                      building->CanHost(m_camp, weapon->GetUnitClass());
    MoveToward(building->column, building->row, stow ? THINK_MOVE_STOW : THINK_MOVE_PLAIN, 0, 0);
}

// ---- Code 23 ------------------------------------------------------------------------------------

bool KVWCThinkActionHoldOwnBase::Test1()
{
    // Keeps the chosen base while it is still the camp's own and can be held. For the first six
    // turns that is enough; after that the target is dropped as soon as the enemy scan around the
    // base finds something.
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindOwnBase) {
        return false;
    }
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    if (building != nullptr && building->owner == m_camp + 1 && CanHold(*building)) {
        const int chosen = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
        // The first extra field holds the turn of the choice. A base chosen on turn 10 is kept
        // without a scan through turn 15, and from turn 16 on it depends on the enemies within 5
        // hexes.
        if (game.GetProgress().turn < chosen + 6) {
            return true;
        }
        KVWCEnemyTroopCollector enemies(m_camp, 0x3F);
        enemies.seenOnlyFlag = 1;
        enemies.Scan(building->column, building->row, 5);
        if (!enemies.IsFound()) {
            return true;
        }
    }
    ClearThinkTarget(troop);
    return false;
}

// Draws at random from the camp's own intact buildings within 8 hexes of its headquarters that can
// be held. Without the route search the reach test is skipped instead of ruling out every base.
bool KVWCThinkActionHoldOwnBase::Test2()
{
    KVWCGame& game = *g_game;
    const KVWCHexPos capital = game.GetCampHQPosition(m_camp);
    std::vector<int> nearby;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& b = game.GetBuilding(i);
        if (b.owner == m_camp + 1 && b.IsIntact() &&
            HexDistance(capital.column, capital.row, b.column, b.row) <= 8 &&
            (m_searchC == nullptr || m_searchC->GetDistance(b.column, b.row) >= 0) &&
            CanHold(b)) {
            nearby.push_back(i);
        }
    }
    if (nearby.empty()) {
        return false;
    }
    const int pick = nearby[game.Random(0, static_cast<int>(nearby.size()) - 1)];
    const KVWCBuilding& b = game.GetBuilding(pick);
    // The current turn goes into the first extra field, where Test1 starts its six-turn count from
    // it.
    SetThinkTarget(Troop(), kKindOwnBase, b.column, b.row, pick + 1, game.GetProgress().turn, 0);
    return true;
}

bool KVWCThinkActionHoldOwnBase::CanHold(const KVWCBuilding& building) const
{
    // A hex another own troop holds counts as a stop for a troop that may be stowed there, but
    // the radar sets up standing on it.
    const KVWCWeapon* weapon = Weapon();
    // The troop's own hex counts at once. It must come before the layer test, which would find the
    // troop itself there and refuse the base it already holds.
    return IsOn(Troop(), building.column, building.row) ||
           (m_searchA != nullptr && weapon != nullptr &&
            m_searchA->IsStoppable(building.column, building.row) &&
            !m_searchA->HasTroopInLayer(building.column, building.row, weapon->GetDomain()));
}

// Moves to the base and, once on it, orders the transform on the spot. If MoveToward returns true
// for that order, the turn is closed with FinishMove.
void KVWCThinkActionHoldOwnBase::Perform()
{
    const KVWCTroop& troop = Troop();
    if (IsOn(troop, TargetColumn(troop), TargetRow(troop))) {
        if (MoveToward(troop.column, troop.row, THINK_MOVE_TRANSFORM, 0, 0)) {
            FinishMove();
        }
        return;
    }
    MoveToward(TargetColumn(troop), TargetRow(troop), THINK_MOVE_PLAIN, 0, 0);
}

// ---- Code 24 ------------------------------------------------------------------------------------

bool KVWCThinkActionUpgrade::Test1()
{
    // The target is good only for the turn it was set in. On the next turn the stored number
    // differs and Test2 has to confirm again that the upgrade is due.
    const KVWCTroop& troop = Troop();
    return GetThinkTargetKind(troop) == kKindUpgrade &&
           GetThinkTargetField(troop, THINK_TARGET_EXTRA) == g_game->GetProgress().turn;
}

// Applies to a weapon that has a base weapon and whose variant is superseded. No place is stored,
// only the turn, since Perform looks for the building itself.
bool KVWCThinkActionUpgrade::Test2()
{
    const KVWCWeapon* weapon = Weapon();
    const KVWCWeapon* base = weapon != nullptr ? weapon->GetBaseWeapon() : nullptr;
    if (base == nullptr || !weapon->IsVariantSuperseded()) {
        return false;
    }
    SetThinkTarget(Troop(), kKindUpgrade, 0, 0, 0, g_game->GetProgress().turn, 0);
    return true;
}

// A target to attack comes before the upgrade. Otherwise the troop transforms at the first own
// building found within this turn's move points, and if there is none its turn ends where it is.
void KVWCThinkActionUpgrade::Perform()
{
    if (AttackIfTargetFound() || m_searchA == nullptr) {
        return;
    }
    const KVWCTroop& troop = Troop();
    KVWCOwnBuildingHexCollector buildings(m_camp, troop.GetMovePoints(), *m_searchA);
    buildings.Scan(troop.column, troop.row, troop.GetMovePoints());
    if (buildings.GetResults().GetCount() == 0) {
        FinishMove();
        return;
    }
    MoveToward(buildings.GetResults()[0].GetColumn(), buildings.GetResults()[0].GetRow(),
               THINK_MOVE_TRANSFORM, 0, 0);
}

// ---- Code 25 ------------------------------------------------------------------------------------

bool KVWCThinkActionNearestBase::Test2()
{
    // Looks for a building to capture within a single move. The choice is left in m_column and
    // m_row for Perform and not in the think target, so a longer-lasting target of the troop
    // survives this detour.
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || (weapon->flags & WEAPON_FLAG_CAPTURE) == 0 ||
        GetThinkTargetKind(troop) == 23 || m_searchA == nullptr) {
        return false;
    }
    const int movePoints = troop.GetMovePoints();
    // Most troops have no building within their move points: their search is not computed.
    if (const KVWCBuilding* home = BuildingOf(HomeBuildingOf(troop) + 1)) {
        // A home building in reach is taken at once, ahead of any nearer one.
        if (DistanceWithin(*m_searchA, home->column, home->row, movePoints) >= 0) {
            m_column = home->column;
            m_row = home->row;
            return true;
        }
        // With the home building out of reach, the troop looks at other buildings only if an enemy
        // camp owns its home. An unowned or non-enemy home ends the search here.
        if (home->owner == 0 || !game.IsEnemyCamp(m_camp, home->owner - 1)) {
            return false;
        }
    }
    int bestDistance = 0x7FFFFFFF;
    int bestBonus = -1;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& b = game.GetBuilding(i);
        const int d = DistanceWithin(*m_searchA, b.column, b.row, movePoints);
        if (d < 0 || !IsBuildingTargetable(i + 1, m_camp, m_automatic == 1)) {
            continue;
        }
        const KVWCTerrain* terrain = game.GetTerrain(b.kind);
        // The bonus only separates buildings at equal distance. At distance 3 an airborne one (10)
        // beats a merely owned one (5), but a building at distance 2 with no bonus beats both.
        const int bonus =
            (terrain != nullptr && (terrain->flags1 & TERRAIN_FLAG_AIRBORNE) != 0 ? 10 : 0) +
            (b.owner != 0 ? 5 : 0);
        if (d < bestDistance || (d == bestDistance && bonus > bestBonus)) {
            m_column = b.column;
            m_row = b.row;
            bestDistance = d;
            bestBonus = bonus;
        }
    }
    return m_column >= 0;
}

// Captures at the hex Test2 left in m_column and m_row. When none was set, it falls back on the
// building named in the target's second extra field, provided that one is friendly and not beyond
// this turn's move points.
void KVWCThinkActionNearestBase::Perform()
{
    if (m_searchA == nullptr) {
        return;
    }
    if (m_column < 0) {
        const KVWCBuilding* b = BuildingOf(GetThinkTargetField(Troop(), THINK_TARGET_EXTRA2));
        if (b == nullptr || !IsFriendlyOwner(*b, m_camp) ||
            m_searchA->GetDistance(b->column, b->row) > Troop().GetMovePoints()) {
            return;
        }
        m_column = b->column;
        m_row = b->row;
    }
    if (!m_searchA->IsStoppable(m_column, m_row)) {
        // An own troop holds the hex: it makes room, and the way is looked at once more.
        KVWCStackSlot slot{};
        const KVWCWeapon* weapon = Weapon();
        // The stack slot's owner is compared with the bare camp number, unlike a building's owner,
        // which is stored plus one. Only an own troop can be asked to make room.
        if (weapon != nullptr && g_game->GetStackSlot(m_column, m_row, weapon->GetDomain(), slot) &&
            slot.owner == m_camp && ParkTroop(slot.index)) {
            // The search still describes the board from before the other troop was parked. It has
            // to be computed first and the stoppable hexes marked after that, or the check below
            // would answer for the old occupant.
            m_searchA->Compute();
            m_searchA->MarkStoppable(false);
        }
        if (!m_searchA->IsStoppable(m_column, m_row)) {
            return;
        }
    }
    // The capture ends the troop's turn before the restoring code would see that its building
    // was restored by another troop or lost meanwhile: such a restore is dropped here.
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) == kKindRestore && !RestoreStillNeeded(troop, m_camp)) {
        ClearThinkTarget(troop);
    }
    MoveToward(m_column, m_row, THINK_MOVE_CAPTURE, 0, 0);
}

// ---- Code 26 ------------------------------------------------------------------------------------

bool KVWCThinkActionLand::Test1()
{
    // Keeps the bridge site only while the troop can reach it in this turn's move and no other
    // troop holds its layer there. If any of that fails, the site is dropped and Test2 looks again
    // from where the troop now stands.
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindBridgeSite || m_searchA == nullptr) {
        return false;
    }
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    const int d = m_searchA->GetDistance(column, row);
    const KVWCWeapon* weapon = Weapon();
    // Kept while a bridge can still be built from there: once it stands the troop moves on.
    if (weapon != nullptr && d >= 0 && d <= troop.GetMovePoints() &&
        !game.IsSlotOtherTroop(column, row, weapon->GetDomain(), m_camp, m_troop) &&
        game.CanDoCommand(m_camp, m_troop, column, row, CMD_BRIDGE, true)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

// Takes the first hex within this turn's move points from which the rules would accept the bridge
// command. The target stores the hex to stand on; the water hex and the far bank are worked out
// only in Perform.
bool KVWCThinkActionLand::Test2()
{
    KVWCGame& game = *g_game;
    if (m_searchA == nullptr) {
        return false;
    }
    const KVWCTroop& troop = Troop();
    KVWCStoppableHexCollector hexes(m_camp, troop.GetMovePoints(), *m_searchA);
    hexes.Scan(troop.column, troop.row, troop.GetMovePoints());
    for (int i = 0; i < hexes.GetResults().GetCount(); ++i) {
        const int column = hexes.GetResults()[i].GetColumn();
        const int row = hexes.GetResults()[i].GetRow();
        const int territory = game.GetTerrainCell(column, row).territory;
        if ((territory == 0 || territory > kCampCount) &&
            !game.IsTerritoryFriendly(m_camp, column, row)) {
            continue;
        }
        if (game.CanDoCommand(m_camp, m_troop, column, row, CMD_BRIDGE, true)) {
            SetThinkTarget(Troop(), kKindBridgeSite, column, row, 0, 0, 0);
            return true;
        }
    }
    return false;
}

void KVWCThinkActionLand::Perform()
{
    // The order names the water hex the bridge spans from the target hex and the bank it
    // reaches, as the map window's two clicks do.
    const KVWCTroop& troop = Troop();
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    const KVWCBridgeAction bridge(m_camp, m_troop);
    std::vector<KVWCHexPos> sites;
    int32_t site = 0;
    // -1 stands for no bank chosen, which is also what remains when none of the hexes opposite
    // qualifies.
    int32_t bank = -1;
    if (bridge.CollectSites(sites, column, row) > 0) {
        site = KVWCScanResult::Pack(sites[0].column, sites[0].row);
        // The bank across: straight over the water when the troop can walk on there, else
        // either hex beside that; none of them (more water) leaves the rules' straight bridge.
        std::vector<KVWCHexPos> ends;
        bridge.CollectOppositeHexes(ends, sites[0].column, sites[0].row, column, row);
        const KVWCWeapon* weapon = Weapon();
        // The entries are tried as middle, first, second side, so the straight crossing has
        // precedence over a slanted one. The size check below covers sites that have fewer than
        // three hexes opposite.
        for (size_t k : {size_t{1}, size_t{0}, size_t{2}}) {
            if (k < ends.size() && weapon != nullptr &&
                !bridge.IsLandingHexClear(ends[k].column, ends[k].row) &&
                g_game->GetMoveCost(ends[k].column, ends[k].row, weapon->moveType) > 0) {
                bank = KVWCScanResult::Pack(ends[k].column, ends[k].row);
                break;
            }
        }
    }
    MoveToward(column, row, THINK_MOVE_BRIDGE, site, bank);
}

// ---- Codes 33, 34 and 35 ------------------------------------------------------------------------

bool KVWCThinkActionDestroyBuilding::Test1()
{
    // Two hexes belong to this kind: the target hex is where the troop goes, and the first extra
    // field packs the hex to be destroyed, column in the low byte and row above it. For example
    // 1292 is 5 * 256 + 12, so column 12 and row 5.
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindDestroy) {
        return false;
    }
    const int targetColumn = GetThinkTargetField(troop, THINK_TARGET_EXTRA) & 0xFF;
    const int targetRow = GetThinkTargetField(troop, THINK_TARGET_EXTRA) >> 8;
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    // Either an intact building that isn't friendly or a temporary bridge still in place justifies
    // the target. A bridge target is stored without a building, index 0, for which BuildingOf
    // gives null, so the terrain test has to carry that case alone.
    if ((building != nullptr && building->IsIntact() && !IsFriendlyOwner(*building, m_camp)) ||
        (game.IsOnMap(targetColumn, targetRow) &&
         game.GetTerrainCell(targetColumn, targetRow).terrain == TERRAIN_TEMP_BRIDGE)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

// Works only under the bombing rule. The first finder result whose building isn't claimed by
// another troop becomes the target; a result without a building can't be claimed and passes.
bool KVWCThinkActionDestroyBuilding::Test2()
{
    KVWCGame& game = *g_game;
    if (game.GetRuleOption(RULE_BOMBING) == 0) {
        return false;
    }
    int mask = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game.IsEnemyCamp(m_camp, camp)) {
            // Bit numbers follow the owner field, camp plus one, which keeps bit 0 for unowned.
            // With camps 0 and 2 as enemies, bits 1 and 3 are set and the mask is 2 + 8 = 10.
            mask |= 1 << (camp + 1);
        }
    }
    KVWCBuildingAssaultHexFinder finder(m_camp, m_troop, -1, m_searchA, mask, 0);
    finder.ScanFromTroop();
    for (int i = 0; i < finder.GetResults().GetCount(); ++i) {
        const KVWCScanResult& result = finder.GetResults()[i];
        // Each result has the hex to act from as its own position and the hex to destroy packed in
        // extra. Wrapping extra in a second scan result reuses its column and row decoding.
        const KVWCScanResult target{result.extra, 0, 0};
        const int building = game.GetOccupancyCell(target.GetColumn(), target.GetRow()).building;
        if (building != 0 && IsBuildingClaimed(building)) {
            continue;
        }
        SetThinkTarget(Troop(), kKindDestroy, result.GetColumn(), result.GetRow(), building,
                       (target.GetColumn() & 0xFF) | (target.GetRow() << 8), 0);
        return true;
    }
    return false;
}

// The target's byte layout differs from the packing that orders use, so the hex to destroy is
// unpacked and packed again before it is handed over.
void KVWCThinkActionDestroyBuilding::Perform()
{
    const KVWCTroop& troop = Troop();
    const int packed = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
    MoveToward(TargetColumn(troop), TargetRow(troop), THINK_MOVE_DESTROY,
               KVWCScanResult::Pack(packed & 0xFF, packed >> 8), 0);
}

namespace {

/// Whether the troop's weapon can restore buildings at all (the rules' repair order needs it).
bool CanRestore(const KVWCWeapon* weapon)
{
    return weapon != nullptr &&
           (weapon->flags & (WEAPON_FLAG_ENGINEERING | WEAPON_FLAG_DEMOLITION)) != 0;
}

} // namespace

// Keeps the restore target while the building still needs it, the weapon can do it and there is a
// hex to work from. A building that has become fully hemmed in by other troops therefore loses its
// engineer instead of making it wait.
bool KVWCThinkActionRestoreBuilding::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindRestore) {
        return false;
    }
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    KVWCHexPos hex{};
    // RestoreStillNeeded must come first: it is true only for an existing building, which makes
    // the dereference in the FindWorkHex call valid.
    if (RestoreStillNeeded(troop, m_camp) && CanRestore(Weapon()) &&
        FindWorkHex(building->column, building->row, hex)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

// Takes the first finder result for which a work hex exists. The building's own hex is stored, not
// the work hex, because the free hexes around it can change from turn to turn and Test1 and
// Perform search for one again.
bool KVWCThinkActionRestoreBuilding::Test2()
{
    const KVWCGame& game = *g_game;
    if (game.GetRuleOption(RULE_BOMBING) == 0 || !CanRestore(Weapon())) {
        return false;
    }
    KVWCBuildingValueFinder finder(m_camp, m_troop, -1, m_searchA);
    finder.ScanFromTroop();
    for (int i = 0; i < finder.GetResults().GetCount(); ++i) {
        const KVWCScanResult& result = finder.GetResults()[i];
        KVWCHexPos hex{};
        if (FindWorkHex(result.GetColumn(), result.GetRow(), hex)) {
            const int building =
                game.GetOccupancyCell(result.GetColumn(), result.GetRow()).building;
            SetThinkTarget(Troop(), kKindRestore, result.GetColumn(), result.GetRow(), building, 0,
                           0);
            return true;
        }
    }
    return false;
}

// Finds the hex from which the repair of the building at column, row can be ordered, and writes it
// to hex only on success. On false, hex keeps what the caller put in it.
bool KVWCThinkActionRestoreBuilding::FindWorkHex(int column, int row, KVWCHexPos& hex) const
{
    // The rules carry out no order of a troop stored in a building or carried, and a troop that
    // ends its move where another troop holds its layer is stored there: an engineer under the
    // headquarters of a damaged capital would wait for good. Which hexes reach the building is
    // the repair's own test (its hex, or beside it for a bridge, a dam or a tunnel).
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || m_searchA == nullptr) {
        return false;
    }
    const int layer = weapon->GetDomain();
    const KVWCRepairAction repair(m_camp, m_troop);
    std::vector<KVWCHexPos> targets;
    auto serves = [&](const KVWCHexPos& from) {
        // The hex underfoot needs no route or stop test, only that the troop is neither stored nor
        // carried. Any other hex must be reachable, allow a stop and have no other troop in the
        // same layer.
        if (from.column == troop.column && from.row == troop.row) {
            if (troop.HasFlag(TROOP_FLAG_STORED | TROOP_FLAG_CARRIED)) {
                return false;
            }
        } else if (m_searchA->GetDistance(from.column, from.row) < 0 ||
                   !m_searchA->IsStoppable(from.column, from.row) ||
                   game.IsSlotOtherTroop(from.column, from.row, layer, m_camp, m_troop)) {
            return false;
        }
        targets.clear();
        repair.CollectTargets(targets, from.column, from.row);
        // Standing next to the building isn't enough. The hex serves only if the repair action,
        // asked from there, lists this very building among its targets.
        return std::find(targets.begin(), targets.end(), KVWCHexPos{column, row}) != targets.end();
    };
    // Where the troop stands first, then the building's own hex, then the nearest hex beside it.
    for (const KVWCHexPos& from : {KVWCHexPos{troop.column, troop.row}, KVWCHexPos{column, row}}) {
        // The distance check spares the full test when the troop is too far away to work from its
        // present hex. When it already stands on the building both entries are the same hex.
        if (HexDistance(from.column, from.row, column, row) <= 1 && serves(from)) {
            hex = from;
            return true;
        }
    }
    int best = -1;
    for (int side = 0; side < kHexDirectionCount; ++side) {
        const KVWCHexPos from = game.GetNeighbour(column, row, side);
        const int d = from.column >= 0 ? m_searchA->GetDistance(from.column, from.row) : -1;
        // The distance is compared before serves, so the dearer test runs only for a hex that
        // would improve on the best so far. On equal distances the first direction wins, and a
        // neighbour off the map has already become -1.
        if (d >= 0 && (best < 0 || d < best) && serves(from)) {
            hex = from;
            best = d;
        }
    }
    return best >= 0;
}

void KVWCThinkActionRestoreBuilding::Perform()
{
    const KVWCTroop& troop = Troop();
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    // Preset to the building's hex, because FindWorkHex leaves it alone when it finds nothing. The
    // move then still has a sensible goal.
    KVWCHexPos hex{column, row};
    FindWorkHex(column, row, hex);
    // The repair order names the building's hex, packed; the troop ends its move where it works.
    MoveToward(hex.column, hex.row, THINK_MOVE_REPAIR, KVWCScanResult::Pack(column, row), 0);
    // A restore finished by this order is dropped now: the codes of the capture troops' row,
    // which come first, may keep the troop busy for turns before this code looks at it again.
    if (!RestoreStillNeeded(Troop(), m_camp)) {
        ClearThinkTarget(Troop());
    }
}

// Road work goes on while the troop has engineering stock and the building is the camp's own,
// intact and not yet connected. Once it is connected, by whoever, the target is cleared.
bool KVWCThinkActionWorkAtBuilding::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindWork) {
        return false;
    }
    const KVWCBuilding* building = BuildingOf(GetThinkTargetField(troop, THINK_TARGET_INDEX));
    if (troop.GetEngineeringStock() > 0 && building != nullptr && building->owner == m_camp + 1 &&
        building->IsIntact() && !building->IsConnected()) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

// Chooses the nearest own, intact building that isn't connected, provided the supply line rule is
// on and the troop has engineering stock left.
bool KVWCThinkActionWorkAtBuilding::Test2()
{
    const KVWCGame& game = *g_game;
    if (game.GetRuleOption(RULE_SUPPLY_LINE) == 0 || Troop().GetEngineeringStock() <= 0 ||
        m_searchC == nullptr) {
        return false;
    }
    int best = -1;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& b = game.GetBuilding(i);
        const int d = m_searchC->GetDistance(b.column, b.row);
        // The reach test matters because a negative distance would otherwise pass as the shortest.
        // The claim test comes last and so runs only for a building that would become the new
        // best; ties go to the lower index.
        if (b.owner == m_camp + 1 && b.IsIntact() && !b.IsConnected() && d >= 0 &&
            d < bestDistance && !IsWorkClaimed(i + 1)) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) {
        return false;
    }
    const KVWCBuilding& b = game.GetBuilding(best);
    SetThinkTarget(Troop(), kKindWork, b.column, b.row, best + 1, 0, 0);
    return true;
}

void KVWCThinkActionWorkAtBuilding::Perform()
{
    const KVWCTroop& troop = Troop();
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    const int d = m_searchA != nullptr ? m_searchA->GetDistance(column, row) : -1;
    // The road order is given only when the building lies within this turn's move points. Further
    // away, or without a search, the troop just travels with the no-supply move and starts the
    // road on a later turn.
    MoveToward(column, row,
               d >= 0 && d <= troop.GetMovePoints() ? THINK_MOVE_ROAD : THINK_MOVE_NO_SUPPLY, 0, 0);
}

// ---- Code 48 ------------------------------------------------------------------------------------

bool KVWCThinkActionGoToTerritory::Filter(int building) const
{
    // Whether a building, given by its bare index, is worth a post beside it: it belongs to an
    // enemy camp, or to a neutral one in territory where IsTerritoryRelationA doesn't hold.
    // Unowned buildings never qualify.
    const KVWCGame& game = *g_game;
    const KVWCBuilding* b = BuildingOf(building + 1);
    if (b == nullptr || b->owner == 0) {
        return false;
    }
    const int owner = b->owner - 1;
    return game.IsEnemyCamp(m_camp, owner) ||
           (game.IsCampNeutralTo(m_camp, owner) &&
            !game.IsTerritoryRelationA(m_camp, b->column, b->row));
}

// Whether the troop counts as arrived: on the point itself, or one hex away while no stop is
// possible on the point. Test1 uses this to count turns and Perform to stay put, so the two have
// to agree.
bool KVWCThinkActionGoToTerritory::IsAtPost(const KVWCTroop& troop) const
{
    const int column = TargetColumn(troop);
    const int row = TargetRow(troop);
    if (IsOn(troop, column, row)) {
        return true;
    }
    // Another troop holds the point: the hex beside it is as good a post. Else the troop would
    // wait to reach it for good and never count its turns there (ships held each other's points).
    return m_searchA != nullptr && HexDistance(troop.column, troop.row, column, row) == 1 &&
           !m_searchA->IsStoppable(column, row);
}

// Keeps the post until the troop has waited its time there. Calling this changes state, since each
// call at the post advances the counter, so an extra call in a turn would shorten the wait.
bool KVWCThinkActionGoToTerritory::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindTerritory ||
        !Filter(GetThinkTargetField(troop, THINK_TARGET_INDEX) - 1)) {
        return false;
    }
    if (!IsAtPost(troop)) {
        return true;
    }
    const int waited = GetThinkTargetField(troop, THINK_TARGET_EXTRA2);
    // The counter starts at 0 and is raised while it is at most 3, so the calls that find 0, 1, 2
    // and 3 keep the post and the fifth, finding 4, gives it up. Turns spent travelling don't
    // count.
    if (waited <= 3) {
        troop.moveState.values[THINK_TARGET_EXTRA2] = static_cast<uint16_t>(waited + 1);
        return true;
    }
    return false;
}

// Draws a building that passes Filter and then a random point near it, so several troops sent to
// one building spread out. If no such building has a reachable hex near it, the capital of the
// camp's chosen enemy takes its place.
bool KVWCThinkActionGoToTerritory::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || m_searchC == nullptr) {
        return false;
    }
    // A carrier with nothing aboard isn't sent; it has no business at an enemy building without
    // its load.
    if ((weapon->kind == WEAPON_KIND_CARRIER || weapon->kind == WEAPON_KIND_HELI_CARRIER) &&
        !troop.HasFlag(TROOP_FLAG_CARRYING)) {
        return false;
    }
    std::vector<int> candidates;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        if (!Filter(i)) {
            continue;
        }
        const KVWCBuilding& b = game.GetBuilding(i);
        KVWCReachFirstFinder nearby(*m_searchC);
        // A building counts only if the route search reaches some hex within 6 of it. Its own hex
        // need not be reachable, which is what lets ships choose buildings ashore.
        nearby.Scan(b.column, b.row, 6);
        if (nearby.HasBest()) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        const int target = IsCamp(m_camp) ? static_cast<int16_t>(game.GetCamp(m_camp).enemy) : -1;
        const KVWCHexPos capital =
            IsCamp(target) ? game.GetCampCapitalHex(target) : KVWCHexPos{-1, -1};
        if (capital.column >= 0) {
            // A capital hex without a building has 0 in its cell and gives -1 here, which the
            // check below catches. Testing only the front is enough, since the loop above adds no
            // negative index and this branch adds a single entry.
            candidates.push_back(game.GetOccupancyCell(capital.column, capital.row).building - 1);
        }
    }
    if (candidates.empty() || candidates.front() < 0) {
        return false;
    }
    const int building = candidates[game.Random(0, static_cast<int>(candidates.size()) - 1)];
    const KVWCBuilding& b = game.GetBuilding(building);
    KVWCReachFirstFinder reach(*m_searchC);
    // The second scan uses the fuel as radius. The capital from the fallback was never tested for
    // a reachable hex within 6, so a troop may have to settle for a point much further out.
    reach.Scan(b.column, b.row, troop.fuel);
    if (!reach.HasBest()) {
        return false;
    }
    // Points are gathered around the reachable hex, not around the building. The first try takes
    // radius 6 with limit 3; if that leaves nothing, radius 2 with limit 1 is tried before the
    // troop gives up.
    KVWCRouteHexCollector points(*m_searchC);
    points.limit = 3;
    points.Scan(reach.GetBestColumn(), reach.GetBestRow(), 6);
    if (points.GetResults().GetCount() == 0) {
        KVWCRouteHexCollector closer(*m_searchC);
        closer.limit = 1;
        closer.Scan(reach.GetBestColumn(), reach.GetBestRow(), 2);
        if (closer.GetResults().GetCount() == 0) {
            return false;
        }
        const KVWCScanResult& pick =
            closer.GetResults()[game.Random(0, closer.GetResults().GetCount() - 1)];
        SetThinkTarget(troop, kKindTerritory, pick.GetColumn(), pick.GetRow(), building + 1,
                       (pick.GetColumn() & 0xFF) | (pick.GetRow() << 8), 0);
        return true;
    }
    const KVWCScanResult& pick =
        points.GetResults()[game.Random(0, points.GetResults().GetCount() - 1)];
    // The index field lets Test1 ask Filter again each time, so a building that changes hands ends
    // the trip. The final 0 is the waiting counter and has to start there.
    SetThinkTarget(troop, kKindTerritory, pick.GetColumn(), pick.GetRow(), building + 1,
                   (pick.GetColumn() & 0xFF) | (pick.GetRow() << 8), 0);
    return true;
}

// Attacks if a target offers itself, else moves on to the point. A troop at its post is sent to
// its own hex, so that it doesn't push towards a point another troop holds.
void KVWCThinkActionGoToTerritory::Perform()
{
    if (AttackIfTargetFound()) {
        return;
    }
    const KVWCTroop& troop = Troop();
    const bool atPost = IsAtPost(troop); // it holds where it stands, also beside a held point
    MoveToward(atPost ? troop.column : TargetColumn(troop), atPost ? troop.row : TargetRow(troop),
               THINK_MOVE_NO_SUPPLY, 0, 0);
}

// ---- Code 49 ------------------------------------------------------------------------------------

bool KVWCThinkActionStandingOrder::Test1()
{
    // The kind alone decides. Neither the hex nor the index of the target is read, since Perform
    // works out the place anew from the headquarters each turn.
    return GetThinkTargetKind(Troop()) == THINK_KIND_STANDING_ORDER;
}

// Moves the troop to the best stopping hex the picker finds near the headquarters within this
// turn's move points. If it finds none, no order is given and the troop stays.
void KVWCThinkActionStandingOrder::Perform()
{
    const KVWCGame& game = *g_game;
    if (m_searchA == nullptr || !IsCamp(m_camp)) {
        return;
    }
    const KVWCHexPos capital = game.GetCampHQPosition(m_camp);
    KVWCClosestStopHexPicker post(m_camp, m_troop, *m_searchA);
    post.keepOffOpenBuildings = true; // the camp's infantry is to take those
    if (game.GetRuleOption(RULE_STACK) == 0) {
        // Set only while the stacking rule is off; otherwise the picker keeps its own default. The
        // value is 2 when production and production beside the capital are both set to 1, else 1.
        post.optionValue = game.GetRuleOption(RULE_PRODUCTION) == 1 &&
                                   game.GetRuleOption(RULE_PRODUCE_ADJ_CAPITAL) == 1
                               ? 2
                               : 1;
        const KVWCCamp& camp = game.GetCamp(m_camp);
        // A camp that has used up its production goes back to 1 even if the rules above gave 2:
        // with a limit of 20 this applies from the 20th troop produced. The limit counts only when
        // its rule is on.
        if (game.GetRuleOption(RULE_PRODUCTION_LIMIT) != 0 &&
            camp.troopsProduced >= camp.productionLimit) {
            post.optionValue = 1;
        }
    }
    post.Scan(capital.column, capital.row, Troop().GetMovePoints());
    if (post.HasBest()) {
        MoveToward(post.GetBestColumn(), post.GetBestRow(), THINK_MOVE_PLAIN, 0, 0);
    }
}
