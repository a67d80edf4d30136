// The troop command window: which buttons the rules let appear and where, and its shape.
#include <gtest/gtest.h>

#include <map>

#include "windows/troop_command_window.h"

namespace {

/// Control id -> x of the buttons of row @p y.
std::map<int, int> Row(const std::vector<KVWCCommandButton>& buttons, int y)
{
    // Keyed by id, so the expectations don't depend on the order in which the layout lists its
    // buttons.
    std::map<int, int> row;
    for (const KVWCCommandButton& button : buttons) {
        if (button.y == y) {
            row[button.id] = button.x;
        }
    }
    return row;
}

TEST(TroopCommandWindow, ButtonsCloseUpWhereARuleHidesOne)
{
    const auto all = LayOutCommandButtons(true, true, true, false, false, true, true);
    // Shown buttons stand 24 pixels apart from x 38, so the fifth, 1011, is at 38 + 4 * 24 = 134.
    // The row at y 196 is the exception, with its own places 8 and 88.
    EXPECT_EQ(Row(all, 12), (std::map<int, int>{{1000, 38}, {1001, 62}, {1004, 86}, {1024, 110}, {1011, 134}}));
    EXPECT_EQ(Row(all, 48), (std::map<int, int>{{1002, 38}, {1005, 62}, {1006, 86}, {1009, 110}}));
    EXPECT_EQ(Row(all, 84), (std::map<int, int>{{1003, 38}, {1013, 62}, {1012, 86}, {1014, 110}, {1015, 134}}));
    EXPECT_EQ(Row(all, 130), (std::map<int, int>{{1019, 38}, {1020, 62}}));
    EXPECT_EQ(Row(all, 164), (std::map<int, int>{{1007, 38}, {1008, 62}, {1016, 86}}));
    EXPECT_EQ(Row(all, 196), (std::map<int, int>{{1025, 8}, {1017, 88}}));

    // Without bombing 自爆 moves to 86 and 武装交換 to 110; 補強 takes 修復's place.
    const auto noBombing = LayOutCommandButtons(false, true, false, false, false, true, true);
    EXPECT_EQ(Row(noBombing, 12), (std::map<int, int>{{1000, 38}, {1001, 62}, {1024, 86}, {1011, 110}}));
    EXPECT_EQ(Row(noBombing, 48), (std::map<int, int>{{1002, 38}, {1006, 62}}));
    // The supply phase rule leaves out 補給; the simple mode empties the civilians' row.
    const auto supply = LayOutCommandButtons(true, false, false, true, true, false, true);
    EXPECT_EQ(Row(supply, 84).count(1015), 0u);
    EXPECT_TRUE(Row(supply, 130).empty());
    EXPECT_EQ(Row(supply, 164), (std::map<int, int>{{1008, 38}, {1016, 62}}));
    const auto neither = LayOutCommandButtons(true, false, false, false, false, false, false);
    // With both 1007 and 1008 gone, 1016 takes the first place, 38. Above, with 1007 alone gone,
    // it stood at 62.
    EXPECT_EQ(Row(neither, 164), (std::map<int, int>{{1016, 38}}));
}

TEST(TroopCommandWindow, EveryButtonSendsItsCommand)
{
    // The same arguments as the first layout above, so buttons from all six rows pass through the
    // loop.
    for (const KVWCCommandButton& button :
         LayOutCommandButtons(true, true, true, false, false, true, true)) {
        if (button.id == 1017) {
            EXPECT_EQ(button.command, 26) << "ｷｬﾝｾﾙ takes back the selection";
            EXPECT_EQ(button.bit, -1);
        } else {
            // Apart from 1017, a button's bit equals its command number, so the two must be
            // changed together.
            EXPECT_EQ(button.bit, button.command) << button.id;
            EXPECT_GE(button.command, 1);
            EXPECT_LE(button.command, 25);
        }
    }
}

TEST(TroopCommandWindow, RegionIsTheBodyWithADitheredShadow)
{
    HRGN region = CreateCommandWindowRegion();
    ASSERT_NE(region, nullptr);
    RECT box = {};
    GetRgnBox(region, &box);
    // The box edges are exclusive: the last column is 175 and the last row 235. That is the 168 by
    // 228 body plus a shadow reaching 8 pixels further each way.
    EXPECT_EQ(box.right, 176);
    EXPECT_EQ(box.bottom, 236);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 167, 227));
    // 168 + 0 is even, so the dither alone would let this point in. Only the shadow's starting row
    // keeps it out.
    EXPECT_FALSE(PtInRegion(region, 168, 0)) << "the shadow starts 8 rows down";
    EXPECT_TRUE(PtInRegion(region, 168, 8));  // x + y even
    EXPECT_FALSE(PtInRegion(region, 169, 8)); // x + y odd
    EXPECT_TRUE(PtInRegion(region, 175, 9));
    EXPECT_FALSE(PtInRegion(region, 7, 230)) << "the bottom shadow starts at x 8";
    EXPECT_TRUE(PtInRegion(region, 8, 230));
    EXPECT_TRUE(PtInRegion(region, 175, 235));
    // The region was never given to a window, so the test still owns it and has to delete it.
    DeleteObject(region);
}

} // namespace
