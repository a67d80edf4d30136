/// @file
/// The viewer's folders. The data root, named by the registry value "dstpath", holds
/// "warm.dat", "cstmcl.dat" and "weaponbook.dat"; everything else comes from the program folder.
#pragma once

#include <string>

enum KVWWBViewerPathKind : int {
    VIEWER_PATH_DATA = 0,    ///< the data root ("dstpath"), else the program folder
    VIEWER_PATH_PROGRAM = 1, ///< the program folder
    VIEWER_PATH_BMP = 2,     ///< qvbmp
    VIEWER_PATH_MUNIT = 3,   ///< qvmunit
    VIEWER_PATH_UNIT = 4,    ///< qvunit
    VIEWER_PATH_XFILE = 5,   ///< qvxfile
};

/// The registry key of the data root under HKEY_LOCAL_MACHINE, and its value.
inline constexpr const char* kViewerRegistryKey = "Software\\Company\\Application\\1.00.000";
inline constexpr const char* kViewerRegistryValue = "dstpath";

/// The path of @p fileName in the folder of @p kind.
std::string ViewerDataPath(const char* fileName, int kind);
/// The same from given folders: @p programFolder and the data root @p dataRoot (empty: none).
std::string ViewerDataPathIn(const std::string& programFolder, const std::string& dataRoot,
                             const char* fileName, int kind);
