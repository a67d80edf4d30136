/// @file
/// The computer player's evaluation of an attack target: the capture value of the target's
/// position and the exchange of the attack at the troops' distance.
#include "ai/attack_evaluation.h"

#include "ai/evaluators.h"

KVWCAttackEvaluation EvaluateAttackTarget(int owner, int index, int targetOwner, int targetIndex,
                                          int distance)
{
    KVWCExchange exchange{};
    int slot = -1;
    // The troop has just moved: only the slots usable after a move count.
    const int balance =
        RateExchange(owner, index, targetOwner, targetIndex, distance, true, slot, exchange);
    return KVWCAttackEvaluation{RateCaptureValue(targetOwner, targetIndex), balance, slot,
                                exchange.ownLossValue, exchange.killValue};
}
