// Think targets of the computer player that outlived their work: an engineer that had restored
// its building went on capturing for turns with the restore still recorded, because the capture
// troops' code ends its turn before the restoring code looks at the record again. Small plain
// maps (every hex costs 1), troops made as the game makes them.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kEngineer = 323;
constexpr int kRestore = 28;       // the think-target kind of the restoring code
constexpr int kRestoreCode = 34;   // the script code that restores
constexpr int kNearestBaseCode = 25; // the capture troops' code that takes the nearest building

class IdleStaleTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_STACK, 0);
        SetRule(RULE_BOMBING, 1);
    }

    /// A building of camp 0 at (@p column, 5), @p missing short of its full strength.
    int AddOwn(int terrain, int column, int missing)
    {
        const int index = AddBuilding(terrain, 1, column, 5);
        KVWCBuilding& building = Game().GetBuilding(index);
        const KVWCTerrain* record = Game().GetTerrain(building.kind);
        EXPECT_NE(record, nullptr);
        building.damage = static_cast<uint8_t>(record->valueA - missing);
        return index;
    }

    static int FullStrength(const KVWCBuilding& building)
    {
        return g_game->GetTerrain(building.kind)->valueA;
    }
};

} // namespace

TEST_F(IdleStaleTest, ARestoreThatTheOrderFinishesIsDropped)
{
    // One order of a full engineer restores 10 points a member; a nearly whole city is restored
    // by it, a fortress in ruins is not.
    struct Case {
        const char* what;
        int terrain;
        int missing;
        bool finished;
    } cases[] = {
        {"a city a few points short", TERRAIN_MID_CITY, 5, true},
        {"a fortress at no strength at all", TERRAIN_FORTRESS, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int target = AddOwn(c.terrain, 6, c.missing);
        const KVWCBuilding& building = Game().GetBuilding(target);
        const int index = Game().GetTroopCount(0);
        KVWCTroop& engineer = Produce(0, kEngineer, 6, 5, false);
        ASSERT_FALSE(engineer.HasFlag(TROOP_FLAG_STORED));

        ASSERT_TRUE(Make(kRestoreCode, index)->Test2());
        ASSERT_EQ(GetThinkTargetKind(engineer), kRestore);
        Run(kRestoreCode, index);
        EXPECT_EQ(building.damage >= FullStrength(building), c.finished) << "restored";
        EXPECT_EQ(GetThinkTargetKind(engineer), c.finished ? 0 : kRestore)
            << "a finished restore leaves no record; one still under way keeps it";
        if (!c.finished) {
            EXPECT_EQ(GetThinkTargetField(engineer, THINK_TARGET_INDEX), target + 1);
        }
    }
}

TEST_F(IdleStaleTest, AnEngineerOffToCaptureDropsARestoreThatNoLongerNeedsIt)
{
    // The engineer's record names an own city at (3, 5); an unowned city at (6, 5) lies within
    // its move points, and the capture troops' code sends it there first. A restore that another
    // troop finished, or a building lost meanwhile, is dropped; one still wanted is kept for
    // when the capture is done.
    struct Case {
        const char* what;
        int missing; // of the recorded city's strength
        int owner;   // of the recorded city, camp + 1
        bool kept;
    } cases[] = {
        {"restored by another troop", 0, 1, false},
        {"taken by the enemy", 20, 2, false},
        {"still damaged", 20, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int recorded = AddOwn(TERRAIN_MID_CITY, 3, c.missing);
        Game().GetBuilding(recorded).owner = static_cast<uint8_t>(c.owner);
        AddBuilding(TERRAIN_MID_CITY, 0, 6, 5);
        const int index = Game().GetTroopCount(0);
        KVWCTroop& engineer = Produce(0, kEngineer, 5, 5, false);
        SetThinkTarget(engineer, kRestore, 3, 5, recorded + 1, 0, 0);

        EXPECT_TRUE(Run(kNearestBaseCode, index)) << "the capture ends its turn";
        EXPECT_EQ(engineer.column, 6) << "on the building it captures";
        EXPECT_EQ(GetThinkTargetKind(engineer), c.kept ? kRestore : 0);
    }
}
