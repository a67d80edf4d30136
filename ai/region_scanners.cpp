/// @file
/// The region range searches: the square-ring walk, its finishers and the four classes.
#include "ai/region_scanners.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ai/ai_maps.h"
#include "game/game.h"

// Walks the region grid in square rings around a centre region and lets a derived class judge each
// region. Run stores the search parameters, calls Prepare, then Visit for the centre and the rings
// outward, and last Finish. Visit overrides read the current ring from m_ring, and those that
// collect pass their matches to AddResult, which appends to one growing array. Finish overrides
// put that array in ring key order with equal keys shuffled, while the ring painter writes ring
// numbers into a map instead.
KVWCRegionRangeScanner::KVWCRegionRangeScanner()
    : m_capacity(kGrowStep), m_items(new KVWCRegionResult[kGrowStep]())
{
}

KVWCRegionRangeScanner::~KVWCRegionRangeScanner() = default;

void KVWCRegionRangeScanner::Visit(int, int)
{
}

// Runs after the centre and radius are stored and before the first Visit, so an override can rely
// on those fields.
void KVWCRegionRangeScanner::Prepare()
{
}

void KVWCRegionRangeScanner::Finish()
{
}

void KVWCRegionRangeScanner::AddResult(int column, int row, int32_t value, int32_t ringKey)
{
    if (m_count >= m_capacity) {
        // Doubling keeps collecting many results linear; the first growth is by the step.
        const int32_t capacity = m_capacity + std::max(kGrowStep, m_capacity);
        std::unique_ptr<KVWCRegionResult[]> items(new KVWCRegionResult[capacity]());
        // The old array must be copied before the move below frees it; the byte copy needs
        // KVWCRegionResult to stay trivially copyable.
        std::memcpy(items.get(), m_items.get(), sizeof(KVWCRegionResult) * m_count);
        m_items = std::move(items);
        m_capacity = capacity;
    }
    // Row in the high 16 bits, column in the low 16: column 5, row 3 gives 0x00030005. The mask
    // keeps a negative column from overwriting the row bits.
    const int32_t position = static_cast<int32_t>((static_cast<uint32_t>(row) << 16) |
                                                  (static_cast<uint32_t>(column) & 0xFFFF));
    m_items[m_count++] = KVWCRegionResult{position, value, ringKey, 0};
}

void KVWCRegionRangeScanner::VisitInside(int column, int row, int regionsAcross, int regionsDown)
{
    if (column >= 0 && row >= 0 && column < regionsAcross && row < regionsDown) {
        Visit(column, row);
    }
}

void KVWCRegionRangeScanner::Run(int column, int row, int minimumRing, int radius)
{
    m_centreColumn = column;
    m_centreRow = row;
    m_minimumRing = minimumRing;
    m_radius = radius;
    Prepare();

    int across = 0;
    int down = 0;
    KVWCAiMaps::GetRegionCount(across, down);
    m_ring = 0;
    bool ended = false;
    if (m_minimumRing == 0) {
        // The centre skips the bounds test of VisitInside, so the caller must pass a region inside
        // the grid.
        Visit(column, row);
        // With m_centreOnly set, the rings are skipped only if a result exists by now; an empty
        // centre still starts the outward walk.
        ended = m_centreOnly == 1 && m_count != 0;
    }
    if (!ended) {
        // Distance to the farthest grid edge: column 2 of 10 leaves 7 columns to the right. Rings
        // beyond it hold no region, so a huge radius costs nothing extra.
        const int extent = std::max({column, across - column - 1, row, down - row - 1});
        const int limit = std::min(extent, radius);
        for (int h = 1; h <= limit; ++h) {
            m_ring = h;
            if (h < m_minimumRing) {
                continue;
            }
            if (row - h >= 0) {
                for (int d = 0; d <= 2 * h; ++d) {
                    VisitInside(column - h + d, row - h, across, down);
                }
            }
            if (row + h < down) {
                for (int d = 0; d <= 2 * h; ++d) {
                    VisitInside(column - h + d, row + h, across, down);
                }
            }
            if (column - h >= 0) {
                // The side columns leave out the corners, which the top and bottom rows already
                // covered, so no region is visited twice. Ring 2 has 5 + 5 + 3 + 3 = 16 regions.
                for (int d = 0; d <= 2 * h - 2; ++d) {
                    VisitInside(column - h, row - h + 1 + d, across, down);
                }
            }
            if (column + h < across) {
                for (int d = 0; d <= 2 * h - 2; ++d) {
                    VisitInside(column + h, row - h + 1 + d, across, down);
                }
            }
        }
    }
    Finish();
}

// Selection sort, ascending by key. Keys compare as unsigned, so a negative one would sort last.
// The order among equal keys does not matter, as the shuffle follows.
void KVWCRegionRangeScanner::SortByRingKeyShuffleTies()
{
    for (int i = 0; i + 1 < m_count; ++i) {
        int best = i;
        for (int k = i + 1; k < m_count; ++k) {
            if (static_cast<uint32_t>(m_items[k].ringKey) <=
                static_cast<uint32_t>(m_items[best].ringKey)) {
                best = k;
            }
        }
        if (best != i) {
            std::swap(m_items[i], m_items[best]);
        }
    }
    ShuffleRingKeyRuns();
}

// Shuffles within each run of neighbouring equal keys, so equal keys must already be adjacent. A
// run of n draws n random numbers, and a single result draws none.
void KVWCRegionRangeScanner::ShuffleRingKeyRuns()
{
    KVWCGame& game = *g_game;
    int start = 0;
    while (start < m_count) {
        int end = start + 1;
        while (end < m_count && m_items[end].ringKey == m_items[start].ringKey) {
            ++end;
        }
        const int n = end - start;
        if (n >= 2) {
            for (int l = 0; l < n; ++l) {
                const int m = game.Random(0, n - 1);
                if (m != l) {
                    std::swap(m_items[start + l], m_items[start + m]);
                }
            }
        }
        start = end;
    }
}

// ---- The classes ----------------------------------------------------------------------------

void KVWCRegionSightScanner::Visit(int column, int row)
{
    const KVWCAiMaps& maps = *g_game->GetAiMaps();
    const int s = maps.GetSightDensity(column, row, m_layer);
    if (s < m_minimum || s > m_maximum) {
        return;
    }
    if (terrainBFlag == 1 && maps.GetTerrainShareB(column, row) <= 9) {
        return;
    }
    if (terrainAFlag == 1 && maps.GetTerrainShareA(column, row) < 10) {
        return;
    }
    // Regions with an approach cost of 100 or more get 100 added to their key: ring 3 becomes 103
    // and sorts behind all cheaper regions of rings below 100.
    const int outside = maps.GetApproachCost(column, row) >= 100 ? 100 : 0;
    AddResult(column, row, s, m_ring + outside);
}

void KVWCRegionSightScanner::Finish()
{
    // The added 100 breaks the ascending order of the walk, so a full sort is needed here.
    SortByRingKeyShuffleTies();
}

void KVWCRegionBuildingScanner::Visit(int column, int row)
{
    const int s = g_game->GetAiMaps()->GetBuildingShare(column, row);
    if (s >= m_minimum && s <= m_maximum) {
        AddResult(column, row, s, m_ring);
    }
}

void KVWCRegionBuildingScanner::Finish()
{
    // Keys are plain ring numbers, collected in ascending order by the walk, so equal ones are
    // already adjacent and no sort is needed.
    ShuffleRingKeyRuns();
}

void KVWCRegionStrengthScanner::Visit(int column, int row)
{
    const KVWCAiMaps& maps = *g_game->GetAiMaps();
    const int enemy = maps.GetLayerStrength(2, column, row, m_index);
    const int own = maps.GetGroupStrength(1, column, row, m_index);
    // Against an enemy strength of 5, an own strength of 10 is kept with value 5, while 11 is
    // dropped. The value is negative where the enemy is stronger.
    if (enemy > 0 && own <= 2 * enemy) {
        AddResult(column, row, own - enemy, m_ring);
    }
}

void KVWCRegionStrengthScanner::Finish()
{
    ShuffleRingKeyRuns();
}

void KVWCRegionRingPainter::Visit(int column, int row)
{
    // Only the upper bounds are tested, because VisitInside has already rejected negative
    // coordinates on the rings. The map is stored row by row, one byte per region, so ring numbers
    // stay distinct only up to 255.
    if (column < m_regionsAcross && row < m_regionsDown) {
        m_map[column + row * m_regionsAcross] = static_cast<uint8_t>(m_ring);
    }
}
