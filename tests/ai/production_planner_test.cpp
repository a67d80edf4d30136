// The production planner: the quotas by domain, the split of the slots between the distribution
// and the rule passes, the weapons it never proposes, the budget after a shortage of funds, the
// quotas it keeps, and whole production phases that spend only what the camp has.
#include "ai/production_planner.h"

#include <gtest/gtest.h>

#include "ai/ai_maps.h"
#include "data/weapon.h"
#include "game/shared_queries.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// These ids index the game's weapon data, and the tests lean on the kinds and prices noted here.
// The shortage test, for one, works only while the ballistic missile costs far more than the
// infantry.
constexpr int kFighter = 101;          // kind 1, 6 members at 120
constexpr int kTank = 301;             // kind 19, 10 members at 40
constexpr int kInfantry = 320;         // kind 37, 10 members at 5
constexpr int kBattleship = 401;       // kind 40, 3 members at 600
constexpr int kMinesweeper = 405;      // kind 46, named 掃海艇
constexpr int kBallisticMissile = 317; // kind 33, 4 members at 250

// Every test starts from the same small war: two camps on an open plain, each with only its
// capital. Camp numbers count from 0, but building owners count from 1 because 0 means nobody, so
// a building added with owner 1 belongs to camp 0.
class PlannerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(24, 16);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_PRODUCE_NEAR_CAPITAL, 1);
        for (int camp = 0; camp < 2; ++camp) {
            SetPlanningCamp(camp);
        }
        Game().GetCamp(0).enemy = 1;
        Game().GetCamp(1).enemy = 0;
        AddCapital(0, 2, 8);
        AddCapital(1, 21, 8);
        // Turn 2 avoids the first turn's special split, in which the distribution takes every
        // slot. Tests about turn 1 set it themselves.
        Game().GetProgress().turn = 2;
        Game().GetRandomPool().Fill();
    }

    // The price of the weapon at full member count, worked out with camp 0's record, so it may be
    // compared only with camp 0's funds.
    int Price(int weapon)
    {
        const KVWCWeapon& w = *Game().GetWeapon(weapon);
        return GetProductionPrice(w, Game().GetCamp(0), 10, w.members);
    }

    /// Weapon kinds of a priority list.
    static std::vector<int> Kinds(const std::vector<int>& list)
    {
        std::vector<int> kinds;
        for (int weapon : list) {
            kinds.push_back(g_game->GetWeapon(weapon)->kind);
        }
        return kinds;
    }
};

} // namespace

TEST(ProductionQuotas, SharesOfTheTroopLimitByWhereTheCampCanProduce)
{
    struct Case {
        const char* name;
        int limit, air, ground, sea;
        bool canAir, canSea;
        // The initializers below rely on the field order air, land, sea. The case without air and
        // sea shows it, with its 100 in the middle.
        KVWCProductionQuotas expected;
    };
    // Land gets what the other two leave. With air only, the sea's 20 is shared 30 : 50, so air
    // gains 20 × 30 / 80 = 7.5, cut to 7, and land keeps 100 - 37 = 63. With a limit of 10, 15 %
    // is 1.5, rounded up to 2 for both air and sea, which leaves 6. With a limit of 3 the same
    // rounding gives 2 + 2, and land falls to -1. Where both remaining shares are 0 there is no
    // ratio to split by, and land takes everything.
    const Case cases[] = {
        {"air and sea", 100, 30, 50, 20, true, true, {30, 50, 20}},
        {"neither: all land", 100, 30, 50, 20, false, false, {0, 100, 0}},
        {"air only: sea moves 30 : 50 to air", 100, 30, 50, 20, true, false, {37, 63, 0}},
        {"sea only: air moves 20 : 50 to sea", 100, 30, 50, 20, false, true, {0, 72, 28}},
        {"air and sea rounded up", 10, 15, 70, 15, true, true, {2, 6, 2}},
        {"air only with air and ground shares 0", 100, 0, 0, 50, true, false, {0, 100, 0}},
        {"sea only with ground and sea shares 0", 100, 50, 0, 0, false, true, {0, 100, 0}},
        {"rounded past the limit", 3, 50, 0, 50, true, true, {2, -1, 2}},
        // Shares that add up to more than 100 cap each domain on its own, else the land would
        // get 40 - 40 - 40.
        {"every domain 100: air and sea", 40, 100, 100, 100, true, true, {40, 40, 40}},
        {"every domain 100: air only", 40, 100, 100, 100, true, false, {40, 40, 0}},
        {"every domain 100: neither", 40, 100, 100, 100, false, false, {0, 40, 0}},
        {"shares past 100 cap at the limit", 40, 50, 150, 0, false, true, {0, 40, 0}},
    };
    for (const Case& c : cases) {
        const KVWCProductionQuotas q =
            ComputeProductionQuotas(c.limit, c.air, c.ground, c.sea, c.canAir, c.canSea);
        EXPECT_EQ(q.air, c.expected.air) << c.name;
        EXPECT_EQ(q.land, c.expected.land) << c.name;
        EXPECT_EQ(q.sea, c.expected.sea) << c.name;
    }
}

TEST_F(PlannerTest, TheFirstTurnDealsEverySlotTheLaterOnesKeepARuleShare)
{
    // One slot: the own capital (no stowage: one place).
    Game().GetProgress().turn = 1;
    KVWCProductionPlanner first(0);
    ASSERT_TRUE(first.Plan());
    EXPECT_EQ(first.GetSlotCount(), 1);
    // This has to be an ASSERT, because the next check reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(first.GetList(0).size(), 1u) << "turn 1, one slot: infantry when the camp has none";
    EXPECT_EQ(g_game->GetWeapon(first.GetList(0)[0])->kind, WEAPON_KIND_INFANTRY);
    EXPECT_TRUE(first.GetList(1).empty());
    EXPECT_TRUE(first.GetList(2).empty());
    EXPECT_TRUE(first.GetList(3).empty());

    // Turn 2: 1 × 6 / 10 = 0, raised to 1, so the single slot goes to the rules, which ask for
    // engineers while the camp has none.
    Game().GetProgress().turn = 2;
    KVWCProductionPlanner later(0);
    ASSERT_TRUE(later.Plan());
    // Only the presence of engineers is checked, so the rules may propose other kinds too, in any
    // order.
    const std::vector<int> kinds = Kinds(later.GetList(1));
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), WEAPON_KIND_ENGINEERS), kinds.end());
}

TEST_F(PlannerTest, NoSlotNoPlan)
{
    struct Case {
        const char* name;
        void (*prepare)(KVWCGame&);
    };
    // Each case closes a different gate. Building 0 is camp 0's capital, the first one SetUp adds,
    // and with owner 0 the camp has nowhere left to produce.
    const Case cases[] = {
        {"troop limit reached", [](KVWCGame& g) { g.GetCamp(0).troopLimit = 0; }},
        {"production limit reached",
         [](KVWCGame& g) {
             g.ruleBlock.options[RULE_PRODUCTION_LIMIT] = 1;
             g.GetCamp(0).productionLimit = 3;
             g.GetCamp(0).troopsProduced = 3;
         }},
        {"no building", [](KVWCGame& g) { g.GetBuilding(0).owner = 0; }},
    };
    for (const Case& c : cases) {
        // Each case spoils the game it runs in, so it needs a fresh one. Otherwise the troop limit
        // of 0 from the first case would also decide the later ones.
        SetUp();
        c.prepare(Game());
        KVWCProductionPlanner planner(0);
        EXPECT_FALSE(planner.Plan()) << c.name;
        // Run also returns 0 in the test where whole phases buy troops, so this value cannot show
        // that nothing was bought. The troop count below does.
        EXPECT_EQ(planner.Run(), 0) << c.name;
        EXPECT_EQ(Game().CountCampTroops(0), 0) << c.name;
        TearDown();
    }
    // GoogleTest calls TearDown once more after the body, and the loop has already torn down its
    // last game, so this gives that call a game to end.
    SetUp();
}

TEST_F(PlannerTest, MinesweepersNeedSeaMinesAndReconKindsTheReconRule)
{
    struct Case {
        int weapon;
        bool mines, recon, allowed;
    };
    const Case cases[] = {
        {kMinesweeper, false, true, false}, {kMinesweeper, true, true, true},
        {108, true, false, false},          {108, false, true, true}, // recon plane, kind 8
        {107, true, false, false},                                    // early warning, kind 7
        {204, true, false, false},                                    // recon helicopter, 16
        {306, true, false, false},          {306, false, true, true}, // recon car, kind 22
        {kTank, false, false, true},        {kBattleship, false, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        SetRule(RULE_RECON, c.recon ? 1 : 0);
        if (c.mines) {
            // One mined cell is enough. It lies on plain terrain far from both capitals, so the
            // mark itself counts, not the water around it.
            Game().GetTerrainCell(12, 0).mineKind = 2;
        }
        KVWCProductionPlanner planner(0);
        ASSERT_TRUE(planner.Plan());
        // Allowed means only that the weapon is not barred. The battleship passes although the
        // camp has no port, so the lists are searched only for weapons that are barred.
        EXPECT_EQ(planner.IsWeaponAllowed(c.weapon), c.allowed)
            << c.weapon << " mines " << c.mines << " recon " << c.recon;
        if (!c.allowed) {
            for (int level = 0; level < 4; ++level) {
                for (int w : planner.GetList(level)) {
                    EXPECT_NE(w, c.weapon) << "proposed at level " << level;
                }
            }
        }
        TearDown();
    }
    SetUp();
}

TEST_F(PlannerTest, AShortageOfFundsLimitsLevelsTwoAndThreeToHalfTheIncome)
{
    AddBuilding(TERRAIN_FACTORY, 1, 4, 8);
    AddBuilding(TERRAIN_FACTORY, 1, 6, 8);
    Game().GetMapInfo().buildingIncome = 1;
    const int halfIncome = Game().GetBuildingIncome(0) / 2;
    // Without this margin the last case could fail merely because half the income is less than one
    // infantry troop costs.
    ASSERT_GT(halfIncome, Price(kInfantry));
    struct Case {
        const char* name;
        bool dearFirst;
        int income;
        int infantry;
    };
    const Case cases[] = {
        {"funds enough", false, 0, 1},
        {"short, no income", true, 0, 0},
        {"short, half the income pays", true, 1, 1},
    };
    for (const Case& c : cases) {
        Game().GetMapInfo().buildingIncome = static_cast<uint8_t>(c.income);
        // The cases share one game, so troops bought in the previous case must go before this one
        // counts its own.
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            Game().RemoveTroop(0, i, false);
        }
        // One short of the missile's price, yet plenty for infantry, as the first case proves by
        // buying one. When the second case buys none, the cause is therefore the reduced budget
        // and not empty funds.
        Game().GetCamp(0).funds = static_cast<uint32_t>(Price(kBallisticMissile) - 1);
        KVWCProductionPlanner planner(0);
        ASSERT_TRUE(planner.Plan());
        // Plan fills the lists itself, so they are emptied after it and before the proposals. That
        // leaves Buy with exactly the weapons this case names.
        planner.ClearLists();
        if (c.dearFirst) {
            // Level 1 is bought before level 2, so the missile that cannot be paid for sets the
            // shortage in time to limit the infantry.
            planner.Propose(1, kBallisticMissile); // costs more than the funds
        }
        planner.Propose(2, kInfantry);
        planner.Buy();
        EXPECT_EQ(planner.IsFundsShort(), c.dearFirst) << c.name;
        int infantry = 0;
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            infantry +=
                Game().GetTroop(0, i).IsOnMap() && Game().GetTroop(0, i).weaponId == kInfantry;
        }
        EXPECT_EQ(infantry, c.infantry) << c.name;
    }
}

TEST_F(PlannerTest, ADomainAtItsQuotaProducesNothingMore)
{
    // An airport makes air production possible: 20 % of 40 = 8 air troops, and without a port
    // the sea's 8 move 20 : 60 to the air (+2).
    AddBuilding(TERRAIN_AIRPORT, 1, 4, 8);
    for (int i = 0; i < 10; ++i) {
        // The fighters stand along row 0, away from the airport and the capital, so a refusal
        // comes from the quota and not from a blocked site.
        PlaceTroop(0, i, kFighter, 10 + i, 0);
    }
    KVWCProductionPlanner planner(0);
    ASSERT_TRUE(planner.Plan());
    // 8 + 8 × 20 / 80 = 10, exactly the number of fighters placed. Land keeps the other 30 of the
    // 40.
    EXPECT_EQ(planner.GetQuotas().air, 10);
    EXPECT_EQ(planner.GetQuotas().sea, 0);
    EXPECT_EQ(planner.GetQuotas().land, 30);
    const uint32_t funds = Game().GetCamp(0).funds;
    EXPECT_FALSE(planner.TryProduce(kFighter, true)) << "10 fighters fill the air quota";
    EXPECT_EQ(Game().GetCamp(0).funds, funds);
    EXPECT_EQ(Game().CountCampTroops(0), 10);
    EXPECT_TRUE(planner.TryProduce(kInfantry, true)) << "the land quota has room";
    EXPECT_EQ(Game().GetCamp(0).funds, funds - Price(kInfantry));
}

TEST_F(PlannerTest, ACampAllowedEveryDomainInFullStillBuysGroundTroops)
{
    // The training map gives both camps 100 % of every domain: with an airport, all 40 troops
    // may fly and all 40 may go by land.
    KVWCCamp& camp = Game().GetCamp(0);
    // The shares add up to 300, so each domain is capped on its own at 40 and land is not reduced
    // to what air leaves. The quotas together then exceed the troop limit.
    camp.airShare = camp.groundShare = camp.seaShare = 100;
    AddBuilding(TERRAIN_AIRPORT, 1, 4, 8);
    KVWCProductionPlanner planner(0);
    ASSERT_TRUE(planner.Plan());
    EXPECT_EQ(planner.GetQuotas().air, 40);
    EXPECT_EQ(planner.GetQuotas().land, 40);
    EXPECT_TRUE(planner.TryProduce(kInfantry, true)) << "a ground troop";
    EXPECT_TRUE(planner.TryProduce(kFighter, true)) << "and an aircraft";
    EXPECT_EQ(Game().CountCampTroops(0), 2);
}

TEST_F(PlannerTest, AProductionPhaseBuysWithinFundsLimitsAndSites)
{
    AddBuilding(TERRAIN_FACTORY, 1, 4, 6);
    AddBuilding(TERRAIN_FACTORY, 1, 4, 10);
    AddBuilding(TERRAIN_AIRPORT, 1, 3, 12);
    for (int turn = 1; turn <= 6; ++turn) {
        Game().GetProgress().turn = static_cast<uint16_t>(turn);
        const uint32_t before = Game().GetCamp(0).funds;
        EXPECT_EQ(KVWCProductionPlanner(0).Run(), 0);
        // Only production runs here and no income is paid, so the funds can fall or stay but never
        // rise.
        EXPECT_LE(Game().GetCamp(0).funds, before) << "turn " << turn;
        EXPECT_LE(Game().CountCampTroops(0), Game().GetCamp(0).troopLimit);
        // The new troops leave their hexes, as they would in the action phase.
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            KVWCTroop& troop = Game().GetTroop(0, i);
            // New troops carry the moved flag. Those parked in earlier turns had their flags
            // cleared, so they are left where they are.
            if (troop.IsOnMap() && (troop.flags & TROOP_FLAG_MOVED) != 0) {
                if ((troop.flags & TROOP_FLAG_STORED) == 0) {
                    // A stored troop holds no stack slot, so only the others free one. This must
                    // come before the position changes, since the slot is found by the old column
                    // and row.
                    Game().SetStackSlot(troop.column, troop.row, Game().GetTroopLayer(0, i), 0, 0);
                }
                // Parks ten troops to a row on every other row, clear of the production sites in
                // columns 2 to 4. Troop 13, for example, goes to (11, 3).
                troop.column = static_cast<uint8_t>(8 + i % 10);
                troop.row = static_cast<uint8_t>(1 + 2 * (i / 10));
                troop.flags = 0;
                Stack(0, i);
            }
        }
    }
    EXPECT_GE(Game().CountCampTroops(0), 6) << "at least one troop a turn";
    int ground = 0;
    for (int i = 0; i < Game().GetTroopCount(0); ++i) {
        const KVWCWeapon* weapon = Game().GetTroop(0, i).GetWeapon();
        ground += weapon != nullptr && weapon->domain == LAYER_GROUND;
    }
    EXPECT_GT(ground, 0);

    // Broke: nothing more, and the funds never go below 0.
    Game().GetCamp(0).funds = 10;
    const int troops = Game().CountCampTroops(0);
    KVWCProductionPlanner(0).Run();
    EXPECT_EQ(Game().CountCampTroops(0), troops);
    EXPECT_EQ(Game().GetCamp(0).funds, 10u);
}

TEST_F(PlannerTest, AThreatenedCapitalBuysNextToItAndNoShips)
{
    AddBuilding(TERRAIN_FACTORY, 1, 4, 8);  // 2 from the own capital
    AddBuilding(TERRAIN_FACTORY, 1, 14, 8); // 7 from the enemy's
    PlaceTroop(1, 0, kTank, 6, 9);          // within 8 of the capital
    KVWCProductionPlanner planner(0);
    ASSERT_TRUE(planner.Plan());
    EXPECT_TRUE(planner.IsThreatened());
    ASSERT_TRUE(planner.TryProduce(kInfantry, false));
    // Sorted by the own capital's distance: the capital itself first.
    const KVWCTroop& troop = Game().GetTroop(0, 0);
    EXPECT_EQ(troop.column, 2);
    EXPECT_EQ(troop.row, 8);
    for (int level = 0; level < 4; ++level) {
        for (int weapon : planner.GetList(level)) {
            // This relies on the air and ground layers having lower values than the sea layer.
            EXPECT_LT(Game().GetWeapon(weapon)->domain, LAYER_SEA) << "no ships when threatened";
        }
    }

    // Camp 1 plans in the same game, after camp 0's purchase. That infantry stands at (2, 8), 19
    // columns from camp 1's capital and well outside the distance of 8.
    KVWCProductionPlanner calm(1);
    ASSERT_TRUE(calm.Plan());
    EXPECT_FALSE(calm.IsThreatened()) << "its own troop is no threat to camp 1";
}
