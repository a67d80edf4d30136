/// @file
/// Save games: the blocks of the save file written in their order, and read back into a staging
/// copy that is checked whole before it replaces the running game. A save is written as a new
/// file that replaces the old one only once it is complete.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/scenario_file.h"
#include "data/text_file.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/record_io.h"
#include "game/campaign_block.h"
#include "game/game.h"
#include "game/history.h"
#include "game/save_layout.h"
#include "game/save_preview.h"
#include "game/sight_map.h"

namespace {

// Both texts are exactly 16 characters long. Their terminating zero is neither written nor
// compared, which is why kMagicSize is a separate constant and not the size of the array.
constexpr char kSaveMagic[] = "QZ2006QZE0000001";
constexpr char kNetworkSaveMagic[] = "QZ2006NET0000001";
constexpr int kMagicSize = 16;
/// Bytes of the view position block.
constexpr int32_t kViewPositionSize = 4;
/// Per-turn work byte of a troop, cleared when a game is loaded.
constexpr size_t kTroopWorkByte = 150;
/// Turn records a game can hold: one per turn of a 16-bit turn counter.
constexpr int32_t kMaxTurnStats = 65536;

// The shapes of the block table (game/save_layout.h), read and written.

/// RECORDS: the table's record size, then @p count records.
void WriteRecords(zkCFile& file, const KVWCSaveBlock& block, const void* records, int32_t count)
{
    // The size is written even when there are no records, so a reader can rely on finding it at
    // the start of the block.
    WriteInt32(file, block.recordSize);
    if (count > 0) {
        file.WriteExact(records, static_cast<uint32_t>(block.recordSize * count));
    }
}

/// A count and its records: a LIST's body, or one array of an ARRAYS block.
void WriteCounted(zkCFile& file, const KVWCSaveBlock& block, const void* records, int32_t count)
{
    // The record size is not written here. The caller writes it once, ahead of the first count, so
    // that several arrays can share it. With a count of 0 the pointer is not used and may be null,
    // as it can be for an empty vector.
    WriteInt32(file, count);
    if (count > 0) {
        file.WriteExact(records, static_cast<uint32_t>(block.recordSize * count));
    }
}

// Writes size, count, then records, the order ReadList expects. Three records of 10 bytes take 4 +
// 4 + 30 = 38 bytes.
template <typename Record>
void WriteList(zkCFile& file, const KVWCSaveBlock& block, const std::vector<Record>& records)
{
    WriteInt32(file, block.recordSize);
    WriteCounted(file, block, records.data(), static_cast<int32_t>(records.size()));
}

/// RECORDS: the stored size, then @p count records of it into @p records.
template <typename Record> void ReadRecords(zkCFile& file, Record* records, int32_t count)
{
    // The size found in the file and the size of the record in memory are passed separately, so
    // the two need not be assumed equal here. The count is not stored in this shape; the caller
    // has to know it.
    ReadStoredRecords(file, ReadRecordSize(file), records, sizeof(Record),
                      static_cast<uint32_t>(count));
}

/// A count of at most @p most and its records at the stored size @p size into @p out.
template <typename Record>
void ReadCounted(zkCFile& file, int32_t size, std::vector<Record>& out, int32_t most)
{
    // The count is checked against the limit before memory is reserved for it, so a damaged count
    // cannot ask for a huge vector. Records start out value-initialised, so any field that is not
    // filled from the file holds its default.
    const int32_t count = ReadCount(file, most);
    out.assign(static_cast<size_t>(count), Record{});
    ReadStoredRecords(file, size, out.data(), sizeof(Record), static_cast<uint32_t>(count));
}

template <typename Record> void ReadList(zkCFile& file, std::vector<Record>& out, int32_t most)
{
    const int32_t size = ReadRecordSize(file);
    ReadCounted(file, size, out, most);
}

/// Copies @p records into the game's array of @p capacity records and clears the rest.
template <typename Record>
void TakeRecords(const std::vector<Record>& records, Record* array, size_t capacity)
{
    // The list must not be longer than the capacity, or the copy would run past the array. Callers
    // rely on the limit applied when the list was read. Clearing the tail removes records left by
    // the game that was running before.
    std::copy(records.begin(), records.end(), array);
    std::fill(array + records.size(), array + capacity, Record{});
}

/// The count limit of a LIST block on a map of @p hexes hexes.
int32_t ListLimit(const KVWCSaveBlock& block, int32_t hexes)
{
    // A limit of 0 in the table means one record per hex at most, so a map of 100 by 80 hexes
    // allows 8000.
    return block.limit != 0 ? block.limit : hexes;
}

/// Whether a text field holds its terminating zero.
bool IsTerminated(const char* text, size_t size)
{
    // Text fields come from the file as raw bytes. This has to be asked before such a field is
    // used as a C string, or the reader of the string could run beyond the field.
    return std::memchr(text, 0, size) != nullptr;
}

/// The blob sections of the file a loaded game was set up from: the map or scenario file, or
/// the map inside the campaign file; for the map picture also the picture folder's map file of
/// the same name.
class SourceFileSections : public KVWCSourceSections {
public:
    SourceFileSections(const KVWCGameProgress& progress, const KVWCCampaignBlock& campaign,
                       const KVWCCatalogue& catalogue)
        : m_campaign(campaign.flag == 1), m_mapIndex(progress.campaignMapIndex)
    {
        // A path without a terminating zero is treated as no path. Both m_path and m_picturePath
        // then depend on an empty name, and the source file is not tried.
        if (IsTerminated(progress.sourcePath, sizeof progress.sourcePath)) {
            m_path = progress.sourcePath;
        }
        std::string name;
        FileNameOfPath(name, m_path.c_str());
        if (!name.empty()) {
            m_picturePath = catalogue.DataPath(name.c_str(), DATA_PATH_VMAP);
        }
    }

    // Tries the game's own source file first. If that is absent or lacks the section, only the map
    // picture has a second chance, from the picture path; any other section returns false.
    bool ReadSection(int section, std::vector<uint8_t>& data) override
    {
        data.clear();
        if (!m_path.empty() && FileExists(m_path.c_str())) {
            const bool read =
                m_campaign ? KVWCScenarioFile::ReadSectionFromCampaign(m_path.c_str(), m_mapIndex,
                                                                       section, data)
                           : KVWCScenarioFile::ReadSection(m_path.c_str(), section, data);
            if (read) {
                return true;
            }
        }
        return section == kMapPictureSection && !m_picturePath.empty() &&
               FileExists(m_picturePath.c_str()) &&
               KVWCScenarioFile::ReadSection(m_picturePath.c_str(), section, data);
    }

private:
    bool m_campaign;
    int m_mapIndex;
    // Empty when the progress record held no usable path; ReadSection tests for that before it
    // touches the disk.
    std::string m_path;
    std::string m_picturePath;
};

} // namespace

/// Everything a save file holds, read beside the game and taken only when the whole file was
/// read and checked.
struct KVWCSavedGame {
    // Starts with flag 0, so until the campaign block has been read the presence test and
    // SourceFileSections see a game outside a campaign.
    KVWCCampaignBlock campaign{};
    uint8_t scenarioInfo[KVWCGame::kScenarioInfoSize] = {};
    KVWCGameProgress progress{};
    KVWCMapInfo mapInfo;
    KVWCCamp camps[kCampCount] = {};
    uint8_t campFlags[KVWCGame::kCampFlagsSize] = {};
    KVWCRuleBlock rules{};
    std::vector<KVWCTerrainCell> terrain;
    KVWCRandomPool randomPool;
    std::vector<KVWCBuilding> buildings;
    KVWCMapLabelTable labels;
    std::vector<KVWCMarker10> fortifications;
    std::vector<KVWCMarker12> roadMarkers;
    std::vector<KVWCTurnStats> turnStats;
    std::vector<KVWCTroop> troops[kFirstTroopArrays]; ///< the records the counts give
    std::vector<KVWCTroop> secondTroops[kSecondTroopArrays];
    std::vector<KVWCDestroyedTroop> destroyed[kCampCount];
    // Column first, then row, the order in which WriteSaveBlock stores them.
    int16_t view[2] = {};
    KVWCProductType productTypes[kCampCount] = {};
    std::vector<KVWCTroop> carryOver;
    KVWCScenarioEventTable events;
    KVWCBriefingPictureTable briefingPictures;
    /// Block 19 as read: the sight bitmaps of the sides and layers of the saved rules and camps.
    std::vector<uint8_t> sight;
    /// The companion history file, empty when there is none.
    KVWCHistory history;
    /// Where pictures that the save does not hold come from; known once the progress record and
    /// the campaign block are read.
    std::unique_ptr<SourceFileSections> source;
};

// TakeSavedGame copies this record over the game's raw campaign bytes with memcpy, so a difference
// in size would read or write past one of them.
static_assert(sizeof(KVWCCampaignBlock) == KVWCGame::kCampaignBlockSize, "campaign block");

// The block table's record sizes are the game's records.
static_assert(GetSaveBlock(SAVE_BLOCK_CAMPAIGN).recordSize == KVWCGame::kCampaignBlockSize);
static_assert(GetSaveBlock(SAVE_BLOCK_SCENARIO_INFO).recordSize == KVWCGame::kScenarioInfoSize);
static_assert(GetSaveBlock(SAVE_BLOCK_PROGRESS).recordSize == sizeof(KVWCGameProgress));
static_assert(GetSaveBlock(SAVE_BLOCK_MAP_HEADER).recordSize == sizeof(KVWCMapHeader));
static_assert(GetSaveBlock(SAVE_BLOCK_CAMPS).recordSize == sizeof(KVWCCamp));
static_assert(GetSaveBlock(SAVE_BLOCK_CAMPS).records == kCampCount);
static_assert(GetSaveBlock(SAVE_BLOCK_CAMP_FLAGS).recordSize == KVWCGame::kCampFlagsSize);
static_assert(GetSaveBlock(SAVE_BLOCK_RULES).recordSize == sizeof(KVWCRuleBlock));
static_assert(GetSaveBlock(SAVE_BLOCK_TERRAIN).recordSize == sizeof(KVWCTerrainCell));
static_assert(GetSaveBlock(SAVE_BLOCK_BUILDINGS).recordSize == sizeof(KVWCBuilding));
static_assert(GetSaveBlock(SAVE_BLOCK_LABELS).recordSize == sizeof(KVWCMapLabel));
static_assert(GetSaveBlock(SAVE_BLOCK_LABELS).limit == KVWCMapLabelTable::kCapacity);
static_assert(GetSaveBlock(SAVE_BLOCK_FORTIFICATIONS).recordSize == sizeof(KVWCMarker10));
static_assert(GetSaveBlock(SAVE_BLOCK_ROAD_MARKERS).recordSize == sizeof(KVWCMarker12));
static_assert(GetSaveBlock(SAVE_BLOCK_TURN_STATS).recordSize == sizeof(KVWCTurnStats));
static_assert(GetSaveBlock(SAVE_BLOCK_TURN_STATS).limit == kMaxTurnStats);
static_assert(GetSaveBlock(SAVE_BLOCK_TROOPS).recordSize == sizeof(KVWCTroop));
static_assert(GetSaveBlock(SAVE_BLOCK_TROOPS).records == kFirstTroopArrays);
// The read limit has to equal the array size because TakeRecords copies whatever passed the limit
// into a fixed array. A larger limit in the table would let a long list overrun it.
static_assert(GetSaveBlock(SAVE_BLOCK_TROOPS).limit == kTroopArraySize);
static_assert(GetSaveBlock(SAVE_BLOCK_SECOND_TROOPS).recordSize == sizeof(KVWCTroop));
static_assert(GetSaveBlock(SAVE_BLOCK_SECOND_TROOPS).records == kSecondTroopArrays);
static_assert(GetSaveBlock(SAVE_BLOCK_DESTROYED).recordSize == sizeof(KVWCDestroyedTroop));
static_assert(GetSaveBlock(SAVE_BLOCK_DESTROYED).records == kCampCount);
// The same bond between limit and capacity holds for the destroyed lists, which are also written
// at their full capacity.
static_assert(GetSaveBlock(SAVE_BLOCK_DESTROYED).limit == kDestroyedTroopsPerCamp);
static_assert(GetSaveBlock(SAVE_BLOCK_VIEW).recordSize == kViewPositionSize);
static_assert(GetSaveBlock(SAVE_BLOCK_PRODUCT_TYPES).recordSize == sizeof(KVWCProductType));
static_assert(GetSaveBlock(SAVE_BLOCK_PRODUCT_TYPES).records == kCampCount);
static_assert(GetSaveBlock(SAVE_BLOCK_CARRY_OVER).recordSize == sizeof(KVWCTroop));
static_assert(GetSaveBlock(SAVE_BLOCK_EVENTS).recordSize == sizeof(KVWCScenarioEvent));
static_assert(GetSaveBlock(SAVE_BLOCK_EVENTS).limit == KVWCScenarioEventTable::kCapacity);
static_assert(GetSaveBlock(SAVE_BLOCK_BRIEFING).recordSize == sizeof(KVWCBriefingPicture));
static_assert(GetSaveBlock(SAVE_BLOCK_BRIEFING).limit == KVWCBriefingPictureTable::kCapacity);

// The result is 1 or -1, not a truth value: -1 would also count as true, so callers compare with
// 1. The buffer must hold at least 16 bytes. A network save is refused when an ordinary one is
// expected, and the reverse.
int KVWCGame::CheckSaveMagic(const uint8_t* bytes, int network)
{
    const char* magic = network != 0 ? kNetworkSaveMagic : kSaveMagic;
    return std::memcmp(bytes, magic, kMagicSize) == 0 ? 1 : -1;
}

// ---- Writing ------------------------------------------------------------------------------

bool KVWCGame::SaveGame(const char* path, int remember, int network)
{
    // Both files are written whole, then both replace their old ones or neither does, so that a
    // save never stands beside another save's history.
    std::vector<std::pair<std::string, std::string>> written;
    // May be empty, in which case the save is written without a history file.
    const std::string companion = HistoryCompanionPath(path, IsSimpleMode());
    try {
        // The pair of temporary name and final path is added only once the file has been written.
        // If the history then fails, the list already names the finished save file, and the
        // handler below can discard it.
        written.emplace_back(
            WriteTemporaryFile(path, [&](zkCFile& file) { WriteGame(file, network); }), path);
        if (settings.writeHistory == 1 && !companion.empty()) {
            written.emplace_back(
                WriteTemporaryFile(companion.c_str(),
                                   [&](zkCFile& file) { GetHistory().Save(file); }),
                companion);
        }
        // Nothing has touched the old files up to this point; an error while writing leaves the
        // previous save as it was.
        CommitTemporaryFiles(written);
    } catch (zkCError* error) {
        for (const auto& file : written) {
            DiscardTemporaryFile(file.first);
        }
        zkReportError(error, g_app.GetMainWindowHandle());
        return false;
    }
    // Reached only after the commit, so a failed save does not change the remembered path.
    if (remember == 1) {
        m_savePath = path;
    }
    return true;
}

// Whether an optional block is written depends on the recon rule and the campaign flag of the
// running game. ReadSavedGame asks the same question with the values it has read from the file, so
// both sides must keep using the same test, or the reader would lose its place.
void KVWCGame::WriteGame(zkCFile& file, int network)
{
    for (const KVWCSaveBlock& block : kSaveBlocks) {
        if (IsSaveBlockPresent(block, GetRuleOption(RULE_RECON) != 0, m_campaignBlock[0])) {
            WriteSaveBlock(file, block, network);
        }
    }
}

// Each case has its counterpart in ReadSaveBlock, and the two must change together: most blocks
// are parsed purely by position, so one extra or missing value shifts everything behind it. The
// function also updates the kept view position, so saving is not free of side effects on the game.
void KVWCGame::WriteSaveBlock(zkCFile& file, const KVWCSaveBlock& block, int network)
{
    switch (block.number) {
    case SAVE_BLOCK_MAGIC:
        file.WriteExact(network != 0 ? kNetworkSaveMagic : kSaveMagic, kMagicSize);
        break;
    case SAVE_BLOCK_CAMPAIGN:
        WriteRecords(file, block, m_campaignBlock, 1);
        break;
    case SAVE_BLOCK_SCENARIO_INFO:
        WriteRecords(file, block, m_scenarioInfo, 1);
        break;
    case SAVE_BLOCK_PROGRESS:
        m_progress.Save(file);
        break;
    case SAVE_BLOCK_MAP_HEADER:
        m_mapInfo.Save(file);
        break;
    case SAVE_BLOCK_CAMPS:
        WriteRecords(file, block, m_camps, block.records);
        break;
    case SAVE_BLOCK_CAMP_FLAGS:
        WriteRecords(file, block, m_campFlags, 1);
        break;
    case SAVE_BLOCK_RULES:
        WriteRecords(file, block, &ruleBlock, 1);
        break;
    case SAVE_BLOCK_TERRAIN:
        // No count is stored for the terrain. The reader derives it from the map header, as width
        // times height, so the header block has to come earlier in the file.
        WriteRecords(file, block, m_terrainGrid.get(), GetMapWidth() * GetMapHeight());
        break;
    case SAVE_BLOCK_RANDOM_POOL:
        m_randomPool.Write(file);
        break;
    case SAVE_BLOCK_BUILDINGS:
        WriteList(file, block, m_buildings);
        break;
    case SAVE_BLOCK_LABELS:
        m_labels.Save(file);
        break;
    case SAVE_BLOCK_FORTIFICATIONS:
        WriteList(file, block, m_fortifications);
        break;
    case SAVE_BLOCK_ROAD_MARKERS:
        WriteList(file, block, m_roadMarkers);
        break;
    case SAVE_BLOCK_TURN_STATS:
        WriteList(file, block, m_turnStats);
        break;
    case SAVE_BLOCK_TROOPS:
        // One record size serves all the arrays of the block; each array then adds its own count
        // and records. An owner without troops contributes just a count of 0.
        WriteInt32(file, block.recordSize);
        for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
            WriteCounted(file, block, m_troops[owner].get(), m_troopCounts[owner]);
        }
        break;
    case SAVE_BLOCK_SECOND_TROOPS:
        WriteInt32(file, block.recordSize);
        for (int owner = 0; owner < kSecondTroopArrays; ++owner) {
            WriteCounted(file, block, m_secondTroops[owner].get(), m_secondCounts[owner]);
        }
        break;
    case SAVE_BLOCK_DESTROYED:
        WriteInt32(file, block.recordSize);
        // The lists are written whole, free entries included, so the stored count is the same for
        // every camp.
        for (const auto& list : m_destroyed) {
            WriteCounted(file, block, list.get(), kDestroyedTroopsPerCamp);
        }
        break;
    case SAVE_BLOCK_SIGHT:
        WriteSightLayers(file);
        break;
    case SAVE_BLOCK_VIEW: {
        // Where the map window shows the map, when there is one; the game keeps it too.
        int column = 0;
        int row = 0;
        // Without a source the position written is column 0, row 0.
        if (m_viewOriginSource) {
            m_viewOriginSource(column, row);
        }
        viewColumn = static_cast<int16_t>(column);
        viewRow = static_cast<int16_t>(row);
        const int16_t view[2] = {viewColumn, viewRow};
        WriteRecords(file, block, view, 1);
        break;
    }
    case SAVE_BLOCK_PRODUCT_TYPES:
        WriteRecords(file, block, m_campProductTypes, block.records);
        break;
    case SAVE_BLOCK_CARRY_OVER:
        // Size, count and records are written from a plain array here, but the layout is that of
        // WriteList, and the block is read back with ReadList.
        WriteInt32(file, block.recordSize);
        WriteCounted(file, block, m_carryOver.get(), m_carryOverCount);
        break;
    case SAVE_BLOCK_EVENTS:
        m_events.Save(file);
        break;
    case SAVE_BLOCK_BRIEFING:
        m_briefingPictures.Save(file);
        break;
    default:
        break;
    }
}

// ---- Reading ------------------------------------------------------------------------------

int KVWCGame::LoadGame(const char* path, int network)
{
    // A missing file and a foreign one both return 0 without a message; an error while reading is
    // reported and also returns 0. Only a complete load returns 1.
    if (!FileExists(path)) {
        return 0;
    }
    try {
        zkCMemoryFile file(path); // one read; the blocks are parsed from memory
        uint8_t magic[kMagicSize];
        file.ReadExact(magic, sizeof magic);
        if (CheckSaveMagic(magic, network) != 1) {
            return 0; // a foreign file: its companion is not even looked at
        }
        auto saved = std::make_unique<KVWCSavedGame>();
        const std::string companion = HistoryCompanionPath(path, IsSimpleMode());
        // A save without a companion loads with an empty history, which TakeSavedGame then puts in
        // place of the running game's.
        if (!companion.empty() && FileExists(companion.c_str())) {
            saved->history.ReadCompanionFile(companion.c_str());
        }
        ReadSavedGame(file, *saved);
        // Runs only if ReadSavedGame did not throw, so the running game is untouched by a file
        // that fails its checks halfway.
        TakeSavedGame(*saved);
        return 1;
    } catch (zkCError* error) {
        zkReportError(error, g_app.GetMainWindowHandle());
        return 0;
    }
}

// Unlike LoadGame, this reads a save from an already open file and shows no message: a wrong magic
// returns 0, and errors pass on to the caller.
int KVWCGame::ReadGame(zkCFile& stored, int network)
{
    zkCMemoryFile file(stored); // the rest of the file in one read
    uint8_t magic[kMagicSize];
    file.ReadExact(magic, sizeof magic);
    if (CheckSaveMagic(magic, network) != 1) {
        return 0;
    }
    auto saved = std::make_unique<KVWCSavedGame>();
    // TakeSavedGame ends by swapping the staged history into the game. Parking the present log in
    // the staging copy first means that swap brings the same log back.
    saved->history.Swap(GetHistory()); // the log stays the game's
    try {
        ReadSavedGame(file, *saved);
    } catch (...) {
        // The log sits in the staging copy, which is destroyed as the exception leaves, so it has
        // to be returned to the game before the rethrow.
        GetHistory().Swap(saved->history);
        throw;
    }
    TakeSavedGame(*saved);
    return 1;
}

namespace {

/// Reads block @p block of a save into @p saved, checking every size, count, index and
/// position against the game's data.
void ReadSaveBlock(zkCFile& file, const KVWCSaveBlock& block, KVWCSavedGame& saved,
                   const KVWCGame& game)
{
    // These come from the map header, which an earlier call has read. A case for a block that
    // stands before the header must not use them or the onMap test.
    const int width = saved.mapInfo.width;
    const int height = saved.mapInfo.height;
    const int32_t hexes = width * height;
    auto onMap = [&](int column, int row) {
        return column >= 0 && row >= 0 && column < width && row < height;
    };
    // Reads one shared record size, then a count and records per array, as the writer lays them
    // out. Only records in use have their positions checked; unused ones may hold anything. The
    // work byte is cleared for the first arrays but kept for the second ones.
    auto readArrays = [&](std::vector<KVWCTroop>* arrays, bool clearWorkByte) {
        const int32_t size = ReadRecordSize(file);
        for (int a = 0; a < block.records; ++a) {
            ReadCounted(file, size, arrays[a], block.limit);
            for (KVWCTroop& troop : arrays[a]) {
                if (clearWorkByte) {
                    reinterpret_cast<uint8_t*>(&troop)[kTroopWorkByte] = 0;
                }
                if (troop.IsUsed() && !troop.HasAddressesWithin(width, height)) {
                    ThrowBadRecord();
                }
            }
        }
    };

    switch (block.number) {
    case SAVE_BLOCK_CAMPAIGN:
        ReadRecords(file, &saved.campaign, 1);
        if (!IsTerminated(saved.campaign.path, sizeof saved.campaign.path)) {
            ThrowBadRecord();
        }
        break;
    case SAVE_BLOCK_SCENARIO_INFO:
        ReadStoredRecord(file, ReadRecordSize(file), saved.scenarioInfo, sizeof saved.scenarioInfo);
        break;
    case SAVE_BLOCK_PROGRESS:
        saved.progress.Load(file);
        // Has to be created here, after the campaign block and before the map header, labels,
        // events and briefing pictures, whose Load calls are all handed this pointer. Created any
        // later, it would still be null for them.
        saved.source = std::make_unique<SourceFileSections>(saved.progress, saved.campaign, game);
        break;
    case SAVE_BLOCK_MAP_HEADER:
        saved.mapInfo.Load(file, saved.source.get());
        // Checked at once because the size decides how much terrain is allocated and read next,
        // and how much is later copied into the game's fixed grids.
        if (!saved.mapInfo.HasValidSize()) {
            ThrowBadRecord();
        }
        break;
    case SAVE_BLOCK_CAMPS:
        ReadRecords(file, saved.camps, block.records);
        break;
    case SAVE_BLOCK_CAMP_FLAGS:
        ReadStoredRecord(file, ReadRecordSize(file), saved.campFlags, sizeof saved.campFlags);
        break;
    case SAVE_BLOCK_RULES:
        ReadRecords(file, &saved.rules, 1);
        break;
    case SAVE_BLOCK_TERRAIN:
        saved.terrain.assign(static_cast<size_t>(hexes), KVWCTerrainCell{});
        ReadRecords(file, saved.terrain.data(), hexes);
        for (const KVWCTerrainCell& cell : saved.terrain) {
            // Valid terrain numbers run from 0 to the count minus one; a number equal to the count
            // is already refused.
            if (cell.terrain >= game.GetTerrainCount()) {
                ThrowBadRecord();
            }
        }
        break;
    case SAVE_BLOCK_RANDOM_POOL:
        saved.randomPool.Read(file);
        break;
    case SAVE_BLOCK_BUILDINGS:
        ReadList(file, saved.buildings, ListLimit(block, hexes));
        for (const KVWCBuilding& building : saved.buildings) {
            bool slots = true;
            for (const KVWCStationedSlot& slot : building.stationed) {
                // The camp may equal kFirstTroopArrays because slots hold the camp plus one, with
                // 0 for free. The index counts from 0 and must stay below the array size.
                slots = slots && slot.camp <= kFirstTroopArrays && slot.index < kTroopArraySize;
            }
            // The position has to be on the map since TakeSavedGame uses it to address an
            // occupancy cell. An owner equal to kCampCount is accepted, and the kind is checked
            // against the same count as terrain numbers.
            if (!onMap(building.column, building.row) || building.owner > kCampCount ||
                building.kind >= game.GetTerrainCount() || !slots) {
                ThrowBadRecord();
            }
        }
        break;
    case SAVE_BLOCK_LABELS:
        saved.labels.Load(file, saved.source.get());
        break;
    case SAVE_BLOCK_FORTIFICATIONS:
        ReadList(file, saved.fortifications, ListLimit(block, hexes));
        break;
    case SAVE_BLOCK_ROAD_MARKERS:
        ReadList(file, saved.roadMarkers, ListLimit(block, hexes));
        break;
    case SAVE_BLOCK_TURN_STATS:
        ReadList(file, saved.turnStats, ListLimit(block, hexes));
        break;
    case SAVE_BLOCK_TROOPS:
        readArrays(saved.troops, true);
        break;
    case SAVE_BLOCK_SECOND_TROOPS:
        readArrays(saved.secondTroops, false);
        break;
    case SAVE_BLOCK_DESTROYED: {
        const int32_t size = ReadRecordSize(file);
        for (auto& list : saved.destroyed) {
            ReadCounted(file, size, list, block.limit);
        }
        break;
    }
    case SAVE_BLOCK_SIGHT:
        // The block carries no length. Its size follows from the map size, camps and rules read
        // before it, so a change to any of these calculations must match what WriteSightLayers
        // writes.
        saved.sight.resize(KVWCSightMap::SavedBytes(width, height, SightLayerSides(saved.camps),
                                                    SightLayerCount(saved.rules)));
        // A file too short for the computed size is refused before the read is attempted.
        if (saved.sight.size() > RemainingBytes(file)) {
            ThrowBadRecord();
        }
        if (!saved.sight.empty()) {
            file.ReadExact(saved.sight.data(), static_cast<uint32_t>(saved.sight.size()));
        }
        break;
    case SAVE_BLOCK_VIEW:
        ReadStoredRecord(file, ReadRecordSize(file), saved.view, sizeof saved.view);
        break;
    case SAVE_BLOCK_PRODUCT_TYPES:
        ReadRecords(file, saved.productTypes, block.records);
        break;
    case SAVE_BLOCK_CARRY_OVER:
        ReadList(file, saved.carryOver, block.limit);
        break;
    case SAVE_BLOCK_EVENTS:
        saved.events.Load(file, saved.source.get());
        break;
    case SAVE_BLOCK_BRIEFING:
        saved.briefingPictures.Load(file, saved.source.get());
        break;
    default:
        break;
    }
}

} // namespace

void KVWCGame::ReadSavedGame(zkCFile& file, KVWCSavedGame& saved)
{
    for (const KVWCSaveBlock& block : kSaveBlocks) {
        // The magic is the caller's; the blocks that depend on the rules and the campaign flag
        // come after them.
        if (block.shape != SAVE_SHAPE_MAGIC &&
            IsSaveBlockPresent(block, saved.rules.options[RULE_RECON] != 0, saved.campaign.flag)) {
            ReadSaveBlock(file, block, saved, *this);
        }
    }
}

// Copies the plain records first and rebuilds what is derived from them afterwards; that order
// matters because the later steps read the new camps, terrain and troops. Nothing is validated
// here, so the staging copy must already have passed ReadSavedGame. Labels, events, pictures and
// history are swapped, which leaves the game's former ones in the staging copy.
void KVWCGame::TakeSavedGame(KVWCSavedGame& saved)
{
    std::memcpy(m_campaignBlock, &saved.campaign, kCampaignBlockSize);
    std::memcpy(m_scenarioInfo, saved.scenarioInfo, kScenarioInfoSize);
    m_progress = saved.progress;
    m_mapInfo = saved.mapInfo;
    std::copy(std::begin(saved.camps), std::end(saved.camps), m_camps);
    std::memcpy(m_campFlags, saved.campFlags, sizeof m_campFlags);
    ruleBlock = saved.rules;

    // The grids are cleared to their full capacity, not just to the new map's size, because the
    // previous game may have used a larger map.
    std::fill_n(m_occupancyGrid.get(), kMaxMapHexes, KVWCOccupancyCell{});
    std::fill_n(m_markGrid.get(), kMaxMapHexes, uint16_t{0});
    std::fill_n(m_terrainGrid.get(), kMaxMapHexes, KVWCTerrainCell{});
    std::copy(saved.terrain.begin(), saved.terrain.end(), m_terrainGrid.get());
    RebuildCellDerivedValues();
    ClearCampDistances();
    m_randomPool = saved.randomPool;

    m_buildings = saved.buildings;
    // Cells hold the building index plus one, so the first building is entered as 1 and 0 stays
    // free to mean none. The occupancy grid was cleared above, which removes the numbers of the
    // former game's buildings.
    for (size_t i = 0; i < m_buildings.size(); ++i) {
        GetOccupancyCell(m_buildings[i].column, m_buildings[i].row).building =
            static_cast<uint16_t>(i + 1);
    }
    m_labels.Swap(saved.labels);
    m_labels.MarkCells();
    m_fortifications = saved.fortifications;
    m_roadMarkers = saved.roadMarkers;
    m_turnStats = saved.turnStats;

    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        TakeRecords(saved.troops[owner], m_troops[owner].get(), kTroopArraySize);
        // The counts are set from the lists just taken, so they agree with the cleared tails of
        // the arrays.
        m_troopCounts[owner] = static_cast<int32_t>(saved.troops[owner].size());
    }
    for (int owner = 0; owner < kSecondTroopArrays; ++owner) {
        TakeRecords(saved.secondTroops[owner], m_secondTroops[owner].get(), kTroopArraySize);
        m_secondCounts[owner] = static_cast<int32_t>(saved.secondTroops[owner].size());
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        TakeRecords(saved.destroyed[camp], m_destroyed[camp].get(), kDestroyedTroopsPerCamp);
    }
    viewColumn = saved.view[0];
    viewRow = saved.view[1];
    std::copy(std::begin(saved.productTypes), std::end(saved.productTypes), m_campProductTypes);
    TakeRecords(saved.carryOver, m_carryOver.get(), kTroopArraySize);
    m_carryOverCount = static_cast<int32_t>(saved.carryOver.size());
    ClearGameRanges();

    // Stacks, sight, coverage and borders are not copied from the records above but worked out
    // again, so these calls must stay below the copying of troops, buildings and terrain.
    RebuildTroopStacks(1);
    ResetSightMaps();
    // With the recon rule the stored bitmaps are taken over, since what the sides have seen cannot
    // be worked out from present positions alone. Without it, sight is simply computed anew.
    if (GetRuleOption(RULE_RECON) != 0) {
        GetSightMap().SetLayers(saved.sight, GetSightLayerSides(), SightLayerCount(ruleBlock));
    } else {
        RebuildSight();
    }
    UpdateAttackCoverage();
    ClampTroopsToWeaponData();
    RebuildTerritoryBorders();
    for (int camp = 0; camp < kCampCount; ++camp) {
        KVWCCamp& record = m_camps[camp];
        // Music numbers from 50 up stand for entries of the user's music list, 50 being the first.
        // That list can differ from the one present when the game was saved, so the number is
        // looked up again by name.
        if (!record.IsInPlay() || record.music < 50) {
            continue;
        }
        const char* name = m_progress.musicNames[camp];
        const auto found = IsTerminated(name, sizeof m_progress.musicNames[camp])
                               ? std::find(m_userMusicNames.begin(), m_userMusicNames.end(), name)
                               : m_userMusicNames.end();
        // A name found third in the list gives 50 + 2 = 52. A name that is gone, or that has no
        // terminating zero, gives 0.
        record.music = found != m_userMusicNames.end()
                           ? static_cast<uint8_t>(50 + (found - m_userMusicNames.begin()))
                           : 0;
    }
    m_events.Swap(saved.events);
    m_briefingPictures.Swap(saved.briefingPictures);
    GetHistory().Swap(saved.history);
}

// ---- Preview and extensions ---------------------------------------------------------------

namespace {

/// Where the blocks of a save begin, up to the last block a preview needs.
class PreviewWalk : public KVWCSaveVisitor {
public:
    explicit PreviewWalk(int lastBlock) : m_lastBlock(lastBlock) { }

    bool OnBlock(const KVWCSaveBlock& block, uint32_t offset) override
    {
        // Returning false at the first block beyond the wanted one ends the collecting, so later
        // offsets stay 0. SeekTo is therefore meaningful only for blocks up to m_lastBlock.
        if (block.number > m_lastBlock) {
            return false;
        }
        m_offsets[block.number] = offset;
        return true;
    }
    /// Moves @p file to the start of block @p number.
    void SeekTo(zkCFile& file, int number) const
    {
        file.Seek(static_cast<int32_t>(m_offsets[number]), 0);
    }

private:
    int m_lastBlock;
    // Indexed directly by block number, hence the one extra element.
    uint32_t m_offsets[kSaveBlockCount + 1] = {};
};

} // namespace

// The pointers in the preview choose what is filled: a null campaign block or progress pointer
// skips that part, and a null map header skips the whole thumbnail. An error partway returns 0 but
// may leave some of the preview already filled.
int KVWCGame::ReadSavePreview(const char* path, KVWCSavePreview& preview, int network)
{
    if (!FileExists(path)) {
        return 0;
    }
    try {
        zkCMemoryFile file(path);
        uint8_t magic[kMagicSize];
        file.ReadExact(magic, sizeof magic);
        if (CheckSaveMagic(magic, network) != 1) {
            return 0;
        }
        // The walk checks every block up to the last one read here; the thumbnail needs the
        // terrain and the buildings.
        const bool thumbnail = preview.mapHeader != nullptr;
        // Without a thumbnail the walk ends at the rules, so damage in the terrain or buildings
        // does not prevent the short preview.
        PreviewWalk walk(thumbnail ? SAVE_BLOCK_BUILDINGS : SAVE_BLOCK_RULES);
        WalkSaveFile(file, walk);

        if (preview.campaignBlock != nullptr) {
            walk.SeekTo(file, SAVE_BLOCK_CAMPAIGN);
            ReadStoredRecord(file, ReadRecordSize(file), preview.campaignBlock, kCampaignBlockSize);
        }
        if (preview.progress != nullptr) {
            walk.SeekTo(file, SAVE_BLOCK_PROGRESS);
            preview.progress->Load(file);
        }
        KVWCMapHeader header{};
        walk.SeekTo(file, SAVE_BLOCK_MAP_HEADER);
        // Reads only the fixed header record, without the Load of the map info that a full load
        // uses with its picture source.
        ReadRecords(file, &header, 1);
        KVWCCamp camps[kCampCount] = {};
        walk.SeekTo(file, SAVE_BLOCK_CAMPS);
        ReadRecords(file, camps, kCampCount);
        preview.campsTakingPart = preview.campsInPlay = 0;
        for (const KVWCCamp& camp : camps) {
            if (camp.participation != PARTICIPATION_NONE) {
                ++preview.campsTakingPart;
                // Counted only among camps that take part, so this number cannot exceed
                // campsTakingPart.
                preview.campsInPlay += camp.inPlay == 1 ? 1 : 0;
            }
        }
        if (!thumbnail) {
            return 1;
        }
        *preview.mapHeader = header;
        const int width = header.width;
        const int hexes = width * header.height;
        std::vector<KVWCTerrainCell> cells(static_cast<size_t>(hexes));
        walk.SeekTo(file, SAVE_BLOCK_TERRAIN);
        ReadRecords(file, cells.data(), hexes);
        preview.cells.assign(static_cast<size_t>(hexes), KVWCPreviewCell{});
        for (int i = 0; i < hexes; ++i) {
            KVWCPreviewCell& out = preview.cells[i];
            out.terrain = cells[i].terrain;
            out.roadShape = cells[i].roadShape;
            out.road = cells[i].road;
            // Only the low byte of the river value is kept: 0x0103 becomes 3.
            out.river = static_cast<uint8_t>(cells[i].river & 0xFF);
        }
        std::vector<KVWCBuilding> buildings;
        walk.SeekTo(file, SAVE_BLOCK_BUILDINGS);
        ReadList(file, buildings, hexes);
        for (const KVWCBuilding& building : buildings) {
            // A building off the map is left out here, whereas a full load refuses the file for
            // it.
            if (building.column >= 0 && building.row >= 0 && building.column < width &&
                building.row < header.height) {
                // Cells lie row by row. On a map 40 wide, column 3 of row 2 is cell 3 + 2 × 40 =
                // 83. If two buildings share a hex, the later one sets the owner.
                preview.cells[building.column + building.row * width].owner = building.owner;
            }
        }
        return 1;
    } catch (zkCError* error) {
        zkReportError(error, g_app.GetMainWindowHandle());
        return 0;
    }
}

// The tests go in order of precedence: simple mode, world, record, then the plain forms. The
// game's own state counts only when fromDialog is 0; otherwise the two flags alone decide. Kind 2
// with recordFlag 1 and worldFlag 0 gives "v7s" outside simple mode, and with both flags 1 it
// gives "w7s".
const char* KVWCGame::GetSaveExtension(int kind, int recordFlag, int fromDialog,
                                       int worldFlag) const
{
    if (IsSimpleMode()) {
        return "g7x";
    }
    if (worldFlag == 1 || (fromDialog == 0 && IsWorldMode())) {
        return kind == 1 ? "w7c" : "w7s";
    }
    if (recordFlag == 1 || (fromDialog == 0 && m_progress.clearRequested == 1)) {
        return kind == 1 ? "v7c" : "v7s";
    }
    // Only here do kinds other than 1 and 2 have an ending of their own; in the groups above,
    // every kind but 1 shares one.
    return kind == 1 ? "g7c" : (kind == 2 ? "g7s" : "g7n");
}
