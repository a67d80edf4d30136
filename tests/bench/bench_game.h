/// @file
/// What every benchmark program starts with: the game object set up from the sample master data
/// of the program folder, its settings kept in a file of its own in the temporary folder.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "game/game.h"

namespace wgbench {

/// The settings file of the running benchmark.
inline std::string& IniPath()
{
    static std::string path;
    return path;
}

/// Sets up the game; false (with the reason printed) when the data is not there.
inline bool StartGame(const char* name)
{
    g_app.Init(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    IniPath() = std::string(temp) + name + ".ini";
    zkCIniEntry::SetPathOverride(IniPath()); // the settings written at the end stay out of the way
    g_app.SetMainObject(new KVWCGame);
    try {
        g_game->Initialize();
    } catch (zkCError* error) {
        std::printf("set-up failed (code %d): run from the program folder\n", error->GetCode());
        delete error;
        return false;
    }
    return true;
}

/// Ends the game and removes its settings file.
inline void EndGame()
{
    g_app.DeleteMainObject();
    DeleteFileA(IniPath().c_str());
}

} // namespace wgbench
