/// @file
/// The map header: the map-wide settings of a map file (name, size, turn limit, day and night,
/// building income, background picture placement), saved whole with every game, and the
/// background picture that travels with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/cells.h"

class zkCFile;
class KVWCSourceSections;

/// Day/night period that means "no cycle".
inline constexpr int kNoDayNightCycle = 1000;
/// Source section holding the map's background picture.
inline constexpr int kMapPictureSection = 21;

#pragma pack(push, 1)

/// The map header as stored, 598 bytes.
struct KVWCMapHeader {
    char name[64];              ///< 0: map name, NUL-terminated
    char comment[468];          ///< 64: map comment, NUL-terminated
    uint8_t difficulty;         ///< 532: difficulty 0-5
    uint8_t dayNightLow;        ///< 533: low byte of the day/night period
    uint8_t startAtNight;       ///< 534: 1 = the first turn is a night turn
    uint8_t buildingIncome;     ///< 535: 1 = buildings yield income
    uint16_t turnLimit;         ///< 536: turn limit of the map
    uint8_t listColour;         ///< 538: text style of the map's row in the file lists (0-4)
    uint8_t listShade;          ///< 539: background grey of that row (0-4)
    uint8_t reserved_0x21C[40]; ///< 540: other map settings of the map file, carried as read
    uint16_t width;             ///< 580: map width in hexes
    uint16_t height;            ///< 582: map height in hexes
    uint8_t dayNightHigh;       ///< 584: high byte of the day/night period
    uint8_t pictureFlag;        ///< 585: 1 = the map has a background picture
    uint8_t pictureMode;        ///< 586: picture drawing mode
    uint8_t reserved_0x24B;     ///< 587
    int32_t pictureX;           ///< 588: picture origin
    int32_t pictureY;           ///< 592
    uint8_t reserved_0x254[2];  ///< 596

    /// The day/night period: 1000 no cycle, else the number of turns of each half.
    int GetDayNightPeriod() const { return dayNightLow + 256 * dayNightHigh; }
    void SetDayNightPeriod(int period)
    {
        dayNightLow = static_cast<uint8_t>(period & 0xFF);
        dayNightHigh = static_cast<uint8_t>((period >> 8) & 0xFF);
    }
    /// Whether the stored width and height make a map the grids can hold (each 1-256).
    bool HasValidSize() const
    {
        return width >= 1 && width <= kMaxMapSide && height >= 1 && height <= kMaxMapSide;
    }
};

#pragma pack(pop)

static_assert(sizeof(KVWCMapHeader) == 598, "map header is 598 bytes");
static_assert(offsetof(KVWCMapHeader, comment) == 64, "map header comment");
static_assert(offsetof(KVWCMapHeader, difficulty) == 532, "map header difficulty");
static_assert(offsetof(KVWCMapHeader, dayNightLow) == 533, "map header day/night low byte");
static_assert(offsetof(KVWCMapHeader, startAtNight) == 534, "map header start at night");
static_assert(offsetof(KVWCMapHeader, buildingIncome) == 535, "map header building income");
static_assert(offsetof(KVWCMapHeader, turnLimit) == 536, "map header turn limit");
static_assert(offsetof(KVWCMapHeader, listColour) == 538, "map header list colour");
static_assert(offsetof(KVWCMapHeader, listShade) == 539, "map header list shade");
static_assert(offsetof(KVWCMapHeader, width) == 580, "map header width");
static_assert(offsetof(KVWCMapHeader, height) == 582, "map header height");
static_assert(offsetof(KVWCMapHeader, dayNightHigh) == 584, "map header day/night high byte");
static_assert(offsetof(KVWCMapHeader, pictureFlag) == 585, "map header picture flag");
static_assert(offsetof(KVWCMapHeader, pictureMode) == 586, "map header picture mode");
static_assert(offsetof(KVWCMapHeader, pictureX) == 588, "map header picture x");
static_assert(offsetof(KVWCMapHeader, pictureY) == 592, "map header picture y");

/// The map header with its background picture (a BMP image as the map file holds it).
class KVWCMapInfo : public KVWCMapHeader {
public:
    /// All zero, no picture.
    KVWCMapInfo();

    /// Zeroes the header and drops the picture.
    void Clear();
    void FreePicture() { m_picture.clear(); }
    /// Takes @p data as the background picture; empty data keeps the stored one.
    void SetPicture(std::vector<uint8_t> data);
    const std::vector<uint8_t>& GetPicture() const { return m_picture; }
    bool HasPicture() const { return !m_picture.empty(); }

    /// Writes int32 598 and the header, then the picture (int32 size and its bytes) when the
    /// picture flag is 1 and there is one, else int32 0.
    void Save(zkCFile& file) const;
    /// Reads the stored header (at most 598 bytes of it, the rest skipped) and the picture.
    /// Without a stored picture but with the picture flag set, the picture comes from section 21
    /// of @p source (none when @p source is null or lacks it). Sizes that do not fit the file are
    /// refused with a zkCFileError (read).
    void Load(zkCFile& file, KVWCSourceSections* source);

private:
    std::vector<uint8_t> m_picture; ///< background picture, empty when none
};
