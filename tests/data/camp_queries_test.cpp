// Camp queries: relations between camps, troop slots and counts, the scenario information, the
// camp name and colour tables and the six-byte entry sort.
#include "data/camp_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

TEST_F(GameTest, CampRelations)
{
    SetCamp(0, 1, 0b0000'0110);              // allied with 1 and 2
    SetCamp(1, 2, 0b0000'0001, 0b0000'1000); // allied with 0, pact with 3
    SetCamp(2, 2);
    SetCamp(3, 2);
    Game().GetCampFlags()[0] = 0b0000'0100; // camp 2 is friendly with the civilians
    struct Case {
        int a;
        int b;
        bool friendly;
        bool neutral;
        bool enemy;
    };
    const Case cases[] = {
        {3, 3, true, false, false}, // the same camp, whatever the masks
        {0, 1, true, false, false}, {0, 2, true, false, false},
        {2, 0, false, false, true}, // alliances are one-sided masks
        {1, 3, false, true, false}, {3, 1, false, false, true},
        {2, 8, true, false, false}, {8, 2, true, false, false}, // the civilian mask, both ways
        {0, 8, false, false, true}, {8, 8, true, false, false},
        {8, 1, false, false, true}, {1, 8, false, false, true}, // no pacts with civilians
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game().IsFriendlyCamp(c.a, c.b), c.friendly) << c.a << "," << c.b;
        EXPECT_EQ(Game().IsCampNeutralTo(c.a, c.b), c.neutral) << c.a << "," << c.b;
        EXPECT_EQ(Game().IsEnemyCamp(c.a, c.b), c.enemy) << c.a << "," << c.b;
    }
    EXPECT_EQ(Game().GetCampAllianceBits(0), 0b0000'0111);
    EXPECT_EQ(Game().GetCampAllianceBits(2), 0x100 | 0b0000'0100);
    EXPECT_EQ(Game().GetCampAllianceBits(8), 0x100 | 0b0000'0100);
    EXPECT_TRUE(Game().IsHumanCamp(0));
    EXPECT_FALSE(Game().IsHumanCamp(1));
    EXPECT_FALSE(Game().IsHumanCamp(8));
    EXPECT_FALSE(Game().IsHumanCamp(-1));
}

TEST_F(GameTest, TroopSlotsAndCounts)
{
    Game().GetCamp(4).troopLimit = 40;
    EXPECT_EQ(Game().GetCampTroopSlotCount(4), 40);
    EXPECT_EQ(Game().GetCampTroopSlotCount(8), 200);
    EXPECT_EQ(Game().GetCampTroopSlotCount(-1), 200);

    KVWCTroop& a = AddTroop(4, 0);
    a.members[0] = 10;
    a.members[1] = 3;
    AddTroop(4, 1).SetState(5); // arrives on turn 5
    AddTroop(4, 3).members[0] = 1;
    AddTroop(4, 2).SetState(0); // a freed record inside the count
    EXPECT_EQ(Game().CountCampTroops(4), 3);
    EXPECT_EQ(Game().CountCampTroopsOnMap(4), 2);
    EXPECT_EQ(Game().SumCampTroopMembers(4), 3);
    EXPECT_EQ(Game().CountCampTroops(9), 0);
    AddTroop(8, 0).civilianBits = 0x02;
    EXPECT_TRUE(Game().CampHasCivilians(8));
    EXPECT_FALSE(Game().CampHasCivilians(4));
}

TEST_F(GameTest, ScenarioInformationTextsAreEndedWhenCopied)
{
    uint8_t* info = Game().GetScenarioInfo();
    EXPECT_FALSE(Game().HasScenarioInfo());
    std::memset(info, 'a', 24); // the first text fills all its 24 bytes
    info[4930] = 'b';           // the fifth text begins
    EXPECT_TRUE(Game().HasScenarioInfo());
    std::vector<uint8_t> copy(KVWCGame::kScenarioInfoSize, 0xEE);
    Game().CopyScenarioInfo(copy.data());
    EXPECT_EQ(copy[22], 'a');
    EXPECT_EQ(copy[23], 0) << "the last byte of the first text";
    for (int last : {65, 4867, 4929, 9731, 10293, 11195, 11257, 16059}) {
        EXPECT_EQ(copy[last], 0) << last;
    }
    EXPECT_EQ(copy[4930], 'b');
}

TEST(CampTables, NamesAndColours)
{
    const char* names[9] = {"BLUE", "RED",    "GREEN",   "YELLOW", "PURPLE",
                            "CYAN", "ORANGE", "MAGENTA", "民間人"};
    for (int camp = 0; camp < 9; ++camp) {
        EXPECT_STREQ(CampColourName(camp), names[camp]) << camp;
    }
    EXPECT_EQ(CampColourName(9), nullptr);
    EXPECT_EQ(CampColourName(-1), nullptr);
    const uint32_t colours[16] = {0x02C6C6C6, 0x02F05000, 0x020000E0, 0x0250A000,
                                  0x0200A0C8, 0x02C800A0, 0x02F0C800, 0x020090F0,
                                  0x02A030F0, 0x02C6C6C6, 0x020000FF, 0x02009FEF,
                                  0x0200FFFF, 0x0200FF00, 0x02FFFF00, 0x02FF0000};
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(CampColour(i), nullptr);
        EXPECT_EQ(*CampColour(i), colours[i]) << i;
        EXPECT_EQ(*CampColour(i) >> 24, 0x02u) << "palette-relative";
    }
    EXPECT_EQ(CampColour(16), nullptr);
}

TEST(CampTables, SixByteEntriesSortByKeyLargestFirst)
{
    std::vector<KVWCSixByteEntry> entries = {
        {1, 5}, {2, 0xFFFFFFF0u}, {3, 5}, {4, 7}, {5, 0},
    };
    SortSixByteEntries(entries, &SortByCompare6);
    std::vector<int> values;
    for (const KVWCSixByteEntry& e : entries) {
        values.push_back(e.value);
    }
    // The key is unsigned, so 0xFFFFFFF0 is the largest. The equal keys 5 (values 1 and 3) stand
    // as 3, 1 after the second pass; the third pass moves the later one, 1, forward again.
    EXPECT_EQ(values, (std::vector<int>{2, 4, 1, 3, 5}));
}

TEST_F(GameTest, EveryUsedTroopMustNameAPresentWeapon)
{
    EXPECT_TRUE(Game().AreRosterWeaponsPresent());
    AddWeaponTroop(2, 0, 301);
    AddWeaponTroop(8, 40, 326);
    EXPECT_TRUE(Game().AreRosterWeaponsPresent());
    // A troop far down an array with an unknown weapon is found, not only the first nine.
    AddTroop(3, 500).weaponId = 7777;
    EXPECT_FALSE(Game().AreRosterWeaponsPresent());
    Game().GetTroop(3, 500).SetState(0);
    EXPECT_TRUE(Game().AreRosterWeaponsPresent()) << "a free record names nothing";
}

TEST_F(GameTest, MarkedPositionsOfLabelsAndTroops)
{
    KVWCMapLabelTable& labels = Game().GetMapLabels();
    std::strcpy(labels.Get(3).text, "目標");
    labels.Get(3).victoryTarget = 1;
    labels.Get(3).column = 5;
    labels.Get(3).row = 4;
    std::strcpy(labels.Get(4).text, "ただの地名");
    KVWCTroop& escort = AddTroop(1, 2, 2, 3);
    escort.civilianBits = 0x04; // a protected troop
    KVWCTroop& civilians = AddTroop(8, 0, 6, 1);
    civilians.civilianBits = 0x02;
    civilians.civilianColumn = 7;
    civilians.civilianRow = 5;
    std::vector<KVWCHexPos> marked;
    Game().CollectMarkedPositions(marked);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[0], (KVWCHexPos{5, 4}));
    EXPECT_EQ(marked[1], (KVWCHexPos{2, 3}));
    EXPECT_EQ(marked[2], (KVWCHexPos{6, 1}));
    std::vector<KVWCHexPos> targets;
    Game().CollectTroopMarkPositions(targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], (KVWCHexPos{7, 5}));
}

TEST_F(GameTest, TheWeaponListLeavesOutWarheads)
{
    Game().BuildWeaponList(0);
    const std::vector<int32_t>& list = Game().GetWeaponList();
    EXPECT_EQ(list.size(), 64u) << "the 67 sample weapons less three warheads";
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    for (int id : {601, 602, 603}) {
        EXPECT_EQ(std::count(list.begin(), list.end(), id), 0) << id;
    }
    EXPECT_EQ(list.front(), 101);
    EXPECT_EQ(list.back(), 4002);
    // Type 5 is system production type 4: the small country's 18 weapons.
    Game().BuildWeaponList(5);
    const std::vector<int32_t> small = {103, 110, 201, 202, 303, 305, 306, 309, 312,
                                        313, 319, 320, 322, 323, 404, 405, 406, 503};
    EXPECT_EQ(Game().GetWeaponList(), small);
    Game().BuildWeaponList(149); // no such system type
    EXPECT_TRUE(Game().GetWeaponList().empty());
    Game().BuildWeaponList(150); // user type 0, empty
    EXPECT_TRUE(Game().GetWeaponList().empty());
}

TEST_F(GameTest, TheWeaponListSortsByItsKeys)
{
    Game().BuildWeaponList(5);
    std::vector<int32_t> before = Game().GetWeaponList();
    Game().SortWeaponList(4, false);
    EXPECT_EQ(Game().GetWeaponList(), before) << "key 4 keeps the order";
    Game().SortWeaponList(7, false);
    EXPECT_EQ(Game().GetWeaponList(), before) << "no such key";
    EXPECT_EQ(Game().GetWeaponListKey(), 7);
    Game().SortWeaponList(0, true);
    std::reverse(before.begin(), before.end());
    EXPECT_EQ(Game().GetWeaponList(), before) << "reversed";
    // Key 2: members per troop, ties by the record's load number.
    Game().SortWeaponList(2, false);
    const std::vector<int32_t>& list = Game().GetWeaponList();
    for (size_t i = 1; i < list.size(); ++i) {
        const KVWCWeapon* a = Game().GetWeapon(list[i - 1]);
        const KVWCWeapon* b = Game().GetWeapon(list[i]);
        ASSERT_TRUE(a->members < b->members ||
                    (a->members == b->members && a->loadNumber < b->loadNumber))
            << list[i - 1] << " before " << list[i];
    }
    EXPECT_EQ(list.front(), 404) << "a frigate crew of 3 comes first";
}

TEST_F(GameTest, TroopOrderReversesOnlyTheLeadingRunOnTheMap)
{
    SetCamp(1, 2).troopLimit = 5;
    for (int i = 0; i < 4; ++i) {
        AddTroop(1, i).number = static_cast<uint16_t>(10 - i); // numbers 10, 9, 8, 7
    }
    Game().GetTroop(1, 2).SetState(3); // not on the map: sorts after the valid ones
    Game().BuildCampTroopOrder(1, 0, false);
    auto indices = [&]() {
        std::vector<int> out;
        for (int32_t entry : Game().GetCampTroopOrder(1)) {
            EXPECT_EQ(entry & 0xFFFF, 1);
            out.push_back(entry >> 16);
        }
        return out;
    };
    // By number: 7 (index 3), 9 (1), 10 (0), then the invalid ones in their order, 2 and 4.
    EXPECT_EQ(indices(), (std::vector<int>{3, 1, 0, 2, 4}));
    Game().BuildCampTroopOrder(1, 0, true);
    EXPECT_EQ(indices(), (std::vector<int>{0, 1, 3, 2, 4}));
    Game().GetCamp(1).troopLimit = 4000; // a file's limit beyond the array
    Game().BuildCampTroopOrder(1, 0, false);
    EXPECT_EQ(Game().GetCampTroopOrder(1).size(), 1000u);
    Game().BuildCampTroopOrder(9, 0, false); // not a camp: nothing happens
}
