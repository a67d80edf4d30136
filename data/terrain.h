/// @file
/// The terrain record: one line of "land.dat". Plain C++ without Windows headers: the authoring
/// tools parse their tables with the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/master_ids.h"

#pragma pack(push, 1)
/// One kind of ground, 94 bytes (column numbers of "land.dat" in brackets).
struct KVWCTerrain {
    char name[14];                     ///< 0: name, at most 13 bytes [0]
    uint8_t number;                    ///< 14: number shown [1]
    uint8_t kind;                      ///< 15: KVWCTerrainKind by name, 0 when unknown [2]
    uint8_t moveCost[MOVE_TYPE_COUNT]; ///< 16: cost per move type, 0 = impassable [3-26]
    uint8_t defence[MOVE_TYPE_COUNT];  ///< 40: defence bonus in percent per move type [29-52]
    uint8_t valueA;                    ///< 64: strength maximum without reinforcing [55]
    uint8_t valueB;                    ///< 65: strength maximum when reinforcing [56]
    uint8_t valueC;                    ///< 66: capture durability maximum [57]
    uint8_t reserved_0x43;             ///< 67: always 0
    uint16_t sets[5];                  ///< 68: capability sets 1-5, bits 0-5 [58-63 ... 82-87]
    uint8_t small[6];                  ///< 78: sight per height layer [88-93]
    uint8_t capacity;                  ///< 84: troops the building holds, 0 = none [94]
    uint8_t reserved_0x55;             ///< 85: always 0
    uint16_t income;                   ///< 86: funds the hex yields [95]
    uint16_t valueD;                   ///< 88: column in the map thumbnail strips [96]
    uint16_t durability;               ///< 90: start durability; also read as picture index [97]
    uint8_t flags1;                    ///< 92: KVWCTerrainFlag1 bits [98-105]
    uint8_t flags2;                    ///< 93: KVWCTerrainFlag2 bits [106-107]
};
#pragma pack(pop)
static_assert(sizeof(KVWCTerrain) == 94, "terrain record");
static_assert(offsetof(KVWCTerrain, kind) == 15, "kind");
static_assert(offsetof(KVWCTerrain, moveCost) == 16, "move costs");
static_assert(offsetof(KVWCTerrain, defence) == 40, "defence");
static_assert(offsetof(KVWCTerrain, valueA) == 64, "value A");
static_assert(offsetof(KVWCTerrain, valueC) == 66, "value C");
static_assert(offsetof(KVWCTerrain, sets) == 68, "capability sets");
static_assert(offsetof(KVWCTerrain, small) == 78, "sight");
static_assert(offsetof(KVWCTerrain, capacity) == 84, "capacity");
static_assert(offsetof(KVWCTerrain, income) == 86, "income");
static_assert(offsetof(KVWCTerrain, valueD) == 88, "value D");
static_assert(offsetof(KVWCTerrain, durability) == 90, "durability");
static_assert(offsetof(KVWCTerrain, flags1) == 92, "flags 1");
static_assert(offsetof(KVWCTerrain, flags2) == 93, "flags 2");

/// The capability sets, by their index in KVWCTerrain::sets; bits are unit classes except in
/// TERRAIN_SET_LAYERS (bits 0-1 high air, 2 low air, 3 ground, 4 sea).
enum KVWCTerrainSet : int {
    TERRAIN_SET_PRODUCE = 0,
    TERRAIN_SET_SUPPLY = 1,
    TERRAIN_SET_REPLENISH = 2,
    TERRAIN_SET_REPAIR = 3,
    TERRAIN_SET_LAYERS = 4,
};

/// Flags 1 (terrain byte 92).
enum KVWCTerrainFlag1 : uint8_t {
    TERRAIN_FLAG_CONCEALMENT = 0x01, ///< hides the troops on it
    TERRAIN_FLAG_AIRFIELD = 0x02,
    TERRAIN_FLAG_SEA_LANDING = 0x04, ///< troops land here from the sea
    TERRAIN_FLAG_AIR_LANDING = 0x08, ///< aircraft land here
    TERRAIN_FLAG_AIRBORNE = 0x10,    ///< airborne troops drop here
    TERRAIN_FLAG_BRIDGEABLE = 0x20,  ///< a temporary bridge can be built over it
    TERRAIN_FLAG_PILLBOX = 0x40,     ///< a pillbox can be built on it
    TERRAIN_FLAG_ROAD = 0x80,        ///< roads can be laid from it
};

/// Flags 2 (terrain byte 93).
enum KVWCTerrainFlag2 : uint8_t {
    TERRAIN_FLAG2_ROAD_ACCESS = 0x01, ///< counts as road for access
    TERRAIN_FLAG2_PLAIN = 0x02,       ///< plain open ground
};

/// Fills @p record (zeroed first) from the fields of one "land.dat" line. Missing fields read as
/// empty; names not in the kind table give kind 0.
void ParseTerrainLine(const std::vector<char*>& fields, KVWCTerrain& record);
