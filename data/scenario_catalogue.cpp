/// @file
/// The scenario catalogue and the clear records.
#include "data/scenario_catalogue.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "campaign/screen_bitmaps.h"
#include "data/data_path.h"
#include "data/text_file.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/record_io.h"

namespace {

// Lines with another number of fields are skipped without a message.
constexpr int kScenarioFields = 4;
// Two texts, seven numbers and the description: 2 + 7 + 1.
constexpr int kScenarioMapFields = 10;

/// The rank stamps of "complete.bmp": 18 x 18 cells side by side, two ranks a cell.
constexpr int kMarkSize = 18;
// With two ranks a cell, ranks 1 and 2 use cell 0 and ranks 7 and 8 use cell 3.
constexpr int kMarkCells = 4;
constexpr COLORREF kMarkKey = 0x02FF00FF;

/// Clear files are a few hundred bytes; a record size beyond this is not one of ours.
constexpr uint32_t kMaxStoredClearRecord = 1024;

std::string PathIn(const std::string& folder, const char* name, int kind)
{
    if (folder.empty()) {
        std::string path;
        BuildDataPath(path, name, kind);
        return path;
    }
    return DataPathIn(folder, name, kind);
}

/// The whole file as bytes; zkCFileError when it cannot be read.
std::string ReadWholeFile(const std::string& path)
{
    zkCFile file(path.c_str(), FILE_MODE_READ);
    std::string bytes(file.GetSize(), '\0');
    // An empty file skips the read and returns an empty string, which ParseClearFile then refuses
    // because its header is absent.
    if (!bytes.empty()) {
        file.ReadExact(&bytes[0], static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

uint32_t U32At(const std::string& bytes, size_t at)
{
    // Copied rather than cast, because the position in the string need not be aligned for a
    // uint32_t. The caller must have checked that four bytes lie there.
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

/// The entries of a clear file's bytes; false when the bytes are not a whole clear file.
bool ParseClearFile(const std::string& bytes, std::vector<KVWCClearEntry>& entries)
{
    // The header is two 32-bit numbers, the record size and the record count, as Save writes them.
    if (bytes.size() < 8) {
        return false;
    }
    const uint32_t size = U32At(bytes, 0);
    const uint32_t count = U32At(bytes, 4);
    // Tested before the record size, so an empty list is valid whatever size its header names.
    if (count == 0) {
        return true;
    }
    // 64-bit arithmetic: a huge count from the file cannot wrap.
    if (size == 0 || size > kMaxStoredClearRecord ||
        8 + static_cast<uint64_t>(size) * count > bytes.size()) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Records are stepped by the size the file names, but at most 6 bytes of each are used.
        // With size 8 the records start at 8, 16 and 24 and their last two bytes are ignored; with
        // size 4 the rank is not stored and stays 0 from this initialisation.
        KVWCClearEntry entry = {};
        std::memcpy(&entry, bytes.data() + 8 + static_cast<size_t>(i) * size,
                    std::min<uint32_t>(size, sizeof entry));
        entries.push_back(entry);
    }
    return true;
}

} // namespace

bool KVWCScenarioMapEntry::Contains(int x, int y) const
{
    // In 64 bits: a rectangle from the file may reach beyond the int range.
    return x >= left && y >= top && x < static_cast<int64_t>(left) + width &&
           y < static_cast<int64_t>(top) + height;
}

// ---------------------------------------------------------------------------------------------
// Clear records.

KVWCClearList::KVWCClearList(bool worldMode, const std::string& dataFolder)
{
    const char* name = worldMode ? "wrldscnclear.dat" : "scnclear.dat";
    m_path = PathIn(dataFolder, name, DATA_PATH_BASE);
    // A missing file is the normal first start: the list is empty but not refused, so Save can
    // create the file.
    if (!FileExists(m_path.c_str())) {
        return;
    }
    // Stays false when reading throws, so an unreadable file is handled like a damaged one.
    bool whole = false;
    try {
        whole = ParseClearFile(ReadWholeFile(m_path), m_entries);
    } catch (zkCError* error) {
        delete error;
    }
    if (!whole) {
        m_entries.clear();
        // Makes Save return false from now on. Without it the next recorded clear would replace
        // the damaged file by a list holding only that clear.
        m_refused = true;
        const std::string text = std::string("クリア記録 ") + name +
                                 " が壊れているため読み込みませんでした。\n"
                                 "このファイルには新しいクリア記録を書き込みません。";
        zkMessageBox(nullptr, text.c_str(), "警告", MB_OK | MB_ICONWARNING);
    }
}

void KVWCClearList::Record(int scenarioId, int mapId, int rank)
{
    // Changes the list in memory only; Save has to follow. A stored rank 5 stays 5 when 3 comes
    // in, and a map without a record gets a new entry at the end.
    for (KVWCClearEntry& entry : m_entries) {
        if (entry.scenarioId == scenarioId && entry.mapId == mapId) {
            entry.rank = static_cast<int16_t>(std::max<int>(entry.rank, rank));
            return;
        }
    }
    m_entries.push_back({static_cast<int16_t>(scenarioId), static_cast<int16_t>(mapId),
                         static_cast<int16_t>(rank)});
}

int KVWCClearList::FindRank(int scenarioId, int mapId) const
{
    // A stored rank of 0 and a map without a record give the same answer.
    for (const KVWCClearEntry& entry : m_entries) {
        if (entry.scenarioId == scenarioId && entry.mapId == mapId) {
            return entry.rank;
        }
    }
    return 0;
}

bool KVWCClearList::Save() const
{
    if (m_refused) {
        return false;
    }
    try {
        WriteFileReplacing(m_path.c_str(), [this](zkCFile& file) {
            // Must match what ParseClearFile expects: record size first, then count. Three records
            // make a file of 8 + 3 * 6 = 26 bytes.
            const uint32_t header[2] = {sizeof(KVWCClearEntry),
                                        static_cast<uint32_t>(m_entries.size())};
            file.WriteExact(header, sizeof header);
            if (!m_entries.empty()) {
                file.WriteExact(m_entries.data(),
                                static_cast<uint32_t>(m_entries.size() * sizeof(KVWCClearEntry)));
            }
        });
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return false;
    }
    return true;
}

bool StoreClearRecord(bool worldMode, int scenarioId, int mapId, int rank,
                      const std::string& dataFolder)
{
    // The existing file is read first, so the records of the other maps survive the rewrite. If
    // that file was refused, the rank is recorded in memory only and Save answers false.
    KVWCClearList list(worldMode, dataFolder);
    list.Record(scenarioId, mapId, rank);
    return list.Save();
}

// ---------------------------------------------------------------------------------------------
// The catalogue.

KVWCScenarioCatalogue::KVWCScenarioCatalogue(bool worldMode, const std::string& dataFolder)
{
    const std::string scenarioPath = PathIn(dataFolder, "scenario.dat", DATA_PATH_BASE);
    if (!FileExists(scenarioPath.c_str())) {
        ThrowMissingMasterFile("シナリオデータ", "scenario.dat");
    }
    ForEachMasterLine(scenarioPath.c_str(), [this](const std::vector<char*>& fields) {
        if (fields.size() != kScenarioFields) {
            return;
        }
        KVWCScenarioEntry entry;
        // The texts are copied into strings here, so an entry keeps no pointer into the line
        // passed to the callback.
        entry.name = fields[0];
        // A line whose number does not fit its field is refused, never taken wrapped.
        if (!ReadNumberField(fields[1], entry.id) || !ReadNumberField(fields[2], entry.value2) ||
            !ReadNumberField(fields[3], entry.value3)) {
            return;
        }
        m_scenarios.push_back(entry);
    });

    const std::string mapPath = PathIn(dataFolder, "scenariomap.dat", DATA_PATH_BASE);
    if (!FileExists(mapPath.c_str())) {
        Clear();
        ThrowMissingMasterFile("シナリオデータ", "scenariomap.dat");
    }
    ForEachMasterLine(mapPath.c_str(), [this](const std::vector<char*>& fields) {
        if (fields.size() != kScenarioMapFields) {
            return;
        }
        KVWCScenarioMapEntry entry;
        entry.name = fields[0];
        entry.playFile = fields[1];
        // The order is that of the columns: fields[2] goes to value, fields[3] to scenarioId, and
        // so on to fields[8] for height. Reordering this list changes how the file is read.
        int32_t* const numbers[] = {&entry.value, &entry.scenarioId, &entry.mapId, &entry.left,
                                    &entry.top,   &entry.width,      &entry.height};
        for (int i = 0; i < 7; ++i) {
            if (!ReadNumberField(fields[2 + i], *numbers[i])) {
                // Leaves only the callback for this line. The entry has not been added yet, so no
                // half-filled map remains, and reading goes on with the next line.
                return;
            }
        }
        entry.text = fields[9];
        // Taken before the entry is added, so it equals the entry's index in m_maps. Refused lines
        // use up no number.
        entry.entryNumber = static_cast<int32_t>(m_maps.size());
        m_maps.push_back(entry);
    });

    // The ranks are copied once, here. A clear stored later shows only in a newly built catalogue.
    // If the clear file is refused, its message appears at this point and every rank is 0.
    const KVWCClearList clears(worldMode, dataFolder);
    for (KVWCScenarioMapEntry& entry : m_maps) {
        entry.clearRank = clears.FindRank(entry.scenarioId, entry.mapId);
    }
}

void KVWCScenarioCatalogue::Clear()
{
    m_scenarios.clear();
    m_maps.clear();
}

const KVWCScenarioEntry* KVWCScenarioCatalogue::FindScenario(int id) const
{
    // The first match wins if an id occurs twice. The pointer leads into the vector and is valid
    // only until Clear or the end of the catalogue; the same goes for FindScenarioMap.
    for (const KVWCScenarioEntry& entry : m_scenarios) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const KVWCScenarioMapEntry* KVWCScenarioCatalogue::FindScenarioMap(int scenarioId, int mapId) const
{
    for (const KVWCScenarioMapEntry& entry : m_maps) {
        if (entry.scenarioId == scenarioId && entry.mapId == mapId) {
            return &entry;
        }
    }
    return nullptr;
}

bool KVWCScenarioCatalogue::FindMapAt(int x, int y, int& scenarioId, int& mapId) const
{
    // Where rectangles overlap, the entry earlier in the file wins. Tutorial entries are tested
    // like the others, and without a hit the two outputs are left unchanged.
    for (const KVWCScenarioMapEntry& entry : m_maps) {
        if (entry.Contains(x, y)) {
            scenarioId = entry.scenarioId;
            mapId = entry.mapId;
            return true;
        }
    }
    return false;
}

bool KVWCScenarioCatalogue::MarkPlace(const KVWCScenarioMapEntry& entry, int& x, int& y, int& cell)
{
    // Tutorial entries get no mark even when a rank is stored for them.
    if (IsSpecialScenarioId(entry.scenarioId) || entry.clearRank <= 0) {
        return false;
    }
    // A rank from the file may be anything up to 32767: it never picks a cell beyond the strip.
    cell = std::min((entry.clearRank - 1) / 2, kMarkCells - 1);
    // The stamp is centred on the right edge of the rectangle and vertically in the middle. With
    // left 100, width 50, top 40 and height 30 it goes to x = 150 - 9 = 141 and y = 40 + 6 = 46.
    x = entry.left + entry.width - kMarkSize / 2;
    y = entry.top + (entry.height - kMarkSize) / 2;
    return true;
}

void KVWCScenarioCatalogue::DrawMarks(zkCDC& dc, int x, int y) const
{
    zkCBitmap* stamps = AcquireScreenBitmap(SCREEN_BITMAP_COMPLETE);
    if (stamps == nullptr) {
        return; // reported by the cache
    }
    {
        for (const KVWCScenarioMapEntry& entry : m_maps) {
            int markX = 0;
            int markY = 0;
            int cell = 0;
            if (MarkPlace(entry, markX, markY, cell)) {
                const RECT source = {cell * kMarkSize, 0, (cell + 1) * kMarkSize, kMarkSize};
                dc.DrawBitmapTransparent(markX + x, markY + y, *stamps, source, kMarkKey);
            }
        }
        // Pairs with the successful acquire above. The early return has no release because nothing
        // was acquired there.
        ReleaseScreenBitmap(SCREEN_BITMAP_COMPLETE);
    }
}

void KVWCScenarioCatalogue::CollectScenarioMaps(std::vector<KVWCScenarioMapEntry>& out) const
{
    // The vector is not cleared first, so entries already in it stay in front. The copies remain
    // usable after the catalogue is gone.
    for (const KVWCScenarioMapEntry& entry : m_maps) {
        if (IsSpecialScenarioId(entry.scenarioId) && !entry.playFile.empty()) {
            out.push_back(entry);
        }
    }
}
