// Artillery that fires at the ground where enemies gather (the point fire of the ground-target
// rule) from inside a building or a carrier: the rules carry out no attack of a troop that is not
// out on the map, but the order still ends its turn, so a rocket launcher stored in its factory
// "fired" turn after turn and never left. Small plain maps (every hex costs 1), troops made as
// the game makes them, the sample data's weapons.
#include <gtest/gtest.h>

#include "ai/computer_turn.h"
#include "ai/think_target.h"
#include "game/history.h"
#include "rules/requests.h"
#include "tests/ai/think_action_fixture.h"
#include "tests/support/fake_windows.h"

using wgtest::Produce;

namespace {

constexpr int kRocketLauncher = 310; // an area-effect salvo, range 5, fired only in place
constexpr int kTank = 301;           // armoured: the ground class the point fire counts
constexpr int kTransportShip = 411;  // carries vehicles
constexpr int kPointFireCode = 42;   // fires at the ground point where enemies gather
constexpr int kStandingOrder = 34;   // the think-target kind of a troop on a post
constexpr int kGuardBuilding = 10;   // the think-target kind of a guard of an own building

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

    /// Two enemy tanks side by side at (8, 4) and (8, 5), four hexes from (4, 5).
    void AddTargets()
    {
        Produce(1, kTank, 8, 5, false);
        Produce(1, kTank, 8, 4, false);
    }
};

} // namespace

TEST_F(IdleStoredFireTest, OnlyALauncherOutOnTheMapFiresAtTheGround)
{
    // The tanks are in reach of the salvo from (4, 5) in every case; from inside a building or a
    // ship the rules fire nothing, and an order that fires nothing must not end the turn.
    enum Where { kOpen, kStored, kAboard };
    struct Case {
        const char* what;
        Where where;
    } cases[] = {
        {"in the open on the city's hex", kOpen},
        {"stored in the city", kStored},
        {"aboard a ship beside the shore", kAboard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        int index = 0;
        if (c.where == kAboard) {
            // Sea over columns 0-4; the ship at (4, 5) beside the land.
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 5; ++column) {
                    Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
                }
            }
            Produce(0, kTransportShip, 4, 5, false);
            KVWCTroop& launcher = Produce(0, kRocketLauncher, 6, 5, false);
            Game().SetStackSlot(6, 5, Game().GetTroopLayer(0, 1), 0, 0);
            launcher.column = 4;
            launcher.row = 5;
            Hold(0, 0, 0, 1);
            index = 1;
        } else {
            AddBuilding(TERRAIN_MID_CITY, 1, 4, 5);
            Produce(0, kRocketLauncher, 4, 5, c.where == kStored);
        }
        AddTargets();
        KVWCTroop& launcher = Game().GetTroop(0, index);
        ASSERT_EQ(launcher.StandsOnMap(), c.where == kOpen);
        const int salvoes = CountSalvoes();
        const bool fires = c.where == kOpen;
        EXPECT_EQ(Make(kPointFireCode, index)->Test2(), fires);
        EXPECT_EQ(Run(kPointFireCode, index), fires) << "only an order carried out ends the turn";
        EXPECT_EQ(launcher.HasFlag(TROOP_FLAG_MOVED), fires);
        EXPECT_EQ(CountSalvoes() > salvoes, fires);
    }
}

TEST_F(IdleStoredFireTest, AStoredLauncherGoesOnToTheCodesAfterThePointFire)
{
    // The computer turn runs the launcher's rows. The point-fire order from inside ended its turn
    // there with nothing done; refused, it leaves the launcher to the codes after it, here the
    // guard of an own building (its city, the camp's only one).
    wgtest::FakeWindows windows;
    windows.Install();
    Game().SetGameInProgress(true);
    AddBuilding(TERRAIN_MID_CITY, 1, 4, 5);
    // The artillery's standing order (a post) goes to the launcher nearest the capital.
    Produce(0, kRocketLauncher, 1, 5, false);
    KVWCTroop& launcher = Produce(0, kRocketLauncher, 4, 5, true);
    AddTargets();
    const int salvoes = CountSalvoes();
    KVWCComputerTurn(0, nullptr).Run();
    ASSERT_NE(GetThinkTargetKind(launcher), kStandingOrder);
    EXPECT_EQ(GetThinkTargetKind(launcher), kGuardBuilding) << "its turn went on past the point fire";
    EXPECT_EQ(GetThinkTargetField(launcher, THINK_TARGET_COLUMN), 4);
    EXPECT_EQ(GetThinkTargetField(launcher, THINK_TARGET_ROW), 5);
    EXPECT_EQ(CountSalvoes(), salvoes) << "nobody fired from inside";
}
