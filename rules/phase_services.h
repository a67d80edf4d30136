/// @file
/// The records that the phase services hand to the windows: the fill request of the fill report
/// and the level change the map shows.
#pragma once

#include <cstdint>

/// What a fill phase offers one troop; the fill report clears the accept bytes the person
/// refuses.
struct KVWCFillRequest {
    int32_t camp;
    int32_t troop;
    uint8_t fromCarrier;  ///< 1: repaired aboard its carrier
    int32_t units;        ///< units to fill
    int32_t strength;     ///< strength points to repair
    uint8_t acceptFill;   ///< 1: fill the units
    uint8_t acceptRepair; ///< 1: repair the strength
};

/// A troop whose experience rank changed, for the map's level effect.
struct KVWCLevelChange {
    uint8_t up; ///< 1: the new rank is higher
    int32_t owner;
    int32_t index;
    int32_t column;
    int32_t row;
};
