/// @file
/// Steps the command effects share.
#include "rules/effect_steps.h"

#include <algorithm>

#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/event_popups.h"
#include "rules/window_requests.h"

// Owner and index come back as the selection holds them even when they name no troop, so test the
// pointer before using either as an array position. The world roster is refused explicitly, apart
// from the owner code check.
KVWCSelectedTroop SelectedTroop(KVWCGame& game)
{
    const int owner = game.GetSelection().owner;
    const int index = game.GetSelection().index;
    if (!IsValidOwnerCode(owner) || owner == OWNER_WORLD_ROSTER || index < 0 ||
        index >= kTroopArraySize) {
        return {owner, index, nullptr};
    }
    return {owner, index, &game.GetTroop(owner, index)};
}

void EnterLayerSlot(KVWCGame& game, int owner, int index)
{
    const KVWCTroop& troop = game.GetTroop(owner, index);
    const int layer = game.GetTroopLayer(owner, index);
    // A negative layer or an occupied slot leaves the map as it is: the troop then stands at the
    // hex without a slot entry.
    if (layer >= 0 && !game.IsStackSlotUsed(troop.column, troop.row, layer)) {
        game.SetStackSlot(troop.column, troop.row, layer, EncodeStoredOwner(owner), index);
    }
}

void LeaveLayerSlot(KVWCGame& game, int owner, int index)
{
    const KVWCTroop& troop = game.GetTroop(owner, index);
    const int layer = game.GetTroopLayer(owner, index);
    // The slot is cleared only if it holds this very troop, so a troop that found its slot
    // occupied on entering does not wipe out the occupant.
    if (game.IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
        game.SetStackSlot(troop.column, troop.row, layer, 0, 0);
    }
}

void LeaveBuilding(KVWCGame& game, int owner, int index)
{
    KVWCTroop& troop = game.GetTroop(owner, index);
    if (!troop.HasFlag(TROOP_FLAG_STORED)) {
        return;
    }
    troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_STORED);
    // The cell stores the building number plus one: 3 names building 2, and 0 gives -1, which the
    // range test rejects. The lookup uses the troop's current hex, so call this before the troop's
    // position changes.
    const int building = game.GetOccupancyCell(troop.column, troop.row).building - 1;
    if (building >= 0 && building < game.GetBuildingCount()) {
        game.GetBuilding(building).RemoveStationed(OwnerCamp(owner), index);
    }
}

void LeaveCarrier(KVWCGame& game, int owner, int index)
{
    KVWCTroop& troop = game.GetTroop(owner, index);
    if (!troop.HasFlag(TROOP_FLAG_CARRIED)) {
        return;
    }
    troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_CARRIED);
    // Both carrier fields are stored plus one: camp 2 with index 8 names troop (1, 7), and 0 means
    // no carrier. References outside the arrays skip the unloading but are still zeroed below.
    if (troop.carrierCamp >= 1 && troop.carrierCamp <= kFirstTroopArrays &&
        troop.carrierIndex >= 1 && troop.carrierIndex <= kTroopArraySize) {
        game.GetTroop(troop.carrierCamp - 1, troop.carrierIndex - 1)
            .UnloadTroop(OwnerCamp(owner), index);
    }
    troop.carrierCamp = 0;
    troop.carrierIndex = 0;
}

void SetOffMine(KVWCGame& game, int column, int row, int owner, int index, int hits)
{
    if (!game.HasMineForTroop(column, row, owner, index)) {
        return;
    }
    game.GetRepaintGrid().Set(column, row);
    const int camp = game.GetProgress().actingCamp;
    if (IsCamp(camp) && game.IsHumanCamp(camp)) {
        // The popup depends on the acting camp, which need not be the troop's. The mine kind is
        // read before TriggerMine runs.
        game.GetWindowRequests().ShowEventPopup(
            game.GetTerrainCell(column, row).mineKind == 1 ? POPUP_LAND_MINE : POPUP_SEA_MINE,
            {PackTroopRef(owner, index)});
    }
    game.TriggerMine(column, row, owner, index, hits);
}

void CrossBorder(KVWCGame& game, int camp, int fromColumn, int fromRow, int column, int row)
{
    if (!IsCamp(camp) || !game.CrossesTerritoryBorder(column, row, fromColumn, fromRow, camp)) {
        return;
    }
    // Territory is stored plus one, so 0 becomes -1, which is no camp's index.
    const int territory = game.GetTerrainCell(column, row).territory - 1;
    if (IsCamp(territory)) {
        game.BreakPact(camp, territory);
        game.GetWindowRequests().ShowEventPopup(POPUP_TERRITORY_PACT, {camp, territory});
    }
}

void ClearOutBuilding(KVWCGame& game, KVWCBuilding& building, int camp)
{
    for (KVWCStationedSlot& slot : building.stationed) {
        if (slot.camp != 0 && slot.camp <= kFirstTroopArrays) {
            const int owner = slot.camp - 1;
            const int index = slot.index;
            // The slot is emptied before the troop is removed, so its address is copied out first.
            // Here the camp is stored plus one but the index is not.
            slot.camp = slot.index = 0;
            game.RemoveTroop(owner, index, false);
        }
    }
    KVWCOccupancyCell& cell = game.GetOccupancyCell(building.column, building.row);
    for (int n = 0; n < kStackSlots; ++n) {
        KVWCStackSlot slot{};
        if (game.GetWaitingSlot(building.column, building.row, n, slot) &&
            !game.IsFriendlyCamp(camp, slot.camp)) {
            cell.waitingOwner[n] = cell.waitingIndex[n] = 0;
            game.RemoveTroop(slot.owner, slot.index, false);
        }
    }
}

void DemoteCapital(KVWCGame& game, KVWCBuilding& building)
{
    KVWCTerrainCell& cell = game.GetTerrainCell(building.column, building.row);
    cell.terrain = TERRAIN_BIG_CITY;
    building.kind = TERRAIN_BIG_CITY;
    if (const KVWCTerrain* city = game.GetTerrain(TERRAIN_BIG_CITY)) {
        // The maxima only lower the values: a durability already below the city's stays.
        building.captureDurability = std::min(building.captureDurability, city->valueC);
        building.damage = std::min(building.damage, city->valueA);
        cell.roadShape = city->durability;
    }
}
