/// @file
/// Where the two scene windows stand on the desktop: side by side in its middle (the attacker
/// left), or one above the other when one of them is the wide window, each nudged up or down by
/// an eighth of its height so that an aircraft looks down on its target and a submarine up.
#pragma once

#include <windows.h>

inline constexpr int kBattleWindowWidth = 500;
inline constexpr int kBattleWideWidth = 960;
inline constexpr int kBattleWindowHeight = 300;

struct KVWCBattleLayout {
    POINT attacker;
    POINT defender;
};

/// The windows' top-left corners on a desktop of @p width × @p height. @p wide is the wide
/// window (-1 none, 0 the attacker's, 1 the defender's); @p background0 and @p background1 the
/// sides' background numbers; @p hidden: a side shows nothing (no nudge then).
KVWCBattleLayout PlaceBattleWindows(int width, int height, int wide, int background0,
                                    int background1, bool hidden);
