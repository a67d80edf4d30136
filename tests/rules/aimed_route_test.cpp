// Searches that stop once their goals are settled. Costs to a few goals found by passes aimed at
// them (KVWCRouteSearch::ComputeDistancesTo) must be the costs the whole search finds, where the
// first way to reach a goal is not the cheapest, the cheapest leads away from it first, the goal
// stops the troop or is reached at the budget exactly, and whatever order the goals are asked in.
// A waiting search asked which goal it reaches first (FindNearestReached) stops there and must
// answer everything else afterwards as the whole search, as the game stood when it was made.
#include "rules/route_search.h"

#include <gtest/gtest.h>

#include <memory>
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

// Fixture for searches made by BLUE's troop 0. It offers a small plain map for cases worked out by
// hand and a random map on which one way of searching is compared with another.
class AimedRouteTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // 12 columns by 6 rows, so a hex such as (12, 2) is just off the map and (11, 5) is its
        // last corner.
        SetMapSize(12, 6);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    }

    /// Plain ground and nobody on it, for the next case.
    void ResetMap()
    {
        FillTerrain(TERRAIN_PLAIN);
        for (int row = 0; row < Game().GetMapHeight(); ++row) {
            for (int column = 0; column < Game().GetMapWidth(); ++column) {
                // Troops of the last case leave their entries in the occupancy cells, where they
                // could still stop or block a way, so the cells are emptied as well as the
                // terrain.
                Game().GetOccupancyCell(column, row) = KVWCOccupancyCell{};
            }
        }
        Game().GetBuildings().clear();
    }

    // The settings shared by the cases worked out by hand. Nothing is computed yet: the caller
    // decides whether the search is aimed, waiting or whole.
    static KVWCRouteSearch Search(int points)
    {
        KVWCRouteSearch search(0, 0);
        search.movementPoints = points;
        search.markTroops = 1;
        search.minesBlock = 1;
        return search;
    }

    /// A map of @p draw's terrain, roads, rivers, closed sides, known mines, threats, perhaps a
    /// bridge and RED's territory (closed to BLUE's movement set), with five troops a side and
    /// zones of control, interception and stacking drawn; BLUE's troop 0 searches.
    template <class Draw>
    void RandomMap(Draw& draw)
    {
        SetCamp(0, PARTICIPATION_COMPUTER).kind = 1; // moves in its own and unclaimed territory
        // Buildings of the round before go first, as the new map may be smaller and they could lie
        // outside it.
        Game().GetBuildings().clear();
        const int terrains[] = {TERRAIN_PLAIN, TERRAIN_FOREST, TERRAIN_HILLS, TERRAIN_MOUNTAINS,
                                TERRAIN_MARSH, TERRAIN_PLAIN,  TERRAIN_SEA,   TERRAIN_HIGH_MOUNTAINS};
        const int weapons[] = {kTank, kInfantry, kFighter, kHowitzer};
        // Between 10 and 29 hexes each way, drawn before the cells because the loops and the
        // positions below depend on it.
        const int width = 10 + draw(20);
        const int height = 10 + draw(20);
        SetMapSize(width, height);
        // In half the maps redFrom is the width, which no column reaches, so RED has no territory.
        // Otherwise RED's land begins at a drawn column, and with 0 it covers the whole map.
        const int redFrom = draw(2) == 0 ? width : draw(width);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
                // Map cells outlive a round, so each is emptied before drawing; the fields set
                // only now and then below would otherwise keep old mines or sides.
                cell = KVWCTerrainCell{};
                Game().GetOccupancyCell(column, row) = KVWCOccupancyCell{};
                // Two times in three the draw takes the first six entries, which leave out sea and
                // high mountains. The chance of a sea hex is 1/3 × 1/8, about 4 in 100, which
                // keeps most ground passable for a tank.
                cell.terrain = static_cast<uint8_t>(terrains[draw(draw(3) == 0 ? 8 : 6)]);
                cell.road = draw(5) == 0 ? 1 : 0;
                cell.river = draw(15) == 0 ? static_cast<uint16_t>(1 << draw(6)) : 0;
                cell.territory = column >= redFrom ? 2 : 1;
                cell.deployMark = draw(15) == 0 ? 1 << LAYER_GROUND : 0;
                if (draw(20) == 0) {
                    cell.mineKind = 1;
                    cell.mineCount = 1;
                    // Bit 0 is camp 0, so the searching side knows these mines.
                    cell.minesKnown = 0x01;
                }
                if (draw(12) == 0) {
                    const int side = draw(6);
                    // The side can be closed, and the next draw decides whether it is. A 0 shifted
                    // by the side sets no bit, so about half of these sides stand open.
                    cell.SetDirectionNibble(side, SIDE_FIELD_CLOSABLE);
                    Game().GetOccupancyCell(column, row).closedSides =
                        static_cast<uint8_t>(draw(2) << side);
                }
            }
        }
        if (draw(2) == 0) {
            // An owner of 0 leaves the bridge to nobody; 1 and 2 are BLUE and RED.
            const int bridge = AddBuilding(TERRAIN_BRIDGE, draw(3), draw(width), draw(height));
            Game().GetBuilding(bridge).roadShape = static_cast<uint8_t>(draw(8));
        }
        SetRule(RULE_ZOC, draw(2));
        SetRule(RULE_INTERCEPT, draw(2));
        SetRule(RULE_STACK, draw(2));
        for (int i = 0; i < 5; ++i) {
            // Troop 0 does the searching and is drawn from the first two weapons only, the tank
            // and the infantry, so the search is that of a ground troop. The others may be of any
            // of the four.
            PlaceTroop(0, i, i == 0 ? weapons[draw(2)] : weapons[draw(4)], draw(width),
                       draw(height));
            PlaceTroop(1, i, weapons[draw(4)], draw(width), draw(height));
        }
        // Done last, since the computer's maps for camp 0 have to reflect the ground, rules and
        // troops drawn above.
        Game().GetAiMaps()->Update(0);
    }

    /// Goals all over the map (some off it), the searching troop's hex, and a cluster.
    template <class Draw>
    std::vector<KVWCHexPos> RandomGoals(Draw& draw, int scattered, int clustered)
    {
        const int width = Game().GetMapWidth();
        const int height = Game().GetMapHeight();
        std::vector<KVWCHexPos> goals;
        for (int k = 0; k < scattered; ++k) {
            // Runs from -1 to the width or height itself, one hex beyond the map on each side, so
            // goals that cannot exist are asked for as well.
            goals.push_back({draw(width + 2) - 1, draw(height + 2) - 1});
        }
        const KVWCHexPos centre{draw(width), draw(height)};
        for (int k = 0; k < clustered; ++k) {
            // Up to 3 hexes from the centre each way. Goals close together may repeat or fall off
            // the map, and both must still get an answer in their own place.
            goals.push_back({centre.column + draw(7) - 3, centre.row + draw(7) - 3});
        }
        if (draw(4) == 0) {
            goals.push_back({Game().GetTroop(0, 0).column, Game().GetTroop(0, 0).row});
        }
        return goals;
    }

    // Returns the costs in the order of the goals. The search comes by reference, so a test can go
    // on asking it afterwards.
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
    // The six hexes round (9, 2), which stays plain itself. In an even row the neighbours above
    // and below lie in the same column and the one before it. The ring of five differs: it is the
    // goal (5, 2) with five neighbours, leaving (6, 2) plain.
    const std::vector<KVWCHexPos> ringOfNine = {{8, 2}, {8, 3}, {9, 3}, {10, 2}, {9, 1}, {8, 1}};
    // Some of the costs traced: straight through three forest hexes is 3 × 3 + 1 = 10. Into the
    // forest ring it is 1 + 1 + 3 + 3 = 8. One forest hex two steps away costs 1 + 3 = 4 and is
    // refused at 3 points. A goal that is not reached gives -1.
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
        // Each case starts from plain ground, and the terrain is laid before the search is made,
        // so no forest or sea of an earlier case can shape a way.
        ResetMap();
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
    // All but (7, 2), where the enemy stands, are neighbours of that hex and so in its zone.
    const std::vector<KVWCHexPos> goals = {{6, 2}, {7, 2}, {8, 2}, {6, 1}};
    const std::vector<int> aimed = Aimed(search, goals);
    EXPECT_EQ(aimed[0], 5) << "next to the enemy: entered";
    EXPECT_EQ(aimed[1], -1) << "the enemy's hex is refused";
    // A second search with the same settings, computed whole, serves as the measure. The fixed
    // numbers guard against both being wrong in the same way.
    KVWCRouteSearch whole = Search(20);
    whole.Compute();
    for (size_t k = 0; k < goals.size(); ++k) {
        EXPECT_EQ(aimed[k], whole.GetDistance(goals[k].column, goals[k].row)) << "goal " << k;
    }
    // Going on from (6, 2) would be shorter, but a troop entering the zone has to stop there. The
    // far side is therefore reached only by a way that stays outside until its last step.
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
    // The aimed pass does go over this hex, but its cost is not offered as an answer: it might not
    // be final when the pass stops.
    EXPECT_EQ(search.GetDistance(2, 2), -1) << "a hex on the way";
    EXPECT_EQ(search.GetDistance(1, 2), -1) << "the origin";
    EXPECT_EQ(search.GetSafeDistance(5, 2), -1) << "no second pass";
    // Only reached hexes can be marked, and after an aimed pass the hexes on the way do not count
    // as reached.
    search.MarkStoppable(false);
    EXPECT_FALSE(search.IsStoppable(2, 2));
    // A full computation replaces the aimed result, so the same search then answers for hexes that
    // were not goals, up to the budget of 12.
    search.Compute();
    EXPECT_EQ(search.GetDistance(2, 2), 1);
    EXPECT_EQ(search.GetDistance(11, 5), 12) << "computed whole again";
}

TEST_F(AimedRouteTest, AimedCostsAreTheWholeSearchsOnRandomMaps)
{
    // Random budgets and switches; searches with the second pass or a target are computed
    // whole. Each search is computed whole again afterwards on the same maps: an aimed pass
    // left nothing behind.
    std::mt19937 random(20270101);
    // A number from 0 to n - 1. The fixed seed gives the same sequence on every run, but a draw
    // added or taken away changes everything drawn after it, so later rounds get other maps.
    const auto draw = [&random](int n) { return static_cast<int>(random() % n); };
    int compared = 0;
    int reached = 0;
    for (int round = 0; round < 60; ++round) {
        RandomMap(draw);
        const int width = Game().GetMapWidth();
        const int height = Game().GetMapHeight();
        // Builds two searches with equal settings, so that any difference found comes from how
        // they were computed. A target, if wanted, is the last corner of the map.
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
        // Drawn rarely, one time in six like the target, so most rounds take the aimed path and
        // not the whole computation.
        const auto second = static_cast<uint8_t>(draw(6) == 0 ? 1 : 0);
        const bool target = draw(6) == 0;
        const std::vector<KVWCHexPos> goals = RandomGoals(draw, 12, 8);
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
            // The cost has to agree both in the list returned and when the search is asked for the
            // hex afterwards.
            ASSERT_EQ(aimed.GetDistance(goals[k].column, goals[k].row), cost)
                << "round " << round << ", goal " << goals[k].column << ", " << goals[k].row;
            ++compared;
            // Counts goals with a real way to them: -1 is out of reach and 0 is the troop's own
            // hex.
            reached += cost > 0 ? 1 : 0;
        }
        // Reuses the very search that ran aimed and compares the whole map, where costs left over
        // from that pass would show up.
        aimed.Compute();
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                ASSERT_EQ(aimed.GetDistance(column, row), whole.GetDistance(column, row))
                    << "round " << round << " computed whole at " << column << ", " << row;
            }
        }
    }
    // Keeps the comparison meaningful: if nearly every goal were out of reach, -1 would equal -1
    // and the test would pass without checking a way.
    EXPECT_GT(reached, compared / 4) << "most goals are reached, not all";
    EXPECT_LT(reached, compared) << "most goals are reached, not all";
}

TEST_F(AimedRouteTest, TheNearestGoalIsTheCheapestToReach)
{
    struct Case {
        const char* what;
        std::vector<KVWCHexPos> goals;
        // An index into goals, or -1 when no goal is reached.
        int nearest;
    };
    // The tank stands on (1, 2), 8 points; (3, 2), 2 hexes east, is forest and costs 4; (1, 5)
    // and (2, 5) cost 3, (4, 1) costs 4, (11, 5) 12.
    const Case cases[] = {
        {"fewer hexes but dearer", {{3, 2}, {1, 5}}, 1},
        {"equal costs: the first listed", {{2, 5}, {1, 5}, {4, 1}}, 0},
        {"equal costs: the first listed, though the forest one is reached a step sooner",
         {{4, 1}, {3, 2}}, 0},
        {"off the map and out of reach skipped", {{-1, 2}, {11, 5}, {4, 1}}, 2},
        {"none in reach", {{11, 5}, {20, 20}}, -1},
        {"no goals", {}, -1},
        {"the troop's own hex", {{1, 5}, {1, 2}}, 1},
    };
    for (const Case& c : cases) {
        ResetMap();
        PlaceTroop(0, 0, kTank, 1, 2);
        Game().GetTerrainCell(3, 2).terrain = TERRAIN_FOREST;
        KVWCRouteSearch search = Search(8);
        // Puts the computation off until the first question, so FindNearestReached starts the
        // search itself and can stop it early.
        search.ComputeOnFirstUse(false);
        EXPECT_EQ(search.FindNearestReached(c.goals), c.nearest) << c.what;
        // Lies exactly at the budget, one step up and seven along, so the answer is right only if
        // the stopped search has gone on to its end.
        EXPECT_EQ(search.GetDistance(8, 1), 8) << c.what << ": then computed whole";
        EXPECT_EQ(search.GetDistance(3, 2), 4) << c.what;
        EXPECT_EQ(search.GetDistance(11, 5), -1) << c.what;
        // Asked again when the costs are complete, the choice has to be the same, ties included.
        EXPECT_EQ(search.FindNearestReached(c.goals), c.nearest) << c.what << ", computed";
    }
}

TEST_F(AimedRouteTest, AStoppedSearchGoesOnAsTheGameStoodWhenItWasMade)
{
    // A single row leaves no way round the enemy on (3, 0), so whether (4, 0) is reached tells
    // which state of the game the search used.
    SetMapSize(9, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    // Far more than the 60 a tank holds when full, so fuel cannot stop the move below.
    PlaceTroop(1, 0, kTank, 3, 0).fuel = 500;
    KVWCRouteSearch stopped = Search(8);
    // With true the hexes where the troop may stop are marked too once the search runs, as the
    // last check shows.
    stopped.ComputeOnFirstUse(true);
    // The goal is one step away, so the search stops before it comes to the enemy's hex.
    EXPECT_EQ(stopped.FindNearestReached({{1, 0}}), 0);
    MoveTroopTo(1, 0, 8, 0); // the enemy goes out of the way
    // If the enemy had not moved, the checks below would pass without proving anything, so the
    // test ends here in that case.
    ASSERT_EQ(Game().GetTroop(1, 0).column, 8);
    EXPECT_EQ(stopped.GetDistance(2, 0), 2);
    EXPECT_EQ(stopped.GetDistance(4, 0), -1) << "the enemy stood on (3, 0) when it was made";
    EXPECT_TRUE(stopped.IsStoppable(2, 0)) << "marked when it went on";
}

TEST_F(AimedRouteTest, StoppedSearchesAnswerAsWholeOnesOnRandomMaps)
{
    // A waiting search stopped at its nearest goal, then asked everything (or dropped, or
    // computed again, or computed when the careful search it shares work with is), must answer
    // as a search computed alone, and the searches after it too.
    std::mt19937 random(20270102);
    const auto draw = [&random](int n) { return static_cast<int>(random() % n); };
    int stoppedEarly = 0;
    for (int round = 0; round < 60; ++round) {
        RandomMap(draw);
        const int width = Game().GetMapWidth();
        const int height = Game().GetMapHeight();
        const int points = 3 + draw(40);
        const auto marks = static_cast<uint8_t>(draw(2));
        const auto filter = static_cast<uint8_t>(draw(2));
        const auto second = static_cast<uint8_t>(draw(8) == 0 ? 1 : 0);
        const bool stoppable = draw(2) == 0;
        // Makes the plain search or the careful one, which has the four switches on. Held by
        // pointer so that a round can drop a search while another still shares work with it.
        const auto make = [&](bool careful) {
            auto search = std::make_unique<KVWCRouteSearch>(0, 0);
            search->movementPoints = points;
            search->markTroops = careful ? 1 : marks;
            search->secondPass = careful ? 1 : second;
            search->minesBlock = careful ? 1 : 0;
            search->computerFilter = careful ? 1 : filter;
            return search;
        };
        const std::vector<KVWCHexPos> goals = RandomGoals(draw, 6, 4);
        // Computed at once and linked to no other search, this is the measure for the stopped one.
        std::unique_ptr<KVWCRouteSearch> alone = make(false);
        alone->Compute();
        if (stoppable) {
            alone->MarkStoppable(false);
        }
        int nearest = -1;
        for (size_t k = 0; k < goals.size(); ++k) {
            const int d = alone->GetDistance(goals[k].column, goals[k].row);
            // The expected answer, found by hand: goals out of reach are passed over, and the
            // strict comparison keeps the first of equal costs.
            if (d >= 0 && (nearest < 0 ||
                           d < alone->GetDistance(goals[nearest].column, goals[nearest].row))) {
                nearest = static_cast<int>(k);
            }
        }
        std::unique_ptr<KVWCRouteSearch> stopped = make(false);
        stopped->ComputeOnFirstUse(stoppable);
        std::unique_ptr<KVWCRouteSearch> careful = make(true);
        careful->ComputeOnFirstUse(true);
        // Linked while both are still waiting, so the two can share work from the first question
        // on.
        KVWCRouteSearch::ShareWork(*careful, *stopped);
        ASSERT_EQ(stopped->FindNearestReached(goals), nearest) << "round " << round;
        stoppedEarly += nearest >= 0 ? 1 : 0;
        // What happens to the stopped search: 0 drops it, 1 computes it again, 2 lets its sibling
        // be asked first, and 3 does nothing, so that the comparison below is what makes it go on.
        const int next = draw(4);
        if (next == 0) {
            stopped.reset(); // dropped while stopped
        } else if (next == 1) {
            stopped->Compute();
            // Computing again needs its own marking, or the flags would differ from those of the
            // search computed alone.
            if (stoppable) {
                stopped->MarkStoppable(false);
            }
        } else if (next == 2) {
            // The hex does not matter: any question makes the waiting search run.
            careful->GetDistance(0, 0); // the sibling goes on first
        }
        // The game has not changed since the map was drawn, so a search made only now still sees
        // what the waiting ones saw.
        std::unique_ptr<KVWCRouteSearch> carefulAlone = make(true);
        carefulAlone->Compute();
        carefulAlone->MarkStoppable(false);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // Used only when a check fails; it names the round, the path taken and the hex.
                const auto where = [&] {
                    return ::testing::Message()
                           << "round " << round << ", next " << next << " at " << column << ", "
                           << row;
                };
                // After a drop only the careful search is left to check, and it has to answer in
                // full without its sibling.
                if (stopped != nullptr) {
                    ASSERT_EQ(stopped->GetDistance(column, row), alone->GetDistance(column, row))
                        << where();
                    // The flags are compared as well as the costs, since they carry the marks that
                    // a search interrupted halfway could miss.
                    ASSERT_EQ(stopped->GetFlags(column, row), alone->GetFlags(column, row))
                        << where();
                }
                ASSERT_EQ(careful->GetDistance(column, row),
                          carefulAlone->GetDistance(column, row))
                    << where();
                ASSERT_EQ(careful->GetFlags(column, row), carefulAlone->GetFlags(column, row))
                    << where();
            }
        }
    }
    // More than 20 of the 60 rounds must have a goal in reach; a search that finds none runs to
    // its end, and nothing would be left to resume.
    EXPECT_GT(stoppedEarly, 20) << "most searches stop at a goal";
}
