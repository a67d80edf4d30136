/// @file
/// The battle-display data table and its two file forms.
#include "data/fight_data.h"

#include <windows.h>

#include <cstring>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/message_box.h"

namespace {

/// The index holds 16-bit positions.
constexpr size_t kMaxRecords = 0xFFFF;

} // namespace

// The old form has one number for both weapon and picture. An idPicture of 70000 becomes weapon
// 4464 (70000 - 65536) with picture 70000. The reserved bytes are dropped.
KVWCFightData ConvertOldFightData(const KVWCOldFightData& old)
{
    KVWCFightData record = {};
    record.weaponId = static_cast<uint16_t>(old.idPicture & 0xFFFF);
    record.kind = old.kind;
    for (int k = 0; k < 5; ++k) {
        record.groups[k].effectKind = old.groups[k].effectKind;
        record.groups[k].muzzleX = old.groups[k].muzzleX;
        record.groups[k].muzzleY = old.groups[k].muzzleY;
    }
    record.pictureNumber = old.idPicture;
    return record;
}

// The header alone decides the form, and the remaining length must then divide evenly: 132 bytes
// with the header are (132 - 16) / 58 = 2 records, 144 bytes without it are two old ones. An empty
// file and a bare header are both whole files with no records.
bool ParseFightDataLayout(const std::string& bytes, bool& current, uint32_t& count)
{
    const uint64_t size = bytes.size();
    current = size >= kFightDataMagicSize &&
              std::memcmp(bytes.data(), kFightDataMagic, kFightDataMagicSize) == 0;
    count = 0;
    if (size == 0) {
        return true;
    }
    if (current) {
        const uint64_t body = size - kFightDataMagicSize;
        if (body % sizeof(KVWCFightData) != 0) {
            return false;
        }
        count = static_cast<uint32_t>(body / sizeof(KVWCFightData));
        return true;
    }
    if (size % sizeof(KVWCOldFightData) != 0) {
        return false;
    }
    count = static_cast<uint32_t>(size / sizeof(KVWCOldFightData));
    return true;
}

KVWCFightDataTable::KVWCFightDataTable() : m_index(kWeaponIndexSize, 0)
{
}

uint16_t KVWCFightDataTable::GetIndex(int id) const
{
    return id >= 0 && id < kWeaponIndexSize ? m_index[id] : 0;
}

void KVWCFightDataTable::SetIndex(int id, uint16_t value)
{
    if (id >= 0 && id < kWeaponIndexSize) {
        m_index[id] = value;
    }
}

const KVWCFightData* KVWCFightDataTable::Get(int id) const
{
    const uint16_t entry = GetIndex(id);
    // Entries are 1-based, so that 0 can mean none. The upper check covers values that SetIndex
    // stored without comparing them with the record count.
    return entry != 0 && entry <= m_records.size() ? &m_records[entry - 1] : nullptr;
}

void KVWCFightDataTable::Append(const KVWCFightData& record)
{
    // A record the index cannot name would never be found.
    if (record.weaponId >= kWeaponIndexSize || m_records.size() >= kMaxRecords) {
        return;
    }
    // The size after the push is the new record's 1-based position. A repeated weapon id leaves
    // the earlier record in the list, but the index then names the newer one.
    m_records.push_back(record);
    m_index[record.weaponId] = static_cast<uint16_t>(m_records.size());
}

void KVWCFightDataTable::ReadFile(const std::string& path)
{
    // The whole file is checked before a record of it is taken: a torn or foreign file changes
    // nothing.
    std::string bytes;
    {
        // The inner block closes the file before parsing, so it is not held open while the warning
        // box waits.
        zkCFile file(path.c_str(), FILE_MODE_READ);
        bytes.resize(file.GetSize());
        if (!bytes.empty()) {
            file.ReadExact(&bytes[0], static_cast<uint32_t>(bytes.size()));
        }
    }
    bool current = false;
    uint32_t count = 0;
    if (!ParseFightDataLayout(bytes, current, count)) {
        zkMessageBox(nullptr, "戦闘表示データ unitdata.dat が壊れているため読み込みませんでした。",
                     "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (current) {
            KVWCFightData record;
            // Record i starts at 16 + 58 * i, so record 2 is at byte 132.
            std::memcpy(&record, bytes.data() + kFightDataMagicSize + i * sizeof record,
                        sizeof record);
            // Resolves the file's shorthand on loading, so that a record read here carries the
            // actual picture number.
            if (record.pictureNumber == 0) {
                record.pictureNumber = record.weaponId;
            }
            Append(record);
        } else {
            KVWCOldFightData old;
            std::memcpy(&old, bytes.data() + i * sizeof old, sizeof old);
            Append(ConvertOldFightData(old));
        }
    }
}

void KVWCFightDataTable::Load(int flag, const KVWCCatalogue& catalogue,
                              const std::string& dataFolder)
{
    if (flag != 0) {
        return;
    }
    std::string path;
    if (dataFolder.empty()) {
        BuildDataPath(path, "unitdata.dat", DATA_PATH_RF);
    } else {
        path = DataPathIn(dataFolder, "unitdata.dat", DATA_PATH_RF);
    }
    if (FileExists(path.c_str())) {
        // A read error is reported and ends here, so the loop below still gives the weapons their
        // records. ReadFile appends only after its last read, so such an error leaves no partial
        // set behind.
        try {
            ReadFile(path);
        } catch (zkCError* error) {
            error->Report(nullptr, nullptr);
            delete error;
        }
    }
    for (const KVWCWeapon& weapon : catalogue.GetWeaponVector(0)) {
        // Runs after the file has been read, so only the gaps are filled. These records keep
        // picture number 0, as the replacement in ReadFile does not reach them.
        if (GetIndex(weapon.id) == 0) {
            KVWCFightData record = {};
            record.weaponId = weapon.id;
            Append(record);
        }
    }
}
