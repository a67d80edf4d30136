// Warships on posts by enemy buildings that stood idle in self-played games. A small sea map,
// ships made as the game makes them (the sample data's weapons), each action given the searches
// the think engine would build.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kFrigate = 404;
constexpr int kCodeGoToTerritory = 48;
constexpr int kKindTerritory = 33;

class IdlePostTest : public wgtest::ThinkActionFixture {};

} // namespace

TEST_F(IdlePostTest, AShipKeptOffItsPointWaitsOutItsPostBesideIt)
{
    // A post's point drawn on a hex another own ship holds: the ship stood beside it turn after
    // turn, waiting to reach it, and never counted down the turns of its post (on the sample
    // sea map ships held each other's points for a dozen turns). Beside a point it cannot stop
    // on, the ship now waits out its post as it would on the point.
    struct Case {
        const char* what;
        bool held;
    } cases[] = {
        {"the point is free", false},
        {"another ship holds the point", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FillTerrain(TERRAIN_SEA);
        SetRule(RULE_STACK, 0);
        const int port = AddBuilding(TERRAIN_PORT, 2, 12, 5); // camp 1's
        KVWCTroop& ship = Produce(0, kFrigate, 4, 5, false);
        if (c.held) {
            Produce(0, kFrigate, 6, 5, false);
        }
        SetThinkTarget(ship, kKindTerritory, 6, 5, port + 1, 6 | 5 << 8, 0);

        // The turn the ship gets there, then the four turns of its post.
        for (int turn = 0; turn <= 4; ++turn) {
            ship.flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
            Run(kCodeGoToTerritory, 0);
        }
        EXPECT_EQ(HexDistance(ship.column, ship.row, 6, 5), c.held ? 1 : 0) << "at its post";
        EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_EXTRA2), 4) << "its four turns counted";
        TearDown();
    }
    SetUp();
}
