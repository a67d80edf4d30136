/// @file
/// The command tests and shared predicates of the rules that the searches and the sight ask:
/// whether a troop may still act, drop, stow or board, open ground for a ground-point attack,
/// interception coverage, and whether a troop could attack another.
#include <vector>

#include "game/game.h"
#include "game/sight_map.h"
#include "rules/route_search.h"
#include "rules/weapon_ranges.h"

namespace {

/// Required armament flags of the attack weapon choice: attacking (8), after a move also
/// usable after moving (0x80).
constexpr int kAttackFlags = 0x08;
constexpr int kAttackAfterMoveFlags = 0x88;

} // namespace

// Runs as a chain of early exits: a troop neither stored nor carried passes at once, a stored one
// must only get past the hostile check, and a carried one must also be able to get out of its
// carrier here.
bool KVWCGame::CanTroopAct(int owner, int index, bool ignoreMoved) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    // With ignoreMoved set, a troop that has already moved is judged by its position alone.
    if (troop.HasFlag(TROOP_FLAG_MOVED) && !ignoreMoved) {
        return false;
    }
    const bool stored = troop.HasFlag(TROOP_FLAG_STORED);
    const bool carried = troop.HasFlag(TROOP_FLAG_CARRIED);
    if (!stored && !carried) {
        return true;
    }
    const KVWCWeapon* weapon = troop.GetWeapon();
    const int camp = OwnerCamp(owner);
    // Owner codes from kCampCount up skip the hostile check and go straight on to the carrier
    // tests.
    if (owner < kCampCount) {
        // With stacking, only a hostile in the slot of the troop's own domain matters, and a troop
        // without a weapon is looked up in layer 0. Without stacking, any hostile troop in the hex
        // blocks, and the drop exception does not apply.
        if (GetRuleOption(RULE_STACK) != 0) {
            const int layer = weapon != nullptr ? weapon->GetDomain() : 0;
            // A hostile in the slot does not hold back a troop that can drop, because it leaves
            // for an open cell nearby. Such a troop then still has to pass the carrier tests
            // below.
            if (IsSlotHostile(troop.column, troop.row, layer, camp) &&
                !CanDropFromCarrier(owner, index)) {
                return false;
            }
        } else if (HasHostileTroop(troop.column, troop.row, camp)) {
            return false;
        }
    }
    // Stored in a building but not aboard a carrier: nothing beyond the hostile check holds the
    // troop back.
    if (!carried) {
        return true;
    }
    if (weapon == nullptr) {
        return false;
    }
    const int e = weapon->cargoClass;
    // Bit 0 counts in any combination, while 32, 64 and 128 must be the whole value. A class of 33
    // passes through bit 0, but 96 (64 + 32) does not pass and goes on to the carrier tests. For
    // the classes that pass, only the terrain cost of the hex decides.
    if ((e & 1) != 0 || e == 32 || e == 64 || e == 128) {
        return GetMoveCost(troop.column, troop.row, weapon->moveType) >= 1;
    }
    // The outermost carrier decides.
    const KVWCTroop& carrier = troop.GetOutermostCarrier();
    // The normal way out needs both: a carrier that can enter this hex and terrain that the troop
    // itself can move on.
    if (carrier.CanEnterHex(troop.column, troop.row, camp) &&
        GetMoveCost(troop.column, troop.row, weapon->moveType) != 0) {
        return true;
    }
    const KVWCWeapon* carrierWeapon = carrier.GetWeapon();
    // The other way out is by air: the carrier flies no higher than LAYER_LOW, the troop is
    // airborne and has fuel, and at least one cell around or below is open.
    if (carrierWeapon != nullptr && carrierWeapon->GetDomain() <= LAYER_LOW &&
        (weapon->flags & WEAPON_FLAG_AIRBORNE) != 0 && troop.fuel > 0) {
        std::vector<KVWCHexPos> cells;
        return CollectAdjacentOpenCells(owner, index, troop.column, troop.row, cells) > 0;
    }
    return false;
}

// Narrower than the airborne branch of CanTroopAct: it holds only where the carrier cannot enter
// the hex, so a troop that could get out in the normal way is not counted as dropping.
bool KVWCGame::CanDropFromCarrier(int owner, int index) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (!troop.HasFlag(TROOP_FLAG_CARRIED) || weapon == nullptr ||
        (weapon->flags & WEAPON_FLAG_AIRBORNE) == 0) {
        return false;
    }
    const KVWCTroop& carrier = troop.GetOutermostCarrier();
    const KVWCWeapon* carrierWeapon = carrier.GetWeapon();
    // GetOutermostCarrier returns a reference, so equal addresses mean that the search ended at
    // the troop itself and there is no carrier to drop from.
    if (&carrier == &troop || carrierWeapon == nullptr || carrierWeapon->GetDomain() > LAYER_LOW ||
        carrier.CanEnterHex(troop.column, troop.row, OwnerCamp(owner)) || troop.fuel == 0) {
        return false;
    }
    std::vector<KVWCHexPos> cells;
    return CollectAdjacentOpenCells(owner, index, troop.column, troop.row, cells) > 0;
}

// Appends to out without clearing it and returns only the number added by this call, so a caller
// that reuses a vector must not take its size for the result.
int KVWCGame::CollectAdjacentOpenCells(int owner, int index, int column, int row,
                                       std::vector<KVWCHexPos>& out) const
{
    int count = 0;
    // The loop runs one step past the last side; that extra step stands for the centre hex, which
    // therefore comes last in the list.
    for (int direction = 0; direction <= kHexSides; ++direction) {
        const KVWCHexPos hex =
            direction < kHexSides ? GetNeighbour(column, row, direction) : KVWCHexPos{column, row};
        // The map test has to stay first, since the tests after it look up the cell at these
        // coordinates. The centre hex skips the crossing test because no side is crossed to reach
        // it.
        if (!IsOnMap(hex.column, hex.row) ||
            IsSlotOtherVisibleTroop(hex.column, hex.row, LAYER_GROUND, owner, index) ||
            !HasTerrainFlag10(hex.column, hex.row) ||
            (direction < kHexSides && !CanCrossSide(column, row, direction))) {
            continue;
        }
        out.push_back(hex);
        ++count;
    }
    return count;
}

// Looks only at the rules, the weapon and the hex where the troop stands now, never at a
// destination. A false answer therefore rules out stowing in every building.
bool KVWCGame::MayStowAnywhere(int owner, int index) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (GetRuleOption(RULE_STOWAGE) == 0 || weapon == nullptr ||
        weapon->kind == WEAPON_KIND_HEADQUARTERS) {
        return false;
    }
    const int camp = OwnerCamp(owner);
    // Without stacking any hostile troop in the hex prevents stowing; with stacking only one in
    // the slot of the troop's own domain does.
    return GetRuleOption(RULE_STACK) == 0
               ? !HasHostileTroop(troop.column, troop.row, camp)
               : !IsSlotHostile(troop.column, troop.row, weapon->GetDomain(), camp);
}

bool KVWCGame::CanStow(int owner, int index, int column, int row) const
{
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (building == nullptr || !MayStowAnywhere(owner, index)) {
        return false;
    }
    const KVWCTroop& troop = GetTroop(owner, index);
    // The building that already holds the troop is accepted without asking CanHost, so a stored
    // troop can always stay where it is while stowing is allowed at all.
    if (troop.HasFlag(TROOP_FLAG_STORED) && building->column == troop.column &&
        building->row == troop.row) {
        return true;
    }
    // The weapon can be used without a null test because MayStowAnywhere has already refused a
    // troop that has none.
    return building->CanHost(OwnerCamp(owner), troop.GetWeapon()->GetUnitClass());
}

bool KVWCGame::CanLoad(int owner, int index, int column, int row) const
{
    // The troops of the hex's stack, then those stationed in its building (CollectStack and
    // CollectBuildingTroops), walked in place: the route search asks this for every hex it
    // reaches where an own troop stands.
    const int camp = OwnerCamp(owner);
    // The cheap comparisons come first, so that the carrier's own CanStow is asked only for troops
    // of the same camp other than the troop itself.
    auto takes = [&](int carrierOwner, int carrier, int carrierCamp) {
        return carrierCamp == camp && !(carrierOwner == owner && carrier == index) &&
               GetTroop(carrierOwner, carrier).CanStow(owner, index, camp);
    };
    // Without the stack rule a hex has one slot to look at.
    const int slots = GetRuleOption(RULE_STACK) != 0 ? kStackSlots : 1;
    for (int n = 0; n < slots; ++n) {
        KVWCStackSlot slot{};
        if (GetStackSlot(column, row, n, slot) && takes(slot.owner, slot.index, slot.camp)) {
            return true;
        }
    }
    if (const KVWCBuilding* building = GetCellBuilding(column, row)) {
        for (const KVWCStationedSlot& slot : building->stationed) {
            // A stationed slot keeps its camp one-based with 0 for an empty slot, so camp 3 means
            // owner 2. The index beside it is used as it is, without subtracting one.
            if (slot.camp != 0 && takes(slot.camp - 1, slot.index, slot.camp - 1)) {
                return true;
            }
        }
    }
    return false;
}

// A quick necessary test for CanLoad: false means that no hex can give the troop a carrier, while
// true only means that one may exist. It does not look at positions or at whether a bay is free,
// so it must stay at least as generous as CanLoad.
bool KVWCGame::MayAnyCarrierTake(int owner, int index) const
{
    // A carrier stows a troop directly only into a free bay that accepts its cargo class, or
    // when it holds it already; through its tree only when it holds cargo (KVWCTroop::CanStow).
    // CanLoad asks the troops of the camp's arrays: every record of them, as a slot may name any.
    const KVWCWeapon* weapon = GetTroop(owner, index).GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const int camp = OwnerCamp(owner);
    // A camp's troops can be in two arrays, its own and the one at OWNER_SECOND; a camp without a
    // valid second array is searched in the first only.
    for (const int carrierOwner : {camp, OWNER_SECOND + camp}) {
        if (!IsValidOwnerCode(carrierOwner)) {
            continue;
        }
        for (int i = 0; i < kTroopArraySize; ++i) {
            const KVWCTroop& carrier = GetTroop(carrierOwner, i);
            if (carrierOwner == owner && i == index) {
                continue; // CanLoad never asks the troop itself
            }
            // Cargo may itself be a carrier with room, so a loaded troop counts as a possible
            // carrier without its bays being examined.
            if (carrier.HoldsCargo()) {
                return true;
            }
            const KVWCWeapon* carrierWeapon = carrier.GetWeapon();
            if (carrierWeapon == nullptr) {
                continue;
            }
            for (const uint8_t bay : carrierWeapon->bayMasks) {
                // One shared bit is enough: a bay mask of 33 takes cargo class 32, since 33 & 32
                // is 32.
                if ((bay & weapon->cargoClass) != 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

// True for a hex on the map whose effective terrain is anything but open sea; a position off the
// map gives false.
bool KVWCGame::IsNotTerrain30(int column, int row) const
{
    return IsOnMap(column, row) && GetEffectiveTerrain(column, row) != TERRAIN_OPEN_SEA;
}

// The camp argument is an owner code: it is compared with the slot's owner and turned into a camp
// only for the sight test. Occupation is looked at only when check is 1 and stacking is off;
// otherwise the terrain alone decides.
bool KVWCGame::IsOpenTerrainHex(int camp, int column, int row, int check, int troop) const
{
    if (!IsOnMap(column, row)) {
        return false;
    }
    const int terrain = GetEffectiveTerrain(column, row);
    if (terrain == TERRAIN_HIGH_MOUNTAINS || terrain == TERRAIN_OPEN_SEA) {
        return false;
    }
    if (check == 1 && GetRuleOption(RULE_STACK) == 0) {
        KVWCStackSlot slot{};
        // Only another troop that the camp can see and that is on the ground closes the hex. An
        // unseen troop leaves it open, so the answer does not give its presence away.
        if (GetStackSlot(column, row, LAYER_GROUND, slot) &&
            !(slot.owner == camp && slot.index == troop) &&
            CanCampSeeTroop(OwnerCamp(camp), slot.owner, slot.index) &&
            GetTroopLayer(slot.owner, slot.index) == LAYER_GROUND) {
            return false;
        }
    }
    return true;
}

// True when the coverage map has a camp other than the troop's own over this hex in the troop's
// layer. Without a coverage map the answer is false.
bool KVWCGame::IsHexAllowedForTroop(int owner, int index, int column, int row) const
{
    const KVWCCoverageMap* coverage = FindCoverageMap();
    if (coverage == nullptr) {
        return false;
    }
    int layer = GetTroopLayer(owner, index);
    // Troops of the second arrays have coverage layers of their own: layer 0 becomes 6 and any
    // other layer becomes 7. IsInterceptedAt repeats this mapping, and the two must stay the same
    // or they would read different layers.
    if (owner >= OWNER_SECOND) {
        layer = layer != 0 ? 7 : 6;
    }
    return coverage->HasOtherCamp(OwnerCamp(owner), column, row, layer);
}

// Settles first whether the target may be attacked at all, then leaves range and armament to the
// weapon choice. The unnamed flag has no influence on the result.
bool KVWCGame::CanAttackTroop(int owner, int index, int column, int row, int targetOwner,
                              int targetIndex, bool afterMove, bool,
                              const KVWCRouteSearch* search) const
{
    const int camp = OwnerCamp(owner);
    const int targetCamp = OwnerCamp(targetOwner);
    if (camp == targetCamp) {
        return false;
    }
    // Allies can be attacked only under RULE_ATTACK_ALLY, and civilians that count as friendly not
    // even then. Sight is asked only for camps that are not friendly.
    if (IsFriendlyCamp(camp, targetCamp)) {
        if (GetRuleOption(RULE_ATTACK_ALLY) == 0 || targetCamp == OWNER_CIVILIAN) {
            return false;
        }
    } else if (!CanCampSeeTroop(camp, targetOwner, targetIndex)) {
        return false;
    }
    // The result is a weapon slot number, so slot 0 is a valid find and only a negative value
    // means that no weapon fits.
    return FindAttackCandidateSlot(owner, index, column, row, targetOwner, targetIndex,
                                   afterMove ? kAttackAfterMoveFlags : kAttackFlags, search) >= 0;
}

// ---- Collectors shared with the orders, the map window and the computer player -------------

namespace {

/// Special bits of a troop (civilians and special troops) that keep it out of merging.
constexpr uint8_t kSpecialTroopBits = 0x07;

/// The road sides of a hex for laying a road: all of them on a building, else its road byte.
int RoadSideMask(const KVWCGame& game, int column, int row)
{
    // Bit d stands for side d. The two bits of 0xFF above the six sides do no harm, as
    // CanLayRoadBetween reads a single side's bit.
    return game.GetCellBuilding(column, row) != nullptr ? 0xFF
                                                        : game.GetTerrainCell(column, row).road;
}

/// The direction from (@p fromColumn, @p fromRow) to its neighbour, -1 when it is none.
int NeighbourDirection(const KVWCGame& game, int fromColumn, int fromRow, int column, int row)
{
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = game.GetNeighbour(fromColumn, fromRow, d);
        if (n.column == column && n.row == row) {
            return d;
        }
    }
    return -1;
}

} // namespace

// Lists the neighbouring hexes where a partner of the same weapon and pack stands. The camp
// argument is an owner code, and a partner must come from the same troop array, not merely from
// the same camp.
int KVWCGame::CollectMergeCells(int camp, int troop, int column, int row,
                                std::vector<KVWCHexPos>& out) const
{
    const KVWCTroop& mover = GetTroop(camp, troop);
    const KVWCWeapon* weapon = mover.GetWeapon();
    if (weapon == nullptr || weapon->members <= 1) {
        return 0;
    }
    const int layer = weapon->GetDomain();
    const KVWCRouteSearch* search = m_selection.routeSearch;
    // The budget comes from the current selection's search. Without one it is 0, and as a usable
    // hex costs at least 1, the list stays empty.
    const int points = search != nullptr ? search->movementPoints : 0;
    int count = 0;
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = GetNeighbour(column, row, d);
        if (n.column < 0) {
            continue;
        }
        const int cost = GetMoveCost(n.column, n.row, weapon->moveType);
        KVWCStackSlot slot{};
        if (cost <= 0 || cost > points || !GetStackSlot(n.column, n.row, layer, slot) ||
            slot.owner != camp || slot.index == troop) {
            continue;
        }
        const KVWCTroop& partner = GetTroop(slot.owner, slot.index);
        // The partner must be below full strength, but the sum is not tested: with 5 members to a
        // full troop, a partner of 4 qualifies whatever the mover's strength. Neither troop may be
        // carrying others.
        if (partner.HasFlag(TROOP_FLAG_CARRYING) || mover.HasFlag(TROOP_FLAG_CARRYING) ||
            (partner.civilianBits & kSpecialTroopBits) != 0 || partner.uniqueId != 0 ||
            partner.CountMembers() >= weapon->members || partner.weaponId != mover.weaponId ||
            partner.pack != mover.pack || !CanCrossSide(column, row, d) ||
            (layer == LAYER_GROUND && !IsSideConnected(column, row, d, OwnerCamp(camp)))) {
            continue;
        }
        out.push_back(n);
        ++count;
    }
    return count;
}

// The counterpart of CollectMergeCells: the same step cost and side tests, but the neighbour's
// slot must be free of other visible troops, as the split part needs a place of its own.
int KVWCGame::CollectSplitCells(int camp, int troop, int column, int row,
                                std::vector<KVWCHexPos>& out) const
{
    const KVWCWeapon* weapon = GetTroop(camp, troop).GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    const int layer = weapon->GetDomain();
    const KVWCRouteSearch* search = m_selection.routeSearch;
    const int points = search != nullptr ? search->movementPoints : 0;
    // Move group 3 has its side connections tested as the civilian owner instead of the troop's
    // own camp. This matters only on the ground layer, where the connection is asked.
    const int connection = weapon->GetMoveGroup() == 3 ? OWNER_CIVILIAN : OwnerCamp(camp);
    int count = 0;
    for (int d = 0; d < kHexSides; ++d) {
        const KVWCHexPos n = GetNeighbour(column, row, d);
        if (n.column < 0) {
            continue;
        }
        const int cost = GetMoveCost(n.column, n.row, weapon->moveType);
        if (cost <= 0 || cost > points ||
            IsSlotOtherVisibleTroop(n.column, n.row, layer, camp, troop) ||
            !CanCrossSide(column, row, d) ||
            (layer == LAYER_GROUND && !IsSideConnected(column, row, d, connection))) {
            continue;
        }
        out.push_back(n);
        ++count;
    }
    return count;
}

// Each result packs a troop into one word, the index in the upper half and the owner in the lower:
// index 5 of owner 2 is 5 * 65536 + 2 = 327682. Callers take it apart with >> 16 and & 0xFFFF, so
// any change here must be made there too.
int KVWCGame::CollectServingTroops(std::vector<int32_t>& out, int camp, int troop, int column,
                                   int row, bool carrierMode) const
{
    std::vector<KVWCStackSlot> candidates;
    // A carried troop that cannot get out by itself can be reached only by its outermost carrier,
    // so the stack and the building are not searched.
    if (carrierMode && !CanTroopAct(camp, troop, false)) {
        int outer = camp;
        int index = troop;
        GetOutermostCarrier(camp, troop, outer, index);
        candidates.push_back({static_cast<int16_t>(outer), static_cast<int16_t>(index),
                              static_cast<int16_t>(outer)});
    } else {
        CollectStack(column, row, candidates);
        CollectBuildingTroops(column, row, candidates);
    }
    const int own = OwnerCamp(camp);
    int count = 0;
    for (const KVWCStackSlot& slot : candidates) {
        // The camp comparison alone would let through troops of the same camp from arrays at
        // kCampCount and above, so these are excluded by owner code.
        if (slot.camp != own || (slot.owner == camp && slot.index == troop) ||
            slot.owner >= kCampCount) {
            continue;
        }
        const KVWCTroop& server = GetTroop(slot.owner, slot.index);
        if (server.HasFlag(TROOP_FLAG_ACTED) ||
            !server.CanLoad(camp, troop, own, column, row, false)) {
            continue;
        }
        out.push_back(static_cast<int32_t>(slot.index) << 16 | slot.owner);
        ++count;
    }
    return count;
}

// Two positions are in play: (column, row) is passed to CanServe for the troop, and (hexColumn,
// hexRow) is the hex searched for suppliers. On the troop's own hex the building and loaded supply
// carriers count as well; on a neighbour only the troop in the ground slot does.
int KVWCGame::CollectCommandTargets(std::vector<KVWCStackSlot>& out, int camp, int troop,
                                    int column, int row, int hexColumn, int hexRow, bool afterMove,
                                    bool isNeighbour) const
{
    (void)afterMove;
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    const int own = OwnerCamp(camp);
    int count = 0;
    bool neighbourStep = true;
    if (!isNeighbour) {
        const KVWCBuilding* building = GetCellBuilding(hexColumn, hexRow);
        // With stowage in force the building must also have room, unless the troop is already
        // stored in it and so needs no further slot.
        if (building != nullptr && building->CanSupply(own, weapon->GetUnitClass()) &&
            (GetRuleOption(RULE_STOWAGE) == 0 ||
             (t.HasFlag(TROOP_FLAG_STORED) && t.column == hexColumn && t.row == hexRow) ||
             building->HasFreeSlot())) {
            // A building is entered as a ground target with its position in the index, row in the
            // high byte and column in the low one: row 3, column 12 gives 3 * 256 + 12 = 780.
            out.push_back({static_cast<int16_t>(kEngagementGroundTarget),
                           static_cast<int16_t>((hexRow << 8) | (hexColumn & 0xFF)), 0});
            ++count;
        }
        std::vector<int32_t> servers;
        CollectServingTroops(servers, camp, troop, hexColumn, hexRow, false);
        for (int32_t word : servers) {
            const int owner = word & 0xFFFF;
            const int index = word >> 16;
            if (GetTroop(owner, index).GetSupplyCargo() > 0) {
                // The owner can be used as the camp here, since CollectServingTroops returns only
                // owners below kCampCount.
                out.push_back({static_cast<int16_t>(owner), static_cast<int16_t>(index),
                               static_cast<int16_t>(owner)});
                ++count;
            }
        }
        // If another troop holds the slot of the troop's own domain on this hex, the ground slot
        // is not asked.
        neighbourStep = !IsSlotOtherTroop(hexColumn, hexRow, weapon->GetDomain(), camp, troop);
    }
    KVWCStackSlot slot{};
    if (neighbourStep && GetStackSlot(hexColumn, hexRow, LAYER_GROUND, slot) && slot.camp == own &&
        !(slot.owner == camp && slot.index == troop) &&
        GetTroop(slot.owner, slot.index).CanServe(camp, troop, column, row)) {
        out.push_back(slot);
        ++count;
    }
    return count;
}

int KVWCGame::CollectExchangeCells(std::vector<KVWCHexPos>& out, int camp, int troop, int column,
                                   int row, bool afterMove) const
{
    int count = 0;
    // Counts down from the extra step, so the troop's own hex comes first in the list, followed by
    // the neighbours from the last side to the first.
    for (int d = kHexSides; d >= 0; --d) {
        const KVWCHexPos hex =
            d == kHexSides ? KVWCHexPos{column, row} : GetNeighbour(column, row, d);
        if (!IsOnMap(hex.column, hex.row)) {
            continue;
        }
        // The sources are collected only to learn whether there are any; the caller gets the hexes
        // and must ask CollectCommandTargets again for the troops.
        std::vector<KVWCStackSlot> sources;
        if (CollectCommandTargets(sources, camp, troop, column, row, hex.column, hex.row, afterMove,
                                  d != kHexSides) > 0) {
            out.push_back(hex);
            ++count;
        }
    }
    return count;
}

namespace {

/// Appends the hexes around and on (@p column, @p row) that pass @p test; 1 when any did.
template <class Test>
int CollectAround(const KVWCGame& game, int column, int row, std::vector<KVWCHexPos>& out,
                  Test test)
{
    int found = 0;
    for (int d = 0; d <= kHexSides; ++d) {
        const KVWCHexPos hex =
            d == kHexSides ? KVWCHexPos{column, row} : game.GetNeighbour(column, row, d);
        // The map test guards the cell lookup, as a neighbour of an edge hex may lie outside the
        // map.
        if (game.IsOnMap(hex.column, hex.row) && test(game.GetTerrainCell(hex.column, hex.row))) {
            out.push_back(hex);
            found = 1;
        }
    }
    return found;
}

} // namespace

// Mode 1 lists mines that are there and known to the camp; any other mode lists hexes by terrain
// alone, whether or not a mine lies there.
int KVWCGame::CollectLandMineCells(std::vector<KVWCHexPos>& out, int camp, int column, int row,
                                   int mode) const
{
    const int own = OwnerCamp(camp);
    return CollectAround(*this, column, row, out, [&](const KVWCTerrainCell& cell) {
        if (mode == 1) {
            // Bit n of minesKnown belongs to camp n: for camp 2 a value of 4 gives 4 >> 2 & 1 = 1,
            // so the mine is known.
            return cell.mineKind == 1 && (cell.minesKnown >> own & 1) != 0;
        }
        // Anywhere a mine could lie, so that the button reveals no hidden mine.
        return HasRoadAccessOf(cell.terrain, cell.road, cell.river);
    });
}

int KVWCGame::CollectSeaMineCells(std::vector<KVWCHexPos>& out, int camp, int column, int row,
                                  int mode) const
{
    const int own = OwnerCamp(camp);
    return CollectAround(*this, column, row, out, [&](const KVWCTerrainCell& cell) {
        if (mode == 1) {
            return cell.mineKind == 2 && (cell.minesKnown >> own & 1) != 0;
        }
        // As with land mines, this mode does not look at mineKind, so a hidden mine does not
        // change the list.
        return IsPlainFlaggedTerrainOf(cell.terrain, cell.road, cell.river);
    });
}

// Returns 1 or 0, not a number of targets, and lists at most one troop for each hex.
int KVWCGame::CollectSelfDestructTargets(std::vector<KVWCStackSlot>& out, int camp, int troop,
                                         int column, int row, bool withNeighbours) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    std::vector<int> slots;
    if (weapon == nullptr || !t.CollectSelfDestructSlots(slots)) {
        return 0;
    }
    const int own = OwnerCamp(camp);
    int found = 0;
    // Without neighbours the loop starts at its last step, which is the troop's own hex, and so
    // runs just once.
    for (int d = withNeighbours ? 0 : kHexSides; d <= kHexSides; ++d) {
        const KVWCHexPos hex =
            d == kHexSides ? KVWCHexPos{column, row} : GetNeighbour(column, row, d);
        if (!IsOnMap(hex.column, hex.row)) {
            continue;
        }
        std::vector<KVWCStackSlot> stack;
        CollectStack(hex.column, hex.row, stack);
        for (const KVWCStackSlot& slot : stack) {
            if (slot.camp == own) {
                continue;
            }
            const bool friendly = IsFriendlyCamp(own, slot.camp);
            // Enemies must be visible. Friendly troops need the rule that allows attacks on allies
            // and must belong to a real camp as IsCamp defines it.
            if ((!friendly && !CanCampSeeTroop(own, slot.owner, slot.index)) ||
                (friendly && (GetRuleOption(RULE_ATTACK_ALLY) == 0 || !IsCamp(slot.camp)))) {
                continue;
            }
            const KVWCWeapon* target = GetTroop(slot.owner, slot.index).GetWeapon();
            bool hurts = false;
            // One self-destruct slot with an attack value above 0 against the target's class is
            // enough. A target without a weapon has no class and is never listed.
            for (int s : slots) {
                hurts = hurts || (target != nullptr &&
                                  weapon->GetSlotAttack(s, target->GetTargetClass()) > 0);
            }
            if (hurts) {
                out.push_back(slot);
                found = 1;
                // The first troop that can be hurt stands for the whole hex, so the stack order
                // decides which one is listed.
                break;
            }
        }
    }
    return found;
}

// Asks the terrain type for its road flag, not the cell for a road already laid; laid roads are in
// the cell's road byte, which RoadSideMask reads.
bool KVWCGame::IsRoadTerrain(int column, int row) const
{
    if (!IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
    return terrain != nullptr && (terrain->flags1 & TERRAIN_FLAG_ROAD) != 0;
}

bool KVWCGame::IsRoadOrBridgeTerrain(int column, int row) const
{
    // The temporary bridge is looked up in the cell's own terrain, while IsRoadTerrain works with
    // the effective terrain.
    return IsRoadTerrain(column, row) ||
           (IsOnMap(column, row) && GetTerrainCell(column, row).terrain == TERRAIN_TEMP_BRIDGE);
}

bool KVWCGame::CanLayRoadBetween(int columnA, int rowA, int columnB, int rowB) const
{
    // At least one end must be road terrain; the other may be a temporary bridge. Two bridges side
    // by side are refused.
    if (!((IsRoadTerrain(columnA, rowA) && IsRoadOrBridgeTerrain(columnB, rowB)) ||
          (IsRoadTerrain(columnB, rowB) && IsRoadOrBridgeTerrain(columnA, rowA)))) {
        return false;
    }
    const int d = NeighbourDirection(*this, columnA, rowA, columnB, rowB);
    if (d < 0) {
        return false;
    }
    // A road is complete only when both hexes have it on their shared side, so one missing bit is
    // enough to allow laying. The far hex sees the side from opposite: side 1 is its side 4, and
    // side 4 is (4 + 3) % 6 = 1. Buildings count as having every side, so nothing can be laid
    // between two of them.
    return (RoadSideMask(*this, columnA, rowA) >> d & 1) == 0 ||
           (RoadSideMask(*this, columnB, rowB) >> ((d + 3) % kHexSides) & 1) == 0;
}

// Appends the path to out, which is not cleared. Hexes may have been added even when the result is
// false.
bool KVWCGame::GetOrderPath(std::vector<KVWCHexPos>& out, int column, int row) const
{
    const KVWCSelection& selection = m_selection;
    // A stored path without way points is the whole order and is returned as it is, whatever
    // target is asked for.
    if (selection.wayPoints.empty() && !selection.path.empty()) {
        out.insert(out.end(), selection.path.begin(), selection.path.end());
        return true;
    }
    const KVWCRouteSearch* search = selection.routeSearch;
    if (search == nullptr) {
        return false;
    }
    std::vector<KVWCHexPos> leg;
    const bool reached = search->BuildPath(column, row, leg);
    // With way points the stored path is the part already fixed, so it goes in before the leg from
    // the search to the target.
    if (!selection.wayPoints.empty()) {
        out.insert(out.end(), selection.path.begin(), selection.path.end());
    }
    out.insert(out.end(), leg.begin(), leg.end());
    // A target equal to the search's origin counts as reached even if BuildPath reports no path,
    // since there is nothing to travel.
    return reached || (search->GetOriginColumn() == column && search->GetOriginRow() == row);
}

// True when another troop of the same camp in the stack at (atColumn, atRow) can serve this troop,
// with (column, row) as the position passed for it. Troops stationed in a building there are not
// asked.
bool KVWCGame::CanAnyTroopAtHexAct(int camp, int troop, int atColumn, int atRow, int column,
                                   int row) const
{
    std::vector<KVWCStackSlot> stack;
    CollectStack(atColumn, atRow, stack);
    for (const KVWCStackSlot& slot : stack) {
        if (slot.camp == OwnerCamp(camp) && !(slot.owner == camp && slot.index == troop) &&
            GetTroop(slot.owner, slot.index).CanServe(camp, troop, column, row)) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::CanBuildingServe(int camp, int troop, int column, int row) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (weapon == nullptr || building == nullptr) {
        return false;
    }
    const int own = OwnerCamp(camp);
    // Each need is paired with its own ability of the building, fuel with CanProduce and
    // ammunition with CanSupply. A troop that needs neither gets false even at a building that
    // could give both.
    return (t.NeedsFuel() && building->CanProduce(own, weapon->GetUnitClass())) ||
           (t.NeedsAmmo() && building->CanSupply(own, weapon->GetUnitClass()));
}

// Follows the carrier links upwards and leaves the last troop reached in the outputs; for a troop
// that is not carried, that is the troop itself.
void KVWCGame::GetOutermostCarrier(int camp, int troop, int& outCamp, int& outIndex) const
{
    outCamp = camp;
    outIndex = troop;
    // A damaged file could make the chain circular: no chain is longer than a carrier tree.
    for (int step = 0; step < kCargoTreeLimit; ++step) {
        const KVWCTroop& t = GetTroop(outCamp, outIndex);
        // A link outside the arrays ends the walk like a missing one, so that GetTroop is never
        // asked for a record from a broken link.
        if (!t.HasFlag(TROOP_FLAG_CARRIED) || t.carrierCamp < 1 ||
            t.carrierCamp > kFirstTroopArrays || t.carrierIndex < 1 ||
            t.carrierIndex > kTroopArraySize) {
            return;
        }
        // The links are stored one-based, so that 0 can mean none: camp 2 and index 8 lead to
        // owner 1, index 7.
        outCamp = t.carrierCamp - 1;
        outIndex = t.carrierIndex - 1;
    }
}

// True when some troop other than the direct carrier could load this one. For a troop that cannot
// get out, only the outermost carrier is considered, so in a nested load that carrier differs from
// the direct one and gives true if it can serve.
bool KVWCGame::IsCarrierMismatch(int camp, int troop) const
{
    const KVWCTroop& t = GetTroop(camp, troop);
    if (!t.HasFlag(TROOP_FLAG_CARRIED) || t.HasFlag(TROOP_FLAG_MOVED)) {
        return false;
    }
    std::vector<int32_t> servers;
    CollectServingTroops(servers, camp, troop, t.column, t.row, true);
    for (int32_t word : servers) {
        // The packed word is zero-based and the carrier link one-based, hence the subtraction on
        // both halves.
        if ((word & 0xFFFF) != t.carrierCamp - 1 || (word >> 16) != t.carrierIndex - 1) {
            return true;
        }
    }
    return false;
}

// Coverage alone is not enough: some camp that covers the hex must be unfriendly and also able to
// see the troop at this position. A hex whose slot is held by another troop is never reported.
bool KVWCGame::IsInterceptedAt(int column, int row, int owner, int troop) const
{
    const KVWCCoverageMap* coverage = FindCoverageMap();
    const int layer = GetTroopLayer(owner, troop);
    if (coverage == nullptr || layer < 0 || !IsHexAllowedForTroop(owner, troop, column, row) ||
        IsSlotOtherTroop(column, row, layer, owner, troop)) {
        return false;
    }
    const int coverageLayer = owner >= OWNER_SECOND ? (layer != 0 ? 7 : 6) : layer;
    // A bit mask by camp: a value of 6 has bits 1 and 2 set, so only camps 1 and 2 are examined
    // further.
    const int camps = coverage->GetCamps(column, row, coverageLayer);
    const int own = OwnerCamp(owner);
    for (int c = 0; c < kCampCount; ++c) {
        if ((camps >> c & 1) != 0 && !IsFriendlyCamp(c, own) &&
            CanCampSeeTroopAt(c, owner, troop, column, row)) {
            return true;
        }
    }
    return false;
}

// Matches mine kind 1 with the ground layer and kind 2 with the sea layer; troops in other layers
// meet no mine. Whether the camp knows of the mine is not asked, so the answer can give away a
// hidden one if it is shown to a player.
bool KVWCGame::HasMineForTroop(int column, int row, int owner, int troop) const
{
    if (!IsOnMap(column, row)) {
        return false;
    }
    const int layer = GetTroopLayer(owner, troop);
    const int mine = GetTerrainCell(column, row).mineKind;
    return (layer == LAYER_GROUND && mine == 1) || (layer == LAYER_SEA && mine == 2);
}
