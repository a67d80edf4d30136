/// @file
/// The game-state object: everything about the running game program's world, from the master
/// tables to the hand-over state between the game thread and the windows. One instance, owned by
/// the application object and reached as g_game.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_side.h"
#include "data/hex.h"
#include "data/master_data.h"
#include "framework/app.h"
#include "game/building.h"
#include "game/camp.h"
#include "game/cells.h"
#include "game/map_info.h"
#include "game/my_troop.h"
#include "game/picture_tables.h"
#include "game/progress.h"
#include "game/random_pool.h"
#include "game/settings.h"
#include "game/troop.h"
#include "game/world_troop_roster.h"
#include "data/custom_colour_table.h"
#include "game/shared_art.h"
#include "game/turn_stats.h"
#include "rules/engagement.h"
#include "rules/selection.h"

class zkCEvent;
class zkCFile;
class zkCThread;
class KVWCAiMaps;
struct KVWCSavePreview;
struct KVWCSupplyCalc;
struct KVWCSaveBlock;
struct KVWCSavedGame;
struct KVWCScenarioContents;
class KVWCScenarioLoad;
class KVWCAreaCoverageMap;
class KVWCCoverageMap;
class KVWCHistory;
struct KVWCHistoryEntry;
class KVWCMapBitGrid;
class KVWCRouteSearch;
class KVWCSightMap;
class KVWCSupplyNetwork;
class KVWCWindowRequests;
class KVWCGameThread;

/// The master data (terrain, armaments, weapons, production types, rule and ratio presets,
/// anthems) and the current rule block come from KVWCMasterData; the set-up loads them.
class KVWCGame : public zkCMainObject, public KVWCMasterData {
public:
    /// Builds the embedded tables; allocates nothing else.
    KVWCGame();
    /// Releases everything and writes the settings back to section "Environment".
    ~KVWCGame() override;
    KVWCGame(const KVWCGame&) = delete;
    KVWCGame& operator=(const KVWCGame&) = delete;

    /// The set-up, in its fixed order. Throws the loaders' zkCError objects; the caller reports
    /// the error and ends the start.
    void Initialize();

    /// Asks for the program to start again after the message loop (the switch between normal and
    /// simple mode); the teardown then writes SimpleMode as the other mode.
    static void RequestRestart();
    /// Whether a restart was asked for; the run routine reads it after the game object is gone.
    static bool IsRestartRequested();

    /// Ends every wait between the game thread and the windows. Returns the thread's finished
    /// flag, or 1 without a thread.
    uint8_t AbortWaits();
    /// True when there is no game thread or it has finished.
    bool IsGameThreadFinished() const;
    /// Pixel width of the docked information panel.
    static int GetInfoPanelWidth() { return 216; }
    /// Whether the person may give input now.
    bool IsInputAllowed() const;
    /// Whether it is the person's turn to act.
    bool IsUserTurn() const;
    /// Reads the notice key of @p phase (0-6) now, default on.
    bool IsPhaseNoticeOn(int phase) const;

    bool IsSimpleMode() const { return m_simpleMode == 1; }
    bool IsWorldMode() const { return m_worldMode == 1; }
    void SetWorldMode(bool on) { m_worldMode = on ? 1 : 0; }
    bool IsGameInProgress() const { return m_running == 1; }
    KVWCAiMaps* GetAiMaps() const { return m_aiMaps.get(); }

    /// The preferences of section "Environment", read at set-up; the environment dialog edits them.
    KVWCSettings settings;
    /// The five map view switches.
    KVWCMapView mapView;
    /// Hex size of the map view: 0, 1 or 2 for 16, 32 or 48 pixels.
    int32_t zoomLevel = 1;
    /// Height-layer masks of the map display; the first selects the layers whose sight counts for
    /// the fog.
    uint8_t layerMasks[2] = {0xff, 0xff};
    /// The two 3-bit masks of the map display.
    uint8_t displayMasks[2] = {7, 7};
    /// 1 while no dialog holds the environment; the arms-change and environment dialogs take it
    /// over while they are open.
    uint8_t dialogByte = 1;

    // Fonts and shared bitmaps (loaded once by the set-up, before the map).
    /// Font @p index (KVWCFontIndex) of the face "ＭＳ ゴシック".
    HFONT GetFont(int index) const { return m_art.GetFont(index); }
    /// Shared bitmap @p index (KVWCSharedBitmap), or null when it is not loaded.
    zkCBitmap* GetSharedBitmap(int index) const { return m_art.GetBitmap(index); }

    // ---- Records, grids and tables of the running game -------------------------------------

    /// Camp @p camp (0-7). No range check.
    KVWCCamp& GetCamp(int camp) { return m_camps[camp]; }
    const KVWCCamp& GetCamp(int camp) const { return m_camps[camp]; }
    /// The game's 10 per-camp flag bytes; byte 0 is the civilians' relation mask (bit c: camp c
    /// is friendly with the civilians).
    uint8_t* GetCampFlags() { return m_campFlags; }
    uint8_t GetCivilianRelations() const { return m_campFlags[0]; }
    /// Troop @p index of owner code @p owner: 100 and up the second arrays, 11 the world-troop
    /// roster, every other code the first arrays. No range check.
    KVWCTroop& GetTroop(int owner, int index);
    const KVWCTroop& GetTroop(int owner, int index) const;
    /// Records of owner @p owner's array that are counted (in use or once used); 0 for the
    /// roster. Every array holds kTroopArraySize records.
    int32_t GetTroopCount(int owner) const;
    /// Sets the count, kept within 0-1000.
    void SetTroopCount(int owner, int32_t count);
    /// Finds the array and index of @p troop: the owner code of the array it lies in (0-8,
    /// 11, 100-107). False for a record outside the game's troop arrays (the carry-over array
    /// included, whose records have no owner of their own).
    bool LocateTroop(const KVWCTroop* troop, int& owner, int& index) const;
    /// Calls @p visit (owner, index, depth from 1) for every troop held in the cargo tree of
    /// troop (@p owner, @p index), depth first in slot order, each troop once even when a
    /// corrupt tree names it twice or holds a cycle; @p visit returns false to stop. Cargo slots
    /// naming no used record of the array are skipped.
    void VisitCargoTree(int owner, int index,
                        const std::function<bool(int owner, int index, int depth)>& visit) const;
    /// Building @p i of the vector; the buildings in map order.
    KVWCBuilding& GetBuilding(int i) { return m_buildings[i]; }
    const KVWCBuilding& GetBuilding(int i) const { return m_buildings[i]; }
    int GetBuildingCount() const { return static_cast<int>(m_buildings.size()); }
    std::vector<KVWCBuilding>& GetBuildings() { return m_buildings; }
    /// Entry @p i (0-99) of camp @p camp's destroyed-troop list.
    KVWCDestroyedTroop& GetDestroyedTroop(int camp, int i) { return m_destroyed[camp][i]; }
    /// Enters troop (@p owner, @p index) of a camp 0-7 into its camp's destroyed list: the first
    /// free entry, or, when all 100 are used, the last after dropping the oldest. Other owners
    /// keep no list.
    void AddDestroyedTroop(int owner, int index);
    /// Camp @p camp's destroyed-list order: 100 values (slot << 16) | camp, which the
    /// destroyed-troop window sorts.
    const std::vector<int32_t>& GetDestroyedOrder(int camp) const { return m_destroyedOrder[camp]; }
    /// Every camp's order back to slot order.
    void ResetDestroyedOrders();
    /// Sorts camp @p camp's order by the sort key in force (0 slot, 1 troop number, 2 position,
    /// 3 name; used slots before unused ones), reversed as a whole when descending.
    void SortDestroyedTroops(int camp);
    /// The destroyed-troop window's sort, kept for every camp.
    int destroyedSortKey = 0;
    bool destroyedSortDescending = false;
    /// My-troop entry @p i (0-49).
    KVWCMyTroop& GetMyTroop(int i) { return m_myTroops[i]; }
    /// Carry-over troop @p i (0-999) and the number of carry-over records.
    KVWCTroop& GetCarryOverTroop(int i) { return m_carryOver[i]; }
    int32_t GetCarryOverCount() const { return m_carryOverCount; }
    void SetCarryOverCount(int32_t count) { m_carryOverCount = count; }
    KVWCWorldTroopRoster& GetWorldTroopRoster() { return m_worldRoster; }
    /// Writes the world-troop roster to "worldtroop.dat" (an empty one removes the file).
    bool SaveWorldRoster() const;

    KVWCGameProgress& GetProgress() { return m_progress; }
    const KVWCGameProgress& GetProgress() const { return m_progress; }
    KVWCMapInfo& GetMapInfo() { return m_mapInfo; }
    const KVWCMapInfo& GetMapInfo() const { return m_mapInfo; }
    KVWCMapLabelTable& GetMapLabels() { return m_labels; }
    const KVWCMapLabelTable& GetMapLabels() const { return m_labels; }
    KVWCScenarioEventTable& GetScenarioEvents() { return m_events; }
    KVWCBriefingPictureTable& GetBriefingPictures() { return m_briefingPictures; }
    KVWCRandomPool& GetRandomPool() { return m_randomPool; }
    /// The scenario information block (16063 bytes).
    uint8_t* GetScenarioInfo() { return m_scenarioInfo; }
    /// The campaign block (2762 bytes): byte 0 is 1 in a campaign game.
    uint8_t* GetCampaignBlock() { return m_campaignBlock; }
    const uint8_t* GetCampaignBlock() const { return m_campaignBlock; }
    bool IsCampaignGame() const { return m_campaignBlock[0] == 1; }
    /// The per-game block of game start and production (784 bytes).
    uint8_t* GetPerGameBlock() { return m_perGameBlock; }

    // Grids: allocated for the largest map, indexed column + row × map width.
    int GetMapWidth() const { return m_mapInfo.width; }
    int GetMapHeight() const { return m_mapInfo.height; }
    /// Whether (@p column, @p row) lies on the map.
    bool IsOnMap(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_mapInfo.width && row < m_mapInfo.height;
    }
    /// The cells of a hex on the map. No range check.
    KVWCTerrainCell& GetTerrainCell(int column, int row)
    {
        return m_terrainGrid[column + row * m_mapInfo.width];
    }
    const KVWCTerrainCell& GetTerrainCell(int column, int row) const
    {
        return m_terrainGrid[column + row * m_mapInfo.width];
    }
    KVWCOccupancyCell& GetOccupancyCell(int column, int row)
    {
        return m_occupancyGrid[column + row * m_mapInfo.width];
    }
    const KVWCOccupancyCell& GetOccupancyCell(int column, int row) const
    {
        return m_occupancyGrid[column + row * m_mapInfo.width];
    }
    /// The mark words, one per hex of the grid.
    uint16_t* GetMarkGrid() { return m_markGrid.get(); }

    // Markers built on hexes.
    std::vector<KVWCMarker10>& GetFortifications() { return m_fortifications; }
    std::vector<KVWCMarker12>& GetRoadMarkers() { return m_roadMarkers; }
    /// Index of the first marker at the hex; -1 when none or off the map.
    int FindMarker10(int column, int row) const;
    int FindMarker12(int column, int row) const;
    /// Pillbox fortification @p i (the 10-byte marker).
    KVWCMarker10& GetMarker10(int i) { return m_fortifications[i]; }
    /// Laid road or temporary bridge @p i (the 12-byte marker).
    KVWCMarker12& GetMarker12(int i) { return m_roadMarkers[i]; }
    /// Erases the first marker at the position, keeping the others in order.
    void RemoveMarker10(int column, int row);
    void RemoveMarker12(int column, int row);

    // Stack slots: slot n holds the troop of height layer n.
    /// Decodes stack slot @p n of the hex (0 when stacking is off); false when empty.
    bool GetStackSlot(int column, int row, int n, KVWCStackSlot& out) const;
    /// The same for waiting slot @p n.
    bool GetWaitingSlot(int column, int row, int n, KVWCStackSlot& out) const;
    bool IsStackSlotUsed(int column, int row, int n) const;
    bool IsWaitingSlotUsed(int column, int row, int n) const;
    /// Writes slot @p n (0 when stacking is off) with a stored owner code and index; (0, 0)
    /// empties it.
    void SetStackSlot(int column, int row, int n, int storedOwner, int index);
    /// With production counts on writes the waiting slot, else the stack slot.
    void PlaceInCell(int column, int row, int n, int storedOwner, int index);
    /// Appends every occupied slot (only slot 0 when stacking is off); returns how many.
    int CollectStack(int column, int row, std::vector<KVWCStackSlot>& out) const;
    /// The slots of a hex: one per layer under stacking, else one.
    int CountStackSlots() const;
    /// Calls @p visit with every occupied slot in the order of CollectStack, without a list,
    /// until it returns false; false when stopped.
    template <class Visit> bool ForEachStackSlot(int column, int row, Visit visit) const
    {
        const int slots = CountStackSlots();
        for (int n = 0; n < slots; ++n) {
            KVWCStackSlot slot{};
            if (GetStackSlot(column, row, n, slot) && !visit(slot)) {
                return false;
            }
        }
        return true;
    }
    /// Appends the troops stationed in the hex's building in slot order; returns how many.
    int CollectBuildingTroops(int column, int row, std::vector<KVWCStackSlot>& out) const;
    /// Whether slot @p n holds exactly troop (@p owner, @p index).
    bool IsSlotTroop(int column, int row, int n, int owner, int index) const;
    /// Whether slot @p n is occupied by another troop.
    bool IsSlotOtherTroop(int column, int row, int n, int owner, int index) const;
    /// Word 25 of the hex; 0 off the map.
    int GetCellLabelNumber(int column, int row) const;
    /// The building on the hex (occupancy word 0), null when none or off the map.
    const KVWCBuilding* GetCellBuilding(int column, int row) const;
    /// The neighbour across @p side, (-1, -1) off the map.
    KVWCHexPos GetNeighbour(int column, int row, int side) const;
    /// Calls @p visit with every troop in the stacks of the hex's neighbours and the neighbour's
    /// position; @p visit returns false to stop.
    void
    ForEachNeighbourTroop(int column, int row,
                          const std::function<bool(const KVWCStackSlot&, KVWCHexPos)>& visit) const;

    // Hex queries. Positions off the map answer false (or 0).
    /// The terrain that rules the hex: the river record of its river kind when a river runs
    /// along a side, else its terrain id. No range check.
    int GetEffectiveTerrain(int column, int row) const;
    /// The cost for @p moveType of entering the hex; 0 = impassable or off the map.
    int GetMoveCost(int column, int row, int moveType) const;
    /// The hex's effective terrain is sea that ships reach (IsTerrainClassA).
    bool IsCellTerrainClassA(int column, int row) const;
    /// The hex's effective terrain is land that ground troops join into areas (IsTerrainClassB).
    bool IsCellTerrainClassB(int column, int row) const;
    /// Whether a neighbour on the map passes the class B test.
    bool IsNextToTerrainClassB(int column, int row) const;
    /// Slot @p n holds a troop whose camp is neither @p camp nor friendly to it.
    bool IsSlotHostile(int column, int row, int n, int camp) const;
    bool HasHostileTroop(int column, int row, int camp) const;
    /// Stack slot @p n (all of them when 6) holds a troop of @p camp or a friendly camp.
    bool HasFriendlyTroop(int column, int row, int n, int camp) const;
    /// The height layer of troop (@p owner, @p index)'s weapon, -1 without one.
    int GetTroopLayer(int owner, int index) const;
    /// With stacking the layer's slot holds a friend; without, slot 0 holds a friend of that
    /// layer.
    bool IsLayerHeldByFriend(int column, int row, int layer, int camp) const;
    bool HasFriendlyNeighbour(int column, int row, int camp) const;
    /// A neighbour's stack holds another troop of the owner that this troop can serve.
    bool CanServeAdjacentTroop(int owner, int index) const;
    /// A neighbour's stack holds another troop of the owner that can serve this troop.
    bool IsServedByAdjacentTroop(int owner, int index) const;
    /// The computer player's move tests: a supply troop with cargo and no base beside it does
    /// not end next to another troop that can serve it (the supply troops spread out); one
    /// without cargo not next to a troop it would serve. A troop that serves no one is free.
    bool HasAdjacentHelper(int owner, int index) const
    {
        return IsServedByAdjacentTroop(owner, index);
    }
    bool HasAdjacentServed(int owner, int index) const
    {
        return CanServeAdjacentTroop(owner, index);
    }
    /// The stack holds a headquarters troop of @p owner.
    bool HasCampHeadquarters(int column, int row, int owner) const;
    /// Neighbours whose slot for @p layer holds a troop of that layer of @p camp or a friend.
    int CountAdjacentOfLayer(int column, int row, int camp, int layer) const;
    /// Side mask of the hex's road shape; 0 for shapes without one.
    int GetCellRoadMask(int column, int row) const;
    /// Side mask of a bridge building: its own shape, else its hex's shape less the bridge
    /// record's picture index.
    int GetBuildingRoadMask(int building) const;
    /// The sides a troop of @p camp may leave the hex by along roads: a temporary bridge's road,
    /// a bridge's shape (none on a bridge of a camp not friendly), else all sides.
    int GetCellConnectionMask(int column, int row, int camp) const;
    /// Whether the hex and its neighbour across @p side connect on that side.
    bool IsSideConnected(int column, int row, int side, int camp) const;
    /// Whether a move may cross @p side (6 = no move): not when either hex has closed it.
    bool CanCrossSide(int column, int row, int side) const;
    /// Whether moving from (@p fromColumn, @p fromRow) into the hex crosses the border of a
    /// territory with whose camp @p camp has a pact.
    bool CrossesTerritoryBorder(int column, int row, int fromColumn, int fromRow, int camp) const;
    /// Whether aircraft (flag 8) or troops from the sea (flag 4) can land there for @p camp
    /// (-1: any camp).
    bool CanAirLand(int column, int row, int camp) const;
    bool CanSeaLand(int column, int row, int camp) const;
    /// Whether the hex's terrain, pillbox or road has flag 0x10.
    bool HasTerrainFlag10(int column, int row) const;

    /// Experience @p points of a campaign game: divided by the campaign's divisor and rounded
    /// up, at least 1; points of 0 or less are kept.
    int ScaleForCampaign(int points) const;
    /// Byte of the campaign block holding the experience divisor.
    static constexpr int kCampaignDivisorByte = 35;

    /// A random integer in [@p low, @p high] from stream 0 of the saved random pool.
    int32_t Random(int32_t low, int32_t high) { return m_randomPool.Draw(0, low, high); }

    // Camp relations, counts and the information block.
    /// Whether camps @p a and @p b are friends: the same camp, allied camps, or a camp and the
    /// civilians by the civilian relation mask.
    bool IsFriendlyCamp(int a, int b) const;
    /// Whether camp @p a has a non-aggression pact with @p b; false for the civilians.
    bool IsCampNeutralTo(int a, int b) const;
    /// Neither friendly nor neutral.
    bool IsEnemyCamp(int a, int b) const { return !IsFriendlyCamp(a, b) && !IsCampNeutralTo(a, b); }
    /// Whether camp @p camp (below 8) is played by a person.
    bool IsHumanCamp(int camp) const;
    /// The camp's alliance mask with bit 8 for the civilians; above 7 the civilian relation mask
    /// with bit 8.
    int GetCampAllianceBits(int camp) const;
    /// Troop slots of a camp: its troop limit for 0-7, 200 for any other value.
    int GetCampTroopSlotCount(int camp) const;
    /// Troops of camp @p camp (0-8) whose state word is not 0; 0 for other values.
    int CountCampTroops(int camp) const;
    /// Troops of the camp on the map (state 1).
    int CountCampTroopsOnMap(int camp) const;
    /// Members of the camp's troops on the map.
    int SumCampTroopMembers(int camp) const;
    /// Copies the scenario information into @p destination (16063 bytes) with the last byte of
    /// each of its nine texts set to 0.
    void CopyScenarioInfo(uint8_t* destination) const;
    /// Whether any of the nine texts of the scenario information is not empty.
    bool HasScenarioInfo() const;

    // Object-wide queries.
    /// The current camp is not played by a person.
    bool IsComputerTurn() const;
    /// The camp's participation byte is 1; camp must be 0-7.
    bool IsHumanCampUnchecked(int camp) const { return m_camps[camp].participation == 1; }
    /// Whether the turn of the progress record is a night turn by the map's day/night setting.
    bool IsNightTurn() const;
    /// One camp's automatic-play settings, saved before a dialog that may change them.
    struct CampAutoSetting {
        int32_t value; ///< camp offset 118
        uint8_t byte;  ///< camp offset 122
    };
    void SaveCampAutoSettings(CampAutoSetting out[kCampCount]) const;
    void RestoreCampAutoSettings(const CampAutoSetting in[kCampCount]);
    /// Adds the campaign user's camp as a copy of camp @p from in the first free camp slot.
    /// Returns false and changes nothing when no slot is free.
    bool AddCampaignUserCamp(int from);

    // Funds and the destroyed list.
    /// Takes @p amount from the camp's funds (all of them when they are less) and adds what was
    /// taken to the total spent; sounds the money alarm on crossing its threshold. Returns the
    /// new funds.
    uint32_t SpendMoney(int camp, int64_t amount);
    /// Adds @p amount to the funds, capped at the funds ceiling. Returns the new funds.
    uint32_t AddMoney(int camp, int64_t amount);
    /// Buildings owned by the camp.
    int CountCampBuildings(int camp) const;
    /// Whether a troop of camp @p camp (0-8) carries civilians.
    bool CampHasCivilians(int camp) const;
    /// Territory tests of camp @p camp against the territory of the hex (false without one):
    /// A the pact test, B the enemy test, friendly the friendly test; own: the hex is the camp's.
    bool IsTerritoryRelationA(int camp, int column, int row) const;
    bool IsTerritoryRelationB(int camp, int column, int row) const;
    bool IsTerritoryFriendly(int camp, int column, int row) const;
    bool IsOwnTerritory(int camp, int column, int row) const;

    // Master data that the records use.
    /// Sum of the income of the camp's intact buildings, when the map pays building income.
    int GetBuildingIncome(int camp) const;
    /// Members × unit price over the camp's troops on the map; 0 for camps above 7.
    int64_t GetCampTroopValue(int camp) const;
    /// The camp's own copy of the production type in force for it.
    KVWCProductType& GetCampProductionType(int camp) { return m_campProductTypes[camp]; }
    void SetCampProductionType(int camp, const KVWCProductType& type)
    {
        m_campProductTypes[camp] = type;
    }
    /// Replaces rule preset @p i (0-22).
    void SetRulePreset(int i, const KVWCRulePreset& preset);
    /// Whether every used troop of the game names a present weapon.
    bool AreRosterWeaponsPresent() const;
    /// Appends the positions of the victory-target labels and of the marked troops.
    void CollectMarkedPositions(std::vector<KVWCHexPos>& out) const;
    /// Appends the destinations of the troops carrying civilians.
    void CollectTroopMarkPositions(std::vector<KVWCHexPos>& out) const;
    /// Fills the weapon list: type 0 every listed weapon, 1-149 system type t - 1, 150 and up
    /// production type t; warheads and superseded variants left out.
    void BuildWeaponList(int type);
    /// Reverses the list, or sorts it by key 0-4; the key is kept either way.
    void SortWeaponList(int key, bool reverse);
    const std::vector<int32_t>& GetWeaponList() const { return m_weaponList; }
    int GetWeaponListKey() const { return m_weaponListKey; }
    /// The production-type argument the list was last built with (0 every weapon).
    int GetWeaponListType() const { return m_weaponListType; }
    /// The next troop of the current camp after the cursor, in index order and round: on the
    /// map, not acted and able to act; the cursor moves to it. -1 (cursor kept) when none.
    int SelectNextTroop();
    /// The next building of the current camp after the cursor, round (in the production phase
    /// one where it can produce); the cursor moves to it. -1 (cursor kept) when none.
    int SelectNextBuilding();
    /// Rebuilds camp @p camp's troop order (0-8) sorted by @p key; @p reverse reverses the
    /// leading run of troops on the map.
    void BuildCampTroopOrder(int camp, int key, bool reverse);
    const std::vector<int32_t>& GetCampTroopOrder(int camp) const { return m_troopOrder[camp]; }
    /// Every troop's members at its weapon's full strength and its pack refilled.
    void RefreshTroopsFromWeaponData();
    /// Every troop's members, ammunition and fuel lowered to its weapon's.
    void ClampTroopsToWeaponData();
    /// One troop's members, ammunition and fuel lowered to its weapon's.
    void ClampTroopToWeaponData(KVWCTroop& troop) const;
    /// The statistics of the turn changed (members were lost).
    void SetStatisticsChanged() { m_statisticsChanged = 1; }
    bool IsStatisticsChanged() const { return m_statisticsChanged != 0; }
    void ClearStatisticsChanged() { m_statisticsChanged = 0; }

    // ---- Set-up from map, scenario and campaign files -------------------------------------

    /// Sets a game up from the map or scenario container at @p path, or from an image of one:
    /// 1 when set up, 0 when the file is refused (the running game is then left as it was).
    int SetUpFromFile(const char* path);
    int SetUpFromMemory(const uint8_t* image, uint32_t size);
    /// Starts the campaign of the campaign file at @p path with its first map: 1 on success.
    int StartCampaign(const char* path);
    /// Sets the campaign's next map up (the map the next-map request names) after checking that
    /// the campaign file is unchanged: 1 when set up, else 0 after a message. The game thread
    /// that calls it goes on with the new map's phases.
    int NextCampaignMap();
    /// Empties everything a map brings: grids, troops, tables, progress, random pool, history.
    void ClearMapBuffers();
    /// Empties the troop arrays, destroyed lists, buildings, markers, labels, scenario events,
    /// briefing pictures and turn statistics.
    void ClearMapTables();
    /// Zeroes the campaign block.
    void ClearCampaignBlock();
    /// Makes the first person camp in play the campaign's person camp and empties the carry-over
    /// list.
    void InitCampaignCamp();
    /// The durability word of open ground and the shore sides of water, from the terrain.
    void RebuildCellDerivedValues();
    /// Recounts the troop arrays and puts every free-standing troop into its stack slot; when
    /// @p afterLoad is 0 also re-stations stored troops and sets each troop's maximum members.
    void RebuildTroopStacks(int afterLoad);
    /// The territory border bits of every hex; of one hex.
    void RebuildTerritoryBorders();
    void UpdateTerritoryBorder(int column, int row);

    /// What the end-of-map flow asks of the next campaign map.
    struct NextMapRequest {
        int32_t index = -1;     ///< map index in the campaign file, -1 none
        uint8_t clearFlag = 0;  ///< 1: request a clear result for the map
        int32_t scenarioId = 0; ///< of the clear result
        int32_t mapNumber = 0;  ///< of the clear result
    };
    NextMapRequest nextMapRequest;

    // Person camp and results.
    int GetPersonCamp() const;
    bool AnyPersonCampWon() const;
    bool AnyPersonCampActive() const;
    bool CampaignPersonWon() const;
    bool CampaignPersonLost() const;
    bool PersonCampWon() const;
    /// The clear result the game was asked for (progress offset 10): the evaluation's final grade
    /// + 1 recorded for the requested scenario and map in the clear file of the game's mode,
    /// which is written whole before it replaces the old one. Nothing without a request or a
    /// graded evaluation.
    void StoreClearResult();
    /// Used troops of side @p side (0-8) with flag bit 0 or 2 of their mark byte.
    int CountProtectedTroops(int side) const;
    /// The first of the three bytes behind the scenario information.
    uint8_t GetScenarioTrailerByte() const { return m_scenarioInfo[16060]; }
    /// The picture blobs a map file keeps for the running game (sections 18 and 19).
    const std::vector<uint8_t>& GetMapWorkPicture(int i) const { return m_mapWorkPictures[i]; }
    /// The first (OpenMapImageStream) or second work picture as a new bitmap without key
    /// colours; null when the map has none. A blob that is no picture throws zkCBitmapError.
    /// (data/camp_queries.cpp)
    std::unique_ptr<zkCBitmap> OpenMapImageStream() const;
    std::unique_ptr<zkCBitmap> OpenMapImageStream2() const;

    // User music of the music folder.
    /// Lists the "*.wav", then "*.mid" files of the music folder that are not built-in music.
    void ListUserMusic();
    /// Whether an anthem of the built-in list has the relative path @p path (any case).
    bool IsBuiltInMusic(const char* path) const;
    const std::vector<std::string>& GetUserMusicNames() const { return m_userMusicNames; }
    const std::vector<std::string>& GetUserMusicPaths() const { return m_userMusicPaths; }

    // Per-turn statistics.
    std::vector<KVWCTurnStats>& GetTurnStats() { return m_turnStats; }
    const std::vector<KVWCTurnStats>& GetTurnStats() const { return m_turnStats; }
    /// Adds the record of a turn (the game thread); the windows read a copy meanwhile.
    void AppendTurnStats(const KVWCTurnStats& record);
    /// A copy of every turn's record, safe to take while the game thread adds one.
    std::vector<KVWCTurnStats> CopyTurnStats() const;
    /// The map view's origin, saved with the game.
    int16_t viewColumn = 0;
    int16_t viewRow = 0;

    // Troop records of the rules engine.
    /// Zeroes troop (@p owner, @p index) and everything it carries, nested cargo first.
    void DeleteTroopRecursive(int owner, int index);
    /// The first record below the camp's count whose state word is 0; -1 when none.
    int FindFreeTroopSlot(int camp) const;
    /// The lowest troop number 1 ... the camp's troop slots that no used record of the camp
    /// has; -1 when all are taken.
    int NextTroopNumber(int camp) const;
    /// Drops the free records at the end of array @p owner (0-8, 100-107) from its count, as a
    /// loaded game counts them, so that a save after a removal loads and saves to the same bytes.
    void TrimTroopCount(int owner);

    // ---- My troops and the deployment of listed troops ------------------------------------

    /// Entries the my-troop list offers: 30 in simple mode, 50 otherwise.
    int GetMyTroopCapacity() const { return IsSimpleMode() ? 30 : kMyTroopStorage; }
    /// The first free entry below the capacity, -1 when full.
    int FindFreeMyTroop() const;
    /// Stores @p entry in the first free entry: its index, or -1 (nothing stored) when full.
    int AddMyTroop(const KVWCMyTroop& entry);
    void ClearMyTroop(int i);
    /// Reads "mytroop.dat" ("mytroop_simple.dat" in simple mode); a missing file leaves the list
    /// empty, a damaged one is reported and leaves it empty too.
    void LoadMyTroops();
    /// Writes the record size and the capacity's entries, free ones included. False after a
    /// reported error (the old file kept).
    bool SaveMyTroops();
    /// The camp's troop limit less its troops in use.
    int GetTroopRoom(int camp) const;
    /// Whether listed troop @p entry (the world roster's in world mode, else a my-troop entry)
    /// may be placed on the hex for the acting camp: in a building that hosts it when its layer
    /// is in @p storedMask, on terrain its move type can enter when its layer is in @p freeMask.
    bool CanPlaceListedTroop(int entry, int column, int row, int storedMask, int freeMask) const;
    /// Creates the listed troop for the acting camp at the hex (into the hex's building when
    /// @p intoBuilding) and clears the entry: the new troop's index, -1 when the camp's array is
    /// full or no troop number is left.
    int PlaceListedTroop(int entry, int column, int row, bool intoBuilding);
    /// Whether the camp's funds pay for listed troop @p entry.
    bool CanAffordListedTroop(int camp, int entry) const;
    /// Fills the troop's free unit places at full strength, restores damaged units, and
    /// reloads it.
    void FillMyTroopUnits(int owner, int index);
    /// Whether a neighbour of the hex is a capital owned by @p camp.
    bool IsNextToOwnCapital(int camp, int column, int row) const;
    /// Bit 3 (the ground layer) when the hex beside a capital may take a produced troop under
    /// RULE_PRODUCE_ADJ_CAPITAL, else 0.
    int CanProduceNextToCapital(int column, int row) const;

    // ---- Save games ---------------------------------------------------------------------------

    /// Writes the game to @p path (a new file that replaces the old one only once it is whole)
    /// and, with WriteHistory on, its companion history file; when @p remember is 1 @p path
    /// becomes the save path. False after a reported error, the old files kept.
    bool SaveGame(const char* path, int remember, int network);
    /// Writes blocks 1-24 of the save format (game/save_layout.h).
    void WriteGame(zkCFile& file, int network);
    /// Reads the save at @p path: 1 when read; 0 when the file is missing, not a save of this
    /// kind or damaged (reported), the running game then left as it was.
    int LoadGame(const char* path, int network);
    /// Reads a save from @p file: 0 for a wrong magic (nothing changed); a damaged file throws
    /// a zkCFileError before anything of the game changed; else the game is replaced and 1.
    int ReadGame(zkCFile& file, int network);
    /// 1 when the 16 bytes are the magic of the network flag, else -1.
    static int CheckSaveMagic(const uint8_t* bytes, int network);
    /// Fills @p preview from the save at @p path: 1, or 0 when missing, foreign or damaged.
    int ReadSavePreview(const char* path, KVWCSavePreview& preview, int network);
    /// The file extension of a save: kind 1 campaign, 2 scenario, other a map.
    const char* GetSaveExtension(int kind, int recordFlag, int fromDialog, int worldFlag) const;
    const std::string& GetSavePath() const { return m_savePath; }
    /// The file the game saves back to: empty for a new game, the file of a resumed one.
    void SetSavePath(const std::string& path) { m_savePath = path; }
    /// A game is in progress and a network game record is set; network play is not built, so
    /// there is never such a record.
    bool IsNetworkGame() const { return false; }
    /// A game played by mail; mail play is not built, so a game is never one.
    bool IsMailGame() const { return false; }
    /// Where the map window's view stands (its origin column and row), asked by every save;
    /// the map window sets it while it exists and clears it (an empty function) when it goes.
    /// Without it a save stores the view (0, 0).
    void SetViewOriginSource(std::function<void(int& column, int& row)> source)
    {
        m_viewOriginSource = std::move(source);
    }

    static constexpr int kScenarioInfoSize = 16063;
    static constexpr int kCampaignBlockSize = 2762;
    static constexpr int kPerGameBlockSize = 784;
    static constexpr int kCampFlagsSize = 10;

    // ---- Sight, coverage, marks and reinforcements ------------------------------------------
    // Fog of war per camp and height layer, weapon reach, supply connections, the hex marks and
    // the arrival of reinforcements (game/sight.cpp, game/reinforcements.cpp).

    /// The sight map, made (empty) for the current map size when there is none or the map size
    /// has changed. FindSightMap: the map when one exists, else null (nothing seen).
    KVWCSightMap& GetSightMap();
    const KVWCSightMap* FindSightMap() const { return m_sightMap.get(); }
    /// The attack coverage map and the area coverage map, made as GetSightMap.
    KVWCCoverageMap& GetCoverageMap();
    const KVWCCoverageMap* FindCoverageMap() const { return m_coverageMap.get(); }
    KVWCAreaCoverageMap& GetAreaCoverageMap();
    const KVWCAreaCoverageMap* FindAreaCoverageMap() const { return m_areaCoverageMap.get(); }
    /// The repaint grid, made as GetSightMap.
    KVWCMapBitGrid& GetRepaintGrid();
    /// New empty sight and coverage maps and repaint grid for the current map size (game set-up
    /// and loading).
    void ResetSightMaps();
    /// Save block 19: with fog of war (RULE_RECON) on, for each side that takes part (camps with a
    /// participation, the civilians always) and each layer (6 with layered sight, else 1) the
    /// bitmap of the hexes it sees; nothing with RULE_RECON off.
    void WriteSightLayers(zkCFile& file) const;
    /// Reads block 19 as WriteSightLayers wrote it for the current rules, camps and map size,
    /// into new sight and coverage maps; the old maps stay when the file ends early (the
    /// zkCFileError is thrown on).
    void ReadSightLayers(zkCFile& file);
    /// The sides of block 19: bit c for each camp with a participation, bit 8 always.
    unsigned GetSightLayerSides() const;

    /// RULE_RECON on: the sight of every building and troop, from nothing; off: every layer seen.
    void RebuildSight();
    /// RULE_RECON on: keeps the current camp's sight and marks everybody else's again; off: all
    /// seen.
    void UpdateSight();
    /// RULE_RECON on: the sight of the camps not friendly to the current camp, marked again.
    void UpdateEnemySight();
    void MarkBuildingsSight();
    void MarkBuildingSight(int building);
    /// The sight of every troop of @p owner that stands on the map and has not acted.
    void MarkCampTroopsSight(int owner);
    void MarkTroopSight(int column, int row, int owner, int index, bool repaint);
    /// Sight of a building's kind in @p layer: its terrain's sight byte of the layer with layered
    /// sight, else the largest of the six.
    int GetBuildingSightRange(const KVWCBuilding& building, int layer) const;
    /// Whether camp @p camp sees troop (@p owner, @p index); a carried, stored or lifted troop
    /// only its own and friendly camps.
    bool CanCampSeeTroop(int camp, int owner, int index) const;
    /// The same as if the troop stood at (@p column, @p row): fog, friends and concealment.
    bool CanCampSeeTroopAt(int camp, int owner, int index, int column, int row) const;
    /// Every troop on the map that has not acted loses camp @p camp's bit of its sight-suppression
    /// byte (the start of the camp's turn).
    void ClearSightSuppression(int camp);
    /// Slot @p n of the hex holds a troop other than (@p owner, @p index) that its camp sees.
    bool IsSlotOtherVisibleTroop(int column, int row, int n, int owner, int index) const;
    /// A stack slot, then a waiting slot (slot @p n, all when 6) holds a troop @p camp sees.
    bool HasVisibleTroopOfCamp(int column, int row, int camp, int n) const;

    /// Clears word 30 of every cell and both coverage maps, then marks the reach of every troop
    /// of the civilians and the camps in play.
    void UpdateAttackCoverage();
    void MarkTroopCoverage(int owner, int index);
    /// Supply connections of the buildings and the supply-line bytes for viewing camp @p viewing.
    void UpdateSupplyConnections(int viewing);
    /// Builds camp @p camp's supply network (BuildSupplyNetwork) and writes what it connects:
    /// the connection bits of the buildings and, for the viewing camp, the supply-line bytes.
    void UpdateCampSupplyNetwork(int viewing, int camp);
    /// Floods @p network (of its camp) from the camp's capitals and headquarters troops, then
    /// from each of its intact headquarters buildings not yet connected.
    void BuildSupplyNetwork(KVWCSupplyNetwork& network) const;
    /// Bytes 53 and 59 of every occupancy cell become 0.
    void ClearSupplyLineBytes();
    /// The hexes of camp @p camp's capitals and of its headquarters troops on the map that have
    /// not acted; returns how many were appended.
    int CollectCampTargets(int camp, std::vector<KVWCHexPos>& out) const;
    /// Set when the supply connections are to be shown again; cleared by their update.
    bool IsSupplyDisplayPending() const { return m_supplyDisplayPending != 0; }
    void SetSupplyDisplayPending() { m_supplyDisplayPending = 1; }

    /// Bytes 13 and 15 of every terrain cell become 0.
    void ClearDeployMarks();
    /// The mark word of the hex; 0 off the map.
    uint16_t GetMarkWord(int column, int row) const;
    /// Sets (clears) @p bits of the hex's mark word, queueing it for repaint when any changes.
    void SetCellMark(int column, int row, int bits);
    void ClearCellMark(int column, int row, int bits);
    void ClearMarksEverywhere(int bits);
    /// Sets mark 256 and keeps the two values of the pointer mark.
    void SetPointerMark(int column, int row, int32_t value1, int32_t value2);
    int32_t GetPointerMarkValue(int n) const { return m_pointerMark[n]; }
    /// The camp's computer-chosen enemy becomes 8 and its troops lose their standing orders.
    void ResetCampOrders(int camp);

    /// Brings in the reinforcements of @p owner whose arrival turn has come.
    void ArriveReinforcements(int owner);
    /// Puts the troops carried by (@p owner, @p index) on the map with it, recursively, and adds
    /// them to @p arrivals as (index << 16) | owner.
    void ArriveCargo(int owner, int index, std::vector<int32_t>& arrivals);

    // ---- Commands the scanners and the sight ask of the rules (rules/command_tests.cpp) -----
    bool CanTroopAct(int owner, int index, bool ignoreMoved) const;
    /// Whether a carried airborne troop can jump from its aircraft here.
    bool CanDropFromCarrier(int owner, int index) const;
    /// The neighbours (then the hex itself) where troop (@p owner, @p index) can land from the
    /// air; returns how many were appended.
    int CollectAdjacentOpenCells(int owner, int index, int column, int row,
                                 std::vector<KVWCHexPos>& out) const;
    bool CanStow(int owner, int index, int column, int row) const;
    /// What CanStow asks of the troop alone: false when no hex stows it.
    bool MayStowAnywhere(int owner, int index) const;
    bool CanLoad(int owner, int index, int column, int row) const;
    /// Whether any troop of the camp could take troop (@p owner, @p index) at all (a bay for
    /// it, or a cargo tree that might hold one): false when CanLoad is false on every hex.
    bool MayAnyCarrierTake(int owner, int index) const;
    /// The hex's effective terrain is not the open sea (record 30).
    bool IsNotTerrain30(int column, int row) const;
    /// Neither record 0 nor 30; with @p check, not a ground slot holding another ground troop the
    /// camp sees while stacking is off.
    bool IsOpenTerrainHex(int camp, int column, int row, int check, int troop) const;
    /// The attack coverage of the troop's layer (6 or 7 for missiles) holds a camp other than
    /// the troop's camp and its allies.
    bool IsHexAllowedForTroop(int owner, int index, int column, int row) const;
    /// Whether troop (@p owner, @p index) standing at (@p column, @p row) could attack target
    /// (@p targetOwner, @p targetIndex): relations, sight and a weapon for it.
    bool CanAttackTroop(int owner, int index, int column, int row, int targetOwner, int targetIndex,
                        bool afterMove, bool counterFlag, const KVWCRouteSearch* search) const;

    // ---- Command availability (rules/command_availability.cpp, rules/command_tests.cpp) -----
    // Every test only reads: it changes no record, no grid and no random state. The troop is
    // (camp, index) with the camp as owner code (0-8, or 100 + camp for a second array); the hex
    // is where the command is carried out.
    /// Bit N for each command code N (0-25) available; with CMD_AIRBORNE only stow, airborne
    /// and supply remain.
    uint32_t GetCommandMask(int camp, int troop, int column, int row, bool afterMove) const;
    /// The mask at a destination the troop first moves to: without airborne and load, always
    /// with end of action.
    uint32_t GetMoveCommandMask(int camp, int troop, int column, int row) const;
    bool CanDoCommand(int camp, int troop, int column, int row, int code, bool afterMove) const;
    bool CanAttack(int camp, int troop, int column, int row, bool afterMove) const;
    bool CanShoot(int camp, int troop, int column, int row, bool afterMove) const;
    /// @p alliedFlag 1 refuses allied buildings.
    bool CanCapture(int camp, int troop, int column, int row, bool alliedFlag) const;
    bool CanTransform(int camp, int troop, bool afterMove) const;
    bool CanMerge(int camp, int troop, int column, int row) const;
    bool CanSplit(int camp, int troop, int column, int row) const;
    bool CanAirborne(int camp, int troop) const { return CanDropFromCarrier(camp, troop); }
    bool CanExchangeWeapons(int camp, int troop, int column, int row, bool afterMove) const;
    bool CanBuildPillbox(int camp, int troop, int column, int row) const;
    bool CanBuildRoad(int camp, int troop, int column, int row) const;
    bool CanSupply(int camp, int troop) const;
    bool CanDisband(int camp, int troop, bool afterMove) const;
    bool CanSelfDestruct(int camp, int troop, int column, int row) const;
    bool CanRemoveMines(int camp, int troop, int column, int row) const;
    bool CanSweepMines(int camp, int troop, int column, int row) const;
    bool CanEndAction(int camp, int troop, int column, int row) const;
    /// Whether the stack slot of the troop's layer at the hex holds another troop its camp sees.
    bool IsTargetBlocked(int camp, int troop, int column, int row) const;

    // Collectors: each appends to the caller's vector and returns how many it appended (or 1/0).
    /// Neighbours holding a merge partner the selection's move points reach.
    int CollectMergeCells(int camp, int troop, int column, int row,
                          std::vector<KVWCHexPos>& out) const;
    /// Free neighbours a split-off troop could go to.
    int CollectSplitCells(int camp, int troop, int column, int row,
                          std::vector<KVWCHexPos>& out) const;
    /// The target hex and neighbours offering a weapon exchange.
    int CollectExchangeCells(std::vector<KVWCHexPos>& out, int camp, int troop, int column, int row,
                             bool afterMove) const;
    /// The exchange sources at (@p hexColumn, @p hexRow) for the troop at the target hex: a
    /// building as {250, (row << 8) | column, 0}, troops as their slots.
    int CollectCommandTargets(std::vector<KVWCStackSlot>& out, int camp, int troop, int column,
                              int row, int hexColumn, int hexRow, bool afterMove,
                              bool isNeighbour) const;
    /// Around and on the hex: mode 1 mines the camp knows, mode 0 hexes that could hold one.
    int CollectLandMineCells(std::vector<KVWCHexPos>& out, int camp, int column, int row,
                             int mode) const;
    int CollectSeaMineCells(std::vector<KVWCHexPos>& out, int camp, int column, int row,
                            int mode) const;
    /// The first troop per hex that a self-destruct slot of the troop can hit.
    int CollectSelfDestructTargets(std::vector<KVWCStackSlot>& out, int camp, int troop, int column,
                                   int row, bool withNeighbours) const;
    /// Troops at the hex that could serve the troop, as (index << 16) | owner; in carrier mode a
    /// troop that cannot act takes its outermost carrier alone.
    int CollectServingTroops(std::vector<int32_t>& out, int camp, int troop, int column, int row,
                             bool carrierMode) const;
    /// Whether a road can be laid from hex A to its neighbour B.
    bool CanLayRoadBetween(int columnA, int rowA, int columnB, int rowB) const;
    bool IsRoadTerrain(int column, int row) const;
    bool IsRoadOrBridgeTerrain(int column, int row) const;
    /// The path the selected troop moves along to the hex; false when there is none.
    bool GetOrderPath(std::vector<KVWCHexPos>& out, int column, int row) const;
    bool CanAnyTroopAtHexAct(int camp, int troop, int atColumn, int atRow, int column,
                             int row) const;
    bool CanBuildingServe(int camp, int troop, int column, int row) const;
    void GetOutermostCarrier(int camp, int troop, int& outCamp, int& outIndex) const;
    bool IsCarrierMismatch(int camp, int troop) const;
    /// The hex is covered by another camp's interception and watched by a camp not friendly to
    /// the troop.
    bool IsInterceptedAt(int column, int row, int owner, int troop) const;
    bool HasMineForTroop(int column, int row, int owner, int troop) const;

    // ---- Combat (rules/combat.cpp) ------------------------------------------------------------
    /// The fight about to happen; filled by the commands and the computer player.
    KVWCEngagement& GetEngagement() { return m_engagement; }
    const KVWCEngagement& GetEngagement() const { return m_engagement; }
    /// Resolves the engagement: volleys, area fire, experience, history, display, losses and
    /// the broken alliances and pacts.
    void ResolveCombat();
    void ResolveCombatAgain() { ResolveCombat(); }
    /// Whether a fight is being resolved; menu requests made meanwhile wait for its end.
    bool IsBattleRunning() const { return m_battleRunning != 0; }
    /// Menu requests during a fight, carried out when it ends: take back a delegated turn, close.
    void DeferTakeBackTurn() { m_battleRequests |= 1; }
    void DeferCloseRequest() { m_battleRequests |= 2; }
    /// The battle display has ended (or could not start).
    void SignalRealFightDone() { m_realFightDone.store(1); }
    /// The battle-display records of the current fight.
    KVWCBattleSide* GetBattleSides() { return m_battleSides; }
    const KVWCBattleSide* GetBattleSides() const { return m_battleSides; }
    /// Posts the battle scene of the records to the main window and waits (polling every
    /// 100 ms) until it has ended or the game is abandoned.
    void WaitForRealFight();
    /// The camp credited with the last destruction of an attacker (-1 none).
    void RecordDestroyingCamp(int camp) { m_destroyingCamp = static_cast<int8_t>(camp); }
    int GetDestroyingCamp() const { return m_destroyingCamp; }
    /// Whether the calling thread is the game thread.
    bool IsOnGameThread() const;
    /// The selection of the map and the command being built (rules/selection.h).
    KVWCSelection& GetSelection() { return m_selection; }
    const KVWCSelection& GetSelection() const { return m_selection; }

    // ---- Victory flags and map changes (rules/troop_removal.cpp) ------------------------------
    enum KVWCVictoryFlag : uint8_t {
        VICTORY_CAPITAL_CAPTURED = 0x01,
        VICTORY_MARKED_LOST = 0x02, ///< a marked troop or label lost
        VICTORY_TROOP_DESTROYED = 0x04,
        VICTORY_CIVILIANS_DELIVERED = 0x08,
        VICTORY_CIVILIANS_LOST = 0x10,
    };
    uint8_t GetVictoryFlags() const { return m_victoryFlags; }
    /// Notes a change that may decide the game; the command (or phase step) that made it
    /// evaluates the camps' results when it ends.
    void SetVictoryFlags(uint8_t bits)
    {
        m_victoryFlags |= bits;
        m_selection.resultsFlags |= KVWCSelection::kEvaluateResults;
    }
    void ClearVictoryFlags() { m_victoryFlags = 0; }
    /// Terrain, buildings or headquarters changed: the building knowledge is to be recomputed.
    bool IsMapChanged() const { return m_mapChanged != 0; }
    void SetMapChanged() { m_mapChanged = 1; }
    void ClearMapChanged() { m_mapChanged = 0; }
    /// Camps whose troops a misfire destroyed while friendly to the attacker.
    uint8_t GetFriendlyFireMask() const { return m_friendlyFireMask; }
    void ClearFriendlyFireMask() { m_friendlyFireMask = 0; }
    void MarkFriendlyFire(int camp)
    {
        if (IsCamp(camp)) {
            m_friendlyFireMask = static_cast<uint8_t>(m_friendlyFireMask | (1u << camp));
        }
    }
    /// The camp mask word saved with the game (scenario information offset 16060) and the
    /// surrender mask (offset 16062).
    uint16_t GetCampMaskWord() const;
    uint8_t GetSurrenderMask() const { return m_scenarioInfo[16062]; }

    // Troop removal and camp relations.
    /// Removes a troop and everything it carries; @p keepRecord leaves a wreck listed once.
    void RemoveTroop(int owner, int troop, bool keepRecord);
    /// The camp leaves every alliance; troops stationed in former allies' buildings are lost.
    void DissolveAlliance(int camp);
    void BreakPact(int campA, int campB);
    void ClearCampMaskBit(int camp);
    /// The camp gives up: the first time it is marked, the second time its capital falls.
    void Surrender(int camp);

    // ---- Command effects on the selected troop (rules/command_effects.cpp) --------------------
    /// A source of a weapon exchange: (index << 16) | owner of a troop, or a building when the
    /// low half is above 7.
    void Transform();
    void ExchangeWeaponsInPlace(int newPack, int32_t source);
    void ExchangeWeapons(int newPack, int32_t source);
    void SupplyFromCamp();
    void SupplyFromTroop(int column, int row);
    void Disband();
    void RemoveDisbandedTroop(int owner, int troop);
    /// Launches missile weapon @p missileWeaponId from slot @p slot at the hex; without the
    /// missile phase it strikes at once.
    void Shoot(int column, int row, int missileWeaponId, int slot);
    /// The missile weapon building @p building launches: the first slot armament of its built-in
    /// weapon that names a missile weapon; 0 when it has none. @p reload receives that slot's
    /// fired value, the turns until the building launches again (rules/building_launch.cpp).
    int GetBuildingMissile(int building, int* reload = nullptr) const;
    /// The selected building launches its missile at the hex: a new missile of its camp's
    /// second array, the launch countdown set to the reload interval, a history entry; without
    /// the missile phase it strikes at once. False when the selection is no building that can.
    bool DeployFromBuilding(int column, int row);
    /// Missile @p index of camp @p camp's second array hits its target and leaves the map
    /// (rules/missile_impact.cpp).
    void MissileImpact(int camp, int index);
    void Capture();
    void Stow();
    void Load(int carrierOwner, int carrierIndex);
    void Merge(int partnerOwner, int partnerIndex, int newCount, bool fuelDoubled, int moveCost);
    /// The new troop's index, -1 when none was made.
    int Split(int column, int row, int count, bool fuelDoubled, int moveCost);
    void BuildPillbox();
    bool LayRoadSegment(int columnA, int rowA, int columnB, int rowB);
    void FinishRoad();
    void TakeInCivilians(int column, int row);
    void ReleaseCivilians(int column, int row);
    void DeliverCivilians(int owner, int troop, int column, int row);
    /// @p kind 1 land mines, 2 sea mines.
    void ClearMines(int column, int row, int kind);

    // ---- History log (game/history*.cpp) ------------------------------------------------------
    KVWCHistory& GetHistory() { return *m_history; }
    const KVWCHistory& GetHistory() const { return *m_history; }
    int GetHistoryCount() const;
    /// Entry @p i; callers pass 0 ≤ i < count.
    const KVWCHistoryEntry& GetHistoryEntry(int i) const;
    /// Count 0 (game start and the clearing of the map buffers); the storage stays.
    void ClearHistory();

    // ---- Map events of the game thread (rules/map_events.cpp) --------------------------------
    /// While a game runs: stores @p event in the map-event slot and asks the map window to blink
    /// the hex (scroll to the hex for PostMapEvent); otherwise, or without a map window, sets the
    /// event at once.
    void PostMapScroll(int column, int row, zkCEvent* event);
    void PostMapEvent(int column, int row, zkCEvent* event);
    /// Sets the event of the map-event slot and empties the slot.
    void SignalMapEventDone();
    /// Waits until @p event is set or the game is no longer running (cleared or abandoned).
    void WaitForMapEvent(zkCEvent& event);
    /// The windows' side of the game thread's requests: those installed (tests install requests
    /// that answer at once), else the program's own.
    KVWCWindowRequests& GetWindowRequests() const;
    void SetWindowRequests(KVWCWindowRequests* requests) { m_windowRequests = requests; }
    /// The game-in-progress flag of game start (1, which also ends an earlier abandonment) and
    /// game clear (0).
    void SetGameInProgress(bool running);

    // ---- Turn statistics and victory checks (game/turn_stats.cpp, game/victory.cpp) -----------
    /// The game is decided: the progress record's result byte is set.
    bool IsGameOver() const { return m_progress.resultByte != 0; }
    /// A building of terrain record @p kind passes from @p oldOwner to @p newOwner (camps + 1,
    /// 0 none) in the latest statistics record; with @p withIncome the income of @p incomeKind
    /// (the kind itself when -1) moves with it.
    void StatsMoveBuilding(int newOwner, int kind, int oldOwner, bool withIncome, int incomeKind);
    /// The income of a building of @p kind owned by @p owner (camp + 1) is lost or comes back.
    void StatsRemoveIncome(int owner, int kind);
    void StatsAddIncome(int owner, int kind);
    /// Enemy units destroyed by @p camp.
    void StatsAddKills(int camp, int units);
    /// Units of weapon @p weaponId lost by @p camp, with the strength they lost.
    void StatsAddLosses(int camp, int weaponId, int units, int strengthLost);
    /// Troop (@p owner, @p index) takes its new member values (KVWCTroop::SetUnits, its cargo
    /// reduced with it) and every unit and strength it and its cargo lost is booked: its own as
    /// losses of @p losingCamp, its cargo's as losses of their camps, all as kills of
    /// @p creditedCamp (a side that is not a camp books nothing).
    void TakeUnits(int owner, int index, const int values[10], int losingCamp, int creditedCamp);
    /// Completes the latest statistics record: troops in use and their value, per camp in play.
    void FillTurnStats();
    /// Decides which camps have won or are out after an action or a phase step; with
    /// @p showWindows 1 the end-of-game dialogs are shown while the main window is.
    void EvaluateCampResults(int showWindows);
    /// The turn limit has passed: each camp in play wins, loses or draws as its turn-limit result
    /// says; the first winner's end-of-game dialog is shown (acting camp first), or without a
    /// winner the viewing camp's, which met no victory condition.
    void DecideAtTurnLimit();
    /// A troop carrying civilians (@p side, @p index) that stands on its destination delivers
    /// them and leaves the map: 1 when delivered.
    int DeliverCivilians(int side, int index);
    /// Every capital of @p camp becomes a big city owned by the side that took it.
    void DowngradeCampCapitals(int camp);
    /// Camp @p camp leaves the game: its buildings pass on, its troops leave the map.
    void EliminateCamp(int camp);
    /// The capital hex of @p camp when a capital building it owns stands there, else (-1, -1).
    KVWCHexPos GetCampCapitalHex(int camp) const;
    /// Troops of the camp on the map that have not acted.
    int CountReadyTroops(int camp) const;
    /// Used troops of the camp that have acted or are not on the map.
    int CountSpentTroops(int camp) const;
    /// The computer turn's progress: from the troops of @p camp that have moved already.
    void StartProgress(int camp);
    /// One more troop done; the think window is told at every 4 %.
    void StepProgress();
    /// Bits 0, 1, 2: the quick information shows troops, terrain, label pictures.
    int GetQuickInfoOptions() const;
    /// Whether the acting camp may produce: RULE_PRODUCTION, or the player's camp in change-field
    /// mode.
    bool IsProductionAllowed() const;
    /// Deliveries of civilians by side 0-8 (a delivering camp is not eliminated for lack of
    /// troops while any other camp may still win).
    uint8_t GetDeliveryCount(int side) const { return m_deliveryCounts[side]; }
    /// Whether camp @p camp (8: the first camp whose civilian goal counts side 8) can still meet
    /// its civilian goal; true without one.
    bool CivilianGoalReachable(int camp) const;
    bool CivilianGoalMet(int camp) const;

    // ---- Carry-over deployment (game/carry_over.cpp) -----------------------------------------
    /// End of a campaign map: the person camp's troops (not carried, no headquarters) join the
    /// carry-over list, with their cargo.
    void CollectCarryOverTroops();
    /// Before the next map's first phase: the waiting records move to the front, references
    /// re-pointed, the others dropped.
    void CompactCarryOverTroops();
    /// Opens the deployment: the layers that may be deployed, the room, the request to the
    /// main window.
    void BeginCarryOverDeployment();
    /// Waits for the deployment window; true when it ended with OK.
    bool WaitCarryOverDeployment();
    /// The deployment window ends the deployment (@p ok 1 for OK).
    void EndCarryOverDeployment(int ok);
    bool IsCarryOverDeploying() const { return m_carryOverDeploying != 0; }
    /// Troops that may still be placed.
    int GetCarryOverRoom() const { return m_carryOverRoom; }
    /// The room when the deployment began: the limit of the deployment window's count line.
    int GetCarryOverRoomStart() const { return m_carryOverRoomStart; }
    /// Height layers that may be deployed: ground always, sea with a friendly or free port, air
    /// with such an airport.
    uint8_t GetCarryOverLayers() const { return m_carryOverLayers; }
    /// Whether record @p i's outermost carrier may be deployed in its layer; Placeable: and it
    /// is not carried itself.
    bool IsCarryOverLayerAllowed(int i) const;
    bool IsCarryOverTroopPlaceable(int i) const;
    /// Places record @p i for @p camp at the hex (into the hex's building when @p intoBuilding)
    /// with as much of its cargo as room and records allow: the new troop's index, -1 when the
    /// camp has no free record.
    int PlaceCarryOverTroop(int camp, int i, int column, int row, bool intoBuilding);
    /// Places the waiting records on the deployment hexes nearest the capitals and
    /// headquarters, ground troops first, while room and records last.
    void AutoPlaceCarryOverTroops();
    /// Takes placed record @p i (and its cargo) back: they wait again, the room grows.
    void UndoCarryOverPlacement(int i);
    void UndoAllCarryOverPlacements();
    /// A placed record whose weapon has a base weapon takes the base weapon.
    void RevertCarryOverWeapon(int i);

    // ---- Game start and clear, hand-over to the windows (rules/game_start.cpp, hand_over.cpp) --
    /// Starts a new game (turn 0) or resumes a loaded one, and starts the game thread when none
    /// runs.
    void StartGame();
    /// What StartGame does to the game before it starts the thread (for a caller that runs the
    /// phase loop itself).
    void PrepareGameStart();
    /// Stops the game: every wait released, the game thread joined, then the game emptied. False
    /// when the thread has not ended within a few seconds; nothing is emptied then and the
    /// caller tries again.
    bool ClearGame();
    /// The running game thread, or null.
    KVWCGameThread* GetGameThread() const { return m_gameThread; }
    /// YYYYMMDDhhmmss of the new game's start, local time.
    uint64_t GetGameId() const { return m_gameId; }

    /// The game thread's side of a person's action phase: waits until the windows end it (true
    /// for an ended phase) or the game is abandoned (false).
    bool WaitActionPhaseDone();
    /// Ends the person's action phase with @p flag (1 ended, else released).
    void SignalActionPhaseDone(int flag);
    bool WaitProductionPhaseDone();
    void SignalProductionPhaseDone(int flag);
    /// The game thread waits for a person's action or production phase.
    bool IsUiPhaseWaitPending() const { return m_phaseWaits[0] != 0; }
    /// A computer player's question to the windows: waits for SignalUiWait's value (1 when the
    /// game is abandoned).
    int WaitUiAnswer();
    void SetUiWaitFlag(int flag) { m_uiWaits[0] = static_cast<uint8_t>(flag); }
    /// A game runs and a question of the computer player to the windows is outstanding.
    bool IsUiWaitPending() const { return m_running == 1 && m_uiWaits[0] == 1; }
    void SignalUiWait(int value);
    /// While a game runs: @p event goes into the think-progress slot and the think window is
    /// asked to show @p value; otherwise, or without a main window, @p event is set at once.
    void PostThinkProgress(int value, zkCEvent* event);
    /// Sets the event of the think-progress slot and empties the slot.
    void SignalThinkProgressDone();

    // Waited requests of the game thread. Only the game thread waits, one request at a time.
    /// The game's reply event for the next request, reset, value 0. It lives as long as the game
    /// object, so that a late answer never sets a freed event.
    zkCEvent& PrepareReply();
    /// Posts @p message to the main window and waits for @p reply. False when no main window
    /// took the request (nobody would answer) or the game was abandoned first.
    bool PostAndWait(UINT message, WPARAM wParam, LPARAM lParam, zkCEvent& reply);
    /// Waits until @p reply is set (true) or the game is abandoned (false).
    bool WaitForReply(zkCEvent& reply) const;
    /// Notes that a wait took the answer of @p event, when it is the reply event.
    void NoteReplyTaken(const zkCEvent& event) const;
    /// Whether the game was abandoned (cleared or closed) since it started.
    bool IsAbandoned() const;
    /// Forgets the abandonment of a game that is gone, before another is set up: the new game's
    /// screens (its briefing comes before it runs) watch for an abandonment of their own.
    void ClearAbandonment();
    /// The event that the income report and the end-of-game screens set (the pending reply).
    void SetPendingReplyEvent(zkCEvent* event) { m_pendingReplySlot.store(event); }
    void SignalPendingReply();
    /// The event that the map window sets when it has reset itself for a new map.
    void SetMapResetReplyEvent(zkCEvent* event) { m_mapResetSlot.store(event); }
    void SignalMapReset();
    /// The income the income report shows.

    /// A person's camp turn is played by the computer until the camp's end phase.
    bool IsTurnDelegated() const { return m_delegated != 0; }
    void SetTurnDelegated(bool delegated) { m_delegated = delegated ? 1 : 0; }
    /// Set by the windows to break off a computer turn; cleared before each computer phase.
    uint8_t thinkInterrupt = 0;
    // ---- The selection and the command being built (rules/selection.cpp) ---------------------
    /// Selects troop (@p owner, @p index) (with @p useCurrent the acting camp's selected index)
    /// and shows its move range.
    void SelectTroop(int owner, int index, bool useCurrent);
    /// No command; the lists emptied; the selection set to (@p owner, @p index).
    void ResetCommandState(int owner, int index);
    /// An attack by building @p building.
    void BeginAttackState(int building);
    /// A move of the computer player along @p search, which it keeps while the order runs.
    void BeginMoveState(int owner, int index, const KVWCRouteSearch& search);
    /// The missile's flight step: the selection is the missile, its range searched with its fuel.
    void BeginMissileCommand(int owner, int index);
    /// The move range again after @p spent movement points (RecomputeRangeFromStart: none).
    void RecomputeRange(int spent);
    void RecomputeRangeFromStart() { RecomputeRange(0); }
    /// The cost of the planned route to the hex: the search's distance plus the last
    /// way-point's cost; 0 without a search.
    int GetSelectedMoveCost(int column, int row) const;
    /// Extends the planned route to the hex; the range is shown from there.
    void AddWayPoint(int column, int row);
    void AppendPathHex(int column, int row);
    void ClearPlannedRoute();
    /// Takes the last way-point back; the hex the route now ends at is returned.
    void RemoveLastWayPoint(int& column, int& row);
    /// Appends the path from the search's origin to the hex.
    void AppendPathTo(std::vector<KVWCHexPos>& out, int column, int row) const;
    /// Marks the selected troop's standing automatic-move route.
    void ShowStandingRoute();
    void ClearStandingRouteMarks();
    /// The planned route becomes the standing order of every troop of the group.
    void StoreGroupOrders(bool follow, int column, int row);
    void BeginGroupRoute();
    void SetGroupFollow();
    void EndGroupRoute();
    /// Marks troop (@p owner, @p index) as a target of the command.
    void AddMarkedTroop(int owner, int index);
    bool IsTroopMarked(int owner, int index) const;
    bool IsSelectedOrMarked(int owner, int index) const;
    int GetMarkedCount() const { return static_cast<int>(m_selection.markedTroops.size()); }
    int GetMarked(int i) const { return m_selection.markedTroops[i]; }
    /// Ends a command: the results evaluated, the marks taken off, the windows refreshed; the
    /// person's action phase ends when the game is over or the acting camp has left it.
    void FinishCommand(int changeCode);
    void FinishCommandQuiet();
    void EndCommandRefresh();
    /// EndCommandRefresh, then waits until the map has been redrawn.
    void EndCommandRefreshAndWait();
    /// The end of a missile's flight step.
    void EndMissileCommand();

    /// The menu's next-troop and next-building steps start again from the first.
    void ResetSelectionCursors() { m_nextTroopCursor = m_nextBuildingCursor = -1; }

    // ---- Production and troop creation (rules/production.cpp) ---------------------------------
    /// The height layers (bit per layer) in which camp @p camp may produce on the hex; with
    /// @p nearCapitalRule the ground next to its capital counts, with @p ignoreOccupancy troops
    /// standing there do not block.
    int CanProduceAt(int column, int row, int camp, bool nearCapitalRule,
                     bool ignoreOccupancy) const;
    /// Finds the camp's capital position again; a changed position clears the first byte of the
    /// camp's per-game record.
    void UpdateCapital(int camp);
    /// The camp's capital: its capital building, else its headquarters troop, else its best
    /// building (a draw among equals that are not the current capital), else the map centre.
    void FindCapitalPosition(KVWCHexPos& out, int camp);
    /// Appends every hex with the deploy mark, row by row; returns how many.
    int CollectDeployCells(std::vector<KVWCHexPos>& out) const;
    /// The deploying camp's capital buildings, then its headquarters troops on the map.
    int CollectHQCells(std::vector<KVWCHexPos>& out) const;
    /// Marks as deployable every hex within 8 of a hex of CollectHQCells that the deploying
    /// camp's move reaches there.
    void MarkHQDeployArea();
    /// Whether carry-over troop @p carryOverIndex may be placed on the hex, on the ground or in
    /// a building of the deploying camp.
    bool CanPlaceTroopAt(int carryOverIndex, int column, int row) const;
    bool CanPlaceInBuilding(int carryOverIndex, int column, int row) const;
    /// A new troop of @p weaponId with @p members members for @p camp at the hex (into its
    /// building when @p inBuilding), in record @p slot or the first free one (-1): its index, or
    /// -1 when a limit, the funds, the terrain or the records refuse it.
    int CreateTroop(int column, int row, int camp, int weaponId, int members, bool inBuilding,
                    int slot);
    /// Appends every troop number 1 ... the camp's troop slots that no used troop has.
    int CollectFreeTroopNumbers(int camp, std::vector<int>& out) const;
    /// Whether a neighbour of the hex holds a headquarters troop of @p camp.
    bool HasNeighbourHeadquarters(int column, int row, int camp) const;
    /// Bytes of each camp's record in the per-game block.
    static constexpr int kPerGameCampRecordSize = 98;

    // ---- Phase services: supply, fill, repair and fuel (rules/phase_services.cpp) ------------
    /// The supply message for a person's own action while no answer of the windows is awaited:
    /// the camp's funds do not pay for anything the troop needs.
    void WarnSupplyShortage(int camp);
    /// Supplies the troop of @p calc at building @p building with what the building offers it.
    void SupplyAtBuilding(int building, KVWCSupplyCalc& calc);
    /// Fuel and ammunition from the troop's carrier, which spends one supply stock.
    void SupplyFromCarrier(KVWCSupplyCalc& calc);
    /// Fuel and (unless @p supplier flies) ammunition from troop @p supplier of the same camp,
    /// which spends one supply stock and gains experience.
    void SupplyByTroop(KVWCSupplyCalc& calc, int supplier);
    /// The supply report for a person's camp with AskSupply on.
    void ShowSupplyReport(KVWCSupplyCalc& calc);
    /// Supplies every troop of the acting camp on the map that has neither moved nor is being
    /// built.
    void SupplyCurrentCampTroops();
    /// The refuelling price of pack @p pack of troop (@p camp, @p troop) under
    /// RULE_SUPPLY_COSTS_FUNDS, else 0.
    int GetRefillCost(int camp, int troop, int pack) const;
    /// Fills (when @p fill) and repairs (when @p repair) the troop by this phase's quotas,
    /// asking a person's camp first.
    void RequestFill(int camp, int troop, bool fill, bool repair, bool fromCarrier);
    void RepairFromCarrier(int camp, int troop) { RequestFill(camp, troop, false, true, true); }
    /// Units the troop may fill this phase: the quota within its free places, its carrier's
    /// strength (RULE_LOAD_LIMIT) and the funds. Draws the quota from the random pool.
    int FillCount(int camp, int troop);
    void ApplyFill(int camp, int troop, int units);
    /// Strength points the troop may repair this phase (a quota drawn from the pool).
    int RepairAmount(int camp, int troop, bool fromCarrier);
    void ApplyRepair(int camp, int troop, int points, bool fromCarrier);
    /// Whether an air troop of @p camp standing on the hex uses fuel at the end of the turn.
    bool WillBurnFuelAt(int camp, int troop, int column, int row) const;
    /// The end of camp @p camp's turn: aircraft aloft burn fuel and crash without it, every troop
    /// may move again, and the results are evaluated when an action asked for it.
    void EndCampTurn(int camp);
    /// One flight of missile @p index of camp @p camp in the missile phase: towards its target,
    /// striking it when there; fuel for the turn, and without fuel the missile falls
    /// (rules/phase_moves.cpp).
    void RunMissileStep(int camp, int index);
    /// Every troop of camp @p camp that has not moved and stands where a hostile camp's
    /// interceptors watch is fired upon (RULE_INTERCEPT).
    void RunEndOfPhaseInterceptions(int camp);
    /// Carries out the standing order of every troop of the acting camp that can act.
    void RunStandingOrders();
    /// Whether a troop of the acting camp that can still act has a standing order to carry out.
    bool HasPendingOrderedMove() const;
    /// The selected troop moves on along its standing order, in computer move mode @p mode.
    void ExecuteStandingOrder(int mode);
    /// Whether troop (@p campB, @p troopB) can take in troop (@p campA, @p troopA).
    bool CanMergeInto(int campA, int troopA, int campB, int troopB) const;
    /// Every troop in use is carried, stored or lifted.
    bool AreAllTroopsIdle() const;
    /// No troop in use is stored in a building.
    bool AreNoTroopsCarried() const;
    /// The way-point click list: (row << 16) | column entries.
    void ClearClickList() { m_clickList.clear(); }
    /// Appends the hex; returns the count before.
    int AddClickListEntry(int column, int row);
    bool GetClickListEntry(int i, int& column, int& row) const;
    int GetClickListCount() const { return static_cast<int>(m_clickList.size()); }
    /// With LevelEffect on, a change of the troop's experience rank that the viewing camp sees
    /// is shown on the map.
    void ShowStrengthChange(int owner, int index, int column, int row, int experienceBefore,
                            int experienceAfter, bool wait);

    // ---- Orders and movement (rules/order_execution.cpp, rules/movement_checks.cpp) ----------
    /// What one order leaves for the computer player and the phase: reset at the start of each
    /// order except the interceptor list, which the phases clear.
    struct OrderState {
        uint8_t consumed = 0;        ///< the order was used up by its command
        int32_t attackResult = -1;   ///< the slot chosen in the attack dialog, -1 none
        uint8_t roadChanged = 0;     ///< a road segment was laid
        uint8_t ambushPending = 0;   ///< an ambusher waits at the destination
        int32_t ambusherOwner = 0;
        int32_t ambusherIndex = 0;
        uint8_t ambushAfterSplit = 0; ///< the ambush waits at the split-off troop's hex
        uint8_t stopped = 0;          ///< the move was stopped by an interception
        KVWCHexPos stopHex{-1, -1};
        int32_t lastCode = 0;  ///< the last command carried out
        int32_t lastValue = 0; ///< its companion value
        std::vector<int32_t> interceptors; ///< (index << 16) | owner of this phase's interceptors
    };
    OrderState& GetOrderState() { return m_order; }
    const OrderState& GetOrderState() const { return m_order; }
    /// Whether the troop that the hex's neighbours (and the hex) hold leave troop (@p owner,
    /// @p index) free to move on: no zone of control of an unfriendly camp.
    bool CanPassHexFor(int owner, int index, int column, int row) const;
    /// Hits at most @p maxHits members of troop (@p owner, @p index) by the mine at the hex: a
    /// draw each; records the hit, spends a charge and makes the mine known to the camp.
    void TriggerMine(int column, int row, int owner, int troop, int maxHits);
    /// Whether troop (@p owner, @p troop) can fire as far as @p distance at a target in
    /// @p layer (only with slots usable after a move when @p afterMove).
    bool CanFireAtRange(int owner, int troop, int distance, int layer, bool afterMove) const;
    /// Appends every troop within 99 hexes that can intercept troop (@p owner, @p troop) where it
    /// stands, as (index << 16) | owner; true when any was found.
    bool CollectInterceptorsOf(int owner, int troop, std::vector<int32_t>& out) const;
    void AddInterceptor(int owner, int troop);
    bool HasIntercepted(int owner, int troop) const;
    void ClearInterceptors() { m_order.interceptors.clear(); }
    /// Whether the hex's mark word holds a move-range mark (bits 0x0b) or a command-target
    /// mark (bits 0x1c04).
    bool IsMoveMarked(int column, int row) const;
    bool IsCommandMarked(int column, int row) const;
    /// The order of the map window: moves the selected troop along its planned path (the hex
    /// alone when @p pathGiven) and carries out command @p code there.
    void IssueTroopOrder(int column, int row, int code, int32_t param1, int32_t param2,
                         bool pathGiven, bool afterMove);
    /// Moves the selected troop along @p path and carries out command @p code at (@p column,
    /// @p row); parameters packed as hexes (row << 16) | column or troops (index << 16) | owner.
    void ExecuteTroopCommand(const std::vector<KVWCHexPos>& path, int column, int row, int code,
                             int32_t param1, int32_t param2, bool afterMove);
    /// The end of a move: leaving a building or carrier, a pending ambush, fuel, the command,
    /// running dry and removal. @p moveCost -1 takes the cost from the selection's route.
    void FinishTroopOrder(int startColumn, int startRow, int column, int row, int code,
                          int32_t param1, int32_t param2, int moveCost);
    /// Fuel an aircraft uses in a turn aloft: a share of its move value. A move aloft, however
    /// short, costs at least as much.
    int FuelUsePerTurn(const KVWCTroop& troop) const;
    /// The computer player's move of the selected troop towards the hex, as far as its move
    /// points (half of them with @p halfMovePoints) and its move mode allow.
    void MoveAlongRoute(int column, int row, int code, int32_t param1, int32_t param2,
                        bool halfMovePoints);
    /// One flight of the selected camp's missile towards the hex: 1 when it is there or beside.
    int MoveMissile(int column, int row);
    /// Whether the selected troop may go on from the hex (no zone of control holds it).
    bool CanPassHex(int column, int row) const;
    /// Looks for an unseen enemy beside the hex that ambushes the selected troop there.
    void CheckAmbush(int column, int row);
    /// Interceptors of troop @p troop of the selection's camp (its missile in the missile phase).
    bool CollectInterceptors(int troop, std::vector<int32_t>& out) const;
    /// Each interceptor in turn fights troop (@p owner, @p troop) until it is destroyed; mode 1
    /// refreshes a pending attack's prediction of the troop.
    void RunInterceptions(int owner, int troop, int mode, const std::vector<int32_t>& interceptors);
    void InterceptTroop(int owner, int troop, int mode);
    /// Shows the steps of @p path the viewing camp sees, thinned by TroopMoveAnim.
    void AnimateVisibleMove(const std::vector<KVWCHexPos>& path, int soundSlot, int code);
    /// Moves the moving-troop mark along @p path, each step shown for at least 20 ms.
    void AnimateMovePath(const std::vector<KVWCHexPos>& path, int soundSlot, bool keepMark);
    /// Marks the selected troop's planned path to the hex.
    void ShowOrderPath(int column, int row, bool pathGiven);
    /// What the computer player's move modes (1-4) and stop hex ask of MoveAlongRoute.
    struct ComputerMove {
        int32_t mode = 0;
        KVWCHexPos stopHex{-1, -1};
    };
    ComputerMove computerMove;

    // ---- Capital positions and camp distance maps (game/camp_distance.cpp) -------------------
    /// The camp's capital hex; for camps above 7 the map centre (width / 2, height / 2).
    KVWCHexPos GetCampHQPosition(int camp) const;
    /// The cost of the way from the camp's HQ position to the hex for move type @p moveKind
    /// (a route search of limit 10000, built on first use per camp and move type and kept until
    /// the maps are cleared); -1 when unreached, for a camp outside 0-8, a move type outside
    /// 0-23 or a hex off the map.
    int GetCampDistance(int camp, int moveKind, int column, int row);
    /// Frees every camp distance map (a new map, a new game, moved capitals).
    void ClearCampDistances();

    // ---- The computer player's turn (ai/computer_turn.cpp) -----------------------------------
    /// 1 while a person's camp lets the computer move its troops.
    uint8_t automaticMode = 0;
    /// The person's automatic moves, as the auto-move window shows them: 1 while troops are
    /// being set to move automatically; 1 while such moves run and may not be changed; 1 while
    /// the marked troops move, and whether they follow (non-zero) or go to a point.
    uint8_t autoMoveSetup = 0;
    uint8_t autoMoveLock = 0;
    uint8_t autoRun = 0;
    uint16_t autoRunMode = 0;

    // ---- Rules services the computer player asks (rules/computer_queries.cpp) ----------------
    /// Whether troop (@p owner, @p index) is carried by a chain whose outermost carrier flies
    /// (domain 2 or below) and can drop it on at least one hex.
    bool CanDisembarkHere(int owner, int index) const;
    /// Whether two neighbouring road sites (a road or a building on each) lack the road between
    /// them on either side; false for hexes that are not neighbours or not both road sites.
    bool IsRoadGap(int columnA, int rowA, int columnB, int rowB) const;

    // ---- Map view state shared with the windows ---------------------------------------------
    /// 1 at rest; 0 while a message box, a modal dialog or a menu is open, so that the map's
    /// hover panel does not open over it.
    uint8_t hoverPanelAllowed = 1;
    /// 0 while a popup or an order dialog of the map is open, 1 after.
    uint8_t mapInputAllowed = 1;
    /// 1 while a troop or a shooting building is selected on the map; the information windows
    /// read it.
    uint8_t mapSelection = 0;

    // ---- Custom colours, cell and unit drawing (game/cell_drawing.cpp) ----------------------
    /// The custom colour table (read by the set-up from cstmcl.dat).
    KVWCCustomColourTable& GetCustomColours() { return *m_customColours; }
    const KVWCCustomColourTable& GetCustomColours() const { return *m_customColours; }
    /// The 16-pixel building strip in camp colours: 27 columns by 9 rows (neutral, camps 0-7).
    void BuildBuildingStrip();
    /// The 32-pixel unit strip: 8 bands of 128 pixels, one per camp; made once, redrawn in the
    /// current colours by every call.
    void BuildUnitStrip();
    /// A 16-pixel terrain icon @p width pixels wide: open ground from "land16_base.bmp" (row 1
    /// when @p alternate), buildings from the building strip's row @p colourRow (0 neutral,
    /// camp + 1).
    void DrawTerrainIcon(zkCDC& dc, int x, int y, int terrain, int colourRow, bool alternate,
                         int width) const;
    /// The 32-pixel picture of what stands on hex (@p column, @p row). Throws the bitmap
    /// loader's error when a picture is missing.
    void DrawCellBuilding(zkCDC& dc, int x, int y, int column, int row) const;
    /// The 32-pixel unit icon of @p weaponId for owner code @p owner; the square is filled
    /// black first unless @p noBackground.
    void DrawUnitIcon(zkCDC& dc, int x, int y, int owner, int weaponId, int noBackground) const;

private:
    // Set-up steps, in the order Initialize runs them.
    void ReadModeSetting();
    void CreateWindowLink();
    void ClearPerGameState();
    /// The set-up step that loads the master data, the loaders in their order.
    void LoadMasterData();
    void ReadSettings();
    void ResetDisplay();
    /// Clears the game-in-progress flag and the phase and user-interface waits.
    void ClearHandOverState();

    uint8_t m_simpleMode = 0; ///< 1 = simple mode
    uint8_t m_worldMode = 0;  ///< 1 = change-field (world) mode

    /// Three 32-bit values; a window stores its handle in the first.
    std::unique_ptr<uint32_t[]> m_windowLink;
    std::unique_ptr<KVWCAiMaps> m_aiMaps;

    // Hand-over state between the game thread and the windows (rules/hand_over.cpp). The events
    // are made once and live as long as the object: a window that answers late sets an event
    // nobody waits on instead of a freed one.
    std::unique_ptr<zkCEvent> m_actionPhaseEvent;     ///< the person's action phase
    std::unique_ptr<zkCEvent> m_productionPhaseEvent; ///< the person's production phase
    std::unique_ptr<zkCEvent> m_uiWaitEvent;          ///< a computer player's question
    std::unique_ptr<zkCEvent> m_carryOverEvent;       ///< carry-over troop deployment
    std::unique_ptr<zkCEvent> m_requestReply;         ///< the game thread's waited requests
    /// The reply event (a hand-over event: a window's answer that comes before the wait costs no
    /// call to Wine's server) resets itself when a wait takes its signal, and every request sets
    /// it once at most. So while each request was waited for until its answer, the event is clear
    /// at the next one and is not reset (one more call to the server per request). Outstanding: a
    /// request was handed out and no wait took its answer yet. Unsure: a request ended otherwise
    /// (an abandoned wait, an answer nobody waited for), whose late answer may still come; from
    /// then on the event is reset before every request.
    mutable std::atomic<bool> m_replyOutstanding{false};
    std::atomic<bool> m_replyUnsure{false};
    /// Manual reset: set when the game is abandoned, so that every wait of the game thread ends.
    std::unique_ptr<zkCEvent> m_abandonEvent;
    std::atomic<zkCEvent*> m_pendingReplySlot{nullptr}; ///< income report, end of game
    std::atomic<zkCEvent*> m_mapResetSlot{nullptr};     ///< the map window's reset
    std::atomic<zkCEvent*> m_thinkProgressSlot{nullptr};
    KVWCGameThread* m_gameThread = nullptr; ///< the running game thread, or null
    uint64_t m_gameId = 0;                  ///< YYYYMMDDhhmmss of the game's start
    uint8_t m_delegated = 0;                ///< a person's camp turn is played by the computer
    uint8_t m_running = 0;                  ///< 1 from game start to game clear
    // The selection's finishing steps (rules/selection.cpp).
    void ClearCommandLists();
    /// Takes the marks off except @p keptMarks and ends the selection.
    void EndCommand(int keptMarks);
    void PostCommandRefreshes(int changeCode);
    /// The refreshes of PostCommandRefreshes with the map's update posted last, carrying the
    /// reply that is waited for: the map is drawn once, after the windows it used to precede.
    void PostCommandRefreshesAndWait();
    /// The refreshes after a command of every window but the map.
    void PostWindowRefreshes(int changeCode);
    void WaitForMapRedraw();
    /// Whether the selected troop's camp is out of the game (@p campsOnly: only camps 0-7 count).
    bool SelectedCampLeft(bool campsOnly) const;
    /// Creates the hand-over events once (set-up).
    void CreateHandOverEvents();
    /// Sets every hand-over event and slot and the abandonment, so that no wait of the game
    /// thread stays blocked; the stop flag of the thread is set too.
    void ReleaseAllWaits();
    /// Releases every wait and joins the game thread within @p bound ms (INFINITE: however
    /// long), deleting it. False, with the thread kept, when it did not end in time.
    bool StopGameThread(DWORD bound);
    /// Empties what a game brings once its thread has ended.
    void EmptyGame();

    // ---- Carry-over deployment -------------------------------------------------------------
    int32_t m_carryOverRoom = 0;      ///< troops that may still be placed
    int32_t m_carryOverRoomStart = 0; ///< the room when the deployment began
    uint8_t m_carryOverLayers = 0;    ///< bit per height layer that may be deployed
    uint8_t m_carryOverDeploying = 0; ///< 1 while the deployment runs
    /// Appends troop (@p camp, @p index) and its cargo to the list: its list index, -1 when
    /// the list is full.
    int AddCarryOverTroop(int camp, int index, int depth);
    /// The lowest troop number no record of the list has.
    int NextCarryOverNumber() const;
    /// Record @p i waits to be placed.
    void MarkPending(int i);
    void MarkPlaced(int i, const KVWCTroop& placed, int index);
    /// Places the cargo of record @p i with its carrier, placed as troop @p c.
    void PlaceCarryOverCargo(int camp, int i, int c, int depth);
    /// The cargo records of record @p i wait again.
    void ReturnCarryOverCargo(int i, int depth);

    // ---- Turn statistics and victory checks -----------------------------------------------
    uint8_t m_deliveryCounts[kFirstTroopArrays] = {}; ///< per side, deliveries of civilians
    int32_t m_progressTotal = 0;    ///< troops of the computer turn's camp
    int32_t m_progressSteps = 0;    ///< troops done
    int32_t m_progressReported = 0; ///< last percentage shown
    KVWCTurnStats* LatestTurnStats();
    /// The income word of terrain record @p kind.
    int BuildingKindIncome(int kind) const;
    /// Whether @p camp owns an intact capital building.
    bool OwnsIntactCapital(int camp) const;
    /// Takes troop (@p owner, @p index) off its stack slot, out of its building or its carrier.
    void TakeTroopOffMap(int owner, int index);
    /// The troops stationed in building @p i and waiting in its hex's slots leave the game.
    void RemoveBuildingTroops(int building);
    /// The required number of civilian units of camp @p camp's goal.
    int RequiredCivilians(int camp) const;
    /// Delivered units, and units still carried, that count for camp @p camp's goal.
    int DeliveredCivilians(int camp) const;
    int CarriedCivilians(int camp) const;
    /// The victory goals of every camp in play: the winners get status 3; returns the first
    /// winner, -1 when none. @p show shows an end-of-game dialog (camp, picture).
    int FindGoalWinners(const std::function<void(int, int)>& show);
    /// After an elimination without a winner: the camps in play win when they are all friends.
    void DecideLastCamps(uint8_t kind, const std::function<void(int, int)>& show);
    /// New game: the camps that do not take part leave the map with their troops and buildings.
    void RemoveAbsentCamps();
    /// New game: the marks of the victory goals that no camp in play has are taken off.
    void ApplyScenarioOptions();
    uint8_t m_phaseWaits[4] = {};               ///< [0] the game thread waits for a person's phase
    int32_t m_phaseWaitValue = 0;               ///< value of the phase hand-over
    /// [0] a question of the computer player to the windows is outstanding, [1] the game thread
    /// waits for its answer
    uint8_t m_uiWaits[3] = {};
    uint8_t m_commandRunning = 0;               ///< an order is being carried out
    uint8_t m_targetMarks = 0;                  ///< targets are being marked for a command
    uint8_t m_dialogPause = 0;                  ///< input paused while a dialog runs

    /// The 11 fonts and the shared bitmaps.
    KVWCSharedArt m_art;
    // Custom colours and the strips drawn from them (game/cell_drawing.cpp).
    std::unique_ptr<KVWCCustomColourTable> m_customColours = std::make_unique<KVWCCustomColourTable>();


    /// Set once the settings were read, so that a set-up that failed earlier never overwrites
    /// the stored settings with values that were not read.
    bool m_settingsLoaded = false;

    // ---- Records, grids and tables ------------------------------------------------------------
    /// Stack slot @p n, or 0 when stacking is off.
    int StackSlotOf(int n) const;
    bool HasLandingTerrain(int column, int row, uint8_t flag) const;
    bool CanLandFor(int column, int row, uint8_t flag, int camp) const;

    // Set-up steps of these members, in the order Initialize runs them.
    void AllocateGrids();
    void ClearGameBlocks();
    void AllocateCarryOver();
    void AllocateTroopArrays();
    void AllocateTroopLists();

    // Embedded tables, built by the constructor in this order.
    KVWCMapLabelTable m_labels;                           ///< 1000 map labels
    KVWCGameProgress m_progress{};                        ///< zeroed
    KVWCMapInfo m_mapInfo;                                ///< the map header and its picture
    KVWCWorldTroopRoster m_worldRoster;                   ///< owner code 11
    KVWCScenarioEventTable m_events;                      ///< 1000 scenario events
    KVWCBriefingPictureTable m_briefingPictures;          ///< 16 briefing pictures
    std::vector<KVWCBuilding> m_buildings;                ///< in map order
    std::vector<KVWCMarker10> m_fortifications;           ///< pillboxes, in creation order
    std::vector<KVWCMarker12> m_roadMarkers;              ///< laid roads, in creation order
    KVWCRandomPool m_randomPool;                          ///< empty until a game fills it
    std::vector<int32_t> m_troopOrder[kFirstTroopArrays]; ///< per camp 0-8: (index << 16) | camp
    std::vector<int32_t> m_destroyedOrder[kCampCount];    ///< per camp: destroyed-list order
    int32_t m_nextTroopCursor = 0;                        ///< SelectNextTroop
    int32_t m_nextBuildingCursor = 0;                     ///< SelectNextBuilding
    std::vector<int32_t> m_weaponList;                    ///< weapon ids for the windows' lists
    int32_t m_weaponListType = 0;                         ///< the list's production-type argument
    int32_t m_weaponListKey = 0;                          ///< the list's sort key
    uint8_t m_weaponListLimit = 0;                        ///< 1: type 0 lists ids below 10000 only
    uint8_t m_statisticsChanged = 0;                      ///< members were lost this turn
    KVWCProductType m_campProductTypes[kCampCount]{};     ///< per camp, the type in force

    KVWCCamp m_camps[kCampCount]{};        ///< the eight camps
    uint8_t m_campFlags[kCampFlagsSize]{}; ///< byte 0: civilian relation mask

    // Blocks zeroed at set-up.
    uint8_t m_scenarioInfo[kScenarioInfoSize]{};
    uint8_t m_campaignBlock[kCampaignBlockSize]{};
    uint8_t m_perGameBlock[kPerGameBlockSize]{};

    // Allocated at set-up for the largest map and the full arrays.
    std::unique_ptr<KVWCTerrainCell[]> m_terrainGrid;     ///< kMaxMapHexes cells
    std::unique_ptr<KVWCOccupancyCell[]> m_occupancyGrid; ///< kMaxMapHexes cells
    std::unique_ptr<uint16_t[]> m_markGrid;               ///< kMaxMapHexes mark words
    std::unique_ptr<KVWCTroop[]> m_carryOver;             ///< kTroopArraySize records
    int32_t m_carryOverCount = 0;
    std::unique_ptr<KVWCTroop[]> m_troops[kFirstTroopArrays]; ///< owner codes 0-8
    int32_t m_troopCounts[kFirstTroopArrays] = {};
    std::unique_ptr<KVWCTroop[]> m_secondTroops[kSecondTroopArrays]; ///< owner codes 100-107
    int32_t m_secondCounts[kSecondTroopArrays] = {};
    std::unique_ptr<KVWCDestroyedTroop[]> m_destroyed[kCampCount]; ///< 100 entries each
    int32_t m_destroyedCursor = 0;
    std::unique_ptr<KVWCMyTroop[]> m_myTroops; ///< kMyTroopStorage entries

    // ---- Set-up, saves and rosters ----------------------------------------------------------
    /// Checks what set-up takes from a file before anything of the game changes; false after
    /// the refusal was shown.
    bool CheckScenarioContents(const KVWCScenarioContents& contents);
    /// Replaces the map of the game by @p contents; @p sourcePath goes to the progress record.
    void TakeScenarioContents(KVWCScenarioContents& contents, const char* sourcePath);
    /// The set-up's last steps; 0 when the map's weapons are missing.
    int FinishSetUp();
    void BuildBuildingsAndMarkers();
    void RemapUserWeapons();
    int SetUpFromLoad(KVWCScenarioLoad& load, const char* sourcePath);

    std::vector<uint8_t> m_mapWorkPictures[2]; ///< sections 18 and 19 of the map file
    std::vector<std::string> m_userMusicPaths; ///< "qvbgm\" + name
    std::vector<std::string> m_userMusicNames; ///< lower-cased file names
    mutable std::mutex m_turnStatsLock; ///< the game thread appends while windows copy
    std::vector<KVWCTurnStats> m_turnStats;    ///< one per turn
    std::string m_savePath;                    ///< where the game was saved last
    std::function<void(int& column, int& row)> m_viewOriginSource; ///< the map window's view
    /// Reads blocks 2-24 into @p saved, checking every size, count, index and position.
    void ReadSavedGame(zkCFile& file, KVWCSavedGame& saved);
    /// Replaces the game by @p saved and rebuilds what a save does not hold.
    void TakeSavedGame(KVWCSavedGame& saved);
    /// Writes one block of the save format.
    void WriteSaveBlock(zkCFile& file, const KVWCSaveBlock& block, int network);
    /// The listed troop of @p entry: the world roster's troop in world mode, else null.
    const KVWCTroop* ListedRosterTroop(int entry) const;
    const KVWCWeapon* ListedTroopWeapon(int entry) const;

    // ---- Sight, coverage, marks, history and map events -------------------------------------
    /// The set-up step that makes the history log.
    void CreateHistory();
    /// Drops the sight and coverage maps and the repaint grid (the set-up, and a game cleared).
    void ReleaseSightMaps();
    void ShowArrival(int owner, int index, int arrivalState, std::vector<int32_t>& arrivals,
                     bool& eventShown);
    bool PlaceArrival(int owner, int index);
    void PostMapRequest(unsigned message, uintptr_t wParam, intptr_t lParam, zkCEvent* event);

    std::unique_ptr<KVWCHistory> m_history;
    std::unique_ptr<KVWCSightMap> m_sightMap;
    std::unique_ptr<KVWCCoverageMap> m_coverageMap;
    std::unique_ptr<KVWCAreaCoverageMap> m_areaCoverageMap;
    /// What one troop marks in the coverage maps and word 30 (game/sight.cpp).
    struct CoverageSource {
        bool marks = false; ///< its rings: on the map, not acted, with a weapon
        int8_t camp = 0;
        int8_t relation = 0;
        bool seen = false;
        int column = 0;
        int row = 0;
        const KVWCWeapon* weapon = nullptr;
        int radius = 0; ///< the widest ring it marks
        int16_t range[TARGET_CLASS_COUNT] = {};
        bool adjacentFire[TARGET_CLASS_COUNT] = {};
        bool destination = false; ///< a civilian's destination hex
        int16_t destinationColumn = 0;
        int16_t destinationRow = 0;
        bool operator==(const CoverageSource& other) const;
    };
    /// Everything of a troop's record that its coverage source reads, but whether the viewing
    /// camp sees it. Equal inputs in equal surroundings (CoverageSurroundings) give an equal
    /// source, the master data being fixed while a game is played.
    struct CoverageInput {
        bool valid = false; ///< taken from a troop record
        bool exhausted = false;
        uint16_t state = 0;
        uint16_t flags = 0;
        uint16_t weaponId = 0;
        uint8_t column = 0;
        uint8_t row = 0;
        uint8_t ammo[5] = {};
        uint8_t civilianBits = 0;
        uint8_t civilianColumn = 0;
        uint8_t civilianRow = 0;
        bool operator==(const CoverageInput& other) const;
    };
    /// What every coverage source reads besides its troop: the viewing camp, each camp's relation
    /// to it and the fatigue rule.
    struct CoverageSurroundings {
        int viewing = -1;
        int8_t relation[kFirstTroopArrays] = {};
        bool fatigue = false;
        bool operator==(const CoverageSurroundings& other) const;
    };
    CoverageSurroundings CoverageSurroundingsNow() const;
    static CoverageInput CoverageInputOf(const KVWCTroop& troop);
    CoverageSource CoverageSourceOf(int owner, int index) const;
    template <class Ring> static void ForEachCoverageRing(const CoverageSource& source, Ring ring);
    void MarkCoverage(const CoverageSource& source);
    /// Above this many changed troops the coverage is built afresh.
    static constexpr size_t kCoverageChangesAtMost = 64;
    /// Troop by troop (owner × 1000 + index), what the coverage maps were built from; empty when
    /// they hold anything else.
    std::vector<CoverageSource> m_coverageSources;
    /// Troop by troop, the inputs its entry of m_coverageSources was worked out from (not valid:
    /// work it out again), in m_coverageSurroundings.
    std::vector<CoverageInput> m_coverageInputs;
    CoverageSurroundings m_coverageSurroundings;
    /// By owner, how many leading entries of m_coverageSources may differ from an empty source:
    /// the rest of each owner's thousand are empty.
    int32_t m_coverageSourcesUsed[kFirstTroopArrays] = {};
    /// The update's changed entries, with what they were before.
    std::vector<std::pair<size_t, CoverageSource>> m_coverageChanged;
    /// The hexes whose civilian-destination word MarkCoverage set since the last update began.
    /// Nothing else writes the word but a game's set-up and loading, which build the coverage
    /// afresh, so between two updates of built coverage the word is 0 everywhere else.
    std::vector<KVWCHexPos> m_civilianDestinations;
    std::vector<uint8_t> m_coverageDirty;       ///< by hex: made again in this update
    std::unique_ptr<KVWCMapBitGrid> m_repaintGrid;
    int32_t m_pointerMark[2] = {};        ///< the two values of mark 256
    uint8_t m_supplyDisplayPending = 0;   ///< supply-display flag of the supply connections
    std::atomic<zkCEvent*> m_mapEventSlot{nullptr}; ///< reply event of the pending map event
    KVWCWindowRequests* m_windowRequests = nullptr; ///< installed requests; null: the program's

    // ---- Combat, selection and map changes (rules/combat.cpp, rules/troop_removal.cpp) --------
    KVWCEngagement m_engagement{};
    KVWCBattleSide m_battleSides[2]{};       ///< the battle display's records of the fight
    std::atomic<int32_t> m_realFightDone{1}; ///< set by the battle display's end
    uint8_t m_battleRunning = 0;             ///< a fight is being resolved
    uint8_t m_battleRequests = 0;            ///< bit 0 take back a delegated turn, bit 1 close
    uint8_t m_victoryFlags = 0;              ///< KVWCVictoryFlag bits
    uint8_t m_mapChanged = 0;
    uint8_t m_friendlyFireMask = 0;
    int8_t m_destroyingCamp = -1;
    KVWCSelection m_selection;

    // ---- Phase services (rules/phase_services.cpp) -------------------------------------------
    /// A fill or repair quota of @p full units (or strength points) by the rules in force.
    int DrawFillQuota(const KVWCTroop& troop, int full);
    /// The fill quantum of the troop: 1-3 units by its rank, 2 more without stowage.
    int DrawFillQuantum(const KVWCTroop& troop);
    /// An aircraft of @p camp that uses no fuel where it stands: in a building that serves it
    /// (without stowage), a VTOL or helicopter landed where it may.
    bool RestsWithoutFuel(int camp, const KVWCTroop& troop) const;
    /// The troop a follow order follows: at the order's destination, on the map and seen by
    /// @p camp; false when it is gone.
    bool FindFollowTarget(int camp, const KVWCStandingOrder& order, KVWCStackSlot& out) const;
    /// The hexes the standing order moves the troop along.
    std::vector<KVWCHexPos> m_routeList;
    std::vector<int32_t> m_clickList; ///< way-point clicks, (row << 16) | column

    // ---- Orders and movement (rules/order_execution.cpp, rules/movement_checks.cpp) ----------
    OrderState m_order;
    /// The automatic attack of a computer troop that only moved: may turn the order into an
    /// attack on the best target in reach.
    void AttackAfterMove(int& code, int32_t& param1, int32_t& param2);
    /// The commands that never move (and shooting or an exchange without a path): true when
    /// @p code was one of them and has been carried out (rules/order_dispatch.cpp).
    bool RunCommandInPlace(const std::vector<KVWCHexPos>& path, int code, int32_t param1,
                           int32_t param2);
    /// Carries out a command at the troop's hex; the split-off troop's index, else -1.
    int DispatchCommand(int code, int32_t param1, int32_t param2, bool fuelDoubled, int moveCost);
    /// Lays the road segment between each pair of consecutive hexes; notes any laid.
    void LayRoadAlong(const std::vector<KVWCHexPos>& path);
    /// The road is finished and recorded from @p start.
    void FinishRoadOrder(const KVWCHexPos& start);
    /// An aircraft out of fuel where nothing refuels it crashes.
    void CrashWithoutFuel(int owner, int index);
    /// A troop without members leaves the map; one that carries takes its cargo along.
    void EndTroopAfterOrder(int owner, int index);

    // ---- Capital positions and camp distance maps ---------------------------------------------
    /// Per side 0-8 and move type: width × height costs, empty until first asked for.
    std::vector<int32_t> m_campDistances[kFirstTroopArrays][MOVE_TYPE_COUNT];
};

/// The running game program's game-state object, held by g_app: g_game->Initialize().
struct KVWCGameRef {
    KVWCGame* get() const { return static_cast<KVWCGame*>(g_app.GetMainObject()); }
    KVWCGame* operator->() const { return get(); }
    KVWCGame& operator*() const { return *get(); }
    operator KVWCGame*() const { return get(); }
};
inline constexpr KVWCGameRef g_game{};
