// The troop list: its columns, state texts, number choices and name copy, and the window with
// its options and rename dialog in the real main window with a sample map.
#include <algorithm>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <thread>

#include "data/rule_block.h"
#include "resources/resource.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "tests/windows/main_window_fixture.h"
#include "windows/troop_list_layout.h"
#include "windows/troop_list_window.h"

namespace {

using wgtest::InfoPanelWindowTest;
using wgtest::Pump;
using wgtest::PumpUntil;

// The first argument is a set of column bits, -1 meaning all of them. The two rule arguments can
// only be seen to take columns away from it here.
TEST(TroopListLayout, ColumnsByOptionAndRules)
{
    EXPECT_EQ(TroopListRowWidth(EffectiveTroopListColumns(-1, true, true)), 724);
    // Without experience the level column goes even when its bit is set: 28 pixels narrower.
    EXPECT_EQ(TroopListRowWidth(EffectiveTroopListColumns(-1, false, true)), 724 - 28);
    // The third argument set to false clears bit 8, although -1 asks for it.
    EXPECT_EQ(EffectiveTroopListColumns(-1, true, false) & (1 << 8), 0);
    // No column at all still leaves the narrowest list and its scroll bar.
    EXPECT_EQ(TroopListClientWidth(0), 294 + 18);
    // The mask keeps bits 0 to 9, the ten columns, which gives 724 + 18 = 742 with the scroll bar.
    EXPECT_EQ(TroopListClientWidth(-1 & 0x3FF), 724 + 18);
    // Hidden columns close up.
    const std::vector<int> lefts = TroopListColumnLefts((1 << 0) | (1 << 4) | (1 << 6));
    EXPECT_EQ(lefts[0], 0);
    // A hidden column keeps its entry, with -1 for its left edge, so the vector can still be
    // indexed by column number.
    EXPECT_EQ(lefts[1], -1);
    EXPECT_EQ(lefts[4], 24);
    // Column 0 is 24 wide and column 4 is 228 wide, so column 6 starts at 252.
    EXPECT_EQ(lefts[6], 24 + 228);
}

TEST(TroopListLayout, StateTextFirstMatchWins)
{
    struct Case {
        uint16_t flags;
        bool autoMove;
        const char* text;
        bool red;
    };
    // Cases that meet two conditions at once fix the precedence: acted before carried, carried
    // before carrying, stored before moved, carrying before automatic movement. Moved also wins
    // over automatic movement, as the sixth case shows.
    const Case cases[] = {
        {TROOP_FLAG_ACTED | TROOP_FLAG_CARRIED, false, "生産中", false},
        {TROOP_FLAG_CARRIED | TROOP_FLAG_CARRYING, false, "搭乗中", false},
        {TROOP_FLAG_STORED | TROOP_FLAG_MOVED, false, "収納中", true},
        {TROOP_FLAG_CARRYING, true, "搭載中", false},
        {0, true, "オート", false},
        {TROOP_FLAG_MOVED, true, "行動済", true},
        {0, false, "", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the test passes only if the function
        // writes the flag in each case, the one with empty text included.
        bool red = !c.red;
        EXPECT_STREQ(TroopStateText(c.flags, c.autoMove, red), c.text) << c.flags;
        EXPECT_EQ(red, c.red) << c.flags;
    }
}

TEST(TroopListLayout, NumberChoicesHoldTheTroopsOwnNumberInPlace)
{
    // 7 is not among the free numbers but goes in between 5 and 9, so the choices stay ascending.
    // The next two lines cover the end of the list and an empty one.
    EXPECT_EQ(TroopNumberChoices({2, 5, 9}, 7), (std::vector<int>{2, 5, 7, 9}));
    EXPECT_EQ(TroopNumberChoices({2, 5}, 12), (std::vector<int>{2, 5, 12}));
    EXPECT_EQ(TroopNumberChoices({}, 1), (std::vector<int>{1}));
}

TEST(TroopListLayout, NameCopyIsTrimmedBoundedAndCutBetweenCharacters)
{
    // Room for 34 bytes of text and the terminating zero.
    char name[35];
    // Both the ASCII and the double-byte spaces at the end go, though they are mixed. Leading
    // spaces stay, as the next name shows.
    CopyTroopName(name, sizeof name, "第1戦車隊 　 ");
    EXPECT_STREQ(name, "第1戦車隊");
    CopyTroopName(name, sizeof name, "  前の空白は残る");
    EXPECT_STREQ(name, "  前の空白は残る");
    // 17 double-byte characters fill 34 bytes; an 18th does not fit and is left out whole.
    std::string long_name;
    for (int i = 0; i < 18; ++i) {
        long_name += "戦";
    }
    CopyTroopName(name, sizeof name, long_name.c_str());
    EXPECT_EQ(std::strlen(name), 34u);
    // One single-byte character first: the 17th double-byte one would be split.
    CopyTroopName(name, sizeof name, ("A" + long_name).c_str());
    // 1 + 16 * 2 = 33. The one byte left over would hold just half of the next character, so it
    // stays unused.
    EXPECT_EQ(std::strlen(name), 33u);
    char small[4];
    CopyTroopName(small, sizeof small, "戦車");
    // Four bytes leave three for text: the first character takes two, and the second would need a
    // fourth.
    EXPECT_STREQ(small, "戦");
}

// Runs the list inside the fixture's main window. Tests that need the game to be waiting for the
// person also start a game thread, which TearDown has to release.
class TroopListTest : public InfoPanelWindowTest {
protected:
    void SetUp() override
    {
        InfoPanelWindowTest::SetUp();
        // Has to be in place before a test opens the list, since the options window is expected to
        // open along with it.
        SetCompanionWindowFactory(MakeCompanionWindow);
        Game().settings.troopListOption = -1;
        // The sort key and direction are static and outlive a window, so without this reset a test
        // would start with the order the one before it left.
        KVWCTroopListWindow::s_key = 0;
        KVWCTroopListWindow::s_descending = false;
    }
    void TearDown() override
    {
        // A test that never called WaitForThePerson has no thread to end. One that did is released
        // first, because join would otherwise wait forever on a thread still waiting for the phase
        // to end. This also runs after a failed assertion.
        if (m_gameThread.joinable()) {
            Game().SignalActionPhaseDone(0);
            m_gameThread.join();
        }
        SetCompanionWindowFactory(nullptr);
        InfoPanelWindowTest::TearDown();
    }
    // Null when the toggle holds no window or one of another type, so callers assert on the result
    // before using it.
    KVWCTroopListWindow* List()
    {
        return dynamic_cast<KVWCTroopListWindow*>(m_window->GetToggles().Get(INFO_TROOP_LIST));
    }
    void WaitForThePerson()
    {
        // The wait blocks its caller, so it gets a thread of its own while the test thread goes on
        // pumping messages until the wait is seen to be pending.
        m_gameThread = std::thread([] { g_game->WaitActionPhaseDone(); });
        ASSERT_TRUE(PumpUntil([] { return g_game->IsUiPhaseWaitPending(); }));
    }
    /// Selects the list row of troop @p index.
    void Select(int index)
    {
        const std::vector<int32_t>& order = Game().GetCampTroopOrder(0);
        for (size_t row = 0; row < order.size(); ++row) {
            // The upper 16 bits of an order entry hold the troop's index, and the entry's position
            // is its row in the list box. An index that isn't found leaves the selection as it
            // was.
            if ((order[row] >> 16) == index) {
                SendMessageA(GetDlgItem(List()->GetHandle(), 1000), LB_SETCURSEL, row, 0);
            }
        }
    }
    std::thread m_gameThread;
};

TEST_F(TroopListTest, F7OpensTheCampsTroopsAndTheOptionsHideColumns)
{
    m_window->OnCommand(nullptr, IDM_TROOP_LIST, 0);
    KVWCTroopListWindow* list = List();
    ASSERT_NE(list, nullptr);
    char name[64] = {};
    GetClassNameA(list->GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "KVWC_TROOPLISTWINDOW_CNAME");
    EXPECT_EQ(list->GetCamp(), 0);
    char count[32] = {};
    GetDlgItemTextA(list->GetHandle(), 1015, count, sizeof count);
    char expected[32];
    // The expected text is built with the same padding to three places: 5 of 12 would read "  5/
    // 12".
    std::snprintf(expected, sizeof expected, "部隊数 %3d/%3d", Game().CountCampTroopsOnMap(0),
                  Game().GetCampTroopSlotCount(0));
    EXPECT_STREQ(count, expected);
    // It opens with its default 18 rows, or a row for each troop slot when there are fewer.
    RECT rows = {};
    GetClientRect(GetDlgItem(list->GetHandle(), 1000), &rows);
    // Each row is 18 pixels high, so 18 rows need 324 pixels, while ten slots would need only 180.
    EXPECT_GE(rows.bottom, 18 * std::min(18, Game().GetCampTroopSlotCount(0)));
    // The options window opened with it; unticking 部隊名 hides that column and narrows the
    // window by its width, keeping its right edge.
    zkCWindow* options = m_window->GetToggles().GetCompanion(INFO_TROOP_LIST);
    ASSERT_NE(options, nullptr);
    RECT before = {};
    GetWindowRect(list->GetHandle(), &before);
    // The option boxes are numbered from 1023 by column bit, so column 4 has box 1027.
    HWND box = GetDlgItem(options->GetHandle(), 1023 + 4);
    SendMessageA(box, BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return (list->GetColumns() & (1 << 4)) == 0; }));
    EXPECT_EQ(Game().settings.troopListOption & (1 << 4), 0);
    RECT after = {};
    GetWindowRect(list->GetHandle(), &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ((before.right - before.left) - (after.right - after.left), 228);
    // The heading of the hidden column has to go with it, not just the column's contents.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(list->GetHandle(), 1005)));
    // ">>" flips the options window.
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1022, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(options->GetHandle()); }));
}

TEST_F(TroopListTest, AHeaderSortsAndASecondClickReversesTheTroopsOnTheMapOnly)
{
    m_window->OnCommand(nullptr, IDM_TROOP_LIST, 0);
    KVWCTroopListWindow* list = List();
    ASSERT_NE(list, nullptr);
    // Sorting by another column first makes the number a new key. The first click on 1001 then
    // sets that key and the second one reverses it.
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), 0); // units
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0); // number
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0); // again
    EXPECT_TRUE(KVWCTroopListWindow::s_descending);
    const std::vector<int32_t>& order = Game().GetCampTroopOrder(0);
    const int onMap = Game().CountCampTroopsOnMap(0);
    // With fewer than two troops the comparison below would say nothing about the order.
    ASSERT_GE(onMap, 2);
    int previous = 100000;
    for (int row = 0; row < onMap; ++row) {
        const KVWCTroop& troop = Game().GetTroop(0, order[row] >> 16);
        EXPECT_TRUE(troop.IsOnMap()) << row;
        // The comparison is strict, so two troops on the map with the same number would fail it
        // too.
        EXPECT_LT(troop.number, previous) << "the highest number first";
        previous = troop.number;
    }
    for (size_t row = onMap; row < order.size(); ++row) {
        const int index = order[row] >> 16;
        // The order has an entry for each slot, and an index may lie past the last troop. The
        // bound is tested first so that GetTroop is not asked for such a slot.
        EXPECT_FALSE(index < Game().GetTroopCount(0) && Game().GetTroop(0, index).IsOnMap());
    }
}

TEST_F(TroopListTest, RenameRefusesAnEmptyNameAndTrimsTheNew)
{
    WaitForThePerson();
    m_window->OnCommand(nullptr, IDM_TROOP_LIST, 0);
    KVWCTroopListWindow* list = List();
    ASSERT_NE(list, nullptr);
    int index = -1;
    for (int i = 0; i < Game().GetTroopCount(0) && index < 0; ++i) {
        // Goes back to -1 for a troop off the map, so the loop stops at the first one on it and
        // leaves -1 if there is none.
        index = Game().GetTroop(0, i).IsOnMap() ? i : -1;
    }
    ASSERT_GE(index, 0);
    Select(index);
    // LB_SETCURSEL sends no notification to the parent, so the selection change is reported by
    // hand before the rename button is checked.
    SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1000, LBN_SELCHANGE), 0);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(list->GetHandle(), 1012)));
    wgtest::MessageBoxRecorder boxes;
    // The send doesn't return until the rename dialog has closed, so the steps that work the
    // dialog are handed to the driver beforehand.
    wgtest::DriveModal([&] { SendMessageA(list->GetHandle(), WM_COMMAND, MAKEWPARAM(1012, BN_CLICKED), 0); },
                       {wgtest::Shot("troop_rename"),
                        [](HWND dialog) {
                            // Double-byte and ASCII spaces only: not an empty string, but nothing
                            // is left of it after trimming. The dialog has to stay open after
                            // this, as the next step types into it again.
                            SetDlgItemTextA(dialog, 1002, "　  ");
                            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
                            return true;
                        },
                        [](HWND dialog) {
                            SetDlgItemTextA(dialog, 1002, "新しい部隊 　");
                            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
                            return true;
                        }});
    // Exactly one box: the blank name was refused and the second was taken without a message. The
    // assertion also guards the indexing below.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "部隊名が空白です。\n部隊名を入力してください。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    EXPECT_STREQ(Game().GetTroop(0, index).name, "新しい部隊");
}

TEST_F(TroopListTest, TheNumberEditorWritesOnlyToATroopStillOnTheMap)
{
    WaitForThePerson();
    m_window->OnCommand(nullptr, IDM_TROOP_LIST, 0);
    KVWCTroopListWindow* list = List();
    ASSERT_NE(list, nullptr);
    int index = -1;
    for (int i = 0; i < Game().GetTroopCount(0) && index < 0; ++i) {
        index = Game().GetTroop(0, i).IsOnMap() ? i : -1;
    }
    ASSERT_GE(index, 0);
    Select(index);
    const int before = Game().GetTroop(0, index).number;
    list->OpenNumberEditor(index);
    HWND editor = list->GetNumberEditor();
    EXPECT_TRUE(IsWindowVisible(editor));
    // The troop's own number is chosen at first; the last choice is another free number.
    const LRESULT own = SendMessageA(editor, CB_GETCURSEL, 0, 0);
    // The item data carries the troop number itself, so a choice's position in the box need not
    // match its number.
    EXPECT_EQ(SendMessageA(editor, CB_GETITEMDATA, own, 0), before);
    const LRESULT last = SendMessageA(editor, CB_GETCOUNT, 0, 0) - 1;
    const int other = static_cast<int>(SendMessageA(editor, CB_GETITEMDATA, last, 0));
    // If the last choice were the troop's own number, the check that nothing is written would pass
    // whatever the editor did.
    ASSERT_NE(other, before);
    SendMessageA(editor, CB_SETCURSEL, last, 0);
    // The troop goes before the choice is taken: nothing is written.
    Game().GetTroop(0, index).SetState(0);
    list->CommitNumber();
    EXPECT_EQ(Game().GetTroop(0, index).number, before);
    EXPECT_FALSE(IsWindowVisible(editor));
    Game().GetTroop(0, index).SetState(TROOP_STATE_ON_MAP);
    // The refused commit hid the editor, so it is opened again. No number has changed since, so
    // the last choice is the same as before.
    list->OpenNumberEditor(index);
    SendMessageA(editor, CB_SETCURSEL, SendMessageA(editor, CB_GETCOUNT, 0, 0) - 1, 0);
    list->CommitNumber();
    EXPECT_EQ(Game().GetTroop(0, index).number, other);
}

} // namespace
