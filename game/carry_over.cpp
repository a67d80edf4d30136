/// @file
/// Troops carried over between the maps of a campaign: the carry-over list, the hand-shake with
/// the deployment window, placing and taking back.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/thread.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/requests.h"
#include "rules/window_requests.h"

namespace {

/// Flags a troop loses when it is carried over: moved, stored, fought, acted, the turn state and
/// set aside this turn.
constexpr uint16_t kCarryOverFlagsKept = 0xDE96;

/// The index + 1 of a placed troop, kept in the record's bytes 106-107 (byte 106 alone cannot
/// hold indices above 255).
int PlacedIndex(const KVWCTroop& record)
{
    // The number spans two neighbouring one-byte fields, so it is copied as bytes. Index 300 is
    // stored as 2C 01 in hexadecimal.
    uint16_t index = 0;
    std::memcpy(&index, &record.moveState, sizeof index);
    return index;
}

// The value is stored exactly as passed. MarkPlaced passes the array index itself, and the readers
// use it without subtracting anything.
void SetPlacedIndex(KVWCTroop& record, int index)
{
    const uint16_t value = static_cast<uint16_t>(index);
    std::memcpy(&record.moveState, &value, sizeof value);
}

/// The list index of the troop in cargo slot @p slot of a record, -1 when it is empty or holds
/// civilians (which never travel).
int CargoRecord(const KVWCTroop& record, int slot)
{
    // Slots count from 1, so a value of 5 gives record 4. Whether that is a camp index or a list
    // index depends on the record: AddCarryOverTroop turns the first into the second.
    const uint16_t value = record.cargo[slot];
    if (value == 0 || (value & kCargoCivilianBit) != 0) {
        return -1;
    }
    return (value & kCargoIndexMask) - 1;
}

bool HasCargo(const KVWCTroop& troop)
{
    for (uint16_t slot : troop.cargo) {
        if (slot != 0) {
            return true;
        }
    }
    return false;
}

// Placing and compacting look at the carrying flag before they walk the slots, so it has to go
// when the last slot is cleared.
void DropCarryingWhenEmpty(KVWCTroop& troop)
{
    if (!HasCargo(troop)) {
        troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_CARRYING);
    }
}

} // namespace

// ---- The list ------------------------------------------------------------------------------------

void KVWCGame::CollectCarryOverTroops()
{
    const int camp = GetPersonCamp();
    if (!IsCamp(camp)) {
        return;
    }
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        const KVWCWeapon* weapon = troop.GetWeapon();
        // Carried troops are skipped because AddCarryOverTroop brings them in with their carrier;
        // taking them here too would list them twice. Headquarters stay behind.
        if (troop.IsUsed() && !troop.HasFlag(TROOP_FLAG_CARRIED) &&
            (weapon == nullptr || weapon->kind != WEAPON_KIND_HEADQUARTERS)) {
            AddCarryOverTroop(camp, i, 0);
        }
    }
}

// Gives the lowest number from 1 up that no listed troop uses: with 1, 2 and 4 taken the answer is
// 3. It returns 0 when all are taken.
int KVWCGame::NextCarryOverNumber() const
{
    std::vector<bool> used(kTroopArraySize + 2, false);
    for (int i = 0; i < m_carryOverCount; ++i) {
        const KVWCTroop& record = m_carryOver[i];
        if (record.IsUsed() && record.number <= kTroopArraySize) {
            used[record.number] = true;
        }
    }
    for (int number = 1; number <= kTroopArraySize; ++number) {
        if (!used[number]) {
            return number;
        }
    }
    return 0;
}

// Copies a troop and, by recursion, its cargo to the end of the list, each carrier ahead of what
// it holds. The camp's own records stay unchanged. It returns the list index, or -1 when the list
// is full or the nesting too deep.
int KVWCGame::AddCarryOverTroop(int camp, int index, int depth)
{
    if (m_carryOverCount >= kTroopArraySize || depth > kCargoTreeLimit) {
        return -1;
    }
    // The number is chosen before the count goes up, so that the new entry's old contents are not
    // searched.
    const uint16_t number = static_cast<uint16_t>(NextCarryOverNumber());
    const int listIndex = m_carryOverCount++;
    KVWCTroop& record = m_carryOver[listIndex];
    record = GetTroop(camp, index);
    record.number = number;
    // This must come before MarkPending, which strips the acted flag.
    if (record.HasFlag(TROOP_FLAG_ACTED)) {
        record.productionTurns = 0;
    }
    record.civilianBits = 0;
    record.civilianColumn = 0;
    record.civilianRow = 0;
    record.ClearOrders();
    MarkPending(listIndex);
    if (!record.HasFlag(TROOP_FLAG_CARRYING)) {
        return listIndex;
    }
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        // The copied slot still holds an index into the camp's troops. Once the cargo has its own
        // entry, the slot is rewritten to that entry: camp troop 7 copied to list entry 3 is from
        // then on cargo 3.
        const int cargo = CargoRecord(m_carryOver[listIndex], slot);
        if (cargo < 0) {
            continue;
        }
        const int child = cargo < kTroopArraySize && GetTroop(camp, cargo).IsUsed()
                              ? AddCarryOverTroop(camp, cargo, depth + 1)
                              : -1;
        // The list may have grown; the carrier record is addressed again.
        KVWCTroop& carrier = m_carryOver[listIndex];
        // Cargo that could not be listed is left behind, and its slot is cleared so that it cannot
        // point at an unrelated entry.
        if (child < 0) {
            carrier.ClearCargo(slot);
            continue;
        }
        carrier.SetCargo(slot, child);
        m_carryOver[child].carrierIndex = static_cast<uint16_t>(listIndex + 1);
    }
    DropCarryingWhenEmpty(m_carryOver[listIndex]);
    return listIndex;
}

// Puts an entry into the waiting state, both when it is first listed and when a placement is
// undone. The cargo slots and carrier index are not touched, so the links within the list survive.
void KVWCGame::MarkPending(int i)
{
    KVWCTroop& record = m_carryOver[i];
    record.flags = static_cast<uint16_t>(record.flags & kCarryOverFlagsKept);
    record.SetState(TROOP_STATE_CARRY_OVER_WAITING);
    record.column = 0;
    record.row = 0;
    SetPlacedIndex(record, 0);
}

// Removes the entries that are not waiting, in two passes: the first closes the gaps and notes
// each new position, the second rewrites the links. If entry 0 was placed and 1 and 2 wait, moved
// becomes -1, 0, 1, and a link to entry 2 then names entry 1.
void KVWCGame::CompactCarryOverTroops()
{
    std::vector<int> moved(m_carryOverCount, -1);
    int kept = 0;
    for (int i = 0; i < m_carryOverCount; ++i) {
        if (m_carryOver[i].GetState() == TROOP_STATE_CARRY_OVER_WAITING) {
            moved[i] = kept;
            // The target is never ahead of the source, so no record is overwritten before it has
            // been read.
            if (kept != i) {
                m_carryOver[kept] = m_carryOver[i];
            }
            ++kept;
        }
    }
    std::fill(m_carryOver.get() + kept, m_carryOver.get() + kTroopArraySize, KVWCTroop{});
    for (int i = 0; i < kept; ++i) {
        KVWCTroop& record = m_carryOver[i];
        if (record.HasFlag(TROOP_FLAG_CARRIED)) {
            const int carrier = record.carrierIndex - 1;
            // Links still carry old positions and are checked against the old count, which is why
            // m_carryOverCount is lowered at the very end.
            const int to = carrier >= 0 && carrier < m_carryOverCount ? moved[carrier] : -1;
            if (to >= 0) {
                record.carrierIndex = static_cast<uint16_t>(to + 1);
            } else {
                // The carrier is no longer in the list, so this troop becomes one that can be
                // placed by itself.
                record.flags = static_cast<uint16_t>(record.flags & ~TROOP_FLAG_CARRIED);
                record.carrierIndex = 0;
                record.carrierCamp = 0;
            }
        }
        if (!record.HasFlag(TROOP_FLAG_CARRYING)) {
            continue;
        }
        for (int slot = 0; slot < kCargoSlots; ++slot) {
            const int cargo = CargoRecord(record, slot);
            const int to = cargo >= 0 && cargo < m_carryOverCount ? moved[cargo] : -1;
            if (to >= 0) {
                record.SetCargo(slot, to);
            } else {
                record.ClearCargo(slot);
            }
        }
        DropCarryingWhenEmpty(record);
    }
    m_carryOverCount = kept;
}

// ---- The hand-shake with the deployment window --------------------------------------------------

void KVWCGame::BeginCarryOverDeployment()
{
    const int camp = GetPersonCamp();
    m_carryOverDeploying = 1;
    // Ground troops can be deployed on any map. The other layers are added by intact ports and
    // airports that are unowned or friendly.
    m_carryOverLayers = 1u << LAYER_GROUND;
    for (const KVWCBuilding& building : m_buildings) {
        const KVWCTerrain* kind = building.GetKindRecord();
        if (kind == nullptr || !building.IsIntact() ||
            (building.owner != 0 && !(IsCamp(camp) && IsFriendlyCamp(camp, building.owner - 1)))) {
            continue;
        }
        if (kind->kind == TERRAIN_KIND_PORT) {
            m_carryOverLayers |= (1u << LAYER_SEA) | (1u << LAYER_UNDERSEA);
        } else if (kind->kind == TERRAIN_KIND_AIRPORT) {
            // Bits 0 to 2 are the three air layers.
            m_carryOverLayers |= 0x07;
        }
    }
    if (IsCamp(camp)) {
        KVWCCamp& record = GetCamp(camp);
        const int inUse = CountCampTroops(camp);
        SetTroopCount(camp, record.troopLimit);
        // The troops already on the map take their share of the limit: a limit of 50 with 12 in
        // use leaves room for 38.
        m_carryOverRoom = record.troopLimit - inUse;
        m_carryOverRoomStart = m_carryOverRoom;
        m_progress.displayedCamp = static_cast<int8_t>(camp);
    }
    // The deployment hexes: the map's own, else those around the capitals and headquarters;
    // the person sees every one of them.
    std::vector<KVWCHexPos> cells;
    // The area around the headquarters is marked just when the map brings no deployment hexes, and
    // the hexes are then collected again.
    if (CollectDeployCells(cells) == 0) {
        MarkHQDeployArea();
        CollectDeployCells(cells);
    }
    if (IsCamp(camp)) {
        KVWCSightMap& sight = GetSightMap();
        for (const KVWCHexPos& cell : cells) {
            for (int layer = 0; layer < KVWCSightMap::kLayers; ++layer) {
                sight.SetSeen(camp, cell.column, cell.row, layer);
            }
        }
    }
    // Set up before the window can answer, so that an answer can never be missed.
    ResetEvent(m_carryOverEvent->GetHandle());
    m_carryOverEvent->SetId(0);
    if (!GetWindowRequests().PostToMainWindow(WMU_ASK_CARRYOVER_DEPLOY, 0, 0)) {
        // No window to deploy in: the troops are placed as the window's automatic placement
        // would place them.
        AutoPlaceCarryOverTroops();
        // Gives the answer the window would have given, so that WaitCarryOverDeployment does not
        // wait for a reply nobody sends.
        EndCarryOverDeployment(1);
    }
}

bool KVWCGame::WaitCarryOverDeployment()
{
    // The id is read after the wait has succeeded. Both a failed wait and an answer other than 1
    // give false.
    return WaitForReply(*m_carryOverEvent) && m_carryOverEvent->GetId() == 1;
}

void KVWCGame::EndCarryOverDeployment(int ok)
{
    m_carryOverEvent->Signal(ok == 1 ? 1 : 0);
    m_carryOverDeploying = 0;
}

// ---- Placing and taking back ---------------------------------------------------------------------

void KVWCGame::AutoPlaceCarryOverTroops()
{
    const int camp = GetPersonCamp();
    if (!IsCamp(camp)) {
        return;
    }
    // The deployment hexes nearest a capital or headquarters first.
    std::vector<KVWCHexPos> cells;
    CollectDeployCells(cells);
    std::vector<KVWCHexPos> targets;
    CollectCampTargets(camp, targets);
    std::vector<std::pair<int, KVWCHexPos>> sorted;
    for (const KVWCHexPos& cell : cells) {
        // With no capital or headquarters each hex keeps this same distance, and the order of
        // collection stands.
        int nearest = 10000;
        for (const KVWCHexPos& target : targets) {
            nearest = std::min(nearest, HexDistance(cell, target));
        }
        sorted.emplace_back(nearest, cell);
    }
    // A stable sort keeps hexes of equal distance in the order they were collected, so the same
    // map gives the same placement.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Cargo whose carrier is gone from the list stands on its own.
    for (int i = 0; i < m_carryOverCount; ++i) {
        KVWCTroop& record = m_carryOver[i];
        const int carrier = record.carrierIndex - 1;
        if (record.HasFlag(TROOP_FLAG_CARRIED) &&
            (carrier < 0 || carrier >= m_carryOverCount || !m_carryOver[carrier].IsUsed())) {
            record.flags = static_cast<uint16_t>(record.flags & ~TROOP_FLAG_CARRIED);
            record.carrierCamp = 0;
            record.carrierIndex = 0;
        }
    }
    // The order decides who gets in when room or hexes run short: ground troops choose first, then
    // the air layers from the top down, then the sea.
    for (int layer : {LAYER_GROUND, LAYER_VERY_HIGH, LAYER_HIGH, LAYER_LOW, LAYER_SEA,
                      LAYER_UNDERSEA}) {
        if (layer != LAYER_GROUND && layer != LAYER_VERY_HIGH &&
            ((m_carryOverLayers >> layer) & 1) == 0) {
            continue; // no friendly airport or port for it
        }
        // The room is tested again for each entry, because one placement may use up several places
        // when the troop has cargo.
        for (int i = 0; i < m_carryOverCount && m_carryOverRoom > 0; ++i) {
            const KVWCTroop& record = m_carryOver[i];
            const KVWCWeapon* weapon = record.GetWeapon();
            // Carried troops are passed over here, since PlaceCarryOverTroop sets them down
            // together with their carrier.
            if (record.GetState() != TROOP_STATE_CARRY_OVER_WAITING ||
                record.HasFlag(TROOP_FLAG_CARRIED) || weapon == nullptr ||
                weapon->GetDomain() != layer || FindFreeTroopSlot(camp) < 0) {
                continue;
            }
            // The hexes are sorted, so the first one that accepts the troop is the nearest
            // possible. A troop that fits nowhere stays waiting.
            for (const auto& [distance, cell] : sorted) {
                if (CanPlaceTroopAt(i, cell.column, cell.row)) {
                    PlaceCarryOverTroop(camp, i, cell.column, cell.row,
                                        CanPlaceInBuilding(i, cell.column, cell.row));
                    break;
                }
            }
        }
    }
}

// The outermost carrier decides: a ground troop aboard a ship needs the ship's layer, not the
// ground. The number of steps is limited so that a circular carrier link cannot hold the loop
// forever.
bool KVWCGame::IsCarryOverLayerAllowed(int i) const
{
    int outer = i;
    for (int step = 0; step < kTroopArraySize; ++step) {
        const KVWCTroop& record = m_carryOver[outer];
        const int carrier = record.carrierIndex - 1;
        if (!record.HasFlag(TROOP_FLAG_CARRIED) || carrier < 0 || carrier >= m_carryOverCount) {
            break;
        }
        outer = carrier;
    }
    const KVWCWeapon* weapon = m_carryOver[outer].GetWeapon();
    // The domain must be below 8 before it serves as a shift count.
    return weapon != nullptr && weapon->domain < 8 && ((m_carryOverLayers >> weapon->domain) & 1);
}

bool KVWCGame::IsCarryOverTroopPlaceable(int i) const
{
    return IsCarryOverLayerAllowed(i) && !m_carryOver[i].HasFlag(TROOP_FLAG_CARRIED);
}

// Copies a list entry into a free troop slot of the camp and returns that slot's index, or -1
// without any change. Neither the hex nor the remaining room is checked here, so callers test
// CanPlaceTroopAt and m_carryOverRoom beforehand.
int KVWCGame::PlaceCarryOverTroop(int camp, int i, int column, int row, bool intoBuilding)
{
    const int c = FindFreeTroopSlot(camp);
    if (c < 0 || i < 0 || i >= m_carryOverCount) {
        return -1;
    }
    KVWCTroop& troop = GetTroop(camp, c);
    troop = m_carryOver[i];
    troop.SetState(TROOP_STATE_ON_MAP);
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
    troop.number = static_cast<uint16_t>(NextTroopNumber(camp));
    if (intoBuilding) {
        // Building numbers in the grid count from 1, with 0 for none, so building 1 is
        // m_buildings[0].
        const uint16_t building = GetOccupancyCell(column, row).building;
        if (building != 0 && building <= m_buildings.size() &&
            m_buildings[building - 1].AddStationed(camp, c)) {
            troop.flags = static_cast<uint16_t>(troop.flags | TROOP_FLAG_STORED);
        }
    } else {
        SetStackSlot(column, row, GetTroopLayer(camp, c), EncodeStoredOwner(camp), c);
    }
    // This follows the building step because it copies the troop's flags, the stored flag among
    // them, into the list entry.
    MarkPlaced(i, troop, c);
    PlaceCarryOverCargo(camp, i, c, 0);
    return c;
}

// The entry stays in the list as a record of where the troop went, which is what
// UndoCarryOverPlacement works from. Each call uses up one place, for a carrier and for each piece
// of cargo alike.
void KVWCGame::MarkPlaced(int i, const KVWCTroop& placed, int index)
{
    KVWCTroop& record = m_carryOver[i];
    record.SetState(TROOP_STATE_ON_MAP);
    record.column = placed.column;
    record.row = placed.row;
    record.flags = placed.flags;
    SetPlacedIndex(record, index);
    --m_carryOverRoom;
}

// The placed carrier is a copy of its list entry, so its slots hold list indexes at first. This
// replaces each by the index of the troop created for it, and the list entry keeps its own links
// for a later undo.
void KVWCGame::PlaceCarryOverCargo(int camp, int i, int c, int depth)
{
    KVWCTroop& carrier = GetTroop(camp, c);
    if (!carrier.HasFlag(TROOP_FLAG_CARRYING)) {
        return;
    }
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        const int cargo = CargoRecord(m_carryOver[i], slot);
        if (cargo < 0) {
            continue;
        }
        // Each piece of cargo takes a troop slot and a place of its own. When either has run out,
        // the carrier is placed without it and the cargo's entry stays waiting.
        const int free = m_carryOverRoom > 0 && depth < kCargoTreeLimit && cargo < m_carryOverCount
                             ? FindFreeTroopSlot(camp)
                             : -1;
        if (free < 0) {
            GetTroop(camp, c).ClearCargo(slot);
            continue;
        }
        KVWCTroop& held = GetTroop(camp, free);
        held = m_carryOver[cargo];
        held.SetState(TROOP_STATE_ON_MAP);
        // Cargo takes its carrier's position and gets no stack slot of its own.
        held.column = GetTroop(camp, c).column;
        held.row = GetTroop(camp, c).row;
        held.number = static_cast<uint16_t>(NextTroopNumber(camp));
        held.carrierCamp = static_cast<uint8_t>(camp + 1);
        held.carrierIndex = static_cast<uint16_t>(c + 1);
        // The link is set in both directions, here from the carrier and above from the cargo,
        // before the recursion goes on to what the cargo itself holds.
        GetTroop(camp, c).SetCargo(slot, free);
        MarkPlaced(cargo, held, free);
        PlaceCarryOverCargo(camp, cargo, free, depth + 1);
    }
    DropCarryingWhenEmpty(GetTroop(camp, c));
}

// Takes back one placed entry with its cargo and does nothing for an entry that is not on the map.
// The troop comes off the map first, while its record still exists, and is then deleted with what
// it carries.
void KVWCGame::UndoCarryOverPlacement(int i)
{
    if (i < 0 || i >= m_carryOverCount || m_carryOver[i].GetState() != TROOP_STATE_ON_MAP) {
        return;
    }
    const int camp = GetPersonCamp();
    const int placed = PlacedIndex(m_carryOver[i]);
    if (IsCamp(camp) && placed < kTroopArraySize && GetTroop(camp, placed).IsUsed()) {
        TakeTroopOffMap(camp, placed);
        DeleteTroopRecursive(camp, placed);
    }
    // The cargo is found through the list's own links, which placing did not change.
    ReturnCarryOverCargo(i, 0);
    MarkPending(i);
    ++m_carryOverRoom;
}

void KVWCGame::ReturnCarryOverCargo(int i, int depth)
{
    if (depth > kCargoTreeLimit) {
        return;
    }
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        const int cargo = CargoRecord(m_carryOver[i], slot);
        // Cargo that found no room when its carrier was placed is still waiting and took no place,
        // so it must not raise the room again.
        if (cargo >= 0 && cargo < m_carryOverCount &&
            m_carryOver[cargo].GetState() == TROOP_STATE_ON_MAP) {
            ReturnCarryOverCargo(cargo, depth + 1);
            MarkPending(cargo);
            ++m_carryOverRoom;
        }
    }
}

void KVWCGame::UndoAllCarryOverPlacements()
{
    for (int i = 0; i < m_carryOverCount; ++i) {
        // The state is read anew for each entry, because undoing a carrier has already returned
        // its cargo. Counting such an entry twice would give too much room.
        if (m_carryOver[i].GetState() == TROOP_STATE_ON_MAP) {
            UndoCarryOverPlacement(i);
        }
    }
}

void KVWCGame::RevertCarryOverWeapon(int i)
{
    const int camp = GetPersonCamp();
    if (i < 0 || i >= m_carryOverCount || !IsCamp(camp) ||
        m_carryOver[i].GetState() != TROOP_STATE_ON_MAP) {
        return;
    }
    // The weapon is changed in the placed troop and in its list entry alike, so the entry keeps
    // the base weapon if the placement is undone afterwards.
    KVWCTroop& placed = GetTroop(camp, PlacedIndex(m_carryOver[i]));
    const KVWCWeapon* weapon = placed.GetWeapon();
    if (weapon == nullptr || weapon->baseWeapon == 0) {
        return;
    }
    // The base weapon is stored plus 1, with 0 for none: a value of 12 gives weapon 11.
    placed.weaponId = static_cast<uint16_t>(weapon->baseWeapon - 1);
    m_carryOver[i].weaponId = placed.weaponId;
}
