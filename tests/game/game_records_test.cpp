// The game object's records: addressing, funds with the money alarm, territory, markers, the
// campaign user's camp and day and night.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/game_fixture.h"
#include "ui/main_window.h"

namespace {

using wgtest::GameTest;

/// The main window's sound service, counting the effects asked for.
class SoundCountingWindow : public KVWCMainWindow {
public:
    // Records the slot instead of playing anything, so a test can check both which effect was
    // asked for and how often.
    void PlaySoundEffect(int slot) override { slots.push_back(slot); }
    std::vector<int> slots;
};

} // namespace

TEST_F(GameTest, SetUpAllocatesEveryArrayEmpty)
{
    // The samples take the first and last camp array, the civilians' array at 8, and both ends of
    // the second arrays at 100 to 107.
    for (int owner : {0, 7, 8, 100, 107}) {
        EXPECT_EQ(Game().GetTroopCount(owner), 0) << owner;
        EXPECT_FALSE(Game().GetTroop(owner, 0).IsUsed()) << owner;
        EXPECT_FALSE(Game().GetTroop(owner, 999).IsUsed()) << owner;
    }
    EXPECT_FALSE(Game().GetTroop(OWNER_WORLD_ROSTER, 999).IsUsed());
    EXPECT_FALSE(Game().GetCarryOverTroop(999).IsUsed());
    EXPECT_EQ(Game().GetCarryOverCount(), 0);
    // A turn of 0 marks a free entry in the destroyed list, here read at the last entry of the
    // last camp.
    EXPECT_EQ(Game().GetDestroyedTroop(7, 99).turn, 0);
    EXPECT_EQ(Game().GetMyTroop(49).inUse, 0);
    // The grids hold the largest map.
    SetMapSize(256, 256);
    // Row 255, column 255 is the last of 256 * 256 = 65536 cells, so its flat index in the mark
    // grid is 65535.
    EXPECT_EQ(Game().GetTerrainCell(255, 255).terrain, 0);
    EXPECT_EQ(Game().GetOccupancyCell(255, 255).building, 0);
    EXPECT_EQ(Game().GetMarkGrid()[65535], 0);
}

TEST_F(GameTest, OwnerCodesAddressTheirOwnArrays)
{
    // The same index gets a different weapon under each owner code; if two codes shared an array,
    // the later write would show up in the earlier read.
    Game().GetTroop(3, 5).weaponId = 1;
    Game().GetTroop(103, 5).weaponId = 2;
    Game().GetTroop(OWNER_WORLD_ROSTER, 5).weaponId = 3;
    Game().GetTroop(OWNER_CIVILIAN, 5).weaponId = 4;
    EXPECT_EQ(Game().GetTroop(3, 5).weaponId, 1);
    EXPECT_EQ(Game().GetTroop(103, 5).weaponId, 2);
    EXPECT_EQ(Game().GetWorldTroopRoster().GetTroop(5).weaponId, 3);
    EXPECT_EQ(Game().GetTroop(OWNER_CIVILIAN, 5).weaponId, 4);
    // The distance from the first record to one past index 999 is 1000 records, which also shows
    // that they lie in one contiguous block.
    EXPECT_EQ(&Game().GetTroop(3, 999) + 1 - &Game().GetTroop(3, 0), kTroopArraySize);
}

TEST_F(GameTest, TroopCountsStayInsideTheArrays)
{
    // A count is clamped to the array size, 1500 to 1000 and -3 to 0, so loops that run up to it
    // stay inside the array.
    Game().SetTroopCount(2, 1500);
    EXPECT_EQ(Game().GetTroopCount(2), kTroopArraySize);
    Game().SetTroopCount(104, -3);
    EXPECT_EQ(Game().GetTroopCount(104), 0);
    Game().SetTroopCount(9, 10); // no such array
    EXPECT_EQ(Game().GetTroopCount(9), 0);
    EXPECT_EQ(Game().GetTroopCount(OWNER_WORLD_ROSTER), 0);
}

TEST_F(GameTest, SpendingMoreThanTheFundsLeavesNothing)
{
    KVWCCamp& camp = SetCamp(2, 2);
    camp.funds = 500;
    camp.totalSpent = 1000;
    // SpendMoney returns what is left, not what was taken: 500 - 200 = 300.
    EXPECT_EQ(Game().SpendMoney(2, 200), 300u);
    EXPECT_EQ(camp.totalSpent, 1200u);
    // Only 300 is there to meet the 450, so the total rises from 1200 to 1500 and not to 1650.
    EXPECT_EQ(Game().SpendMoney(2, 450), 0u);
    EXPECT_EQ(camp.totalSpent, 1500u) << "only the 300 that were there count as spent";
    EXPECT_EQ(Game().SpendMoney(2, 10), 0u);
    EXPECT_EQ(camp.totalSpent, 1500u);
}

TEST_F(GameTest, IncomeStopsAtTheCeiling)
{
    KVWCCamp& camp = SetCamp(1, 2);
    camp.funds = 900;
    camp.fundsCeiling = 1000;
    EXPECT_EQ(Game().AddMoney(1, 50), 950u);
    // 950 + 500 would be 1450; the ceiling cuts it to 1000, and the clamped amount is what the
    // call returns.
    EXPECT_EQ(Game().AddMoney(1, 500), 1000u);
    // These amounts lie above the signed 32-bit maximum of 2147483647, so the sum of 4200000000
    // has to be formed and compared in an unsigned or wider type.
    camp.fundsCeiling = 4000000000u;
    camp.funds = 3900000000u;
    EXPECT_EQ(Game().AddMoney(1, 300000000), 4000000000u) << "no 32-bit wrap";
}

TEST_F(GameTest, TheMoneyAlarmSoundsOnceWhenTheFundsCrossItsThreshold)
{
    // The application holds a plain pointer to this local window, so it is detached at the end of
    // the test, before the window goes out of scope.
    SoundCountingWindow window;
    g_app.SetMainWindow(&window);
    Game().settings.playMoneyAlarm = 1;
    // The alarm belongs to the crossing, not to being low: 1500 to 1100 is silent, 1100 to 900
    // sounds slot 18, and 900 to 800 is silent again.
    Game().settings.moneyAlarm = 1000;
    SetCamp(0, 1).funds = 1500;
    SetCamp(1, 2).funds = 1500;
    Game().GetProgress().actingCamp = 0;

    Game().SpendMoney(0, 400); // 1100: still above
    EXPECT_TRUE(window.slots.empty());
    Game().SpendMoney(0, 200); // 900: crossed
    EXPECT_EQ(window.slots, std::vector<int>{18});
    Game().SpendMoney(0, 100); // 800: below already
    EXPECT_EQ(window.slots.size(), 1u);
    Game().SpendMoney(1, 600); // a computer camp's funds cross too, but it is not the person's
    EXPECT_EQ(window.slots.size(), 1u);
    Game().GetProgress().actingCamp = 1;
    // Camp 1 gets 1500 again and becomes a person camp, so that only its not being the acting camp
    // can keep the next crossing silent.
    SetCamp(1, 1).funds = 1500;
    Game().GetProgress().actingCamp = 0;
    Game().SpendMoney(1, 600); // a person camp, but not the current one
    EXPECT_EQ(window.slots.size(), 1u);
    Game().settings.playMoneyAlarm = 0;
    // The funds go back above the threshold, so spending 600 crosses it again and the setting is
    // the only thing that stops the sound.
    Game().GetCamp(0).funds = 1500;
    Game().SpendMoney(0, 600);
    EXPECT_EQ(window.slots.size(), 1u) << "switched off";
    g_app.SetMainWindow(nullptr);
}

TEST_F(GameTest, TerritoryTests)
{
    // Bit 1 of the first mask is the alliance with camp 1, bit 2 of the second the pact with camp
    // 2; camp 3 is in neither and so is an enemy.
    SetCamp(0, 1, 0b0000'0010, 0b0000'0100); // allied with 1, pact with 2
    SetCamp(1, 2);
    SetCamp(2, 2);
    SetCamp(3, 2);
    // Territory is stored as camp number plus one, so value 2 is camp 1's land and 0 is nobody's.
    auto setTerritory = [&](int column, int value) {
        Game().GetTerrainCell(column, 0).territory = static_cast<uint8_t>(value);
    };
    setTerritory(0, 0); // none
    setTerritory(1, 1); // own
    setTerritory(2, 2); // ally
    setTerritory(3, 3); // pact
    setTerritory(4, 4); // enemy
    setTerritory(5, 9); // above 8: none
    struct Case {
        int column;
        bool pact;
        bool enemy;
        bool friendly;
        bool own;
    };
    // Pact land is neither enemy nor friendly, and land of nobody or off the map answers false to
    // all four questions. A caller therefore can't take "not enemy" to mean "friendly".
    const Case cases[] = {
        {0, false, false, false, false},  {1, false, false, true, true},
        {2, false, false, true, false},   {3, true, false, false, false},
        {4, false, true, false, false},   {5, false, false, false, false},
        {-1, false, false, false, false}, {8, false, false, false, false}, // off the map
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game().IsTerritoryRelationA(0, c.column, 0), c.pact) << c.column;
        EXPECT_EQ(Game().IsTerritoryRelationB(0, c.column, 0), c.enemy) << c.column;
        EXPECT_EQ(Game().IsTerritoryFriendly(0, c.column, 0), c.friendly) << c.column;
        EXPECT_EQ(Game().IsOwnTerritory(0, c.column, 0), c.own) << c.column;
    }
}

TEST_F(GameTest, MarkersAreFoundAndRemovedInOrder)
{
    // The first two values are column and row, the third the durability, which differs per entry
    // so that the test can tell which one was removed.
    auto& forts = Game().GetFortifications();
    forts.push_back({1, 1, 5, 0});
    forts.push_back({2, 1, 6, 0});
    forts.push_back({1, 1, 7, 0}); // a second one on the same hex
    forts.push_back({3, 4, 8, 0});
    // The result is the list index of the first match, or -1 when the hex has none.
    EXPECT_EQ(Game().FindMarker10(1, 1), 0);
    EXPECT_EQ(Game().FindMarker10(3, 4), 3);
    EXPECT_EQ(Game().FindMarker10(4, 3), -1);
    EXPECT_EQ(Game().FindMarker10(-1, 1), -1);
    // Only the first of the two markers on the hex goes, and later entries move down by one. An
    // index found before a removal may then name another marker.
    Game().RemoveMarker10(1, 1);
    ASSERT_EQ(forts.size(), 3u);
    EXPECT_EQ(forts[0].durability, 6);
    EXPECT_EQ(forts[1].durability, 7);
    EXPECT_EQ(forts[2].durability, 8);
    Game().RemoveMarker10(5, 5); // none there
    EXPECT_EQ(forts.size(), 3u);

    auto& roads = Game().GetRoadMarkers();
    roads.push_back({7, 5, 2, {}});
    EXPECT_EQ(Game().FindMarker12(7, 5), 0);
    Game().GetMapInfo().width = 7; // the marker is now off the map
    EXPECT_EQ(Game().FindMarker12(7, 5), -1);
    // Removal still works for a marker outside the current map, although FindMarker12 no longer
    // finds it. Building removal on that search would leave such markers in the list.
    Game().RemoveMarker12(7, 5);
    EXPECT_TRUE(roads.empty());
}

TEST_F(GameTest, LabelNumbersAreCheckedAgainstTheMap)
{
    // The test map is 8 columns by 6 rows, so 0 to 7 and 0 to 5 are valid; a hex outside reads as
    // 0, the same as a cell without a label.
    Game().GetOccupancyCell(0, 0).labelNumber = 3;
    Game().GetOccupancyCell(7, 0).labelNumber = 4;
    EXPECT_EQ(Game().GetCellLabelNumber(0, 0), 3);
    EXPECT_EQ(Game().GetCellLabelNumber(7, 0), 4);
    EXPECT_EQ(Game().GetCellLabelNumber(-1, 0), 0);
    EXPECT_EQ(Game().GetCellLabelNumber(8, 0), 0) << "column = width";
    EXPECT_EQ(Game().GetCellLabelNumber(0, 6), 0) << "row = height";
}

TEST_F(GameTest, LabelsMarkTheirCells)
{
    // A cell stores the label's index plus one, which keeps 0 for "no label": entry 0 marks its
    // cell with 1 and entry 4 with 5.
    KVWCMapLabelTable& labels = Game().GetMapLabels();
    std::strcpy(labels.Get(0).text, "A");
    labels.Get(0).column = 2;
    labels.Get(0).row = 3;
    // A picture without text is enough to make an entry count as used.
    labels.Get(4).pictureId = 1;
    labels.Get(4).column = 7;
    labels.Get(4).row = 5;
    std::strcpy(labels.Get(5).text, "off the map");
    // Column 200 is outside the 8-column map, so MarkCells has to skip this entry rather than
    // write to a cell.
    labels.Get(5).column = 200;
    labels.Get(5).row = 3;
    // This entry has a position but neither text nor picture, so cell (1, 0) stays unmarked.
    labels.Get(6).column = 1; // unused
    labels.MarkCells();
    EXPECT_EQ(Game().GetCellLabelNumber(2, 3), 1);
    EXPECT_EQ(Game().GetCellLabelNumber(7, 5), 5);
    EXPECT_EQ(Game().GetCellLabelNumber(1, 0), 0);
}

TEST_F(GameTest, DayAndNight)
{
    struct Case {
        int period;
        int startAtNight;
        std::string nights; // turns 1-6: 'N' night, 'D' day
    };
    // The period is the number of turns before day and night swap. With 2 and a day start, turns 1
    // and 2 are day, 3 and 4 night, 5 and 6 day; the start flag inverts the pattern. Periods 0 and
    // 1 both swap after each turn, and 1000 brings no swap within six turns.
    const Case cases[] = {
        {1000, 0, "DDDDDD"}, {1000, 1, "NNNNNN"}, {2, 0, "DDNNDD"}, {2, 1, "NNDDNN"},
        {0, 0, "DNDNDN"},    {1, 0, "DNDNDN"},    {3, 1, "NNNDDD"},
    };
    for (const Case& c : cases) {
        Game().GetMapInfo().SetDayNightPeriod(c.period);
        Game().GetMapInfo().startAtNight = static_cast<uint8_t>(c.startAtNight);
        // Collecting letters lets a failure print the whole six-turn pattern at once.
        std::string seen;
        for (int turn = 1; turn <= 6; ++turn) {
            Game().GetProgress().turn = static_cast<uint16_t>(turn);
            seen += Game().IsNightTurn() ? 'N' : 'D';
        }
        EXPECT_EQ(seen, c.nights) << "period " << c.period << " night start " << c.startAtNight;
    }
    Game().GetMapInfo().SetDayNightPeriod(2);
    Game().GetMapInfo().startAtNight = 0;
    Game().GetProgress().turn = 0; // before the first turn counts as turn 1
    EXPECT_FALSE(Game().IsNightTurn());
}

TEST_F(GameTest, ComputerTurnAndHumanCamps)
{
    SetCamp(0, 1);
    SetCamp(1, 2);
    Game().GetProgress().actingCamp = 0;
    EXPECT_FALSE(Game().IsComputerTurn());
    Game().GetProgress().actingCamp = 1;
    EXPECT_TRUE(Game().IsComputerTurn());
    // An acting camp outside 0 to 7 counts as a computer's turn, so code that asks this before the
    // first turn does not take it for the user's.
    Game().GetProgress().actingCamp = 9; // no camp yet
    EXPECT_TRUE(Game().IsComputerTurn());
    EXPECT_TRUE(Game().IsHumanCampUnchecked(0));
    EXPECT_FALSE(Game().IsHumanCampUnchecked(1));
}

TEST_F(GameTest, AutoSettingsAreSavedAndRestored)
{
    for (int c = 0; c < kCampCount; ++c) {
        // The values differ from camp to camp, so a restore into the wrong camp would be noticed.
        Game().GetCamp(c).autoPlayValue = 100 + c;
        Game().GetCamp(c).autoPlayByte = static_cast<uint8_t>(c);
    }
    // The caller owns the buffer and has to provide one entry per camp.
    KVWCGame::CampAutoSetting saved[kCampCount];
    Game().SaveCampAutoSettings(saved);
    for (int c = 0; c < kCampCount; ++c) {
        // Overwriting both fields with values that were not saved makes sure the later checks can
        // pass only through the restore.
        Game().GetCamp(c).autoPlayValue = -1;
        Game().GetCamp(c).autoPlayByte = 0xFF;
    }
    Game().RestoreCampAutoSettings(saved);
    for (int c = 0; c < kCampCount; ++c) {
        EXPECT_EQ(Game().GetCamp(c).autoPlayValue, 100 + c);
        EXPECT_EQ(Game().GetCamp(c).autoPlayByte, c);
    }
}

TEST_F(GameTest, TheCampaignUserCampJoinsTheAlliancesAndPactsOfItsCamp)
{
    // In the first mask bit 3 is the alliance with camp 3, in the second bit 5 the pact with camp
    // 5. Camps 3 and 5 name camp 1 back below.
    KVWCCamp& from = SetCamp(1, 1, 0b0000'1000, 0b0010'0000); // allied with 3, pact with 5
    std::strcpy(from.name, "RED");
    from.funds = 7000;
    from.autoPlayValue = 44;
    from.autoPlayByte = 2;
    SetCamp(0, 2);
    SetCamp(3, 2, 0b0000'0010);
    SetCamp(5, 1, 0, 0b0000'0010);
    SetCamp(4, 2);                          // slots 2, 6 and 7 take no part
    Game().GetCampFlags()[0] = 0b0000'0010; // camp 1 is friendly with the civilians

    // Slots 0, 1, 3, 4 and 5 are taken, so the new camp lands in slot 2, the lowest free one. The
    // argument is the camp's number from 0.
    ASSERT_TRUE(Game().AddCampaignUserCamp(1));
    const KVWCCamp& user = Game().GetCamp(2);
    EXPECT_STREQ(user.name, "転戦ユーザ");
    EXPECT_EQ(user.participation, PARTICIPATION_PERSON);
    EXPECT_EQ(user.funds, 7000u);
    // The value 44 of the source camp is not taken over but starts at 0, while the byte next to it
    // is copied.
    EXPECT_EQ(user.autoPlayValue, 0);
    EXPECT_EQ(user.autoPlayByte, 2);
    // Members of the alliance end with the same mask, each one's own bit included: bits 1, 2 and 3
    // make 0b1110.
    const uint8_t alliance = 0b0000'1110; // 1, 3 and the new camp 2
    EXPECT_EQ(Game().GetCamp(1).allianceMask, alliance);
    EXPECT_EQ(Game().GetCamp(3).allianceMask, alliance);
    EXPECT_EQ(user.allianceMask, alliance);
    EXPECT_EQ(Game().GetCamp(0).allianceMask, 0b0000'0001) << "not in the alliance";
    EXPECT_EQ(Game().GetCampFlags()[0], 0b0000'0110) << "friendly with the civilians too";
    // Pacts are extended on both sides: camp 5 gains bit 2 beside bit 1, and the new camp gets the
    // bit of camp 5.
    EXPECT_EQ(Game().GetCamp(5).pactMask, 0b0000'0110) << "camp 5 had a pact with 1";
    EXPECT_EQ(user.pactMask, 0b0010'0000);
    // Camps 1 and 5 were person camps before; both are handed to the computer, which leaves the
    // new camp as the only person.
    for (int c : {0, 1, 3, 4, 5}) {
        EXPECT_EQ(Game().GetCamp(c).participation, PARTICIPATION_COMPUTER) << c;
    }
    EXPECT_EQ(Game().GetCamp(6).participation, PARTICIPATION_NONE);
    // Both progress fields hold the camp number plus one: 3 for the new camp 2, and 2 for the
    // source camp 1.
    EXPECT_EQ(Game().GetProgress().transferUserCamp, 3);
    EXPECT_EQ(Game().GetProgress().transferSourceCamp, 2);
}

TEST_F(GameTest, TheCampaignUserCampNeedsAFreeSlot)
{
    for (int c = 0; c < kCampCount; ++c) {
        SetCamp(c, c == 0 ? 1 : 2);
    }
    KVWCCamp before[kCampCount];
    // The camps lie one after another in memory, so one copy from camp 0 takes all eight.
    // Comparing bytes afterwards also catches a change made before the call refused.
    std::memcpy(before, &Game().GetCamp(0), sizeof before);
    EXPECT_FALSE(Game().AddCampaignUserCamp(0));
    EXPECT_EQ(std::memcmp(before, &Game().GetCamp(0), sizeof before), 0) << "nothing changed";
    EXPECT_FALSE(Game().AddCampaignUserCamp(8)) << "not a camp";
}

TEST_F(GameTest, TheDestroyedListDropsItsOldestEntryWhenFull)
{
    // Each call reuses troop 0 of camp 5 with a new number and files it. The turn is set to the
    // same number, which is never 0 here, because an entry with turn 0 would count as free.
    auto destroy = [&](int number) {
        KVWCTroop& troop = AddTroop(5, 0, 3, 4);
        troop.number = static_cast<uint16_t>(number);
        troop.weaponId = static_cast<uint16_t>(1000 + number);
        // One byte is left unfilled at the end of the name.
        std::memset(troop.name, 'n', sizeof troop.name - 1);
        Game().GetProgress().turn = static_cast<uint16_t>(number);
        Game().AddDestroyedTroop(5, 0);
    };
    for (int n = 1; n <= 100; ++n) {
        destroy(n);
    }
    EXPECT_EQ(Game().GetDestroyedTroop(5, 0).number, 1);
    EXPECT_EQ(Game().GetDestroyedTroop(5, 99).number, 100);
    // With 100 entries in use, numbers 2 to 100 move down to entries 0 to 98, and number 101 takes
    // entry 99.
    destroy(101); // the 101st: entry 0 goes, the new one lands last
    EXPECT_EQ(Game().GetDestroyedTroop(5, 0).number, 2);
    EXPECT_EQ(Game().GetDestroyedTroop(5, 98).number, 100);
    const KVWCDestroyedTroop& last = Game().GetDestroyedTroop(5, 99);
    EXPECT_EQ(last.number, 101);
    EXPECT_EQ(last.turn, 101);
    EXPECT_EQ(last.weaponId, 1101);
    EXPECT_EQ(last.column, 3);
    EXPECT_EQ(last.row, 4);
    // The length is given explicitly because 34 filled bytes need not be followed by a terminator.
    EXPECT_EQ(std::string(last.name, 34), std::string(34, 'n')) << "the first 34 name bytes";
    EXPECT_EQ(Game().GetDestroyedTroop(4, 0).turn, 0) << "other camps' lists untouched";
}

TEST_F(GameTest, DestroyedTroopsFillTheFirstFreeEntry)
{
    // The turn is cut to 300 & 0xFF = 44, and the troop number in the same way from 0x1234 to
    // 0x34.
    Game().GetProgress().turn = 300; // the entry keeps the turn's low byte
    AddTroop(2, 9).number = 0x1234;
    Game().GetDestroyedTroop(2, 0).turn = 7; // entry 0 used, entry 1 free
    Game().AddDestroyedTroop(2, 9);
    EXPECT_EQ(Game().GetDestroyedTroop(2, 1).turn, 300 & 0xFF);
    EXPECT_EQ(Game().GetDestroyedTroop(2, 1).number, 0x34);
    Game().AddDestroyedTroop(OWNER_CIVILIAN, 0); // civilians keep no list
    // Owner 102 is camp 2's second array, so this entry follows the earlier one at index 2; the
    // civilian call before it took no entry.
    Game().AddDestroyedTroop(102, 9);            // a second-array troop goes to its camp's list
    EXPECT_EQ(Game().GetDestroyedTroop(2, 2).turn, 300 & 0xFF);
}

TEST_F(GameTest, BuildingIncomeNeedsTheMapsSwitch)
{
    SetCamp(0, 1);
    // The second argument is the stored owner, so 1 is camp 0 and 2 is camp 1.
    AddBuilding(TERRAIN_CAPITAL, 1, 1, 1);  // income 300
    AddBuilding(TERRAIN_MID_CITY, 1, 2, 1); // income 120
    const int ruin = AddBuilding(TERRAIN_MID_CITY, 1, 3, 1);
    Game().GetBuilding(ruin).destroyed = 1;
    AddBuilding(TERRAIN_SMALL_CITY, 2, 4, 1); // another camp's
    EXPECT_EQ(Game().GetBuildingIncome(0), 0) << "the map pays no building income";
    Game().GetMapInfo().buildingIncome = 1;
    // 300 + 120 = 420. The destroyed city pays nothing, or the sum would be 540, yet
    // CountCampBuildings still includes it.
    EXPECT_EQ(Game().GetBuildingIncome(0), 420);
    EXPECT_EQ(Game().GetBuildingIncome(1), 60);
    EXPECT_EQ(Game().CountCampBuildings(0), 3) << "the ruin is still camp 0's";
}

TEST_F(GameTest, TroopValueIsMembersTimesUnitPrice)
{
    AddWeaponTroop(1, 0, 301);                // 10 members at 40
    // Clearing one member byte takes that member out of the count: 9 * 5 = 45, and with 10 * 40
    // the camp's value is 445.
    AddWeaponTroop(1, 1, 320).members[9] = 0; // 9 members at 5
    // Its state keeps this troop out of the sum; otherwise another 400 would be added.
    AddWeaponTroop(1, 2, 301).SetState(4);    // not on the map yet
    EXPECT_EQ(Game().GetCampTroopValue(1), 10 * 40 + 9 * 5);
    AddWeaponTroop(8, 0, 301);
    EXPECT_EQ(Game().GetCampTroopValue(8), 0) << "civilians have no value";
}

TEST_F(GameTest, CampProductionTypesAndRulePresets)
{
    const KVWCProductType* standard = Game().GetProductionType(0);
    ASSERT_NE(standard, nullptr);
    Game().SetCampProductionType(3, *standard);
    // The type is assigned for camp 3 alone; camp 2 still lacks weapon 301.
    EXPECT_STREQ(Game().GetCampProductionType(3).name, standard->name);
    EXPECT_TRUE(Game().GetCampProductionType(3).HasWeapon(301));
    EXPECT_FALSE(Game().GetCampProductionType(2).HasWeapon(301));
    // The preset is taken by value, so changing the option here leaves preset 0 as it was.
    KVWCRulePreset preset = Game().rulePresets[0];
    preset.options[RULE_STACK] = 1;
    Game().SetRulePreset(5, preset);
    EXPECT_EQ(Game().rulePresets[5].options[RULE_STACK], 1);
    Game().SetRulePreset(23, preset); // no such preset: nothing happens
}
