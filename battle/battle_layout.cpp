/// @file
/// Where the two scene windows stand.
#include "battle/battle_layout.h"

#include "battle/battle_scene_state.h"

// Computes both windows' top-left corners from the desktop size alone, in one of two arrangements.
// A wide window stacks the pair, attacker on top if it is the wide one, and returns before
// backgrounds or hidden are looked at. Otherwise the pair shares one height, which the backgrounds
// may then shift.
KVWCBattleLayout PlaceBattleWindows(int width, int height, int wide, int background0,
                                    int background1, bool hidden)
{
    KVWCBattleLayout layout{};
    if (wide >= 0) {
        const int b = (width - kBattleWideWidth) / 2;
        // Centres each window in its half of the desktop: at height 1080, q is 120, leaving 120
        // above and below.
        const int q = (height - 2 * kBattleWindowHeight) / 4;
        if (wide == 0) {
            layout.attacker = POINT{b, q};
            layout.defender = POINT{b + kBattleWideWidth - kBattleWindowWidth, q + height / 2};
        } else {
            layout.defender = POINT{b, q};
            layout.attacker = POINT{b, q + height / 2};
        }
        return layout;
    }
    const int y = height / 2 - kBattleWindowHeight / 2;
    // 1016 is two 500-pixel windows plus a 16-pixel gap; narrower desktops pin them to the edges,
    // overlapping below 1000.
    if (width < 1016) {
        layout.attacker = POINT{0, y};
        layout.defender = POINT{width - kBattleWindowWidth, y};
    } else {
        layout.attacker = POINT{width / 2 - 508, y};
        layout.defender = POINT{width / 2 + 8, y};
    }
    if (hidden) {
        return layout;
    }
    // Integer division gives 37, applied in opposite directions, so the tops end up 74 apart.
    constexpr int kNudge = kBattleWindowHeight / 8;
    int up = 0; // +1: the attacker stands higher
    if (background0 != kBackgroundAir) {
        if (background1 == kBackgroundUnderSea && background0 != kBackgroundUnderSea) {
            up = 1;
        } else if (background1 == kBackgroundAir ||
                   (background0 == kBackgroundUnderSea && background1 != kBackgroundUnderSea)) {
            up = -1;
        }
    } else if (background1 != kBackgroundAir) {
        up = 1;
    }
    layout.attacker.y -= up * kNudge;
    layout.defender.y += up * kNudge;
    return layout;
}
