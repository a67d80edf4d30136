/// @file
/// The pauses of a computer turn that give the windows time to show its moves: half a second
/// after the think window opened, a second before it closes, 50 ms after each finished troop, and
/// SleepTime ms (section "Environment", 100) after every SleepInterval (50) actions. Tests and
/// benchmarks scale them to 0; the game keeps them whole.
#pragma once

#include <cstdint>

struct KVWCThinkPacing {
    int32_t turnStart = 500; ///< ms after the think window opened
    int32_t turnEnd = 1000;  ///< ms before it closes
    int32_t troopDone = 50;  ///< ms after an action finished its troop
    /// Percent applied to every pause, SleepTime included (100: as given, 0: none).
    int32_t scalePercent = 100;

    /// Pauses asked for (of a length above 0), scaled or not; the tests read it.
    mutable int32_t pauses = 0;
    /// Milliseconds asked for before scaling: the length the turns would have paused.
    mutable int64_t askedMs = 0;

    /// Sleeps @p ms scaled; nothing for 0.
    void Pause(int32_t ms) const;
};

/// The pacing of the computer turns of this program.
KVWCThinkPacing& ThinkPacing();
