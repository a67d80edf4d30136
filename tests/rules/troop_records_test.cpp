// Troop records of the rules engine: a troop deleted with everything it carries, free records
// and the lowest free troop number.
#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace {

using wgtest::GameTest;

TEST_F(GameTest, DeletingATroopDeletesItsCargoHoweverDeep)
{
    for (int i = 0; i < 5; ++i) {
        AddTroop(0, i);
    }
    AddTroop(OWNER_CIVILIAN, 0);
    Hold(0, 0, 0, 1);
    Hold(0, 1, 0, 2);
    // Hold fills the first free cargo slot, so troop 1 ends up with troop 2 in slot 0 and the
    // civilian in slot 1.
    Hold(0, 1, OWNER_CIVILIAN, 0);
    // A second carrier outside the deleted tree: troops 3 and 4 must survive.
    Hold(0, 3, 0, 4);
    Game().DeleteTroopRecursive(0, 0);
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(Game().GetTroop(0, i).IsUsed()) << i;
    }
    EXPECT_FALSE(Game().GetTroop(OWNER_CIVILIAN, 0).IsUsed()) << "civilians it carried";
    EXPECT_TRUE(Game().GetTroop(0, 3).IsUsed());
    EXPECT_TRUE(Game().GetTroop(0, 4).IsUsed());
}

TEST_F(GameTest, DeletingATroopEndsOnACyclicCargo)
{
    AddTroop(0, 0);
    AddTroop(0, 1);
    Hold(0, 0, 0, 1);
    Hold(0, 1, 0, 0); // a corrupt file: each carries the other
    // The walk goes from 1 to 0 and back to 1, so it has to end at a record it has already
    // reached.
    Game().DeleteTroopRecursive(0, 1);
    EXPECT_FALSE(Game().GetTroop(0, 0).IsUsed());
    EXPECT_FALSE(Game().GetTroop(0, 1).IsUsed());
}

TEST_F(GameTest, FreeRecordsAndTroopNumbers)
{
    SetCamp(0, PARTICIPATION_PERSON).troopLimit = 4;
    // The limit of 4 opens no record by itself: the search covers only counted records.
    EXPECT_EQ(Game().FindFreeTroopSlot(0), -1) << "no records";
    EXPECT_EQ(Game().NextTroopNumber(0), 1);
    for (int i = 0; i < 3; ++i) {
        AddTroop(0, i);
    }
    // AddTroop numbers by index + 1; mixing the numbers shows that slot and number are found
    // separately.
    Game().GetTroop(0, 0).number = 1;
    Game().GetTroop(0, 1).number = 3;
    Game().GetTroop(0, 2).number = 2;
    EXPECT_EQ(Game().FindFreeTroopSlot(0), -1) << "every counted record is used";
    EXPECT_EQ(Game().NextTroopNumber(0), 4);
    // State 0 frees slot 1 and its number 3, while 1 and 2 remain taken by records 0 and 2.
    Game().GetTroop(0, 1).SetState(0);
    EXPECT_EQ(Game().FindFreeTroopSlot(0), 1);
    EXPECT_EQ(Game().NextTroopNumber(0), 3) << "a freed number is taken again";
    Game().GetTroop(0, 1).SetState(1);
    AddTroop(0, 3).number = 4;
    EXPECT_EQ(Game().NextTroopNumber(0), -1) << "all four numbers taken";
    EXPECT_EQ(Game().NextTroopNumber(OWNER_CIVILIAN), 1) << "the civilians have 200 numbers";
}

} // namespace
