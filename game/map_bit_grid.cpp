/// @file
/// The repaint grid.
#include "game/map_bit_grid.h"

#include <algorithm>

// Keeps redraw marks as packed bits, numbered row by row, so a 10 × 5 grid takes 7 bytes and hex
// (3, 2) is bit 23, which is bit 7 of byte 2. A negative size becomes 0, which leaves no position
// inside.
KVWCMapBitGrid::KVWCMapBitGrid(int width, int height)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_bits((static_cast<size_t>(m_width) * m_height + 7) / 8, 0)
{
}

void KVWCMapBitGrid::Set(int column, int row)
{
    if (IsInside(column, row)) {
        const int i = column + row * m_width;
        m_bits[i / 8] = static_cast<uint8_t>(m_bits[i / 8] | (1u << (i % 8)));
    }
}

void KVWCMapBitGrid::Reset(int column, int row)
{
    if (IsInside(column, row)) {
        const int i = column + row * m_width;
        m_bits[i / 8] = static_cast<uint8_t>(m_bits[i / 8] & ~(1u << (i % 8)));
    }
}

bool KVWCMapBitGrid::Test(int column, int row) const
{
    if (!IsInside(column, row)) {
        return true;
    }
    const int i = column + row * m_width;
    return (m_bits[i / 8] >> (i % 8)) & 1;
}

void KVWCMapBitGrid::SetAll()
{
    // This also sets the spare bits after the last hex; IsInside keeps Set, Reset and Test away
    // from them.
    std::fill(m_bits.begin(), m_bits.end(), uint8_t{0xFF});
}

void KVWCMapBitGrid::ClearAll()
{
    std::fill(m_bits.begin(), m_bits.end(), uint8_t{0});
}
