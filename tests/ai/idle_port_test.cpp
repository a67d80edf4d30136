// Transport ships of the computer player traced in self-play: ships lying in their own port for
// the rest of the game, bought for buildings no ship of theirs is ever sent to, and ships sent
// with their riders to an enemy's port, where the rules let no cargo off.
#include <gtest/gtest.h>

#include "ai/ai_maps.h"
#include "ai/production_planner.h"
#include "ai/think_target.h"
#include "data/weapon.h"
#include "tests/ai/think_action_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kLandingShip = 409; // it lies in ports and on shallows
constexpr int kInfantry = 320;

class IdlePortPlannerTest : public wgtest::GameTest {
protected:
    /// One land area with camp 0's capital (2, 10) and naval port (8, 6) on a sea to the north,
    /// and camp 1's capital (21, 10); camp 2 is camp 0's ally.
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(24, 16);
        FillTerrain(TERRAIN_PLAIN);
        for (int row = 0; row < 6; ++row) {
            for (int column = 6; column < 18; ++column) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
            }
        }
        for (int camp = 0; camp < 3; ++camp) {
            KVWCCamp& c = SetCamp(camp, PARTICIPATION_COMPUTER);
            c.inPlay = 1;
            c.troopLimit = 40;
            c.funds = 100000;
            c.marketLevel = 100;
            c.airShare = 20;
            c.groundShare = 60;
            c.seaShare = 20;
            KVWCProductType everything{};
            for (int id = 0; id < 1000; ++id) {
                everything.SetWeapon(id, true);
            }
            Game().SetCampProductionType(camp, everything);
        }
        Game().GetCamp(0).allianceMask = 0x05;
        Game().GetCamp(2).allianceMask = 0x05;
        Game().GetCamp(0).enemy = 1;
        AddCapital(0, 2, 10);
        AddCapital(1, 21, 10);
        AddBuilding(TERRAIN_NAVAL_PORT, 1, 8, 6);
        Game().GetProgress().turn = 2;
        Game().GetRandomPool().Fill();
    }

    void AddCapital(int camp, int column, int row)
    {
        AddBuilding(TERRAIN_CAPITAL, camp + 1, column, row);
        Game().GetCamp(camp).capitalColumn = static_cast<uint16_t>(column);
        Game().GetCamp(camp).capitalRow = static_cast<uint16_t>(row);
    }

    /// Landing and transport ships camp 0's planner proposes.
    static int ProposedTransports()
    {
        g_game->GetAiMaps()->Update(0); // as the production phase does
        KVWCProductionPlanner planner(0);
        EXPECT_TRUE(planner.Plan());
        int ships = 0;
        for (int level = 0; level < 4; ++level) {
            for (int weapon : planner.GetList(level)) {
                const int kind = g_game->GetWeapon(weapon)->kind;
                ships += kind == WEAPON_KIND_LANDING_SHIP || kind == WEAPON_KIND_TRANSPORT_SHIP;
            }
        }
        return ships;
    }
};

} // namespace

TEST_F(IdlePortPlannerTest, TransportsAreBoughtOnlyForBuildingsTheyCanCarryRidersTo)
{
    // A ship takes its riders to buildings of nobody or of friends: an area whose other buildings
    // are all enemies' gives the ships nothing to do. The planner bought them for it all the
    // same, and they lay in port for the rest of the game.
    struct Case {
        const char* what;
        int owner; ///< of a city in the area (camp + 1, 0 nobody, -1 no city)
        bool ships;
    };
    const Case cases[] = {
        {"only the enemy's buildings besides the camp's own", -1, false},
        {"a second enemy city", 2, false},
        {"a city of nobody", 0, true},
        {"an ally's city", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.owner >= 0) {
            AddBuilding(TERRAIN_SMALL_CITY, c.owner, 14, 12);
        }
        if (c.ships) {
            EXPECT_GT(ProposedTransports(), 0);
        } else {
            EXPECT_EQ(ProposedTransports(), 0);
        }
        TearDown();
    }
    SetUp();
}

namespace {

/// Sea over columns 0-7, land from column 8 on, storage in buildings on; a landing ship of camp 0
/// at (3, 5) with an infantry troop aboard.
class IdlePortObjectTest : public wgtest::ThinkActionFixture {
protected:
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

    KVWCTroop& LoadedShip()
    {
        KVWCTroop& ship = wgtest::Produce(0, kLandingShip, 3, 5, false);
        KVWCTroop& rider = wgtest::Produce(0, kInfantry, 12, 8, false);
        Game().SetStackSlot(12, 8, Game().GetTroopLayer(0, 1), 0, 0);
        rider.column = ship.column;
        rider.row = ship.row;
        Hold(0, 0, 0, 1);
        return ship;
    }
};

} // namespace

TEST_F(IdlePortObjectTest, ACarrierSetsCargoDownOnlyWhereTheRulesLetItOff)
{
    // Under storage cargo leaves a ship on a building only from storage there, and no ship is
    // stored in a port of nobody or of an enemy. The object drawn for the ship could be such a
    // port by the building it served: the ship sailed there with its riders, who could not get
    // off, and took them on after its wait.
    struct Case {
        const char* what;
        int portOwner; ///< camp + 1, 0 nobody
        bool shallows; ///< a shallows hex beside the port
        int column;    ///< where the cargo is to be set down
        int row;
    };
    const Case cases[] = {
        {"the camp's own port", 1, false, 8, 5},
        {"an enemy's port, shallows beside it", 2, true, 8, 4},
        {"a port of nobody, shallows beside it", 0, true, 8, 4},
        {"an enemy's port and nothing else: no object there", 2, false, 3, 5},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 6; ++seed) { // the draw among the hexes found
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            SetUp();
            srand(seed);
            Game().GetRandomPool().Fill();
            const int city = AddBuilding(TERRAIN_SMALL_CITY, 0, 12, 5); // to be taken
            const int port = AddBuilding(TERRAIN_NAVAL_PORT, c.portOwner, 8, 5);
            if (c.shallows) {
                Game().GetTerrainCell(8, 4).terrain = TERRAIN_SHALLOWS;
            }
            // The rest of the coast is cliffs no ship lies at.
            for (int row = 0; row < 10; ++row) {
                if (row != 5 && !(c.shallows && row == 4)) {
                    Game().GetTerrainCell(8, row).terrain = TERRAIN_CLIFFS;
                }
            }
            KVWCTroop& ship = LoadedShip();

            Run(27, 0); // the ship's object, chosen with its rider aboard
            ASSERT_EQ(GetThinkTargetKind(ship), 26);
            EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_COLUMN), c.column);
            EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_ROW), c.row);
            if (c.column == 8) {
                // A port of the camp or of nobody is itself the nearer building to go to.
                EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_EXTRA),
                          (c.portOwner == 2 ? city : port) + 1);
            }
            TearDown();
        }
    }
    SetUp();
}
