// Scripted orders on a small plain map: a troop walks its path and stops at troops it may only
// pass, at mines, in zones of control and when intercepted; it pays fuel (doubled for a long
// move, a minimum for aircraft), aircraft without fuel are lost, pacts break at borders, and a
// computer troop that only moved attacks what it finds; with the history lines all of it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/route_search.h"
#include "game/sight_map.h"
#include "rules/command_codes.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

namespace {

using wgtest::GameTest;

constexpr int kTank = 301;
constexpr int kFighter = 101;
constexpr int kHelicopter = 201;
constexpr int kAaGun = 312;

/// A map of plain ground; BLUE (a person) and RED (the computer) at war, GREEN allied with BLUE.
class OrderTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(14, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON, 0b0100).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        for (int camp = 0; camp < 3; ++camp) {
            Game().GetCamp(camp).troopLimit = 50;
        }
        SetRule(RULE_STACK, 1);
        m_windows.Install();
        // The seed is fixed before the pool is filled, so that mines and battles draw the same
        // numbers on each run.
        std::srand(41);
        Game().GetRandomPool().Fill();
    }

    /// Selects troop (@p owner, @p index) for the order.
    void Select(int owner, int index)
    {
        Game().GetSelection().owner = owner;
        Game().GetSelection().index = index;
    }

    /// The hexes (first, row) ... (last, row).
    static std::vector<KVWCHexPos> Row(int first, int last, int row)
    {
        std::vector<KVWCHexPos> path;
        // Both ends are included and the row may run either way: Row(3, 5, 5) gives columns 3, 4,
        // 5 and Row(6, 2, 5) gives 6, 5, 4, 3, 2.
        for (int column = first; first <= last ? column <= last : column >= last;
             column += first <= last ? 1 : -1) {
            path.push_back(KVWCHexPos{column, row});
        }
        return path;
    }

    // The path leaves out the hex the troop stands on, and its last hex is also passed as the
    // target. It must not be empty, since back() needs an element; an order without a walk calls
    // ExecuteTroopCommand directly.
    void Move(const std::vector<KVWCHexPos>& path, int code = CMD_NONE, int32_t p1 = 0,
              int32_t p2 = 0, bool afterMove = false)
    {
        const KVWCHexPos& end = path.back();
        Game().ExecuteTroopCommand(path, end.column, end.row, code, p1, p2, afterMove);
    }

    /// Puts RED's troop 0 back on (@p column, @p row), unmoved and fuelled, for the next case.
    void PutBack(KVWCTroop& troop, int column, int row)
    {
        // The old slot is found through the troop's own column and row, so it has to be emptied
        // before those are overwritten. Clearing the flags drops the moved mark, and Stack then
        // enters the troop at its new place.
        Game().SetStackSlot(troop.column, troop.row, LAYER_GROUND, 0, 0);
        troop.column = static_cast<uint8_t>(column);
        troop.row = static_cast<uint8_t>(row);
        troop.flags = 0;
        troop.fuel = 500;
        Stack(1, 0);
    }

    KVWCHexPos At(int owner, int index) const
    {
        const KVWCTroop& troop = g_game->GetTroop(owner, index);
        return KVWCHexPos{troop.column, troop.row};
    }

    // The grade of the troop's current pack is the move cost above which fuel is paid twice; the
    // minimum for aircraft is a share of the same number.
    int Threshold(int owner, int index) const
    {
        const KVWCTroop& troop = g_game->GetTroop(owner, index);
        return troop.GetWeapon()->packs[troop.pack].grade;
    }

    // The codes come in the order they were recorded. Tests compare the whole list, so an
    // unexpected extra line fails them as well.
    std::vector<int> HistoryCodes() const
    {
        std::vector<int> codes;
        for (int i = 0; i < g_game->GetHistoryCount(); ++i) {
            codes.push_back(g_game->GetHistoryEntry(i).code);
        }
        return codes;
    }

    wgtest::FakeWindows m_windows;
};

TEST_F(OrderTest, ATroopWalksItsPathAndPaysForIt)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 2, 5);
    const int fuel = tank.fuel;
    Select(0, 0);
    Move(Row(3, 5, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{5, 5}));
    EXPECT_TRUE(Game().IsSlotTroop(5, 5, LAYER_GROUND, 0, 0));
    // Entering the new hex is not enough: a slot left filled at the start would show the troop in
    // two places.
    EXPECT_FALSE(Game().IsStackSlotUsed(2, 5, LAYER_GROUND)) << "the old hex is left";
    EXPECT_EQ(tank.fuel, fuel - 3) << "three plain hexes";
    EXPECT_NE(tank.flags & TROOP_FLAG_MOVED, 0);
    EXPECT_TRUE(HistoryCodes().empty());
}

TEST_F(OrderTest, AnOccupiedHexCanBeCrossedButNotStoppedOn)
{
    PlaceTroop(0, 0, kTank, 2, 5);
    PlaceTroop(2, 0, kTank, 4, 5); // an ally
    PlaceTroop(0, 1, kTank, 6, 5);
    Select(0, 0);
    // The ally stands in the middle of the path at column 4, and the last hex, column 5, is free.
    Move(Row(3, 5, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{5, 5})) << "through the ally's hex";
    Select(0, 0);
    // The path is a single hex held by another BLUE troop, so there is no free hex on the way to
    // stop at. The troop stays, and neither slot changes hands.
    Move(Row(6, 6, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{5, 5})) << "the hex ahead is taken: it stays";
    EXPECT_TRUE(Game().IsSlotTroop(5, 5, LAYER_GROUND, 0, 0));
    EXPECT_TRUE(Game().IsSlotTroop(6, 5, LAYER_GROUND, 0, 1));
}

TEST_F(OrderTest, AMineStopsTheTroopAndHitsIt)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 2, 5);
    KVWCTerrainCell& cell = Game().GetTerrainCell(4, 5);
    cell.mineKind = 1;
    cell.mineCount = 2;
    const int strength = tank.SumMemberValues();
    const int members = tank.CountMembers();
    // The losses are written to the latest turn record, so one must exist before the order runs.
    Game().GetTurnStats().push_back(KVWCTurnStats{});
    Select(0, 0);
    Move(Row(3, 7, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{4, 5}));
    EXPECT_LT(tank.SumMemberValues(), strength);
    const KVWCTurnStats& stats = Game().GetTurnStats().back();
    // Losses count members that are gone altogether; a member that is only weakened shows in the
    // value lost below, not here.
    EXPECT_EQ(stats.values[0][TURN_STAT_LOSSES], members - tank.CountMembers());
    const KVWCWeapon& weapon = *tank.GetWeapon();
    // The value goes by strength points. With 10 members and 20 points lost, it is 10 * price * 20
    // / 10, or 20 times the price. The division comes last, as whole numbers would otherwise lose
    // the remainder early.
    EXPECT_EQ(stats.values[0][TURN_STAT_VALUE_LOST],
              weapon.members * weapon.price * (strength - tank.SumMemberValues()) / 10)
        << "a mine's losses count";
    for (int camp = 0; camp < kCampCount; ++camp) {
        EXPECT_EQ(stats.values[camp][TURN_STAT_KILLS], 0) << "nobody's kill";
    }
    EXPECT_EQ(HistoryCodes(), (std::vector<int>{HIST_LAND_MINE_HIT}));
    EXPECT_EQ(cell.mineCount, 1);
    EXPECT_EQ(cell.minesKnown, 0x01);
    EXPECT_EQ(m_windows.CountPopups(15), 1) << "BLUE is a person";
}

TEST_F(OrderTest, AMineOnAnOccupiedHexLeavesTheTroopBeforeIt)
{
    PlaceTroop(0, 0, kTank, 2, 5);
    PlaceTroop(2, 0, kTank, 4, 5);
    // The mined hex is also the ally's, so the mover sets off the charge there but cannot stay. It
    // ends on (3, 5), the last free hex before it.
    Game().GetTerrainCell(4, 5).mineKind = 1;
    Game().GetTerrainCell(4, 5).mineCount = 1;
    Select(0, 0);
    Move(Row(3, 7, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{3, 5}));
    EXPECT_EQ(Game().GetTerrainCell(4, 5).mineKind, 0) << "the last charge went off";
}

TEST_F(OrderTest, AZoneOfControlEndsTheMove)
{
    SetRule(RULE_ZOC, 1);
    PlaceTroop(0, 0, kTank, 2, 5);
    const KVWCHexPos enemy = Game().GetNeighbour(5, 5, 4);
    // The enemy must touch (5, 5) but not (4, 5). Were it beside both, the move would already end
    // one hex earlier and the expected stop would be wrong.
    ASSERT_GT(HexDistance(4, 5, enemy.column, enemy.row), 1);
    PlaceTroop(1, 0, kTank, enemy.column, enemy.row);
    Select(0, 0);
    Move(Row(3, 8, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{5, 5}));
    // The same enemy is still in place, so going on from column 5 to column 8 depends on the rule
    // alone.
    SetRule(RULE_ZOC, 0);
    Select(0, 0);
    Move(Row(6, 8, 5));
    EXPECT_EQ(At(0, 0), (KVWCHexPos{8, 5})) << "without the rule";
}

TEST_F(OrderTest, FuelDoublesForLongMovesAndAircraftPayAMinimum)
{
    AddBuilding(TERRAIN_AIRPORT, 1, 9, 2);
    struct Case {
        const char* name;
        int weapon;
        int column;
        int row;
        int costShare; // the move cost as a share of the threshold: 1/2, or the threshold + 1
        int minFuel;
        int paid; // in halves and quarters of the threshold, or -1: the cost doubled
    } cases[] = {
        {"a short move", kTank, 5, 5, 2, 0, 0},
        {"a long move is paid twice", kTank, 5, 5, 0, 0, -1},
        {"an aircraft pays half its move", kFighter, 5, 5, 8, 0, 2},
        {"a quarter under the minimum-fuel rule", kFighter, 5, 5, 8, 1, 4},
        {"nothing extra in its airport", kFighter, 9, 2, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SetRule(RULE_MIN_FUEL, c.minFuel);
        KVWCTroop& troop = PlaceTroop(0, 0, c.weapon, c.column, c.row);
        troop.fuel = 500;
        const int threshold = Threshold(0, 0);
        // The cost is built from the threshold, so the cases hold whatever the weapon's data say.
        // A share of 0 stands for the smallest cost that counts as a long move, the threshold plus
        // one.
        const int cost = c.costShare == 0 ? threshold + 1 : threshold / c.costShare;
        Select(0, 0);
        // The order is finished directly, with the same hex as start and end and the cost given by
        // hand, so that only the payment is tested and not the walk.
        Game().FinishTroopOrder(c.column, c.row, c.column, c.row, CMD_NONE, 0, 0, cost);
        // Take a threshold of 40. The tank pays 20 for a cost of 20, but 82 for a cost of 41. The
        // fighter's cost is 5: it pays 20, half the threshold, then 10 under the minimum-fuel
        // rule, and just the 5 in its airport.
        const int expected = c.paid == -1  ? 2 * cost
                             : c.paid == 0 ? cost
                                           : std::max(cost, threshold / c.paid);
        EXPECT_EQ(troop.fuel, 500 - expected) << c.name;
        // The next case puts troop 0 down again, perhaps in another layer, so its present slot is
        // emptied first.
        Game().SetStackSlot(c.column, c.row, Game().GetTroopLayer(0, 0), 0, 0);
    }
}

TEST_F(OrderTest, AnAircraftOutOfFuelCrashesAndATankOnlyRunsDry)
{
    KVWCTroop& fighter = PlaceTroop(0, 0, kFighter, 2, 2);
    fighter.fuel = 3;
    Select(0, 0);
    Move(Row(3, 4, 2));
    EXPECT_FALSE(fighter.IsUsed());
    // The crashed fighter may be left neither at its destination nor at its start.
    EXPECT_FALSE(Game().IsStackSlotUsed(4, 2, LAYER_HIGH));
    EXPECT_FALSE(Game().IsStackSlotUsed(2, 2, LAYER_HIGH));
    EXPECT_EQ(HistoryCodes(), (std::vector<int>{HIST_CRASH}));
    EXPECT_EQ(m_windows.CountPopups(0), 1);

    KVWCTroop& tank = PlaceTroop(0, 1, kTank, 2, 7);
    // Two plain hexes cost exactly these two units. The tank reaches its goal with nothing left,
    // which is enough for the empty-fuel line, and unlike the fighter it stays in the game.
    tank.fuel = 2;
    Select(0, 1);
    Move(Row(3, 4, 7));
    EXPECT_TRUE(tank.IsUsed());
    EXPECT_EQ(tank.fuel, 0);
    EXPECT_EQ(At(0, 1), (KVWCHexPos{4, 7}));
    EXPECT_EQ(HistoryCodes(), (std::vector<int>{HIST_CRASH, HIST_FUEL_EMPTY}));
}

TEST_F(OrderTest, InterceptionOnlyUnderItsRule)
{
    SetRule(RULE_RECON, 0);
    KVWCTroop& helicopter = PlaceTroop(0, 0, kHelicopter, 2, 5);
    PlaceTroop(1, 0, kAaGun, 5, 4);
    // The coverage is worked out from the troops on the map, so it is brought up to date once the
    // gun has been placed.
    Game().UpdateAttackCoverage();
    const int strength = helicopter.SumMemberValues();
    Select(0, 0);
    Move(Row(3, 7, 5));
    EXPECT_EQ(helicopter.SumMemberValues(), strength) << "no interception without the rule";
    EXPECT_EQ(At(0, 0), (KVWCHexPos{7, 5}));

    SetRule(RULE_INTERCEPT, 1);
    // The list of interceptors starts empty for the second flight, which passes the same gun on
    // the way back.
    Game().ClearInterceptors();
    Game().UpdateAttackCoverage();
    Select(0, 0);
    Move(Row(6, 2, 5));
    EXPECT_TRUE(Game().HasIntercepted(1, 0));
    EXPECT_NE(helicopter.SumMemberValues(), strength);
    EXPECT_FALSE(HistoryCodes().empty());
    // Only the first line is checked, since the battle may be followed by others.
    EXPECT_EQ(HistoryCodes().front(), HIST_BATTLE);
}

TEST_F(OrderTest, EnteringAPactPartnersLandBreaksThePact)
{
    Game().GetCamp(0).pactMask = 0b0010;
    Game().GetCamp(1).pactMask = 0b0001;
    // The territory byte is the camp plus one, so columns 0 to 4 are BLUE's and the rest RED's.
    // The path from column 3 to column 6 crosses over between 4 and 5.
    for (int column = 0; column < 14; ++column) {
        Game().GetTerrainCell(column, 5).territory = column < 5 ? 1 : 2; // BLUE's, then RED's
    }
    Game().GetTerrainCell(5, 5).SetDirectionNibble(0, SIDE_FIELD_BORDER);
    PlaceTroop(0, 0, kTank, 2, 5);
    Select(0, 0);
    Move(Row(3, 6, 5));
    // The pact must be gone in both directions, though one popup reports it.
    EXPECT_FALSE(Game().IsCampNeutralTo(0, 1));
    EXPECT_FALSE(Game().IsCampNeutralTo(1, 0));
    EXPECT_EQ(m_windows.CountPopups(13), 1);
}

TEST_F(OrderTest, AComputerTroopThatOnlyMovedAttacks)
{
    SetRule(RULE_RECON, 0);
    PlaceTroop(0, 0, kTank, 8, 5);
    PlaceTroop(1, 0, kTank, 3, 5);
    // RED outnumbers BLUE two to one, so the computer accepts an exchange down to -2 units: the
    // tank's gun usable after a move loses more than it destroys.
    PlaceTroop(1, 1, kTank, 0, 0);
    Select(1, 0);
    // The last argument allows a follow-up after a plain move. The order itself is CMD_NONE, so
    // the CMD_ATTACK found afterwards was chosen by the computer from column 7, beside BLUE's
    // tank.
    Move(Row(4, 7, 5), CMD_NONE, 0, 0, true);
    EXPECT_EQ(At(1, 0), (KVWCHexPos{7, 5}));
    EXPECT_EQ(Game().GetOrderState().lastCode, CMD_ATTACK);
    ASSERT_EQ(HistoryCodes(), (std::vector<int>{HIST_BATTLE}));
    EXPECT_EQ(Game().GetHistoryEntry(0).camp0, 1) << "RED attacked";
    EXPECT_EQ(Game().GetHistoryEntry(0).camp1, 0) << "BLUE's tank";
}

TEST_F(OrderTest, APersonsTroopThatOnlyMovedDoesNotAttack)
{
    SetRule(RULE_RECON, 0);
    PlaceTroop(1, 0, kTank, 8, 5);
    PlaceTroop(0, 0, kTank, 3, 5);
    Select(0, 0);
    // This is the same walk and the same flag with the sides exchanged. BLUE is a person, so no
    // battle may follow although an enemy stands next to the goal.
    Move(Row(4, 7, 5), CMD_NONE, 0, 0, true);
    EXPECT_TRUE(HistoryCodes().empty());
}

// ---- The computer player's moves and the move's display -------------------------------------

TEST_F(OrderTest, TheComputersMoveGoesAsFarAsItsMovePoints)
{
    KVWCTroop& tank = PlaceTroop(1, 0, kTank, 1, 5);
    const int points = tank.GetMovePoints();
    const int half = tank.GetHalfMovePoints();
    // The expected column must still be on the map, which is 14 hexes wide, so that the move
    // points set the limit and not the edge.
    ASSERT_LT(1 + points, 14);
    struct Case {
        const char* name;
        int mode;
        bool halfPoints;
        int targetColumn;
        int expectedColumn;
    } cases[] = {
        {"all its move points", 0, false, 13, 1 + points},
        {"half of them", 0, true, 13, 1 + half},
        {"a target in reach", 0, false, 3, 3},
        {"mode 2 stops beside the target", 2, false, 3, 2},
    };
    for (const Case& c : cases) {
        // The tank goes back before the search is made, because the routes are computed from where
        // it stands.
        PutBack(tank, 1, 5);
        KVWCRouteSearch search(1, 0);
        // The search reaches far beyond one move on purpose. The limit being tested is the one
        // MoveAlongRoute applies, with all or half of the move points.
        search.movementPoints = 100;
        search.Compute();
        Game().BeginMoveState(1, 0, search);
        Game().computerMove.mode = c.mode;
        // A position off the map means that no hex is set as a stop.
        Game().computerMove.stopHex = KVWCHexPos{-1, -1};
        Game().MoveAlongRoute(c.targetColumn, 5, CMD_NONE, 0, 0, c.halfPoints);
        EXPECT_EQ(At(1, 0), (KVWCHexPos{c.expectedColumn, 5})) << c.name;
        EXPECT_TRUE(Game().IsSlotTroop(c.expectedColumn, 5, LAYER_GROUND, 1, 0)) << c.name;
    }
    Game().computerMove.mode = 0;
}

TEST_F(OrderTest, TheComputersMoveTakesTheWayThatGetsItThereWithinItsMovePoints)
{
    // The straight way east is threatened at columns 2-3: the danger-avoiding pass reaches the
    // hexes beyond only by a detour dearer than the move points. The move goes the plain way,
    // by the plain way's costs, whether or not the goal itself is threatened.
    KVWCTroop& tank = PlaceTroop(1, 0, kTank, 1, 5);
    const int points = tank.GetMovePoints();
    const int goal = 1 + points;
    // The threatened block covers rows 2 to 8 of a map with rows 0 to 9, so a way around it
    // exists, but only along the upper or lower edge.
    for (int row = 2; row <= 8; ++row) {
        for (int column = 2; column <= 3; ++column) {
            Game().GetTerrainCell(column, row).deployMark = 1 << LAYER_GROUND;
        }
    }
    for (bool threatenedGoal : {true, false}) {
        PutBack(tank, 1, 5);
        // The goal lies outside the block, so its own mark is set or removed here for each of the
        // two runs.
        Game().GetTerrainCell(goal, 5).deployMark = threatenedGoal ? 1 << LAYER_GROUND : 0;
        KVWCRouteSearch search(1, 0);
        search.movementPoints = 100;
        search.markTroops = 1;
        search.secondPass = 1;
        search.Compute();
        // This makes sure the trap is real. The hex before the goal is five plain steps away,
        // within the move points, yet the danger-avoiding distance to it is greater than all of
        // them.
        ASSERT_GT(search.GetDistance(goal - 1, 5), points) << "the detour's cost";
        std::vector<KVWCHexPos> path;
        std::vector<int> costs;
        ASSERT_TRUE(search.BuildPath(goal, 5, path, points, &costs));
        // The costs are running totals along the straight way, one for each plain hex. The sixth
        // just uses up the move points; the detour's dearer figures must not appear.
        EXPECT_EQ(costs, (std::vector<int>{1, 2, 3, 4, 5, 6})) << threatenedGoal;

        Game().BeginMoveState(1, 0, search);
        Game().computerMove.mode = 0;
        Game().computerMove.stopHex = KVWCHexPos{-1, -1};
        Game().MoveAlongRoute(goal, 5, CMD_NONE, 0, 0, false);
        EXPECT_EQ(At(1, 0), (KVWCHexPos{goal, 5})) << threatenedGoal;
    }
    Game().computerMove.mode = 0;
}

/// Notes which hexes the map window was asked to draw while they carried the moving mark.
class MoveDisplay : public wgtest::FakeWindows {
public:
    std::vector<KVWCHexPos> marked;
    bool RedrawHexNow(int column, int row) override
    {
        // The mark is read at the moment of drawing, so a redraw of a hex that no longer carries
        // it is not noted.
        if ((g_game->GetMarkWord(column, row) & 32) != 0) {
            marked.push_back(KVWCHexPos{column, row});
        }
        return true;
    }
};

TEST_F(OrderTest, TheMoveIsShownStepByStepThinnedByTheSetting)
{
    MoveDisplay display;
    display.Install();
    PlaceTroop(0, 0, kTank, 1, 5);
    Select(0, 0);
    // Unlike the paths given to Move, this one begins with the hex the troop stands on; that hex
    // is not among the expected ones.
    const std::vector<KVWCHexPos> path = Row(1, 7, 5);
    struct Case {
        int setting;
        std::vector<KVWCHexPos> shown; // after the starting hex
    } cases[] = {
        {0, Row(2, 7, 5)},
        {1, {{3, 5}, {5, 5}, {7, 5}}},
        {2, {{7, 5}}},
    };
    for (const Case& c : cases) {
        Game().settings.troopMoveAnim = c.setting;
        Game().GetRepaintGrid().ClearAll();
        display.marked.clear();
        Game().AnimateVisibleMove(path, 0, CMD_NONE);
        EXPECT_EQ(display.marked, c.shown) << c.setting;
        EXPECT_EQ(Game().GetMarkWord(7, 5) & 32, 0) << "the last mark is taken off";
    }
    // The display is a local object, so the game must be given the fixture's windows again before
    // it goes out of scope.
    Game().SetWindowRequests(&m_windows);
}

} // namespace

TEST_F(OrderTest, AnOrderThatDecidesACampEndsItAndTheGame)
{
    constexpr int kInfantry = 320;
    // The two endings are kept apart. In the first case RED still has its tank but loses its
    // capital; in the second it still has the capital but no troop. The status codes and result
    // bytes differ accordingly.
    const struct Case {
        const char* name;
        int actor;        ///< the acting camp, whose troop 0 gets the order
        int code;
        int loser;        ///< the camp that is out afterwards
        int loserStatus;
        int result;       ///< the progress record's result byte: how the game ended
    } cases[] = {
        {"BLUE takes RED's only capital", 0, CMD_CAPTURE, 1, 111, 1},
        {"RED disbands its last troop", 1, CMD_DISBAND, 1, 112, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The owner is given as the camp plus one, so 2 is RED.
        AddBuilding(TERRAIN_CAPITAL, 2, 6, 5); // RED's
        Game().GetProgress().RecordInitialCampMasks();
        PlaceTroop(0, 0, kInfantry, 5, 5);
        PlaceTroop(1, 0, kTank, 9, 2);
        Game().GetCamp(1).unitsProduced = 10;
        Game().GetProgress().actingCamp = static_cast<uint16_t>(c.actor);
        Game().SelectTroop(c.actor, 0, false);
        if (c.code == CMD_CAPTURE) {
            Move({KVWCHexPos{6, 5}}, CMD_CAPTURE);
        } else {
            // Disbanding needs no walk, so the path is empty and the target is the tank's own hex.
            Game().ExecuteTroopCommand({}, 9, 2, c.code, 0, 0, false);
        }
        EXPECT_FALSE(Game().IsGameOver()) << "decided when the command ends";
        // Carrying out the order does not judge the game. The camps are checked, and the result is
        // written, only when the command is finished.
        Game().FinishCommand(0);
        EXPECT_EQ(Game().GetCamp(c.loser).status, c.loserStatus);
        EXPECT_EQ(Game().GetCamp(c.loser).inPlay, 2);
        EXPECT_EQ(Game().GetCamp(0).status, 1) << "BLUE and its ally GREEN are left";
        // GREEN is given neither troops nor buildings here, and it still keeps its status.
        EXPECT_EQ(Game().GetCamp(2).status, 1);
        EXPECT_EQ(Game().GetProgress().resultByte, c.result);
        EXPECT_TRUE(Game().IsGameOver());
        TearDown();
    }
}
