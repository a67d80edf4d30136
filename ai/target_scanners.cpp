/// @file
/// Target and placement searches.
#include "ai/target_scanners.h"

#include "data/hex.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/route_search.h"
#include "rules/troop_action.h"
#include "rules/weapon_ranges.h"

namespace {

/// A route search of a shooting weapon from (@p column, @p row) with its flight range as the
/// budget, without troops or zones of control; null when the weapon has no record.
std::unique_ptr<KVWCRouteSearch> MakeFlightSearch(int camp, const KVWCWeapon* weapon, int column,
                                                  int row, int range)
{
    // Without a weapon record there is no search, and the Visit methods that use it read null as
    // "no hex reached": such a scan accepts nothing.
    if (weapon == nullptr) {
        return nullptr;
    }
    auto search =
        std::make_unique<KVWCRouteSearch>(camp, column, row, weapon->moveType, weapon->GetDomain());
    // The budget and the troop marking are settings of the search and must be in place before
    // Compute, which does the work; the scanners then only read distances from it.
    search->movementPoints = range;
    search->markTroops = 0;
    search->Compute();
    return search;
}

int FlightRange(const KVWCWeapon* weapon)
{
    // A missing weapon gives range 0, to go with the null search of MakeFlightSearch.
    return weapon != nullptr ? weapon->packs[0].fuel : 0;
}

/// Whether a shot of @p weapon at the hex would hurt friends: its slot 0 hits an area and a
/// neighbouring ground troop is allied with the camp (under the friendly-fire damage rule).
bool EndangersFriends(const KVWCWeapon* weapon, int camp, int column, int row)
{
    const KVWCGame& game = *g_game;
    // The rule option is tested first: with friendly fire damage off, no shot counts as a danger.
    // A null weapon also answers false, so callers that need a weapon must test for it themselves.
    return game.GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) != 0 && weapon != nullptr &&
           (weapon->GetSlotArmamentFlags(0) & ARMAMENT_FLAG_AREA) != 0 &&
           game.CountAdjacentOfLayer(column, row, camp, LAYER_GROUND) > 0;
}

} // namespace

// ---- Attack targets -----------------------------------------------------------------------------

KVWCAttackTargetScanner::KVWCAttackTargetScanner(int owner, int index, int column, int row,
                                                 bool afterMove)
    : m_owner(owner), m_index(index), m_column(column), m_row(row), m_afterMove(afterMove)
{
    const int torpedo =
        g_game->GetTroop(owner, index).GetMaxRangeOfKind(ARMAMENT_KIND_TORPEDO, afterMove);
    // The water search is built only for torpedoes that reach past the neighbouring hexes; with a
    // range of 0 or 1 the pointer stays null and Visit hands that null on to CanAttackTroop.
    if (torpedo > 1) {
        m_torpedoSearch =
            std::make_unique<KVWCRouteSearch>(owner, column, row, MOVE_SEA_A, LAYER_SEA);
        m_torpedoSearch->movementPoints = torpedo;
        m_torpedoSearch->mode = 1;
        m_torpedoSearch->markTroops = 0;
        m_torpedoSearch->Compute();
    }
}

// Defaulted here and not in the header, where KVWCRouteSearch is only declared: the unique_ptr
// member needs the complete type to delete it. The other two destructors of this kind follow the
// same rule.
KVWCAttackTargetScanner::~KVWCAttackTargetScanner() = default;

void KVWCAttackTargetScanner::Run()
{
    // The radius is taken without regard to m_afterMove; that flag counts only in the test of each
    // target in Visit, so the scan may cover rings that yield nothing.
    Scan(m_column, m_row, GetMaxReach(m_owner, m_index));
}

void KVWCAttackTargetScanner::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    game.ForEachStackSlot(column, row, [&](const KVWCStackSlot& slot) {
        if (game.CanAttackTroop(m_owner, m_index, m_column, m_row, slot.owner, slot.index,
                                m_afterMove, false, m_torpedoSearch.get())) {
            m_targets.push_back(KVWCTroopRef{slot.owner, slot.index});
        }
        // True after a hit as after a miss, because one hex can hold several targets, one for each
        // troop of its stack.
        return true;
    });
}

// ---- Shoot targets ------------------------------------------------------------------------------

KVWCShootTargetScanner::KVWCShootTargetScanner(int camp, int weaponId, int column, int row,
                                               int mode)
    : m_camp(camp), m_weaponId(weaponId), m_column(column), m_row(row), m_mode(mode)
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    m_range = FlightRange(weapon);
    // The search is computed once, from the launch hex, and serves all visits. The scan radius in
    // Run is the same m_range, but rings count straight distance while the search counts the cost
    // of the way, so a hex inside the radius can still be out of reach.
    m_search = MakeFlightSearch(camp, weapon, column, row, m_range);
}

KVWCShootTargetScanner::~KVWCShootTargetScanner() = default;

void KVWCShootTargetScanner::Run()
{
    Scan(m_column, m_row, m_range);
}

// Tests run in order: reach, the mode's demands on the hex, own or spared troops, own or spared
// buildings. A hex that passes them all is counted, then either marked or collected.
void KVWCShootTargetScanner::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = game.GetWeapon(m_weaponId);
    const bool reached = m_search != nullptr && m_search->GetDistance(column, row) >= 0;
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (!reached) {
        return;
    }
    // The bombing rule decides what the modes mean. With it on, mode 1 wants an enemy building or
    // a marker and mode 0 takes a hex with a building or one that passes IsNotTerrain30. With it
    // off, mode 1 accepts nothing and mode 0 needs IsNotTerrain30 even where a building stands.
    if (game.GetRuleOption(RULE_BOMBING) != 0) {
        if (m_mode == 1) {
            if (building != nullptr) {
                // Building owners are stored as camp + 1 with 0 for nobody, so camp 2 is stored as
                // 3. An unowned building gives -1 here, and the test of building->owner == 0 below
                // must stay ahead of the camp queries to keep that -1 out of them.
                const int owner = building->owner - 1;
                const KVWCTerrain* kind = game.GetTerrain(building->kind);
                if (game.GetCoverageMap().HasOtherCamp(m_camp, column, row, 6) ||
                    building->damage == 0 || building->owner == 0 || owner == m_camp ||
                    game.IsFriendlyCamp(m_camp, owner) || !game.IsEnemyCamp(m_camp, owner) ||
                    (game.GetRuleOption(RULE_CAPITAL_DESTRUCTION) == 0 && kind != nullptr &&
                     kind->kind == TERRAIN_KIND_CAPITAL)) {
                    return;
                }
            } else {
                // A hex without a building is a mode 1 target only for a marker that still has
                // durability; a negative index means there is none.
                const int marker = game.FindMarker10(column, row);
                if (marker < 0 || game.GetMarker10(marker).durability == 0) {
                    return;
                }
            }
            if (EndangersFriends(weapon, m_camp, column, row)) {
                return;
            }
        } else if (building == nullptr && !game.IsNotTerrain30(column, row)) {
            return;
        }
    } else if (m_mode != 0 || !game.IsNotTerrain30(column, row)) {
        return;
    }
    const bool spareAllies = game.GetRuleOption(RULE_ATTACK_ALLY) == 0;
    auto isOwnSide = [&](int camp) {
        // The firing camp is spared under all rules, a friendly camp only while attacks on allies
        // are switched off.
        return camp == m_camp || (spareAllies && game.IsFriendlyCamp(m_camp, camp));
    };
    KVWCStackSlot slot{};
    if (game.GetStackSlot(column, row, LAYER_GROUND, slot) && isOwnSide(slot.camp)) {
        const KVWCWeapon* troopWeapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
        // The troop in the ground slot protects the hex only if its weapon's own domain is ground
        // too; a troop without a weapon record does not protect it.
        if (troopWeapon != nullptr && troopWeapon->GetDomain() == LAYER_GROUND) {
            return;
        }
    }
    if (building != nullptr && building->owner != 0 && isOwnSide(building->owner - 1)) {
        return;
    }
    // Counted ahead of the mark branch, so that GetAcceptedCount is right in both cases. A marking
    // scan leaves the result list empty and does not set m_stop, even in mode 0: it marks the
    // whole range.
    ++m_accepted;
    if (m_mark == 1) {
        game.SetCellMark(column, row, 4);
        return;
    }
    AddResult(column, row, m_ring, 0);
    if (m_mode == 0) {
        m_stop = 1;
    }
}

int KVWCShootTargetScanner::Finish()
{
    // The score of each result is its ring, so the sort puts the nearest first. Mode 0 holds at
    // most the hex it stopped at and needs no sort.
    if (m_mode == 1) {
        SortByScoreAscending();
    }
    return 0;
}

// ---- Clusters -----------------------------------------------------------------------------------

KVWCClusterTargetScanner::KVWCClusterTargetScanner(int camp, int weaponId, int column, int row)
    : m_camp(camp), m_weaponId(weaponId), m_column(column), m_row(row)
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    m_range = FlightRange(weapon);
    m_search = MakeFlightSearch(camp, weapon, column, row, m_range);
}

KVWCClusterTargetScanner::~KVWCClusterTargetScanner() = default;

void KVWCClusterTargetScanner::Run()
{
    Scan(m_column, m_row, m_range);
}

void KVWCClusterTargetScanner::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = game.GetWeapon(m_weaponId);
    if (weapon == nullptr || m_search == nullptr || m_search->GetDistance(column, row) < 0 ||
        !game.IsNotTerrain30(column, row) || EndangersFriends(weapon, m_camp, column, row)) {
        return;
    }
    const bool missilePhase = game.GetRuleOption(RULE_MISSILE_PHASE) != 0;
    int counted = 0;
    // The bound is inclusive: one pass more than there are directions, for the hex itself besides
    // its neighbours.
    for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
        KVWCHexPos hex{};
        HexNeighbour(hex, column, row, direction, game.GetMapWidth(), game.GetMapHeight());
        KVWCStackSlot slot{};
        if (hex.column < 0 || !game.GetStackSlot(hex.column, hex.row, LAYER_GROUND, slot)) {
            continue;
        }
        const KVWCTroop& troop = game.GetTroop(slot.owner, slot.index);
        const KVWCWeapon* target = troop.GetWeapon();
        // A troop counts only if the camp sees it, is its enemy, and slot 0 has an attack value
        // above 0 against its target class. Slot 0 is also the one EndangersFriends looks at.
        if (target == nullptr || !game.CanCampSeeTroop(m_camp, slot.owner, slot.index) ||
            !game.IsEnemyCamp(m_camp, slot.camp) || target->GetDomain() != LAYER_GROUND ||
            weapon->GetSlotAttack(0, target->GetTargetClass()) <= 0) {
            continue;
        }
        // Under the missile phase a target that moved far since the order may be gone.
        const int moved =
            HexDistance(troop.column, troop.row, troop.earlierColumn, troop.earlierRow);
        // With five enemies around the hex of which two have moved 3 hexes, the missile phase
        // counts 3 and the hex is dropped below; without that phase all 5 count and it is taken.
        if (!missilePhase || moved < 3) {
            ++counted;
        }
    }
    if (counted >= 4) {
        AddResult(column, row, m_ring, 0);
    }
}

// ---- Command targets within reach -----------------------------------------------------------

KVWCActionTargetScanner::KVWCActionTargetScanner(int owner, int index, int column, int row,
                                                 bool filter)
    : m_owner(owner), m_index(index), m_column(column), m_row(row), m_filter(filter)
{
}

void KVWCActionTargetScanner::Run()
{
    // A troop with no reach is not scanned for at all, so its own hex is not tested either and the
    // results stay empty.
    const int radius = GetTroopReach(m_owner, m_index, m_filter);
    if (radius > 0) {
        Scan(m_column, m_row, radius);
    }
}

void KVWCActionTargetScanner::Visit(int column, int row)
{
    if (KVWCTroopAction(m_owner, m_index).IsDestroyTarget(column, row)) {
        AddResult(column, row, 0, 0);
    }
}

KVWCWeaponRangeScanner::KVWCWeaponRangeScanner(int owner, int index, int column, int row, int slot)
    : KVWCActionTargetScanner(owner, index, column, row, false), m_slot(slot)
{
}

// Takes its radius from the one slot, so neither GetTroopReach nor the base's m_filter, which the
// constructor sets to false, plays a part.
void KVWCWeaponRangeScanner::Run()
{
    const KVWCWeapon* weapon = g_game->GetTroop(m_owner, m_index).GetWeapon();
    const int radius = weapon != nullptr ? weapon->GetSlotRange(m_slot) : 0;
    // The minimum ring has to be set before Scan starts the walk.
    if (weapon != nullptr && (weapon->GetSlotArmamentFlags(m_slot) & ARMAMENT_FLAG_DIRECT) == 0) {
        m_minimumRing = 2;
    }
    if (radius > 0) {
        Scan(m_column, m_row, radius);
    }
}

void KVWCWeaponRangeProbe::Visit(int column, int row)
{
    // The base test may add a result for this hex; the count then tells whether it did, so the
    // first hit ends the walk.
    KVWCActionTargetScanner::Visit(column, row);
    if (GetResults().GetCount() > 0) {
        m_stop = 1;
    }
}

// ---- Arrival ------------------------------------------------------------------------------------

KVWCArrivalHexScanner::KVWCArrivalHexScanner(int owner, int index) : m_owner(owner)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(owner, index);
    // Without a weapon record the move type, domain and unit class stay 0; off the map the
    // territory stays 0 as well, and IsFreeHex then admits no hex of territories 1 to 8.
    if (const KVWCWeapon* weapon = troop.GetWeapon()) {
        m_moveType = weapon->moveType;
        m_domain = weapon->GetDomain();
        m_unitClass = weapon->GetUnitClass();
    }
    if (game.IsOnMap(troop.column, troop.row)) {
        m_territory = game.GetTerrainCell(troop.column, troop.row).territory;
    }
}

bool KVWCArrivalHexScanner::IsFreeHex(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (game.GetMoveCost(column, row, m_moveType) <= 0) {
        return false;
    }
    // Bridges are judged by layer: sea and undersea troops are never placed on a bridge hex,
    // ground troops only on an intact bridge that is unowned or friendly.
    if (m_domain == LAYER_SEA || m_domain == LAYER_UNDERSEA) {
        const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
        if (terrain != nullptr && terrain->kind == TERRAIN_KIND_BRIDGE) {
            return false;
        }
    } else if (m_domain == LAYER_GROUND) {
        const KVWCBuilding* building = game.GetCellBuilding(column, row);
        if (building != nullptr && building->kind == TERRAIN_BRIDGE &&
            (!building->IsIntact() ||
             (building->owner != 0 &&
              !game.IsFriendlyCamp(OwnerCamp(m_owner), building->owner - 1)))) {
            return false;
        }
    }
    const int territory = game.GetTerrainCell(column, row).territory;
    // For a troop from territory 3, hexes of territory 0, 3 and anything above 8 pass, while 1, 2
    // and 4 to 8 are refused.
    if (territory != 0 && territory != m_territory && territory <= 8) {
        return false;
    }
    // Only the slot of the troop's own layer must be empty; a troop in another layer does not
    // block the hex.
    return !game.IsStackSlotUsed(column, row, m_domain);
}

void KVWCArrivalHexScanner::Visit(int column, int row)
{
    // Keeps the list at one result even if more hexes are visited after m_stop is set.
    if (GetResults().GetCount() > 0) {
        return;
    }
    if (IsFreeHex(column, row)) {
        AddResult(column, row, 0, 0);
        m_stop = 1;
        return;
    }
    // A building is tried only when its hex is not free for the troop, but a building in a near
    // ring still wins over a free hex farther out.
    if (m_buildingEntry == 1) {
        const KVWCGame& game = *g_game;
        // The cell stores the building index + 1: a stored 5 is building 4 and goes out again as
        // extra value 5, while a stored 0 becomes -1 and fails the range test.
        const int b = game.GetOccupancyCell(column, row).building - 1;
        if (b >= 0 && b < game.GetBuildingCount()) {
            const KVWCBuilding& building = game.GetBuilding(b);
            const int camp = OwnerCamp(m_owner);
            if (building.owner == camp + 1 && building.CanHost(camp, m_unitClass)) {
                AddResult(column, row, 0, b + 1);
                m_stop = 1;
            }
        }
    }
}

// ---- Route-distance pickers -----------------------------------------------------------------

KVWCRouteCostRanker::KVWCRouteCostRanker(const KVWCRouteSearch& search, int limit)
    : m_search(search), m_limit(limit), m_savedRing(limit + 1)
{
}

void KVWCRouteCostRanker::Visit(int column, int row)
{
    // The saved ring starts at limit + 1 and drops to the ring of the first hit. With a hit in
    // ring 2, ring 3 is ignored, even if one of its hexes would cost less.
    if (m_ring > m_savedRing) {
        return;
    }
    // The search is held by reference: it must be computed before the scan and outlive the
    // scanner. The same holds for the two finders below.
    const int d = m_search.GetDistance(column, row);
    if (d < 0 || d > m_limit || g_game->IsStackSlotUsed(column, row, m_search.GetLayer())) {
        return;
    }
    AddResult(column, row, d, 0);
    m_savedRing = m_ring;
}

int KVWCRouteCostRanker::Finish()
{
    SortByScoreAscending();
    return 0;
}

KVWCNearestReachFinder::KVWCNearestReachFinder(const KVWCRouteSearch& search, bool farthest)
    : m_search(search), m_farthest(farthest), m_best(farthest ? -1 : 10000)
{
}

void KVWCNearestReachFinder::Visit(int column, int row)
{
    const int d = m_search.GetDistance(column, row);
    // The start values do part of the work: farthest begins at -1, so a negative distance (not
    // reached) can't win, while nearest begins at 10000 and has to exclude negatives itself. Both
    // comparisons are strict, so the first hex visited wins a tie. Whether a troop may stop there
    // is not tested.
    if (m_farthest ? d > m_best : (d >= 0 && d < m_best)) {
        m_best = d;
        m_bestColumn = column;
        m_bestRow = row;
    }
}

KVWCBestReachFinder::KVWCBestReachFinder(const KVWCRouteSearch& a, const KVWCRouteSearch& b)
    : m_a(a), m_b(b)
{
}

void KVWCBestReachFinder::Visit(int column, int row)
{
    // The rest of the ring of the first find is still compared; the first hex beyond it ends the
    // walk. Until a find the saved ring is 1000.
    if (m_ring > m_savedRing) {
        m_stop = 1;
        return;
    }
    if (!m_b.IsStoppable(column, row)) {
        return;
    }
    const int a = m_a.GetDistance(column, row);
    if (a < 0) {
        return; // not reached from the destination: no distance to compare
    }
    const int b = m_b.GetDistance(column, row);
    // If the ring first gives A = 9, a later hex with A = 7 replaces it, and another with A = 7
    // only if its B is lower. On equal A and B the earlier hex stays.
    if (a < m_bestA || (a == m_bestA && b < m_bestB)) {
        m_bestA = a;
        m_bestB = b;
        m_bestColumn = column;
        m_bestRow = row;
        m_savedRing = m_ring;
    }
}
