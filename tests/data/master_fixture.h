// Small master files for the data tests: lines built column by column, written into a data folder
// of the test's own.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/test_files.h"

namespace wgtest {

/// A master text line of @p columns fields, empty except those given as (column, text).
std::string Line(int columns, std::initializer_list<std::pair<int, std::string>> values);
/// Lines joined, each ended with CR LF.
std::string Lines(std::initializer_list<std::string> lines);

/// The bytes of a loaded record, to check fields at the offsets the files define.
template <typename Record> const uint8_t* Bytes(const Record* record)
{
    return reinterpret_cast<const uint8_t*>(record);
}

/// The 16-bit field at @p offset of a loaded record.
template <typename Record> uint16_t Word(const Record* record, int offset)
{
    uint16_t value;
    std::memcpy(&value, Bytes(record) + offset, sizeof value);
    return value;
}

/// A data folder of the test's own, with its qv* sub-folders.
class DataFolder {
public:
    DataFolder();
    const std::string& Path() const { return m_dir.Path(); }
    /// Writes @p bytes as @p name in the folder of data path kind @p kind.
    void Write(const char* name, const std::string& bytes, int kind = 0) const;
    /// The path of @p name in the folder of @p kind.
    std::string File(const char* name, int kind = 0) const;

private:
    TempDir m_dir;
};

} // namespace wgtest
