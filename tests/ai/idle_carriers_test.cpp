// Troops of the computer player that stood idle on their hex, traced in self-play: what keeps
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
