/// @file
/// The weapon-range queries of the combat rules that other parts ask: how far a troop's loaded
/// slots reach, against which target class, and whether one of them fires at adjacent hexes;
/// and the candidate test of the attack weapon choice.
#pragma once

#include "data/master_ids.h"

class KVWCRouteSearch;

/// The largest range among the troop's loaded slots; 0 for an exhausted troop.
int GetMaxReach(int owner, int index);
/// The largest range among the troop's loaded non-missile slots with attack above 0 against
/// @p targetClass; @p adjacentFire (when given) tells whether such a slot fires at adjacent hexes
/// (armament flag bit 0). 0 for an exhausted troop.
int GetMaxWeaponRange(int owner, int index, int targetClass, bool* adjacentFire = nullptr);
/// Whether a loaded slot with attack above 0 against @p targetClass fires at adjacent hexes.
bool HasAdjacentFireWeapon(int owner, int index, int targetClass);
/// Both of them for every target class, from one look at the troop's slots.
struct KVWCClassReach {
    int range[TARGET_CLASS_COUNT];         ///< GetMaxWeaponRange's
    bool adjacentFire[TARGET_CLASS_COUNT]; ///< HasAdjacentFireWeapon's
};
KVWCClassReach GetReachByClass(int owner, int index);
/// The reach of a troop for a command on hexes: the largest range among its usable loaded slots
/// that attack some target class, only slots usable after moving (flag 0x80) when
/// @p onlyAfterMove; 0 when the troop can no longer act.
int GetTroopReach(int owner, int index, bool onlyAfterMove);

/// The first slot of the attacker that the attack weapon choice would consider against defender
/// (@p defenderOwner, @p defenderIndex) from (@p column, @p row): a loaded non-missile slot in
/// range, with the distance flag (bit 0 adjacent, bit 1 beyond) and @p requiredFlags, reaching a
/// torpedo target by water (through @p routeSearch when given), and with attack above 0 against
/// the defender's target class. -1 when there is none or the attacker is exhausted. The choice
/// among several candidates (expected kills, scores) belongs to the combat; whether any exists
/// is what the attack tests ask.
int FindAttackCandidateSlot(int attackerOwner, int attackerIndex, int column, int row,
                            int defenderOwner, int defenderIndex, int requiredFlags,
                            const KVWCRouteSearch* routeSearch);
/// FindAttackCandidateSlot as the attacker will fire once rested: its fatigue is left out, so a
/// troop tired from firing still finds the hexes it fires from.
int FindRestedAttackCandidateSlot(int attackerOwner, int attackerIndex, int column, int row,
                                  int defenderOwner, int defenderIndex, int requiredFlags);
