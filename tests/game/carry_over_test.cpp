// Troops carried over between campaign maps: the list with its cargo, compacting, placing with
// the room that is left, taking back, automatic placement by layer and the hand-shake with the
// deployment window.
#include <gtest/gtest.h>

#include <cstring>

#include "game/campaign_block.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kTank = 301;
constexpr int kApc = 305;
constexpr int kInfantry = 320;
constexpr int kHeadquarters = 324;
constexpr int kFrigate = 404;

// Sets up camp 0 as the person's camp of a running campaign by writing the campaign block
// directly, so no campaign file is needed. Tests collect the camp's troops into the carry-over
// list, clear the map tables to stand for the next map, and then deploy from the list. Records in
// the list and troops on the map have separate indices.
class CarryOverTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetRule(RULE_STACK, 1);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        Game().GetCamp(0).troopLimit = 40;
        auto& block = *reinterpret_cast<KVWCCampaignBlock*>(Game().GetCampaignBlock());
        block.flag = 1;
        block.personCamp = 0;
        m_windows.Install();
    }

    /// BLUE's tank (0), an APC (1) carrying two infantry troops (2, 3) and its headquarters (4).
    void CampWithCargo()
    {
        // Both flags are set so that the list test can see them removed on collection.
        PlaceTroop(0, 0, kTank, 1, 1).flags |= TROOP_FLAG_MOVED | TROOP_FLAG_FOUGHT;
        PlaceTroop(0, 1, kApc, 2, 1);
        AddWeaponTroop(0, 2, kInfantry, 2, 1);
        AddWeaponTroop(0, 3, kInfantry, 2, 1);
        // The order of the two calls decides the cargo slots: troop 2 goes into slot 0 and troop 3
        // into slot 1.
        Hold(0, 1, 0, 2);
        Hold(0, 1, 0, 3);
        // The headquarters comes last, so leaving it out keeps the list indices of the other four
        // equal to their troop indices.
        PlaceTroop(0, 4, kHeadquarters, 3, 1);
    }

    KVWCTroop& Record(int i) { return Game().GetCarryOverTroop(i); }

    // Marks row 4 across columns 0 to 7 for deployment. Call it after ClearMapTables when a test
    // uses both, as the tests here do.
    void MarkDeployHexes()
    {
        for (int column = 0; column < 8; ++column) {
            Game().GetTerrainCell(column, 4).deployMark = 1;
        }
    }

    wgtest::FakeWindows m_windows;
};

TEST_F(CarryOverTest, TheListTakesTheCampsTroopsWithTheirCargoAndCompactsToTheWaitingOnes)
{
    CampWithCargo();
    Game().CollectCarryOverTroops();
    ASSERT_EQ(Game().GetCarryOverCount(), 4) << "the headquarters stays behind";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Record(i).GetState(), TROOP_STATE_CARRY_OVER_WAITING);
        EXPECT_EQ(Record(i).column, 0);
        EXPECT_EQ(Record(i).number, i + 1) << "numbered within the list";
    }
    EXPECT_EQ(Record(0).flags & (TROOP_FLAG_MOVED | TROOP_FLAG_FOUGHT), 0) << "a fresh start";
    // Cargo and carrier links hold an index plus one, and 0 means none: troop 2 is stored as 3,
    // and carrier 1 as 2.
    EXPECT_EQ(Record(1).cargo[0], 2 + 1) << "the cargo points into the list";
    EXPECT_EQ(Record(1).cargo[1], 3 + 1);
    EXPECT_EQ(Record(2).carrierIndex, 1 + 1);

    Record(0).SetState(TROOP_STATE_ON_MAP); // placed on this map: it leaves the list
    Record(2).SetState(TROOP_STATE_FREE);   // lost
    // Records 1 and 3 are still waiting and move down to 0 and 1. The carrier's second link
    // therefore changes from 4 to 2 and the infantry's carrierIndex from 2 to 1. The kept cargo
    // stays in slot 1 although slot 0 is now empty.
    Game().CompactCarryOverTroops();
    ASSERT_EQ(Game().GetCarryOverCount(), 2);
    EXPECT_EQ(Record(0).weaponId, kApc);
    EXPECT_EQ(Record(0).cargo[0], 0) << "the lost cargo's slot is cleared";
    EXPECT_EQ(Record(0).cargo[1], 1 + 1) << "the kept cargo is re-pointed";
    EXPECT_EQ(Record(1).carrierIndex, 0 + 1);
    EXPECT_FALSE(Record(2).IsUsed());
}

TEST_F(CarryOverTest, AFullListTakesNoMoreAndDropsACarriersCargo)
{
    CampWithCargo();
    // Leaves two free records: the tank takes the first and the APC the last, so neither infantry
    // troop fits.
    Game().SetCarryOverCount(kTroopArraySize - 2);
    Game().CollectCarryOverTroops();
    EXPECT_EQ(Game().GetCarryOverCount(), kTroopArraySize);
    const KVWCTroop& carrier = Record(kTroopArraySize - 1);
    EXPECT_EQ(carrier.weaponId, kApc);
    EXPECT_EQ(carrier.cargo[0], 0);
    EXPECT_EQ(carrier.cargo[1], 0);
    // The flag has to go together with the links, or the carrier would claim cargo it doesn't
    // have.
    EXPECT_FALSE(carrier.HasFlag(TROOP_FLAG_CARRYING));
}

TEST_F(CarryOverTest, ACarrierPlacedWithRoomForOneOfItsCargoTakesTheFirst)
{
    CampWithCargo();
    Game().CollectCarryOverTroops();
    // The next map: only the list, and room for two troops.
    Game().ClearMapTables();
    Game().GetCamp(0).troopLimit = 2;
    MarkDeployHexes();
    Game().BeginCarryOverDeployment();
    EXPECT_EQ(m_windows.Count(WMU_ASK_CARRYOVER_DEPLOY), 1);
    EXPECT_EQ(Game().GetCarryOverRoom(), 2);
    // Record 1 is the APC. The result is its new index among the camp's troops, not its index in
    // the list.
    const int placed = Game().PlaceCarryOverTroop(0, 1, 4, 4, false);
    // An ASSERT, because a negative result would be used as a troop index below.
    ASSERT_GE(placed, 0);
    // The carrier and its first cargo use one place each, 2 - 2 = 0.
    EXPECT_EQ(Game().GetCarryOverRoom(), 0);
    const KVWCTroop& carrier = Game().GetTroop(0, placed);
    EXPECT_NE(carrier.cargo[0], 0) << "the first cargo came along";
    EXPECT_EQ(carrier.cargo[1], 0) << "no room for the second";
    EXPECT_EQ(Record(2).GetState(), TROOP_STATE_ON_MAP);
    EXPECT_EQ(Record(3).GetState(), TROOP_STATE_CARRY_OVER_WAITING);
    EXPECT_TRUE(Game().IsSlotTroop(4, 4, LAYER_GROUND, 0, placed));

    // Takes the list index, here 1, and not the placed troop's index. Undoing the carrier also
    // returns the cargo that came with it.
    Game().UndoCarryOverPlacement(1);
    EXPECT_EQ(Game().GetCarryOverRoom(), 2) << "both places back";
    EXPECT_EQ(Record(1).GetState(), TROOP_STATE_CARRY_OVER_WAITING);
    EXPECT_EQ(Record(2).GetState(), TROOP_STATE_CARRY_OVER_WAITING);
    EXPECT_FALSE(Game().GetTroop(0, placed).IsUsed());
    EXPECT_FALSE(Game().IsStackSlotUsed(4, 4, LAYER_GROUND));
    Game().EndCarryOverDeployment(1);
    // The wait reports how the deployment was ended: 1 gives true here, and 0 gives false in the
    // automatic placement test.
    EXPECT_TRUE(Game().WaitCarryOverDeployment());
}

TEST_F(CarryOverTest, AutomaticPlacementLeavesShipsWaitingWithoutAFriendlyPort)
{
    PlaceTroop(0, 0, kTank, 1, 1);
    Game().GetTerrainCell(6, 1).terrain = TERRAIN_SEA;
    PlaceTroop(0, 1, kFrigate, 6, 1);
    Game().CollectCarryOverTroops();
    ASSERT_EQ(Game().GetCarryOverCount(), 2);
    Game().ClearMapTables();
    MarkDeployHexes();
    // With a marked sea hex available, the missing port is the only thing this test leaves to hold
    // the frigate back.
    Game().GetTerrainCell(7, 4).terrain = TERRAIN_SEA; // a deployment hex at sea
    // The owner is the camp number plus one, so 1 means camp 0. From the capital at (0, 3), the
    // closest marked hex is (0, 4), where the tank is expected.
    AddBuilding(TERRAIN_CAPITAL, 1, 0, 3);
    Game().BeginCarryOverDeployment();
    // The result is a mask with one bit for each layer.
    EXPECT_EQ(Game().GetCarryOverLayers() & (1 << LAYER_SEA), 0) << "no port";
    Game().AutoPlaceCarryOverTroops();
    EXPECT_EQ(Record(0).GetState(), TROOP_STATE_ON_MAP);
    EXPECT_EQ(Record(0).column, 0) << "nearest the capital";
    EXPECT_EQ(Record(0).row, 4);
    EXPECT_EQ(Record(1).GetState(), TROOP_STATE_CARRY_OVER_WAITING) << "the ship waits";
    Game().EndCarryOverDeployment(0);
    EXPECT_FALSE(Game().WaitCarryOverDeployment()) << "cancelled";
}

TEST_F(CarryOverTest, AbandoningTheGameEndsTheDeploymentWait)
{
    // Must come before the deployment begins, so that the request stays unanswered and the
    // deployment is still open at the check below.
    m_windows.Hold(WMU_ASK_CARRYOVER_DEPLOY);
    PlaceTroop(0, 0, kTank, 1, 1);
    Game().CollectCarryOverTroops();
    Game().SetGameInProgress(true);
    Game().BeginCarryOverDeployment();
    EXPECT_TRUE(Game().IsCarryOverDeploying());
    // EndCarryOverDeployment is not called here, so the abort alone has to release the wait, with
    // the same false result as a cancelled deployment.
    Game().AbortWaits();
    EXPECT_FALSE(Game().WaitCarryOverDeployment());
}

} // namespace
