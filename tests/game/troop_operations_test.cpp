// Troop operations without master data: cargo trees (cycles from corrupt files included), orders,
// the carrier's strength, pending moves, civilian destinations, experience and my-troop entries.
#include <gtest/gtest.h>

#include <cstring>

#include "data/troop_queries.h"
#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

class CargoTest : public GameTest {
protected:
    /// Puts troop (@p owner, @p index) into cargo slot @p slot of carrier (@p camp, @p carrier).
    void Load(int camp, int carrier, int slot, int owner, int index)
    {
        KVWCTroop& c = Game().GetTroop(camp, carrier);
        if (owner == OWNER_CIVILIAN && camp != OWNER_CIVILIAN) {
            c.SetCargoCivilian(slot, index);
        } else {
            c.SetCargo(slot, index);
        }
        c.flags |= TROOP_FLAG_CARRYING;
        KVWCTroop& held = Game().GetTroop(owner, index);
        held.flags |= TROOP_FLAG_CARRIED;
        held.carrierCamp = static_cast<uint8_t>(camp + 1);
        held.carrierIndex = static_cast<uint16_t>(carrier + 1);
    }
};

} // namespace

TEST_F(CargoTest, TroopsAreLocatedInTheirArrays)
{
    struct Case {
        int owner;
        int index;
    };
    for (const Case& c : {Case{0, 0}, Case{7, 999}, Case{8, 12}, Case{100, 3}, Case{107, 999},
                          Case{OWNER_WORLD_ROSTER, 5}}) {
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
    EXPECT_FALSE(Game().LocateTroop(&Game().GetCarryOverTroop(0), owner, index));
}

TEST_F(CargoTest, NestedCargoIsCountedAndFound)
{
    AddTroop(2, 0, 4, 3); // a ship
    AddTroop(2, 1);       // a helicopter on it
    AddTroop(2, 2);       // infantry in the helicopter
    AddTroop(8, 7);       // civilians in the helicopter
    AddTroop(2, 3);       // a tank on the ship
    Load(2, 0, 0, 2, 1);
    Load(2, 1, 0, 2, 2);
    Load(2, 1, 3, 8, 7);
    Load(2, 0, 5, 2, 3);
    const KVWCTroop& ship = Game().GetTroop(2, 0);
    EXPECT_EQ(ship.CountCargo(), 4);
    EXPECT_EQ(Game().GetTroop(2, 1).CountCargo(), 2);
    EXPECT_EQ(Game().GetTroop(2, 3).CountCargo(), 0);
    EXPECT_TRUE(ship.IsCarrying(2, 1, true));
    EXPECT_FALSE(ship.IsCarrying(2, 2, true)) << "nested, not direct";
    EXPECT_TRUE(ship.IsCarrying(2, 2, false));
    EXPECT_TRUE(ship.IsCarrying(8, 7, false));
    EXPECT_FALSE(ship.IsCarrying(2, 7, false)) << "index 7 is a civilian troop, not camp 2's";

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
    Load(1, 0, 0, 1, 1);
    Load(1, 1, 0, 1, 0); // a cycle back to the carrier
    Load(1, 1, 1, 1, 1); // a troop in its own cargo
    for (int slot = 2; slot < kCargoSlots; ++slot) {
        Game().GetTroop(1, 1).SetCargo(slot, 0);
    }
    Game().GetTroop(1, 0).cargo[1] = 0x7FFF; // index 32766: outside the array
    Game().GetTroop(1, 0).cargo[2] = 600;    // a free record
    EXPECT_EQ(Game().GetTroop(1, 0).CountCargo(), 1);
    EXPECT_EQ(Game().GetTroop(1, 1).CountCargo(), 1) << "only troop 0, once";
    Game().GetTroop(1, 0).MoveCargoWithCarrier(1);
    EXPECT_FALSE(Game().GetTroop(1, 0).IsCarrying(1, 599, false));
}

TEST_F(CargoTest, UnloadClearsTheSlotsOfThatTroopOnly)
{
    AddTroop(3, 0);
    AddTroop(3, 4);
    AddTroop(8, 4);
    Load(3, 0, 1, 3, 4);
    Load(3, 0, 2, 8, 4);
    KVWCTroop& carrier = Game().GetTroop(3, 0);
    carrier.SetCargo(6, 4); // the same troop twice
    carrier.UnloadTroop(3, 4);
    EXPECT_EQ(carrier.cargo[1], 0);
    EXPECT_EQ(carrier.cargo[6], 0);
    EXPECT_EQ(carrier.cargo[2], 0x8005) << "the civilians with the same index stay";
    EXPECT_TRUE(carrier.HasFlag(TROOP_FLAG_CARRYING));
    carrier.UnloadTroop(8, 4);
    EXPECT_EQ(carrier.cargo[2], 0);
    EXPECT_FALSE(carrier.HasFlag(TROOP_FLAG_CARRYING)) << "nothing left";
}

TEST_F(CargoTest, TheCivilianTargetIsFoundDepthFirst)
{
    AddTroop(0, 0);
    AddTroop(0, 1);
    AddTroop(0, 2);
    KVWCTroop& second = AddTroop(8, 3);
    second.civilianBits = 0x02;
    second.civilianColumn = 9;
    second.civilianRow = 9;
    KVWCTroop& deep = AddTroop(8, 4);
    deep.civilianBits = 0x02;
    deep.civilianColumn = 5;
    deep.civilianRow = 1;
    Load(0, 0, 0, 0, 1); // slot 0: a carrier holding the deep civilians
    Load(0, 1, 0, 8, 4);
    Load(0, 0, 1, 8, 3); // slot 1: civilians directly
    int column = -1;
    int row = -1;
    ASSERT_TRUE(Game().GetTroop(0, 0).FindCivilianTarget(column, row));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(Game().GetTroop(0, 2).FindCivilianTarget(column, row));
}

TEST_F(CargoTest, ACarrierIsWeakenedWhenItsStrengthFalls)
{
    KVWCTroop& carrier = AddTroop(4, 2);
    std::memset(carrier.members, 10, 4); // 40
    KVWCTroop& held = AddTroop(4, 5);
    Load(4, 2, 0, 4, 5);
    EXPECT_FALSE(held.IsCarrierWeakened()) << "first look: remembered";
    EXPECT_EQ(held.carrierStrengthSeen, 40);
    carrier.members[3] = 0;
    EXPECT_TRUE(held.IsCarrierWeakened());
    carrier.members[3] = 10;
    EXPECT_FALSE(held.IsCarrierWeakened());
    held.carrierIndex = 50; // beyond camp 4's count
    EXPECT_FALSE(held.IsCarrierWeakened());
    held.carrierIndex = 3;
    held.flags = 0; // not carried
    carrier.members[0] = 0;
    EXPECT_FALSE(held.IsCarrierWeakened());
}

TEST(TroopOrders, FollowReturnUnstowAndDisembark)
{
    KVWCTroop troop{};
    EXPECT_EQ(troop.GetFollowTarget(), -1);
    troop.SetFollowCarrier(12);
    EXPECT_EQ(troop.orderKind, 1);
    EXPECT_EQ(troop.GetFollowTarget(), 12);
    EXPECT_EQ(troop.GetReturnTarget(), -1);
    troop.SetReturnBuilding(3);
    EXPECT_EQ(troop.GetReturnTarget(), 3);
    EXPECT_EQ(troop.GetFollowTarget(), -1);

    troop.flags = TROOP_FLAG_STORED | TROOP_FLAG_MOVED;
    troop.orderKind = 0;
    troop.Unstow(0);
    EXPECT_EQ(troop.flags, TROOP_FLAG_MOVED);
    EXPECT_EQ(troop.orderKind, 0) << "no building given: no order";
    troop.flags = TROOP_FLAG_STORED;
    troop.Unstow(8);
    EXPECT_EQ(troop.GetReturnTarget(), 7);

    troop.flags = TROOP_FLAG_CARRIED;
    troop.carrierCamp = 3;
    troop.carrierIndex = 10;
    troop.Disembark();
    EXPECT_EQ(troop.flags, 0);
    EXPECT_EQ(troop.carrierCamp, 0);
    EXPECT_EQ(troop.carrierIndex, 0);
    EXPECT_EQ(troop.GetFollowTarget(), 9);
}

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
    EXPECT_EQ(troop.experience, 2550) << "capped";
    troop.experience = 20;
    troop.AddExperience(-50);
    EXPECT_EQ(troop.experience, 0);

    // A troop with a unique id keeps its rank's threshold unless forced.
    troop.uniqueId = 20260101120000ull;
    troop.experience = 1200; // rank 3, threshold 1000
    troop.SetExperience(900, false);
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
    const Case cases[] = {{3, 10, 4},   {3, 9, 3}, {3, 50, 17}, {1, 10, 10},
                          {100, 10, 1}, {3, 0, 0}, {3, -5, -5}, {0, 10, 10}};
    for (const Case& c : cases) {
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
    EXPECT_EQ(entry.CountUnits(), 3);

    KVWCTroop troop;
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
    entry.SetLevel(300, false);
    EXPECT_EQ(entry.experience, 1700);
    entry.SetLevel(2000, false);
    EXPECT_EQ(entry.experience, 2000);
    entry.SetLevel(300, true);
    EXPECT_EQ(entry.experience, 300);
}
