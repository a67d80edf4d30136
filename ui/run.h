/// @file
/// The game program's run routine: one instance, the game-state object, the main window and
/// the message loop, and the restart after a mode switch.
#pragma once

class zkCApp;

/// Called by WinMain after the application object stored the start arguments.
void RunApplication(zkCApp& app);

/// Whether a screen of @p width × @p height pixels is large enough for the game (800 × 600).
bool IsScreenLargeEnough(int width, int height);

/// Whether the developer switch of section "Environment" was "TRUE" at start.
bool IsDeveloperMode();

/// Starts @p modulePath again with the command line "restart"; false when it could not start.
bool RestartProgram(const char* modulePath);
