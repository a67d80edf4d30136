// The library scroll bar: its arithmetic, and a real track and thumb driven by mouse messages.
#include "framework/scroll.h"

#include <gtest/gtest.h>

#include "tests/framework/pixels.h"
#include "tests/framework/window_fixtures.h"
#include "tools/pictures/bmp.h"

using wgtest::PumpMessages;
using wgtest::RecordingWindow;

namespace {

// The geometry takes the last pixel, not one past it: start 10 and length 200 give an end of 209.
zkScrollGeometry Track(int32_t start, int32_t length, int32_t minimum, int32_t maximum,
                       int32_t page)
{
    return zkScrollGeometry{start, start + length - 1, minimum, maximum, page};
}

/// A visible parent recording the positions posted to it.
class Owner : public RecordingWindow {
public:
    // Set before Create runs in SetUp. The parent has to be visible, because its child windows are
    // not drawn otherwise.
    Owner()
    {
        m_style = WS_POPUP | WS_VISIBLE;
        m_width = 300;
        m_height = 100;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WMC_SCROLLPOS) {
            ids.push_back(msg->wParam);
            // lParam is cast to 32 signed bits, so a negative position would keep its sign.
            positions.push_back(static_cast<int32_t>(msg->lParam));
        }
        return RecordingWindow::OnMessage(msg);
    }
    std::vector<WPARAM> ids;
    std::vector<int32_t> positions;
};

/// A horizontal bar of id 7 at (0, 0), 220 × 20, with its track at x 10-209 (200 pixels).
class ScrollBar : public testing::Test {
protected:
    // Goes from the outside in: the bar needs the owner's window, and the thumb needs the bar as
    // its parent. No range is set here, so each test calls SetRange first.
    void SetUp() override
    {
        ASSERT_TRUE(owner.Create());
        bar = std::make_unique<zkCScrollControl>(&owner, 7, 0, 0, 220, 20, true);
        ASSERT_NE(bar->GetHandle(), nullptr);
        // The right edge is the last track pixel, unlike the usual RECT: 10 to 209 are 200 pixels.
        bar->SetTrackRect(RECT{10, 0, 209, 19});
        thumb = std::make_unique<zkCScrollThumb>(bar.get(), 10, 0, 10, 19, true);
        bar->SetThumb(thumb.get());
        ShowWindow(bar->GetHandle(), SW_SHOW);
    }
    // The reverse of SetUp, as the thumb was given a pointer to the bar and the bar one to the
    // owner.
    void TearDown() override
    {
        thumb.reset();
        bar.reset();
        owner.Destroy();
    }
    // The thumb's rectangle in the bar's client coordinates, with the right edge one past its last
    // pixel. MapWindowPoints treats the RECT as two points, hence the 2.
    RECT ThumbRect() const
    {
        RECT rect;
        GetWindowRect(thumb->GetHandle(), &rect);
        MapWindowPoints(nullptr, bar->GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Positions arrive as posted messages, so the queue is pumped before comparing. Clearing the
    // list makes each call cover only what came since the last one; the ids are kept.
    void Posted(std::vector<int32_t> expected)
    {
        PumpMessages();
        EXPECT_EQ(owner.positions, expected);
        owner.positions.clear();
    }
    Owner owner;
    std::unique_ptr<zkCScrollControl> bar;
    std::unique_ptr<zkCScrollThumb> thumb;
};

} // namespace

TEST(ScrollGeometry, ThumbLengthsPositionsAndOffsets)
{
    // 100 positions on 200 pixels are 2 pixels each, so a page of 10 is 20 pixels long.
    EXPECT_EQ(Track(0, 200, 0, 99, 10).ThumbLength(), 20);
    // 1000 positions would leave 0.2 pixels for a page of 1, too little to grab.
    EXPECT_EQ(Track(0, 200, 0, 999, 1).ThumbLength(), 3) << "at least 3 pixels";
    EXPECT_EQ(Track(0, 200, 0, 99, 0).ThumbLength(), 200) << "no page: the whole track";

    // The highest position is 99 - 10 + 1 = 90, where the last page begins. Position 45 lies at 10
    // + 45 × 2 = 100, and at 90 the thumb covers 190 to 209.
    const zkScrollGeometry g = Track(10, 200, 0, 99, 10);
    struct Case {
        int32_t asked;
        int32_t clamped;
        int32_t offset;
    };
    const Case cases[] = {
        {-5, 0, 10},   {0, 0, 10},    {45, 45, 100},  {89, 89, 188},
        {90, 90, 190}, {95, 90, 190}, {500, 90, 190}, // the last page shows: flush at the track end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.Clamp(c.asked), c.clamped) << c.asked;
        EXPECT_EQ(g.ThumbOffset(g.Clamp(c.asked)), c.offset) << c.asked;
    }
    EXPECT_EQ(g.PositionAt(10), 0);
    // The inverse of ThumbOffset: (110 - 10) / 2 = 50.
    EXPECT_EQ(g.PositionAt(110), 50);
    EXPECT_EQ(g.PositionAt(190), 90) << "ending at the track end is the last page";
    // The thumb is 20 pixels long, so its left edge may go no further than 210 - 20 = 190.
    EXPECT_EQ(g.ClampThumb(500), 190);
    EXPECT_EQ(g.ClampThumb(-20), 10);

    // A range that does not start at 0 fills the track the same way.
    const zkScrollGeometry shifted = Track(10, 200, 100, 199, 10);
    // Offsets count from the minimum: 145 is 45 positions in, which gives 100 as before.
    EXPECT_EQ(shifted.ThumbOffset(100), 10);
    EXPECT_EQ(shifted.ThumbOffset(145), 100);
    EXPECT_EQ(shifted.PositionAt(100), 145);
    EXPECT_EQ(shifted.Clamp(20), 100);
}

TEST(ScrollGeometry, RepeatIntervalsFollowTheKeyboardSettings)
{
    EXPECT_EQ(zkRepeatDelay(0), 250);
    EXPECT_EQ(zkRepeatDelay(3), 1000);
    // The Windows keyboard delay setting runs from 0 to 3; a larger value is held at the longest
    // delay.
    EXPECT_EQ(zkRepeatDelay(9), 1000);
    EXPECT_EQ(zkRepeatInterval(0), 400);
    // The keyboard speed runs from 0 to 31, and the fastest, about 30 repeats a second, means 33
    // ms between them.
    EXPECT_EQ(zkRepeatInterval(31), 33);
    EXPECT_LT(zkRepeatInterval(20), zkRepeatInterval(10));
}

TEST_F(ScrollBar, RangesSizeTheThumbAndPositionsPlaceIt)
{
    EXPECT_EQ(bar->GetPos(), -1) << "after SetThumb";
    bar->SetRange(0, 99, 10);
    EXPECT_EQ(ThumbRect().right - ThumbRect().left, 20);
    EXPECT_EQ(ThumbRect().left, 10);
    EXPECT_EQ(bar->GetPos(), 0);
    // Setting the range moves the position from -1 to 0 without telling the parent.
    Posted({});

    bar->SetPos(95, true);
    EXPECT_EQ(bar->GetPos(), 90);
    EXPECT_EQ(ThumbRect().right, 210) << "flush with the track end";
    // The parent gets the clamped position, not the 95 asked for.
    Posted({90});
    ASSERT_FALSE(owner.ids.empty());
    EXPECT_EQ(owner.ids.back(), 7u);
    // Asking to notify is not enough: an unchanged position posts nothing.
    bar->SetPos(90, true);
    Posted({});
    bar->SetPos(30, false);
    // The thumb still moves when no message is wanted: 10 + 30 × 2 = 70.
    EXPECT_EQ(ThumbRect().left, 70);
    Posted({});

    bar->SetRange(0, 999, 1);
    EXPECT_EQ(ThumbRect().right - ThumbRect().left, 3);
    EXPECT_EQ(bar->GetPos(), 30) << "the position is kept";

    // A maximum below the minimum becomes the minimum before the page is clamped.
    bar->SetRange(5, 2, 4);
    // Minimum and maximum are both 5 now, a single position, so the page of 4 shrinks to 1 and
    // position 30 moves to 5.
    EXPECT_EQ(bar->GetMaximum(), 5);
    EXPECT_EQ(bar->GetPage(), 1);
    EXPECT_EQ(bar->GetPos(), 5);
}

TEST_F(ScrollBar, DraggingPastTheEndStopsAtTheLastPage)
{
    bar->SetRange(0, 99, 10);
    HWND hwnd = thumb->GetHandle();
    // Mouse coordinates are relative to the thumb, so 5 is the grip point the drag has to keep
    // under the mouse.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // With the capture the thumb goes on receiving moves once the mouse has left it.
    EXPECT_EQ(GetCapture(), hwnd);
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5 + 100, 5));
    // 100 pixels at 2 a position: from 10 to 110, which is position 50.
    EXPECT_EQ(ThumbRect().left, 110);
    EXPECT_EQ(bar->GetPos(), 50);
    // The thumb moved under the mouse: 500 pixels further right in screen terms.
    POINT at = {5, 5};
    ClientToScreen(hwnd, &at);
    // The thumb's own origin has moved by 100, so that is taken off to get back to the screen
    // point of the press; 600 from there is far past the track's end.
    POINT beyond = {at.x - 100 + 600, at.y};
    ScreenToClient(hwnd, &beyond);
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(beyond.x, beyond.y));
    EXPECT_EQ(ThumbRect().right, 210);
    EXPECT_EQ(bar->GetPos(), 90);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(beyond.x, beyond.y));
    EXPECT_NE(GetCapture(), hwnd);
    // One message for each change of position; releasing the button adds none.
    Posted({50, 90});

    // Without the button held a move changes nothing.
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(0, 5));
    EXPECT_EQ(bar->GetPos(), 90);
}

TEST_F(ScrollBar, ClicksBesideTheThumbStepAndRepeatWhileHeld)
{
    bar->SetRange(0, 99, 1);
    bar->SetPos(10, false);
    HWND hwnd = bar->GetHandle();
    const RECT thumbRect = ThumbRect();
    // 20 pixels right of the thumb is still on the track, so this is a page step. At page 1, page
    // - 1 would be 0, and the step is 1 instead.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumbRect.right + 20, 5));
    EXPECT_EQ(bar->GetPos(), 11) << "page 1 steps by 1";
    EXPECT_EQ(bar->GetRepeatTimer(), 4u);
    EXPECT_EQ(GetCapture(), hwnd);
    // The tick is sent by hand, so the test need not wait for the real timer.
    SendMessageA(hwnd, WM_TIMER, 4, 0);
    EXPECT_EQ(bar->GetPos(), 12) << "a tick repeats the step";
    SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(bar->GetRepeatTimer(), 0u) << "releasing the button stops the repeat";
    Posted({11, 12});

    // Left of the track: one step back; a page step is page - 1.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 5));
    EXPECT_EQ(bar->GetPos(), 11);
    EXPECT_EQ(bar->GetRepeatTimer(), 1u);
    // A lost capture ends the repeat at the next tick.
    ReleaseCapture();
    // The button was never released here; the missing capture alone must stop the repeat, and
    // without another step.
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(bar->GetPos(), 11);
    EXPECT_EQ(bar->GetRepeatTimer(), 0u);

    bar->SetRange(0, 99, 10);
    bar->SetPos(50, false);
    // Position 50 puts the thumb at 110, so x 12 is on the track before it: 50 - 9 = 41.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 5));
    EXPECT_EQ(bar->GetPos(), 41) << "before the thumb: back by page - 1";
    EXPECT_EQ(bar->GetRepeatTimer(), 3u);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
    // The track ends at 209, so 215 is on the bar beyond it and moves by 1, not by a page.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(215, 5));
    EXPECT_EQ(bar->GetPos(), 42) << "right of the track: one step";
    SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
    Posted({11, 41, 42});
}

TEST_F(ScrollBar, TheTrackShowsItsBackgroundAndTheThumbIsBlack)
{
    wgtest::TempDir dir;
    wgpic::Image picture(220, 20, 0x3060C0);
    wgtest::WriteFileBytes(dir.File("track.bmp"), wgpic::Encode(picture));
    zkCBitmap background;
    background.LoadFile(dir.File("track.bmp").c_str(), 0);
    bar->SetBackground(&background);
    bar->SetRange(0, 99, 10);
    bar->SetPos(50, false);
    // The thumb is a child window, so RDW_ALLCHILDREN is needed to repaint it too. RDW_UPDATENOW
    // paints before the call returns, ahead of the pixel reads.
    RedrawWindow(bar->GetHandle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    HDC dc = GetDC(bar->GetHandle());
    EXPECT_EQ(wgtest::PixelAt(dc, 2, 10), 0x3060C0u);
    // At position 50 the thumb covers x 110 to 129, so 115 is on it, while 2 and 200 show the
    // background.
    EXPECT_EQ(wgtest::PixelAt(dc, 115, 10), 0x000000u) << "the thumb at position 50";
    EXPECT_EQ(wgtest::PixelAt(dc, 200, 10), 0x3060C0u);
    ReleaseDC(bar->GetHandle(), dc);

    bar->SetBackground(nullptr);
    RedrawWindow(bar->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();
    dc = GetDC(bar->GetHandle());
    EXPECT_EQ(wgtest::PixelAt(dc, 2, 10), 0x000000u) << "no background: black";
    ReleaseDC(bar->GetHandle(), dc);
}
