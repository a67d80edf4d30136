/// @file
/// Campaign set-up (the first map, the next map after checking the campaign file), the map
/// buffers, and who the person's camp is and whether it has won.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/campaign_file.h"
#include "data/scenario_catalogue.h"
#include "framework/app.h"
#include "framework/message_box.h"
#include "game/campaign_block.h"
#include "game/game.h"
#include "rules/window_requests.h"

namespace {

// The game keeps the block as raw bytes and views them in place, so writes through the reference
// change the saved state directly. The structure is packed and may therefore start at any byte
// address.
KVWCCampaignBlock& BlockOf(uint8_t* bytes)
{
    return *reinterpret_cast<KVWCCampaignBlock*>(bytes);
}

const KVWCCampaignBlock& BlockOf(const uint8_t* bytes)
{
    return *reinterpret_cast<const KVWCCampaignBlock*>(bytes);
}

/// The last-write time of @p path; false when the file cannot be found.
bool LastWriteTime(const char* path, uint32_t& low, uint32_t& high)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A directory of that name counts as not found. On failure low and high keep the values they
    // had.
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    low = data.ftLastWriteTime.dwLowDateTime;
    high = data.ftLastWriteTime.dwHighDateTime;
    return true;
}

// Zeroing the whole field first leaves no remains of a longer earlier path, and copying at most
// size - 1 bytes keeps the final NUL: a field of 260 bytes takes 259 characters. The size must be
// at least 1.
void CopyPath(char* destination, size_t size, const char* path)
{
    std::memset(destination, 0, size);
    std::memcpy(destination, path, strnlen(path, size - 1));
}

// Results from 1 to 99 are wins. 0 and 100 are neither won nor eliminated, and values above 100
// mean eliminated.
bool HasWon(const KVWCCamp& camp)
{
    return camp.status >= 1 && camp.status <= 99;
}

} // namespace

// Empties what belongs to a single map. The campaign block is left alone, because NextCampaignMap
// reads the path and file time from it right after this call.
void KVWCGame::ClearMapBuffers()
{
    viewColumn = viewRow = 0;
    std::memset(m_scenarioInfo, 0, sizeof m_scenarioInfo);
    std::fill_n(m_terrainGrid.get(), kMaxMapHexes, KVWCTerrainCell{});
    std::fill_n(m_occupancyGrid.get(), kMaxMapHexes, KVWCOccupancyCell{});
    std::fill_n(m_markGrid.get(), kMaxMapHexes, uint16_t{0});
    for (std::vector<uint8_t>& picture : m_mapWorkPictures) {
        picture.clear();
        picture.shrink_to_fit();
    }
    m_randomPool.Clear();
    ClearMapTables();
    m_progress.Init();
    m_victoryFlags = 0;
    std::fill(std::begin(m_deliveryCounts), std::end(m_deliveryCounts), uint8_t{0});
    ClearHistory();
    ClearCampDistances();
}

// The troop arrays stay allocated and are overwritten with empty records. Each count is set to 0
// together with its array, so that loops over the count and searches over the array agree.
void KVWCGame::ClearMapTables()
{
    m_turnStats.clear();
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        std::fill_n(m_troops[owner].get(), kTroopArraySize, KVWCTroop{});
        m_troopCounts[owner] = 0;
    }
    for (auto& list : m_destroyed) {
        std::fill_n(list.get(), kDestroyedTroopsPerCamp, KVWCDestroyedTroop{});
    }
    for (int owner = 0; owner < kSecondTroopArrays; ++owner) {
        std::fill_n(m_secondTroops[owner].get(), kTroopArraySize, KVWCTroop{});
        m_secondCounts[owner] = 0;
    }
    // No buildings or markers either, so that nothing points into the grids.
    m_buildings.clear();
    m_fortifications.clear();
    m_roadMarkers.clear();
    m_labels.Clear();
    m_events.Clear();
    m_briefingPictures.Clear();
}

void KVWCGame::ClearCampaignBlock()
{
    std::memset(m_campaignBlock, 0, sizeof m_campaignBlock);
}

// The person's camp is the lowest-numbered camp that is in play and human. Without one the block
// keeps the camp and limit it already holds. The camp records must be set up before this call.
void KVWCGame::InitCampaignCamp()
{
    KVWCCampaignBlock& block = BlockOf(m_campaignBlock);
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = m_camps[camp];
        if (record.IsInPlay() && IsHumanCamp(camp)) {
            block.personCamp = static_cast<uint8_t>(camp);
            block.troopLimit = record.troopLimit;
            break;
        }
    }
    m_carryOverCount = 0;
    std::fill_n(m_carryOver.get(), kTroopArraySize, KVWCTroop{});
}

// Returns 1 once the first map is set up, else 0. The campaign block in use is replaced after the
// last step that can fail, so a failed start leaves that block as it was.
int KVWCGame::StartCampaign(const char* path)
{
    // The block is prepared beside the game and taken only when the first map is set up.
    std::vector<uint8_t> bytes(sizeof(KVWCCampaignBlock), 0);
    KVWCCampaignBlock& block = BlockOf(bytes.data());
    KVWCCampaignMapSet set;
    // The map set points at the information bytes inside the new block, so what is stored through
    // it needs no further copy.
    set.info = block.info;
    KVWCCampaignFile reader(&set);
    if (reader.Read(path) != 1) {
        return 0;
    }
    block.flag = 1;
    block.mapNumber = 1;
    CopyPath(block.path, sizeof block.path, path);
    // NextCampaignMap compares this time with the file's before it loads another map.
    LastWriteTime(path, block.timeLow, block.timeHigh);

    std::vector<uint8_t> image;
    // Map images are counted from 0 here, while mapNumber in the block counts from 1.
    if (!ReadCampaignMapImage(path, 0, image) ||
        SetUpFromMemory(image.data(), static_cast<uint32_t>(image.size())) != 1) {
        return 0;
    }
    // This copy has to come before InitCampaignCamp, which writes the person's camp and troop
    // limit into m_campaignBlock. In the other order the zeros of the prepared block would
    // overwrite them.
    std::memcpy(m_campaignBlock, bytes.data(), sizeof m_campaignBlock);
    CopyPath(m_progress.sourcePath, sizeof m_progress.sourcePath, path);
    m_progress.campaignMapIndex = 0;
    InitCampaignCamp();
    return 1;
}

// The old map is cleared before anything is checked, so a return of 0 leaves no map to go back to.
int KVWCGame::NextCampaignMap()
{
    ClearMapBuffers();
    KVWCCampaignBlock& block = BlockOf(m_campaignBlock);
    // The buffer is one byte longer than the stored field, so the text ends in a NUL even when all
    // 260 bytes are filled.
    char path[sizeof block.path + 1] = {};
    std::memcpy(path, block.path, sizeof block.path);
    uint32_t low = 0;
    uint32_t high = 0;
    // Both halves of the time must match. A campaign file rewritten since the start stops the
    // campaign just as a deleted one does, with the same message.
    if (!LastWriteTime(path, low, high) || low != block.timeLow || high != block.timeHigh) {
        const std::string text =
            std::string("キャンペーンマップファイルが存在しないため、中止します。\n") + path;
        zkMessageBox(g_app.GetMainWindowHandle(), text.c_str(), "中止", MB_OK);
        return 0;
    }
    // The request counts maps from 0: index 2 loads the third image and is stored below as map
    // number 3.
    const int index = nextMapRequest.index;
    std::vector<uint8_t> image;
    if (index < 0 || index >= kCampaignMapCount || !ReadCampaignMapImage(path, index, image) ||
        SetUpFromMemory(image.data(), static_cast<uint32_t>(image.size())) != 1) {
        return 0;
    }
    block.mapNumber = static_cast<uint8_t>(index + 1);
    CopyPath(m_progress.sourcePath, sizeof m_progress.sourcePath, path);
    m_progress.campaignMapIndex = static_cast<uint16_t>(index);
    if (nextMapRequest.clearFlag == 1) {
        m_progress.RequestClearResult(nextMapRequest.scenarioId, nextMapRequest.mapNumber);
    }
    // The person reads the new map's briefing (or its settings) before it starts.
    GetWindowRequests().ShowMapBriefing();
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = m_camps[camp];
        const size_t slot = record.music;
        // A music value of 50 or more names user music, so 52 takes m_userMusicNames[2]. The test
        // against 50 must come first, because the unsigned subtraction would wrap for smaller
        // values. Entries past the end of the list leave the name unset.
        if (record.inPlay == 1 && slot >= 50 && slot - 50 < m_userMusicNames.size()) {
            CopyPath(m_progress.musicNames[camp], sizeof m_progress.musicNames[camp],
                     m_userMusicNames[slot - 50].c_str());
        }
    }
    // The game thread that asked for the map plays it on: the start without a new thread.
    PrepareGameStart();
    SetGameInProgress(true);
    return 1;
}

// ---- Person camp and results ----------------------------------------------------------------

int KVWCGame::GetPersonCamp() const
{
    // A campaign fixes the person's camp for its whole run, so neither the acting camp nor the
    // results are looked at.
    if (IsCampaignGame()) {
        return BlockOf(m_campaignBlock).personCamp;
    }
    // Outside a campaign a human camp whose turn it is comes before any result.
    if (m_progress.actingCamp < kCampCount && IsHumanCamp(m_progress.actingCamp)) {
        return m_progress.actingCamp;
    }
    // A won person camp before an active one, an active one before an eliminated one, and
    // without person camps the first camp that takes part.
    int active = -1;
    int eliminated = -1;
    int any = -1;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = m_camps[camp];
        if (record.participation == PARTICIPATION_NONE) {
            continue;
        }
        any = any < 0 ? camp : any;
        if (!IsHumanCamp(camp)) {
            continue;
        }
        if (HasWon(record)) {
            return camp;
        }
        // The first match is kept while the search goes on, since a later human camp may have won.
        // With camp 1 at status 111 and camp 4 at status 0 the answer is 4. With camp 1 at status
        // 0 and camp 4 at status 3 it is also 4, returned at once.
        if (active < 0 && (record.status == 0 || record.status == 100)) {
            active = camp;
        }
        if (eliminated < 0 && record.status > 100) {
            eliminated = camp;
        }
    }
    // The result is -1 when no camp takes part, so callers must test it before using it as an
    // index.
    return active >= 0 ? active : (eliminated >= 0 ? eliminated : any);
}

bool KVWCGame::AnyPersonCampWon() const
{
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (IsHumanCamp(camp) && m_camps[camp].inPlay == 1 && HasWon(m_camps[camp])) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::AnyPersonCampActive() const
{
    for (int camp = 0; camp < kCampCount; ++camp) {
        // The limit of 101 lets won camps through as well: status 3 counts as active here, status
        // 111 does not.
        if (IsHumanCamp(camp) && m_camps[camp].inPlay == 1 && m_camps[camp].status < 101) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::CampaignPersonWon() const
{
    const int camp = BlockOf(m_campaignBlock).personCamp;
    // The camp is a byte from the saved block and may hold up to 255, so it is checked before it
    // is used as an index.
    if (camp >= kCampCount) {
        return false;
    }
    const KVWCCamp& record = m_camps[camp];
    return record.IsInPlay() && HasWon(record);
}

// This is not the opposite of CampaignPersonWon. A camp in play with status 0 has neither won nor
// lost, one that has left play counts as lost whatever its status, and one that does not take part
// is not lost.
bool KVWCGame::CampaignPersonLost() const
{
    const int camp = BlockOf(m_campaignBlock).personCamp;
    if (camp >= kCampCount) {
        return false;
    }
    const KVWCCamp& record = m_camps[camp];
    return record.participation != PARTICIPATION_NONE &&
           (record.status >= 101 || record.inPlay != 1);
}

bool KVWCGame::PersonCampWon() const
{
    if (IsCampaignGame()) {
        return CampaignPersonWon();
    }
    const int camp = GetPersonCamp();
    return camp >= 0 && HasWon(m_camps[camp]);
}

// Does nothing unless a clear result was requested for this map. The grade is stored plus 1, so
// grade 0 is written as 1.
void KVWCGame::StoreClearResult()
{
    if (m_progress.clearRequested != 1) {
        return;
    }
    const int camp = IsCampaignGame() ? BlockOf(m_campaignBlock).personCamp : GetPersonCamp();
    KVWCEvaluation record;
    m_progress.Evaluate(record, camp);
    if (record.finalGrade < 0) {
        return; // no person camp won: the record is all 0xFF
    }
    StoreClearRecord(IsWorldMode(), m_progress.clearScenarioId, m_progress.clearMapNumber,
                     record.finalGrade + 1, GetDataFolder());
}

int KVWCGame::CountProtectedTroops(int side) const
{
    if (side < 0 || side >= kFirstTroopArrays) {
        return 0;
    }
    int count = 0;
    for (int i = 0; i < GetTroopCount(side); ++i) {
        const KVWCTroop& troop = GetTroop(side, i);
        // Either bit 0 or bit 2 of civilianBits is enough: a value of 4 counts, a value of 2 does
        // not.
        count += troop.IsUsed() && (troop.civilianBits & 0x05) != 0 ? 1 : 0;
    }
    return count;
}
