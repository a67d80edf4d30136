/// @file
/// The hexes of a scanner's results, for comparing with a hand-worked list.
#pragma once

#include <utility>
#include <vector>

#include "ai/hex_ring_scanner.h"

namespace wgtest {

using Hexes = std::vector<std::pair<int, int>>;

/// The (column, row) of every result, in list order.
inline Hexes ResultHexes(const KVWCHexRingScanner& scanner)
{
    Hexes hexes;
    for (int i = 0; i < scanner.GetResults().GetCount(); ++i) {
        hexes.push_back({scanner.GetResults()[i].GetColumn(), scanner.GetResults()[i].GetRow()});
    }
    return hexes;
}

} // namespace wgtest
