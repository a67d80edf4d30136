/// @file
/// The region range searches: walks over the 8 × 8-hex regions of the analysis maps in square
/// rings around a centre region, collecting the regions whose map values fit a band. The same
/// shape as the hex-ring scanner (parameters in the constructor, Visit, Prepare, Finish, a
/// growable result list), over region coordinates with 16-byte results.
#pragma once

#include <cstdint>
#include <memory>

/// One result, 16 bytes.
struct KVWCRegionResult {
    int32_t position; ///< (region row << 16) | (region column & 0xFFFF)
    int32_t value;    ///< the map value the class tested
    int32_t ringKey;  ///< the ring of the region, as the class counts it; the finishers sort by it
    int32_t spare;    ///< 0

    int GetColumn() const { return static_cast<int16_t>(position & 0xFFFF); }
    int GetRow() const { return static_cast<int16_t>(static_cast<uint32_t>(position) >> 16); }
};
static_assert(sizeof(KVWCRegionResult) == 16, "region result is 16 bytes");

/// The square-ring walk over regions. Ring h holds the regions at Chebyshev distance h from the
/// centre; each ring is visited top side, bottom side, then the left and right sides without
/// their corners. The walk ends at the ring that reaches the farthest map edge.
class KVWCRegionRangeScanner {
public:
    static constexpr int32_t kGrowStep = 10;

    KVWCRegionRangeScanner();
    virtual ~KVWCRegionRangeScanner();
    KVWCRegionRangeScanner(const KVWCRegionRangeScanner&) = delete;
    KVWCRegionRangeScanner& operator=(const KVWCRegionRangeScanner&) = delete;

    /// Stores the centre region, the minimum ring and the radius, calls Prepare, walks, calls
    /// Finish.
    void Run(int column, int row, int minimumRing, int radius);

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    const KVWCRegionResult& GetResult(int i) const { return m_items[i]; }
    int GetRingCounter() const { return m_ring; }
    /// 1: when the centre gave a result, the walk ends after it.
    void SetCentreOnly(bool on) { m_centreOnly = on ? 1 : 0; }

protected:
    /// Called with each region of a visited ring that lies on the region grid.
    virtual void Visit(int column, int row);
    virtual void Prepare();
    virtual void Finish();

    void AddResult(int column, int row, int32_t value, int32_t ringKey);
    /// Selection sort by ring key (unsigned), the later item first among equal keys, then
    /// ShuffleRingKeyRuns.
    void SortByRingKeyShuffleTies();
    /// Mixes every run of two or more consecutive items with the same ring key with draws from
    /// the game's random pool; the runs keep their order.
    void ShuffleRingKeyRuns();

    int m_centreColumn = 0;
    int m_centreRow = 0;
    int m_minimumRing = 0;
    int m_radius = 0;
    int m_ring = 0; ///< 0 while the centre is visited, then the ring being walked
    uint8_t m_centreOnly = 0;

private:
    void VisitInside(int column, int row, int regionsAcross, int regionsDown);

    int32_t m_capacity;
    int32_t m_count = 0;
    std::unique_ptr<KVWCRegionResult[]> m_items;
};

/// Regions whose sight density in a layer lies in [minimum, maximum]; regions outside the box of
/// all buildings sort behind all others.
class KVWCRegionSightScanner : public KVWCRegionRangeScanner {
public:
    KVWCRegionSightScanner(int minimum, int maximum, int layer)
        : m_minimum(minimum), m_maximum(maximum), m_layer(layer)
    {
    }

    uint8_t terrainBFlag = 0; ///< 1: only regions whose terrain share B is above 9
    uint8_t terrainAFlag = 0; ///< 1: only regions whose terrain share A is 10 or more

protected:
    void Visit(int column, int row) override;
    void Finish() override;

private:
    int m_minimum;
    int m_maximum;
    int m_layer;
};

/// Regions whose building share lies in [minimum, maximum].
class KVWCRegionBuildingScanner : public KVWCRegionRangeScanner {
public:
    KVWCRegionBuildingScanner(int minimum, int maximum) : m_minimum(minimum), m_maximum(maximum) { }

protected:
    void Visit(int column, int row) override;
    void Finish() override;

private:
    int m_minimum;
    int m_maximum;
};

/// Regions where visible non-friendly troops of index @p v are present and the camp with its
/// friends has at most twice their strength; the value is friendly minus enemy strength.
class KVWCRegionStrengthScanner : public KVWCRegionRangeScanner {
public:
    explicit KVWCRegionStrengthScanner(int index) : m_index(index) { }

protected:
    void Visit(int column, int row) override;
    void Finish() override;

private:
    int m_index;
};

/// Writes the ring counter of every visited region into a byte map (k + j × regions across).
class KVWCRegionRingPainter : public KVWCRegionRangeScanner {
public:
    KVWCRegionRingPainter(uint8_t* map, int regionsAcross, int regionsDown)
        : m_map(map), m_regionsAcross(regionsAcross), m_regionsDown(regionsDown)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    uint8_t* m_map;
    int m_regionsAcross;
    int m_regionsDown;
};
