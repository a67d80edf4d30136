/// @file
/// The computer player's analysis maps: a coarse picture of the battlefield for one camp.
/// Per-region densities of sight, buildings, troop strength and terrain (regions of 8 × 8 hexes),
/// the approach cost from the capital, the hex sets in which the camp's troops may move and act,
/// the connected areas of one terrain class and the buildings to take on the way to the target
/// camp's capital. One instance per game, valid for the camp of the last Update.
#pragma once

#include <cstdint>
#include <memory>

class KVWCAiAreaMap;
class KVWCCapitalRoutePlan;

class KVWCAiMaps {
public:
    /// Hexes per region side.
    static constexpr int kRegionSide = 8;
    /// Largest map side; the hex sets have this many columns per row.
    static constexpr int kMaxSide = 256;
    static constexpr int kNibbleMapBytes = 512;
    static constexpr int kByteMapBytes = 1024;
    /// One bit per hex of a 256 × 256 map.
    static constexpr int kHexSetBytes = kMaxSide * kMaxSide / 8;
    /// Sides of the strength maps: the camp alone, the camp with its friends, the others seen.
    static constexpr int kSides = 3;
    /// Layers (height layers) and groups (weapon kind groups) of the strength maps.
    static constexpr int kStrengthIndexes = 6;

    KVWCAiMaps();
    ~KVWCAiMaps();
    KVWCAiMaps(const KVWCAiMaps&) = delete;
    KVWCAiMaps& operator=(const KVWCAiMaps&) = delete;

    /// Rebuilds everything for @p camp (0-8): sight density, building share, strength maps,
    /// approach cost, terrain shares, movement and action sets, area map, territory flags.
    void Update(int camp);
    int GetCamp() const { return m_camp; }

    // Regions of the current map.
    /// Regions across ((width + 7) / 8) and down ((height + 7) / 8).
    static void GetRegionCount(int& across, int& down);
    static void HexToRegion(int column, int row, int& k, int& j)
    {
        k = column / kRegionSide;
        j = row / kRegionSide;
    }
    /// First and last column and row of region (@p k, @p j), clipped to the map.
    static void GetRegionHexRange(int k, int j, int& firstColumn, int& lastColumn, int& firstRow,
                                  int& lastRow);

    /// Visible hexes of the region in @p layer × 15 / its hexes (0-15).
    int GetSightDensity(int k, int j, int layer) const;
    /// 0 without buildings, else friendly buildings × 14 / buildings + 1 (1-15).
    int GetBuildingShare(int k, int j) const;

    /// Summed strength of @p side's troops by height layer (0-255).
    int GetLayerStrength(int side, int k, int j, int layer) const;
    void SetLayerStrength(int side, int k, int j, int layer, int value);
    /// Summed strength by the weapons' kind group (0-255).
    int GetGroupStrength(int side, int k, int j, int group) const;
    void SetGroupStrength(int side, int k, int j, int group, int value);
    int GetLayerStrengthAt(int side, int column, int row, int layer) const;
    int GetGroupStrengthAt(int side, int column, int row, int group) const;
    /// Corrects sides 0 and 1 after troop (@p camp, @p troop) moved from (@p oldColumn,
    /// @p oldRow) or changed strength; @p oldStrength is its strength (0-10) before.
    void MoveTroopStrength(int camp, int troop, int oldColumn, int oldRow, int oldStrength,
                           int layer, int group);

    /// Ring distance in regions from the capital region, + 100 outside the box of all
    /// buildings.
    int GetApproachCost(int k, int j) const;
    /// Percent of the region's hexes of terrain class A, and of class B.
    int GetTerrainShareA(int k, int j) const;
    int GetTerrainShareB(int k, int j) const;

    /// Whether the camp's troops may move in the hex (the route search's computer filter).
    bool IsInMovementSet(int column, int row) const;
    /// The movement set plus the hexes near closed sides for a camp that may act there.
    bool IsInActionSet(int column, int row) const;

    /// Rebuilds the capital route plan for @p camp.
    void UpdateCapitalRoutes(int camp);

    KVWCAiAreaMap& GetAreaMap() { return *m_areaMap; }
    const KVWCAiAreaMap& GetAreaMap() const { return *m_areaMap; }
    KVWCCapitalRoutePlan& GetCapitalRoutePlan() { return *m_routePlan; }

    // Territory flags of the last Update: whether some hex passes the test for the camp.
    uint8_t ownTerritoryFlag = 0; ///< KVWCGame::IsOwnTerritory
    uint8_t relationBFlag = 0;    ///< KVWCGame::IsTerritoryRelationB
    uint8_t relationAFlag = 0;    ///< KVWCGame::IsTerritoryRelationA

private:
    static int NibbleAt(const uint8_t* map, int k, int j);
    static void SetNibble(uint8_t* map, int k, int j, int value);
    static int RegionIndex(int k, int j);
    /// The byte of region (@p k, @p j) in map [@p side][@p index] of @p maps; null outside.
    static uint8_t* StrengthCell(const std::unique_ptr<uint8_t[]>* maps, int side, int k, int j,
                                 int index);
    uint8_t* LayerMap(int side, int layer) { return m_layerStrength[side * 6 + layer].get(); }
    const uint8_t* LayerMap(int side, int layer) const
    {
        return m_layerStrength[side * 6 + layer].get();
    }
    uint8_t* GroupMap(int side, int group) { return m_groupStrength[side * 6 + group].get(); }
    const uint8_t* GroupMap(int side, int group) const
    {
        return m_groupStrength[side * 6 + group].get();
    }
    /// Adds @p delta to sides 0 and 1 of the layer map and, for a group below 6, the group map
    /// at region (@p k, @p j), kept within 0-255.
    void AddOwnStrength(int k, int j, int layer, int group, int delta);

    void UpdateSightDensity();
    void UpdateBuildingShare();
    void UpdateStrength();
    void UpdateApproachCost();
    void UpdateTerrainShares();
    void UpdateMovementSets();
    void UpdateTerritoryFlags();

    int m_camp = 0;
    std::unique_ptr<uint8_t[]> m_sightDensity[6];   ///< nibble maps by layer
    std::unique_ptr<uint8_t[]> m_buildingShare;     ///< nibble map
    std::unique_ptr<uint8_t[]> m_layerStrength[18]; ///< byte maps [side][layer]
    std::unique_ptr<uint8_t[]> m_groupStrength[18]; ///< byte maps [side][group]
    std::unique_ptr<uint8_t[]> m_approachCost;      ///< byte map
    std::unique_ptr<uint8_t[]> m_terrainShareA;     ///< byte map
    std::unique_ptr<uint8_t[]> m_terrainShareB;     ///< byte map
    std::unique_ptr<uint8_t[]> m_movementSet;       ///< hex bits, column + row × 256
    std::unique_ptr<uint8_t[]> m_actionSet;         ///< hex bits, column + row × 256
    std::unique_ptr<KVWCAiAreaMap> m_areaMap;
    std::unique_ptr<KVWCCapitalRoutePlan> m_routePlan;
};
