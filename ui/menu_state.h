/// @file
/// What the main window's menus show in each state of the program: which items are enabled and
/// checked, and the items of the two menus rebuilt each time they open (表示 and ｹﾞｰﾑ). Worked
/// out from a plain record of the state, so that every mode and phase can be checked without a
/// window; the main window applies the result to its menu handles.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class KVWCGame;

/// The state the menus depend on.
struct KVWCMenuInputs {
    bool simpleMode = false;
    bool developerMode = false;
    bool worldMode = false;     ///< change-field mode
    bool networkGame = false;
    bool mailGame = false;
    bool inProgress = false;    ///< a game is in progress
    bool userTurn = false;      ///< KVWCGame::IsUserTurn
    bool personActs = false;    ///< the game thread waits for a person's action or production phase
    bool actionPhase = false;   ///< the current phase is the action phase
    bool actionLock = false;    ///< an order is being carried out or targets are being marked
    bool autoMoveRunning = false;
    bool uiBusy = false;        ///< the computer or a modal sequence holds the game
    bool thinkWindow = false;   ///< the think-progress window exists
    bool uiWaitPending = false; ///< a question of the computer player awaits the windows
    bool stopRequested = false; ///< the person asked the computer to stop
    bool delegated = false;     ///< the person's turn is played by the computer
    bool productionAllowed = false;
    bool standingMovePending = false;
    bool canSave = false;       ///< a game is set up that a save can hold
    int briefingCount = 0;      ///< briefing pages of the running game
    bool ruleSupplyPhase = false; ///< rule option 7: supply is a phase of its own
    bool ruleSearchLayers = false; ///< rule options 3 and 4: the search display has layers
    bool ruleSupplyLines = false;  ///< rule option 38
    bool visualMapExists = false;
    int zoomIndex = 1;           ///< 0, 1, 2 for 16, 32, 48-pixel hexes
    bool visualMap = false;
    bool hexFrame = false;
    bool supplyLines = false;
    bool terrainLabels = false;
    bool victoryLabels = false;
    bool borderLines = false;
    int analysisMap = 0;        ///< 0 none, 1-26
    uint8_t searchMask = 0xff;  ///< bit 0 very high air, bits 1-5 high air ... undersea
    uint8_t troopMask = 0xff;
    /// Information windows open, by command id (IDM_TROOP_LIST, ...).
    std::vector<UINT> openWindows;
    /// Commands whose window or action the program does not have yet: greyed in every state.
    std::vector<UINT> notBuilt;
};

/// The commands whose window or action is not built yet (the one list to take a command off
/// once it is wired): their items are greyed and OnCommand ignores them.
const std::vector<UINT>& CommandsNotBuilt();
bool IsCommandBuilt(UINT id);
/// The production-type popup of the normal ﾌｧｲﾙ menu, which has no command of its own: its
/// position once the main window has taken the network and mail items off.
inline constexpr UINT kProductionTypePopupPosition = 11;

/// Reads the inputs from the running game.
KVWCMenuInputs ReadMenuInputs(const KVWCGame& game);

/// One item of a menu as it is to be shown.
struct KVWCMenuItem {
    UINT id = 0;          ///< 0 for a separator or a popup
    std::string text;     ///< empty for a separator
    bool enabled = true;
    bool checked = false;
    /// A popup's items; a popup has a text and id 0.
    std::vector<KVWCMenuItem> popup;
    bool IsSeparator() const { return id == 0 && text.empty(); }
};

/// Enabled and checked states of the fixed items of menus 0-3 (ﾌｧｲﾙ, 情報, 検索, ｳｨﾝﾄﾞｳ); the
/// items a menu does not have are ignored when applied.
struct KVWCItemState {
    UINT id;             ///< a command, or a position with byPosition
    bool enabled;
    bool checked;
    bool byPosition = false;
};
std::vector<KVWCItemState> FixedMenuStates(int index, const KVWCMenuInputs& in);
/// The text of the mode-switch item (40111).
const char* ModeChangeText(bool simpleMode);

/// The items of the rebuilt 表示 menu after its three zoom items, and the zoom items' states.
std::vector<KVWCMenuItem> BuildViewMenu(const KVWCMenuInputs& in);
std::vector<KVWCItemState> ZoomItemStates(const KVWCMenuInputs& in);
/// The items of the rebuilt ｹﾞｰﾑ menu.
std::vector<KVWCMenuItem> BuildGameMenu(const KVWCMenuInputs& in);

/// Checks of a layer popup (first item 40093 or 40094) by the mask bits.
std::vector<KVWCItemState> LayerPopupStates(UINT firstId, uint8_t mask);

/// Applies states to @p menu (by command or position); items it does not hold are left alone.
void ApplyItemStates(HMENU menu, const std::vector<KVWCItemState>& states);
/// Empties @p menu from position @p from on and appends @p items; the popups made are
/// appended to @p made so that their owner can destroy them once they are taken off again.
void ReplaceMenuItems(HMENU menu, int from, const std::vector<KVWCMenuItem>& items,
                      std::vector<HMENU>& made);
