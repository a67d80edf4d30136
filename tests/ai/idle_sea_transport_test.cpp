// Transport ships of the computer player traced in self-play on an island map: cargo that rode
// from port to port for the rest of the game because it could never leave the ship.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kTransportShip = 411;
constexpr int kRocketLauncher = 310; // a vehicle: it crosses no shallows

class IdleSeaTransportTest : public wgtest::ThinkActionFixture {
protected:
    /// Sea over columns 0-7, land from column 8 on; storage in buildings on.
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_STOWAGE, 1);
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
            }
        }
    }

    /// Troop (0, 1), a vehicle made in the capital's land, put aboard the ship (0, 0).
    KVWCTroop& Board(const KVWCTroop& ship)
    {
        KVWCTroop& rider = wgtest::Produce(0, kRocketLauncher, 12, 5, false);
        Game().SetStackSlot(12, 5, Game().GetTroopLayer(0, 1), 0, 0);
        rider.column = ship.column;
        rider.row = ship.row;
        Hold(0, 0, 0, 1);
        return rider;
    }
};

} // namespace

TEST_F(IdleSeaTransportTest, AShipOnThePortItCarriesCargoToLetsTheCargoAshore)
{
    // Under storage a ship on a building lets its cargo out only when it is stored there. The
    // ship carried its cargo onto the port and stood there unstored: the cargo could not act, and
    // after the wait the ship took it on to the next port, where the same happened.
    struct Case {
        const char* what;
        int code;
        int column; ///< where the ship starts
    };
    const Case cases[] = {
        {"arriving (code 29)", 29, 5},
        {"waiting on the port it reached unstored (code 30)", 30, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int port = AddBuilding(TERRAIN_NAVAL_PORT, 1, 8, 5);
        KVWCTroop& ship = wgtest::Produce(0, kTransportShip, c.column, 5, false);
        ASSERT_FALSE(ship.HasFlag(TROOP_FLAG_STORED));
        ASSERT_TRUE(Game().CanStow(0, 0, 8, 5)) << "the port takes the ship in";
        const KVWCTroop& rider = Board(ship);
        ASSERT_TRUE(rider.HasFlag(TROOP_FLAG_CARRIED));
        SetThinkTarget(ship, 26, 8, 5, 5 * 256 + 8, port + 1, 0);

        Run(c.code, 0);
        ASSERT_EQ(ship.column, 8);
        ASSERT_EQ(ship.row, 5);
        EXPECT_TRUE(ship.HasFlag(TROOP_FLAG_STORED)) << "stored in the port";
        EXPECT_TRUE(Game().CanTroopAct(0, 1, false)) << "its cargo may go ashore";
        EXPECT_TRUE(ship.HasFlag(TROOP_FLAG_CARRYING)) << "the cargo leaves by its own actions";
        Run(14, 1); // the rider's sortie toward the enemy
        EXPECT_FALSE(rider.HasFlag(TROOP_FLAG_CARRIED)) << "ashore";
        EXPECT_GT(rider.column, 8);
        TearDown();
    }
    SetUp();
}
