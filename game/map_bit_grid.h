/// @file
/// The repaint grid: one bit per hex of the current map. Whatever changes a hex sets its bit; the
/// map window redraws the marked hexes and clears their bits, and setting every bit asks for a
/// full redraw.
#pragma once

#include <cstdint>
#include <vector>

class KVWCMapBitGrid {
public:
    /// A grid of @p width × @p height hexes, every bit clear.
    KVWCMapBitGrid(int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// Sets or clears the bit of the hex; ignored outside the map.
    void Set(int column, int row);
    void Reset(int column, int row);
    /// Whether the bit is set; a position outside the map counts as set.
    bool Test(int column, int row) const;
    /// Every byte 0xFF: the whole map is redrawn.
    void SetAll();
    /// Every bit clear.
    void ClearAll();

private:
    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }

    int m_width;
    int m_height;
    std::vector<uint8_t> m_bits; ///< (width × height + 7) / 8 bytes; bit i mod 8 of byte i / 8
};
