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
#include "game/campaign_block.h"
#include "game/game.h"
#include "game/history.h"
#include "game/sight_map.h"
#include "game/record_io.h"
#include "game/save_preview.h"

namespace {

constexpr char kSaveMagic[] = "QZ2006QZE0000001";
constexpr char kNetworkSaveMagic[] = "QZ2006NET0000001";
constexpr int kMagicSize = 16;
/// Bytes of the view position block.
constexpr int32_t kViewPositionSize = 4;
/// Per-turn work byte of a troop, cleared when a game is loaded.
constexpr size_t kTroopWorkByte = 150;
/// Turn records a game can hold: one per turn of a 16-bit turn counter.
constexpr int32_t kMaxTurnStats = 65536;

/// A size block: the stored size, then one record of it read into @p record.
template <typename Record> void ReadSizedBlock(zkCFile& file, Record& record)
{
    ReadStoredRecord(file, ReadRecordSize(file), &record, sizeof record);
}

void ReadSizedBlock(zkCFile& file, void* record, uint32_t size)
{
    ReadStoredRecord(file, ReadRecordSize(file), record, size);
}

/// A vector block: size, count (at most @p most), then the records.
template <typename Record> void ReadVector(zkCFile& file, std::vector<Record>& out, int32_t most)
{
    const int32_t size = ReadRecordSize(file);
    const int32_t count = ReadCount(file, most);
    out.assign(static_cast<size_t>(count), Record{});
    for (Record& record : out) {
        ReadStoredRecord(file, size, &record, sizeof record);
    }
}

template <typename Record> void WriteVector(zkCFile& file, const std::vector<Record>& records)
{
    WriteInt32(file, sizeof(Record));
    WriteInt32(file, static_cast<int32_t>(records.size()));
    if (!records.empty()) {
        file.WriteExact(records.data(), static_cast<uint32_t>(sizeof(Record) * records.size()));
    }
}

/// Whether a text field holds its terminating zero.
bool IsTerminated(const char* text, size_t size)
{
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
        if (IsTerminated(progress.sourcePath, sizeof progress.sourcePath)) {
            m_path = progress.sourcePath;
        }
        std::string name;
        FileNameOfPath(name, m_path.c_str());
        if (!name.empty()) {
            m_picturePath = catalogue.DataPath(name.c_str(), DATA_PATH_VMAP);
        }
    }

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
    std::string m_path;
    std::string m_picturePath;
};

} // namespace

/// Everything a save file holds, read beside the game and taken only when the whole file was
/// read and checked.
struct KVWCSavedGame {
    KVWCSavedGame()
    {
        for (auto& array : troops) {
            array.assign(kTroopArraySize, KVWCTroop{});
        }
        for (auto& array : secondTroops) {
            array.assign(kTroopArraySize, KVWCTroop{});
        }
        for (auto& list : destroyed) {
            list.assign(kDestroyedTroopsPerCamp, KVWCDestroyedTroop{});
        }
        carryOver.assign(kTroopArraySize, KVWCTroop{});
    }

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
    std::vector<KVWCTroop> troops[kFirstTroopArrays];
    int32_t troopCounts[kFirstTroopArrays] = {};
    std::vector<KVWCTroop> secondTroops[kSecondTroopArrays];
    int32_t secondCounts[kSecondTroopArrays] = {};
    std::vector<KVWCDestroyedTroop> destroyed[kCampCount];
    int16_t view[2] = {};
    KVWCProductType productTypes[kCampCount] = {};
    std::vector<KVWCTroop> carryOver;
    int32_t carryOverCount = 0;
    KVWCScenarioEventTable events;
    KVWCBriefingPictureTable briefingPictures;
    /// Block 19 as read: the sight bitmaps of the sides and layers of the saved rules and camps.
    std::vector<uint8_t> sight;
    /// The companion history file, empty when there is none.
    KVWCHistory history;
};

static_assert(sizeof(KVWCCampaignBlock) == KVWCGame::kCampaignBlockSize, "campaign block");

int KVWCGame::CheckSaveMagic(const uint8_t* bytes, int network)
{
    const char* magic = network != 0 ? kNetworkSaveMagic : kSaveMagic;
    return std::memcmp(bytes, magic, kMagicSize) == 0 ? 1 : -1;
}

// ---- Writing ------------------------------------------------------------------------------

bool KVWCGame::SaveGame(const char* path, int remember, int network)
{
    // Both files are written whole before either replaces its old one.
    std::string saved;
    std::string history;
    const std::string companion = HistoryCompanionPath(path, IsSimpleMode());
    try {
        saved = WriteTemporaryFile(path, [&](zkCFile& file) { WriteGame(file, network); });
        if (settings.writeHistory == 1 && !companion.empty()) {
            history = WriteTemporaryFile(companion.c_str(),
                                         [&](zkCFile& file) { GetHistory().Save(file); });
        }
        CommitTemporaryFile(saved, path);
        saved.clear();
        if (!history.empty()) {
            CommitTemporaryFile(history, companion.c_str());
        }
    } catch (zkCError* error) {
        if (!saved.empty()) {
            DiscardTemporaryFile(saved);
        }
        if (!history.empty()) {
            DiscardTemporaryFile(history);
        }
        zkReportError(error, g_app.GetMainWindowHandle());
        return false;
    }
    if (remember == 1) {
        m_savePath = path;
    }
    return true;
}

void KVWCGame::WriteGame(zkCFile& file, int network)
{
    file.WriteExact(network != 0 ? kNetworkSaveMagic : kSaveMagic, kMagicSize);
    WriteInt32(file, kCampaignBlockSize);
    file.WriteExact(m_campaignBlock, kCampaignBlockSize);
    WriteInt32(file, kScenarioInfoSize);
    file.WriteExact(m_scenarioInfo, kScenarioInfoSize);
    m_progress.Save(file);
    m_mapInfo.Save(file);
    WriteInt32(file, sizeof(KVWCCamp));
    file.WriteExact(m_camps, sizeof m_camps);
    WriteInt32(file, kCampFlagsSize);
    file.WriteExact(m_campFlags, kCampFlagsSize);
    WriteInt32(file, sizeof(KVWCRuleBlock));
    file.WriteExact(&ruleBlock, sizeof ruleBlock);
    WriteInt32(file, sizeof(KVWCTerrainCell));
    file.WriteExact(m_terrainGrid.get(), static_cast<uint32_t>(sizeof(KVWCTerrainCell) *
                                                               GetMapWidth() * GetMapHeight()));
    m_randomPool.Write(file);
    WriteVector(file, m_buildings);
    m_labels.Save(file);
    WriteVector(file, m_fortifications);
    WriteVector(file, m_roadMarkers);
    WriteVector(file, m_turnStats);
    WriteInt32(file, sizeof(KVWCTroop));
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        WriteInt32(file, m_troopCounts[owner]);
        file.WriteExact(m_troops[owner].get(),
                        static_cast<uint32_t>(sizeof(KVWCTroop) * m_troopCounts[owner]));
    }
    WriteInt32(file, sizeof(KVWCTroop));
    for (int owner = 0; owner < kSecondTroopArrays; ++owner) {
        WriteInt32(file, m_secondCounts[owner]);
        file.WriteExact(m_secondTroops[owner].get(),
                        static_cast<uint32_t>(sizeof(KVWCTroop) * m_secondCounts[owner]));
    }
    WriteInt32(file, sizeof(KVWCDestroyedTroop));
    for (const auto& list : m_destroyed) {
        WriteInt32(file, kDestroyedTroopsPerCamp);
        file.WriteExact(list.get(), sizeof(KVWCDestroyedTroop) * kDestroyedTroopsPerCamp);
    }
    WriteSightLayers(file);
    WriteInt32(file, kViewPositionSize);
    const int16_t view[2] = {viewColumn, viewRow};
    file.WriteExact(view, sizeof view);
    WriteInt32(file, sizeof(KVWCProductType));
    file.WriteExact(m_campProductTypes, sizeof m_campProductTypes);
    if (IsCampaignGame()) {
        WriteInt32(file, sizeof(KVWCTroop));
        WriteInt32(file, m_carryOverCount);
        file.WriteExact(m_carryOver.get(),
                        static_cast<uint32_t>(sizeof(KVWCTroop) * m_carryOverCount));
    }
    m_events.Save(file);
    m_briefingPictures.Save(file);
}

// ---- Reading ------------------------------------------------------------------------------

int KVWCGame::LoadGame(const char* path, int network)
{
    if (!FileExists(path)) {
        return 0;
    }
    try {
        zkCFile file(path, FILE_MODE_READ);
        uint8_t magic[kMagicSize];
        file.ReadExact(magic, sizeof magic);
        if (CheckSaveMagic(magic, network) != 1) {
            return 0; // a foreign file: its companion is not even looked at
        }
        auto saved = std::make_unique<KVWCSavedGame>();
        const std::string companion = HistoryCompanionPath(path, IsSimpleMode());
        if (!companion.empty() && FileExists(companion.c_str())) {
            saved->history.ReadCompanionFile(companion.c_str());
        }
        ReadSavedGame(file, *saved);
        TakeSavedGame(*saved);
        return 1;
    } catch (zkCError* error) {
        zkReportError(error, g_app.GetMainWindowHandle());
        return 0;
    }
}

int KVWCGame::ReadGame(zkCFile& file, int network)
{
    uint8_t magic[kMagicSize];
    file.ReadExact(magic, sizeof magic);
    if (CheckSaveMagic(magic, network) != 1) {
        return 0;
    }
    auto saved = std::make_unique<KVWCSavedGame>();
    saved->history.Swap(GetHistory()); // the log stays the game's
    try {
        ReadSavedGame(file, *saved);
    } catch (...) {
        GetHistory().Swap(saved->history);
        throw;
    }
    TakeSavedGame(*saved);
    return 1;
}

void KVWCGame::ReadSavedGame(zkCFile& file, KVWCSavedGame& saved)
{
    ReadSizedBlock(file, saved.campaign);
    if (!IsTerminated(saved.campaign.path, sizeof saved.campaign.path)) {
        ThrowBadRecord();
    }
    ReadSizedBlock(file, saved.scenarioInfo, sizeof saved.scenarioInfo);
    saved.progress.Load(file);
    SourceFileSections source(saved.progress, saved.campaign, *this);
    saved.mapInfo.Load(file, &source);
    if (!saved.mapInfo.HasValidSize()) {
        ThrowBadRecord();
    }
    const int width = saved.mapInfo.width;
    const int height = saved.mapInfo.height;
    const int hexes = width * height;
    auto onMap = [&](int column, int row) {
        return column >= 0 && row >= 0 && column < width && row < height;
    };

    {
        const int32_t size = ReadRecordSize(file);
        for (KVWCCamp& camp : saved.camps) {
            ReadStoredRecord(file, size, &camp, sizeof camp);
        }
    }
    ReadSizedBlock(file, saved.campFlags, sizeof saved.campFlags);
    ReadSizedBlock(file, saved.rules);
    {
        const int32_t size = ReadRecordSize(file);
        saved.terrain.assign(static_cast<size_t>(hexes), KVWCTerrainCell{});
        for (KVWCTerrainCell& cell : saved.terrain) {
            ReadStoredRecord(file, size, &cell, sizeof cell);
            if (cell.terrain >= GetTerrainCount()) {
                ThrowBadRecord();
            }
        }
    }
    saved.randomPool.Read(file);

    ReadVector(file, saved.buildings, hexes);
    for (const KVWCBuilding& building : saved.buildings) {
        bool slots = true;
        for (const KVWCStationedSlot& slot : building.stationed) {
            slots = slots && slot.camp <= kFirstTroopArrays && slot.index < kTroopArraySize;
        }
        if (!onMap(building.column, building.row) || building.owner > kCampCount ||
            building.kind >= GetTerrainCount() || !slots) {
            ThrowBadRecord();
        }
    }
    saved.labels.Load(file, &source);
    ReadVector(file, saved.fortifications, hexes);
    ReadVector(file, saved.roadMarkers, hexes);
    ReadVector(file, saved.turnStats, kMaxTurnStats);

    auto readArrays = [&](std::vector<KVWCTroop>* arrays, int32_t* counts, int arrayCount,
                          bool clearWorkByte) {
        const int32_t size = ReadRecordSize(file);
        for (int a = 0; a < arrayCount; ++a) {
            counts[a] = ReadCount(file, kTroopArraySize);
            for (int i = 0; i < counts[a]; ++i) {
                KVWCTroop& troop = arrays[a][i];
                ReadStoredRecord(file, size, &troop, sizeof troop);
                if (clearWorkByte) {
                    reinterpret_cast<uint8_t*>(&troop)[kTroopWorkByte] = 0;
                }
                if (troop.IsUsed() && !troop.HasAddressesWithin(width, height)) {
                    ThrowBadRecord();
                }
            }
        }
    };
    readArrays(saved.troops, saved.troopCounts, kFirstTroopArrays, true);
    readArrays(saved.secondTroops, saved.secondCounts, kSecondTroopArrays, false);
    {
        const int32_t size = ReadRecordSize(file);
        for (auto& list : saved.destroyed) {
            const int32_t count = ReadCount(file, kDestroyedTroopsPerCamp);
            for (int i = 0; i < count; ++i) {
                ReadStoredRecord(file, size, &list[i], sizeof list[i]);
            }
        }
    }
    if (saved.rules.options[RULE_RECON] != 0) {
        saved.sight.resize(KVWCSightMap::SavedBytes(width, height, SightLayerSides(saved.camps),
                                                    SightLayerCount(saved.rules)));
        if (saved.sight.size() > RemainingBytes(file)) {
            ThrowBadRecord();
        }
        if (!saved.sight.empty()) {
            file.ReadExact(saved.sight.data(), static_cast<uint32_t>(saved.sight.size()));
        }
    }
    ReadSizedBlock(file, saved.view);
    {
        const int32_t size = ReadRecordSize(file);
        for (KVWCProductType& type : saved.productTypes) {
            ReadStoredRecord(file, size, &type, sizeof type);
        }
    }
    if (saved.campaign.flag == 1) {
        const int32_t size = ReadRecordSize(file);
        saved.carryOverCount = ReadCount(file, kTroopArraySize);
        for (int i = 0; i < saved.carryOverCount; ++i) {
            ReadStoredRecord(file, size, &saved.carryOver[i], sizeof(KVWCTroop));
        }
    }
    saved.events.Load(file, &source);
    saved.briefingPictures.Load(file, &source);
}

void KVWCGame::TakeSavedGame(KVWCSavedGame& saved)
{
    std::memcpy(m_campaignBlock, &saved.campaign, kCampaignBlockSize);
    std::memcpy(m_scenarioInfo, saved.scenarioInfo, kScenarioInfoSize);
    m_progress = saved.progress;
    m_mapInfo = saved.mapInfo;
    std::copy(std::begin(saved.camps), std::end(saved.camps), m_camps);
    std::memcpy(m_campFlags, saved.campFlags, sizeof m_campFlags);
    ruleBlock = saved.rules;

    std::fill_n(m_occupancyGrid.get(), kMaxMapHexes, KVWCOccupancyCell{});
    std::fill_n(m_markGrid.get(), kMaxMapHexes, uint16_t{0});
    std::fill_n(m_terrainGrid.get(), kMaxMapHexes, KVWCTerrainCell{});
    std::copy(saved.terrain.begin(), saved.terrain.end(), m_terrainGrid.get());
    RebuildCellDerivedValues();
    ClearCampDistances();
    m_randomPool = saved.randomPool;

    m_buildings = saved.buildings;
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
        std::copy(saved.troops[owner].begin(), saved.troops[owner].end(), m_troops[owner].get());
        m_troopCounts[owner] = saved.troopCounts[owner];
    }
    for (int owner = 0; owner < kSecondTroopArrays; ++owner) {
        std::copy(saved.secondTroops[owner].begin(), saved.secondTroops[owner].end(),
                  m_secondTroops[owner].get());
        m_secondCounts[owner] = saved.secondCounts[owner];
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        std::copy(saved.destroyed[camp].begin(), saved.destroyed[camp].end(),
                  m_destroyed[camp].get());
    }
    viewColumn = saved.view[0];
    viewRow = saved.view[1];
    std::copy(std::begin(saved.productTypes), std::end(saved.productTypes), m_campProductTypes);
    std::copy(saved.carryOver.begin(), saved.carryOver.end(), m_carryOver.get());
    m_carryOverCount = saved.carryOverCount;
    ClearGameRanges();

    RebuildTroopStacks(1);
    ResetSightMaps();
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
        if (!record.IsInPlay() || record.music < 50) {
            continue;
        }
        const char* name = m_progress.musicNames[camp];
        const auto found = IsTerminated(name, sizeof m_progress.musicNames[camp])
                               ? std::find(m_userMusicNames.begin(), m_userMusicNames.end(), name)
                               : m_userMusicNames.end();
        record.music = found != m_userMusicNames.end()
                           ? static_cast<uint8_t>(50 + (found - m_userMusicNames.begin()))
                           : 0;
    }
    m_events.Swap(saved.events);
    m_briefingPictures.Swap(saved.briefingPictures);
    GetHistory().Swap(saved.history);
}

// ---- Preview and extensions ---------------------------------------------------------------

int KVWCGame::ReadSavePreview(const char* path, KVWCSavePreview& preview, int network)
{
    if (!FileExists(path)) {
        return 0;
    }
    try {
        zkCFile file(path, FILE_MODE_READ);
        uint8_t magic[kMagicSize];
        file.ReadExact(magic, sizeof magic);
        if (CheckSaveMagic(magic, network) != 1) {
            return 0;
        }
        const int32_t campaignSize = ReadRecordSize(file);
        if (preview.campaignBlock != nullptr) {
            ReadStoredRecord(file, campaignSize, preview.campaignBlock, kCampaignBlockSize);
        } else {
            SkipBytes(file, static_cast<uint32_t>(campaignSize));
        }
        SkipBytes(file, static_cast<uint32_t>(ReadRecordSize(file)));
        KVWCGameProgress progress{};
        progress.Load(file);
        if (preview.progress != nullptr) {
            *preview.progress = progress;
        }
        KVWCMapHeader header{};
        ReadSizedBlock(file, header);
        const int32_t pictureSize = ReadInt32(file);
        if (pictureSize < 0) {
            ThrowBadRecord();
        }
        SkipBytes(file, static_cast<uint32_t>(pictureSize));
        if (preview.mapHeader != nullptr) {
            *preview.mapHeader = header;
        }
        const int32_t campSize = ReadRecordSize(file);
        preview.campsTakingPart = preview.campsInPlay = 0;
        for (int c = 0; c < kCampCount; ++c) {
            KVWCCamp camp{};
            ReadStoredRecord(file, campSize, &camp, sizeof camp);
            if (camp.participation != PARTICIPATION_NONE) {
                ++preview.campsTakingPart;
                preview.campsInPlay += camp.inPlay == 1 ? 1 : 0;
            }
        }
        SkipBytes(file, static_cast<uint32_t>(ReadRecordSize(file)));
        SkipBytes(file, static_cast<uint32_t>(ReadRecordSize(file)));
        if (preview.mapHeader == nullptr) {
            return 1;
        }
        if (!header.HasValidSize()) {
            ThrowBadRecord();
        }
        const int width = header.width;
        const int hexes = width * header.height;
        preview.cells.assign(static_cast<size_t>(hexes), KVWCPreviewCell{});
        const int32_t cellSize = ReadRecordSize(file);
        for (KVWCPreviewCell& out : preview.cells) {
            KVWCTerrainCell cell{};
            ReadStoredRecord(file, cellSize, &cell, sizeof cell);
            out.terrain = cell.terrain;
            out.roadShape = cell.roadShape;
            out.road = cell.road;
            out.river = static_cast<uint8_t>(cell.river & 0xFF);
        }
        KVWCRandomPool::Skip(file);
        std::vector<KVWCBuilding> buildings;
        ReadVector(file, buildings, hexes);
        for (const KVWCBuilding& building : buildings) {
            if (building.column >= 0 && building.row >= 0 && building.column < width &&
                building.row < header.height) {
                preview.cells[building.column + building.row * width].owner = building.owner;
            }
        }
        return 1;
    } catch (zkCError* error) {
        zkReportError(error, g_app.GetMainWindowHandle());
        return 0;
    }
}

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
    return kind == 1 ? "g7c" : (kind == 2 ? "g7s" : "g7n");
}
