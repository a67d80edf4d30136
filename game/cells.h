/// @file
/// The two cells of every hex: the terrain cell (what the hex is) and the occupancy cell (what
/// stands on it), the decoded stack slot, the two marker records and the side-mask table. Both
/// cells are written byte for byte into save games. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

/// Largest map side, and the hexes the grids are allocated for.
inline constexpr int kMaxMapSide = 256;
inline constexpr int kMaxMapHexes = 65536;

/// Stack slots of a hex: slot n holds the troop of height layer n.
inline constexpr int kStackSlots = 6;
/// Hex sides 0-5; side 6 means "no move".
inline constexpr int kHexSides = 6;

/// River kinds of the river word (the word shifted right by 6).
enum KVWCRiverKind : int {
    RIVER_PLAIN = 0,
    RIVER_DEEP = 1,
    RIVER_FROZEN = 2,
};

/// Side field values of the terrain cell.
enum KVWCSideField : int {
    SIDE_FIELD_BORDER = 2,   ///< border edge
    SIDE_FIELD_CLOSABLE = 3, ///< edge that can be closed
};

#pragma pack(push, 1)

/// What a hex is, 16 bytes.
struct KVWCTerrainCell {
    uint8_t terrain;       ///< 0: terrain id (index of the terrain record)
    uint8_t road;          ///< 1: non-zero when a road runs on the hex
    uint16_t roadShape;    ///< 2: road or rail shape id (selects a side mask)
    uint16_t river;        ///< 4: bits 0-5 river sides; >> 6 the river kind
    uint8_t territory;     ///< 6: camp + 1 whose territory the hex is (0 or above 8 = none)
    uint8_t sides[3];      ///< 7: six 4-bit side fields, side s in byte s / 2 (low nibble even s)
    uint8_t mineKind;      ///< 10: 1 land mines, 2 sea mines, 0 none
    uint8_t mineCount;     ///< 11: number of mines
    uint8_t minesKnown;    ///< 12: camps that know the mines (bit per camp)
    uint8_t deployMark;    ///< 13: deployment mark
    uint8_t reserved_0x0E; ///< 14
    uint8_t deployMark2;   ///< 15: deployment mark

    /// Whether a river runs along any side.
    bool HasRiver() const { return (river & 0x3F) != 0; }
    /// The river kind (KVWCRiverKind; other values are plain rivers).
    int GetRiverKind() const { return river >> 6; }
    /// Direction field @p n (0-5), four bits (KVWCSideField): field n in byte n / 2, the low
    /// nibble for even n.
    int GetDirectionNibble(int n) const
    {
        return (n & 1) ? sides[n / 2] >> 4 : sides[n / 2] & 0x0F;
    }
    /// Sets direction field @p n (0-5) to the low four bits of @p value.
    void SetDirectionNibble(int n, int value)
    {
        uint8_t& byte = sides[n / 2];
        const int v = value & 0x0F;
        byte = static_cast<uint8_t>((n & 1) ? (byte & 0x0F) | (v << 4) : (byte & 0xF0) | v);
    }
    /// Clears the territory byte and the six direction fields.
    void ClearDirectionNibbles()
    {
        territory = 0;
        sides[0] = sides[1] = sides[2] = 0;
    }
    /// Clears the three mine bytes.
    void ClearMines() { mineKind = mineCount = minesKnown = 0; }
    /// Takes a random number of the mines, 1 to their count (KVWCGame::Random); all of them
    /// clear the three mine bytes. Returns how many were taken, 0 without mines.
    int RemoveMines();
    /// A road, or terrain (the cell's own, rivers aside) that counts as road when no river runs
    /// along the hex.
    bool HasRoadAccess() const;
    /// Terrain flagged as plain, without a road and without a river.
    bool IsPlainFlaggedTerrain() const;
};

/// What stands on a hex, 64 bytes = 32 words.
struct KVWCOccupancyCell {
    uint16_t building;            ///< word 0: building index + 1, 0 = none
    uint16_t stackOwner[6];       ///< words 1-6: stack slots 0-5, stored owner code (0 = empty)
    uint16_t stackIndex[6];       ///< words 7-12: stack slots 0-5, troop index
    uint16_t waitingOwner[6];     ///< words 13-18: waiting slots 0-5, stored owner code
    uint16_t waitingIndex[6];     ///< words 19-24: waiting slots 0-5, troop index
    uint16_t labelNumber;         ///< word 25: map label index + 1, 0 = none
    uint8_t shoreSides;           ///< byte 52: set-up keeps the shore sides of water hexes here
    uint8_t supplySides;          ///< byte 53: supply-line sides of the viewing camp's network
    // Bytes 54-58: what a map file gives the hex's building, staged here by the set-up.
    uint16_t stagedWeapon;        ///< word 54: the building's built-in weapon id
    uint8_t stagedRoadShape;      ///< byte 56: its road shape (a bridge), its byte 42
    uint8_t stagedCountdown;      ///< byte 57: its launch countdown
    uint8_t stagedLayers;         ///< byte 58: its replenishment layers
    uint8_t unprunedSupplySides;  ///< byte 59: unpruned supply sides of the viewing camp
    uint16_t civilianDestination; ///< word 30: bit of the camp whose civilians head here
    uint8_t closedSides;          ///< byte 62: bit s = side s is closed (side field 3)
    uint8_t territoryBorders;     ///< byte 63: bit s = the territory differs across side s
};

/// One decoded stack slot, 6 bytes.
struct KVWCStackSlot {
    int16_t owner; ///< 0: owner code
    int16_t index; ///< 2: troop index
    int16_t camp;  ///< 4: camp of the owner
};

/// A pillbox fortification built on a hex, 10 bytes.
struct KVWCMarker10 {
    int32_t column;        ///< 0: hex column
    int32_t row;           ///< 4: hex row
    uint8_t durability;    ///< 8: lowered by the destroy command; 0 = destroyed
    uint8_t reserved_0x09; ///< 9
};

/// A road laid on a hex (temporary bridge), 12 bytes.
struct KVWCMarker12 {
    int32_t column;     ///< 0: hex column
    int32_t row;        ///< 4: hex row
    uint8_t durability; ///< 8: lowered by the destroy command; 0 = destroyed
    uint8_t former[3];  ///< 9: the hex's terrain id, cell byte 2 and cell byte 4 before it
};

#pragma pack(pop)

static_assert(sizeof(KVWCTerrainCell) == 16, "terrain cell is 16 bytes");
static_assert(offsetof(KVWCTerrainCell, road) == 1, "terrain cell road");
static_assert(offsetof(KVWCTerrainCell, roadShape) == 2, "terrain cell road shape");
static_assert(offsetof(KVWCTerrainCell, river) == 4, "terrain cell river bits");
static_assert(offsetof(KVWCTerrainCell, territory) == 6, "terrain cell territory");
static_assert(offsetof(KVWCTerrainCell, sides) == 7, "terrain cell side fields");
static_assert(offsetof(KVWCTerrainCell, mineKind) == 10, "terrain cell mine kind");
static_assert(offsetof(KVWCTerrainCell, mineCount) == 11, "terrain cell mine count");
static_assert(offsetof(KVWCTerrainCell, minesKnown) == 12, "terrain cell known mines");
static_assert(offsetof(KVWCTerrainCell, deployMark) == 13, "terrain cell deploy mark");
static_assert(offsetof(KVWCTerrainCell, deployMark2) == 15, "terrain cell second deploy mark");

static_assert(sizeof(KVWCOccupancyCell) == 64, "occupancy cell is 64 bytes");
static_assert(offsetof(KVWCOccupancyCell, stackOwner) == 2 * 1, "occupancy word 1");
static_assert(offsetof(KVWCOccupancyCell, stackIndex) == 2 * 7, "occupancy word 7");
static_assert(offsetof(KVWCOccupancyCell, waitingOwner) == 2 * 13, "occupancy word 13");
static_assert(offsetof(KVWCOccupancyCell, waitingIndex) == 2 * 19, "occupancy word 19");
static_assert(offsetof(KVWCOccupancyCell, labelNumber) == 2 * 25, "occupancy word 25");
static_assert(offsetof(KVWCOccupancyCell, shoreSides) == 52, "occupancy byte 52");
static_assert(offsetof(KVWCOccupancyCell, supplySides) == 53, "occupancy byte 53");
static_assert(offsetof(KVWCOccupancyCell, stagedWeapon) == 54, "occupancy bytes 54-58");
static_assert(offsetof(KVWCOccupancyCell, unprunedSupplySides) == 59, "occupancy byte 59");
static_assert(offsetof(KVWCOccupancyCell, civilianDestination) == 2 * 30, "occupancy word 30");
static_assert(offsetof(KVWCOccupancyCell, closedSides) == 2 * 31, "occupancy word 31");
static_assert(offsetof(KVWCOccupancyCell, territoryBorders) == 63, "occupancy byte 63");

static_assert(sizeof(KVWCStackSlot) == 6, "stack slot is 6 bytes");
static_assert(sizeof(KVWCMarker10) == 10, "fortification marker is 10 bytes");
static_assert(sizeof(KVWCMarker12) == 12, "road marker is 12 bytes");
static_assert(offsetof(KVWCMarker10, durability) == 8, "fortification marker durability");
static_assert(offsetof(KVWCMarker12, durability) == 8, "road marker durability");
static_assert(offsetof(KVWCMarker12, former) == 9, "road marker former cell bytes");

/// Entries of the side-mask table.
inline constexpr int kSideMaskCount = 12;
/// The side mask of road shape @p index (bit s = side s); 0 outside the table.
int SideMaskOf(int index);
