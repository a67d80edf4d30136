/// @file
/// The sight map and the two coverage maps.
#include "game/sight_map.h"

#include <algorithm>
#include <atomic>

#include "framework/file.h"
#include "game/game.h"

namespace {

/// Numbers of the sight maps made so far, kept in the high bits of their revisions.
std::atomic<uint64_t> g_sightMapsMade{0};

/// The bit of camp @p camp in a byte layer; 0 for the civilians and other values.
uint8_t CampByteBit(int camp)
{
    // A byte has room for camps 0 to 7 only. Marks of the civilians therefore leave no camp bit in
    // the coverage maps, though their drawing values are still stored.
    return IsCamp(camp) ? static_cast<uint8_t>(1u << camp) : 0;
}

/// The bit of side @p camp (0-8) in a 16-bit sight value.
uint16_t CampSightBit(int camp)
{
    // Sight values have nine sides, so the civilians do get a bit here: side 8 gives 256. Any
    // other number gives 0, which turns marking into a no-op and makes tests fail.
    return camp >= 0 && camp <= OWNER_CIVILIAN ? static_cast<uint16_t>(1u << camp) : 0;
}

} // namespace

// Loops that mark or save sight take their limit from here. Without layered sight one plane holds
// everything, and going through the rest would repeat the same work.
int SightLayerCount(const KVWCRuleBlock& rules)
{
    return rules.options[RULE_RECON_LAYERED] != 0 ? KVWCSightMap::kLayers : 1;
}

// The civilians' bit is always set. With camps 0 and 2 taking part the result is 1 + 4 + 256 =
// 261. It decides which bitmaps are saved, so it must come out the same when reading.
unsigned SightLayerSides(const KVWCCamp* camps)
{
    unsigned sides = 1u << OWNER_CIVILIAN;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (camps[camp].participation != PARTICIPATION_NONE) {
            sides |= 1u << camp;
        }
    }
    return sides;
}

// ---- Sight map ----------------------------------------------------------------------------------

KVWCSightMap::KVWCSightMap(const KVWCGame& game)
    : m_game(game),
      m_width(game.GetMapWidth()),
      m_height(game.GetMapHeight()),
      m_values(static_cast<size_t>(kLayers) * m_width * m_height, 0),
      m_revision(++g_sightMapsMade << 40)
{
}

// Without layered sight every valid layer folds into plane 0, so callers may pass a troop's real
// layer under either rule. The range is tested first, so an invalid layer gives -1 even then.
int KVWCSightMap::StoredLayer(int layer) const
{
    if (layer < 0 || layer >= kLayers) {
        return -1;
    }
    return m_game.GetRuleOption(RULE_RECON_LAYERED) != 0 ? layer : 0;
}

// Marks outside the map or in an invalid layer are dropped silently, which lets scans run over the
// map's edge.
void KVWCSightMap::SetSeen(int camp, int column, int row, int layer)
{
    // The revision rises even when nothing changes in the end, so an equal number means equal
    // contents, while a different one only means a possible change. Each map starts at its own
    // multiple of 2 to the power 40, which keeps a replacement map from repeating its
    // predecessor's numbers.
    ++m_revision;
    const int stored = StoredLayer(layer);
    if (stored >= 0 && IsInside(column, row)) {
        m_values[Index(column, row, stored)] |= CampSightBit(camp);
    }
}

void KVWCSightMap::SetAllSeen(int layer)
{
    ++m_revision;
    const int stored = StoredLayer(layer);
    if (stored >= 0) {
        const auto first = m_values.begin() + Index(0, 0, stored);
        // All sixteen bits are set, so a test with any nonzero camp mask succeeds.
        std::fill(first, first + m_width * m_height, uint16_t{0xFFFF});
    }
}

void KVWCSightMap::ClearLayer(int layer)
{
    ++m_revision;
    const int stored = StoredLayer(layer);
    if (stored >= 0) {
        const auto first = m_values.begin() + Index(0, 0, stored);
        std::fill(first, first + m_width * m_height, uint16_t{0});
    }
}

// Works on all planes at once, whatever the layer rule. A number that is not a camp gives the mask
// 0 and empties the map.
void KVWCSightMap::KeepOnlyCamp(int camp)
{
    ++m_revision;
    const uint16_t keep = IsCamp(camp) ? CampSightBit(camp) : 0;
    for (uint16_t& value : m_values) {
        value &= keep;
    }
}

// The bits to remove are collected first, then taken from every value. If camp 0 is friendly with
// camp 1 alone, sides 2 to 8 give 0x1FC, and the bits of camps 0 and 1 survive.
void KVWCSightMap::ClearNonFriendly(int camp)
{
    ++m_revision;
    uint16_t clear = 0;
    for (int other = 0; other <= OWNER_CIVILIAN; ++other) {
        if (other != camp && !m_game.IsFriendlyCamp(camp, other)) {
            clear |= CampSightBit(other);
        }
    }
    for (uint16_t& value : m_values) {
        value &= static_cast<uint16_t>(~clear);
    }
}

uint16_t KVWCSightMap::GetValue(int column, int row, int layer) const
{
    const int stored = StoredLayer(layer);
    return stored >= 0 && IsInside(column, row) ? m_values[Index(column, row, stored)] : 0;
}

// Sight is shared within an alliance: if the value is 4, seen by camp 2, and the asking camp's
// alliance bits are 5, the common bit makes the hex seen.
bool KVWCSightMap::IsSeenBy(int camp, int column, int row, int layer) const
{
    return (GetValue(column, row, layer) & m_game.GetCampAllianceBits(camp)) != 0;
}

// Bit n of the mask selects layer n, so 5 asks for layers 0 and 2, and one seen layer is enough.
// Without layered sight the mask is ignored, and even 0 asks the single plane.
bool KVWCSightMap::IsSeenInLayers(int camp, int column, int row, int layerMask) const
{
    if (m_game.GetRuleOption(RULE_RECON_LAYERED) == 0) {
        return IsSeenBy(camp, column, row, 0);
    }
    for (int layer = 0; layer < kLayers; ++layer) {
        if ((layerMask >> layer) & 1 && IsSeenBy(camp, column, row, layer)) {
            return true;
        }
    }
    return false;
}

// Reads one side's own bit, without its allies and without folding the layer, because saving needs
// the planes exactly as stored. Ask IsSeenBy for what a camp can actually see.
bool KVWCSightMap::HasCampBit(int camp, int column, int row, int layer) const
{
    if (layer < 0 || layer >= kLayers || !IsInside(column, row)) {
        return false;
    }
    return (m_values[Index(column, row, layer)] & CampSightBit(camp)) != 0;
}

// Fixes the order of the saved bitmaps: sides outside, layers inside, absent sides skipped. Sides
// 5 with two layers give (0,0), (0,1), (2,0), (2,1). Writing and loading both go through it, so a
// change here changes the file format.
template <class Bitmap>
void KVWCSightMap::ForEachSavedBitmap(unsigned sides, int layers, Bitmap bitmap) const
{
    for (int side = 0; side <= OWNER_CIVILIAN; ++side) {
        for (int layer = 0; ((sides >> side) & 1) != 0 && layer < layers; ++layer) {
            bitmap(side, layer);
        }
    }
}

void KVWCSightMap::WriteLayers(zkCFile& file, unsigned sides, int layers) const
{
    // Each row starts on a new byte. A width of 20 takes 3 bytes per row, so column 10 of row 1 is
    // bit 2 of byte 4.
    const int stride = (m_width + 7) / 8;
    std::vector<uint8_t> bitmap(static_cast<size_t>(GetBitmapBytes()));
    ForEachSavedBitmap(sides, layers, [&](int side, int layer) {
        // One buffer serves all bitmaps, so the bits of the previous one must be wiped first.
        std::fill(bitmap.begin(), bitmap.end(), uint8_t{0});
        for (int row = 0; row < m_height; ++row) {
            for (int column = 0; column < m_width; ++column) {
                if (HasCampBit(side, column, row, layer)) {
                    bitmap[row * stride + column / 8] |= static_cast<uint8_t>(1u << (column % 8));
                }
            }
        }
        if (!bitmap.empty()) {
            file.WriteExact(bitmap.data(), static_cast<uint32_t>(bitmap.size()));
        }
    });
}

// The size is worked out from the arguments and not read from the file, so sides and layers have
// to be those used for writing. The bits are added to what the map holds; start from a new map.
void KVWCSightMap::ReadLayers(zkCFile& file, unsigned sides, int layers)
{
    ++m_revision;
    std::vector<uint8_t> bytes(SavedBytes(m_width, m_height, sides, layers));
    if (!bytes.empty()) {
        file.ReadExact(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    SetLayers(bytes, sides, layers);
}

void KVWCSightMap::SetLayers(const std::vector<uint8_t>& bytes, unsigned sides, int layers)
{
    ++m_revision;
    const int stride = (m_width + 7) / 8;
    const size_t size = static_cast<size_t>(GetBitmapBytes());
    size_t offset = 0;
    ForEachSavedBitmap(sides, layers, [&](int side, int layer) {
        // A bitmap that does not fit completely is skipped. The offset then stays put, and as all
        // bitmaps are of equal size, the ones after it are skipped too.
        if (offset + size > bytes.size()) {
            return;
        }
        const uint8_t* bitmap = bytes.data() + offset;
        offset += size;
        // SetSeen for every set bit, with the layer and the side's bit looked up once.
        const int stored = StoredLayer(layer);
        const uint16_t sideBit = CampSightBit(side);
        if (stored < 0) {
            return;
        }
        for (int row = 0; row < m_height; ++row) {
            uint16_t* values = &m_values[Index(0, row, stored)];
            for (int column = 0; column < m_width; column += 8) {
                const uint8_t byte = bitmap[row * stride + column / 8];
                // Empty bytes are passed over at once, and padding bits past the last column are
                // ignored: with a width of 20, the byte at column 16 supplies four columns.
                for (int bit = 0; byte != 0 && bit < 8 && column + bit < m_width; ++bit) {
                    if ((byte >> bit) & 1) {
                        values[column + bit] |= sideBit;
                    }
                }
            }
        }
    });
}

// Must agree with what WriteLayers puts out. Three sides, one layer and a map of 20 by 10 hexes
// give 3 * 1 * 3 * 10 = 90 bytes.
uint32_t KVWCSightMap::SavedBytes(int width, int height, unsigned sides, int layers)
{
    int count = 0;
    for (int side = 0; side <= OWNER_CIVILIAN; ++side) {
        count += (sides >> side) & 1;
    }
    return static_cast<uint32_t>(count * layers * ((width + 7) / 8) * height);
}

// ---- Attack coverage ----------------------------------------------------------------------------

KVWCCoverageMap::KVWCCoverageMap(const KVWCGame& game)
    : m_game(game),
      m_width(game.GetMapWidth()),
      m_height(game.GetMapHeight()),
      m_camps(static_cast<size_t>(kTargetLayers) * m_width * m_height, 0),
      m_flagged(m_camps.size(), 0),
      m_values(static_cast<size_t>(kRelations) * m_width * m_height, 0)
{
}

// Adds one mark to a hex: the camp's bit in the target layer, the same bit among the flagged ones
// when flag is exactly 1, and the value bits in the plane of the relation. Everything is combined
// by OR, so a single camp's mark cannot be taken back; the hex has to be cleared and marked again.
void KVWCCoverageMap::Mark(int camp, int column, int row, int targetLayer, int flag, uint32_t value,
                           int relation)
{
    if (!IsInside(column, row) || targetLayer < 0 || targetLayer >= kTargetLayers) {
        return;
    }
    const int hex = column + row * m_width;
    // With a clip set, hexes whose byte is 0 stay untouched. The vector belongs to the caller,
    // needs one byte per hex row by row, and must outlive its use here.
    if (m_clip != nullptr && (*m_clip)[hex] == 0) {
        return;
    }
    const uint8_t bit = CampByteBit(camp);
    m_camps[targetLayer * Hexes() + hex] |= bit;
    if (flag == 1) {
        m_flagged[targetLayer * Hexes() + hex] |= bit;
    }
    if (relation >= 0 && relation < kRelations) {
        m_values[relation * Hexes() + hex] |= value;
    }
}

void KVWCCoverageMap::Clear()
{
    std::fill(m_camps.begin(), m_camps.end(), uint8_t{0});
    std::fill(m_flagged.begin(), m_flagged.end(), uint8_t{0});
    std::fill(m_values.begin(), m_values.end(), uint32_t{0});
}

// Empties the hex for all camps, target layers and relations, regardless of the clip. Every source
// that reaches it has to be marked again afterwards.
void KVWCCoverageMap::ClearHex(int column, int row)
{
    if (!IsInside(column, row)) {
        return;
    }
    const int hex = column + row * m_width;
    for (int layer = 0; layer < kTargetLayers; ++layer) {
        m_camps[layer * Hexes() + hex] = 0;
        m_flagged[layer * Hexes() + hex] = 0;
    }
    for (int relation = 0; relation < kRelations; ++relation) {
        m_values[relation * Hexes() + hex] = 0;
    }
}

uint8_t KVWCCoverageMap::GetCamps(int column, int row, int targetLayer) const
{
    if (!IsInside(column, row) || targetLayer < 0 || targetLayer >= kTargetLayers) {
        return 0;
    }
    return m_camps[targetLayer * Hexes() + column + row * m_width];
}

uint8_t KVWCCoverageMap::GetFlaggedCamps(int column, int row, int targetLayer) const
{
    if (!IsInside(column, row) || targetLayer < 0 || targetLayer >= kTargetLayers) {
        return 0;
    }
    return m_flagged[targetLayer * Hexes() + column + row * m_width];
}

// The camp's own bit is added to its alliance bits before they are masked out. With camps 1 and 3
// covering the hex, the byte is 10; if the friends are 2, then 8 remains and the answer is true.
bool KVWCCoverageMap::HasOtherCamp(int camp, int column, int row, int targetLayer) const
{
    const unsigned friends =
        CampByteBit(camp) | static_cast<unsigned>(m_game.GetCampAllianceBits(camp));
    return (GetCamps(column, row, targetLayer) & ~friends & 0xFFu) != 0;
}

// Joins the target layers into one byte: a camp is in it if it covers the hex in at least one of
// them.
uint8_t KVWCCoverageMap::GetAnyCamps(int column, int row) const
{
    uint8_t any = 0;
    for (int layer = 0; layer < kTargetLayers; ++layer) {
        any |= GetCamps(column, row, layer);
    }
    return any;
}

uint32_t KVWCCoverageMap::GetValue(int column, int row, int relation) const
{
    if (!IsInside(column, row) || relation < 0 || relation >= kRelations) {
        return 0;
    }
    return m_values[relation * Hexes() + column + row * m_width];
}

// ---- Area coverage ------------------------------------------------------------------------------

KVWCAreaCoverageMap::KVWCAreaCoverageMap(const KVWCGame& game)
    : m_width(game.GetMapWidth()),
      m_height(game.GetMapHeight()),
      m_camps(static_cast<size_t>(m_width) * m_height, 0),
      m_flagged(m_camps.size(), 0),
      m_values(static_cast<size_t>(KVWCCoverageMap::kRelations) * m_width * m_height, 0)
{
}

// Follows the same rules as the coverage map, but with a single plane of camp bits, as area
// coverage makes no difference between target layers. The clip is this map's own, so it has to be
// set and removed on both maps.
void KVWCAreaCoverageMap::Mark(int camp, int column, int row, int flag, uint32_t value,
                               int relation)
{
    if (!IsInside(column, row)) {
        return;
    }
    const int hex = column + row * m_width;
    if (m_clip != nullptr && (*m_clip)[hex] == 0) {
        return;
    }
    const uint8_t bit = CampByteBit(camp);
    m_camps[hex] |= bit;
    if (flag == 1) {
        m_flagged[hex] |= bit;
    }
    if (relation >= 0 && relation < KVWCCoverageMap::kRelations) {
        m_values[relation * m_width * m_height + hex] |= value;
    }
}

void KVWCAreaCoverageMap::Clear()
{
    std::fill(m_camps.begin(), m_camps.end(), uint8_t{0});
    std::fill(m_flagged.begin(), m_flagged.end(), uint8_t{0});
    std::fill(m_values.begin(), m_values.end(), uint32_t{0});
}

void KVWCAreaCoverageMap::ClearHex(int column, int row)
{
    if (!IsInside(column, row)) {
        return;
    }
    const int hex = column + row * m_width;
    m_camps[hex] = 0;
    m_flagged[hex] = 0;
    for (int relation = 0; relation < KVWCCoverageMap::kRelations; ++relation) {
        m_values[relation * m_width * m_height + hex] = 0;
    }
}

// Looks at the camp's own bit without its allies. The civilians have no bit in these bytes, so for
// them the answer is always false.
bool KVWCAreaCoverageMap::HasCamp(int camp, int column, int row) const
{
    return (GetCamps(column, row) & CampByteBit(camp)) != 0;
}

uint8_t KVWCAreaCoverageMap::GetCamps(int column, int row) const
{
    return IsInside(column, row) ? m_camps[column + row * m_width] : 0;
}

uint8_t KVWCAreaCoverageMap::GetFlaggedCamps(int column, int row) const
{
    return IsInside(column, row) ? m_flagged[column + row * m_width] : 0;
}

// Returns the value bits that all sources of one relation left on the hex, joined together, so
// they no longer tell which troop set them.
uint32_t KVWCAreaCoverageMap::GetValue(int column, int row, int relation) const
{
    if (!IsInside(column, row) || relation < 0 || relation >= KVWCCoverageMap::kRelations) {
        return 0;
    }
    return m_values[relation * m_width * m_height + column + row * m_width];
}
