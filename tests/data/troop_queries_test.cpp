// Troop record queries: members, cargo slots, move state and orders, and the experience ranks.
#include "data/troop_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "tests/support/game_fixture.h"

TEST(TroopRecord, MembersAreTheNonZeroStrengths)
{
    KVWCTroop troop{};
    // Four of the ten strengths are not zero, and 10 + 7 + 3 + 1 gives the sum of 21. Gaps between
    // members are allowed.
    const uint8_t members[10] = {10, 0, 7, 0, 0, 3, 0, 0, 0, 1};
    std::memcpy(troop.members, members, 10);
    EXPECT_EQ(troop.CountMembers(), 4);
    EXPECT_EQ(troop.SumMemberValues(), 21);
}

TEST(TroopRecord, CargoSlotsMarkCiviliansWithBit15)
{
    KVWCTroop carrier{};
    // A slot stores the troop index plus one, so index 0 stays distinct from a zeroed slot. Index
    // 4 becomes 5, and civilian index 2 becomes 3 with bit 15 set, 0x8003.
    carrier.SetCargo(0, 4);
    carrier.SetCargoCivilian(1, 2);
    EXPECT_EQ(carrier.cargo[0], 5);
    EXPECT_EQ(carrier.cargo[1], 0x8003);
    // The camp is passed in and out. GetCargo overwrites it for a civilian slot and otherwise
    // leaves it alone, so the caller must set it to the carrier's camp before the call. The
    // returned value has bit 15 removed but is still index plus one.
    int camp = 3;
    EXPECT_EQ(carrier.GetCargo(0, camp), 5);
    EXPECT_EQ(camp, 3) << "the carrier's own camp stays";
    EXPECT_EQ(carrier.GetCargo(1, camp), 3) << "index 2 + 1";
    EXPECT_EQ(camp, 8) << "a civilian troop";
    EXPECT_TRUE(carrier.HasCivilianCargo());
    carrier.ClearCargo(1);
    EXPECT_FALSE(carrier.HasCivilianCargo());
}

TEST(TroopRecord, ClearingMoveStateAndOrdersLeavesTheRest)
{
    KVWCTroop troop;
    // Filling the record with a pattern that is not zero exposes both a byte that was missed and a
    // byte cleared by mistake.
    std::memset(&troop, 0x5A, sizeof troop);
    troop.ClearMoveState();
    troop.ClearOrders();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&troop);
    for (int i = 0; i < 170; ++i) {
        // Together the two calls must zero bytes 106 to 118 and 120 to 143. Byte 119 lies between
        // them and has to survive, so one clear over the whole range would fail, and so would
        // moving a field across these offsets.
        const bool cleared = (i >= 106 && i < 118) || i == 118 || (i >= 120 && i < 144);
        EXPECT_EQ(bytes[i], cleared ? 0 : 0x5A) << "byte " << i;
    }
}

TEST(ExperienceRanks, ThresholdsBonusesAndLetters)
{
    struct Case {
        int points;
        int rank;
        const char* letter;
    };
    // The points sit on both sides of the thresholds, so 199 is still rank 0 and 200 is already
    // rank 1. 2550 shows that there is no rank above 5.
    const Case cases[] = {
        {0, 0, "Ｅ"},    {199, 0, "Ｅ"},  {200, 1, "Ｄ"},  {499, 1, "Ｄ"},
        {500, 2, "Ｃ"},  {1000, 3, "Ｂ"}, {1699, 3, "Ｂ"}, {1700, 4, "Ａ"},
        {2499, 4, "Ａ"}, {2500, 5, "★"},  {2550, 5, "★"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExperienceRank(c.points), c.rank) << c.points;
        EXPECT_STREQ(ExperienceRankLetter(c.rank), c.letter) << c.points;
    }
    const int thresholds[6] = {0, 200, 500, 1000, 1700, 2500};
    // The bonus is 100 plus 10 for each rank, so rank 0 leaves a value unchanged.
    const int bonuses[6] = {100, 110, 120, 130, 140, 150};
    for (int rank = 0; rank <= 5; ++rank) {
        EXPECT_EQ(ExperienceRankThreshold(rank), thresholds[rank]) << rank;
        EXPECT_EQ(ExperienceBonusPercent(rank), bonuses[rank]) << rank;
    }
}

TEST(ExperienceRanks, ProgressWithinTheRank)
{
    struct Case {
        int points;
        int percent;
        int part;
        int span;
    };
    // Part and span are in tens of points. At 350 the rank runs from 200 to 500: 150 of 300 points
    // are done, so 50 percent and 15 of 30. At 2499, 799 of 800 round down to 99 percent and 79 of
    // 80. The top rank has no next threshold and reports 100 throughout.
    const Case cases[] = {
        {0, 0, 0, 20},      {100, 50, 10, 20},  {350, 50, 15, 30},
        {1350, 50, 35, 70}, {2499, 99, 79, 80}, {2500, 100, 100, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExperienceProgressPercent(c.points), c.percent) << c.points;
        // Starting at -1, which is no valid result, makes an output that was left unset show up.
        int part = -1;
        int span = -1;
        ExperienceProgressParts(c.points, part, span);
        EXPECT_EQ(part, c.part) << c.points;
        EXPECT_EQ(span, c.span) << c.points;
    }
}

namespace {

using wgtest::GameTest;

} // namespace

TEST_F(GameTest, SizeAndStrengthComeFromTheWeapon)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, 301); // 10 members of 15
    EXPECT_EQ(tank.GetSize(), 10);
    // The figure runs up to 10, not 100. Clearing three of ten full members below leaves 7.
    EXPECT_EQ(tank.GetStrengthPercentLike(), 10);
    std::memset(tank.members + 7, 0, 3);
    EXPECT_EQ(tank.GetStrengthPercentLike(), 7);
    KVWCTroop& missile = AddWeaponTroop(0, 1, 601); // a single member of 10
    EXPECT_EQ(missile.GetSize(), 1);
    struct Case {
        int value;
        int figure; // (10 + value × 10 - 1) / 10
    };
    // For value 1 the formula gives (10 + 10 - 1) / 10 = 1, and for 0 it gives 9 / 10 = 0, so a
    // damaged missile keeps a figure above zero and a dead one does not.
    for (const Case& c : {Case{10, 10}, Case{9, 9}, Case{1, 1}, Case{0, 0}}) {
        missile.members[0] = static_cast<uint8_t>(c.value);
        EXPECT_EQ(missile.GetStrengthPercentLike(), c.figure) << c.value;
    }
    KVWCTroop& unknown = AddTroop(0, 2);
    // No weapon has this id. The troop still has a living member, so the zeros below come from the
    // failed lookup and not from an empty troop.
    unknown.weaponId = 9999;
    unknown.members[0] = 5;
    EXPECT_EQ(unknown.GetSize(), 0);
    EXPECT_EQ(unknown.GetStrengthPercentLike(), 0) << "no weapon, no division";
}

TEST_F(GameTest, APackBringsItsAmmunitionAndFuel)
{
    KVWCTroop& plane = AddWeaponTroop(0, 0, 102); // packs 0-2 differ in slots 1-3
    EXPECT_EQ(plane.pack, 0);
    // Selecting a pack overwrites the ammunition of all five slots and the fuel as well as the
    // pack number.
    plane.SelectPack(2);
    const uint8_t pack2[5] = {10, 0, 0, 4, 0};
    EXPECT_EQ(plane.pack, 2);
    EXPECT_EQ(std::memcmp(plane.ammo, pack2, 5), 0);
    EXPECT_EQ(plane.fuel, 40);
    plane.SelectPack(4); // no such pack
    EXPECT_EQ(plane.pack, 2);
    // A variant takes its base weapon's ammunition where that is larger.
    KVWCTroop& variant = AddWeaponTroop(0, 1, 302);
    const KVWCWeapon* base = Game().GetWeapon(302)->GetBaseWeapon();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->id, 301);
    EXPECT_EQ(variant.ammo[0],
              std::max(Game().GetWeapon(302)->packs[0].ammo[0], base->packs[0].ammo[0]));
}

TEST_F(GameTest, WeaponDataRefreshAndClamp)
{
    KVWCTroop& tank = AddWeaponTroop(2, 0, 301);
    const uint8_t worn[10] = {3, 0, 15, 9, 200, 1, 1, 1, 1, 1};
    std::memcpy(tank.members, worn, 10);
    // Now members 1 and 9 are both lost, which is why the refresh must arrive at 8 members.
    tank.members[9] = 0;
    tank.ammo[0] = 2;
    tank.fuel = 7;
    KVWCTroop& fighters = AddWeaponTroop(2, 1, 101); // a weapon of 6 members
    // Ten living members are more than the weapon allows, so the refresh has to remove four as
    // well as restore strength.
    std::memset(fighters.members, 10, 10);
    fighters.maxMembers = 10;
    Game().RefreshTroopsFromWeaponData();
    const uint8_t refreshed[10] = {15, 0, 15, 15, 15, 15, 15, 15, 15, 0};
    EXPECT_EQ(std::memcmp(tank.members, refreshed, 10), 0) << "lost members stay lost";
    EXPECT_EQ(tank.maxMembers, 8) << "the member count follows the members";
    EXPECT_EQ(tank.ammo[0], 20);
    EXPECT_EQ(tank.fuel, 60);
    EXPECT_EQ(fighters.CountMembers(), 6);
    EXPECT_EQ(fighters.maxMembers, 6) << "10 members of a 6-member weapon become 6";

    // The worn strengths are put back, this time with member 9 alive. Clamping lowers values and
    // does not raise them: 200 becomes 15, while 3, 9 and the lost member stay.
    std::memcpy(tank.members, worn, 10);
    tank.ammo[0] = 250;
    tank.ammo[1] = 5;
    tank.fuel = 999;
    KVWCTroop& missile = AddWeaponTroop(103, 0, 601);
    missile.members[0] = 99;
    Game().ClampTroopsToWeaponData();
    const uint8_t clamped[10] = {3, 0, 15, 9, 15, 1, 1, 1, 1, 1};
    EXPECT_EQ(std::memcmp(tank.members, clamped, 10), 0);
    EXPECT_EQ(tank.ammo[0], 20);
    EXPECT_EQ(tank.ammo[1], 5) << "below the pack: kept";
    EXPECT_EQ(tank.fuel, 60);
    EXPECT_EQ(missile.members[0], 10) << "the second arrays are clamped too";
}
