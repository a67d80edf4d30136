/// @file
/// Resource ids shared by the resource scripts and the code.
#pragma once

/// Accelerator table of the main window.
#define IDR_MAIN_ACCELERATORS 130

// Menu commands reached by the accelerator keys.
#define IDM_COUNTRY_INFO 40004
#define IDM_TROOP_LIST 40001
#define IDM_TOOL_WINDOW 40021
#define IDM_NEXT_TROOP 40032
#define IDM_NEXT_BUILDING 40033
#define IDM_DELEGATE_TURN 40063
#define IDM_ZOOM_CYCLE 40067
#define IDM_END_PHASE_OR_TURN 40069
#define IDM_AUTO_MOVE_WINDOW 40104
#define IDM_INTERCEPT_OVERLAY_CYCLE 40106
#define IDM_ECM_OVERLAY_CYCLE 40107
#define IDM_TROOP_DETAIL 40108
