/// @file
/// The analysis maps: the region maps, the strength maps, the movement and action sets and the
/// territory flags; the area map and the capital route plan have files of their own.
#include "ai/ai_maps.h"

#include <algorithm>
#include <cstring>

#include "ai/area_map.h"
#include "ai/capital_route_plan.h"
#include "ai/marking_scanners.h"
#include "ai/region_scanners.h"
#include "game/game.h"
#include "game/sight_map.h"

namespace {

/// Strength of one troop on the maps' scale (0-5).
int TroopStrength(int strengthPercentLike)
{
    // Halving rounds up, so strength 1 still counts as 1, 7 gives 4 and 10 gives 5. Only strength
    // 0 adds nothing.
    return (strengthPercentLike + 1) / 2;
}

// Rows are always 256 bits apart, whatever the map's width, so a hex keeps its bit on maps of
// different sizes. Column 3 of row 2 is bit 515, which is bit 3 of byte 64. There is no range
// check here; the caller passes hexes of the map.
void SetBit(uint8_t* set, int column, int row)
{
    const int bit = column + row * KVWCAiMaps::kMaxSide;
    set[bit / 8] = static_cast<uint8_t>(set[bit / 8] | (1u << (bit % 8)));
}

bool GetBit(const uint8_t* set, int column, int row)
{
    // Hexes outside the 256 × 256 square belong to no set. Without this test a column of 256 would
    // read the first bit of the next row.
    if (column < 0 || row < 0 || column >= KVWCAiMaps::kMaxSide || row >= KVWCAiMaps::kMaxSide) {
        return false;
    }
    const int bit = column + row * KVWCAiMaps::kMaxSide;
    return (set[bit / 8] & (1u << (bit % 8))) != 0;
}

/// Whether a troop adds to the strength maps: on the map, not carried and not acted.
bool CountsForStrength(const KVWCTroop& troop)
{
    return troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_CARRIED) &&
           !troop.HasFlag(TROOP_FLAG_ACTED);
}

// The sum is formed as an int and clamped at both ends, so a negative add stops at 0 and a large
// one at 255 instead of wrapping round in the byte.
uint8_t AddCapped(uint8_t value, int add)
{
    return static_cast<uint8_t>(std::clamp(value + add, 0, 255));
}

} // namespace

// The trailing parentheses of each new zero the arrays, so the getters return 0 and both hex sets
// are empty until the first Update. The sizes are fixed for the largest map, and no array is
// reallocated when the map changes.
KVWCAiMaps::KVWCAiMaps()
{
    for (auto& map : m_sightDensity) {
        map.reset(new uint8_t[kNibbleMapBytes]());
    }
    m_buildingShare.reset(new uint8_t[kNibbleMapBytes]());
    for (auto& map : m_layerStrength) {
        map.reset(new uint8_t[kByteMapBytes]());
    }
    for (auto& map : m_groupStrength) {
        map.reset(new uint8_t[kByteMapBytes]());
    }
    m_approachCost.reset(new uint8_t[kByteMapBytes]());
    m_terrainShareA.reset(new uint8_t[kByteMapBytes]());
    m_terrainShareB.reset(new uint8_t[kByteMapBytes]());
    m_movementSet.reset(new uint8_t[kHexSetBytes]());
    m_actionSet.reset(new uint8_t[kHexSetBytes]());
    m_areaMap = std::make_unique<KVWCAiAreaMap>();
    m_routePlan = std::make_unique<KVWCCapitalRoutePlan>();
}

// Defaulted here rather than in the header because the header only forward-declares the area map
// and the route plan, and unique_ptr needs the complete types to delete them.
KVWCAiMaps::~KVWCAiMaps() = default;

// ---- Regions ------------------------------------------------------------------------------------

void KVWCAiMaps::GetRegionCount(int& across, int& down)
{
    const KVWCGame& game = *g_game;
    // Rounds up so that a partial region at the right or lower edge counts: a width of 20 gives
    // (20 + 7) / 8 = 3 regions.
    across = (game.GetMapWidth() + kRegionSide - 1) / kRegionSide;
    down = (game.GetMapHeight() + kRegionSide - 1) / kRegionSide;
}

void KVWCAiMaps::GetRegionHexRange(int k, int j, int& firstColumn, int& lastColumn, int& firstRow,
                                   int& lastRow)
{
    const KVWCGame& game = *g_game;
    firstColumn = k * kRegionSide;
    firstRow = j * kRegionSide;
    // The last region of a row or column may be cut short. On a map 20 wide, region 2 covers
    // columns 16 to 19 only, which is why the passes divide by the real number of hexes and not by
    // 64.
    lastColumn = std::min(firstColumn + kRegionSide - 1, game.GetMapWidth() - 1);
    lastRow = std::min(firstRow + kRegionSide - 1, game.GetMapHeight() - 1);
}

// Index of a region in the byte maps, or -1 when it is off the map or past the array. The row
// stride is the current map's region count, so stored values can only be read back correctly while
// the map keeps its width. A map of 256 × 256 has 32 × 32 regions and fills the 1024 bytes
// exactly.
int KVWCAiMaps::RegionIndex(int k, int j)
{
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    if (k < 0 || j < 0 || k >= across || j >= down || k + j * across >= kByteMapBytes) {
        return -1;
    }
    return k + j * across;
}

int KVWCAiMaps::NibbleAt(const uint8_t* map, int k, int j)
{
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    // Two regions share a byte and each row starts on a new one. With 5 regions across a row takes
    // 3 bytes, so region (3, 2) lies in byte 1 + 2 × 3 = 7.
    const int offset = k / 2 + j * ((across + 1) / 2);
    if (k < 0 || j < 0 || k >= across || j >= down || offset >= kNibbleMapBytes) {
        return 0;
    }
    // Even columns use the low half of the byte, odd columns the high half. SetNibble must keep to
    // the same layout.
    return (k % 2 == 0) ? map[offset] & 0x0F : map[offset] >> 4;
}

void KVWCAiMaps::SetNibble(uint8_t* map, int k, int j, int value)
{
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    const int offset = k / 2 + j * ((across + 1) / 2);
    if (k < 0 || j < 0 || k >= across || j >= down || offset >= kNibbleMapBytes) {
        return;
    }
    // Only four bits are kept, so 16 would be stored as 0. The callers scale their values to 0-15
    // beforehand.
    const int v = value & 0x0F;
    // The other half of the byte belongs to the neighbouring region and is carried over unchanged.
    map[offset] = static_cast<uint8_t>((k % 2 == 0) ? (map[offset] & 0xF0) | v
                                                    : (map[offset] & 0x0F) | (v << 4));
}

int KVWCAiMaps::GetSightDensity(int k, int j, int layer) const
{
    return layer >= 0 && layer < 6 ? NibbleAt(m_sightDensity[layer].get(), k, j) : 0;
}

int KVWCAiMaps::GetBuildingShare(int k, int j) const
{
    return NibbleAt(m_buildingShare.get(), k, j);
}

// One lookup serves the getters and setters of both strength maps, and its null result is what
// makes reads outside the maps give 0 and writes there do nothing.
uint8_t* KVWCAiMaps::StrengthCell(const std::unique_ptr<uint8_t[]>* maps, int side, int k, int j,
                                  int index)
{
    const int i = RegionIndex(k, j);
    if (i < 0 || side < 0 || side >= kSides || index < 0 || index >= kStrengthIndexes) {
        return nullptr;
    }
    // The 18 maps lie side by side in groups of six, so side 1 with index 2 is map 8. LayerMap and
    // GroupMap use the same order.
    return &maps[side * kStrengthIndexes + index][i];
}

int KVWCAiMaps::GetLayerStrength(int side, int k, int j, int layer) const
{
    const uint8_t* cell = StrengthCell(m_layerStrength, side, k, j, layer);
    return cell != nullptr ? *cell : 0;
}

// Overwrites the value of one side only. Side 1 includes side 0, and a caller who changes one of
// them has to adjust the other itself; AddOwnStrength does both.
void KVWCAiMaps::SetLayerStrength(int side, int k, int j, int layer, int value)
{
    if (uint8_t* cell = StrengthCell(m_layerStrength, side, k, j, layer)) {
        *cell = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
}

int KVWCAiMaps::GetGroupStrength(int side, int k, int j, int group) const
{
    const uint8_t* cell = StrengthCell(m_groupStrength, side, k, j, group);
    return cell != nullptr ? *cell : 0;
}

void KVWCAiMaps::SetGroupStrength(int side, int k, int j, int group, int value)
{
    if (uint8_t* cell = StrengthCell(m_groupStrength, side, k, j, group)) {
        *cell = static_cast<uint8_t>(std::clamp(value, 0, 255));
    }
}

int KVWCAiMaps::GetLayerStrengthAt(int side, int column, int row, int layer) const
{
    return GetLayerStrength(side, column / kRegionSide, row / kRegionSide, layer);
}

int KVWCAiMaps::GetGroupStrengthAt(int side, int column, int row, int group) const
{
    return GetGroupStrength(side, column / kRegionSide, row / kRegionSide, group);
}

int KVWCAiMaps::GetApproachCost(int k, int j) const
{
    const int i = RegionIndex(k, j);
    return i < 0 ? 0 : m_approachCost[i];
}

int KVWCAiMaps::GetTerrainShareA(int k, int j) const
{
    const int i = RegionIndex(k, j);
    return i < 0 ? 0 : m_terrainShareA[i];
}

int KVWCAiMaps::GetTerrainShareB(int k, int j) const
{
    const int i = RegionIndex(k, j);
    return i < 0 ? 0 : m_terrainShareB[i];
}

bool KVWCAiMaps::IsInMovementSet(int column, int row) const
{
    return GetBit(m_movementSet.get(), column, row);
}

bool KVWCAiMaps::IsInActionSet(int column, int row) const
{
    return GetBit(m_actionSet.get(), column, row);
}

// ---- Update -------------------------------------------------------------------------------------

void KVWCAiMaps::Update(int camp)
{
    // Set before the passes because they read the camp from the member and not from a parameter.
    // The capital route plan is not part of this rebuild; UpdateCapitalRoutes refreshes it
    // separately.
    m_camp = camp;
    UpdateSightDensity();
    UpdateBuildingShare();
    UpdateStrength();
    UpdateApproachCost();
    UpdateTerrainShares();
    UpdateMovementSets();
    m_areaMap->Update(camp);
    UpdateTerritoryFlags();
}

void KVWCAiMaps::UpdateCapitalRoutes(int camp)
{
    if (m_routePlan) {
        m_routePlan->Update(camp);
    }
}

void KVWCAiMaps::UpdateSightDensity()
{
    KVWCGame& game = *g_game;
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    const KVWCSightMap* sight = game.FindSightMap();
    for (int layer = 0; layer < 6; ++layer) {
        uint8_t* map = m_sightDensity[layer].get();
        std::memset(map, 0, kNibbleMapBytes);
        for (int j = 0; j < down; ++j) {
            for (int k = 0; k < across; ++k) {
                int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
                GetRegionHexRange(k, j, c0, c1, r0, r1);
                int seen = 0;
                for (int row = r0; row <= r1; ++row) {
                    for (int column = c0; column <= c1; ++column) {
                        // Without a sight map no hex counts as seen, and every density becomes 0.
                        if (sight != nullptr && sight->IsSeenBy(m_camp, column, row, layer)) {
                            ++seen;
                        }
                    }
                }
                const int cells = (c1 - c0 + 1) * (r1 - r0 + 1);
                // The division truncates: 32 seen hexes of 64 give 7, 4 of 64 give 0, and only a
                // fully seen region reaches 15.
                SetNibble(map, k, j, cells > 0 ? seen * 15 / cells : 0);
            }
        }
    }
}

void KVWCAiMaps::UpdateBuildingShare()
{
    const KVWCGame& game = *g_game;
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    std::vector<int> all(static_cast<size_t>(across * down), 0);
    std::vector<int> friendly(all.size(), 0);
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        const int region = RegionIndex(building.column / kRegionSide, building.row / kRegionSide);
        if (region < 0) {
            continue;
        }
        ++all[region];
        // Owners are stored from 1 with 0 for none, while camps count from 0. An unowned building
        // therefore adds to the total but not to the friendly share.
        if (building.owner != 0 && game.IsFriendlyCamp(m_camp, building.owner - 1)) {
            ++friendly[region];
        }
    }
    std::memset(m_buildingShare.get(), 0, kNibbleMapBytes);
    for (int j = 0; j < down; ++j) {
        for (int k = 0; k < across; ++k) {
            const int region = k + j * across;
            // The + 1 keeps a region whose buildings are all in other hands (1) apart from a
            // region without buildings (0). One friendly building of three gives 14 / 3 + 1 = 5,
            // and all friendly gives 15.
            SetNibble(m_buildingShare.get(), k, j,
                      all[region] == 0 ? 0 : friendly[region] * 14 / all[region] + 1);
        }
    }
}

// Sums the troops of each camp in play into the side they belong to, first with three separate
// sides, and then folds side 0 into side 1. MoveTroopStrength later corrects single troops without
// a new run.
void KVWCAiMaps::UpdateStrength()
{
    const KVWCGame& game = *g_game;
    for (auto& map : m_layerStrength) {
        std::memset(map.get(), 0, kByteMapBytes);
    }
    for (auto& map : m_groupStrength) {
        std::memset(map.get(), 0, kByteMapBytes);
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (!game.GetCamp(camp).IsInPlay()) {
            continue;
        }
        // The camp itself is tested first, so its own troops go to side 0 and not among its
        // friends.
        const int side = camp == m_camp ? 0 : game.IsFriendlyCamp(m_camp, camp) ? 1 : 2;
        for (int i = 0; i < game.GetTroopCount(camp); ++i) {
            const KVWCTroop& troop = game.GetTroop(camp, i);
            const KVWCWeapon* weapon = troop.GetWeapon();
            if (!CountsForStrength(troop) || weapon == nullptr) {
                continue;
            }
            // Only the troops of side 2 have to be seen. Those of the camp and its friends count
            // in any case.
            if (side == 2 && !game.CanCampSeeTroop(m_camp, camp, i)) {
                continue;
            }
            const int region = RegionIndex(troop.column / kRegionSide, troop.row / kRegionSide);
            const int domain = weapon->GetDomain();
            // The domain indexes the layer maps directly, so a value outside 0-5 drops the troop
            // altogether. A kind group outside that range, tested below, only leaves it out of the
            // group maps.
            if (region < 0 || domain < 0 || domain >= kStrengthIndexes) {
                continue;
            }
            const int strength = TroopStrength(troop.GetStrengthPercentLike());
            uint8_t& layerValue = LayerMap(side, domain)[region];
            layerValue = AddCapped(layerValue, strength);
            const int group = weapon->GetKindGroup();
            if (group >= 0 && group < kStrengthIndexes) {
                uint8_t& groupValue = GroupMap(side, group)[region];
                groupValue = AddCapped(groupValue, strength);
            }
        }
    }
    // Must follow the whole camp loop, since side 1 holds only the friends until now. With 12 for
    // the camp and 20 for its friends, side 1 becomes 32. Running it twice would count the camp's
    // troops twice.
    for (int index = 0; index < kStrengthIndexes; ++index) {
        for (int region = 0; region < kByteMapBytes; ++region) {
            LayerMap(1, index)[region] =
                AddCapped(LayerMap(1, index)[region], LayerMap(0, index)[region]);
            GroupMap(1, index)[region] =
                AddCapped(GroupMap(1, index)[region], GroupMap(0, index)[region]);
        }
    }
}

// Changes both sides because the camp's strength is contained in side 1 as well. A layer or group
// outside 0-5 skips just that map, and a region off the map skips everything.
void KVWCAiMaps::AddOwnStrength(int k, int j, int layer, int group, int delta)
{
    const int region = RegionIndex(k, j);
    if (region < 0) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        if (layer >= 0 && layer < kStrengthIndexes) {
            uint8_t& value = LayerMap(side, layer)[region];
            value = AddCapped(value, delta);
        }
        if (group >= 0 && group < kStrengthIndexes) {
            uint8_t& value = GroupMap(side, group)[region];
            value = AddCapped(value, delta);
        }
    }
}

// The camp number serves only to find the troop's record. Sides 0 and 1 are changed whatever it
// is, so the call fits troops of the camp of the last Update. The record must already hold the new
// position and strength, while the old ones come from the caller.
void KVWCAiMaps::MoveTroopStrength(int camp, int troop, int oldColumn, int oldRow, int oldStrength,
                                   int layer, int group)
{
    const KVWCTroop& record = g_game->GetTroop(camp, troop);
    const int oldK = oldColumn / kRegionSide;
    const int oldJ = oldRow / kRegionSide;
    // Both strengths are converted before they are subtracted, because the rounding does not carry
    // over to differences: 8 to 7 changes nothing (4 and 4), but 7 to 6 takes away 1 (4 and 3).
    const int oldPart = TroopStrength(oldStrength);
    // A troop that has acted, is carried or has left the map no longer counts, so its old share is
    // removed and nothing is added at the new place.
    if (!CountsForStrength(record)) {
        AddOwnStrength(oldK, oldJ, layer, group, -oldPart);
        return;
    }
    const int newK = record.column / kRegionSide;
    const int newJ = record.row / kRegionSide;
    const int newPart = TroopStrength(record.GetStrengthPercentLike());
    if (newK == oldK && newJ == oldJ) {
        AddOwnStrength(oldK, oldJ, layer, group, newPart - oldPart);
    } else {
        AddOwnStrength(oldK, oldJ, layer, group, -oldPart);
        AddOwnStrength(newK, newJ, layer, group, newPart);
    }
}

void KVWCAiMaps::UpdateApproachCost()
{
    const KVWCGame& game = *g_game;
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    std::memset(m_approachCost.get(), 0, kByteMapBytes);
    // The box starts out inverted. If there are no buildings it stays so, and every region lies
    // outside it and gets the extra 100.
    int minK = across, maxK = -1, minJ = down, maxJ = -1;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        minK = std::min(minK, building.column / kRegionSide);
        maxK = std::max(maxK, building.column / kRegionSide);
        minJ = std::min(minJ, building.row / kRegionSide);
        maxJ = std::max(maxJ, building.row / kRegionSide);
    }
    const KVWCHexPos capital = game.GetCampHQPosition(m_camp);
    KVWCRegionRingPainter painter(m_approachCost.get(), across, down);
    // The capital's region is held inside the map so that the painter starts from an existing
    // region. The inner max keeps the upper bound from falling below 0, for which std::clamp is
    // undefined.
    painter.Run(std::clamp(capital.column / kRegionSide, 0, std::max(0, across - 1)),
                std::clamp(capital.row / kRegionSide, 0, std::max(0, down - 1)), 0, 100);
    for (int j = 0; j < down; ++j) {
        for (int k = 0; k < across; ++k) {
            // The box is measured in whole regions and its edges belong to it. A region 3 rings
            // from the capital but outside the box ends up with 103.
            if (k < minK || k > maxK || j < minJ || j > maxJ) {
                uint8_t& value = m_approachCost[k + j * across];
                value = static_cast<uint8_t>(value + 100);
            }
        }
    }
}

void KVWCAiMaps::UpdateTerrainShares()
{
    const KVWCGame& game = *g_game;
    int across = 0;
    int down = 0;
    GetRegionCount(across, down);
    std::memset(m_terrainShareA.get(), 0, kByteMapBytes);
    std::memset(m_terrainShareB.get(), 0, kByteMapBytes);
    for (int j = 0; j < down; ++j) {
        for (int k = 0; k < across; ++k) {
            int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
            GetRegionHexRange(k, j, c0, c1, r0, r1);
            int a = 0;
            int b = 0;
            for (int row = r0; row <= r1; ++row) {
                for (int column = c0; column <= c1; ++column) {
                    a += game.IsCellTerrainClassA(column, row) ? 1 : 0;
                    b += game.IsCellTerrainClassB(column, row) ? 1 : 0;
                }
            }
            const int cells = (c1 - c0 + 1) * (r1 - r0 + 1);
            // Whole percent, rounded down: 21 hexes of 64 give 32. The two classes are counted
            // independently, so the shares need not add up to 100.
            m_terrainShareA[k + j * across] = static_cast<uint8_t>(cells > 0 ? a * 100 / cells : 0);
            m_terrainShareB[k + j * across] = static_cast<uint8_t>(cells > 0 ? b * 100 / cells : 0);
        }
    }
}

// Decides hex by hex from the territory's owner and the camp's policy. A person gets policy 1
// here, while any other camp uses its kind. The action set starts as a copy of the movement set,
// and only policy 2 adds more to it.
void KVWCAiMaps::UpdateMovementSets()
{
    const KVWCGame& game = *g_game;
    const int camp = m_camp;
    bool open = !IsCamp(camp);
    bool person = false;
    int policy = 0;
    if (!open) {
        person = game.IsHumanCampUnchecked(camp);
        policy = person ? 1 : game.GetCamp(camp).kind;
        open = !person && policy == 0;
    }
    // An invalid camp number, or a computer camp of kind 0, is not restricted at all. Every bit is
    // set, including those beyond the edges of a smaller map.
    if (open) {
        std::memset(m_movementSet.get(), 0xFF, kHexSetBytes);
        std::memset(m_actionSet.get(), 0xFF, kHexSetBytes);
        return;
    }
    std::memset(m_movementSet.get(), 0, kHexSetBytes);
    std::memset(m_actionSet.get(), 0, kHexSetBytes);
    const int width = game.GetMapWidth();
    const int height = game.GetMapHeight();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int territory = game.GetTerrainCell(column, row).territory;
            const int owner = territory - 1;
            const bool ownerCamp = territory >= 1 && territory <= kCampCount;
            // Territory values above the camp count have no camp behind them and are treated as
            // friendly, without asking the game about an owner.
            const bool friendly =
                territory > kCampCount || (ownerCamp && game.IsFriendlyCamp(camp, owner));
            // Unowned and own territory is open to all. Friendly territory needs policy 2 or a
            // person, and enemy territory a person. For a computer camp 2 with policy 1, only the
            // values 0 and 3 pass.
            const bool taken = territory == 0 || territory == camp + 1 ||
                               (friendly && (policy == 2 || person)) ||
                               (ownerCamp && game.IsEnemyCamp(camp, owner) && person);
            if (!taken) {
                continue;
            }
            SetBit(m_movementSet.get(), column, row);
            SetBit(m_actionSet.get(), column, row);
            // The scan writes to the action set alone, so the hexes it adds around closed sides
            // allow acting but not moving.
            if (policy == 2 && game.GetOccupancyCell(column, row).closedSides != 0) {
                KVWCRegionBitMarker marker(m_actionSet.get());
                marker.Scan(column, row, 5);
            }
        }
    }
}

void KVWCAiMaps::UpdateTerritoryFlags()
{
    // Each Update starts them anew, so that they describe the camp of this update rather than
    // every camp updated since the game began.
    ownTerritoryFlag = 0;
    relationBFlag = 0;
    relationAFlag = 0;
    const KVWCGame& game = *g_game;
    // The flags have been cleared by now, so an invalid camp leaves all three at 0.
    if (!IsCamp(m_camp)) {
        return;
    }
    for (int row = 0; row < game.GetMapHeight(); ++row) {
        for (int column = 0; column < game.GetMapWidth(); ++column) {
            // Testing the flag first saves the game call once one hex has passed. The other two
            // flags work the same way, and the loop goes on for those still open.
            if (ownTerritoryFlag == 0 && game.IsOwnTerritory(m_camp, column, row)) {
                ownTerritoryFlag = 1;
            }
            if (relationBFlag == 0 && game.IsTerritoryRelationB(m_camp, column, row)) {
                relationBFlag = 1;
            }
            if (relationAFlag == 0 && game.IsTerritoryRelationA(m_camp, column, row)) {
                relationAFlag = 1;
            }
        }
    }
}
