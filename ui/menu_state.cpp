/// @file
/// The menus' states by the program's state.
#include "ui/menu_state.h"

#include <algorithm>

#include "data/rule_block.h"
#include "game/game.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "ui/run.h"

namespace {

// Looks a window up by the id of the menu command that opens it, so the same id serves as the key
// in openWindows and gives the item's check mark in FixedMenuStates. An empty list simply answers
// false.
bool IsOpen(const KVWCMenuInputs& in, UINT id)
{
    return std::find(in.openWindows.begin(), in.openWindows.end(), id) != in.openWindows.end();
}

/// The computer is thinking: its progress window is up and it asks the windows nothing.
bool Thinking(const KVWCMenuInputs& in)
{
    // The progress window alone does not count as thinking. While a question waits for the windows
    // the result is false even with that window up, so the list and info items of fixed menu 1
    // become usable again for the answer.
    return in.thinkWindow && !in.uiWaitPending;
}

// Makes a command item, enabled and unchecked unless told otherwise. The id must not be 0, because
// AppendItems takes an item with id 0 for a popup and would drop the command.
KVWCMenuItem Item(UINT id, const char* text, bool enabled = true, bool checked = false)
{
    KVWCMenuItem item;
    item.id = id;
    item.text = text;
    item.enabled = enabled;
    item.checked = checked;
    return item;
}

// A default item stands for the separator. AppendItems asks IsSeparator before it looks at the id,
// so the separator is not mistaken for a popup.
KVWCMenuItem Separator()
{
    return KVWCMenuItem{};
}

// Makes an item that holds further items and leaves its id at the default, which is how
// AppendItems tells it from a command. The list is taken by value and moved in, so callers can
// pass a temporary. An empty list is allowed and is used for greyed popups.
KVWCMenuItem Popup(const char* text, std::vector<KVWCMenuItem> items, bool enabled = true)
{
    KVWCMenuItem item;
    item.text = text;
    item.enabled = enabled;
    item.popup = std::move(items);
    return item;
}

/// The six layer items of a search or troop popup, very high air first, checked by mask bit.
std::vector<KVWCMenuItem> LayerItems(UINT veryHighId, UINT highId, uint8_t mask)
{
    static const char* const kNames[6] = {"超高空(&V)", "高空(&H)", "低空(&L)",
                                          "地上(&A)",   "海上(&S)", "海中(&U)"};
    std::vector<KVWCMenuItem> items;
    for (int bit = 0; bit < 6; ++bit) {
        // Bit 0 has an id of its own, while bits 1 to 5 run on from highId: bit 3, the ground
        // layer, gets highId + 2. A mask of 0x09 therefore checks the very high air and ground
        // items. LayerPopupStates uses the same mapping and must change together with this one.
        const UINT id = bit == 0 ? veryHighId : highId + static_cast<UINT>(bit - 1);
        items.push_back(Item(id, kNames[bit], true, (mask & (1u << bit)) != 0));
    }
    return items;
}

/// Greys what is not built yet, whatever the state says.
void GreyNotBuilt(const KVWCMenuInputs& in, std::vector<KVWCItemState>& states)
{
    for (KVWCItemState& state : states) {
        // An entry by position carries a menu position in its id, which must not be compared with
        // command ids: a small position could match one by accident.
        if (!state.byPosition && std::find(in.notBuilt.begin(), in.notBuilt.end(), state.id) !=
                                     in.notBuilt.end()) {
            state.enabled = false;
        }
    }
}

// Works on the item tree before it becomes a menu. Popups have id 0 and are not greyed themselves,
// but the recursion reaches the commands inside them. It only takes the enabled flag away, so it
// has to run after the states are decided.
void GreyNotBuilt(const KVWCMenuInputs& in, std::vector<KVWCMenuItem>& items)
{
    for (KVWCMenuItem& item : items) {
        if (item.id != 0 &&
            std::find(in.notBuilt.begin(), in.notBuilt.end(), item.id) != in.notBuilt.end()) {
            item.enabled = false;
        }
        GreyNotBuilt(in, item.popup);
    }
}

} // namespace

// The list is built once, on the first call, and handed out by reference for the life of the
// program. While it is empty, GreyNotBuilt changes nothing and IsCommandBuilt answers true for any
// id.
const std::vector<UINT>& CommandsNotBuilt()
{
    // One command a line: wiring a window or action takes its line off.
    static const std::vector<UINT> kNotBuilt = {
    };
    return kNotBuilt;
}

// Built means only that the id is not on the list, so an id that belongs to no menu also answers
// true.
bool IsCommandBuilt(UINT id)
{
    const std::vector<UINT>& notBuilt = CommandsNotBuilt();
    return std::find(notBuilt.begin(), notBuilt.end(), id) == notBuilt.end();
}

// Takes a snapshot of the game, from which the state and menu builders below decide without
// touching the game again. The order of the assignments matters, since later fields use inProgress
// and personActs. The fields thinkWindow, openWindows, visualMapExists and analysisMap are not
// assigned here, so a caller that needs them has to set them itself.
KVWCMenuInputs ReadMenuInputs(const KVWCGame& game)
{
    KVWCMenuInputs in;
    in.simpleMode = game.IsSimpleMode();
    in.developerMode = IsDeveloperMode();
    in.worldMode = game.IsWorldMode();
    in.networkGame = game.IsNetworkGame();
    in.inProgress = game.IsGameInProgress();
    in.mailGame = in.inProgress && game.IsMailGame();
    // The game thread holds the game: neither a person's phase nor a question of the computer
    // player waits for the windows (a computer turn, the steps between phases, an order).
    in.uiBusy = in.inProgress && game.GetGameThread() != nullptr && !game.IsGameThreadFinished() &&
                !game.IsUiPhaseWaitPending() && !game.IsUiWaitPending();
    in.autoMoveRunning = in.inProgress && game.autoRun != 0;
    in.userTurn = game.IsUserTurn();
    const KVWCGameProgress& progress = game.GetProgress();
    // A person acts only while the game thread waits in a phase for the windows and the turn is
    // not delegated. The lock and the pending standing moves below are derived from this, so both
    // are false at any other time.
    in.personActs = in.inProgress && game.IsUiPhaseWaitPending() && !game.IsTurnDelegated();
    in.actionPhase = progress.phase == PHASE_ACTION;
    in.actionLock = in.personActs && !game.IsInputAllowed();
    in.uiWaitPending = game.IsUiWaitPending();
    in.stopRequested = game.thinkInterrupt != 0;
    in.delegated = game.IsTurnDelegated();
    in.productionAllowed = in.inProgress && game.IsProductionAllowed();
    in.canSave = in.inProgress;
    in.standingMovePending = in.personActs && game.HasPendingOrderedMove();
    // Used as a flag despite its name: it is 0 or 1, and the orders item only asks whether it is
    // above 0.
    in.briefingCount = game.HasScenarioInfo() ? 1 : 0;
    in.ruleSupplyPhase = game.GetRuleOption(RULE_SUPPLY_PHASE) != 0;
    // The search popup needs both rules. With reconnaissance on but not layered there is nothing
    // to choose by layer, and BuildViewMenu shows the popup greyed and empty.
    in.ruleSearchLayers =
        game.GetRuleOption(RULE_RECON) != 0 && game.GetRuleOption(RULE_RECON_LAYERED) != 0;
    in.ruleSupplyLines = game.GetRuleOption(RULE_SUPPLY_LINE) != 0;
    in.zoomIndex = game.zoomLevel;
    in.visualMap = game.mapView.background != 0;
    in.hexFrame = game.mapView.overlay != 0;
    in.supplyLines = game.mapView.supplyLine != 0;
    in.borderLines = game.mapView.sideMarks != 0;
    in.terrainLabels = game.settings.mapOnLabel != 0;
    in.victoryLabels = game.settings.mapOnWinLabel != 0;
    in.searchMask = game.layerMasks[0];
    in.troopMask = game.layerMasks[1];
    in.notBuilt = CommandsNotBuilt();
    return in;
}

// The text names the mode the command leads to, not the current one: in simple mode it offers the
// switch to normal mode.
const char* ModeChangeText(bool simpleMode)
{
    return simpleMode ? "通常ﾓｰﾄﾞへの切り替え(&K)" : "ｼﾝﾌﾟﾙﾓｰﾄﾞへの切り替え(&K)";
}

// Gives the states for the fixed menu at position index, each as id, enabled, checked and
// optionally by position. An index without a case, such as 4 or 5, gives an empty list, with which
// ApplyItemStates changes nothing.
std::vector<KVWCItemState> FixedMenuStates(int index, const KVWCMenuInputs& in)
{
    std::vector<KVWCItemState> states;
    switch (index) {
    case 0: {
        // A running mail game greys the whole list below and leaves only the exit to depend on
        // uiBusy. The settings item gets no entry here, so ApplyItemStates leaves it as it was.
        if (in.mailGame && in.inProgress) {
            for (UINT id : {IDM_NEW_GAME, IDM_RESUME_GAME, IDM_END_GAME, IDM_SAVE_AS, IDM_SAVE,
                            IDM_NETWORK_GAME, IDM_RULE_CREATE, IDM_COMPOSITION_RATIO,
                            IDM_MY_TROOPS, IDM_MODE_CHANGE}) {
                states.push_back({id, false, false});
            }
            if (!in.simpleMode) {
                // The popup has no command id, so the last value marks the entry as a position.
                // Simple mode gets no entry, which keeps the state from landing on another item at
                // that position.
                states.push_back({kProductionTypePopupPosition, false, false, true});
            }
            states.push_back({IDM_EXIT, !in.uiBusy, false});
            break;
        }
        // A game starts or resumes whenever the person is free to leave the current one; it is
        // saved whenever the person may act in it.
        const bool mayStart = !in.uiBusy && !in.networkGame && !in.worldMode &&
                              (!in.inProgress || in.userTurn);
        states.push_back({IDM_NEW_GAME, mayStart, false});
        states.push_back({IDM_RESUME_GAME, mayStart, false});
        // Unlike starting a game, saving does not ask about network or world mode; it needs a
        // running game, the user's turn and an idle game thread.
        const bool maySave = in.canSave && in.userTurn && !in.uiBusy;
        states.push_back({IDM_SAVE, maySave, false});
        states.push_back({IDM_SAVE_AS, maySave, false});
        // The preset editors change only the presets, never the game that runs.
        states.push_back({IDM_RULE_CREATE, !in.uiBusy, false});
        states.push_back({IDM_COMPOSITION_RATIO, !in.uiBusy, false});
        if (!in.simpleMode) {
            // The production types, like the presets, are files of their own.
            states.push_back({kProductionTypePopupPosition, !in.uiBusy, false, true});
        }
        states.push_back({IDM_SETTINGS, true, false});
        states.push_back({IDM_END_GAME, in.userTurn, false});
        states.push_back({IDM_MY_TROOPS, !in.inProgress, false});
        states.push_back({IDM_MODE_CHANGE, !in.inProgress, false});
        states.push_back({IDM_EXIT, !in.uiBusy, false});
        break;
    }
    case 1: {
        // These reference windows do not need a game, so only a thinking computer greys them. The
        // windows listed after them show the running game and need one as well.
        for (UINT id : {IDM_WEAPON_LIST, IDM_TERRAIN_INFO, IDM_TERRAIN_MOVE_TABLE,
                        IDM_TERRAIN_AVOID_TABLE, IDM_TRANSPORT_TERRAIN}) {
            states.push_back({id, !Thinking(in), IsOpen(in, id)});
        }
        const bool windowsOn = in.inProgress && !Thinking(in);
        std::vector<UINT> items = {IDM_TROOP_LIST, IDM_DESTROYED_TROOPS, IDM_COUNTRY_INFO,
                                   IDM_CONDITION_INFO, IDM_HISTORY, IDM_BATTLE_RESULTS,
                                   IDM_RULE_INFO};
        if (!in.simpleMode) {
            items.push_back(IDM_VICTORY_CONDITIONS);
        }
        for (UINT id : items) {
            states.push_back({id, windowsOn, IsOpen(in, id)});
        }
        states.push_back({IDM_ORDERS, windowsOn && in.briefingCount > 0, false});
        break;
    }
    case 2: {
        const bool acts = in.inProgress && in.personActs;
        states.push_back({IDM_NEXT_TROOP, acts, false});
        states.push_back({IDM_NEXT_BUILDING, acts, false});
        break;
    }
    case 3:
        // The check mark also requires a running game, so a window id still listed as open shows
        // no mark once the game is gone.
        states.push_back({IDM_TOOL_WINDOW, in.inProgress, in.inProgress && IsOpen(in, IDM_TOOL_WINDOW)});
        states.push_back({IDM_AUTO_MOVE_WINDOW, in.inProgress && in.personActs,
                          in.inProgress && IsOpen(in, IDM_AUTO_MOVE_WINDOW)});
        states.push_back({IDM_CHAT, false, false});
        break;
    case 6:
        for (UINT id : {IDM_HELP, IDM_SCENARIO_HELP, IDM_WEB_PAGE, IDM_VERSION_INFO}) {
            states.push_back({id, true, false});
        }
        break;
    default:
        break;
    }
    // Runs last, so that no case above can enable a command that is on the list again.
    GreyNotBuilt(in, states);
    return states;
}

// At most one zoom item is checked, and none when zoomIndex lies outside 0 to 2. The mark does not
// depend on a running game; only the enabled flag does.
std::vector<KVWCItemState> ZoomItemStates(const KVWCMenuInputs& in)
{
    return {{IDM_ZOOM_WIDE, in.inProgress, in.zoomIndex == 0},
            {IDM_ZOOM_MEDIUM, in.inProgress, in.zoomIndex == 1},
            {IDM_ZOOM_CLOSE, in.inProgress, in.zoomIndex == 2}};
}

// Builds the items anew from the inputs. What the state forbids is greyed, while what simple mode
// does not offer, the visual map and the supply lines, is left out, so item positions differ
// between the modes.
std::vector<KVWCMenuItem> BuildViewMenu(const KVWCMenuInputs& in)
{
    std::vector<KVWCMenuItem> items;
    if (in.inProgress && in.ruleSearchLayers) {
        items.push_back(Popup("索敵(&V)", LayerItems(IDM_SEARCH_VERY_HIGH_AIR,
                                                      IDM_SEARCH_HIGH_AIR, in.searchMask)));
    } else {
        items.push_back(Popup("索敵(&V)", {}, false));
    }
    if (in.inProgress) {
        items.push_back(
            Popup("部隊(&T)", LayerItems(IDM_TROOPS_VERY_HIGH_AIR, IDM_TROOPS_HIGH_AIR, in.troopMask)));
    } else {
        items.push_back(Popup("部隊(&T)", {}, false));
    }
    items.push_back(Separator());
    if (!in.simpleMode) {
        items.push_back(Item(IDM_VISUAL_MAP, "ﾋﾞｼﾞｭｱﾙﾏｯﾌﾟ(&J)", in.inProgress && in.visualMapExists,
                             in.visualMap));
    }
    items.push_back(Item(IDM_HEX_FRAME, "ﾍｯｸｽ枠(&F)", in.inProgress, in.hexFrame));
    if (!in.simpleMode) {
        items.push_back(Item(IDM_SUPPLY_LINES, "補給線(&H)", in.inProgress && in.ruleSupplyLines,
                             in.supplyLines));
    }
    items.push_back(Item(IDM_BORDER_LINES, "国境線表示(&B)", in.inProgress, in.borderLines));
    items.push_back(Separator());
    items.push_back(Item(IDM_TERRAIN_LABELS, "地形ﾗﾍﾞﾙ(&P)", in.inProgress, in.terrainLabels));
    items.push_back(Item(IDM_VICTORY_LABELS, "勝敗条件ﾗﾍﾞﾙ(&W)", in.inProgress, in.victoryLabels));
    if (in.developerMode && in.inProgress) {
        std::vector<KVWCMenuItem> maps;
        // Each analysis item has the id 41000 plus its map number, and the current map is checked
        // by that difference. Number 0 means no analysis map.
        maps.push_back(Item(41000, "なし", true, in.analysisMap == 0));
        std::vector<KVWCMenuItem> sight;
        static const char* const kLayers[6] = {"超高空", "高空", "低空", "地上", "海上", "海中"};
        // Makes six consecutive ids from first: 41008 gives 41008 to 41013, which are maps 8 to
        // 13. The blocks and the single items fill 41000 to 41026 without overlap, so a new map
        // has to go after 26 or the numbers of the others shift.
        auto layers = [&](UINT first) {
            std::vector<KVWCMenuItem> out;
            for (int i = 0; i < 6; ++i) {
                out.push_back(Item(first + i, kLayers[i], true,
                                   in.analysisMap == static_cast<int>(first + i - 41000)));
            }
            return out;
        };
        maps.push_back(Popup("索敵率", layers(41001)));
        maps.push_back(Item(41007, "占領率", true, in.analysisMap == 7));
        maps.push_back(Popup("自陣営戦力", layers(41008)));
        maps.push_back(Popup("同盟陣営戦力", layers(41014)));
        maps.push_back(Popup("敵陣営戦力", layers(41020)));
        maps.push_back(Item(41026, "大陸マップ", true, in.analysisMap == 26));
        items.push_back(Popup("分析マップ", std::move(maps)));
    }
    return items;
}

// The branches are tried in order of precedence: a person acting, a stopped computer player, a
// delegated turn, a thinking computer, and last a single greyed item so that the menu is not
// empty. Because delegation is tested before the progress window, a delegated turn offers its undo
// instead of the stop command.
std::vector<KVWCMenuItem> BuildGameMenu(const KVWCMenuInputs& in)
{
    std::vector<KVWCMenuItem> items;
    // Developer mode allows the player change even in network and world games.
    const bool playerChange = in.developerMode || (!in.networkGame && !in.worldMode);
    if (in.inProgress && in.personActs) {
        if (!in.ruleSupplyPhase) {
            items.push_back(
                Item(IDM_SUPPLY_ALL, "全補給(&A)", in.actionPhase && !in.actionLock));
        }
        if (in.standingMovePending) {
            items.push_back(Item(IDM_RUN_AUTO_MOVE, "ｵｰﾄ移動実行(&M)"));
        }
        // Remembers where the items that the lock greys as a group begin. With both the supply and
        // the auto-move item present this is 2, so those two keep their own states; with neither
        // present it is 0 and the whole menu is greyed.
        const size_t locked = items.size();
        if (in.actionPhase) {
            items.push_back(Item(IDM_DELEGATE_TURN, "ﾀｰﾝ委任(&P)\tF4"));
            items.push_back(Separator());
            // The command stays the same and only its text changes: it speaks of ending the phase
            // when production is allowed, and otherwise of ending the turn. The text after the tab
            // is only the shortcut shown at the right edge.
            items.push_back(Item(IDM_END_ACTION_PHASE, in.productionAllowed
                                                           ? "行動ﾌｪｲｽﾞ終了(&E)\tF12"
                                                           : "ﾀｰﾝ終了(&E)\tF12"));
        } else {
            items.push_back(Separator());
            items.push_back(Item(IDM_END_TURN, "ﾀｰﾝ終了(&E)\tF12"));
        }
        if (playerChange) {
            items.push_back(Separator());
            items.push_back(Item(IDM_PLAYER_CHANGE, "ﾌﾟﾚｲﾔｰ変更(&C)"));
        }
        items.push_back(Separator());
        items.push_back(Item(IDM_SURRENDER, "降伏(&S)"));
        if (in.actionLock || in.autoMoveRunning) {
            // The loop also clears the flag of separators, which has no effect because AppendItems
            // adds them without a state.
            for (size_t i = locked; i < items.size(); ++i) {
                items[i].enabled = false;
            }
        }
    } else if (in.uiWaitPending && in.stopRequested) {
        // While the computer player is stopped, the usual commands stay visible but greyed. Only
        // resuming and, where allowed, changing the player can be chosen.
        if (!in.ruleSupplyPhase) {
            items.push_back(Item(IDM_SUPPLY_ALL, "全補給(&A)", false));
        }
        if (in.standingMovePending) {
            items.push_back(Item(IDM_RUN_AUTO_MOVE, "ｵｰﾄ移動実行(&M)", false));
        }
        items.push_back(Item(IDM_END_TURN, "ﾀｰﾝ終了(&E)\tF12", false));
        items.push_back(Separator());
        items.push_back(Item(IDM_RESUME, "再開(&R)"));
        if (playerChange) {
            items.push_back(Item(IDM_PLAYER_CHANGE, "ﾌﾟﾚｲﾔｰ変更(&C)"));
        }
        items.push_back(Separator());
        items.push_back(Item(IDM_SURRENDER, "降伏(&S)", false));
    } else if (in.delegated) {
        items.push_back(Item(IDM_UNDO_DELEGATION, "委任解除(&P)", !in.uiBusy));
    } else if (in.thinkWindow) {
        items.push_back(Item(IDM_STOP, "停止(&P)"));
    } else {
        items.push_back(Item(IDM_END_TURN, "ﾀｰﾝ終了(&E)\tF12", false));
    }
    GreyNotBuilt(in, items);
    return items;
}

// The counterpart of LayerItems for a popup that already exists: it gives states instead of new
// items. Any firstId other than the troop popup's is taken as the search popup's, which decides
// where the ids of bits 1 to 5 start. A mask of 0x21 checks the first and the last item.
std::vector<KVWCItemState> LayerPopupStates(UINT firstId, uint8_t mask)
{
    const UINT high = firstId == IDM_TROOPS_VERY_HIGH_AIR ? IDM_TROOPS_HIGH_AIR : IDM_SEARCH_HIGH_AIR;
    std::vector<KVWCItemState> states;
    for (int bit = 0; bit < 6; ++bit) {
        const UINT id = bit == 0 ? firstId : high + static_cast<UINT>(bit - 1);
        states.push_back({id, true, (mask & (1u << bit)) != 0});
    }
    return states;
}

void ApplyItemStates(HMENU menu, const std::vector<KVWCItemState>& states)
{
    for (const KVWCItemState& state : states) {
        const UINT by = state.byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
        // A position may not exist in the menu given. GetMenuItemCount answers -1 for an invalid
        // menu, so the signed comparison skips the entry in that case too.
        if (state.byPosition && static_cast<int>(state.id) >= GetMenuItemCount(menu)) {
            continue;
        }
        // Both flags are written each time, set or cleared, so nothing remains from the last time
        // the menu was opened. A command id that the menu does not hold is ignored by both calls.
        EnableMenuItem(menu, state.id, by | (state.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, state.id, by | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

namespace {

/// Appends @p items; the popups made at this level go to @p made (null below the top: a popup
/// is destroyed with the one that holds it).
void AppendItems(HMENU menu, const std::vector<KVWCMenuItem>& items, std::vector<HMENU>* made)
{
    for (const KVWCMenuItem& item : items) {
        if (item.IsSeparator()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = (item.enabled ? MF_ENABLED : MF_GRAYED) |
                           (item.checked ? MF_CHECKED : MF_UNCHECKED);
        if (item.id == 0) {
            HMENU popup = CreatePopupMenu();
            if (made != nullptr) {
                made->push_back(popup);
            }
            // Passing null keeps nested popups out of the list. DestroyMenu also destroys
            // submenus, so a nested popup listed there would be destroyed a second time by the
            // owner.
            AppendItems(popup, item.popup, nullptr);
            // With MF_POPUP the id argument carries the handle of the submenu, hence the cast.
            AppendMenuA(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(popup),
                        item.text.c_str());
        } else {
            AppendMenuA(menu, MF_STRING | state, item.id, item.text.c_str());
        }
    }
}

} // namespace

// Keeps the first from items and replaces the rest; 0 replaces the whole menu, and a value at or
// past the end only appends. New top-level popups are added to made without clearing it, so
// handles from earlier calls stay there until the owner destroys them.
void ReplaceMenuItems(HMENU menu, int from, const std::vector<KVWCMenuItem>& items,
                      std::vector<HMENU>& made)
{
    // Popups are removed, not destroyed: the ones the menu was loaded with stay with the
    // resource's menu, the ones made here are destroyed by their owner after the menu loop.
    while (GetMenuItemCount(menu) > from) {
        // Each removal moves the following items up, so the same position is removed again and
        // again: with five items and from 2, three removals leave the first two.
        RemoveMenu(menu, static_cast<UINT>(from), MF_BYPOSITION);
    }
    AppendItems(menu, items, &made);
}
