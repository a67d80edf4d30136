/// @file
/// Data paths.
#include "data/data_path.h"

#include "framework/app.h"

namespace {

// Builds full file paths from a base folder, a folder kind and a file name. The table follows the
// order of the kinds from DATA_PATH_BMP on, so a new folder must take the same place in both.
const char* const kSubFolders[] = {
    "bmp\\",  "unit\\", "wave\\",    "mslot\\",         "mail\\",
    "map\\",  "Vmap\\", "rf\\",      "NetSave\\",       "munit\\",
    "bgm\\",  "rule\\", "product\\", "map\\Tutorial\\", "ChangeFieldMode\\",
    "Tmap\\",
};

} // namespace

std::string DataPathIn(const std::string& baseFolder, const char* fileName, int kind)
{
    std::string path = baseFolder;
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    if (kind != DATA_PATH_BASE && kind != DATA_PATH_BASE_ALT) {
        // No separator follows the prefix: kind 2 with "a.bmp" gives qvbmp\a.bmp under the base.
        path += "qv";
        if (kind >= DATA_PATH_BMP && kind <= DATA_PATH_TMAP) {
            path += kSubFolders[kind - DATA_PATH_BMP];
        }
    }
    path += fileName;
    return path;
}

void BuildDataPath(std::string& path, const char* fileName, int kind)
{
    std::string folder;
    zkCApp::GetModuleFolder(folder);
    path = DataPathIn(folder, fileName, kind);
}
