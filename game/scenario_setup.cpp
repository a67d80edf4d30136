/// @file
/// Game set-up from map and scenario files: the file is read and checked whole before the game
/// changes, then the map replaces the game's and the set-up derives buildings, markers, cell
/// values, troop stacks and borders from it.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/scenario_file.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "game/map_bit_grid.h"

namespace {

/// What the game shows when a map's troops use weapons it lacks.
const char kMissingWeaponsText[] = "本製品に含まれていない兵器データが使用されています。";
const char kMissingWeaponsCaption[] = "注意";

/// Weapon ids above this one come from another catalogue and are looked up by name.
constexpr int kLastCatalogueWeaponId = 9999;

/// Reports a file that is damaged (a read error captioned with its path, when there is one).
void ReportDamagedFile(const char* path)
{
    const zkCCharBuffer caption(path);
    zkReportError(new zkCFileError(FILE_ERROR_READ, path != nullptr ? &caption : nullptr),
                  g_app.GetMainWindowHandle());
}

/// The weapon of the 5000-9999 table named like the troop; null when none.
const KVWCWeapon* FindSecondRangeWeapon(const KVWCCatalogue& catalogue, const KVWCTroop& troop)
{
    // The first match wins. The comparison ends at a shared terminator or at the full width of the
    // weapon's name field, so bytes behind the terminator do not matter.
    for (const KVWCWeapon& weapon : catalogue.GetWeaponVector(1)) {
        if (std::strncmp(weapon.name, troop.name, sizeof weapon.name) == 0) {
            return &weapon;
        }
    }
    return nullptr;
}

bool IsPresentWeapon(const KVWCWeapon* weapon)
{
    // Takes null so that a failed lookup can be passed straight in and counts as absent.
    return weapon != nullptr && weapon->present == 1;
}

} // namespace

// Returns 1 when the game is set up, else 0. A file with the wrong magic is turned down without a
// message from here, while any other load failure is reported with the path.
int KVWCGame::SetUpFromFile(const char* path)
{
    ListUserMusic();
    KVWCScenarioLoad load(*this, IsSimpleMode());
    if (!load.LoadFile(path)) {
        if (load.GetFailure() != SCENARIO_BAD_MAGIC) {
            ReportDamagedFile(path);
        }
        return 0;
    }
    return SetUpFromLoad(load, path);
}

// Works as SetUpFromFile() does, but without a path: a damage report has no caption, and the
// source path in the progress record stays as it was.
int KVWCGame::SetUpFromMemory(const uint8_t* image, uint32_t size)
{
    ListUserMusic();
    KVWCScenarioLoad load(*this, IsSimpleMode());
    if (!load.LoadMemory(image, size)) {
        if (load.GetFailure() != SCENARIO_BAD_MAGIC) {
            ReportDamagedFile(nullptr);
        }
        return 0;
    }
    return SetUpFromLoad(load, nullptr);
}

// The order matters: the check is the last point at which a refusal leaves the current map in
// place. Taking the contents moves pictures out of the load, so the load cannot be used for a
// second set-up.
int KVWCGame::SetUpFromLoad(KVWCScenarioLoad& load, const char* sourcePath)
{
    KVWCScenarioContents& contents = load.GetContents();
    if (!CheckScenarioContents(contents)) {
        return 0;
    }
    TakeScenarioContents(contents, sourcePath);
    return FinishSetUp();
}

// Tests the values that the set-up later uses as indexes: terrain ids, building owners and troop
// addresses. Damage is reported ahead of missing weapons, so a map with both faults shows the
// damage message alone.
bool KVWCGame::CheckScenarioContents(const KVWCScenarioContents& contents)
{
    const int width = contents.mapHeader.width;
    const int height = contents.mapHeader.height;
    bool good = true;
    for (int i = 0; good && i < width * height; ++i) {
        // At this stage the building word still holds an owner, 0 for none or a camp number
        // counted from 1. BuildBuildingsAndMarkers() later replaces it with a building index.
        good = contents.terrain[i].terrain < GetTerrainCount() &&
               contents.occupancy[i].building <= kCampCount;
    }
    bool weaponsPresent = true;
    for (int owner = 0; good && owner < kFirstTroopArrays; ++owner) {
        for (const KVWCTroop& troop : contents.troops[owner]) {
            if (!troop.IsUsed()) {
                continue;
            }
            good = troop.HasAddressesWithin(width, height);
            if (!good) {
                // Leaves the inner loop; the outer one then ends on its own test of good.
                break;
            }
            // Troops of weapons from another catalogue are renamed or removed by the set-up.
            const KVWCWeapon* weapon = troop.weaponId > kLastCatalogueWeaponId
                                           ? FindSecondRangeWeapon(*this, troop)
                                           : GetWeapon(troop.weaponId);
            // A troop with an id above 9999 and no weapon of its name is passed over, because
            // RemapUserWeapons() will delete it. So id 10001 without a match does not refuse the
            // map, whereas an unknown id 120 does.
            if (troop.weaponId <= kLastCatalogueWeaponId || weapon != nullptr) {
                weaponsPresent = weaponsPresent && IsPresentWeapon(weapon);
            }
        }
    }
    if (!good) {
        ReportDamagedFile(nullptr);
        return false;
    }
    if (!weaponsPresent) {
        zkMessageBox(g_app.GetMainWindowHandle(), kMissingWeaponsText, kMissingWeaponsCaption,
                     MB_OK);
        return false;
    }
    return true;
}

// Replaces the current map with checked contents. Troop counts, buildings and the other derived
// data are not valid until FinishSetUp() has run.
void KVWCGame::TakeScenarioContents(KVWCScenarioContents& contents, const char* sourcePath)
{
    ClearMapBuffers();
    std::memcpy(m_scenarioInfo, &contents.info, sizeof contents.info);
    // The cast assigns just the header part of the map information; the picture is handed over
    // separately on the next line.
    static_cast<KVWCMapHeader&>(m_mapInfo) = contents.mapHeader;
    m_mapInfo.SetPicture(std::move(contents.mapPicture));
    for (int camp = 0; camp < kCampCount; ++camp) {
        m_camps[camp] = contents.camps[camp];
        m_campProductTypes[camp] = contents.productTypes[camp];
    }
    ruleBlock = contents.rules;
    std::memcpy(m_campFlags, contents.campFlags, sizeof m_campFlags);
    // Worked out after the new header is in place, since it decides how many cells are copied from
    // the contents.
    const size_t hexes = static_cast<size_t>(GetMapWidth()) * GetMapHeight();
    std::copy_n(contents.terrain.begin(), hexes, m_terrainGrid.get());
    std::copy_n(contents.occupancy.begin(), hexes, m_occupancyGrid.get());
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        std::copy(contents.troops[owner].begin(), contents.troops[owner].end(),
                  m_troops[owner].get());
    }
    m_labels.SetContents(contents.labels, contents.labelDirectory);
    m_labels.SetBlobs(contents.labelBlobs);
    m_events.SetContents(contents.events, contents.eventDirectory);
    m_events.SetBlobs(contents.eventBlobs);
    m_briefingPictures.SetContents(contents.briefing, contents.briefingDirectory);
    m_briefingPictures.SetBlobs(contents.briefingBlobs);
    m_mapWorkPictures[0] = std::move(contents.workPictures[0]);
    m_mapWorkPictures[1] = std::move(contents.workPictures[1]);
    if (sourcePath != nullptr) {
        // Clearing the field and copying at most one byte less than its size keeps the path
        // terminated, with a longer path cut off.
        std::memset(m_progress.sourcePath, 0, sizeof m_progress.sourcePath);
        std::memcpy(m_progress.sourcePath, sourcePath,
                    strnlen(sourcePath, sizeof m_progress.sourcePath - 1));
    }
}

// The steps build on one another. Buildings come first because stored troops are later entered in
// them by index, and foreign weapon ids are remapped before the stacks and weapon data are worked
// out. Returns 1 on success, 0 when a weapon is missing.
int KVWCGame::FinishSetUp()
{
    BuildBuildingsAndMarkers();
    RebuildCellDerivedValues();
    m_labels.MarkCells();
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        int count = 0;
        for (int i = 0; i < kTroopArraySize; ++i) {
            // The count is the last used slot plus one, with gaps included: troops in slots 0, 2
            // and 5 give 6. RemapUserWeapons() loops up to this count, so it has to be set first.
            count = GetTroop(owner, i).IsUsed() ? i + 1 : count;
        }
        SetTroopCount(owner, count);
    }
    RemapUserWeapons();
    // Counts the troops again, as the remapping may have deleted some.
    RebuildTroopStacks(0);
    RefreshTroopsFromWeaponData();
    // The rule a load of the game's save applies: what the refresh leaves above the weapon's
    // data (a pack the weapon does not have keeps the file's values) is cut to it, so that a
    // set-up and a load of its save give the same troops.
    ClampTroopsToWeaponData();
    RebuildTerritoryBorders();
    // Asked after the remapping and the refresh. By now the former map has been replaced, so a
    // refusal has to clear the buffers instead of just returning.
    if (!AreRosterWeaponsPresent()) {
        zkMessageBox(g_app.GetMainWindowHandle(), kMissingWeaponsText, kMissingWeaponsCaption,
                     MB_OK);
        ClearMapBuffers();
        return 0;
    }
    uint8_t takingPart = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        // Camp n has bit n, counted from 0, so camps 0 and 2 taking part give 5.
        takingPart = static_cast<uint8_t>(
            takingPart | (m_camps[camp].participation != PARTICIPATION_NONE ? 1u << camp : 0u));
    }
    for (KVWCCamp& camp : m_camps) {
        if (camp.participation != PARTICIPATION_NONE) {
            // Drops allies that do not take part: a mask of 7 with camps 0 and 2 in play becomes
            // 5. This needs the finished mask, hence the second loop.
            camp.allianceMask &= takingPart;
        }
    }
    ResetSightMaps();
    GetRepaintGrid().SetAll();
    // The new game's draws follow from the C generator's seed, and travel with its saves.
    m_randomPool.Fill();
    return 1;
}

// Turns the owner in each occupancy cell into the index of a building record. It must run once for
// each map taken, since a second run would read those indexes as owners.
void KVWCGame::BuildBuildingsAndMarkers()
{
    m_buildings.clear();
    m_fortifications.clear();
    m_roadMarkers.clear();
    const KVWCTerrainCache& cache = GetTerrainCache();
    const int width = GetMapWidth();
    const int hexes = width * GetMapHeight();
    for (int i = 0; i < hexes; ++i) {
        // Cells lie row by row: on a map 40 wide, cell 85 is column 5, row 2.
        const int column = i % width;
        const int row = i / width;
        KVWCTerrainCell& cell = m_terrainGrid[i];
        KVWCOccupancyCell& occupancy = m_occupancyGrid[i];
        const KVWCTerrain* terrain = GetTerrain(cell.terrain);
        const int kind = terrain != nullptr ? terrain->kind : 0;
        if (kind < kFirstBuildingKind) {
            // No building record is made for this terrain, so an owner from the file must not
            // remain to be read as a building index.
            occupancy.building = 0;
            if (kind == TERRAIN_KIND_PILLBOX) {
                m_fortifications.push_back(KVWCMarker10{
                    column, row, terrain != nullptr ? terrain->valueA : uint8_t{0}, 0});
            }
        } else {
            // An owner outside the camp range or a camp that does not take part leaves the
            // building neutral. A neutral capital also becomes a big city, provided the terrain
            // cache has found one.
            int owner = occupancy.building & 0xFF;
            if (owner < 1 || owner > kCampCount ||
                m_camps[owner - 1].participation == PARTICIPATION_NONE) {
                owner = 0;
                if (kind == TERRAIN_KIND_CAPITAL && cache.bigCity >= 0) {
                    cell.terrain = static_cast<uint8_t>(cache.bigCity);
                    // The pointer is fetched again so that the building's values below come from
                    // the big city and not from the capital.
                    terrain = GetTerrain(cell.terrain);
                    cell.roadShape = terrain->durability;
                }
            }
            KVWCBuilding building{};
            building.kind = cell.terrain;
            building.owner = static_cast<uint8_t>(owner);
            building.column = column;
            building.row = row;
            const bool destroyed = (cell.deployMark & 0x02) != 0;
            // An intact building starts with the terrain's valueA here and a destroyed one with 0.
            building.damage = destroyed ? 0 : terrain->valueA;
            building.destroyed = destroyed ? 1 : 0;
            building.captureDurability = terrain->valueC;
            // What the map file gave the building, staged in its occupancy cell.
            if (occupancy.stagedWeapon != 0) {
                building.builtInWeapon = occupancy.stagedWeapon;
                building.launchCountdown = occupancy.stagedCountdown;
            }
            building.reserved_0x2A = occupancy.stagedRoadShape;
            // Just the bridge gets a road shape; the staged value is kept for any kind of building
            // in the reserved field above.
            building.roadShape = building.kind == TERRAIN_BRIDGE ? occupancy.stagedRoadShape : 0;
            building.replenishLayers = occupancy.stagedLayers;
            building.originalOwner = static_cast<uint8_t>(owner);
            m_buildings.push_back(building);
            // The size after the append is the index counted from 1, so the first building gets 1
            // and 0 stays free to mean no building.
            occupancy.building = static_cast<uint16_t>(m_buildings.size());
        }
        if (cell.deployMark2 != 0) {
            const KVWCTerrain* bridge = GetTerrain(TERRAIN_TEMP_BRIDGE);
            // The marker saves the terrain and the low bytes of the road shape and river before
            // the lines below overwrite them with the temporary bridge.
            KVWCMarker12 marker{column,
                                row,
                                bridge != nullptr ? bridge->valueA : uint8_t{0},
                                {cell.terrain, static_cast<uint8_t>(cell.roadShape & 0xFF),
                                 static_cast<uint8_t>(cell.river & 0xFF)}};
            m_roadMarkers.push_back(marker);
            cell.terrain = TERRAIN_TEMP_BRIDGE;
            cell.river = 0;
            // The mark is the road shape plus one, which leaves 0 to mean no bridge: a mark of 4
            // gives shape 3. It is cleared afterwards, so the cell is not converted twice.
            cell.roadShape = static_cast<uint16_t>(cell.deployMark2 - 1);
            cell.deployMark2 = 0;
        }
    }
}

// Runs after the buildings and markers are made, because that step may change a cell's terrain and
// road shape.
void KVWCGame::RebuildCellDerivedValues()
{
    const int width = GetMapWidth();
    const int height = GetMapHeight();
    auto displayedKind = [&](int column, int row) {
        const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
        return terrain != nullptr ? static_cast<int>(terrain->kind) : 0;
    };
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            KVWCTerrainCell& cell = GetTerrainCell(column, row);
            const int kind = displayedKind(column, row);
            // Kinds from the temporary bridge upwards keep the road shape they have, among them
            // the one just taken from a bridge mark. The test uses the effective terrain, but the
            // new value comes from the cell's own terrain.
            if (kind < TERRAIN_KIND_TEMP_BRIDGE) {
                const KVWCTerrain* base = GetTerrain(cell.terrain);
                const int baseKind = base != nullptr ? base->kind : 0;
                cell.roadShape =
                    baseKind >= TERRAIN_KIND_RIVER && baseKind <= TERRAIN_KIND_FROZEN_RIVER
                        ? 1
                        : (base != nullptr ? base->durability : 0);
            }
            if (kind != TERRAIN_KIND_SHALLOWS && kind != TERRAIN_KIND_SEA) {
                continue;
            }
            // One bit for each side whose neighbour is neither shallows nor sea: sides 0 and 3
            // give 1 + 8 = 9. Sides beyond the map edge set no bit, so the edge does not count as
            // shore.
            uint8_t shore = 0;
            for (int side = 0; side < kHexSides; ++side) {
                const KVWCHexPos n = GetNeighbour(column, row, side);
                if (n.column < 0) {
                    continue;
                }
                const int neighbour = std::min(displayedKind(n.column, n.row), 11);
                if (neighbour != TERRAIN_KIND_SHALLOWS && neighbour != TERRAIN_KIND_SEA) {
                    shore = static_cast<uint8_t>(shore | (1u << side));
                }
            }
            GetOccupancyCell(column, row).shoreSides = shore;
        }
    }
}

// Gives troops with ids above 9999 the id of the weapon that bears their name, and deletes those
// without a match. The troop counts must be set before this runs.
void KVWCGame::RemapUserWeapons()
{
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            KVWCTroop& troop = GetTroop(owner, i);
            if (!troop.IsUsed() || troop.weaponId <= kLastCatalogueWeaponId) {
                continue;
            }
            if (const KVWCWeapon* weapon = FindSecondRangeWeapon(*this, troop)) {
                troop.weaponId = weapon->id;
                continue;
            }
            // The carrier is told to unload the troop before it is deleted, so that it does not go
            // on listing an empty slot. Camp and index are both counted from 1, with 0 for none.
            if (troop.HasFlag(TROOP_FLAG_CARRIED) && troop.carrierCamp >= 1 &&
                troop.carrierIndex >= 1) {
                KVWCTroop& carrier = GetTroop(troop.carrierCamp - 1, troop.carrierIndex - 1);
                carrier.UnloadTroop(owner, i);
            }
            DeleteTroopRecursive(owner, i);
        }
    }
}

// Recounts the troop arrays and puts the troops into the cell stacks. With @p afterLoad 0 it also
// sets each used troop's maximum from its present members and enters stored troops in their
// buildings; otherwise both are left as they are.
void KVWCGame::RebuildTroopStacks(int afterLoad)
{
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        int count = 0;
        for (int i = 0; i < kTroopArraySize; ++i) {
            count = GetTroop(owner, i).IsUsed() ? i + 1 : count;
        }
        SetTroopCount(owner, count);
        for (int i = 0; i < count; ++i) {
            KVWCTroop& troop = GetTroop(owner, i);
            if (!troop.IsUsed()) {
                continue;
            }
            if (afterLoad == 0) {
                troop.maxMembers = static_cast<uint8_t>(troop.CountMembers());
            }
            if (!troop.IsOnMap()) {
                continue;
            }
            // Troops flagged as stored or carried may have a position, yet they take no place in
            // the cell's stack.
            if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) != 0) {
                if (troop.HasFlag(TROOP_FLAG_STORED) && afterLoad == 0) {
                    const int building = IsOnMap(troop.column, troop.row)
                                             ? GetOccupancyCell(troop.column, troop.row).building
                                             : 0;
                    // The cell's building index counts from 1, so 0 and anything beyond the
                    // building list is passed over.
                    if (building >= 1 && building <= GetBuildingCount()) {
                        m_buildings[building - 1].AddStationed(owner, i);
                    }
                }
                // A carried troop without a carrier camp is taken to ride with its own: owner 2 is
                // written as camp 3. RemapUserWeapons() reads the same field with the same offset.
                if (troop.HasFlag(TROOP_FLAG_CARRIED) && troop.carrierCamp == 0) {
                    troop.carrierCamp = static_cast<uint8_t>(owner + 1);
                }
                continue;
            }
            const int layer = GetTroopLayer(owner, i);
            if (troop.HasFlag(TROOP_FLAG_ACTED)) {
                PlaceInCell(troop.column, troop.row, layer, EncodeStoredOwner(owner), i);
            } else {
                SetStackSlot(troop.column, troop.row, layer, EncodeStoredOwner(owner), i);
            }
        }
    }
    // The second troops are just counted and stacked; their member maximum, carrier and building
    // entries are not touched.
    for (int owner = OWNER_SECOND; owner <= OWNER_SECOND_LAST; ++owner) {
        int count = 0;
        for (int i = 0; i < kTroopArraySize; ++i) {
            count = GetTroop(owner, i).IsUsed() ? i + 1 : count;
        }
        SetTroopCount(owner, count);
        for (int i = 0; i < count; ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (troop.StandsOnMap()) {
                SetStackSlot(troop.column, troop.row, GetTroopLayer(owner, i),
                             EncodeStoredOwner(owner), i);
            }
        }
    }
}

// Sets one bit for each side where the neighbour's territory differs: sides 1 and 4 give 2 + 16 =
// 18. It writes this hex alone, so after a change of territory the neighbours need the call as
// well.
void KVWCGame::UpdateTerritoryBorder(int column, int row)
{
    if (!IsOnMap(column, row)) {
        return;
    }
    KVWCOccupancyCell& occupancy = GetOccupancyCell(column, row);
    // Cleared before the territory is looked at, so a hex that belongs to nobody keeps no old
    // borders.
    occupancy.territoryBorders = 0;
    const int territory = GetTerrainCell(column, row).territory;
    if (territory == 0) {
        return;
    }
    uint8_t borders = 0;
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos n = GetNeighbour(column, row, side);
        // The map edge is not a border, since a neighbour off the map has a negative column.
        if (n.column >= 0 && GetTerrainCell(n.column, n.row).territory != territory) {
            borders = static_cast<uint8_t>(borders | (1u << side));
        }
    }
    occupancy.territoryBorders = borders;
}

// Covers the whole map, so both sides of every border are brought up to date. The territories must
// be in place before it runs.
void KVWCGame::RebuildTerritoryBorders()
{
    for (int row = 0; row < GetMapHeight(); ++row) {
        for (int column = 0; column < GetMapWidth(); ++column) {
            UpdateTerritoryBorder(column, row);
        }
    }
}
