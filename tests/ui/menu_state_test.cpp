// The menus' states in each mode and phase of the program: which items of ﾌｧｲﾙ, 情報, 検索 and
// ｳｨﾝﾄﾞｳ are enabled and checked, and which items the rebuilt ｹﾞｰﾑ and 表示 menus hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "ui/menu_state.h"

namespace {

/// The program's states, from the start screen to a stopped computer turn.
enum class State {
    StartScreen,
    ActionPhase,
    ActionPhaseNoProduction,
    ActionLocked,
    ProductionPhase,
    ComputerThinking,
    StoppedComputer,
    Delegated,
    MailGame,
};

KVWCMenuInputs InputsOf(State state)
{
    KVWCMenuInputs in;
    if (state == State::StartScreen) {
        return in;
    }
    in.inProgress = true;
    in.canSave = true;
    in.productionAllowed = true;
    in.briefingCount = 1;
    switch (state) {
    case State::ActionPhase:
    case State::ActionPhaseNoProduction:
    case State::ActionLocked:
        in.userTurn = state != State::ActionLocked;
        in.personActs = true;
        in.actionPhase = true;
        in.actionLock = state == State::ActionLocked;
        in.productionAllowed = state != State::ActionPhaseNoProduction;
        break;
    case State::ProductionPhase:
        in.userTurn = true;
        in.personActs = true;
        break;
    case State::ComputerThinking:
        in.thinkWindow = true;
        break;
    case State::StoppedComputer:
        in.thinkWindow = true;
        in.uiWaitPending = true;
        in.stopRequested = true;
        in.userTurn = true;
        break;
    case State::Delegated:
        in.delegated = true;
        in.thinkWindow = true;
        break;
    case State::MailGame:
        in.mailGame = true;
        in.userTurn = true;
        in.personActs = true;
        in.actionPhase = true;
        break;
    default:
        break;
    }
    return in;
}

std::map<UINT, bool> EnabledOf(int index, const KVWCMenuInputs& in)
{
    std::map<UINT, bool> enabled;
    for (const KVWCItemState& state : FixedMenuStates(index, in)) {
        enabled[state.id] = state.enabled;
    }
    return enabled;
}

/// The ids of a rebuilt menu, 0 for a separator, with a '-' before those greyed.
std::string Layout(const std::vector<KVWCMenuItem>& items)
{
    std::string text;
    for (const KVWCMenuItem& item : items) {
        if (!text.empty()) {
            text += ' ';
        }
        if (!item.enabled) {
            text += '-';
        }
        text += item.IsSeparator() ? std::string("|") : item.id == 0 ? item.text : std::to_string(item.id);
    }
    return text;
}

struct FileRow {
    State state;
    bool newGame, resume, save, endGame, myTroops, exit;
};

TEST(MenuState, FileMenuByState)
{
    const FileRow rows[] = {
        // On the start screen a saved game can be resumed; nothing can be saved.
        {State::StartScreen, true, true, false, false, true, true},
        // While the person acts, the game can be saved and left; the file of a new one chosen.
        {State::ActionPhase, true, true, true, true, false, true},
        {State::ProductionPhase, true, true, true, true, false, true},
        // An order under way: nothing of the file menu but the exit.
        {State::ActionLocked, false, false, false, false, false, true},
        // The computer plays: the game is not saved under its feet.
        {State::ComputerThinking, false, false, false, false, false, true},
        {State::MailGame, false, false, false, false, false, true},
    };
    for (const FileRow& row : rows) {
        auto enabled = EnabledOf(0, InputsOf(row.state));
        SCOPED_TRACE(static_cast<int>(row.state));
        EXPECT_EQ(enabled[IDM_NEW_GAME], row.newGame);
        EXPECT_EQ(enabled[IDM_RESUME_GAME], row.resume);
        EXPECT_EQ(enabled[IDM_SAVE], row.save);
        EXPECT_EQ(enabled[IDM_SAVE_AS], row.save);
        EXPECT_EQ(enabled[IDM_END_GAME], row.endGame);
        EXPECT_EQ(enabled[IDM_MY_TROOPS], row.myTroops);
        EXPECT_EQ(enabled[IDM_MODE_CHANGE], row.myTroops);
        EXPECT_EQ(enabled[IDM_EXIT], row.exit);
        // The preset editors change the presets only: offered unless a mail game runs.
        EXPECT_EQ(enabled[IDM_RULE_CREATE], row.state != State::MailGame);
        EXPECT_EQ(enabled[IDM_COMPOSITION_RATIO], row.state != State::MailGame);
    }
}

TEST(MenuState, ABusyGameGreysTheExitAndTheChangeFieldModeTheStart)
{
    KVWCMenuInputs in = InputsOf(State::ActionPhase);
    in.uiBusy = true;
    EXPECT_FALSE(EnabledOf(0, in)[IDM_EXIT]);
    EXPECT_FALSE(EnabledOf(0, in)[IDM_SAVE]);
    in = InputsOf(State::StartScreen);
    in.worldMode = true;
    EXPECT_FALSE(EnabledOf(0, in)[IDM_NEW_GAME]);
    EXPECT_STREQ(ModeChangeText(false), "ｼﾝﾌﾟﾙﾓｰﾄﾞへの切り替え(&K)");
    EXPECT_STREQ(ModeChangeText(true), "通常ﾓｰﾄﾞへの切り替え(&K)");
}

TEST(MenuState, InformationSearchAndWindowMenusByState)
{
    struct Row {
        State state;
        bool tables, windows, orders, search, tool, autoMove;
    };
    const Row rows[] = {
        {State::StartScreen, true, false, false, false, false, false},
        {State::ActionPhase, true, true, true, true, true, true},
        {State::ComputerThinking, false, false, false, false, true, false},
        {State::StoppedComputer, true, true, true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        const KVWCMenuInputs in = InputsOf(row.state);
        auto info = EnabledOf(1, in);
        EXPECT_EQ(info[IDM_WEAPON_LIST], row.tables);
        EXPECT_EQ(info[IDM_TERRAIN_AVOID_TABLE], row.tables);
        EXPECT_EQ(info[IDM_TROOP_LIST], row.windows);
        EXPECT_EQ(info[IDM_VICTORY_CONDITIONS], row.windows);
        EXPECT_EQ(info[IDM_ORDERS], row.orders);
        auto search = EnabledOf(2, in);
        EXPECT_EQ(search[IDM_NEXT_TROOP], row.search);
        EXPECT_EQ(search[IDM_NEXT_BUILDING], row.search);
        auto window = EnabledOf(3, in);
        EXPECT_EQ(window[IDM_TOOL_WINDOW], row.tool);
        EXPECT_EQ(window[IDM_AUTO_MOVE_WINDOW], row.autoMove);
        EXPECT_FALSE(window[IDM_CHAT]);
    }
    // The simple mode has no victory conditions item to set; an open window is checked.
    KVWCMenuInputs in = InputsOf(State::ActionPhase);
    in.simpleMode = true;
    in.openWindows = {IDM_TROOP_LIST};
    bool victory = false;
    for (const KVWCItemState& state : FixedMenuStates(1, in)) {
        victory = victory || state.id == IDM_VICTORY_CONDITIONS;
        if (state.id == IDM_TROOP_LIST) {
            EXPECT_TRUE(state.checked);
        } else if (state.id == IDM_COUNTRY_INFO) {
            EXPECT_FALSE(state.checked);
        }
    }
    EXPECT_FALSE(victory);
    // A game without a briefing has no orders to show.
    in.briefingCount = 0;
    EXPECT_FALSE(EnabledOf(1, in)[IDM_ORDERS]);
}

TEST(MenuState, GameMenuByModeAndPhase)
{
    struct Row {
        State state;
        const char* layout;
    };
    const Row rows[] = {
        {State::StartScreen, "-40019"},
        {State::ActionPhase, "40031 40063 | 40018 | 40043 | 40044"},
        {State::ActionPhaseNoProduction, "40031 40063 | 40018 | 40043 | 40044"},
        {State::ActionLocked, "-40031 -40063 -| -40018 -| -40043 -| -40044"},
        {State::ProductionPhase, "-40031 | 40019 | 40043 | 40044"},
        {State::ComputerThinking, "40056"},
        {State::StoppedComputer, "-40031 -40019 | 40042 40043 | -40044"},
        {State::Delegated, "40064"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Layout(BuildGameMenu(InputsOf(row.state))), row.layout)
            << static_cast<int>(row.state);
    }
    // The end item of the action phase says what it ends.
    const auto action = BuildGameMenu(InputsOf(State::ActionPhase));
    EXPECT_EQ(action[3].text, "行動ﾌｪｲｽﾞ終了(&E)\tF12");
    const auto noProduction = BuildGameMenu(InputsOf(State::ActionPhaseNoProduction));
    EXPECT_EQ(noProduction[3].text, "ﾀｰﾝ終了(&E)\tF12");

    // The supply item goes with a supply phase of its own; a standing move adds its item; the
    // change of players is not offered in the change-field mode.
    KVWCMenuInputs in = InputsOf(State::ActionPhase);
    in.ruleSupplyPhase = true;
    in.standingMovePending = true;
    in.worldMode = true;
    EXPECT_EQ(Layout(BuildGameMenu(in)), "40074 40063 | 40018 | 40044");
    in.developerMode = true;
    EXPECT_EQ(Layout(BuildGameMenu(in)), "40074 40063 | 40018 | 40043 | 40044");
    in.autoMoveRunning = true;
    EXPECT_EQ(Layout(BuildGameMenu(in)), "40074 -40063 -| -40018 -| -40043 -| -40044");
}

TEST(MenuState, ViewMenuByModeAndGame)
{
    EXPECT_EQ(Layout(BuildViewMenu(InputsOf(State::StartScreen))),
              "-索敵(&V) -部隊(&T) | -40114 -40010 -40073 -40110 | -40070 -40071");
    for (const KVWCItemState& zoom : ZoomItemStates(InputsOf(State::StartScreen))) {
        EXPECT_FALSE(zoom.enabled);
    }
    KVWCMenuInputs in = InputsOf(State::ActionPhase);
    in.zoomIndex = 2;
    in.ruleSearchLayers = true;
    in.ruleSupplyLines = true;
    in.visualMapExists = true;
    in.hexFrame = true;
    const auto items = BuildViewMenu(in);
    EXPECT_EQ(Layout(items), "索敵(&V) 部隊(&T) | 40114 40010 40073 40110 | 40070 40071");
    ASSERT_EQ(items[0].popup.size(), 6u);
    EXPECT_EQ(items[0].popup[0].id, static_cast<UINT>(IDM_SEARCH_VERY_HIGH_AIR));
    EXPECT_EQ(items[0].popup[5].id, static_cast<UINT>(IDM_SEARCH_UNDERSEA));
    EXPECT_TRUE(items[4].checked) << "the hex frame is on";
    for (const KVWCItemState& zoom : ZoomItemStates(in)) {
        EXPECT_TRUE(zoom.enabled);
        EXPECT_EQ(zoom.checked, zoom.id == static_cast<UINT>(IDM_ZOOM_CLOSE));
    }
    // Simple mode: no visual map and no supply lines; developer mode: the analysis maps.
    in.simpleMode = true;
    in.developerMode = true;
    in.analysisMap = 7;
    const auto simple = BuildViewMenu(in);
    EXPECT_EQ(Layout(simple), "索敵(&V) 部隊(&T) | 40010 40110 | 40070 40071 分析マップ");
    const auto& analysis = simple.back().popup;
    ASSERT_EQ(analysis.size(), 7u);
    EXPECT_EQ(analysis[2].id, 41007u);
    EXPECT_TRUE(analysis[2].checked);
    EXPECT_EQ(analysis[6].id, 41026u);
}

/// The state of the production-type popup, the item at position 11 of ﾌｧｲﾙ, or -1 without one.
int ProductionTypePopup(const KVWCMenuInputs& in)
{
    for (const KVWCItemState& state : FixedMenuStates(0, in)) {
        if (state.byPosition) {
            EXPECT_EQ(state.id, 11u);
            return state.enabled ? 1 : 0;
        }
    }
    return -1;
}

TEST(MenuState, TheProductionTypePopupIsGreyedByItsPosition)
{
    EXPECT_EQ(ProductionTypePopup(InputsOf(State::StartScreen)), 1);
    EXPECT_EQ(ProductionTypePopup(InputsOf(State::ActionPhase)), 1);
    EXPECT_EQ(ProductionTypePopup(InputsOf(State::MailGame)), 0);
    KVWCMenuInputs in = InputsOf(State::ComputerThinking);
    in.uiBusy = true;
    EXPECT_EQ(ProductionTypePopup(in), 0);
    // The simple menu has no such popup: its position 11 is another item.
    in = InputsOf(State::StartScreen);
    in.simpleMode = true;
    EXPECT_EQ(ProductionTypePopup(in), -1);
}

TEST(MenuState, CommandsNotBuiltAreGreyedInEveryState)
{
    // Every item the menus show for these commands is greyed, whatever the state allows.
    const std::vector<UINT> notBuilt = {IDM_NEXT_TROOP, IDM_SETTINGS, IDM_PLAYER_CHANGE,
                                        IDM_VERSION_INFO, IDM_WEB_PAGE, IDM_TROOP_LIST};
    for (State state : {State::StartScreen, State::ActionPhase, State::ProductionPhase,
                        State::StoppedComputer}) {
        SCOPED_TRACE(static_cast<int>(state));
        KVWCMenuInputs in = InputsOf(state);
        in.developerMode = true;
        auto shown = [&] {
            std::map<UINT, bool> enabled;
            for (int index : {0, 1, 2, 3, 6}) {
                for (const KVWCItemState& item : FixedMenuStates(index, in)) {
                    if (!item.byPosition) {
                        enabled[item.id] = item.enabled;
                    }
                }
            }
            for (const KVWCMenuItem& item : BuildGameMenu(in)) {
                enabled[item.id] = item.enabled;
            }
            return enabled;
        };
        const std::map<UINT, bool> before = shown();
        in.notBuilt = notBuilt;
        const std::map<UINT, bool> greyed = shown();
        for (const auto& [id, enabled] : greyed) {
            const bool listed = std::find(notBuilt.begin(), notBuilt.end(), id) != notBuilt.end();
            EXPECT_EQ(enabled, listed ? false : before.at(id)) << id;
        }
    }
    // The help pages are always offered; the program's list greys what it lacks.
    const auto help = EnabledOf(6, InputsOf(State::StartScreen));
    EXPECT_TRUE(help.at(IDM_HELP));
    EXPECT_TRUE(help.at(IDM_SCENARIO_HELP));
    EXPECT_TRUE(IsCommandBuilt(IDM_HELP));
    EXPECT_TRUE(IsCommandBuilt(IDM_SCENARIO_HELP));
}

TEST(MenuState, LayerPopupsAreCheckedByTheirMaskBits)
{
    const auto states = LayerPopupStates(IDM_TROOPS_VERY_HIGH_AIR, 0x05);
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0].id, static_cast<UINT>(IDM_TROOPS_VERY_HIGH_AIR));
    EXPECT_TRUE(states[0].checked);
    EXPECT_EQ(states[2].id, static_cast<UINT>(IDM_TROOPS_LOW_AIR));
    EXPECT_TRUE(states[2].checked);
    EXPECT_FALSE(states[1].checked);
    EXPECT_EQ(LayerPopupStates(IDM_SEARCH_VERY_HIGH_AIR, 0)[5].id,
              static_cast<UINT>(IDM_SEARCH_UNDERSEA));
}

} // namespace
