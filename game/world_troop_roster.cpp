/// @file
/// The world-troop roster: its storage, file and the starting roster of a country.
#include "game/world_troop_roster.h"

#include <windows.h>

#include <cstring>

#include "data/data_path.h"
#include "data/text_file.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/record_io.h"
#include "game/game.h"

// Keeps a country's troops in one fixed array, with a roster id and country beside it, and carries
// them to and from a binary file. Load and BuildFromWeaponList both begin with Reset, so a roster
// comes from one source at a time. Id 0 means there is no roster, and Save then deletes the file
// instead of writing one. CollectUsed makes a troop's index part of its address, so records stay
// where they were placed and gaps are saved as they are.
KVWCWorldTroopRoster::KVWCWorldTroopRoster() : m_troops(new KVWCTroop[kTroopArraySize])
{
    Reset();
}

void KVWCWorldTroopRoster::Reset()
{
    id = 0;
    std::memset(m_troops.get(), 0, sizeof(KVWCTroop) * kTroopArraySize);
}

void KVWCWorldTroopRoster::Load(const std::string& path)
{
    Reset();
    if (!FileExists(path.c_str())) {
        return;
    }
    // Read beside the roster, taken only when the whole file was good.
    std::unique_ptr<KVWCTroop[]> troops(new KVWCTroop[kTroopArraySize]());
    // Id and country wait in locals too, so an error in a later record leaves no half-loaded
    // roster.
    uint64_t storedId = 0;
    uint16_t storedCountry = 0;
    try {
        zkCMemoryFile file(path.c_str()); // one read
        char magic[16];
        file.ReadExact(magic, sizeof magic);
        if (std::memcmp(magic, kWorldTroopMagic, sizeof magic) != 0) {
            throw new zkCFileError(FILE_ERROR_READ);
        }
        file.ReadExact(&storedId, sizeof storedId);
        file.ReadExact(&storedCountry, sizeof storedCountry);
        const int32_t size = ReadRecordSize(file);
        // The loop below indexes the array with this count and checks nothing more, so the limit
        // passed here must match the array's size.
        const int32_t count = ReadCount(file, kTroopArraySize);
        for (int i = 0; i < count; ++i) {
            ReadStoredRecord(file, size, &troops[i], sizeof(KVWCTroop));
        }
    } catch (zkCError* error) {
        // Errors are thrown as heap objects, so the handler deletes this one. The members still
        // hold what Reset left: id 0, no used troop and the previous country.
        delete error;
        const std::string text = "転戦部隊のファイルが壊れているため読み込めません。\n" + path +
                                 "\n\n転戦部隊なしで続けます。";
        zkMessageBox(nullptr, text.c_str(), "転戦部隊", MB_OK | MB_ICONWARNING);
        return;
    }
    id = storedId;
    country = storedCountry;
    m_troops = std::move(troops);
}

void KVWCWorldTroopRoster::BuildFromWeaponList(int countryId)
{
    Reset();
    // Set before the list is looked for: without a list the roster is empty but has an id, so Save
    // writes a file with count 0.
    id = TimeStamp();
    country = static_cast<uint16_t>(countryId);
    KVWCGame* game = g_game;
    const std::string path = game->DataPath("cweaponlst.dat", DATA_PATH_BASE_ALT);
    if (!FileExists(path.c_str())) {
        return;
    }
    // Lives outside the line callback, so several lines of the same country fill one unbroken run
    // of records.
    int placed = 0;
    try {
        ForEachMasterLine(path.c_str(), [&](const std::vector<char*>& fields) {
            if (NumberField(fields[0]) != countryId) {
                return;
            }
            for (size_t f = 1; f < fields.size() && placed < kWorldRosterCapacity; ++f) {
                const KVWCWeapon* weapon = game->GetWeapon(NumberField(fields[f]));
                if (weapon == nullptr) {
                    continue; // unknown ids leave no gap
                }
                KVWCTroop& troop = m_troops[placed];
                std::memset(&troop, 0, sizeof troop);
                troop.SetState(TROOP_STATE_ON_MAP);
                // Copies the weapon's whole name field, so the troop's name field must be at least
                // as large.
                std::memcpy(troop.name, weapon->name, sizeof weapon->name);
                troop.weaponId = weapon->id;
                const int members = weapon->members < 10 ? weapon->members : 10;
                for (int m = 0; m < members; ++m) {
                    troop.members[m] = weapon->strength;
                }
                troop.maxMembers = static_cast<uint8_t>(members);
                troop.SelectPack(weapon->defaultPack);
                troop.number = static_cast<uint16_t>(placed + 1);
                // The search covers the troops placed so far, so troops built within one second
                // get stamp, stamp + 1, stamp + 2 and so on.
                troop.uniqueId = NewUniqueId();
                troop.rosterId = id;
                ++placed;
            }
        });
    } catch (zkCError* error) {
        // Troops placed before the error stay in the roster.
        zkReportError(error, nullptr);
    }
}

bool KVWCWorldTroopRoster::Save(const std::string& path) const
{
    try {
        if (id == 0) {
            if (FileExists(path.c_str()) && !DeleteFileA(path.c_str())) {
                throw new zkCFileError(FILE_ERROR_WRITE);
            }
            return true;
        }
        // One past the last used index, not the number of used troops: with records 0 and 4 used
        // it is 5, and the empty records between them are written too.
        int32_t count = 0;
        for (int i = 0; i < kTroopArraySize; ++i) {
            if (m_troops[i].IsUsed()) {
                count = i + 1;
            }
        }
        WriteFileReplacing(path.c_str(), [&](zkCFile& file) {
            file.WriteExact(kWorldTroopMagic, 16);
            file.WriteExact(&id, sizeof id);
            file.WriteExact(&country, sizeof country);
            WriteInt32(file, sizeof(KVWCTroop));
            WriteInt32(file, count);
            file.WriteExact(m_troops.get(), static_cast<uint32_t>(sizeof(KVWCTroop) * count));
        });
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return false;
    }
    return true;
}

// Looks only at the first kWorldRosterCapacity records, while the counting and collecting methods
// below cover the whole array.
int KVWCWorldTroopRoster::FindFree() const
{
    for (int i = 0; i < kWorldRosterCapacity; ++i) {
        if (!m_troops[i].IsUsed()) {
            return i;
        }
    }
    return -1;
}

void KVWCWorldTroopRoster::CollectUsed(std::vector<int32_t>& out) const
{
    for (int i = 0; i < kTroopArraySize; ++i) {
        if (m_troops[i].IsUsed()) {
            // Troop 3 gives 3 × 65536 + 11 = 196619.
            out.push_back((i << 16) + OWNER_WORLD_ROSTER);
        }
    }
}

int KVWCWorldTroopRoster::CountUsed() const
{
    int count = 0;
    for (int i = 0; i < kTroopArraySize; ++i) {
        count += m_troops[i].IsUsed() ? 1 : 0;
    }
    return count;
}

// Free records are compared as well, so id 0 counts as used while a zeroed record remains.
bool KVWCWorldTroopRoster::IsIdUsed(uint64_t value) const
{
    for (int i = 0; i < kTroopArraySize; ++i) {
        if (m_troops[i].uniqueId == value) {
            return true;
        }
    }
    return false;
}

// Ends after at most kTroopArraySize steps, since the array holds no more ids. The result need not
// be a real clock time: a stamp ending in 59 seconds can become 60.
uint64_t KVWCWorldTroopRoster::NewUniqueIdFrom(uint64_t stamp) const
{
    while (IsIdUsed(stamp)) {
        ++stamp;
    }
    return stamp;
}

uint64_t KVWCWorldTroopRoster::TimeStamp()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Each part below the year takes two decimal digits, so 14:05:09 ends the number in 140509.
    // The ull factors keep the sum in 64 bits.
    return now.wYear * 10000000000ull + now.wMonth * 100000000ull + now.wDay * 1000000ull +
           now.wHour * 10000ull + now.wMinute * 100ull + now.wSecond;
}
