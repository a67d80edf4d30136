/// @file
/// Test files.
#include "tests/support/test_files.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace wgtest {

// CreateDirectoryA fails when the name already exists, so the loop ends only on a folder this call
// has made, which is therefore new and empty. Each retry takes the next counter value, which all
// instances in the process share.
TempDir::TempDir()
{
    static std::atomic<unsigned> s_counter{0};
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    for (;;) {
        char name[MAX_PATH];
        // GetTempPathA returns a path that ends in a backslash, so no separator is added; the
        // name's own closing backslash lets File() simply append.
        std::snprintf(name, sizeof name, "%swgtest-%lu-%u-%lu\\", base, GetCurrentProcessId(),
                      s_counter++, GetTickCount());
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            return;
        }
    }
}

TempDir::~TempDir()
{
    RemoveTree(m_path);
}

// Works depth first, because RemoveDirectoryA removes only an empty folder.
void RemoveTree(const std::string& path)
{
    std::string folder = path;
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these two entries would recurse into the same folder again or climb into
            // its parent.
            if (name == "." || name == "..") {
                continue;
            }
            const std::string full = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // DeleteFileA refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(search, &found));
        // An open search handle would keep the folder from being removed below.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

} // namespace wgtest
