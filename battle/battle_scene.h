/// @file
/// The animated battle scene: two borderless, shaped popup windows over the map, "攻撃側" for
/// side 0 and "防御側" for side 1 (one of them 960 pixels wide when a ground unit fights
/// another kind), drawn by a thread of their own from three 16-bit back buffers. Set up once with
/// the main window and torn down with it; between fights the thread sleeps and both windows are
/// hidden. User-interface thread only, except where said.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

struct KVWCBattleSide;
struct KVWCBattleSideData;

/// Messages of both scene windows.
inline constexpr UINT WMU_SCENE_DESTROY = WM_USER + 1; ///< 1025: destroy the window
inline constexpr UINT WMU_SCENE_RESTART = WM_USER + 2; ///< 1026: restart the frame clock
/// 1027: the fight of serial number wParam is over. The defender window then stops the scene
/// and posts WMU_REAL_FIGHT_DONE with the same serial to the main window.
inline constexpr UINT WMU_SCENE_DONE = WM_USER + 3;

/// The scene windows' indices.
inline constexpr int kBattleAttackerWindow = 0;
inline constexpr int kBattleDefenderWindow = 1;

/// Sets the scene up for @p mainWindow, which owns the windows and hears of each fight's end.
/// False when it cannot be shown (no font, no window outlines in the battle folder, no buffers):
/// every RealFightStart then returns false. A scene set up for another main window is torn down
/// first.
bool RealFightSetup(HINSTANCE instance, HWND mainWindow);
/// Ends the drawing thread and frees everything the set-up made. The main window calls it when it
/// is destroyed; the thread's end messages are answered meanwhile, so a fight on screen cannot
/// hold the wait up.
void RealFightShutdown();
/// Starts the fight of @p sides (attacker, defender; read during the call only) with sounds when
/// @p sound is 1: both windows show it until its last frame or a click. False, doing nothing,
/// when the scene is not set up.
bool RealFightStart(const KVWCBattleSide sides[2], int sound);
/// Stops the fight shown: the thread sleeps, its pictures and sounds are freed. Nothing before
/// the set-up.
void RealFightStop();
/// The serial number of the fight last started (0 before the first): the one whose
/// WMU_REAL_FIGHT_DONE ends the wait for it. Any thread.
uint32_t RealFightSerial();
/// Scene window @p index (kBattleAttackerWindow, kBattleDefenderWindow), null without a scene.
HWND RealFightWindow(int index);

/// Milliseconds of the scene's frame clock (timeGetTime unless a test gives its own).
using KVWCBattleTimeSource = std::function<int64_t()>;
/// Replaces the frame clock's time source; an empty function restores timeGetTime. Takes effect
/// at the next step.
void SetRealFightTimeSource(KVWCBattleTimeSource source);

/// What the scene looks up for the records' weapons in the game's master data: their
/// battle-display records and their kinds (none without a game).
void FindBattleSideData(const KVWCBattleSide sides[2], KVWCBattleSideData data[2]);
