/// @file
/// The hex-area visitors.
#include "rules/area_visitors.h"

#include <algorithm>

#include "ai/hex_ring_scanner.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

// Scans one block of the map hex by hex and collects the hexes a derived visitor accepts. Run
// clips the block to the map, looks up each hex's closeness in this table and passes the hex to
// Visit, which reads m_closeness, calls AddItem or sets m_stop to end the scan. The two derived
// visitors sort in Finish, so their items are in order only after Run returns.
const uint8_t kCloseness[kAreaBlockSize][kAreaBlockSize] = {
    {5, 4, 3, 3, 3, 3, 4, 5}, {4, 3, 2, 2, 2, 3, 4, 5}, {4, 3, 2, 1, 1, 2, 3, 4},
    {3, 2, 1, 0, 1, 2, 3, 4}, {4, 3, 2, 1, 1, 2, 3, 4}, {4, 3, 2, 2, 2, 3, 4, 5},
    {5, 4, 3, 3, 3, 3, 4, 5}, {5, 4, 4, 4, 4, 4, 5, 6},
};

/// Whether some hex within the radius holds, in the layer, a troop of the weapon kind.
class KVWCKindProbe : public KVWCHexRingScanner {
public:
    KVWCKindProbe(int layer, int kind) : m_layer(layer), m_kind(kind) { }

protected:
    void Visit(int column, int row) override
    {
        const KVWCGame& game = *g_game;
        KVWCStackSlot slot{};
        // A false result means there is no troop to test in this layer, and the search goes on.
        if (!game.GetStackSlot(column, row, m_layer, slot)) {
            return;
        }
        const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
        // A radar vehicle outranked by its base weapon does not count.
        if (weapon != nullptr && weapon->kind == m_kind &&
            !(m_kind == WEAPON_KIND_RADAR_VEHICLE && weapon->IsVariantSuperseded())) {
            m_found = 1;
            m_stop = 1;
        }
    }

private:
    int m_layer;
    int m_kind;
};

} // namespace

KVWCHexAreaVisitor::KVWCHexAreaVisitor()
{
    m_items.reserve(kGrowStep);
}

int KVWCHexAreaVisitor::Closeness(int row, int column)
{
    return kCloseness[row][column];
}

void KVWCHexAreaVisitor::Visit(int, int)
{
}

void KVWCHexAreaVisitor::Prepare()
{
}

void KVWCHexAreaVisitor::Finish()
{
}

void KVWCHexAreaVisitor::AddItem(int column, int row, int32_t value, int32_t extra)
{
    // Capacity is counted here in steps of ten, so the eleventh item raises it from 10 to 20.
    if (static_cast<int>(m_items.size()) == m_capacity) {
        m_capacity += kGrowStep;
        m_items.reserve(m_capacity);
    }
    // Row 5, column 9 is stored as 5 × 65536 + 9 = 327689.
    m_items.push_back({static_cast<int32_t>((static_cast<uint32_t>(row) << 16) |
                                            (static_cast<uint32_t>(column) & 0xFFFF)),
                       value, extra, 0});
}

void KVWCHexAreaVisitor::SortByValue()
{
    // A selection sort whose ties go to the later item.
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            // The <= takes the last of equal values in the list as earlier swaps left it, so a <
            // or a library sort could put another hex first.
            if (m_items[j].value <= m_items[best].value) {
                best = j;
            }
        }
        std::swap(m_items[i], m_items[best]);
    }
}

// Items from an earlier Run are not cleared, so a second Run on the same visitor adds to them and
// Finish sorts them together.
void KVWCHexAreaVisitor::Run(int blockColumn, int blockRow)
{
    const KVWCGame& game = *g_game;
    m_blockColumn = blockColumn;
    m_blockRow = blockRow;
    m_stop = 0;
    Prepare();
    const int firstColumn = kAreaBlockSize * blockColumn;
    const int firstRow = kAreaBlockSize * blockRow;
    const int lastColumn = std::min(firstColumn + kAreaBlockSize - 1, game.GetMapWidth() - 1);
    const int lastRow = std::min(firstRow + kAreaBlockSize - 1, game.GetMapHeight() - 1);
    // A block cut by the map's edge takes the middle of the table.
    const int tableRow = (firstRow - lastRow + kAreaBlockSize - 1) / 2;
    // A full block gives 0. With a map 13 columns wide, the block starting at column 8 ends at 12,
    // which gives (8 - 12 + 7) / 2 = 1, so table columns 1 to 5 are used.
    const int tableColumn = (firstColumn - lastColumn + kAreaBlockSize - 1) / 2;
    for (int row = firstRow; row <= lastRow && m_stop == 0; ++row) {
        for (int column = firstColumn; column <= lastColumn && m_stop == 0; ++column) {
            m_closeness = kCloseness[tableRow + row - firstRow][tableColumn + column - firstColumn];
            Visit(column, row);
        }
    }
    Finish();
}

void KVWCBuildingAreaVisitor::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    // The cell stores the building index plus one, so 0 becomes -1 and is dropped with the range
    // check.
    const int b = game.GetOccupancyCell(column, row).building - 1;
    if (b < 0 || b >= game.GetBuildingCount()) {
        return;
    }
    const int owner = game.GetBuilding(b).owner;
    // Owner is also one-based: 0 is unowned, and owner - 1 is the camp. Being the visitor's own
    // camp is tested before friendship, so own and allied buildings stay apart.
    const uint8_t selector = owner == 0                               ? unowned
                             : owner - 1 == m_camp                    ? own
                             : game.IsFriendlyCamp(m_camp, owner - 1) ? allied
                                                                      : enemy;
    if (selector == 1) {
        AddItem(column, row, m_closeness, b + 1);
    }
}

bool KVWCReachableHexVisitor::IsFilteredOut(int column, int row) const
{
    if (filterKind == kNoKindFilter) {
        return false;
    }
    // Drops the hex when a matching troop is found within filterRadius of it.
    KVWCKindProbe probe(filterLayer, filterKind);
    probe.Scan(column, row, filterRadius);
    return probe.IsFound();
}

void KVWCReachableHexVisitor::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    // Starts at 100, above every table value, so nothing stops the scan before a hex is taken. If
    // all of row 0 in a full block is accepted, closeness runs 5, 4, 3, 3, 3, 3 and the 4 in
    // column 6 ends it.
    if (bestCloseness < m_closeness) {
        m_stop = 1;
        return;
    }
    const int distance = m_search.GetDistance(column, row, -1);
    if (distance < 0 || m_closeness < minimumCloseness ||
        (terrainFilterA != 0 && !game.IsCellTerrainClassA(column, row)) ||
        (terrainFilterB != 0 && !game.IsCellTerrainClassB(column, row)) ||
        IsFilteredOut(column, row)) {
        return;
    }
    // Closeness outweighs distance while distances stay below 1000: closeness 2 at distance 15
    // gives 2015 and sorts before closeness 3 at distance 4, which gives 3004.
    AddItem(column, row, distance + m_closeness * 1000, 0);
    bestCloseness = m_closeness;
}
