/// @file
/// The computer player's evaluation of an attack target.
#include "ai/attack_evaluation.h"

#include "game/game.h"
#include "rules/combat.h"

KVWCAttackEvaluation EvaluateAttackTarget(int owner, int index, int targetOwner, int targetIndex,
                                          int)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    // Slots usable after a move that attack: the troop has just moved.
    constexpr int kAfterMoveAttack = 0x88;
    const int slot =
        SelectWeaponSlot(owner, index, troop.column, troop.row, targetOwner, targetIndex, -1, -1,
                         kAfterMoveAttack, 0, false, nullptr, nullptr);
    return KVWCAttackEvaluation{0, 0, slot, 0, 0};
}
