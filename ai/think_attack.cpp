/// @file
/// The attack operations of the think actions. The attack-target search and the opportunity
/// step do not choose targets yet: the actions that fight move instead.
#include "ai/think_action.h"
#include "ai/troop_probes.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"

bool KVWCThinkAction::FindAttackTarget(int& owner, int& index, int& column, int& row, int& slot)
{
    owner = index = column = row = slot = -1;
    return false;
}

bool KVWCThinkAction::AttackIfTargetFound()
{
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    if (!FindAttackTarget(owner, index, column, row, slot)) {
        return false;
    }
    OrderAttack(owner, index, column, row, slot);
    return true;
}

bool KVWCThinkAction::TakeOpportunityStep()
{
    return false;
}

int KVWCThinkAction::OrderAttack(int owner, int index, int column, int row, int slot)
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr ||
        game.GetMoveCost(column, row, weapon->moveType) <= 0) {
        return 0;
    }
    int command = CMD_ATTACK;
    if (slot >= 100) {
        if (!troop.CanGainExperience()) {
            return 0;
        }
        command = CMD_SELF_DESTRUCT;
        slot -= 100;
    }
    const KVWCRouteSearch& search =
        m_searchA->GetDistance(column, row) >= 0 || m_searchB == nullptr ? *m_searchA : *m_searchB;
    game.BeginMoveState(m_camp, m_troop, search);
    game.MoveAlongRoute(column, row, command, TroopReference(owner, index), slot, false);
    game.EndCommandRefreshAndWait();
    game.StepProgress();
    return 0;
}
