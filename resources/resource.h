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

// ---- Main window and map view (ui/): menus, icon, cursor and dialog templates -------------
/// Menu bars of the main window: normal and simple mode.
#define IDR_MAIN_MENU 102
#define IDR_MAIN_MENU_SIMPLE 103
/// Icon of the main window.
#define IDI_MAIN 127
/// Cursor of the map's right-button drag.
#define IDC_MAP_DRAG 1000
/// Empty popup dialog frame whose controls the dialogs create themselves.
#define IDD_EMPTY_POPUP 101
/// Attack confirmation (an empty popup frame).
#define IDD_SEL_ATTACK_ARMS 113
/// Production dialog and the deploy question (captioned frames).
#define IDD_PRODUCTION 109
#define IDD_DEPLOY_QUESTION 144
/// Merge and split dialogs (a captioned frame).
#define IDD_MERGE_SPLIT 118
/// Event popup (an empty popup frame).
#define IDD_EVENT_POPUP 149
/// Hex-contents popup.
#define IDD_HEX_POPUP 150
/// Arms-change dialog and troop deployment dialog (captioned frames).
#define IDD_ARM_CHANGE 115
#define IDD_TROOP_DEPLOY 154

// Menu commands (the accelerator commands are above).
#define IDM_WEAPON_LIST 40002
#define IDM_TERRAIN_INFO 40003
#define IDM_CONDITION_INFO 40005
#define IDM_NEW_GAME 40007
#define IDM_EXIT 40008
#define IDM_ZOOM_MEDIUM 40009
#define IDM_HEX_FRAME 40010
#define IDM_ZOOM_WIDE 40011
#define IDM_RESUME_GAME 40012
#define IDM_SAVE 40013
#define IDM_SAVE_AS 40014
#define IDM_SETTINGS 40015
#define IDM_END_ACTION_PHASE 40018
#define IDM_END_TURN 40019
#define IDM_RULE_INFO 40020
#define IDM_SEARCH_HIGH_AIR 40026
#define IDM_SEARCH_LOW_AIR 40027
#define IDM_SEARCH_GROUND 40028
#define IDM_SEARCH_SEA 40029
#define IDM_SEARCH_UNDERSEA 40030
#define IDM_SUPPLY_ALL 40031
#define IDM_PRODUCTION_TYPE_EDIT 40034
#define IDM_PRODUCTION_TYPE_READ 40035
#define IDM_PRODUCTION_TYPE_WRITE 40036
#define IDM_RESUME 40042
#define IDM_PLAYER_CHANGE 40043
#define IDM_SURRENDER 40044
#define IDM_VERSION_INFO 40045
#define IDM_RULE_CREATE 40048
#define IDM_END_GAME 40049
#define IDM_TROOPS_HIGH_AIR 40050
#define IDM_TROOPS_LOW_AIR 40051
#define IDM_TROOPS_GROUND 40052
#define IDM_TROOPS_SEA 40053
#define IDM_TROOPS_UNDERSEA 40054
#define IDM_TERRAIN_MOVE_TABLE 40055
#define IDM_STOP 40056
#define IDM_HELP 40059
#define IDM_TRANSPORT_TERRAIN 40060
#define IDM_ORDERS 40061
#define IDM_UNDO_DELEGATION 40064
#define IDM_WEB_PAGE 40065
#define IDM_TERRAIN_AVOID_TABLE 40066
#define IDM_DISPLAY_MODE_CYCLE 40068
#define IDM_TERRAIN_LABELS 40070
#define IDM_VICTORY_LABELS 40071
#define IDM_SUPPLY_LINES 40073
#define IDM_RUN_AUTO_MOVE 40074
#define IDM_DESTROYED_TROOPS 40075
#define IDM_NETWORK_GAME 40076
#define IDM_MAIL_GAME_START 40077
#define IDM_MAIL_GAME_RESUME 40078
#define IDM_TROOPS_VERY_HIGH_AIR 40093
#define IDM_SEARCH_VERY_HIGH_AIR 40094
#define IDM_BATTLE_RESULTS 40101
#define IDM_HISTORY 40102
#define IDM_CHAT 40103
#define IDM_ZOOM_CLOSE 40105
#define IDM_VICTORY_CONDITIONS 40109
#define IDM_BORDER_LINES 40110
#define IDM_MODE_CHANGE 40111
#define IDM_COMPOSITION_RATIO 40112
#define IDM_MY_TROOPS 40113
#define IDM_VISUAL_MAP 40114
#define IDM_SCENARIO_HELP 40115

// ---- Master data dialogs (data/): the colour dialog ---------------------------------------
/// Colour dialog "色のカスタマイズ"; its controls are made in code.
#define IDD_COLOUR_DIALOG 145

// ---- The game program around the map (ui/): notices, file dialogs, the start screen ----------
/// Pane of the save dialog's preview (a child of the system's save dialog).
#define IDD_SAVE_PREVIEW 105
/// Frame with a caption whose dialogs create their controls themselves (file selection,
/// tutorial list, briefing, map settings).
#define IDD_CAPTION_FRAME 133
/// Phase-start notice.
#define IDD_PHASE_START 151

// ---- Master data dialogs (data/): the rule and preset windows ----------------------------
/// Rule settings dialog "ルール設定" / "ルール編集" / "ルール確認"; its controls are made in code.
#define IDD_RULE_DIALOG 108
/// Rule information window "ルール情報", a tool window beside the map.
#define IDD_RULE_WINDOW 125
/// Production-ratio preset dialog "構成比率設定".
#define IDD_RATIO_PRESET 155
/// Production-type list and edit dialog: an empty popup frame.
#define IDD_PRODUCT_LIST 130
/// "生産タイプの複製".
#define IDD_PRODUCT_COPY 146

// ---- Settings dialogs and information windows (windows/) ----------------------------------
/// Map settings dialog and its overview "マップ設定" (frames only; controls made in code).
#define IDD_MAP_SETTING 106
/// Environment settings dialog: a popup without caption or border.
#define IDD_ENVIRONMENT 116
/// Version dialog "バージョン情報".
#define IDD_VERSION 126
// The troop rename dialog and the weapon and troop detail windows (empty templates).
#define IDD_TROOP_RENAME 110
#define IDD_WEAPON_INFO 111
#define IDD_TROOP_INFO 112
