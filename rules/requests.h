/// @file
/// Numbers of the requests that the game thread posts to the windows. Numbers are per window:
/// the map window gives its own meanings to numbers the main window also uses.
#pragma once

#include <windows.h>

// To the main window.
/// The close procedure runs again (the person asked to close during a battle).
inline constexpr UINT WMU_REPEAT_CLOSE_REQUEST = WM_USER + 105;
/// The think-progress window closes; wParam: an event to set after, or 0.
inline constexpr UINT WMU_CLOSE_THINK_WINDOW = WM_USER + 120;
/// The battle display starts for the record in wParam (lParam: the PlaySE setting); its end
/// sets the done flag the sender polls.
inline constexpr UINT WMU_SHOW_REAL_FIGHT = WM_USER + 166;
/// The child windows are refreshed.
inline constexpr UINT WMU_UPDATE_CHILD_WINDOWS = WM_USER + 201;
/// From the battle window: the battle display has ended.
inline constexpr UINT WMU_REAL_FIGHT_DONE = WM_USER + 3;

// To the map window.
/// The dirty hexes are redrawn and presented; wParam: a reply event (zkCEvent*) to set after, or 0.
inline constexpr UINT WMU_MAP_UPDATE = WM_USER + 106;
/// The hex (wParam: column low 16 bits, row high 16 bits) is scrolled into view and blinked; the
/// map window then calls KVWCGame::SignalMapEventDone.
inline constexpr UINT WMU_MAP_BLINK_HEX = WM_USER + 108;
/// The view is scrolled to the hex (wParam column, lParam row); then SignalMapEventDone.
inline constexpr UINT WMU_MAP_SCROLL_TO_HEX = WM_USER + 119;
