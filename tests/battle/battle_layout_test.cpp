// Where the scene windows stand: side by side on narrow and wide desktops, one above the other
// with a wide window, and nudged by the layers they show.
#include <gtest/gtest.h>

#include "battle/battle_layout.h"
#include "battle/battle_scene_state.h"

namespace {

// On a 1280 × 1024 desktop two windows of 500 × 300 with a gap of 16 take 1016 pixels, so x is
// (1280 - 1016) / 2 = 132, then 132 + 516 = 648, and y is (1024 - 300) / 2 = 362. At a width of
// 800 they overlap, the second flush right at 300.
TEST(BattleLayout, PlacesByDesktopWideWindowAndLayers)
{
    constexpr int kGround = 4;
    constexpr int kAir = kBackgroundAir;
    constexpr int kUnder = kBackgroundUnderSea;
    // Here wide is the side with the wide window (-1 for none), and b0 and b1 are the two
    // backgrounds. Differing layers move one window up and the other down by 37 (362 to 325 and
    // 399); with a wide window the rows are 106 and 618 and the layers shift nothing.
    struct Case {
        const char* name;
        int width, height, wide, b0, b1;
        bool hidden;
        KVWCBattleLayout at;
    } const cases[] = {
        {"wide desktop, ground on ground", 1280, 1024, -1, kGround, kGround, false, {{132, 362}, {648, 362}}},
        {"narrow desktop", 800, 600, -1, kGround, kGround, false, {{0, 150}, {300, 150}}},
        {"1016 is wide enough", 1016, 768, -1, kGround, kGround, false, {{0, 234}, {516, 234}}},
        {"an aircraft attacks the ground", 1280, 1024, -1, kAir, kGround, false, {{132, 325}, {648, 399}}},
        {"the ground fires at an aircraft", 1280, 1024, -1, kGround, kAir, false, {{132, 399}, {648, 325}}},
        {"air against air", 1280, 1024, -1, kAir, kAir, false, {{132, 362}, {648, 362}}},
        {"a ship attacks a submarine", 1280, 1024, -1, 55, kUnder, false, {{132, 325}, {648, 399}}},
        {"a submarine attacks a ship", 1280, 1024, -1, kUnder, 55, false, {{132, 399}, {648, 325}}},
        {"submarine against submarine", 1280, 1024, -1, kUnder, kUnder, false, {{132, 362}, {648, 362}}},
        {"a hidden side is not nudged", 1280, 1024, -1, kAir, kGround, true, {{132, 362}, {648, 362}}},
        {"wide attacker", 1280, 1024, 0, kGround, kAir, false, {{160, 106}, {620, 618}}},
        {"wide defender", 1280, 1024, 1, kAir, kGround, false, {{160, 618}, {160, 106}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KVWCBattleLayout at = PlaceBattleWindows(c.width, c.height, c.wide, c.b0, c.b1, c.hidden);
        EXPECT_EQ(at.attacker.x, c.at.attacker.x);
        EXPECT_EQ(at.attacker.y, c.at.attacker.y);
        EXPECT_EQ(at.defender.x, c.at.defender.x);
        EXPECT_EQ(at.defender.y, c.at.defender.y);
    }
}

} // namespace
