/// @file
/// The base of the troop command objects.
#include "rules/troop_action.h"

#include "game/game.h"

KVWCTroopAction::KVWCTroopAction(int owner, int index)
    : m_owner(owner), m_index(index), m_camp(OwnerCamp(owner))
{
}

bool KVWCTroopAction::Test(int, int, bool)
{
    return false;
}

void KVWCTroopAction::Execute(int, int)
{
}

bool KVWCTroopAction::IsDestroyTarget(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (!game.IsOnMap(column, row)) {
        return false;
    }
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        if (building->damage == 0 || building->owner == m_camp + 1) {
            return false;
        }
        if (building->owner != 0 && game.GetRuleOption(RULE_ATTACK_ALLY) == 0 &&
            game.IsFriendlyCamp(m_camp, building->owner - 1)) {
            return false;
        }
        const KVWCTerrain* kind = game.GetTerrain(building->kind);
        return kind == nullptr || kind->kind != TERRAIN_KIND_CAPITAL ||
               game.GetRuleOption(RULE_CAPITAL_DESTRUCTION) != 0;
    }
    const int pillbox = game.FindMarker10(column, row);
    const int bridge = game.FindMarker12(column, row);
    if (pillbox >= 0 || bridge >= 0) {
        return (pillbox >= 0 && g_game->GetMarker10(pillbox).durability != 0) ||
               (bridge >= 0 && g_game->GetMarker12(bridge).durability != 0);
    }
    return game.GetTerrainCell(column, row).road != 0;
}
