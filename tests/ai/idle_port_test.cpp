// Transport ships of the computer player traced in self-play: ships lying in their own port for
// the rest of the game, bought for buildings no ship of theirs is ever sent to.
#include <gtest/gtest.h>

#include "ai/ai_maps.h"
#include "ai/production_planner.h"
#include "data/weapon.h"
#include "tests/support/game_fixture.h"

namespace {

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
            SetPlanningCamp(camp);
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
