// The phase services: supply at buildings, from carriers and from serving troops, with the
// person's report and the shortage message; the fill and repair quotas drawn from a seeded pool,
// their limits and prices; fuel at rest; and the small queries of the phases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "game/history.h"
#include "game/shared_queries.h"
#include "game/supply_calc.h"
#include "rules/phase_services.h"
#include "rules/window_requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

using wgtest::GameTest;

constexpr int kFighter = 101;     // high air, needs a tanker
constexpr int kHelicopter = 204;  // low air, needs a supply vehicle
constexpr int kTanker = 111;      // high air, serves fuel
constexpr int kTank = 301;        // 10 members of 15, price 40, builds in 3 turns
constexpr int kSupplyTruck = 319; // 10 supply stocks
constexpr int kInfantry = 320;    // 10 members of 10
constexpr int kApc = 305;         // carries infantry
constexpr int kCarrier = 407;     // 12 supply stocks

/// Reports that the test answers.
class ReportWindows : public KVWCWindowRequests {
public:
    // An empty hook leaves the request as the game offered it, which amounts to accepting the
    // whole offer.
    std::function<void(KVWCSupplyCalc&)> onSupply;
    std::function<void(KVWCFillRequest&)> onFill;
    int supplyReports = 0;
    int fillReports = 0;
    // Holds copies, so a test can look at the changes after the call that reported them has
    // returned.
    std::vector<KVWCLevelChange> levelChanges;

    void AskSupply(KVWCSupplyCalc& calc) override
    {
        // Counted before the hook runs, so a report without an answer from the test is counted
        // too.
        ++supplyReports;
        if (onSupply) {
            onSupply(calc);
        }
    }
    void AskFill(KVWCFillRequest& request) override
    {
        ++fillReports;
        if (onFill) {
            onFill(request);
        }
    }
    void ShowLevelChange(const KVWCLevelChange& change, bool) override
    {
        levelChanges.push_back(change);
    }
};

// Fixture with a person's camp 0 and a computer's camp 1, both rich enough that funds limit
// nothing until a test lowers them. Stowage is on, so a building serves the troops inside it and
// not those merely standing on its hex; many tests switch that rule off.
class PhaseServicesTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(12, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        for (int camp = 0; camp < 2; ++camp) {
            Game().GetCamp(camp).funds = 100000;
            // Market level 100 charges the listed price, which lets the tests compare funds with
            // plain multiples of it.
            Game().GetCamp(camp).marketLevel = 100;
            Game().GetCamp(camp).troopLimit = 50;
        }
        SetRule(RULE_STACK, 1);
        SetRule(RULE_STOWAGE, 1);
        // The game is handed the address of a member of this fixture, so TearDown has to take it
        // back before the fixture goes.
        Game().SetWindowRequests(&m_windows);
        // A building's owner is the camp number plus one: 1 is camp 0, 2 is camp 1, and 0 means
        // nobody.
        m_capital = AddBuilding(TERRAIN_CAPITAL, 1, 2, 2);
    }
    void TearDown() override
    {
        // Detached before the base class tears the game down, so nothing there can call into the
        // fixture's windows.
        Game().SetWindowRequests(nullptr);
        GameTest::TearDown();
    }

    /// A troop of @p weapon standing at the hex with no fuel and no ammunition.
    KVWCTroop& EmptyTroop(int owner, int index, int weapon, int column, int row)
    {
        KVWCTroop& troop = PlaceTroop(owner, index, weapon, column, row);
        troop.fuel = 0;
        for (uint8_t& a : troop.ammo) {
            a = 0;
        }
        return troop;
    }

    // Compares both states exactly: passing false demands that the item is not full, which is
    // weaker than empty. Ammunition counts as full when every slot is at its maximum, so a slot
    // with a maximum of 0 does not spoil the result, and one short slot makes the whole not full.
    bool IsFull(const KVWCTroop& troop, bool fuel, bool ammo) const
    {
        bool ammoFull = true;
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            ammoFull = ammoFull && troop.ammo[s] == troop.GetMaxAmmo(s);
        }
        return (troop.fuel == troop.GetMaxFuel()) == fuel && ammoFull == ammo;
    }

    void Seed(unsigned seed)
    {
        // Must precede Fill, which would otherwise fill the pool from whatever state the generator
        // was left in.
        std::srand(seed);
        Game().GetRandomPool().Fill();
    }

    ReportWindows m_windows;
    int m_capital = 0;
};

TEST_F(PhaseServicesTest, BuildingsSupplyWhatTheyOffer)
{
    // The flags fuel and ammo say whether the troop should end up full of them. The tank gets
    // nothing at an airport, which serves aircraft, nor at a capital owned by the other camp.
    struct Case {
        const char* name;
        int weapon;
        int column;
        int row;
        bool fuel;
        bool ammo;
    } cases[] = {
        {"a tank at its capital", kTank, 2, 2, true, true},
        {"a tank at an airport", kTank, 6, 2, false, false},
        {"a fighter at an airport", kFighter, 6, 2, true, true},
        {"a tank at an enemy's capital", kTank, 9, 7, false, false},
    };
    for (const Case& c : cases) {
        // A new game for each case, so that the history count starts from zero and the buildings
        // are not added twice.
        SetUp();
        AddBuilding(TERRAIN_AIRPORT, 1, 6, 2);
        AddBuilding(TERRAIN_CAPITAL, 2, 9, 7);
        KVWCTroop& troop = EmptyTroop(0, 0, c.weapon, c.column, c.row);
        // With stowage on, the building serves a troop that is stored inside it, so the flag is
        // needed for the first and third case to succeed.
        troop.flags |= TROOP_FLAG_STORED;
        troop.Supply(0, 0);
        EXPECT_TRUE(IsFull(troop, c.fuel, c.ammo)) << c.name;
        // The condition covers both flags together: fuel and ammunition given in one supply make
        // one entry, and a supply that gives nothing makes none.
        EXPECT_EQ(Game().GetHistoryCount(), c.fuel || c.ammo ? 1 : 0) << c.name;
        TearDown();
    }
    // The loop's last TearDown ended the game; a new one is needed for the checks below and for
    // the TearDown that the test framework runs afterwards.
    SetUp();
    KVWCTroop& tank = EmptyTroop(0, 0, kTank, 2, 2);
    tank.Supply(0, 0);
    EXPECT_TRUE(IsFull(tank, false, false)) << "standing on it, with stowage, is not inside";
    // Tank and hex stay the same and the rule alone changes, so the difference between the two
    // results comes from it.
    SetRule(RULE_STOWAGE, 0);
    tank.Supply(0, 0);
    EXPECT_TRUE(IsFull(tank, true, true)) << "without stowage the building serves its hex";
    // A count of 1 after two calls also shows that the refused supply left no entry.
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_SUPPLY);
}

TEST_F(PhaseServicesTest, ServingTroopsSpendStockAndGainExperience)
{
    // The truck's gain of 10 points, checked below, belongs to this rule.
    SetRule(RULE_EXPERIENCE, 1);
    KVWCTroop& tank = EmptyTroop(0, 0, kTank, 5, 5);
    KVWCTroop& truck = PlaceTroop(0, 1, kSupplyTruck, 6, 5);
    const int stock = truck.GetSupplyCargo();
    tank.Supply(0, 0);
    EXPECT_TRUE(IsFull(tank, true, true));
    // One stock pays for the whole service, fuel and ammunition together.
    EXPECT_EQ(truck.GetSupplyCargo(), stock - 1);
    EXPECT_EQ(truck.experience, 10);

    KVWCTroop& fighter = EmptyTroop(0, 2, kFighter, 8, 8);
    KVWCTroop& tanker = PlaceTroop(0, 3, kTanker, 9, 8);
    const int fuelStock = tanker.GetSupplyCargo();
    // With an empty tanker the fighter would stay dry and the checks below would say nothing about
    // what a tanker gives.
    ASSERT_GT(fuelStock, 0);
    fighter.Supply(0, 2);
    EXPECT_TRUE(IsFull(fighter, true, false)) << "a tanker gives fuel only";
    EXPECT_EQ(tanker.GetSupplyCargo(), fuelStock - 1);

    // The far corner is out of reach of the truck, the tanker and the capital placed in this game.
    KVWCTroop& alone = EmptyTroop(0, 4, kTank, 0, 9);
    alone.Supply(0, 4);
    EXPECT_TRUE(IsFull(alone, false, false)) << "no server beside it";
}

TEST_F(PhaseServicesTest, CarriedTroopsAreSuppliedFromTheirCarrier)
{
    // The carrier is a ship, so its hex is turned into sea before it is placed.
    Game().GetTerrainCell(8, 5).terrain = TERRAIN_SEA;
    KVWCTroop& carrier = PlaceTroop(0, 0, kCarrier, 8, 5);
    KVWCTroop& fighter = EmptyTroop(0, 1, kFighter, 8, 5);
    // EmptyTroop put the fighter into the stack slot of its hex. A carried troop does not occupy
    // one, so the slot is emptied before Hold places the fighter aboard.
    Game().SetStackSlot(8, 5, LAYER_HIGH, 0, 0);
    Hold(0, 0, 0, 1);
    const int stock = carrier.GetSupplyCargo();
    fighter.Supply(0, 1);
    EXPECT_TRUE(IsFull(fighter, true, true));
    EXPECT_EQ(carrier.GetSupplyCargo(), stock - 1);
}

TEST_F(PhaseServicesTest, APersonWithoutFundsIsToldOnlyDuringTheOwnAction)
{
    SetRule(RULE_SUPPLY_COSTS_FUNDS, 1);
    // Both camps are left without funds, so that poverty alone does not tell the person's camp
    // from the computer's.
    Game().GetCamp(0).funds = 0;
    Game().GetCamp(1).funds = 0;
    KVWCTroop& tank = EmptyTroop(0, 0, kTank, 2, 2);
    EmptyTroop(1, 0, kTank, 6, 6);
    // The truck stands beside the tank so that SupplyFromServer, called at the end, finds a server
    // and fails for lack of funds.
    PlaceTroop(0, 1, kSupplyTruck, 3, 2);
    // Has to exist before the first supply, so that a message raised by it is caught.
    wgtest::MessageBoxRecorder boxes;
    Game().GetProgress().phase = 3;
    tank.Supply(0, 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << "the supply phase";
    // The tank, the hex and the empty funds are as before; with the phase changed from 3 to 5 the
    // same call now tells the person.
    Game().GetProgress().phase = 5;
    Game().GetTroop(1, 0).Supply(1, 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << "a computer camp";
    tank.Supply(0, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The text says that supply is impossible because war funds are short; the caption below means
    // "caution".
    EXPECT_EQ(boxes.Boxes()[0].text, "軍資金が不足しているため、補給を行うことができません。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    tank.SupplyFromServer(0, 0);
    // The boxes add up: the second comes from the supply by a serving troop, which gives the
    // warning on its own path.
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_TRUE(IsFull(tank, false, false));
}

TEST_F(PhaseServicesTest, ThePersonsReportMayRefuseItems)
{
    Game().settings.askSupply = 1;
    // Plays a person who strikes the fuel from the report. The ammunition keeps its offered amount
    // and is still delivered.
    m_windows.onSupply = [](KVWCSupplyCalc& calc) { calc.fuel.chosen = 0; };
    KVWCTroop& tank = EmptyTroop(0, 0, kTank, 5, 5);
    PlaceTroop(0, 1, kSupplyTruck, 6, 5);
    tank.SupplyFromServer(0, 0);
    EXPECT_EQ(m_windows.supplyReports, 1);
    EXPECT_EQ(tank.fuel, 0);
    EXPECT_TRUE(IsFull(tank, false, true));
    // The same situation for a computer camp; the count must stay at 1, as there is nobody to ask.
    EmptyTroop(1, 0, kTank, 8, 8);
    PlaceTroop(1, 1, kSupplyTruck, 9, 8);
    Game().GetTroop(1, 0).SupplyFromServer(1, 0);
    EXPECT_EQ(m_windows.supplyReports, 1) << "no report for a computer camp";
    Game().settings.askSupply = 0;
    // With the setting off the hook is not called, so its refusal does not apply and the fuel
    // arrives as well.
    tank.SupplyFromServer(0, 0);
    EXPECT_EQ(m_windows.supplyReports, 1);
    EXPECT_TRUE(IsFull(tank, true, true));
}

TEST_F(PhaseServicesTest, TheSupplyPhaseSkipsMovedAndUnfinishedTroops)
{
    // With stowage off, standing on the capital's hex is enough to be served. The three tanks
    // share that hex, so what separates them is their flags.
    SetRule(RULE_STOWAGE, 0);
    KVWCTroop& ready = EmptyTroop(0, 0, kTank, 2, 2);
    // Frees the ground slot again, because the next tank is placed on the same hex.
    Game().SetStackSlot(2, 2, LAYER_GROUND, 0, 0);
    ready.flags = 0;
    KVWCTroop& moved = EmptyTroop(0, 1, kTank, 2, 2);
    moved.flags = TROOP_FLAG_MOVED;
    KVWCTroop& building = EmptyTroop(0, 2, kTank, 2, 2);
    // Stands for a troop still in production, which carries the acted flag until it is finished.
    building.flags = TROOP_FLAG_ACTED;
    Game().GetProgress().actingCamp = 0;
    Game().SupplyCurrentCampTroops();
    EXPECT_TRUE(IsFull(ready, true, true));
    EXPECT_TRUE(IsFull(moved, false, false));
    EXPECT_TRUE(IsFull(building, false, false));
}

// ---- Fill and repair --------------------------------------------------------------------------

/// The fill quantum of a draw r: thresholds by rank under RULE_EXPERIENCE, else 30/90;
/// two more without stowage.
int ExpectedQuantum(int r, int rank, bool experience, bool stowage)
{
    // A row per experience rank, 0 to 5. A draw below the first number gives 1, a draw from the
    // second number up gives 3, and those between give 2.
    static const int table[6][2] = {{10, 40}, {30, 40}, {10, 70}, {30, 90}, {60, 70}, {60, 90}};
    const int t0 = experience ? table[rank][0] : 30;
    const int t1 = experience ? table[rank][1] : 90;
    // For rank 2 the limits are 10 and 70: a draw of 9 gives 1, 10 and 69 give 2, and 70 gives 3,
    // or 5 without stowage. With the experience rule off, 29 gives 1, 30 gives 2 and 90 gives 3.
    return (r < t0 ? 1 : r >= t1 ? 3 : 2) + (stowage ? 0 : 2);
}

TEST_F(PhaseServicesTest, FillQuantaFollowRankAndStowage)
{
    struct Case {
        int experience; // points: 0 rank 0, 600 rank 2, 2550 rank 5
        // rule12 is the value for RULE_EXPERIENCE and rule6 the one for RULE_STOWAGE. With rule12
        // at 0 the rank must have no effect on the quantum.
        int rule12;
        int rule6;
    } cases[] = {{0, 0, 1}, {0, 0, 0}, {0, 1, 1}, {600, 1, 1}, {2550, 1, 0}, {1200, 1, 1}};
    // Seeded once outside the loop, so the cases go on through the pool and meet different draws.
    Seed(17);
    for (const Case& c : cases) {
        SetRule(RULE_EXPERIENCE, c.rule12);
        SetRule(RULE_STOWAGE, c.rule6);
        // Writes record 0 anew for each case, which drops the emptied members and the experience
        // of the case before.
        KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, 5, 5);
        // The quantum is at most 5, so ten free places make sure that FillCount returns it uncut.
        for (uint8_t& m : tank.members) {
            m = 0; // ten free places
        }
        tank.experience = static_cast<uint16_t>(c.experience);
        for (int i = 0; i < 12; ++i) {
            // A copy of the pool: drawing from it foretells the draw FillCount is about to make,
            // while the game's own pool stays where it is. This holds as long as FillCount's first
            // draw uses the same arguments.
            KVWCRandomPool pool = Game().GetRandomPool();
            const int expected = ExpectedQuantum(pool.Draw(0, 0, 99), tank.GetExperienceRank(),
                                                 c.rule12 != 0, c.rule6 != 0);
            const int n = Game().FillCount(0, 0);
            EXPECT_EQ(n, expected) << c.experience << " " << c.rule12 << " " << c.rule6;
            if (c.rule6 == 0) {
                EXPECT_TRUE(n >= 3 && n <= 5) << "three to five without stowage";
            }
        }
    }
}

TEST_F(PhaseServicesTest, WithProductionCountsTheQuotaFollowsTheBuildTime)
{
    SetRule(RULE_PRODUCTION_COUNT, 1);
    Seed(5);
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, 5, 5);
    for (uint8_t& m : tank.members) {
        m = 0;
    }
    // Ten members built in 3 turns: c = 3, hi = 5, the quota a draw in 3 ... 6 capped at 5.
    for (int i = 0; i < 12; ++i) {
        KVWCRandomPool pool = Game().GetRandomPool();
        // Draws of 5 and 6 both end at 5, so the cap makes the largest quota the most frequent
        // one.
        EXPECT_EQ(Game().FillCount(0, 0), std::min(5, static_cast<int>(pool.Draw(0, 3, 6))));
    }
    // Strength: 150 points, c = 50, hi = 75.
    for (uint8_t& m : tank.members) {
        m = 1;
    }
    Game().GetBuilding(m_capital).owner = 1;
    // Moves the tank to the capital, where the building replenishes; elsewhere the amount would be
    // halved.
    tank.column = 2;
    tank.row = 2;
    for (int i = 0; i < 6; ++i) {
        KVWCRandomPool pool = Game().GetRandomPool();
        EXPECT_EQ(Game().RepairAmount(0, 0, false),
                  std::min(75, static_cast<int>(pool.Draw(0, 50, 99))));
    }
}

TEST_F(PhaseServicesTest, FillIsCutByPlacesCarrierAndFunds)
{
    SetRule(RULE_STOWAGE, 0); // quantum 3 to 5
    Seed(3);
    // The price of one member of a ten-member troop: exactly this sum pays for one unit, and one
    // less pays for none.
    const int unit = GetProductionPrice(*Game().GetWeapon(kInfantry), Game().GetCamp(0), 1, 10);
    struct Case {
        const char* name;
        int members;
        int funds;
        int carrierMembers; // 0: not carried
        int loadLimit;
        // The highest count the limits allow. Eight members leave 2 places. A carrier with 5 of 10
        // members under the load limit has room for 5, and 3 are aboard, so 2 remain. Without that
        // rule the quantum's own maximum of 5 is the bound.
        int most;
    } cases[] = {
        {"free places", 8, 100000, 0, 0, 2},
        {"funds for one unit", 0, unit, 0, 0, 1},
        {"no funds", 0, unit - 1, 0, 0, 0},
        {"a carrier at half strength under the load limit", 3, 100000, 5, 1, 2},
        {"a carrier at half strength without it", 3, 100000, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SetRule(RULE_LOAD_LIMIT, c.loadLimit);
        // The record is written anew with full strength; the loop below then empties the places
        // beyond the case's member count.
        KVWCTroop& infantry = AddWeaponTroop(0, 0, kInfantry, 5, 5);
        for (int m = c.members; m < 10; ++m) {
            infantry.members[m] = 0;
        }
        if (c.carrierMembers > 0) {
            KVWCTroop& apc = AddWeaponTroop(0, 1, kApc, 5, 5);
            for (int m = c.carrierMembers; m < 10; ++m) {
                apc.members[m] = 0;
            }
            Hold(0, 1, 0, 0);
        }
        Game().GetCamp(0).funds = static_cast<uint32_t>(c.funds);
        const int n = Game().FillCount(0, 0);
        EXPECT_LE(n, c.most) << c.name;
        // The quantum is random between 3 and 5, so the result is checked as a range. Where the
        // limit is 2, 1 or 0 both bounds meet and the count must be exact; with a limit of 5
        // anything from 3 to 5 passes.
        EXPECT_GE(n, std::min(c.most, 3)) << c.name;
    }
}

TEST_F(PhaseServicesTest, FillingAddsUnitsPaysAndDilutesExperience)
{
    KVWCTroop& infantry = AddWeaponTroop(0, 0, kInfantry, 5, 5);
    for (int m = 4; m < 10; ++m) {
        infantry.members[m] = 0;
    }
    // Together with the loop above this leaves members 0, 2 and 3, so the two new units must go to
    // places 1 and 4.
    infantry.members[1] = 0; // a gap is filled first
    infantry.experience = 1000;
    const int unit = GetProductionPrice(*Game().GetWeapon(kInfantry), Game().GetCamp(0), 1, 10);
    Game().ApplyFill(0, 0, 2);
    EXPECT_EQ(infantry.CountMembers(), 5);
    EXPECT_EQ(infantry.members[1], 10);
    EXPECT_EQ(infantry.members[4], 10);
    // New units bring no experience: three members with 1000 points spread over five give 600.
    EXPECT_EQ(infantry.experience, 3 * 1000 / 5);
    EXPECT_EQ(Game().GetCamp(0).funds, 100000u - 2 * unit);
    EXPECT_EQ(Game().GetCamp(0).unitsProduced, 2);
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_FILL);
    // Enough for one unit although the next call asks for three; the fill is cut to what can be
    // paid, not refused.
    Game().GetCamp(0).funds = static_cast<uint32_t>(unit);
    Game().ApplyFill(0, 0, 3);
    EXPECT_EQ(infantry.CountMembers(), 6) << "the funds pay for one";
}

TEST_F(PhaseServicesTest, RepairIsHalvedWhereTheBuildingCannotReplenish)
{
    Seed(29);
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, 2, 2); // at the capital, which replenishes
    for (uint8_t& m : tank.members) {
        // Ten points short in each of ten members. The largest quota used here is 45, so the
        // missing strength does not cap it.
        m = 5; // 100 points missing
    }
    // The two places take turns, so that both are tried with draws from different parts of the
    // pool.
    for (bool atCapital : {true, false, true, false}) {
        tank.column = static_cast<uint8_t>(atCapital ? 2 : 7);
        for (int i = 0; i < 6; ++i) {
            KVWCRandomPool pool = Game().GetRandomPool();
            const int quantum = ExpectedQuantum(pool.Draw(0, 0, 99), 0, false, true);
            // A quantum stands for whole members of strength 15, so the quotas are 15, 30 and 45
            // points.
            const int quota = quantum * 15 * 10 / 10;
            // The half is rounded up: away from the capital 15 becomes 8, 30 stays an even 15, and
            // 45 becomes 23.
            EXPECT_EQ(Game().RepairAmount(0, 0, false), atCapital ? quota : (quota + 1) / 2);
        }
    }
}

TEST_F(PhaseServicesTest, WithoutFundsNothingIsFilledOrRepairedButACarrierRepairsFree)
{
    Seed(2);
    Game().GetCamp(0).funds = 0;
    KVWCTroop& carrier = PlaceTroop(0, 1, kCarrier, 7, 7);
    KVWCTroop& fighter = AddWeaponTroop(0, 0, kFighter, 7, 7);
    Hold(0, 1, 0, 0);
    // One member damaged and one lost, so that repair, which restores strength, can be told from
    // filling, which replaces members.
    fighter.members[0] = 5;
    fighter.members[5] = 0;
    EXPECT_EQ(Game().FillCount(0, 0), 0);
    EXPECT_EQ(Game().RepairAmount(0, 0, false), 0);
    const int stock = carrier.GetSupplyCargo();
    // Paid with one supply stock of the carrier, which is why it works with no funds at all.
    Game().RepairFromCarrier(0, 0);
    EXPECT_EQ(fighter.members[0], 10);
    EXPECT_EQ(fighter.CountMembers(), 5) << "a carrier does not fill";
    EXPECT_EQ(carrier.GetSupplyCargo(), stock - 1);
    EXPECT_EQ(Game().GetCamp(0).funds, 0u);
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_REPAIR);
}

TEST_F(PhaseServicesTest, RepairIsPaidByTheStrengthRestored)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, 2, 2);
    // Missing are 10 points here and 1 in the next member, 11 together.
    tank.members[0] = 5;
    tank.members[1] = 14;
    // Each point of strength costs the price of ten units over a unit's full strength.
    const KVWCWeapon& weapon = *Game().GetWeapon(kTank);
    const int price = GetProductionPrice(weapon, Game().GetCamp(0), 10, weapon.members);
    // Twelve points are offered but 11 are missing. The charge follows the points restored: ten
    // units cost 400, so 11 * 400 / 15 = 293 is paid.
    Game().ApplyRepair(0, 0, 12, false);
    EXPECT_EQ(tank.members[0], 15);
    EXPECT_EQ(tank.members[1], 15);
    EXPECT_EQ(Game().GetCamp(0).funds, 100000u - 11 * price / 15) << "11 points were missing";
}

TEST_F(PhaseServicesTest, APersonAcceptsTheFillInTheReport)
{
    Seed(8);
    // Without stowage the quantum is at least 3, yet one place is free, so the request must offer
    // exactly one unit.
    SetRule(RULE_STOWAGE, 0);
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, 2, 2);
    tank.members[9] = 0;
    tank.members[0] = 3;
    m_windows.onFill = [](KVWCFillRequest& request) {
        EXPECT_EQ(request.camp, 0);
        EXPECT_EQ(request.units, 1);
        EXPECT_GT(request.strength, 0);
        // Refuses the units and leaves the repair accepted, which shows that the two answers are
        // taken separately.
        request.acceptFill = 0;
    };
    Game().RequestFill(0, 0, true, true, false);
    EXPECT_EQ(m_windows.fillReports, 1);
    EXPECT_EQ(tank.CountMembers(), 9) << "the fill was refused";
    EXPECT_GT(tank.members[0], 3) << "the repair was accepted";

    KVWCTroop& enemy = AddWeaponTroop(1, 0, kTank, 9, 9);
    enemy.members[9] = 0;
    Game().RequestFill(1, 0, true, false, false);
    // The count stays at 1 and the enemy's troop is filled at once, since no answer is awaited for
    // a computer camp.
    EXPECT_EQ(m_windows.fillReports, 1) << "a computer camp is not asked";
    EXPECT_EQ(enemy.CountMembers(), 10);
}

TEST_F(PhaseServicesTest, AFilledTroopsRankChangeIsShownToItsFriends)
{
    SetRule(RULE_STOWAGE, 0);
    Seed(4);
    // The two members left hold 600 points each. A fill of 3 to 5 units spreads these 1200 over 5
    // to 7 members, giving 240 down to 171, so the rank drops whatever the draw is.
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, 2, 2);
    for (int m = 2; m < 10; ++m) {
        tank.members[m] = 0;
    }
    tank.experience = 600; // rank 2; three more units dilute it below 500
    // Rank changes are shown for troops on the side of the camp being displayed, so that must be
    // the tank's own camp.
    Game().GetProgress().displayedCamp = 0;
    Game().RequestFill(0, 0, true, false, false);
    ASSERT_EQ(m_windows.levelChanges.size(), 1u);
    // up is 0 for a fall in rank.
    EXPECT_EQ(m_windows.levelChanges[0].up, 0);
    EXPECT_EQ(m_windows.levelChanges[0].index, 0);
    // The same fill is repeated with the effect switched off; experience and members are set back
    // first, so the rank falls again but nothing may be shown.
    Game().settings.levelEffect = 0;
    tank.experience = 600;
    for (int m = 2; m < 10; ++m) {
        tank.members[m] = 0;
    }
    Game().RequestFill(0, 0, true, false, false);
    EXPECT_EQ(m_windows.levelChanges.size(), 1u);
}

// ---- Fuel at rest and the phase queries -------------------------------------------------------

TEST_F(PhaseServicesTest, AircraftRestWhereTheyCanLand)
{
    AddBuilding(TERRAIN_AIRPORT, 1, 6, 2);
    Game().GetTerrainCell(8, 8).terrain = TERRAIN_HELIPORT;
    // With stowage off, an aircraft rests by standing on a hex that can take it.
    SetRule(RULE_STOWAGE, 0);
    struct Case {
        const char* name;
        int weapon;
        int column;
        int row;
        bool burns;
    } cases[] = {
        {"a fighter in its airport", kFighter, 6, 2, false},
        {"a fighter in the open", kFighter, 5, 5, true},
        {"a fighter at its capital", kFighter, 2, 2, true},
        {"a helicopter at a heliport", kHelicopter, 8, 8, false},
        {"a helicopter in the open", kHelicopter, 5, 5, true},
        {"a tank", kTank, 5, 5, false},
    };
    for (const Case& c : cases) {
        AddWeaponTroop(0, 0, c.weapon, c.column, c.row);
        EXPECT_EQ(Game().WillBurnFuelAt(0, 0, c.column, c.row), c.burns) << c.name;
    }
    SetRule(RULE_STOWAGE, 1);
    AddWeaponTroop(0, 0, kFighter, 6, 2);
    EXPECT_TRUE(Game().WillBurnFuelAt(0, 0, 6, 2)) << "with stowage it must be inside";
}

TEST_F(PhaseServicesTest, AircraftAloftBurnFuelAtTheEndOfTheTurn)
{
    AddBuilding(TERRAIN_AIRPORT, 1, 6, 2);
    Game().GetTerrainCell(8, 8).terrain = TERRAIN_HELIPORT;
    // The fighter's move value is 16: it burns 8 a turn, 4 with the minimum-fuel rule.
    struct Case {
        const char* name;
        int weapon;
        int column;
        int row;
        int stowage;
        int minFuel;
        uint16_t flags;
        // Fuel expected after the turn, with -1 for "unchanged". The fighter starts with 40, so 32
        // is the full burn of 8 and 36 the reduced burn of 4.
        int fuelAfter;
    } cases[] = {
        {"in the open", kFighter, 5, 5, 1, 0, 0, 32},
        {"in the open, minimum-fuel rule", kFighter, 5, 5, 1, 1, 0, 36},
        {"parked in its airport", kFighter, 6, 2, 0, 0, 0, 40},
        {"over its airport, which hosts it only inside", kFighter, 6, 2, 1, 0, 0, 32},
        {"it moved this turn", kFighter, 5, 5, 1, 0, TROOP_FLAG_MOVED, 40},
        {"landed at a heliport", kHelicopter, 8, 8, 1, 0, 0, -1},
        {"a tank", kTank, 5, 5, 1, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SetRule(RULE_STOWAGE, c.stowage);
        SetRule(RULE_MIN_FUEL, c.minFuel);
        KVWCTroop& troop = AddWeaponTroop(0, 0, c.weapon, c.column, c.row);
        troop.flags = c.flags;
        // Read before the turn ends, because the cases marked -1 compare with the weapon's
        // starting fuel, which differs between helicopter and tank.
        const int before = troop.fuel;
        Game().EndCampTurn(0);
        EXPECT_EQ(troop.fuel, c.fuelAfter < 0 ? before : c.fuelAfter) << c.name;
        // Holds for all the cases, including those that burn nothing: ending the turn clears the
        // moved flag.
        EXPECT_EQ(troop.flags & TROOP_FLAG_MOVED, 0) << c.name << ": may move again";
    }
    // Burning fuel is not recorded; the history stays empty because no aircraft ran dry.
    EXPECT_EQ(Game().GetHistoryCount(), 0);
}

TEST_F(PhaseServicesTest, AnAircraftWithoutFuelForTheTurnIsLost)
{
    // This test counts popups, so a local fake takes the place of the fixture's windows.
    wgtest::FakeWindows windows;
    windows.Install();
    KVWCTroop& fighter = PlaceTroop(0, 0, kFighter, 5, 5);
    // Equal to the burn of one turn: 8 - 8 leaves nothing and the fighter is lost. The enemy's 9
    // leaves 1, which is enough to stay.
    fighter.fuel = 8;
    KVWCTroop& enemy = PlaceTroop(1, 0, kFighter, 9, 9);
    enemy.fuel = 9;
    Game().EndCampTurn(0);
    EXPECT_FALSE(fighter.IsUsed());
    // The lost aircraft must also leave the stack, or the hex would stay taken by an unused
    // record.
    EXPECT_FALSE(Game().IsStackSlotUsed(5, 5, LAYER_HIGH));
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_CRASH);
    EXPECT_EQ(windows.CountPopups(0), 1) << "the person is told";
    Game().EndCampTurn(1);
    EXPECT_EQ(enemy.fuel, 1);
    EXPECT_EQ(windows.CountPopups(0), 1);
    // The local windows are destroyed at the end of this body, before TearDown runs, so the game
    // is pointed back to the fixture's windows first.
    Game().SetWindowRequests(&m_windows);
}

TEST_F(PhaseServicesTest, TroopsMergeOnlyIntoAnEqualIncompleteTroop)
{
    // Gives the one pairing that may merge: two tanks of one camp, the second lacking a member.
    // Each case then changes a single thing about it.
    auto reset = [&] {
        AddWeaponTroop(0, 0, kTank, 5, 5);
        KVWCTroop& b = AddWeaponTroop(0, 1, kTank, 6, 5);
        b.members[9] = 0;
    };
    struct Case {
        const char* name;
        // Run after the reset, so that a change does not leak into the next case. Cargo is set on
        // the troop that would merge, the other changes on the one that would take it in.
        std::function<void()> change;
        int campB;
        bool expected;
    } cases[] = {
        {"an incomplete troop of the same arms", [] {}, 0, true},
        {"another camp", [] {}, 1, false},
        {"a complete troop", [&] { Game().GetTroop(0, 1).members[9] = 15; }, 0, false},
        {"other arms", [&] { Game().GetTroop(0, 1).pack = 1; }, 0, false},
        {"a roster troop", [&] { Game().GetTroop(0, 1).uniqueId = 20240101; }, 0, false},
        {"carrying civilians", [&] { Game().GetTroop(0, 1).civilianBits = 2; }, 0, false},
        {"carrying cargo", [&] { Game().GetTroop(0, 0).flags |= TROOP_FLAG_CARRYING; }, 0, false},
    };
    for (const Case& c : cases) {
        reset();
        c.change();
        EXPECT_EQ(Game().CanMergeInto(0, 0, c.campB, 1), c.expected) << c.name;
    }
    EXPECT_FALSE(Game().CanMergeInto(0, 0, 0, 0)) << "itself";
}

TEST_F(PhaseServicesTest, IdleAndStoredQueries)
{
    // With no troops at all both queries hold.
    EXPECT_TRUE(Game().AreAllTroopsIdle());
    EXPECT_TRUE(Game().AreNoTroopsCarried());
    KVWCTroop& tank = AddTroop(0, 0);
    EXPECT_FALSE(Game().AreAllTroopsIdle());
    // The stored flag turns both answers round: a stored troop has nothing left to do and so
    // counts as idle, but it also counts as carried.
    tank.flags = TROOP_FLAG_STORED;
    EXPECT_TRUE(Game().AreAllTroopsIdle());
    EXPECT_FALSE(Game().AreNoTroopsCarried());
    AddTroop(OWNER_CIVILIAN, 3);
    EXPECT_FALSE(Game().AreAllTroopsIdle()) << "the civilians count";
}

TEST_F(PhaseServicesTest, TheClickListKeepsTheWayPoints)
{
    EXPECT_EQ(Game().AddClickListEntry(3, 7), 0);
    // Entries are numbered from 0 in the order they are added. Column 255 lies far outside the
    // 12-column map and is kept as given: the list does not check hexes against the map.
    EXPECT_EQ(Game().AddClickListEntry(255, 0), 1);
    int column = 0;
    int row = 0;
    ASSERT_TRUE(Game().GetClickListEntry(0, column, row));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 7);
    ASSERT_TRUE(Game().GetClickListEntry(1, column, row));
    EXPECT_EQ(column, 255);
    // Two entries are stored, so index 2 is the first past the end and the call reports failure.
    EXPECT_FALSE(Game().GetClickListEntry(2, column, row));
    Game().ClearClickList();
    EXPECT_EQ(Game().GetClickListCount(), 0);
}

} // namespace
