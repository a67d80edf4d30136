/// @file
/// Loading and saving the custom colour table.
#include "data/custom_colour_table.h"

#include <cstring>
#include <vector>

#include "data/data_path.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "framework/record_io.h"

// Holds the colour table in memory in the byte form it has on disk, so loading and saving are
// plain block copies. Load takes a whole file that passes validation or else falls back to the
// default entries, and it remembers its folder for a later Save. A default entry has a hue from a
// twelve-value table and zeros elsewhere; an index outside 0-11 gives an all-zero entry.
KVWCCustomColourEntry GetDefaultCustomColour(int n)
{
    return n >= 0 && n < 12 ? KVWCCustomColourEntry{kDefaultCustomHues[n], 0, 0}
                            : KVWCCustomColourEntry{0, 0, 0};
}

bool IsValidCustomColourFile(const void* bytes, size_t size)
{
    if (size != static_cast<size_t>(kCustomColourFileSize)) {
        return false;
    }
    for (int i = 0; i < kCustomColourCount; ++i) {
        KVWCCustomColourEntry entry;
        // Copied out rather than cast, since the raw buffer promises no alignment. Entry i starts
        // at byte 6 * i, so camp 0's entry, number 4, is at byte 24.
        std::memcpy(&entry, static_cast<const uint8_t*>(bytes) + 6 * i, sizeof entry);
        if (entry.hue > 360) {
            return false;
        }
    }
    return true;
}

KVWCCustomColourTable::KVWCCustomColourTable()
{
    std::memset(m_entries, 0, sizeof m_entries);
}

void KVWCCustomColourTable::SetDefaults()
{
    std::memset(m_entries, 0, sizeof m_entries);
    for (int i = 0; i < 12; ++i) {
        m_entries[i] = GetDefaultCustomColour(i);
    }
}

void KVWCCustomColourTable::Load(const std::string& folder)
{
    // Stored before any return or throw, so Save goes to this folder even when the defaults were
    // taken.
    m_folder = folder;
    const std::string path = folder + "cstmcl.dat";
    if (!FileExists(path.c_str())) {
        SetDefaults();
        return;
    }
    zkCFile file(path.c_str(), FILE_MODE_READ);
    const uint32_t size = file.GetSize();
    // One more byte than the table, so that a longer file shows as one.
    std::vector<uint8_t> bytes(kCustomColourFileSize + 1);
    const uint32_t read = file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // A 130-byte file fails the first test, as only 121 bytes are read; a 121-byte one passes it
    // and is refused by the size check in the validation.
    if (size != read || !IsValidCustomColourFile(bytes.data(), read)) {
        // Half a table would draw several camps in one colour without a word.
        SetDefaults();
        zkMessageBox(nullptr,
                     "色の設定 cstmcl.dat が壊れているため読み込めません。\n標準の色で表示します。",
                     "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    std::memcpy(m_entries, bytes.data(), sizeof m_entries);
}

void KVWCCustomColourTable::Save() const
{
    std::string path;
    if (m_folder.empty()) {
        BuildDataPath(path, "cstmcl.dat", DATA_PATH_BASE);
    } else {
        path = m_folder + "cstmcl.dat";
    }
    SaveTo(path);
}

void KVWCCustomColourTable::SaveTo(const std::string& path) const
{
    WriteFileReplacing(path.c_str(),
                       [&](zkCFile& file) { file.WriteExact(m_entries, sizeof m_entries); });
}
