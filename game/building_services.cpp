/// @file
/// What a building offers to which camp: hosting, production, supply, replenishment and repair.
#include <algorithm>

#include "game/game.h"

// Each question in this file starts with this lookup, which is made afresh on each call and may
// give null. A kind without a record then counts as a building that offers nothing: no capacity,
// no hosting and no service.
const KVWCTerrain* KVWCBuilding::GetKindRecord() const
{
    return g_game->GetTerrain(kind);
}

bool KVWCBuilding::IsUnderDamageLimit() const
{
    const KVWCTerrain* record = GetKindRecord();
    return record != nullptr && damage < record->valueA;
}

// Owner holds the camp plus 1, with 0 for an unowned building, so owner 3 is camp 2. The zero test
// comes first, or camp -1 would reach IsFriendlyCamp.
bool KVWCBuilding::IsOwnerFriendlyTo(int camp) const
{
    return owner != 0 && (owner - 1 == camp || g_game->IsFriendlyCamp(owner - 1, camp));
}

// The cap at kBuildingSlots keeps the slot loops within that number whatever capacity the record
// names.
int KVWCBuilding::GetCapacity() const
{
    const KVWCTerrain* record = GetKindRecord();
    return record != nullptr ? std::min<int>(record->capacity, kBuildingSlots) : 0;
}

bool KVWCBuilding::HasFreeSlot() const
{
    for (int i = 0; i < GetCapacity(); ++i) {
        if (stationed[i].camp == 0) {
            return true;
        }
    }
    return false;
}

bool KVWCBuilding::CanHost(int camp, int unitClass) const
{
    const KVWCTerrain* record = GetKindRecord();
    if (record == nullptr || !IsOwned() || !IsIntact() || record->capacity == 0 ||
        !IsOwnerFriendlyTo(camp) || unitClass < 0 || unitClass >= UNIT_CLASS_COUNT) {
        return false;
    }
    const uint16_t bit = UnitClassBit(unitClass);
    const uint16_t any = record->sets[TERRAIN_SET_PRODUCE] | record->sets[TERRAIN_SET_SUPPLY] |
                         record->sets[TERRAIN_SET_REPLENISH] | record->sets[TERRAIN_SET_REPAIR];
    // A building that names some class in its four service sets hosts just the classes named
    // there. One with four empty sets hosts ground units alone.
    if (any != 0 ? (any & bit) == 0 : unitClass != UNIT_CLASS_GROUND) {
        return false;
    }
    return HasFreeSlot();
}

// The owner's own camp needs no rule option. A friendly camp also needs option allyRule switched
// on, unless allyRule is negative, which skips that test.
bool KVWCBuilding::OffersService(int set, int camp, int unitClass, int allyRule) const
{
    const KVWCTerrain* record = GetKindRecord();
    if (record == nullptr || !IsOwned() || !IsIntact() || !IsConnected() || unitClass < 0 ||
        unitClass >= UNIT_CLASS_COUNT || (record->sets[set] & UnitClassBit(unitClass)) == 0) {
        return false;
    }
    if (owner - 1 == camp) {
        return true;
    }
    return (allyRule < 0 || g_game->GetRuleOption(allyRule) != 0) &&
           g_game->IsFriendlyCamp(owner - 1, camp);
}

bool KVWCBuilding::CanProduce(int camp, int unitClass) const
{
    return OffersService(TERRAIN_SET_PRODUCE, camp, unitClass, -1);
}

bool KVWCBuilding::CanSupply(int camp, int unitClass) const
{
    return OffersService(TERRAIN_SET_SUPPLY, camp, unitClass, RULE_ALLY_AMMO);
}

bool KVWCBuilding::CanReplenish(int camp, const KVWCWeapon& weapon) const
{
    // A mask of 0 sets no restriction. A mask of 6 (binary 110) accepts domains 1 and 2 and
    // refuses domain 0.
    if (replenishLayers != 0 && (replenishLayers >> weapon.GetDomain() & 1) == 0) {
        return false;
    }
    return OffersService(TERRAIN_SET_REPLENISH, camp, weapon.GetUnitClass(), RULE_ALLY_REPLENISH);
}

bool KVWCBuilding::AllowsRepair(int camp, int unitClass) const
{
    return OffersService(TERRAIN_SET_REPAIR, camp, unitClass, RULE_ALLY_REPAIR);
}

// Takes the first free slot and stores camp + 1, because camp 0 in a slot means free. It does not
// ask CanHost, and a full building is left unchanged.
bool KVWCBuilding::AddStationed(int camp, int index)
{
    for (int i = 0; i < GetCapacity(); ++i) {
        if (stationed[i].camp == 0) {
            stationed[i].camp = static_cast<uint16_t>(camp + 1);
            stationed[i].index = static_cast<uint16_t>(index);
            return true;
        }
    }
    return false;
}
