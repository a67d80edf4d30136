// The camp and turn windows' rules: the camp information's states, hidden figures and anthem
// cells, the battle results' figures, the change-player choices, the tool window's phase
// buttons and shape, and the destroyed-troop list's rows and header clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/game_fixture.h"
#include "windows/change_player_dialog.h"
#include "windows/country_info_window.h"
#include "windows/destroyed_troop_window.h"
#include "windows/senka_info_window.h"
#include "windows/tool_window.h"

namespace {

TEST(CampInformation, StatesByResultFlagAndStatus)
{
    struct Case {
        bool inGame;
        int status;
        const char* text;
        bool grey;
    };
    const Case cases[] = {
        {true, 0, "健　　在", false},  {true, 100, "健　　在", false},
        {true, 1, "勝　　利", false},  {true, 99, "勝　　利", false},
        {true, 111, "敗　　北", true}, {false, 100, "滅　　亡", true},
        {false, 0, "滅　　亡", true},  {false, 112, "敗　　北", true},
    };
    for (const Case& c : cases) {
        const KVWCCampStateText state = CampStateText(c.inGame, c.status);
        EXPECT_STREQ(state.text, c.text) << c.inGame << " " << c.status;
        EXPECT_EQ(state.grey, c.grey) << c.inGame << " " << c.status;
    }
}

TEST(CampInformation, HiddenFiguresKeepOnlyTheLimits)
{
    const KVWCCampFigures shown = FormatCampFigures(true, 1234, 300000, 56, 7, 12, 150);
    EXPECT_STREQ(shown.funds, "    1234/300000  ");
    EXPECT_STREQ(shown.income, "       56");
    EXPECT_STREQ(shown.buildings, "        7");
    EXPECT_STREQ(shown.troops, "  12/150 ");
    const KVWCCampFigures hidden = FormatCampFigures(false, 1234, 300000, 56, 7, 12, 150);
    EXPECT_STREQ(hidden.funds, "????????/300000  ");
    EXPECT_STREQ(hidden.income, "?????????");
    EXPECT_STREQ(hidden.buildings, "?????????");
    EXPECT_STREQ(hidden.troops, "????/150 ");
}

TEST(CampInformation, AnthemCellsByColumnAndBlock)
{
    struct Case {
        int x, y;
        bool simple;
        int camp;
    };
    const Case cases[] = {
        {107, 193, false, 0},       {107 + 121, 193 + 18, false, 0}, // the cell's far corner
        {107 + 122, 193, false, -1},                                  // the gap between columns
        {107, 193 + 19, false, -1},                                   // below the cell
        {107 + 124 * 3, 193, false, 3}, {107 + 124 * 4, 193, false, -1},
        {107 + 124, 193 + 257, false, 5}, {107 + 124, 193 + 236, true, 5},
        {107, 193 + 257 * 2, false, -1}, {106, 193, false, -1}, {107, 192, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnthemCellAt(c.x, c.y, c.simple), c.camp) << c.x << "," << c.y;
    }
}

TEST(BattleResults, FiguresAreClampedToNineDigits)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "        0"},        {42, "       42"},         {-1, "--------"},
        {999999999, "999999999"}, {1000000000, "999999999"}, {5000000000LL, "999999999"},
    };
    for (const auto& [value, text] : cases) {
        char out[16];
        FormatSenkaValue(value, out);
        EXPECT_STREQ(out, text) << value;
    }
}

class BattleResultsTest : public wgtest::GameTest {};

TEST_F(BattleResultsTest, TheFiguresOfTheViewingCamp)
{
    SetCamp(0, PARTICIPATION_PERSON, 0x03);
    SetCamp(1, PARTICIPATION_COMPUTER, 0x03);
    SetCamp(2, PARTICIPATION_COMPUTER);
    Game().GetMapInfo().turnLimit = 30;
    Game().GetProgress().turn = 30;
    KVWCCamp& camp = Game().GetCamp(0);
    const int64_t received = 5000;
    std::memcpy(camp.statistics, &received, sizeof received);
    camp.totalSpent = 7000;
    camp.membersLost = 4;
    Game().GetTurnStats().resize(2);
    Game().GetTurnStats()[0].values[0][2] = 3;
    Game().GetTurnStats()[1].values[0][2] = 6;
    for (int owner : {1, 2, 3, 0}) { // camp 0, its ally camp 1, camp 2 and nobody
        KVWCBuilding building{};
        building.owner = static_cast<uint8_t>(owner);
        Game().GetBuildings().push_back(building);
    }
    const KVWCSenkaFigures f = CollectSenkaFigures(Game(), 0);
    const int64_t expected[12] = {30, 30, 0, 5000, 7000, -2000, 9, 4, 5, 4, 2, 2};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(f.values[i], expected[i]) << "row " << i;
    }
}

TEST(ChangePlayer, EachCampOffersWhatItMayBecome)
{
    const KVWCPlayerChoice none = PlayerChoiceOf(PARTICIPATION_NONE, false);
    ASSERT_EQ(none.items.size(), 1u);
    EXPECT_STREQ(none.items[0], "不参戦");
    EXPECT_FALSE(none.enabled);
    const KVWCPlayerChoice gone = PlayerChoiceOf(PARTICIPATION_PERSON, false);
    EXPECT_STREQ(gone.items.at(0), "滅亡");
    EXPECT_FALSE(gone.enabled);
    const KVWCPlayerChoice person = PlayerChoiceOf(PARTICIPATION_PERSON, true);
    ASSERT_EQ(person.items.size(), 2u);
    EXPECT_STREQ(person.items[person.selected], "USER");
    EXPECT_TRUE(person.enabled);
    const KVWCPlayerChoice computer = PlayerChoiceOf(PARTICIPATION_COMPUTER, true);
    EXPECT_STREQ(computer.items[computer.selected], "COMP");
    EXPECT_EQ(ParticipationOfChoice(0), PARTICIPATION_PERSON);
    EXPECT_EQ(ParticipationOfChoice(1), PARTICIPATION_COMPUTER);
}

TEST(ToolWindow, PhaseButtonsFollowThePersonsPhase)
{
    struct Case {
        bool person, action, production;
        KVWCToolPhaseButtons buttons;
    };
    const Case cases[] = {
        {true, true, true, {true, true, false, false, true}},   // end the action phase
        {true, true, false, {false, false, true, true, true}},  // no production: end the turn
        {true, false, true, {false, false, true, true, true}},  // the production phase
        {false, true, true, {false, false, true, false, false}}, // a computer camp's turn
    };
    for (const Case& c : cases) {
        const KVWCToolPhaseButtons b = ToolPhaseButtons(c.person, c.action, c.production);
        EXPECT_EQ(b.endPhaseShown, c.buttons.endPhaseShown);
        EXPECT_EQ(b.endPhaseEnabled, c.buttons.endPhaseEnabled);
        EXPECT_EQ(b.endTurnShown, c.buttons.endTurnShown);
        EXPECT_EQ(b.endTurnEnabled, c.buttons.endTurnEnabled);
        EXPECT_EQ(b.nextEnabled, c.buttons.nextEnabled);
    }
    EXPECT_EQ(ToolEndTurnRequest(true), static_cast<UINT>(1158));
    EXPECT_EQ(ToolEndTurnRequest(false), static_cast<UINT>(1157));
}

TEST(ToolWindow, TheShapeIsTheBodyAndACheckeredFringe)
{
    HRGN region = CreateToolWindowRegion();
    ASSERT_NE(region, nullptr);
    const struct {
        int x, y;
        bool in;
    } points[] = {
        {0, 0, true},      {167, 219, true},   {168, 8, true},   {169, 8, false},
        {168, 7, false},   {175, 9, true},     {8, 220, true},   {9, 220, false},
        {7, 221, false},   {175, 227, true},   {174, 227, false}, {176, 0, false},
    };
    for (const auto& p : points) {
        EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.in) << p.x << "," << p.y;
        EXPECT_EQ(IsInToolWindowShape(p.x, p.y), p.in) << p.x << "," << p.y;
    }
    DeleteObject(region);
}

TEST(DestroyedTroops, RowsShowWhatTheViewerSaw)
{
    KVWCDestroyedTroop entry{};
    const KVWCDestroyedRowText unused = DestroyedRowText(entry, 0, 0);
    EXPECT_EQ(unused.turn, "---");
    EXPECT_EQ(unused.number, "---");
    EXPECT_EQ(unused.name, std::string(32, '-'));
    entry.turn = 7;
    entry.number = 12;
    entry.column = 5;
    entry.row = 6;
    std::strcpy(entry.name, "第1戦車隊");
    entry.seenBy = 0x02;
    const KVWCDestroyedRowText own = DestroyedRowText(entry, 1, 1);
    EXPECT_EQ(own.turn, "  7");
    EXPECT_EQ(own.number, " 12");
    EXPECT_EQ(own.column, "  5");
    EXPECT_EQ(own.row, "  6");
    EXPECT_EQ(own.name, "第1戦車隊");
    // Another camp's troop that the viewer saw: all but its number.
    entry.seenBy = 0x03;
    const KVWCDestroyedRowText other = DestroyedRowText(entry, 1, 0);
    EXPECT_EQ(other.turn, "  7");
    EXPECT_EQ(other.number, "---");
    EXPECT_EQ(other.name, "第1戦車隊");
    entry.seenBy = 0x02;
    EXPECT_EQ(DestroyedRowText(entry, 1, 0).turn, "---") << "unseen by the viewer";
}

TEST(DestroyedTroops, TheSameHeaderTwiceReversesAnotherStartsAscending)
{
    int key = 0;
    bool descending = false;
    ClickDestroyedSortHeader(0, key, descending);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(descending);
    ClickDestroyedSortHeader(3, key, descending);
    EXPECT_EQ(key, 3);
    EXPECT_FALSE(descending);
    ClickDestroyedSortHeader(3, key, descending);
    EXPECT_TRUE(descending);
}

} // namespace
