/// @file
/// The maker of the information windows for the main window's toggles (SetInfoWindowFactory).
#pragma once

class zkCWindow;

/// Window @p which (KVWCInfoWindow) created with @p owner as its owner; null for a window the
/// program does not have.
zkCWindow* MakeInfoWindow(int which, zkCWindow* owner);
/// The companion (option window) of window @p which created with @p owner; null for one the
/// program does not have.
zkCWindow* MakeCompanionWindow(int which, zkCWindow* owner);
