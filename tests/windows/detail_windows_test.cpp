// The weapon list, the weapon detail windows in their slots and the troop detail window: the
// paging rules, and the windows in the real main window with a sample map.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "framework/control.h"
#include "resources/resource.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "tests/windows/main_window_fixture.h"
#include "windows/detail_window_parts.h"
#include "windows/floating_window.h"
#include "windows/troop_info_window.h"
#include "windows/weapon_info_window.h"
#include "windows/weapon_list_window.h"

namespace {

using wgtest::InfoPanelWindowTest;
using wgtest::Pump;
using wgtest::PumpUntil;

// Tries the paging rules as plain functions over small tables, then the windows themselves through
// messages to a real main window. The window tests share the fixture's m_window and m_panel and
// find open detail windows by enumerating the thread's top-level windows, so they pump messages
// before they look. Tests that need the person's turn start a game thread that blocks in the
// action phase, and the teardown has to release and join it. The troop detail window is modal, so
// step callbacks drive it while the command that opened it is still running.
TEST(DetailWindowRules, WeaponNeighboursInTheListOrder)
{
    const std::vector<int32_t> list = {10, 20, 30, 40};
    struct Case {
        int listed, base, previous, next;
    };
    const Case cases[] = {
        {20, -1, 10, 30},  // in the middle
        {10, -1, -1, 20},  // at the start
        {40, -1, 30, -1},  // at the end
        {99, 30, 20, 40},  // a variant pages from its base weapon's place
        {99, 98, -1, -1},  // neither in the list
    };
    for (const Case& c : cases) {
        // Both results start at 0, a value no case expects, so an output the function leaves
        // unwritten fails the checks.
        int previous = 0;
        int next = 0;
        WeaponNeighbours(list, c.listed, c.base, previous, next);
        EXPECT_EQ(previous, c.previous) << c.listed;
        EXPECT_EQ(next, c.next) << c.listed;
    }
    int previous = 0;
    int next = 0;
    // An empty list must still write both outputs as -1, as there is nothing to find 10 in.
    WeaponNeighbours({}, 10, -1, previous, next);
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(next, -1);
}

// Stands in for the map: indices 1 and 4 are off it, the other six are on it.
bool g_onMap[8] = {true, false, true, true, false, true, true, true};
// Reads without a range check, so the index must be 0 to 7. The troop counts of 8 and 7 passed
// along with it keep to that.
bool OnMap(int index)
{
    return g_onMap[index];
}

TEST(DetailWindowRules, TroopNeighboursSkipTroopsOffTheMap)
{
    int previous = 0;
    int next = 0;
    // A navigation list pages through itself only.
    const std::vector<int> navigation = {5, 2, 7};
    // The neighbours come from the places in the list, not from the numbers: 2 sits between 5 and
    // 7, so these are its previous and next.
    TroopNeighbours(2, &navigation, {}, 8, &OnMap, previous, next);
    EXPECT_EQ(previous, 5);
    EXPECT_EQ(next, 7);
    // Troop 3 is on the map but not in the navigation list. The answer is -1 both ways, with no
    // fall back on the neighbouring indices.
    TroopNeighbours(3, &navigation, {}, 8, &OnMap, previous, next);
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(next, -1);
    // The order list (index << 16 | camp), skipping 4 and 1, which are not on the map.
    const std::vector<int32_t> order = {3 << 16, 4 << 16, 0, 1 << 16, 2 << 16};
    // The order holds the indices 3, 4, 0, 1, 2. From 0 the search back passes 4 and stops at 3,
    // and the search forward passes 1 and stops at 2.
    TroopNeighbours(0, nullptr, order, 8, &OnMap, previous, next);
    EXPECT_EQ(previous, 3);
    EXPECT_EQ(next, 2);
    TroopNeighbours(2, nullptr, order, 8, &OnMap, previous, next);
    EXPECT_EQ(next, -1) << "the last troop on the map has no next";
    // Not in the order: the nearest indices on the map, below the count.
    TroopNeighbours(6, nullptr, {}, 7, &OnMap, previous, next);
    EXPECT_EQ(previous, 5);
    // Index 7 is on the map in the table, but a count of 7 ends the range at 6, so nothing follows
    // troop 6.
    EXPECT_EQ(next, -1);
}

TEST(FloatingWindow, SizingSnapsToWholeRows)
{
    // 48 pixels are fixed and a row takes 18. The height is 48 + 90 + 11 = 149, and the 11 left
    // over do not fill a row, so the bottom edge goes back from 249 to 238.
    RECT rect{0, 100, 200, 100 + 48 + 18 * 5 + 11};
    SnapToRows(rect, WMSZ_BOTTOM, 48, 18);
    EXPECT_EQ(rect.top, 100);
    EXPECT_EQ(rect.bottom, 100 + 48 + 18 * 5);
    rect = RECT{0, 100, 200, 400};
    SnapToRows(rect, WMSZ_TOP, 48, 18);
    EXPECT_EQ(rect.bottom, 400) << "a top edge moves the top";
    // Checks only that no part of a row remains beyond the fixed 48, not how many rows the window
    // ends up with.
    EXPECT_EQ((rect.bottom - rect.top - 48) % 18, 0);
}

// Callback for EnumThreadWindows that collects the weapon detail windows. The out parameter must
// be the address of a vector of exactly this type, since the cast back is unchecked. The
// dynamic_cast yields null for windows of another class, which are passed over.
BOOL CALLBACK NoteDetail(HWND hwnd, LPARAM out)
{
    if (auto* w = dynamic_cast<KVWCWeaponInfoWindow*>(zkCWindow::FromHandle(hwnd))) {
        reinterpret_cast<std::vector<KVWCWeaponInfoWindow*>*>(out)->push_back(w);
    }
    // TRUE keeps the enumeration going; FALSE would end it at the first window.
    return TRUE;
}

// Adds to the panel fixture a game thread that can wait for the person, and ways to open and find
// the weapon windows.
class DetailWindowsTest : public InfoPanelWindowTest {
protected:
    // The signal comes before the join because the thread sits in WaitActionPhaseDone and the join
    // would otherwise block. Both come before the base teardown, while the game the thread uses is
    // still there. A test that never started the thread finds it not joinable and skips this.
    // Destroying a joinable std::thread would end the process.
    void TearDown() override
    {
        if (m_gameThread.joinable()) {
            Game().SignalActionPhaseDone(0);
            m_gameThread.join();
        }
        InfoPanelWindowTest::TearDown();
    }
    /// A game thread waits for the person's action phase, as in a running game.
    void WaitForThePerson()
    {
        m_gameThread = std::thread([] { Game().WaitActionPhaseDone(); });
        // The new thread may not have reached its wait yet, so messages are pumped until the game
        // reports it pending. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(PumpUntil([] { return g_game->IsUiPhaseWaitPending(); }));
    }
    static KVWCGame& Game() { return *g_game; }

    std::thread m_gameThread;

    KVWCWeaponListWindow* WeaponList()
    {
        // Looks the window up at each call and gives null when the list is not open, which is how
        // a test sees that it has closed.
        return dynamic_cast<KVWCWeaponListWindow*>(m_window->GetToggles().Get(INFO_WEAPON_LIST));
    }
    /// The open weapon detail windows of this thread.
    static std::vector<KVWCWeaponInfoWindow*> DetailWindows()
    {
        // The order is that of the enumeration, not of opening, so with two windows open the
        // callers tell them apart by weapon id or slot.
        std::vector<KVWCWeaponInfoWindow*> found;
        EnumThreadWindows(GetCurrentThreadId(), &NoteDetail, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    void Open(int weaponId)
    {
        // The request is posted, so it is handled only in the Pump that follows. On return the
        // window has opened, come forward or been refused.
        PostMessageA(m_window->GetHandle(), WMU_SHOW_WEAPON_DETAIL, static_cast<WPARAM>(weaponId),
                     0);
        Pump();
    }
    int PriceOf(int position)
    {
        // The price of the whole troop: a weapon at 300 with 10 members counts 3000. The position
        // is looked up in the game's list at each call, because a click on a header reorders that
        // list.
        const KVWCWeapon* weapon = Game().GetWeapon(Game().GetWeaponList()[position]);
        return weapon->price * weapon->members;
    }
};

TEST_F(DetailWindowsTest, WeaponListSortsByItsHeadersAndOpensDetailsByDoubleClick)
{
    m_window->OnCommand(nullptr, IDM_WEAPON_LIST, 0);
    KVWCWeaponListWindow* list = WeaponList();
    ASSERT_NE(list, nullptr);
    char name[64] = {};
    GetClassNameA(list->GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "KVWC_WEAPONLISTWINDOW_CNAME");
    const size_t count = Game().GetWeaponList().size();
    ASSERT_GE(count, 3u);
    HWND box = GetDlgItem(list->GetHandle(), 1000);
    EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(count));
    // The price header: cheapest first, a second click the dearest first, a third again.
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1004, BN_CLICKED), 0);
    // Only the two ends are compared, and equal prices pass in either direction.
    EXPECT_LE(PriceOf(0), PriceOf(static_cast<int>(count) - 1));
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1004, BN_CLICKED), 0);
    EXPECT_GE(PriceOf(0), PriceOf(static_cast<int>(count) - 1));
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1004, BN_CLICKED), 0);
    EXPECT_LE(PriceOf(0), PriceOf(static_cast<int>(count) - 1));
    EXPECT_EQ(list->GetSortKey(), 3);

    // A double click on a row opens that weapon's detail window.
    SendMessageA(box, LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL moves the selection without notifying the parent, so the double click is sent
    // by hand. Row 1 is the second weapon in the order left by the three sorts.
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1000, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(box));
    ASSERT_TRUE(PumpUntil([] { return DetailWindows().size() == 1; }));
    EXPECT_EQ(DetailWindows()[0]->GetWeaponId(), Game().GetWeaponList()[1]);
    char title[64] = {};
    GetWindowTextA(DetailWindows()[0]->GetHandle(), title, sizeof title);
    EXPECT_STREQ(title, "兵器詳細情報");

    // The close request takes the list away.
    SendMessageA(list->GetHandle(), WM_CLOSE, 0, 0);
    // Asks the main window afresh instead of using the pointer in list, whose window is going
    // away.
    ASSERT_TRUE(PumpUntil([&] { return WeaponList() == nullptr; }));
}

TEST_F(DetailWindowsTest, AtMostTwoWeaponDetailWindowsInTheLowestFreeSlots)
{
    const std::vector<int32_t> list = Game().GetWeaponList();
    ASSERT_GE(list.size(), 3u);
    Open(list[0]);
    Open(list[1]);
    ASSERT_EQ(DetailWindows().size(), 2u);
    // The same weapon again only comes forward; a third one is refused with the message.
    Open(list[0]);
    EXPECT_EQ(DetailWindows().size(), 2u);
    {
        // The recorder lives only around the third Open, so the one box it holds must come from
        // that refusal.
        wgtest::MessageBoxRecorder boxes;
        Open(list[2]);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "これ以上兵器詳細ウィンドウを開くことはできません。");
        EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    }
    EXPECT_EQ(DetailWindows().size(), 2u);
    // Closing slot 0 frees it for the next window.
    int slotOfFirst = -1;
    // Searches by weapon id, since enumeration order says nothing about slots. If the window is
    // not found, -1 stays and the check for slot 0 fails.
    for (KVWCWeaponInfoWindow* w : DetailWindows()) {
        if (w->GetWeaponId() == list[0]) {
            slotOfFirst = w->GetSlot();
        }
    }
    EXPECT_EQ(slotOfFirst, 0);
    SendMessageA(DetailWindows()[0]->GetHandle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([] { return DetailWindows().size() == 1; }));
    // The window closed is the first one enumerated, whichever slot it had. The slot still in use
    // tells which one is free: with 0 remaining the new window must take 1, with 1 remaining it
    // must take 0.
    const int remaining = DetailWindows()[0]->GetSlot();
    Open(list[2]);
    ASSERT_EQ(DetailWindows().size(), 2u);
    for (KVWCWeaponInfoWindow* w : DetailWindows()) {
        if (w->GetWeaponId() == list[2]) {
            EXPECT_EQ(w->GetSlot(), remaining == 0 ? 1 : 0);
        }
    }
}

TEST_F(DetailWindowsTest, WeaponDetailPagesThroughTheList)
{
    const std::vector<int32_t> list = Game().GetWeaponList();
    const int last = list.back();
    // Starts at the end of the list so that one window shows both sides: next (1008) is hidden and
    // previous (1009) is visible.
    Open(last);
    ASSERT_EQ(DetailWindows().size(), 1u);
    KVWCWeaponInfoWindow* detail = DetailWindows()[0];
    HWND window = detail->GetHandle();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 1008))) << "no next past the last weapon";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 1009)));
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1009, BN_CLICKED), 0);
    // Paging changes the weapon inside the same window, so the detail pointer stays good. The list
    // must hold at least two weapons, or size() - 2 would wrap around.
    EXPECT_EQ(detail->GetWeaponId(), list[list.size() - 2]);
    ASSERT_EQ(m_window->GetWeaponDetails().Entries().size(), 1u);
    EXPECT_EQ(m_window->GetWeaponDetails().Entries()[0].weaponId, list[list.size() - 2])
        << "the main window knows what the slot shows now";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 1008)));
    // The description in place of the armament table, with its scroll bar.
    if (IsWindowVisible(GetDlgItem(window, 1015))) {
        // Button 1015 is a switch: the first click shows 1014 and the second hides it again. The
        // block is passed over for a weapon whose window does not show the button.
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 1014)));
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 1014)));
    }
    // A pack of its own: only the weapon's packs have buttons.
    const KVWCWeapon* weapon = Game().GetWeapon(detail->GetWeaponId());
    for (int i = 0; i < 4; ++i) {
        // Pack i belongs to button 1004 + i, so pack 2 is 1006. The weapon was fetched after the
        // paging, so it is the one on show now.
        EXPECT_EQ(IsWindowVisible(GetDlgItem(window, 1004 + i)) != 0, weapon->HasPack(i)) << i;
    }
}

TEST_F(DetailWindowsTest, TroopDetailOfThePanelsTroopPagesTheCampsTroopsOnTheMap)
{
    // F8 takes a troop standing on the map by itself, not one that is carried.
    std::vector<int> onMap;
    for (int i = 0; i < Game().GetTroopCount(0); ++i) {
        if (Game().GetTroop(0, i).StandsOnMap()) {
            onMap.push_back(i);
        }
    }
    ASSERT_GE(onMap.size(), 2u);
    // The detail command takes its troop from the info panel, so the panel is set first: camp 0 in
    // wParam, the index in lParam.
    SendMessageA(m_panel->GetHandle(), WMU_INFOPANEL_SHOW_TROOP, 0, onMap.back());
    WaitForThePerson();
    // These start at values the checks below refuse, so a step that never ran cannot pass for a
    // good result; nextShown is not checked.
    int shown = -1;
    bool nextShown = true;
    bool previousShown = false;
    int afterPrevious = -1;
    const size_t steps = wgtest::DriveModal(
        [&] { m_window->OnCommand(nullptr, IDM_TROOP_DETAIL, 0); },
        {[&](HWND dialog) {
             auto* window = dynamic_cast<KVWCTroopInfoWindow*>(zkCWindow::FromHandle(dialog));
             // A dialog of another class gives null from the cast. The step then reports false
             // instead of reading from it.
             if (window == nullptr) {
                 return false;
             }
             shown = window->GetIndex();
             nextShown = IsWindowVisible(GetDlgItem(dialog, 1008)) != 0;
             previousShown = IsWindowVisible(GetDlgItem(dialog, 1009)) != 0;
             // SendMessage returns only after the click is handled, so the index read next is
             // already that of the previous troop.
             SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1009, BN_CLICKED), 0);
             afterPrevious = window->GetIndex();
             return true;
         },
         [](HWND dialog) {
             SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
             return true;
         }});
    EXPECT_EQ(steps, 2u);
    EXPECT_EQ(shown, onMap.back());
    (void)nextShown; // the ends of the paging are the rules' table above
    EXPECT_TRUE(previousShown);
    // Paging may follow an order other than that of the indices, so the test asks for a different
    // troop on the map and not for a certain number.
    EXPECT_NE(afterPrevious, onMap.back());
    EXPECT_TRUE(Game().GetTroop(0, afterPrevious).IsOnMap());
}

TEST_F(DetailWindowsTest, NextTroopShowsTheCampsNextTroopThatCanAct)
{
    WaitForThePerson();
    m_window->OnCommand(nullptr, IDM_NEXT_TROOP, 0);
    // The command takes effect through messages, so the panel is read only once it shows a troop
    // of camp 0.
    ASSERT_TRUE(PumpUntil([&] { return m_panel->GetTroopOwner() == 0; }));
    const int first = m_panel->GetTroopIndex();
    const KVWCTroop& troop = Game().GetTroop(0, first);
    EXPECT_TRUE(troop.IsOnMap());
    EXPECT_EQ(m_panel->GetHexColumn(), troop.column);
    EXPECT_EQ(m_panel->GetHexRow(), troop.row);
    m_window->OnCommand(nullptr, IDM_NEXT_TROOP, 0);
    // Waits for any change of index and leaves the direction to the next check. The sample map
    // needs a second troop of camp 0 that can act.
    ASSERT_TRUE(PumpUntil([&] { return m_panel->GetTroopIndex() != first; }));
    EXPECT_GT(m_panel->GetTroopIndex(), first) << "the next one in index order";
}

TEST_F(DetailWindowsTest, CargoOfACampNotFriendlyToThePlayerIsHidden)
{
    // Masks 1 and 2 have no bit in common, so camp 1 does not see the cargo. Changed to 3 further
    // down, camp 0's mask shares the bit of value 2 with camp 1's, and the cargo shows.
    Game().GetCamp(0).allianceMask = 1;
    Game().GetCamp(1).allianceMask = 2;
    Game().GetProgress().actingCamp = 1;
    EXPECT_FALSE(IsCargoShown(0, 1));
    EXPECT_TRUE(IsCargoShown(0, 0));
    EXPECT_TRUE(IsCargoShown(0, 8)) << "no camp plays";
    Game().GetCamp(0).allianceMask = 3;
    EXPECT_TRUE(IsCargoShown(0, 1)) << "an ally of the troop's camp sees it";
}

TEST_F(DetailWindowsTest, AGoneTroopIsReportedAndTheWindowCloses)
{
    wgtest::MessageBoxRecorder boxes;
    KVWCTroopInfoWindow window(m_window, 0, kTroopArraySize - 1); // an empty record
    // No step drives this window, so DoModal has to come back by itself after the notice. The
    // recorder is set up beforehand to catch that box.
    window.DoModal();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "すでにこの部隊は全滅しています。部隊詳細情報を閉じます。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
}

} // namespace
