/// @file
/// Computer-player analysis maps.
#include "ai/ai_maps.h"

KVWCAiMaps::KVWCAiMaps() : m_mask(kMaxSide * kMaxSide / 8, 0)
{
}

bool KVWCAiMaps::IsHexAllowed(int column, int row) const
{
    if (column < 0 || row < 0 || column >= kMaxSide || row >= kMaxSide) {
        return false;
    }
    const int bit = column + row * kMaxSide;
    return (m_mask[bit / 8] & (1u << (bit % 8))) != 0;
}

void KVWCAiMaps::SetHexAllowed(int column, int row, bool allowed)
{
    if (column < 0 || row < 0 || column >= kMaxSide || row >= kMaxSide) {
        return;
    }
    const int bit = column + row * kMaxSide;
    if (allowed) {
        m_mask[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    } else {
        m_mask[bit / 8] &= static_cast<uint8_t>(~(1u << (bit % 8)));
    }
}
