/// @file
/// The game object's records: troop addressing, markers, funds, territory tests and the
/// object-wide queries of camps and turns.
#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "ui/main_window.h"

namespace {

/// Sound slot of the money alarm.
constexpr int kMoneyAlarmSound = 18;

} // namespace

// One addressing scheme over three stores: owners from OWNER_SECOND up select a second-array troop
// list, OWNER_WORLD_ROSTER goes to the roster object, and the rest index m_troops directly.
// Neither owner nor index is checked, so the caller must pass a valid pair. The result is a
// reference into the live store, so writes through it change the game.
KVWCTroop& KVWCGame::GetTroop(int owner, int index)
{
    if (owner >= OWNER_SECOND) {
        return m_secondTroops[owner - OWNER_SECOND][index];
    }
    if (owner == OWNER_WORLD_ROSTER) {
        return m_worldRoster.GetTroop(index);
    }
    return m_troops[owner][index];
}

const KVWCTroop& KVWCGame::GetTroop(int owner, int index) const
{
    // Reuses the non-const lookup so that the addressing rule exists once; the const return type
    // keeps callers from writing through the result.
    return const_cast<KVWCGame*>(this)->GetTroop(owner, index);
}

// Owners outside both array ranges get 0, so a loop bounded by this count simply does not run for
// them.
int32_t KVWCGame::GetTroopCount(int owner) const
{
    if (owner >= OWNER_SECOND && owner <= OWNER_SECOND_LAST) {
        return m_secondCounts[owner - OWNER_SECOND];
    }
    if (owner >= 0 && owner < kFirstTroopArrays) {
        return m_troopCounts[owner];
    }
    return 0;
}

// The count is clamped to 0..kTroopArraySize before it is stored, which keeps loops over the count
// inside the arrays. An owner outside both ranges is ignored. Only the number changes; the troop
// records themselves are not touched.
void KVWCGame::SetTroopCount(int owner, int32_t count)
{
    if (count < 0) {
        count = 0;
    } else if (count > kTroopArraySize) {
        count = kTroopArraySize;
    }
    if (owner >= OWNER_SECOND && owner <= OWNER_SECOND_LAST) {
        m_secondCounts[owner - OWNER_SECOND] = count;
    } else if (owner >= 0 && owner < kFirstTroopArrays) {
        m_troopCounts[owner] = count;
    }
}

// Copies the troop's data into its camp's loss list, so it has to run while the troop record still
// holds its values. An owner that maps to no camp, or an index outside the array, is ignored.
void KVWCGame::AddDestroyedTroop(int owner, int index)
{
    const int camp = OwnerCamp(owner);
    if (!IsCamp(camp) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    KVWCDestroyedTroop* list = m_destroyed[camp].get();
    int slot = 0;
    // A turn of 0 marks a free slot, so the first such slot ends the search.
    while (slot < kDestroyedTroopsPerCamp && list[slot].turn != 0) {
        ++slot;
    }
    // With the list full, the entry at slot 0 is dropped, the others move down by one and the last
    // slot is reused. The slot numbers held in m_destroyedOrder are not adjusted, so after this
    // shift they refer to different entries.
    if (slot == kDestroyedTroopsPerCamp) {
        std::memmove(list, list + 1, sizeof(KVWCDestroyedTroop) * (kDestroyedTroopsPerCamp - 1));
        slot = kDestroyedTroopsPerCamp - 1;
    }
    const KVWCTroop& troop = GetTroop(owner, index);
    KVWCDestroyedTroop& entry = list[slot];
    std::memset(&entry, 0, sizeof entry);
    entry.turn = static_cast<uint8_t>(m_progress.turn & 0xFF);
    entry.number = static_cast<uint8_t>(troop.number & 0xFF);
    // The whole fixed-size name field is copied, with no terminator added; SortDestroyedTroops
    // allows for that by padding.
    std::memcpy(entry.name, troop.name, sizeof entry.name);
    entry.weaponId = troop.weaponId;
    entry.column = troop.column;
    entry.row = troop.row;
    // Builds a bit mask of the camps that can see the troop at this moment: sight by camps 0 and 2
    // gives 0x05.
    for (int c = 0; c < kCampCount; ++c) {
        if (CanCampSeeTroop(c, owner, index)) {
            entry.seenBy = static_cast<uint8_t>(entry.seenBy | (1u << c));
        }
    }
}

// Puts the display order of all camps back to slot order. A value packs the slot in the high 16
// bits and the camp in the low 16: slot 3 of camp 1 becomes 0x00030001.
void KVWCGame::ResetDestroyedOrders()
{
    for (int camp = 0; camp < kCampCount; ++camp) {
        std::vector<int32_t>& order = m_destroyedOrder[camp];
        order.resize(kDestroyedTroopsPerCamp);
        for (int slot = 0; slot < kDestroyedTroopsPerCamp; ++slot) {
            order[static_cast<size_t>(slot)] = (slot << 16) | camp;
        }
    }
}

// Sorts only the packed order values by destroyedSortKey; the loss entries stay in their slots.
// Key 0 is slot order, 1 the troop number, 2 the position by column then row, and any other key
// the name.
void KVWCGame::SortDestroyedTroops(int camp)
{
    if (!IsCamp(camp)) {
        return;
    }
    std::vector<int32_t>& order = m_destroyedOrder[camp];
    // An order list of the wrong size has not been built yet. The reset rebuilds the lists of all
    // camps, not just this one, and the reference stays valid because the vector is resized in
    // place.
    if (order.size() != static_cast<size_t>(kDestroyedTroopsPerCamp)) {
        ResetDestroyedOrders();
    }
    const KVWCDestroyedTroop* list = m_destroyed[camp].get();
    auto entry = [list](int32_t value) -> const KVWCDestroyedTroop& {
        return list[(value >> 16) & 0xFFFF];
    };
    const int key = destroyedSortKey;
    auto before = [&](int32_t a, int32_t b) {
        const int slotA = (a >> 16) & 0xFFFF;
        const int slotB = (b >> 16) & 0xFFFF;
        if (key == 0) {
            return slotA < slotB;
        }
        const KVWCDestroyedTroop& x = entry(a);
        const KVWCDestroyedTroop& y = entry(b);
        const bool usedX = x.turn != 0;
        const bool usedY = y.turn != 0;
        // For keys other than 0, used slots sort ahead of unused ones, whatever the cleared fields
        // would compare as.
        if (usedX != usedY) {
            return usedX;
        }
        if (!usedX) {
            return false; // two unused slots are equal
        }
        switch (key) {
        case 1:
            return x.number < y.number;
        case 2:
            if (x.column != y.column) {
                return x.column < y.column;
            }
            if (x.row != y.row) {
                return x.row < y.row;
            }
            return slotA < slotB;
        default: {
            // One extra zero byte ends the string even when the name fills its whole field, as
            // lstrcmpA needs a terminator.
            char nameX[sizeof x.name + 1] = {};
            char nameY[sizeof y.name + 1] = {};
            std::memcpy(nameX, x.name, sizeof x.name);
            std::memcpy(nameY, y.name, sizeof y.name);
            return lstrcmpA(nameX, nameY) < 0;
        }
        }
    };
    // The stable sort keeps entries with equal keys in the order they had before the call.
    std::stable_sort(order.begin(), order.end(), before);
    // Reversing flips the complete list, so entries with equal keys swap their order too and
    // unused slots come to the front.
    if (destroyedSortDescending) {
        std::reverse(order.begin(), order.end());
    }
}

// ---- Markers --------------------------------------------------------------------------------

int KVWCGame::FindMarker10(int column, int row) const
{
    if (!IsOnMap(column, row)) {
        return -1;
    }
    for (size_t i = 0; i < m_fortifications.size(); ++i) {
        if (m_fortifications[i].column == column && m_fortifications[i].row == row) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Same contract as FindMarker10, but over the road markers.
int KVWCGame::FindMarker12(int column, int row) const
{
    if (!IsOnMap(column, row)) {
        return -1;
    }
    for (size_t i = 0; i < m_roadMarkers.size(); ++i) {
        if (m_roadMarkers[i].column == column && m_roadMarkers[i].row == row) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void KVWCGame::RemoveMarker10(int column, int row)
{
    for (auto it = m_fortifications.begin(); it != m_fortifications.end(); ++it) {
        if (it->column == column && it->row == row) {
            // The erase invalidates the iterator, so the loop must end here. At most one marker is
            // removed per call, and an absent one is no error.
            m_fortifications.erase(it);
            return;
        }
    }
}

void KVWCGame::RemoveMarker12(int column, int row)
{
    for (auto it = m_roadMarkers.begin(); it != m_roadMarkers.end(); ++it) {
        if (it->column == column && it->row == row) {
            m_roadMarkers.erase(it);
            return;
        }
    }
}

// The number is the label's index plus one, as written by MarkCells, so 0 means no label and is
// also the answer off the map.
int KVWCGame::GetCellLabelNumber(int column, int row) const
{
    return IsOnMap(column, row) ? GetOccupancyCell(column, row).labelNumber : 0;
}

// Writes label numbers into the occupancy cells: label 0 is stored as 1, leaving 0 for none. Cells
// without a label are not cleared here, and where two labels share a hex the higher index wins.
void KVWCMapLabelTable::MarkCells() const
{
    KVWCGame* game = g_game;
    for (int i = 0; i < GetCapacity(); ++i) {
        const KVWCMapLabel& label = Get(i);
        if (IsUsed(i) && game->IsOnMap(label.column, label.row)) {
            game->GetOccupancyCell(label.column, label.row).labelNumber =
                static_cast<uint16_t>(i + 1);
        }
    }
}

int KVWCGame::CountCampBuildings(int camp) const
{
    int count = 0;
    for (const KVWCBuilding& building : m_buildings) {
        // Building owners are stored one-based, so camp 0 matches owner 1. Damaged buildings count
        // as well, unlike in GetBuildingIncome.
        count += building.owner == camp + 1 ? 1 : 0;
    }
    return count;
}

bool KVWCGame::CampHasCivilians(int camp) const
{
    // The upper bound admits OWNER_CIVILIAN itself, so the civilian owner's troops can be queried
    // too.
    if (camp < 0 || camp > OWNER_CIVILIAN) {
        return false;
    }
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = m_troops[camp][i];
        if (troop.IsUsed() && (troop.civilianBits & 0x02) != 0) {
            return true;
        }
    }
    return false;
}

// ---- Territory ----------------------------------------------------------------------------------

namespace {

/// The camp whose territory the hex is, -1 without one (or off the map).
int TerritoryCamp(const KVWCGame& game, int column, int row)
{
    if (!game.IsOnMap(column, row)) {
        return -1;
    }
    const int territory = game.GetTerrainCell(column, row).territory;
    // Territory is stored one-based: 1 gives camp 0, while 0 or a value above kCampCount gives -1.
    return territory >= 1 && territory <= kCampCount ? territory - 1 : -1;
}

} // namespace

// True when the hex belongs to a camp that is neutral to the given one. Unowned and off-map hexes
// fail this test, as they do the enemy and friendly ones below.
bool KVWCGame::IsTerritoryRelationA(int camp, int column, int row) const
{
    const int owner = TerritoryCamp(*this, column, row);
    return owner >= 0 && IsCampNeutralTo(camp, owner);
}

bool KVWCGame::IsTerritoryRelationB(int camp, int column, int row) const
{
    const int owner = TerritoryCamp(*this, column, row);
    return owner >= 0 && IsEnemyCamp(camp, owner);
}

bool KVWCGame::IsTerritoryFriendly(int camp, int column, int row) const
{
    const int owner = TerritoryCamp(*this, column, row);
    return owner >= 0 && IsFriendlyCamp(camp, owner);
}

bool KVWCGame::IsOwnTerritory(int camp, int column, int row) const
{
    return IsOnMap(column, row) && GetTerrainCell(column, row).territory == camp + 1;
}

// ---- Funds --------------------------------------------------------------------------------------

uint32_t KVWCGame::SpendMoney(int camp, int64_t amount)
{
    KVWCCamp& record = m_camps[camp];
    const uint32_t before = record.funds;
    const uint32_t after = amount > static_cast<int64_t>(before)
                               ? 0
                               : static_cast<uint32_t>(static_cast<int64_t>(before) - amount);
    record.funds = after;
    record.totalSpent += static_cast<uint64_t>(static_cast<int64_t>(before) - after);
    const int64_t threshold = settings.moneyAlarm;
    // The alarm sounds only on the payment that crosses the threshold: with a threshold of 1000,
    // going from 1200 to 900 plays it, going on to 800 does not. It is limited to a human camp
    // that is acting now.
    if (settings.playMoneyAlarm == 1 && camp == m_progress.actingCamp && after < threshold &&
        !(before < threshold) && IsHumanCamp(camp) && g_mainWindow.get() != nullptr) {
        g_mainWindow->PlaySoundEffect(kMoneyAlarmSound);
    }
    return after;
}

// The sum is formed in 64 bits so that it cannot wrap before being limited to the camp's ceiling
// and to 0. A negative amount lowers the funds without counting in totalSpent. Returns the new
// balance.
uint32_t KVWCGame::AddMoney(int camp, int64_t amount)
{
    KVWCCamp& record = m_camps[camp];
    int64_t funds = static_cast<int64_t>(record.funds) + amount;
    if (funds > static_cast<int64_t>(record.fundsCeiling)) {
        funds = record.fundsCeiling;
    }
    if (funds < 0) {
        funds = 0;
    }
    record.funds = static_cast<uint32_t>(funds);
    return record.funds;
}

// ---- Object-wide queries ------------------------------------------------------------------------

bool KVWCGame::IsComputerTurn() const
{
    return !IsHumanCamp(m_progress.actingCamp);
}

// Day and night alternate in blocks of the period. With period 3 and a day start, turns 1 to 3
// give 0 and are day, turns 4 to 6 give 1 and are night.
bool KVWCGame::IsNightTurn() const
{
    const int period = m_mapInfo.GetDayNightPeriod();
    const bool startAtNight = m_mapInfo.startAtNight == 1;
    if (period == kNoDayNightCycle) {
        return startAtNight;
    }
    // A period of 0 is taken as 1, which avoids a division by zero and alternates every turn.
    const int p = period == 0 ? 1 : period;
    int t = m_progress.turn == 0 ? 0 : m_progress.turn - 1;
    if (startAtNight) {
        // Shifting by one whole period flips the parity, so the first block becomes night.
        t += p;
    }
    return ((t / p) & 1) != 0;
}

void KVWCGame::SaveCampAutoSettings(CampAutoSetting out[kCampCount]) const
{
    for (int c = 0; c < kCampCount; ++c) {
        out[c].value = m_camps[c].autoPlayValue;
        out[c].byte = m_camps[c].autoPlayByte;
    }
}

// Counterpart of SaveCampAutoSettings; the array must have been filled for all kCampCount camps,
// because each one is overwritten.
void KVWCGame::RestoreCampAutoSettings(const CampAutoSetting in[kCampCount])
{
    for (int c = 0; c < kCampCount; ++c) {
        m_camps[c].autoPlayValue = in[c].value;
        m_camps[c].autoPlayByte = in[c].byte;
    }
}

// Creates a player camp in the first unused slot as a copy of an existing camp and joins it to
// that camp's relations. Returns false, with nothing changed, for an invalid source or when no
// slot is free.
bool KVWCGame::AddCampaignUserCamp(int from)
{
    if (!IsCamp(from)) {
        return false;
    }
    int slot = -1;
    for (int c = 0; c < kCampCount; ++c) {
        if (m_camps[c].participation == PARTICIPATION_NONE) {
            slot = c;
            break;
        }
    }
    if (slot < 0) {
        return false;
    }
    KVWCCamp& user = m_camps[slot];
    // The whole record is copied first, funds and masks included; the fields that must differ are
    // set afterwards and would be lost if the order were swapped.
    user = m_camps[from];
    std::memset(user.name, 0, sizeof user.name);
    std::strcpy(user.name, "転戦ユーザ");
    user.participation = PARTICIPATION_PERSON;
    user.autoPlayValue = 0;
    user.autoPlayByte = m_camps[from].autoPlayByte;
    // Both camps are stored one-based.
    m_progress.transferUserCamp = static_cast<uint8_t>(slot + 1);
    m_progress.transferSourceCamp = static_cast<uint8_t>(from + 1);

    // The enlarged mask goes to every member, the new camp included: source camp 0 with mask
    // 0b0001 and new slot 2 gives 0b0101, written to camps 0 and 2.
    const uint8_t alliance = static_cast<uint8_t>(m_camps[from].allianceMask | (1u << slot));
    for (int c = 0; c < kCampCount; ++c) {
        if ((alliance >> c) & 1) {
            m_camps[c].allianceMask = alliance;
        }
    }
    // If the civilians are friendly to the source camp, the new camp gets its own bit in their
    // flags.
    if (IsFriendlyCamp(OWNER_CIVILIAN, from)) {
        m_campFlags[0] = static_cast<uint8_t>(m_campFlags[0] | (1u << slot));
    }
    // The new camp already holds the pacts through the record copy; this adds the reverse side,
    // its bit in each partner's mask.
    const uint8_t pacts = m_camps[from].pactMask;
    for (int c = 0; c < kCampCount; ++c) {
        if ((pacts >> c) & 1) {
            m_camps[c].pactMask = static_cast<uint8_t>(m_camps[c].pactMask | (1u << slot));
        }
    }
    // Every other participating camp, the source included, passes to the computer, leaving the new
    // camp as the only person. Empty slots stay empty.
    for (int c = 0; c < kCampCount; ++c) {
        if (c != slot && m_camps[c].participation != PARTICIPATION_NONE) {
            m_camps[c].participation = PARTICIPATION_COMPUTER;
        }
    }
    return true;
}

// ---- Records that read the master data --------------------------------------------------------

int KVWCGame::GetBuildingIncome(int camp) const
{
    if (m_mapInfo.buildingIncome != 1) {
        return 0;
    }
    int income = 0;
    for (const KVWCBuilding& building : m_buildings) {
        const KVWCTerrain* record = GetTerrain(building.kind);
        if (building.owner == camp + 1 && building.IsIntact() && record != nullptr) {
            income += record->income;
        }
    }
    return income;
}

// Adds members times weapon price for troops on the map: 8 members at price 100 count 800. Troops
// off the map or without a weapon record add nothing.
int64_t KVWCGame::GetCampTroopValue(int camp) const
{
    if (!IsCamp(camp)) {
        return 0;
    }
    int64_t value = 0;
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        const KVWCWeapon* weapon = GetWeapon(troop.weaponId);
        if (troop.IsOnMap() && weapon != nullptr) {
            // Widening before the multiplication keeps the product from overflowing 32 bits.
            value += static_cast<int64_t>(troop.CountMembers()) * weapon->price;
        }
    }
    return value;
}

// An index outside the preset table is silently ignored.
void KVWCGame::SetRulePreset(int i, const KVWCRulePreset& preset)
{
    if (i >= 0 && i < kRulePresetCount) {
        rulePresets[i] = preset;
    }
}
