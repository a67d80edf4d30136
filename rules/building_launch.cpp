/// @file
/// A building's missile launch: the missile site fires the missile of its built-in weapon at a
/// hex, as the person orders it from the map or the computer player's think engine does.
#include <cstring>

#include "data/weapon.h"
#include "game/game.h"
#include "game/history.h"
#include "rules/route_search.h"
#include "rules/selection.h"

int KVWCGame::GetBuildingMissile(int building, int* reload) const
{
    if (reload != nullptr) {
        *reload = 0;
    }
    if (building < 0 || building >= GetBuildingCount()) {
        return 0;
    }
    const KVWCWeapon* launcher = GetWeapon(GetBuilding(building).GetBuiltInWeapon());
    if (launcher == nullptr) {
        return 0;
    }
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        const int missile = launcher->GetSlotArmamentWord46(slot);
        if (missile > 0 && GetWeapon(missile) != nullptr) {
            if (reload != nullptr) {
                *reload = launcher->GetSlotArmamentByte48(slot);
            }
            return missile;
        }
    }
    return 0;
}

bool KVWCGame::DeployFromBuilding(int column, int row)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    const int index = m_selection.index;
    if (m_selection.owner != kSelectionBuilding || index < 0 || index >= GetBuildingCount() ||
        !IsOnMap(column, row)) {
        return false;
    }
    KVWCBuilding& building = GetBuilding(index);
    int reload = 0;
    const int missileId = GetBuildingMissile(index, &reload);
    const KVWCWeapon* missile = GetWeapon(missileId);
    const int camp = building.owner - 1;
    if (missile == nullptr || camp < 0 || camp >= kCampCount || !building.IsIntact()) {
        return false;
    }
    // The missile flies as a troop of the camp's second array: a free record, else one more.
    const int array = OWNER_SECOND + camp;
    const int count = GetTroopCount(array);
    int record = 0;
    while (record < count && GetTroop(array, record).IsUsed()) {
        ++record;
    }
    if (record == kTroopArraySize) {
        return false; // a thousand missiles in the air: this one is not launched
    }
    if (record == count) {
        SetTroopCount(array, count + 1);
    }
    building.launchCountdown = static_cast<uint8_t>(reload);
    KVWCTroop& flight = GetTroop(array, record);
    std::memset(&flight, 0, sizeof flight);
    std::strncpy(flight.name, missile->name, sizeof flight.name - 1);
    flight.weaponId = static_cast<uint16_t>(missileId);
    const int members = missile->members == 0 || missile->members > 10 ? 10 : missile->members;
    for (int m = 0; m < members; ++m) {
        flight.members[m] = missile->strength;
    }
    flight.maxMembers = static_cast<uint8_t>(members);
    flight.column = building.column;
    flight.row = building.row;
    flight.pack = missile->defaultPack;
    const KVWCWeaponPack& pack = missile->packs[missile->defaultPack & 3];
    std::memcpy(flight.ammo, pack.ammo, sizeof flight.ammo);
    flight.fuel = pack.fuel;
    flight.flags = GetRuleOption(RULE_MISSILE_PHASE) != 0 ? 0xC001 : 0x8001;
    flight.SetExperience(0, true);
    flight.SetMissileTarget(column, row);
    flight.SetState(TROOP_STATE_ON_MAP);
    m_history->AddMissileLaunch(OWNER_CIVILIAN, index, column, row, 0);
    if (GetRuleOption(RULE_MISSILE_PHASE) == 0) {
        MissileImpact(camp, record);
    }
    return true;
}
