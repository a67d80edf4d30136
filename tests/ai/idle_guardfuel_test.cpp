// Attack helicopters of the computer player that guard an own building far from where they
// refuel: one hex short of its post with its way home still in its tank, a guard declined to
// refuel, flew the one hex, was charged the least fuel a move aloft costs (half its move value,
// not one) and stood on a post that refuels nothing, out of reach of fuel, for the rest of the
// game. Plain maps (every hex costs 1), troops made as the game makes them, the sample data's
// attack helicopter (move 10, fuel 30).
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kAttackHelicopter = 201;
constexpr int kRefuel = 8; // the think-target kind and the code of refuelling

/// Camp 0's heliport at (0, 5), where its helicopters refuel, on a plain map 30 hexes wide.
class IdleGuardFuelTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_STACK, 0);
        SetMapSize(30, 10);
        FillTerrain(TERRAIN_PLAIN);
        AddBuilding(TERRAIN_HELIPORT, 1, 0, 5);
        g_thinkServiceStage = 1;
    }

    void TearDown() override
    {
        g_thinkServiceStage = 0;
        ThinkActionFixture::TearDown();
    }
};

} // namespace

TEST_F(IdleGuardFuelTest, AHelicopterGoesHomeWhileTheLeastMoveAloftWouldLeaveItShortOfTheWayBack)
{
    // A hop of one hex costs 5 (2 under the least-fuel rule) and leaves home one hex farther.
    struct Case {
        const char* what;
        int column;
        int fuel;
        int minFuelRule;
        bool refuels;
    } cases[] = {
        {"14 out with 16: a hop leaves 11, home 15 off", 14, 16, 0, true},
        {"12 out with 16: a hop leaves 11, home 13 off", 12, 16, 0, true},
        {"12 out with 16, the least charge a quarter: 14 left, home 13 off", 12, 16, 1, false},
        {"14 out with 20: a hop leaves 15, home 15 off", 14, 20, 0, false},
        {"9 out with half the tank: a hop leaves 10, home 10 off", 9, 15, 0, false},
        {"10 out with half the tank: a hop leaves 10, home 11 off", 10, 15, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SetRule(RULE_MIN_FUEL, c.minFuelRule);
        const int index = Game().GetTroopCount(0);
        KVWCTroop& helicopter = Produce(0, kAttackHelicopter, c.column, 5, false);
        ASSERT_EQ(helicopter.GetMovePoints(), 10);
        helicopter.fuel = static_cast<uint16_t>(c.fuel);
        EXPECT_EQ(Make(kRefuel, index)->Test2(), c.refuels);
        if (!c.refuels) {
            continue;
        }
        EXPECT_EQ(GetThinkTargetKind(helicopter), kRefuel);
        EXPECT_EQ(GetThinkTargetField(helicopter, THINK_TARGET_COLUMN), 0) << "the heliport";
        Run(kRefuel, index);
        EXPECT_LT(helicopter.column, c.column) << "on its way home";
        EXPECT_GE(helicopter.fuel, helicopter.column) << "and it gets there";
    }
}
