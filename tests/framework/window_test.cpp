/*
 * Runs window objects against real Win32 windows and checks how the two stay bound, who deletes
 * whom and where messages end up. Messages go in through SendMessageA, and RecordingWindow keeps
 * what reached its handlers, so a test can tell a delivered message from one the framework
 * answered itself. The placement tests save, move the window away and restore, with the WindowInfo
 * entries read through zkCIniEntry as the witness. The active flag and the cursor live in g_app
 * and the ini entries outlast a window, so tests share them. Area fitting and fixed-point text are
 * checked as plain tables without a window.
 */
#include "framework/window.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/app.h"
#include "framework/control.h"
#include "framework/ini.h"
#include "tests/framework/window_fixtures.h"

using wgtest::PumpMessages;
using wgtest::RecordingWindow;

namespace {

// Kept outside the object because it is read after the object has deleted itself. The test sets it
// to 0 first, so a repeated run counts afresh.
int s_selfOwnedDeleted = 0;

class SelfOwnedWindow : public RecordingWindow {
public:
    ~SelfOwnedWindow() override { ++s_selfOwnedDeleted; }
};

/// An owner-drawn control that counts its draw calls.
class DrawnControl : public zkCControl {
public:
    // The test's hand-built item carries the same 77, so lastId shows that the structure itself
    // reached DrawItem.
    explicit DrawnControl(zkCWindow* parent) : zkCControl("Button", parent, 77, BS_OWNERDRAW) { }
    void DrawItem(const DRAWITEMSTRUCT* item) override
    {
        ++draws;
        lastId = item->CtlID;
    }
    int draws = 0;
    UINT lastId = 0;
};

} // namespace

TEST(Window, CreateBindsTheObjectToItsHandle)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(zkCWindow::FromHandle(window.GetHandle()), &window);
    // 1234 is the answer of the bound object. Once the object is gone the same message returns 0,
    // as the deletion test below shows.
    EXPECT_EQ(SendMessageA(window.GetHandle(), WM_USER + 1, 0, 0), 1234);
    EXPECT_TRUE(window.Saw(WM_USER + 1));
    EXPECT_FALSE(window.IsSelfOwned());
    // Destroyed by hand because deleting a bound object leaves its window alive; without this call
    // the window could outlast the test.
    window.Destroy();
    EXPECT_EQ(window.GetHandle(), nullptr) << "a stack object survives with a null handle";
}

TEST(Window, ClassDefaultsHaveNoDoubleClicks)
{
    RecordingWindow window("WG_TEST_DEFAULTS");
    ASSERT_TRUE(window.Create());
    WNDCLASSA info;
    ASSERT_TRUE(GetClassInfoA(g_app.GetInstance(), "WG_TEST_DEFAULTS", &info));
    // Compares the whole style, so an added CS_DBLCLKS would fail here. Without that style Windows
    // sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_CLASSDC));
    EXPECT_EQ(info.hbrBackground, GetStockObject(WHITE_BRUSH));
    window.Destroy();
}

TEST(Window, SelfOwnedObjectsDeleteThemselvesOnDestroy)
{
    s_selfOwnedDeleted = 0;
    auto* window = zkWindowNew<SelfOwnedWindow>();
    // Ownership is settled by the way the object was allocated, so it is already known before
    // Create.
    EXPECT_TRUE(window->IsSelfOwned());
    ASSERT_TRUE(window->Create());
    // The handle is copied first, since window points to a deleted object once DestroyWindow
    // returns.
    HWND hwnd = window->GetHandle();
    DestroyWindow(hwnd);
    EXPECT_EQ(s_selfOwnedDeleted, 1);
    EXPECT_EQ(zkCWindow::FromHandle(hwnd), nullptr);

    // An object built outside zkWindowNew, even right after a block was handed out, is not.
    void* block = zkWindowNew(16);
    // Self-ownership must depend on the object's own address and not on a recent allocation. A
    // stack object taken for self-owned would delete memory that never came from zkWindowNew.
    RecordingWindow onStack;
    EXPECT_FALSE(onStack.IsSelfOwned());
    zkWindowDelete(block);
}

TEST(Window, DeletingABoundObjectLeavesTheWindowAlive)
{
    auto* window = new RecordingWindow;
    ASSERT_TRUE(window->Create());
    HWND hwnd = window->GetHandle();
    // The opposite direction to self-ownership: the object goes first and must unhook itself, or
    // the next message would be sent to freed memory.
    delete window;
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(zkCWindow::FromHandle(hwnd), nullptr);
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 0, 0), 0) << "the class procedure is back";
    // No object is left to do this, so the test destroys the window through its handle.
    DestroyWindow(hwnd);
}

TEST(Window, FromHandleOfForeignWindowsIsNull)
{
    EXPECT_EQ(zkCWindow::FromHandle(nullptr), nullptr);
    // Created straight through Win32, so no object is bound to it until zkCAttachedWindow takes
    // it.
    HWND foreign = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    EXPECT_EQ(zkCWindow::FromHandle(foreign), nullptr);
    zkCAttachedWindow attached(foreign);
    EXPECT_EQ(zkCWindow::FromHandle(foreign), &attached);
    // 1234 at factor 1000 is 1 whole and 234 thousandths, hence the text "1.234".
    attached.SetTextAsFixed(1234, 1000);
    char text[32];
    GetWindowTextA(foreign, text, sizeof text);
    EXPECT_STREQ(text, "1.234") << "the utilities work on an attached window";
    // Detached while the handle is still valid. The window belongs to the test, which destroys it
    // itself on the next line.
    attached.Detach();
    DestroyWindow(foreign);
}

TEST(Window, CommandsAndNotificationsReachTheirHandlers)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    // The low word is the command id and the high word the notification code. 40001 is above
    // 32767, so an id passed through a signed 16-bit value would come out as -25535 and fail the
    // comparison.
    SendMessageA(window.GetHandle(), WM_COMMAND, MAKEWPARAM(40001, 0), 0);
    EXPECT_EQ(window.commands, std::vector<uint16_t>{40001});
    EXPECT_FALSE(window.Saw(WM_COMMAND)) << "WM_COMMAND goes to OnCommand only";
    window.Destroy();
}

TEST(Window, DrawItemGoesToTheBoundControl)
{
    RecordingWindow parent;
    ASSERT_TRUE(parent.Create());
    DrawnControl control(&parent);
    ASSERT_TRUE(control.Create());
    // Only the fields needed for routing are filled. The null hDC does no harm because
    // DrawnControl counts and does not draw.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = 77;
    item.hwndItem = control.GetHandle();
    EXPECT_EQ(SendMessageA(parent.GetHandle(), WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&item)),
              1);
    EXPECT_EQ(control.lastId, 77u);
    // Must hold before the second half, where the same Saw check has to turn true for a child
    // without an object.
    EXPECT_FALSE(parent.Saw(WM_DRAWITEM));

    // A child without an object: the parent's own handler sees the message.
    HWND loose = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 10, 10,
                                 parent.GetHandle(), reinterpret_cast<HMENU>(78), nullptr, nullptr);
    item.CtlID = 78;
    item.hwndItem = loose;
    SendMessageA(parent.GetHandle(), WM_DRAWITEM, 78, reinterpret_cast<LPARAM>(&item));
    EXPECT_TRUE(parent.Saw(WM_DRAWITEM));
    // The control goes before its parent. Destroying the parent then takes the remaining child,
    // loose, along with it.
    control.Destroy();
    parent.Destroy();
}

TEST(Window, ApplicationCursorAndActiveFlag)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    SendMessageA(window.GetHandle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(g_app.IsActive());
    SendMessageA(window.GetHandle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(g_app.IsActive());
    // Updating the flag does not consume the message; the window's own handler still receives it.
    EXPECT_TRUE(window.Saw(WM_ACTIVATEAPP));

    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    g_app.SetCursor(wait);
    // Comparing the count before and after shows that nothing at all reached the window, whatever
    // it had recorded earlier.
    const size_t before = window.messages.size();
    EXPECT_EQ(SendMessageA(window.GetHandle(), WM_SETCURSOR, 0, 0), 1);
    EXPECT_EQ(window.messages.size(), before) << "a set cursor answers WM_SETCURSOR itself";
    // A null cursor hands WM_SETCURSOR back to the window. It also leaves g_app without a cursor
    // for the tests that follow.
    g_app.SetCursor(nullptr);
    SendMessageA(window.GetHandle(), WM_SETCURSOR, 0, 0);
    EXPECT_TRUE(window.Saw(WM_SETCURSOR));
    window.Destroy();
}

TEST(Window, ChildLookups)
{
    RecordingWindow parent;
    ASSERT_TRUE(parent.Create());
    HWND button = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, parent.GetHandle(),
                                  nullptr, nullptr, nullptr);
    // The edit is a child of the button, not of parent, so both the count of 2 and the class
    // search depend on descending below the first level.
    HWND edit =
        CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 10, 10, button, nullptr, nullptr, nullptr);
    std::vector<HWND> children;
    parent.EnumChildren(children);
    EXPECT_EQ(children.size(), 2u) << "children at every depth";
    EXPECT_EQ(parent.FindChildByClass("Edit"), edit);
    EXPECT_EQ(parent.FindChildByClass("edit"), nullptr) << "the case must match";
    EXPECT_EQ(parent.FindChildByClass("ListBox"), nullptr);
    parent.Destroy();
}

TEST(WindowPlacement, SavedAndRestored)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    MoveWindow(window.GetHandle(), 30, 40, 220, 120, TRUE);
    window.SavePlacement("Probe");
    // Each key is the given name followed by a fixed suffix. The default of -1 tells a missing key
    // from a saved 0, which matters for Zoomed and Iconic below.
    EXPECT_EQ(zkCIniEntry("WindowInfo", "ProbeWindowPosLeft").ReadInt(-1), 30);
    EXPECT_EQ(zkCIniEntry("WindowInfo", "ProbeWindowPosTop").ReadInt(-1), 40);
    // MoveWindow takes a size but the entries hold edges: 30 + 220 = 250, and 40 + 120 = 160 for
    // the bottom.
    EXPECT_EQ(zkCIniEntry("WindowInfo", "ProbeWindowPosRight").ReadInt(-1), 250);
    EXPECT_EQ(zkCIniEntry("WindowInfo", "ProbeWindowPosBottom").ReadInt(-1), 160);
    EXPECT_EQ(zkCIniEntry("WindowInfo", "ProbeWindowZoomed").ReadInt(-1), 0);
    EXPECT_EQ(zkCIniEntry("WindowInfo", "ProbeWindowIconic").ReadInt(-1), 0);

    MoveWindow(window.GetHandle(), 0, 0, 50, 50, TRUE);
    window.RestorePlacement("Probe", true, 1);
    RECT rect;
    GetWindowRect(window.GetHandle(), &rect);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right, 250);
    EXPECT_EQ(rect.bottom, 160);
    EXPECT_TRUE(IsWindowVisible(window.GetHandle()));

    // Without size the window keeps its present width and height.
    MoveWindow(window.GetHandle(), 0, 0, 70, 60, TRUE);
    window.RestorePlacement("Probe", false, 1);
    GetWindowRect(window.GetHandle(), &rect);
    EXPECT_EQ(rect.left, 30);
    // Only the corner comes from the entries: left is 30 again while the width stays 70, so the
    // right edge is 100 and not the saved 250.
    EXPECT_EQ(rect.right - rect.left, 70);
    EXPECT_EQ(rect.bottom - rect.top, 60);

    // Show 0 with every key present: placed, but hidden.
    window.RestorePlacement("Probe", true, 0);
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
    GetWindowRect(window.GetHandle(), &rect);
    EXPECT_EQ(rect.left, 30);
    window.Destroy();
}

TEST(WindowPlacement, MissingKeysOnlyShowOrHide)
{
    RecordingWindow window;
    ASSERT_TRUE(window.Create());
    MoveWindow(window.GetHandle(), 5, 6, 80, 90, TRUE);
    // One of the four edges alone is not a placement. The 300 must be ignored as a whole, so left
    // stays 5, and only the show argument takes effect.
    zkCIniEntry("WindowInfo", "HalfWindowPosLeft").WriteInt(300);
    window.RestorePlacement("Half", true, 1);
    RECT rect;
    GetWindowRect(window.GetHandle(), &rect);
    EXPECT_EQ(rect.left, 5) << "the position is kept";
    EXPECT_TRUE(IsWindowVisible(window.GetHandle()));
    window.RestorePlacement("Half", true, 2);
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
    window.Destroy();
}

TEST(WorkArea, FittingMovesButNeverResizes)
{
    const RECT area = {0, 0, 1000, 800};
    struct Case {
        int x, y, width, height;
        int expectedX, expectedY;
        bool moved;
    };
    // An edge is checked as position plus size: 700 + 200 = 900 lies 100 past the bottom at 800,
    // so y becomes 600. In the flush case 800 + 200 equals 1000 and nothing moves.
    const Case cases[] = {
        {100, 100, 200, 200, 100, 100, false},
        {850, 100, 200, 200, 800, 100, true}, // 50 past the right edge: moved left by 50
        {-20, 100, 200, 200, 0, 100, true},
        {100, 700, 200, 200, 100, 600, true},
        {100, -5, 200, 200, 100, 0, true},
        {300, 0, 1200, 900, 0, 0, true},       // larger than the area: left and top edges
        {800, 600, 200, 200, 800, 600, false}, // flush with the corner
    };
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        EXPECT_EQ(zkFitIntoArea(x, y, c.width, c.height, area), c.moved) << c.x << "," << c.y;
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y;
    }
    // A work area that does not start at 0 (a task bar at the top or left).
    const RECT offset = {100, 50, 1100, 850};
    int x = 0;
    int y = 0;
    // Catches a limit of 0 in place of the area's own left and top, since 0, 0 would then count as
    // inside.
    EXPECT_TRUE(zkFitIntoArea(x, y, 10, 10, offset));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST(FixedPointText, ReadsAndWritesAtItsFactor)
{
    struct Case {
        const char* text;
        int32_t factor;
        int32_t value;
    };
    // Missing decimals count as zeros ("1.5" at 100 is 150) and surplus ones are cut, not rounded
    // ("12.5" at 1 is 12). The sign has to survive a whole part of 0, as in "-0.05". Text without
    // a number gives 0.
    const Case reads[] = {
        {"1.234", 1000, 1234}, {"-2.50", 100, -250}, {"1.05", 100, 105}, {"1.5", 100, 150},
        {"1.5", 10, 15},       {"-0.05", 100, -5},   {"0.5", 1000, 500}, {"3", 100, 300},
        {"12.5", 1, 12},       {"7", 7, 49},         {"", 100, 0},       {"abc", 10, 0},
        {"1.23456", 100, 123}, {"-0", 100, 0},       {" 4.2", 10, 42},
    };
    for (const Case& c : reads) {
        EXPECT_EQ(zkParseFixed(c.text, c.factor), c.value) << '"' << c.text << "\" at " << c.factor;
    }
    const Case writes[] = {
        {"1.234", 1000, 1234}, {"-2.50", 100, -250}, {"-0.05", 100, -5},      {"0.0", 10, 0},
        {"12", 1, 12},         {"-7", 3, -7},        {"10.000", 1000, 10000},
    };
    for (const Case& c : writes) {
        EXPECT_EQ(zkFormatFixed(c.value, c.factor), c.text) << c.value << " at " << c.factor;
        // Other factors are left out because they need not round-trip: -7 at factor 3 is written
        // as "-7", while reading multiplies the whole part by the factor, as "7" at 7 giving 49
        // shows.
        if (c.factor == 10 || c.factor == 100 || c.factor == 1000) {
            EXPECT_EQ(zkParseFixed(zkFormatFixed(c.value, c.factor).c_str(), c.factor), c.value)
                << "round trip of " << c.value;
        }
    }
}

TEST(WindowPlacement, AMaximisedFrameIsSavedAsZoomedAndRestoredSo)
{
    struct Frame : zkCFrameWindow {
        Frame() : zkCFrameWindow("WG_TEST_PLACED_FRAME")
        {
            // Set before Create, these give the normal rectangle 40, 30 to 340, 230 that the later
            // checks expect.
            m_x = 40;
            m_y = 30;
            m_width = 300;
            m_height = 200;
        }
    };
    Frame frame;
    ASSERT_TRUE(frame.Create());
    ShowWindow(frame.GetHandle(), SW_SHOWMAXIMIZED);
    frame.SavePlacement("Big");
    EXPECT_EQ(zkCIniEntry("WindowInfo", "BigWindowZoomed").ReadInt(-1), 1);
    EXPECT_EQ(zkCIniEntry("WindowInfo", "BigWindowIconic").ReadInt(-1), 0);
    EXPECT_EQ(zkCIniEntry("WindowInfo", "BigWindowPosLeft").ReadInt(-1), 40)
        << "the restored rectangle, not the maximised one";
    EXPECT_EQ(zkCIniEntry("WindowInfo", "BigWindowPosRight").ReadInt(-1), 340);

    ShowWindow(frame.GetHandle(), SW_RESTORE);
    // Makes sure the zoomed state seen after RestorePlacement comes from the entries and is not
    // left over from ShowWindow.
    EXPECT_FALSE(IsZoomed(frame.GetHandle()));
    frame.RestorePlacement("Big", true, 1);
    EXPECT_TRUE(IsZoomed(frame.GetHandle()));
    // The length member has to be filled in before GetWindowPlacement is called.
    WINDOWPLACEMENT placement = {sizeof placement};
    GetWindowPlacement(frame.GetHandle(), &placement);
    EXPECT_EQ(placement.rcNormalPosition.left, 40);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 230);
    DestroyWindow(frame.GetHandle());
}
