/// @file
/// The program's custom colour table, loaded from and saved to "cstmcl.dat".
#pragma once

#include <cstddef>
#include <string>

#include "data/custom_colour.h"

/// The colours in which the camps and the interception and ECM ranges are drawn: a hue shift in
/// degrees per entry, applied by the recolouring filter (mode 3). Entries 0-3 interception own and
/// enemy, ECM own and enemy; 4-11 camps 0-7; 12-19 unused, kept as read.
class KVWCCustomColourTable {
public:
    /// Every byte zero.
    KVWCCustomColourTable();

    /// Reads "cstmcl.dat" of @p folder (with its trailing backslash). Without the file, entries
    /// 0-11 take their defaults. A file that is not 120 bytes or names a hue above 360 is
    /// refused with a warning box: the defaults are used and the file is left as it is. A file
    /// that cannot be read throws zkCFileError.
    void Load(const std::string& folder);
    /// Writes the whole table to "cstmcl.dat" of the folder it was loaded from (the program
    /// folder), replacing the old file only once the new one is complete; throws zkCFileError
    /// when it cannot.
    void Save() const;
    /// The same into @p path.
    void SaveTo(const std::string& path) const;

    const KVWCCustomColourEntry& GetEntry(int n) const { return m_entries[n]; }
    void SetEntry(int n, const KVWCCustomColourEntry& entry) { m_entries[n] = entry; }
    /// Camp @p camp's entry (4 + camp).
    const KVWCCustomColourEntry& GetCampEntry(int camp) const { return m_entries[4 + camp]; }

private:
    void SetDefaults();

    KVWCCustomColourEntry m_entries[kCustomColourCount];
    std::string m_folder; ///< where Load read the table; empty: the program folder
};

/// Default entry @p n (0-11; later entries are zero).
KVWCCustomColourEntry GetDefaultCustomColour(int n);
/// Whether @p bytes of @p size can be a colour table: exactly 120 bytes, every hue 0-360.
bool IsValidCustomColourFile(const void* bytes, size_t size);
