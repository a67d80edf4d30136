/// @file
/// The main window's commands of the settings dialogs and the help menu: 環境設定, the version
/// dialog, the maker's web page, and the developer's rule editing.
#pragma once

#include <cstdint>

class KVWCMainWindow;
class zkCWindow;

/// Carries out command @p id when it is one of these; false for any other command.
bool RunSettingsCommand(KVWCMainWindow& main, uint16_t id);

/// The environment settings dialog and what its changes ask of the windows.
void RunEnvironmentSettings(KVWCMainWindow& main);

/// Whether the maker's web page can be reached (a direct connection, time-outs of a second).
bool ProbeWebPage(const char* address);
/// The maker's web page.
inline constexpr const char kMakerWebPage[] = "http://www.korvane.example/";
