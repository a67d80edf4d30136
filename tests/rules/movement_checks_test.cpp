// The tests of a moving troop on each hex: zones of control, mine hits with their draws and
// history lines, the interceptors' range test and collection, the phase's interceptor list, and
// the mark tests of the map window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/history.h"
#include "game/sight_map.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

namespace {

using wgtest::GameTest;

constexpr int kTank = 301;        // 10 members of 15
constexpr int kSupplyTruck = 319; // no weapon
constexpr int kAaGun = 312;       // fires at low air
constexpr int kSam = 314;         // fires at aircraft only

// Three camps are in play. The masks of camps 0 and 2 name each other (0b0100 is the bit of camp
// 2, 0b0001 that of camp 0), so that alliance holds both ways. Camp 1 gets no mask and is the
// enemy of both. Stacking and zones of control are on unless a test changes them.
class MovementChecksTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(14, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON, 0b0100).inPlay = 1; // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        SetRule(RULE_STACK, 1);
        SetRule(RULE_ZOC, 1);
    }
};

// The mover stays at (2, 2) throughout; the question is only about the hex (5, 5). The other troop
// stands on it, beside it at column 6 or out of reach at column 7.
TEST_F(MovementChecksTest, UnfriendlyTroopsBesideTheHexHoldTheMover)
{
    PlaceTroop(0, 0, kTank, 2, 2);
    struct Case {
        const char* name;
        int owner;
        int weapon;
        int column;
        int zoc;
        int needsWeapon;
        bool pass;
    } cases[] = {
        {"an enemy beside the hex", 1, kTank, 6, 1, 0, false},
        {"an enemy on the hex", 1, kTank, 5, 1, 0, false},
        {"an enemy two hexes away", 1, kTank, 7, 1, 0, true},
        {"an ally beside the hex", 2, kTank, 6, 1, 0, true},
        {"the civilians", OWNER_CIVILIAN, kTank, 6, 1, 0, true},
        {"without the rule", 1, kTank, 6, 0, 0, true},
        {"an unarmed enemy when a weapon is needed", 1, kSupplyTruck, 6, 1, 1, true},
        {"an armed enemy when a weapon is needed", 1, kTank, 6, 1, 1, false},
        {"an enemy whose weapons miss the mover's class", 1, kSam, 6, 1, 1, true},
    };
    // Both rules are set afresh for each case, so a row does not depend on the settings of the row
    // before it.
    for (const Case& c : cases) {
        PlaceTroop(c.owner, 0, c.weapon, c.column, 5);
        SetRule(RULE_ZOC, c.zoc);
        SetRule(RULE_ZOC_NEEDS_WEAPON, c.needsWeapon);
        EXPECT_EQ(Game().CanPassHexFor(0, 0, 5, 5), c.pass) << c.name;
        // The same slot index is reused with another owner, weapon or column, so the old place
        // must be emptied first; otherwise the next case would still find a troop there. The layer
        // is asked of the troop itself because the weapons differ.
        Game().SetStackSlot(c.column, 5, Game().GetTroopLayer(c.owner, 0), 0, 0);
    }
}

TEST_F(MovementChecksTest, AMineHitsTheLastMembersAndSpendsACharge)
{
    std::srand(31);
    Game().GetRandomPool().Fill();
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 4, 4);
    KVWCTerrainCell& cell = Game().GetTerrainCell(4, 4);
    cell.mineKind = 1;
    cell.mineCount = 3;
    // This is a copy, taken after the pool is filled and before the mine goes off. Drawing from it
    // foretells the numbers TriggerMine will use without moving the game's own position.
    KVWCRandomPool pool = Game().GetRandomPool();
    int expected[10];
    // The loop runs downwards because the hits start at the last member: member 9 takes the first
    // draw, then 8, then 7. With 15 points and a draw of 6, a member keeps 9. Members 0 to 6 draw
    // nothing and stay at 15.
    for (int m = 9; m >= 0; --m) {
        expected[m] = m >= 7 ? std::max(0, 15 - pool.Draw(0, 0, 15)) : 15;
    }
    Game().TriggerMine(4, 4, 0, 0, 3);
    for (int m = 0; m < 10; ++m) {
        EXPECT_EQ(tank.members[m], expected[m]) << m;
    }
    // Equal positions prove that exactly as many numbers were used as foretold, which equal member
    // values alone would not show.
    EXPECT_EQ(Game().GetRandomPool().GetPosition(0), pool.GetPosition(0)) << "three draws";
    EXPECT_EQ(cell.mineKind, 1);
    EXPECT_EQ(cell.mineCount, 2);
    EXPECT_EQ(cell.minesKnown, 0x01) << "known to BLUE now";
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    const KVWCHistoryEntry& entry = Game().GetHistoryEntry(0);
    EXPECT_EQ(entry.code, HIST_LAND_MINE_HIT);
    EXPECT_EQ(entry.column, 4);
    EXPECT_EQ(entry.row, 4);

    // The same troop is hit again, now by a single charge of kind 2. The history code follows the
    // kind of mine, not the terrain: this hex is still plain ground. With the last charge the
    // kind, the count and the mask of camps that know it are all reset.
    cell.mineCount = 1;
    cell.mineKind = 2;
    Game().TriggerMine(4, 4, 0, 0, 10);
    EXPECT_EQ(cell.mineKind, 0) << "the last charge: the mine is gone";
    EXPECT_EQ(cell.mineCount, 0);
    EXPECT_EQ(cell.minesKnown, 0);
    EXPECT_EQ(Game().GetHistoryEntry(1).code, HIST_SEA_MINE_HIT);
}

TEST_F(MovementChecksTest, AMineHitsAtMostTheMembersThereAre)
{
    std::srand(4);
    Game().GetRandomPool().Fill();
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 4, 4);
    // Members 0 to 2 remain. The mine is then told to hit ten, but only three can be hit, so the
    // copied pool is advanced by three draws.
    for (int m = 3; m < 10; ++m) {
        tank.members[m] = 0;
    }
    Game().GetTerrainCell(4, 4).mineKind = 1;
    Game().GetTerrainCell(4, 4).mineCount = 5;
    KVWCRandomPool pool = Game().GetRandomPool();
    for (int i = 0; i < 3; ++i) {
        pool.Draw(0, 0, 15);
    }
    Game().TriggerMine(4, 4, 0, 0, 10);
    EXPECT_EQ(Game().GetRandomPool().GetPosition(0), pool.GetPosition(0))
        << "one draw per member, empty places skipped";
    // This is only an upper bound: a draw may take a whole member or leave it alive, and no hit
    // may bring back an empty place.
    EXPECT_LE(tank.CountMembers(), 3);
}

TEST_F(MovementChecksTest, TheRangeTestTakesTheLayersRatingAndTheLongestSlot)
{
    KVWCTroop& gun = PlaceTroop(1, 0, kAaGun, 5, 5);
    const KVWCWeapon& weapon = *Game().GetWeapon(kAaGun);
    const int rating = weapon.ratings2[LAYER_LOW];
    // A rating of zero would put distance 1 out of range too, and the expectations below would
    // then fail for a misleading reason.
    ASSERT_GT(rating, 0) << "the gun watches the low air";
    EXPECT_TRUE(Game().CanFireAtRange(1, 0, 1, LAYER_LOW, false));
    EXPECT_FALSE(Game().CanFireAtRange(1, 0, rating + 1, LAYER_LOW, false));
    EXPECT_FALSE(Game().CanFireAtRange(1, 0, 1, LAYER_SEA, false)) << "no rating for the sea";
    // The rating is unchanged, so the refusal that follows can come only from the empty slots.
    for (uint8_t& a : gun.ammo) {
        a = 0;
    }
    EXPECT_FALSE(Game().CanFireAtRange(1, 0, 1, LAYER_LOW, false)) << "nothing loaded";
}

TEST_F(MovementChecksTest, InterceptorsAreCollectedOnceAPhase)
{
    // With this rule off, the test needs no sight marks for the gun to find the helicopter.
    SetRule(RULE_RECON, 0);
    KVWCTroop& helicopter = PlaceTroop(0, 0, 201, 5, 5); // low air
    PlaceTroop(1, 0, kAaGun, 6, 5);
    PlaceTroop(1, 1, kAaGun, 13, 9); // too far
    PlaceTroop(2, 0, kAaGun, 4, 5);  // an ally
    std::vector<int32_t> found;
    EXPECT_TRUE(Game().CollectInterceptorsOf(0, 0, found));
    // Each interceptor is packed into one number, the troop index in the upper 16 bits and the
    // owner in the lower. Troop 0 of camp 1 gives 1; the distant troop 1 of camp 1 would give
    // 65537.
    EXPECT_EQ(found, (std::vector<int32_t>{(0 << 16) | 1}));
    Game().AddInterceptor(1, 0);
    EXPECT_TRUE(Game().HasIntercepted(1, 0));
    found.clear();
    EXPECT_FALSE(Game().CollectInterceptorsOf(0, 0, found)) << "it has intercepted already";
    // The list must be emptied before the last part, or its refusal could come from the earlier
    // interception and not from the helicopter's new layer.
    Game().ClearInterceptors();
    EXPECT_FALSE(Game().HasIntercepted(1, 0));
    helicopter.weaponId = kTank; // on the ground now
    // The weapon decides the layer, so after the change the troop still fills its old low-air
    // slot. That slot is emptied by its explicit layer before Stack enters the troop again.
    Game().SetStackSlot(5, 5, LAYER_LOW, 0, 0);
    Stack(0, 0);
    found.clear();
    EXPECT_FALSE(Game().CollectInterceptorsOf(0, 0, found)) << "the gun does not watch the ground";
}

TEST_F(MovementChecksTest, MoveAndCommandMarks)
{
    struct Case {
        int bits;
        bool move;
        bool command;
    } cases[] = {{0, false, false},    {1, true, false},      {2, true, false},
                 {8, true, false},     {4, false, true},      {0x400, false, true},
                 {0x800, false, true}, {0x1000, false, true}, {16, false, false},
                 {512, false, false}};
    for (const Case& c : cases) {
        // All 16 low bits are cleared first, so that each case is judged on its own bits alone.
        // Bits 1, 2 and 8 mean a move, 4, 0x400, 0x800 and 0x1000 a command, while 16 and 512
        // count as neither.
        Game().ClearCellMark(3, 3, 0xFFFF);
        Game().SetCellMark(3, 3, c.bits);
        EXPECT_EQ(Game().IsMoveMarked(3, 3), c.move) << c.bits;
        EXPECT_EQ(Game().IsCommandMarked(3, 3), c.command) << c.bits;
    }
    // A column off the map is answered with false.
    EXPECT_FALSE(Game().IsMoveMarked(-1, 3));
}

// ---- Ambushes and interceptions ---------------------------------------------------------------

/// BLUE's troop at (5, 5) is the selection; fog of war on and nobody's sight marked, so that no
/// camp sees another's troops unless a test marks it.
class AmbushTest : public MovementChecksTest {
protected:
    void SetUp() override
    {
        MovementChecksTest::SetUp();
        SetRule(RULE_RECON, 1);
        m_windows.Install();
        // CheckAmbush is given only a destination hex, so the mover it judges has to be the
        // selected troop.
        KVWCSelection& selection = Game().GetSelection();
        selection.owner = 0;
        selection.index = 0;
        PlaceTroop(0, 0, kTank, 5, 5);
    }

    bool Pending() const { return g_game->GetOrderState().ambushPending != 0; }
    /// Camp @p camp sees the hex in every layer.
    void See(int camp, int column, int row)
    {
        for (int layer = 0; layer < LAYER_COUNT; ++layer) {
            Game().GetSightMap().SetSeen(camp, column, row, layer);
        }
    }

    wgtest::FakeWindows m_windows;
};

TEST_F(AmbushTest, AnUnseenEnemyBesideTheDestinationLiesInWait)
{
    PlaceTroop(1, 0, kTank, 8, 5);
    Game().CheckAmbush(7, 5);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(Game().GetOrderState().ambusherOwner, 1);
    EXPECT_EQ(Game().GetOrderState().ambusherIndex, 0);
    // The flag was set by the call before, so this also shows that a check without an ambusher
    // takes it off again.
    Game().CheckAmbush(5, 5);
    EXPECT_FALSE(Pending()) << "two hexes away";

    struct Case {
        const char* name;
        int owner;
        int weapon;
        bool expected;
    } cases[] = {
        {"an ally", 2, kTank, false},
        {"an unarmed enemy", 1, kSupplyTruck, false},
        {"an enemy whose weapons miss the mover", 1, kSam, false},
    };
    for (const Case& c : cases) {
        // The ambusher of the previous case must leave the hex, or it could answer for the new
        // troop.
        Game().SetStackSlot(8, 5, LAYER_GROUND, 0, 0);
        PlaceTroop(c.owner, 0, c.weapon, 8, 5);
        Game().CheckAmbush(7, 5);
        EXPECT_EQ(Pending(), c.expected) << c.name;
    }
}

TEST_F(AmbushTest, ASeenEnemyAmbushesNobody)
{
    PlaceTroop(1, 0, kTank, 8, 5);
    // The position is the one that gives an ambush in the test above; only BLUE's sight of the hex
    // differs.
    See(0, 8, 5);
    Game().CheckAmbush(7, 5);
    EXPECT_FALSE(Pending());
}

TEST_F(AmbushTest, APactHoldsUnlessATerritoryIsHostileToTheOtherSide)
{
    // RED at (8, 5) waits for BLUE at (7, 5); the two have a pact. The ambush is allowed when the
    // mover's hex lies in land unfriendly to RED or RED's hex in land unfriendly to BLUE.
    struct Case {
        const char* name;
        int moverLand; // territory byte: camp + 1, 0 none
        int ambusherLand;
        bool expected;
    } cases[] = {
        {"no territory", 0, 0, false},
        {"the mover in its own land", 1, 0, true},
        {"the mover in RED's land", 2, 0, false},
        {"RED in GREEN's land, BLUE's ally", 0, 3, false},
        {"RED in its own land", 0, 2, true},
        {"RED in BLUE's land", 0, 1, false},
    };
    // Each case needs a fresh game, so the fixture is set up and torn down by hand. The SetUp
    // after the loop gives the framework's own final TearDown something to take down.
    for (const Case& c : cases) {
        SetUp();
        // The pact is entered on both sides: bit 1 in BLUE's mask is RED, bit 0 in RED's mask is
        // BLUE.
        Game().GetCamp(0).pactMask = 0b0010;
        Game().GetCamp(1).pactMask = 0b0001;
        PlaceTroop(1, 0, kTank, 8, 5);
        Game().GetTerrainCell(7, 5).territory = static_cast<uint8_t>(c.moverLand);
        Game().GetTerrainCell(8, 5).territory = static_cast<uint8_t>(c.ambusherLand);
        Game().CheckAmbush(7, 5);
        EXPECT_EQ(Pending(), c.expected) << c.name;
        TearDown();
    }
    SetUp();
}

TEST_F(AmbushTest, InterceptorsFightOnceAndMarkTheirHexes)
{
    std::srand(12);
    Game().GetRandomPool().Fill();
    SetCamp(1, PARTICIPATION_PERSON).inPlay = 1;
    // Fog of war is on in this fixture, so RED must be shown the helicopter's hex before its gun
    // can intercept.
    See(1, 5, 4);
    KVWCTroop& helicopter = PlaceTroop(0, 1, 201, 5, 4);
    PlaceTroop(1, 0, kAaGun, 6, 4);
    const int before = helicopter.SumMemberValues();
    Game().InterceptTroop(0, 1, 0);
    EXPECT_TRUE(Game().HasIntercepted(1, 0));
    EXPECT_EQ(m_windows.CountPopups(7), 1) << "the interceptor's camp is a person's";
    // The mark holds one bit per layer, hence the shift by the layer's number.
    EXPECT_NE(Game().GetTerrainCell(6, 4).deployMark & (1 << LAYER_LOW), 0)
        << "the interception marks the interceptor's hex for the low air";
    EXPECT_LT(helicopter.SumMemberValues(), before);
    Game().InterceptTroop(0, 1, 0);
    EXPECT_EQ(m_windows.CountPopups(7), 1) << "once a phase";
}

TEST_F(AmbushTest, APersonMayRefuseAnInterceptionFight)
{
    std::srand(13);
    Game().GetRandomPool().Fill();
    // RED stays a computer camp here, so the person who can be asked is BLUE, whose helicopter is
    // under threat.
    Game().settings.askIntercept = 1;
    See(1, 5, 4);
    KVWCTroop& helicopter = PlaceTroop(0, 1, 201, 5, 4);
    PlaceTroop(1, 0, kAaGun, 6, 4);
    m_windows.attackArmsAnswer = false;
    const int before = helicopter.SumMemberValues();
    Game().InterceptTroop(0, 1, 0);
    // The window was opened exactly once, in mode 1. The refusal then leaves the helicopter's
    // strength alone and brings no popup.
    EXPECT_EQ(m_windows.AttackArmsModes(), (std::vector<int>{1}));
    EXPECT_EQ(helicopter.SumMemberValues(), before);
    EXPECT_EQ(m_windows.CountPopups(7), 0);
}

} // namespace
