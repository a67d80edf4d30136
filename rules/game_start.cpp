/// @file
/// Starting a game (a new one from its set-up, or a loaded one where it stopped) and clearing it.
#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/game_thread.h"

namespace {

/// How long game clear waits for the game thread. Every wait of the thread ends when the game is
/// abandoned, so it ends at once unless a computer turn is in the middle of a long step.
constexpr DWORD kGameThreadJoinMs = 5000;

bool IsActiveCamp(const KVWCGame& game, int camp)
{
    // The range test comes first, so GetCamp is not asked for a number such as -1 or the
    // civilians.
    return IsCamp(camp) && game.GetCamp(camp).IsInPlay();
}

/// The game id of the local time @p t: YYYYMMDDhhmmss as a decimal number.
uint64_t GameIdOf(const SYSTEMTIME& t)
{
    // Two decimal digits for each field below the year: 09:05:07 ends the id in 090507. The 14
    // digits need 64 bits. Milliseconds are left out, so two games started within one second get
    // the same id.
    return static_cast<uint64_t>(t.wYear) * 10000000000ull +
           static_cast<uint64_t>(t.wMonth) * 100000000ull +
           static_cast<uint64_t>(t.wDay) * 1000000ull + static_cast<uint64_t>(t.wHour) * 10000ull +
           static_cast<uint64_t>(t.wMinute) * 100ull + t.wSecond;
}

} // namespace

// The state is prepared and the game marked as in progress before a thread is started, because the
// new thread works on that state at once. A thread that has not finished is kept and no second one
// is started.
void KVWCGame::StartGame()
{
    PrepareGameStart();
    SetGameInProgress(true);
    // IsFinished is tested before the endless wait, so a thread that is still running is not
    // waited for here.
    if (m_gameThread != nullptr && m_gameThread->IsFinished() && m_gameThread->Wait(INFINITE)) {
        // The last game's thread ended by itself: this game gets a thread of its own.
        delete m_gameThread;
        m_gameThread = nullptr;
    }
    if (m_gameThread == nullptr) {
        m_gameThread = new KVWCGameThread;
        // When the thread cannot start, the null pointer lets a later StartGame try again.
        if (m_gameThread->Start() == nullptr) {
            delete m_gameThread;
            m_gameThread = nullptr;
            m_running = 0;
        }
    }
}

// Turn 0 tells a new game from a loaded one. Only a new game gets an id and has its map fitted to
// the camps in play; doing that to a loaded game would overwrite its id and its initial counts.
void KVWCGame::PrepareGameStart()
{
    nextMapRequest = NextMapRequest{};
    ClearCampDistances();
    RecordDestroyingCamp(-1);
    m_repaintGrid.reset();
    GetRepaintGrid().SetAll();
    m_nextTroopCursor = -1;
    m_nextBuildingCursor = -1;

    KVWCGameProgress& progress = GetProgress();
    if (progress.turn > 0) {
        // A loaded game: the map shows a person's view when a person plays.
        if (!IsCamp(progress.displayedCamp) || !IsHumanCamp(progress.displayedCamp)) {
            const int from = IsCamp(progress.displayedCamp) ? progress.displayedCamp : 0;
            // The search goes round from the camp after the shown one and ends with that camp
            // itself: with 8 camps and from 6 it tries 7, 0, 1 and so on up to 6. When no person
            // is in play, the view stays as it was.
            for (int step = 1; step <= kCampCount; ++step) {
                const int camp = (from + step) % kCampCount;
                if (IsActiveCamp(*this, camp) && IsHumanCamp(camp)) {
                    progress.displayedCamp = static_cast<int8_t>(camp);
                    break;
                }
            }
        }
        if (IsCamp(progress.actingCamp)) {
            UpdateSupplyConnections(progress.actingCamp);
        }
    } else {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        m_gameId = GameIdOf(now);
        // The order of these steps matters: absent camps go first, so that the capitals, the goals
        // and the initial counts are worked out from the troops and buildings that remain.
        RemoveAbsentCamps();
        for (int camp = 0; camp < kCampCount; ++camp) {
            if (IsActiveCamp(*this, camp)) {
                UpdateCapital(camp);
            }
        }
        ApplyScenarioOptions();
        progress.CountInitialTroops();
        progress.RecordInitialCampMasks();
    }

    thinkInterrupt = 0;
    for (int camp = 0; camp <= OWNER_CIVILIAN; ++camp) {
        BuildCampTroopOrder(camp, 0, false);
    }
    ResetDestroyedOrders();
    m_delegated = 0;
    m_selection.active = 0;
    m_selection.groupRoute = 0;
    m_selection.groupFollow = 0;
    m_selection.groupTroops.clear();
}

// Empties the troop arrays of the camps not in play, then removes what still refers to them: stack
// and waiting slots, buildings and stationed troops. One bit of a byte stands for each camp; with
// camps 2 and 5 absent the mask is 36.
void KVWCGame::RemoveAbsentCamps()
{
    uint8_t removed = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (IsActiveCamp(*this, camp)) {
            continue;
        }
        removed = static_cast<uint8_t>(removed | (1u << camp));
        std::fill_n(m_troops[camp].get(), kTroopArraySize, KVWCTroop{});
        m_troopCounts[camp] = 0;
    }
    if (removed == 0) {
        return;
    }
    // Stored owners are the camp plus 1, so callers pass -1 for "nobody"; IsCamp must reject it
    // before it is used as a shift count.
    const auto isRemoved = [removed](int camp) { return IsCamp(camp) && (removed >> camp) & 1; };
    const int width = GetMapWidth();
    const int height = GetMapHeight();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
            for (int n = 0; n < kStackSlots; ++n) {
                int owner = 0;
                int camp = 0;
                if (DecodeStoredOwner(cell.stackOwner[n], owner, camp) && isRemoved(camp)) {
                    // Owner and index are cleared together; the troop they named was blanked
                    // above.
                    cell.stackOwner[n] = cell.stackIndex[n] = 0;
                }
                if (DecodeStoredOwner(cell.waitingOwner[n], owner, camp) && isRemoved(camp)) {
                    cell.waitingOwner[n] = cell.waitingIndex[n] = 0;
                }
            }
            KVWCTerrainCell& terrain = GetTerrainCell(column, row);
            if (isRemoved(terrain.territory - 1)) {
                terrain.ClearDirectionNibbles();
            }
        }
    }
    const KVWCTerrain* substitute = GetTerrain(TERRAIN_BIG_CITY);
    for (KVWCBuilding& building : m_buildings) {
        if (isRemoved(building.owner - 1)) {
            building.owner = 0;
            const KVWCTerrain* kind = GetTerrain(building.kind);
            // A capital without its camp becomes a big city. If that terrain is not defined, the
            // building only loses its owner.
            if (kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL && substitute != nullptr) {
                building.kind = TERRAIN_BIG_CITY;
                building.damage = substitute->valueA;
                building.captureDurability = substitute->valueC;
                // The hex repeats the kind of its building, so both are changed together.
                KVWCTerrainCell& cell = GetTerrainCell(building.column, building.row);
                cell.terrain = TERRAIN_BIG_CITY;
                cell.roadShape = substitute->durability;
            }
            // Nobody may stay in a building that nobody owns.
            for (KVWCStationedSlot& slot : building.stationed) {
                // Troops of removed camps are already blank and only their slot is emptied. A
                // troop of a remaining camp still exists and must be deleted with its cargo.
                if (slot.camp != 0 && !isRemoved(slot.camp - 1)) {
                    DeleteTroopRecursive(slot.camp - 1, slot.index);
                }
                slot = KVWCStationedSlot{};
            }
            continue;
        }
        for (KVWCStationedSlot& slot : building.stationed) {
            if (slot.camp == 0) {
                continue;
            }
            const int camp = slot.camp - 1;
            if (isRemoved(camp)) {
                // In a building that has an owner only the owner's friends stay. The test for
                // owner 0 also keeps -1 from reaching IsFriendlyCamp.
                slot = KVWCStationedSlot{};
            } else if (building.owner != 0 && !IsFriendlyCamp(camp, building.owner - 1)) {
                DeleteTroopRecursive(camp, slot.index);
                slot = KVWCStationedSlot{};
            }
        }
    }
    // Comes last because it needs the final owners.
    RebuildTerritoryBorders();
}

// Removes the marks on labels and troops that no goal uses. The goals of all camps in play are
// collected first, since one camp's goal can concern the troops of another; only then is it known
// which marks can go.
void KVWCGame::ApplyScenarioOptions()
{
    bool labelGoal = false;
    bool protectedGoal = false;
    bool civilianGoal = false;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = GetCamp(camp);
        if (!record.IsInPlay()) {
            continue;
        }
        labelGoal = labelGoal || record.GetGoal(CAMP_GOAL_LABELS) != 0;
        protectedGoal = protectedGoal || record.GetGoal(CAMP_GOAL_PROTECTED) != 0;
        // The civilians' own troops keep their mark only if one camp has both the civilian goal
        // and this flag.
        civilianGoal = civilianGoal || (record.GetGoal(CAMP_GOAL_CIVILIANS) != 0 &&
                                        (record.GetGoal(CAMP_GOAL_FLAGS) & CAMP_GOAL_SIDE8) != 0);
    }
    if (!labelGoal) {
        for (int i = 0; i < KVWCMapLabelTable::kCapacity; ++i) {
            m_labels.Get(i).victoryTarget = 0;
        }
    }
    const auto clearMarks = [this](int side, uint8_t marks) {
        for (int i = 0; i < GetTroopCount(side); ++i) {
            KVWCTroop& troop = GetTroop(side, i);
            troop.civilianBits = static_cast<uint8_t>(troop.civilianBits & ~marks);
        }
    };
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = GetCamp(camp);
        if (!record.IsInPlay()) {
            continue;
        }
        // The protected mark goes from all camps or from none, while the civilian mark below
        // depends on the goal of the troop's own camp.
        if (!protectedGoal) {
            clearMarks(camp, TROOP_MARK_PROTECTED);
        }
        if (record.GetGoal(CAMP_GOAL_CIVILIANS) == 0) {
            clearMarks(camp, TROOP_MARK_CIVILIANS);
        }
    }
    if (!civilianGoal) {
        clearMarks(OWNER_CIVILIAN, TROOP_MARK_CIVILIANS);
    }
}

// Returns false when the game thread did not end in time. The game is then not emptied, since the
// thread may still be using its tables; the caller can try again.
bool KVWCGame::ClearGame()
{
    layerMasks[0] = 255;
    layerMasks[1] = 255;
    if (!StopGameThread(kGameThreadJoinMs)) {
        return false;
    }
    EmptyGame();
    return true;
}

// The waits are released before the join, because a thread blocked in one of them could not end.
// After a timeout the thread object is kept: its code is still running in it, so it may be deleted
// only after a successful wait.
bool KVWCGame::StopGameThread(DWORD bound)
{
    ReleaseAllWaits();
    m_running = 0;
    m_delegated = 0;
    m_phaseWaits[0] = 0;
    m_uiWaits[0] = 0;
    if (m_gameThread == nullptr) {
        return true;
    }
    if (!m_gameThread->Wait(bound)) {
        return false;
    }
    delete m_gameThread;
    m_gameThread = nullptr;
    return true;
}

// To be called only when no game thread is running, as ClearGame does.
void KVWCGame::EmptyGame()
{
    ClearMapTables();
    ClearCampDistances();
    // Only ownSearch is owned and freed; the other two are plain pointers that are forgotten here.
    m_selection.ownSearch.reset();
    m_selection.routeSearch = nullptr;
    m_selection.baseSearch = nullptr;
    m_selection.active = 0;
    ReleaseSightMaps();
    ClearGameRanges();
    m_mapInfo.FreePicture();
}
