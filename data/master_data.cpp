/// @file
/// Production types, rule and ratio presets, and the anthem list.
#include "data/master_data.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "data/data_path.h"
#include "data/text_file.h"
#include "framework/app.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/record_io.h"

namespace {

/// A set file never yields more records than this: a tiny stored record size must not turn a
/// file into millions of records.
constexpr uint32_t kMaxSetFileRecords = 1000;

/// Reads a set file: a u32 record size s, then records of s bytes, of which at most the
/// record's own size is taken.
std::vector<KVWCProductType> ReadSetFile(const std::string& path)
{
    std::vector<KVWCProductType> records;
    zkCFile file(path.c_str(), FILE_MODE_READ);
    const uint32_t size = file.GetSize();
    uint32_t stored = 0;
    if (size < sizeof stored) {
        return records;
    }
    file.ReadExact(&stored, sizeof stored);
    // The stored size is the divisor below, so zero must leave here.
    if (stored == 0) {
        return records;
    }
    // The division drops an incomplete last record: 250 bytes after the size field, at 100 bytes a
    // record, give 2 records, and the last 50 bytes stay unread.
    uint32_t count = (size - sizeof stored) / stored;
    if (count > kMaxSetFileRecords) {
        count = kMaxSetFileRecords;
    }
    // Allows for files whose records are shorter or longer than the struct: missing bytes stay
    // zero from the initialisation, surplus ones are skipped below so that the next read starts on
    // a record.
    const uint32_t taken = stored < sizeof(KVWCProductType) ? stored : sizeof(KVWCProductType);
    for (uint32_t i = 0; i < count; ++i) {
        KVWCProductType record = {};
        file.ReadExact(&record, taken);
        if (stored > taken) {
            file.Seek(static_cast<int32_t>(stored - taken), 1);
        }
        // The name comes raw from the file and may fill its field without a terminator.
        record.name[sizeof record.name - 1] = '\0';
        records.push_back(record);
    }
    return records;
}

} // namespace

KVWCMasterData::KVWCMasterData()
{
    for (int i = 0; i < kRulePresetCount; ++i) {
        // Every preset names its own file, also those that simple mode leaves unread.
        rulePresets[i].classNumber = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < kRatioPresetCount; ++i) {
        // Numbers jump by 96 after the default presets, so a number is not an array position.
        // LoadRatioPresets repeats this formula and the two must agree, since lookup and file
        // names go by the number.
        ratioPresets[i].number = static_cast<uint8_t>(i < kDefaultRatioPresetCount ? i : i + 96);
    }
}

// ---------------------------------------------------------------------------------------------
// Production types.

const char* KVWCMasterData::SystemSetFileName() const
{
    return IsSimpleCatalogue() ? "sproducttype.dat" : "producttype.dat";
}

void KVWCMasterData::LoadProductTypes()
{
    // Cleared first, so a missing file leaves an empty list and not the records of an earlier
    // load.
    m_systemTypes.clear();
    const std::string path = DataPath(SystemSetFileName(), DATA_PATH_BASE);
    if (FileExists(path.c_str())) {
        m_systemTypes = ReadSetFile(path);
    }
}

void KVWCMasterData::LoadUserProductTypes()
{
    m_userTypes.clear();
    const std::string path = DataPath("productutype.dat", DATA_PATH_BASE);
    if (!IsSimpleCatalogue() && FileExists(path.c_str())) {
        m_userTypes = ReadSetFile(path);
    }
    // SetOf and SetUserProductType test against the list's size, so padding with blank records
    // makes every user slot usable, also when no file was read or the file was short.
    if (m_userTypes.size() < static_cast<size_t>(kUserProductTypeCount)) {
        m_userTypes.resize(kUserProductTypeCount, KVWCProductType());
    }
}

// Writes the layout ReadSetFile expects: the record size, then exactly count records, with zeroed
// ones for positions past the end of the list.
void KVWCMasterData::WriteSetFile(const char* fileName, const std::vector<KVWCProductType>& records,
                                  size_t count) const
{
    // Written whole beside the old file, which it replaces only then.
    const std::string path = DataPath(fileName, DATA_PATH_BASE);
    WriteFileReplacing(path.c_str(), [&](zkCFile& file) {
        const uint32_t stored = sizeof(KVWCProductType);
        file.WriteExact(&stored, sizeof stored);
        const KVWCProductType empty = {};
        for (size_t i = 0; i < count; ++i) {
            file.WriteExact(i < records.size() ? &records[i] : &empty, sizeof(KVWCProductType));
        }
    });
}

void KVWCMasterData::SaveProductionTypes() const
{
    WriteSetFile(SystemSetFileName(), m_systemTypes, m_systemTypes.size());
}

void KVWCMasterData::SaveUserProductTypes() const
{
    WriteSetFile("productutype.dat", m_userTypes, kUserProductTypeCount);
}

// Maps one running number onto the two lists: numbers below kSystemProductTypeCount are system
// types, and that number itself is user slot 0. The result is null when the chosen list does not
// reach that far, which happens when the system file held fewer records than its range. The index
// is written in either case but is usable only with a non-null result.
std::vector<KVWCProductType>* KVWCMasterData::SetOf(int number, int& index)
{
    if (number >= 0 && number < kSystemProductTypeCount) {
        index = number;
        return index < static_cast<int>(m_systemTypes.size()) ? &m_systemTypes : nullptr;
    }
    index = number - kSystemProductTypeCount;
    return index >= 0 && index < static_cast<int>(m_userTypes.size()) ? &m_userTypes : nullptr;
}

const KVWCProductType* KVWCMasterData::GetProductionType(int number) const
{
    int index = 0;
    // The cast lets a const method share SetOf, which only picks a list and changes nothing; the
    // result is held as const again.
    const std::vector<KVWCProductType>* set =
        const_cast<KVWCMasterData*>(this)->SetOf(number, index);
    return set != nullptr ? &(*set)[index] : nullptr;
}

void KVWCMasterData::SetProductType(int index, const KVWCProductType& record)
{
    if (index < 0 || index >= kSystemProductTypeCount) {
        return;
    }
    // The system list is only as long as its last record, so it grows on demand: setting index 5
    // in a list of 3 leaves blank records at 3 and 4. Nothing is written to disk until
    // SaveProductionTypes runs.
    if (index >= static_cast<int>(m_systemTypes.size())) {
        m_systemTypes.resize(index + 1, KVWCProductType());
    }
    m_systemTypes[index] = record;
    m_systemTypes[index].name[sizeof record.name - 1] = '\0';
}

void KVWCMasterData::SetUserProductType(int index, const KVWCProductType& record)
{
    // User slots are not grown here, so LoadUserProductTypes must have created them first.
    if (index < 0 || index >= static_cast<int>(m_userTypes.size())) {
        return;
    }
    m_userTypes[index] = record;
    m_userTypes[index].name[sizeof record.name - 1] = '\0';
}

// Blanks the slot instead of erasing it, so the records after it keep their numbers, and writes
// the affected file at once. Memory changes before the write, and an exception from the write goes
// on to the caller.
void KVWCMasterData::DeleteProductType(int number)
{
    int index = 0;
    std::vector<KVWCProductType>* set = SetOf(number, index);
    if (set == nullptr) {
        return;
    }
    (*set)[index] = KVWCProductType();
    if (set == &m_systemTypes) {
        SaveProductionTypes();
    } else {
        SaveUserProductTypes();
    }
}

void KVWCMasterData::CopyProductType(int destination, int source)
{
    int sourceIndex = 0;
    int destinationIndex = 0;
    std::vector<KVWCProductType>* from = SetOf(source, sourceIndex);
    std::vector<KVWCProductType>* to = SetOf(destination, destinationIndex);
    // Both numbers must already have a record. Unlike SetProductType, copying to a system number
    // past the end of the list does nothing.
    if (from == nullptr || to == nullptr) {
        return;
    }
    (*to)[destinationIndex] = (*from)[sourceIndex];
    // Only the destination's list has changed, so only its file is written.
    if (to == &m_systemTypes) {
        SaveProductionTypes();
    } else {
        SaveUserProductTypes();
    }
}

bool KVWCMasterData::ExportProductType(const char* path, int number)
{
    try {
        WriteFileReplacing(path, [&](zkCFile& file) {
            file.WriteExact(kUpdMagic, kUpdMagicSize);
            // A number without a record still produces a file, made of the header and a size of 0,
            // and counts as success.
            const KVWCProductType* record = GetProductionType(number);
            const uint32_t stored = record != nullptr ? sizeof(KVWCProductType) : 0;
            file.WriteExact(&stored, sizeof stored);
            if (record != nullptr) {
                file.WriteExact(record, sizeof *record);
            }
        });
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return false;
    }
    return true;
}

// Returns 1 when the record was stored, 0 when the file is missing, too short or unrecognised or
// the number has no slot, and -1 when the import was refused and the user has already seen a
// message. The record goes into memory only; saving the set is left to the caller.
int KVWCMasterData::ImportProductType(const char* path, int number)
{
    if (!FileExists(path)) {
        return 0;
    }
    char magic[kUpdMagicSize];
    uint32_t stored = 0;
    KVWCProductType record = {};
    {
        zkCFile file(path, FILE_MODE_READ);
        // Plain reads with a length check turn a short file into a result of 0.
        if (file.Read(magic, sizeof magic) != sizeof magic) {
            return 0;
        }
        const int kind = GetUpdKind(magic);
        if (kind == UPD_KIND_NONE) {
            return 0;
        }
        if (kind == UPD_KIND_LUMINA || kind == UPD_KIND_QZX2003 || kind == UPD_KIND_MORTIVE) {
            // The renumbering of these oldest formats is not known here.
            zkMessageBox(g_app.GetMainWindowHandle(),
                         "この形式の生産タイプファイルは読み込めません。", "注意", MB_OK);
            return -1;
        }
        if (file.Read(&stored, sizeof stored) != sizeof stored) {
            return 0;
        }
        // A shorter stored record leaves the remaining fields zero; the surplus of a longer one is
        // ignored, as no second record follows.
        const uint32_t taken = stored < sizeof record ? stored : sizeof record;
        if (file.Read(&record, taken) != taken) {
            return 0;
        }
        if (kind != UPD_KIND_CURRENT) {
            // Older formats numbered only the weapons below 5000, as today.
            const KVWCProductType old = record;
            // The bitmap is cleared and rebuilt from the copy, so bits from kSecondWeaponFirst up
            // do not survive from an older format.
            std::memset(record.bitmap, 0, sizeof record.bitmap);
            for (int id = 0; id < kSecondWeaponFirst; ++id) {
                record.SetWeapon(id, old.HasWeapon(id));
            }
        }
    }
    bool absent = false;
    for (int id = 0; id < kProductTypeWeaponBits; ++id) {
        if (!record.HasWeapon(id)) {
            continue;
        }
        const KVWCWeapon* weapon = GetWeapon(id);
        // One weapon number unknown to the catalogue refuses the whole file before anything is
        // stored.
        if (weapon == nullptr) {
            zkMessageBox(g_app.GetMainWindowHandle(),
                         "本製品に含まれていない兵器データが使用されています。", "注意", MB_OK);
            return -1;
        }
        // Only noted here, so the notice appears once, however many such weapons the record names.
        absent = absent || weapon->present == 0;
    }
    if (absent) {
        zkMessageBox(g_app.GetMainWindowHandle(), "本製品に登場しない兵器は自動的に除外されます。",
                     "注意", MB_OK);
    }
    record.name[sizeof record.name - 1] = '\0';
    // Numbers are split as in SetOf, but without its test of the system list's length, because
    // SetProductType extends that list.
    if (number >= 0 && number < kSystemProductTypeCount) {
        SetProductType(number, record);
        return 1;
    }
    if (number - kSystemProductTypeCount >= 0 &&
        number - kSystemProductTypeCount < static_cast<int>(m_userTypes.size())) {
        SetUserProductType(number - kSystemProductTypeCount, record);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Rules.

uint8_t KVWCMasterData::GetRuleOption(int n) const
{
    return n >= 0 && n < RULE_OPTION_COUNT ? ruleBlock.options[n] : 0;
}

void KVWCMasterData::LoadRulePresets()
{
    // In simple mode only preset 0 is read; the others keep what they already hold.
    const int count = IsSimpleCatalogue() ? 1 : kRulePresetCount;
    for (int i = 0; i < count; ++i) {
        KVWCRulePreset& preset = rulePresets[i];
        preset.Clear();
        // Set again after Clear, so the preset names its file whatever Clear resets. Without a
        // file the preset stays cleared, and no key of an earlier load remains.
        preset.classNumber = static_cast<uint8_t>(i);
        char name[32];
        if (IsSimpleCatalogue()) {
            std::snprintf(name, sizeof name, "simple.rul");
        } else {
            std::snprintf(name, sizeof name, "class%d.rul", i);
        }
        const std::string path = DataPath(name, DATA_PATH_RULE);
        if (FileExists(path.c_str())) {
            ForEachKeyLine(path.c_str(), kRuleKeys, kRuleKeyCount,
                           [&](int key, const char* value) { preset.Take(key, value); });
        }
    }
}

namespace {

/// Writes @p contents to @p path, whole beside the old file before it replaces it; false (and
/// nothing reported) when the file cannot be written, the old one then kept.
bool WriteTextFile(const std::string& path, const std::string& contents)
{
    try {
        WriteFileReplacing(path.c_str(), [&](zkCFile& file) {
            file.WriteExact(contents.data(), static_cast<uint32_t>(contents.size()));
        });
    } catch (zkCError* error) {
        // The caught error belongs to this handler; callers learn of the failure only through the
        // return value.
        delete error;
        return false;
    }
    return true;
}

} // namespace

bool KVWCMasterData::SaveRulePreset(int index) const
{
    if (index < 0 || index >= kRulePresetCount) {
        return false;
    }
    const KVWCRulePreset& preset = rulePresets[index];
    char name[32];
    // The file is named after the preset's own classNumber, not the index. The constructor and
    // LoadRulePresets set the two equal, and code that changes the field redirects the save.
    std::snprintf(name, sizeof name, "class%d.rul", preset.classNumber);
    return WriteTextFile(DataPath(name, DATA_PATH_RULE), preset.Format());
}

// ---------------------------------------------------------------------------------------------
// Production ratios.

void KVWCMasterData::LoadRatioPresets()
{
    for (int i = 0; i < kRatioPresetCount; ++i) {
        KVWCRatioPreset& preset = ratioPresets[i];
        preset = KVWCRatioPreset();
        // Must follow the reset, which replaces the whole preset, and precede the path, which is
        // built from the number.
        preset.number = static_cast<uint8_t>(i < kDefaultRatioPresetCount ? i : i + 96);
        const std::string path =
            DataPath(RatioPresetFileName(preset.number).c_str(), DATA_PATH_PRODUCT);
        if (FileExists(path.c_str())) {
            ForEachKeyLine(path.c_str(), kRatioKeys, kRatioKeyCount,
                           [&](int key, const char* value) { preset.Take(key, value); });
        }
        // Runs without a file too, so presets left at their initial values are also normalised.
        preset.Normalise();
    }
}

// Searches by number because of the gap in the numbering; null means that no preset has it.
KVWCRatioPreset* KVWCMasterData::FindRatioPreset(int number)
{
    for (KVWCRatioPreset& preset : ratioPresets) {
        if (preset.number == number) {
            return &preset;
        }
    }
    return nullptr;
}

bool KVWCMasterData::SaveRatioPreset(int number)
{
    const KVWCRatioPreset* preset = FindRatioPreset(number);
    if (preset == nullptr) {
        return false;
    }
    return WriteTextFile(DataPath(RatioPresetFileName(preset->number).c_str(), DATA_PATH_PRODUCT),
                         preset->Format());
}

// ---------------------------------------------------------------------------------------------
// Anthems.

void KVWCMasterData::LoadAnthemList()
{
    // The two lists run in parallel, entry i of one belonging to entry i of the other, so they are
    // cleared and extended together.
    m_anthemKeys.clear();
    m_anthemFiles.clear();
    const std::string path = DataPath("anthem.lst", DATA_PATH_BASE);
    if (!FileExists(path.c_str())) {
        return;
    }
    ForEachMasterLine(path.c_str(), [this](const std::vector<char*>& fields) {
        // A line without exactly two fields is skipped silently and takes no index, so the entries
        // after it move up.
        if (fields.size() != 2) {
            return;
        }
        m_anthemKeys.emplace_back(fields[0]);
        // Lowers the file name in place before it is stored; the key keeps its case.
        ToLowerAscii(fields[1]);
        m_anthemFiles.emplace_back(fields[1]);
    });
}

void KVWCMasterData::GetAnthemFile(int index, std::string& file) const
{
    if (m_anthemFiles.empty()) {
        file = "Japan1.wav";
        return;
    }
    // The index is clamped to the list: with three files, -1 gives the first and 7 the third. The
    // empty list has returned above, so size() - 1 cannot wrap around.
    if (index < 0) {
        index = 0;
    }
    file =
        m_anthemFiles[static_cast<size_t>(index) < m_anthemFiles.size() ? index
                                                                        : m_anthemFiles.size() - 1];
}
