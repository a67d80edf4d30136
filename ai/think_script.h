/// @file
/// The think script: which action codes the computer player tries, in which order, for the troops
/// that each row's selector picks. Rows run from the first to the last; within a row the codes
/// run from the first slot, and an empty slot (0) is skipped.
#pragma once

#include <cstdint>

/// Slots of one row: the selector, then the action codes.
inline constexpr int kThinkScriptCodes = 13;
inline constexpr int kThinkScriptRows = 134;

/// One row: the selector (0-56 a weapon kind, 57-67 the other tests of the think engine) and the
/// action codes 1-54 in slot order, 0 for an empty slot.
struct KVWCThinkScriptRow {
    int16_t selector;
    int16_t codes[kThinkScriptCodes];
};
static_assert(sizeof(KVWCThinkScriptRow) == 28, "a script row is 14 signed 16-bit values");

/// Selectors beyond the weapon kinds.
enum KVWCThinkSelector : int {
    THINK_SELECT_ALWAYS = 57,
    THINK_SELECT_CAPTURE_FLAG = 58,   ///< weapon flag 0x80
    THINK_SELECT_FLAG_0100 = 59,      ///< weapon flag 0x100
    THINK_SELECT_ENGINEERING = 60,    ///< weapon flag 0x1000
    THINK_SELECT_UNFIRED_SLOT = 61,   ///< a loaded slot that has not fired this turn
    THINK_SELECT_MINE_CLEARING = 62,  ///< weapon flag 0x01 or 0x02
    THINK_SELECT_MINE_REMOVAL = 63,   ///< weapon flag 0x01
    THINK_SELECT_MINESWEEPING = 64,   ///< weapon flag 0x02
    THINK_SELECT_CARRIED_CLASS = 65,  ///< unit class 1-3 that a carrier of class 2 takes
    THINK_SELECT_STANDING_ORDER = 66, ///< think-target kind 34
    THINK_SELECT_HOME_PLANNER = 67,   ///< the row runs the home-building planner once
};

/// The script of the camps 0-7.
extern const KVWCThinkScriptRow g_thinkScript[kThinkScriptRows];
/// The civilians' script: one row.
extern const KVWCThinkScriptRow g_thinkScriptNeutral[1];
