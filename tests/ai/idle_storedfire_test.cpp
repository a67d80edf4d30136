// Artillery that fires at the ground where enemies gather (the point fire of the ground-target
// rule) from inside a building or a carrier: the rules carry out no attack of a troop that is not
// out on the map, but the order still ends its turn, so a rocket launcher stored in its factory
// "fired" turn after turn and never left. Small plain maps (every hex costs 1), troops made as
// the game makes them, the sample data's weapons.
#include <gtest/gtest.h>

#include "game/history.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kRocketLauncher = 310; // an area-effect salvo, range 5, fired only in place
constexpr int kTank = 301;           // armoured: the ground class the point fire counts
constexpr int kTransportShip = 411;  // carries vehicles
constexpr int kPointFireCode = 42;   // fires at the ground point where enemies gather

int CountSalvoes()
{
    int count = 0;
    for (int i = 0; i < g_game->GetHistoryCount(); ++i) {
        const int code = g_game->GetHistoryEntry(i).code;
        count += code == HIST_GROUND_ATTACK || code == HIST_BATTLE ? 1 : 0;
    }
    return count;
}

class IdleStoredFireTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_GROUND_TARGET_ATTACK, 1);
        SetRule(RULE_STOWAGE, 1);
    }

    /// Two enemy tanks side by side at (8, 4) and (8, 5).
    void AddTargets()
    {
        Produce(1, kTank, 8, 5, false);
        Produce(1, kTank, 8, 4, false);
    }
};

} // namespace

TEST_F(IdleStoredFireTest, AStoredLauncherStepsOutOfItsBuildingAndFiresNextTurn)
{
    // The launcher in a city at (4, 5) has the tanks four hexes off, in reach of its salvo; from
    // inside the building the rules fire nothing.
    AddBuilding(TERRAIN_MID_CITY, 1, 4, 5);
    KVWCTroop& launcher = Produce(0, kRocketLauncher, 4, 5, true);
    ASSERT_TRUE(launcher.HasFlag(TROOP_FLAG_STORED));
    AddTargets();
    const int salvoes = CountSalvoes();
    ASSERT_TRUE(Make(kPointFireCode, 0)->Test2()) << "a point in reach";
    EXPECT_TRUE(Run(kPointFireCode, 0));
    EXPECT_FALSE(launcher.HasFlag(TROOP_FLAG_STORED)) << "out of the building";
    EXPECT_FALSE(launcher.column == 4 && launcher.row == 5);
    EXPECT_TRUE(launcher.StandsOnMap());
    for (const KVWCHexPos target : {KVWCHexPos{8, 5}, KVWCHexPos{8, 4}}) {
        EXPECT_GE(HexDistance(launcher.column, launcher.row, target.column, target.row), 2)
            << "not beside an enemy, at (" << static_cast<int>(launcher.column) << ","
            << static_cast<int>(launcher.row) << ")";
    }
    EXPECT_EQ(CountSalvoes(), salvoes) << "a salvo is fired only in place";

    // The next turn it fires from where it stepped to.
    launcher.flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
    const int column = launcher.column;
    const int row = launcher.row;
    EXPECT_TRUE(Run(kPointFireCode, 0));
    EXPECT_EQ(launcher.column, column) << "in place";
    EXPECT_EQ(launcher.row, row);
    EXPECT_GT(CountSalvoes(), salvoes) << "the salvo was fired";
}

TEST_F(IdleStoredFireTest, ALauncherThatCannotFireFromWhereItIsGivesNoOrder)
{
    // Neither aboard a ship nor stored in a building with every hex it reaches beside an enemy
    // does the launcher fire, so it gives no order that would end its turn for nothing.
    struct Case {
        const char* what;
        bool aboard;
    } cases[] = {
        {"aboard a ship beside the shore", true},
        {"stored, hemmed in by enemies on every side", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        int index = 0;
        if (c.aboard) {
            // Sea over columns 0-3; the ship at (3, 5) beside the land.
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 4; ++column) {
                    Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
                }
            }
            Produce(0, kTransportShip, 3, 5, false);
            KVWCTroop& launcher = Produce(0, kRocketLauncher, 6, 5, false);
            Game().SetStackSlot(6, 5, Game().GetTroopLayer(0, 1), 0, 0);
            launcher.column = 3;
            launcher.row = 5;
            Hold(0, 0, 0, 1);
            index = 1;
        } else {
            // The city at (4, 5) with an enemy tank two hexes off in each direction: every hex
            // the launcher could step to borders one, and the tanks' zones hold it there.
            SetRule(RULE_ZOC, 1);
            AddBuilding(TERRAIN_MID_CITY, 1, 4, 5);
            Produce(0, kRocketLauncher, 4, 5, true);
            for (int d = 0; d < kHexDirectionCount; ++d) {
                const KVWCHexPos next = Game().GetNeighbour(4, 5, d);
                const KVWCHexPos ring2 = Game().GetNeighbour(next.column, next.row, d);
                Produce(1, kTank, ring2.column, ring2.row, false);
            }
            AddTargets();
        }
        KVWCTroop& launcher = Game().GetTroop(0, index);
        ASSERT_FALSE(launcher.StandsOnMap());
        if (c.aboard) {
            AddTargets();
        }
        EXPECT_FALSE(Make(kPointFireCode, index)->Test2());
        EXPECT_FALSE(Run(kPointFireCode, index)) << "no order that fires nothing ends its turn";
        EXPECT_FALSE(launcher.HasFlag(TROOP_FLAG_MOVED));
    }
}
