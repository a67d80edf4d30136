/// @file
/// The my-troop list and its file, and the placement of listed troops (the world roster's in
/// change-field mode, else the my-troop entries) by the troop deployment dialog.
#include <cstring>
#include <memory>
#include <string>

#include "data/data_path.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/record_io.h"
#include "game/game.h"

namespace {

const char* MyTroopFileName(bool simple)
{
    // Simple mode has a file of its own, so the two lists don't overwrite each other.
    return simple ? "mytroop_simple.dat" : "mytroop.dat";
}

} // namespace

int KVWCGame::FindFreeMyTroop() const
{
    // Searches only the capacity in force, which is what SaveMyTroops writes; an entry beyond it
    // would not be saved.
    for (int i = 0; i < GetMyTroopCapacity(); ++i) {
        if (m_myTroops[i].inUse == 0) {
            return i;
        }
    }
    return -1;
}

// Copies the entry into the first free place and returns its index, or -1 when the list is full.
// The entry must arrive with inUse set, or its place still counts as free.
int KVWCGame::AddMyTroop(const KVWCMyTroop& entry)
{
    const int i = FindFreeMyTroop();
    if (i >= 0) {
        m_myTroops[i] = entry;
    }
    return i;
}

void KVWCGame::ClearMyTroop(int i)
{
    if (i >= 0 && i < kMyTroopStorage) {
        // Zeroing also resets inUse, which is what frees the place. The other entries don't move,
        // so their indices stay valid.
        std::memset(&m_myTroops[i], 0, sizeof(KVWCMyTroop));
    }
}

void KVWCGame::LoadMyTroops()
{
    // The list is emptied up front, so a missing file or a failed read leaves an empty list and
    // not the previous one.
    std::memset(m_myTroops.get(), 0, sizeof(KVWCMyTroop) * kMyTroopStorage);
    const std::string path = DataPath(MyTroopFileName(IsSimpleMode()), DATA_PATH_BASE);
    if (!FileExists(path.c_str())) {
        return;
    }
    // Entries are read into a zeroed buffer that replaces the list only after every read has
    // succeeded. A failure halfway therefore leaves no partial list, and places beyond the stored
    // ones are free.
    std::unique_ptr<KVWCMyTroop[]> entries(new KVWCMyTroop[kMyTroopStorage]());
    try {
        zkCMemoryFile file(path.c_str()); // one read
        const int32_t size = ReadRecordSize(file);
        // Whole entries only: the header's bytes are no part of one.
        const uint32_t stored = RemainingBytes(file) / static_cast<uint32_t>(size);
        const int count = stored < static_cast<uint32_t>(GetMyTroopCapacity())
                              ? static_cast<int>(stored)
                              : GetMyTroopCapacity();
        for (int i = 0; i < count; ++i) {
            ReadStoredRecord(file, size, &entries[i], sizeof(KVWCMyTroop));
        }
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return;
    }
    m_myTroops = std::move(entries);
}

bool KVWCGame::SaveMyTroops()
{
    const std::string path = DataPath(MyTroopFileName(IsSimpleMode()), DATA_PATH_BASE);
    try {
        WriteFileReplacing(path.c_str(), [this](zkCFile& file) {
            // The entry size goes first because LoadMyTroops uses it to split the rest into
            // records. Free entries are written as well, so each troop keeps its index across a
            // save and load.
            WriteInt32(file, sizeof(KVWCMyTroop));
            file.WriteExact(m_myTroops.get(),
                            static_cast<uint32_t>(sizeof(KVWCMyTroop) * GetMyTroopCapacity()));
        });
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return false;
    }
    return true;
}

bool KVWCGame::SaveWorldRoster() const
{
    return m_worldRoster.Save(DataPath("worldtroop.dat", DATA_PATH_BASE));
}

int KVWCGame::GetTroopRoom(int camp) const
{
    return GetCampTroopSlotCount(camp) - CountCampTroops(camp);
}

const KVWCTroop* KVWCGame::ListedRosterTroop(int entry) const
{
    // Null outside world mode as well as for an index out of range. An unused roster place still
    // returns a pointer, so ListedTroopWeapon tests IsUsed itself.
    return IsWorldMode() && entry >= 0 && entry < kTroopArraySize ? &m_worldRoster.GetTroop(entry)
                                                                  : nullptr;
}

// Serves as the validity check for an entry in either list. Callers that get a weapon back go on
// to use the roster troop or my-troop entry without another range test.
const KVWCWeapon* KVWCGame::ListedTroopWeapon(int entry) const
{
    if (IsWorldMode()) {
        const KVWCTroop* troop = ListedRosterTroop(entry);
        return troop != nullptr && troop->IsUsed() ? GetWeapon(troop->weaponId) : nullptr;
    }
    if (entry < 0 || entry >= GetMyTroopCapacity() || m_myTroops[entry].inUse == 0) {
        return nullptr;
    }
    return GetWeapon(m_myTroops[entry].weaponId);
}

// The masks carry one bit per layer: storedMask for placing into storage, freeMask for placing on
// the cell. Failing the stored case doesn't settle it, as the free case is still tried at the end.
bool KVWCGame::CanPlaceListedTroop(int entry, int column, int row, int storedMask,
                                   int freeMask) const
{
    const KVWCWeapon* weapon = ListedTroopWeapon(entry);
    const int camp = m_progress.actingCamp;
    if (weapon == nullptr || camp >= kCampCount || GetTroopRoom(camp) < 1 ||
        !IsOnMap(column, row) || weapon->domain >= LAYER_COUNT) {
        return false;
    }
    const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
    // A move cost of 0 marks terrain this move type can't enter.
    const bool terrainAllows = terrain != nullptr && terrain->moveCost[weapon->moveType] > 0;
    const int layer = 1 << weapon->domain;
    if ((storedMask & layer) != 0) {
        // With the stowage rule a building able to host the unit class is required and terrain is
        // not asked; without the rule only terrain decides.
        if (GetRuleOption(RULE_STOWAGE) != 0) {
            const KVWCBuilding* building = GetCellBuilding(column, row);
            if (building != nullptr && building->CanHost(camp, weapon->GetUnitClass())) {
                return true;
            }
        } else if (terrainAllows) {
            return true;
        }
    }
    return (freeMask & layer) != 0 && terrainAllows;
}

// Moves a listed troop into the acting camp's array and returns its index there, or -1. Terrain,
// layer masks and hosting are not tested here; those are CanPlaceListedTroop's part.
int KVWCGame::PlaceListedTroop(int entry, int column, int row, bool intoBuilding)
{
    const KVWCWeapon* weapon = ListedTroopWeapon(entry);
    const int camp = m_progress.actingCamp;
    if (weapon == nullptr || camp >= kCampCount || !IsOnMap(column, row)) {
        return -1;
    }
    KVWCTroop troop{};
    if (IsWorldMode()) {
        troop = *ListedRosterTroop(entry);
    } else {
        m_myTroops[entry].ToTroop(troop);
    }
    // Assigned rather than added, so flags a roster troop brought along are dropped. The new troop
    // counts as already moved.
    troop.flags = static_cast<uint16_t>(TROOP_FLAG_MOVED | (intoBuilding ? TROOP_FLAG_STORED : 0));
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
    const int number = NextTroopNumber(camp);
    // A gap in the array is reused first; otherwise the troop goes at the end, and only then does
    // the count grow.
    int index = FindFreeTroopSlot(camp);
    if (index < 0) {
        index = GetTroopCount(camp);
    }
    // Both limits are tested before anything is written, so a refused placement leaves the entry
    // in its list.
    if (number < 0 || index >= kTroopArraySize) {
        return -1; // the array holds 1000 troops at most
    }
    troop.number = static_cast<uint16_t>(number);
    GetTroop(camp, index) = troop;
    if (index >= GetTroopCount(camp)) {
        SetTroopCount(camp, index + 1);
    }
    m_camps[camp].unitsProduced += troop.CountMembers();
    // The entry is removed only after its troop has been copied, which keeps the same troop from
    // being placed twice.
    if (IsWorldMode()) {
        std::memset(&m_worldRoster.GetTroop(entry), 0, sizeof(KVWCTroop));
    } else {
        ClearMyTroop(entry);
    }
    if (!intoBuilding) {
        SetStackSlot(column, row, weapon->domain, EncodeStoredOwner(camp), index);
        if (GetRuleOption(RULE_PRODUCTION_COUNT) == 0) {
            MarkTroopSight(column, row, camp, index, true);
        }
        return index;
    }
    // The cell stores the building plus one, with 0 for none. A stationed slot likewise stores
    // camp plus one, so camp 0 marks a free slot, while its troop index is stored unchanged.
    const int building = GetOccupancyCell(column, row).building;
    if (building >= 1 && building <= GetBuildingCount()) {
        for (KVWCStationedSlot& slot : m_buildings[building - 1].stationed) {
            if (slot.camp == 0) {
                slot.camp = static_cast<uint16_t>(camp + 1);
                slot.index = static_cast<uint16_t>(index);
                break;
            }
        }
    }
    return index;
}

bool KVWCGame::CanAffordListedTroop(int camp, int entry) const
{
    const KVWCWeapon* weapon = ListedTroopWeapon(entry);
    if (weapon == nullptr || !IsCamp(camp)) {
        return false;
    }
    int64_t price = 0;
    if (IsWorldMode()) {
        // A roster troop costs its member count times the weapon price. My-troop entries add the
        // experience bonus through GetPrice and then the market: 1800 at level 150 costs 2700.
        price = static_cast<int64_t>(ListedRosterTroop(entry)->CountMembers()) * weapon->price;
    } else {
        price = m_myTroops[entry].GetPrice() * m_camps[camp].marketLevel / 100;
    }
    return static_cast<int64_t>(m_camps[camp].funds) >= price;
}

void KVWCGame::FillMyTroopUnits(int owner, int index)
{
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int size = weapon->members < 10 ? weapon->members : 10;
    // The count before filling is needed below to spread the experience over the new members.
    const int before = troop.CountMembers();
    for (int free = troop.GetFreeUnitPlaces(); free > 0; --free) {
        int m = 0;
        while (m < size && troop.members[m] != 0) {
            ++m;
        }
        // The free places may outnumber the weapon's own size, so the loop also ends when no empty
        // place is left within it.
        if (m == size) {
            break;
        }
        troop.members[m] = weapon->strength;
    }
    const int after = troop.CountMembers();
    if (after > before && after > 0) {
        // New members dilute the experience: 100 points with 4 members become 80 with 5. A troop
        // that had no members ends at 0.
        troop.SetExperience(troop.experience * before / after, false);
    }
    // Repair brings every living member to full strength and leaves empty places empty. It comes
    // after the dilution and costs no experience.
    if (troop.HasDamagedMember()) {
        for (int m = 0; m < size; ++m) {
            if (troop.members[m] != 0) {
                troop.members[m] = weapon->strength;
            }
        }
    }
    troop.fatigue = 0;
    troop.SelectPack(troop.pack);
}

bool KVWCGame::IsNextToOwnCapital(int camp, int column, int row) const
{
    // Only the neighbouring cells are searched, not the given cell itself. The building's owner is
    // stored as camp plus one, hence the comparison below.
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos n = GetNeighbour(column, row, side);
        if (n.column < 0) {
            continue;
        }
        const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(n.column, n.row));
        const KVWCBuilding* building = GetCellBuilding(n.column, n.row);
        if (terrain != nullptr && terrain->kind == TERRAIN_KIND_CAPITAL && building != nullptr &&
            building->owner == camp + 1) {
            return true;
        }
    }
    return false;
}

// Returns a layer mask, either the ground bit or 0. It judges the cell alone; whether a capital of
// the camp adjoins it is answered by IsNextToOwnCapital.
int KVWCGame::CanProduceNextToCapital(int column, int row) const
{
    if (GetRuleOption(RULE_PRODUCE_ADJ_CAPITAL) == 0 || !IsOnMap(column, row)) {
        return 0;
    }
    // The ground place must be free both in the stack and in the waiting slot.
    if (IsStackSlotUsed(column, row, LAYER_GROUND) ||
        IsWaitingSlotUsed(column, row, LAYER_GROUND)) {
        return 0;
    }
    const KVWCBuilding* building = GetCellBuilding(column, row);
    // A destroyed bridge rules the cell out, while an intact one doesn't.
    if (building != nullptr && building->kind == TERRAIN_BRIDGE && building->destroyed == 1) {
        return 0;
    }
    return 1 << LAYER_GROUND;
}
