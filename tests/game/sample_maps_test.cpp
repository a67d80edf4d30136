// The sample maps of the program's map folder set a game up as their sources in content/maps say.
#include <gtest/gtest.h>

#include <string>

#include "data/data_path.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Loads the sample maps and scenarios through the game's own set-up and compares the resulting
// state with literal expected values. Each test calls SetUpMap first and then only reads from
// Game(), so the tests need no order among themselves. The expected tables rely on the order in
// which the set-up numbers buildings and troops, so inserting one in a map source shifts the
// indices after it. Owners and indices often appear in a one-based stored form, while arguments
// such as those of GetCamp and GetTroop are zero-based.
class SampleMapTest : public wgtest::GameTest {
protected:
    // The ASSERT inside needs a void function, so the helper returns nothing. A failed load leaves
    // only this helper; the checks after the call in the test still run.
    void SetUpMap(const char* file)
    {
        // Scenario files (.n7s) are looked up with the same DATA_PATH_MAP kind as maps (.n7m).
        const std::string path = Game().DataPath(file, DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1) << file;
    }

    /// The stored owner and index of stack slot @p layer at the hex, (0, 0) when empty.
    std::pair<int, int> Slot(int column, int row, int layer)
    {
        // A stored owner is the camp number plus one, while the index stays zero-based. Troop 0 of
        // camp 0 therefore reads (1, 0), which keeps it distinct from the empty (0, 0).
        const KVWCOccupancyCell& cell = Game().GetOccupancyCell(column, row);
        return {cell.stackOwner[layer], cell.stackIndex[layer]};
    }
};

// content/maps/training.map
TEST_F(SampleMapTest, TrainingMapHeaderCampsAndRules)
{
    SetUpMap("training.n7m");
    const KVWCMapInfo& map = Game().GetMapInfo();
    EXPECT_STREQ(map.name, "演習場");
    EXPECT_EQ(map.width, 12);
    EXPECT_EQ(map.height, 10);
    EXPECT_EQ(map.turnLimit, 20);
    EXPECT_EQ(map.GetDayNightPeriod(), kNoDayNightCycle);
    EXPECT_EQ(map.buildingIncome, 1);
    EXPECT_EQ(map.difficulty, 1);

    struct Expected {
        const char* name;
        int participation;
    };
    // The position in the table is the camp number, so the entries must stay in camp order.
    const Expected camps[2] = {{"青軍", PARTICIPATION_PERSON}, {"赤軍", PARTICIPATION_COMPUTER}};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const KVWCCamp& camp = Game().GetCamp(c);
        EXPECT_STREQ(camp.name, camps[c].name);
        EXPECT_EQ(camp.participation, camps[c].participation);
        // Bit n stands for camp n: camp 0 has mask 1 and camp 1 has mask 2. A camp always counts
        // itself, so a mask without allies is not zero here.
        EXPECT_EQ(camp.allianceMask, 1 << c) << "its own bit only";
        EXPECT_EQ(camp.funds, 3000u);
        EXPECT_EQ(camp.startFunds, 3000);
        EXPECT_EQ(camp.fundsCeiling, 99999u);
        EXPECT_EQ(camp.troopLimit, 40);
        EXPECT_EQ(camp.inPlay, 1);
        EXPECT_EQ(camp.marketLevel, 100);
        EXPECT_EQ(camp.groundShare, 100);
        EXPECT_STREQ(Game().GetCampProductionType(c).name, "標準") << "production type 0";
    }
    // The map names two camps; the remaining slots up to kCampCount must come out unused, not left
    // with values of their own.
    for (int c = 2; c < kCampCount; ++c) {
        EXPECT_EQ(Game().GetCamp(c).participation, PARTICIPATION_NONE) << c;
        EXPECT_EQ(Game().GetCamp(c).inPlay, 0) << c;
    }
    // One bit per camp again: camps 0 and 1 give 1 | 2 = 0x03.
    EXPECT_EQ(Game().GetCivilianRelations(), 0x03) << "民間人友好=0 1";
    EXPECT_EQ(Game().ruleBlock.ruleClass, 23);
    EXPECT_EQ(Game().GetRuleOption(RULE_STACK), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_SUPPLY_PHASE), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_PRODUCTION), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_RECON), 0);
    EXPECT_EQ(Game().GetPersonCamp(), 0);
}

// Checks the building list against the grid. The position in the table is the building's index,
// and both the occupancy cell and the terrain cell must refer back to the same building.
TEST_F(SampleMapTest, TrainingMapBuildingsInMapOrder)
{
    SetUpMap("training.n7m");
    struct Expected {
        // The owner is in stored form: 0 for nobody, otherwise the camp number plus one, so 1 is
        // camp 0.
        int column, row, kind, owner, destroyed;
    };
    // Row by row, as the set-up walks the grid.
    const Expected buildings[] = {
        {9, 2, TERRAIN_FACTORY, 2, 1},    {1, 4, TERRAIN_CAPITAL, 1, 0},
        {6, 4, TERRAIN_BRIDGE, 0, 0},     {10, 4, TERRAIN_CAPITAL, 2, 0},
        {2, 6, TERRAIN_AIRPORT, 1, 0},    {9, 6, TERRAIN_HELIPORT, 2, 0},
        {5, 7, TERRAIN_SMALL_CITY, 0, 0}, {3, 8, TERRAIN_PORT, 1, 0},
        {8, 8, TERRAIN_PORT, 2, 0},
    };
    // Fatal, because the loop below indexes the buildings up to 9.
    ASSERT_EQ(Game().GetBuildingCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const KVWCBuilding& b = Game().GetBuilding(i);
        const Expected& e = buildings[i];
        EXPECT_EQ(b.column, e.column);
        EXPECT_EQ(b.row, e.row);
        EXPECT_EQ(b.kind, e.kind);
        EXPECT_EQ(b.owner, e.owner);
        EXPECT_EQ(b.destroyed, e.destroyed);
        // An intact building starts with its terrain record's valueA in the damage field and a
        // destroyed one with 0. The factory at (9, 2) is the destroyed case in this map.
        const KVWCTerrain* terrain = Game().GetTerrain(e.kind);
        EXPECT_EQ(b.damage, e.destroyed ? 0 : terrain->valueA);
        // The cell stores the building's index plus one: the factory, index 0, is stored as 1.
        EXPECT_EQ(Game().GetOccupancyCell(e.column, e.row).building, i + 1);
        EXPECT_EQ(Game().GetTerrainCell(e.column, e.row).terrain, e.kind);
    }
    // Building 2 is the bridge at (6, 4). Hex sides are numbered 0 west, 1 south-west, 2
    // south-east, 3 east, 4 north-east and 5 north-west, so the mask 1 | 8 = 9 is a road running
    // west to east.
    EXPECT_EQ(Game().GetBuildingRoadMask(2), (1 << 0) | (1 << 3)) << "橋 0-3";
    EXPECT_EQ(Game().GetTerrainCell(6, 4).roadShape, 18 + 2) << "bridge column 18, shape 0-3";
}

// Checks every troop of the map, then the links between the transport helicopter and the infantry
// it carries. A troop belongs in a stack slot only if it is on the map and not carried.
TEST_F(SampleMapTest, TrainingMapTroopsAndStacks)
{
    SetUpMap("training.n7m");
    // Fatal, because the table below reads troops by index: 7 + 6 + 1 makes its 14 rows.
    ASSERT_EQ(Game().GetTroopCount(0), 7);
    ASSERT_EQ(Game().GetTroopCount(1), 6);
    ASSERT_EQ(Game().GetTroopCount(OWNER_CIVILIAN), 1);
    struct Expected {
        // The owner is the zero-based troop array here, unlike the stored owner of a building, and
        // 8 is the civilians' array. A state of 1 means on the map; the 3 of troop 1/5 is the turn
        // on which it arrives.
        int owner, index, weapon, column, row, state, members;
        const char* name;
    };
    const Expected troops[] = {
        {0, 0, 301, 2, 4, 1, 10, "第1戦車隊"},      {0, 1, 320, 3, 3, 1, 10, "歩兵部隊"},
        {0, 2, 201, 1, 4, 1, 6, "攻撃ヘリ 蜂"},     {0, 3, 101, 2, 6, 1, 6, "制空戦闘機 隼"},
        {0, 4, 404, 3, 9, 1, 3, "護衛艦 朝霧"},     {0, 5, 202, 3, 5, 1, 6, "輸送ヘリ 鳶"},
        {0, 6, 320, 3, 5, 1, 8, "空輸歩兵"},        {1, 0, 301, 9, 4, 1, 10, "主力戦車 剛"},
        {1, 1, 320, 8, 3, 1, 10, "歩兵部隊"},       {1, 2, 312, 9, 5, 1, 10, "自走対空砲 旋風"},
        {1, 3, 102, 9, 6, 1, 6, "戦闘攻撃機 雷電"}, {1, 4, 406, 8, 9, 1, 3, "ミサイル艇 隼風"},
        {1, 5, 301, 10, 2, 3, 5, "増援戦車隊"},     {8, 0, 326, 5, 7, 1, 10, "民間人"},
    };
    for (const Expected& e : troops) {
        // Names the failing row as owner/index, for example "1/5" for the reinforcement.
        SCOPED_TRACE(std::to_string(e.owner) + "/" + std::to_string(e.index));
        const KVWCTroop& t = Game().GetTroop(e.owner, e.index);
        EXPECT_EQ(t.weaponId, e.weapon);
        EXPECT_EQ(t.column, e.column);
        EXPECT_EQ(t.row, e.row);
        EXPECT_EQ(t.GetState(), e.state);
        EXPECT_EQ(t.CountMembers(), e.members);
        EXPECT_EQ(t.maxMembers, e.members) << "the set-up's size byte";
        EXPECT_STREQ(t.name, e.name);
        // The troop's number is one-based within its owner's array, so index 6 has number 7.
        EXPECT_EQ(t.number, e.index + 1);
        const KVWCWeapon* weapon = Game().GetWeapon(e.weapon);
        // Strength and fuel are compared with the weapon table rather than with literals, so a
        // change of the weapon data does not need a change here. Fuel comes from the weapon's
        // default pack.
        EXPECT_EQ(t.members[0], weapon->strength);
        EXPECT_EQ(t.fuel, weapon->packs[weapon->defaultPack].fuel);
        // Troop 0/6 has state 1 like a troop on the map, but shares hex (3, 5) with its carrier
        // 0/5, so its state alone would not explain the missing stack slot.
        const bool carried = e.owner == 0 && e.index == 6;
        // The weapon's domain serves directly as the layer index, so an attack helicopter is
        // looked for in the low layer and a tank in the ground layer.
        const std::pair<int, int> slot = Slot(e.column, e.row, weapon->domain);
        if (carried || e.state != 1) {
            // Only this troop must be absent; the slot may be empty or hold another one.
            EXPECT_NE(slot, std::make_pair(e.owner + 1, e.index)) << "not in a stack slot";
        } else {
            EXPECT_EQ(slot, std::make_pair(e.owner + 1, e.index));
        }
    }
    const KVWCTroop& helicopter = Game().GetTroop(0, 5);
    const KVWCTroop& infantry = Game().GetTroop(0, 6);
    // The link is stored on both sides, each one-based. The helicopter, index 5 of camp 0, holds 6
    // + 1 = 7; the infantry holds carrier index 5 + 1 = 6 and carrier camp 0 + 1 = 1.
    EXPECT_EQ(helicopter.cargo[0], 7) << "index + 1 of the carried infantry";
    EXPECT_TRUE(helicopter.HasFlag(TROOP_FLAG_CARRYING));
    EXPECT_TRUE(infantry.HasFlag(TROOP_FLAG_CARRIED));
    EXPECT_EQ(infantry.carrierIndex, 6);
    EXPECT_EQ(infantry.carrierCamp, 1);
    EXPECT_EQ(Slot(2, 4, LAYER_GROUND), std::make_pair(1, 0)) << "tank";
    EXPECT_EQ(Slot(1, 4, LAYER_LOW), std::make_pair(1, 2)) << "helicopter over the capital";
}

// Checks what the set-up derives from neighbouring cells: river and road connections, territory
// borders, shore sides and label numbers. The expected bits depend on the row's parity, because
// odd rows lie half a hex further east.
TEST_F(SampleMapTest, TrainingMapCellsAndLabels)
{
    SetUpMap("training.n7m");
    // The river runs down column 6 into the shallows, under the bridge at (6, 4).
    for (int row : {0, 1, 2, 3, 5, 6, 7}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Game().GetTerrainCell(6, row).HasRiver());
        EXPECT_EQ(Game().GetEffectiveTerrain(6, row), TERRAIN_RIVER);
    }
    // The bridge cell carries no river flag of its own, although the river cells above and below
    // connect to it.
    EXPECT_FALSE(Game().GetTerrainCell(6, 4).HasRiver());
    // (6, 3) is an odd row: its neighbours below are (6, 4) south-west and (7, 4) south-east.
    EXPECT_EQ(Game().GetTerrainCell(6, 3).river & 0x3F, (1 << 1) | (1 << 5))
        << "toward the bridge (south-west) and the river above (north-west)";
    EXPECT_EQ(Game().GetTerrainCell(6, 7).river & 0x3F, (1 << 1) | (1 << 2) | (1 << 5))
        << "the mouth: the shallows south-west and south-east, the river north-west";
    // The road runs from the capital at (1, 4) up to the bridge at (6, 4); column 0, beyond the
    // capital, has none.
    for (int column = 1; column <= 5; ++column) {
        EXPECT_NE(Game().GetTerrainCell(column, 4).road, 0) << column;
    }
    EXPECT_EQ(Game().GetTerrainCell(0, 4).road, 0);
    EXPECT_EQ(Game().GetTerrainCell(0, 0).terrain, TERRAIN_HILLS);
    EXPECT_EQ(Game().GetTerrainCell(2, 0).terrain, TERRAIN_FOREST);
    EXPECT_EQ(Game().GetTerrainCell(3, 9).terrain, TERRAIN_SEA);
    // Territory uses the stored owner form too: 1 and 2 are camps 0 and 1, and 0 is nobody's.
    EXPECT_EQ(Game().GetTerrainCell(0, 0).territory, 1);
    EXPECT_EQ(Game().GetTerrainCell(7, 0).territory, 2);
    EXPECT_EQ(Game().GetTerrainCell(6, 0).territory, 0);
    // (5, 0) is the last hex before the neutral column 6, so only side 3, east, is a border: 1 <<
    // 3 = 8.
    EXPECT_EQ(Game().GetOccupancyCell(5, 0).territoryBorders, 1 << 3) << "east: no territory";
    // Open ground keeps its terrain's picture index; the shallows know their land sides.
    EXPECT_EQ(Game().GetTerrainCell(4, 2).roadShape, TerrainPictureIndex(TERRAIN_GRASSLAND));
    // On an even row the upper neighbours are in column - 1 (north-west) and the same column
    // (north-east). For (5, 8) these are (4, 7) and the town at (5, 7), giving 16 | 32 = 48.
    EXPECT_EQ(Game().GetOccupancyCell(5, 8).shoreSides, (1 << 4) | (1 << 5))
        << "the town north-east and plain north-west of an even row";
    // Its western neighbour is the port at (3, 8), which adds side 0: 1 | 16 | 32 = 49.
    EXPECT_EQ(Game().GetOccupancyCell(4, 8).shoreSides, (1 << 0) | (1 << 4) | (1 << 5))
        << "the port west counts as land";
    EXPECT_EQ(Game().GetOccupancyCell(0, 9).shoreSides, 0) << "sea and shallows all round";

    const KVWCMapLabelTable& labels = Game().GetMapLabels();
    EXPECT_EQ(labels.GetUsedCount(), 2);
    EXPECT_STREQ(labels.Get(0).text, "中央橋");
    EXPECT_EQ(labels.Get(0).victoryTarget, 1);
    EXPECT_EQ(labels.Get(1).victoryTarget, 0);
    // The cell holds the label's index plus one, so label 0 on the bridge reads 1 and label 1 on
    // the town reads 2.
    EXPECT_EQ(Game().GetCellLabelNumber(6, 4), 1);
    EXPECT_EQ(Game().GetCellLabelNumber(5, 7), 2);
}

} // namespace

namespace {

// content/maps/fourseas.map
TEST_F(SampleMapTest, FourSeasCampsAndRules)
{
    SetUpMap("fourseas.n7m");
    EXPECT_STREQ(Game().GetMapInfo().name, "四海戦線");
    EXPECT_EQ(Game().GetMapWidth(), 36);
    EXPECT_EQ(Game().GetMapHeight(), 28);
    EXPECT_EQ(Game().GetMapInfo().turnLimit, 60);
    EXPECT_EQ(Game().GetMapInfo().GetDayNightPeriod(), 4);
    struct Expected {
        const char* name;
        // The pacts field is a camp bit mask, like the alliance mask but without the camp's own
        // bit. Air, ground and sea are shares that add up to 100 for each camp.
        int participation, pacts, funds, limit, air, ground, sea;
        const char* productType;
    };
    // A pact is entered on both sides: camp 2 holds bit 3 (value 8) and camp 3 holds bit 2 (value
    // 4).
    const Expected camps[4] = {
        {"青国", PARTICIPATION_PERSON, 0, 8000, 120, 40, 40, 20, "標準"},
        {"赤国", PARTICIPATION_COMPUTER, 0, 8000, 120, 30, 50, 20, "大陸国"},
        {"緑国", PARTICIPATION_COMPUTER, 1 << 3, 6000, 100, 20, 60, 20, "小国"},
        {"黄国", PARTICIPATION_COMPUTER, 1 << 2, 7000, 100, 35, 15, 50, "海洋国"},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const KVWCCamp& camp = Game().GetCamp(c);
        EXPECT_STREQ(camp.name, camps[c].name);
        EXPECT_EQ(camp.participation, camps[c].participation);
        EXPECT_EQ(camp.allianceMask, 1 << c);
        EXPECT_EQ(camp.pactMask, camps[c].pacts);
        // The cast matches the unsigned funds field and avoids a comparison of signed with
        // unsigned.
        EXPECT_EQ(camp.funds, static_cast<uint32_t>(camps[c].funds));
        EXPECT_EQ(camp.troopLimit, camps[c].limit);
        EXPECT_EQ(camp.airShare, camps[c].air);
        EXPECT_EQ(camp.groundShare, camps[c].ground);
        EXPECT_EQ(camp.seaShare, camps[c].sea);
        EXPECT_STREQ(Game().GetCampProductionType(c).name, camps[c].productType);
    }
    EXPECT_EQ(Game().GetCamp(4).participation, PARTICIPATION_NONE);
    EXPECT_EQ(Game().GetCivilianRelations(), 0x0F);
    // The options of the standard preset.
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        // Compared with the loaded preset itself, so the test follows the preset if its options
        // change.
        EXPECT_EQ(Game().GetRuleOption(n), Game().rulePresets[0].options[n]) << n;
    }
}

// Checks the 32 buildings in map order and that together they cover each building kind from
// kFirstBuildingRecord to kLastBuildingRecord. Replacing the only building of a kind in the map
// makes the second check fail.
TEST_F(SampleMapTest, FourSeasHasEveryBuildingKind)
{
    SetUpMap("fourseas.n7m");
    struct Expected {
        int column, row, kind, owner;
    };
    // In map order (row by row).
    const Expected buildings[] = {
        {13, 2, TERRAIN_TUNNEL, 0},      {18, 2, TERRAIN_DAM, 0},
        {7, 3, TERRAIN_AIRPORT, 1},      {27, 3, TERRAIN_HELIPORT, 2},
        {34, 3, TERRAIN_POWER_PLANT, 2}, {1, 5, TERRAIN_RADAR_SITE, 1},
        {4, 6, TERRAIN_CAPITAL, 1},      {12, 6, TERRAIN_SMALL_CITY, 0},
        {18, 6, TERRAIN_BRIDGE, 0},      {24, 6, TERRAIN_SMALL_CITY, 0},
        {31, 6, TERRAIN_CAPITAL, 2},     {2, 8, TERRAIN_FACTORY, 1},
        {8, 8, TERRAIN_ARMY_BASE, 1},    {33, 8, TERRAIN_ARMS_FACTORY, 2},
        {18, 9, TERRAIN_BRIDGE, 0},      {27, 9, TERRAIN_MID_CITY, 2},
        {30, 11, TERRAIN_NAVAL_PORT, 2}, {9, 12, TERRAIN_PORT, 1},
        {20, 14, TERRAIN_FORTRESS, 0},   {9, 17, TERRAIN_PORT, 3},
        {3, 20, TERRAIN_AIRPORT, 3},     {32, 21, TERRAIN_AIRPORT, 4},
        {5, 22, TERRAIN_CAPITAL, 3},     {24, 22, TERRAIN_PORT, 4},
        {14, 23, TERRAIN_BRIDGE, 0},     {18, 23, TERRAIN_BIG_CITY, 0},
        {33, 23, TERRAIN_SMALL_CITY, 4}, {8, 24, TERRAIN_MISSILE_SITE, 3},
        {30, 24, TERRAIN_CAPITAL, 4},    {2, 25, TERRAIN_OIL_FIELD, 3},
        {19, 25, TERRAIN_OIL_FIELD, 0},  {26, 26, TERRAIN_FORTRESS, 4},
    };
    ASSERT_EQ(Game().GetBuildingCount(), 32);
    // Indexed directly by building kind, hence the size of the last kind plus one; entries below
    // kFirstBuildingRecord stay unused.
    bool kinds[kLastBuildingRecord + 1] = {};
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        const KVWCBuilding& b = Game().GetBuilding(i);
        EXPECT_EQ(b.column, buildings[i].column);
        EXPECT_EQ(b.row, buildings[i].row);
        EXPECT_EQ(b.kind, buildings[i].kind);
        EXPECT_EQ(b.owner, buildings[i].owner);
        EXPECT_EQ(b.destroyed, 0);
        kinds[b.kind] = true;
    }
    for (int kind = kFirstBuildingRecord; kind <= kLastBuildingRecord; ++kind) {
        EXPECT_TRUE(kinds[kind]) << "building kind " << kind;
    }
    // Indices 27 here and 8, 14 and 24 below are positions in the table above: the missile site at
    // (8, 24) and the bridges at (18, 6), (18, 9) and (14, 23). They move when a building is
    // inserted before them.
    EXPECT_EQ(Game().GetBuilding(27).builtInWeapon, 4001) << "the missile site's fixed missile";
    for (int bridge : {8, 14, 24}) {
        EXPECT_EQ(Game().GetBuildingRoadMask(bridge), (1 << 0) | (1 << 3)) << bridge;
    }
}

// Checks the features that routes depend on, such as rivers, roads and sea beside the ports, then
// the troop counts, the unit classes present and the carrier links.
TEST_F(SampleMapTest, FourSeasRiversRoutesAndTroops)
{
    SetUpMap("fourseas.n7m");
    // The river from the dam to the inland sea, under the bridges of rows 6 and 9.
    for (int row = 3; row <= 11; ++row) {
        SCOPED_TRACE(row);
        // The bridge rows are expected to have no river flag, so the loop checks both the river
        // and its two gaps.
        EXPECT_EQ(Game().GetTerrainCell(18, row).HasRiver(), row != 6 && row != 9);
    }
    EXPECT_EQ(Game().GetEffectiveTerrain(18, 4), TERRAIN_RIVER);
    // The deep river of the south-west, under the bridge of row 23.
    for (int row = 20; row <= 27; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Game().GetEffectiveTerrain(14, row),
                  row == 23 ? TERRAIN_BRIDGE : TERRAIN_DEEP_RIVER);
    }
    // The roads of the land routes, the sea beside every port, the airports of the air routes.
    for (int column = 5; column <= 30; ++column) {
        // These three columns hold buildings, not plain road hexes: small cities at 12 and 24 and
        // a bridge at 18. The road joins the capitals at (4, 6) and (31, 6).
        if (column != 12 && column != 18 && column != 24) {
            EXPECT_NE(Game().GetTerrainCell(column, 6).road, 0) << column;
        }
    }
    // This road leads south along column 5 to the capital at (5, 22).
    for (int row = 7; row <= 21; ++row) {
        EXPECT_NE(Game().GetTerrainCell(5, row).road, 0) << row;
    }
    EXPECT_EQ(Game().GetTerrainCell(10, 12).terrain, TERRAIN_SEA) << "beside 青国's port";
    EXPECT_EQ(Game().GetTerrainCell(30, 12).terrain, TERRAIN_SEA) << "beside 赤国's naval port";
    EXPECT_EQ(Game().GetTerrainCell(23, 22).terrain, TERRAIN_SEA) << "beside 黄国's port";
    EXPECT_EQ(Game().GetTerrainCell(33, 14).terrain, TERRAIN_OPEN_SEA);

    // Indexed by troop array: four camps, four unused ones and the civilians at 8. The table needs
    // an entry for each owner below kFirstTroopArrays.
    const int expectedCounts[9] = {21, 16, 13, 16, 0, 0, 0, 0, 2};
    bool classes[UNIT_CLASS_COUNT] = {};
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        SCOPED_TRACE(owner);
        EXPECT_EQ(Game().GetTroopCount(owner), expectedCounts[owner]);
        for (int i = 0; i < Game().GetTroopCount(owner); ++i) {
            const KVWCTroop& troop = Game().GetTroop(owner, i);
            const KVWCWeapon* weapon = Game().GetWeapon(troop.weaponId);
            // Fatal, because the weapon is dereferenced on the next line.
            ASSERT_NE(weapon, nullptr);
            classes[weapon->GetUnitClass()] = true;
            EXPECT_TRUE(Game().IsOnMap(troop.column, troop.row));
        }
    }
    // The troops of all owners together must include each unit class, so removing the last troop
    // of a class from the map fails here.
    for (int c = 0; c < UNIT_CLASS_COUNT; ++c) {
        EXPECT_TRUE(classes[c]) << "unit class " << c;
    }
    // Carriers and their cargo, as the source pairs them.
    struct Cargo {
        int camp, carrier, cargo;
    };
    // The table uses zero-based indices, and both sides of the link store index + 1. For camp 0,
    // carrier 2 with cargo 3 means cargo[0] is 4 and carrierIndex is 3.
    for (const Cargo& c : {Cargo{0, 2, 3}, Cargo{0, 12, 13}, Cargo{1, 7, 8}, Cargo{2, 10, 11},
                           Cargo{3, 0, 1}, Cargo{3, 6, 7}, Cargo{3, 10, 11}}) {
        SCOPED_TRACE(c.camp * 100 + c.carrier);
        EXPECT_EQ(Game().GetTroop(c.camp, c.carrier).cargo[0], c.cargo + 1);
        EXPECT_EQ(Game().GetTroop(c.camp, c.cargo).carrierIndex, c.carrier + 1);
    }
    const KVWCTroop& reinforcement = Game().GetTroop(1, 15);
    EXPECT_STREQ(reinforcement.name, "赤国増援機甲部隊");
    // A troop still to come keeps its arrival turn in the state field instead of the on-map value.
    EXPECT_EQ(reinforcement.GetState(), 5) << "arrives on turn 5";
    EXPECT_STREQ(Game().GetTroop(3, 10).name, "黄国第1艦隊旗艦");
    EXPECT_EQ(Game().GetTroop(3, 10).weaponId, 407);

    EXPECT_EQ(Game().GetMapLabels().GetUsedCount(), 4);
    EXPECT_EQ(Game().GetCellLabelNumber(20, 14), 1);
    EXPECT_FALSE(Game().HasScenarioInfo()) << "the map has no briefing";
}

// content/maps/fourseas.scn
TEST_F(SampleMapTest, FourSeasScenarioBringsItsTextsAndAlliances)
{
    SetUpMap("fourseas.n7s");
    EXPECT_STREQ(Game().GetMapInfo().name, "四海の嵐");
    // The scenario's own settings take the place of the map's: 45 turns instead of 60, and further
    // down 10000 funds for camp 0 instead of 8000 and 6 labels instead of 4.
    EXPECT_EQ(Game().GetMapInfo().turnLimit, 45);
    EXPECT_EQ(Game().GetMapInfo().startAtNight, 1);
    // Accepts a turn counter still at 0, where the night check is not required to hold yet.
    EXPECT_TRUE(Game().IsNightTurn() || Game().GetProgress().turn == 0);
    EXPECT_TRUE(Game().HasScenarioInfo());
    // The briefing is one block of bytes with zero-terminated texts at fixed offsets: 0, 4868,
    // 9732 and 11196, followed by single bytes from 16060 on. A change of any text field's size
    // moves all offsets after it.
    const uint8_t* info = Game().GetScenarioInfo();
    EXPECT_STREQ(reinterpret_cast<const char*>(info), "赤緑同盟、宣戦布告");
    EXPECT_STREQ(reinterpret_cast<const char*>(info + 4868), "作戦名「北風」");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info + 9732)),
              "南都と中央要塞を占領し、赤国と緑国の首都を陥落させること。\r\n"
              "45ターン以内に達成できなければ敗北となる。")
        << "line breaks are CR LF";
    EXPECT_STREQ(reinterpret_cast<const char*>(info + 11196), "北風、止む");
    EXPECT_EQ(info[16060], 1) << "closing text shown";
    EXPECT_EQ(info[16061], 1);
    EXPECT_EQ(info[16062], 1);
    EXPECT_EQ(Game().GetScenarioTrailerByte(), 1);
    // The alliance is mutual, so camps 1 and 2 hold the same mask: 2 | 4 = 6. In the plain map
    // each has only its own bit.
    EXPECT_EQ(Game().GetCamp(1).allianceMask, (1 << 1) | (1 << 2));
    EXPECT_EQ(Game().GetCamp(2).allianceMask, (1 << 1) | (1 << 2));
    EXPECT_TRUE(Game().IsFriendlyCamp(1, 2));
    EXPECT_TRUE(Game().IsCampNeutralTo(2, 3));
    EXPECT_EQ(Game().GetCamp(0).funds, 10000u);
    EXPECT_EQ(Game().GetMapLabels().GetUsedCount(), 6);
    EXPECT_EQ(Game().GetBuildingCount(), 32) << "the map of 四海戦線";
    EXPECT_EQ(Game().GetTroopCount(3), 16);
}

} // namespace

// content/maps/eightcamps.map
TEST_F(SampleMapTest, EightCampsMapHoldsEightCountriesOnALargeContinent)
{
    SetUpMap("eightcamps.n7m");
    const KVWCMapInfo& map = Game().GetMapInfo();
    EXPECT_STREQ(map.name, "八州争覇");
    EXPECT_EQ(map.width, 96);
    EXPECT_EQ(map.height, 96);
    EXPECT_EQ(Game().GetRuleOption(RULE_RANDOM_CAMP_ORDER), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_STACK), 1);
    int capitals = 0;
    int bridges = 0;
    int tunnels = 0;
    for (int i = 0; i < Game().GetBuildingCount(); ++i) {
        const KVWCBuilding& building = Game().GetBuilding(i);
        capitals += building.kind == TERRAIN_CAPITAL ? 1 : 0;
        bridges += building.kind == TERRAIN_BRIDGE ? 1 : 0;
        tunnels += building.kind == TERRAIN_TUNNEL ? 1 : 0;
    }
    EXPECT_EQ(capitals, 8);
    // A lower bound, since the map may have further bridges; the tunnels are counted exactly.
    EXPECT_GE(bridges, 4) << "the ring road crosses the four rivers";
    EXPECT_EQ(tunnels, 4) << "and the four ridges";
    // The partner of each camp, or -1 for none. Both tables are symmetric: camps 0 and 1 and camps
    // 4 and 5 are allied, while 2 and 3 and 6 and 7 have pacts.
    const int allies[8] = {1, 0, -1, -1, 5, 4, -1, -1};
    const int pacts[8] = {-1, -1, 3, 2, -1, -1, 7, 6};
    for (int c = 0; c < kCampCount; ++c) {
        SCOPED_TRACE(c);
        const KVWCCamp& camp = Game().GetCamp(c);
        EXPECT_EQ(camp.inPlay, 1);
        // The test for -1 keeps the shift count from being negative, which is undefined in C++.
        // Camp 0 gives 1 | 2 = 3; camp 2, without an ally, gives 4, and its pact mask is 1 << 3 =
        // 8.
        EXPECT_EQ(camp.allianceMask, (1 << c) | (allies[c] >= 0 ? 1 << allies[c] : 0));
        EXPECT_EQ(camp.pactMask, pacts[c] >= 0 ? 1 << pacts[c] : 0);
        EXPECT_GE(Game().CountCampTroops(c), 12);
        EXPECT_EQ(Game().CountCampBuildings(c), 6) << "capital, airport, port, city and two more";
    }
    EXPECT_EQ(Game().GetCamp(0).participation, PARTICIPATION_PERSON);
    EXPECT_EQ(Game().CountCampTroops(OWNER_CIVILIAN), 2);
}

// content/maps/eightcamps.scn
TEST_F(SampleMapTest, EightCampsScenarioBringsItsBriefingOverTheMap)
{
    SetUpMap("eightcamps.n7s");
    EXPECT_STREQ(Game().GetMapInfo().name, "八州の覇者");
    EXPECT_EQ(Game().GetMapInfo().turnLimit, 60);
    EXPECT_EQ(Game().GetMapInfo().startAtNight, 1);
    // Fatal, so the texts below are read only when there is a briefing.
    ASSERT_TRUE(Game().HasScenarioInfo());
    const uint8_t* info = Game().GetScenarioInfo();
    EXPECT_STREQ(reinterpret_cast<const char*>(info), "八州、戦乱の時代へ");
    EXPECT_STREQ(reinterpret_cast<const char*>(info + 4868), "作戦名「八方」");
    EXPECT_STREQ(reinterpret_cast<const char*>(info + 11196), "八州、統一");
    EXPECT_EQ(Game().GetMapLabels().GetUsedCount(), 10) << "the map's labels";
    // Camps 4 and 5 are already allied in the map, and the scenario keeps it: 16 | 32 = 48.
    EXPECT_EQ(Game().GetCamp(4).allianceMask, (1 << 4) | (1 << 5)) << "the map's camps";
}
