// The terrain list and the terrain tables: the columns the options and the rules leave, the row
// width, the marks by kind and rule, the row sets per mode, the transport entries, the vertical
// names; and the windows as they open, narrow and close.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/rule_block.h"
#include "data/terrain.h"
#include "framework/app.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "tests/support/game_fixture.h"
#include "windows/terrain_lists.h"

namespace {

// A terrain with everything zero but its kind, so a test sets just the fields its columns read.
KVWCTerrain TerrainOf(int kind)
{
    KVWCTerrain t = {};
    t.kind = static_cast<uint8_t>(kind);
    return t;
}

class TerrainListTest : public wgtest::GameTest {};

TEST_F(TerrainListTest, AllSixteenColumnsOutsideAGameAndRulesThinThemInOne)
{
    // There are sixteen columns, so the upper half of a full option mask is dropped.
    EXPECT_EQ(GetLandListColumns(0xFFFFFFFFu), 0xFFFFu);
    // The sixteen widths of the column table sum to 724: a row of every column is 820 wide.
    EXPECT_EQ(GetLandListRowWidth(0xFFFF), 95 + 724 + 1);
    // Without any column the name part of 95 and the closing line of 1 remain.
    EXPECT_EQ(GetLandListRowWidth(0), 96);
    // Column 1 is 76 wide, the same amount by which the window shrinks when that column is
    // unticked.
    EXPECT_EQ(GetLandListRowWidth(1u << 1), 96 + 76);

    Game().SetGameInProgress(true);
    // Turns all 51 options on, so that the rule switched off afterwards is the only cause of a
    // missing column.
    for (int option = 0; option <= 50; ++option) {
        SetRule(option, 1);
    }
    Game().GetMapInfo().buildingIncome = 1;
    SetRule(RULE_STOWAGE, 0);
    const uint32_t mask = GetLandListColumns(0xFFFFFFFFu);
    // These two checks together say that bit 4 is gone and that no other bit is.
    EXPECT_EQ(mask & (1u << 4), 0u);
    EXPECT_EQ(mask | (1u << 4), 0xFFFFu);
    EXPECT_FALSE(IsLandColumnOffered(4));
    // The stored option keeps the bit: the next game with the rule shows the column again.
    SetRule(RULE_STOWAGE, 1);
    EXPECT_EQ(GetLandListColumns(0xFFFFFFFFu), 0xFFFFu);
    // Columns without a rule never go.
    for (int option = 0; option <= 50; ++option) {
        SetRule(option, 0);
    }
    // The income column follows the map's setting and not an option, so it has to be switched off
    // separately.
    Game().GetMapInfo().buildingIncome = 0;
    const uint32_t bare = GetLandListColumns(0xFFFFFFFFu);
    for (int bit : {7, 8, 10, 11, 12, 13, 14, 15}) {
        EXPECT_NE(bare & (1u << bit), 0u) << bit;
    }
    // Together with the eight bits above these are all sixteen columns, so each one is known to
    // have a rule or to have none.
    for (int bit : {0, 1, 2, 3, 4, 5, 6, 9}) {
        EXPECT_EQ(bare & (1u << bit), 0u) << bit;
    }
    Game().SetGameInProgress(false);
}

// The rules come in as an array, so no game is needed. Three kinds of terrain are compared: open
// ground, a building whose marks ignore the owner rules, and a city whose marks depend on them.
TEST(TerrainListMarks, ServiceAndLandingMarksFollowKindAndRules)
{
    // One entry for each of the options 0 to 50, all off.
    uint8_t rules[51] = {};
    KVWCTerrain plain = TerrainOf(2);
    plain.sets[TERRAIN_SET_REPLENISH] = 1;
    plain.flags1 = 0x08;
    KVWCTerrain building = TerrainOf(11);
    building.sets[TERRAIN_SET_REPLENISH] = 1;
    building.sets[TERRAIN_SET_SUPPLY] = 1;
    KVWCTerrain city = TerrainOf(12);
    city.sets[TERRAIN_SET_REPLENISH] = 1;
    city.sets[TERRAIN_SET_SUPPLY] = 1;
    // 0x08 gives the mark of column 11 and 0x04 that of column 12. The plain has only the first,
    // so its column 12 shows "×".
    city.flags1 = 0x08 | 0x04;
    struct Case {
        const KVWCTerrain* terrain;
        int bit;
        int rule;
        const char* off;
        const char* on;
    };
    // Only the city's text changes with its rule: "自" becomes "味" for the services and "味" becomes
    // "全" for landing. Column 8 reads "味" either way, and a service the terrain lacks stays "×".
    const std::vector<Case> cases = {
        {&plain, 5, RULE_ALLY_REPLENISH, "○", "○"},
        {&plain, 6, RULE_ALLY_REPAIR, "×", "×"},
        {&building, 5, RULE_ALLY_REPLENISH, "○", "○"},
        {&building, 7, RULE_ALLY_AMMO, "○", "○"},
        {&city, 5, RULE_ALLY_REPLENISH, "自", "味"},
        {&city, 7, RULE_ALLY_AMMO, "自", "味"},
        {&city, 8, RULE_ALLY_AMMO, "味", "味"},
        {&plain, 8, RULE_ALLY_AMMO, "×", "×"},
        {&plain, 11, RULE_LOADING_BUILDING_OWNER, "○", "○"},
        {&city, 11, RULE_LOADING_BUILDING_OWNER, "味", "全"},
        {&city, 12, RULE_LOADING_BUILDING_OWNER, "味", "全"},
        {&plain, 12, RULE_LOADING_BUILDING_OWNER, "×", "×"},
    };
    for (const Case& c : cases) {
        rules[c.rule] = 0;
        EXPECT_EQ(LandCellText(*c.terrain, c.bit, rules), c.off) << c.bit << "/" << int(c.terrain->kind);
        rules[c.rule] = 1;
        EXPECT_EQ(LandCellText(*c.terrain, c.bit, rules), c.on) << c.bit << "/" << int(c.terrain->kind);
        // Switched off again, so that each case starts with all rules off and tests its own rule
        // alone.
        rules[c.rule] = 0;
    }
}

TEST_F(TerrainListTest, FiguresOfBuildingsAndGround)
{
    const uint8_t rules[51] = {};
    KVWCTerrain ground = TerrainOf(2);
    // A value of 0 is shown as a dash and not as a figure.
    EXPECT_EQ(LandCellText(ground, 3, rules), "-");
    ground.valueA = 5;
    EXPECT_EQ(LandCellText(ground, 3, rules), " 5");
    EXPECT_EQ(LandCellText(ground, 0, rules), "-");
    EXPECT_EQ(LandCellText(ground, 2, rules), "-");
    EXPECT_EQ(LandCellText(ground, 4, rules), "-");
    KVWCTerrain city = TerrainOf(12);
    city.income = 30;
    city.valueC = 8;
    city.capacity = 6;
    city.small[0] = 2;
    city.small[3] = 4;
    // Figures are padded on the left to line up: four places for income, two for the value in
    // column 2.
    EXPECT_EQ(LandCellText(city, 0, rules), "  30");
    EXPECT_EQ(LandCellText(city, 2, rules), " 8");
    EXPECT_EQ(LandCellText(city, 4, rules), "6");
    // Outside a game the search figures show by layer.
    EXPECT_EQ(LandCellText(city, 1, rules), "2/0/0/4/0/0");
    city.flags1 = 0x01 | 0x20;
    EXPECT_EQ(LandCellText(city, 9, rules), "○");
    EXPECT_EQ(LandCellText(city, 13, rules), "○");
    EXPECT_EQ(LandCellText(city, 14, rules), "×");
}

TEST(TerrainTables, RowsPerModeAndTheirNames)
{
    EXPECT_EQ(TerrainTableRows(TERRAIN_TABLE_MOVE, false).size(), 24u);
    // The simple mode leaves 15 of the 24 rows. The numbers are those of the full table, so a row
    // keeps its name in both modes.
    EXPECT_EQ(TerrainTableRows(TERRAIN_TABLE_AVOID, true),
              (std::vector<int>{0, 1, 2, 3, 6, 7, 9, 10, 11, 14, 17, 18, 19, 20, 22}));
    EXPECT_EQ(TerrainTableRows(TERRAIN_TABLE_TRANSPORT, false).size(), 11u);
    EXPECT_EQ(TerrainTableRows(TERRAIN_TABLE_TRANSPORT, true),
              (std::vector<int>{0, 1, 3, 4, 7, 8, 9, 10}));
    EXPECT_STREQ(TerrainTableRowName(TERRAIN_TABLE_TRANSPORT, 5), "ﾍﾘ空母(空)");
    EXPECT_STREQ(TerrainTableRowName(TERRAIN_TABLE_TRANSPORT, 10), "輸送艦");
}

TEST(TerrainTables, CellsOfTheThreeTables)
{
    KVWCTerrain t = TerrainOf(2);
    t.moveCost[3] = 2;
    t.defence[3] = 15;
    // Its move cost is 0, which means no entry. Both tables then show a dash, and the 40 set here
    // never appears.
    t.defence[4] = 40; // a move type that cannot enter
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_MOVE, t, 1, 3, false), "2");
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_MOVE, t, 1, 4, false), "-");
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_AVOID, t, 1, 3, false), "15");
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_AVOID, t, 1, 4, false), "-");
    // Terrain 35 lets the transport plane load; terrain 0 lets nobody.
    EXPECT_EQ(TransportEntry(35, 0), 1);
    // The entry is 1 where the carrier can load, 2 where it cannot and 9 where the table has no
    // answer.
    EXPECT_EQ(TransportEntry(0, 1), 2);
    EXPECT_EQ(TransportEntry(28, 8), 1);
    EXPECT_EQ(TransportEntry(29, 8), 2);
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_TRANSPORT, t, 35, 0, false), "○");
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_TRANSPORT, t, 0, 0, false), "×");
    KVWCTerrain city = TerrainOf(12);
    // In a city loading depends on the owner: the last argument turns "味" into "全".
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_TRANSPORT, city, 39, 4, false), "味");
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_TRANSPORT, city, 39, 4, true), "全");
    // Beyond the built-in 54 terrains, and outside the carriers, nothing is shown.
    EXPECT_EQ(TransportEntry(54, 0), 9);
    EXPECT_EQ(TransportEntry(-1, 0), 9);
    // The carriers are numbered 0 to 10, one for each of the 11 rows, so 11 is the first beyond
    // them.
    EXPECT_EQ(TransportEntry(3, 11), 9);
    EXPECT_EQ(TerrainTableCellText(TERRAIN_TABLE_TRANSPORT, t, 60, 0, false), "");
}

TEST(TerrainTables, VerticalNamesKeepDoubleByteCharactersWholeAndTurnTheLongVowel)
{
    // The rest of the 14 bytes is zero, and the name ends at the first of them.
    const char name[14] = "ビール畑A";
    const std::vector<KVWCVerticalChar> parts = VerticalName(name, sizeof name);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].text, "ビ");
    // A horizontal long vowel would look wrong in vertical writing. It is replaced by an "l" moved
    // 4 pixels to the right.
    EXPECT_EQ(parts[1].text, "l");
    EXPECT_EQ(parts[1].dx, 4);
    EXPECT_EQ(parts[3].text, "畑");
    EXPECT_EQ(parts[4].text, "A");
    EXPECT_EQ(parts[4].dx, 0);
    // A name that fills its field ends at the field, a lead byte cut off is drawn alone.
    char full[4] = {'\x83', '\x72', 'X', '\x83'};
    // The field has no closing zero, so its size must end the loop. The first two bytes are one
    // character, then comes "X", and the last byte is a lead byte without its partner, which makes
    // three parts.
    const auto cut = VerticalName(full, sizeof full);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[2].text.size(), 1u);
}

class TerrainWindowsTest : public wgtest::GameTest {
protected:
    void TearDown() override
    {
        // The windows are destroyed before the base class takes down the game. One that has closed
        // already has no handle and is passed over.
        for (zkCWindow* window : m_windows) {
            if (window->GetHandle() != nullptr) {
                DestroyWindow(window->GetHandle());
            }
        }
        wgtest::GameTest::TearDown();
    }
    template <class Window, class... Args> Window* Open(Args... args)
    {
        // Creates the window without an owner, passes the further arguments to its constructor and
        // registers it for TearDown.
        auto* window = zkWindowNew<Window>(nullptr, args...);
        EXPECT_EQ(window->Create(), 1);
        // Shown without being activated, so the test does not take the focus from the window in
        // use.
        ShowWindow(window->GetHandle(), SW_SHOWNOACTIVATE);
        m_windows.push_back(window);
        return window;
    }
    std::vector<zkCWindow*> m_windows;
};

TEST_F(TerrainWindowsTest, TheListIsAsWideAsItsColumnsAndNarrowsKeepingItsRightEdge)
{
    // -1 has every bit set, so all columns are ticked.
    Game().settings.landListOption = -1;
    KVWCLandListWindow* list = Open<KVWCLandListWindow>();
    HWND hwnd = list->GetHandle();
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    EXPECT_STREQ(name, "KVWC_LANDLISTWINDOW_CNAME");
    HWND box = GetDlgItem(hwnd, 1000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), Game().GetTerrainCount());
    EXPECT_EQ(SendMessageA(box, LB_GETITEMHEIGHT, 0, 0), 18);
    RECT client = {};
    GetClientRect(hwnd, &client);
    // 820 is the row width with all sixteen columns, and the list's scroll bar comes on top.
    EXPECT_EQ(client.right, 820 + GetSystemMetrics(SM_CXVSCROLL));
    RECT before = {};
    GetWindowRect(hwnd, &before);
    // The option window unticks "視界".
    auto* companion = zkWindowNew<KVWCLandListOptionWindow>(nullptr, list);
    ASSERT_EQ(companion->Create(), 1);
    m_windows.push_back(companion);
    HWND options = companion->GetHandle();
    // The box ids are 1004 plus the column number, so this is column 1.
    SendMessageA(GetDlgItem(options, 1004 + 1), BM_CLICK, 0, 0);
    MSG msg;
    // Handles all waiting messages, so that a posted change of the list is carried out before the
    // window is measured.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
    // Column 1 is bit 1, the value 2.
    EXPECT_EQ(Game().settings.landListOption & 2, 0);
    RECT after = {};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ((before.right - before.left) - (after.right - after.left), 76);
}

TEST_F(TerrainWindowsTest, TablesAreAsHighAsTheirRowsAndScrollSideways)
{
    struct Case {
        int table;
        int rows;
    };
    for (const Case& c : std::vector<Case>{{TERRAIN_TABLE_MOVE, 24},
                                           {TERRAIN_TABLE_AVOID, 24},
                                           {TERRAIN_TABLE_TRANSPORT, 11}}) {
        KVWCLandTableWindow* table = Open<KVWCLandTableWindow>(c.table);
        HWND box = GetDlgItem(table->GetHandle(), 1000);
        RECT client = {};
        GetClientRect(table->GetHandle(), &client);
        // A header of 96 and 20 for each row: 24 rows make 576 and 11 rows make 316, plus the
        // scroll bar.
        EXPECT_EQ(client.bottom, 96 + 20 * c.rows + GetSystemMetrics(SM_CYHSCROLL)) << c.table;
        EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), Game().GetTerrainCount());
        // An item is one terrain, drawn as a column through all rows, so its height is that of the
        // whole table.
        EXPECT_EQ(SendMessageA(box, LB_GETITEMHEIGHT, 0, 0), 96 + 20 * c.rows);
        EXPECT_NE(GetWindowLongA(box, GWL_STYLE) & WS_HSCROLL, 0);
    }
}

TEST_F(TerrainWindowsTest, InTheSimpleModeTheTablesHaveTheirFewerRows)
{
    // The mode is read when the game object is set up.
    g_app.DeleteMainObject();
    // Written after the old game object is gone and before the new one is initialized, since a
    // later change would not be noticed.
    zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(true);
    g_app.SetMainObject(new KVWCGame);
    g_game->Initialize();
    ASSERT_TRUE(g_game->IsSimpleMode());
    struct Case {
        int table;
        int rows;
    };
    // 15 rows make a height of 396 and 8 rows one of 256, before the scroll bar.
    for (const Case& c : std::vector<Case>{{TERRAIN_TABLE_MOVE, 15}, {TERRAIN_TABLE_TRANSPORT, 8}}) {
        KVWCLandTableWindow* table = Open<KVWCLandTableWindow>(c.table);
        RECT client = {};
        GetClientRect(table->GetHandle(), &client);
        EXPECT_EQ(client.bottom, 96 + 20 * c.rows + GetSystemMetrics(SM_CYHSCROLL)) << c.table;
    }
}

} // namespace
