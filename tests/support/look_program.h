/// @file
/// The start shared by the look programs (map_shots, editor_shots): programs that show the real
/// windows for a screenshot and are never run by CTest.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "game/game.h"

namespace wgtest {

namespace look_detail {
inline const char* g_name = "";

/// A look program answers every box itself and says on stderr what it said.
inline int PrintBox(HWND, const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: box \"%s\": %s\n", g_name, caption != nullptr ? caption : "",
                 text != nullptr ? text : "");
    return IDOK;
}
} // namespace look_detail

/// Starts the application with boxes printed and answered, an ini file of its own in the
/// temporary folder (never the player's settings) and the game object with its master data.
/// False, after reporting why, when the game cannot start.
inline bool StartLookProgram(HINSTANCE instance, int show, const char* name)
{
    look_detail::g_name = name;
    g_app.Init(instance, nullptr, GetCommandLineA(), show);
    zkSetMessageBoxHandler(&look_detail::PrintBox);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    zkCIniEntry::SetPathOverride(std::string(temp) + name + ".ini");
    g_app.SetMainObject(new KVWCGame);
    try {
        g_game->Initialize();
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return false;
    }
    return true;
}

} // namespace wgtest
