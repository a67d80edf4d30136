// The comes-before tests of the troop list's and the weapon list's sort keys, on troops and
// weapons of the sample data.
#include "windows/list_comparators.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

int32_t Entry(int index, int camp)
{
    return (index << 16) | camp;
}

/// Sorts the entries of camp 0's troops @p indices with @p key and returns their indices.
std::vector<int> SortedBy(int key, std::vector<int> indices)
{
    std::vector<int32_t> entries;
    for (int i : indices) {
        entries.push_back(Entry(i, 0));
    }
    SelectionSortInts(entries, GetTroopComparator(key));
    std::vector<int> out;
    for (int32_t e : entries) {
        out.push_back(e >> 16);
    }
    return out;
}

} // namespace

TEST_F(GameTest, ValidTroopsComeFirst)
{
    AddTroop(0, 0).number = 5;
    AddTroop(0, 1).number = 2;
    AddTroop(0, 2).number = 1;
    Game().GetTroop(0, 2).SetState(4); // arrives later: not valid
    const int32_t a = Entry(0, 0);
    const int32_t b = Entry(1, 0);
    const int32_t late = Entry(2, 0);
    const int32_t beyond = Entry(7, 0); // beyond camp 0's count
    EXPECT_FALSE(CompareTroopsByNumber(&a, &b));
    EXPECT_TRUE(CompareTroopsByNumber(&b, &a));
    EXPECT_TRUE(CompareTroopsByNumber(&a, &late)) << "valid before invalid";
    EXPECT_FALSE(CompareTroopsByNumber(&late, &a));
    EXPECT_TRUE(CompareTroopsByNumber(&late, &beyond)) << "of two invalid ones, the first";
    EXPECT_TRUE(CompareTroopsByNumber(&beyond, &late));
    EXPECT_EQ(GetTroopComparator(10), nullptr);
    EXPECT_EQ(GetWeaponComparator(5), nullptr);
}

TEST_F(GameTest, TroopKeysAndTheirTies)
{
    // Numbers break every tie: give the troops numbers against their indices.
    for (int i = 0; i < 5; ++i) {
        AddTroop(0, i, 4 - i, i % 2).number = static_cast<uint16_t>(50 - i);
    }
    KVWCGame& game = Game();
    game.GetTroop(0, 0).productionTurns = 2;                           // in production: 10
    game.GetTroop(0, 1).flags = TROOP_FLAG_STORED;                     // stored: 2
    game.GetTroop(0, 2).flags = TROOP_FLAG_CARRIED | TROOP_FLAG_ACTED; // boarding, acted: 5
    game.GetTroop(0, 3).flags = TROOP_FLAG_ACTED;                      // acted alone: 8
    EXPECT_EQ(SortedBy(2, {0, 1, 2, 3, 4}), (std::vector<int>{4, 1, 2, 3, 0}));
    // Positions (column, row): 0 (4,0), 1 (3,1), 2 (2,0), 3 (1,1), 4 (0,0).
    EXPECT_EQ(SortedBy(3, {0, 1, 2, 3, 4}), (std::vector<int>{4, 3, 2, 1, 0}));
    for (int i = 0; i < 5; ++i) {
        game.GetTroop(0, i).column = 2;
    }
    EXPECT_EQ(SortedBy(3, {0, 1, 2, 3, 4}), (std::vector<int>{4, 2, 0, 3, 1}))
        << "column ties by row, then number";
    game.GetTroop(0, 1).fuel = 5;
    game.GetTroop(0, 3).fuel = 2;
    EXPECT_EQ(SortedBy(9, {0, 1, 2, 3, 4}), (std::vector<int>{4, 2, 0, 3, 1}));
    game.GetTroop(0, 0).fatigue = 30;
    EXPECT_EQ(SortedBy(8, {0, 1, 2, 3, 4}), (std::vector<int>{4, 3, 2, 1, 0}));
    game.GetTroop(0, 4).experience = 2500;
    game.GetTroop(0, 2).experience = 250;
    EXPECT_EQ(SortedBy(7, {0, 1, 2, 3, 4}), (std::vector<int>{3, 1, 0, 2, 4}));
    game.GetTroop(0, 3).members[0] = 1;
    game.GetTroop(0, 3).members[1] = 1;
    game.GetTroop(0, 0).members[0] = 1;
    EXPECT_EQ(SortedBy(6, {0, 1, 2, 3, 4}), (std::vector<int>{4, 2, 1, 0, 3}));
}

TEST_F(GameTest, TroopsByKindAndWeaponName)
{
    AddWeaponTroop(0, 0, 320).number = 1; // 歩兵, kind 37
    AddWeaponTroop(0, 1, 301).number = 2; // 主力戦車, kind 19
    AddWeaponTroop(0, 2, 303).number = 3; // 主力戦車 (a light tank), kind 19
    AddWeaponTroop(0, 3, 320).number = 4;
    EXPECT_EQ(SortedBy(1, {0, 1, 2, 3}), (std::vector<int>{1, 2, 0, 3}));
    // Equal weapon names go by weapon id, never by troop number.
    Game().GetTroop(0, 0).number = 9;
    const int32_t a = Entry(0, 0);
    const int32_t b = Entry(3, 0);
    EXPECT_FALSE(CompareTroopsByWeaponName(&a, &b)) << "the same weapon: equal, not before";
    EXPECT_FALSE(CompareTroopsByWeaponName(&b, &a));
    const int32_t tank = Entry(1, 0);
    const int32_t light = Entry(2, 0);
    EXPECT_NE(CompareTroopsByWeaponName(&tank, &light), CompareTroopsByWeaponName(&light, &tank));
}

TEST_F(GameTest, WeaponKeys)
{
    const int32_t fighter = 101;    // kind 1, 6 members, price 120
    const int32_t tank = 301;       // kind 19, 10 members, price 40
    const int32_t battleship = 401; // kind 40, 3 members, price 600
    EXPECT_TRUE(WeaponBeforeByKind(&fighter, &tank));
    EXPECT_FALSE(WeaponBeforeByKind(&tank, &fighter));
    EXPECT_TRUE(WeaponBeforeByMembers(&battleship, &fighter));
    EXPECT_TRUE(WeaponBeforeByPrice(&tank, &fighter)) << "400 before 720";
    EXPECT_TRUE(WeaponBeforeByPrice(&fighter, &battleship)) << "720 before 1800";
    const int32_t tank2 = 302; // the same kind: by load number
    EXPECT_TRUE(WeaponBeforeByKind(&tank, &tank2));
    EXPECT_FALSE(WeaponBeforeByKind(&tank2, &tank));
    EXPECT_FALSE(WeaponBeforeByName(&tank, &tank)) << "equal names: not before";
    EXPECT_TRUE(WeaponBeforeAlways(&tank2, &tank));
}

TEST_F(GameTest, CarryOverRecordsByTheirOwnKeys)
{
    // Roster records 0-4: 2 empty, the others in use (waiting or placed).
    KVWCGame& game = Game();
    game.SetCarryOverCount(5);
    const uint16_t numbers[] = {4, 3, 0, 2, 1};
    for (int i = 0; i < 5; ++i) {
        KVWCTroop& t = game.GetCarryOverTroop(i);
        t = AddTroop(0, i);
        t.number = numbers[i];
        t.SetState(i == 2 ? 0 : i == 1 ? TROOP_STATE_ON_MAP : TROOP_STATE_CARRY_OVER_WAITING);
    }
    auto sorted = [](int key) {
        std::vector<int32_t> order{0, 1, 2, 3, 4};
        SelectionSortInts(order, GetCarryOverComparator(key));
        return std::vector<int>(order.begin(), order.end());
    };
    EXPECT_EQ(sorted(0), (std::vector<int>{4, 3, 1, 0, 2})) << "by number, the empty one last";
    // Key 2 knows only boarding (4) and carrying (6): production, storing and acting count 0.
    game.GetCarryOverTroop(0).flags = TROOP_FLAG_CARRYING;
    game.GetCarryOverTroop(1).flags = TROOP_FLAG_CARRIED;
    game.GetCarryOverTroop(3).flags = TROOP_FLAG_STORED | TROOP_FLAG_ACTED;
    game.GetCarryOverTroop(4).productionTurns = 3;
    EXPECT_EQ(sorted(2), (std::vector<int>{4, 3, 1, 0, 2}));
    // The names have no tie rule: equal names are neither before the other.
    for (int i = 0; i < 5; ++i) {
        std::snprintf(game.GetCarryOverTroop(i).name, sizeof game.GetCarryOverTroop(i).name, "同名");
    }
    const int32_t a = 0;
    const int32_t b = 3;
    EXPECT_FALSE(GetCarryOverComparator(4)(&a, &b));
    EXPECT_FALSE(GetCarryOverComparator(4)(&b, &a));
    EXPECT_TRUE(GetCarryOverComparator(6)(&b, &a)) << "equal units go by number";
    const int32_t beyond = 7;
    const int32_t empty = 2;
    EXPECT_TRUE(GetCarryOverComparator(0)(&a, &beyond)) << "beyond the roster count: invalid";
    EXPECT_FALSE(GetCarryOverComparator(0)(&empty, &a));
    EXPECT_EQ(GetCarryOverComparator(10), nullptr);
}
