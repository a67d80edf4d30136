/// @file
/// The battle windows the combat shows: the animated scene the main window starts for a posted
/// fight, and the two modal windows of the user-interface thread. The scenes are not drawn yet:
/// the scene cannot start (its caller then ends the wait at once) and the modal windows return
/// at once, so a fight resolves the same with or without them.
#pragma once

#include <windows.h>

struct KVWCBattleSide;

/// Starts the animated battle scene of the two records, which posts its end to the main window;
/// false when it cannot start.
bool RealFightStart(const KVWCBattleSide sides[2], int sound);
/// The modal animated battle window of the two records.
void RunBattlePanelDialog(HWND parent, const KVWCBattleSide sides[2]);
/// The modal simplified battle window.
void RunRealFightEasyDialog(HWND parent);
