/// @file
/// The per-hex layers of who sees what and whose weapons reach where: the sight map (fog of war,
/// one layer per height layer) and the two coverage maps (attack reach by target layer, and the
/// area reach of jamming weapons). One of each exists per game; the game rebuilds them from the
/// troops and buildings (game/sight.cpp), and save games carry the sight layers.
#pragma once

#include <cstdint>
#include <vector>

class KVWCGame;
class zkCFile;
struct KVWCCamp;
struct KVWCRuleBlock;

/// Sight layers kept under @p rules: all six with layered sight (RULE_RECON_LAYERED), else layer 0
/// alone.
int SightLayerCount(const KVWCRuleBlock& rules);
/// The sides a saved sight block holds: bit c for each of the eight @p camps that takes part,
/// and the civilians' bit 8.
unsigned SightLayerSides(const KVWCCamp* camps);

/// Who sees each hex: per height layer 0-5 one 16-bit value per hex, bit c set when camp c (0-8)
/// sees the hex in that layer. Without layered sight (RULE_RECON_LAYERED) only layer 0 is used:
/// every layer 0-5 is taken as 0. Positions off the map are ignored (and read as unseen).
class KVWCSightMap {
public:
    static constexpr int kLayers = 6;

    /// Six layers of the game's current map size, all unseen.
    explicit KVWCSightMap(const KVWCGame& game);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    /// Sets camp @p camp's bit of the hex in @p layer.
    void SetSeen(int camp, int column, int row, int layer);
    /// Every value of @p layer 0xFFFF.
    void SetAllSeen(int layer);
    void ClearLayer(int layer);
    /// Every value of every layer keeps only @p camp's bit; none for the civilians.
    void KeepOnlyCamp(int camp);
    /// Clears the bits of every camp 0-8 other than @p camp that is not friendly to it.
    void ClearNonFriendly(int camp);
    /// Whether the value holds a bit of @p camp's alliance bits.
    bool IsSeenBy(int camp, int column, int row, int layer) const;
    /// Without layered sight IsSeenBy on layer 0; with it, on any layer of @p layerMask.
    bool IsSeenInLayers(int camp, int column, int row, int layerMask) const;
    /// Whether the value holds @p camp's own bit, the layer taken as it is given.
    bool HasCampBit(int camp, int column, int row, int layer) const;
    /// The raw value of the hex in @p layer; 0 off the map.
    uint16_t GetValue(int column, int row, int layer) const;

    /// The saved form: for each side 0-8 whose bit is in @p sides and each layer 0 to
    /// @p layers - 1, a bitmap of ((width + 7) / 8) × height bytes, row after row, bit
    /// (column mod 8) of byte column / 8 set when the side's own bit is set. No size words.
    void WriteLayers(zkCFile& file, unsigned sides, int layers) const;
    /// Reads what WriteLayers wrote with the same sides and layers and sets the sight of each
    /// side on every hex whose bit is set. A file that ends early throws zkCFileError (read).
    void ReadLayers(zkCFile& file, unsigned sides, int layers);
    /// The same from @p bytes, the saved bitmaps as read; bitmaps the bytes do not hold whole
    /// set nothing.
    void SetLayers(const std::vector<uint8_t>& bytes, unsigned sides, int layers);
    /// Bytes of the saved form of @p sides and @p layers on a map of @p width × @p height.
    static uint32_t SavedBytes(int width, int height, unsigned sides, int layers);
    /// Bytes of one saved bitmap.
    int GetBitmapBytes() const { return (m_width + 7) / 8 * m_height; }
    /// Changes whenever a value may have changed, and differs between any two maps: what is
    /// worked out from the sight can be kept while the revision stays.
    uint64_t GetRevision() const { return m_revision; }

private:
    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }
    /// The layer that holds @p layer's values, -1 for a layer outside 0-5.
    int StoredLayer(int layer) const;
    /// Calls @p bitmap (side, layer) for each saved bitmap in the file's order.
    template <class Bitmap>
    void ForEachSavedBitmap(unsigned sides, int layers, Bitmap bitmap) const;
    int Index(int column, int row, int layer) const
    {
        return (layer * m_height + row) * m_width + column;
    }

    const KVWCGame& m_game;
    int m_width;
    int m_height;
    std::vector<uint16_t> m_values; ///< kLayers × height × width
    uint64_t m_revision;            ///< the map's own number in the high bits, changes below
};

/// Whose weapons reach each hex. Byte layers of camp bits by target layer (0-5 the height
/// layers, 6 warheads, 7 low-flying warheads), the same bits again for the reach marked with the
/// flag, and three 32-bit layers by relation to the viewing camp (0 own, 1 allied, 2 enemy) that
/// hold the OR of the values the marking troops carried (the outline cells the map view draws).
/// A byte holds camps 0-7; the civilians' reach shows only in the relation layers.
class KVWCCoverageMap {
public:
    static constexpr int kTargetLayers = 8;
    static constexpr int kRelations = 3;

    /// The layers of the game's current map size, cleared.
    explicit KVWCCoverageMap(const KVWCGame& game);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    /// Sets @p camp's bit of the hex in @p targetLayer (below 8), with @p flag 1 also in the
    /// flagged layer, and ORs @p value into the layer of @p relation.
    void Mark(int camp, int column, int row, int targetLayer, int flag, uint32_t value,
              int relation);
    void Clear();
    /// Clears the hex in every layer.
    void ClearHex(int column, int row);
    /// While set, Mark writes only the hexes whose byte in @p clip (width × height) is not 0.
    void SetClip(const std::vector<uint8_t>* clip) { m_clip = clip; }
    /// Whether the map holds a whole build of the coverage; a new map does not.
    bool IsBuilt() const { return m_built; }
    void SetBuilt(bool built) { m_built = built; }
    /// Whether the target layer's byte holds a camp other than @p camp and its allies.
    bool HasOtherCamp(int camp, int column, int row, int targetLayer) const;
    /// The OR of the eight target layers.
    uint8_t GetAnyCamps(int column, int row) const;
    uint8_t GetCamps(int column, int row, int targetLayer) const;
    uint8_t GetFlaggedCamps(int column, int row, int targetLayer) const;
    uint32_t GetValue(int column, int row, int relation) const;

private:
    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }
    int Hexes() const { return m_width * m_height; }

    const KVWCGame& m_game;
    int m_width;
    int m_height;
    std::vector<uint8_t> m_camps;   ///< kTargetLayers layers of camp bits
    std::vector<uint8_t> m_flagged; ///< kTargetLayers layers of flagged camp bits
    std::vector<uint32_t> m_values; ///< kRelations layers
    const std::vector<uint8_t>* m_clip = nullptr;
    bool m_built = false;
};

/// The area reach of jamming weapons: one byte layer of camp bits, one of flagged camp bits, and
/// three 32-bit layers by relation as in KVWCCoverageMap.
class KVWCAreaCoverageMap {
public:
    explicit KVWCAreaCoverageMap(const KVWCGame& game);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    void Mark(int camp, int column, int row, int flag, uint32_t value, int relation);
    void Clear();
    /// As KVWCCoverageMap's.
    void ClearHex(int column, int row);
    void SetClip(const std::vector<uint8_t>* clip) { m_clip = clip; }
    bool IsBuilt() const { return m_built; }
    void SetBuilt(bool built) { m_built = built; }
    bool HasCamp(int camp, int column, int row) const;
    uint8_t GetCamps(int column, int row) const;
    uint8_t GetFlaggedCamps(int column, int row) const;
    uint32_t GetValue(int column, int row, int relation) const;

private:
    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }

    int m_width;
    int m_height;
    std::vector<uint8_t> m_camps;
    std::vector<uint8_t> m_flagged;
    std::vector<uint32_t> m_values; ///< KVWCCoverageMap::kRelations layers
    const std::vector<uint8_t>* m_clip = nullptr;
    bool m_built = false;
};
