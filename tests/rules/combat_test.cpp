// Fights resolved with every draw of the random pool written down by the test: the losses,
// experience, fatigue, misfires, area fire, first strike and the relations an attack breaks,
// worked out by hand from the rules of combat; the figures the fights are built from, and the
// weapon choice.
#include <gtest/gtest.h>

#include <vector>

#include "game/history.h"
#include "rules/combat.h"
#include "rules/engagement.h"
#include "rules/window_requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_pool.h"

using wgtest::CountRandomDraws;
using wgtest::GameTest;
using wgtest::ScriptRandomDraws;

namespace {

constexpr int kTank = 301;          // gun: range 1, damage 8, 2 shots; soft 50. Members 10 × 15
constexpr int kInfantry = 320;      // rifle, AA missile, guided anti-tank missile (range 2, dmg 9)
constexpr int kHowitzer = 308;      // range 4 indirect area fire, damage 7, 2 shots; soft 60
constexpr int kDestroyer = 403;     // gun and torpedo at range 2; 3 members × 40
constexpr int kAttackPlane = 103;   // missile (slot 1, cost 10) and guided bomb (slot 2, cost 12)
constexpr int kCruiseMissile = 601; // a warhead of range 0

/// Appends @p n copies of @p value.
void Repeat(std::vector<uint32_t>& draws, int n, uint32_t value)
{
    draws.insert(draws.end(), n, value);
}

std::vector<int> Members(const KVWCTroop& troop)
{
    return std::vector<int>(troop.members, troop.members + 10);
}

/// Window requests of a visible main window that record what the combat showed.
class VisibleRequests : public KVWCWindowRequests {
public:
    bool IsMainWindowShown() override { return true; }
    void RunBattleWindow(const KVWCBattleSide* sides, bool animated) override
    {
        battles.push_back(animated);
        shownUnitsAfter = sides[1].unitsAfter;
    }
    void AnimateOnMap(KVWCMapAnimation kind, int, int, int, int) override
    {
        animations.push_back(kind);
    }
    void ShowEventPopup(int kind, const std::vector<int32_t>&) override { popups.push_back(kind); }
    bool SelectAttackArms(KVWCEngagement& engagement, int mode) override
    {
        modes.push_back(mode);
        (void)engagement;
        return acceptCounterFire;
    }
    std::vector<bool> battles;
    std::vector<int> animations;
    std::vector<int> popups;
    std::vector<int> modes;
    int shownUnitsAfter = -1;
    bool acceptCounterFire = true;
};

class CombatTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER).inPlay = 1;
        Game().GetProgress().displayedCamp = 0;
        Game().GetTurnStats().push_back(KVWCTurnStats{});
        Game().SetWindowRequests(&m_requests);
    }
    void TearDown() override
    {
        Game().SetWindowRequests(nullptr);
        GameTest::TearDown();
    }

    /// Sets troop (@p owner, @p index) against troop (@p defenderOwner, @p defenderIndex),
    /// chooses the weapons and predicts.
    KVWCEngagement& Engage(int owner, int index, int defenderOwner, int defenderIndex, int mode = 0)
    {
        KVWCEngagement& e = Game().GetEngagement();
        const KVWCTroop& attacker = Game().GetTroop(owner, index);
        e.SetAttacker(owner, index, attacker.column, attacker.row, mode);
        e.SetDefender(defenderOwner, defenderIndex);
        e.ChooseWeapons();
        e.Predict();
        return e;
    }

    /// The fight of the tank at (3, 3) against the infantry east of it (both rank 0, plain
    /// ground): the tank's gun (hit 50 against defence 30: chance 35) and the infantry's guided
    /// anti-tank missile (hit 75 against defence 60: chance 30).
    void SetUpAdjacentFight()
    {
        SetRule(RULE_EXPERIENCE, 1);
        SetRule(RULE_FATIGUE, 1);
        PlaceTroop(0, 0, kTank, 3, 3);
        PlaceTroop(1, 0, kInfantry, 4, 3);
    }
    /// Draws of that fight: the tank hits with shots 0 and 1 (8 and 4 points) and misses the
    /// other 18, which leaves 12 of the 22 points its volley must deal at least (expected 42,
    /// less twice the unit strength 10); the infantry hits with shots 0 and 1 (9 and 5 points).
    static std::vector<uint32_t> AdjacentFightDraws()
    {
        std::vector<uint32_t> draws{5, 0, 4, 0, 0, 50};
        Repeat(draws, 17, 99);
        const std::vector<uint32_t> defender{5, 0, 7, 29, 0, 30};
        draws.insert(draws.end(), defender.begin(), defender.end());
        Repeat(draws, 7, 99);
        return draws;
    }
    void ExpectAdjacentFightResults()
    {
        const KVWCTroop& tank = Game().GetTroop(0, 0);
        const KVWCTroop& infantry = Game().GetTroop(1, 0);
        EXPECT_EQ(CountRandomDraws(), 36);
        // Shots 0 and 1 leave 2 and 6; the shortfall of 10 takes 2, 6 and 2 from units 0-2.
        EXPECT_EQ(Members(infantry), (std::vector<int>{8, 10, 10, 10, 10, 10, 10, 10, 0, 0}));
        EXPECT_EQ(Members(tank), (std::vector<int>{6, 10, 15, 15, 15, 15, 15, 15, 15, 15}));
        EXPECT_EQ(tank.experience, 70) << "10 × (1 × 2 units + 5)";
        EXPECT_EQ(infantry.experience, 50) << "10 × (0 units + 5)";
        EXPECT_EQ(tank.fatigue, 6);
        EXPECT_EQ(infantry.fatigue, 8) << "2 units lost + 6";
        EXPECT_EQ(tank.ammo[0], 19);
        EXPECT_EQ(infantry.ammo[2], 1);
        EXPECT_TRUE(tank.HasFlag(TROOP_FLAG_FOUGHT));
        EXPECT_TRUE(infantry.HasFlag(TROOP_FLAG_FOUGHT));
        EXPECT_EQ(Game().GetCamp(1).membersLost, 2);
        const KVWCTurnStats& stats = Game().GetTurnStats().back();
        EXPECT_EQ(stats.values[0][TURN_STAT_KILLS], 2);
        EXPECT_EQ(stats.values[1][TURN_STAT_LOSSES], 2);
        EXPECT_EQ(stats.values[0][TURN_STAT_LOSSES], 0) << "strength lost, no unit";
    }

    VisibleRequests m_visible;
    KVWCWindowRequests m_requests; // nothing shown: the main window is not visible
};

} // namespace

TEST_F(CombatTest, CombinedChances)
{
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {50, 30, 0, 35}, {75, 60, 10, 40}, {100, 0, 5, 99},
        {1, 99, 0, 1},   {0, 50, 0, 0},    {10, 50, -20, -15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineChance(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST_F(CombatTest, RandomDamageLiesBetweenHalfAndAll)
{
    ScriptRandomDraws({0, 7, 1});
    EXPECT_EQ(RandomDamage(8), 4) << "the lowest draw of 4 .. 11";
    EXPECT_EQ(RandomDamage(8), 8) << "11, capped at the damage value";
    EXPECT_EQ(RandomDamage(1), 1) << "no draw";
    EXPECT_EQ(RandomDamage(2), 2) << "a draw of 1 .. 2";
    EXPECT_EQ(CountRandomDraws(), 3);
}

TEST_F(CombatTest, PredictionOfAnAdjacentFight)
{
    SetUpAdjacentFight();
    const KVWCEngagement& e = Engage(0, 0, 1, 0);
    EXPECT_EQ(e.sides[0].slot, 0) << "the gun destroys 4 units, the machine gun none";
    EXPECT_EQ(e.sides[1].slot, 2) << "the anti-tank missile, not the rifle";
    EXPECT_EQ(e.sides[0].hit, 50);
    EXPECT_EQ(e.sides[1].hit, 75);
    EXPECT_EQ(e.sides[0].defence, 60);
    EXPECT_EQ(e.sides[1].defence, 30);
    EXPECT_EQ(e.sides[0].damagePerHit, 8);
    EXPECT_EQ(e.sides[0].shotsPerUnit, 2);
    EXPECT_EQ(ShotChance(e, 0, false), 35);
    int hits = 0;
    EXPECT_EQ(ExpectedDamage(e, 0, &hits), 42) << "7 hits of (8 × 3 + 1) / 4 = 6";
    EXPECT_EQ(hits, 7);
    EXPECT_EQ(e.sides[0].calculation[0], 50) << "slot attack";
    EXPECT_EQ(e.sides[1].calculation[2], 30) << "the infantry's defence against armour";
}

TEST_F(CombatTest, AnAdjacentFightTakesTheDrawsInOrder)
{
    SetUpAdjacentFight();
    Engage(0, 0, 1, 0);
    ScriptRandomDraws(AdjacentFightDraws());
    Game().ResolveCombat();
    ExpectAdjacentFightResults();
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_BATTLE);
}

TEST_F(CombatTest, TheBattleDisplayChangesNothing)
{
    SetUpAdjacentFight();
    Game().SetWindowRequests(&m_visible);
    Engage(0, 0, 1, 0);
    ScriptRandomDraws(AdjacentFightDraws());
    Game().ResolveCombat();
    ExpectAdjacentFightResults();
    EXPECT_EQ(m_visible.battles, std::vector<bool>{true}) << "modal on this (the windows') thread";
    EXPECT_EQ(m_visible.shownUnitsAfter, 8);
    EXPECT_EQ(m_visible.animations.size(), 3u) << "fire, then a hit on each side";
}

TEST_F(CombatTest, ADeclinedCounterFireLeavesTheDefenderSilent)
{
    SetUpAdjacentFight();
    Game().settings.selArms = 1;
    Game().SetWindowRequests(&m_visible);
    m_visible.acceptCounterFire = false;
    std::swap(Game().GetCamp(0).participation, Game().GetCamp(1).participation);
    Engage(0, 0, 1, 0);
    std::vector<uint32_t> draws = AdjacentFightDraws();
    draws.resize(23); // the attacker's volley only
    ScriptRandomDraws(draws);
    Game().ResolveCombat();
    EXPECT_EQ(m_visible.modes, std::vector<int>{3});
    EXPECT_EQ(CountRandomDraws(), 23);
    EXPECT_EQ(Members(Game().GetTroop(0, 0))[0], 15) << "no return fire";
    EXPECT_EQ(Game().GetTroop(1, 0).ammo[2], 2);
}

TEST_F(CombatTest, AMisfireShiftsTheShotAndTheAreaFireHitsTheTarget)
{
    SetRule(RULE_FRIENDLY_FIRE, 1);
    SetRule(RULE_EXPERIENCE, 1);
    KVWCTroop& howitzer = PlaceTroop(0, 0, kHowitzer, 1, 3);
    PlaceTroop(1, 0, kInfantry, 4, 3);
    PlaceTroop(0, 1, kInfantry, 5, 3); // the camp's own troop east of the target
    const KVWCEngagement& e = Engage(0, 0, 1, 0);
    ASSERT_EQ(e.sides[0].slot, 0);
    EXPECT_EQ(e.sides[1].slot, -1) << "nothing of the infantry reaches 3 hexes";
    // Misfire (1 in 10 at rank 0), the shot goes east onto the own troop, which is spared
    // (friendly fire off); the area fire of half damage (4) at the target west of it: chance
    // 60 against defence 30 = 42; shots 0-4 hit units 0-4.
    std::vector<uint32_t> draws{0, 3, 5, 0, 0, 0, 0, 0};
    Repeat(draws, 15, 99);
    ScriptRandomDraws(draws);
    Game().ResolveCombat();
    EXPECT_EQ(CountRandomDraws(), 23);
    EXPECT_EQ(howitzer.friendlyFireCooldown, 5);
    EXPECT_EQ(Members(Game().GetTroop(1, 0)),
              (std::vector<int>{6, 6, 6, 6, 6, 10, 10, 10, 10, 10}));
    EXPECT_EQ(Members(Game().GetTroop(0, 1))[0], 10) << "the misfire's own victim is spared";
    EXPECT_EQ(howitzer.ammo[0], 9);
    EXPECT_EQ(howitzer.experience, 50);
    ASSERT_EQ(Game().GetHistoryCount(), 2) << "the area victim, then the misfire";
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_BATTLE);
    EXPECT_EQ(Game().GetHistoryEntry(1).code, HIST_FRIENDLY_FIRE);
}

TEST_F(CombatTest, MisfireOddsAndCooldownByRank)
{
    SetRule(RULE_FRIENDLY_FIRE, 1);
    struct Case {
        int experience;
        uint8_t cooldown;
        uint32_t draw;
        bool misfire;
        int cooldownAfter;
        int draws;
    } cases[] = {
        {0, 0, 0, true, 5, 1},     // rank 0: 1 in 10, then 5 attacks without
        {0, 0, 9, false, 0, 1},    // the other nine
        {2500, 0, 0, true, 50, 1}, // rank 5: 1 in 100, then 50 attacks without
        {2500, 0, 99, false, 0, 1}, {2500, 50, 0, false, 49, 0}, // cooling down: no draw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        KVWCTroop& howitzer = PlaceTroop(0, 0, kHowitzer, 1, 3);
        howitzer.experience = static_cast<uint16_t>(c.experience);
        howitzer.friendlyFireCooldown = c.cooldown;
        PlaceTroop(1, 0, kInfantry, 4, 3);
        Engage(0, 0, 1, 0);
        ScriptRandomDraws({c.draw});
        // Everything after the misfire test misses.
        Game().GetEngagement().sides[0].hit = 0;
        Game().ResolveCombat();
        EXPECT_EQ(Game().GetEngagement().sides[0].misfire, c.misfire ? 1 : 0);
        EXPECT_EQ(howitzer.friendlyFireCooldown, c.cooldownAfter);
        if (!c.misfire) {
            EXPECT_EQ(CountRandomDraws(), c.draws + 20) << "and 20 missing shots";
        }
    }
}

TEST_F(CombatTest, NoMisfireNextDoor)
{
    SetRule(RULE_FRIENDLY_FIRE, 1);
    SetUpAdjacentFight();
    Engage(0, 0, 1, 0);
    ScriptRandomDraws(AdjacentFightDraws());
    Game().ResolveCombat();
    ExpectAdjacentFightResults(); // the same draws: none for a misfire
}

TEST_F(CombatTest, FirstStrikeLetsOnlyTheSurvivorsFireBack)
{
    FillTerrain(TERRAIN_SEA);
    PlaceTroop(0, 0, kDestroyer, 2, 3);
    PlaceTroop(1, 0, kDestroyer, 4, 3);
    for (int firstStrike = 0; firstStrike < 2; ++firstStrike) {
        SCOPED_TRACE(firstStrike);
        SetRule(RULE_FIRST_STRIKE, firstStrike);
        KVWCTroop& defender = PlaceTroop(1, 0, kDestroyer, 4, 3);
        const KVWCEngagement& e = Engage(0, 0, 1, 0);
        ASSERT_EQ(e.sides[0].slot, 3) << "the torpedo: more expected damage than the gun";
        ASSERT_EQ(e.sides[1].slot, 3);
        // All six torpedoes hit for 14 (a draw of 20 capped): unit 0 takes shots 0, 3, 4 and
        // is sunk; shot 5 wraps to unit 1. Every return shot misses.
        std::vector<uint32_t> draws{5};
        for (int k = 0; k < 6; ++k) {
            draws.push_back(0);
            draws.push_back(13);
        }
        draws.push_back(5);
        Repeat(draws, 6, 99);
        ScriptRandomDraws(draws);
        Game().ResolveCombat();
        EXPECT_EQ(Members(defender), (std::vector<int>{12, 26, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(CountRandomDraws(), firstStrike != 0 ? 18 : 20)
            << "4 return shots from 2 survivors, else 6 from all 3";
    }
}

TEST_F(CombatTest, ACriticalVolleyDealsFullDamagePastTheCeiling)
{
    SetRule(RULE_CRITICAL_HIT, 1);
    SetUpAdjacentFight();
    Engage(0, 0, 1, 0);
    // Critical volley for the tank (3 < 5), none for the infantry; every shot of the tank hits
    // for its full 8: 160 points where an ordinary volley stops at 42 + 20 = 62.
    std::vector<uint32_t> draws{3, 5, 5};
    Repeat(draws, 20, 0);
    ScriptRandomDraws(draws);
    Game().GetEngagement().sides[1].hit = 0;
    Game().ResolveCombat();
    EXPECT_EQ(Game().GetTroop(1, 0).IsUsed(), false) << "all 100 points gone: destroyed";
    EXPECT_EQ(CountRandomDraws(), 23);
}

TEST_F(CombatTest, AnOrdinaryVolleyStopsAtTwoUnitStrengthsAboveItsExpectation)
{
    SetUpAdjacentFight();
    Engage(0, 0, 1, 0);
    std::vector<uint32_t> draws{5};
    for (int k = 0; k < 20; ++k) {
        draws.push_back(0); // a hit
        draws.push_back(7); // of 8
    }
    ScriptRandomDraws(draws);
    Game().GetEngagement().sides[1].hit = 0;
    Game().ResolveCombat();
    int left = 0;
    for (int m : Members(Game().GetTroop(1, 0))) {
        left += m;
    }
    EXPECT_EQ(100 - left, 62);
}

TEST_F(CombatTest, ExperienceStopsAt2550)
{
    SetUpAdjacentFight();
    Game().GetTroop(0, 0).experience = 2540;
    Engage(0, 0, 1, 0);
    ScriptRandomDraws(AdjacentFightDraws());
    Game().ResolveCombat();
    EXPECT_EQ(Game().GetTroop(0, 0).experience, kMaxExperience);
}

TEST_F(CombatTest, AnExhaustedTroopHasNoWeapon)
{
    SetUpAdjacentFight();
    Game().GetTroop(0, 0).fatigue = 50;
    EXPECT_EQ(Engage(0, 0, 1, 0).sides[0].slot, -1);
    EXPECT_EQ(HitChance(0, 0, 0, 1, 0, nullptr), 0);
}

TEST_F(CombatTest, AttacksBreakAlliancesAndPacts)
{
    SetRule(RULE_ATTACK_ALLY, 1);
    SetCamp(0, PARTICIPATION_PERSON, 0b100, 0b010).inPlay = 1; // allied with 2, pact with 1
    SetCamp(1, PARTICIPATION_COMPUTER, 0, 0b001).inPlay = 1;
    SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    PlaceTroop(0, 0, kTank, 3, 3);
    PlaceTroop(1, 0, kInfantry, 4, 3);
    PlaceTroop(2, 0, kInfantry, 2, 3);
    Game().GetProgress().phase = 5;

    Engage(0, 0, 1, 0);
    ScriptRandomDraws({});
    Game().ResolveCombat();
    EXPECT_EQ(Game().GetCamp(0).pactMask, 0);
    EXPECT_EQ(Game().GetCamp(1).pactMask, 0);
    EXPECT_TRUE(Game().IsFriendlyCamp(0, 2)) << "an attack on camp 1 leaves the alliance";

    Engage(0, 0, 2, 0);
    Game().ResolveCombat();
    EXPECT_FALSE(Game().IsFriendlyCamp(0, 2));
    EXPECT_FALSE(Game().IsFriendlyCamp(2, 0));
}

TEST_F(CombatTest, TheMissilePhaseBreaksNoAlliance)
{
    SetRule(RULE_ATTACK_ALLY, 1);
    SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1;
    SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    PlaceTroop(0, 0, kTank, 3, 3);
    PlaceTroop(2, 0, kInfantry, 2, 3);
    Game().GetProgress().phase = 1;
    Engage(0, 0, 2, 0);
    ScriptRandomDraws({});
    Game().ResolveCombat();
    EXPECT_TRUE(Game().IsFriendlyCamp(0, 2));
}

TEST_F(CombatTest, InterceptionModeUsesOnlyWeaponsThatFireAfterAMove)
{
    PlaceTroop(0, 0, kInfantry, 3, 3);
    PlaceTroop(1, 0, kTank, 4, 3);
    EXPECT_EQ(Engage(0, 0, 1, 0, 0).sides[0].slot, 2) << "the anti-tank missile";
    KVWCEngagement& e = Engage(0, 0, 1, 0, 1);
    ASSERT_EQ(e.sides[0].slot, 0) << "only the rifle fires after a move";
    // Rifle: attack 3 against the tank's defence 60 gives chance 1; shot 0 hits for 2.
    std::vector<uint32_t> draws{5, 0, 1};
    Repeat(draws, 29, 99);
    draws.push_back(5);
    Repeat(draws, 20, 99); // the tank's gun answers and misses
    ScriptRandomDraws(draws);
    Game().ResolveCombat();
    EXPECT_EQ(CountRandomDraws(), static_cast<int>(draws.size()));
    EXPECT_EQ(Members(Game().GetTroop(1, 0))[0], 13);
    EXPECT_EQ(Game().GetTroop(0, 0).ammo[0], 29);
}

TEST_F(CombatTest, ADestroyedDefenderLeavesItsSlotAndTheList)
{
    SetUpAdjacentFight();
    KVWCTroop& infantry = Game().GetTroop(1, 0);
    for (int m = 1; m < 10; ++m) {
        infantry.members[m] = 0;
    }
    Engage(0, 0, 1, 0);
    std::vector<uint32_t> draws{5, 0, 7}; // one hit of 8 and the floor takes the rest
    Repeat(draws, 1, 99);
    ScriptRandomDraws(draws);
    Game().GetEngagement().sides[1].hit = 0;
    Game().ResolveCombat();
    EXPECT_FALSE(infantry.IsUsed());
    EXPECT_FALSE(Game().IsStackSlotUsed(4, 3, LAYER_GROUND));
    EXPECT_EQ(Game().GetDestroyedTroop(1, 0).weaponId, kInfantry);
    EXPECT_NE(Game().GetVictoryFlags() & KVWCGame::VICTORY_TROOP_DESTROYED, 0);
}

TEST_F(CombatTest, TwoSlotsThatDestroyEverythingLeaveTheCheaperOne)
{
    PlaceTroop(0, 0, kAttackPlane, 3, 3);
    KVWCTroop& tank = PlaceTroop(1, 0, kTank, 4, 3);
    int kills = 0;
    // A full tank troop: the guided bomb destroys 3 units, the missile 2.
    EXPECT_EQ(SelectWeaponSlot(0, 0, 3, 3, 1, 0, -1, -1, 8, 0, false, &kills, nullptr), 2);
    EXPECT_EQ(kills, 3);
    // A single tank: both destroy it; the missile's round costs less.
    for (int m = 1; m < 10; ++m) {
        tank.members[m] = 0;
    }
    EXPECT_EQ(SelectWeaponSlot(0, 0, 3, 3, 1, 0, -1, -1, 8, 0, false, &kills, nullptr), 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(CombatTest, ADefenderThatCannotSeeItsAttackerNeverFiresBack)
{
    PlaceTroop(0, 0, kTank, 3, 3);
    PlaceTroop(1, 0, kInfantry, 4, 3);
    EXPECT_EQ(Engage(0, 0, 1, 0).sides[1].slot, 2);
    SetRule(RULE_RECON, 1); // fog of war, and camp 1 has no sight yet
    Game().ResetSightMaps();
    const KVWCEngagement& e = Engage(0, 0, 1, 0);
    EXPECT_EQ(e.sides[1].slot, -1);
    EXPECT_EQ(e.sides[1].hit, 0);
}

TEST_F(CombatTest, APredictionShowsAtMost99)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 3, 3);
    tank.experience = 500;                                  // rank 2: defence + 6
    Game().GetTerrainCell(3, 3).terrain = TERRAIN_FORTRESS; // + 60 % for tracks
    PlaceTroop(1, 0, kInfantry, 4, 3);
    const KVWCEngagement& e = Engage(0, 0, 1, 0);
    EXPECT_EQ(e.sides[0].rawDefence, 102) << "60 + 60 × 60 / 100 + 6";
    EXPECT_EQ(e.sides[0].defence, 99);
}

TEST_F(CombatTest, AMissileTakesItsWarheadAtAnyDistance)
{
    PlaceTroop(100, 0, kCruiseMissile, 1, 1);
    KVWCEngagement& e = Game().GetEngagement();
    e.SetAttacker(100, 0, 1, 1, 0);
    e.SetDefender(kEngagementGroundTarget, (6 << 8) | 7);
    EXPECT_EQ(e.sides[1].column, 7);
    EXPECT_EQ(e.sides[1].row, 6);
    e.ChooseWeapons();
    EXPECT_EQ(e.sides[0].slot, 0);
    EXPECT_EQ(e.sides[1].slot, -1) << "a ground hex has no counter weapon";
}

TEST_F(CombatTest, StrengthPercentsLeaveTheTroopAsItWas)
{
    KVWCTroop& infantry = PlaceTroop(0, 0, kInfantry, 3, 3);
    KVWCEngagement& e = Game().GetEngagement();
    e.SetAttackerOnly(0, 0);
    for (int m = 0; m < 10; ++m) {
        e.sides[0].after[m] = m < 5 ? 10 : 0;
    }
    EXPECT_EQ(e.StrengthPercentBefore(0), 10);
    EXPECT_EQ(e.StrengthPercentAfter(0), 5);
    EXPECT_EQ(infantry.CountMembers(), 10);
}
