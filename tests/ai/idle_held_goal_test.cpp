// Troops whose goal another own troop holds: capture troops that stood beside the building they
// were sent to for good while an own troop stood on it. Troops made as the game makes them, the
// sample data's weapons.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kCodeNearestBase = 25;

/// Camp 0 against camp 1 on the plain map of the think-action tests.
class ThinkIdleHeldGoalTest : public wgtest::ThinkActionFixture {
protected:
    /// Produces a troop of camp 0; its index.
    int Produce(int weaponId, int column, int row)
    {
        const KVWCTroop& troop = wgtest::Produce(0, weaponId, column, row, false);
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            if (&Game().GetTroop(0, i) == &troop) {
                return i;
            }
        }
        return -1;
    }
};

} // namespace

// An infantry beside a building it can take within its move, an own tank on the building that
// has not moved yet: the tank makes room and the infantry goes onto the building. The tank was
// "parked" on its own hex (its action ended where it stood), and the infantry stood beside the
// building turn after turn.
TEST_F(ThinkIdleHeldGoalTest, ACaptureTroopHasTheOwnTroopOnItsBuildingMakeRoom)
{
    for (const int owner : {0, 2}) { // unowned, the enemy's
        SCOPED_TRACE(owner);
        SetUp();
        AddBuilding(TERRAIN_MID_CITY, owner, 8, 5);
        const int tank = Produce(kTank, 8, 5);
        const int infantry = Produce(kInfantry, 7, 5);
        Run(kCodeNearestBase, infantry);
        const KVWCTroop& holder = Game().GetTroop(0, tank);
        const KVWCTroop& taker = Game().GetTroop(0, infantry);
        EXPECT_FALSE(holder.column == 8 && holder.row == 5) << "the tank still holds the building";
        EXPECT_EQ(taker.column, 8);
        EXPECT_EQ(taker.row, 5);
        TearDown();
    }
    SetUp();
}
