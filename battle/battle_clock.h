/// @file
/// The battle scene's frame clock and what each frame draws: the frame number from the elapsed
/// time (30 a second, four times faster from the fast mark on), the frame actually drawn, the
/// red blink of the names after a critical hit and the drawing routine of each fight kind.
#pragma once

#include <cstdint>

/// Frames a second.
inline constexpr int kBattleFramesPerSecond = 30;

/// The frame at @p now of a fight started at @p start; @p fastMark 0 runs at normal speed, else
/// the frames after it come four times faster. Times in milliseconds.
int BattleFrameAt(int64_t start, int64_t fastMark, int64_t now);
/// The frame drawn for clock frame @p frame: never past the last of @p total.
int BattleDrawnFrame(int frame, int total);
/// Whether a side's names are red at @p frame when the other side's blink started at
/// @p blinkStart (0 or less: no blink).
bool IsBattleNameRed(int frame, int blinkStart);

/// The drawing routines of the fight kinds.
enum KVWCBattleRoutine : int {
    ROUTINE_NONE,              ///< only the names and icon
    ROUTINE_FORMATION_A,       ///< formation driver, first table set
    ROUTINE_FORMATION_B,       ///< formation driver, second table set
    ROUTINE_FORMATION_KIND5,   ///< the kind-5 formation driver
    ROUTINE_FORMATION2_A,      ///< second formation driver, table sets 1-4
    ROUTINE_FORMATION2_B,
    ROUTINE_FORMATION2_C,
    ROUTINE_FORMATION2_D,
    ROUTINE_SINGLE_ON_WATER,
    ROUTINE_SINGLE_VARIANT,
    ROUTINE_SINGLE_FIXED,
    ROUTINE_RUNNING_A,         ///< running units
    ROUTINE_RUNNING_B,         ///< running units against effect kind 82
    ROUTINE_SINGLE_GENERAL,
};

/// The routine that draws a side of @p fightKind against a side of @p otherEffectKind.
KVWCBattleRoutine BattleRoutineOf(int fightKind, int otherEffectKind);
