/// @file
/// Whether a unit may rest on a hex: by its unit class, the hex's effective terrain and the
/// building standing there; and the price of produced members.
#include "game/shared_queries.h"

#include <algorithm>
#include <climits>

#include "game/game.h"

bool CanUnitClassRestAt(int unitClass, int column, int row, int camp)
{
    const KVWCGame* game = g_game;
    if (!game->IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = game->GetTerrain(game->GetEffectiveTerrain(column, row));
    if (terrain == nullptr) {
        return false;
    }
    bool rest = false;
    switch (unitClass) {
    case UNIT_CLASS_FIXED_WING:
        rest = (terrain->flags1 & TERRAIN_FLAG_AIRFIELD) != 0;
        break;
    case UNIT_CLASS_VTOL:
        rest = game->CanSeaLand(column, row, -1);
        break;
    case UNIT_CLASS_HELICOPTER:
        rest = game->CanAirLand(column, row, -1);
        break;
    case UNIT_CLASS_GROUND:
        rest = true;
        break;
    case UNIT_CLASS_NAVAL:
        rest = terrain->kind == TERRAIN_KIND_PORT;
        break;
    case UNIT_CLASS_HOVERCRAFT:
        rest = terrain->kind == TERRAIN_KIND_PORT || terrain->kind == TERRAIN_KIND_SHALLOWS ||
               game->GetMoveCost(column, row, MOVE_INFANTRY_A) >= 1;
        break;
    default:
        return false;
    }
    if (!rest) {
        return false;
    }
    if (game->GetRuleOption(RULE_STOWAGE) == 0 &&
        game->GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0) {
        return true;
    }
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    if (building == nullptr) {
        return true;
    }
    return building->owner != 0 && game->IsFriendlyCamp(camp, building->owner - 1);
}

bool KVWCWeapon::CanRestAt(int column, int row, int camp) const
{
    if (CanUnitClassRestAt(GetUnitClass(), column, row, camp)) {
        return true;
    }
    const KVWCGame* game = g_game;
    if ((flags & WEAPON_FLAG_LANDING_SHIP) == 0 || !game->IsOnMap(column, row)) {
        return false;
    }
    const KVWCTerrain* terrain = game->GetTerrain(game->GetEffectiveTerrain(column, row));
    return terrain != nullptr && terrain->kind == TERRAIN_KIND_SHALLOWS;
}

int GetProductionPrice(const KVWCWeapon& weapon, const KVWCCamp& camp, int members, int size)
{
    const int64_t s = size > 0 ? size : 1;
    const int64_t m = std::min<int64_t>(members, s);
    // In 64 bits: a high price, size and market level overflow 32.
    int64_t unit = s * camp.marketLevel * weapon.price / 100;
    if (unit == 0) {
        unit = 1;
    }
    const int64_t price = m * unit / s;
    return static_cast<int>(std::clamp<int64_t>(price, 1, INT_MAX));
}
