// Troops of the computer player that stood idle on their hex, traced in self-play: what kept
// them there when they have work to do.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

namespace {

using IdleCarrierTest = wgtest::ThinkActionFixture;

} // namespace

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

namespace {

constexpr int kTransportShip = 411; // enters no shallows: it lands cargo in ports only
constexpr int kInfantry = 320;

/// Own land over columns 0-3 with the camp's only port at (3, 5), sea over columns 4-11, an
/// island over 12-15; a transport ship lies in the port, an infantry troop stands beside it.
class TransportInPortTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        for (int row = 0; row < 10; ++row) {
            for (int column = 4; column < 12; ++column) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
            }
        }
        AddBuilding(TERRAIN_PORT, 1, 3, 5);
        wgtest::Produce(0, kTransportShip, 3, 5, true);
        wgtest::Produce(0, kInfantry, 2, 5, false);
    }

    KVWCTroop& Ship() { return Game().GetTroop(0, 0); }
    KVWCTroop& Rider() { return Game().GetTroop(0, 1); }

    /// @p turns later: both may act again.
    void Later(int turns)
    {
        Game().GetProgress().turn += turns;
        for (KVWCTroop* troop : {&Ship(), &Rider()}) {
            troop->flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
        }
    }

    /// The ship takes its own port for object (there is no place to go), the rider boards.
    void BoardInPort()
    {
        Run(27, 0);
        ASSERT_EQ(GetThinkTargetKind(Ship()), 26);
        ASSERT_EQ(GetThinkTargetField(Ship(), THINK_TARGET_COLUMN), 3);
        Later(1);
        Run(28, 1);
        ASSERT_TRUE(Rider().HasFlag(TROOP_FLAG_CARRIED));
    }
};

} // namespace

TEST_F(TransportInPortTest, RidersBoardingAShipWithNowhereToGoWaitAboardAndGoWhenAPlaceOpens)
{
    // The ship used to set its riders down the turn after they boarded, where they boarded,
    // and they boarded again: every other turn, for good.
    BoardInPort();
    Run(29, 0);
    EXPECT_EQ(GetThinkTargetKind(Ship()), 26) << "not unloading where the cargo boarded";
    EXPECT_EQ(GetThinkTargetField(Ship(), THINK_TARGET_COLUMN), 3);
    EXPECT_TRUE(Rider().HasFlag(TROOP_FLAG_CARRIED));

    // A port on the island opens: the ship carries the rider there.
    AddBuilding(TERRAIN_PORT, 0, 12, 5);
    Later(1);
    Run(29, 0);
    EXPECT_EQ(GetThinkTargetKind(Ship()), 26);
    EXPECT_GE(GetThinkTargetField(Ship(), THINK_TARGET_COLUMN), 12);
    EXPECT_GT(Ship().column, 3) << "it set out";
    EXPECT_TRUE(Rider().HasFlag(TROOP_FLAG_CARRIED));
}

TEST_F(TransportInPortTest, RidersWaitAboardOnlyAWhileForAPlaceToGo)
{
    BoardInPort();
    Later(2);
    Run(29, 0);
    EXPECT_EQ(GetThinkTargetKind(Ship()), 32) << "after the wait the cargo is set down";
}
