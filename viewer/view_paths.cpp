/// @file
/// The viewer's folders.
#include "viewer/view_paths.h"

#include "framework/app.h"
#include "framework/registry.h"

// Joins a base folder, an optional "qv" subfolder and a file name into one path. ViewerDataPath
// looks up the module folder and registry root, then leaves the joining to ViewerDataPathIn.
std::string ViewerDataPathIn(const std::string& programFolder, const std::string& dataRoot,
                             const char* fileName, int kind)
{
    std::string path = kind == VIEWER_PATH_DATA && !dataRoot.empty() ? dataRoot : programFolder;
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    static const char* const kFolders[] = {"bmp\\", "munit\\", "unit\\", "xfile\\"};
    if (kind >= VIEWER_PATH_BMP && kind <= VIEWER_PATH_XFILE) {
        path += "qv";
        // Entries follow the enum from VIEWER_PATH_BMP on: kind 3 takes entry 1, giving
        // "qvmunit\".
        path += kFolders[kind - VIEWER_PATH_BMP];
    }
    return path + fileName;
}

std::string ViewerDataPath(const char* fileName, int kind)
{
    std::string folder;
    zkCApp::GetModuleFolder(folder);
    std::string root;
    // If the value can't be opened, root stays empty and the program folder is used.
    if (kind == VIEWER_PATH_DATA) {
        zkCRegValue value;
        if (value.Open(HKEY_LOCAL_MACHINE, kViewerRegistryKey, kViewerRegistryValue)) {
            value.ReadString(root);
        }
    }
    return ViewerDataPathIn(folder, root, fileName, kind);
}
