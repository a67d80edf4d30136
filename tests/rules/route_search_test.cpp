// The route search on small maps: costs paid on entering, the budget, zones of control, enemies
// in other layers under stacking, the target that prunes dearer routes, the danger-avoiding
// second pass, bridges entered only along their road, known mines, paths and stoppable hexes;
// and the hex queue that grows instead of overwriting.
#include "rules/route_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "ai/ai_maps.h"
#include "game/sight_map.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Weapon ids as GetWeapon takes them; the tests pass them to PlaceTroop and AddWeaponTroop or
// write them into a troop's weaponId. The expected costs rest on traits of these weapons: the tank
// pays 1 for a plain hex and 3 for a forest, so another id here shifts the numbers in many tests.
constexpr int kTank = 301;
constexpr int kInfantry = 320;
// Stands in the high layer, so under stacking it shares a hex with a ground troop, while its gun
// still gives it a zone of control against tanks.
constexpr int kFighter = 102;
constexpr int kJammer = 106;   // an electronic-warfare aircraft: jamming only
constexpr int kHowitzer = 308; // range 4 against armour, and a machine gun for adjacent hexes
constexpr int kApc = 305;         // a bay for infantry
constexpr int kHeliCarrier = 408; // bays for helicopters and VTOL aircraft only

// Gives the tests a 9 by 9 plain with two camps that are not allied: camp 0 (BLUE), whose troop 0
// usually searches, and camp 1 (RED). A test changes terrain, rules or troops first, then fills in
// a search's fields, calls Compute and asks for distances, where -1 means not reached. Rows are
// hex rows with the odd ones shifted half a hex to the east, so (4, 4) touches (3, 3) and (4, 3)
// above it.
class RouteSearchTest : public GameTest {
protected:
    // Base set-up comes first, since the map and the camps belong to the game it prepares. One
    // test calls TearDown and SetUp itself to start its cases afresh, so all the state a test
    // relies on has to be established here or in its own body.
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    }

    /// A computed search of BLUE's troop 0 with @p points.
    KVWCRouteSearch Search(int points, bool markTroops = true)
    {
        // The arguments are the camp and the troop. The fields must be set before Compute, which
        // reads them; the target, second pass and mine block stay at their defaults, so tests that
        // need those build their own search.
        KVWCRouteSearch search(0, 0);
        search.movementPoints = points;
        search.markTroops = markTroops ? 1 : 0;
        search.Compute();
        return search;
    }
};

} // namespace

// With 3 points and plains at 1, the tank gets from column 4 to column 1 for exactly 3, and column
// 0 would cost 4. The forest at (5, 4) uses up the whole budget, so (6, 4) is reached for 3
// through (4, 3) and (5, 3) instead.
TEST_F(RouteSearchTest, CostsArePaidOnEnteringWithinTheBudget)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    Game().GetTerrainCell(5, 4).terrain = TERRAIN_FOREST; // 3 for tracks
    const KVWCRouteSearch search = Search(3);
    EXPECT_EQ(search.GetDistance(4, 4), 0);
    EXPECT_EQ(search.GetDistance(3, 4), 1);
    EXPECT_EQ(search.GetDistance(1, 4), 3) << "reached exactly at the budget";
    EXPECT_EQ(search.GetDistance(0, 4), -1) << "beyond it";
    EXPECT_EQ(search.GetDistance(5, 4), 3) << "the forest costs 3";
    EXPECT_EQ(search.GetDistance(6, 4), 3) << "around the forest, not through it";
    // A hex off the map answers like an unreached one, so callers may ask about neighbours across
    // the edge without a check of their own.
    EXPECT_EQ(search.GetDistance(-1, 4), -1);
    // The earlier search keeps its answers; the new terrain shows in the fresh search made on the
    // next line.
    Game().GetTerrainCell(3, 4).terrain = TERRAIN_SEA;
    EXPECT_EQ(Search(3).GetDistance(3, 4), -1) << "tracks cannot enter the sea";
}

// A map one row high leaves no way round, so whatever stops the tank at column 2 also closes
// everything east of it.
TEST_F(RouteSearchTest, ZonesOfControlAreEnteredButNotLeft)
{
    SetMapSize(9, 1);
    SetRule(RULE_STACK, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    PlaceTroop(1, 0, kFighter, 3, 0); // another layer: it does not block the tank's hex
    EXPECT_EQ(Search(8).GetDistance(5, 0), 5) << "without zones of control";
    // The fighter at column 3 now controls columns 2 and 4. The tank enters (2, 0) for 2 and the
    // search does not go on from there, which leaves (3, 0) at -1 although the fighter's layer
    // would let the tank in.
    SetRule(RULE_ZOC, 1);
    const KVWCRouteSearch search = Search(8);
    EXPECT_EQ(search.GetDistance(2, 0), 2) << "the zone is entered";
    EXPECT_EQ(search.GetDistance(3, 0), -1) << "and not left";
    EXPECT_TRUE(search.IsNextToEnemy(2, 0));
    EXPECT_FALSE(search.IsFreeOfZoc(3, 0)) << "under stacking its own hex stops too";
    SetRule(RULE_ZOC_NEEDS_WEAPON, 1);
    EXPECT_EQ(Search(8).GetDistance(3, 0), -1) << "the fighter's gun can hit tanks";
    // Only the weapon changes, the troop stays where it is. With zones that need a weapon, a
    // jammer that cannot hit the ground controls nothing, so column 5 costs 5 again.
    Game().GetTroop(1, 0).weaponId = kJammer; // an aircraft without weapons against the ground
    EXPECT_EQ(Search(8).GetDistance(5, 0), 5);
}

// The same two troops are searched under both settings of the stacking rule: without it one enemy
// fills the hex whatever its layer, with it the hex is closed to troops of the enemy's own layer.
TEST_F(RouteSearchTest, EnemiesBlockTheirLayerUnderStacking)
{
    SetMapSize(9, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    PlaceTroop(1, 0, kFighter, 3, 0);
    SetRule(RULE_STACK, 0);
    EXPECT_EQ(Search(8).GetDistance(3, 0), -1) << "without stacking any enemy blocks";
    SetRule(RULE_STACK, 1);
    // Enters camp 1's troop 0, the fighter, in the high slot of its hex. It was placed before
    // stacking was switched on.
    Game().SetStackSlot(3, 0, LAYER_HIGH, EncodeStoredOwner(1), 0);
    KVWCRouteSearch search = Search(8);
    EXPECT_EQ(search.GetDistance(3, 0), 3);
    // Stoppable hexes are marked in a separate step after Compute, because they depend on what the
    // search reached; IsStoppable is asked after it.
    search.MarkStoppable(false);
    EXPECT_TRUE(search.IsStoppable(3, 0)) << "an enemy of another layer leaves it stoppable";
    EXPECT_TRUE(search.HasTroopInLayer(3, 0, LAYER_HIGH));
    EXPECT_FALSE(search.HasTroopInLayer(3, 0, LAYER_GROUND));
    EXPECT_TRUE(search.IsStoppable(0, 0)) << "the origin";
}

// Nothing has been set as seen for BLUE, so the enemy tank on the row is left out of the marks and
// the route runs straight through its hex: column 4 for 4, where a seen tank would have ended the
// reach at column 2.
TEST_F(RouteSearchTest, UnseenEnemiesAreNotMarked)
{
    SetMapSize(9, 1);
    SetRule(RULE_RECON, 1);
    Game().ResetSightMaps();
    PlaceTroop(0, 0, kTank, 0, 0);
    PlaceTroop(1, 0, kTank, 3, 0);
    EXPECT_EQ(Search(8).GetDistance(4, 0), 4) << "the search does not know it is there";
}

// Searches one after the other reuse what they marked of the troops: every change between two
// searches must show in the second.
TEST_F(RouteSearchTest, TroopChangesBetweenSearchesShowInTheNextSearch)
{
    SetMapSize(9, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    PlaceTroop(1, 0, kTank, 3, 0);
    // The steps build on one another, so their order is part of the test: each change is applied
    // to the state the earlier ones left, and its reach holds for that state only.
    struct Step {
        const char* change;
        std::function<void()> apply;
        int reach; ///< the farthest hex reached along the row
    };
    // An enemy at column c ends the reach at c - 1: at 3 it is 2, at 6 it is 5, at 4 it is 3.
    // Where the enemy is gone, allied, unseen or has acted, the whole row up to column 8 is open.
    const Step steps[] = {
        {"the enemy blocks the row", [] {}, 2},
        {"it moved", [this] { Game().GetTroop(1, 0).column = 6; }, 5},
        {"it was destroyed", [this] { Game().GetTroop(1, 0).SetState(0); }, 8},
        {"another was created", [this] { PlaceTroop(1, 1, kTank, 4, 0); }, 3},
        {"its camp became an ally", [this] { SetCamp(0, PARTICIPATION_PERSON, 0b10); }, 8},
        {"the alliance ended", [this] { SetCamp(0, PARTICIPATION_PERSON, 0); }, 3},
        {"it acted", [this] { Game().GetTroop(1, 1).flags |= TROOP_FLAG_ACTED; }, 8},
        {"fog hides it", [this] {
             // Takes back the acted flag, which by itself already kept the enemy from blocking;
             // otherwise the reach of 8 would not show that the fog hides it.
             Game().GetTroop(1, 1).flags &= ~TROOP_FLAG_ACTED;
             SetRule(RULE_RECON, 1);
             Game().ResetSightMaps();
         }, 8},
        {"and BLUE sees it", [this] { Game().GetSightMap().SetSeen(0, 4, 0, LAYER_GROUND); }, 3},
        {"the searching troop moved past it", [this] { Game().GetTroop(0, 0).column = 5; }, 8},
    };
    for (const Step& step : steps) {
        step.apply();
        // A new search for each step: the one before it has ended by then, so this is where marks
        // reused from an earlier search would show as a wrong reach.
        const KVWCRouteSearch search = Search(8);
        int reach = -1;
        // Runs east from the searching troop and keeps the last column reached, so in the final
        // step, with the troop at 5 and the enemy behind it at 4, the answer is 8.
        for (int column = Game().GetTroop(0, 0).column; column < 9; ++column) {
            reach = search.GetDistance(column, 0) >= 0 ? column : reach;
        }
        EXPECT_EQ(reach, step.reach) << step.change;
    }
}

// A search may wait for its first query (the computer's searches of a troop, most of which no
// action asks): it answers as the game stood when it was made, so every command of the game
// first computes the searches that wait.
TEST_F(RouteSearchTest, AWaitingSearchAnswersAsTheGameStoodWhenItWasMade)
{
    SetMapSize(9, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    // The fuel lets this troop make the five-hex move to column 8 further down.
    PlaceTroop(1, 0, kTank, 3, 0).fuel = 500;
    auto reach = [](const KVWCRouteSearch& search) {
        int farthest = -1;
        for (int column = 0; column < 9; ++column) {
            farthest = search.GetDistance(column, 0) >= 0 ? column : farthest;
        }
        return farthest;
    };
    // Makes a search that has its settings but has computed nothing yet. It is held through a
    // pointer, so handing it out does not move the object.
    auto waiting = [] {
        auto search = std::make_unique<KVWCRouteSearch>(0, 0);
        search->movementPoints = 8;
        search->markTroops = 1;
        // Takes the place of Compute. The argument true asks for the stoppable hexes to be marked
        // along with the first computation, as MarkStoppable(false) would do, which is why
        // IsStoppable can be asked later without a call to it.
        search->ComputeOnFirstUse(true);
        return search;
    };
    {
        // Destroyed at the end of this block while still waiting. The game must not try to compute
        // it when the move further down settles the searches that wait.
        const auto dropped = waiting(); // never asked: it leaves nothing behind
    }
    const auto before = waiting();
    EXPECT_EQ(reach(*before), 2) << "computed on its first query";
    EXPECT_TRUE(before->IsStoppable(2, 0)) << "and its stoppable hexes marked";

    const auto unasked = waiting();
    // Goes through a game command on purpose: writing the troop's column directly, as other tests
    // do, is no command and would not make the waiting search compute first.
    MoveTroopTo(1, 0, 8, 0); // the enemy goes out of the way
    // If the move had failed, the enemy would still stand at 3 and the next check would get its 2
    // for the wrong reason.
    ASSERT_EQ(Game().GetTroop(1, 0).column, 8);
    // Computed after the move, this search would answer 7, the column before the enemy's new
    // place.
    EXPECT_EQ(reach(*unasked), 2) << "asked after the move: as the game stood before it";
    EXPECT_EQ(reach(*waiting()), 7) << "made after the move";
}

// A search leaves its own troop out of the marks, since that troop's hex is not taken by somebody
// else. The marks therefore depend on which troop searches, although the troops on the map are the
// same.
TEST_F(RouteSearchTest, OnlyTheOtherOwnTroopsMarkTheSearchingTroopsHex)
{
    SetMapSize(9, 1);
    PlaceTroop(0, 0, kTank, 2, 0);
    PlaceTroop(0, 1, kTank, 6, 0);
    EXPECT_FALSE(Search(8).HasTroopInLayer(2, 0, LAYER_GROUND));
    EXPECT_TRUE(Search(8).HasTroopInLayer(6, 0, LAYER_GROUND));
    // Both troops now stand at column 2, so the two searches give the same answer for different
    // reasons: each one sees the other troop there.
    Game().GetTroop(0, 1).column = 2;
    const KVWCRouteSearch search = Search(8);
    EXPECT_TRUE(search.HasTroopInLayer(2, 0, LAYER_GROUND)) << "troop 1 joined it";
    EXPECT_FALSE(search.HasTroopInLayer(6, 0, LAYER_GROUND));
    KVWCRouteSearch other(0, 1);
    other.movementPoints = 8;
    other.markTroops = 1;
    other.Compute();
    EXPECT_TRUE(other.HasTroopInLayer(2, 0, LAYER_GROUND)) << "troop 0, for troop 1's search";
}

TEST_F(RouteSearchTest, TheSearchingTroopLeavesNoMarkWhereItStoodBefore)
{
    // Searches one after the other keep the troop marks while the troops stay as they were, and
    // while only the searching troop changed: then the hex it stood on counts only the others.
    SetMapSize(9, 1);
    // Shares column 2 with the infantry, so a mark there has to survive when the tank leaves and
    // has to go when the infantry no longer counts.
    PlaceTroop(0, 0, kTank, 2, 0); // the searching troop
    PlaceTroop(0, 1, kTank, 6, 0);
    AddWeaponTroop(0, 2, kInfantry, 2, 0);
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<int> marked; ///< the columns where the search sees an own troop
    };
    // Each step changes either the searching troop or one other troop, on top of the earlier
    // steps. Column 4 is entered and left again so that a mark remaining from the tank's own stay
    // would show; column 6 keeps its mark throughout because of troop 1, also while the tank
    // stands there.
    const Step steps[] = {
        {"as placed", [] {}, {2, 6}},
        {"the searching troop moved", [this] { Game().GetTroop(0, 0).column = 4; }, {2, 6}},
        {"and moved on", [this] { Game().GetTroop(0, 0).column = 5; }, {2, 6}},
        {"the troop it had stood with acted",
         [this] { Game().GetTroop(0, 2).flags |= TROOP_FLAG_ACTED; }, {6}},
        {"the searching troop acted",
         [this] { Game().GetTroop(0, 0).flags |= TROOP_FLAG_ACTED; }, {6}},
        {"and came back where the other one stands",
         [this] {
             Game().GetTroop(0, 0).column = 6;
             Game().GetTroop(0, 0).flags &= ~TROOP_FLAG_ACTED;
         },
         {6}},
        {"and left it again", [this] { Game().GetTroop(0, 0).column = 1; }, {6}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        KVWCRouteSearch search = Search(8);
        search.MarkStoppable(false);
        for (int column = 0; column < 9; ++column) {
            const bool marked = std::find(step.marked.begin(), step.marked.end(), column) !=
                                step.marked.end();
            EXPECT_EQ(search.HasTroopInLayer(column, 0, LAYER_GROUND), marked) << column;
            // The searching troop's own hex is left out because the origin is stoppable whoever
            // shares it: in the first step column 2 is both marked and stoppable. Elsewhere on the
            // row the two answers are opposites, as the tank cannot stop on an own troop that does
            // not take it aboard.
            if (column != Game().GetTroop(0, 0).column) {
                EXPECT_EQ(search.IsStoppable(column, 0), !marked) << column;
            }
        }
    }
}

// Reaching the target lowers the limit from 6 to the target's cost of 1. Hexes that cost as much
// are still answered, while (6, 4), at 2, is dropped. A caller that sets a target therefore cannot
// use the search as a map of everything in range.
TEST_F(RouteSearchTest, ReachingTheTargetPrunesDearerRoutes)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 6;
    search.targetColumn = 5;
    search.targetRow = 4;
    search.Compute();
    EXPECT_EQ(search.GetDistance(5, 4), 1);
    EXPECT_EQ(search.GetDistance(3, 4), 1) << "as cheap as the target";
    EXPECT_EQ(search.GetDistance(6, 4), -1) << "dearer than the target";
}

TEST_F(RouteSearchTest, TheSecondPassAvoidsThreatenedHexes)
{
    // One row again: the threatened columns 5 to 7 cannot be walked around, so the second pass
    // ends at column 4.
    SetMapSize(9, 1);
    SetRule(RULE_INTERCEPT, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    PlaceTroop(1, 0, kHowitzer, 8, 0); // reach min(4, its rating 3) = 3, firing at adjacent hexes
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 10;
    search.markTroops = 1;
    // Asks for a further pass that refuses threatened hexes. GetSafeDistance answers from that
    // pass alone; GetDistance prefers its cost and uses the first pass where it found no way.
    search.secondPass = 1;
    search.Compute();
    EXPECT_FALSE(search.IsUnderThreat(4, 0));
    EXPECT_TRUE(search.IsUnderThreat(5, 0));
    EXPECT_EQ(search.GetSafeDistance(4, 0), 4);
    EXPECT_EQ(search.GetSafeDistance(6, 0), -1) << "only through threatened hexes";
    EXPECT_EQ(search.GetDistance(6, 0), 6) << "falls back to the first pass";
    EXPECT_EQ(search.GetDistance(4, 0), 4);

    std::vector<KVWCHexPos> path;
    // The path falls back like GetDistance does. It leaves out the origin and includes the
    // destination: columns 1 to 6 make six hexes.
    EXPECT_TRUE(search.BuildPath(6, 0, path));
    EXPECT_EQ(path.size(), 6u);
}

// Danger is put at column 3 and the far side asked at column 6, so a refused hex shows as -1
// there, while column 2, before it, stays at 2 in each case.
TEST_F(RouteSearchTest, TheSecondPassRefusesEveryDangerOnTheWay)
{
    // A second pass that meets nothing it refuses answers as the first; one danger on the only
    // way closes what lies beyond it, whatever the danger is.
    struct Case {
        const char* name;
        std::function<void(KVWCTerrainCell&)> danger; // put on hex (3, 0)
        // Given to the search, not to the cell: with 0 known mines are refused by the second pass
        // alone, with 1 they close the hex to the first pass too, which is why both costs are -1
        // in that case.
        uint8_t minesBlock;
        int beyond;     // first-pass cost of (6, 0)
        int safeBeyond; // second-pass cost
    };
    // Deploy marks hold one bit a layer and count for a troop of that layer; minesKnown holds one
    // bit a camp, 0x01 for BLUE and 0x02 for RED. A danger for another layer or known to the other
    // camp alone leaves both passes at 6.
    const Case cases[] = {
        {"no danger", [](KVWCTerrainCell&) {}, 0, 6, 6},
        {"a deploy mark", [](KVWCTerrainCell& cell) { cell.deployMark = 1 << LAYER_GROUND; }, 0,
         6, -1},
        {"a deploy mark of another layer",
         [](KVWCTerrainCell& cell) { cell.deployMark2 = 1 << LAYER_HIGH; }, 0, 6, 6},
        {"known mines",
         [](KVWCTerrainCell& cell) {
             cell.mineKind = 1;
             cell.mineCount = 1;
             cell.minesKnown = 0x01;
         },
         0, 6, -1},
        {"known mines that block",
         [](KVWCTerrainCell& cell) {
             cell.mineKind = 1;
             cell.mineCount = 1;
             cell.minesKnown = 0x01;
         },
         1, -1, -1},
        {"mines only RED knows",
         [](KVWCTerrainCell& cell) {
             cell.mineKind = 1;
             cell.mineCount = 1;
             cell.minesKnown = 0x02;
         },
         0, 6, 6},
    };
    SetMapSize(9, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    for (const Case& c : cases) {
        KVWCTerrainCell& cell = Game().GetTerrainCell(3, 0);
        // Wipes the danger of the case before, since the cases share this one cell.
        cell = KVWCTerrainCell{TERRAIN_PLAIN};
        c.danger(cell);
        KVWCRouteSearch search(0, 0);
        search.movementPoints = 10;
        search.markTroops = 1;
        search.secondPass = 1;
        search.minesBlock = c.minesBlock;
        search.Compute();
        EXPECT_EQ(search.GetSafeDistance(2, 0), 2) << c.name;
        // The third argument 0 asks for the first pass's cost without the second pass taking
        // precedence.
        EXPECT_EQ(search.GetDistance(6, 0, 0), c.beyond) << c.name;
        EXPECT_EQ(search.GetSafeDistance(6, 0), c.safeBeyond) << c.name;
        EXPECT_EQ(search.GetDistance(6, 0), c.safeBeyond >= 0 ? c.safeBeyond : c.beyond)
            << c.name;
    }
}

// The howitzer could hit column 5, three hexes from it, but the tank sees only two hexes and would
// not see the howitzer from there. The threat for a troop is thus bounded by both its own sight
// and the enemy's reach.
TEST_F(RouteSearchTest, UnderFogOfWarTheThreatReachesOnlyAsFarAsTheTroopSees)
{
    SetMapSize(9, 1);
    SetRule(RULE_INTERCEPT, 1);
    SetRule(RULE_RECON, 1);
    Game().ResetSightMaps();
    PlaceTroop(0, 0, kTank, 0, 0); // sees two hexes at most
    PlaceTroop(1, 0, kHowitzer, 8, 0); // reach 3
    // Sets the howitzer's hex as seen by BLUE in all layers. Without this the fog would leave the
    // enemy out of the marks and no hex would be threatened at all.
    for (int layer = 0; layer < KVWCSightMap::kLayers; ++layer) {
        Game().GetSightMap().SetSeen(0, 8, 0, layer);
    }
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 10;
    search.markTroops = 1;
    search.Compute();
    EXPECT_FALSE(search.IsUnderThreat(5, 0)) << "three hexes away: beyond the tank's sight";
    EXPECT_TRUE(search.IsUnderThreat(6, 0));

    // The troop marks are kept between searches: a troop of the same layer and target class
    // that sees farther, searched first, must not lend the tank its wider threat.
    const KVWCWeapon& tank = *Game().GetWeapon(kTank);
    int farSeer = 0;
    // Takes the first weapon in this id range that matches the tank in domain and target class but
    // sees at least three hexes. The match matters: only a troop so alike could have its threat
    // mistaken for the tank's.
    for (int id = 301; id <= 330 && farSeer == 0; ++id) {
        const KVWCWeapon* weapon = Game().GetWeapon(id);
        farSeer = weapon != nullptr && weapon->GetDomain() == tank.GetDomain() &&
                          weapon->GetTargetClass() == tank.GetTargetClass() &&
                          weapon->GetMaxTargetRating() >= 3
                      ? id
                      : 0;
    }
    ASSERT_NE(farSeer, 0) << "a ground weapon that sees three hexes";
    PlaceTroop(0, 1, farSeer, 1, 0);
    // The search ends with the lambda, which gives its maps back before the next call makes
    // another search.
    auto threatened = [](int troop) {
        KVWCRouteSearch next(0, troop); // takes the maps the search before it gave back
        next.movementPoints = 10;
        next.markTroops = 1;
        next.Compute();
        return next.IsUnderThreat(5, 0);
    };
    // Must run before the check of troop 0. It shows that the far-seeing troop does get column 5
    // as threatened, so there is a wider threat that could be carried over.
    EXPECT_TRUE(threatened(1));
    EXPECT_FALSE(threatened(0)) << "the tank's own sight again";
}

TEST_F(RouteSearchTest, TheTargetReachedFirstBoundsTheSecondPass)
{
    // The straight way to the target, 4 hexes east, is threatened; the safe detour through the
    // row above costs 5. The first pass lowers the limit to 4, and the second keeps it.
    PlaceTroop(0, 0, kTank, 0, 4);
    for (int column = 1; column <= 3; ++column) {
        // The marks cover columns 1 to 3 of the direct way and leave the target itself free, so
        // the safe way fails by its cost alone: (0, 3), (1, 3), (2, 3), (3, 3), (4, 4) is 5
        // against the limit of 4.
        Game().GetTerrainCell(column, 4).deployMark = 1 << LAYER_GROUND;
    }
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 20;
    search.markTroops = 1;
    search.secondPass = 1;
    search.targetColumn = 4;
    search.targetRow = 4;
    search.Compute();
    EXPECT_EQ(search.GetSafeDistance(4, 4), -1) << "the detour is dearer than the target";
    EXPECT_EQ(search.GetDistance(4, 4), 4) << "falls back to the first pass";
    std::vector<KVWCHexPos> path;
    ASSERT_TRUE(search.BuildPath(4, 4, path));
    EXPECT_EQ(path, (std::vector<KVWCHexPos>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(search.GetSafeDistance(0, 3), 1) << "the second pass ran";
    // This hex is the fifth on the row above, at cost 5, although no danger lies on the way to it.
    EXPECT_EQ(search.GetSafeDistance(4, 3), -1) << "beyond the lowered limit";
}

// The closable side is recorded on (2, 0) alone, so a step out of that hex reads it from the hex
// being left, and a step from (3, 0) has to look at the hex being entered.
TEST_F(RouteSearchTest, ClosedSidesAreCrossedInNeitherDirection)
{
    SetMapSize(5, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    // Directions count from west as 0, with east as 3. A closable side has two parts: this one
    // says that it can be closed, and bit 3 of closedSides says that it is closed at present.
    Game().GetTerrainCell(2, 0).SetDirectionNibble(3, SIDE_FIELD_CLOSABLE); // east side of (2, 0)
    EXPECT_EQ(Search(4).GetDistance(4, 0), 4) << "open while not closed";
    Game().GetOccupancyCell(2, 0).closedSides = 1 << 3;
    EXPECT_EQ(Search(4).GetDistance(2, 0), 2);
    EXPECT_EQ(Search(4).GetDistance(3, 0), -1) << "closed on the leaving side";
    // Turns the same map round: the tank now comes from the east end and meets the closed side
    // from (3, 0).
    Game().GetTroop(0, 0).column = 4;
    EXPECT_EQ(Search(4).GetDistance(3, 0), 1);
    EXPECT_EQ(Search(4).GetDistance(2, 0), -1) << "and on the entering side";
    std::vector<KVWCHexPos> path;
    EXPECT_FALSE(Search(4).BuildPath(2, 0, path));
}

// Searches hand their maps on when they end, so what an ended search reached must not turn up as
// an answer of the next one or of a second Compute on the same search.
TEST_F(RouteSearchTest, ASearchAfterAnotherSeesNoneOfItsHexes)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    {
        // The block ends this search before the narrow one is made. Six hexes to the corner lie
        // well within its 8 points, so the maps it gives back hold a cost at (0, 0).
        KVWCRouteSearch wide = Search(8);
        EXPECT_EQ(wide.GetDistance(0, 0), 6);
    }
    KVWCRouteSearch narrow = Search(1);
    EXPECT_EQ(narrow.GetDistance(0, 0), -1) << "maps taken over from the ended search";
    EXPECT_EQ(narrow.GetDistance(3, 4), 1);
    Game().GetTerrainCell(3, 4).terrain = TERRAIN_SEA;
    narrow.Compute();
    EXPECT_EQ(narrow.GetDistance(3, 4), -1) << "a new computation sees the change";
    // A cost of 0 means that the troop cannot enter the hex, not that entering is free. GetCost
    // also answers for hexes the search never came to, as (0, 0) shows on the next line.
    EXPECT_EQ(narrow.GetCost(3, 4), 0);
    EXPECT_EQ(narrow.GetCost(0, 0), 1) << "costs of untouched hexes";
    // The troop still stands at (4, 4), outside the new map, so even the origin has no distance
    // now.
    SetMapSize(3, 3);
    narrow.Compute();
    EXPECT_EQ(narrow.GetDistance(4, 4), -1) << "off the smaller map";
}

TEST_F(RouteSearchTest, HexesStayForgottenWhenTheComputationStampsComeRoundAgain)
{
    // The maps keep one stamp a hex and forget a computation's hexes by the next stamp; the
    // stamps are short, so they come round again within a game.
    PlaceTroop(0, 0, kTank, 4, 4);
    KVWCRouteSearch search = Search(8);
    ASSERT_EQ(search.GetDistance(0, 0), 6);
    // With no points left each computation reaches the origin alone. The corner is not touched
    // again and keeps the mark of the first search, which is what a returning stamp could bring
    // back to life.
    search.movementPoints = 0;
    // More rounds than the 65536 values of a 16-bit stamp, so such a stamp passes its starting
    // value at least once.
    for (int k = 0; k < 70000; ++k) {
        search.Compute();
        if (search.GetDistance(0, 0) != -1) {
            // Leaves the test at the first wrong answer instead of reporting it for the remaining
            // rounds.
            FAIL() << "computation " << k << " sees a hex of the first one";
        }
    }
    EXPECT_EQ(search.GetDistance(4, 4), 0);
}

TEST_F(RouteSearchTest, WithoutATargetTheOrderOfTheQueueDoesNotMatter)
{
    // A target that is never reached leaves the limit alone, so a search with one must find what
    // a search without one finds, whatever order the latter takes the hexes in.
    const int weapons[] = {kTank, kInfantry, kFighter, kHowitzer, kJammer};
    // A fixed seed gives the same sequence of draws in every run.
    std::mt19937 random(20240611);
    const auto draw = [&random](int n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 40; ++round) {
        SetMapSize(12 + draw(12), 12 + draw(12));
        const int width = Game().GetMapWidth();
        const int height = Game().GetMapHeight();
        const int terrains[] = {TERRAIN_PLAIN,     TERRAIN_FOREST, TERRAIN_HILLS,
                                TERRAIN_MOUNTAINS, TERRAIN_MARSH,  TERRAIN_PLAIN};
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
                // Clears the roads and deploy marks of the round before; the fields not drawn
                // below go back to their defaults.
                cell = KVWCTerrainCell{};
                cell.terrain = static_cast<uint8_t>(terrains[draw(6)]);
                cell.road = draw(5) == 0 ? 1 : 0;
                cell.deployMark = draw(12) == 0 ? 1 << LAYER_GROUND : 0;
            }
        }
        // Placed after the random fill, which would overwrite it. The corner has to stay closed to
        // the tank, or the bounded search would lower its limit and rightly find less.
        Game().GetTerrainCell(width - 1, height - 1) = KVWCTerrainCell{TERRAIN_HIGH_MOUNTAINS};
        SetRule(RULE_ZOC, draw(2));
        SetRule(RULE_INTERCEPT, draw(2));
        SetRule(RULE_STACK, draw(2));
        for (int i = 0; i < 4; ++i) {
            // Troop 0 is always a tank because the corner is closed to a tank, while the other
            // troops may be anything. Rows are drawn below height - 1, so nobody stands in the
            // last row, where the target lies.
            PlaceTroop(0, i, i == 0 ? kTank : weapons[draw(5)], draw(width), draw(height - 1));
            PlaceTroop(1, i, weapons[draw(5)], draw(width), draw(height - 1));
        }
        for (int second = 0; second <= 1; ++second) {
            KVWCRouteSearch free(0, 0);
            KVWCRouteSearch bounded(0, 0);
            for (KVWCRouteSearch* search : {&free, &bounded}) {
                // Draws a budget for both searches; the second draw is replaced below so that the
                // two differ in nothing but their target.
                search->movementPoints = 6 + draw(30);
                search->markTroops = 1;
                search->secondPass = static_cast<uint8_t>(second);
            }
            bounded.movementPoints = free.movementPoints;
            bounded.targetColumn = width - 1; // high mountains: a tank never gets there
            bounded.targetRow = height - 1;
            free.Compute();
            bounded.Compute();
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    // Both passes are compared on their own, since GetDistance without the third
                    // argument would hide a difference in the first pass behind the second.
                    ASSERT_EQ(free.GetDistance(column, row, 0), bounded.GetDistance(column, row, 0))
                        << "round " << round << " at " << column << ", " << row;
                    ASSERT_EQ(free.GetSafeDistance(column, row),
                              bounded.GetSafeDistance(column, row))
                        << "round " << round << " at " << column << ", " << row;
                }
            }
        }
    }
}

// In each round three waiting searches are linked for sharing and asked in a changing order; the
// second and third asked are then compared with searches that share nothing.
TEST_F(RouteSearchTest, SearchesThatShareWorkAnswerAsSearchesOfTheirOwn)
{
    // The computer's three searches of a troop share work: a careful one with the computer filter
    // and one without take each other's answers where the filter closed nothing the first one
    // touched, and a careful one takes the plain one's first pass where nothing on it is closed
    // or stops the troop. Whatever the order they are asked in, with RED's territory (closed to
    // BLUE's movement set) near or nowhere, enemies in reach or not, and whatever was done to the
    // first one's stoppable marks, each must answer hex for hex as a search computed alone.
    SetCamp(0, PARTICIPATION_COMPUTER).kind = 1; // moves in its own and unclaimed territory
    const int weapons[] = {kTank, kInfantry, kFighter, kHowitzer};
    std::mt19937 random(20270101);
    const auto draw = [&random](int n) { return static_cast<int>(random() % n); };
    struct Kind {
        bool careful;
        bool filter;
    };
    // Index 0 is careful with the filter, 1 careful without it, 2 plain. The sharing calls and the
    // table of orders refer to these positions.
    const Kind kinds[] = {{true, true}, {true, false}, {false, false}};
    int points = 0;
    // Takes the points by reference, so a search made later in a round, such as the one computed
    // alone, gets that round's budget and not the 0 from the declaration.
    auto make = [&points](const Kind& kind) {
        auto search = std::make_unique<KVWCRouteSearch>(0, 0);
        search->movementPoints = points;
        search->markTroops = kind.careful ? 1 : 0;
        search->secondPass = kind.careful ? 1 : 0;
        search->minesBlock = kind.careful ? 1 : 0;
        search->computerFilter = kind.filter ? 1 : 0;
        return search;
    };
    // All six orders of three searches; with 36 rounds each order comes up six times.
    const int orders[][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}};
    for (int round = 0; round < 36; ++round) {
        SetMapSize(20, 12);
        const int terrains[] = {TERRAIN_PLAIN, TERRAIN_FOREST, TERRAIN_HILLS, TERRAIN_PLAIN};
        // In every third round there is no RED land, so the whole map is BLUE's. Otherwise it
        // starts at a column from 4 to 17, either close to BLUE's troops in columns 0 to 5 or far
        // from them.
        const int redColumns = round % 3 == 0 ? 0 : 4 + draw(14); // RED's land from this column
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 20; ++column) {
                KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
                cell = KVWCTerrainCell{};
                cell.terrain = static_cast<uint8_t>(terrains[draw(4)]);
                cell.territory = redColumns != 0 && column >= redColumns ? 2 : 1;
                cell.deployMark = draw(20) == 0 ? 1 << LAYER_GROUND : 0;
            }
        }
        SetRule(RULE_ZOC, draw(2));
        SetRule(RULE_INTERCEPT, draw(2));
        for (int i = 0; i < 4; ++i) {
            PlaceTroop(0, i, i == 0 ? kTank : weapons[draw(4)], draw(6), draw(12));
            PlaceTroop(1, i, weapons[draw(4)], 8 + draw(12), draw(12));
        }
        points = 4 + draw(12);
        Game().GetAiMaps()->Update(0);
        std::unique_ptr<KVWCRouteSearch> group[3];
        for (int k = 0; k < 3; ++k) {
            group[k] = make(kinds[k]);
            // Careful searches also mark their stoppable hexes on the first query; the plain one
            // only computes.
            group[k]->ComputeOnFirstUse(kinds[k].careful);
        }
        // Links the searches while they still wait. Which one does the work and which takes it
        // over is settled later, by the order of the queries.
        KVWCRouteSearch::ShareWork(*group[0], *group[1]);
        KVWCRouteSearch::ShareWork(*group[0], *group[2]);
        const int* order = orders[round % 6];
        for (int k = 0; k < 3; ++k) {
            KVWCRouteSearch& search = *group[order[k]];
            // The answer is not needed: the query makes the waiting search compute now, in the
            // chosen order.
            search.GetDistance(0, 0);
            // Changes the stoppable marks of the search asked first, before the others take
            // anything from it. In rounds 1, 5, 9 and so on it loses the mark on its origin; in
            // rounds 3, 7, 11 and so on it is marked again with own hexes kept. Neither may show
            // in the others.
            if (k == 0 && round % 4 == 1) {
                search.ClearStoppable(search.GetOriginColumn(), search.GetOriginRow());
            } else if (k == 0 && round % 4 == 3) {
                search.MarkStoppable(true);
            }
        }
        // Starts at 1 because the search asked first may have had its marks changed above and
        // would rightly differ from one computed alone.
        for (int k = 1; k < 3; ++k) {
            const KVWCRouteSearch& shared = *group[order[k]];
            std::unique_ptr<KVWCRouteSearch> alone = make(kinds[order[k]]);
            alone->Compute();
            if (kinds[order[k]].careful) {
                // Does by hand what ComputeOnFirstUse(true) includes, so that the flags compared
                // below agree.
                alone->MarkStoppable(false);
            }
            for (int row = 0; row < 12; ++row) {
                for (int column = 0; column < 20; ++column) {
                    // Builds the message on failure only, as the assertion macros do not evaluate
                    // what is streamed into them when they pass. That matters for five checks on
                    // each of 240 hexes.
                    const auto where = [&] {
                        return ::testing::Message() << "round " << round << ", search "
                                                    << order[k] << " at " << column << ", "
                                                    << row;
                    };
                    ASSERT_EQ(shared.GetDistance(column, row), alone->GetDistance(column, row))
                        << where();
                    ASSERT_EQ(shared.GetDistance(column, row, 0),
                              alone->GetDistance(column, row, 0))
                        << where();
                    ASSERT_EQ(shared.GetSafeDistance(column, row),
                              alone->GetSafeDistance(column, row))
                        << where();
                    ASSERT_EQ(shared.GetFlags(column, row), alone->GetFlags(column, row))
                        << where();
                    ASSERT_EQ(shared.GetCost(column, row), alone->GetCost(column, row))
                        << where();
                }
            }
            std::vector<KVWCHexPos> path;
            std::vector<KVWCHexPos> alonePath;
            // The target may be out of reach; then both must return false and leave paths of the
            // same length.
            EXPECT_EQ(shared.BuildPath(5, 11, path), alone->BuildPath(5, 11, alonePath));
            EXPECT_EQ(path.size(), alonePath.size()) << "round " << round;
        }
    }
}

// Both deploy mark fields count as a threat for the layer whose bit is set. The threat is marked
// even though this search has no second pass to act on it.
TEST_F(RouteSearchTest, DeployMarksThreatenTheirLayer)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    Game().GetTerrainCell(2, 4).deployMark2 = 1 << LAYER_GROUND;
    Game().GetTerrainCell(3, 3).deployMark = 1 << LAYER_HIGH;
    const KVWCRouteSearch search = Search(3);
    EXPECT_TRUE(search.IsUnderThreat(2, 4));
    EXPECT_FALSE(search.IsUnderThreat(3, 3));
}

// The tank at (4, 5) touches the bridge hex from the south-east, a side its road does not have. It
// goes by (5, 4) and enters from the east, which makes the cost 2 instead of 1.
TEST_F(RouteSearchTest, BridgesAreEnteredAlongTheirRoad)
{
    PlaceTroop(0, 0, kTank, 4, 5);
    const int bridge = AddBuilding(TERRAIN_BRIDGE, 1, 4, 4);
    // Mask 9 is bits 0 and 3, the directions west and east.
    Game().GetBuilding(bridge).roadShape = 3; // side mask 9: west and east
    KVWCRouteSearch friendly = Search(3, false);
    EXPECT_EQ(friendly.GetDistance(4, 4), 2) << "not from the south-east, but from the east";

    // Stored owners are the camp's number plus one: 1 for BLUE's camp 0, 2 for RED's camp 1.
    Game().GetBuilding(bridge).owner = 2; // RED's
    EXPECT_EQ(Search(3, false).GetDistance(4, 4), -1) << "a hostile bridge";
    // Gives the bridge back to BLUE so that the next refusal comes from its destruction alone.
    Game().GetBuilding(bridge).owner = 1;
    Game().GetBuilding(bridge).destroyed = 1;
    EXPECT_EQ(Search(3, false).GetDistance(4, 4), -1) << "a destroyed bridge";

    AddWeaponTroop(0, 1, kInfantry, 4, 5);
    KVWCRouteSearch infantry(0, 1);
    infantry.movementPoints = 3;
    infantry.Compute();
    EXPECT_EQ(infantry.GetDistance(4, 4), 2)
        << "infantry cross even a destroyed bridge, on its road";
}

// The mine field is next to the tank and costs 1 like any plain hex until minesBlock closes it.
// The three searches differ in what is asked for and in who knows the mines, not in the field
// itself.
TEST_F(RouteSearchTest, KnownMinesBlockWhenAsked)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    KVWCTerrainCell& cell = Game().GetTerrainCell(5, 4);
    cell.mineKind = 1;
    cell.mineCount = 2;
    cell.minesKnown = 0x01;
    KVWCRouteSearch plain = Search(2);
    EXPECT_EQ(plain.GetDistance(5, 4), 1);
    EXPECT_FALSE(plain.IsKnownMineField(5, 4))
        << "mines are marked only for the second pass or the block";
    KVWCRouteSearch careful(0, 0);
    careful.movementPoints = 2;
    careful.minesBlock = 1;
    careful.Compute();
    EXPECT_TRUE(careful.IsKnownMineField(5, 4));
    EXPECT_EQ(careful.GetDistance(5, 4), -1);
    // The cell is a reference into the map, so the search made next sees the changed knowledge.
    cell.minesKnown = 0x02; // only RED knows them
    KVWCRouteSearch unaware(0, 0);
    unaware.movementPoints = 2;
    unaware.minesBlock = 1;
    unaware.Compute();
    EXPECT_EQ(unaware.GetDistance(5, 4), 1);
}

// Row 4 is a channel of sea between plains. The five points carry the search from (1, 4) to (6,
// 4), and the banks stay closed.
TEST_F(RouteSearchTest, RestrictedModeCrossesOnlyTheSea)
{
    FillTerrain(TERRAIN_PLAIN);
    for (int column = 0; column < 9; ++column) {
        Game().GetTerrainCell(column, 4).terrain = TERRAIN_SEA;
    }
    // Starts from a place rather than a troop: camp 0, column 1, row 4, then the movement set and
    // the layer that a troop would otherwise supply.
    KVWCRouteSearch water(0, 1, 4, MOVE_SEA_A, LAYER_SEA);
    water.mode = 1;
    water.movementPoints = 5;
    water.Compute();
    EXPECT_EQ(water.GetDistance(6, 4), 5);
    EXPECT_EQ(water.GetDistance(2, 3), -1) << "land costs 0 in this mode";
}

// Paths are traced back from the destination by falling cost, and the direction of the neighbour
// scan changes with each step, which settles ties between equally cheap ways.
TEST_F(RouteSearchTest, PathsPreferTheScanOrderAlternately)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    const KVWCRouteSearch search = Search(3);
    std::vector<KVWCHexPos> path;
    ASSERT_TRUE(search.BuildPath(6, 6, path));
    // Back from (6, 6): W and NW both cost 2; the first step back scans 0-5 and takes W (5, 6),
    // the next scans 5-0.
    EXPECT_EQ(path, (std::vector<KVWCHexPos>{{4, 5}, {5, 6}, {6, 6}}));
    // The path of the call before is still in the vector; a failed call empties it. An empty path
    // can thus mean unreached or already there, and only the return value tells the two apart.
    EXPECT_FALSE(search.BuildPath(8, 8, path)) << "unreached";
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(search.BuildPath(4, 4, path)) << "the origin itself";
    EXPECT_TRUE(path.empty());
}

TEST_F(RouteSearchTest, StoppableHexesByWhoStandsThere)
{
    SetRule(RULE_STACK, 0);
    // The last argument is a mask of allied camps, one bit a camp: bit 2 makes camp 2 BLUE's ally,
    // and the next line sets bit 0 for the other direction.
    SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1;
    SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    PlaceTroop(0, 0, kTank, 4, 4);
    PlaceTroop(0, 1, kTank, 3, 4); // own
    PlaceTroop(2, 0, kTank, 5, 4); // allied
    KVWCRouteSearch search = Search(3);
    // With true, hexes of own troops stay stoppable whether or not anyone there can take the tank
    // aboard; the ally's hex gains nothing from it.
    search.MarkStoppable(true);
    EXPECT_TRUE(search.IsStoppable(3, 4)) << "own hexes kept";
    EXPECT_FALSE(search.IsStoppable(5, 4)) << "an ally's hex with own hexes kept";
    EXPECT_TRUE(search.IsStoppable(4, 3));
    // A fresh search, so that no mark from the call with own hexes kept can carry over into the
    // strict answers.
    KVWCRouteSearch strict = Search(3);
    strict.MarkStoppable(false);
    EXPECT_FALSE(strict.IsStoppable(3, 4)) << "no carrier or building takes the tank there";
    strict.ClearStoppable(4, 3);
    EXPECT_FALSE(strict.IsStoppable(4, 3));
}

TEST_F(RouteSearchTest, OwnAndAlliedHexesAreStoppableWhereACarrierOrABuildingTakesTheTroop)
{
    // BLUE's infantry at (4, 4); another BLUE troop at (3, 4) and an allied tank at (5, 4).
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool keepOwnHexes;
        bool ownHex;
        bool alliedHex;
    };
    // A BLUE tank in a BLUE city, and the allied tank in a city of its own camp.
    const auto cities = [this](bool stowage) {
        SetRule(RULE_STOWAGE, stowage ? 1 : 0);
        AddBuilding(TERRAIN_MID_CITY, 1, 3, 4);
        AddBuilding(TERRAIN_MID_CITY, 3, 5, 4);
        PlaceTroop(0, 1, kTank, 3, 4);
    };
    const std::vector<Case> cases = {
        {"nobody takes it", [this] { PlaceTroop(0, 1, kTank, 3, 4); }, false,
         false, false},
        {"an APC there", [this] { PlaceTroop(0, 1, kApc, 3, 4); }, false, true,
         false},
        {"an APC aboard a carrier whose own bays do not fit",
         [this] {
             AddBuilding(TERRAIN_PORT, 1, 3, 4);
             PlaceTroop(0, 1, kHeliCarrier, 3, 4);
             AddWeaponTroop(0, 2, kApc, 3, 4);
             // Puts the APC, troop 2, aboard troop 1. The infantry finds room in the APC's bay
             // although the carrier around it takes aircraft only, so the look for a bay goes into
             // what is carried as well.
             Hold(0, 1, 0, 2);
         },
         false, true, false},
        {"an APC stationed in the building there",
         [this] {
             const int city = AddBuilding(TERRAIN_MID_CITY, 1, 3, 4);
             PlaceTroop(0, 1, kTank, 3, 4);
             AddWeaponTroop(0, 2, kApc, 3, 4);
             // The slot names the stored owner 1, BLUE, and troop 2, the APC. The tank standing on
             // the hex could not take the infantry itself.
             Game().GetBuilding(city).stationed[0] = KVWCStationedSlot{1, 2};
         },
         false, true, false},
        {"an APC there, own hexes kept anyway",
         [this] { PlaceTroop(0, 1, kApc, 3, 4); }, true, true, false},
        {"cities that stow it", [&cities] { cities(true); }, false, true, true},
        {"the cities without stowage", [&cities] { cities(false); }, false, false, false},
        {"the cities, with an enemy on the troop's own hex",
         [this, &cities] {
             cities(true);
             PlaceTroop(1, 0, kInfantry, 4, 4); // without stacking it takes the slot
         },
         false, false, false},
        {"the cities, own hexes kept", [&cities] { cities(true); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new game, since buildings, held troops and rules of the case
        // before would change who can take the infantry.
        TearDown();
        SetUp();
        SetRule(RULE_STACK, 0);
        SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
        PlaceTroop(0, 0, kInfantry, 4, 4);
        PlaceTroop(2, 0, kTank, 5, 4);
        c.setUp();
        KVWCRouteSearch search = Search(3);
        // An unreached hex is not stoppable whoever stands there, so without these two checks the
        // cases that expect false could pass for the wrong reason.
        ASSERT_GE(search.GetDistance(3, 4), 0);
        ASSERT_GE(search.GetDistance(5, 4), 0);
        search.MarkStoppable(c.keepOwnHexes);
        EXPECT_EQ(search.IsStoppable(3, 4), c.ownHex);
        EXPECT_EQ(search.IsStoppable(5, 4), c.alliedHex);
        EXPECT_TRUE(search.IsStoppable(4, 3)) << "a free hex";
    }
}

TEST_F(RouteSearchTest, RangeMarksForTheMapView)
{
    Game().ResetSightMaps();
    PlaceTroop(0, 0, kTank, 4, 4);
    PlaceTroop(1, 0, kTank, 6, 4);
    SetRule(RULE_INTERCEPT, 1);
    KVWCRouteSearch search = Search(2);
    Game().SetCellMark(0, 0, 1); // an old mark goes
    // Clears the whole map's marks, then sets bit 0 on hexes whose cost lies from 1 to 2, both
    // included. The two calls after it refine these marks, so it has to come first.
    search.MarkRange(1, 2);
    EXPECT_EQ(Game().GetMarkWord(0, 0), 0);
    EXPECT_EQ(Game().GetMarkWord(4, 4), 0) << "cost 0 is outside [1, 2]";
    EXPECT_EQ(Game().GetMarkWord(3, 4), 1);
    // Takes the mark off hexes where a troop stands; (5, 4), between the two tanks, is free and
    // keeps it.
    search.UnmarkOccupied();
    EXPECT_EQ(Game().GetMarkWord(5, 4) & 1, 1) << "free";
    // Replaces the mark instead of adding to it: (5, 4) goes from 1 to 2, not to 3. At (3, 4),
    // three hexes from the enemy tank, the mark remains 1.
    search.MarkThreat();
    EXPECT_EQ(Game().GetMarkWord(5, 4), 2) << "inside the enemy tank's reach";
    EXPECT_EQ(Game().GetMarkWord(3, 4), 1);
}

TEST(HexQueueTest, AFullRingGrowsAndKeepsItsOrder)
{
    KVWCHexQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    // Moves the front of the ring away from its start, so that the entries pushed next run past
    // the end and wrap round before the ring has to grow.
    for (int i = 0; i < 100; ++i) {
        queue.Push(i, 0);
        queue.Pop();
    }
    // More entries than the first ring holds, all pushed before any is taken out, so growing
    // cannot be avoided.
    const int n = KVWCHexQueue::kInitialSize + 5000;
    for (int i = 0; i < n; ++i) {
        // The row differs from the column, so an entry copied only in part while the ring grows
        // would show.
        queue.Push(i, i % 7);
    }
    for (int i = 0; i < n; ++i) {
        ASSERT_FALSE(queue.IsEmpty()) << i;
        ASSERT_EQ(queue.Front().column, i);
        ASSERT_EQ(queue.Front().row, i % 7);
        queue.Pop();
    }
    EXPECT_TRUE(queue.IsEmpty());
}
