/// @file
/// The catalogue's loaders and lookups.
#include "data/catalogue.h"

#include <windows.h>

#include <cstring>

#include "data/data_path.h"
#include "data/master_names.h"
#include "data/text_file.h"
#include "framework/app.h"
#include "framework/file.h"
#include "framework/message_box.h"

namespace {

const KVWCCatalogue* s_current = nullptr;

/// Lines of "warm.dat" beyond this many have no id below 20000.
constexpr int kMaxSystemArmaments = kSecondArmamentFirst - 1;
/// Lines of "uwarm.dat" beyond this many have no id below 60000.
constexpr int kMaxUserArmaments = kArmamentIndexSize - kUserArmamentFirst;

} // namespace

// An index entry is 0 for an unused id, otherwise the record's position plus one; that is why both
// tables start filled with 0.
KVWCCatalogue::KVWCCatalogue()
    : m_armamentIndex(kArmamentIndexSize, 0), m_weaponIndex(kWeaponIndexSize, 0)
{
    s_current = this;
}

KVWCCatalogue::~KVWCCatalogue()
{
    // Only the current catalogue clears the pointer, so an older one can be destroyed without
    // disturbing a newer one. The older one does not become current again when the newer goes.
    if (s_current == this) {
        s_current = nullptr;
    }
}

const KVWCCatalogue* KVWCCatalogue::Current()
{
    return s_current;
}

// m_baseFolder counts for DATA_PATH_BASE alone. The armament files use that kind; terrain and
// weapons use DATA_PATH_BASE_ALT and go to m_dataFolder, or through BuildDataPath when that is
// empty.
std::string KVWCCatalogue::DataPath(const char* fileName, int kind) const
{
    if (kind == DATA_PATH_BASE && !m_baseFolder.empty()) {
        return DataPathIn(m_baseFolder, fileName, kind);
    }
    if (m_dataFolder.empty()) {
        std::string path;
        BuildDataPath(path, fileName, kind);
        return path;
    }
    return DataPathIn(m_dataFolder, fileName, kind);
}

// ---------------------------------------------------------------------------------------------
// Terrain.

void KVWCCatalogue::LoadTerrainData()
{
    const std::string path = DataPath("land.dat", DATA_PATH_BASE_ALT);
    if (!FileExists(path.c_str())) {
        ThrowMissingMasterFile("地形データ", "land.dat");
    }
    m_terrains.clear();
    ForEachMasterLine(path.c_str(), [this](const std::vector<char*>& fields) {
        KVWCTerrain record;
        ParseTerrainLine(fields, record);
        m_terrains.push_back(record);
    });
    // The cache holds positions in m_terrains, so it must be rebuilt after every load.
    FindSpecialTerrains();
}

void KVWCCatalogue::FindSpecialTerrains()
{
    KVWCTerrainCache& cache = m_terrainCache;
    // These two survive the reset, so a file without shallows or a missile site leaves their
    // earlier positions standing; the other members go back to their defaults.
    const int shallows = cache.shallows;
    const int missileSite = cache.missileSite;
    cache = KVWCTerrainCache();
    cache.shallows = shallows;
    cache.missileSite = missileSite;
    for (int i = 0; i < GetTerrainCount(); ++i) {
        // Later records overwrite earlier ones: if records 4 and 9 are both roads, cache.road is
        // 9.
        switch (m_terrains[i].kind) {
        case TERRAIN_KIND_ROAD:
            cache.road = i;
            break;
        case TERRAIN_KIND_BIG_CITY:
            cache.bigCity = i;
            break;
        case TERRAIN_KIND_PILLBOX:
            cache.pillbox = i;
            break;
        case TERRAIN_KIND_WASTELAND:
            cache.wasteland = i;
            break;
        case TERRAIN_KIND_BRIDGE:
            cache.bridge = i;
            break;
        case TERRAIN_KIND_SNOWFIELD:
            cache.snowfield = i;
            break;
        case TERRAIN_KIND_RIVER:
            cache.river = i;
            break;
        case TERRAIN_KIND_DEEP_RIVER:
            cache.deepRiver = i;
            break;
        case TERRAIN_KIND_FROZEN_RIVER:
            cache.frozenRiver = i;
            break;
        case TERRAIN_KIND_SEA:
            cache.sea = i;
            break;
        case TERRAIN_KIND_SHALLOWS:
            cache.shallows = i;
            break;
        case TERRAIN_KIND_MISSILE_SITE:
            cache.missileSite = i;
            break;
        default:
            break;
        }
    }
    // A file without records has no bridge record to copy from.
    const KVWCTerrain* bridge = GetTerrain(cache.bridge);
    cache.bridgeDurability = bridge != nullptr ? bridge->durability : 0;
}

const KVWCTerrain* KVWCCatalogue::GetTerrain(int index) const
{
    return index >= 0 && index < GetTerrainCount() ? &m_terrains[index] : nullptr;
}

// The low six bits of river say whether there is one; the bits above choose its kind. 0x45 gives
// 1, the deep river, 0x05 the ordinary river, and 0x40 has none of the low bits and leaves the
// terrain as it is.
int KVWCCatalogue::GetEffectiveTerrainIndex(int terrain, uint16_t river) const
{
    if ((river & 0x3F) == 0) {
        return terrain;
    }
    switch (river >> 6) {
    case 1:
        return m_terrainCache.deepRiver;
    case 2:
        return m_terrainCache.frozenRiver;
    default:
        return m_terrainCache.river;
    }
}

// The cheaper of ground and road is taken, where 0 means that one offers no cost: 4 and 2 give 2,
// and 0 and 2 also give 2. The result is 0 when both are 0 or when the move type or terrain is
// invalid.
int KVWCCatalogue::GetMoveCostOf(int terrain, uint8_t road, uint16_t river, int moveType) const
{
    if (moveType < 0 || moveType >= MOVE_TYPE_COUNT) {
        return 0;
    }
    const KVWCTerrain* ground = GetTerrain(GetEffectiveTerrainIndex(terrain, river));
    if (ground == nullptr) {
        return 0;
    }
    const int c = ground->moveCost[moveType];
    int d = 0;
    // On a river hex, ground is already the river record, so the river's kind decides whether the
    // road counts.
    if (road != 0 && ground->kind <= kLastOpenTerrainKind) {
        const KVWCTerrain* roadTerrain = GetTerrain(m_terrainCache.road);
        d = roadTerrain != nullptr ? roadTerrain->moveCost[moveType] : 0;
    }
    if (c > 0 && d > 0) {
        return c < d ? c : d;
    }
    return c > 0 ? c : d;
}

bool KVWCCatalogue::HasRoadAccessOf(int terrain, uint8_t road, uint16_t river) const
{
    if (road != 0) {
        return true;
    }
    const KVWCTerrain* own = GetTerrain(terrain);
    return own != nullptr && (own->flags2 & TERRAIN_FLAG2_ROAD_ACCESS) != 0 && river == 0;
}

bool KVWCCatalogue::IsPlainFlaggedTerrainOf(int terrain, uint8_t road, uint16_t river) const
{
    const KVWCTerrain* own = GetTerrain(terrain);
    return own != nullptr && (own->flags2 & TERRAIN_FLAG2_PLAIN) != 0 && road == 0 && river == 0;
}

// ---------------------------------------------------------------------------------------------
// Armaments and weapons.

int KVWCCatalogue::ArmamentRange(int id)
{
    return id < kSecondArmamentFirst ? 0 : (id < kUserArmamentFirst ? 1 : 2);
}

// The result picks the vector in m_weapons: 4999 gives 0, 5000 gives 1 and 10000 gives 2. Ids are
// not checked here, so a negative one gives 0.
int KVWCCatalogue::WeaponRange(int id)
{
    return id < kSecondWeaponFirst ? 0 : (id < kUserWeaponFirst ? 1 : 2);
}

// An armament's id follows from its place in the file, so inserting a line shifts the ids behind
// it. A missing user file is accepted and leaves the records loaded before.
void KVWCCatalogue::LoadArmamentData(int userFlag)
{
    const bool user = userFlag != 0;
    const char* name = user ? "uwarm.dat" : "warm.dat";
    const std::string path = DataPath(name, DATA_PATH_BASE);
    if (!FileExists(path.c_str())) {
        if (!user) {
            ThrowMissingMasterFile("兵装データ", name);
        }
        return;
    }
    std::vector<KVWCArmament>& records = m_armaments[user ? 2 : 0];
    const int first = user ? kUserArmamentFirst : 1;
    const int limit = user ? kMaxUserArmaments : kMaxSystemArmaments;
    // Must run before the records are cleared, because their old number says how many index
    // entries to reset.
    for (size_t i = 0; i < records.size(); ++i) {
        m_armamentIndex[first + i] = 0;
    }
    records.clear();
    ForEachMasterLine(path.c_str(), [&](const std::vector<char*>& fields) {
        if (static_cast<int>(records.size()) >= limit) {
            return; // no id left in the range
        }
        KVWCArmament record;
        ParseArmamentLine(fields, record);
        records.push_back(record);
        // The third line of "warm.dat" makes the size 3, so id 1 + 3 - 1 = 3 gets the entry 3, and
        // GetArmament(3) then reads records[2].
        m_armamentIndex[first + records.size() - 1] = static_cast<uint16_t>(records.size());
    });
}

// Armaments have to be loaded first, because ResolveSlots turns the slot names into armament ids
// while the weapons are read.
void KVWCCatalogue::LoadWeaponData(int userFlag)
{
    const bool user = userFlag != 0;
    const char* name = user ? "uweapon.dat" : (m_simple ? "sweapon.dat" : "weapon.dat");
    const std::string path = DataPath(name, DATA_PATH_BASE_ALT);
    if (!FileExists(path.c_str())) {
        if (!user) {
            // The same text in both modes.
            ThrowMissingMasterFile("兵器データ", "weapon.dat");
        }
        return;
    }
    const int range = user ? 2 : 0;
    std::vector<KVWCWeapon>& records = m_weapons[range];
    for (const KVWCWeapon& old : records) {
        m_weaponIndex[old.id] = 0;
    }
    records.clear();
    ForEachMasterLine(path.c_str(), [&](const std::vector<char*>& fields) {
        KVWCWeapon record;
        ParseWeaponLine(fields, user, static_cast<uint16_t>(records.size()), record);
        // Only ids that the lookup finds in this file's vector are taken: system ids below 5000,
        // user ids from 10000 up to the end of the index.
        if (WeaponRange(record.id) != range || record.id >= kWeaponIndexSize) {
            return;
        }
        ResolveSlots(record, user);
        records.push_back(record);
        // When two lines have the same id, the later one takes the entry; the earlier record stays
        // in the vector but GetWeapon no longer reaches it.
        m_weaponIndex[record.id] = static_cast<uint16_t>(records.size());
    });
}

// An armament that is not found leaves the id 0, which GetArmament answers with null, and loading
// goes on after the message. Slots without a name are left alone.
void KVWCCatalogue::ResolveSlots(KVWCWeapon& weapon, bool userFile) const
{
    for (KVWCWeaponSlot& slot : weapon.slots) {
        if (slot.name[0] == '\0') {
            continue;
        }
        slot.armamentId =
            static_cast<uint16_t>(FindArmament(slot.name, slot.subName, userFile, -1));
        if (slot.armamentId == 0) {
            const std::string text = std::string("一致する武装がみつかりませんでした。\n") +
                                     slot.name + " " + slot.subName;
            zkMessageBox(nullptr, text.c_str(), weapon.name, MB_OK);
        }
    }
}

uint16_t KVWCCatalogue::GetArmamentIndexEntry(int id) const
{
    return id >= 0 && id < kArmamentIndexSize ? m_armamentIndex[id] : 0;
}

uint16_t KVWCCatalogue::GetWeaponIndexEntry(int id) const
{
    return id >= 0 && id < kWeaponIndexSize ? m_weaponIndex[id] : 0;
}

// The pointer leads into the vector, so it is valid only until that range is loaded again or
// cleared. An id outside the index has entry 0 and gives null.
const KVWCArmament* KVWCCatalogue::GetArmament(int id) const
{
    const uint16_t entry = GetArmamentIndexEntry(id);
    const std::vector<KVWCArmament>& records = m_armaments[ArmamentRange(id)];
    return entry != 0 && entry <= records.size() ? &records[entry - 1] : nullptr;
}

const KVWCWeapon* KVWCCatalogue::GetWeapon(int id) const
{
    const uint16_t entry = GetWeaponIndexEntry(id);
    const std::vector<KVWCWeapon>& records = m_weapons[WeaponRange(id)];
    return entry != 0 && entry <= records.size() ? &records[entry - 1] : nullptr;
}

// The first match wins, in the order system, game and user armaments, so an equal pair of names in
// an earlier range hides a user armament. skipId leaves out one system or user id; -1 leaves out
// none.
int KVWCCatalogue::FindArmament(const char* name, const char* subName, bool includeUser,
                                int skipId) const
{
    auto matches = [&](const KVWCArmament& a) {
        return std::strcmp(a.name, name) == 0 && std::strcmp(a.subName, subName) == 0;
    };
    for (size_t i = 0; i < m_armaments[0].size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        if (id != skipId && matches(m_armaments[0][i])) {
            return id;
        }
    }
    for (size_t i = 0; i < m_armaments[1].size(); ++i) {
        if (matches(m_armaments[1][i])) {
            return kSecondArmamentFirst + static_cast<int>(i);
        }
    }
    if (includeUser) {
        for (int id = kUserArmamentFirst; id < kArmamentIndexSize; ++id) {
            const KVWCArmament* a = GetArmament(id);
            if (a != nullptr && id != skipId && matches(*a)) {
                return id;
            }
        }
    }
    return 0;
}

bool KVWCCatalogue::IsWeaponKindListed(int kind) const
{
    // Without the :: the one-argument member of this name would be found and the call would not
    // compile.
    return ::IsWeaponKindListed(kind, m_simple);
}

// Empties the middle range only; system and user records stay. The index entries are reset before
// the vectors are cleared, since the ids are worked out from the old records.
void KVWCCatalogue::ClearGameRanges()
{
    for (size_t i = 0; i < m_armaments[1].size(); ++i) {
        m_armamentIndex[kSecondArmamentFirst + i] = 0;
    }
    m_armaments[1].clear();
    for (const KVWCWeapon& weapon : m_weapons[1]) {
        if (weapon.id < kWeaponIndexSize) {
            m_weaponIndex[weapon.id] = 0;
        }
    }
    m_weapons[1].clear();
}
