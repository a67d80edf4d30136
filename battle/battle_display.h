/// @file
/// The battle windows the combat shows: the animated scene the main window starts for a posted
/// fight, the wait for it on the user-interface thread and the simplified battle window. The
/// animated scene is not drawn yet: it cannot start, and every fight shows the simplified
/// window instead.
#pragma once

#include <windows.h>

struct KVWCBattleSide;

/// Starts the animated battle scene of the two records, which posts its end to the main window;
/// false when it cannot start.
bool RealFightStart(const KVWCBattleSide sides[2], int sound);
/// The animated battle scene of the two records, waited for in a modal loop; the simplified
/// window when the scene cannot start.
void RunBattlePanelDialog(HWND parent, const KVWCBattleSide sides[2], int sound);
/// The simplified battle window of the game's engagement, with the records' critical flags.
void RunRealFightEasyDialog(HWND parent, const KVWCBattleSide sides[2]);
