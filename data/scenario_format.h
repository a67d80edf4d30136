/// @file
/// The map and scenario container "QZ2006SCENARI001" as files hold it: the 500-byte header with
/// its directory of 40 sections, the stored camp and hex records the game converts, and the
/// scenario information block. Maps, scenarios and the maps inside campaign files all use it.
/// The game only reads it; the project's map tool writes it. Plain C++ without Windows headers.
///
/// All integers are little-endian. A block section holds one record (its directory size is the
/// block's byte size); a record section holds count records of the directory's record size, which
/// may differ from the game's own record size (a shorter one leaves the tail zero, a longer one is
/// cut, the stored size still giving the step between records).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char kScenarioMagic[] = "QZ2006SCENARI001";
inline constexpr int kScenarioMagicSize = 16;
inline constexpr int kScenarioSectionCount = 40;
/// Bytes of the header the reader uses; a larger stored header is read up to here.
inline constexpr int kScenarioHeaderSize = 500;

/// The sections of the container, by directory index.
enum KVWCScenarioSection : int {
    SECTION_INFO = 0,                ///< block: scenario information (KVWCScenarioInfoBlock)
    SECTION_MAP_HEADER = 1,          ///< block: map header (598 bytes)
    SECTION_CAMPS = 2,               ///< records: the eight camps (KVWCStoredCamp)
    SECTION_RULES = 3,               ///< block: rule block (52 bytes)
    SECTION_HEXES = 4,               ///< records: width × height hexes, row by row (KVWCStoredHex)
    SECTION_LABELS = 5,              ///< records: map labels (62 bytes)
    SECTION_LABEL_DIRECTORY = 6,     ///< records read in one piece: the labels' blob directory
    SECTION_TROOPS_FIRST = 7,        ///< records: troops of camp c in section 7 + c (170 bytes)
    SECTION_TROOPS_LAST = 15,        ///< the civilians' troops
    SECTION_PRODUCT_TYPES = 16,      ///< records: one production type per camp slot (2534 bytes)
    SECTION_CAMP_FLAGS = 17,         ///< records read in one piece: the 10 camp flag bytes
    SECTION_WORK_PICTURE_A = 18,     ///< block: picture blob kept while the game runs
    SECTION_WORK_PICTURE_B = 19,     ///< block: picture blob kept while the game runs
    SECTION_LABEL_BLOBS = 20,        ///< block: the labels' pictures, in directory order
    SECTION_MAP_PICTURE = 21,        ///< block: the map's background picture (a BMP file)
    SECTION_EVENTS = 22,             ///< records: scenario events (980 bytes)
    SECTION_EVENT_DIRECTORY = 23,    ///< records read in one piece: the events' blob directory
    SECTION_EVENT_BLOBS = 24,        ///< block: the events' pictures
    SECTION_BRIEFING = 25,           ///< records: briefing page pictures (30 bytes)
    SECTION_BRIEFING_DIRECTORY = 26, ///< records read in one piece: their blob directory
    SECTION_BRIEFING_BLOBS = 27,     ///< block: the briefing pictures
};

#pragma pack(push, 1)

/// One directory entry, 12 bytes.
struct KVWCScenarioDirectoryEntry {
    uint32_t offset; ///< 0: from the file start
    uint32_t size;   ///< 4: block sections: bytes; record sections: bytes of one record
    uint32_t count;  ///< 8: record sections: number of records
};

/// The container header, 500 bytes.
struct KVWCScenarioHeader {
    char magic[kScenarioMagicSize];                             ///< 0: "QZ2006SCENARI001"
    uint32_t headerSize;                                        ///< 16: bytes of the header
    KVWCScenarioDirectoryEntry sections[kScenarioSectionCount]; ///< 20: 40 entries
};

/// A camp as the container stores it, 332 bytes (converted into KVWCCamp at set-up).
struct KVWCStoredCamp {
    char name[42];              ///< 0: camp name
    uint8_t kind;               ///< 42: copied to camp byte 42
    uint8_t participation;      ///< 43: 0 none, 1 person, 2 computer
    uint8_t allianceMask;       ///< 44: bit c = allied with camp c
    uint8_t productType;        ///< 45: production type number (150 and up: user types)
    uint8_t controller;         ///< 46: controller code 0, 1, 10 or 23
    uint8_t reserved_0x2F;      ///< 47
    uint16_t troopLimit;        ///< 48: troop slots
    int32_t funds;              ///< 50: starting funds
    int32_t autoPlayValue;      ///< 54: copied to camp offset 118
    uint8_t autoPlayByte;       ///< 58: copied to camp offset 122
    uint8_t reserved_0x3B;      ///< 59
    uint16_t productionLimit;   ///< 60: copied to camp offset 112
    uint8_t pactMask;           ///< 62: bit c = non-aggression pact with camp c
    uint8_t reserved_0x3F;      ///< 63
    int32_t fundsCeiling;       ///< 64: funds ceiling, raised to the funds when lower
    uint8_t reserved_0x44[260]; ///< 68: not read
    uint8_t shares[4];          ///< 328: copied to camp offsets 158-161 (air, ground, sea shares)
};

/// A hex as the container stores it, 22 bytes (converted into the terrain and occupancy cells).
struct KVWCStoredHex {
    uint8_t terrain;        ///< 0: terrain record index
    uint8_t owner;          ///< 1: owner camp + 1 of a building hex, 0 none
    uint16_t durability;    ///< 2: the cell's picture or shape word
    uint8_t road;           ///< 4: non-zero when a road runs on the hex
    uint8_t river;          ///< 5: bits 0-5 river sides, bits 6-7 the river kind
    uint16_t buildingWord;  ///< 6: building data (occupancy word at byte 54)
    uint8_t buildingByte8;  ///< 8: building data (occupancy byte 56)
    uint8_t buildingByte9;  ///< 9: building data (occupancy byte 57)
    uint8_t buildingByte10; ///< 10: building data (occupancy byte 58)
    uint8_t territory;      ///< 11: camp + 1 whose territory the hex is
    uint8_t sides[3];       ///< 12: six 4-bit side fields, side s in byte s / 2 (low nibble even)
    uint8_t mineKind;       ///< 15
    uint8_t mineCount;      ///< 16
    uint8_t minesKnown;     ///< 17
    uint8_t deployFlag;     ///< 18: 1 = the hex is a deployment hex
    uint8_t destroyedFlag;  ///< 19: 1 = the hex's building starts destroyed
    uint8_t tempBridge;     ///< 20: above 0: a temporary bridge of durability value - 1
    uint8_t reserved_0x15;  ///< 21: not read
};

/// The scenario information block, 16063 bytes: the container's 16060 bytes of texts and three
/// bytes of page settings. Every text ends with a zero byte inside its field.
struct KVWCScenarioInfoBlock {
    char headline[24];      ///< 0: news headline
    char text24[42];        ///< 24
    char article[4802];     ///< 66: news article
    char missionTitle[62];  ///< 4868: title of the mission and conditions pages
    char mission[4802];     ///< 4930: mission text
    char conditions[562];   ///< 9732: conditions text
    char camps[902];        ///< 10294: participating camps
    char closingTitle[62];  ///< 11196
    char closingText[4802]; ///< 11258
    uint8_t closingEnabled; ///< 16060: 1 = the closing text is shown
    uint8_t newsStyle;      ///< 16061: 0 no news page, 1 paged, 2 scrolling
    uint8_t missionStyle;   ///< 16062: 0 no mission page, 1 paged, 2 scrolling
};

#pragma pack(pop)

static_assert(sizeof(KVWCScenarioDirectoryEntry) == 12, "directory entry is 12 bytes");
static_assert(sizeof(KVWCScenarioHeader) == kScenarioHeaderSize, "container header is 500 bytes");
static_assert(offsetof(KVWCScenarioHeader, headerSize) == 16, "header size");
static_assert(offsetof(KVWCScenarioHeader, sections) == 20, "directory");

static_assert(sizeof(KVWCStoredCamp) == 332, "stored camp is 332 bytes");
static_assert(offsetof(KVWCStoredCamp, kind) == 42, "stored camp byte 42");
static_assert(offsetof(KVWCStoredCamp, participation) == 43, "stored camp participation");
static_assert(offsetof(KVWCStoredCamp, allianceMask) == 44, "stored camp alliance");
static_assert(offsetof(KVWCStoredCamp, productType) == 45, "stored camp production type");
static_assert(offsetof(KVWCStoredCamp, controller) == 46, "stored camp controller");
static_assert(offsetof(KVWCStoredCamp, troopLimit) == 48, "stored camp troop limit");
static_assert(offsetof(KVWCStoredCamp, funds) == 50, "stored camp funds");
static_assert(offsetof(KVWCStoredCamp, autoPlayValue) == 54, "stored camp value 54");
static_assert(offsetof(KVWCStoredCamp, autoPlayByte) == 58, "stored camp byte 58");
static_assert(offsetof(KVWCStoredCamp, productionLimit) == 60, "stored camp production limit");
static_assert(offsetof(KVWCStoredCamp, pactMask) == 62, "stored camp pacts");
static_assert(offsetof(KVWCStoredCamp, fundsCeiling) == 64, "stored camp funds ceiling");
static_assert(offsetof(KVWCStoredCamp, shares) == 328, "stored camp value 328");

static_assert(sizeof(KVWCStoredHex) == 22, "stored hex is 22 bytes");
static_assert(offsetof(KVWCStoredHex, durability) == 2, "stored hex durability");
static_assert(offsetof(KVWCStoredHex, road) == 4, "stored hex road");
static_assert(offsetof(KVWCStoredHex, river) == 5, "stored hex river");
static_assert(offsetof(KVWCStoredHex, buildingWord) == 6, "stored hex building word");
static_assert(offsetof(KVWCStoredHex, buildingByte10) == 10, "stored hex byte 10");
static_assert(offsetof(KVWCStoredHex, territory) == 11, "stored hex territory");
static_assert(offsetof(KVWCStoredHex, sides) == 12, "stored hex side fields");
static_assert(offsetof(KVWCStoredHex, mineKind) == 15, "stored hex mines");
static_assert(offsetof(KVWCStoredHex, deployFlag) == 18, "stored hex byte 18");
static_assert(offsetof(KVWCStoredHex, destroyedFlag) == 19, "stored hex byte 19");
static_assert(offsetof(KVWCStoredHex, tempBridge) == 20, "stored hex byte 20");

static_assert(sizeof(KVWCScenarioInfoBlock) == 16063, "scenario information is 16063 bytes");
static_assert(offsetof(KVWCScenarioInfoBlock, text24) == 24, "info text 24");
static_assert(offsetof(KVWCScenarioInfoBlock, article) == 66, "info article");
static_assert(offsetof(KVWCScenarioInfoBlock, missionTitle) == 4868, "info mission title");
static_assert(offsetof(KVWCScenarioInfoBlock, mission) == 4930, "info mission");
static_assert(offsetof(KVWCScenarioInfoBlock, conditions) == 9732, "info conditions");
static_assert(offsetof(KVWCScenarioInfoBlock, camps) == 10294, "info camps");
static_assert(offsetof(KVWCScenarioInfoBlock, closingTitle) == 11196, "info closing title");
static_assert(offsetof(KVWCScenarioInfoBlock, closingText) == 11258, "info closing text");
static_assert(offsetof(KVWCScenarioInfoBlock, closingEnabled) == 16060, "info closing flag");
static_assert(offsetof(KVWCScenarioInfoBlock, newsStyle) == 16061, "info news style");
static_assert(offsetof(KVWCScenarioInfoBlock, missionStyle) == 16062, "info mission style");

/// The controller code of a stored camp as the game keeps it: 0 → 0, 1 → 1, 10 → 2, 23 → 3,
/// any other → 0.
inline uint8_t MapControllerCode(uint8_t code)
{
    switch (code) {
    case 1:
        return 1;
    case 10:
        return 2;
    case 23:
        return 3;
    default:
        return 0;
    }
}
