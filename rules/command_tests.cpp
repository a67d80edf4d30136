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

bool KVWCGame::CanTroopAct(int owner, int index, bool ignoreMoved) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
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
    if (owner < kCampCount) {
        if (GetRuleOption(RULE_STACK) != 0) {
            const int layer = weapon != nullptr ? weapon->GetDomain() : 0;
            if (IsSlotHostile(troop.column, troop.row, layer, camp) &&
                !CanDropFromCarrier(owner, index)) {
                return false;
            }
        } else if (HasHostileTroop(troop.column, troop.row, camp)) {
            return false;
        }
    }
    if (!carried) {
        return true;
    }
    if (weapon == nullptr) {
        return false;
    }
    const int e = weapon->cargoClass;
    if ((e & 1) != 0 || e == 32 || e == 64 || e == 128) {
        return GetMoveCost(troop.column, troop.row, weapon->moveType) >= 1;
    }
    // The outermost carrier decides.
    const KVWCTroop& carrier = troop.GetOutermostCarrier();
    if (carrier.CanEnterHex(troop.column, troop.row, camp) &&
        GetMoveCost(troop.column, troop.row, weapon->moveType) != 0) {
        return true;
    }
    const KVWCWeapon* carrierWeapon = carrier.GetWeapon();
    if (carrierWeapon != nullptr && carrierWeapon->GetDomain() <= LAYER_LOW &&
        (weapon->flags & WEAPON_FLAG_AIRBORNE) != 0 && troop.fuel > 0) {
        std::vector<KVWCHexPos> cells;
        return CollectAdjacentOpenCells(owner, index, troop.column, troop.row, cells) > 0;
    }
    return false;
}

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
    if (&carrier == &troop || carrierWeapon == nullptr || carrierWeapon->GetDomain() > LAYER_LOW ||
        carrier.CanEnterHex(troop.column, troop.row, OwnerCamp(owner)) || troop.fuel == 0) {
        return false;
    }
    std::vector<KVWCHexPos> cells;
    return CollectAdjacentOpenCells(owner, index, troop.column, troop.row, cells) > 0;
}

int KVWCGame::CollectAdjacentOpenCells(int owner, int index, int column, int row,
                                       std::vector<KVWCHexPos>& out) const
{
    int count = 0;
    for (int direction = 0; direction <= kHexSides; ++direction) {
        const KVWCHexPos hex =
            direction < kHexSides ? GetNeighbour(column, row, direction) : KVWCHexPos{column, row};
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

bool KVWCGame::CanStow(int owner, int index, int column, int row) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (GetRuleOption(RULE_STOWAGE) == 0 || weapon == nullptr ||
        weapon->kind == WEAPON_KIND_HEADQUARTERS || building == nullptr) {
        return false;
    }
    const int camp = OwnerCamp(owner);
    if (GetRuleOption(RULE_STACK) == 0
            ? HasHostileTroop(troop.column, troop.row, camp)
            : IsSlotHostile(troop.column, troop.row, weapon->GetDomain(), camp)) {
        return false;
    }
    if (troop.HasFlag(TROOP_FLAG_STORED) && building->column == troop.column &&
        building->row == troop.row) {
        return true;
    }
    return building->CanHost(camp, weapon->GetUnitClass());
}

bool KVWCGame::CanLoad(int owner, int index, int column, int row) const
{
    const int camp = OwnerCamp(owner);
    std::vector<KVWCStackSlot> troops;
    CollectStack(column, row, troops);
    CollectBuildingTroops(column, row, troops);
    for (const KVWCStackSlot& slot : troops) {
        if (slot.camp == camp && !(slot.owner == owner && slot.index == index) &&
            GetTroop(slot.owner, slot.index).CanStow(owner, index, camp)) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::IsNotTerrain30(int column, int row) const
{
    return IsOnMap(column, row) && GetEffectiveTerrain(column, row) != TERRAIN_OPEN_SEA;
}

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
        if (GetStackSlot(column, row, LAYER_GROUND, slot) &&
            !(slot.owner == camp && slot.index == troop) &&
            CanCampSeeTroop(OwnerCamp(camp), slot.owner, slot.index) &&
            GetTroopLayer(slot.owner, slot.index) == LAYER_GROUND) {
            return false;
        }
    }
    return true;
}

bool KVWCGame::IsHexAllowedForTroop(int owner, int index, int column, int row) const
{
    const KVWCCoverageMap* coverage = FindCoverageMap();
    if (coverage == nullptr) {
        return false;
    }
    int layer = GetTroopLayer(owner, index);
    if (owner >= OWNER_SECOND) {
        layer = layer != 0 ? 7 : 6;
    }
    return coverage->HasOtherCamp(OwnerCamp(owner), column, row, layer);
}

bool KVWCGame::CanAttackTroop(int owner, int index, int column, int row, int targetOwner,
                              int targetIndex, bool afterMove, bool,
                              const KVWCRouteSearch* search) const
{
    const int camp = OwnerCamp(owner);
    const int targetCamp = OwnerCamp(targetOwner);
    if (camp == targetCamp) {
        return false;
    }
    if (IsFriendlyCamp(camp, targetCamp)) {
        if (GetRuleOption(RULE_ATTACK_ALLY) == 0 || targetCamp == OWNER_CIVILIAN) {
            return false;
        }
    } else if (!CanCampSeeTroop(camp, targetOwner, targetIndex)) {
        return false;
    }
    return FindAttackCandidateSlot(owner, index, column, row, targetOwner, targetIndex,
                                   afterMove ? kAttackAfterMoveFlags : kAttackFlags, search) >= 0;
}
