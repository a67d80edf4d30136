/// @file
/// Camp queries of the game object: relations between camps, troop counts and the scenario
/// information block; the camp colour names and colours; the six-byte entry sort.
#include "data/camp_queries.h"

#include <algorithm>
#include <cstring>

#include "framework/bitmap.h"
#include "framework/dc.h"
#include "game/game.h"
#include "windows/list_comparators.h"
#include "windows/list_sort.h"

namespace {

/// Texts of the scenario information: first and last byte of each.
struct TextField {
    int first;
    int last;
};
const TextField kScenarioTexts[9] = {
    {0, 23},       {24, 65},       {66, 4867},     {4868, 4929},   {4930, 9731},
    {9732, 10293}, {10294, 11195}, {11196, 11257}, {11258, 16059},
};

} // namespace

// With two different camps only the alliance mask of a is read, so the argument order matters
// wherever the two masks differ. Equal arguments are friendly before anything is checked, even
// when they name no camp.
bool KVWCGame::IsFriendlyCamp(int a, int b) const
{
    if (a == b) {
        return true;
    }
    if (IsCamp(a) && IsCamp(b)) {
        return (m_camps[a].allianceMask >> b) & 1;
    }
    // At most one side is a camp here. Its bit in the civilian relations decides, whatever the
    // other value is: for a = 8 and b = 2 the result is bit 2.
    const int camp = IsCamp(a) ? a : b;
    if (!IsCamp(camp)) {
        return false; // neither is a camp
    }
    return (GetCivilianRelations() >> camp) & 1;
}

// Reads the pact mask of a alone. A value that is no camp gives false, so the civilian owner is
// neutral to nobody here.
bool KVWCGame::IsCampNeutralTo(int a, int b) const
{
    if (!IsCamp(a) || !IsCamp(b)) {
        return false;
    }
    return (m_camps[a].pactMask >> b) & 1;
}

bool KVWCGame::IsHumanCamp(int camp) const
{
    return IsCamp(camp) && m_camps[camp].participation == PARTICIPATION_PERSON;
}

// One bit per camp plus 0x100 for the civilian owner, so one mask can test both: an alliance mask
// of 0x05 with friendly civilians gives 0x105. An owner that is no camp gets the civilian
// relations with 0x100 set.
int KVWCGame::GetCampAllianceBits(int camp) const
{
    if (!IsCamp(camp)) {
        return GetCivilianRelations() | 0x100;
    }
    return m_camps[camp].allianceMask | (IsFriendlyCamp(camp, OWNER_CIVILIAN) ? 0x100 : 0);
}

int KVWCGame::GetCampTroopSlotCount(int camp) const
{
    return IsCamp(camp) ? m_camps[camp].troopLimit : 200;
}

namespace {

/// Sum of @p value over the counted records of camp @p camp's array (camps 0-8; 0 otherwise).
template <class Value> int SumOverCampTroops(const KVWCGame& game, int camp, Value value)
{
    if (camp < 0 || camp > OWNER_CIVILIAN) {
        return 0;
    }
    int sum = 0;
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        sum += value(game.GetTroop(camp, i));
    }
    return sum;
}

} // namespace

int KVWCGame::CountCampTroops(int camp) const
{
    return SumOverCampTroops(*this, camp, [](const KVWCTroop& t) { return t.IsUsed() ? 1 : 0; });
}

int KVWCGame::CountCampTroopsOnMap(int camp) const
{
    return SumOverCampTroops(*this, camp, [](const KVWCTroop& t) { return t.IsOnMap() ? 1 : 0; });
}

int KVWCGame::SumCampTroopMembers(int camp) const
{
    return SumOverCampTroops(*this, camp,
                             [](const KVWCTroop& t) { return t.IsOnMap() ? t.CountMembers() : 0; });
}

// Copies the block as stored, then ends each text in the copy; the stored block keeps its bytes.
// The destination must hold kScenarioInfoSize bytes. A text that fills its range loses its last
// byte, so the first one keeps at most 23.
void KVWCGame::CopyScenarioInfo(uint8_t* destination) const
{
    std::memcpy(destination, m_scenarioInfo, kScenarioInfoSize);
    for (const TextField& text : kScenarioTexts) {
        destination[text.last] = 0;
    }
}

bool KVWCGame::HasScenarioInfo() const
{
    for (const TextField& text : kScenarioTexts) {
        if (m_scenarioInfo[text.first] != 0) {
            return true;
        }
    }
    return false;
}

namespace {

const char* const kCampColourNames[9] = {"BLUE", "RED",    "GREEN",   "YELLOW", "PURPLE",
                                         "CYAN", "ORANGE", "MAGENTA", "民間人"};

// Each value is 0x02BBGGRR: 0x02F05000 has blue 0xF0, green 0x50 and red 0. The camps start at
// entry 1, so camp c has its colour at index c + 1.
const uint32_t kCampColours[16] = {
    0x02C6C6C6, 0x02F05000, 0x020000E0, 0x0250A000, 0x0200A0C8, 0x02C800A0, 0x02F0C800, 0x020090F0,
    0x02A030F0, 0x02C6C6C6, 0x020000FF, 0x02009FEF, 0x0200FFFF, 0x0200FF00, 0x02FFFF00, 0x02FF0000,
};

} // namespace

const char* CampColourName(int camp)
{
    return camp >= 0 && camp < 9 ? kCampColourNames[camp] : nullptr;
}

const uint32_t* CampColour(int index)
{
    return index >= 0 && index < 16 ? &kCampColours[index] : nullptr;
}

void SortSixByteEntries(std::vector<KVWCSixByteEntry>& entries, KVWCSixByteComesBefore comesBefore)
{
    SelectionSortVector(entries, comesBefore);
}

bool SortByCompare6(const KVWCSixByteEntry* a, const KVWCSixByteEntry* b)
{
    return a->key > b->key;
}

bool SortByKeyAscending6(const KVWCSixByteEntry* a, const KVWCSixByteEntry* b)
{
    return a->key < b->key;
}

// ---- Lists and weapon checks --------------------------------------------------------------

bool KVWCGame::AreRosterWeaponsPresent() const
{
    // Every used record is checked: a troop naming a weapon without a record further down an
    // array would otherwise pass and be looked up later.
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (!troop.IsUsed()) {
                continue;
            }
            const KVWCWeapon* weapon = GetWeapon(troop.weaponId);
            if (weapon == nullptr || weapon->present != 1) {
                return false;
            }
        }
    }
    return true;
}

// Appends to out without clearing it and without dropping duplicates: a marked label and a marked
// troop on one hex give two entries.
void KVWCGame::CollectMarkedPositions(std::vector<KVWCHexPos>& out) const
{
    for (int i = 0; i < m_labels.GetCapacity(); ++i) {
        const KVWCMapLabel& label = m_labels.Get(i);
        if (m_labels.IsUsed(i) && label.victoryTarget != 0) {
            out.push_back(KVWCHexPos{label.column, label.row});
        }
    }
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (troop.IsUsed() && (troop.civilianBits & 0x07) != 0) {
                out.push_back(KVWCHexPos{troop.column, troop.row});
            }
        }
    }
}

void KVWCGame::CollectTroopMarkPositions(std::vector<KVWCHexPos>& out) const
{
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = GetTroop(owner, i);
            if (troop.IsUsed() && (troop.civilianBits & 0x02) != 0) {
                // The position comes from civilianColumn and civilianRow, not from where the troop
                // stands as in CollectMarkedPositions. A troop with bit 0x02 is therefore reported
                // by both methods, possibly with different hexes.
                out.push_back(KVWCHexPos{troop.civilianColumn, troop.civilianRow});
            }
        }
    }
}

// List and type are replaced before the production type is looked up, so an unknown type leaves an
// empty list under the new number. Ids are added in ascending order, which lasts until
// SortWeaponList runs.
void KVWCGame::BuildWeaponList(int type)
{
    m_weaponList.clear();
    m_weaponListType = type;
    const KVWCProductType* productType = nullptr;
    int limit = kWeaponIndexSize;
    if (type == 0) {
        limit = m_weaponListLimit == 1 ? kUserWeaponFirst : kWeaponIndexSize;
    } else {
        // 1-149 the system type t - 1, 150 and up the production type numbered t.
        productType = GetProductionType(type < kSystemProductTypeCount ? type - 1 : type);
        if (productType == nullptr) {
            return;
        }
    }
    for (int id = 0; id < limit; ++id) {
        const KVWCWeapon* weapon = GetWeapon(id);
        if (weapon == nullptr || weapon->present != 1 || weapon->kind == WEAPON_KIND_WARHEAD ||
            weapon->IsVariantSuperseded()) {
            continue;
        }
        if (productType != nullptr && !productType->HasWeapon(id)) {
            continue;
        }
        m_weaponList.push_back(id);
    }
}

// With reverse set the list is not sorted: its present order is turned round and key is only
// remembered. For a descending list the caller sorts by the key first and then calls again with
// reverse.
void KVWCGame::SortWeaponList(int key, bool reverse)
{
    m_weaponListKey = key;
    if (reverse) {
        std::reverse(m_weaponList.begin(), m_weaponList.end());
        return;
    }
    const KVWCComesBefore comparator = GetWeaponComparator(key);
    if (comparator != nullptr) {
        SelectionSortInts(m_weaponList, comparator);
    }
}

void KVWCGame::BuildCampTroopOrder(int camp, int key, bool reverse)
{
    if (camp < 0 || camp > OWNER_CIVILIAN) {
        return;
    }
    std::vector<int32_t>& order = m_troopOrder[camp];
    order.clear();
    const int slots = std::min(GetCampTroopSlotCount(camp), kTroopArraySize);
    for (int i = 0; i < slots; ++i) {
        // Slot in the high 16 bits, camp in the low ones, so one int names a troop for the
        // comparator: slot 3 of camp 2 is 0x00030002.
        order.push_back((i << 16) | camp);
    }
    const KVWCComesBefore comparator = GetTroopComparator(key);
    if (comparator != nullptr) {
        SelectionSortInts(order, comparator);
    }
    if (!reverse) {
        return;
    }
    // Only the leading run of troops on the map is reversed. With A, B and C on the map followed
    // by two other slots, the order becomes C, B, A and the two slots stay at the end.
    size_t run = 0;
    while (run < order.size()) {
        const int index = (order[run] >> 16) & 0xFFFF;
        // The slots come from the troop limit and may exceed the number of records, so the index
        // is checked before GetTroop.
        if (index >= GetTroopCount(camp) || !GetTroop(camp, index).IsOnMap()) {
            break;
        }
        ++run;
    }
    std::reverse(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(run));
}

// Brings used troops to the weapon's current values: places beyond the troop size become 0,
// members above 0 get full strength, and members at 0 stay lost. With size 3 and strength 10, {4,
// 0, 7, 5} becomes {10, 0, 10, 0}.
void KVWCGame::RefreshTroopsFromWeaponData()
{
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            KVWCTroop& troop = GetTroop(owner, i);
            const KVWCWeapon* weapon = troop.GetWeapon();
            if (!troop.IsUsed() || weapon == nullptr) {
                continue;
            }
            const int n = troop.GetSize(*weapon);
            for (int m = 0; m < 10; ++m) {
                if (m >= n) {
                    troop.members[m] = 0;
                } else if (troop.members[m] != 0) {
                    troop.members[m] = weapon->strength;
                }
            }
            troop.SelectPack(troop.pack);
            troop.maxMembers = static_cast<uint8_t>(troop.CountMembers());
        }
    }
}

// Only lowers values, in contrast to RefreshTroopsFromWeaponData: a weakened member or a
// half-empty ammo slot stays as it is. The const belongs to the game object; the passed troop is
// changed.
void KVWCGame::ClampTroopToWeaponData(KVWCTroop& troop) const
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (!troop.IsUsed() || weapon == nullptr) {
        return;
    }
    const int n = troop.GetSize(*weapon);
    for (int m = 0; m < 10; ++m) {
        if (m >= n) {
            troop.members[m] = 0;
        } else if (troop.members[m] > weapon->strength) {
            troop.members[m] = weapon->strength;
        }
    }
    // A pack number out of range is read as pack 0 for the limits; troop.pack itself keeps its
    // value.
    const int p = troop.pack < kWeaponPackCount ? troop.pack : 0;
    const KVWCWeapon* base = weapon->GetBaseWeapon();
    if (base == nullptr) {
        base = weapon;
    }
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        // The larger load of the weapon and its base weapon is the limit: with 4 and 6, an ammo of
        // 9 becomes 6 and 5 stays. Fuel is limited by the weapon's own pack alone.
        const int most = std::max(weapon->packs[p].ammo[s], base->packs[p].ammo[s]);
        if (troop.ammo[s] > most) {
            troop.ammo[s] = static_cast<uint8_t>(most);
        }
    }
    if (troop.fuel > weapon->packs[p].fuel) {
        troop.fuel = weapon->packs[p].fuel;
    }
}

void KVWCGame::ClampTroopsToWeaponData()
{
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            ClampTroopToWeaponData(GetTroop(owner, i));
        }
    }
    for (int owner = OWNER_SECOND; owner <= OWNER_SECOND_LAST; ++owner) {
        for (int i = 0; i < GetTroopCount(owner); ++i) {
            ClampTroopToWeaponData(GetTroop(owner, i));
        }
    }
}

// ---- Map pictures -------------------------------------------------------------------------------

namespace {

// An empty blob means no picture and gives null, which callers must check. Otherwise each call
// makes a new bitmap that belongs to the caller.
std::unique_ptr<zkCBitmap> OpenPicture(const std::vector<uint8_t>& blob)
{
    if (blob.empty()) {
        return nullptr;
    }
    auto bitmap = std::make_unique<zkCBitmap>();
    bitmap->FromPackedFile(blob.data(), static_cast<uint32_t>(blob.size()), kNoColour, kNoColour);
    return bitmap;
}

} // namespace

std::unique_ptr<zkCBitmap> KVWCGame::OpenMapImageStream() const
{
    return OpenPicture(m_mapWorkPictures[0]);
}

std::unique_ptr<zkCBitmap> KVWCGame::OpenMapImageStream2() const
{
    return OpenPicture(m_mapWorkPictures[1]);
}
