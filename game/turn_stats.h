/// @file
/// The per-turn statistics record: one per turn, kept in a vector of the game object and saved
/// with the game. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/camp.h"

/// Values kept per camp in a turn record.
inline constexpr int kTurnStatValues = 7;

/// The values of a camp in a turn record.
enum KVWCTurnStat : int {
    TURN_STAT_BUILDINGS = 0,   ///< buildings owned
    TURN_STAT_INCOME = 1,      ///< income of the buildings owned
    TURN_STAT_KILLS = 2,       ///< enemy units destroyed by the camp
    TURN_STAT_LOSSES = 3,      ///< own units lost
    TURN_STAT_TROOPS = 4,      ///< troops in use at the end of the turn
    TURN_STAT_TROOP_VALUE = 5, ///< members × weapon price of the troops on the map
    TURN_STAT_VALUE_LOST = 6,  ///< members × weapon price × strength lost / 10
};

#pragma pack(push, 1)

/// The statistics of one turn, 224 bytes: seven int32 values for each camp.
struct KVWCTurnStats {
    /// [camp][0] buildings owned, [1] building income, [2] enemy units destroyed, [3] own units
    /// lost, [4] troops in use, [5] value of the troops on the map, [6] value lost.
    int32_t values[kCampCount][kTurnStatValues];
};

#pragma pack(pop)

static_assert(sizeof(KVWCTurnStats) == 224, "turn statistics record is 224 bytes");
