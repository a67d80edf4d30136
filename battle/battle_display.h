/// @file
/// The battle windows the combat shows on the user-interface thread: the wait for the animated
/// scene (battle_scene.h) and the simplified battle window.
#pragma once

#include <windows.h>

struct KVWCBattleSide;

/// The animated battle scene of the two records, waited for in a modal loop; the simplified
/// window when the scene cannot start.
void RunBattlePanelDialog(HWND parent, const KVWCBattleSide sides[2], int sound);
/// The simplified battle window of the game's engagement, with the records' critical flags.
void RunRealFightEasyDialog(HWND parent, const KVWCBattleSide sides[2]);
