/// @file
/// The small search classes that mark grids (sight, coverage, intercept ranges, repaint and cell
/// marks) or answer a yes-or-no question about the surroundings of a hex. Each is built by its
/// user with the fields shown, scanned once with the user's radius, and read afterwards.
#pragma once

#include <cstdint>

#include "ai/hex_ring_scanner.h"

class KVWCAreaCoverageMap;
class KVWCCoverageMap;

class KVWCRouteSearch;

/// Sets the grid byte of every visited hex to 1 (a byte per hex, column + row × map width).
class KVWCHexByteMarker : public KVWCHexRingScanner {
public:
    explicit KVWCHexByteMarker(uint8_t* grid) : m_grid(grid) { }

protected:
    void Visit(int column, int row) override;

private:
    uint8_t* m_grid;
};

/// ORs a mask into the 32-bit word of every visited hex (column + row × map width).
class KVWCHexMaskMarker : public KVWCHexRingScanner {
public:
    KVWCHexMaskMarker(uint32_t* grid, uint32_t mask) : m_grid(grid), m_mask(mask) { }

protected:
    void Visit(int column, int row) override;

private:
    uint32_t* m_grid;
    uint32_t m_mask;
};

/// Sets bit column + row × 256 of a bit map with rows of 256 bits.
class KVWCRegionBitMarker : public KVWCHexRingScanner {
public:
    explicit KVWCRegionBitMarker(uint8_t* bits) : m_bits(bits) { }

protected:
    void Visit(int column, int row) override;

private:
    uint8_t* m_bits;
};

/// Sets the deploy mark (bit 0 of terrain cell byte 13) on every hex the route search reached.
class KVWCReachMarker : public KVWCHexRingScanner {
public:
    explicit KVWCReachMarker(const KVWCRouteSearch& search) : m_search(search) { }

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_search;
};

/// Sets (flag 1) or clears the mark bits on every visited hex.
class KVWCCellMarkPainter : public KVWCHexRingScanner {
public:
    KVWCCellMarkPainter(bool set, int mark) : m_set(set), m_mark(mark) { }

protected:
    void Visit(int column, int row) override;

private:
    bool m_set;
    int m_mark;
};

/// Marks every visited hex as seen by the camp in the layer (layer 0 without layered sight);
/// with the repaint flag the hex is queued for repaint too.
class KVWCSightMarker : public KVWCHexRingScanner {
public:
    KVWCSightMarker(int camp, int layer, bool repaint)
        : m_camp(camp), m_layer(layer), m_repaint(repaint)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_layer;
    bool m_repaint;
};

/// The outline cell bits of a coverage mark at the current hex of a walk of radius R: the
/// outermost ring gets the side's edge cell (a corner cell at the side's last step), inner rings
/// get bit 0; nothing without the edge flag.
uint32_t CoverageEdgeBits(int ring, int radius, int side, int step, bool edge);
/// The same for the attack coverage, where a reach without adjacent fire (@p inner false) leaves
/// the centre and ring 1 out and its ring 2 draws the inner outline.
uint32_t AttackCoverageEdgeBits(int ring, int radius, int side, int step, bool edge, bool inner);

/// Marks the area coverage map: (A camp, edge flag, B relation).
class KVWCCoverageMarker : public KVWCHexRingScanner {
public:
    KVWCCoverageMarker(int camp, bool edge, int relation)
        : m_camp(camp), m_edge(edge), m_relation(relation)
    {
    }

protected:
    void Prepare() override;
    void Visit(int column, int row) override;

private:
    int m_camp;
    bool m_edge;
    int m_relation;
    KVWCAreaCoverageMap* m_map = nullptr; ///< the game's, taken once per scan
};

/// Marks the attack coverage map: (A camp, C target layer, edge flag, inner flag a, B relation).
class KVWCCoverageEdgeMarker : public KVWCHexRingScanner {
public:
    KVWCCoverageEdgeMarker(int camp, int targetLayer, bool edge, bool inner, int relation)
        : m_camp(camp),
          m_targetLayer(targetLayer),
          m_edge(edge),
          m_inner(inner),
          m_relation(relation)
    {
    }

protected:
    void Prepare() override;
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_targetLayer;
    bool m_edge;
    bool m_inner;
    int m_relation;
    KVWCCoverageMap* m_map = nullptr; ///< the game's, taken once per scan
};

/// Found (and stops) at a building whose owner is an enemy of the camp.
class KVWCEnemyBuildingProbe : public KVWCHexRingScanner {
public:
    explicit KVWCEnemyBuildingProbe(int camp) : m_camp(camp) { }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
};

/// Found where the attack coverage of the layer holds a camp other than the camp and its allies.
class KVWCCoverageProbe : public KVWCHexRingScanner {
public:
    KVWCCoverageProbe(int camp, int layer) : m_camp(camp), m_layer(layer) { }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_layer;
};

/// Found where the layer's stack slot holds a troop of a camp friendly to the camp whose weapon
/// is of the kind.
class KVWCFriendlyKindProbe : public KVWCHexRingScanner {
public:
    KVWCFriendlyKindProbe(int camp, int weaponKind, int layer)
        : m_camp(camp), m_kind(weaponKind), m_layer(layer)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_kind;
    int m_layer;
};

/// Open ground for a ground-point attack (KVWCGame::IsOpenTerrainHex with the check): with the
/// paint flag every such hex gets cell mark 4, otherwise the first is found and ends the walk.
class KVWCOpenHexFinder : public KVWCHexRingScanner {
public:
    KVWCOpenHexFinder(int camp, int value, bool paint)
        : m_camp(camp), m_value(value), m_paint(paint)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_value;
    bool m_paint;
};

/// Found at a capital building of the camp or a headquarters troop (weapon kind 39) of it.
class KVWCCommandPostProbe : public KVWCHexRingScanner {
public:
    explicit KVWCCommandPostProbe(int camp) : m_camp(camp) { }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
};

/// Collects the hexes within @p limit hexes of the origin, with a route search only its
/// stoppable ones.
class KVWCReachableHexCollector : public KVWCHexRingScanner {
public:
    KVWCReachableHexCollector(int originColumn, int originRow, int limit,
                              const KVWCRouteSearch* search = nullptr)
        : m_originColumn(originColumn), m_originRow(originRow), m_limit(limit), m_search(search)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    int m_originColumn;
    int m_originRow;
    int m_limit;
    const KVWCRouteSearch* m_search;
};

/// Whether a spotter of camp B's side sees the centre: a troop of a camp not friendly to camp A
/// but friendly to camp B whose sight in the layer reaches the hex's ring, or else an owned,
/// intact building of such a camp whose sight does.
class KVWCSpotterProbe : public KVWCHexRingScanner {
public:
    KVWCSpotterProbe(int campA, int campB, int layer)
        : m_campA(campA), m_campB(campB), m_layer(layer)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    bool IsSpotterCamp(int camp) const;

    int m_campA;
    int m_campB;
    int m_layer;
};
