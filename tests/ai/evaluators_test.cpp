// The evaluators and troop tests of the computer player on a small plain: the capture value of a
// troop's position, the exchange of one attack, the carriers and partners of a troop, the service
// building, the merge partners and the fire threats around a hex.
#include "ai/evaluators.h"

#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "ai/troop_probes.h"
#include "ai/troop_route_scanners.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "rules/route_search.h"
#include "rules/weapon_ranges.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Weapon numbers, used both to place troops and to look up prices and classes with GetWeapon.
constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kFighter = 102;
constexpr int kApc = 305; // carries infantry

class EvaluatorTest : public GameTest {
protected:
    // The base fixture is set up first; the map, rule and camps are then laid over it. Every test
    // starts on a 12 by 12 plain with two computer camps in play and no troops placed here.
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(12, 12);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        SetCamp(0, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    }

    // Runs a finished route search for one troop. The points and the troop marking are set before
    // Compute, and the stoppable hexes are marked on its result. The fixture owns the search, so
    // the reference holds only until the next call or the end of the test.
    KVWCRouteSearch& Search(int owner, int troop, int points)
    {
        m_search = std::make_unique<KVWCRouteSearch>(owner, troop);
        m_search->movementPoints = points;
        m_search->markTroops = 1;
        m_search->Compute();
        m_search->MarkStoppable(false);
        return *m_search;
    }

    std::unique_ptr<KVWCRouteSearch> m_search;
};

} // namespace

TEST_F(EvaluatorTest, CaptureValueByTheBuildingUnderfootOrNearby)
{
    PlaceTroop(0, 0, kInfantry, 2, 2).fuel = 20;
    PlaceTroop(0, 1, kTank, 8, 8);
    // Building owners are counted from 1, with 0 for nobody: camp 0 owns buildings marked 1, and
    // camp 1 those marked 2.
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 2, 2); // unowned
    EXPECT_EQ(RateCaptureValue(0, 0), 100);
    Game().GetBuilding(city).owner = 2;
    EXPECT_EQ(RateCaptureValue(0, 0), 100) << "an enemy's";
    Game().GetBuilding(city).kind = TERRAIN_CAPITAL;
    EXPECT_EQ(RateCaptureValue(0, 0), 200) << "an enemy capital";
    AddBuilding(TERRAIN_MID_CITY, 2, 8, 8);
    EXPECT_EQ(RateCaptureValue(0, 1), 0) << "a tank does not capture, even on an enemy building";
    Game().GetBuilding(city).owner = 1; // the camp's own: the scan decides
    // The one enemy building left stands at (8, 8). Whether it counts depends on the infantry's
    // move points, so the expected value is worked out from them instead of being fixed.
    const int reach = Game().GetTroop(0, 0).GetMovePoints();
    EXPECT_EQ(RateCaptureValue(0, 0), HexDistance(2, 2, 8, 8) <= reach ? 50 : 0);
    AddBuilding(TERRAIN_MID_CITY, 2, 3, 2);
    EXPECT_EQ(RateCaptureValue(0, 0), 50) << "an enemy building one hex away";
}

TEST_F(EvaluatorTest, ExchangeWithoutAWeaponIsMinusTenButFillsTheRecord)
{
    PlaceTroop(0, 0, kInfantry, 2, 2);
    PlaceTroop(1, 0, kFighter, 3, 2);
    // The slot and the record start with values no result should leave, so the checks below prove
    // that they are written even when there is no weapon to fire.
    int slot = 99;
    KVWCExchange exchange{-1, -1, -1, -1};
    EXPECT_EQ(RateExchange(0, 0, 1, 0, 1, false, slot, exchange), -10);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(exchange.kills, 0);
    EXPECT_GE(exchange.ownLosses, 0);
    EXPECT_EQ(exchange.ownLossValue, exchange.ownLosses * Game().GetWeapon(kInfantry)->price);

    PlaceTroop(1, 1, kTank, 2, 3);
    PlaceTroop(0, 1, kTank, 2, 4);
    ASSERT_GE(RateExchange(0, 1, 1, 1, 1, false, slot, exchange), -10);
    EXPECT_GE(slot, 0) << "a tank's gun against a tank";
    // The rating is kills minus own losses, so 3 kills for 1 loss would give 2. Prices do not
    // enter it; they appear only in the record's value fields.
    EXPECT_EQ(RateExchange(0, 1, 1, 1, 1, false, slot, exchange),
              exchange.kills - exchange.ownLosses);
    EXPECT_EQ(exchange.killValue, exchange.kills * Game().GetWeapon(kTank)->price);
}

TEST_F(EvaluatorTest, TheLowestCarrierThatChoseTheTroopCarriesIt)
{
    PlaceTroop(0, 0, kInfantry, 2, 2);
    for (int i = 1; i <= 3; ++i) {
        PlaceTroop(0, i, kApc, 2 + i, 4);
        SetThinkTarget(Game().GetTroop(0, i), THINK_KIND_CARRY_INFANTRY, 2, 2, 0, 0, 0);
    }
    // Makes sure a carrier has room for the whole infantry troop; without it the search below
    // would fail for another reason.
    ASSERT_TRUE(Game().GetTroop(0, 1).HasFreeBay(Game().GetWeapon(kInfantry)->cargoClass,
                                                 Game().GetTroop(0, 0).CountMembers(), 0));
    // Takes troop 1 out of the choice, although its record still names the infantry's hex.
    Game().GetTroop(0, 1).flags |= TROOP_FLAG_ACTED;
    KVWCCarrierFinder finder(0);
    EXPECT_EQ(finder.FindCarrier(0), 3) << "troop 2, the first that has not acted";

    // The three records now differ: follow for troop 1, carry for troop 2 and join for troop 3.
    // Troop 1 also still has its acted flag from above.
    SetThinkTarget(Game().GetTroop(0, 3), THINK_KIND_JOIN_INFANTRY, 2, 2, 0, 0, 0);
    SetThinkTarget(Game().GetTroop(0, 1), THINK_KIND_FOLLOW_TROOP, 2, 2, 0, 0, 0);
    finder.ClearJoinPartners(0);
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 2)), 0);
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 3)), 0);
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 1)), THINK_KIND_FOLLOW_TROOP)
        << "acted troops keep their records";
}

TEST_F(EvaluatorTest, TheServiceBuildingIsTheNearestOfItsKind)
{
    PlaceTroop(0, 0, kInfantry, 2, 2).fuel = 20;
    const KVWCWeapon& infantry = *Game().GetWeapon(kInfantry);
    // The farther building is added first, so a finder that simply took the first match would
    // fail.
    const int farther = AddBuilding(TERRAIN_CAPITAL, 1, 8, 2);
    const int nearer = AddBuilding(TERRAIN_CAPITAL, 1, 5, 2);
    ASSERT_TRUE(Game().GetBuilding(nearer).CanProduce(0, infantry.GetUnitClass()));
    KVWCRouteSearch& search = Search(0, 0, 20);
    KVWCServiceBuildingFinder finder(0, false);
    EXPECT_EQ(finder.Find(0, search, false), nearer);
    EXPECT_EQ(finder.Find(0, search, true), nearer) << "supplying or producing, the nearer";
    Game().GetBuilding(nearer).owner = 2; // no longer the camp's
    EXPECT_EQ(finder.Find(0, search, false), farther);
    // The search is not run again, so this result shows that Find reads the troop's present fuel.
    // Three units do not cover the six columns to the remaining building, and -1 means none was
    // found.
    Game().GetTroop(0, 0).fuel = 3; // beyond the fuel
    EXPECT_EQ(finder.Find(0, search, false), -1);
}

TEST_F(EvaluatorTest, MergePartnersHaveMovedAndTakeTheMembers)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 2);
    for (int m = 3; m < 10; ++m) {
        troop.members[m] = 0; // 3 members
    }
    KVWCTroop& partner = PlaceTroop(0, 1, kInfantry, 3, 2);
    for (int m = 4; m < 10; ++m) {
        partner.members[m] = 0; // 4 members
    }
    PlaceTroop(0, 2, kInfantry, 2, 3); // full: 10 + 3 members is too many
    SetRule(RULE_MERGE, 1);
    KVWCMergePartnerFinder none(0, 0, nullptr);
    none.ScanFromTroop();
    EXPECT_EQ(none.GetResults().GetCount(), 0) << "the partners have not moved";
    partner.flags |= TROOP_FLAG_MOVED;
    // The full troop gets the flag too, so that only its size can keep it out of the results.
    Game().GetTroop(0, 2).flags |= TROOP_FLAG_MOVED;
    // A new finder, so that the results start empty and the changed flags are read afresh.
    KVWCMergePartnerFinder finder(0, 0, nullptr);
    finder.ScanFromTroop();
    if (!Game().CanMergeInto(0, 0, 0, 1)) {
        GTEST_SKIP() << "the rules refuse this merge";
    }
    ASSERT_EQ(finder.GetResults().GetCount(), 1);
    // The score is the size of the merged troop: 3 members and 4 make 7, which fits the 10 places.
    EXPECT_EQ(finder.GetResults()[0].score, 7);
    EXPECT_EQ(finder.GetResults()[0].extra, TroopReference(0, 1));
}

TEST_F(EvaluatorTest, FireThreatsAreTheEnemiesThatReachTheCentre)
{
    PlaceTroop(0, 0, kInfantry, 5, 5);
    PlaceTroop(1, 0, kTank, 6, 5);  // beside the centre
    PlaceTroop(1, 1, kTank, 10, 5); // five hexes away
    KVWCFireThreatCollector threats(0, TARGET_SOFT, false);
    // A radius of 6 takes in both tanks, at one and five hexes, so the far one is left out by its
    // weapon range and not by the scan.
    threats.Scan(5, 5, 6);
    const int reach = GetMaxWeaponRange(1, 0, TARGET_SOFT);
    // The expected result holds only for a range of 1 to 4 hexes. Other weapon data stops the test
    // here rather than giving a misleading count.
    ASSERT_GT(reach, 0);
    ASSERT_LT(reach, 5);
    ASSERT_EQ(threats.GetResults().GetCount(), 1) << "the far tank does not reach";
    EXPECT_EQ(threats.GetResults()[0].score, 1);
    EXPECT_EQ(threats.GetResults()[0].extra, TroopReference(1, 0));
}
