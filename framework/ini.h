/// @file
/// One value of the program's ini file (the executable's path with the extension "ini").
/// No cache: every call reads or writes the file at once.
#pragma once

#include <cstdint>
#include <string>

class zkCIniEntry {
public:
    /// Both texts are borrowed for the life of the entry.
    zkCIniEntry(const char* section, const char* key) : m_section(section), m_key(key) { }

    /// The ini path: the module path with its extension replaced by "ini" (or ".ini" appended
    /// when its file name has no extension).
    static void GetIniPath(std::string& path);
    /// The ini path derived from @p modulePath as above.
    static std::string IniPathFor(const std::string& modulePath);
    /// Makes every entry use @p path instead of the one beside the executable (empty: back to
    /// normal). Lets tests give each case a file of its own.
    static void SetPathOverride(const std::string& path);

    /// The value as a signed decimal (leading digits), or @p defaultValue when missing.
    int32_t ReadInt(int32_t defaultValue) const;
    bool WriteInt(int32_t value) const;
    /// True only when the stored integer is exactly 1; a missing value reads as @p defaultFlag.
    bool ReadBool(bool defaultFlag) const;
    bool WriteBool(bool flag) const;
    /// Copies the value (or @p defaultText when missing) into @p buffer, cut to fit; returns the
    /// number of characters copied.
    uint32_t ReadString(const char* defaultText, char* buffer, uint32_t size) const;
    /// Reads at most 1023 characters into @p text; its current contents are the default.
    uint32_t ReadStdString(std::string& text) const;
    bool WriteString(const char* text) const;

private:
    const char* m_section; ///< section name, e.g. "Environment"
    const char* m_key;     ///< key name
};
