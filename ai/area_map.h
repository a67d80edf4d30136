/// @file
/// The connected areas of class-B terrain of the analysis maps, numbered 1, 2, ... in row-major
/// order of their first hex, with a 9-byte summary of each, and a flood that asks whether an
/// area stays connected without one hex.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class KVWCHexQueue;

/// Summary of one area; every counter stops at 255.
struct KVWCAiAreaRecord {
    uint8_t ownBuildings;      ///< 0: buildings of the camp
    uint8_t friendlyBuildings; ///< 1: buildings of friendly camps
    uint8_t otherBuildings;    ///< 2: buildings of other camps
    uint8_t unownedBuildings;  ///< 3
    uint8_t ownTroops;         ///< 4: troops of the camp standing in the area
    uint8_t hostileTroops;     ///< 5: troops of camps not friendly to the camp
    uint8_t bridgeableShore;   ///< 6: neighbouring hexes of terrain flag 0x20, once per area hex
    uint8_t flags;             ///< 7: KVWCAiAreaFlag bits
    uint8_t capitalFlags;      ///< 8: 0x03 an own building on terrain 31, 0x02 on terrain 32
};
static_assert(sizeof(KVWCAiAreaRecord) == 9, "area record is 9 bytes");

/// Bits of byte 7 of the area record.
enum KVWCAiAreaFlag : uint8_t {
    AREA_FLAG_TERRAIN_10 = 0x01,  ///< a hex has terrain flag 0x10
    AREA_FLAG_AIR_LANDING = 0x02, ///< a hex allows air landing
    AREA_FLAG_SHALLOWS = 0x04,    ///< a building on terrain of kind 5
    AREA_FLAG_PORT = 0x0C,        ///< a usable building on terrain of kind 17
    AREA_FLAG_AIRFIELD = 0x10,    ///< a usable building on terrain with flag 0x02
    AREA_FLAG_HOVER_A = 0x20,     ///< a building on terrain whose byte 38 is not 0
    AREA_FLAG_HOVER_B = 0x40,     ///< a building on terrain whose byte 39 is not 0
};

class KVWCAiAreaMap {
public:
    static constexpr int kGridSize = 65536;

    KVWCAiAreaMap();
    ~KVWCAiAreaMap();
    KVWCAiAreaMap(const KVWCAiAreaMap&) = delete;
    KVWCAiAreaMap& operator=(const KVWCAiAreaMap&) = delete;

    /// Numbers the areas of the current map and summarises them for @p camp.
    void Update(int camp);
    /// Area number of the hex, 0 for none or off the map.
    int GetArea(int column, int row) const;
    void SetArea(int column, int row, int n);
    /// Record of area @p i + 1 (0 ≤ i < the area count).
    const KVWCAiAreaRecord& GetAreaRecord(int i) const { return m_records[i]; }
    int GetAreaCount() const { return m_areaCount; }
    int GetCamp() const { return m_camp; }

    /// Floods the class-B hexes reachable from (@p column, @p row) into the scratch grid
    /// without entering (@p blockColumn, @p blockRow).
    void FloodFrom(int column, int row, int blockColumn, int blockRow);
    /// Whether the last flood reached the hex.
    bool IsFlooded(int column, int row) const;
    void ReleaseScratch();

    /// The neighbour order of the floods: west, east, north-west, south-west, north-east,
    /// south-east.
    static constexpr int kFloodDirections[6] = {0, 3, 5, 1, 4, 2};

private:
    /// Breadth-first flood over class-B hexes from the start, marking each taken hex in
    /// @p grid (by @p take); @p accept says whether a neighbour may be taken.
    template <class Accept, class Take> void Flood(int column, int row, Accept accept, Take take);
    void Summarise(int camp);

    std::unique_ptr<uint16_t[]> m_grid; ///< area number per hex, column + row × width
    int m_camp = 0;
    int m_areaCount = 0;
    std::vector<KVWCAiAreaRecord> m_records;
    std::unique_ptr<uint8_t[]> m_scratch;  ///< flood marks, allocated on first use
    std::unique_ptr<KVWCHexQueue> m_queue; ///< the floods' queue, kept between floods
};
