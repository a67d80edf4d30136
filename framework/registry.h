/// @file
/// One value of the registry.
#pragma once

#include <windows.h>

#include <string>

/// A value under a key: opened for reading only, read as a string.
class zkCRegValue {
public:
    zkCRegValue() = default;
    ~zkCRegValue() { Close(); }
    zkCRegValue(const zkCRegValue&) = delete;
    zkCRegValue& operator=(const zkCRegValue&) = delete;

    /// Opens @p keyPath under @p hive for reading; the key is never created. True when open.
    bool Open(HKEY hive, const char* keyPath, const char* valueName);
    /// Replaces @p out with the string value (REG_SZ or REG_EXPAND_SZ, at most 1,023 bytes);
    /// on any failure @p out is untouched. True when read.
    bool ReadString(std::string& out) const;
    void Close();
    bool IsOpen() const { return m_open; }

private:
    HKEY m_key = nullptr;
    std::string m_valueName;
    bool m_open = false;
};
