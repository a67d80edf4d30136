/// @file
/// Files for tests: a private temporary folder per case, and whole-file reads and writes.
#pragma once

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

} // namespace wgtest
