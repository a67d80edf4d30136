// Troops that wait for each other for good: a supply truck and a troop it is to serve, each
// heading for the other's hex along a way whose hexes own troops hold, so that no move ends
// anywhere, turn after turn.
#include <gtest/gtest.h>

#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "data/hex.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kTank = 301;
constexpr int kInfantry = 321;
constexpr int kSupplyTruck = 319;
constexpr int kKindServer = 30;

using wgtest::Produce;

class IdleJamTest : public wgtest::ThinkActionFixture {
protected:
    /// Whether troop (0, @p index) is served by the truck (0, @p truck) at the next turn start:
    /// the truck stands beside it on the map.
    bool ServedBy(int index, int truck)
    {
        const KVWCTroop& troop = Game().GetTroop(0, index);
        return troop.FindServingTroop(0, index, troop.column, troop.row) == truck;
    }
};

} // namespace

TEST_F(IdleJamTest, ASupplyTruckGoesRoundTheTroopsBetweenItAndTheTroopItServes)
{
    // The truck at (4,5), the tank below half its fuel at (6,5); the one hex between them is
    // held by own infantry, so the straight way ends on no hex the truck may stop on.
    const int truckIndex = Game().GetTroopCount(0);
    KVWCTroop& truck = Produce(0, kSupplyTruck, 4, 5, false);
    const int tankIndex = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 6, 5, false);
    Produce(0, kInfantry, 5, 5, false);
    tank.fuel = static_cast<uint16_t>(Game().GetWeapon(kTank)->packs[tank.pack].fuel / 2 - 1);
    ASSERT_FALSE(ServedBy(tankIndex, truckIndex));

    EXPECT_TRUE(Run(32, truckIndex));
    EXPECT_FALSE(truck.column == 4 && truck.row == 5) << "the truck stood where it was";
    EXPECT_TRUE(ServedBy(tankIndex, truckIndex))
        << "the truck at (" << int{truck.column} << "," << int{truck.row} << ")";
}

TEST_F(IdleJamTest, ATroopWaitingForASupplyTruckGoesBesideItWhereverItNowStands)
{
    // The tank below half its fuel has chosen the truck (kind 30, served on the map). Either
    // the one hex between them is held by own infantry, or the truck has moved since the choice
    // and the record still names the hex it left. Each case on a row of its own.
    struct Case {
        const char* what;
        int row;
        bool held;    ///< own infantry on the hex between them
        int recorded; ///< the column the record names for the truck
    } cases[] = {
        {"the hex between them held", 1, true, 9},
        {"the truck gone from the recorded hex", 8, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int tankIndex = Game().GetTroopCount(0);
        KVWCTroop& tank = Produce(0, kTank, 7, c.row, false);
        const int truckIndex = Game().GetTroopCount(0);
        Produce(0, kSupplyTruck, 9, c.row, false);
        if (c.held) {
            Produce(0, kInfantry, 8, c.row, false);
        }
        tank.fuel = static_cast<uint16_t>(Game().GetWeapon(kTank)->packs[tank.pack].fuel / 2 - 1);
        SetThinkTarget(tank, kKindServer, c.recorded, c.row, 0, truckIndex, 3);
        ASSERT_FALSE(ServedBy(tankIndex, truckIndex));

        EXPECT_TRUE(Run(8, tankIndex));
        EXPECT_TRUE(ServedBy(tankIndex, truckIndex))
            << "the tank at (" << int{tank.column} << "," << int{tank.row} << ")";
    }
}
