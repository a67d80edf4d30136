// The think actions on small plain maps (every hex costs 1): which codes have a class, how a kept
// think target is continued or dropped, and where the Perform of a code sends its troop. Each
// action gets the searches the think engine would build.
#include "ai/think_actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/area_map.h"
#include "ai/think_claim_index.h"
#include "ai/think_pacing.h"
#include "ai/think_target.h"
#include "data/terrain.h"
#include "game/history.h"
#include "game/shared_queries.h"
#include "rules/route_search.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;
using wgtest::ThinkActionFixture;

namespace {

// Weapon ids as GetWeapon, PlaceTroop and Produce take them. They index the game's weapon data, so
// a test that needs a property of a weapon, such as its member count or its stock, asserts it
// first instead of relying on the id.
constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kApc = 305;
constexpr int kFighter = 102; // six members

// Adds map helpers to the fixture. The tests call Test1 to judge a target already recorded on a
// troop and Test2 to choose a new one, while Run also carries the choice out. Test1 and Test2 are
// mostly called on Make's result, because Make refreshes the AI maps and the searches first; a few
// tests construct an action directly where no search is needed.
class ThinkActionTest : public ThinkActionFixture {
protected:
    /// An own airport at (7, 5) filled with stored troops of @p weapon, one with room at (11, 5).
    void AddFullAirportAndOneWithRoom(int weapon)
    {
        // The owner argument of AddBuilding is the camp plus one: 1 is camp 0, 2 is camp 1 and 0
        // is nobody. Passing a bare camp number would give the building to the wrong side.
        const int nearAirport = AddBuilding(TERRAIN_AIRPORT, 1, 7, 5);
        AddBuilding(TERRAIN_AIRPORT, 1, 11, 5);
        // Ends when the airport has no slot left, so it relies on Produce storing each troop
        // inside. The stored troops take the first indices of camp 0, and a test that calls this
        // must read its own troop's index from GetTroopCount afterwards.
        while (Game().GetBuilding(nearAirport).HasFreeSlot()) {
            Produce(0, weapon, 7, 5, true);
        }
    }

    /// Roads over columns 2-9, rows 3-7 (where mines may lie).
    void PaveMineableGround()
    {
        // The fixture's map is plain all over, so a test with mines paves first: LayKnownMineField
        // writes the cell without looking at the ground under it.
        for (int column = 2; column <= 9; ++column) {
            for (int row = 3; row <= 7; ++row) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_ROAD;
            }
        }
    }

    /// A land mine field at the hex that camp 0 knows of.
    void LayKnownMineField(int column, int row)
    {
        // The field is written straight into the cell, with no laying troop and no stock used up.
        // Kind and count make the field; minesKnown must be set too, because the engineer codes
        // choose among fields the camp knows.
        KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
        cell.mineKind = 1;
        cell.mineCount = 2;
        cell.minesKnown = 1;
    }
};

} // namespace

// Walks the whole range of codes, so a new code or a dropped class shows here. The arguments of
// CreateThinkAction are the code, the camp, the troop and the camp's stance.
TEST_F(ThinkActionTest, EveryCodeHasAClassButCode36)
{
    // Each action below is made for troop (0, 0), so that troop has to exist before the loop.
    PlaceTroop(0, 0, kInfantry, 2, 2);
    for (int code = 1; code <= 54; ++code) {
        if (code != 36) {
            EXPECT_NE(CreateThinkAction(code, 0, 0, 0), nullptr) << code;
        }
    }
    // The values just outside the range on both sides, the gap inside it and a negative code must
    // give null, which callers such as the fixture's Make test before using the action.
    for (int code : {0, 36, 55, -1}) {
        EXPECT_EQ(CreateThinkAction(code, 0, 0, 0), nullptr) << code;
    }
}

// The two distance checks work together: exactly one step from (5, 5), and more than one hex from
// the tank at (7, 5). The neighbour (6, 5) meets the first but is 1 from the tank, so a step
// toward the enemy fails.
TEST_F(ThinkActionTest, StepAsideGoesToANeighbourAwayFromEnemies)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 5, 5);
    troop.fuel = 10;
    PlaceTroop(1, 0, kTank, 7, 5); // (6, 5) and its neighbours border it
    EXPECT_TRUE(Run(44, 0)) << "the troop moved: finished";
    EXPECT_EQ(HexDistance(troop.column, troop.row, 5, 5), 1);
    EXPECT_GT(HexDistance(troop.column, troop.row, 7, 5), 1);
}

// Choosing a partner writes the think target and leaves the troop unfinished, so Run answers false
// even though code 5 did its work. Check the record, not the return value, to see whether a
// partner was found.
TEST_F(ThinkActionTest, HoldInfantryKeepsThePartnerAndNeverMoves)
{
    KVWCTroop& carrier = PlaceTroop(0, 0, kApc, 4, 4);
    carrier.fuel = 20;
    PlaceTroop(0, 1, kInfantry, 9, 4);
    ASSERT_TRUE(carrier.CanCarry(0, 1));
    EXPECT_FALSE(Run(5, 0));
    EXPECT_EQ(GetThinkTargetKind(carrier), THINK_KIND_CARRY_INFANTRY);
    // A troop is recorded by its plain index, here 1. Buildings are recorded as index plus one, as
    // in the capture test below, so the two kinds of record must not be read alike.
    EXPECT_EQ(GetThinkTargetField(carrier, THINK_TARGET_INDEX), 1);
    EXPECT_EQ(carrier.column, 4) << "code 5 only chooses";
    // Frees the partner's record behind the carrier's back. The second Run finds a kept target
    // that names a free slot, and with no other infantry on the map there is nothing to choose
    // instead, so the kind ends at 0.
    Game().GetTroop(0, 1).SetState(TROOP_STATE_FREE); // the partner is gone: the record goes
    Run(5, 0);
    EXPECT_EQ(GetThinkTargetKind(carrier), 0);
}

// One Run covers choice, move and capture, since the city lies one hex away and the troop has at
// least one move point. The record is still there afterwards; it is dropped at the next Test1,
// when the owner is seen to be the troop's own camp.
TEST_F(ThinkActionTest, CaptureTakesTheMostValuableBuildingInReach)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 4, 5);
    troop.fuel = 20;
    const int points = troop.GetMovePoints();
    ASSERT_GE(points, 1);
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 5, 5); // one step away
    Run(12, 0);
    EXPECT_EQ(GetThinkTargetKind(troop), 11);
    // Building indices are stored plus one, which leaves 0 free to mean no building. Take one off
    // before handing the value to GetBuilding.
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_INDEX), city + 1);
    EXPECT_EQ(troop.column, 5) << "moved onto it with the capture";
    EXPECT_EQ(Game().GetBuilding(city).owner, 1) << "taken";
    // Made without searches, because judging this kept target needs only the building's owner. The
    // owner is now 1, that is camp 0 itself, so Test1 refuses and clears the record.
    KVWCThinkActionCapture again(0, 0, 0);
    EXPECT_FALSE(again.Test1());
    EXPECT_EQ(GetThinkTargetKind(troop), 0) << "an own building is no target any more";
}

// The age of a choice is the current turn minus the turn kept in the extra field. Chosen in turn
// 3, it holds at age 0 and is dropped in turn 7 at age 4 for stance 0, while stance 2 still keeps
// it at that same age.
TEST_F(ThinkActionTest, ATimedBuildingIsChasedForFourTurnsByAnAttackingCamp)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 4, 5);
    troop.fuel = 0; // it does not get anywhere
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 12, 5);
    Game().GetProgress().turn = 3;
    // The arguments after the troop are kind, column, row, index, extra and extra2. The first 12
    // is the kind and the second the column of the city; the 3 is the turn in which the choice was
    // made.
    SetThinkTarget(troop, 12, 12, 5, city + 1, 3, 0);
    KVWCThinkActionTimedBuilding action(0, 0, 0);
    EXPECT_TRUE(action.Test1()) << "turn 3 of a choice made in turn 3";
    Game().GetProgress().turn = 7;
    EXPECT_FALSE(action.Test1()) << "4 turns later";
    EXPECT_EQ(GetThinkTargetKind(troop), 0) << "dropped";
    // The refused Test1 has cleared the record, so it is written again; otherwise the second
    // action would be refused for want of a target and not tell the two stances apart.
    SetThinkTarget(troop, 12, 12, 5, city + 1, 3, 0);
    KVWCThinkActionTimedBuilding balanced(0, 0, 2);
    EXPECT_TRUE(balanced.Test1()) << "a balanced camp keeps it for 8 turns";
}

// The extra2 field is the waiting counter, and Test1 itself raises it. Calling Test1 therefore
// changes state: a second call in the same turn would use up one turn of waiting.
TEST_F(ThinkActionTest, ThePointBesideAnEnemyBuildingIsHeldForThreeTurns)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 6, 5);
    const int city = AddBuilding(TERRAIN_MID_CITY, 2, 8, 5);
    // The waiting point is packed into the extra field, column in the low byte and row in the high
    // one: 6 | (5 << 8) is 1286. It equals the troop's own hex, so the troop counts as having
    // arrived and the waiting starts.
    SetThinkTarget(troop, 33, 6, 5, city + 1, 6 | (5 << 8), 0);
    KVWCThinkActionGoToTerritory action(0, 0, 0);
    // Starting from 0, the calls leave 1, 2, 3 and 4 in the counter: the arrival and three further
    // turns. The fifth call, after the loop, is the first to be refused.
    for (int waited = 1; waited <= 4; ++waited) {
        EXPECT_TRUE(action.Test1()) << waited;
        EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_EXTRA2), waited);
    }
    EXPECT_FALSE(action.Test1()) << "after three more turns on the point";
    Game().GetBuilding(city).owner = 1; // the camp took it: no longer an enemy's
    // This time the point is (7, 5) while the troop stands on (6, 5) and the counter starts at 0,
    // so waiting cannot be the ground for the refusal. What is left is the owner: the building now
    // belongs to the troop's own camp.
    SetThinkTarget(troop, 33, 7, 5, city + 1, 7 | (5 << 8), 0);
    EXPECT_FALSE(action.Test1());
}

// The record carries the kind and nothing else, all its other fields being 0, so the goal is not
// read from it: the troop heads for the capital of its camp at (1, 5), five hexes away.
TEST_F(ThinkActionTest, TheStandingOrderKeepsTheTroopByTheCapital)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kTank, 6, 5);
    troop.fuel = 40;
    AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
    SetThinkTarget(troop, THINK_KIND_STANDING_ORDER, 0, 0, 0, 0, 0);
    SetRule(RULE_STACK, 0); // production on the capital hex needs it free
    Run(49, 0);
    // Any hex nearer than five will do, since the move points may not cover the whole way. The
    // check after it rules out the one hex that is nearest of all, the capital itself.
    EXPECT_EQ(HexDistance(troop.column, troop.row, 1, 5) < HexDistance(6, 5, 1, 5), true)
        << "closer to the capital";
    EXPECT_FALSE(troop.column == 1 && troop.row == 5) << "the capital hex stays free";
}

// The troop is stored by hand, which takes two entries that must agree: the building's list of
// stationed troops and the stored flag on the troop.
TEST_F(ThinkActionTest, AStoredTroopLeavesItsBuilding)
{
    KVWCTroop& troop = AddWeaponTroop(0, 0, kInfantry, 3, 3);
    troop.fuel = 10;
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 3, 3);
    Game().GetBuilding(city).AddStationed(0, 0);
    troop.flags |= TROOP_FLAG_STORED;
    // Asked before Run, because the condition is the stored state, and Run ends it by moving the
    // troop out of (3, 3).
    KVWCThinkActionLeaveStorage action(0, 0, 0);
    EXPECT_TRUE(action.Test1());
    Run(50, 0);
    EXPECT_FALSE(troop.column == 3 && troop.row == 3);
}

// ---- The movement operations of the base ---------------------------------------------------

namespace {

/// An action that only exposes the base's operations.
class BareAction : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
};

} // namespace

// The claim tests of a thinking camp walk only the troops its claim index lists for the target
// asked about; the index is kept up as targets are written, so whatever changes in the middle of
// the turn shows at the next query, as it does without an index.
TEST_F(ThinkActionTest, ClaimsMadeOrReleasedMidThinkShowAtTheNextQuery)
{
    // The city that several troops claim in turn. A claim is nothing but the think target of the
    // claiming troop, so SetThinkTarget makes it, and overwriting or clearing the target releases
    // it.
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 9, 9);
    auto claimHome = [&](int troop) {
        SetThinkTarget(Game().GetTroop(0, troop), THINK_KIND_HOME_BUILDING, 9, 9, city + 1, 0, 0);
    };
    // One change and what the claim queries must answer right after it. The changes build on one
    // another, so the expected values hold in this order alone; a new step in the middle shifts
    // those that follow.
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool homeClaimed; ///< troop 0 sees the city claimed
        int escorts;      ///< of troop 2
        int partner;      ///< the infantry partner claim of troop 2, troop + 1
    };
    // The first entry changes nothing: it checks a claim made before the index existed, which the
    // index has to pick up when it is constructed. The later entries check that it follows writes
    // made while it lives.
    const Step steps[] = {
        {"claimed before the turn began", [] {}, true, 0, 0},
        {"released", [&] { ClearThinkTarget(Game().GetTroop(0, 1)); }, false, 0, 0},
        {"claimed again", [&] { claimHome(1); }, true, 0, 0},
        {"the claimant acted", [&] { Game().GetTroop(0, 1).flags |= TROOP_FLAG_ACTED; }, false, 0,
         0},
        {"another troop claims it", [&] { claimHome(3); }, true, 0, 0},
        {"that one was destroyed", [&] { Game().GetTroop(0, 3).SetState(0); }, false, 0, 0},
        {"a new troop took its slot", [&] { PlaceTroop(0, 3, kInfantry, 4, 1); }, false, 0, 0},
        {"a copy of a troop claims", [&] {
             // The copy is not a troop of the game, although its fields name the same camp and
             // weapon as slot 3. Writing its target must not enter the slot in the index, or a
             // claim would appear that no troop in play holds.
             KVWCTroop copy = Game().GetTroop(0, 3);
             SetThinkTarget(copy, THINK_KIND_HOME_BUILDING, 9, 9, city + 1, 0, 0);
         }, false, 0, 0},
        {"another camp's troop claims", [&] {
             // Troop 0 of the other camp shares its index with the asking troop. A claim belongs
             // to the camp of the troop that holds it, so this one must not show among camp 0's
             // claims.
             SetThinkTarget(Game().GetTroop(1, 0), THINK_KIND_HOME_BUILDING, 9, 9, city + 1, 0, 0);
         }, false, 0, 0},
        {"the new troop escorts troop 2", [&] {
             // Kind 16 is the escort record, with the escorted troop's plain index 2. It adds one
             // to CountEscorts(2) and leaves the home claim alone.
             SetThinkTarget(Game().GetTroop(0, 3), 16, 3, 1, 2, 0, 0);
         }, false, 1, 0},
        {"and then joins it instead", [&] {
             // A troop holds one target at a time, so writing the join record ends the escort: the
             // count falls back to 0. The partner query answers 3 + 1 = 4, the troop plus one, so
             // that 0 can mean nobody.
             SetThinkTarget(Game().GetTroop(0, 3), THINK_KIND_JOIN_INFANTRY, 3, 1, 2, 0, 0);
         }, false, 0, 4},
    };
    // The same steps run first without an index and then with one, against the same expected
    // values. The index is a shortcut and must never change an answer.
    for (const bool indexed : {false, true}) {
        // Places all four troops afresh, because the first pass leaves troop 3 replaced and with a
        // target of its own. Troop 2 is the tank that gets the escort; the others are infantry.
        for (int i = 0; i < 4; ++i) {
            PlaceTroop(0, i, i == 2 ? kTank : kInfantry, 1 + i, 1);
        }
        PlaceTroop(1, 0, kInfantry, 8, 8);
        // Must come before the index is made, or the first step would no longer test claims that
        // are older than the index.
        claimHome(1);
        std::unique_ptr<KVWCThinkClaimIndex> index;
        if (indexed) {
            index = std::make_unique<KVWCThinkClaimIndex>(0); // as the engine makes it
        }
        // One action asks throughout and keeps no answer from an earlier query. It belongs to
        // troop 0, which claims nothing itself, so each claim it sees is another troop's.
        const BareAction action(0, 0, 0);
        for (const Step& step : steps) {
            step.apply();
            const std::string where = std::string(step.change) + (indexed ? ", indexed" : "");
            EXPECT_EQ(action.IsBuildingClaimed(city + 1), step.homeClaimed) << where;
            EXPECT_EQ(action.CountEscorts(2), step.escorts) << where;
            EXPECT_EQ(action.FindInfantryPartnerClaim(2, 57), step.partner) << where;
        }
    }
    // The index of each pass belongs to a pointer inside the loop body, so it is gone here. While
    // it lives, Of(0) finds it; afterwards the queries have to walk the troops again.
    EXPECT_EQ(KVWCThinkClaimIndex::Of(0), nullptr) << "the index serves only while it lives";
}

// TrimPathGoal takes the goal by reference and moves it back along the path to a hex the troop can
// reach with its budget. With no such hex it answers -1 in both fields, which a caller has to test
// before using the goal.
TEST_F(ThinkActionTest, TrimmedGoalsKeepToTheMovementSet)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 5);
    troop.fuel = 30;
    Run(44, 0);       // builds the searches; the step itself does not matter
    troop.column = 2; // back to the start for the searches built above
    BareAction action(0, 0, 0);
    // The searches outlive the action Run made, since the fixture owns them and an action gets
    // bare pointers. The next Make replaces all three, so an action must not be used with searches
    // from before that.
    action.SetSearches(m_a.get(), m_b.get(), m_c.get());
    int column = 12;
    int row = 5;
    action.TrimPathGoal(*m_c, troop.GetMovePoints(), troop.GetHalfMovePoints(), column, row);
    EXPECT_EQ(HexDistance(column, row, 2, 5), troop.GetMovePoints()) << "as far as the budget";
    // A policy that closes the first step of the way: the goal is none.
    Game().GetCamp(0).kind = 1;
    Game().GetTerrainCell(3, 5).territory = 2; // camp 1's
    // Closes the whole width from column 3 to the map edge in every row, so no way round is left
    // and even the first step from column 2 leads into the other camp's territory.
    for (int r = 0; r < 10; ++r) {
        for (int c = 3; c < 16; ++c) {
            Game().GetTerrainCell(c, r).territory = 2;
        }
    }
    // The policy is judged on the AI maps, so they are refreshed after the territory edits and
    // before the second trim.
    Game().GetAiMaps()->Update(0);
    // The first call has overwritten both variables with the trimmed goal. They are set back to
    // (12, 5), so that the second call starts from the same far goal.
    column = 12;
    row = 5;
    action.TrimPathGoal(*m_c, troop.GetMovePoints(), troop.GetHalfMovePoints(), column, row);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
}

// The service stage is a global that UpdateServiceStage writes and CanReachService reads. For
// infantry it comes out as 0, and at that stage the service check accepts the hex without a search
// having been given to the action.
TEST_F(ThinkActionTest, ServiceStagesAndTheWayBack)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 5);
    troop.fuel = 30;
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 30;
    search.Compute();
    AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
    UpdateServiceStage(0, 0, search);
    EXPECT_EQ(g_thinkServiceStage, 0) << "ground troops need no service stage";
    BareAction action(0, 0, 0);
    EXPECT_TRUE(action.CanReachService(10, 5, 0)) << "stage 0 goes anywhere";
    EXPECT_FALSE(action.IsFastMoveWorth(5, 5)) << "without the fast-move rule";
}

// Three states in a row: an enemy in play, the same camp bound by a pact, and that camp out of
// play. The second falls back on the pact partner, so an empty list appears in the third state
// alone.
TEST_F(ThinkActionTest, TargetCampsAreTheEnemiesElseThePactPartners)
{
    PlaceTroop(0, 0, kInfantry, 2, 5);
    BareAction action(0, 0, 0);
    std::vector<int> camps;
    action.CollectTargetCamps(camps);
    EXPECT_EQ(camps, (std::vector<int>{1}));
    // One bit per camp, set on both sides: 0b10 in camp 0 names camp 1, and 0b01 in camp 1 names
    // camp 0.
    Game().GetCamp(0).pactMask = 0b10;
    Game().GetCamp(1).pactMask = 0b01;
    // Emptied before each call, so that an entry left from the call before cannot pass for a new
    // answer.
    camps.clear();
    action.CollectTargetCamps(camps);
    EXPECT_EQ(camps, (std::vector<int>{1})) << "no enemy: the partner";
    Game().GetCamp(1).inPlay = 2;
    camps.clear();
    action.CollectTargetCamps(camps);
    EXPECT_TRUE(camps.empty());
}

// ---- The core actions ------------------------------------------------------------------------

TEST_F(ThinkActionTest, TheAutoMoveDestinationIsFollowedOnlyWhenReachedThisTurn)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 5);
    troop.fuel = 30;
    // The limit is taken from the troop itself. On ground that costs 1 per hex the column 2 +
    // points costs exactly the move points and one column further is just too dear, which gives
    // both sides of the boundary.
    const int points = troop.GetMovePoints();
    ASSERT_GE(points, 1);
    // The dearer destination has to lie on the map, whose last column is 15; otherwise the refusal
    // would come from the map edge and not from the cost.
    ASSERT_LE(2 + points + 1, 15);
    troop.civilianBits = 0x02;
    troop.civilianRow = 5;
    troop.civilianColumn = static_cast<uint8_t>(2 + points + 1);
    EXPECT_FALSE(Run(54, 0)) << "one point beyond the move points";
    EXPECT_EQ(troop.column, 2);
    troop.civilianColumn = static_cast<uint8_t>(2 + points);
    EXPECT_TRUE(Run(54, 0));
    EXPECT_EQ(troop.column, 2 + points) << "exactly the move points";
    // The successful move has marked the troop. The flags are cleared so that the last refusal
    // comes from the missing destination and not from a troop that is already done.
    troop.flags = 0;
    troop.civilianBits = 0;
    troop.civilianColumn = 2;
    EXPECT_FALSE(Run(54, 0)) << "no destination";
}

// Each case spoils one condition of the merge and the last one spoils none. That order matters:
// the Run after the loop needs the rule, the id and the members as the last case left them.
TEST_F(ThinkActionTest, OnlyATroopAtHalfStrengthWithoutAnIdMergesWhenTheRuleAllows)
{
    const KVWCWeapon* weapon = Game().GetWeapon(kInfantry);
    ASSERT_NE(weapon, nullptr);
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 4, 5);
    troop.fuel = 30;
    // The members array holds the strength of each member, and 0 is a missing one. Clearing it and
    // filling the first half gives a troop of exactly half the weapon's members, each at full
    // strength.
    std::memset(troop.members, 0, sizeof troop.members);
    for (int m = 0; m < weapon->members / 2; ++m) {
        troop.members[m] = weapon->strength;
    }
    KVWCTroop& partner = PlaceTroop(0, 1, kInfantry, 6, 5);
    std::memset(partner.members, 0, sizeof partner.members);
    for (int m = 0; m < weapon->members / 2; ++m) {
        partner.members[m] = weapon->strength;
    }
    // The partner has already moved this turn and is still accepted, as the last case shows.
    // Having moved does not rule a troop out as a merge partner.
    partner.flags |= TROOP_FLAG_MOVED;
    struct Case {
        const char* what;
        int rule;
        int extraMember;
        uint64_t id;
        bool merges;
    } cases[] = {
        {"the merge rule off", 0, 0, 0, false},
        {"more than half the members", 1, 1, 0, false},
        {"a troop with an id", 1, 0, 20260101000000ull, false},
        {"half strength", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRule(RULE_MERGE, c.rule);
        // The first slot past the filled half, so setting it gives one member more than half and
        // clearing it gives back exactly half. It is written in each case, so nothing carries
        // over.
        troop.members[weapon->members / 2] = c.extraMember != 0 ? weapon->strength : 0;
        troop.uniqueId = c.id;
        std::unique_ptr<KVWCThinkAction> action = Make(38, 0);
        EXPECT_EQ(action->Test2(), c.merges);
    }
    // Counted before the merge. Both troops hold half the members, so the partner must grow by
    // members / 2, which shows that the whole troop went over with nobody lost.
    const int before = partner.CountMembers();
    Run(38, 0);
    EXPECT_EQ(partner.CountMembers(), before + weapon->members / 2) << "merged into the partner";
}

// The comparison is strict: funds equal to the price are refused and one more is enough, so paying
// never brings the camp down to exactly nothing.
TEST_F(ThinkActionTest, ReplenishingNeedsFundsAboveThePrice)
{
    const KVWCWeapon* weapon = Game().GetWeapon(kTank);
    ASSERT_NE(weapon, nullptr);
    KVWCTroop& troop = PlaceTroop(0, 0, kTank, 4, 5);
    std::memset(troop.members, 0, sizeof troop.members);
    troop.members[0] = weapon->strength; // one member of ten
    SetRule(RULE_REPLENISH, 1);
    // The price of the nine missing members out of ten, taken from the same function the game
    // prices production with. No figure is fixed here, so a change in the weapon data moves the
    // boundary along with it.
    const int price =
        GetProductionPrice(*weapon, Game().GetCamp(0), weapon->members - 1, weapon->members);
    KVWCThinkActionReplenish action(0, 0, 0);
    Game().GetCamp(0).funds = static_cast<uint32_t>(price);
    EXPECT_FALSE(action.NeedsService(true)) << "funds equal to the price";
    Game().GetCamp(0).funds = static_cast<uint32_t>(price + 1);
    EXPECT_TRUE(action.NeedsService(true));
    // The funds still suffice at this point, so the refusal comes from the rule. The troop's need
    // for members counts for nothing while no service is allowed.
    SetRule(RULE_REPLENISH, 0);
    EXPECT_FALSE(action.NeedsService(true)) << "neither rule";
}

// The two figures per case are the answers of NeedsService for true and for false. Both want a
// damaged member and a troop that is short of members; the false form also wants a heavier loss,
// so it accepts two of six left but not five of six.
TEST_F(ThinkActionTest, OnlyADamagedTroopGoesForRepair)
{
    // A fighter troop of six members, made as production makes it (maximum-members byte 0).
    const KVWCWeapon* weapon = Game().GetWeapon(kFighter);
    ASSERT_NE(weapon, nullptr);
    // The troop has to be smaller than ten members. With the maximum-members byte at 0 the full
    // size must come from the weapon, and a full troop of six must not pass for one that is four
    // short.
    ASSERT_LT(weapon->members, 10);
    KVWCTroop& troop = PlaceTroop(0, 0, kFighter, 4, 5);
    troop.maxMembers = 0;
    SetRule(RULE_REPAIR, 1);
    // Plenty of money, so that the state of the members alone decides the cases.
    Game().GetCamp(0).funds = 1000000;
    KVWCThinkActionReplenish action(0, 0, 0);
    struct Case {
        const char* what;
        int lost;    ///< members gone
        int damaged; ///< strength of the first member left (0: full)
        bool strict;
        bool loose;
    } cases[] = {
        {"full strength", 0, 0, false, false},
        {"a member short, none damaged: nothing to repair", 1, 0, false, false},
        {"a damaged member of a full troop: at full strength figure", 0, 1, false, false},
        {"four members short and one damaged", 4, 1, true, true},
        {"one member short and one damaged", 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the members from nothing: first the ones present at full strength,
        // then member 0 lowered if the case has a damaged one. For four lost and one damaged, two
        // members are left with strengths 1 and full.
        std::memset(troop.members, 0, sizeof troop.members);
        for (int m = 0; m < weapon->members - c.lost; ++m) {
            troop.members[m] = weapon->strength;
        }
        if (c.damaged != 0) {
            troop.members[0] = static_cast<uint8_t>(c.damaged);
        }
        EXPECT_EQ(action.NeedsService(true), c.strict);
        EXPECT_EQ(action.NeedsService(false), c.loose);
    }
}

TEST_F(ThinkActionTest, AStoredTroopStaysOnlyWhereItsBuildingRepairsIt)
{
    // Two members short, one of them damaged, stored in a building; a capital at (10, 5) repairs.
    const KVWCWeapon* weapon = Game().GetWeapon(kTank);
    ASSERT_NE(weapon, nullptr);
    SetRule(RULE_REPAIR, 1);
    SetRule(RULE_REPLENISH, 0);
    Game().GetCamp(0).funds = 1000000;
    // Built first, so it has building index 0. The think target written in the loop names it as 0
    // + 1.
    AddBuilding(TERRAIN_CAPITAL, 1, 10, 5);
    struct Case {
        const char* what;
        int kind;
        bool stays;
    } cases[] = {
        {"a building that only replenishes", 44, false},
        {"a building that repairs", TERRAIN_MID_CITY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int building = AddBuilding(c.kind, 1, 4, 5);
        const KVWCBuilding& record = Game().GetBuilding(building);
        // Both buildings could replenish and just one could repair. With the replenish rule off
        // and the repair rule on, repair is the one service that can hold the troop, so these
        // asserts pin down the difference the test is about.
        ASSERT_TRUE(record.CanReplenish(0, *weapon));
        ASSERT_EQ(record.AllowsRepair(0, weapon->GetUnitClass()), c.stays);
        KVWCTroop& troop = PlaceTroop(0, 0, kTank, 4, 5);
        troop.maxMembers = 0;
        troop.fuel = 30;
        std::memset(troop.members, 0, sizeof troop.members);
        for (int m = 0; m < weapon->members - 2; ++m) {
            troop.members[m] = weapon->strength;
        }
        troop.members[0] = 1;
        troop.flags |= TROOP_FLAG_STORED;
        // The kept target sends the troop away to the capital. Staying therefore means that the
        // service where it is stored wins over a valid target elsewhere.
        SetThinkTarget(troop, 18, 10, 5, 1, 0, 0); // the capital, building 0
        Run(22, 0);
        // The capital lies in the same row further east, so a troop that sets out leaves column 4.
        // The comparison covers both the staying and the leaving case.
        EXPECT_EQ(troop.column == 4, c.stays);
    }
}

TEST_F(ThinkActionTest, AnAircraftWithHalfATankDeclinesToRefuel)
{
    // The sample air-superiority fighter: move 16, fuel 40.
    constexpr int kInterceptor = 101;
    const KVWCWeapon* weapon = Game().GetWeapon(kInterceptor);
    ASSERT_NE(weapon, nullptr);
    KVWCTroop& troop = PlaceTroop(0, 0, kInterceptor, 4, 5);
    troop.maxMembers = 0;
    // The full tank belongs to the weapon pack the troop carries, not to the weapon alone, so it
    // is looked up through the troop's pack index.
    const int fuel = weapon->packs[troop.pack].fuel;
    ASSERT_GT(fuel, 0);
    AddBuilding(TERRAIN_AIRPORT, 1, 4, 5);
    AddBuilding(TERRAIN_AIRPORT, 1, 7, 5);
    // The limit lies below half a tank, not at it. With a tank of 40, fuel 40 and 20 are declined
    // and 19 is the first value to go for fuel.
    struct Case {
        const char* what;
        int fuel;
        bool refuels;
    } cases[] = {
        {"a full tank", fuel, false},
        {"half a tank", fuel / 2, false},
        {"below half a tank", fuel / 2 - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        troop.fuel = static_cast<uint16_t>(c.fuel);
        // A target chosen for one fuel level would still be on the troop for the next, so it is
        // cleared to make Test2 choose from nothing each time.
        ClearThinkTarget(troop);
        EXPECT_EQ(Make(8, 0)->Test2(), c.refuels);
    }
}

// The same troop is sent to two places depending on what it lacks. Short of fuel it passes the
// base two hexes away for the airport six away; with a full tank and no ammunition the nearer base
// is good enough.
TEST_F(ThinkActionTest, AnAircraftShortOfFuelGoesWhereFuelIsGiven)
{
    // Fuel is given only where the troop could be produced: the near supply base (kind 40) gives
    // ammunition only, the airport further off gives both.
    constexpr int kInterceptor = 101;
    KVWCTroop& troop = PlaceTroop(0, 0, kInterceptor, 4, 5);
    troop.maxMembers = 0;
    troop.fuel = 12;
    const int unitClass = Game().GetWeapon(kInterceptor)->GetUnitClass();
    const int base = AddBuilding(40, 1, 6, 5);
    const int airport = AddBuilding(TERRAIN_AIRPORT, 1, 10, 5);
    // These three asserts separate supplying from producing: the base may supply the class but not
    // produce it, and the airport may produce it. Without that difference in the data, both
    // choices below would fall on the nearer building.
    ASSERT_TRUE(Game().GetBuilding(base).CanSupply(0, unitClass));
    ASSERT_FALSE(Game().GetBuilding(base).CanProduce(0, unitClass));
    ASSERT_TRUE(Game().GetBuilding(airport).CanProduce(0, unitClass));
    ASSERT_TRUE(Make(8, 0)->Test2());
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_COLUMN), 10) << "short of fuel";
    // The tank is filled and all ammunition taken, so just one lack is left. The old target is
    // then cleared, so that the airport chosen before is not mistaken for the new choice.
    troop.fuel = 40;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        troop.ammo[s] = 0;
    }
    ClearThinkTarget(troop);
    ASSERT_TRUE(Make(8, 0)->Test2());
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_COLUMN), 6) << "short of ammunition only";
}

TEST_F(ThinkActionTest, ATroopWithFuelToSpareRefuelsOnlyWhenItLacksAmmunition)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kTank, 4, 5);
    troop.fuel = 200;
    AddBuilding(TERRAIN_MID_CITY, 1, 8, 5);
    const std::unique_ptr<KVWCThinkAction> plenty = Make(8, 0);
    EXPECT_FALSE(plenty->Test2()) << "full of fuel and ammunition";
    // Code 8 is made as a KVWCThinkActionResupply, and the cast gives access to its own ammunition
    // query. The cast is unchecked, so it has to change along with the class behind the code.
    auto* resupply = static_cast<KVWCThinkActionResupply*>(plenty.get());
    ASSERT_FALSE(resupply->NeedsAmmunition());
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        troop.ammo[s] = 0;
    }
    // Asked of the same action after the slots were emptied: it reads the troop as it is now and
    // keeps no figure from its construction.
    ASSERT_TRUE(resupply->NeedsAmmunition());
    EXPECT_TRUE(Make(8, 0)->Test2()) << "out of ammunition";
    EXPECT_EQ(GetThinkTargetKind(troop), 8);
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_COLUMN), 8);
}

TEST_F(ThinkActionTest, ACarrierTakesCargoOnFromWhereItBoardedAndGoesBackToWork)
{
    // A troop carrier on its object at (4, 5) on turn 10; extra2 is the turn (plus one) it began
    // to wait there empty, 0 when it came with its cargo.
    Game().GetProgress().turn = 10;
    // The expected results of codes 27 and 29 for a carrier standing on its object. The waiting
    // mark tells cargo it brought from cargo that boarded there: mark 0 turns the carrier to
    // unloading, kind 32, and a set mark sends it on under kind 26.
    struct Case {
        const char* what;
        int code;
        bool cargo;
        int waitingSince;
        bool movesOn;
        int kindAfter;
    } cases[] = {
        {"arrived with cargo: it waits while the cargo leaves", 29, true, 0, false, 32},
        {"arrived with cargo, seen by the object move", 27, true, 0, false, 32},
        {"cargo boarded while it waited: carried on", 29, true, 11, true, 26},
        {"cargo boarded while it waited, seen by the object move", 27, true, 11, true, 26},
        {"empty, just arrived: it waits for riders", 27, false, 0, false, 26},
        {"empty and nobody came for three turns: it goes elsewhere", 27, false, 8, true, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both troops are made anew in each case at the same hex. With turn 10, a mark of 11 means
        // the wait began this turn, and a mark of 8 means it began in turn 7, three turns ago,
        // which is when an empty carrier gives up.
        KVWCTroop& carrier = PlaceTroop(0, 0, kApc, 4, 5);
        carrier.fuel = 30;
        KVWCTroop& rider = AddWeaponTroop(0, 1, kInfantry, 4, 5);
        rider.fuel = 30;
        carrier.flags = 0;
        std::memset(carrier.cargo, 0, sizeof carrier.cargo);
        if (c.cargo) {
            Hold(0, 0, 0, 1);
        }
        // The object point goes into the index field with the row in the high byte: 5 * 256 + 4 is
        // 1284, the hex (4, 5). The carrier already stands there, so each case begins on arrival.
        SetThinkTarget(carrier, 26, 4, 5, 5 * 256 + 4, 1, c.waitingSince);
        Run(c.code, 0);
        const KVWCTroop& after = Game().GetTroop(0, 0);
        EXPECT_EQ(after.column != 4 || after.row != 5, c.movesOn);
        EXPECT_EQ(GetThinkTargetKind(after), c.kindAfter);
        // The cargo must be the same after the run. A carrier that moved on without its riders, or
        // one that dropped them, would show here.
        EXPECT_EQ(after.HasFlag(TROOP_FLAG_CARRYING), c.cargo);
        // Takes the carrier off the map at the hex where it ended and wipes both records for the
        // next case. The hex and the layer are read from the record, so the slot has to be cleared
        // before the record is.
        Game().SetStackSlot(after.column, after.row, Game().GetTroopLayer(0, 0), 0, 0);
        Game().GetTroop(0, 0) = KVWCTroop{};
        Game().GetTroop(0, 1) = KVWCTroop{};
    }
}

// The mark is again the turn plus one. In turn 10 a mark of 10 is one turn of waiting and is kept;
// a mark of 8 is three turns and ends the wait, with the cargo still aboard.
TEST_F(ThinkActionTest, AnUnloadingCarrierWaitsForItsCargoThreeTurnsAtMost)
{
    Game().GetProgress().turn = 10;
    KVWCTroop& carrier = PlaceTroop(0, 0, kApc, 4, 5);
    carrier.fuel = 30;
    AddWeaponTroop(0, 1, kInfantry, 4, 5);
    Hold(0, 0, 0, 1);
    SetThinkTarget(carrier, 32, 4, 5, 0, 0, 10);
    EXPECT_TRUE(Make(30, 0)->Test1()) << "one turn";
    SetThinkTarget(carrier, 32, 4, 5, 0, 0, 8);
    EXPECT_FALSE(Make(30, 0)->Test1()) << "three turns: the cargo goes on with it";
    EXPECT_EQ(GetThinkTargetKind(carrier), 0);
    // Back to a wait of one turn, so the next refusal cannot come from the time limit. The
    // carrying flag, cleared next, is the remaining reason.
    SetThinkTarget(carrier, 32, 4, 5, 0, 0, 10);
    carrier.flags = static_cast<uint16_t>(carrier.flags & ~TROOP_FLAG_CARRYING);
    EXPECT_FALSE(Make(30, 0)->Test1()) << "the cargo has left";
    EXPECT_EQ(GetThinkTargetKind(carrier), 0) << "free for a new object";
}

// Ending the action sets the moved flag without a change of hex. That flag, not the position, is
// what shows the troop as done.
TEST_F(ThinkActionTest, TheEndOfTheActionOnlyWhenToldAndAllowed)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 4, 5);
    troop.fuel = 10;
    EXPECT_FALSE(Run(9, 0)) << "not told";
    EXPECT_FALSE(troop.HasFlag(TROOP_FLAG_MOVED));
    troop.standingOrder = 1;
    EXPECT_TRUE(Run(9, 0));
    EXPECT_TRUE(troop.HasFlag(TROOP_FLAG_MOVED));
    EXPECT_EQ(troop.column, 4) << "where it stands";
}

// ---- Escorts and followers ---------------------------------------------------------------------

TEST_F(ThinkActionTest, APartnerHasTwoEscortsAtMost)
{
    PlaceTroop(0, 0, kApc, 2, 5).fuel = 30;
    PlaceTroop(0, 1, kTank, 8, 5).fuel = 30;
    // With one tank on the map the choice is forced. The escort record, kind 16, names the tank by
    // its plain index 1.
    EXPECT_TRUE(Make(19, 0)->Test2());
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 0)), 16);
    EXPECT_EQ(GetThinkTargetField(Game().GetTroop(0, 0), THINK_TARGET_INDEX), 1);
    KVWCTroop& second = PlaceTroop(0, 2, kApc, 2, 7);
    second.fuel = 30;
    // The second escort is written by hand instead of being chosen, so the count stands at two
    // before the third troop asks.
    SetThinkTarget(second, 16, 8, 5, 1, 0, 0);
    KVWCTroop& third = PlaceTroop(0, 3, kApc, 2, 3);
    third.fuel = 30;
    EXPECT_FALSE(Make(19, 3)->Test2()) << "two escorts already";
    // The limit bars new escorts and does not drive off present ones. If Test1 counted the troop's
    // own claim against it, two escorts would give up their partner at every think.
    EXPECT_TRUE(Make(19, 0)->Test1()) << "an escort of a partner with two keeps it";
    Run(19, 0);
    EXPECT_LE(HexDistance(Game().GetTroop(0, 0).column, Game().GetTroop(0, 0).row, 8, 5), 2)
        << "beside the tank";
    EXPECT_FALSE(Make(18, 3)->Test2()) << "no fighter to escort";
}

// The leader stays on its hex throughout; what releases the follower is the leader's moved flag.
// Run answers true while waiting, so the troop counts as finished although it did nothing.
TEST_F(ThinkActionTest, AFollowerWaitsInItsRowUntilTheLeaderMoved)
{
    constexpr int kCarrier = 407;
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 5);
    troop.fuel = 30;
    PlaceTroop(0, 1, kCarrier, 9, 5);
    SetThinkTarget(troop, THINK_KIND_FOLLOW_TROOP, 9, 5, 1, 0, 0);
    ASSERT_TRUE(Make(16, 0)->Test1());
    EXPECT_TRUE(Run(16, 0)) << "finished for its row";
    EXPECT_EQ(troop.column, 2) << "it waits";
    Game().GetTroop(0, 1).flags |= TROOP_FLAG_MOVED;
    Run(16, 0);
    EXPECT_NE(troop.column, 2) << "the leader moved: it follows";
}

// ---- Shooting and the attack ------------------------------------------------------------------

TEST_F(ThinkActionTest, PointFireNeedsTheGroundTargetRuleAndTheShotAUsableSlot)
{
    PlaceTroop(0, 0, kInfantry, 4, 5).fuel = 30;
    PlaceTroop(1, 0, kTank, 6, 5);
    SetRule(RULE_GROUND_TARGET_ATTACK, 0);
    EXPECT_FALSE(Make(42, 0)->Test2());
    EXPECT_FALSE(Make(45, 0)->Test2());
    // Asked six times with the action made afresh, so that a refusal which merely hung on one
    // random draw would be found out.
    for (int draw = 0; draw < 6; ++draw) {
        EXPECT_FALSE(Make(39, 0)->Test2()) << "infantry has no missile slot";
    }
}

// The enemy is one hex away, within reach of the tank's gun, so the chosen attack hex is the
// tank's own. FindAttackTarget answers through its five reference arguments, which have meaning
// only when it returns true.
TEST_F(ThinkActionTest, ATargetInRangeIsAttackedFromWhereTheTroopStands)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kTank, 6, 5);
    troop.fuel = 40;
    PlaceTroop(1, 0, kInfantry, 7, 5);
    std::unique_ptr<KVWCThinkAction> action = Make(11, 0);
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    ASSERT_TRUE(action->FindAttackTarget(owner, index, column, row, slot));
    EXPECT_EQ(owner, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(column, 6) << "in place";
    EXPECT_EQ(row, 5);
    EXPECT_GE(slot, 0);
    // Slots below 100 are ordinary weapon slots. A self-destruct comes back as 100 or more, as the
    // drone test shows, so the range tells the two kinds of attack apart.
    EXPECT_LT(slot, 100);
    EXPECT_TRUE(action->IsApproachSafe(10, 5)) << "without the intercept rule";
    EXPECT_EQ(action->IsTargetUnsupported(1, 0), false) << "the tank stands next to it";
    // The history grows with each fight, so comparing the count before and after shows that an
    // attack took place whatever its result was.
    const int history = Game().GetHistoryCount();
    EXPECT_TRUE(Run(11, 0));
    EXPECT_GT(Game().GetHistoryCount(), history) << "the fight was recorded";
}

TEST_F(ThinkActionTest, ATargetIsUnsupportedWithoutAnOwnOrFriendlyTroopBesideIt)
{
    // Under stacking a hex holds a troop per layer, and a supporter in any of them counts.
    struct Case {
        const char* name;
        int stacking;
        int besideOwner; // -1 for nobody beside the target
        int besideWeapon;
        bool unsupported;
    };
    const Case cases[] = {
        {"nobody beside it", 0, -1, 0, true},
        {"an own tank beside it", 0, 0, kTank, false},
        {"only the target's own camp beside it", 0, 1, kTank, true},
        {"an own fighter above the hex beside it", 1, 0, kFighter, false},
        {"an own tank beside it, stacking", 1, 0, kTank, false},
    };
    for (const Case& c : cases) {
        SetRule(RULE_STACK, c.stacking);
        // Clears the map's occupancy and leaves the troop records. In the third case troop (0, 1)
        // still has its record from the case before, at (8, 5), and the answer must be that nobody
        // supports the attack: support is read from the map, not from the troop list.
        for (int column = 0; column < Game().GetMapWidth(); ++column) {
            for (int row = 0; row < Game().GetMapHeight(); ++row) {
                Game().GetOccupancyCell(column, row) = KVWCOccupancyCell{};
            }
        }
        PlaceTroop(0, 0, kInfantry, 1, 1); // the acting troop, far away
        PlaceTroop(1, 0, kInfantry, 7, 5);
        if (c.besideOwner >= 0) {
            PlaceTroop(c.besideOwner, 1, c.besideWeapon, 8, 5);
        }
        // Created directly and without searches, because the question concerns the hexes around
        // the target and no route.
        const std::unique_ptr<KVWCThinkAction> action = CreateThinkAction(11, 0, 0, 0);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->IsTargetUnsupported(1, 0), c.unsupported) << c.name;
    }
}

TEST_F(ThinkActionTest, AGroundPointWithAnotherSeenTroopOnItScoresNothing)
{
    PlaceTroop(0, 0, kTank, 2, 5);
    PlaceTroop(1, 0, kInfantry, 8, 5);
    PlaceTroop(1, 1, kInfantry, 9, 5);
    BareAction action(0, 0, 0);
    const int ground = 0x1FF; // every class
    // The score counts enemies the camp can see, so the maps are refreshed after the troops are
    // placed. The assert below confirms that the enemy is in sight.
    Game().GetAiMaps()->Update(0);
    // From (7, 5) the enemy at (8, 5) is beside the point and the one at (9, 5) is two hexes off,
    // which makes 1. On (8, 5) the first counts 2 and the second 1, which makes 3.
    const int beside = action.ScoreGroundPoint(7, 5, ground);
    const int on = action.ScoreGroundPoint(8, 5, ground);
    ASSERT_TRUE(Game().CanCampSeeTroop(0, 1, 0));
    EXPECT_EQ(beside, 1) << "one enemy beside";
    EXPECT_EQ(on, 2 + 1) << "the point itself counts twice, its neighbour once";
    PlaceTroop(0, 1, kInfantry, 10, 5);
    // The enemy at (9, 5) borders this hex and would count 1 by itself. The own troop on the point
    // brings the score down to nothing, so the fire does not fall on its own side.
    EXPECT_EQ(action.ScoreGroundPoint(10, 5, ground), 0) << "an own troop on the point";
}

// Three states: no enemy, an enemy not worth the drone, and one that is. The drone's worth is its
// 4 members at 60, that is 240, and the attack is refused while the expected damage is worth less.
TEST_F(ThinkActionTest, ASelfDestructDroneBlowsItselfUpOnlyWhereItPays)
{
    constexpr int kDrone = 114; // its only slots are self-destruct slots, 4 members at 60
    KVWCTroop& drone = PlaceTroop(0, 0, kDrone, 4, 5);
    drone.fuel = 40;
    PlaceTroop(0, 1, kInfantry, 1, 1); // a second troop that can still act
    std::vector<int> slots;
    ASSERT_TRUE(drone.CollectSelfDestructSlots(slots));
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    EXPECT_FALSE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot))
        << "no enemy: no hex qualifies, and the normal path is not tried";
    PlaceTroop(1, 0, kTank, 7, 5);
    EXPECT_FALSE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot))
        << "the blast destroys about one tank member (40), less than the drone is worth (240)";
    // A target worth the drone.
    auto& tank = const_cast<KVWCWeapon&>(*Game().GetWeapon(kTank));
    // The weapon record is shared by all troops of that weapon and is changed in place, so the old
    // price is kept to be put back.
    const int32_t price = tank.price;
    tank.price = 1000;
    std::unique_ptr<KVWCThinkAction> action = Make(11, 0);
    const bool found = action->FindAttackTarget(owner, index, column, row, slot);
    // Put back before the assert. ASSERT_TRUE leaves the test at once on failure, and the raised
    // price would then stay in the weapon record.
    tank.price = price;
    ASSERT_TRUE(found);
    EXPECT_EQ(owner, 1);
    EXPECT_GE(slot, 100) << "a self-destruct";
    EXPECT_LE(HexDistance(column, row, 7, 5), 1) << "at the tank or beside it";
}

TEST_F(ThinkActionTest, ARiderGoesToTheCarrierFewerOthersAreHeadingFor)
{
    // Two troop carriers heading for an object, both in the rider's reach; another troop is
    // already on its way to one of them.
    for (int carrier : {0, 1}) {
        KVWCTroop& c = PlaceTroop(0, carrier, kApc, 5, 4 + carrier);
        c.fuel = 30;
        // Both carriers head for the same object at (9, 5), packed as 5 * 256 + 9 = 1289. They
        // differ in their own hexes, (5, 4) and (5, 5), and in who is on the way to them.
        SetThinkTarget(c, 26, 9, 5, 5 * 256 + 9, 1, 0);
    }
    KVWCTroop& other = PlaceTroop(0, 2, kInfantry, 3, 4);
    other.fuel = 30;
    KVWCTroop& rider = PlaceTroop(0, 3, kInfantry, 4, 5);
    rider.fuel = 30;
    for (int claimed : {0, 1}) {
        SCOPED_TRACE(claimed);
        // Kind 23 is a rider on its way to a carrier, whose plain index is stored. The other troop
        // is set on each carrier in turn, so a preference for one index cannot pass as the right
        // choice.
        SetThinkTarget(other, 23, 5, 4 + claimed, claimed, 0, 0);
        // Several draws of the random pool: each must choose the carrier nobody heads for.
        for (int draw = 0; draw < 8; ++draw) {
            ClearThinkTarget(rider);
            ASSERT_TRUE(Make(28, 3)->Test2());
            EXPECT_EQ(GetThinkTargetKind(rider), 23);
            EXPECT_EQ(GetThinkTargetField(rider, THINK_TARGET_INDEX), 1 - claimed);
        }
    }
    // Once the other rider has acted, its claim no longer counts: both carriers are drawn.
    other.flags |= TROOP_FLAG_ACTED;
    // With the claim gone the carriers are equal and chance decides. 32 draws make it very
    // unlikely to miss one of them, and the fixture seeds the generator with a fixed value, so the
    // outcome does not change from run to run.
    bool drawn[2] = {false, false};
    for (int draw = 0; draw < 32; ++draw) {
        ClearThinkTarget(rider);
        ASSERT_TRUE(Make(28, 3)->Test2());
        drawn[GetThinkTargetField(rider, THINK_TARGET_INDEX) & 1] = true;
    }
    EXPECT_TRUE(drawn[0] && drawn[1]);
}

TEST_F(ThinkActionTest, ACaptureTroopGivesUpABuildingAnotherTroopReachesFirst)
{
    // Two infantry troops run for the same building at (8, 5), each from a hex of row 5. The one
    // that gets there later drops the target; the first keeps it. With equal arrivals the other
    // troop counts as first, so both let go and the next choice decides.
    struct Case {
        // The building is in column 8. From columns 2 and 7 the ways are 6 and 1 hexes; from 6 and
        // 10 both are 2, the tie. In the last case the nearer troop has acted, so its claim no
        // longer counts and the farther one keeps the target.
        const char* what;
        int ownColumn;
        int otherColumn;
        bool otherActed;
        bool keeps;
    } cases[] = {
        {"the other troop is nearer", 2, 7, false, false},
        {"this troop is nearer", 7, 2, false, true},
        {"both arrive alike", 6, 10, false, false},
        {"the nearer troop has acted", 2, 7, true, true},
    };
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 8, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KVWCTroop& own = PlaceTroop(0, 0, kInfantry, c.ownColumn, 5);
        own.fuel = 30;
        KVWCTroop& other = PlaceTroop(0, 1, kInfantry, c.otherColumn, 5);
        other.fuel = 30;
        if (c.otherActed) {
            other.flags |= TROOP_FLAG_ACTED;
        }
        SetThinkTarget(own, THINK_KIND_HOME_BUILDING, 8, 5, city + 1, 0, 0);
        SetThinkTarget(other, THINK_KIND_HOME_BUILDING, 8, 5, city + 1, 0, 0);
        EXPECT_EQ(Make(2, 0)->Test1(), c.keeps);
        EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 0)),
                  c.keeps ? THINK_KIND_HOME_BUILDING : 0);
        // Both troops are taken off the map and their records wiped, because the next case places
        // them at other columns and a left-over occupant would stand in the way.
        for (int t : {0, 1}) {
            const KVWCTroop& troop = Game().GetTroop(0, t);
            Game().SetStackSlot(troop.column, troop.row, Game().GetTroopLayer(0, t), 0, 0);
            Game().GetTroop(0, t) = KVWCTroop{};
        }
    }
}

// The troops made as production makes them: CreateTroop, every member full, the default pack,
// the maximum-members byte 0, stored when made inside a building. Ready to act.
namespace {

// Counts history entries of one kind. The tests compare a count from before the action with one
// from after it, so entries written during the set-up do not matter.
int CountHistory(int code)
{
    int count = 0;
    for (int i = 0; i < g_game->GetHistoryCount(); ++i) {
        count += g_game->GetHistoryEntry(i).code == code ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(ThinkActionTest, ARocketLauncherFiresItsSalvoAtTheGroundAmongTargetsInReach)
{
    constexpr int kRocketLauncher = 310; // an area-effect salvo, range 5 in place
    SetRule(RULE_GROUND_TARGET_ATTACK, 1);
    KVWCTroop& launcher = Produce(0, kRocketLauncher, 3, 5, false);
    // Two targets next to each other, both within range 5 of the launcher at (3, 5), give the area
    // salvo a reason to be fired without a move.
    Produce(1, kInfantry, 7, 5, false);
    Produce(1, kInfantry, 7, 4, false);
    // Both kinds of entry are added up, since the salvo may be recorded as fire at the ground or
    // as a battle. The test asks that it was fired, not which form was chosen.
    const int fights = CountHistory(HIST_GROUND_ATTACK) + CountHistory(HIST_BATTLE);
    EXPECT_TRUE(Run(11, 0));
    EXPECT_EQ(launcher.column, 3) << "it fires from where it stands";
    EXPECT_GT(CountHistory(HIST_GROUND_ATTACK) + CountHistory(HIST_BATTLE), fights)
        << "the salvo was fired";
}

// The tank stands one hex from its target but inside a building, so firing from its own hex is
// ruled out and another hex beside the target must be found. The attack then has to move it out
// and clear the stored flag before the fight.
TEST_F(ThinkActionTest, AStoredTroopAttacksFromOutsideItsBuilding)
{
    AddBuilding(TERRAIN_MID_CITY, 1, 6, 5);
    KVWCTroop& tank = Produce(0, kTank, 6, 5, true);
    ASSERT_TRUE(tank.HasFlag(TROOP_FLAG_STORED));
    Produce(1, kInfantry, 7, 5, false); // in reach of the tank's gun from the building
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    ASSERT_TRUE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot));
    EXPECT_EQ(owner, 1);
    EXPECT_FALSE(column == 6 && row == 5) << "a stored troop cannot fire from inside";
    EXPECT_EQ(HexDistance(column, row, 7, 5), 1) << "the tank's gun reaches 1";
    const int fights = CountHistory(HIST_BATTLE);
    EXPECT_TRUE(Run(11, 0));
    EXPECT_FALSE(tank.HasFlag(TROOP_FLAG_STORED));
    EXPECT_EQ(CountHistory(HIST_BATTLE), fights + 1) << "it came out and fought";
}

TEST_F(ThinkActionTest, AnAttackerComesAtItsTargetFromAHexNoOtherEnemyBorders)
{
    // Without the intercept rule too, the attack hex nearest by route is refused while another
    // hex in reach of the target borders no other enemy.
    Produce(0, kTank, 4, 5, false);
    Produce(1, 310, 7, 5, false); // a rocket launcher: no answer to a tank beside it
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    ASSERT_TRUE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot));
    ASSERT_EQ(HexDistance(column, row, 7, 5), 1);
    // The hex chosen with a single enemy on the map serves as the baseline. It is found by asking,
    // not fixed in the test, so the second enemy can be put exactly where it spoils that choice.
    const KVWCHexPos nearest{column, row};
    // A second enemy that has acted (not a target itself) beside that hex, away from the tank.
    KVWCHexPos beside{-1, -1};
    // Takes the first neighbour of the baseline hex that is on the map, is not the target and lies
    // farther from the tank's start than the baseline hex does. A column of -1 marks a neighbour
    // off the map and also stands for none found yet.
    for (int d = 0; d < kHexDirectionCount && beside.column < 0; ++d) {
        const KVWCHexPos n = Game().GetNeighbour(nearest.column, nearest.row, d);
        if (n.column >= 0 && !(n.column == 7 && n.row == 5) &&
            HexDistance(n.column, n.row, 4, 5) > HexDistance(nearest.column, nearest.row, 4, 5)) {
            beside = n;
        }
    }
    ASSERT_GE(beside.column, 0);
    Produce(1, kInfantry, beside.column, beside.row, false).flags |= TROOP_FLAG_ACTED;
    ASSERT_TRUE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot));
    EXPECT_EQ(owner, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(HexDistance(column, row, 7, 5), 1);
    // The target must be the same as before and the hex a different one. Another hex that also
    // borders the second enemy would be no better than the first, so the distance to that enemy is
    // what is checked.
    EXPECT_GT(HexDistance(column, row, beside.column, beside.row), 1)
        << "(" << column << "," << row << ") borders the other enemy";
}

TEST_F(ThinkActionTest, ACaptureTroopAboardItsCarrierGoesOnToTheBuilding)
{
    KVWCTroop& carrier = Produce(0, kApc, 4, 5, false);
    KVWCTroop& rider = Produce(0, kInfantry, 3, 5, false);
    // Produce has set the rider on the map at (3, 5). It is taken off there and given the
    // carrier's column before Hold loads it, so that a carried troop does not also occupy a hex of
    // its own.
    Game().SetStackSlot(3, 5, Game().GetTroopLayer(0, 1), 0, 0);
    rider.column = 4;
    Hold(0, 0, 0, 1);
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 12, 5);
    // Kind 4 is the record of a rider that boarded: the hex and index are the carrier's, and
    // extra2 remembers the building it was going for, plus one. Without extra2 the troop would
    // have nowhere to go once aboard.
    SetThinkTarget(rider, 4, 4, 5, 0, 0, city + 1); // boarded at (4, 5) for the city
    ASSERT_TRUE(Make(2, 1)->Test1());
    Run(2, 1);
    const KVWCTroop& after = Game().GetTroop(0, 1);
    // The carrier's hex (4, 5) is 8 hexes from the city, so anything less is progress. How far the
    // rider gets is left open, as it depends on its move points.
    EXPECT_LT(HexDistance(after.column, after.row, 12, 5), 8)
        << "not back to where it boarded: (" << int{after.column} << "," << int{after.row} << ")";
    (void)carrier;
}

TEST_F(ThinkActionTest, ACaptureTroopOnItsWayBoardsTheCarrierThatGetsItThereSooner)
{
    KVWCTroop& rider = Produce(0, kInfantry, 2, 5, false);
    KVWCTroop& carrier = Produce(0, kApc, 3, 5, false);
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 14, 5);
    SetThinkTarget(rider, THINK_KIND_HOME_BUILDING, 14, 5, city + 1, 0, 0);
    // A faster carrier stands next to the troop, yet boarding is not considered until the carrier
    // has picked this troop. That is why the same call is made twice, before and after the
    // carrier's record is written.
    ASSERT_TRUE(Make(2, 0)->Test1()) << "on foot: it keeps the city";
    EXPECT_EQ(GetThinkTargetKind(rider), THINK_KIND_HOME_BUILDING) << "no carrier chose it";
    SetThinkTarget(carrier, THINK_KIND_CARRY_INFANTRY, 2, 5, 0, 0, 0); // the carrier chose it
    ASSERT_GT(carrier.GetMovePoints(), rider.GetMovePoints());
    ASSERT_TRUE(Make(2, 0)->Test1());
    EXPECT_EQ(GetThinkTargetKind(rider), 4) << "it boards the faster carrier";
    EXPECT_EQ(GetThinkTargetField(rider, THINK_TARGET_INDEX), 1);
    // The city moves from the index field to extra2, because the index now names the carrier. The
    // goal survives the boarding, and the test before this one starts from just such a record.
    EXPECT_EQ(GetThinkTargetField(rider, THINK_TARGET_EXTRA2), city + 1);
}

TEST_F(ThinkActionTest, AnAttackEndsBesideAnOwnSupplyTruckWhateverTheLastMoveAsked)
{
    constexpr int kSupplyTruck = 319;
    KVWCTroop& tank = Produce(0, kTank, 4, 5, false);
    tank.fuel = 20; // short: a truck beside it would serve it
    Produce(1, 310, 7, 5, false);
    // Asked once without the truck, to learn the attack hex. The truck can then be put beside that
    // very hex.
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    ASSERT_TRUE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot));
    ASSERT_FALSE(column == 4 && row == 5);
    KVWCHexPos truckHex{-1, -1};
    // Looks for a neighbour of the attack hex that borders neither the enemy nor the tank's start.
    // Beside the enemy the truck would change the fight, and beside the start it would serve the
    // tank before it moves.
    for (int d = 0; d < kHexDirectionCount && truckHex.column < 0; ++d) {
        const KVWCHexPos n = Game().GetNeighbour(column, row, d);
        if (n.column >= 0 && HexDistance(n.column, n.row, 7, 5) > 1 &&
            HexDistance(n.column, n.row, 4, 5) > 1) {
            truckHex = n;
        }
    }
    ASSERT_GE(truckHex.column, 0);
    Produce(0, kSupplyTruck, truckHex.column, truckHex.row, false);
    // Moves the tank in its record alone, to ask whether the truck would serve it at the attack
    // hex, and then puts it back. The map is not touched, so the position must be restored before
    // anything moves the troop.
    tank.column = static_cast<uint8_t>(column);
    tank.row = static_cast<uint8_t>(row);
    ASSERT_TRUE(Game().IsServedByAdjacentTroop(0, 0)) << "the truck serves the tank there";
    tank.column = 4;
    tank.row = 5;
    // The last move of the turn was a supply troop's, which must not end beside a serving troop.
    Game().computerMove.mode = 3;
    const int fights = CountHistory(HIST_BATTLE);
    EXPECT_TRUE(Run(11, 0));
    EXPECT_EQ(CountHistory(HIST_BATTLE), fights + 1) << "the tank reached its attack hex";
}

TEST_F(ThinkActionTest, ALandingShipTakesItsCargoToTheCoastOfAnInlandBuilding)
{
    constexpr int kLandingShip = 409;
    // Sea to column 7, shallows along column 8, land beyond.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            Game().GetTerrainCell(column, row).terrain = column < 8 ? TERRAIN_SEA : TERRAIN_SHALLOWS;
        }
    }
    AddBuilding(TERRAIN_MID_CITY, 1, 15, 9); // an own city further away, so the city is no. 1
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 13, 5);
    KVWCTroop& ship = Produce(0, kLandingShip, 3, 5, false);
    // The areas come from the terrain, so the maps are refreshed after sea and shallows are drawn.
    // The assert below checks that the ship's water and the city's land really are separate areas.
    Game().GetAiMaps()->Update(0);
    const KVWCAiAreaMap& areas = Game().GetAiMaps()->GetAreaMap();
    const int land = areas.GetArea(13, 5);
    ASSERT_NE(land, areas.GetArea(3, 5));
    // Calls the choice alone, so the target can be looked at before the ship moves. The record has
    // two parts: the hex to sail to and, in the extra field, the building the cargo is meant for,
    // plus one.
    Make(27, 0)->ChooseObjectArea();
    ASSERT_EQ(GetThinkTargetKind(ship), 26);
    EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_EXTRA), city + 1) << "the city, not a fallback";
    const int column = GetThinkTargetField(ship, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(ship, THINK_TARGET_ROW);
    EXPECT_EQ(Game().GetTerrainCell(column, row).terrain, TERRAIN_SHALLOWS)
        << "(" << column << "," << row << "): where the cargo can walk ashore";
    // The shallows run along column 8 and the city is in column 13, so the nearest landing is 5
    // hexes away. Up to 6 is allowed; a landing at a far end of the coast fails.
    EXPECT_LE(HexDistance(column, row, 13, 5), 6);
    // There the cargo goes ashore for the city.
    Game().SetStackSlot(3, 5, Game().GetTroopLayer(0, 0), 0, 0);
    ship.column = static_cast<uint8_t>(column);
    ship.row = static_cast<uint8_t>(row);
    Stack(0, 0);
    // The rider is produced on a land hex out of the way, taken off the map there and given the
    // ship's position before it is loaded. It could not be produced at the ship's own hex as a
    // ground troop on the map.
    KVWCTroop& rider = Produce(0, kInfantry, 14, 0, false);
    Game().SetStackSlot(14, 0, Game().GetTroopLayer(0, 1), 0, 0);
    rider.column = ship.column;
    rider.row = ship.row;
    Hold(0, 0, 0, 1);
    SetThinkTarget(rider, 4, column, row, 0, 0, city + 1);
    Run(2, 1);
    EXPECT_FALSE(Game().GetTroop(0, 1).HasFlag(TROOP_FLAG_CARRIED)) << "ashore";
}

TEST_F(ThinkActionTest, AShipThatCanLandNothingOnTheIslandCarriesAlongItsOwnCoast)
{
    constexpr int kTransportShip = 411; // enters no shallows: it lands cargo in ports only
    // Own land over columns 0-3 with two ports on its coast 23 rows apart, sea over columns
    // 4-11, an island beyond with an open city and no port.
    SetMapSize(16, 30);
    FillTerrain(TERRAIN_PLAIN);
    // The sea covers every row, so the island has no land link to the mainland and the area map
    // must tell them apart.
    for (int row = 0; row < 30; ++row) {
        for (int column = 4; column < 12; ++column) {
            Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
        }
    }
    AddBuilding(TERRAIN_PORT, 1, 3, 2);
    const int farPort = AddBuilding(TERRAIN_PORT, 1, 3, 25);
    AddBuilding(TERRAIN_MID_CITY, 0, 13, 14);
    // The ship starts stored in the first port, so its own hex already is a landing place. A
    // choice of the nearest port would be that same hex, which is why the test also asks for a
    // different one.
    KVWCTroop& ship = Produce(0, kTransportShip, 3, 2, true);
    ASSERT_TRUE(ship.HasFlag(TROOP_FLAG_STORED));
    Game().GetAiMaps()->Update(0);
    const KVWCAiAreaMap& areas = Game().GetAiMaps()->GetAreaMap();
    ASSERT_NE(areas.GetArea(13, 14), areas.GetArea(3, 2));
    Make(27, 0)->ChooseObjectArea();
    ASSERT_EQ(GetThinkTargetKind(ship), 26);
    const int column = GetThinkTargetField(ship, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(ship, THINK_TARGET_ROW);
    EXPECT_FALSE(column == 3 && row == 2) << "not the port it lies in";
    // The extra field names the far port on the ship's own coast. The open city on the island
    // would be the better object, but this ship has no place there to put its cargo ashore.
    EXPECT_EQ(GetThinkTargetField(ship, THINK_TARGET_EXTRA), farPort + 1);
    EXPECT_LE(HexDistance(column, row, 3, 25), 6) << "(" << column << "," << row << ")";
}

TEST_F(ThinkActionTest, AnEngineerLaysRoadOnlyWhereItsWayCrossesAGapInTheRoads)
{
    constexpr int kEngineer = 323;
    for (int column = 2; column <= 8; ++column) {
        Game().GetTerrainCell(column, 5).terrain = TERRAIN_ROAD; // road ground, no road on it
    }
    KVWCTroop& engineer = Produce(0, kEngineer, 3, 5, false);
    // The engineer must have stock, or it would lay no road for want of material and the unchanged
    // stock at the end would prove nothing.
    ASSERT_GT(engineer.GetEngineeringStock(), 0);
    const int stock = engineer.GetEngineeringStock();
    std::unique_ptr<KVWCThinkAction> action = Make(15, 0);
    EXPECT_FALSE(action->NeedsRoadOnPath(6, 5)) << "no road piece to join";
    // Moving is where the road would be laid, along the way to (6, 5). The changed column shows
    // that the move took place, and the stock that it cost no material.
    action->MoveToward(6, 5, THINK_MOVE_PLAIN, 0, 0);
    EXPECT_NE(engineer.column, 3) << "it moved";
    EXPECT_EQ(engineer.GetEngineeringStock(), stock) << "and laid no road";
}

TEST_F(ThinkActionTest, AnEngineerRestoresTheDamagedBuildingItChoseAndInfantryNeverChoosesOne)
{
    constexpr int kEngineer = 323;
    SetRule(RULE_BOMBING, 1);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 6, 5);
    KVWCBuilding& building = Game().GetBuilding(city);
    const KVWCTerrain* record = Game().GetTerrain(building.kind);
    ASSERT_NE(record, nullptr);
    // Set to half of the building's figure, which leaves room to go up. Restoring raises this
    // field, as the last check shows, so a higher value means a building in better condition.
    building.damage = static_cast<uint8_t>(record->valueA / 2);
    const int before = building.damage;
    Produce(0, kInfantry, 4, 4, false);
    Run(34, 0);
    EXPECT_NE(GetThinkTargetKind(Game().GetTroop(0, 0)), 28) << "infantry cannot restore it";
    // Made after the infantry, so the engineer is troop 1 and the calls below use that index.
    Produce(0, kEngineer, 5, 5, false);
    ASSERT_TRUE(Make(34, 1)->Test2());
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 1)), 28);
    Run(34, 1);
    EXPECT_GT(building.damage, before) << "the restore order reached the building";
}

TEST_F(ThinkActionTest, UnderStowageAnAircraftShortOfFuelPassesAFullAirport)
{
    // Only stored troops are served under the stowage rule: a full airport never refuels it.
    constexpr int kInterceptor = 101;
    SetRule(RULE_STOWAGE, 1);
    AddFullAirportAndOneWithRoom(kInterceptor);
    KVWCTroop& troop = Produce(0, kInterceptor, 4, 5, false);
    troop.fuel = 12;
    // The helper has filled the airport with troops of the same camp, so this one is the last
    // made, not number 0.
    const int index = Game().GetTroopCount(0) - 1;
    ASSERT_TRUE(Make(8, index)->Test2());
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_COLUMN), 11) << "the airport with room";
}

TEST_F(ThinkActionTest, UnderStowageADamagedTroopPassesAFullBuilding)
{
    constexpr int kInterceptor = 101;
    SetRule(RULE_STOWAGE, 1);
    SetRule(RULE_REPAIR, 1);
    AddFullAirportAndOneWithRoom(kInterceptor);
    KVWCTroop& troop = Produce(0, kInterceptor, 4, 5, false);
    const int index = Game().GetTroopCount(0) - 1;
    const int members = Game().GetWeapon(kInterceptor)->members;
    for (int m = 0; m < members; ++m) {
        // Leaves members - 4 members at strength 1 and none beyond them. That is a loss heavy
        // enough for the looser form of NeedsService, so the troop has a reason to look for a
        // building.
        troop.members[m] = m < members - 4 ? 1 : 0; // four short, the rest damaged
    }
    // The action from Make is a temporary that lives until the end of this statement. Calling
    // through the cast pointer here is in order; keeping the pointer for a later line would not
    // be.
    ASSERT_TRUE(static_cast<KVWCThinkActionReplenish*>(Make(22, index).get())->NeedsService(false));
    ASSERT_TRUE(Make(22, index)->Test2());
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_COLUMN), 11) << "the airport with room";
}

TEST_F(ThinkActionTest, AnEngineerKeepsItsBridgeSiteOnlyWhileABridgeCanBeBuiltThere)
{
    constexpr int kEngineer = 323;
    KVWCTroop& engineer = Produce(0, kEngineer, 4, 5, false);
    SetThinkTarget(engineer, 21, 5, 5, 0, 0, 0); // no water beside (5, 5): nothing to span
    EXPECT_FALSE(Make(26, 0)->Test1());
    EXPECT_EQ(GetThinkTargetKind(engineer), 0) << "free for other work";
}

TEST_F(ThinkActionTest, AnEngineerClearsAKnownMineFieldAndOnlyThen)
{
    constexpr int kEngineer = 323;
    PaveMineableGround();
    KVWCTroop& engineer = Produce(0, kEngineer, 5, 5, false);
    ASSERT_NE(Game().GetWeapon(kEngineer)->flags & WEAPON_FLAG_MINE_REMOVAL, 0);
    ASSERT_TRUE(Game().CanRemoveMines(0, 0, 5, 5)) << "the rules offer the command here";
    // Asked before the field is laid, although the rules already offer the command on this ground.
    // The command being available is no reason to spend the turn; a known field is.
    EXPECT_FALSE(Make(40, 0)->Test2()) << "no mine it knows of: its turn is free for other work";
    LayKnownMineField(6, 5);
    ASSERT_TRUE(Make(40, 0)->Test2());
    Run(40, 0);
    EXPECT_EQ(Game().GetTerrainCell(6, 5).mineKind, 0) << "the field beside it was cleared";
    (void)engineer;
}

TEST_F(ThinkActionTest, AScoutKeepsItsAreaUntilReachedUnlessOtherTroopsWatchIt)
{
    constexpr int kScoutCar = 306;
    SetMapSize(24, 16);
    FillTerrain(TERRAIN_PLAIN);
    SetRule(RULE_RECON, 1);
    // Read before Produce, while the count still equals the index the new troop will get.
    const int nearIndex = Game().GetTroopCount(0);
    KVWCTroop& nearing = Produce(0, kScoutCar, 9, 4, false);
    const int farIndex = Game().GetTroopCount(0);
    KVWCTroop& distant = Produce(0, kScoutCar, 2, 12, false);
    // Sight is rebuilt first and the AI maps after it, because the sight density asserted next is
    // made from what the troops see.
    Game().RebuildSight();
    Game().GetAiMaps()->Update(0);
    ASSERT_GE(Game().GetAiMaps()->GetSightDensity(1, 0, LAYER_GROUND), 8)
        << "the nearer scout's sight fills the area of (14, 4)";
    // Both scouts get the same area as target, so the two answers differ through one thing: whose
    // sight covers it. A scout must leave out its own sight, or it would drop its goal as soon as
    // it came near.
    for (KVWCTroop* scout : {&nearing, &distant}) {
        SetThinkTarget(*scout, 1, 14, 4, 0, 0, 0);
    }
    EXPECT_TRUE(KVWCThinkActionAdvance(0, nearIndex, 0).Test1())
        << "its own sight does not make the area seen: it goes on to the hex";
    EXPECT_FALSE(KVWCThinkActionAdvance(0, farIndex, 0).Test1())
        << "the other scout watches the area";
    nearing.column = 14; // (the hex itself ends the choice as before)
    EXPECT_FALSE(KVWCThinkActionAdvance(0, nearIndex, 0).Test1());
}

// Areas are 8 hexes wide, so a column divided by 8 is the area: the scout at column 12 is in area
// 1 and its last target, column 4, is in area 0. The extra field holds the area chosen before
// that, plus one.
TEST_F(ThinkActionTest, AScoutTurnsToAnAreaOtherThanTheLastTwoItChose)
{
    SetMapSize(32, 8); // four areas of 8 x 8 hexes in a row
    FillTerrain(TERRAIN_PLAIN);
    SetRule(RULE_RECON, 1);
    const int index = Game().GetTroopCount(0);
    KVWCTroop& scout = Produce(0, 306, 12, 4, false);
    Game().RebuildSight();
    const std::unique_ptr<KVWCThinkAction> action = Make(1, index);
    // It last chose the area left of its own, and before that the one right of it: both are
    // out of its sight, yet the farther one is next.
    SetThinkTarget(scout, 1, 4, 4, 0, 2 + 1, 0);
    // Area 0 is the target being left and area 2 the one before it, so area 3 is what remains. The
    // extra field then becomes 0 + 1, which bars area 0 from the next choice.
    ASSERT_TRUE(action->Test2());
    EXPECT_EQ(GetThinkTargetKind(scout), 1);
    EXPECT_EQ(GetThinkTargetField(scout, THINK_TARGET_COLUMN) / 8, 3);
    EXPECT_EQ(GetThinkTargetField(scout, THINK_TARGET_EXTRA), 0 + 1) << "the area it leaves";

    // Now the barred pair is areas 0 and 3. Area 2, nearer than area 3, may be chosen again, and
    // the check is that area 3 is not.
    SetThinkTarget(scout, 1, 4, 4, 0, 3 + 1, 0); // the nearer right area is free again
    ASSERT_TRUE(action->Test2());
    EXPECT_NE(GetThinkTargetField(scout, THINK_TARGET_COLUMN) / 8, 3);
}

TEST_F(ThinkActionTest, ASupplyShipGoesBesideAShipItCanServeAndPassesOneItCannot)
{
    constexpr int kSupplyShip = 412;
    constexpr int kFrigate = 404;
    constexpr int kAttackHelicopter = 201;
    FillTerrain(TERRAIN_SEA);
    KVWCTroop& ship = Produce(0, kSupplyShip, 3, 5, false);
    KVWCTroop& helicopter = Produce(0, kAttackHelicopter, 4, 5, false); // the nearer one
    KVWCTroop& frigate = Produce(0, kFrigate, 8, 5, false);
    // Both troops lack ammunition and the helicopter is just beside the ship, so need and distance
    // both speak for it. What turns the ship away is that it cannot serve that class.
    helicopter.ammo[0] = 0;
    frigate.ammo[0] = 0;
    ASSERT_TRUE(helicopter.NeedsAmmo());
    ASSERT_TRUE(frigate.NeedsAmmo());
    ASSERT_FALSE(ship.CanServe(0, 1, 4, 5)) << "a supply ship serves no helicopter";
    ASSERT_TRUE(ship.CanServe(0, 2, 8, 5));
    ASSERT_GT(ship.GetSupplyCargo(), 0);

    EXPECT_TRUE(Run(32, 0));
    EXPECT_EQ(HexDistance(ship.column, ship.row, frigate.column, frigate.row), 1)
        << "beside the frigate, not short of it: (" << int{ship.column} << "," << int{ship.row}
        << ")";
    // At its camp's next supply the frigate is served from there.
    Game().GetProgress().actingCamp = 0;
    // Both flags are cleared before the supply round, so the check concerns the frigate's place
    // beside the ship and nothing it did earlier in the turn.
    frigate.flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
    Game().SupplyCurrentCampTroops();
    EXPECT_EQ(frigate.ammo[0], frigate.GetMaxAmmo(0));
}

TEST_F(ThinkActionTest, AMoveEndsBesideAnOwnSupplyTruckThatServesTheTroop)
{
    constexpr int kSupplyTruck = 319;
    KVWCTroop& tank = Produce(0, kTank, 2, 5, false);
    KVWCHexPos truckHex = Game().GetNeighbour(6, 5, 1);
    // The truck must be beside (6, 5) but not on the tank's way from (2, 5). If the neighbour in
    // direction 1 is nearer than four hexes to the start, the one in direction 2 is taken.
    if (HexDistance(truckHex.column, truckHex.row, 2, 5) < 4) {
        truckHex = Game().GetNeighbour(6, 5, 2);
    }
    Produce(0, kSupplyTruck, truckHex.column, truckHex.row, false);
    // Puts the tank at the goal for one query and back again, in its record alone. It shows that
    // the truck really would serve it there, so ending at that hex is a choice and not a lack of
    // reach.
    tank.column = 6;
    ASSERT_TRUE(Game().IsServedByAdjacentTroop(0, 0)) << "the truck serves the tank at (6, 5)";
    tank.column = 2;
    ASSERT_LE(HexDistance(2, 5, 6, 5), tank.GetMovePoints());

    // A troop without supply cargo moves in the mode that marks its lack of cargo.
    EXPECT_FALSE(Make(43, 0)->MoveToward(6, 5, 1, 0, 0));
    EXPECT_EQ(int{tank.column}, 6);
    EXPECT_EQ(int{tank.row}, 5) << "it ends where the truck can serve it";
}

TEST_F(ThinkActionTest, AMoveTowardAThreatenedGoalGoesAsFarAsItsPathsCostsAllow)
{
    // The way east is threatened at columns 2-3 and at the goal: the danger-avoiding pass
    // reaches the hexes between only by a dearer detour and the goal not at all, so the way to
    // the goal is the plain pass's, and the troop goes its move points along it.
    for (int row = 2; row <= 8; ++row) {
        for (int column = 2; column <= 3; ++column) {
            Game().GetTerrainCell(column, row).deployMark = 1 << LAYER_GROUND;
        }
    }
    Game().GetTerrainCell(13, 5).deployMark = 1 << LAYER_GROUND;
    KVWCTroop& tank = Produce(0, kTank, 1, 5, false);
    // The expected column is worked out from the troop's own move points. The assert keeps it
    // short of the goal in column 13, so the whole budget is spent on the way.
    const int points = tank.GetMovePoints();
    ASSERT_LT(1 + points, 13);
    EXPECT_FALSE(Make(43, 0)->MoveToward(13, 5, 0, 0, 0));
    // Each hex of the plain path costs 1, so the tank ends exactly its move points east of column
    // 1. Measuring the same hexes by the dearer detour would stop it earlier.
    EXPECT_EQ(int{tank.column}, 1 + points);
    EXPECT_EQ(int{tank.row}, 5);
}

TEST_F(ThinkActionTest, AShipBesideAGoalItMayNotStopOnStaysThere)
{
    constexpr int kFrigate = 404;
    constexpr int kCarrier = 407;
    FillTerrain(TERRAIN_SEA);
    KVWCTroop& escort = Produce(0, kFrigate, 5, 5, false);
    Produce(0, kCarrier, 6, 5, false); // the partner it keeps beside
    EXPECT_FALSE(Make(43, 0)->MoveToward(6, 5, 1, 0, 0));
    EXPECT_EQ(int{escort.column}, 5) << "not round its partner to the far side";
    EXPECT_EQ(int{escort.row}, 5);

    // The first call may have marked the ship as moved. It is made ready again, taken off its hex
    // and stacked at (2, 5), so the same order is tested from a distance.
    escort.flags &= static_cast<uint16_t>(~TROOP_FLAG_MOVED);
    Game().SetStackSlot(5, 5, LAYER_SEA, 0, 0);
    escort.column = 2;
    Stack(0, 0);
    EXPECT_FALSE(Make(43, 0)->MoveToward(6, 5, 1, 0, 0));
    EXPECT_EQ(HexDistance(escort.column, escort.row, 6, 5), 1) << "from afar it comes beside it";
}

TEST_F(ThinkActionTest, AScoutHeadsOnlyForAnOwnerlessBuildingItHasAWayTo)
{
    // Two areas of 8 x 8 hexes side by side, the sea between them: the scout sees no area it can
    // reach, so it turns to the nearest ownerless building, and the nearer one lies across the
    // water.
    SetMapSize(16, 8);
    FillTerrain(TERRAIN_PLAIN);
    // Two columns of sea, the last of one area and the first of the next, in every row, so no land
    // way is left between the areas.
    for (int row = 0; row < 8; ++row) {
        Game().GetTerrainCell(7, row).terrain = TERRAIN_SEA;
        Game().GetTerrainCell(8, row).terrain = TERRAIN_SEA;
    }
    const int across = AddBuilding(TERRAIN_SMALL_CITY, 0, 10, 4);
    const int ashore = AddBuilding(TERRAIN_SMALL_CITY, 0, 1, 4);
    const int index = Game().GetTroopCount(0);
    KVWCTroop& scout = Produce(0, 306, 6, 4, false);
    const std::unique_ptr<KVWCThinkAction> action = Make(1, index);
    // A negative distance means the search found no way. From (6, 4) the city across the water is
    // 4 hexes off and the one ashore 5, so choosing by distance alone would pick the one it cannot
    // reach.
    ASSERT_LT(m_c->GetDistance(10, 4), 0) << "the scout has no way over the sea";
    ASSERT_TRUE(action->Test2());
    EXPECT_EQ(GetThinkTargetKind(scout), 2);
    EXPECT_EQ(GetThinkTargetField(scout, THINK_TARGET_INDEX), ashore + 1);

    SetThinkTarget(scout, 2, 10, 4, across + 1, 0, 0); // a choice from before the way was lost
    EXPECT_FALSE(action->Test1());
    EXPECT_EQ(GetThinkTargetKind(scout), 0) << "dropped";
    SetThinkTarget(scout, 2, 1, 4, ashore + 1, 0, 0);
    EXPECT_TRUE(action->Test1());
}

TEST_F(ThinkActionTest, ATroopWaitsByItsServingTruckOnlyWhileItLacksFuelOrAmmunition)
{
    constexpr int kSupplyTruck = 319;
    // The indices are read before each Produce, so truck and tank keep the right numbers if troops
    // are ever added ahead of them.
    const int truck = Game().GetTroopCount(0);
    Produce(0, kSupplyTruck, 5, 5, false);
    const int index = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 4, 5, false);
    ASSERT_TRUE(Game().GetTroop(0, truck).CanServe(0, index, tank.column, tank.row));
    const int full = Game().GetWeapon(kTank)->packs[tank.pack].fuel;
    uint8_t loaded[sizeof tank.ammo];
    // The full load is copied while the tank is fresh from production, so each case can start from
    // it and only the last one empties the slots.
    std::memcpy(loaded, tank.ammo, sizeof loaded);
    struct Case {
        const char* what;
        int fuel;
        bool gunEmpty;
        bool waits;
    } cases[] = {
        {"below half a tank", full / 2 - 1, false, true},
        {"filled up", full, false, false},
        {"a full tank and an empty gun", full, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fuel and ammunition are both set in each case: below half a tank the troop waits, filled
        // up it goes, and with an empty gun it waits in spite of the full tank. Either lack is
        // reason enough.
        tank.fuel = static_cast<uint16_t>(c.fuel);
        std::memcpy(tank.ammo, loaded, sizeof loaded);
        if (c.gunEmpty) {
            std::memset(tank.ammo, 0, sizeof tank.ammo);
        }
        SetThinkTarget(tank, 30, 5, 5, 0, truck, 3); // the truck serves it where it stands
        EXPECT_EQ(Make(8, index)->Test1(), c.waits);
        EXPECT_EQ(GetThinkTargetKind(tank), c.waits ? 30 : 0);
    }
}

TEST_F(ThinkActionTest, AnAircraftWaitsOnlyForATankerOutsideItsBuildingAndOnlyForFuel)
{
    // The rules supply a troop from the servers on the hexes around it and on its own, never
    // from one stored in a building: a tanker in the airport beside the bomber fuels nobody.
    constexpr int kBomber = 105;
    constexpr int kTanker = 111;
    AddBuilding(TERRAIN_AIRPORT, 1, 6, 5);
    const int stored = Game().GetTroopCount(0);
    ASSERT_TRUE(Produce(0, kTanker, 6, 5, true).HasFlag(TROOP_FLAG_STORED));
    const int flying = Game().GetTroopCount(0);
    Produce(0, kTanker, 10, 5, false);
    const int index = Game().GetTroopCount(0);
    KVWCTroop& bomber = Produce(0, kBomber, 5, 5, false);
    bomber.fuel = 9;
    // CanServe answers yes for both tankers, since it does not look at whether the server is
    // stored. The choice below therefore has to leave out the stored one by itself.
    ASSERT_TRUE(Game().GetTroop(0, stored).CanServe(0, index, 5, 5));
    ASSERT_TRUE(Game().GetTroop(0, flying).CanServe(0, index, 5, 5));

    const std::unique_ptr<KVWCThinkAction> action = Make(8, index);
    g_thinkServiceStage = 3; // an own troop that can serve it is in reach
    ASSERT_TRUE(action->Test2());
    EXPECT_EQ(GetThinkTargetKind(bomber), 30);
    // The extra field names the serving troop by its plain index. The flying tanker is five hexes
    // away and the stored one is next to the bomber, so distance would have led to the other
    // answer.
    EXPECT_EQ(GetThinkTargetField(bomber, THINK_TARGET_EXTRA), flying);

    SetThinkTarget(bomber, 30, 6, 5, 0, stored, 3); // a choice made before the tanker was stored
    EXPECT_FALSE(action->Test1());
    SetThinkTarget(bomber, 30, 10, 5, 0, flying, 3);
    EXPECT_TRUE(action->Test1());

    // Filled up but out of bombs: a tanker gives fuel only, so the bomber waits by it no more.
    bomber.fuel = static_cast<uint16_t>(Game().GetWeapon(kBomber)->packs[bomber.pack].fuel);
    std::memset(bomber.ammo, 0, sizeof bomber.ammo);
    EXPECT_FALSE(action->Test1());
    // The stage is a global and not part of the action, so it is set back for whatever runs next.
    g_thinkServiceStage = 0;
}

TEST_F(ThinkActionTest, ACarrierAndAWarshipNeverEscortAndFollowEachOther)
{
    // A warship follows carriers (code 16) and a carrier escorts warships (code 20): each taking
    // the other would keep both waiting for a lead that never comes.
    constexpr int kBattleship = 401;
    constexpr int kCarrier = 407;
    FillTerrain(TERRAIN_SEA);
    const int ship = Game().GetTroopCount(0);
    KVWCTroop& battleship = Produce(0, kBattleship, 4, 5, false);
    const int carrierIndex = Game().GetTroopCount(0);
    KVWCTroop& carrier = Produce(0, kCarrier, 6, 5, false);
    // The first half: the escort is chosen first, so the warship has to refuse both a new choice
    // to follow and one that is already recorded.
    ASSERT_TRUE(Make(20, carrierIndex)->Test2()) << "the carrier escorts the warship";
    ASSERT_EQ(GetThinkTargetField(carrier, THINK_TARGET_INDEX), ship);
    EXPECT_FALSE(Make(16, ship)->Test2()) << "so the warship does not follow the carrier";
    SetThinkTarget(battleship, THINK_KIND_FOLLOW_TROOP, 6, 5, carrierIndex, 0, 0);
    EXPECT_FALSE(Make(16, ship)->Test1()) << "nor keeps following it";

    // Both records are cleared to run the same check the other way round. Whichever troop chooses
    // first leads the other to refuse, so the pair cannot lock up in either order.
    ClearThinkTarget(carrier);
    ClearThinkTarget(battleship);
    ASSERT_TRUE(Make(16, ship)->Test2()) << "the warship follows the carrier";
    ASSERT_EQ(GetThinkTargetField(battleship, THINK_TARGET_INDEX), carrierIndex);
    EXPECT_FALSE(Make(20, carrierIndex)->Test2()) << "so the carrier does not escort the warship";
    SetThinkTarget(carrier, 16, 4, 5, ship, 0, 0);
    EXPECT_FALSE(Make(20, carrierIndex)->Test1()) << "nor keeps escorting it";
}

TEST_F(ThinkActionTest, ATankKeepingByInfantryMakesRoomOnTheBuildingTheInfantryIsToTake)
{
    // The tank stands on the enemy factory the infantry beside it is sent to: while it stays
    // there the infantry cannot take the building, and both would stand for good.
    SetRule(RULE_STACK, 0);
    const int factory = AddBuilding(TERRAIN_FACTORY, 2, 6, 5);
    const int infantryIndex = Game().GetTroopCount(0);
    KVWCTroop& infantry = Produce(0, kInfantry, 5, 5, false);
    infantry.pendingMoveKey = static_cast<uint16_t>(factory + 1); // its home building
    SetThinkTarget(infantry, THINK_KIND_HOME_BUILDING, 6, 5, factory + 1, 0, 0);
    const int tankIndex = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 6, 5, false);
    SetThinkTarget(tank, THINK_KIND_JOIN_INFANTRY, 5, 5, infantryIndex, 0, 0);
    // The capture is impossible at the start and possible at the end, and the tank's position is
    // all that changes in between.
    ASSERT_FALSE(Game().CanCapture(0, infantryIndex, 6, 5, true)) << "the tank is in the way";
    ASSERT_TRUE(Make(6, tankIndex)->Test1());
    Run(6, tankIndex);
    // A hex without any building is asked for, and within two hexes of the infantry. The tank
    // makes room and still keeps to its task.
    EXPECT_EQ(Game().GetCellBuilding(tank.column, tank.row), nullptr) << "off the factory";
    EXPECT_LE(HexDistance(tank.column, tank.row, 5, 5), 2) << "still by the infantry";
    EXPECT_TRUE(Game().CanCapture(0, infantryIndex, 6, 5, true));
}

TEST_F(ThinkActionTest, AShipChoosesOpenWaterToAttackFromOverANearerPort)
{
    constexpr int kMissileBoat = 406;   // fires after a move at the next hex
    constexpr int kTransportShip = 411; // unarmed: any attack on it pays
    FillTerrain(TERRAIN_SEA);
    KVWCTroop& boat = Produce(0, kMissileBoat, 2, 5, false);
    Produce(1, kTransportShip, 9, 5, false);
    Game().RebuildSight();
    int owner = 0, index = 0, column = 0, row = 0, slot = 0;
    ASSERT_TRUE(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot));
    ASSERT_FALSE(column == boat.column && row == boat.row) << "it moves to attack";
    // The attack hex found on open sea is remembered, so the port can be built on exactly the hex
    // the ship liked best.
    const KVWCHexPos nearest{column, row};

    // An own port on that hex: the ship may stop there, yet it attacks from open water.
    AddBuilding(TERRAIN_PORT, 1, nearest.column, nearest.row);
    std::unique_ptr<KVWCThinkAction> action = Make(11, 0);
    // The port hex is still a place to stop and within the move points, by the search built after
    // the port was added. Passing it over is then a matter of preference, not of reach.
    ASSERT_TRUE(m_b->IsStoppable(nearest.column, nearest.row));
    ASSERT_LE(m_b->GetDistance(nearest.column, nearest.row), boat.GetMovePoints());
    ASSERT_TRUE(action->FindAttackTarget(owner, index, column, row, slot));
    EXPECT_FALSE(column == nearest.column && row == nearest.row) << "not from the port";
    EXPECT_EQ(Game().GetCellBuilding(column, row), nullptr);
    EXPECT_EQ(Game().GetTerrainCell(column, row).terrain, TERRAIN_SEA);
}

TEST_F(ThinkActionTest, AnEngineerBridgesTheWaterBesideItTowardsABankItCanWalkOn)
{
    // The engineer stands west of the deep water at (5, 5); the three hexes across it are, from
    // the engineer's side round, (6, 6), (6, 5) straight across and (6, 4).
    constexpr int kEngineer = 323;
    // Each case leaves one dry hex across the water. Side 3 of (5, 5) is (6, 5), side 4 is (6, 4)
    // and side 2 is (6, 6), so filling the other two with water forces the far end of the bridge.
    struct Case {
        const char* name;
        std::vector<KVWCHexPos> water; // besides (5, 5)
        int bankSide;                  // of (5, 5)
    } cases[] = {
        {"straight across", {}, 3},
        {"the water bends north", {{6, 6}, {6, 5}}, 4},
        {"the water bends south", {{6, 4}, {6, 5}}, 2},
    };
    for (const Case& c : cases) {
        // Starts the game over for each case, since a bridge and a river left from the last one
        // would change the ground. The engineer is then troop 0 again.
        TearDown();
        SetUp();
        Game().GetTerrainCell(5, 5).terrain = TERRAIN_DEEP_RIVER;
        for (const KVWCHexPos& hex : c.water) {
            Game().GetTerrainCell(hex.column, hex.row).terrain = TERRAIN_DEEP_RIVER;
        }
        KVWCTroop& engineer = Produce(0, kEngineer, 4, 5, false);
        SetThinkTarget(engineer, 21, 4, 5, 0, 0, 0); // its site: where it stands
        ASSERT_TRUE(Make(26, 0)->Test1()) << c.name;
        Run(26, 0);
        EXPECT_EQ(Game().GetTerrainCell(5, 5).terrain, TERRAIN_TEMP_BRIDGE) << c.name;
        // Side 0 faces (4, 5), where the engineer stands. A bridge has to join both banks, so this
        // side is checked in each case along with the side the case names.
        EXPECT_TRUE(Game().IsSideConnected(5, 5, 0, 0)) << c.name << ": from the engineer's bank";
        EXPECT_TRUE(Game().IsSideConnected(5, 5, c.bankSide, 0)) << c.name << ": to the far bank";
    }
}

TEST_F(ThinkActionTest, AnEngineerGoesToAKnownMineFieldAndClearsThatField)
{
    constexpr int kEngineer = 323;
    PaveMineableGround();
    KVWCTroop& engineer = Produce(0, kEngineer, 3, 5, false);
    LayKnownMineField(7, 5);
    // The field is 4 hexes away and the engineer stops beside it, so it needs 3 move points. With
    // that much it can go there and clear the field in one Run.
    ASSERT_LE(HexDistance(3, 5, 7, 5) - 1, engineer.GetMovePoints()) << "beside it this turn";
    ASSERT_TRUE(Make(41, 0)->Test2());
    ASSERT_EQ(GetThinkTargetField(engineer, THINK_TARGET_COLUMN), 7);
    ASSERT_EQ(GetThinkTargetField(engineer, THINK_TARGET_ROW), 5);
    Run(41, 0);
    EXPECT_EQ(HexDistance(engineer.column, engineer.row, 7, 5), 1)
        << "beside the field: (" << int{engineer.column} << "," << int{engineer.row} << ")";
    // Code 41 goes to the field and code 40 clears one nearby. Here the cell that was the target
    // is looked at, so clearing some other hex on the way would not pass.
    EXPECT_EQ(Game().GetTerrainCell(7, 5).mineKind, 0) << "that field was cleared";
}

TEST_F(ThinkActionTest, AMovePutAsideGoesAsFarAlongThePlainPathAsTheCarefulSearchReaches)
{
    // The careful search goes round no enemy: the hex the tank is sent to, held by an enemy, is
    // out of its reach, while the plain search, blind to troops, reaches it within the turn.
    const int index = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 2, 5, false);
    Produce(1, kInfantry, 6, 5, false);
    const std::unique_ptr<KVWCThinkAction> probe = Make(11, index); // only for the searches
    // The asserts set out the difference the test lives on: the careful search has no way to the
    // goal, and the plain search has one within the move points.
    ASSERT_LT(m_a->GetDistance(6, 5), 0);
    ASSERT_GE(m_c->GetDistance(6, 5), 0);
    ASSERT_LE(m_c->GetDistance(6, 5), tank.GetMovePoints());
    // The move names the camp, the troop and the goal (6, 5). It is built by hand and not by Make,
    // so it has no searches until SetSearches gives it the three that the probe left in the
    // fixture.
    KVWCThinkActionDeferredMove move(
        0, index, 0, KVWCThinkDeferredMove{0, static_cast<uint16_t>(index), 6, 5, 0, 0, 0});
    move.SetSearches(m_a.get(), m_b.get(), m_c.get());
    move.Execute();
    // The start is 4 hexes from the goal, so less than 4 shows progress. The last check keeps the
    // tank off the goal's column, where the enemy stands.
    EXPECT_LT(HexDistance(tank.column, tank.row, 6, 5), 4) << "it set out toward the hex";
    EXPECT_NE(tank.column, 6) << "but not onto the enemy";
}
