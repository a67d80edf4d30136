/// @file
/// Queries of single hexes and their neighbours: effective terrain and its classes, the stack
/// slots, friendly and hostile troops, services of neighbours, road and connection masks,
/// closing edges, territory borders and landing. Positions from outside are checked against the
/// map: a hex off the map answers false (or 0).
#include "data/hex.h"
#include "game/game.h"

namespace {

/// Whether (@p owner, @p index) names a troop the game holds.
bool IsTroopAddress(int owner, int index)
{
    // The index is held against the fixed array size, not the number of troops the owner has, so a
    // passing address can index the array but says nothing about the entry being in use.
    return IsValidOwnerCode(owner) && index >= 0 && index < kTroopArraySize;
}

} // namespace

// ---- Terrain ----------------------------------------------------------------------------------

int KVWCTerrainCell::RemoveMines()
{
    const int count = mineCount;
    if (count == 0) {
        return 0;
    }
    // The draw decides how many mines go: with 5 in the hex and a draw of 3, 2 remain and 3 is
    // returned. A hex without mines has already returned and makes no draw.
    const int taken = g_game->Random(1, count);
    if (taken == count) {
        ClearMines();
    } else {
        mineCount = static_cast<uint8_t>(count - taken);
    }
    return taken;
}

bool KVWCTerrainCell::HasRoadAccess() const
{
    return g_game->HasRoadAccessOf(terrain, road, river);
}

bool KVWCTerrainCell::IsPlainFlaggedTerrain() const
{
    return g_game->IsPlainFlaggedTerrainOf(terrain, road, river);
}

int KVWCGame::GetEffectiveTerrain(int column, int row) const
{
    // The position is not checked here. The callers in this file test IsOnMap first, and a new
    // caller should do the same.
    const KVWCTerrainCell& cell = GetTerrainCell(column, row);
    return GetEffectiveTerrainIndex(cell.terrain, cell.river);
}

int KVWCGame::GetMoveCost(int column, int row, int moveType) const
{
    if (!IsOnMap(column, row)) {
        return 0;
    }
    const KVWCTerrainCell& cell = GetTerrainCell(column, row);
    return GetMoveCostOf(cell.terrain, cell.road, cell.river, moveType);
}

bool KVWCGame::IsCellTerrainClassA(int column, int row) const
{
    // IsOnMap has to stay on the left: the short circuit keeps an outside position away from
    // GetEffectiveTerrain, which does not check it.
    return IsOnMap(column, row) && IsTerrainClassA(GetEffectiveTerrain(column, row));
}

bool KVWCGame::IsCellTerrainClassB(int column, int row) const
{
    return IsOnMap(column, row) && IsTerrainClassB(GetEffectiveTerrain(column, row));
}

KVWCHexPos KVWCGame::GetNeighbour(int column, int row, int side) const
{
    // Callers recognise a side without a neighbour by a negative column, so they test the column
    // before using the position.
    KVWCHexPos out{-1, -1};
    return HexNeighbour(out, column, row, side, GetMapWidth(), GetMapHeight());
}

bool KVWCGame::IsNextToTerrainClassB(int column, int row) const
{
    if (!IsOnMap(column, row)) {
        return false;
    }
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos n = GetNeighbour(column, row, side);
        if (n.column >= 0 && IsCellTerrainClassB(n.column, n.row)) {
            return true;
        }
    }
    return false;
}

// ---- Stack slots ------------------------------------------------------------------------------

int KVWCGame::StackSlotOf(int n) const
{
    // With stacking off, each n maps to slot 0, so the hex holds one troop and queries with
    // different n see the same one. The slot readers and writers here share this mapping; one that
    // skipped it would look in the wrong slot.
    return GetRuleOption(RULE_STACK) != 0 ? n : 0;
}

namespace {

// Splits a stored owner code into owner and camp. When the code does not decode, out stays
// untouched and the false result is what IsStackSlotUsed and IsWaitingSlotUsed report as an unused
// slot.
bool DecodeSlot(uint16_t stored, uint16_t index, KVWCStackSlot& out)
{
    int owner = 0;
    int camp = 0;
    if (!DecodeStoredOwner(stored, owner, camp)) {
        return false;
    }
    out.owner = static_cast<int16_t>(owner);
    out.index = static_cast<int16_t>(index);
    out.camp = static_cast<int16_t>(camp);
    return true;
}

} // namespace

bool KVWCGame::GetStackSlot(int column, int row, int n, KVWCStackSlot& out) const
{
    // n is checked before it is mapped, so an n out of range is refused even with stacking off,
    // where the mapping would turn it into slot 0.
    if (!IsOnMap(column, row) || n < 0 || n >= kStackSlots) {
        return false;
    }
    const int slot = StackSlotOf(n);
    const KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
    return DecodeSlot(cell.stackOwner[slot], cell.stackIndex[slot], out);
}

bool KVWCGame::GetWaitingSlot(int column, int row, int n, KVWCStackSlot& out) const
{
    if (!IsOnMap(column, row) || n < 0 || n >= kStackSlots) {
        return false;
    }
    // The waiting arrays use the same slot mapping as the stack but are separate storage, so a hex
    // can have a troop in the stack and another waiting under the same n.
    const int slot = StackSlotOf(n);
    const KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
    return DecodeSlot(cell.waitingOwner[slot], cell.waitingIndex[slot], out);
}

bool KVWCGame::IsStackSlotUsed(int column, int row, int n) const
{
    KVWCStackSlot slot{};
    return GetStackSlot(column, row, n, slot);
}

bool KVWCGame::IsWaitingSlotUsed(int column, int row, int n) const
{
    KVWCStackSlot slot{};
    return GetWaitingSlot(column, row, n, slot);
}

// storedOwner is the coded form that DecodeStoredOwner reads, not a plain owner. The slot is
// overwritten whatever it held, and a bad position or slot number is ignored without a report.
void KVWCGame::SetStackSlot(int column, int row, int n, int storedOwner, int index)
{
    if (!IsOnMap(column, row) || n < 0 || n >= kStackSlots) {
        return;
    }
    const int slot = StackSlotOf(n);
    KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
    cell.stackOwner[slot] = static_cast<uint16_t>(storedOwner);
    cell.stackIndex[slot] = static_cast<uint16_t>(index);
}

void KVWCGame::PlaceInCell(int column, int row, int n, int storedOwner, int index)
{
    // With the option at 0 the troop goes straight into the stack. Otherwise only the waiting slot
    // is written, and GetStackSlot does not show the troop until something moves it over.
    if (GetRuleOption(RULE_PRODUCTION_COUNT) == 0) {
        SetStackSlot(column, row, n, storedOwner, index);
        return;
    }
    if (!IsOnMap(column, row) || n < 0 || n >= kStackSlots) {
        return;
    }
    const int slot = StackSlotOf(n);
    KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
    cell.waitingOwner[slot] = static_cast<uint16_t>(storedOwner);
    cell.waitingIndex[slot] = static_cast<uint16_t>(index);
}

int KVWCGame::CountStackSlots() const
{
    // This count belongs with StackSlotOf: with stacking off, a loop over kStackSlots would read
    // slot 0 repeatedly and count a single troop several times.
    return GetRuleOption(RULE_STACK) != 0 ? kStackSlots : 1;
}

int KVWCGame::CollectStack(int column, int row, std::vector<KVWCStackSlot>& out) const
{
    int count = 0;
    // Slots are appended to out without clearing it, so a caller that reuses a vector clears it
    // first. The visitor returns true to keep the walk going.
    ForEachStackSlot(column, row, [&](const KVWCStackSlot& slot) {
        out.push_back(slot);
        ++count;
        return true;
    });
    return count;
}

const KVWCBuilding* KVWCGame::GetCellBuilding(int column, int row) const
{
    if (!IsOnMap(column, row)) {
        return nullptr;
    }
    // The cell stores the building number plus one: 3 means m_buildings[2], and 0 becomes -1 and
    // yields null. A number past the building count also yields null.
    const int b = GetOccupancyCell(column, row).building - 1;
    return b >= 0 && b < GetBuildingCount() ? &m_buildings[b] : nullptr;
}

int KVWCGame::CollectBuildingTroops(int column, int row, std::vector<KVWCStackSlot>& out) const
{
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (building == nullptr) {
        return 0;
    }
    int count = 0;
    for (const KVWCStationedSlot& slot : building->stationed) {
        // A stationed slot stores its camp plus one, with 0 for an empty slot. A stored 3 gives
        // camp 2, which is written as both the owner and the camp of the result.
        if (slot.camp != 0) {
            const auto camp = static_cast<int16_t>(slot.camp - 1);
            out.push_back(KVWCStackSlot{camp, static_cast<int16_t>(slot.index), camp});
            ++count;
        }
    }
    return count;
}

bool KVWCGame::IsSlotTroop(int column, int row, int n, int owner, int index) const
{
    KVWCStackSlot slot{};
    return GetStackSlot(column, row, n, slot) && slot.owner == owner && slot.index == index;
}

// Not the negation of IsSlotTroop: for an empty slot or a hex off the map both return false. Owner
// and index must both match for it to be the same troop, as an index alone repeats between owners.
bool KVWCGame::IsSlotOtherTroop(int column, int row, int n, int owner, int index) const
{
    KVWCStackSlot slot{};
    return GetStackSlot(column, row, n, slot) && (slot.owner != owner || slot.index != index);
}

// ---- Friends and foes -------------------------------------------------------------------------

bool KVWCGame::IsSlotHostile(int column, int row, int n, int camp) const
{
    KVWCStackSlot slot{};
    // The camp itself is compared separately, so the answer for its own troops does not depend on
    // what IsFriendlyCamp says about a camp and itself.
    return GetStackSlot(column, row, n, slot) && slot.camp != camp &&
           !IsFriendlyCamp(slot.camp, camp);
}

bool KVWCGame::HasHostileTroop(int column, int row, int camp) const
{
    // With stacking off this reads slot 0 on each pass, which costs time but cannot change a yes
    // or no answer.
    for (int n = 0; n < kStackSlots; ++n) {
        if (IsSlotHostile(column, row, n, camp)) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::HasFriendlyTroop(int column, int row, int n, int camp) const
{
    // n equal to kStackSlots is a request for the whole stack; a smaller n tests that slot alone.
    // Other values give a single pass that GetStackSlot refuses, so the result is false.
    const int first = n == kStackSlots ? 0 : n;
    const int last = n == kStackSlots ? kStackSlots - 1 : n;
    for (int s = first; s <= last; ++s) {
        KVWCStackSlot slot{};
        if (GetStackSlot(column, row, s, slot) &&
            (slot.camp == camp || IsFriendlyCamp(slot.camp, camp))) {
            return true;
        }
    }
    return false;
}

// The layer is the domain of the troop's weapon. A bad address or an unknown weapon gives -1,
// which cannot equal a layer that is also a valid slot number.
int KVWCGame::GetTroopLayer(int owner, int index) const
{
    if (!IsTroopAddress(owner, index)) {
        return -1;
    }
    const KVWCWeapon* weapon = GetWeapon(GetTroop(owner, index).weaponId);
    return weapon != nullptr ? weapon->GetDomain() : -1;
}

bool KVWCGame::IsLayerHeldByFriend(int column, int row, int layer, int camp) const
{
    // With stacking on, the layer is itself the slot number, so a friendly troop in that slot is
    // enough. With stacking off, slot 0 may hold a troop of a different layer, so the layer has to
    // be looked up from its weapon.
    if (GetRuleOption(RULE_STACK) != 0) {
        return HasFriendlyTroop(column, row, layer, camp);
    }
    KVWCStackSlot slot{};
    return GetStackSlot(column, row, 0, slot) &&
           (slot.camp == camp || IsFriendlyCamp(slot.camp, camp)) &&
           GetTroopLayer(slot.owner, slot.index) == layer;
}

bool KVWCGame::HasFriendlyNeighbour(int column, int row, int camp) const
{
    if (!IsOnMap(column, row)) {
        return false;
    }
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos p = GetNeighbour(column, row, side);
        // Passing kStackSlots makes HasFriendlyTroop search the neighbour's whole stack.
        if (p.column >= 0 && HasFriendlyTroop(p.column, p.row, kStackSlots, camp)) {
            return true;
        }
    }
    return false;
}

bool KVWCGame::CanServeAdjacentTroop(int owner, int index) const
{
    if (!IsTroopAddress(owner, index)) {
        return false;
    }
    const KVWCTroop& server = GetTroop(owner, index);
    bool found = false;
    ForEachNeighbourTroop(server.column, server.row, [&](const KVWCStackSlot& slot, KVWCHexPos at) {
        // found is assigned anew on each visit, so the walk must stop at the first match;
        // otherwise a later troop that cannot be served would reset it to false. The troop must
        // share the owner but not be the server itself.
        found = slot.owner == owner && slot.index != index &&
                server.CanServe(owner, slot.index, at.column, at.row);
        return !found;
    });
    return found;
}

bool KVWCGame::IsServedByAdjacentTroop(int owner, int index) const
{
    if (!IsTroopAddress(owner, index)) {
        return false;
    }
    const KVWCTroop& served = GetTroop(owner, index);
    bool found = false;
    ForEachNeighbourTroop(served.column, served.row, [&](const KVWCStackSlot& slot, KVWCHexPos) {
        // The mirror of CanServeAdjacentTroop: here the neighbour is the server, and the position
        // passed is the hex of the troop being served, not the neighbour's.
        found = slot.owner == owner && slot.index != index &&
                GetTroop(owner, slot.index).CanServe(owner, index, served.column, served.row);
        return !found;
    });
    return found;
}

// Walks the stacks around a hex, without the hex itself, and ends completely as soon as the
// visitor returns false, not just for the current neighbour.
void KVWCGame::ForEachNeighbourTroop(
    int column, int row, const std::function<bool(const KVWCStackSlot&, KVWCHexPos)>& visit) const
{
    if (!IsOnMap(column, row)) {
        return;
    }
    std::vector<KVWCStackSlot> stack;
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos p = GetNeighbour(column, row, side);
        if (p.column < 0) {
            continue;
        }
        // CollectStack appends, so without this clear the troops of earlier neighbours would be
        // visited again with the wrong position.
        stack.clear();
        CollectStack(p.column, p.row, stack);
        for (const KVWCStackSlot& slot : stack) {
            if (!visit(slot, p)) {
                return;
            }
        }
    }
}

// The visitor returns false on finding a headquarters, which stops the walk and makes
// ForEachStackSlot return false; the negation turns that into a yes. Troops of other owners and
// troops without a known weapon let the walk go on.
bool KVWCGame::HasCampHeadquarters(int column, int row, int owner) const
{
    // Asked of every hex near every production site: the slots are read in place.
    return !ForEachStackSlot(column, row, [&](const KVWCStackSlot& slot) {
        if (slot.owner != owner) {
            return true;
        }
        const KVWCWeapon* weapon = GetWeapon(GetTroop(slot.owner, slot.index).weaponId);
        return weapon == nullptr || weapon->kind != WEAPON_KIND_HEADQUARTERS;
    });
}

int KVWCGame::CountAdjacentOfLayer(int column, int row, int camp, int layer) const
{
    // The layer doubles as a slot number below, so it must lie within the slots.
    if (!IsOnMap(column, row) || layer < 0 || layer >= kStackSlots) {
        return 0;
    }
    int count = 0;
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos p = GetNeighbour(column, row, side);
        KVWCStackSlot slot{};
        // The layer is tested again after the slot is read, because with stacking off the read
        // returns slot 0 whatever layer was asked for. Each neighbour adds at most one.
        if (p.column >= 0 && GetStackSlot(p.column, p.row, layer, slot) &&
            GetTroopLayer(slot.owner, slot.index) == layer &&
            (slot.camp == camp || IsFriendlyCamp(slot.camp, camp))) {
            ++count;
        }
    }
    return count;
}

// ---- Roads, connections and edges ---------------------------------------------------------------

int KVWCGame::GetCellRoadMask(int column, int row) const
{
    return IsOnMap(column, row) ? SideMaskOf(GetTerrainCell(column, row).roadShape) : 0;
}

int KVWCGame::GetBuildingRoadMask(int building) const
{
    if (building < 0 || building >= GetBuildingCount()) {
        return 0;
    }
    const KVWCBuilding& b = m_buildings[building];
    // A building's own shape is stored plus one, so 4 selects shape 3, and 0 means it has none and
    // the shape comes from its hex.
    if (b.roadShape != 0) {
        return SideMaskOf(b.roadShape - 1);
    }
    if (!IsOnMap(b.column, b.row)) {
        return 0;
    }
    // The hex's shape value is lowered by the cached bridgeDurability before it is used as a shape
    // number.
    return SideMaskOf(GetTerrainCell(b.column, b.row).roadShape -
                      GetTerrainCache().bridgeDurability);
}

int KVWCGame::GetCellConnectionMask(int column, int row, int camp) const
{
    if (!IsOnMap(column, row)) {
        return 0;
    }
    // A temporary bridge connects along its road shape for each camp alike; no owner is consulted.
    if (GetTerrainCell(column, row).terrain == TERRAIN_TEMP_BRIDGE) {
        return GetCellRoadMask(column, row);
    }
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (building != nullptr && building->kind == TERRAIN_BRIDGE) {
        // A bridge held by a camp that is not friendly connects on no side. Civilians and bridges
        // without an owner skip this test. The owner is stored plus one, hence the subtraction.
        if (camp != OWNER_CIVILIAN && building->owner != 0 &&
            !IsFriendlyCamp(building->owner - 1, camp)) {
            return 0;
        }
        return GetBuildingRoadMask(GetOccupancyCell(column, row).building - 1);
    }
    // Other hexes have the bits of all sides set, so they never limit a connection; the far hex
    // may still refuse it.
    return 0xFF;
}

bool KVWCGame::IsSideConnected(int column, int row, int side, int camp) const
{
    if (!IsOnMap(column, row) || side < 0 || side >= kHexSides) {
        return false;
    }
    const KVWCHexPos n = GetNeighbour(column, row, side);
    // Both hexes must agree, each on its own side of the shared edge. The opposite side is three
    // further round: side 1 faces side 4, and side 4 faces 7 % 6 = 1.
    return n.column >= 0 && (GetCellConnectionMask(column, row, camp) >> side & 1) != 0 &&
           (GetCellConnectionMask(n.column, n.row, camp) >> ((side + 3) % kHexSides) & 1) != 0;
}

bool KVWCGame::CanCrossSide(int column, int row, int side) const
{
    if (side < 0 || side >= kHexSides || !IsOnMap(column, row)) {
        return true; // side 6: no move
    }
    const KVWCTerrainCell& cell = GetTerrainCell(column, row);
    // A closed bit counts only where the terrain marks that side as closable, so a bit left on
    // another kind of side blocks nothing.
    if (cell.GetDirectionNibble(side) == SIDE_FIELD_CLOSABLE &&
        (GetOccupancyCell(column, row).closedSides >> side & 1) != 0) {
        return false;
    }
    const KVWCHexPos n = GetNeighbour(column, row, side);
    if (n.column < 0) {
        return true;
    }
    // The same edge can also be closed from the neighbour's hex, where it has the opposite side
    // number, so both hexes are asked.
    const int back = (side + 3) % kHexSides;
    return !(GetTerrainCell(n.column, n.row).GetDirectionNibble(back) == SIDE_FIELD_CLOSABLE &&
             (GetOccupancyCell(n.column, n.row).closedSides >> back & 1) != 0);
}

bool KVWCGame::CrossesTerritoryBorder(int column, int row, int fromColumn, int fromRow,
                                      int camp) const
{
    if (!IsOnMap(column, row) || !IsOnMap(fromColumn, fromRow)) {
        return false;
    }
    // Finds the side of the entered hex that faces the hex come from. The first match ends the
    // search; two hexes that are not neighbours leave side at -1 and cross no border.
    int side = -1;
    for (int s = 0; s < kHexSides; ++s) {
        const KVWCHexPos n = GetNeighbour(column, row, s);
        if (n.column == fromColumn && n.row == fromRow) {
            side = s;
            break;
        }
    }
    if (side < 0) {
        return false;
    }
    const int f = GetTerrainCell(fromColumn, fromRow).territory;
    const int t = GetTerrainCell(column, row).territory;
    // Territories are numbered from 1, with 0 for none, so a move within one territory, or to or
    // from unclaimed land, is no crossing. Territory 3 belongs to camp 2, which explains the t - 1
    // below.
    if (f == 0 || t == 0 || f > kCampCount || t > kCampCount || f == t) {
        return false;
    }
    // The territory entered is the one whose pact matters, and its border edge the one crossed.
    if (!IsCampNeutralTo(camp, t - 1)) {
        return false;
    }
    return GetTerrainCell(column, row).GetDirectionNibble(side) == SIDE_FIELD_BORDER;
}

// ---- Landing ----------------------------------------------------------------------------------

bool KVWCGame::HasLandingTerrain(int column, int row, uint8_t flag) const
{
    if (!IsOnMap(column, row)) {
        return false;
    }
    // A terrain number without a record counts as lacking the flag.
    auto has = [&](int terrain) {
        const KVWCTerrain* record = GetTerrain(terrain);
        return record != nullptr && (record->flags1 & flag) != 0;
    };
    if (has(GetEffectiveTerrain(column, row))) {
        return true;
    }
    // The order decides: the hex's own terrain may allow landing first, then a marker hands the
    // decision to the pillbox record alone, and a road is considered only where there is no
    // marker.
    if (FindMarker10(column, row) >= 0) {
        return has(GetTerrainCache().pillbox);
    }
    if (GetTerrainCell(column, row).road != 0) {
        return has(GetTerrainCache().road);
    }
    return false;
}

bool KVWCGame::CanLandFor(int column, int row, uint8_t flag, int camp) const
{
    if (!HasLandingTerrain(column, row, flag)) {
        return false;
    }
    // Camp -1 asks about the terrain only, and a nonzero option drops the ownership test too.
    if (camp == -1 || GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0) {
        return true;
    }
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (building == nullptr) {
        return true;
    }
    // A building without an owner refuses the landing, unlike a hex without a building. The zero
    // test also keeps -1 from reaching IsFriendlyCamp as a camp.
    return building->owner != 0 && IsFriendlyCamp(building->owner - 1, camp);
}

bool KVWCGame::CanAirLand(int column, int row, int camp) const
{
    return CanLandFor(column, row, TERRAIN_FLAG_AIR_LANDING, camp);
}

bool KVWCGame::CanSeaLand(int column, int row, int camp) const
{
    return CanLandFor(column, row, TERRAIN_FLAG_SEA_LANDING, camp);
}

bool KVWCGame::HasTerrainFlag10(int column, int row) const
{
    return HasLandingTerrain(column, row, TERRAIN_FLAG_AIRBORNE);
}
