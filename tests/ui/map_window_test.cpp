// The map window on a real window: its sheets at every hex size, the scroll bars, wheel and
// drag, what a redraw draws again, and the fog of war, read back from the back buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <vector>

#include "data/camp_queries.h"
#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/dc.h"
#include "game/shared_art.h"
#include "framework/direct_draw.h"
#include "framework/thread.h"
#include "game/map_bit_grid.h"
#include "game/map_info.h"
#include "game/map_picture_layer.h"
#include "rules/phase_services.h"
#include "rules/requests.h"
#include "tests/support/game_fixture.h"
#include "ui/map_sheets.h"
#include "ui/map_window.h"
#include "tests/framework/pixels.h"
#include "tools/pictures/bmp.h"
#include "ui/hover_panel.h"

namespace {

/// A frame whose client area holds the map window.
class MapFrame : public zkCWindow {
public:
    MapFrame() : zkCWindow("WG_TEST_MAP_FRAME", nullptr, 0)
    {
        // A popup style without caption or border makes the client area the full 800 by 600, the
        // same size SetUp gives the map window inside it.
        m_style = WS_POPUP | WS_VISIBLE;
        m_x = 0;
        m_y = 0;
        m_width = 800;
        m_height = 600;
    }
};

class MapWindowTest : public wgtest::GameTest {
protected:
    // The map's size, terrain and acting camp are in place before the sight is rebuilt and before
    // the windows exist. The game is not yet in progress afterwards, so a test can still change
    // its data before it calls ShowGame.
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        SetMapSize(60, 50);
        FillTerrain(TERRAIN_PLAIN);
        Game().settings.fixedInfoPanel = 0;
        Game().GetProgress().actingCamp = 0;
        Game().GetProgress().displayedCamp = 0;
        Game().ResetSightMaps();
        Game().RebuildSight();
        m_frame.Create();
        m_map = zkWindowNew<KVWCMapWindow>(&m_frame);
        m_map->Create();
        m_map->Resize(800, 600);
    }
    void TearDown() override
    {
        // Only the frame's handle is destroyed here; Windows destroys the children of a window
        // along with it. This comes before the base fixture's own teardown.
        DestroyWindow(m_frame.GetHandle());
        wgtest::GameTest::TearDown();
    }
    // SendMessageA returns only after the window has handled the reset, so a test can read the
    // origin or the pixels on the next line. Whatever the reset has to pick up, such as a smaller
    // map, a rule or a picture, must be set before this call.
    void ShowGame()
    {
        Game().SetGameInProgress(true);
        SendMessageA(m_map->GetHandle(), WMU_MAP_RESET, 0, 0);
    }
    /// A pixel of the composed picture, 0xRRGGBB.
    uint32_t BackPixel(int x, int y)
    {
        // The DC is taken and given back for each pixel, so none is still held when the test next
        // asks the window to draw.
        HDC dc = m_map->GetSurfaces()->GetScreenDC();
        const COLORREF c = GetPixel(dc, x, y);
        m_map->GetSurfaces()->ReleaseScreenDC(dc);
        // GetPixel returns 0x00BBGGRR, so red and blue change places: 0x002020D0 becomes 0xD02020.
        // A point outside the clipping region gives CLR_INVALID, which comes out here as white,
        // 0xFFFFFF.
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    // The plain sum of the three channels, from 0 to 765, without weighting: 0xD02020 gives 208 +
    // 32 + 32 = 272.
    static int Brightness(uint32_t rgb)
    {
        return (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
    }

    MapFrame m_frame;
    KVWCMapWindow* m_map = nullptr;
};

TEST_F(MapWindowTest, SheetsBuildAtEveryHexSizeByDayAndNight)
{
    ShowGame();
    for (int d : {16, 32, 48}) {
        for (int night = 0; night <= 1; ++night) {
            m_map->SetHexSize(d);
            m_map->LoadSpriteSheets(night, 1);
            EXPECT_EQ(m_map->AreNightSheetsLoaded(), night == 1);
            // The expected sizes are multiples of the hex size, so one table serves each pass: at
            // 32 the terrain sheet must be 1792 by 64, at 48 it must be 2688 by 96.
            const struct {
                int id, width, height;
            } sheets[] = {
                {MAP_SURFACE_TERRAIN, 56 * d, 2 * d},
                {MAP_SURFACE_BUILDINGS, 27 * d, 18 * d},
                {MAP_SURFACE_BRIDGES, 9 * d, 18 * d},
                {MAP_SURFACE_MARK_BUILDINGS, 19 * d, 9 * d},
                {MAP_SURFACE_BORDERS, 6 * d, 36 * d},
                {MAP_SURFACE_MINES, 2 * d, d},
                {MAP_SURFACE_COVERAGE, 28 * d, 4 * d},
                {MAP_SURFACE_UNITS, d == 16 ? 512 : 32 * d, d == 16 ? 256 : 16 * d},
            };
            for (const auto& sheet : sheets) {
                int width = 0;
                int height = 0;
                // A missing sheet ends the test here; otherwise the two size checks below would
                // compare zeros and hide the real cause.
                ASSERT_TRUE(m_map->GetSurfaces()->GetSurfaceSize(sheet.id, width, height))
                    << "surface " << sheet.id << " at " << d;
                EXPECT_EQ(width, sheet.width) << "surface " << sheet.id << " at " << d;
                EXPECT_EQ(height, sheet.height) << "surface " << sheet.id << " at " << d;
            }
            int width = 0;
            int height = 0;
            // The return value tells whether the surface exists, so this compares existence with
            // the hex size and leaves the measured size unused.
            EXPECT_EQ(m_map->GetSurfaces()->GetSurfaceSize(MAP_SURFACE_COAST, width, height),
                      d == 48)
                << "the coast pieces exist at 48 px only";
        }
    }
}

// ShowGame is left out on purpose: the window exists and has a size, but no game is in progress.
// The origin is read first and compared afterwards, so the test does not depend on where an idle
// window starts.
TEST_F(MapWindowTest, InputChangesNothingWhileNoGameIsShown)
{
    const int column = m_map->GetOriginColumn();
    const int row = m_map->GetOriginRow();
    SendMessageA(m_map->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -360), 0);
    SendMessageA(m_map->GetHandle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageA(m_map->GetHandle(), WM_HSCROLL, SB_LINEDOWN, 0);
    SendMessageA(m_map->GetHandle(), WMU_MAP_ARROW_KEY, VK_RIGHT, 0);
    EXPECT_EQ(m_map->GetOriginColumn(), column);
    EXPECT_EQ(m_map->GetOriginRow(), row);
    EXPECT_FALSE(m_map->IsGameShown());
}

// The steps build on one another: each expected origin follows from the one before, so a step that
// is moved or removed changes the numbers after it.
TEST_F(MapWindowTest, WheelBarsKeysAndDragKeepTheOriginOnTheMap)
{
    ShowGame();
    ASSERT_TRUE(m_map->IsGameShown());
    int across = 0;
    int down = 0;
    // The limits below are computed from the count the window itself reports, so they hold at
    // whatever hex size the window opens with.
    m_map->GetVisibleHexCount(across, down);
    EXPECT_EQ(m_map->GetOriginColumn(), 0);
    // The high word carries the wheel delta. Minus 360 is three notches toward the user, so the
    // view moves down from row 0 to row 3.
    SendMessageA(m_map->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -360), 0);
    EXPECT_EQ(m_map->GetOriginRow(), 3) << "a notch of 120 is one row";
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so on the horizontal bar it means one column
    // to the right.
    SendMessageA(m_map->GetHandle(), WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(m_map->GetOriginColumn(), 1);
    SendMessageA(m_map->GetHandle(), WMU_MAP_ARROW_KEY, VK_LEFT, 0);
    EXPECT_EQ(m_map->GetOriginColumn(), 0);
    // The high word is the thumb's position, here far beyond the 50 rows. If 20 rows fit in the
    // view, the origin must stop at 30, which puts the last row at the bottom edge.
    SendMessageA(m_map->GetHandle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 999), 0);
    EXPECT_EQ(m_map->GetOriginRow(), 50 - down) << "clamped to the last page";

    // A right drag moves the view against the mouse, a hex per d pixels, within the map.
    const KVWCHexGeometry g = m_map->GetGeometry();
    SendMessageA(m_map->GetHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(400, 300));
    // Moving left raises the column from 0 to 3 and moving down lowers the row by 2. The row has
    // room to fall because the thumb step left it on the last page.
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, MK_RBUTTON,
                 MAKELPARAM(400 - 3 * g.d, 300 + 2 * g.p));
    EXPECT_EQ(m_map->GetOriginColumn(), 3);
    EXPECT_EQ(m_map->GetOriginRow(), 50 - down - 2);
    // This pulls 400 pixels left and 299 down from the press point. How far the view gets depends
    // on the hex size, so only the limits of the map are checked.
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(0, 599));
    EXPECT_LE(m_map->GetOriginColumn(), 60 - across);
    EXPECT_GE(m_map->GetOriginRow(), 0);
    // A move without the button ends the drag.
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(400, 300));
    const int column = m_map->GetOriginColumn();
    // The button flag is set again but no new WM_RBUTTONDOWN came before it. Had the drag
    // survived, this move far to the left would have changed the column.
    SendMessageA(m_map->GetHandle(), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(m_map->GetOriginColumn(), column);
}

TEST_F(MapWindowTest, ASmallMapIsCentredWithDisabledBars)
{
    // The map shrinks to 6 by 5 after the window was made but before ShowGame, so the reset works
    // with the small size.
    SetMapSize(6, 5);
    ShowGame();
    int across = 0;
    int down = 0;
    m_map->GetVisibleHexCount(across, down);
    // A map smaller than the view gets a negative origin. With 25 columns in view, (25 - 6) / 2 is
    // 9 in whole numbers, so the origin is -9: nine empty columns on the left and ten on the
    // right.
    EXPECT_EQ(m_map->GetOriginColumn(), -((across - 6) / 2));
    EXPECT_EQ(m_map->GetOriginRow(), -((down - 5) / 2));
    SCROLLINFO info = {sizeof info, SIF_ALL};
    GetScrollInfo(m_map->GetHandle(), SB_HORZ, &info);
    // Counted from 0, a maximum of 1 makes two positions, and a page of 2 covers both. That leaves
    // the thumb nowhere to go.
    EXPECT_EQ(info.nMax, 1);
    EXPECT_EQ(info.nPage, 2u);
}

TEST_F(MapWindowTest, AScrollDrawsOnlyWhatComesIntoView)
{
    ShowGame();
    zkCDirectDraw& surfaces = *m_map->GetSurfaces();
    const KVWCHexGeometry g = m_map->GetGeometry();
    const RECT client = m_map->GetClientRect();
    // The first redraw drew everything; a second one with nothing changed draws only the rim.
    surfaces.SetRecording(true);
    // The list is emptied right before each redraw that is measured, so the rectangles read
    // afterwards belong to that step alone.
    surfaces.ResetDirtyRects();
    m_map->Redraw(0);
    for (const RECT& rect : surfaces.GetDirtyRects()) {
        // Touching the rim on one side is enough. With a client 784 wide and d at 32, a rectangle
        // passes on the right when it ends beyond 752.
        const bool rim = rect.left < g.d || rect.right > client.right - g.d || rect.top < g.p ||
                         rect.bottom > client.bottom - g.q;
        EXPECT_TRUE(rim) << "(" << rect.left << ", " << rect.top << ") drawn again";
    }
    // After a scroll by one column the old picture moves with one blit, and apart from it only
    // the new column and the rim are drawn.
    surfaces.ResetDirtyRects();
    // Going one column to the right shifts the kept picture left, so the uncovered strip lies at
    // the right edge.
    m_map->SetOrigin(m_map->GetOriginColumn() + 1, m_map->GetOriginRow());
    m_map->Redraw(0);
    int wide = 0;
    for (const RECT& rect : surfaces.GetDirtyRects()) {
        // Width tells the two kinds of drawing apart: a rectangle wider than two hexes counts as
        // the moved picture, and the others are checked one by one as hex pieces.
        if (rect.right - rect.left > 2 * g.d) {
            ++wide;
            continue;
        }
        // The right margin is 2 * d here, twice that of the first check, to take in the new column
        // as well as the rim.
        const bool edge = rect.left < g.d || rect.right > client.right - 2 * g.d ||
                          rect.top < g.p || rect.bottom > client.bottom - g.q;
        EXPECT_TRUE(edge) << "(" << rect.left << ", " << rect.top << ") drawn again";
    }
    EXPECT_EQ(wide, 1) << "the kept picture is moved once";
    surfaces.SetRecording(false);
}

TEST_F(MapWindowTest, AViewWithoutSizeDrawsNothingAndStaysWhole)
{
    ShowGame();
    // No extent at all, none in one direction only, and 10 by 10, which is smaller than a single
    // hex at the smallest size.
    for (const SIZE size : {SIZE{0, 0}, SIZE{0, 600}, SIZE{800, 0}, SIZE{10, 10}}) {
        m_map->Resize(size.cx, size.cy);
        // Starting at -1 means a call that returns without writing its results fails the checks
        // below, while a count of 0 passes.
        int across = -1;
        int down = -1;
        m_map->GetVisibleHexCount(across, down);
        EXPECT_GE(across, 0);
        EXPECT_GE(down, 0);
        // With every hex marked, the redraw has work to do and cannot pass merely because nothing
        // was due.
        Game().GetRepaintGrid().SetAll();
        m_map->Redraw(0);
        m_map->RedrawHexNow(5, 5);
        m_map->SetOrigin(m_map->GetOriginColumn() + 1, m_map->GetOriginRow());
        m_map->Redraw(0);
        m_map->ScrollToHex(10, 10, 0);
        m_map->Present(0);
        // The round ends at 32, so the 16 that opens the next round is a real change of size
        // again.
        for (int d : {16, 48, 32}) {
            m_map->SetHexSize(d);
        }
    }
    m_map->Resize(800, 600);
    EXPECT_GT(m_map->GetClientRect().right, 0) << "and draws again once it has a size";
}

TEST_F(MapWindowTest, FogDarkensTheHexesTheCampDoesNotSee)
{
    // The rule is switched on and the sight rebuilt before the reset, so the first picture is
    // already drawn with fog.
    Game().ruleBlock.options[RULE_RECON] = 1;
    Game().RebuildSight(); // nothing of camp 0 stands on the map: it sees nothing
    ShowGame();
    m_map->SetHexSize(48);
    int x = 0;
    int y = 0;
    m_map->HexToPixel(5, 5, x, y);
    // At 48 pixels an offset of 24 is half a hex, so the probe sits in the middle of the hex, away
    // from its border.
    const uint32_t fogged = BackPixel(x + 24, y + 24);
    Game().ruleBlock.options[RULE_RECON] = 0;
    // Changing the rule draws nothing by itself. The hexes are marked so that the redraw replaces
    // the fogged pixels; the same pixel is then read without fog.
    Game().GetRepaintGrid().SetAll();
    m_map->Redraw(0);
    const uint32_t seen = BackPixel(x + 24, y + 24);
    // Fogged must be below nine tenths of seen, written without division: at a seen brightness of
    // 600 the fogged one must be under 540.
    EXPECT_LT(Brightness(fogged) * 10, Brightness(seen) * 9)
        << std::hex << "fogged " << fogged << ", seen " << seen;
}

TEST_F(MapWindowTest, RoadsRunTowardTheNeighboursThatCarryARoad)
{
    ShowGame();
    m_map->SetHexSize(48);
    int x = 0;
    int y = 0;
    m_map->HexToPixel(5, 5, x, y);
    // Toward the west and east sides, and toward the north-west side.
    const std::vector<std::pair<int, int>> probes = {{x + 5, y + 24}, {x + 43, y + 24},
                                                     {x + 15, y + 12}};
    std::vector<uint32_t> bare;
    // The same three pixels are read before a road exists, so the checks compare each place with
    // itself and need no knowledge of the road's colours.
    for (const auto& [px, py] : probes) {
        bare.push_back(BackPixel(px, py));
    }
    // Three road cells in one row give hex (5, 5) a road neighbour on either side and none in the
    // rows above and below. The third probe must therefore stay as it was, which catches a road
    // drawn toward every side.
    for (const int column : {4, 5, 6}) {
        Game().GetTerrainCell(column, 5).road = 1;
    }
    Game().GetRepaintGrid().SetAll();
    m_map->Redraw(0);
    EXPECT_NE(BackPixel(probes[0].first, probes[0].second), bare[0]) << "the road runs west";
    EXPECT_NE(BackPixel(probes[1].first, probes[1].second), bare[1]) << "the road runs east";
    EXPECT_EQ(BackPixel(probes[2].first, probes[2].second), bare[2]) << "no road to the north-west";
}

TEST_F(MapWindowTest, ASelectedTroopStaysInViewOnItsHex)
{
    constexpr int kTank = 301;
    Game().GetCamp(0).participation = 1;
    ShowGame();
    m_map->SetHexSize(48);
    int x = 0;
    int y = 0;
    m_map->HexToPixel(5, 5, x, y);
    // Reads the inner 24 by 24 pixels of the 48 pixel hex, 576 in all, always in the same order,
    // so that one index means the same place in the three pictures.
    auto hexPixels = [&] {
        std::vector<uint32_t> pixels;
        for (int py = y + 12; py < y + 36; ++py) {
            for (int px = x + 12; px < x + 36; ++px) {
                pixels.push_back(BackPixel(px, py));
            }
        }
        return pixels;
    };
    const std::vector<uint32_t> bare = hexPixels();
    PlaceTroop(0, 0, kTank, 5, 5);
    Game().layerMasks[1] = 0xFF;
    // The sight is rebuilt once the troop stands on the map, and the hexes are marked before the
    // redraw, so the second picture includes the troop.
    Game().RebuildSight();
    Game().GetRepaintGrid().SetAll();
    m_map->Redraw(0);
    const std::vector<uint32_t> standing = hexPixels();
    Game().SelectTroop(0, 0, false);
    Game().GetRepaintGrid().SetAll();
    m_map->Redraw(0);
    const std::vector<uint32_t> selected = hexPixels();
    // The icon's pixels: those where the troop changed the bare hex. The selection's marks and
    // stipple cover many of them, but a good share must remain; a hidden troop keeps none.
    int icon = 0;
    int kept = 0;
    for (size_t i = 0; i < bare.size(); ++i) {
        if (standing[i] != bare[i]) {
            ++icon;
            kept += selected[i] == standing[i] ? 1 : 0;
        }
    }
    // Over a sixth of the 576 pixels must belong to the icon, so that the share tested next rests
    // on enough of them.
    ASSERT_GT(icon, 100) << "the troop's icon is drawn";
    // More than one eighth must remain: of 240 icon pixels at least 31, since 30 * 8 is only equal
    // to 240.
    EXPECT_GT(kept * 8, icon) << kept << " of " << icon << " icon pixels remain";
}

TEST_F(MapWindowTest, AnimationsRestoreTheMapAndLetGoOfTheLock)
{
    Game().settings.playSe = 0;
    Game().settings.movingFight = 0;
    ShowGame();
    m_map->SetHexSize(32);
    // Whether another thread can take the map lock now (the game thread's redraws wait on it).
    auto lockIsFree = [this] {
        // The lock is tried on a thread of its own, because a lock that its owner may enter again
        // would look free to the test's own thread.
        auto taken = std::async(std::launch::async, [this] {
            m_map->Lock();
            m_map->Unlock();
        });
        return taken.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    };
    auto centre = [this](int column, int row) {
        int x = 0;
        int y = 0;
        m_map->HexToPixel(column, row, x, y);
        return BackPixel(x + 16, y + 16);
    };
    const uint32_t before = centre(5, 5);
    m_map->AnimateHit(5, 5, 0, 0);
    EXPECT_EQ(centre(5, 5), before) << "the hit's frames are gone";
    EXPECT_TRUE(lockIsFree());

    // At the map's corner the blast covers only the neighbours that exist.
    const uint32_t corner = centre(0, 0);
    const uint32_t east = centre(1, 0);
    m_map->AnimateBlast(0, 0);
    EXPECT_EQ(centre(0, 0), corner);
    EXPECT_EQ(centre(1, 0), east);
    EXPECT_TRUE(lockIsFree());

    // Out of view, with fights during moves off: nothing is drawn, the view stays, and the
    // thread that waits for a level change is released all the same.
    ASSERT_FALSE(m_map->IsHexVisible(55, 45));
    int column = 0;
    int row = 0;
    m_map->PixelToHex(0, 0, column, row);
    // The frames are counted, not timed: the animation's pauses go through the frame wait.
    static int s_frames = 0;
    // The counter is static, so the lambda can use it without a capture. While this hook is set,
    // it stands in for the real pauses.
    SetMapFrameWait([](int) { ++s_frames; });
    m_map->AnimateHit(5, 5, 0, 0);
    EXPECT_GT(s_frames, 0) << "in view the hit shows its frames";
    s_frames = 0;
    m_map->AnimateHit(55, 45, 0, 1);
    m_map->AnimateBlast(55, 45);
    // The hook is taken out before the check, so it does not stay behind for the level change
    // below or for later tests.
    SetMapFrameWait(nullptr);
    EXPECT_EQ(s_frames, 0) << "out of view no frame is shown";
    zkCEvent done(0, true);
    const KVWCLevelChange change{1, 0, 0, 55, 45};
    m_map->AnimateStrengthChange(change, &done);
    // A timeout of 0 only looks at the event and does not wait, so it must already be set when
    // AnimateStrengthChange returns.
    EXPECT_EQ(WaitForSingleObject(done.GetHandle(), 0), WAIT_OBJECT_0);
    int columnAfter = 0;
    int rowAfter = 0;
    m_map->PixelToHex(0, 0, columnAfter, rowAfter);
    EXPECT_EQ(columnAfter, column);
    EXPECT_EQ(rowAfter, row);
    EXPECT_TRUE(lockIsFree());
}

TEST_F(MapWindowTest, PictureIconsOnlyForTheFilesThatExist)
{
    Game().settings.showUnitIcon = 1;
    Game().GetCamp(0).participation = 1;
    ShowGame();
    m_map->SetHexSize(32);
    int width = 0;
    int height = 0;
    // Offset 0 is the first file of camp 0, 50 its fifty-first, and 99 already belongs to camp 1.
    // The two absent surfaces have different causes: one lacks its file, the other its camp.
    EXPECT_TRUE(m_map->GetSurfaces()->GetSurfaceSize(MAP_SURFACE_ICONS_FIRST, width, height))
        << "unit01_1.bmp of camp 0";
    EXPECT_FALSE(m_map->GetSurfaces()->GetSurfaceSize(MAP_SURFACE_ICONS_FIRST + 50, width, height))
        << "no unit51_1.bmp";
    EXPECT_FALSE(m_map->GetSurfaces()->GetSurfaceSize(MAP_SURFACE_ICONS_FIRST + 99, width, height))
        << "camp 1 takes no part";
}

TEST_F(MapWindowTest, WithTheBackgroundPictureTheHexesDrawOnlyTheirOverlays)
{
    // A red picture over the whole map, as the map file holds it.
    wgpic::Image image(480, 360, 0xD02020);
    const std::string file = wgpic::Encode(image, wgpic::EncodeOptions{});
    KVWCMapInfo& info = Game().GetMapInfo();
    // The picture and its flags go into the map information before ShowGame, since the reset is
    // what takes them over.
    info.pictureFlag = 1;
    info.pictureMode = 1;
    info.SetPicture(std::vector<uint8_t>(file.begin(), file.end()));
    ShowGame();
    m_map->SetHexSize(32);
    ASSERT_NE(g_mapViewState, nullptr);
    ASSERT_NE(g_mapViewState->GetPicture(), nullptr) << "the map's picture is taken on the reset";
    int x = 0;
    int y = 0;
    m_map->HexToPixel(4, 4, x, y);
    const uint32_t sheet = BackPixel(x + 16, y + 16);
    EXPECT_NE(sheet, 0xD02020u) << "the switch is off: the hexes come from the sheets";

    Game().mapView.background = 1;
    // The order matters: the switch alone draws nothing, so the picture layer is redrawn first,
    // then every hex is marked and drawn on top of it.
    m_map->RedrawPictureLayer();
    Game().GetRepaintGrid().SetAll();
    m_map->Redraw(0);
    EXPECT_EQ(BackPixel(x + 16, y + 16), 0xD02020u);
    // One hex drawn again takes its own part of the picture and leaves the neighbours'.
    m_map->RedrawHexNow(4, 4);
    EXPECT_EQ(BackPixel(x + 16, y + 16), 0xD02020u);
    // Another 32 pixels to the right is the middle of the next hex, so this fails if drawing one
    // hex damages its neighbour.
    EXPECT_EQ(BackPixel(x + 16 + 32, y + 16), 0xD02020u);
}

TEST_F(MapWindowTest, TheHoverPanelShowsTheLandIconMarkedTroopsInGreenAndTheWholeName)
{
    constexpr int kTank = 301;
    KVWCSettings& s = Game().settings;
    s.showQuickTroop = s.showQuickLand = 1;
    s.showQuickLabelBitmap = 0;
    SetCamp(0, PARTICIPATION_PERSON);
    AddBuilding(TERRAIN_CAPITAL, 1, 5, 5);
    std::strcpy(PlaceTroop(0, 0, kTank, 5, 5).name, "戦車隊");
    Game().GetSelection().owner = 0; // the camp whose auto-move group is collected
    Game().AddMarkedTroop(0, 0);
    Game().RebuildSight();
    ShowGame();
    m_map->BuildHoverPanel(5, 5);
    ASSERT_NE(m_map->GetTroopPanel(), nullptr);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> panel = wgtest::ReadPixels(*m_map->GetTroopPanel(), width, height);
    std::string basePath;
    BuildDataPath(basePath, "quicktroopland.bmp", DATA_PATH_BMP);
    zkCBitmap baseBitmap;
    baseBitmap.LoadFile(basePath.c_str(), 0);
    int baseWidth = 0;
    int baseHeight = 0;
    // The empty panel picture is loaded from its file as the reference. Both sizes must match,
    // because the comparison uses one width to index both pixel arrays.
    const std::vector<uint32_t> base = wgtest::ReadPixels(baseBitmap, baseWidth, baseHeight);
    ASSERT_EQ(width, baseWidth);
    ASSERT_EQ(height, baseHeight);
    // Counts the pixels of a rectangle that differ from the empty panel. The right and bottom
    // edges are not included, and an empty rectangle counts 0.
    auto changed = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                n += panel[y * width + x] != base[y * width + x] ? 1 : 0;
            }
        }
        return n;
    };
    // The tank's row (its domain's) names it in green: it is marked for the automatic move.
    const int row = 21 * 3 + 10;
    bool green = false;
    for (int y = row; y < row + 16; ++y) {
        for (int x = 28; x < 284; ++x) {
            green = green || panel[y * width + x] == 0x00FF00;
        }
    }
    EXPECT_TRUE(green) << "a marked troop's name is green";
    const int land = HoverBaseFor(true, true).landY;
    EXPECT_GT(changed(88, land, 104, land + 16), 40) << "the terrain icon";
    // Nothing but the name is written on the name's line; each landing mark has its place.
    HDC screen = GetDC(nullptr);
    zkCMemoryDC dc(screen);
    // The width is only right if this is the font the panel writes with. The old font is selected
    // back before the DC goes away.
    HGDIOBJ old = SelectObject(dc.GetHandle(), Game().GetFont(FONT_12));
    const std::string name = std::string(Game().GetTerrain(TERRAIN_CAPITAL)->name) + "(" +
                             CampColourName(0)[0] + ")";
    SIZE extent = {};
    GetTextExtentPoint32A(dc.GetHandle(), name.c_str(), static_cast<int>(name.size()), &extent);
    SelectObject(dc.GetHandle(), old);
    ReleaseDC(nullptr, screen);
    // The name may be at most 157 pixels wide. A wider one would leave the rectangle beyond it
    // empty, and the check for no changes there would pass without looking at anything.
    ASSERT_LT(108 + extent.cx + 2, 268);
    EXPECT_GT(changed(108, land, 108 + extent.cx, land + 16), 20) << "the name";
    EXPECT_EQ(changed(108 + extent.cx + 2, land, 268, land + 16), 0) << "the name's line";
    for (int x : kHoverMarkX) {
        EXPECT_GT(changed(x, land + kHoverMarkLine, x + 16, land + kHoverMarkLine + 16), 10)
            << "the landing mark at " << x;
    }
}

} // namespace
