/// @file
/// A camp's supply network: the supply lines drawn on the map, joined through its own and allied
/// buildings and through hexes where it has a headquarters troop, flooded from its sources and
/// with dangling line ends cut back to the last junction.
#pragma once

#include <cstdint>
#include <vector>

class KVWCSupplyNetwork {
public:
    static constexpr uint16_t kUnconnected = 0xFFFF;

    /// An empty network of camp @p camp for the current map size.
    explicit KVWCSupplyNetwork(int camp);

    /// Adds the network reachable from the hex.
    void Flood(int column, int row);
    bool IsConnected(int column, int row) const;
    /// The sides kept after pruning, and the supply sides found before it.
    uint8_t GetSides(int column, int row) const;
    uint8_t GetLines(int column, int row) const;
    /// The supply sides of a hex: the cell's line byte, for a temporary bridge its road mask.
    static int SupplySidesOf(int column, int row);

private:
    struct OpenEnd {
        int column;
        int row;
        int side;
    };
    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }
    int Index(int column, int row) const { return column + row * m_width; }
    /// A building or a headquarters troop of the camp: lines join there in every direction.
    bool IsJunction(int column, int row) const;
    void Prune(const OpenEnd& end);

    int m_camp;
    int m_width;
    int m_height;
    std::vector<uint16_t> m_hops;
    std::vector<uint8_t> m_sides;
    std::vector<uint8_t> m_lines;
};
