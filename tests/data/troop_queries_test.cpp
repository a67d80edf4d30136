// Troop record queries: members, cargo slots, move state and orders, and the experience ranks.
#include "data/troop_queries.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TroopRecord, MembersAreTheNonZeroStrengths)
{
    KVWCTroop troop{};
    const uint8_t members[10] = {10, 0, 7, 0, 0, 3, 0, 0, 0, 1};
    std::memcpy(troop.members, members, 10);
    EXPECT_EQ(troop.CountMembers(), 4);
    EXPECT_EQ(troop.SumMemberValues(), 21);
}

TEST(TroopRecord, CargoSlotsMarkCiviliansWithBit15)
{
    KVWCTroop carrier{};
    carrier.SetCargo(0, 4);
    carrier.SetCargoCivilian(1, 2);
    EXPECT_EQ(carrier.cargo[0], 5);
    EXPECT_EQ(carrier.cargo[1], 0x8003);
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
    std::memset(&troop, 0x5A, sizeof troop);
    troop.ClearMoveState();
    troop.ClearOrders();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&troop);
    for (int i = 0; i < 170; ++i) {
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
    const Case cases[] = {
        {0, 0, 0, 20},      {100, 50, 10, 20},  {350, 50, 15, 30},
        {1350, 50, 35, 70}, {2499, 99, 79, 80}, {2500, 100, 100, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExperienceProgressPercent(c.points), c.percent) << c.points;
        int part = -1;
        int span = -1;
        ExperienceProgressParts(c.points, part, span);
        EXPECT_EQ(part, c.part) << c.points;
        EXPECT_EQ(span, c.span) << c.points;
    }
}
