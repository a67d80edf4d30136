/// @file
/// The hex-ring scanner: the walk and the shared finishers.
#include "ai/hex_ring_scanner.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/hex.h"
#include "game/game.h"

// ---- Result list --------------------------------------------------------------------------------

// The first items are made on the first append: most scans (the markers and probes) collect
// nothing, and a scan should not pay for an allocation it does not use.
ScanResultList::ScanResultList() : m_capacity(kGrowStep) {}

ScanResultList::~ScanResultList() = default;

void ScanResultList::Append(int32_t position, int32_t score, int32_t extra)
{
    if (m_items == nullptr) {
        m_items.reset(new KVWCScanResult[m_capacity]());
    }
    if (m_count >= m_capacity) {
        // Doubling keeps collecting many results linear; the first growth is by the step.
        const int32_t capacity = m_capacity + std::max(kGrowStep, m_capacity);
        std::unique_ptr<KVWCScanResult[]> items(new KVWCScanResult[capacity]());
        std::memcpy(items.get(), m_items.get(), sizeof(KVWCScanResult) * m_count);
        m_items = std::move(items);
        m_capacity = capacity;
    }
    m_items[m_count++] = KVWCScanResult{position, score, extra};
}

void ScanResultList::Swap(int a, int b)
{
    std::swap(m_items[a], m_items[b]);
}

// ---- The walk -----------------------------------------------------------------------------------

KVWCHexRingScanner::KVWCHexRingScanner() = default;

KVWCHexRingScanner::~KVWCHexRingScanner() = default;

void KVWCHexRingScanner::Visit(int, int)
{
}

void KVWCHexRingScanner::Prepare()
{
}

int KVWCHexRingScanner::Finish()
{
    return 0;
}

int KVWCHexRingScanner::Scan(int column, int row, int radius)
{
    m_centreColumn = column;
    m_centreRow = row;
    m_radius = radius;
    Prepare();
    WalkRings();
    return Finish();
}

bool KVWCHexRingScanner::GetResultAt(int index, int& column, int& row) const
{
    if (index < 0 || index >= m_results.GetCount()) {
        return false;
    }
    column = m_results[index].GetColumn();
    row = m_results[index].GetRow();
    return true;
}

int KVWCHexRingScanner::LastUsefulRing(int column, int row, int width, int height)
{
    const int right = std::max(0, width - 1);
    const int bottom = std::max(0, height - 1);
    const int corners =
        std::max({HexDistance(column, row, 0, 0), HexDistance(column, row, right, 0),
                  HexDistance(column, row, 0, bottom), HexDistance(column, row, right, bottom)});
    // The ends of the odd rows stand half a hex beyond the corners: one ring more covers them.
    return corners + 1;
}

namespace {

/// Column and row changes of one step along side s, by the parity of the row before the step.
void StepAlongSide(int side, int& column, int& row)
{
    const int parity = row & 1;
    switch (side) {
    case 0: // up-left
        column += parity - 1;
        --row;
        break;
    case 1: // up-right
        column += parity;
        --row;
        break;
    case 2: // right
        ++column;
        break;
    case 3: // down-right
        column += parity;
        ++row;
        break;
    case 4: // down-left
        column += parity - 1;
        ++row;
        break;
    default: // left
        --column;
        break;
    }
}

} // namespace

void KVWCHexRingScanner::WalkRings()
{
    m_stop = 0;
    const int width = g_game->GetMapWidth();
    const int height = g_game->GetMapHeight();
    if (m_minimumRing == 0) {
        Visit(m_centreColumn, m_centreRow);
        if (m_stop != 0) {
            return;
        }
    }
    const int last = std::min(m_radius, LastUsefulRing(m_centreColumn, m_centreRow, width, height));
    int column = m_centreColumn;
    int row = m_centreRow;
    for (int r = 1; r <= last; ++r) {
        ++m_ring;
        m_side = 0;
        StepAlongSide(4, column, row); // the ring's south-west corner
        for (int side = 0; side < 6; ++side) {
            m_side = side;
            m_step = 0;
            for (int k = 0; k < r; ++k) {
                StepAlongSide(side, column, row);
                if (column >= 0 && row >= 0 && column < width && row < height &&
                    r >= m_minimumRing) {
                    Visit(column, row);
                    if (m_stop != 0) {
                        return;
                    }
                }
                ++m_step;
            }
        }
        if (m_ringMode == 1) {
            if (m_ringHit == 0) {
                return;
            }
            m_ringHit = 0;
        }
    }
}

// ---- Finishers ----------------------------------------------------------------------------------

template <class Key> void KVWCHexRingScanner::SelectionSort(Key key)
{
    // The selection sort: position i in turn takes the last of the items from i on whose key is
    // the smallest, by a swap. A tree of minima over the positions not yet taken finds that item
    // in log n steps, so the order is exactly the selection sort's at n log n cost. A leaf holds
    // the key above the position's complement (the last position wins a tie), or all bits set
    // once the position is taken.
    const int n = m_results.GetCount();
    if (n < 2) {
        return;
    }
    int leaves = 1;
    while (leaves < n) {
        leaves *= 2;
    }
    constexpr uint64_t kTaken = ~uint64_t{0};
    std::vector<uint64_t> tree(static_cast<size_t>(2 * leaves), kTaken);
    auto leafOf = [&](int position) {
        return static_cast<uint64_t>(key(m_results[position])) << 32 |
               (0xFFFFFFFFu - static_cast<uint32_t>(position));
    };
    auto set = [&](int position, uint64_t value) {
        size_t node = static_cast<size_t>(leaves + position);
        tree[node] = value;
        for (node /= 2; node >= 1; node /= 2) {
            tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
        }
    };
    for (int position = 0; position < n; ++position) {
        tree[static_cast<size_t>(leaves + position)] = leafOf(position);
    }
    for (int node = leaves - 1; node >= 1; --node) {
        tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int best = static_cast<int>(0xFFFFFFFFu - static_cast<uint32_t>(tree[1]));
        m_results.Swap(i, best);
        if (best != i) {
            set(best, leafOf(best));
        }
        set(i, kTaken);
    }
}

void KVWCHexRingScanner::SortByScoreAscending()
{
    SelectionSort([](const KVWCScanResult& item) { return static_cast<uint32_t>(item.score); });
}

void KVWCHexRingScanner::SortByScoreDescending()
{
    // The largest unsigned score has the smallest complement.
    SelectionSort([](const KVWCScanResult& item) { return ~static_cast<uint32_t>(item.score); });
}

void KVWCHexRingScanner::SortByExtraAscending()
{
    // Signed order as unsigned: the sign bit flipped.
    SelectionSort(
        [](const KVWCScanResult& item) { return static_cast<uint32_t>(item.extra) ^ 0x80000000u; });
}

void KVWCHexRingScanner::SortAscendingShuffleTies()
{
    if (m_results.GetCount() > 0) {
        SortByScoreAscending();
        ShuffleLeadingTies();
    }
}

void KVWCHexRingScanner::SortDescendingShuffleTies()
{
    if (m_results.GetCount() > 0) {
        SortByScoreDescending();
        ShuffleLeadingTies();
    }
}

void KVWCHexRingScanner::SortAscendingScatter()
{
    SortByScoreAscending();
    const int n = m_results.GetCount();
    if (n < 2) {
        return;
    }
    for (int k = 0; k < n; ++k) {
        if (g_game->Random(0, 3) == 0) {
            m_results.Swap(k, g_game->Random(0, n - 1));
        }
    }
}

void KVWCHexRingScanner::ShuffleAll()
{
    const int n = m_results.GetCount();
    for (int i = 0; i < n; ++i) {
        const int j = g_game->Random(0, n - 1);
        if (j != i) {
            m_results.Swap(i, j);
        }
    }
}

bool KVWCHexRingScanner::PickRandomResult(int& column, int& row)
{
    const int n = m_results.GetCount();
    if (n == 0) {
        return false;
    }
    return GetResultAt(g_game->Random(0, n - 1), column, row);
}

void KVWCHexRingScanner::ShuffleLeadingTies()
{
    const int n = m_results.GetCount();
    if (n <= 0) {
        return;
    }
    int k = 0;
    while (k + 1 < n && m_results[k + 1].score == m_results[0].score) {
        ++k;
    }
    if (k == 0) {
        return;
    }
    for (int j = 0; j <= k; ++j) {
        const int m = g_game->Random(0, k);
        if (m != j) {
            m_results.Swap(j, m);
        }
    }
}
