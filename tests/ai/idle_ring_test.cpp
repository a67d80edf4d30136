// Tanks keeping by infantry and carriers keeping infantry that stood idle in self-played games.
// Small plain maps (every hex costs 1), troops made as the game makes them, each action given the
// searches the think engine would build.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;

class IdleRingTest : public wgtest::ThinkActionFixture {};

} // namespace

TEST_F(IdleRingTest, ATankLetsGoOfInfantryGoingBackToRefuelOrReplenishForGood)
{
    // A tank keeps by an infantry troop only while the infantry is not on its way back to refuel
    // or to replenish; the tank let go of such a partner and took it again at once as the
    // nearest infantry, and stood beside it for as long as the infantry waited for fuel.
    struct Case {
        const char* what;
        int partnerKind; // the near infantry's own think-target kind
        bool otherInfantry;
        bool keepsNear; // the tank still keeps by the near infantry
    } cases[] = {
        {"near infantry refuelling, another farther", 8, true, false},
        {"near infantry replenishing, another farther", 18, true, false},
        {"near infantry refuelling, no other", 8, false, false},
        {"near infantry going to its building", THINK_KIND_HOME_BUILDING, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int factory = AddBuilding(TERRAIN_FACTORY, 1, 14, 5);
        const int nearIndex = Game().GetTroopCount(0);
        Produce(0, kInfantry, 5, 5, false);
        KVWCTroop& nearInfantry = Game().GetTroop(0, nearIndex);
        SetThinkTarget(nearInfantry, c.partnerKind, 14, 5, factory + 1, 0, 0);
        int farIndex = -1;
        if (c.otherInfantry) {
            farIndex = Game().GetTroopCount(0);
            Produce(0, kInfantry, 1, 1, false);
        }
        const int tankIndex = Game().GetTroopCount(0);
        KVWCTroop& tank = Produce(0, kTank, 6, 5, false);
        SetThinkTarget(tank, THINK_KIND_JOIN_INFANTRY, 5, 5, nearIndex, 0, 0);

        Run(6, tankIndex);
        if (c.keepsNear) {
            EXPECT_EQ(GetThinkTargetKind(tank), THINK_KIND_JOIN_INFANTRY);
            EXPECT_EQ(GetThinkTargetField(tank, THINK_TARGET_INDEX), nearIndex);
        } else if (c.otherInfantry) {
            EXPECT_EQ(GetThinkTargetKind(tank), THINK_KIND_JOIN_INFANTRY);
            EXPECT_EQ(GetThinkTargetField(tank, THINK_TARGET_INDEX), farIndex)
                << "keeps by the infantry that goes on";
            EXPECT_LT(HexDistance(tank.column, tank.row, 1, 1), HexDistance(6, 5, 1, 1))
                << "and sets out for it";
        } else {
            EXPECT_NE(GetThinkTargetKind(tank), THINK_KIND_JOIN_INFANTRY) << "keeps by nobody";
        }
    }
}

TEST_F(IdleRingTest, ATankBesideItsInfantryKeepsOffTheInfantrysWayToItsBuilding)
{
    // The troops keeping by an infantry troop stood on the hexes beside it; where they held
    // every hex of its way within its move (rough ground, six of them round it), the infantry
    // stood for twenty turns and they with it. A tank beside it on its way to the building it
    // heads for makes room behind or beside it; one already off that way stays by it.
    struct Case {
        const char* what;
        int tankColumn;
        bool movesOff;
    } cases[] = {
        {"on the infantry's way", 4, true},
        {"behind the infantry", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int town = AddBuilding(TERRAIN_MID_CITY, 0, 1, 5);
        const int infantryIndex = Game().GetTroopCount(0);
        KVWCTroop& infantry = Produce(0, kInfantry, 5, 5, false);
        SetThinkTarget(infantry, THINK_KIND_HOME_BUILDING, 1, 5, town + 1, 0, 0);
        const int tankIndex = Game().GetTroopCount(0);
        KVWCTroop& tank = Produce(0, kTank, c.tankColumn, 5, false);
        SetThinkTarget(tank, THINK_KIND_JOIN_INFANTRY, 5, 5, infantryIndex, 0, 0);
        const int infantryToTown = HexDistance(5, 5, 1, 5);

        Run(6, tankIndex);
        EXPECT_EQ(GetThinkTargetField(tank, THINK_TARGET_INDEX), infantryIndex);
        EXPECT_LE(HexDistance(tank.column, tank.row, infantry.column, infantry.row), 2)
            << "still by the infantry";
        if (c.movesOff) {
            EXPECT_GE(HexDistance(tank.column, tank.row, 1, 5), infantryToTown)
                << "no nearer the town than the infantry";
        } else {
            EXPECT_EQ(tank.column, c.tankColumn);
            EXPECT_EQ(tank.row, 5);
        }
    }
}
