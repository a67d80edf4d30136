// Engineers of the computer player restoring damaged buildings, which stood idle in self-played
// games. Small plain maps (every hex costs 1), troops made as the game makes them, each action
// given the searches the think engine would build.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kEngineer = 323;
constexpr int kHeadquarters = 324;
constexpr int kRestore = 28;     // the think-target kind of the restoring code
constexpr int kRestoreCode = 34; // the script code

class IdleRestorerTest : public wgtest::ThinkActionFixture {
protected:
    /// A building of camp 0 at (@p column, 5) left with half its strength.
    int AddDamaged(int terrain, int column)
    {
        const int index = AddBuilding(terrain, 1, column, 5);
        KVWCBuilding& building = Game().GetBuilding(index);
        const KVWCTerrain* record = Game().GetTerrain(building.kind);
        EXPECT_NE(record, nullptr);
        building.damage = static_cast<uint8_t>(record->valueA / 2);
        return index;
    }
};

} // namespace

TEST_F(IdleRestorerTest, AnEngineerRestoresOnlyABuildingItCanWorkOnUnstored)
{
    // The rules carry out no order of a troop stored in a building, a troop that ends its move
    // on a building another troop holds is stored there, and an engineer repairs a dam, a bridge
    // or a tunnel only from beside it, any other building only from its hex. Engineers stood
    // stored in a damaged capital under its headquarters for the rest of the game.
    struct Case {
        const char* what;
        int terrain;
        bool held;  // the headquarters stands on the building
        int column; // the engineer's; the building stands at (6, 5)
        bool restorable;
        int works;  // the column the engineer works from
    } cases[] = {
        {"a city the headquarters holds, the engineer stored in it", TERRAIN_MID_CITY, true, 6,
         false, 0},
        {"a city the headquarters holds, the engineer beside it", TERRAIN_MID_CITY, true, 5, false,
         0},
        {"a free city, the engineer two hexes off", TERRAIN_MID_CITY, false, 4, true, 6},
        {"a dam, the engineer two hexes off", TERRAIN_DAM, false, 4, true, 5},
        {"a dam the headquarters holds, the engineer two hexes off", TERRAIN_DAM, true, 4, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SetRule(RULE_STACK, 0);
        SetRule(RULE_BOMBING, 1);
        const int target = AddDamaged(c.terrain, 6);
        const KVWCBuilding& building = Game().GetBuilding(target);
        const int before = building.damage;
        if (c.held) {
            Produce(0, kHeadquarters, 6, 5, false);
        }
        const int index = Game().GetTroopCount(0);
        KVWCTroop& engineer = Produce(0, kEngineer, c.column, 5, c.column == 6);
        ASSERT_EQ(engineer.HasFlag(TROOP_FLAG_STORED), c.column == 6);

        SetThinkTarget(engineer, kRestore, 6, 5, target + 1, 0, 0);
        EXPECT_EQ(Make(kRestoreCode, index)->Test1(), c.restorable) << "kept";
        EXPECT_EQ(GetThinkTargetKind(engineer), c.restorable ? kRestore : 0) << "let go";
        SetThinkTarget(engineer, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(Make(kRestoreCode, index)->Test2(), c.restorable) << "chosen";
        if (!c.restorable) {
            continue;
        }
        Run(kRestoreCode, index);
        EXPECT_FALSE(engineer.HasFlag(TROOP_FLAG_STORED));
        EXPECT_EQ(engineer.column, c.works) << "where the rules' repair reaches the building";
        EXPECT_GT(building.damage, before) << "the restore order reached the building";
    }
}

TEST_F(IdleRestorerTest, AnEngineerPassesOverADamagedBuildingItCannotWorkOnForTheNext)
{
    // The nearer damaged city is held by the headquarters; the one farther off (within the
    // engineer's move points, as far as it looks) is free.
    SetRule(RULE_STACK, 0);
    SetRule(RULE_BOMBING, 1);
    AddDamaged(TERRAIN_MID_CITY, 6);
    const int farther = AddDamaged(TERRAIN_MID_CITY, 8);
    Produce(0, kHeadquarters, 6, 5, false);
    const int index = Game().GetTroopCount(0);
    KVWCTroop& engineer = Produce(0, kEngineer, 5, 5, false);

    ASSERT_TRUE(Make(kRestoreCode, index)->Test2());
    EXPECT_EQ(GetThinkTargetKind(engineer), kRestore);
    EXPECT_EQ(GetThinkTargetField(engineer, THINK_TARGET_INDEX), farther + 1);
    EXPECT_EQ(GetThinkTargetField(engineer, THINK_TARGET_COLUMN), 8);
}
