/// @file
/// Numbers of the requests that the game thread posts to the windows. Numbers are per window:
/// the map window gives its own meanings to numbers the main window also uses.
///
/// A request the sender waits for carries its reply event (a zkCEvent, whose value is the
/// answer) in a parameter, or names a slot of the game object that the handler signals:
/// KVWCGame::SignalPendingReply (income report, end of game), SignalMapReset (map reset),
/// SignalMapEventDone (blink, scroll) and SignalThinkProgressDone (think progress). Each reply is
/// set exactly once. The game object keeps these events for the whole run, so a handler that
/// answers after the game was abandoned sets an event nobody waits on, never freed memory.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

// ---- To the main window ----------------------------------------------------------------------

/// The close procedure runs again (the person asked to close during a battle).
inline constexpr UINT WMU_REPEAT_CLOSE_REQUEST = WM_USER + 105;
/// The music of wParam's slot starts (camp + 1; 9 the civilians; 14 campaign); lParam: loop flag.
inline constexpr UINT WMU_PLAY_CAMP_MUSIC = WM_USER + 106;
/// The income report shows g_incomeReportAmount; then KVWCGame::SignalPendingReply.
inline constexpr UINT WMU_SHOW_INCOME = WM_USER + 113;
/// The income the report shows, set by the game thread just before it posts WMU_SHOW_INCOME.
extern std::atomic<int32_t> g_incomeReportAmount;
/// The information windows whose show setting is on are opened again.
inline constexpr UINT WMU_OPEN_SAVED_WINDOWS = WM_USER + 116;
/// The think-progress window opens for a computer turn (wParam 1).
inline constexpr UINT WMU_OPEN_THINK_WINDOW = WM_USER + 119;
/// The think-progress window closes; wParam: an event to set after, or 0.
inline constexpr UINT WMU_CLOSE_THINK_WINDOW = WM_USER + 120;
/// The think-progress window shows wParam; then KVWCGame::SignalThinkProgressDone (at once
/// without that window).
inline constexpr UINT WMU_THINK_PROGRESS = WM_USER + 121;
/// The fill report for the record in wParam is shown modally; then the event in lParam is set.
inline constexpr UINT WMU_ASK_FILL = WM_USER + 141;
/// The supply report for the record in wParam is shown modally; then the event in lParam is set.
inline constexpr UINT WMU_ASK_SUPPLY = WM_USER + 142;
/// The end-of-game screens run; then KVWCGame::SignalPendingReply.
inline constexpr UINT WMU_GAME_END = WM_USER + 148;
/// The battle display starts for the record in wParam (lParam: the PlaySE setting); its end
/// sets the done flag the sender polls.
inline constexpr UINT WMU_SHOW_REAL_FIGHT = WM_USER + 166;
/// The carry-over deployment window opens; it ends with KVWCGame::EndCarryOverDeployment.
inline constexpr UINT WMU_ASK_CARRYOVER_DEPLOY = WM_USER + 182;
/// The production question; wParam: the reply event, whose value becomes the box's answer (6 Yes,
/// 7 No) before it is set.
inline constexpr UINT WMU_ASK_PRODUCTION = WM_USER + 192;
/// Every wait is released, the game is cleared and the start screen returns.
inline constexpr UINT WMU_GAME_OVER = WM_USER + 194;
/// The child windows are told to refresh and the panel is rebuilt (each map start).
inline constexpr UINT WMU_REFRESH_CHILD_WINDOWS = WM_USER + 200;
/// The child windows are refreshed.
inline constexpr UINT WMU_UPDATE_CHILD_WINDOWS = WM_USER + 201;
/// The phase notice of the current phase is shown modally; wParam: the reply event to set after.
inline constexpr UINT WMU_SHOW_PHASE_NOTICE = WM_USER + 202;
/// The game thread has ended: the front windows are shown again.
inline constexpr UINT WMU_GAME_THREAD_ENDED = WM_USER + 205;
/// The weapon detail window opens for the weapon id in wParam.
inline constexpr UINT WMU_SHOW_WEAPON_DETAIL = WM_USER + 151;
/// The end-of-game fanfare starts (the music pauses); WMU_END_FANFARE stops it again.
inline constexpr UINT WMU_PLAY_FANFARE = WM_USER + 189;
inline constexpr UINT WMU_END_FANFARE = WM_USER + 190;
/// An event popup has opened: the troop list is disabled until WMU_EVENT_POPUP_CLOSED gives
/// back its earlier state.
inline constexpr UINT WMU_EVENT_POPUP_OPENED = WM_USER + 206;
inline constexpr UINT WMU_EVENT_POPUP_CLOSED = WM_USER + 207;
/// From the battle window: the battle display has ended.
inline constexpr UINT WMU_REAL_FIGHT_DONE = WM_USER + 3;
/// Work that must run on the user-interface thread (a modal window asked for by the game
/// thread); wParam: the request record (see ui/window_requests.h). Outside the game's own range.
inline constexpr UINT WMU_RUN_ON_UI_THREAD = WM_APP + 1;

// ---- To the map window -----------------------------------------------------------------------

/// The view is reset for a new map and redrawn; then KVWCGame::SignalMapReset.
inline constexpr UINT WMU_MAP_RESET = WM_USER + 105;
/// The dirty hexes are redrawn and presented; wParam: a reply event (zkCEvent*) to set after, or 0.
inline constexpr UINT WMU_MAP_UPDATE = WM_USER + 106;
/// The hex (wParam: column low 16 bits, row high 16 bits) is scrolled into view and blinked; the
/// map window then calls KVWCGame::SignalMapEventDone.
inline constexpr UINT WMU_MAP_BLINK_HEX = WM_USER + 108;
/// The level change of the record in wParam is drawn; then the event in lParam is set.
inline constexpr UINT WMU_MAP_SHOW_LEVEL_CHANGE = WM_USER + 115;
/// The view is scrolled to the hex (wParam column, lParam row); then SignalMapEventDone.
inline constexpr UINT WMU_MAP_SCROLL_TO_HEX = WM_USER + 119;
