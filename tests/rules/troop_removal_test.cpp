// Troops leaving the game with their cargo, the wrecks listed once, and the relations between
// camps that attacks break.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Weapon numbers that the sample master data must contain; AddWeaponTroop reports a test failure
// for one it cannot find.
constexpr int kInfantry = 320;
constexpr int kApc = 305;
constexpr int kTransportPlane = 110;
constexpr int kHeadquarters = 324;

class TroopRemovalTest : public GameTest {
protected:
    // The base SetUp has to come first, because it creates the game whose camps are changed here.
    void SetUp() override
    {
        GameTest::SetUp();
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    }
};

} // namespace

TEST_F(TroopRemovalTest, ACarrierTakesAllItCarries)
{
    // The loop below recognises a listed wreck by a turn other than 0, so the loss must not happen
    // in turn 0.
    Game().GetProgress().turn = 1;
    // Only the outer carrier is entered in a stack slot; the troops aboard are reached through its
    // cargo alone.
    PlaceTroop(0, 0, kTransportPlane, 2, 2);
    AddWeaponTroop(0, 1, kApc, 2, 2);
    AddWeaponTroop(0, 2, kInfantry, 2, 2);
    AddWeaponTroop(8, 0, kInfantry, 2, 2);
    Hold(0, 0, 0, 1);
    Hold(0, 1, 0, 2);
    Hold(0, 1, 8, 0); // civilians aboard the inner carrier
    Game().GetTroop(8, 0).civilianBits = 0x02;
    Game().RemoveTroop(0, 0, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Game().GetTroop(0, i).IsUsed()) << i;
    }
    EXPECT_FALSE(Game().GetTroop(8, 0).IsUsed());
    EXPECT_EQ(Game().GetProgress().sideCounters90[8], 10) << "civilians lost";
    // The sum covers the camp's own three troops, 24 members. The ten civilians are counted under
    // owner 8 and must not appear here.
    EXPECT_EQ(Game().GetCamp(0).membersLost, 4 + 10 + 10);
    int listed = 0;
    // The whole list is counted, so the test does not depend on the order in which carrier and
    // cargo are entered.
    for (int i = 0; i < kDestroyedTroopsPerCamp; ++i) {
        listed += Game().GetDestroyedTroop(0, i).turn != 0 ? 1 : 0;
    }
    EXPECT_EQ(listed, 3);
    EXPECT_NE(Game().GetVictoryFlags() & KVWCGame::VICTORY_TROOP_DESTROYED, 0);
}

TEST_F(TroopRemovalTest, AStoredTroopLeavesItsBuildingsStationedList)
{
    // The stationed list kept naming the removed troop; once its record was reused the building
    // held a troop that stood elsewhere, twice.
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 3, 3);
    // The stored flag and the building's list are two halves of one state. AddWeaponTroop sets
    // neither, so the test sets both by hand.
    AddWeaponTroop(0, 0, kInfantry, 3, 3).flags |= TROOP_FLAG_STORED;
    AddWeaponTroop(0, 1, kInfantry, 3, 3).flags |= TROOP_FLAG_STORED;
    ASSERT_TRUE(Game().GetBuilding(city).AddStationed(0, 0));
    ASSERT_TRUE(Game().GetBuilding(city).AddStationed(0, 1));
    Game().RemoveTroop(0, 0, false);
    EXPECT_EQ(Game().GetBuilding(city).CountStationed(), 1) << "the other troop stays";
    // With true the record stays in use, so the entry in the building has to go although the troop
    // is not freed.
    Game().RemoveTroop(0, 1, true);
    EXPECT_EQ(Game().GetBuilding(city).CountStationed(), 0) << "a kept wreck leaves it too";
}

TEST_F(TroopRemovalTest, ACyclicCargoTreeEnds)
{
    AddWeaponTroop(0, 0, kApc, 2, 2);
    AddWeaponTroop(0, 1, kApc, 2, 2);
    Hold(0, 0, 0, 1);
    Hold(0, 1, 0, 0); // a damaged file: each carries the other
    Game().RemoveTroop(0, 0, false);
    EXPECT_FALSE(Game().GetTroop(0, 0).IsUsed());
    EXPECT_FALSE(Game().GetTroop(0, 1).IsUsed());
}

TEST_F(TroopRemovalTest, AWreckIsListedOnce)
{
    Game().GetProgress().turn = 3;
    KVWCTroop& troop = AddWeaponTroop(0, 0, kInfantry, 2, 2);
    // The last argument decides what becomes of the record: true keeps it as a wreck without
    // members, false frees it.
    Game().RemoveTroop(0, 0, true);
    EXPECT_TRUE(troop.IsUsed()) << "the record stays";
    EXPECT_EQ(troop.CountMembers(), 0);
    Game().RemoveTroop(0, 0, true);
    // The wreck was already listed by the first call, so this one only frees the record and leaves
    // entry 1 empty.
    Game().RemoveTroop(0, 0, false);
    EXPECT_EQ(Game().GetDestroyedTroop(0, 0).turn, 3);
    EXPECT_EQ(Game().GetDestroyedTroop(0, 1).turn, 0) << "listed only the first time";
    EXPECT_FALSE(troop.IsUsed());
}

TEST_F(TroopRemovalTest, LosingAHeadquartersChangesTheMap)
{
    // The infantry comes first to show that an ordinary loss leaves the map flag alone; only then
    // can the flag be put down to the headquarters.
    AddWeaponTroop(0, 0, kInfantry, 2, 2);
    Game().RemoveTroop(0, 0, false);
    EXPECT_FALSE(Game().IsMapChanged());
    AddWeaponTroop(0, 1, kHeadquarters, 2, 2);
    Game().RemoveTroop(0, 1, false);
    EXPECT_TRUE(Game().IsMapChanged());
}

TEST_F(TroopRemovalTest, AMarkedTroopLostSetsTheVictoryBit)
{
    // AddWeaponTroop clears the whole record, so the mark can only be set on the troop it returns.
    AddWeaponTroop(1, 0, kInfantry, 2, 2).civilianBits = 0x01;
    Game().RemoveTroop(1, 0, false);
    EXPECT_NE(Game().GetVictoryFlags() & KVWCGame::VICTORY_MARKED_LOST, 0);
}

TEST_F(TroopRemovalTest, DissolvingAnAllianceEndsTheStationingBothWays)
{
    // Bit n of a mask stands for camp n, and SetCamp adds the camp's own bit. Camp 0 therefore
    // starts with 0b111 and camp 1 with 0b011; after the break each keeps just its own bit.
    SetCamp(0, PARTICIPATION_PERSON, 0b110).inPlay = 1;
    SetCamp(1, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    // AddBuilding takes the owner as camp + 1, so 1 is camp 0 and 2 is camp 1.
    const int own = AddBuilding(TERRAIN_ARMY_BASE, 1, 1, 1);
    const int ally = AddBuilding(TERRAIN_ARMY_BASE, 2, 4, 4);
    // Three cases: an ally's troop in camp 0's base, camp 0's troop in its own base, and camp 0's
    // troop in the ally's base. Only the middle one may stay.
    AddWeaponTroop(1, 0, kInfantry, 1, 1).flags |= TROOP_FLAG_STORED;
    AddWeaponTroop(0, 0, kInfantry, 1, 1).flags |= TROOP_FLAG_STORED;
    AddWeaponTroop(0, 1, kInfantry, 4, 4).flags |= TROOP_FLAG_STORED;
    Game().GetBuilding(own).AddStationed(1, 0);
    Game().GetBuilding(own).AddStationed(0, 0);
    Game().GetBuilding(ally).AddStationed(0, 1);
    Game().DissolveAlliance(0);
    EXPECT_EQ(Game().GetCamp(0).allianceMask, 0b001);
    EXPECT_EQ(Game().GetCamp(1).allianceMask, 0b010);
    EXPECT_EQ(Game().GetCamp(2).allianceMask, 0b100);
    EXPECT_FALSE(Game().GetTroop(1, 0).IsUsed()) << "the ally's guest in the camp's base";
    EXPECT_FALSE(Game().GetTroop(0, 1).IsUsed()) << "the camp's guest in the ally's base";
    EXPECT_TRUE(Game().GetTroop(0, 0).IsUsed()) << "at home";
    EXPECT_EQ(Game().GetBuilding(own).CountStationed(), 1);
    EXPECT_EQ(Game().GetBuilding(ally).CountStationed(), 0);
}

TEST_F(TroopRemovalTest, PactsEndOnBothSides)
{
    // Unlike the alliance mask, the pact mask gets no bit for the camp itself. Camp 0 starts with
    // pacts with camps 1 and 2.
    SetCamp(0, PARTICIPATION_PERSON, 0, 0b110);
    SetCamp(1, PARTICIPATION_COMPUTER, 0, 0b001);
    // The call clears bit 1 in camp 0's mask, 0b110 to 0b100, and bit 0 in camp 1's; the pact with
    // camp 2 is untouched.
    Game().BreakPact(1, 0);
    EXPECT_EQ(Game().GetCamp(0).pactMask, 0b100);
    EXPECT_EQ(Game().GetCamp(1).pactMask, 0);
}
