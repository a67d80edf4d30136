/// @file
/// The think-target record: the twelve bytes of the troop's move state in which the computer
/// player keeps a troop's goal across turns (kind, a reserved byte, then column, row, index, extra
/// and extra2), saved with the troop. A class that keeps a target writes the whole record at
/// once and clears it to zeros when the target is dropped.
#pragma once

#include <cstdint>

#include "game/troop.h"

/// The five 16-bit fields of the record, by their place in the move state's values.
enum KVWCThinkTargetField : int {
    THINK_TARGET_COLUMN = 0, ///< target hex column, or an area's column
    THINK_TARGET_ROW = 1,    ///< target hex row
    THINK_TARGET_INDEX = 2,  ///< a building index + 1, a troop index or a camp, by kind
    THINK_TARGET_EXTRA = 3,  ///< a troop index, a turn or a flag, by kind
    THINK_TARGET_EXTRA2 = 4, ///< a building index + 1 or the service stage, by kind
};

/// The think-target kinds that the computer turn and the evaluators read or write.
enum KVWCThinkTargetKind : uint8_t {
    THINK_KIND_HOME_BUILDING = 3,   ///< the troop's home building
    THINK_KIND_CARRY_INFANTRY = 5,  ///< a carrier has chosen an infantry troop to carry
    THINK_KIND_JOIN_INFANTRY = 6,   ///< the troop joins an infantry troop
    THINK_KIND_FOLLOW_TROOP = 14,   ///< the troop follows a troop
    THINK_KIND_FOLLOW_CARRIER = 15, ///< the troop follows a carrier
    THINK_KIND_STANDING_ORDER = 34, ///< one of the three troops kept near the capital
};

/// The troop's home building index, -1 for none (the pending-move key holds it plus one).
int HomeBuildingOf(const KVWCTroop& troop);

inline int GetThinkTargetKind(const KVWCTroop& troop)
{
    return troop.moveState.kind;
}

inline int GetThinkTargetField(const KVWCTroop& troop, KVWCThinkTargetField field)
{
    return troop.moveState.values[field];
}

/// Writes the whole record.
/// Keeps the claim index of a thinking camp up to date (KVWCThinkClaimIndex::NoteChange).
void NoteThinkTargetChange(const KVWCTroop& troop, int kind, int index);

inline void SetThinkTarget(KVWCTroop& troop, int kind, int column, int row, int index, int extra,
                           int extra2)
{
    NoteThinkTargetChange(troop, kind, index);
    troop.moveState = KVWCTroopMoveState{
        static_cast<uint8_t>(kind),
        0,
        {static_cast<uint16_t>(column), static_cast<uint16_t>(row), static_cast<uint16_t>(index),
         static_cast<uint16_t>(extra), static_cast<uint16_t>(extra2)}};
}

inline void ClearThinkTarget(KVWCTroop& troop)
{
    NoteThinkTargetChange(troop, 0, 0);
    troop.moveState = KVWCTroopMoveState{};
}
