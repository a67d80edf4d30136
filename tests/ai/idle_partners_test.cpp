// Partners of the computer player that stood idle in self-played games: troops keeping by an
// infantry troop, followers and carriers of infantry. Small plain maps (every hex costs 1), troops
// made as the game makes them, each action given the searches the think engine would build.
#include <gtest/gtest.h>

#include "ai/home_building_planner.h"
#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;

class IdlePartnerTest : public wgtest::ThinkActionFixture {};

} // namespace

TEST_F(IdlePartnerTest, APartnerAlreadyWhereTheMoverMeetsItKeepsItsOwnTurn)
{
    // The infantry is to take the enemy factory its tank stands on; it cannot move there and
    // stays where it is. Its partner move request found the tank's own hex the best meeting hex
    // and marked the tank moved there, so the tank never made room and both stood for good.
    const int factory = AddBuilding(TERRAIN_FACTORY, 2, 6, 5);
    SetRule(RULE_STACK, 0);
    const int infantryIndex = Game().GetTroopCount(0);
    KVWCTroop& infantry = Produce(0, kInfantry, 5, 5, false);
    infantry.pendingMoveKey = static_cast<uint16_t>(factory + 1); // its home building
    const int tankIndex = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 6, 5, false);
    SetThinkTarget(tank, THINK_KIND_JOIN_INFANTRY, 5, 5, infantryIndex, 0, 0);
    Game().GetAiMaps()->Update(0);

    KVWCPartnerMoveRequest request(0, infantryIndex, 5, 5, 5, 5); // the mover stays
    request.Run();
    request.Release();
    EXPECT_EQ(tank.column, 6);
    EXPECT_TRUE(Game().CanTroopAct(0, tankIndex, false)) << "not marked moved where it stands";

    // Its own row comes next: it makes room beside the infantry, which can then take the building.
    Run(6, tankIndex);
    EXPECT_EQ(Game().GetCellBuilding(tank.column, tank.row), nullptr) << "off the factory";
    EXPECT_LE(HexDistance(tank.column, tank.row, infantry.column, infantry.row), 2)
        << "still by the infantry";
    EXPECT_TRUE(Game().CanCapture(0, infantryIndex, 6, 5, true));
}

TEST_F(IdlePartnerTest, AStandingOrderTroopLeavesTheBuildingsTheInfantryIsToTakeFree)
{
    // A troop kept near the capital took the nearest free hex, an ownerless bridge beside the
    // capital: the infantry sent to take the bridge and the six troops keeping by that infantry
    // stood beside it for the rest of the game.
    constexpr int kAntiAircraft = 312;
    struct Case {
        const char* what;
        int owner;
        bool staysOn;
    } cases[] = {
        {"an ownerless town", 0, false},
        {"an enemy town", 2, false},
        {"an own town", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SetRule(RULE_STACK, 0); // production room: the capital's own hex stays free
        AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
        AddBuilding(TERRAIN_MID_CITY, c.owner, 2, 5);
        const int index = Game().GetTroopCount(0);
        KVWCTroop& troop = Produce(0, kAntiAircraft, 2, 5, false);
        SetThinkTarget(troop, 34, 0, 0, 0, 0, 0);
        ASSERT_TRUE(Make(49, index)->Test1());
        Run(49, index);
        EXPECT_EQ(troop.column == 2 && troop.row == 5, c.staysOn);
        EXPECT_EQ(HexDistance(troop.column, troop.row, 1, 5), 1) << "still by the capital";
    }
}

TEST_F(IdlePartnerTest, AHelicopterMeetsItsInfantryWhereItCanLandOrLetsItGo)
{
    // A transport helicopter takes troops aboard only where it may land (capital, airport,
    // heliport, army base). One that chose infantry in the open flew onto the infantry's hex and
    // the two stood there together for fifty turns, the infantry ordered aboard every turn.
    constexpr int kTransportHelicopter = 202;
    struct Case {
        const char* what;
        bool heliport; // beside the infantry
    } cases[] = {
        {"a heliport beside the infantry", true},
        {"no landing place near", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.heliport) {
            AddBuilding(TERRAIN_HELIPORT, 1, 8, 4);
        }
        const int heliIndex = Game().GetTroopCount(0);
        KVWCTroop& heli = Produce(0, kTransportHelicopter, 3, 5, false);
        const int infantryIndex = Game().GetTroopCount(0);
        Produce(0, kInfantry, 8, 5, false);
        ASSERT_FALSE(heli.CanLoad(0, infantryIndex, 0, 8, 5, true)) << "not in the open";
        EXPECT_EQ(Make(4, heliIndex)->Test2(), c.heliport) << "chosen only with a place to meet";
        if (!c.heliport) {
            // Chosen before, as the game did: let go.
            SetThinkTarget(heli, THINK_KIND_CARRY_INFANTRY, 8, 5, infantryIndex, 0, 0);
            Run(4, heliIndex);
            EXPECT_EQ(GetThinkTargetKind(heli), 0);
            EXPECT_EQ(heli.column, 3) << "it does not fly to the infantry";
            continue;
        }
        Run(4, heliIndex);
        EXPECT_EQ(heli.column, 8);
        EXPECT_EQ(heli.row, 4) << "on the heliport";
        EXPECT_TRUE(heli.CanLoad(0, infantryIndex, 0, heli.column, heli.row, true));
    }
}
