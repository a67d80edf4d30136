/// @file
/// The area map of the analysis maps: numbering, summaries and the blocked flood.
#include "ai/area_map.h"

#include <cstring>
#include <vector>

#include "data/hex.h"
#include "data/terrain.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

// Stopping at 255 matters because a wrap would turn a crowded area into an empty one. A reading of
// 255 means 255 or more.
void CountUp(uint8_t& counter)
{
    if (counter < 255) {
        ++counter;
    }
}

/// Whether a building there counts as usable for the port and airfield bits.
bool IsUsableBuilding(const KVWCGame& game, const KVWCBuilding& building, int camp)
{
    // With this pair of rule settings ownership does not matter, and even an unowned building is
    // usable. Under any other setting the building needs an owner friendly to the camp.
    if (game.GetRuleOption(RULE_STOWAGE) != 1 &&
        game.GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0) {
        return true;
    }
    return building.owner != 0 && game.IsFriendlyCamp(building.owner - 1, camp);
}

} // namespace

// Up to C++14 a static constexpr array that is used by reference, as the range-based for in Flood
// does, needs this definition outside the class as well.
constexpr int KVWCAiAreaMap::kFloodDirections[6];

// The grid starts zeroed, so every hex reads as belonging to no area until Update runs.
KVWCAiAreaMap::KVWCAiAreaMap()
    : m_grid(new uint16_t[kGridSize]()), m_queue(std::make_unique<KVWCHexQueue>())
{
}

// Defaulted here, where the queue type behind the unique_ptr is complete; the header only declares
// it.
KVWCAiAreaMap::~KVWCAiAreaMap() = default;

int KVWCAiAreaMap::GetArea(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (!game.IsOnMap(column, row)) {
        return 0;
    }
    // The stride is the width of the current map. After a change of map the grid has to be rebuilt
    // by Update before it is read.
    return m_grid[column + row * game.GetMapWidth()];
}

// Changes the grid alone. The area count and the records stay as they are, and the number is cut
// to 16 bits.
void KVWCAiAreaMap::SetArea(int column, int row, int n)
{
    const KVWCGame& game = *g_game;
    if (game.IsOnMap(column, row)) {
        m_grid[column + row * game.GetMapWidth()] = static_cast<uint16_t>(n);
    }
}

// The caller's take must make accept refuse the same hex from then on, otherwise the flood would
// never end. The queue is a shared member, so neither callback may start another flood.
template <class Accept, class Take>
void KVWCAiAreaMap::Flood(int column, int row, Accept accept, Take take)
{
    const KVWCGame& game = *g_game;
    const int width = game.GetMapWidth();
    const int height = game.GetMapHeight();
    KVWCHexQueue& queue = *m_queue;
    queue.Clear();
    // The start is taken without asking accept or testing its terrain. Hexes are marked when
    // queued, not when removed, so none enters the queue twice.
    take(column, row);
    queue.Push(column, row);
    while (!queue.IsEmpty()) {
        const KVWCHexPos at = queue.Front();
        queue.Pop();
        for (int direction : kFloodDirections) {
            KVWCHexPos next{};
            HexNeighbour(next, at.column, at.row, direction, width, height);
            // A negative column means there is no neighbour on that side. It has to be tested
            // first, since accept uses the position as an array index.
            if (next.column < 0 || !accept(next.column, next.row) ||
                !game.IsCellTerrainClassB(next.column, next.row)) {
                continue;
            }
            take(next.column, next.row);
            queue.Push(next.column, next.row);
        }
    }
}

void KVWCAiAreaMap::Update(int camp)
{
    const KVWCGame& game = *g_game;
    const int width = game.GetMapWidth();
    const int height = game.GetMapHeight();
    m_camp = camp;
    std::memset(m_grid.get(), 0, sizeof(uint16_t) * kGridSize);
    m_areaCount = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // A number other than 0 doubles as the visited mark, so each area is flooded once,
            // from its first hex in row order.
            if (m_grid[column + row * width] != 0 || !game.IsCellTerrainClassB(column, row)) {
                continue;
            }
            const uint16_t number = static_cast<uint16_t>(++m_areaCount);
            Flood(
                column, row, [&](int c, int r) { return m_grid[c + r * width] == 0; },
                [&](int c, int r) { m_grid[c + r * width] = number; });
        }
    }
    // The records can only be sized once the areas are counted, and Summarise relies on them being
    // there. Area n has record n - 1.
    m_records.assign(static_cast<size_t>(m_areaCount), KVWCAiAreaRecord{});
    Summarise(camp);
}

// Works in two passes: the first gathers what stands on the hexes of each area, the second counts
// bridgeable hexes from the outside, as they need not belong to an area themselves.
void KVWCAiAreaMap::Summarise(int camp)
{
    const KVWCGame& game = *g_game;
    const int width = game.GetMapWidth();
    const int height = game.GetMapHeight();
    std::vector<KVWCStackSlot> stack;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int area = m_grid[column + row * width];
            if (area == 0) {
                continue;
            }
            KVWCAiAreaRecord& record = m_records[area - 1];
            if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
                const KVWCTerrain* terrain = game.GetTerrain(building->kind);
                if (building->owner == 0) {
                    CountUp(record.unownedBuildings);
                } else if (building->owner - 1 == camp) {
                    CountUp(record.ownBuildings);
                    if (building->kind == TERRAIN_CAPITAL) {
                        // The value contains the bit set for a big city, so a test of 0x02 finds
                        // either, while 0x01 is set by the capital alone.
                        record.capitalFlags |= 0x03;
                    } else if (building->kind == TERRAIN_BIG_CITY) {
                        record.capitalFlags |= 0x02;
                    }
                } else if (game.IsFriendlyCamp(camp, building->owner - 1)) {
                    CountUp(record.friendlyBuildings);
                } else {
                    CountUp(record.otherBuildings);
                }
                if (terrain != nullptr) {
                    const bool usable = IsUsableBuilding(game, *building, camp);
                    if (terrain->kind == TERRAIN_KIND_SHALLOWS) {
                        record.flags |= AREA_FLAG_SHALLOWS;
                    }
                    if (terrain->kind == TERRAIN_KIND_PORT && usable) {
                        // This value includes the shallows bit. To tell a port from shallows, both
                        // bits must be compared, not just tested for being non-zero.
                        record.flags |= AREA_FLAG_PORT;
                    }
                    if ((terrain->flags1 & TERRAIN_FLAG_AIRFIELD) != 0 && usable) {
                        record.flags |= AREA_FLAG_AIRFIELD;
                    }
                    // These two values are read by their byte offset in the terrain record, so
                    // changing that record's layout would silently change the flags.
                    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(terrain);
                    if (bytes[38] != 0) {
                        record.flags |= AREA_FLAG_HOVER_A;
                    }
                    if (bytes[39] != 0) {
                        record.flags |= AREA_FLAG_HOVER_B;
                    }
                }
            }
            // The vector is reused from hex to hex to save allocations and is emptied so that no
            // troops of the previous hex are counted again.
            stack.clear();
            game.CollectStack(column, row, stack);
            for (const KVWCStackSlot& entry : stack) {
                if (entry.owner >= OWNER_SECOND) {
                    continue;
                }
                if (entry.camp == camp) {
                    // Troops of friendly camps fall through both branches and are not counted
                    // anywhere.
                    CountUp(record.ownTroops);
                } else if (!game.IsFriendlyCamp(camp, entry.camp)) {
                    CountUp(record.hostileTroops);
                }
            }
            if (game.HasTerrainFlag10(column, row)) {
                record.flags |= AREA_FLAG_TERRAIN_10;
            }
            if (game.CanAirLand(column, row, camp)) {
                record.flags |= AREA_FLAG_AIR_LANDING;
            }
        }
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const KVWCTerrain* terrain = game.GetTerrain(game.GetTerrainCell(column, row).terrain);
            if (terrain == nullptr || (terrain->flags1 & TERRAIN_FLAG_BRIDGEABLE) == 0) {
                continue;
            }
            for (int direction = 0; direction < kHexDirectionCount; ++direction) {
                KVWCHexPos next{};
                HexNeighbour(next, column, row, direction, width, height);
                const int area = next.column < 0 ? 0 : m_grid[next.column + next.row * width];
                if (area != 0) {
                    // Counts pairs of hexes: one bridgeable hex touching the same area on three
                    // sides adds 3, and one between two areas adds to both.
                    CountUp(m_records[area - 1].bridgeableShore);
                }
            }
        }
    }
}

void KVWCAiAreaMap::FloodFrom(int column, int row, int blockColumn, int blockRow)
{
    const KVWCGame& game = *g_game;
    if (!m_scratch) {
        m_scratch.reset(new uint8_t[kGridSize]);
    }
    // Cleared before the map test, so a start off the map leaves an empty result instead of that
    // of the previous flood.
    std::memset(m_scratch.get(), 0, kGridSize);
    if (!game.IsOnMap(column, row)) {
        return;
    }
    const int width = game.GetMapWidth();
    // To learn whether two hexes stay connected without a third, flood from the first with the
    // third blocked and ask IsFlooded for the second. The start is marked even if it is the
    // blocked hex.
    Flood(
        column, row,
        [&](int c, int r) {
            return m_scratch[c + r * width] == 0 && !(c == blockColumn && r == blockRow);
        },
        [&](int c, int r) { m_scratch[c + r * width] = 1; });
}

bool KVWCAiAreaMap::IsFlooded(int column, int row) const
{
    const KVWCGame& game = *g_game;
    // Before the first flood and after ReleaseScratch there is no grid, and every hex counts as
    // not reached.
    return m_scratch && game.IsOnMap(column, row) &&
           m_scratch[column + row * game.GetMapWidth()] != 0;
}

// Frees 64 KB and discards the last result. The next FloodFrom allocates the grid again, so this
// may be called at any time between floods.
void KVWCAiAreaMap::ReleaseScratch()
{
    m_scratch.reset();
}
