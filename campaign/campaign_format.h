/// @file
/// The campaign file "QZ2006CAMPAIGN01" as files hold it: a header with the campaign information
/// block's place and a directory of 50 maps, each a complete map or scenario container image.
/// The game only reads it. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char kCampaignMagic[] = "QZ2006CAMPAIGN01";
inline constexpr int kCampaignMagicSize = 16;
inline constexpr int kCampaignMapCount = 50;
/// Bytes of the header the reader uses at most.
inline constexpr int kCampaignHeaderRead = 872;
/// Bytes of the information block the reader uses at most.
inline constexpr int kCampaignInfoSize = 2489;

#pragma pack(push, 1)

/// One map of the directory, 12 bytes.
struct KVWCCampaignMapEntry {
    int32_t offset;   ///< 0: file offset of the map's container image
    int32_t size;     ///< 4: bytes of the image; 0 = unused entry
    int32_t reserved; ///< 8: not read
};

/// The header, 632 bytes with the full directory.
struct KVWCCampaignHeader {
    char magic[kCampaignMagicSize];               ///< 0: "QZ2006CAMPAIGN01"
    int32_t headerSize;                           ///< 16: bytes of the header, magic included
    int32_t infoOffset;                           ///< 20: file offset of the information block
    int32_t infoSize;                             ///< 24: bytes of the information block
    int32_t reserved;                             ///< 28
    KVWCCampaignMapEntry maps[kCampaignMapCount]; ///< 32
};

/// What follows one map of the campaign, 49 bytes. Outcome 0: the person's camp won; 1: other;
/// 2: it is out or eliminated.
struct KVWCCampaignMapRecord {
    uint8_t action[3];         ///< 0: 1 the campaign ends, 2 the map again, 3 the next map below
    uint8_t nextMap[3];        ///< 3: index 0-49 of the map that follows action 3
    uint8_t reserved_0x06[43]; ///< 6
};

/// The campaign information block, 2489 bytes.
struct KVWCCampaignInfo {
    char name[34];                                 ///< 0: campaign name
    int8_t experienceDivisor;                      ///< 34: experience gains are divided by it
    int8_t mapCount;                               ///< 35: maps of the campaign, 1-50
    KVWCCampaignMapRecord maps[kCampaignMapCount]; ///< 36: record n - 1 for map number n
    uint8_t reserved_0x9B6;                        ///< 2486
    uint8_t listColour;                            ///< 2487: label colour kind 0-4 of the lists
    uint8_t listShade;                             ///< 2488: label background shade 0-4
};

#pragma pack(pop)

static_assert(sizeof(KVWCCampaignMapEntry) == 12, "campaign map entry is 12 bytes");
static_assert(sizeof(KVWCCampaignHeader) == 632, "campaign header is 632 bytes");
static_assert(offsetof(KVWCCampaignHeader, headerSize) == 16, "campaign header size");
static_assert(offsetof(KVWCCampaignHeader, infoOffset) == 20, "campaign info offset");
static_assert(offsetof(KVWCCampaignHeader, maps) == 32, "campaign map directory");
static_assert(sizeof(KVWCCampaignMapRecord) == 49, "campaign map record is 49 bytes");
static_assert(sizeof(KVWCCampaignInfo) == kCampaignInfoSize, "campaign information block");
static_assert(offsetof(KVWCCampaignInfo, experienceDivisor) == 34, "campaign divisor");
static_assert(offsetof(KVWCCampaignInfo, mapCount) == 35, "campaign map count");
static_assert(offsetof(KVWCCampaignInfo, maps) == 36, "campaign map records");
static_assert(offsetof(KVWCCampaignInfo, listColour) == 2487, "campaign list colour");
static_assert(offsetof(KVWCCampaignInfo, listShade) == 2488, "campaign list shade");
