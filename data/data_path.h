/// @file
/// Data folders under the program folder, and the full paths of the files in them.
#pragma once

#include <string>

/// Folder kinds of BuildDataPath.
enum KVWCDataPathKind : int {
    DATA_PATH_BASE = 0,         ///< the program folder
    DATA_PATH_BASE_ALT = 1,     ///< the program folder too
    DATA_PATH_BMP = 2,          ///< qvbmp
    DATA_PATH_UNIT = 3,         ///< qvunit
    DATA_PATH_WAVE = 4,         ///< qvwave
    DATA_PATH_MSLOT = 5,        ///< qvmslot
    DATA_PATH_MAIL = 6,         ///< qvmail
    DATA_PATH_MAP = 7,          ///< qvmap
    DATA_PATH_VMAP = 8,         ///< qvVmap
    DATA_PATH_RF = 9,           ///< qvrf
    DATA_PATH_NETSAVE = 10,     ///< qvNetSave
    DATA_PATH_MUNIT = 11,       ///< qvmunit
    DATA_PATH_BGM = 12,         ///< qvbgm
    DATA_PATH_RULE = 13,        ///< qvrule
    DATA_PATH_PRODUCT = 14,     ///< qvproduct
    DATA_PATH_TUTORIAL = 15,    ///< qvmap\Tutorial
    DATA_PATH_CHANGEFIELD = 16, ///< qvChangeFieldMode
    DATA_PATH_TMAP = 17,        ///< qvTmap
};

/// The full path of @p fileName in the folder of @p kind under the program folder. A kind above
/// 17 names the bare "qv" prefix run together with the file name.
void BuildDataPath(std::string& path, const char* fileName, int kind);

/// BuildDataPath over an explicit base folder instead of the program's.
std::string DataPathIn(const std::string& baseFolder, const char* fileName, int kind);
