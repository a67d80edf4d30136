// The sample maps of the program's map folder set a game up as their sources in content/maps say.
#include <gtest/gtest.h>

#include <string>

#include "data/data_path.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

class SampleMapTest : public wgtest::GameTest {
protected:
    void SetUpMap(const char* file)
    {
        const std::string path = Game().DataPath(file, DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1) << file;
    }

    /// The stored owner and index of stack slot @p layer at the hex, (0, 0) when empty.
    std::pair<int, int> Slot(int column, int row, int layer)
    {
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
    const Expected camps[2] = {{"青軍", PARTICIPATION_PERSON}, {"赤軍", PARTICIPATION_COMPUTER}};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const KVWCCamp& camp = Game().GetCamp(c);
        EXPECT_STREQ(camp.name, camps[c].name);
        EXPECT_EQ(camp.participation, camps[c].participation);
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
    for (int c = 2; c < kCampCount; ++c) {
        EXPECT_EQ(Game().GetCamp(c).participation, PARTICIPATION_NONE) << c;
        EXPECT_EQ(Game().GetCamp(c).inPlay, 0) << c;
    }
    EXPECT_EQ(Game().GetCivilianRelations(), 0x03) << "民間人友好=0 1";
    EXPECT_EQ(Game().ruleBlock.ruleClass, 23);
    EXPECT_EQ(Game().GetRuleOption(RULE_STACK), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_SUPPLY_PHASE), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_PRODUCTION), 1);
    EXPECT_EQ(Game().GetRuleOption(RULE_RECON), 0);
    EXPECT_EQ(Game().GetPersonCamp(), 0);
}

TEST_F(SampleMapTest, TrainingMapBuildingsInMapOrder)
{
    SetUpMap("training.n7m");
    struct Expected {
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
        const KVWCTerrain* terrain = Game().GetTerrain(e.kind);
        EXPECT_EQ(b.damage, e.destroyed ? 0 : terrain->valueA);
        EXPECT_EQ(Game().GetOccupancyCell(e.column, e.row).building, i + 1);
        EXPECT_EQ(Game().GetTerrainCell(e.column, e.row).terrain, e.kind);
    }
    EXPECT_EQ(Game().GetBuildingRoadMask(2), (1 << 0) | (1 << 3)) << "橋 0-3";
    EXPECT_EQ(Game().GetTerrainCell(6, 4).roadShape, 18 + 2) << "bridge column 18, shape 0-3";
}

TEST_F(SampleMapTest, TrainingMapTroopsAndStacks)
{
    SetUpMap("training.n7m");
    ASSERT_EQ(Game().GetTroopCount(0), 7);
    ASSERT_EQ(Game().GetTroopCount(1), 6);
    ASSERT_EQ(Game().GetTroopCount(OWNER_CIVILIAN), 1);
    struct Expected {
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
        SCOPED_TRACE(std::to_string(e.owner) + "/" + std::to_string(e.index));
        const KVWCTroop& t = Game().GetTroop(e.owner, e.index);
        EXPECT_EQ(t.weaponId, e.weapon);
        EXPECT_EQ(t.column, e.column);
        EXPECT_EQ(t.row, e.row);
        EXPECT_EQ(t.GetState(), e.state);
        EXPECT_EQ(t.CountMembers(), e.members);
        EXPECT_EQ(t.maxMembers, e.members) << "the set-up's size byte";
        EXPECT_STREQ(t.name, e.name);
        EXPECT_EQ(t.number, e.index + 1);
        const KVWCWeapon* weapon = Game().GetWeapon(e.weapon);
        EXPECT_EQ(t.members[0], weapon->strength);
        EXPECT_EQ(t.fuel, weapon->packs[weapon->defaultPack].fuel);
        const bool carried = e.owner == 0 && e.index == 6;
        const std::pair<int, int> slot = Slot(e.column, e.row, weapon->domain);
        if (carried || e.state != 1) {
            EXPECT_NE(slot, std::make_pair(e.owner + 1, e.index)) << "not in a stack slot";
        } else {
            EXPECT_EQ(slot, std::make_pair(e.owner + 1, e.index));
        }
    }
    const KVWCTroop& helicopter = Game().GetTroop(0, 5);
    const KVWCTroop& infantry = Game().GetTroop(0, 6);
    EXPECT_EQ(helicopter.cargo[0], 7) << "index + 1 of the carried infantry";
    EXPECT_TRUE(helicopter.HasFlag(TROOP_FLAG_CARRYING));
    EXPECT_TRUE(infantry.HasFlag(TROOP_FLAG_CARRIED));
    EXPECT_EQ(infantry.carrierIndex, 6);
    EXPECT_EQ(infantry.carrierCamp, 1);
    EXPECT_EQ(Slot(2, 4, LAYER_GROUND), std::make_pair(1, 0)) << "tank";
    EXPECT_EQ(Slot(1, 4, LAYER_LOW), std::make_pair(1, 2)) << "helicopter over the capital";
}

TEST_F(SampleMapTest, TrainingMapCellsAndLabels)
{
    SetUpMap("training.n7m");
    // The river runs down column 6 into the shallows, under the bridge at (6, 4).
    for (int row : {0, 1, 2, 3, 5, 6, 7}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Game().GetTerrainCell(6, row).HasRiver());
        EXPECT_EQ(Game().GetEffectiveTerrain(6, row), TERRAIN_RIVER);
    }
    EXPECT_FALSE(Game().GetTerrainCell(6, 4).HasRiver());
    // (6, 3) is an odd row: its neighbours below are (6, 4) south-west and (7, 4) south-east.
    EXPECT_EQ(Game().GetTerrainCell(6, 3).river & 0x3F, (1 << 1) | (1 << 5))
        << "toward the bridge (south-west) and the river above (north-west)";
    EXPECT_EQ(Game().GetTerrainCell(6, 7).river & 0x3F, (1 << 1) | (1 << 2) | (1 << 5))
        << "the mouth: the shallows south-west and south-east, the river north-west";
    for (int column = 1; column <= 5; ++column) {
        EXPECT_NE(Game().GetTerrainCell(column, 4).road, 0) << column;
    }
    EXPECT_EQ(Game().GetTerrainCell(0, 4).road, 0);
    EXPECT_EQ(Game().GetTerrainCell(0, 0).terrain, TERRAIN_HILLS);
    EXPECT_EQ(Game().GetTerrainCell(2, 0).terrain, TERRAIN_FOREST);
    EXPECT_EQ(Game().GetTerrainCell(3, 9).terrain, TERRAIN_SEA);
    EXPECT_EQ(Game().GetTerrainCell(0, 0).territory, 1);
    EXPECT_EQ(Game().GetTerrainCell(7, 0).territory, 2);
    EXPECT_EQ(Game().GetTerrainCell(6, 0).territory, 0);
    EXPECT_EQ(Game().GetOccupancyCell(5, 0).territoryBorders, 1 << 3) << "east: no territory";
    // Open ground keeps its terrain's picture index; the shallows know their land sides.
    EXPECT_EQ(Game().GetTerrainCell(4, 2).roadShape, TerrainPictureIndex(TERRAIN_GRASSLAND));
    EXPECT_EQ(Game().GetOccupancyCell(5, 8).shoreSides, (1 << 4) | (1 << 5))
        << "the town north-east and plain north-west of an even row";
    EXPECT_EQ(Game().GetOccupancyCell(4, 8).shoreSides, (1 << 0) | (1 << 4) | (1 << 5))
        << "the port west counts as land";
    EXPECT_EQ(Game().GetOccupancyCell(0, 9).shoreSides, 0) << "sea and shallows all round";

    const KVWCMapLabelTable& labels = Game().GetMapLabels();
    EXPECT_EQ(labels.GetUsedCount(), 2);
    EXPECT_STREQ(labels.Get(0).text, "中央橋");
    EXPECT_EQ(labels.Get(0).victoryTarget, 1);
    EXPECT_EQ(labels.Get(1).victoryTarget, 0);
    EXPECT_EQ(Game().GetCellLabelNumber(6, 4), 1);
    EXPECT_EQ(Game().GetCellLabelNumber(5, 7), 2);
}

} // namespace
