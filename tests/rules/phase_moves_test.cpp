// The moves of the phases: a missile's flight and fall, the interceptions that end an action
// phase, and standing orders that walk their way-points, follow a troop and give up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/history.h"
#include "rules/command_codes.h"
#include "rules/game_thread.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

namespace {

using wgtest::GameTest;

// Weapon ids for PlaceTroop and AddWeaponTroop. The tests pick a weapon for its layer and role,
// and read strength and move points from the game instead of hard-coding them.
constexpr int kTank = 301;
constexpr int kHelicopter = 201;
constexpr int kAaGun = 312;
constexpr int kAttackPlane = 103;
constexpr int kCruiseMissile = 601;

// Fixture with a person as camp 0 against a computer camp 1 on open plain, so that an obstacle in
// a test is one the test itself put there. The fake windows count the popups a person would see.
class PhaseMovesTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(16, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetRule(RULE_STACK, 1);
        m_windows.Install();
        // Seeding comes before Fill, so the pool is filled from a known sequence and the draws
        // repeat from run to run.
        std::srand(77);
        Game().GetRandomPool().Fill();
        // RunStandingOrders takes no camp, so the acting camp is set here to the one that receives
        // the orders in these tests.
        Game().GetProgress().actingCamp = 0;
    }

    /// A standing order of troop (@p camp, @p index) to (@p column, @p row) through
    /// @p wayPoints.
    void Order(int camp, int index, int column, int row,
               const std::vector<KVWCHexPos>& wayPoints = {})
    {
        KVWCTroop& troop = Game().GetTroop(camp, index);
        // The loop below appends at wayPointCount, so it relies on an earlier order being cleared
        // first.
        troop.ClearOrders();
        KVWCStandingOrder& order = troop.GetStandingOrder();
        // Hexes are stored in one byte, so columns and rows must stay within 0 to 255.
        order.destinationColumn = static_cast<uint8_t>(column);
        order.destinationRow = static_cast<uint8_t>(row);
        for (const KVWCHexPos& hex : wayPoints) {
            order.wayPoints[order.wayPointCount][0] = static_cast<uint8_t>(hex.column);
            order.wayPoints[order.wayPointCount][1] = static_cast<uint8_t>(hex.row);
            ++order.wayPointCount;
        }
        // 1 marks the order as active; the tests read 0 as finished or cancelled.
        troop.standingOrder = 1;
    }

    KVWCHexPos At(int owner, int index) const
    {
        const KVWCTroop& troop = g_game->GetTroop(owner, index);
        return KVWCHexPos{troop.column, troop.row};
    }

    wgtest::FakeWindows m_windows;
};

TEST_F(PhaseMovesTest, AStandingOrderWalksItsWayPointsAndEnds)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 1, 5);
    // Fuel is set high, and before the move points are read, so that it does not cut the walk
    // short.
    tank.fuel = 1000;
    const int reach = tank.GetMovePoints();
    ASSERT_GE(reach, 4);
    // The way-point lies two columns from the start, so a reach of at least 4 carries the tank
    // past it in the first run. The destination, column 1 + reach, is still ahead then, and must
    // stay below the map's 16 columns.
    Order(0, 0, 1 + reach, 7, {{3, 5}});
    Game().RunStandingOrders();
    EXPECT_EQ(tank.GetStandingOrder().wayPointCount, 0) << "the way-point was passed";
    const KVWCHexPos first = At(0, 0);
    EXPECT_GT(first.column, 3);
    EXPECT_EQ(tank.standingOrder, 1) << "not there yet";
    // Clearing the flags stands in for the end of the turn, where EndCampTurn takes the moved flag
    // off; without it the tank would count as already moved.
    tank.flags = 0;
    // The bound of four turns ends the loop even if the order does not finish; the checks after it
    // then fail.
    for (int turn = 0; turn < 4 && tank.standingOrder == 1; ++turn) {
        Game().RunStandingOrders();
        tank.flags = 0;
    }
    EXPECT_EQ(At(0, 0), (KVWCHexPos{1 + reach, 7}));
    EXPECT_EQ(tank.standingOrder, 0) << "done";
    EXPECT_EQ(m_windows.CountPopups(9), 1) << "the person hears it is done";
}

TEST_F(PhaseMovesTest, ABlockedStandingOrderIsCancelled)
{
    // The wall covers all ten rows, so there is no way round it. With one gap the order could make
    // a detour instead of being cancelled.
    for (int row = 0; row < 10; ++row) {
        Game().GetTerrainCell(5, row).terrain = TERRAIN_HIGH_MOUNTAINS;
    }
    PlaceTroop(0, 0, kTank, 2, 5);
    Order(0, 0, 9, 5);
    Game().RunStandingOrders();
    EXPECT_EQ(At(0, 0), (KVWCHexPos{2, 5}));
    EXPECT_EQ(Game().GetTroop(0, 0).standingOrder, 0);
    EXPECT_EQ(m_windows.CountPopups(10), 1) << "the person hears it is blocked";
}

TEST_F(PhaseMovesTest, AnOccupiedDestinationIsApproachedAsNearAsItCanBe)
{
    PlaceTroop(0, 0, kTank, 2, 5);
    PlaceTroop(0, 1, kTank, 6, 5);
    Order(0, 0, 6, 5);
    Game().RunStandingOrders();
    // Unlike a blocked route, a destination held by a friend leaves the order active: the tank
    // stops one hex away.
    EXPECT_EQ(HexDistance(At(0, 0).column, At(0, 0).row, 6, 5), 1);
    EXPECT_EQ(Game().GetTroop(0, 0).standingOrder, 1) << "it waits beside it";
}

TEST_F(PhaseMovesTest, AFollowOrderEndsWhenItsTargetIsGone)
{
    PlaceTroop(0, 0, kTank, 2, 5);
    PlaceTroop(0, 1, kTank, 12, 5);
    Order(0, 0, 12, 5);
    KVWCStandingOrder& order = Game().GetTroop(0, 0).GetStandingOrder();
    // Order has no argument for following, so the flag is set on the stored order afterwards; the
    // destination is the hex of the troop to follow.
    order.follow = 1;
    Game().RunStandingOrders();
    EXPECT_GT(At(0, 0).column, 2) << "it follows";
    EXPECT_EQ(Game().GetTroop(0, 0).standingOrder, 1);
    Game().GetTroop(0, 0).flags = 0;
    Game().RemoveTroop(0, 1, false);
    Game().RunStandingOrders();
    EXPECT_EQ(Game().GetTroop(0, 0).standingOrder, 0);
}

TEST_F(PhaseMovesTest, TroopsWatchedByInterceptorsAreFiredUponAtThePhasesEnd)
{
    SetRule(RULE_INTERCEPT, 1);
    KVWCTroop& helicopter = PlaceTroop(0, 0, kHelicopter, 5, 5);
    KVWCTroop& moved = PlaceTroop(0, 1, kHelicopter, 6, 6);
    // This helicopter is also next to the gun. If the moved flag did not exempt it, a second
    // history entry would appear below.
    moved.flags = TROOP_FLAG_MOVED;
    PlaceTroop(1, 0, kAaGun, 6, 5);
    // Coverage is worked out from the troops as they stand, so this follows the last PlaceTroop
    // and precedes the interceptions that rely on it.
    Game().UpdateAttackCoverage();
    const int before = helicopter.SumMemberValues();
    Game().RunEndOfPhaseInterceptions(0);
    EXPECT_TRUE(Game().HasIntercepted(1, 0));
    // The result of the shot depends on chance, so the helicopter may be lost, weakened or unhurt;
    // in the last case the history entry shows that the fight took place.
    EXPECT_TRUE(!helicopter.IsUsed() || helicopter.SumMemberValues() < before ||
                Game().GetHistoryCount() == 1);
    if (helicopter.IsUsed()) {
        EXPECT_NE(helicopter.flags & TROOP_FLAG_MOVED, 0);
    }
    EXPECT_EQ(Game().GetHistoryCount(), 1) << "the moved one is left alone";
    SetRule(RULE_INTERCEPT, 0);
    // The gun is marked as having intercepted; the marks are cleared so that they are not what
    // keeps it from firing again.
    Game().ClearInterceptors();
    Game().RunEndOfPhaseInterceptions(0);
    EXPECT_EQ(Game().GetHistoryCount(), 1) << "not without the rule";
}

TEST_F(PhaseMovesTest, AMissileFliesStrikesOrFalls)
{
    SetRule(RULE_MISSILE_PHASE, 1);
    KVWCTroop& target = PlaceTroop(1, 0, kTank, 12, 5);
    const int strength = target.SumMemberValues();
    KVWCTroop& missile = AddWeaponTroop(OWNER_SECOND, 0, kCruiseMissile, 2, 5);
    // Taking the stack slot is a separate step after AddWeaponTroop. The third missile below
    // leaves it out, because its hex's slot belongs to the aircraft.
    Stack(OWNER_SECOND, 0);
    missile.SetMissileTarget(12, 5);
    Game().RunMissileStep(0, 0);
    // The target is ten columns away, which may take one step or two; a missile that struck in the
    // first step must not be run again.
    if (missile.IsUsed()) {
        EXPECT_GT(missile.column, 2) << "on its way";
        Game().RunMissileStep(0, 0);
    }
    EXPECT_FALSE(missile.IsUsed()) << "it struck";
    // Not a strict comparison, since a strike may cost the target no strength.
    EXPECT_LE(target.SumMemberValues(), strength);

    KVWCTroop& dud = AddWeaponTroop(OWNER_SECOND, 1, kCruiseMissile, 2, 2);
    Stack(OWNER_SECOND, 1);
    dud.SetMissileTarget(15, 9);
    // One unit of fuel cannot cover the 13 columns to the target, so the flight ends in a fall.
    dud.fuel = 1;
    Game().RunMissileStep(0, 1);
    EXPECT_FALSE(dud.IsUsed()) << "out of fuel, it falls";
    EXPECT_FALSE(Game().IsStackSlotUsed(dud.column, dud.row, LAYER_LOW));

    // Launched by an aircraft at a helicopter beside it: the missile strikes from the
    // aircraft's hex, whose slot stays the aircraft's.
    PlaceTroop(0, 0, kAttackPlane, 6, 8);
    PlaceTroop(1, 1, kHelicopter, 7, 8);
    KVWCTroop& close = AddWeaponTroop(OWNER_SECOND, 2, kCruiseMissile, 6, 8);
    close.SetMissileTarget(7, 8);
    Game().RunMissileStep(0, 2);
    EXPECT_FALSE(close.IsUsed()) << "it struck";
    EXPECT_TRUE(Game().IsSlotTroop(6, 8, LAYER_LOW, 0, 0)) << "the aircraft keeps its slot";
}

} // namespace
