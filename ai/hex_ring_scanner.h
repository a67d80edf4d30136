/// @file
/// The hex-ring scanner: the one way the computer player, the rules, the game state and the map
/// view look at the hexes around a centre. It walks the centre, then ring after ring, each ring
/// clockwise from its south-west corner, and hands every hex on the map to the Visit of a search
/// class; Finish then orders the results or picks one of them.
#pragma once

#include <cstdint>
#include <memory>

/// One result, 12 bytes.
struct KVWCScanResult {
    int32_t position; ///< (row << 16) | (column & 0xFFFF); both signed 16-bit halves
    int32_t score;    ///< the class's value; the score sorts compare it unsigned
    int32_t extra;    ///< a second value of the class; 0 where it has none

    static int32_t Pack(int column, int row)
    {
        return static_cast<int32_t>((static_cast<uint32_t>(row) << 16) |
                                    (static_cast<uint32_t>(column) & 0xFFFF));
    }
    int GetColumn() const { return static_cast<int16_t>(position & 0xFFFF); }
    int GetRow() const { return static_cast<int16_t>(static_cast<uint32_t>(position) >> 16); }
};
static_assert(sizeof(KVWCScanResult) == 12, "scan result is 12 bytes");

/// The growable result array of a scanner: 10 items at first, twice as many whenever it is full
/// (the first growth by the grow step of 10); new storage is zero-filled and the items keep
/// their order.
class ScanResultList {
public:
    static constexpr int32_t kGrowStep = 10;

    ScanResultList();
    ~ScanResultList();
    ScanResultList(const ScanResultList&) = delete;
    ScanResultList& operator=(const ScanResultList&) = delete;

    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetCount() const { return m_count; }
    int32_t GetGrowStep() const { return kGrowStep; }
    KVWCScanResult& operator[](int i) { return m_items[i]; }
    const KVWCScanResult& operator[](int i) const { return m_items[i]; }
    const KVWCScanResult* GetItems() const { return m_items.get(); }

    void Append(int32_t position, int32_t score, int32_t extra);
    /// Drops every item; the storage stays.
    void Clear() { m_count = 0; }
    void Swap(int a, int b);

private:
    int32_t m_capacity;
    int32_t m_count = 0;
    std::unique_ptr<KVWCScanResult[]> m_items;
};

/// The ring-walking base of every search class. A class stores its parameters in its
/// constructor, holds its acceptance test in Visit and picks one of the shared finishers in
/// Finish. A scanner performs one Scan.
class KVWCHexRingScanner {
public:
    KVWCHexRingScanner();
    virtual ~KVWCHexRingScanner();
    KVWCHexRingScanner(const KVWCHexRingScanner&) = delete;
    KVWCHexRingScanner& operator=(const KVWCHexRingScanner&) = delete;

    /// Stores the centre and radius, calls Prepare, walks the rings and returns Finish's result.
    /// The walk ends at the last ring that can still touch the map, so a radius far beyond the
    /// map costs no more than the map.
    int Scan(int column, int row, int radius);
    const ScanResultList& GetResults() const { return m_results; }
    /// Column and row of result @p index (sign-extended); false when there is no such result.
    bool GetResultAt(int index, int& column, int& row) const;

    // The walk, readable by visitors and by the users after the scan.
    int GetCentreColumn() const { return m_centreColumn; }
    int GetCentreRow() const { return m_centreRow; }
    int GetRadius() const { return m_radius; }
    int GetRingCounter() const { return m_ring; }
    int GetSide() const { return m_side; }
    int GetStep() const { return m_step; }
    int GetMinimumRing() const { return m_minimumRing; }
    void SetMinimumRing(int ring) { m_minimumRing = ring; }
    void SetRingMode(bool on) { m_ringMode = on ? 1 : 0; }
    bool IsFound() const { return m_found != 0; }

    /// The last ring that can hold a hex of a @p width × @p height map around (@p column,
    /// @p row): the largest hex distance to the map's corner region.
    static int LastUsefulRing(int column, int row, int width, int height);

protected:
    /// Called with each walked hex on the map in a visited ring; the base does nothing.
    virtual void Visit(int column, int row);
    /// Called once before the walk; the base does nothing.
    virtual void Prepare();
    /// Called once after the walk; its result is Scan's. The base does nothing.
    virtual int Finish();

    void AddResult(int column, int row, int32_t score, int32_t extra)
    {
        m_results.Append(KVWCScanResult::Pack(column, row), score, extra);
    }
    ScanResultList& Results() { return m_results; }

    // The shared finishers.
    /// Selection sort, smallest score (unsigned) first; among equal scores the later item first.
    void SortByScoreAscending();
    /// The same, largest score first.
    void SortByScoreDescending();
    /// The same by the extra value (signed), smallest first.
    void SortByExtraAscending();
    /// On a non-empty list: SortByScoreAscending, then ShuffleLeadingTies.
    void SortAscendingShuffleTies();
    void SortDescendingShuffleTies();
    /// SortByScoreAscending; then with two or more items each position k, with a chance of one
    /// in four, swaps places with a random item.
    void SortAscendingScatter();
    /// Each position i in order swaps with a random item.
    void ShuffleAll();
    /// On a non-empty list: the column and row of a random item into @p column and @p row.
    bool PickRandomResult(int& column, int& row);
    /// Mixes the leading group of items whose score equals the first's; draws nothing for one
    /// item or a unique first score.
    void ShuffleLeadingTies();

    // The walk's state (the stop flag and the spare fields are the search classes' to set).
    int m_centreColumn = 0;
    int m_centreRow = 0;
    int m_radius = 0;
    int m_ring = 0; ///< incremented as each ring begins; never reset
    int m_side = 0; ///< 0-5, the side of the ring being walked
    int m_step = 0; ///< 0 to ring - 1, the step within the side
    uint8_t m_stop = 0;
    int m_minimumRing = 0;  ///< rings below it are not visited; 0 visits the centre
    uint8_t m_ringMode = 0; ///< 1: the walk ends after a ring without a hit
    uint8_t m_ringHit = 0;  ///< set by a ring-mode visitor that accepts a hex
    uint8_t m_found = 0;
    int32_t m_spareA = 0;
    int32_t m_spareB = 0;

private:
    /// The selection sort by the unsigned @p key (item): smallest first, of equal keys the
    /// later item taken first, by swaps.
    template <class Key> void SelectionSort(Key key);
    void WalkRings();

    ScanResultList m_results;
};
