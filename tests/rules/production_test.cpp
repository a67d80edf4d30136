// Production: the layers a camp may produce in on a hex, its capital and the fall-back chain
// when the capital is lost, the deployment hexes, and troop creation with its limits, price,
// records and troop numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/history.h"
#include "game/shared_queries.h"
#include "rules/troop_list.h"
#include "tests/support/game_fixture.h"

namespace {

using wgtest::GameTest;

// Ten members at 40 cost 400, a sum the tests on funds and prices return to.
constexpr int kTank = 301;         // 10 members of strength 15, 3 turns, price 40 a member
constexpr int kHeadquarters = 324; // weapon kind 39
constexpr int kShip = 401;

// Producible layers of the sample buildings: the capital low air and ground, the airport the
// three air layers, the port ground and both sea layers.
constexpr int kAir3 = 0x07;
// Each bit stands for one layer: 0x04 low air, 0x08 ground, 0x10 the sea surface. The capital's
// 0x0C is 0x04 + 0x08, and the port's 0x38 is 0x08 + 0x10 + 0x20.
constexpr int kCapitalLayers = 0x0C;
constexpr int kPortLayers = 0x38;

// Fixture with three camps, of which 0 and 2 are allied and 1 is the enemy, and one capital that
// belongs to camp 0. Funds, troop limits and the market level start where they hinder nothing; a
// test lowers the one it is about.
class ProductionTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(20, 12);
        FillTerrain(TERRAIN_PLAIN);
        // Alliances are bit masks with a bit per camp: 0b0100 names camp 2. Camp 2 names camp 0 in
        // return with 0b0001, so the alliance is entered on both sides.
        SetCamp(0, PARTICIPATION_PERSON, 0b0100).inPlay = 1; // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        for (int camp = 0; camp < 3; ++camp) {
            Game().GetCamp(camp).troopLimit = 50;
            Game().GetCamp(camp).funds = 100000;
            Game().GetCamp(camp).marketLevel = 100;
        }
        // The value 1 lifts the distance limit, despite what the name suggests; with 0 a building
        // must lie near the capital or a headquarters.
        SetRule(RULE_PRODUCE_NEAR_CAPITAL, 1);
        SetRule(RULE_STOWAGE, 1);
        m_capital = AddBuilding(TERRAIN_CAPITAL, 1, 2, 5);
    }

    // Returns the layers as bits; 0 means that nothing can be produced on the hex.
    int Mask(int column, int row, int camp = 0, bool nearCapital = false, bool ignore = false)
    {
        return Game().CanProduceAt(column, row, camp, nearCapital, ignore);
    }

    // Asks for the position without updating the capital stored in the camp, which is the work of
    // UpdateCapital.
    KVWCHexPos Capital(int camp = 0)
    {
        KVWCHexPos position{};
        Game().FindCapitalPosition(position, camp);
        return position;
    }

    int m_capital = 0;
};

TEST_F(ProductionTest, BuildingsOfferTheLayersOfTheirTerrain)
{
    const int airport = AddBuilding(TERRAIN_AIRPORT, 1, 6, 5);
    const int port = AddBuilding(TERRAIN_PORT, 1, 8, 5);
    AddBuilding(TERRAIN_FACTORY, 2, 10, 5);
    AddBuilding(TERRAIN_FACTORY, 3, 12, 5);
    EXPECT_EQ(Mask(2, 5), kCapitalLayers);
    EXPECT_EQ(Mask(6, 5), kAir3);
    EXPECT_EQ(Mask(8, 5), kPortLayers);
    EXPECT_EQ(Mask(4, 5), 0) << "open ground";
    EXPECT_EQ(Mask(10, 5), 0) << "an enemy's factory";
    EXPECT_EQ(Mask(12, 5), 0) << "an ally's factory without allied production";
    SetRule(RULE_ALLY_PRODUCTION, 1);
    EXPECT_EQ(Mask(12, 5), 0x08);

    struct Case {
        const char* name;
        int building;
        // Limits the building to the layers it shares with its terrain. The airport's 0x07 and
        // 0x04 share 0x04. With 0x10 it shares nothing, and an empty result counts as no
        // restriction, so the full 0x07 comes back.
        int restriction;
        int expected;
    } cases[] = {
        {"an airport kept to low air", airport, 0x04, 0x04},
        {"an airport with sea bits only is not restricted", airport, 0x10, kAir3},
        {"a port kept to the sea surface", port, 0x10, 0x10},
        {"a port with air bits only is not restricted", port, 0x03, kPortLayers},
    };
    for (const Case& c : cases) {
        KVWCBuilding& building = Game().GetBuilding(c.building);
        building.replenishLayers = static_cast<uint8_t>(c.restriction);
        EXPECT_EQ(Mask(building.column, building.row), c.expected) << c.name;
        // 0 means unrestricted; set back so that the checks after the loop see ordinary buildings.
        building.replenishLayers = 0;
    }

    Game().GetBuilding(airport).destroyed = 1;
    EXPECT_EQ(Mask(6, 5), 0) << "destroyed";
    Game().GetBuilding(port).connection = 0;
    EXPECT_EQ(Mask(8, 5), 0) << "cut off from the supply network";
}

TEST_F(ProductionTest, WithoutStowageTroopsOnTheHexBlockTheirLayer)
{
    SetRule(RULE_STOWAGE, 0);
    SetRule(RULE_STACK, 1);
    PlaceTroop(0, 0, kTank, 2, 5);
    // The capital's 0x0C loses the ground bit 0x08 to the tank and keeps low air.
    EXPECT_EQ(Mask(2, 5), 0x04) << "the ground slot is taken";
    EXPECT_EQ(Mask(2, 5, 0, false, true), kCapitalLayers) << "occupancy ignored";
    SetRule(RULE_STOWAGE, 1);
    EXPECT_EQ(Mask(2, 5), kCapitalLayers) << "troops are stored inside";
    SetRule(RULE_STOWAGE, 0);
    // The tank is taken out of its slot, so that in the last check the troop still waiting is the
    // one that blocks the layer.
    Game().SetStackSlot(2, 5, LAYER_GROUND, 0, 0);
    SetRule(RULE_PRODUCTION_COUNT, 1);
    // The encoded owner enters the troop as one waiting in the cell instead of one standing on it;
    // with production counts it holds the layer just the same.
    Game().PlaceInCell(2, 5, LAYER_GROUND, EncodeStoredOwner(0), 0);
    EXPECT_EQ(Mask(2, 5), 0x04) << "a troop waiting to come out";
}

TEST_F(ProductionTest, OnlyNearACapitalOrHeadquartersWhenTheRuleAsks)
{
    SetRule(RULE_PRODUCE_NEAR_CAPITAL, 0);
    // The pair marks the limit: a factory 8 hexes from the capital still produces and one at 9
    // does not.
    AddBuilding(TERRAIN_FACTORY, 1, 10, 5); // 8 hexes east of the capital
    AddBuilding(TERRAIN_FACTORY, 1, 11, 5); // 9
    EXPECT_EQ(Mask(10, 5), 0x08);
    EXPECT_EQ(Mask(11, 5), 0);
    PlaceTroop(0, 0, kHeadquarters, 17, 5);
    EXPECT_EQ(Mask(11, 5), 0x08) << "6 hexes from a headquarters";
    // Changes the weapon and leaves the troop where it is, which shows that the weapon makes a
    // troop a headquarters.
    Game().GetTroop(0, 0).weaponId = kTank;
    EXPECT_EQ(Mask(11, 5), 0);
    SetRule(RULE_PRODUCE_NEAR_CAPITAL, 1);
    EXPECT_EQ(Mask(11, 5), 0x08);
}

TEST_F(ProductionTest, TheGroundNextToTheCapitalTakesGroundTroops)
{
    SetRule(RULE_STOWAGE, 0);
    SetRule(RULE_PRODUCE_ADJ_CAPITAL, 1);
    // This hex has no building. What allows ground troops here is the rule together with the
    // caller's nearCapital argument; either one alone gives 0.
    EXPECT_EQ(Mask(3, 5, 0, true), 0x08);
    EXPECT_EQ(Mask(3, 5, 0, false), 0) << "only when the caller asks";
    EXPECT_EQ(Mask(5, 5, 0, true), 0) << "not beside the capital";
    EXPECT_EQ(Mask(3, 5, 1, true), 0) << "another camp's capital";
    PlaceTroop(0, 0, kTank, 3, 5);
    EXPECT_EQ(Mask(3, 5, 0, true), 0) << "the ground slot is taken";
    // A headquarters troop opens the hexes beside it just as the capital does, although column 10
    // is far from the capital.
    PlaceTroop(0, 1, kHeadquarters, 9, 5);
    EXPECT_EQ(Mask(10, 5, 0, true), 0x08) << "beside a headquarters troop";
    SetRule(RULE_PRODUCE_ADJ_CAPITAL, 0);
    EXPECT_EQ(Mask(10, 5, 0, true), 0);
}

TEST_F(ProductionTest, ALostCapitalFallsBackToHeadquartersThenBuildingsThenTheCentre)
{
    EXPECT_EQ(Capital(), (KVWCHexPos{2, 5}));
    // The scores, ten times the building's value here, rank the buildings once neither capital nor
    // headquarters is left; the order in which they were added does not decide.
    AddBuilding(TERRAIN_FACTORY, 1, 8, 2);                    // value 150: score 1500
    const int city = AddBuilding(TERRAIN_BIG_CITY, 1, 12, 9); // value 200: score 2000
    PlaceTroop(0, 0, kHeadquarters, 15, 1);
    Game().GetBuilding(m_capital).owner = 2; // captured
    EXPECT_EQ(Capital(), (KVWCHexPos{15, 1}));
    // The acted flag rules the headquarters out, so the search goes on to the buildings, where the
    // city's 2000 beats the factory's 1500.
    Game().GetTroop(0, 0).flags |= TROOP_FLAG_ACTED;
    EXPECT_EQ(Capital(), (KVWCHexPos{12, 9})) << "a headquarters that acted does not count";
    Game().GetBuilding(city).owner = 0;
    EXPECT_EQ(Capital(), (KVWCHexPos{8, 2}));
    // Leaves the camp without a building while its headquarters is still ruled out, which brings
    // the last resort: half of 20 columns and half of 12 rows, (10, 6).
    for (KVWCBuilding& building : Game().GetBuildings()) {
        building.owner = 2;
    }
    EXPECT_EQ(Capital(), (KVWCHexPos{10, 6})) << "the map centre";
}

TEST_F(ProductionTest, StationedTroopsAndVictoryLabelsRaiseABuildingsScore)
{
    // Without an owner the capital drops out, so the scores of the remaining buildings decide.
    Game().GetBuilding(m_capital).owner = 0;
    const int factory = AddBuilding(TERRAIN_FACTORY, 1, 8, 2);  // 1500
    AddBuilding(TERRAIN_BIG_CITY, 1, 12, 9);                    // 2000
    const int small = AddBuilding(TERRAIN_SMALL_CITY, 1, 4, 9); // below both
    EXPECT_EQ(Capital(), (KVWCHexPos{12, 9}));
    KVWCMapLabel& label = Game().GetMapLabels().Get(0);
    std::strcpy(label.text, "target");
    label.column = 4;
    label.row = 9;
    label.victoryTarget = 1;
    // The cell numbers its label from 1, so 1 refers to label 0. Label and cell are both set, as
    // the building's hex leads to its label through this number.
    Game().GetOccupancyCell(4, 9).labelNumber = 1;
    EXPECT_EQ(Capital(), (KVWCHexPos{4, 9})) << "a victory target";
    label.victoryTarget = 0;
    // An entry holds the camp number plus one and the troop's index. One troop in the factory and
    // one in the small city do not lift either above the big city's 2000.
    Game().GetBuilding(factory).stationed[0] = {1, 7};
    Game().GetBuilding(small).stationed[0] = {1, 8};
    EXPECT_EQ(Capital(), (KVWCHexPos{12, 9}));
}

TEST_F(ProductionTest, EqualBuildingsKeepTheCurrentCapitalOrDrawOne)
{
    Game().GetBuilding(m_capital).owner = 0;
    AddBuilding(TERRAIN_FACTORY, 1, 8, 2);
    AddBuilding(TERRAIN_FACTORY, 1, 14, 7);
    std::srand(21);
    Game().GetRandomPool().Fill();
    KVWCCamp& camp = Game().GetCamp(0);
    // The stored capital is one of the two equal factories, so it is kept and the choice needs no
    // draw.
    camp.capitalColumn = 14;
    camp.capitalRow = 7;
    // Taken before the search, so that a draw would show as a changed position.
    const int position = Game().GetRandomPool().GetPosition(0);
    EXPECT_EQ(Capital(), (KVWCHexPos{14, 7}));
    EXPECT_EQ(Game().GetRandomPool().GetPosition(0), position) << "no draw";

    // The old capital's hex no longer belongs to the camp, so the tie has no current capital to
    // favour and is settled by a draw.
    camp.capitalColumn = 2;
    camp.capitalRow = 5;
    for (int i = 0; i < 6; ++i) {
        // The copy foretells the draw between two candidates, 0 for the first building added and 1
        // for the second. Capital then makes the real draw, which moves the game's pool on for the
        // next pass.
        KVWCRandomPool expected = Game().GetRandomPool();
        const KVWCHexPos drawn = expected.Draw(0, 0, 1) == 0 ? KVWCHexPos{8, 2} : KVWCHexPos{14, 7};
        EXPECT_EQ(Capital(), drawn) << i;
    }
}

TEST_F(ProductionTest, UpdatingTheCapitalResetsTheCampsRecordWhenItMoves)
{
    // A reference to the first byte of camp 0's record. The 7 is a marker: it turns to 0 when the
    // record is reset and stays when it is not.
    uint8_t& record = Game().GetPerGameBlock()[KVWCGame::kPerGameCampRecordSize * 0];
    record = 7;
    Game().UpdateCapital(0);
    EXPECT_EQ(Game().GetCamp(0).capitalColumn, 2);
    EXPECT_EQ(Game().GetCamp(0).capitalRow, 5);
    EXPECT_EQ(record, 0);
    record = 7;
    // The first call stored (2, 5); this one finds the same position, so the record must be left
    // alone.
    Game().UpdateCapital(0);
    EXPECT_EQ(record, 7) << "unchanged position";
}

TEST_F(ProductionTest, ATroopIsCreatedPaidAndPlaced)
{
    Game().GetCamp(0).funds = 1000;
    // The arguments are column, row, camp, weapon, member count, whether the troop is stored
    // inside, and the record to use, where -1 leaves the choice of record to the game.
    const int index = Game().CreateTroop(2, 5, 0, kTank, 10, false, -1);
    ASSERT_EQ(index, 0);
    const KVWCTroop& troop = Game().GetTroop(0, 0);
    EXPECT_TRUE(troop.IsOnMap());
    EXPECT_EQ(troop.weaponId, kTank);
    EXPECT_EQ(troop.CountMembers(), 10);
    EXPECT_EQ(troop.members[0], 15);
    // A new troop counts as moved and so cannot move in the turn it appears.
    EXPECT_EQ(troop.flags, TROOP_FLAG_MOVED);
    EXPECT_EQ(troop.number, 1);
    EXPECT_EQ(troop.experience, 0);
    EXPECT_STREQ(troop.name, Game().GetWeapon(kTank)->name);
    EXPECT_TRUE(Game().IsSlotTroop(2, 5, LAYER_GROUND, 0, 0));
    EXPECT_EQ(Game().GetCamp(0).funds, 600u) << "10 members at 40";
    EXPECT_EQ(Game().GetCamp(0).productionSpent, 400);
    EXPECT_EQ(Game().GetCamp(0).unitsProduced, 10);
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_PRODUCED);

    const int stored = Game().CreateTroop(2, 5, 0, kTank, 4, true, -1);
    ASSERT_EQ(stored, 1);
    EXPECT_EQ(Game().GetTroop(0, 1).flags, TROOP_FLAG_MOVED | TROOP_FLAG_STORED);
    // Stationed entries hold the camp number plus one, so camp 0 appears as 1, while the troop's
    // index is stored as it is.
    EXPECT_EQ(Game().GetBuilding(m_capital).stationed[0].camp, 1);
    EXPECT_EQ(Game().GetBuilding(m_capital).stationed[0].index, 1);
    // Four members at 40 cost 160, and 600 - 160 leaves 440.
    EXPECT_EQ(Game().GetCamp(0).funds, 440u) << "4 of 10 members";
}

TEST_F(ProductionTest, LimitsFundsAndTerrainRefuseATroop)
{
    struct Case {
        const char* name;
        int funds;
        int troops;
        // The value for RULE_PRODUCTION_LIMIT. With 0 a count of 5 against a limit of 5 does not
        // stop the production.
        int rule50;
        int produced;
        int column;
        // The record index to expect, or -1 for a refusal. With 49 troops in records 0 to 48, the
        // new one takes index 49 and fills the limit of 50.
        int expected;
    } cases[] = {
        {"within every limit", 400, 49, 0, 0, 2, 49},
        {"at the troop limit", 400, 50, 0, 0, 2, -1},
        {"funds below the price", 399, 0, 0, 0, 2, -1},
        {"at the production limit", 400, 0, 1, 5, 2, -1},
        {"below the production limit", 400, 0, 1, 4, 2, 0},
        {"the production limit is a rule", 400, 0, 0, 5, 2, 0},
        {"terrain the tank cannot enter", 400, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        // A new game for each case, since troops, funds and counters of one would change the
        // limits of the next.
        SetUp();
        Game().GetTerrainCell(0, 5).terrain = TERRAIN_SEA;
        for (int i = 0; i < c.troops; ++i) {
            AddWeaponTroop(0, i, kTank, 19, 0);
        }
        KVWCCamp& camp = Game().GetCamp(0);
        camp.funds = static_cast<uint32_t>(c.funds);
        camp.productionLimit = 5;
        camp.troopsProduced = static_cast<uint16_t>(c.produced);
        SetRule(RULE_PRODUCTION_LIMIT, c.rule50);
        EXPECT_EQ(Game().CreateTroop(c.column, 5, 0, kTank, 10, false, -1), c.expected) << c.name;
        if (c.expected >= 0) {
            // The counter grows while the rule is on, so the rule's 0 or 1 is added: 4 + 1 gives
            // 5, and without the rule 5 stays 5.
            EXPECT_EQ(camp.troopsProduced, c.produced + c.rule50) << c.name;
        } else {
            EXPECT_EQ(camp.funds, static_cast<uint32_t>(c.funds)) << c.name << ": nothing paid";
        }
        TearDown();
    }
    // The last case ended its game; the framework's own TearDown needs one to end.
    SetUp();
}

TEST_F(ProductionTest, ProductionCountsBuildTheTroopOverTurns)
{
    SetRule(RULE_PRODUCTION_COUNT, 1);
    SetRule(RULE_STOWAGE, 0);
    Game().GetProgress().turn = 1;
    const int index = Game().CreateTroop(2, 5, 0, kTank, 10, false, -1);
    ASSERT_GE(index, 0);
    const KVWCTroop& troop = Game().GetTroop(0, index);
    // The acted flag next to the moved flag marks a troop still being built.
    EXPECT_EQ(troop.flags, TROOP_FLAG_MOVED | TROOP_FLAG_ACTED);
    EXPECT_EQ(troop.productionTurns, 3) << "the weapon's build turns";
    // While it is built the troop holds a waiting slot, and the stack slot of the hex stays free.
    EXPECT_TRUE(Game().IsWaitingSlotUsed(2, 5, LAYER_GROUND));
    EXPECT_FALSE(Game().IsStackSlotUsed(2, 5, LAYER_GROUND));
    EXPECT_EQ(Game().GetHistoryCount(), 0) << "recorded when it is done";
    SetRule(RULE_INITIAL_PRODUCTION, 1);
    EXPECT_EQ(Game().GetTroop(0, Game().CreateTroop(2, 5, 0, kShip, 3, true, -1)).productionTurns,
              1)
        << "initial production in turn 1";
    // Initial production shortens the building to one turn in turn 1; from turn 2 on, the weapon's
    // own build turns apply although the rule is still set.
    Game().GetProgress().turn = 2;
    EXPECT_EQ(Game().GetTroop(0, Game().CreateTroop(2, 5, 0, kTank, 3, true, -1)).productionTurns,
              3);
}

TEST_F(ProductionTest, RecordsAndNumbersAreReused)
{
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Game().CreateTroop(2, 5, 0, kTank, 1, true, -1), i);
    }
    // A zeroed record counts as unused, so record 1 and its number 2 become free.
    std::memset(&Game().GetTroop(0, 1), 0, sizeof(KVWCTroop));
    Game().GetTroop(0, 2).number = 9;
    std::vector<int> free;
    // The numbers in use are 1, 9 and 4, since record 2 gave up 3 for 9. Of the 50 that the troop
    // limit allows, 47 are left, starting with 2, 3, 5 and 6.
    EXPECT_EQ(Game().CollectFreeTroopNumbers(0, free), 47);
    EXPECT_EQ(std::vector<int>(free.begin(), free.begin() + 4), (std::vector<int>{2, 3, 5, 6}));
    const int index = Game().CreateTroop(3, 5, 0, kTank, 10, false, -1);
    EXPECT_EQ(index, 1) << "the first free record";
    EXPECT_EQ(Game().GetTroop(0, 1).number, 2) << "the lowest free number";
    // Filling the gap at record 1 leaves the count at 4; the next troop finds no gap and is
    // appended at 4.
    EXPECT_EQ(Game().GetTroopCount(0), 4);
    EXPECT_EQ(Game().CreateTroop(4, 5, 0, kTank, 10, false, -1), 4) << "appended";
    EXPECT_EQ(Game().GetTroop(0, 4).number, 3);
}

TEST_F(ProductionTest, AGivenRecordTakesTheTroopsPlace)
{
    PlaceTroop(0, 3, kTank, 2, 5);
    // Naming a record replaces the troop in it, so the tank already in this ground slot is no
    // obstacle.
    EXPECT_EQ(Game().CreateTroop(2, 5, 0, kTank, 10, false, 3), 3);
    EXPECT_TRUE(Game().IsSlotTroop(2, 5, LAYER_GROUND, 0, 3));
    EXPECT_EQ(Game().CreateTroop(5, 5, 0, kTank, 10, false, 7), 7);
    // The count is the highest used index plus one: using record 7 raises it to 8, though the
    // records between stay unused.
    EXPECT_EQ(Game().GetTroopCount(0), 8);
    // Valid indexes end one below the array size, so this one is refused.
    EXPECT_EQ(Game().CreateTroop(5, 5, 0, kTank, 10, false, kTroopArraySize), -1);
}

TEST_F(ProductionTest, AFullArrayOfRecordsProducesNothing)
{
    // A limit above the 1000 records: the records run out before the limit.
    Game().GetCamp(0).troopLimit = 1500;
    for (int i = 0; i < kTroopArraySize; ++i) {
        AddTroop(0, i, 19, 0);
    }
    EXPECT_EQ(Game().CreateTroop(2, 5, 0, kTank, 10, true, -1), -1);
    // The refusal comes before payment, so the funds are untouched.
    EXPECT_EQ(Game().GetCamp(0).funds, 100000u);
    std::memset(&Game().GetTroop(0, 500), 0, sizeof(KVWCTroop));
    // The one freed record is found in the middle of the array, and its troop gets the number that
    // goes with it, 501.
    EXPECT_EQ(Game().CreateTroop(2, 5, 0, kTank, 10, true, -1), 500);
    EXPECT_EQ(Game().GetTroop(0, 500).number, 501);
}

TEST_F(ProductionTest, ThePriceFollowsTheMarketLevel)
{
    const KVWCWeapon& tank = *Game().GetWeapon(kTank);
    KVWCCamp& camp = Game().GetCamp(0);
    struct Case {
        int level;
        int members;
        int size;
        int expected;
    } cases[] = {
        {100, 10, 10, 400}, {150, 10, 10, 600}, {100, 3, 10, 120}, {100, 12, 10, 400},
        {0, 10, 10, 1},     {0, 1, 10, 1},      {100, 0, 10, 1},   {100, 1, 0, 40},
    };
    for (const Case& c : cases) {
        camp.marketLevel = static_cast<uint8_t>(c.level);
        EXPECT_EQ(GetProductionPrice(tank, camp, c.members, c.size), c.expected)
            << c.level << " " << c.members << " " << c.size;
    }
}

TEST_F(ProductionTest, DeploymentHexesAroundHeadquarters)
{
    // The deployment calls take no camp, so the displayed camp tells them whose headquarters to
    // use.
    Game().GetProgress().displayedCamp = 0;
    PlaceTroop(0, 0, kHeadquarters, 17, 5);
    std::vector<KVWCHexPos> centres;
    EXPECT_EQ(Game().CollectHQCells(centres), 2);
    // The capital's hex comes first, followed by the headquarters troop.
    EXPECT_EQ(centres, (std::vector<KVWCHexPos>{{2, 5}, {17, 5}}));
    // The wall runs through all 12 rows, so the area around the capital can spread up to column 5
    // but not round it.
    for (int row = 0; row < 12; ++row) {
        Game().GetTerrainCell(6, row).terrain = TERRAIN_HIGH_MOUNTAINS; // a wall
    }
    Game().MarkHQDeployArea();
    std::vector<KVWCHexPos> cells;
    Game().CollectDeployCells(cells);
    auto marked = [&](int column, int row) {
        // Bit 0 of the cell's mark is the one tested here, so other bits do not disturb the
        // result.
        return (Game().GetTerrainCell(column, row).deployMark & 1) != 0;
    };
    EXPECT_TRUE(marked(2, 5));
    EXPECT_TRUE(marked(5, 0));
    EXPECT_FALSE(marked(6, 5)) << "impassable";
    // Column 7 is near the capital by distance alone; it stays unmarked because the area spreads
    // over hexes that can be crossed.
    EXPECT_FALSE(marked(7, 5)) << "behind the wall";
    EXPECT_TRUE(marked(19, 11)) << "the headquarters' area";
    EXPECT_EQ(cells.front(), (KVWCHexPos{0, 0}));
}

TEST_F(ProductionTest, CarryOverTroopsArePlacedWhereTheyCanStand)
{
    Game().GetProgress().displayedCamp = 0;
    // Two records, 0 and 1, are waiting, which makes index 2 in the last check one past the end.
    Game().SetCarryOverCount(2);
    KVWCTroop& tank = Game().GetCarryOverTroop(0);
    tank.SetState(TROOP_STATE_CARRY_OVER_WAITING);
    tank.weaponId = kTank;
    KVWCTroop& ship = Game().GetCarryOverTroop(1);
    ship.SetState(TROOP_STATE_CARRY_OVER_WAITING);
    ship.weaponId = kShip;
    // The same sea hex refuses the tank and takes the ship, so the answer depends on the weapon of
    // the waiting troop.
    Game().GetTerrainCell(10, 5).terrain = TERRAIN_SEA;
    EXPECT_TRUE(Game().CanPlaceTroopAt(0, 4, 5));
    EXPECT_FALSE(Game().CanPlaceTroopAt(0, 10, 5)) << "the sea";
    EXPECT_TRUE(Game().CanPlaceTroopAt(1, 10, 5));
    PlaceTroop(0, 0, kTank, 4, 5);
    EXPECT_FALSE(Game().CanPlaceTroopAt(0, 4, 5)) << "the ground slot is taken";
    // A tank already stands on the capital's hex, yet another can be placed there because stowage
    // takes it inside; with the rule off, the occupied slot refuses it.
    PlaceTroop(0, 1, kTank, 2, 5);
    EXPECT_TRUE(Game().CanPlaceTroopAt(0, 2, 5)) << "into the capital";
    SetRule(RULE_STOWAGE, 0);
    EXPECT_FALSE(Game().CanPlaceTroopAt(0, 2, 5));
    EXPECT_FALSE(Game().CanPlaceTroopAt(2, 4, 6)) << "no such record";
}

} // namespace

namespace {

TEST_F(GameTest, AListOfCarriedOverTroopsNumbersItsRecordsToo)
{
    for (int i : {0, 1, 2}) {
        KVWCTroop& troop = Game().GetCarryOverTroop(i);
        troop.SetState(TROOP_STATE_CARRY_OVER_WAITING);
        // The three troops get the numbers 1, 2 and 4, leaving 3 as the lowest gap. The free
        // record holding 3 must not close it.
        troop.number = static_cast<uint16_t>(i == 2 ? 4 : i + 1);
    }
    Game().GetCarryOverTroop(3).number = 3; // a free record keeps no number
    EXPECT_EQ(KVWCTroopList(&Game().GetCarryOverTroop(0), 4).NextTroopNumber(), 3);
    // Number 2 is given up for one far beyond the list, so 2 becomes the lowest gap; the oversized
    // number has no effect on the search.
    Game().GetCarryOverTroop(1).number = 5000; // from a damaged file
    EXPECT_EQ(KVWCTroopList(&Game().GetCarryOverTroop(0), 4).NextTroopNumber(), 2);
}

} // namespace
