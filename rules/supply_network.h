/// @file
/// A camp's supply network: the supply lines drawn on the map, joined through its own and allied
/// buildings and through hexes where it has a headquarters troop, flooded from its sources and
/// with dangling line ends cut back to the last junction; and the search for the way from a hex
/// to the nearest hex of a network.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/hex.h"

class KVWCSupplyNetwork {
public:
    static constexpr uint16_t kUnconnected = 0xFFFF;

    /// An empty network of camp @p camp for the current map size.
    explicit KVWCSupplyNetwork(int camp);

    int GetCamp() const { return m_camp; }
    /// Adds the network reachable from the hex.
    void Flood(int column, int row);
    bool IsConnected(int column, int row) const;
    /// The sides kept after pruning, and the supply sides found before it.
    uint8_t GetSides(int column, int row) const;
    uint8_t GetLines(int column, int row) const;
    /// The supply sides of a hex: the cell's line byte, for a temporary bridge its road mask.
    static int SupplySidesOf(int column, int row);
    /// A building or a headquarters troop of @p camp: lines join there in every direction.
    static bool IsJunction(int camp, int column, int row);
    /// Whether @p camp's lines go on into the hex through its side @p enteringSide: always into
    /// its headquarters troop's hex, into a building only when it is owned, intact and friendly,
    /// elsewhere when the hex's lines have that side.
    static bool AcceptsLink(int camp, int column, int row, int enteringSide);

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
    bool IsJunction(int column, int row) const { return IsJunction(m_camp, column, row); }
    void Prune(const OpenEnd& end);

    int m_camp;
    int m_width;
    int m_height;
    std::vector<uint16_t> m_hops;
    std::vector<uint8_t> m_sides;
    std::vector<uint8_t> m_lines;
};

/// The search from a hex for the nearest hex of a supply network, for a camp: by steps over
/// ground a supply line may cross (and through friendly buildings).
class KVWCSupplyPathSearch {
public:
    /// Flag bits of the hexes.
    enum : uint8_t {
        FLAG_NETWORK = 0x1, ///< a friendly connected building or a drawn line
        FLAG_REACHED = 0x2, ///< a network hex the search reached
        FLAG_GOAL = 0x4,    ///< a hex of the network looked for
        FLAG_FLOODED = 0x8, ///< visited by the line flood
    };
    /// Hexes of the result path at most.
    static constexpr int kMaxResults = 10;

    /// A search of camp @p camp for the current map size.
    explicit KVWCSupplyPathSearch(int camp);

    /// Flags the network hexes, floods the lines reachable from the hex and searches outwards
    /// from them: the result path holds the first network hexes of other lines reached (at most
    /// 10), nearest first.
    void SeedFromNetwork(int column, int row);
    /// Searches from the start for the network reachable from the network hex: @p out is the
    /// first step from the start towards it, (-1, -1) when it cannot be reached.
    void FindNearestFrom(int startColumn, int startRow, int networkColumn, int networkRow,
                         KVWCHexPos& out);

    const std::vector<KVWCHexPos>& GetResultPath() const { return m_results; }
    bool IsFound() const { return m_found != 0; }
    KVWCHexPos GetFoundHex() const { return KVWCHexPos{m_foundColumn, m_foundRow}; }
    /// Steps from the start (the flooded lines when seeding), -1 unreached.
    int GetDistance(int column, int row) const
    {
        return IsInside(column, row) ? m_distances[Index(column, row)] : -1;
    }
    uint8_t GetFlags(int column, int row) const
    {
        return IsInside(column, row) ? m_flags[Index(column, row)] : 0;
    }

private:
    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }
    int Index(int column, int row) const { return column + row * m_width; }
    /// Distances unreached, the search's flags and the frontier and results emptied.
    void Reset();
    /// The lines reachable from the hex get @p flag, distance 0 and join the frontier.
    void FloodLines(int column, int row, uint8_t flag);
    void Expand();
    /// Whether a supply path may pass the hex.
    bool IsPassable(int column, int row) const;
    /// The way back from the found hex to distance 0; false when it breaks off.
    bool TraceBack(std::vector<KVWCHexPos>& path) const;

    int m_camp;
    int m_width;
    int m_height;
    std::vector<int32_t> m_distances;
    std::vector<uint8_t> m_flags;
    std::deque<int> m_frontier;
    std::vector<KVWCHexPos> m_results;
    uint8_t m_mode = 0; ///< 0 seeding, 1 finding
    uint8_t m_found = 0;
    int m_foundColumn = -1;
    int m_foundRow = -1;
};
