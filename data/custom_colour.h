/// @file
/// The custom colour table "cstmcl.dat": 20 entries of three 16-bit values, a hue first. Plain
/// C++ without Windows headers.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
/// One entry, 6 bytes.
struct KVWCCustomColourEntry {
    uint16_t hue;    ///< 0: 0-360
    uint16_t value2; ///< 2: kept as read
    uint16_t value3; ///< 4: kept as read
};
#pragma pack(pop)
static_assert(sizeof(KVWCCustomColourEntry) == 6, "custom colour entry");

/// Entries 0-3: interception own and enemy, ECM own and enemy; 4-11 the camps 0-7; 12-19 unused.
inline constexpr int kCustomColourCount = 20;
inline constexpr int kCustomColourFileSize = kCustomColourCount * 6;

/// The hues of the table when there is no file.
inline constexpr uint16_t kDefaultCustomHues[kCustomColourCount] = {
    335, 120, 225, 175, 0, 130, 255, 200, 60, 330, 170, 80, 0, 0, 0, 0, 0, 0, 0, 0,
};

