// Costs to a few goals found by passes aimed at them (KVWCRouteSearch::ComputeDistancesTo): each
// must be the cost the whole search finds, where the first way to reach the goal is not the
// cheapest, the cheapest leads away from it first, the goal stops the troop or is reached at the
// budget exactly, and whatever order the goals are asked in.
#include "rules/route_search.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/ai_maps.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kTank = 301; // tracks: plain 1, forest 3, no sea, no high mountains
constexpr int kInfantry = 320;
constexpr int kFighter = 102;
constexpr int kHowitzer = 308;

class AimedRouteTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(12, 6);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    }

    static KVWCRouteSearch Search(int points)
    {
        KVWCRouteSearch search(0, 0);
        search.movementPoints = points;
        search.markTroops = 1;
        search.minesBlock = 1;
        return search;
    }

    static std::vector<int> Aimed(KVWCRouteSearch& search, const std::vector<KVWCHexPos>& goals)
    {
        std::vector<int> distances;
        search.ComputeDistancesTo(goals, distances);
        return distances;
    }
};

} // namespace

TEST_F(AimedRouteTest, EachGoalCostsWhatItsCheapestWayCosts)
{
    struct Case {
        const char* what;
        KVWCHexPos troop;
        std::vector<KVWCHexPos> forest;
        std::vector<KVWCHexPos> sea;
        int points;
        std::vector<KVWCHexPos> goals;
        std::vector<int> distances;
    };
    // The tank stands on (1, 2) but in one case; (5, 2) is 4 hexes east of it.
    const std::vector<KVWCHexPos> ringOfFive = {{5, 2}, {4, 2}, {4, 1}, {5, 1}, {4, 3}, {5, 3}};
    const std::vector<KVWCHexPos> ringOfNine = {{8, 2}, {8, 3}, {9, 3}, {10, 2}, {9, 1}, {8, 1}};
    const Case cases[] = {
        {"plain ground", {1, 2}, {}, {}, 12, {{5, 2}, {1, 0}, {11, 5}}, {4, 2, 12}},
        {"the straight way through forest (10) is dearer than the way round it (5)",
         {1, 2}, {{2, 2}, {3, 2}, {4, 2}}, {}, 12, {{5, 2}}, {5}},
        {"forest all round the goal: the cheapest way enters it through forest (8), not round "
         "the forest (11)",
         {1, 2}, ringOfFive, {}, 12, {{5, 2}}, {8}},
        {"reached exactly at the budget", {1, 2}, {}, {}, 4, {{5, 2}}, {4}},
        {"a hex farther than the budget", {1, 2}, {}, {}, 3, {{5, 2}}, {-1}},
        {"near enough in hexes, too dear in cost", {1, 2}, {{3, 2}}, {}, 3, {{3, 2}}, {-1}},
        {"the origin and hexes off the map", {1, 2}, {}, {}, 5, {{1, 2}, {12, 2}, {-1, 0}},
         {0, -1, -1}},
        {"a sea wall with its gap far from both: the way leads away from the goal first",
         {3, 0}, {}, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}, 20, {{5, 0}, {3, 5}, {4, 5}},
         {11, 5, 6}},
        {"a hex walled off by the sea, and one behind the wall", {1, 2}, {}, ringOfNine, 20,
         {{9, 2}, {11, 2}}, {-1, 12}},
        {"goals far, near and far again: each answers alone", {1, 2}, {{3, 2}}, {}, 12,
         {{11, 2}, {2, 2}, {4, 2}, {11, 2}, {2, 2}}, {11, 1, 4, 11, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceTroop(0, 0, kTank, c.troop.column, c.troop.row);
        for (const KVWCHexPos& h : c.forest) {
            Game().GetTerrainCell(h.column, h.row).terrain = TERRAIN_FOREST;
        }
        for (const KVWCHexPos& h : c.sea) {
            Game().GetTerrainCell(h.column, h.row).terrain = TERRAIN_SEA;
        }
        KVWCRouteSearch search = Search(c.points);
        EXPECT_EQ(Aimed(search, c.goals), c.distances) << c.what;
    }
}

TEST_F(AimedRouteTest, TheEnemyZoneIsEnteredAndStopsTheWay)
{
    SetRule(RULE_ZOC, 1);
    PlaceTroop(0, 0, kTank, 1, 2);
    PlaceTroop(1, 0, kTank, 7, 2);
    KVWCRouteSearch search = Search(20);
    const std::vector<KVWCHexPos> goals = {{6, 2}, {7, 2}, {8, 2}, {6, 1}};
    const std::vector<int> aimed = Aimed(search, goals);
    EXPECT_EQ(aimed[0], 5) << "next to the enemy: entered";
    EXPECT_EQ(aimed[1], -1) << "the enemy's hex is refused";
    KVWCRouteSearch whole = Search(20);
    whole.Compute();
    for (size_t k = 0; k < goals.size(); ++k) {
        EXPECT_EQ(aimed[k], whole.GetDistance(goals[k].column, goals[k].row)) << "goal " << k;
    }
    EXPECT_EQ(aimed[2], 10) << "in the zone on its far side: only round it";
    EXPECT_EQ(aimed[3], 6);
}

TEST_F(AimedRouteTest, AfterAimedPassesOnlyTheGoalsAreReached)
{
    PlaceTroop(0, 0, kTank, 1, 2);
    KVWCRouteSearch search = Search(12);
    EXPECT_EQ(Aimed(search, {{5, 2}, {6, 2}}), (std::vector<int>{4, 5}));
    EXPECT_EQ(search.GetDistance(5, 2), 4);
    EXPECT_EQ(search.GetDistance(6, 2), 5);
    EXPECT_EQ(search.GetDistance(2, 2), -1) << "a hex on the way";
    EXPECT_EQ(search.GetDistance(1, 2), -1) << "the origin";
    EXPECT_EQ(search.GetSafeDistance(5, 2), -1) << "no second pass";
    search.MarkStoppable(false);
    EXPECT_FALSE(search.IsStoppable(2, 2));
    search.Compute();
    EXPECT_EQ(search.GetDistance(2, 2), 1);
    EXPECT_EQ(search.GetDistance(11, 5), 12) << "computed whole again";
}

TEST_F(AimedRouteTest, AimedCostsAreTheWholeSearchsOnRandomMaps)
{
    // Terrain, roads, rivers, closed sides, bridges, known mines, the computer's movement set,
    // threats and zones of control, random budgets and goals (the origin and hexes off the map
    // among them). Searches with the second pass or a target are computed whole. Each search is
    // computed whole again afterwards on the same maps: an aimed pass left nothing behind.
    SetCamp(0, PARTICIPATION_COMPUTER).kind = 1; // moves in its own and unclaimed territory
    const int weapons[] = {kTank, kInfantry, kFighter, kHowitzer};
    std::mt19937 random(20270101);
    const auto draw = [&random](int n) { return static_cast<int>(random() % n); };
    const int terrains[] = {TERRAIN_PLAIN, TERRAIN_FOREST, TERRAIN_HILLS,  TERRAIN_MOUNTAINS,
                            TERRAIN_MARSH, TERRAIN_PLAIN,  TERRAIN_SEA,    TERRAIN_HIGH_MOUNTAINS};
    int compared = 0;
    int reached = 0;
    for (int round = 0; round < 60; ++round) {
        SetUp();
        SetCamp(0, PARTICIPATION_COMPUTER).kind = 1;
        const int width = 10 + draw(20);
        const int height = 10 + draw(20);
        SetMapSize(width, height);
        const int redFrom = draw(2) == 0 ? width : draw(width); // RED's territory from here
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
                cell = KVWCTerrainCell{};
                cell.terrain = static_cast<uint8_t>(terrains[draw(draw(3) == 0 ? 8 : 6)]);
                cell.road = draw(5) == 0 ? 1 : 0;
                cell.river = draw(15) == 0 ? static_cast<uint16_t>(1 << draw(6)) : 0;
                cell.territory = column >= redFrom ? 2 : 1;
                cell.deployMark = draw(15) == 0 ? 1 << LAYER_GROUND : 0;
                if (draw(20) == 0) {
                    cell.mineKind = 1;
                    cell.mineCount = 1;
                    cell.minesKnown = 0x01;
                }
                if (draw(12) == 0) {
                    const int side = draw(6);
                    cell.SetDirectionNibble(side, SIDE_FIELD_CLOSABLE);
                    Game().GetOccupancyCell(column, row).closedSides =
                        static_cast<uint8_t>(draw(2) << side);
                }
            }
        }
        if (draw(2) == 0) {
            const int bridge = AddBuilding(TERRAIN_BRIDGE, draw(3), draw(width), draw(height));
            Game().GetBuilding(bridge).roadShape = static_cast<uint8_t>(draw(8));
        }
        SetRule(RULE_ZOC, draw(2));
        SetRule(RULE_INTERCEPT, draw(2));
        SetRule(RULE_STACK, draw(2));
        for (int i = 0; i < 5; ++i) {
            PlaceTroop(0, i, i == 0 ? weapons[draw(2)] : weapons[draw(4)], draw(width),
                       draw(height));
            PlaceTroop(1, i, weapons[draw(4)], draw(width), draw(height));
        }
        Game().GetAiMaps()->Update(0);
        const auto make = [&](int points, uint8_t marks, uint8_t mines, uint8_t filter,
                              uint8_t second, bool target) {
            KVWCRouteSearch search(0, 0);
            search.movementPoints = points;
            search.markTroops = marks;
            search.minesBlock = mines;
            search.computerFilter = filter;
            search.secondPass = second;
            if (target) {
                search.targetColumn = width - 1;
                search.targetRow = height - 1;
            }
            return search;
        };
        const int points = 3 + draw(40);
        const auto marks = static_cast<uint8_t>(draw(2));
        const auto mines = static_cast<uint8_t>(draw(2));
        const auto filter = static_cast<uint8_t>(draw(2));
        const auto second = static_cast<uint8_t>(draw(6) == 0 ? 1 : 0);
        const bool target = draw(6) == 0;
        // Goals all over the map, and a cluster that shares a pass.
        std::vector<KVWCHexPos> goals;
        for (int k = 0; k < 12; ++k) {
            goals.push_back({draw(width + 2) - 1, draw(height + 2) - 1});
        }
        const KVWCHexPos centre{draw(width), draw(height)};
        for (int k = 0; k < 8; ++k) {
            goals.push_back({centre.column + draw(7) - 3, centre.row + draw(7) - 3});
        }
        const KVWCTroop& troop = Game().GetTroop(0, 0);
        goals.push_back({troop.column, troop.row});
        KVWCRouteSearch aimed = make(points, marks, mines, filter, second, target);
        std::vector<int> distances;
        aimed.ComputeDistancesTo(goals, distances);
        KVWCRouteSearch whole = make(points, marks, mines, filter, second, target);
        whole.Compute();
        ASSERT_EQ(distances.size(), goals.size());
        for (size_t k = 0; k < goals.size(); ++k) {
            const int cost = whole.GetDistance(goals[k].column, goals[k].row);
            ASSERT_EQ(distances[k], cost)
                << "round " << round << ", goal " << goals[k].column << ", " << goals[k].row;
            ASSERT_EQ(aimed.GetDistance(goals[k].column, goals[k].row), cost)
                << "round " << round << ", goal " << goals[k].column << ", " << goals[k].row;
            ++compared;
            reached += cost > 0 ? 1 : 0;
        }
        aimed.Compute();
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                ASSERT_EQ(aimed.GetDistance(column, row), whole.GetDistance(column, row))
                    << "round " << round << " computed whole at " << column << ", " << row;
            }
        }
    }
    EXPECT_GT(reached, compared / 4) << "most goals are reached, not all";
    EXPECT_LT(reached, compared) << "most goals are reached, not all";
}
