// Aircraft of the computer player that stood aloft for the rest of the game: a VTOL out on a
// sortie with two thirds of its tank declined to refuel (half a tank or more), while every step
// farther out was refused because it could not have come back. Plain maps (every hex costs 1),
// troops made as the game makes them, the sample data's VTOL (move 10, fuel 30).
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kVtol = 104;
constexpr int kRefuel = 8;     // the think-target kind and the code of refuelling
constexpr int kSortieCode = 14; // where a troop goes when nothing else called it

/// Camp 0's heliport at (0, 5), where its VTOLs refuel; the service stage the engine gives an
/// aircraft that reaches one.
class IdleAirFuelTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_STACK, 0);
        AddBuilding(TERRAIN_HELIPORT, 1, 0, 5);
        g_thinkServiceStage = 1;
    }

    void TearDown() override
    {
        g_thinkServiceStage = 0;
        ThinkActionFixture::TearDown();
    }

    /// A VTOL of camp 0 in the open at (@p column, 5) with @p fuel; its troop index.
    int Vtol(int column, int fuel)
    {
        const int index = Game().GetTroopCount(0);
        KVWCTroop& vtol = Produce(0, kVtol, column, 5, false);
        EXPECT_EQ(vtol.GetMovePoints(), 10);
        vtol.fuel = static_cast<uint16_t>(fuel);
        return index;
    }
};

} // namespace

TEST_F(IdleAirFuelTest, AVtolDeclinesToRefuelOnlyWhileItCanStillFlyOnAndComeBack)
{
    // A hop of one hex out leaves the heliport one hex farther off.
    struct Case {
        const char* what;
        int column;
        int fuel;
        bool refuels;
    } cases[] = {
        {"five hexes out with 20: room for a sortie", 5, 20, false},
        {"ten hexes out with 20: a shorter step out still comes back", 10, 20, false},
        {"nine hexes out with half the tank: one hop out and back left", 9, 15, false},
        {"thirteen hexes out with half the tank: a hop costs 5, not 1", 13, 15, true},
        {"fourteen hexes out with half the tank: no move but the one home", 14, 15, true},
        {"ten hexes out below half the tank", 10, 14, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int index = Vtol(c.column, c.fuel);
        EXPECT_EQ(Make(kRefuel, index)->Test2(), c.refuels);
        if (c.refuels) {
            const KVWCTroop& vtol = Game().GetTroop(0, index);
            EXPECT_EQ(GetThinkTargetKind(vtol), kRefuel);
            EXPECT_EQ(GetThinkTargetField(vtol, THINK_TARGET_COLUMN), 0) << "the heliport";
            Run(kRefuel, index);
            EXPECT_LT(vtol.column, c.column) << "on its way back";
            EXPECT_GE(vtol.fuel, vtol.column) << "and it gets there";
        }
    }
}

TEST_F(IdleAirFuelTest, ASortieStepTheWayBackRefusesGoesAsFarAsTheAircraftComesBackFrom)
{
    // The enemy capital lies far to the east: the sortie steps a whole move toward it. From
    // (20, 5) a VTOL with 10 left could not come back; with 20 it stood at (10, 5) for good.
    struct Case {
        const char* what;
        int fuel;
        int farthest; // the farthest column it comes back from
    } cases[] = {
        {"20 left: five hexes on, back with 15", 20, 15},
        {"30 left: a whole move", 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SetMapSize(40, 10);
        FillTerrain(TERRAIN_PLAIN);
        Game().GetCamp(1).capitalColumn = 38;
        AddBuilding(TERRAIN_HELIPORT, 1, 0, 5);
        AddBuilding(TERRAIN_CAPITAL, 2, 38, 5);
        const int index = Vtol(10, c.fuel);
        EXPECT_FALSE(Make(kRefuel, index)->Test2()) << "half a tank or more, room to fly on";
        EXPECT_TRUE(Run(kSortieCode, index));
        const KVWCTroop& vtol = Game().GetTroop(0, index);
        EXPECT_GT(vtol.column, 10) << "it flew on";
        EXPECT_LE(vtol.column, c.farthest);
        EXPECT_GE(vtol.fuel, HexDistance(vtol.column, vtol.row, 0, 5)) << "fuel for the way back";
    }
}
