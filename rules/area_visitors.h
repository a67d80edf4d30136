/// @file
/// Walks over one 8 × 8 block of the map for the computer player: every hex of the block gets a
/// closeness value from a fixed table (0 at the block's centre hex), a derived class keeps result
/// items, and the finish step sorts them.
#pragma once

#include <cstdint>
#include <vector>

class KVWCRouteSearch;

/// Hexes along each side of a block.
inline constexpr int kAreaBlockSize = 8;
/// The filter weapon kind that filters nothing.
inline constexpr int kNoKindFilter = 57;

/// One result, 16 bytes.
struct KVWCAreaItem {
    int32_t position; ///< (row << 16) | column
    int32_t value;
    int32_t extra;
    int32_t spare;
    int GetColumn() const { return position & 0xFFFF; }
    int GetRow() const { return (position >> 16) & 0xFFFF; }
};
static_assert(sizeof(KVWCAreaItem) == 16, "area item is 16 bytes");

class KVWCHexAreaVisitor {
public:
    static constexpr int kGrowStep = 10;

    KVWCHexAreaVisitor();
    virtual ~KVWCHexAreaVisitor() = default;
    KVWCHexAreaVisitor(const KVWCHexAreaVisitor&) = delete;
    KVWCHexAreaVisitor& operator=(const KVWCHexAreaVisitor&) = delete;

    /// Visits block (@p blockColumn, @p blockRow): Prepare, the scan, Finish.
    void Run(int blockColumn, int blockRow);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCapacity() const { return m_capacity; }
    const KVWCAreaItem& GetItem(int i) const { return m_items[i]; }
    /// The closeness of the block's row @p row and column @p column (0-7) in a full block.
    static int Closeness(int row, int column);

protected:
    /// Called for every hex of the block on the map, with the closeness set; the base does nothing.
    virtual void Visit(int column, int row);
    virtual void Prepare();
    virtual void Finish();

    void AddItem(int column, int row, int32_t value, int32_t extra);
    /// Sorts the items by value, smallest first; among equal values the later item first.
    void SortByValue();

    int m_blockColumn = 0;
    int m_blockRow = 0;
    int m_closeness = 0; ///< of the hex being visited
    uint8_t m_stop = 0;  ///< 1 ends the scan

private:
    std::vector<KVWCAreaItem> m_items;
    int m_capacity = kGrowStep;
};

/// The buildings of the block by their relation to a camp: unowned, enemy, own, allied. Items
/// {hex, closeness, building index + 1, 0}, nearest the centre first.
class KVWCBuildingAreaVisitor : public KVWCHexAreaVisitor {
public:
    explicit KVWCBuildingAreaVisitor(int camp) : m_camp(camp) { }

    uint8_t unowned = 0;
    uint8_t enemy = 0;
    uint8_t own = 0;
    uint8_t allied = 0;

protected:
    void Visit(int column, int row) override;
    void Finish() override { SortByValue(); }

private:
    int m_camp;
};

/// The hexes of the block that a computed route search reaches, nearest the block's centre
/// first; the scan stops at the first hex farther from the centre than one already taken. Items
/// {hex, distance + closeness × 1000, 0, 0}.
class KVWCReachableHexVisitor : public KVWCHexAreaVisitor {
public:
    KVWCReachableHexVisitor(int context, const KVWCRouteSearch& search)
        : m_context(context), m_search(search)
    {
    }

    /// The caller's context value.
    int GetContext() const { return m_context; }

    int32_t bestCloseness = 100; ///< of the hexes taken so far
    int32_t minimumCloseness = 0;
    int32_t secondContext = 0;
    int32_t filterLayer = 0;            ///< the stack layer the kind filter looks at
    int32_t filterKind = kNoKindFilter; ///< no hex with a troop of this weapon kind in reach
    int32_t filterRadius = 0;
    uint8_t terrainFilterA = 0; ///< only hexes of terrain class A
    uint8_t terrainFilterB = 0; ///< only hexes of terrain class B

protected:
    void Visit(int column, int row) override;
    void Finish() override { SortByValue(); }

private:
    bool IsFilteredOut(int column, int row) const;

    int m_context;
    const KVWCRouteSearch& m_search;
};
