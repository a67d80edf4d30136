// Submarines holding a contested sea area (code 7) that stood idle in self-played games: beside
// enemy submarines on shallows, where no torpedo runs, or out of ammunition. A small sea map,
// troops made as the game makes them (the sample data's weapons).
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kAttackSubmarine = 501; // heavy torpedoes, range 2, fired only where it stands
constexpr int kMidgetSubmarine = 503;
constexpr int kCodeHoldArea = 7;
constexpr int kKindHoldArea = 7;

class IdleSubTest : public wgtest::ThinkActionFixture {
protected:
    /// Camp 0's attack submarine at (@p column, 5) holding the area of its own hex, and camp 1's
    /// midget submarine at (@p enemyColumn, 5); both hexes lie in the map's first region.
    int Place(int column, int enemyColumn)
    {
        FillTerrain(TERRAIN_SEA);
        const int index = Game().GetTroopCount(0);
        KVWCTroop& sub = Produce(0, kAttackSubmarine, column, 5, false);
        Produce(1, kMidgetSubmarine, enemyColumn, 5, false);
        SetThinkTarget(sub, kKindHoldArea, column, 5, 0, 0, 0);
        return index;
    }
};

} // namespace

TEST_F(IdleSubTest, ASubmarineHoldsOnlyAnAreaWhoseEnemyItCanFireAt)
{
    // Beside an enemy submarine on shallows the torpedo finds no water to run through, and a
    // submarine with no torpedo left fires at nothing: such an area was held turn after turn
    // (on the four-sea map for up to 60 turns). It is given up for an area to fight for, or
    // for the next action of the troop's row.
    struct Case {
        const char* what;
        bool shallows;
        bool emptied;
        bool held;
    } cases[] = {
        {"the enemy on open water", false, false, true},
        {"the enemy on shallows", true, false, false},
        {"no torpedo left", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int index = Place(4, 5);
        KVWCTroop& sub = Game().GetTroop(0, index);
        if (c.shallows) {
            Game().GetTerrainCell(5, 5).terrain = TERRAIN_SHALLOWS;
        }
        if (c.emptied) {
            for (uint8_t& ammo : sub.ammo) {
                ammo = 0;
            }
        }
        Run(kCodeHoldArea, index);
        EXPECT_EQ(GetThinkTargetKind(sub) == kKindHoldArea, c.held);
        TearDown();
    }
    SetUp();
}
