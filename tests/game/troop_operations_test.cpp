// Troop operations without master data: cargo trees (cycles from corrupt files included), orders,
// the carrier's strength, pending moves, civilian destinations, experience and my-troop entries.
#include <gtest/gtest.h>

#include <cstring>

#include "data/troop_queries.h"
#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

using CargoTest = GameTest;

} // namespace

// LocateTroop turns a pointer back into owner and index. The cases cover the camps' arrays, the
// civilians under owner 8, the owners from 100 on and the world roster, with low and high indices.
TEST_F(CargoTest, TroopsAreLocatedInTheirArrays)
{
    struct Case {
        int owner;
        int index;
    };
    for (const Case& c : {Case{0, 0}, Case{7, 999}, Case{8, 12}, Case{100, 3}, Case{107, 999},
                          Case{OWNER_WORLD_ROSTER, 5}}) {
        // Starting from -1, which is no valid owner or index, makes sure that the values compared
        // below were written by the call.
        int owner = -1;
        int index = -1;
        ASSERT_TRUE(Game().LocateTroop(&Game().GetTroop(c.owner, c.index), owner, index));
        EXPECT_EQ(owner, c.owner);
        EXPECT_EQ(index, c.index);
    }
    KVWCTroop loose{};
    int owner = 0;
    int index = 0;
    EXPECT_FALSE(Game().LocateTroop(&loose, owner, index));
    // A carry-over troop belongs to the game but not to the arrays searched, so it is refused just
    // like the loose record on the stack.
    EXPECT_FALSE(Game().LocateTroop(&Game().GetCarryOverTroop(0), owner, index));
}

TEST_F(CargoTest, NestedCargoIsCountedAndFound)
{
    AddTroop(2, 0, 4, 3); // a ship
    AddTroop(2, 1);       // a helicopter on it
    AddTroop(2, 2);       // infantry in the helicopter
    AddTroop(8, 7);       // civilians in the helicopter
    AddTroop(2, 3);       // a tank on the ship
    Hold(2, 0, 2, 1);
    Hold(2, 1, 2, 2);
    Hold(2, 1, 8, 7);
    Hold(2, 0, 2, 3);
    const KVWCTroop& ship = Game().GetTroop(2, 0);
    // The count goes through all levels and leaves out the ship itself: the helicopter, the
    // infantry and civilians inside it, and the tank make 4.
    EXPECT_EQ(ship.CountCargo(), 4);
    EXPECT_EQ(Game().GetTroop(2, 1).CountCargo(), 2);
    EXPECT_EQ(Game().GetTroop(2, 3).CountCargo(), 0);
    // The last argument limits the search to the carrier's own slots; with false it also goes down
    // into the carriers aboard.
    EXPECT_TRUE(ship.IsCarrying(2, 1, true));
    EXPECT_FALSE(ship.IsCarrying(2, 2, true)) << "nested, not direct";
    EXPECT_TRUE(ship.IsCarrying(2, 2, false));
    EXPECT_TRUE(ship.IsCarrying(8, 7, false));
    EXPECT_FALSE(ship.IsCarrying(2, 7, false)) << "index 7 is a civilian troop, not camp 2's";

    // The argument is the camp of the carrier. The cargo at every depth takes over the ship's
    // place (4, 3), and the civilians are moved although they belong to owner 8.
    Game().GetTroop(2, 0).MoveCargoWithCarrier(2);
    const int held[4][2] = {{2, 1}, {2, 2}, {2, 3}, {8, 7}};
    for (const auto& h : held) {
        EXPECT_EQ(Game().GetTroop(h[0], h[1]).column, 4) << h[0] << "," << h[1];
        EXPECT_EQ(Game().GetTroop(h[0], h[1]).row, 3) << h[0] << "," << h[1];
    }
    EXPECT_EQ(Game().GetTroop(2, 7).column, 0) << "camp 2's troop 7 is not held";
}

TEST_F(CargoTest, CorruptCargoTreesEndWithoutLooping)
{
    AddTroop(1, 0);
    AddTroop(1, 1);
    // Together with the next links this makes a tree that a plain recursion would never leave.
    // Counting, moving and searching must each end on it.
    Hold(1, 0, 1, 1);
    Hold(1, 1, 1, 0); // a cycle back to the carrier
    Hold(1, 1, 1, 1); // a troop in its own cargo
    // SetCargo takes a troop index, so 0 means troop 0, the carrier above, and not an empty slot.
    // Every remaining slot of troop 1 thus leads back into the cycle.
    for (int slot = 2; slot < kCargoSlots; ++slot) {
        Game().GetTroop(1, 1).SetCargo(slot, 0);
    }
    // Written directly as stored: a cargo entry holds the index plus 1, so 0x7FFF stands for index
    // 32766 and 600 for index 599. Neither may be followed or counted.
    Game().GetTroop(1, 0).cargo[1] = 0x7FFF; // index 32766: outside the array
    Game().GetTroop(1, 0).cargo[2] = 600;    // a free record
    // Troop 1 is the one valid entry. The starting troop is not counted as its own cargo when the
    // cycle comes back to it.
    EXPECT_EQ(Game().GetTroop(1, 0).CountCargo(), 1);
    EXPECT_EQ(Game().GetTroop(1, 1).CountCargo(), 1) << "only troop 0, once";
    // Nothing is checked after this call: the test is that it returns at all.
    Game().GetTroop(1, 0).MoveCargoWithCarrier(1);
    EXPECT_FALSE(Game().GetTroop(1, 0).IsCarrying(1, 599, false));
}

TEST_F(CargoTest, UnloadClearsTheSlotsOfThatTroopOnly)
{
    AddTroop(3, 0);
    AddTroop(3, 4);
    AddTroop(8, 4);
    Hold(3, 0, 3, 4);
    Hold(3, 0, 8, 4);
    KVWCTroop& carrier = Game().GetTroop(3, 0);
    // Puts troop 4 into a second slot, so that unloading cannot stop at the first match.
    carrier.SetCargo(6, 4); // the same troop twice
    carrier.UnloadTroop(3, 4);
    EXPECT_EQ(carrier.cargo[0], 0);
    EXPECT_EQ(carrier.cargo[6], 0);
    // 0x8005 is index 4 plus 1 with the high bit set for civilians. That bit is the whole
    // difference from camp 3's troop 4, so a comparison of indices alone would unload both.
    EXPECT_EQ(carrier.cargo[1], 0x8005) << "the civilians with the same index stay";
    EXPECT_TRUE(carrier.HasFlag(TROOP_FLAG_CARRYING));
    carrier.UnloadTroop(8, 4);
    EXPECT_EQ(carrier.cargo[1], 0);
    // The carrying flag goes with the last occupied slot, not with the first troop unloaded.
    EXPECT_FALSE(carrier.HasFlag(TROOP_FLAG_CARRYING)) << "nothing left";
}

TEST_F(CargoTest, TheCivilianTargetIsFoundDepthFirst)
{
    AddTroop(0, 0);
    AddTroop(0, 1);
    AddTroop(0, 2);
    // The two civilian troops have different goals, so the result tells which one the search
    // reached first.
    KVWCTroop& second = AddTroop(8, 3);
    second.civilianBits = 0x02;
    second.civilianColumn = 9;
    second.civilianRow = 9;
    KVWCTroop& deep = AddTroop(8, 4);
    deep.civilianBits = 0x02;
    deep.civilianColumn = 5;
    deep.civilianRow = 1;
    Hold(0, 0, 0, 1); // slot 0: a carrier holding the deep civilians
    Hold(0, 1, 8, 4);
    Hold(0, 0, 8, 3); // slot 1: civilians directly
    int column = -1;
    int row = -1;
    // Slot 0 is followed to its end before slot 1 is looked at, so (5, 1) from the nested
    // civilians wins over (9, 9), although the latter are held directly.
    ASSERT_TRUE(Game().GetTroop(0, 0).FindCivilianTarget(column, row));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 1);
    // This troop carries nothing and has no civilians, so there is no target to report.
    EXPECT_FALSE(Game().GetTroop(0, 2).FindCivilianTarget(column, row));
}

TEST_F(CargoTest, ACarrierIsWeakenedWhenItsStrengthFalls)
{
    KVWCTroop& carrier = AddTroop(4, 2);
    std::memset(carrier.members, 10, 4); // 40
    KVWCTroop& held = AddTroop(4, 5);
    Hold(4, 2, 4, 5);
    // The first call has no earlier strength to compare with. It stores the sum of the carrier's
    // members, 4 × 10, in the held troop and reports no loss.
    EXPECT_FALSE(held.IsCarrierWeakened()) << "first look: remembered";
    EXPECT_EQ(held.carrierStrengthSeen, 40);
    carrier.members[3] = 0;
    // The carrier's sum is now 30, below the 40 remembered.
    EXPECT_TRUE(held.IsCarrierWeakened());
    carrier.members[3] = 10;
    EXPECT_FALSE(held.IsCarrierWeakened());
    held.carrierIndex = 50; // beyond camp 4's count
    EXPECT_FALSE(held.IsCarrierWeakened());
    // The carrier's index is stored plus 1, so 3 points to troop 2 again. This restores the link
    // before the carried flag is tested.
    held.carrierIndex = 3;
    held.flags = 0; // not carried
    // The carrier is really weaker now, 30 against 40, so the false result can come only from the
    // missing carried flag.
    carrier.members[0] = 0;
    EXPECT_FALSE(held.IsCarrierWeakened());
}

TEST(TroopOrders, FollowReturnUnstowAndDisembark)
{
    KVWCTroop troop{};
    EXPECT_EQ(troop.GetFollowTarget(), -1);
    troop.SetFollowCarrier(12);
    // Follow and return share one order, told apart by its kind. Setting one ends the other, and
    // the getter of the kind not set returns -1.
    EXPECT_EQ(troop.orderKind, 1);
    EXPECT_EQ(troop.GetFollowTarget(), 12);
    EXPECT_EQ(troop.GetReturnTarget(), -1);
    troop.SetReturnBuilding(3);
    EXPECT_EQ(troop.GetReturnTarget(), 3);
    EXPECT_EQ(troop.GetFollowTarget(), -1);

    troop.flags = TROOP_FLAG_STORED | TROOP_FLAG_MOVED;
    troop.orderKind = 0;
    // The building is passed as index plus 1, and 0 means none. Hence Unstow(8) further down
    // orders a return to building 7. The stored flag goes in both cases and other flags are kept.
    troop.Unstow(0);
    EXPECT_EQ(troop.flags, TROOP_FLAG_MOVED);
    EXPECT_EQ(troop.orderKind, 0) << "no building given: no order";
    troop.flags = TROOP_FLAG_STORED;
    troop.Unstow(8);
    EXPECT_EQ(troop.GetReturnTarget(), 7);

    troop.flags = TROOP_FLAG_CARRIED;
    troop.carrierCamp = 3;
    troop.carrierIndex = 10;
    // The former carrier becomes the follow target: carrierIndex 10 is index 9. It has to be read
    // before the carrier fields are reset to 0.
    troop.Disembark();
    EXPECT_EQ(troop.flags, 0);
    EXPECT_EQ(troop.carrierCamp, 0);
    EXPECT_EQ(troop.carrierIndex, 0);
    EXPECT_EQ(troop.GetFollowTarget(), 9);
}

// The move state is wiped when its kind is 3 and values[2] equals a key other than 0. The key
// itself is reset in every case, whether or not it matched.
TEST(TroopOrders, APendingMoveIsClearedOnlyWhenItsKeyMatches)
{
    struct Case {
        uint8_t kind;
        uint16_t value;
        uint16_t key;
        bool cleared;
    };
    const Case cases[] = {
        {3, 77, 77, true}, {3, 78, 77, false}, {2, 77, 77, false}, {3, 0, 0, false}};
    for (const Case& c : cases) {
        KVWCTroop troop{};
        troop.moveState.kind = c.kind;
        troop.moveState.values[2] = c.value;
        // A value in another place of the state, to show that a matching key clears more than the
        // kind.
        troop.moveState.values[4] = 5;
        troop.pendingMoveKey = c.key;
        troop.ClearPendingMove();
        EXPECT_EQ(troop.pendingMoveKey, 0);
        EXPECT_EQ(troop.moveState.kind == 0 && troop.moveState.values[4] == 0, c.cleared)
            << int(c.kind) << " " << c.value << " " << c.key;
    }
}

TEST(TroopExperience, StaysWithinItsRangeAndRank)
{
    KVWCTroop troop{};
    troop.experience = 2540;
    troop.AddExperience(50);
    // 2540 + 50 would be 2590; the upper limit is 2550. Below, 20 - 50 stops at 0 in the same way.
    EXPECT_EQ(troop.experience, 2550) << "capped";
    troop.experience = 20;
    troop.AddExperience(-50);
    EXPECT_EQ(troop.experience, 0);

    // A troop with a unique id keeps its rank's threshold unless forced.
    troop.uniqueId = 20260101120000ull;
    troop.experience = 1200; // rank 3, threshold 1000
    troop.SetExperience(900, false);
    // 900 lies under the threshold of the rank already reached, so the value stops at 1000 and the
    // troop keeps its rank.
    EXPECT_EQ(troop.experience, 1000);
    troop.SetExperience(900, true);
    EXPECT_EQ(troop.experience, 900);
    troop.uniqueId = 0;
    troop.experience = 1200;
    troop.SetExperience(900, false);
    EXPECT_EQ(troop.experience, 900) << "no unique id: no floor";
}

TEST_F(GameTest, CampaignExperienceIsDividedAndRoundedUp)
{
    struct Case {
        int divisor;
        int points;
        int scaled;
    };
    // Division rounds up, so a small gain is never lost: 10 / 3 gives 4, 50 / 3 gives 17 and 10 /
    // 100 gives 1. Points of 0 or less and divisors of 0 or less leave the amount as it is.
    const Case cases[] = {{3, 10, 4}, {3, 9, 3},   {3, 50, 17}, {1, 10, 10}, {100, 10, 1},
                          {3, 0, 0},  {3, -5, -5}, {0, 10, 10}, {-2, 10, 10}};
    for (const Case& c : cases) {
        // The cast stores -2 as the byte 254. Read as unsigned, it would divide 10 down to 1; the
        // expected 10 shows that the byte is taken as a signed number.
        Game().GetCampaignBlock()[KVWCGame::kCampaignDivisorByte] = static_cast<uint8_t>(c.divisor);
        EXPECT_EQ(Game().ScaleForCampaign(c.points), c.scaled) << c.divisor << " " << c.points;
    }
}

TEST(MyTroopEntry, BecomesAFreshTroop)
{
    KVWCMyTroop entry{};
    entry.uniqueId = 20260102030405ull;
    entry.inUse = 1;
    std::strcpy(entry.name, "第一戦車隊");
    entry.weaponId = 42;
    entry.pack = 2;
    const uint8_t ammo[5] = {4, 0, 9, 1, 0};
    std::memcpy(entry.ammo, ammo, 5);
    entry.fuel = 120;
    entry.experience = 650;
    const uint8_t members[10] = {10, 10, 7, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(entry.members, members, 10);
    entry.maxMembers = 4;
    // Counts the members with strength left, 10, 10 and 7, and not the four places of maxMembers.
    EXPECT_EQ(entry.CountUnits(), 3);

    KVWCTroop troop;
    // Fills the target with junk first, so that a byte ToTroop does not write shows up as 0x5A in
    // the checks for 0.
    std::memset(&troop, 0x5A, sizeof troop);
    entry.ToTroop(troop);
    EXPECT_EQ(troop.GetState(), 1);
    EXPECT_STREQ(troop.name, "第一戦車隊");
    EXPECT_EQ(troop.weaponId, 42);
    EXPECT_EQ(troop.pack, 2);
    EXPECT_EQ(std::memcmp(troop.ammo, ammo, 5), 0);
    EXPECT_EQ(troop.fuel, 120);
    EXPECT_EQ(troop.experience, 650);
    EXPECT_EQ(std::memcmp(troop.members, members, 10), 0);
    EXPECT_EQ(troop.maxMembers, 4);
    EXPECT_EQ(troop.uniqueId, 20260102030405ull);
    EXPECT_EQ(troop.flags, 0) << "every other byte is 0";
    EXPECT_EQ(troop.number, 0);
    EXPECT_EQ(troop.column, 0);
}

TEST(MyTroopEntry, LevelKeepsTheRankUnlessForced)
{
    KVWCMyTroop entry{};
    entry.experience = 1750; // rank 4, threshold 1700
    // Unlike SetExperience of a troop, the floor holds here for an ordinary level change: 300
    // becomes the threshold 1700 of rank 4, while 2000 lies above it and is taken as given.
    entry.SetLevel(300, false);
    EXPECT_EQ(entry.experience, 1700);
    entry.SetLevel(2000, false);
    EXPECT_EQ(entry.experience, 2000);
    entry.SetLevel(300, true);
    EXPECT_EQ(entry.experience, 300);
}

namespace {

// Weapons of the sample data used below.
constexpr int kTank = 301;          // 10 × 15; pack 0: move 6, fast move 9, fuel 60; sight
                                    // 0,0,2,2,1,0; night factor 60; slot 0 attack 70 vs armour
constexpr int kEarlyWarning = 107;  // sight 8,8,8,5,6,0; night factor 100
constexpr int kRecon = 108;         // sight 7,7,7,5,5,0; night factor 80
constexpr int kTransportShip = 411; // 2 × 40
constexpr int kApc = 305;           // 10 × 10
constexpr int kInfantry = 320;      // 10 × 10
constexpr int kCruiseMissile = 601; // 1 × 10
constexpr int kHeadquarters = 324;
constexpr int kDestroyer = 403; // sea layer

} // namespace

TEST_F(GameTest, ExperienceComesOnlyUnderItsRule)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    tank.GainExperience();
    EXPECT_EQ(tank.experience, 0) << "experience off";
    SetRule(RULE_EXPERIENCE, 1);
    tank.GainExperience();
    EXPECT_EQ(tank.experience, 10);
    tank.GainExperience50();
    EXPECT_EQ(tank.experience, 60);
    tank.GainExperienceFromUnits(); // ((10 + 1) / 2) × 10
    // The halving is an integer division: 11 / 2 is 5, which gives 50 points. With three members
    // left, 4 / 2 is 2, which gives 20.
    EXPECT_EQ(tank.experience, 110);
    std::memset(tank.members + 3, 0, 7);
    tank.GainExperienceFromUnits(); // ((3 + 1) / 2) × 10
    EXPECT_EQ(tank.experience, 130);
    // In a campaign with divisor 3 the amounts are divided and rounded up.
    Game().GetCampaignBlock()[0] = 1;
    Game().GetCampaignBlock()[KVWCGame::kCampaignDivisorByte] = 3;
    // 10 / 3 rounded up is 4 and 50 / 3 is 17, so the total goes from 130 to 134 and then to 151.
    tank.GainExperience();
    EXPECT_EQ(tank.experience, 134);
    tank.GainExperience50();
    EXPECT_EQ(tank.experience, 151);
    // The cap is applied after the campaign's division: 2548 + 4 would be 2552.
    tank.experience = 2548;
    tank.GainExperience();
    EXPECT_EQ(tank.experience, 2550) << "capped";
}

TEST_F(GameTest, MovePointsAreLimitedByFuel)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    struct Case {
        int fuel;
        int move;
        int half;
    };
    // Move points are the lower of the weapon's move and the fuel. The half-cost points are the
    // lower of fast move 9 and half the fuel: fuel 10 gives 6 and 5, fuel 4 gives 4 and 2.
    for (const Case& c : {Case{60, 6, 9}, Case{4, 4, 2}, Case{10, 6, 5}, Case{0, 0, 0}}) {
        tank.fuel = static_cast<uint16_t>(c.fuel);
        EXPECT_EQ(tank.GetMovePoints(), c.move) << c.fuel;
        EXPECT_EQ(tank.GetHalfMovePoints(), c.half) << c.fuel;
    }
}

TEST_F(GameTest, SightByLayerNightAndJamming)
{
    const KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    const KVWCTroop& warning = AddWeaponTroop(0, 1, kEarlyWarning);
    const KVWCTroop& recon = AddWeaponTroop(0, 2, kRecon);
    // Without a cycle, startAtNight alone decides between day and night, so the turn number plays
    // no part.
    Game().GetMapInfo().SetDayNightPeriod(kNoDayNightCycle);
    Game().GetMapInfo().startAtNight = 0; // always day
    EXPECT_EQ(tank.GetSightRange(LAYER_HIGH), 2) << "without layered search, the best layer";
    SetRule(RULE_RECON_LAYERED, 1);
    EXPECT_EQ(tank.GetSightRange(LAYER_HIGH), 0);
    EXPECT_EQ(tank.GetSightRange(LAYER_GROUND), 2);
    EXPECT_EQ(warning.GetSightRange(LAYER_SEA), 6);
    Game().GetMapInfo().startAtNight = 1; // always night
    // 2 × 60 % is 1.2 and is rounded down to 1; in the same way the recon's 7 × 80 % = 5.6 becomes
    // 5.
    EXPECT_EQ(tank.GetSightRange(LAYER_GROUND), 1) << "2 × 60 %";
    EXPECT_EQ(tank.GetSightRange(LAYER_HIGH), 1) << "at night at least 1, even without sight";
    EXPECT_EQ(warning.GetSightRange(LAYER_SEA), 6) << "a night factor of 100";
    EXPECT_EQ(recon.GetSightRange(LAYER_LOW), 5) << "7 × 80 %";
    SetRule(RULE_RECON_LAYERED, 0);
    // It is still night, but with a night factor of 100 this weapon loses nothing by that. The
    // fall from 8 to 1 is due to the jamming alone.
    Game().GetTroop(0, 1).sightSuppression = 0x04;
    EXPECT_EQ(warning.GetSightRange(LAYER_GROUND), 1) << "jammed";
}

TEST_F(GameTest, AttackValuesAreLoweredAtNight)
{
    const KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    Game().GetMapInfo().SetDayNightPeriod(kNoDayNightCycle);
    EXPECT_EQ(tank.GetSlotAttackNow(0, TARGET_ARMOURED), 70);
    Game().GetMapInfo().startAtNight = 1;
    EXPECT_EQ(tank.GetSlotAttackNow(0, TARGET_ARMOURED), 42);
    EXPECT_EQ(tank.GetSlotAttackNow(1, TARGET_ARMOURED), 3) << "5 × 60 %";
    // An attack value has no lower limit at night as sight does: a slot that cannot hit this
    // target stays at 0.
    EXPECT_EQ(tank.GetSlotAttackNow(0, TARGET_VERY_HIGH), 0);
    EXPECT_EQ(tank.GetSlotAttackNow(4, TARGET_ARMOURED), 0) << "no such slot";
}

TEST_F(GameTest, FreeUnitPlacesAndDamagedMembers)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    EXPECT_EQ(tank.GetFreeUnitPlaces(), 0);
    EXPECT_FALSE(tank.HasDamagedMember());
    tank.members[9] = 0;
    tank.members[8] = 0;
    EXPECT_EQ(tank.GetFreeUnitPlaces(), 2);
    tank.maxMembers = 0; // 0 stands for 10
    // Eight members are present, so a maximum of 0, read as 10, leaves two places, and the maximum
    // of 9 set next leaves one.
    EXPECT_EQ(tank.GetFreeUnitPlaces(), 2);
    tank.maxMembers = 9;
    EXPECT_EQ(tank.GetFreeUnitPlaces(), 1);
    // A tank member has 15 points at full strength, so 14 already counts as damaged. The empty
    // places before it did not need to.
    tank.members[3] = 14;
    EXPECT_TRUE(tank.HasDamagedMember());
    KVWCTroop& hq = AddWeaponTroop(0, 1, kHeadquarters);
    hq.members[3] = 0;
    EXPECT_EQ(hq.GetFreeUnitPlaces(), 0) << "headquarters take no new members";
}

namespace {

// Tests that SetUnits passes a carrier's losses down the cargo. What counts as strength is the
// share of members left on a scale of 10, so a ship with one of its two members stands at 5.
class SetUnitsTest : public GameTest {
protected:
    /// A transport ship (camp 2, index 0) holding an APC (index 1) holding infantry (index 2).
    void SetUp() override
    {
        GameTest::SetUp();
        SetCamp(2, 2);
        AddWeaponTroop(2, 0, kTransportShip);
        AddWeaponTroop(2, 1, kApc);
        AddWeaponTroop(2, 2, kInfantry);
        Game().GetTroop(2, 0).SetCargo(0, 1);
        Game().GetTroop(2, 1).SetCargo(0, 2);
    }
    // Places not listed stay 0, which means lost members. The array has ten places, so a list must
    // not be longer than that.
    void Set(int index, std::initializer_list<int> list)
    {
        int values[10] = {};
        int i = 0;
        for (int v : list) {
            values[i++] = v;
        }
        Game().GetTroop(2, index).SetUnits(2, values);
    }
    int Members(int index) { return Game().GetTroop(2, index).CountMembers(); }
};

} // namespace

TEST_F(SetUnitsTest, MembersArePackedAndLossesCounted)
{
    KVWCTroop& apc = Game().GetTroop(2, 1);
    apc.SetCargo(0, 0); // nothing aboard for this case
    apc.ClearCargo(0);
    // Zero and negative entries are dropped and the rest move up in order. 256 + 4 is stored as
    // its low byte, 4. This leaves 10, 7, 4 and 2.
    int values[10] = {10, 0, -3, 7, 256 + 4, 0, 0, 0, 0, 2};
    Game().ClearStatisticsChanged();
    apc.SetUnits(2, values);
    const uint8_t expected[10] = {10, 7, 4, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(apc.members, expected, 10), 0);
    EXPECT_EQ(Game().GetCamp(2).membersLost, 10 - 4);
    EXPECT_TRUE(Game().IsStatisticsChanged());
    apc.civilianBits = 0x02;
    int fewer[10] = {10};
    apc.SetUnits(2, fewer);
    EXPECT_EQ(Game().GetVictoryFlags() & 0x10, 0x10) << "civilians were lost";
    // The losses add up over calls: six in the first, then three more as the four members left
    // become one.
    EXPECT_EQ(Game().GetCamp(2).membersLost, 6 + 3);
}

TEST_F(SetUnitsTest, AHalvedCarrierHalvesItsCargoNestedOnesIncluded)
{
    Set(0, {40}); // the ship from 2 members to 1: strength 10 → 5
    // The APC keeps 10 × 5 / 10 = 5 members. That is a halving of its own strength, so the
    // infantry inside is halved by the same step one level down.
    EXPECT_EQ(Members(1), 5);
    EXPECT_EQ(Members(2), 5);
}

TEST_F(SetUnitsTest, WithoutTheLoadLimitWeakCargoLosesItsShareToo)
{
    std::memset(Game().GetTroop(2, 1).members + 4, 0, 6); // the APC at 4 of 10
    Set(0, {40});                                         // the ship to strength 5
    EXPECT_EQ(Members(1), 2) << "4 × 5 / 10";
}

TEST_F(SetUnitsTest, UnderTheLoadLimitCargoKeepsWhatTheCarrierStillCarries)
{
    // With this rule the cargo is cut to the carrier's strength and not reduced in proportion. The
    // infantry's 3 fits in the APC's 4, which fits in the ship's 5.
    SetRule(RULE_LOAD_LIMIT, 1);
    std::memset(Game().GetTroop(2, 1).members + 4, 0, 6); // the APC at 4 of 10
    std::memset(Game().GetTroop(2, 2).members + 3, 0, 7); // its infantry at 3
    Set(0, {40});                                         // the ship to strength 5
    EXPECT_EQ(Members(1), 4) << "4 is within the ship's 5";
    EXPECT_EQ(Members(2), 3);
    std::memset(Game().GetTroop(2, 1).members, 10, 10); // the APC back to 10 inside a ship of 5
    // The ship stays at one member and loses nothing in this call, yet the APC is cut. The limit
    // is checked on every call and not just after a loss.
    Set(0, {40});
    EXPECT_EQ(Members(1), 5) << "more than the ship's 5: cut to 5";
    // An empty list gives ten zeros. A strength of 0 carries nothing, so the whole chain below is
    // emptied.
    Set(0, {}); // the ship loses everything
    EXPECT_EQ(Members(1), 0);
    EXPECT_EQ(Members(2), 0);
}

// A troop with one member cannot lose half its members, so the share is taken from that member's
// own strength, 10 to 5.
TEST_F(SetUnitsTest, ASingleMemberKeepsItsShareOfStrength)
{
    KVWCTroop& missile = AddWeaponTroop(2, 3, kCruiseMissile);
    Game().GetTroop(2, 0).SetCargo(1, 3);
    ASSERT_EQ(missile.members[0], 10);
    Set(0, {40}); // strength 10 → 5
    EXPECT_EQ(missile.members[0], 5);
    // Brings the ship back to two members so that it can be halved again. The missile's strength
    // is then reset by hand.
    Set(0, {40, 40});
    missile.members[0] = 10;
    // The one member left has 1 point of its 40. The ship still counts as half strength, because
    // members are counted and their points are not.
    int ship[10] = {1, 0};
    Game().GetTroop(2, 0).SetUnits(2, ship); // 2 → 1 member: 5; the missile 10 → 5
    EXPECT_EQ(missile.members[0], 5);
}

TEST_F(SetUnitsTest, ACarrierWithoutStrengthAndACycleEndCleanly)
{
    KVWCTroop& ship = Game().GetTroop(2, 0);
    std::memset(ship.members, 0, 10); // no strength to lose
    Set(0, {40});
    EXPECT_EQ(Members(1), 10) << "nothing to divide by: the cargo keeps its members";
    Game().GetTroop(2, 2).SetCargo(0, 0); // the infantry "holds" the ship: a corrupt cycle
    // Fills the ship up again, which is no loss, so the cargo keeps its 10 members and the next
    // call can halve it.
    Set(0, {40, 40});
    Set(0, {40});
    EXPECT_EQ(Members(1), 5);
    EXPECT_EQ(Members(2), 5);
    EXPECT_EQ(Members(0), 1) << "the ship is not reduced again through the cycle";
}

TEST_F(GameTest, MovingRevealsTheMinesNextToTheTroop)
{
    SetCamp(3, 1);
    Game().GetProgress().actingCamp = 3;
    auto mines = [&](int column, int row, int kind) {
        KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
        cell.mineKind = static_cast<uint8_t>(kind);
        cell.mineCount = 2;
        // Clearing the knowledge together with the mine lets a later call in this test hide a
        // field that has already been found.
        cell.minesKnown = 0;
    };
    mines(2, 3, 1); // west of (3, 3): land mines
    mines(4, 3, 2); // east: sea mines
    mines(5, 3, 1); // two hexes away
    KVWCTroop& tank = AddWeaponTroop(3, 0, kTank, 3, 3);
    tank.SetMoved();
    EXPECT_TRUE(tank.HasFlag(TROOP_FLAG_MOVED));
    // minesKnown has a bit for each camp, so camp 3's discovery is bit 3 and the other camps still
    // do not know of the mines.
    EXPECT_EQ(Game().GetTerrainCell(2, 3).minesKnown, 1 << 3);
    EXPECT_EQ(Game().GetTerrainCell(4, 3).minesKnown, 0) << "a ground troop finds land mines";
    EXPECT_EQ(Game().GetTerrainCell(5, 3).minesKnown, 0);
    KVWCTroop& ship = AddWeaponTroop(3, 1, kDestroyer, 3, 3);
    ship.SetMoved();
    EXPECT_EQ(Game().GetTerrainCell(4, 3).minesKnown, 1 << 3);
    // Hides the land mines again; the tank had revealed them, and the check for the carried troop
    // would fail on the old bit.
    mines(2, 3, 1);
    KVWCTroop& carried = AddWeaponTroop(3, 2, kTank, 3, 3);
    carried.flags = TROOP_FLAG_CARRIED;
    carried.SetMoved();
    EXPECT_EQ(Game().GetTerrainCell(2, 3).minesKnown, 0) << "a carried troop sees nothing";
    Game().GetProgress().actingCamp = 8;
    // The tank stands beside hidden land mines as in its first move, so the acting camp 8 is what
    // prevents the discovery.
    tank.SetMoved();
    EXPECT_EQ(Game().GetTerrainCell(2, 3).minesKnown, 0) << "the civilians' turn";
}

TEST_F(GameTest, MyTroopPriceGrowsWithItsRank)
{
    KVWCMyTroop entry{};
    entry.weaponId = kTank; // unit price 40
    std::memset(entry.members, 15, 5);
    entry.experience = 0;
    // Price is the rank's percentage × members present × unit price / 100: 100 × 5 × 40 / 100 =
    // 200, and 280 at 140 %. The members' 15 points each do not enter into it.
    EXPECT_EQ(entry.GetPrice(), 100 * 5 * 40 / 100);
    entry.experience = 1700; // rank 4: 140 %
    EXPECT_EQ(entry.GetPrice(), 140 * 5 * 40 / 100);
    entry.weaponId = 9999;
    EXPECT_EQ(entry.GetPrice(), 0) << "no such weapon";
}
