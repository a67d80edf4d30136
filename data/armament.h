/// @file
/// The armament record: one line of "warm.dat" or "uwarm.dat". Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/master_ids.h"

#pragma pack(push, 1)
/// One gun, missile, bomb, supply load and so on, 50 bytes (columns in brackets).
struct KVWCArmament {
    char name[18];                      ///< 0: name, at most 17 bytes [0]
    char subName[10];                   ///< 18: sub-name, at most 9 bytes [1]
    uint8_t range;                      ///< 28: range in hexes [2]
    uint8_t accuracy;                   ///< 29: [3]
    uint8_t attack[TARGET_CLASS_COUNT]; ///< 30: attack value by target class [4-12, see loader]
    uint8_t power;                      ///< 39: the tenth value (bombing, missile, warhead) [13]
    uint8_t kind;                       ///< 40: KVWCArmamentKind by name [14]
    uint8_t reserved_0x29;              ///< 41: 0
    uint16_t value42;                   ///< 42: read by the rules (supply cost) [15]
    uint8_t flags;                      ///< 44: KVWCArmamentFlag bits [16-22]
    uint8_t reserved_0x2D;              ///< 45: 0
    uint16_t value46;                   ///< 46: read by the rules (missile weapon id) [23]
    uint8_t value48;                    ///< 48: read by the rules [24]
    uint8_t reserved_0x31;              ///< 49: 0
};
#pragma pack(pop)
static_assert(sizeof(KVWCArmament) == 50, "armament record");
static_assert(offsetof(KVWCArmament, subName) == 18, "sub-name");
static_assert(offsetof(KVWCArmament, range) == 28, "range");
static_assert(offsetof(KVWCArmament, attack) == 30, "attack");
static_assert(offsetof(KVWCArmament, power) == 39, "tenth value");
static_assert(offsetof(KVWCArmament, kind) == 40, "kind");
static_assert(offsetof(KVWCArmament, value42) == 42, "word 42");
static_assert(offsetof(KVWCArmament, flags) == 44, "flags");
static_assert(offsetof(KVWCArmament, value46) == 46, "word 46");
static_assert(offsetof(KVWCArmament, value48) == 48, "byte 48");

/// Armament flags (byte 44); bit 5 is never set.
enum KVWCArmamentFlag : uint8_t {
    ARMAMENT_FLAG_DIRECT = 0x01, ///< fires at adjacent targets
    ARMAMENT_FLAG_INDIRECT = 0x02,
    ARMAMENT_FLAG_AREA = 0x04,      ///< hits an area; matters for friendly fire
    ARMAMENT_FLAG_ATTACKING = 0x08, ///< usable when attacking
    ARMAMENT_FLAG_DEFENDING = 0x10, ///< usable when defending
    ARMAMENT_FLAG_GUIDED = 0x40,
    ARMAMENT_FLAG_AFTER_MOVE = 0x80, ///< usable after moving
};

/// Fills @p record (zeroed first) from the fields of one armament line.
void ParseArmamentLine(const std::vector<char*>& fields, KVWCArmament& record);
