// Carriers of the computer player that stood idle on their hex: where a carrier looks for a place
// to take cargo to, and what its riders then do.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kTransportShip = 411; // enters no shallows: it lands cargo in ports only
constexpr int kInfantry = 320;

class IdleCarrierTest : public wgtest::ThinkActionFixture {
protected:
    /// Own land over columns 0-3 with the camp's only port at (3, 5), sea beyond.
    void AddCoastWithOnePort()
    {
        for (int row = 0; row < 10; ++row) {
            for (int column = 4; column < 16; ++column) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
            }
        }
        AddBuilding(TERRAIN_PORT, 1, 3, 5);
    }
};

} // namespace

TEST_F(IdleCarrierTest, AShipWithNowhereToCarryCargoTakesNoObjectAndNobodyBoardsIt)
{
    AddCoastWithOnePort();
    KVWCTroop& ship = wgtest::Produce(0, kTransportShip, 3, 5, true);
    ASSERT_TRUE(ship.HasFlag(TROOP_FLAG_STORED));
    KVWCTroop& rider = wgtest::Produce(0, kInfantry, 2, 5, false);
    ASSERT_TRUE(ship.CanLoad(0, 1, 0, 3, 5, true)) << "it could take the rider";

    Run(27, 0);
    EXPECT_NE(GetThinkTargetKind(ship), 26) << "its own port is no place to carry cargo to";
    Run(28, 1);
    EXPECT_NE(GetThinkTargetKind(rider), 23);
    EXPECT_FALSE(rider.HasFlag(TROOP_FLAG_CARRIED)) << "no trip to nowhere";
    EXPECT_EQ(rider.column, 2);

    // A record left from an object that is gone does not stay either.
    SetThinkTarget(ship, 26, 3, 5, 5 * 256 + 3, 1, 1);
    Make(27, 0)->ChooseObjectArea();
    EXPECT_EQ(GetThinkTargetKind(ship), 0);

    // Cargo that is aboard all the same is set down where the ship lies.
    SetThinkTarget(ship, 26, 3, 5, 5 * 256 + 3, 1, 1);
    Run(28, 1);
    ASSERT_TRUE(rider.HasFlag(TROOP_FLAG_CARRIED));
    Make(27, 0)->ChooseObjectArea();
    EXPECT_EQ(GetThinkTargetKind(ship), 26);
    EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_COLUMN), 3);
    EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_ROW), 5);
}

TEST_F(IdleCarrierTest, AJammerStoredInAnAirfieldGoesOutToJamItsTarget)
{
    // Orders of a stored troop are not carried out: jamming "where it stands" did nothing, and
    // the target stayed in range, so the jammer stood in its airfield for good.
    constexpr int kJammer = 106; // ECM range 3, one charge
    constexpr int kTank = 301;
    SetRule(RULE_INTERCEPT, 1);
    SetRule(RULE_RECON, 1);
    AddBuilding(TERRAIN_AIRPORT, 1, 4, 5);
    KVWCTroop& jammer = wgtest::Produce(0, kJammer, 4, 5, true);
    ASSERT_TRUE(jammer.HasFlag(TROOP_FLAG_STORED));
    const KVWCTroop& tank = wgtest::Produce(1, kTank, 7, 4, false);
    Game().UpdateSight();

    EXPECT_TRUE(Run(31, 0)) << "it acted";
    EXPECT_EQ(GetThinkTargetKind(jammer), 24);
    EXPECT_FALSE(jammer.HasFlag(TROOP_FLAG_STORED)) << "it left the airfield";
    EXPECT_NE(tank.sightSuppression & 1, 0) << "the tank is jammed by camp 0";
    EXPECT_LT(jammer.FindEcmSlot(), 0) << "the charge is spent";
}
