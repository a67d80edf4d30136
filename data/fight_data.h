/// @file
/// The battle-display data "unitdata.dat": one record of figures per weapon for the animated
/// battle scene, in the current form (a 16-byte header, 58-byte records) or the older one
/// (72-byte records, no header). Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/master_ids.h"

class KVWCCatalogue;

#pragma pack(push, 1)
/// The figures of one weapon slot.
struct KVWCFightGroup {
    int16_t effectKind; ///< value a: how the slot's shots and impacts look, 0 none
    int32_t muzzleX;    ///< value b: the muzzle in the unit picture at full size
    int32_t muzzleY;    ///< value c
};

/// One weapon's battle-display record, 58 bytes.
struct KVWCFightData {
    uint16_t weaponId;        ///< 0
    uint8_t kind;             ///< 2: the fight kind, which picks the scene's drawing routine
    uint8_t zero;             ///< 3
    KVWCFightGroup groups[5]; ///< 4: one per weapon slot
    int32_t pictureNumber;    ///< 54: 0 in the file stands for the weapon id
};

/// A record of the older form, 72 bytes.
struct KVWCOldFightData {
    uint8_t reserved0[4];
    uint8_t kind; ///< 4
    uint8_t reserved5[3];
    struct Group {
        int16_t effectKind;
        uint8_t reserved[2];
        int32_t muzzleX;
        int32_t muzzleY;
    } groups[5];       ///< 8 + 12k
    int32_t idPicture; ///< 68: low 16 bits the weapon id; the whole value the picture number
};
#pragma pack(pop)
static_assert(sizeof(KVWCFightGroup) == 10, "fight group");
static_assert(sizeof(KVWCFightData) == 58, "fight data");
static_assert(offsetof(KVWCFightData, groups) == 4, "fight data groups");
static_assert(offsetof(KVWCFightData, pictureNumber) == 54, "fight data picture");
static_assert(sizeof(KVWCOldFightData) == 72, "old fight data");
static_assert(offsetof(KVWCOldFightData, groups) == 8, "old fight data groups");
static_assert(offsetof(KVWCOldFightData, idPicture) == 68, "old fight data id");

/// The header of the current form.
inline constexpr char kFightDataMagic[] = "REALFIGHTDATA2  ";
inline constexpr size_t kFightDataMagicSize = 16;

/// The record of the current form that an old record stands for.
KVWCFightData ConvertOldFightData(const KVWCOldFightData& old);

/// The form of the file @p bytes (@p current: the 58-byte records after the header) and its
/// record count; false when the bytes are not a whole battle-display file of either form.
bool ParseFightDataLayout(const std::string& bytes, bool& current, uint32_t& count);

/// The battle-display records by weapon id.
class KVWCFightDataTable {
public:
    KVWCFightDataTable();

    /// With @p flag 0, reads "unitdata.dat" of the battle folder under @p dataFolder (empty: the
    /// program folder) and gives every weapon of @p catalogue's first range that has no record a
    /// zeroed one. A damaged file is reported (no owner) and none of its records is taken.
    /// Another flag does nothing.
    void Load(int flag, const KVWCCatalogue& catalogue,
              const std::string& dataFolder = std::string());
    /// The record of weapon @p id, or null when it has none.
    const KVWCFightData* Get(int id) const;
    /// The index entry of @p id: the 1-based position of its record, 0 none (also for ids
    /// outside the index).
    uint16_t GetIndex(int id) const;
    void SetIndex(int id, uint16_t value);
    const std::vector<KVWCFightData>& GetRecords() const { return m_records; }

private:
    void Append(const KVWCFightData& record);
    void ReadFile(const std::string& path);

    std::vector<KVWCFightData> m_records;
    std::vector<uint16_t> m_index; ///< kWeaponIndexSize entries
};
