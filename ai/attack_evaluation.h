/// @file
/// The computer player's evaluation of an attack target, which the rules ask when a computer
/// troop that only moved looks for something to attack from where it stands.
#pragma once

struct KVWCAttackEvaluation {
    int value;       ///< the target's value, 0 when it is not worth a planned attack
    int secondValue; ///< the value of the fight at the troops' distance
    int slot;        ///< the weapon slot to use, -1 none
    int penalty;     ///< subtracted from the score
    int bonus;       ///< added to the score
};

/// Evaluates troop (@p owner, @p index) attacking troop (@p targetOwner, @p targetIndex) at
/// @p distance hexes. Until the computer player weighs targets, every target its weapons reach is
/// worth the same: no value, no penalty or bonus, and the slot the weapon choice would take.
KVWCAttackEvaluation EvaluateAttackTarget(int owner, int index, int targetOwner, int targetIndex,
                                          int distance);
