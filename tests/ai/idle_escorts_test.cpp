// Escorts, followers and troops keeping by infantry that stood idle in self-played games because
// each waited on another. Small plain maps (every hex costs 1), troops made as the game makes
// them, each action given the searches the think engine would build.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kCodeJoinInfantry = 6;
constexpr int kKindEscort = 16;

class IdleEscortTest : public wgtest::ThinkActionFixture {
protected:
    /// Produces a troop of camp 0; its index.
    int Add(int weaponId, int column, int row)
    {
        const int index = Game().GetTroopCount(0);
        Produce(0, weaponId, column, row, false);
        return index;
    }
};

} // namespace

TEST_F(IdleEscortTest, ATankKeepsByInfantryThatLeadsNotByInfantryEscortingATank)
{
    // Infantry with nothing to take escorts a tank; tanks keep by the nearest infantry. A tank
    // keeping by such an escort closed a ring (the tank and its own escort, or two tanks each
    // keeping by the other's escort): every troop of it moved only to the next, and the ring
    // stood for tens of turns. The tank now keeps by the infantry farther off that is going
    // somewhere, and leaves an infantry partner that has turned escort.
    struct Case {
        const char* what;
        bool escortsThisTank; ///< else it escorts another tank
        bool alreadyKeptBy;   ///< the tank keeps by it from an earlier turn
    } cases[] = {
        {"its own escort", true, false},
        {"another tank's escort", false, false},
        {"its partner turned escort", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int tank = Add(kTank, 4, 5);
        const int escort = Add(kInfantry, 5, 5);
        const int other = Add(kTank, 5, 7);
        const int leader = Add(kInfantry, 10, 5); // no escort: on its own way
        SetThinkTarget(Game().GetTroop(0, escort), kKindEscort, 4, 5,
                       c.escortsThisTank ? tank : other, 0, 0);
        KVWCTroop& record = Game().GetTroop(0, tank);
        if (c.alreadyKeptBy) {
            SetThinkTarget(record, THINK_KIND_JOIN_INFANTRY, 5, 5, escort, 0, 0);
        }

        Run(kCodeJoinInfantry, tank);
        EXPECT_EQ(GetThinkTargetKind(record), THINK_KIND_JOIN_INFANTRY);
        EXPECT_EQ(GetThinkTargetField(record, THINK_TARGET_INDEX), leader);
        EXPECT_LT(HexDistance(record.column, record.row, 10, 5), 6) << "on its way to the leader";
        TearDown();
    }
    SetUp();
}
