/// @file
/// The computer player's analysis maps of the battlefield.
#pragma once

#include <cstdint>
#include <vector>

/// Analysis maps; the mask says which hexes a route search with the computer filter may use.
class KVWCAiMaps {
public:
    /// Largest map side; the mask has this many columns per row.
    static constexpr int kMaxSide = 256;

    KVWCAiMaps();

    /// Whether the mask bit of hex (@p column, @p row) is set; hexes off the mask are not allowed.
    bool IsHexAllowed(int column, int row) const;
    /// Sets or clears the mask bit of hex (@p column, @p row).
    void SetHexAllowed(int column, int row, bool allowed);

private:
    std::vector<uint8_t> m_mask; ///< one bit per hex, 256 columns per row, LSB first
};
