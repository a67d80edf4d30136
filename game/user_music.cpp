/// @file
/// The user's music files of the music folder.
#include <windows.h>

#include <cstring>
#include <string>

#include "data/data_path.h"
#include "data/text_file.h"
#include "game/game.h"

// Both lists are emptied first and then grow in step, so entry i of one belongs to entry i of the
// other. A pattern without a match adds nothing.
void KVWCGame::ListUserMusic()
{
    m_userMusicPaths.clear();
    m_userMusicNames.clear();
    for (const char* pattern : {"*.wav", "*.mid"}) {
        const std::string search = DataPath(pattern, DATA_PATH_BGM);
        WIN32_FIND_DATAA found{};
        HANDLE handle = FindFirstFileA(search.c_str(), &found);
        if (handle == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            // Here continue jumps to the loop condition, so FindNextFileA still moves on to the
            // next entry.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                continue;
            }
            ToLowerAscii(found.cFileName);
            const std::string path = std::string("qvbgm\\") + found.cFileName;
            if (!IsBuiltInMusic(path.c_str())) {
                m_userMusicPaths.push_back(path);
                m_userMusicNames.emplace_back(found.cFileName);
            }
        } while (FindNextFileA(handle, &found));
        FindClose(handle);
    }
}

// Compares a lower-case copy of the path with one anthem file after another; the caller's string
// stays as it is.
bool KVWCGame::IsBuiltInMusic(const char* path) const
{
    std::string lowered(path);
    ToLowerAscii(&lowered[0]);
    std::string file;
    for (size_t i = 0; i < GetAnthemKeys().size(); ++i) {
        GetAnthemFile(static_cast<int>(i), file);
        if (file == lowered) {
            return true;
        }
    }
    return false;
}
