/// @file
/// Game-state object: construction, set-up order, teardown and the object-wide queries.
#include "game/game.h"

#include <atomic>
#include <cstring>

#include "ai/ai_maps.h"
#include "data/data_path.h"
#include "framework/ini.h"
#include "framework/thread.h"
#include "rules/game_thread.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "game/sight_map.h"
#include "game/widget_services.h"
#include "ui/hex_popup.h"

namespace {

/// Program-wide: read by the run routine after the game object is gone.
std::atomic<bool> s_restartRequested{false};

} // namespace

// Sets the game-state object up, tears it down and answers whether a person may act. Initialize
// runs its steps in an order later ones depend on, and the destructor ends the game thread before
// it frees anything. The running flag and the wait flags link the rest: ClearHandOverState resets
// them, AbortWaits releases the waits behind them, and the input queries read them. The restart
// request lives outside the object so that it outlasts it.
KVWCGame::KVWCGame() = default;

KVWCGame::~KVWCGame()
{
    // The game thread uses everything below: it is released and joined before anything goes.
    StopGameThread(INFINITE);
    m_aiMaps.reset();
    m_windowLink.reset();
    m_art.DeleteBitmaps();
    KVWCHexPopup::FreeArrowBitmap();

    if (m_settingsLoaded) {
        WriteEnvironmentSettings(settings, mapView, IsSimpleMode());
        if (s_restartRequested) {
            // Stores the opposite of the running mode, which ReadModeSetting picks up at the next
            // start: a restart asked for in simple mode writes false.
            zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(!IsSimpleMode());
        }
    }
    m_art.DeleteFonts();
}

void KVWCGame::Initialize()
{
    // The mode comes first because LoadMasterData and ReadSettings branch on it or pass it on.
    ReadModeSetting();
    CreateWindowLink();
    AllocateGrids();
    m_aiMaps = std::make_unique<KVWCAiMaps>();
    ClearGameBlocks();
    AllocateCarryOver();
    CreateHistory();
    ClearPerGameState();
    AllocateTroopArrays();
    // Must precede LoadMasterData, whose LoadMyTroops fills the list allocated here.
    AllocateTroopLists();
    m_art.CreateFonts();
    LoadMasterData();
    // The custom colours before the pictures that are drawn in them.
    {
        std::string folder;
        BuildDataPath(folder, "", DATA_PATH_BASE);
        m_customColours->Load(folder);
    }
    // The shared bitmaps; a missing one ends the start.
    m_art.LoadBitmaps();
    BuildBuildingStrip();
    BuildUnitStrip();
    RegisterWidgetServices();
    KVWCHexPopup::LoadArrowBitmap();
    ReadSettings();
    ResetDisplay();
    ListUserMusic();
    m_worldMode = 0;
}

void KVWCGame::ReadModeSetting()
{
    m_simpleMode = zkCIniEntry(kEnvironmentSection, "SimpleMode").ReadBool(false) ? 1 : 0;
    // The flag is static, so without this a game object made later in the same process would
    // inherit an old request.
    s_restartRequested = false;
}

void KVWCGame::CreateWindowLink()
{
    m_windowLink = std::make_unique<uint32_t[]>(3);
    m_gameThread = nullptr;
    CreateHandOverEvents();
}

void KVWCGame::AllocateGrids()
{
    // Contents are set when a game starts; zeroed here so that no stale bytes are ever read.
    m_terrainGrid.reset(new KVWCTerrainCell[kMaxMapHexes]());
    m_occupancyGrid.reset(new KVWCOccupancyCell[kMaxMapHexes]());
    m_markGrid.reset(new uint16_t[kMaxMapHexes]());
}

void KVWCGame::ClearGameBlocks()
{
    // The sizeof covers the whole block only because these members are embedded arrays; for a
    // pointer it would give the pointer's size.
    std::memset(m_scenarioInfo, 0, sizeof m_scenarioInfo);
    std::memset(m_perGameBlock, 0, sizeof m_perGameBlock);
    std::memset(m_campaignBlock, 0, sizeof m_campaignBlock);
}

void KVWCGame::AllocateCarryOver()
{
    m_carryOver.reset(new KVWCTroop[kTroopArraySize]());
    m_carryOverCount = 0;
}

void KVWCGame::AllocateTroopArrays()
{
    for (int i = 0; i < kFirstTroopArrays; ++i) {
        // Each array gets its full size at once, so the count beside it tells how many leading
        // records matter, not how many fit.
        m_troops[i].reset(new KVWCTroop[kTroopArraySize]());
        m_troopCounts[i] = 0;
    }
    for (int i = 0; i < kSecondTroopArrays; ++i) {
        m_secondTroops[i].reset(new KVWCTroop[kTroopArraySize]());
        m_secondCounts[i] = 0;
    }
}

void KVWCGame::AllocateTroopLists()
{
    for (auto& list : m_destroyed) {
        list.reset(new KVWCDestroyedTroop[kDestroyedTroopsPerCamp]());
    }
    m_destroyedCursor = 0;
    m_myTroops.reset(new KVWCMyTroop[kMyTroopStorage]());
}

void KVWCGame::ClearPerGameState()
{
    ClearHandOverState();
    ReleaseSightMaps();
}

void KVWCGame::ClearHandOverState()
{
    m_running = 0;
    for (uint8_t& wait : m_phaseWaits) {
        wait = 0;
    }
    m_phaseWaitValue = 0;
    for (uint8_t& wait : m_uiWaits) {
        wait = 0;
    }
}

void KVWCGame::LoadMasterData()
{
    SetSimpleCatalogue(IsSimpleMode());
    LoadTerrainData();
    LoadArmamentData(0);
    // The second armament and weapon loads, with argument 1, run in normal mode only; simple mode
    // stops at argument 0.
    if (!IsSimpleMode()) {
        LoadArmamentData(1);
    }
    LoadWeaponData(0);
    if (!IsSimpleMode()) {
        LoadWeaponData(1);
    }
    LoadProductTypes();
    LoadUserProductTypes();
    LoadRulePresets();
    LoadRatioPresets();
    LoadAnthemList();
    LoadMyTroops();
    m_worldRoster.Load(DataPath("worldtroop.dat", DATA_PATH_BASE));
}

void KVWCGame::ReadSettings()
{
    ReadEnvironmentSettings(settings, mapView, IsSimpleMode());
    m_settingsLoaded = true;
}

void KVWCGame::ResetDisplay()
{
    // Runs after ReadSettings and so has the last word: the mapView switches set here start at
    // these values whatever was read before.
    zoomLevel = 1;
    mapView.background = 0;
    mapView.overlay = 0;
    layerMasks[0] = layerMasks[1] = 0xff;
    displayMasks[0] = displayMasks[1] = 7;
    mapView.sideMarks = 1;
    mapView.fifth = 1;
    dialogByte = 1;
}

void KVWCGame::RequestRestart()
{
    s_restartRequested = true;
}

bool KVWCGame::IsRestartRequested()
{
    return s_restartRequested;
}

uint8_t KVWCGame::AbortWaits()
{
    // The waits are released before the flags are cleared, but the thread is not joined. A result
    // of 0 means it is still running, so the caller may not yet free what it uses.
    ReleaseAllWaits();
    ClearHandOverState();
    return IsGameThreadFinished() ? 1 : 0;
}

bool KVWCGame::IsGameThreadFinished() const
{
    return m_gameThread == nullptr || m_gameThread->IsFinished();
}

bool KVWCGame::IsInputAllowed() const
{
    if (m_running != 1) {
        return true;
    }
    // While the game thread waits for a person's phase, only a running command or target marking
    // blocks input. Otherwise input needs both a question from the computer player and the thread
    // already waiting for its answer; one flag alone is not enough.
    if (m_phaseWaits[0] != 0) {
        return m_commandRunning == 0 && m_targetMarks == 0;
    }
    return m_uiWaits[0] != 0 && m_uiWaits[1] != 0;
}

bool KVWCGame::IsUserTurn() const
{
    // The running test is needed here because IsInputAllowed answers true when no game runs, and
    // that is nobody's turn.
    if (m_running != 1 || m_dialogPause == 1) {
        return false;
    }
    return IsInputAllowed();
}

bool KVWCGame::IsPhaseNoticeOn(int phase) const
{
    const char* key = GetPhaseNoticeKey(phase);
    // A phase without a key gives false, while a key with no stored value counts as on. The entry
    // is read at every call, so a changed setting applies at once.
    return key != nullptr && zkCIniEntry(kEnvironmentSection, key).ReadBool(true);
}
