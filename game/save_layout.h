/// @file
/// The blocks of a save file, described once. The save's writer, its reader and the preview of
/// the file dialogs take the blocks in this table's order and shapes, and the walker below finds
/// every block and every size and count word of a file by the same table.
#pragma once

#include <cstdint>
#include <string>

class zkCFile;

/// How a block is stored.
enum KVWCSaveShape : uint8_t {
    SAVE_SHAPE_MAGIC,    ///< the 16 magic bytes, without a size
    SAVE_SHAPE_RECORDS,  ///< a record size, then a fixed number of records
    SAVE_SHAPE_LIST,     ///< a record size, a count, then that many records
    SAVE_SHAPE_ARRAYS,   ///< a record size, then for each array its count and its records
    SAVE_SHAPE_PICTURED, ///< one record with its size, then a picture: its size and its bytes
    SAVE_SHAPE_POOL,     ///< the random pool: a flag byte, with flag 1 the pool and its counters
    SAVE_SHAPE_TABLE,    ///< entries and blob directory as two lists, then with blobs a flag word
                         ///< and, when it is not 0, the blob section
    SAVE_SHAPE_BITMAPS,  ///< the sight bitmaps of the saved sides and layers, without a size
};

/// When a block is in the file.
enum KVWCSaveCondition : uint8_t {
    SAVE_ALWAYS,
    SAVE_WITH_FOG,      ///< only under rule option 3 (fog of war)
    SAVE_WITH_CAMPAIGN, ///< only when the campaign flag is 1
};

/// Block numbers, in file order.
enum KVWCSaveBlockNumber : int {
    SAVE_BLOCK_MAGIC = 1,
    SAVE_BLOCK_CAMPAIGN,
    SAVE_BLOCK_SCENARIO_INFO,
    SAVE_BLOCK_PROGRESS,
    SAVE_BLOCK_MAP_HEADER,
    SAVE_BLOCK_CAMPS,
    SAVE_BLOCK_CAMP_FLAGS,
    SAVE_BLOCK_RULES,
    SAVE_BLOCK_TERRAIN,
    SAVE_BLOCK_RANDOM_POOL,
    SAVE_BLOCK_BUILDINGS,
    SAVE_BLOCK_LABELS,
    SAVE_BLOCK_FORTIFICATIONS,
    SAVE_BLOCK_ROAD_MARKERS,
    SAVE_BLOCK_TURN_STATS,
    SAVE_BLOCK_TROOPS,
    SAVE_BLOCK_SECOND_TROOPS,
    SAVE_BLOCK_DESTROYED,
    SAVE_BLOCK_SIGHT,
    SAVE_BLOCK_VIEW,
    SAVE_BLOCK_PRODUCT_TYPES,
    SAVE_BLOCK_CARRY_OVER,
    SAVE_BLOCK_EVENTS,
    SAVE_BLOCK_BRIEFING,
};
inline constexpr int kSaveBlockCount = 24;

/// One block of the save file.
struct KVWCSaveBlock {
    int number;       ///< KVWCSaveBlockNumber
    const char* name; ///< for messages and tests
    KVWCSaveShape shape;
    int32_t recordSize; ///< the size the writer stores; the reader takes any size above 0
    /// RECORDS: how many records; ARRAYS: how many arrays; 0 = one per hex of the map.
    int32_t records;
    /// LIST, ARRAYS, TABLE: the largest count the game takes; 0 = one per hex of the map.
    int32_t limit;
    KVWCSaveCondition condition;
};

/// The blocks in file order; entry n - 1 is block n. The record sizes are those of the game's
/// records (checked where the records are known).
inline constexpr KVWCSaveBlock kSaveBlocks[kSaveBlockCount] = {
    {SAVE_BLOCK_MAGIC, "magic", SAVE_SHAPE_MAGIC, 0, 0, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_CAMPAIGN, "campaign", SAVE_SHAPE_RECORDS, 2762, 1, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_SCENARIO_INFO, "scenario information", SAVE_SHAPE_RECORDS, 16063, 1, 0,
     SAVE_ALWAYS},
    {SAVE_BLOCK_PROGRESS, "progress", SAVE_SHAPE_RECORDS, 2612, 1, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_MAP_HEADER, "map header", SAVE_SHAPE_PICTURED, 598, 1, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_CAMPS, "camps", SAVE_SHAPE_RECORDS, 166, 8, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_CAMP_FLAGS, "camp flags", SAVE_SHAPE_RECORDS, 10, 1, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_RULES, "rules", SAVE_SHAPE_RECORDS, 52, 1, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_TERRAIN, "terrain cells", SAVE_SHAPE_RECORDS, 16, 0, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_RANDOM_POOL, "random pool", SAVE_SHAPE_POOL, 0, 0, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_BUILDINGS, "buildings", SAVE_SHAPE_LIST, 48, 0, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_LABELS, "labels", SAVE_SHAPE_TABLE, 62, 0, 1000, SAVE_ALWAYS},
    {SAVE_BLOCK_FORTIFICATIONS, "fortifications", SAVE_SHAPE_LIST, 10, 0, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_ROAD_MARKERS, "road markers", SAVE_SHAPE_LIST, 12, 0, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_TURN_STATS, "turn statistics", SAVE_SHAPE_LIST, 224, 0, 65536, SAVE_ALWAYS},
    {SAVE_BLOCK_TROOPS, "troops", SAVE_SHAPE_ARRAYS, 170, 9, 1000, SAVE_ALWAYS},
    {SAVE_BLOCK_SECOND_TROOPS, "second troops", SAVE_SHAPE_ARRAYS, 170, 8, 1000, SAVE_ALWAYS},
    {SAVE_BLOCK_DESTROYED, "destroyed", SAVE_SHAPE_ARRAYS, 42, 8, 100, SAVE_ALWAYS},
    {SAVE_BLOCK_SIGHT, "sight", SAVE_SHAPE_BITMAPS, 0, 0, 0, SAVE_WITH_FOG},
    {SAVE_BLOCK_VIEW, "view position", SAVE_SHAPE_RECORDS, 4, 1, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_PRODUCT_TYPES, "production types", SAVE_SHAPE_RECORDS, 2534, 8, 0, SAVE_ALWAYS},
    {SAVE_BLOCK_CARRY_OVER, "carried-over troops", SAVE_SHAPE_LIST, 170, 0, 1000,
     SAVE_WITH_CAMPAIGN},
    {SAVE_BLOCK_EVENTS, "events", SAVE_SHAPE_TABLE, 980, 0, 1000, SAVE_ALWAYS},
    {SAVE_BLOCK_BRIEFING, "briefing pictures", SAVE_SHAPE_TABLE, 30, 0, 16, SAVE_ALWAYS},
};

inline constexpr const KVWCSaveBlock& GetSaveBlock(int number)
{
    return kSaveBlocks[number - 1];
}

/// Whether @p block is in a save of a game with fog of war on or off (@p fog) and the campaign
/// flag @p campaignFlag.
inline bool IsSaveBlockPresent(const KVWCSaveBlock& block, bool fog, int campaignFlag)
{
    return block.condition == SAVE_ALWAYS || (block.condition == SAVE_WITH_FOG && fog) ||
           (block.condition == SAVE_WITH_CAMPAIGN && campaignFlag == 1);
}

/// A size or count word of a save file.
struct KVWCSaveField {
    const KVWCSaveBlock* block;
    std::string name; ///< the block's name and the word's, as "troops 3 count"
    uint32_t offset;  ///< where the word lies in the file
    bool isCount;     ///< a count, else a size
    int32_t limit;    ///< counts: the largest the reader takes
    int64_t records;  ///< sizes: the records the size is read for (0: never used)
};

/// What a walk of a save file meets.
class KVWCSaveVisitor {
public:
    virtual ~KVWCSaveVisitor() = default;
    /// Block @p block begins at @p offset; false ends the walk before it.
    virtual bool OnBlock(const KVWCSaveBlock& /*block*/, uint32_t /*offset*/) { return true; }
    /// A size or count word, met after its block began.
    virtual void OnField(const KVWCSaveField& /*field*/) { }
};

/// Walks the save file held in @p file from its first byte (the magic is not checked), block by
/// block, checking every size and count as the reader checks them; returns the position where
/// the walk ended (the file's size when nothing is left over). A word that does not fit throws a
/// zkCFileError (read).
uint32_t WalkSaveFile(zkCFile& file, KVWCSaveVisitor& visitor);
