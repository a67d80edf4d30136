/// @file
/// Files for tests: a private temporary folder per case, whole-file reads and writes, and the
/// bytes of the records and numbers that fixtures put into files.
#pragma once

#include <cstdint>
#include <string>

namespace wgtest {

/// A new empty folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder, ending with a backslash.
    const std::string& Path() const { return m_path; }
    /// @p name inside the folder.
    std::string File(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

/// Writes @p bytes to @p path, replacing it.
void WriteFileBytes(const std::string& path, const std::string& bytes);
/// The whole file, or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);
/// Removes a folder with everything in it.
void RemoveTree(const std::string& path);
/// The folder of the running test program, ending with a backslash.
std::string ProgramFolder();

/// The bytes of @p value as the game stores it in a file (little-endian, as in memory here).
template <class T> std::string BytesOf(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

/// The four bytes of a stored int32.
inline std::string Int32(int32_t value)
{
    return BytesOf(value);
}

/// Overwrites the four bytes at @p at of @p bytes with @p value.
inline void PutInt32(std::string& bytes, size_t at, int32_t value)
{
    bytes.replace(at, 4, BytesOf(value));
}

} // namespace wgtest
