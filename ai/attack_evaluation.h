/// @file
/// The computer player's evaluation of an attack target, which the rules ask when a computer
/// troop that only moved looks for something to attack from where it stands.
#pragma once

struct KVWCAttackEvaluation {
    int value;       ///< the capture value of the target's position (0, 50, 100 or 200)
    int secondValue; ///< the exchange: the target's members destroyed less own members lost
    int slot;        ///< the weapon slot to use, -1 none
    int penalty;     ///< the price of the own members lost, subtracted from the score
    int bonus;       ///< the price of the target's members destroyed, added to the score
};

/// Evaluates troop (@p owner, @p index) attacking troop (@p targetOwner, @p targetIndex) at
/// @p distance hexes after a move.
KVWCAttackEvaluation EvaluateAttackTarget(int owner, int index, int targetOwner, int targetIndex,
                                          int distance);
