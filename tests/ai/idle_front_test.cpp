// Troops of the front that stood idle for good in the computer camps' games: what each action
// does once its troop has got where it was sent, with troops made as the game makes them and the
// sample data's weapons.
#include <gtest/gtest.h>

#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kInfantry = 320;
constexpr int kBomber = 105;

/// Camp 0 against camp 1 on the plain map of the think-action tests; the last troop produced is
/// the one the actions run for.
class ThinkIdleFrontTest : public wgtest::ThinkActionFixture {
protected:
    KVWCTroop& Produce(int camp, int weaponId, int column, int row)
    {
        KVWCTroop& troop = wgtest::Produce(camp, weaponId, column, row, false);
        for (int i = 0; i < Game().GetTroopCount(camp); ++i) {
            m_index = &Game().GetTroop(camp, i) == &troop ? i : m_index;
        }
        return troop;
    }

    std::unique_ptr<KVWCThinkAction> Make(int code)
    {
        return ThinkActionFixture::Make(code, m_index);
    }

    int m_index = -1;
};

} // namespace

// A bomber over the enemy building it was sent to, bombing off: it can neither take nor ruin
// the building, so standing there ends nothing. It stood over such buildings for the rest of
// the game, its attack (later in its row) never reached. A troop that can take the building,
// or a bomber when bombing is on, keeps it.
TEST_F(ThinkIdleFrontTest, ATroopOnItsCaptureTargetKeepsItOnlyWhileItCanTakeOrRuinIt)
{
    struct Case {
        const char* name;
        int weapon;
        int bombing;
        bool keeps;
    };
    const Case cases[] = {
        {"bomber, bombing off", kBomber, 0, false},
        {"bomber, bombing on", kBomber, 1, true},
        {"infantry", kInfantry, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetRule(RULE_BOMBING, c.bombing);
        const int town = AddBuilding(TERRAIN_MID_CITY, 2, 10, 5);
        Game().GetBuilding(town).damage = Game().GetTerrain(TERRAIN_MID_CITY)->valueA; // intact
        AddBuilding(TERRAIN_MID_CITY, 2, 13, 5);
        KVWCTroop& troop = Produce(0, c.weapon, 10, 5);
        SetThinkTarget(troop, 11, 10, 5, town + 1, 0, 0);
        EXPECT_EQ(Make(12)->Test1(), c.keeps);
        if (!c.keeps) {
            Make(12)->Execute(); // nor does it take another building it cannot bomb
            EXPECT_NE(GetThinkTargetField(troop, THINK_TARGET_INDEX), town + 1)
                << "the building it stands on is chosen again";
        }
        TearDown();
    }
    SetUp();
}

// An electronic warfare plane sent to an enemy building for a few turns: when they are over,
// the new draw must not give it the building it stands on, or it holds that building for good
// (it cannot take it). Drawn often enough, the other building comes up every time.
TEST_F(ThinkIdleFrontTest, ATimedBuildingIsNotDrawnAgainByATroopThatStandsOnItAndCannotTakeIt)
{
    constexpr int kJammer = 106;
    const int town = AddBuilding(TERRAIN_MID_CITY, 2, 10, 5);
    const int other = AddBuilding(TERRAIN_MID_CITY, 2, 13, 5);
    KVWCTroop& troop = Produce(0, kJammer, 10, 5);
    ASSERT_EQ(Game().GetWeapon(kJammer)->flags & WEAPON_FLAG_CAPTURE, 0);
    Game().GetProgress().turn = 9;
    for (int draw = 0; draw < 20; ++draw) {
        SetThinkTarget(troop, 12, 10, 5, town + 1, 5, 0); // chosen four turns ago: over
        std::unique_ptr<KVWCThinkAction> action = Make(13);
        ASSERT_FALSE(action->Test1());
        ASSERT_TRUE(action->Test2());
        EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_INDEX), other + 1) << draw;
    }
}

// A radar vehicle holds an own building near the capital and sets up on it. A building another
// own troop stands on is no post for it: it stood beside such a one for good, never set up.
TEST_F(ThinkIdleFrontTest, ARadarHoldsOnlyAnOwnBaseItCanStandOn)
{
    constexpr int kRadar = 318;
    constexpr int kTank = 301;
    for (const int stowage : {0, 1}) { // stowed into the held building, it would not set up
        SCOPED_TRACE(stowage);
        SetUp();
        SetRule(RULE_STOWAGE, stowage);
        const int held = AddBuilding(TERRAIN_MID_CITY, 1, 3, 5);
        const int free = AddBuilding(TERRAIN_MID_CITY, 1, 5, 5);
        Produce(0, kTank, 3, 5);
        KVWCTroop& radar = Produce(0, kRadar, 4, 7);
        for (int draw = 0; draw < 20; ++draw) {
            ClearThinkTarget(radar);
            ASSERT_TRUE(Make(23)->Test2());
            EXPECT_EQ(GetThinkTargetField(radar, THINK_TARGET_INDEX), free + 1) << draw;
        }
        SetThinkTarget(radar, 19, 3, 5, held + 1, Game().GetProgress().turn, 0);
        EXPECT_FALSE(Make(23)->Test1()) << "the post chosen this turn is held by the tank";
        Make(23)->Execute();
        EXPECT_EQ(GetThinkTargetField(radar, THINK_TARGET_INDEX), free + 1);
        TearDown();
    }
    SetUp();
}

// A guard takes the own building nearest the enemy capital. An attack helicopter sent to one it
// reaches only with less than half its fuel left, where nothing refuels it, stood there dry for
// the rest of the game: it guards the nearer building instead, or the far one when that
// building refuels it.
TEST_F(ThinkIdleFrontTest, AGuardTakesNoPostThatLeavesItShortOfFuelWhereNothingRefuelsIt)
{
    constexpr int kAttackHelicopter = 201;
    struct Case {
        const char* name;
        int farKind;
        bool takesFar;
    };
    const Case cases[] = {
        {"a town far out", TERRAIN_MID_CITY, false},
        {"an airport far out", TERRAIN_AIRPORT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetMapSize(24, 10);
        FillTerrain(TERRAIN_PLAIN);
        Game().GetCamp(1).capitalColumn = 22; // beyond both posts
        KVWCTroop& helicopter = Produce(0, kAttackHelicopter, 1, 5);
        const int fuel = helicopter.fuel;
        ASSERT_GE(fuel, 20);
        // Hex steps from (1, 5) along the row: the far post leaves fuel / 2 - 1, the near one
        // fuel / 2 + 1.
        const int farPost = AddBuilding(c.farKind, 1, 1 + fuel / 2 + 1, 5);
        const int nearPost = AddBuilding(TERRAIN_MID_CITY, 1, 1 + fuel / 2 - 1, 5);
        const int unitClass = Game().GetWeapon(kAttackHelicopter)->GetUnitClass();
        ASSERT_EQ(Game().GetBuilding(farPost).CanProduce(0, unitClass), c.takesFar);
        ASSERT_TRUE(Make(10)->Test2());
        EXPECT_EQ(GetThinkTargetField(helicopter, THINK_TARGET_INDEX), (c.takesFar ? farPost : nearPost) + 1);
        TearDown();
    }
    SetUp();
}
