// What the sample buildings offer to which camp: hosting by unit class and capacity, production,
// supply, replenishment and repair with the rules for allies, and the supply connection.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/shared_queries.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Sample terrain records and what they offer (content/terrain.csv):
//   31 capital:   capacity 6; produce VTOL, heli, ground; supply, replenish, repair also hover
//   32 big city:  capacity 5; produce heli, ground; supply heli, ground, hover; replenish ground
//   33 mid city:  capacity 4; every service for ground troops only; strength maximum 70
//   35 airport:   capacity 6; every service for fixed-wing, VTOL and helicopters
//   43 power plant: capacity 2, no service at all
//   47 tunnel:    capacity 0
constexpr int kTank = 301;
constexpr int kFighter = 101;

// Camps 0 and 1 name each other as allies, bit n standing for camp n, while camp 2 is given no
// ally. The tests therefore use 0 as owner, 1 as ally and 2 as enemy.
class BuildingTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetCamp(0, 1, 0b010); // allied with 1
        SetCamp(1, 2, 0b001);
        SetCamp(2, 2);
    }
    // Looks the building up anew on each call, so tests keep the index from AddBuilding and not a
    // reference while more buildings are added.
    KVWCBuilding& B(int i) { return Game().GetBuilding(i); }
};

} // namespace

TEST_F(BuildingTest, HostingByClassOwnerAndRoom)
{
    // The second argument is the owner as camp number plus 1: 1 means camp 0 and 3 means camp 2.
    // That leaves 0 free for "no owner".
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 1, 1); // camp 0's
    struct Case {
        const char* what;
        int camp;
        int unitClass;
        bool hosts;
    };
    const Case cases[] = {
        {"own ground troop", 0, UNIT_CLASS_GROUND, true},
        {"own helicopter", 0, UNIT_CLASS_HELICOPTER, false},
        {"an ally's troop", 1, UNIT_CLASS_GROUND, true},
        {"an enemy's troop", 2, UNIT_CLASS_GROUND, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(B(city).CanHost(c.camp, c.unitClass), c.hosts) << c.what;
    }
    // A mid city has 4 places, so 10 to 13 fill it. The refused fifth must not change the count.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(B(city).AddStationed(0, 10 + i));
    }
    EXPECT_FALSE(B(city).HasFreeSlot());
    EXPECT_FALSE(B(city).CanHost(0, UNIT_CLASS_GROUND)) << "all four places taken";
    EXPECT_FALSE(B(city).AddStationed(0, 20));
    EXPECT_EQ(B(city).CountStationed(), 4);
    B(city).RemoveStationed(0, 11);
    EXPECT_TRUE(B(city).CanHost(0, UNIT_CLASS_GROUND));
    // A place is free again at this point, so the refusal can only come from the destroyed flag.
    // It is reset afterwards so that the owner check also stands alone.
    B(city).destroyed = 1;
    EXPECT_FALSE(B(city).CanHost(0, UNIT_CLASS_GROUND)) << "destroyed";
    B(city).destroyed = 0;
    // This is the ownerless value and not camp 0, so even camp 0, the former owner, is refused.
    B(city).owner = 0;
    EXPECT_FALSE(B(city).CanHost(0, UNIT_CLASS_GROUND)) << "ownerless";
}

TEST_F(BuildingTest, AKindWithoutServicesHostsGroundTroopsOnly)
{
    const int plant = AddBuilding(TERRAIN_POWER_PLANT, 1, 1, 1);
    // Hosting does not follow from services: the plant offers none and still takes ground troops,
    // as long as it has room.
    EXPECT_TRUE(B(plant).CanHost(0, UNIT_CLASS_GROUND));
    EXPECT_FALSE(B(plant).CanHost(0, UNIT_CLASS_HELICOPTER));
    EXPECT_FALSE(B(plant).CanHost(0, UNIT_CLASS_NAVAL));
    EXPECT_EQ(B(plant).GetCapacity(), 2);
    const int tunnel = AddBuilding(TERRAIN_TUNNEL, 1, 2, 2);
    EXPECT_FALSE(B(tunnel).CanHost(0, UNIT_CLASS_GROUND)) << "no room at all";
    EXPECT_FALSE(B(tunnel).AddStationed(0, 1));
}

TEST_F(BuildingTest, ProductionNeedsTheSupplyConnection)
{
    const int capital = AddBuilding(TERRAIN_CAPITAL, 1, 1, 1);
    EXPECT_TRUE(B(capital).CanProduce(0, UNIT_CLASS_GROUND));
    EXPECT_TRUE(B(capital).CanProduce(0, UNIT_CLASS_VTOL));
    EXPECT_FALSE(B(capital).CanProduce(0, UNIT_CLASS_FIXED_WING));
    EXPECT_TRUE(B(capital).CanProduce(1, UNIT_CLASS_GROUND)) << "for an ally";
    EXPECT_FALSE(B(capital).CanProduce(2, UNIT_CLASS_GROUND));
    // Kind, class and owner still fit, so the connection alone decides. A link to the ally's
    // network does not replace the owner's own.
    B(capital).connection = BUILDING_CONNECTED_ALLY;
    EXPECT_FALSE(B(capital).CanProduce(0, UNIT_CLASS_GROUND)) << "cut off from its own network";
}

TEST_F(BuildingTest, AlliesAreServedUnderTheirRules)
{
    const int city = AddBuilding(TERRAIN_BIG_CITY, 1, 1, 1);   // camp 0's
    const int airport = AddBuilding(TERRAIN_AIRPORT, 1, 2, 2); // camp 0's
    const KVWCWeapon& tank = *Game().GetWeapon(kTank);
    const KVWCWeapon& fighter = *Game().GetWeapon(kFighter);
    struct Case {
        const char* what;
        int rule;
        bool own;
        bool allyWithout;
        bool allyWith;
    };
    // Runs one service through the same four questions with its rule off and then on. The enemy is
    // asked while the rule is on, which shows that the rule opens the service to allies only. The
    // rule stays at 1 afterwards, so each case brings its own.
    auto check = [&](const Case& c, auto service) {
        SetRule(c.rule, 0);
        EXPECT_EQ(service(0), c.own) << c.what << ": own camp";
        EXPECT_EQ(service(1), c.allyWithout) << c.what << ": ally without the rule";
        SetRule(c.rule, 1);
        EXPECT_EQ(service(1), c.allyWith) << c.what << ": ally under the rule";
        EXPECT_FALSE(service(2)) << c.what << ": enemy";
    };
    check({"supply", RULE_ALLY_AMMO, true, false, true},
          [&](int camp) { return B(city).CanSupply(camp, UNIT_CLASS_GROUND); });
    check({"replenish", RULE_ALLY_REPLENISH, true, false, true},
          [&](int camp) { return B(city).CanReplenish(camp, tank); });
    // Uses the airport because the big city does not repair fixed-wing units, as the check further
    // down confirms.
    check({"repair", RULE_ALLY_REPAIR, true, false, true},
          [&](int camp) { return B(airport).AllowsRepair(camp, UNIT_CLASS_FIXED_WING); });
    EXPECT_FALSE(B(city).CanReplenish(0, fighter)) << "the city replenishes ground troops";
    EXPECT_FALSE(B(city).AllowsRepair(0, UNIT_CLASS_FIXED_WING));
    // Services differ in their classes within one kind: the big city supplies hovercraft but
    // replenishes ground troops only.
    EXPECT_TRUE(B(city).CanSupply(0, UNIT_CLASS_HOVERCRAFT));
}

TEST_F(BuildingTest, TheReplenishLayerMaskNarrowsReplenishment)
{
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 1, 1);
    const KVWCWeapon& tank = *Game().GetWeapon(kTank);
    // One bit per layer. The mask can only narrow what the kind offers, and the mid city already
    // replenishes ground troops, so the changes below come from the mask alone.
    B(city).replenishLayers = 1 << LAYER_GROUND;
    EXPECT_TRUE(B(city).CanReplenish(0, tank));
    B(city).replenishLayers = 1 << LAYER_SEA;
    EXPECT_FALSE(B(city).CanReplenish(0, tank));
    B(city).replenishLayers = 0;
    EXPECT_TRUE(B(city).CanReplenish(0, tank)) << "0 accepts any layer";
}

TEST_F(BuildingTest, DamageLimitIsTheKindsStrengthMaximum)
{
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 1, 1);
    // The limit is exclusive: with a strength maximum of 70, damage 69 is still under it and 70 is
    // not.
    B(city).damage = 69;
    EXPECT_TRUE(B(city).IsUnderDamageLimit());
    B(city).damage = 70;
    EXPECT_FALSE(B(city).IsUnderDamageLimit());
}

TEST_F(BuildingTest, UnitClassesRestWhereTheyCanLand)
{
    AddBuilding(TERRAIN_AIRPORT, 1, 1, 1);
    AddBuilding(TERRAIN_PORT, 3, 2, 2); // camp 2's port
    // Only these two cells are altered; 5, 5 keeps the fixture's terrain and serves as plain
    // ground in the table.
    Game().GetTerrainCell(3, 3).terrain = TERRAIN_SHALLOWS;
    Game().GetTerrainCell(4, 4).terrain = TERRAIN_SEA;
    struct Case {
        int unitClass;
        int column;
        int row;
        int camp;
        bool rests;
    };
    const Case cases[] = {
        {UNIT_CLASS_FIXED_WING, 1, 1, 0, true},  // an airfield
        {UNIT_CLASS_FIXED_WING, 5, 5, 0, false}, // plain ground
        {UNIT_CLASS_HELICOPTER, 1, 1, 0, true},  {UNIT_CLASS_GROUND, 5, 5, 0, true},
        {UNIT_CLASS_NAVAL, 2, 2, 2, true},      // its own port
        {UNIT_CLASS_NAVAL, 2, 2, 0, false},     // an enemy's port
        {UNIT_CLASS_NAVAL, 4, 4, 0, false},     // the open sea is no rest
        {UNIT_CLASS_HOVERCRAFT, 3, 3, 0, true}, // shallows
        {UNIT_CLASS_HOVERCRAFT, 5, 5, 0, true}, // where infantry walks
        {UNIT_CLASS_HOVERCRAFT, 4, 4, 0, false}, {7, 5, 5, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanUnitClassRestAt(c.unitClass, c.column, c.row, c.camp), c.rests)
            << "class " << c.unitClass << " at " << c.column << "," << c.row;
    }
    // The rules build on each other. Camp 0 was refused at camp 2's port above, is let in once
    // this rule is on, and is refused again when stowage is added while this rule stays on.
    SetRule(RULE_LOADING_BUILDING_OWNER, 1);
    EXPECT_TRUE(CanUnitClassRestAt(UNIT_CLASS_NAVAL, 2, 2, 0)) << "any owner without stowage";
    SetRule(RULE_STOWAGE, 1);
    EXPECT_FALSE(CanUnitClassRestAt(UNIT_CLASS_NAVAL, 2, 2, 0));
    // A landing ship also rests on shallows.
    EXPECT_TRUE(Game().GetWeapon(409)->CanRestAt(3, 3, 0));
    // The same cell and camp with another weapon, so the landing ship's permission comes from the
    // weapon and not from the shallows.
    EXPECT_FALSE(Game().GetWeapon(401)->CanRestAt(3, 3, 0));
}
