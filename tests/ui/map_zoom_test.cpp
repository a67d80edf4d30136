// A zoom change inside a running map window against a window opened at that zoom: a sample map
// with fog of war, read back from the back buffer pixel for pixel after the menu command.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/app.h"
#include "framework/direct_draw.h"
#include "game/game.h"
#include "game/map_picture_layer.h"
#include "resources/resource.h"
#include "tests/framework/pixels.h"
#include "tests/support/game_fixture.h"
#include "ui/hex_geometry.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

namespace {

// Empties the thread's message queue five times with a short sleep after each, so that messages
// posted while others are handled, or a little later, are still delivered. Each call takes at
// least about 50 ms.
void PumpMessages()
{
    for (int round = 0; round < 5; ++round) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

// Any size other than 16 and 32 gives the close zoom; the callers pass only 16, 32 and 48.
int ZoomCommand(int size)
{
    return size == 16 ? IDM_ZOOM_WIDE : size == 32 ? IDM_ZOOM_MEDIUM : IDM_ZOOM_CLOSE;
}

/// What the map window showed: its origin and the composed client area.
struct MapPicture {
    int column = 0;
    int row = 0;
    int width = 0;
    std::vector<uint32_t> pixels;
    int fogged = 0;       ///< hexes in view under fog of war
    int hiddenEnemies = 0; ///< enemy troops standing on them
};

class MapZoomTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        std::string path;
        BuildDataPath(path, "training.n7m", DATA_PATH_MAP);
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing runs on
        // a map that did not load.
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
        KVWCSettings& s = Game().settings;
        s.fixedInfoPanel = 0;
        s.showQuickTroop = s.showQuickLand = s.showQuickLabelBitmap = 0;
        // The fog rule and the camp are set before the sight is rebuilt, and the game is put in
        // progress last, before any window exists.
        Game().ruleBlock.options[RULE_RECON] = 1;
        Game().GetProgress().actingCamp = 0;
        Game().GetProgress().displayedCamp = 0;
        Game().RebuildSight();
        Game().UpdateAttackCoverage();
        Game().SetGameInProgress(true);
    }
    void TearDown() override
    {
        Game().SetGameInProgress(false);
        wgtest::GameTest::TearDown();
    }

    /// Opens the map at @p first pixels from origin (@p column, @p row), chooses the zoom
    /// command of @p then, and reads what the window shows.
    MapPicture Show(int first, int then, int column, int row)
    {
        // The starting view goes in through the game's own fields, so they must be written before
        // the window is created and shown.
        Game().viewColumn = static_cast<int16_t>(column);
        Game().viewRow = static_cast<int16_t>(row);
        Game().zoomLevel = ZoomOfHexSize(first);
        auto* window = new KVWCMainWindow;
        g_app.SetMainWindow(window);
        EXPECT_EQ(window->Create(), 1);
        window->ShowGameWindows();
        KVWCMapWindow* map = window->GetMapWindow();
        SendMessageA(map->GetHandle(), WMU_MAP_RESET, 0, 0);
        PumpMessages();
        // With equal sizes no command is sent; that is how the test gets its reference window.
        if (then != first) {
            SendMessageA(window->GetHandle(), WM_COMMAND, ZoomCommand(then), 0);
            PumpMessages();
        }
        MapPicture picture;
        // This function returns a value, so it can only use EXPECT checks; the ASSERT macros need
        // a function returning void.
        EXPECT_EQ(map->GetGeometry().d, then);
        // The origin is read back and not taken from the arguments, since a zoom change may move
        // it.
        picture.column = map->GetOriginColumn();
        picture.row = map->GetOriginRow();
        const RECT client = map->GetClientRect();
        picture.width = client.right;
        HDC dc = map->GetSurfaces()->GetScreenDC();
        picture.pixels = wgtest::ReadPixels(dc, client);
        map->GetSurfaces()->ReleaseScreenDC(dc);
        int across = 0;
        int down = 0;
        map->GetVisibleHexCount(across, down);
        for (int r = picture.row; r < picture.row + down; ++r) {
            for (int c = picture.column; c < picture.column + across; ++c) {
                // The view can reach past the map's edge, so the map test comes first and keeps
                // cells off the map from the fog query.
                if (!Game().IsOnMap(c, r) || !g_mapViewState->IsCellFogged(c, r)) {
                    continue;
                }
                ++picture.fogged;
                // Camp 0 is the one displayed, so the camps from 1 to 7 count as enemies.
                for (int camp = 1; camp < 8; ++camp) {
                    for (int i = 0; i < Game().GetTroopCount(camp); ++i) {
                        const KVWCTroop& troop = Game().GetTroop(camp, i);
                        picture.hiddenEnemies +=
                            troop.IsOnMap() && troop.column == c && troop.row == r ? 1 : 0;
                    }
                }
            }
        }
        DestroyWindow(window->GetHandle());
        delete window;
        return picture;
    }
};

TEST_F(MapZoomTest, EveryZoomChangeDrawsWhatAWindowOpenedAtThatZoomDraws)
{
    std::map<std::pair<int, std::pair<int, int>>, MapPicture> fresh;
    int hiddenEnemies = 0;
    for (int first : {16, 32, 48}) {
        for (int then : {16, 32, 48}) {
            if (first == then) {
                continue;
            }
            const MapPicture zoomed = Show(first, then, 2, 3);
            // The reference is opened at the origin where the zoom ended, not at the (2, 3) asked
            // for. Changes that end at the same size and origin share one reference window.
            const auto key = std::pair{then, std::pair{zoomed.column, zoomed.row}};
            if (fresh.count(key) == 0) {
                fresh[key] = Show(then, then, zoomed.column, zoomed.row);
            }
            const MapPicture& expected = fresh[key];
            ASSERT_EQ(zoomed.pixels.size(), expected.pixels.size());
            // Besides ruling out an empty comparison, this keeps the width used as a divisor below
            // from being zero.
            ASSERT_FALSE(zoomed.pixels.empty());
            int wrong = 0;
            size_t firstWrong = 0;
            for (size_t i = 0; i < zoomed.pixels.size(); ++i) {
                // The counter goes up only when the pixels differ, and its old value of 0 picks
                // out the first difference. At a width of 800, index 1605 is reported as (5, 2).
                if (zoomed.pixels[i] != expected.pixels[i] && wrong++ == 0) {
                    firstWrong = i;
                }
            }
            EXPECT_EQ(wrong, 0) << first << " to " << then << " px: first at ("
                                << firstWrong % zoomed.width << ", "
                                << firstWrong / zoomed.width << ")";
            EXPECT_GT(zoomed.fogged, 0) << "the view holds hexes under fog";
            // Fog is required in each of the six views, but hidden enemies only in their sum, so a
            // single view may have none.
            hiddenEnemies += zoomed.hiddenEnemies;
        }
    }
    EXPECT_GT(hiddenEnemies, 0) << "enemy troops stand under the fog that must hide them";
}

} // namespace
