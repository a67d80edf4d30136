// The info panel: its mini map's geometry, colours and frame, the drag that scrolls the map, the
// status texts, and the panel itself in the real main window with a sample map.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/app.h"
#include "framework/control.h"
#include "game/game.h"
#include "rules/game_thread.h"
#include "tests/support/game_fixture.h"
#include "tests/windows/main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "windows/info_panel.h"
#include "windows/info_panel_layout.h"

namespace {

using wgtest::InfoPanelWindowTest;
using wgtest::Pump;
using wgtest::PumpUntil;

TEST(InfoPanelLayout, MiniMapGeometryByMapSize)
{
    struct Case {
        int width, height;
        int scale, step, pixelsAcross, pixelsDown, left, top;
    };
    const Case cases[] = {
        {64, 64, 2, 1, 128, 128, 8, 8},     // fills the box at two pixels a hex
        {65, 40, 1, 1, 65, 40, 39, 52},     // one pixel a hex, centred
        {200, 100, 1, 2, 100, 50, 22, 47},  // one cell for two by two hexes
        {128, 129, 1, 2, 64, 64, 40, 40},   // taller than 128 halves both ways
        {20, 12, 2, 1, 40, 24, 52, 60},
    };
    for (const Case& c : cases) {
        const KVWCMiniMapGeometry g = MiniMapGeometry(c.width, c.height);
        EXPECT_EQ(g.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(g.step, c.step) << c.width << "x" << c.height;
        EXPECT_EQ(g.width, c.pixelsAcross) << c.width << "x" << c.height;
        EXPECT_EQ(g.height, c.pixelsDown) << c.width << "x" << c.height;
        EXPECT_EQ(g.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(g.top, c.top) << c.width << "x" << c.height;
    }
}

TEST(InfoPanelLayout, ViewFrameIsCutToTheMiniMap)
{
    const KVWCMiniMapGeometry small = MiniMapGeometry(40, 30); // scale 2
    // A view of the whole map has no frame.
    EXPECT_FALSE(MiniMapFrame(small, 40, 30, 0, 0, 40, 30).shown);
    KVWCMiniMapFrame f = MiniMapFrame(small, 40, 30, 5, 4, 10, 8);
    ASSERT_TRUE(f.shown);
    EXPECT_EQ(f.left, 10);
    EXPECT_EQ(f.top, 8);
    EXPECT_EQ(f.right, 29); // inclusive: 20 pixels across
    EXPECT_EQ(f.bottom, 23);
    // Past the right and bottom edges it stops at the mini map's last pixel.
    f = MiniMapFrame(small, 40, 30, 35, 26, 10, 8);
    EXPECT_EQ(f.right, 79);
    EXPECT_EQ(f.bottom, 59);
    // With step 2 the frame's size rounds up.
    const KVWCMiniMapGeometry big = MiniMapGeometry(200, 200);
    f = MiniMapFrame(big, 200, 200, 10, 10, 15, 11);
    EXPECT_EQ(f.left, 5);
    EXPECT_EQ(f.right, 5 + 8 - 1);
    EXPECT_EQ(f.bottom, 5 + 6 - 1);
}

TEST(InfoPanelLayout, DragPointCentresTheViewInsideTheMap)
{
    const KVWCMiniMapGeometry g = MiniMapGeometry(64, 64); // scale 2 at (8, 8)
    int column = -1;
    int row = -1;
    MiniMapPointToOrigin(g, 64, 64, 20, 16, 8 + 2 * 30, 8 + 2 * 30, column, row);
    EXPECT_EQ(column, 30 - 10);
    EXPECT_EQ(row, 30 - 8);
    // Beyond the corners the view stays on the map.
    MiniMapPointToOrigin(g, 64, 64, 20, 16, 0, 0, column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    MiniMapPointToOrigin(g, 64, 64, 20, 16, 200, 200, column, row);
    EXPECT_EQ(column, 64 - 20);
    EXPECT_EQ(row, 64 - 16);
}

TEST(InfoPanelLayout, CellColourByMode)
{
    KVWCMiniMapHex plain;
    plain.colourIndex = 3;
    plain.terrainClass = 1;
    KVWCMiniMapHex city = plain;
    city.colourIndex = 9;
    city.terrainClass = 13;
    city.building = true;
    city.buildingOwner = 2;
    KVWCMiniMapHex hiddenTroop = plain; // its troop is hidden: no camp
    KVWCMiniMapHex seenTroop = plain;
    seenTroop.visibleTroopCamp = 5;

    // Terrain: the first row of the terrain strip in mode 0, the second (at the scale) after.
    KVWCMiniMapColour c = MiniMapCellColour(0, 2, {plain});
    EXPECT_FALSE(c.campStrip);
    EXPECT_EQ(c.column, 3);
    EXPECT_EQ(c.row, 0);
    c = MiniMapCellColour(1, 2, {plain});
    EXPECT_EQ(c.row, 2);
    // A building of a class above 11 shows its owner, neutral in the troop mode.
    c = MiniMapCellColour(1, 1, {plain, city});
    EXPECT_TRUE(c.campStrip);
    EXPECT_EQ(c.column, 2);
    c = MiniMapCellColour(2, 1, {plain, city});
    EXPECT_EQ(c.column, kMiniMapNeutralCell);
    city.buildingOwner = -1;
    EXPECT_EQ(MiniMapCellColour(0, 1, {city}).column, kMiniMapNeutralCell);
    // A building of a low class keeps the terrain colour of the first hex.
    KVWCMiniMapHex bridge = plain;
    bridge.building = true;
    bridge.terrainClass = 5;
    c = MiniMapCellColour(0, 1, {plain, bridge});
    EXPECT_FALSE(c.campStrip);
    EXPECT_EQ(c.column, 3);
    // The troop mode: the first troop the viewer sees, past a hidden one, wins over buildings.
    c = MiniMapCellColour(2, 1, {hiddenTroop, seenTroop, city});
    EXPECT_TRUE(c.campStrip);
    EXPECT_EQ(c.column, 5);
    // Other modes ignore troops.
    EXPECT_FALSE(MiniMapCellColour(0, 1, {seenTroop}).campStrip);
}

TEST(InfoPanelLayout, StatusTexts)
{
    EXPECT_EQ(FundsText(12345, true), "12345");
    EXPECT_EQ(FundsText(12345, false), "?????????");
    EXPECT_EQ(MarketRateText(120, true, true), "120%");
    EXPECT_EQ(MarketRateText(120, true, false), "???%");
    EXPECT_EQ(MarketRateText(120, false, true), "--");
    // The threshold is read as an unsigned number: a negative one is above any funds.
    EXPECT_TRUE(IsMoneyAlarm(true, true, 4000000000u, static_cast<unsigned>(-1)));
    EXPECT_FALSE(IsMoneyAlarm(true, false, 10, 100));
    EXPECT_FALSE(IsMoneyAlarm(false, true, 10, 100));
    EXPECT_FALSE(IsMoneyAlarm(true, true, 100, 100));
    EXPECT_EQ(HexNameText("首都", true, "BLUE", false), "首都(B)");
    EXPECT_EQ(HexNameText("首都", true, nullptr, false), "首都");
    EXPECT_EQ(HexNameText("平地", false, nullptr, true), "平地（道路）");
    EXPECT_EQ(HexNameText("平地", false, nullptr, false), "平地");
}

TEST_F(InfoPanelWindowTest, DockedBesideTheMapWithItsStatus)
{
    char name[64] = {};
    GetClassNameA(m_panel->GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "KVWC_INFOPANELWINDOW_CNAME");
    EXPECT_TRUE(IsWindowVisible(m_panel->GetHandle()));
    RECT panel = {};
    GetWindowRect(m_panel->GetHandle(), &panel);
    RECT map = {};
    GetWindowRect(m_map->GetHandle(), &map);
    EXPECT_EQ(panel.right - panel.left, 216);
    EXPECT_EQ(panel.right, map.left);
    // The training map is small: two pixels a hex, centred in the box.
    const KVWCMiniMapGeometry& g = m_panel->GetMiniMapGeometry();
    EXPECT_EQ(g.scale, 2);
    // The mini map, the turn and the funds are drawn over the background.
    EXPECT_TRUE(Drawn(g.left, g.top, g.left + g.width, g.top + g.height));
    EXPECT_TRUE(Drawn(52, 206, 94, 218));
    EXPECT_TRUE(Drawn(52, 226, 112, 238));
    // Every layer and overlay button is enabled in a game.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_panel->GetHandle(), 1010)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_panel->GetHandle(), 1016)));
}

TEST_F(InfoPanelWindowTest, FollowsAClickOnATroopAndClearsOnTheComputersTurn)
{
    int owner = -1;
    int index = -1;
    for (int i = 0; i < Game().GetTroopCount(0) && owner < 0; ++i) {
        const KVWCTroop& troop = Game().GetTroop(0, i);
        if (troop.StandsOnMap()) {
            owner = 0;
            index = i;
        }
    }
    ASSERT_GE(owner, 0) << "the training map gives the person's camp troops";
    const KVWCTroop& troop = Game().GetTroop(owner, index);
    int x = 0;
    int y = 0;
    SendMessageA(m_map->GetHandle(), WMU_MAP_SCROLL_TO,
                 static_cast<WPARAM>(std::max(0, troop.row - 2)) << 16 |
                     static_cast<WPARAM>(std::max(0, troop.column - 2)),
                 0);
    Pump();
    m_map->HexToPixel(troop.column, troop.row, x, y);
    SendMessageA(m_map->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 16, y + 16));
    SendMessageA(m_map->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x + 16, y + 16));
    ASSERT_TRUE(PumpUntil([&] { return m_panel->GetHexColumn() == troop.column; }));
    EXPECT_EQ(m_panel->GetHexRow(), troop.row);
    EXPECT_EQ(m_panel->GetTroopOwner(), owner);
    EXPECT_EQ(m_panel->GetTroopIndex(), index);
    EXPECT_TRUE(Drawn(12, 272, 204, 284)) << "the troop's name";
    EXPECT_TRUE(Drawn(56, 652, 128, 664)) << "the hex's position";

    // The computer's phase empties both readouts.
    Game().GetCamp(1).participation = PARTICIPATION_COMPUTER;
    Game().GetProgress().actingCamp = 1;
    SendMessageA(m_panel->GetHandle(), WMU_INFOPANEL_STATUS, 0, 0);
    EXPECT_EQ(m_panel->GetTroopOwner(), -1);
    EXPECT_EQ(m_panel->GetHexColumn(), -1);
    EXPECT_FALSE(Drawn(12, 272, 204, 284));
}

/// The largest sample map, wider and taller than the view.
class InfoPanelDragTest : public InfoPanelWindowTest {
protected:
    const char* MapFile() const override { return "eightcamps.n7m"; }
};

TEST_F(InfoPanelDragTest, DraggingTheFrameScrollsTheMap)
{
    int column = 0;
    int row = 0;
    int across = 0;
    int down = 0;
    m_map->SetHexSize(48);
    m_map->GetViewOrigin(column, row, across, down);
    ASSERT_LT(across, Game().GetMapWidth());
    ASSERT_LT(down, Game().GetMapHeight());
    const KVWCMiniMapGeometry g = m_panel->GetMiniMapGeometry();
    HWND panel = m_panel->GetHandle();
    SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(g.left + 1, g.top + 1));
    EXPECT_TRUE(m_panel->IsDragging());
    // Far past the bottom right corner: the view ends at the map's edge.
    SendMessageA(panel, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(g.left + g.width + 40, g.top + g.height + 40));
    SendMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(g.left + g.width + 40, g.top + g.height + 40));
    EXPECT_FALSE(m_panel->IsDragging());
    const int endColumn = std::max(0, Game().GetMapWidth() - across);
    const int endRow = std::max(0, Game().GetMapHeight() - down);
    ASSERT_TRUE(PumpUntil([&] {
        m_map->GetViewOrigin(column, row, across, down);
        return column == endColumn && row == endRow;
    })) << column << "," << row;
}

TEST_F(InfoPanelWindowTest, ButtonsAskTheMainWindowAndFollowItsMasks)
{
    const uint8_t troopsBefore = Game().layerMasks[1];
    SendMessageA(m_panel->GetHandle(), WM_COMMAND, MAKEWPARAM(1013, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_panel->GetHandle(), 1013)));
    ASSERT_TRUE(PumpUntil([&] { return Game().layerMasks[1] != troopsBefore; }));
    EXPECT_EQ(Game().layerMasks[1], troopsBefore ^ (1u << 3));
    auto latched = [&](int id) {
        auto* button = dynamic_cast<zkCOwnerDrawButton*>(
            zkCWindow::FromHandle(GetDlgItem(m_panel->GetHandle(), id)));
        return button != nullptr && button->IsLatched();
    };
    PumpUntil([&] { return latched(1013) == ((Game().layerMasks[1] & 8) != 0); });
    EXPECT_EQ(latched(1013), (Game().layerMasks[1] & 8) != 0);
    // The interception overlay's second button flips bit 1.
    const uint8_t overlayBefore = Game().displayMasks[0];
    SendMessageA(m_panel->GetHandle(), WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_panel->GetHandle(), 1017)));
    ASSERT_TRUE(PumpUntil([&] { return Game().displayMasks[0] != overlayBefore; }));
    EXPECT_EQ(Game().displayMasks[0], overlayBefore ^ 2);
    // The mini map's modes latch one button at a time.
    SendMessageA(m_panel->GetHandle(), WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_panel->GetHandle(), 1002)));
    EXPECT_EQ(m_panel->GetMiniMapMode(), 2);
    EXPECT_TRUE(latched(1002));
    EXPECT_FALSE(latched(1000));
    // A cleared game disables them.
    SendMessageA(m_panel->GetHandle(), WMU_INFOPANEL_GAME_CLEARED, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_panel->GetHandle(), 1010)));
    EXPECT_FALSE(latched(1002));
}

/// The panel not docked: it floats out over the map while the pointer is near its side.
class FloatingInfoPanelTest : public InfoPanelWindowTest {
protected:
    void SetUp() override
    {
        InfoPanelWindowTest::SetUp();
        Game().settings.fixedInfoPanel = 0;
        SendMessageA(m_panel->GetHandle(), WMU_INFOPANEL_PLACE, 0, 0);
    }
};

TEST_F(FloatingInfoPanelTest, ComesOutNearTheLeftEdgeAndGoesAwayElsewhere)
{
    HWND panel = m_panel->GetHandle();
    EXPECT_FALSE(IsWindowVisible(panel));
    // 16 pixels at the hex size of 32: half a hex.
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 200));
    EXPECT_TRUE(IsWindowVisible(panel));
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
    EXPECT_FALSE(IsWindowVisible(panel));
    // On the right side when the panel is set there.
    Game().settings.leftInfoPanel = 0;
    RECT client = {};
    GetClientRect(m_map->GetHandle(), &client);
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 4, 200));
    EXPECT_TRUE(IsWindowVisible(panel));
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 200));
    EXPECT_FALSE(IsWindowVisible(panel));
}

} // namespace
