// The history window's rows: which entries it lists, its turn ranges, the words and texts of
// its event and result columns with the widths its column fitting reads, and the text export's
// bytes.
#include "windows/history_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace {

/// An entry of turn 12 at (3, 4): side 0 BLUE's "歩兵部隊" (12 bytes), side 1 RED's "主力戦車 剛"
/// (11 bytes), both seen by BLUE.
KVWCHistoryEntry Entry(int code, uint32_t value = 0)
{
    // Value initialisation zeroes the fields not set below, such as weapon1, oneSided and
    // strengths, and several tests rely on those zeros as their default case.
    KVWCHistoryEntry e{};
    e.code = static_cast<uint8_t>(code);
    e.turn = 12;
    e.column = 3;
    e.row = 4;
    e.camp0 = 0;
    e.camp1 = 1;
    // One bit per camp: 0x03 is bits 0 and 1, so both BLUE and RED count as involved.
    e.camps = 0x03;
    std::strcpy(e.name0, "歩兵部隊");
    std::strcpy(e.name1, "主力戦車 剛");
    e.seen0 = 1;
    e.seen1 = 1;
    e.value = value;
    return e;
}

// Packs two counts into one entry value, low in bits 0-15 and high in bits 16-31: Halves(30, 10)
// is 0x000A001E. Both must lie in 0-65535, since a larger or negative low would spill into the
// high half.
uint32_t Halves(int low, int high)
{
    return static_cast<uint32_t>(high) << 16 | static_cast<uint32_t>(low);
}

TEST(HistoryRows, TurnRangesAreTensFromTurnOneToTheCurrentTurn)
{
    EXPECT_EQ(HistoryRangeLabels(1), (std::vector<std::string>{"001-001ターン"}));
    // Ranges break at multiples of ten, so the first holds nine turns and turn 10 already opens a
    // second one, cut to the current turn.
    EXPECT_EQ(HistoryRangeLabels(10),
              (std::vector<std::string>{"001-009ターン", "010-010ターン"}));
    EXPECT_EQ(HistoryRangeLabels(25).back(), "020-025ターン");
    int first = 0;
    int last = 0;
    // The index counts from 0, so 3 means turns 30 to 39; turn 57 lies beyond that range and does
    // not shorten it.
    HistoryTurnRange(3, 57, first, last);
    EXPECT_EQ(first, 30);
    EXPECT_EQ(last, 39);
}

TEST(HistoryRows, AnEntryIsListedForAnInvolvedCampAndAShownKind)
{
    struct Case {
        const char* what;
        uint8_t camps;
        int code;
        int viewing;
        uint32_t options;
        bool listed;
    };
    // An entry needs both an involved camp within the viewing mask and its code's bit in the
    // options. 0x06 holds camps 1 and 2, so camp 0 misses it, while viewing camp 8 matches even
    // camp 6 alone (0x40). The options have 32 bits, so code 40 has no bit to test.
    const Case cases[] = {
        {"own camp involved", 0x01, 14, 0, 0xFFFFFFFF, true},
        {"other camps only", 0x06, 14, 0, 0xFFFFFFFF, false},
        {"no viewing camp sees all", 0x40, 14, 8, 0xFFFFFFFF, true},
        {"the kind's bit cleared", 0x01, 14, 0, ~(1u << 14), false},
        {"only the fight bit", 0x01, 14, 0, 1u << 14, true},
        {"codes from 32 on are never listed", 0x01, 40, 0, 0xFFFFFFFF, false},
        {"all bits cleared", 0x01, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        KVWCHistoryEntry entry = Entry(c.code);
        entry.camps = c.camps;
        EXPECT_EQ(IsHistoryEntryListed(entry, HistoryViewingMask(c.viewing), c.options), c.listed)
            << c.what;
    }
}

TEST(HistoryRows, ASideIsSeenByItsSeenMaskOrByItsOwnCamp)
{
    KVWCHistoryEntry entry = Entry(14);
    // With the seen mask empty, only ownership can still reveal side 1.
    entry.seen1 = 0;
    EXPECT_TRUE(IsHistorySideSeen(entry, 0, 0));
    EXPECT_FALSE(IsHistorySideSeen(entry, 1, 0)) << "RED's side, unseen by BLUE";
    EXPECT_TRUE(IsHistorySideSeen(entry, 1, 1)) << "RED sees its own side";
    entry.camp1 = 0x81; // the seen test reads the low seven bits
    EXPECT_TRUE(IsHistorySideSeen(entry, 1, 1));
}

TEST(HistoryRows, EventWordsFollowTheirCodeAndValue)
{
    struct Case {
        KVWCHistoryEntry entry;
        const char* word;
    };
    // For a repair camp1 holds a durability, not a camp. The low half 30 equals it, which makes
    // the repair complete; the later case with 20 does not match its camp1 of 1.
    KVWCHistoryEntry restored = Entry(1, Halves(30, 10));
    restored.camp1 = 30; // the maximum durability
    KVWCHistoryEntry filled = Entry(5);
    filled.weapon1 = 1;
    // The value picks the word within a code: a low half of 0 completes a capture, equal halves
    // mean no exchange took place, and all bits set marks a failed merge.
    const Case cases[] = {
        {Entry(0), "生産完了"},
        {restored, "修復完了"},
        {Entry(1, Halves(20, 10)), "修復実行"},
        {Entry(3, Halves(5, 10)), "占領実行"},
        {Entry(3, Halves(0, 10)), "占領完了"},
        {Entry(4, 1), "補給完了"},
        {Entry(4, 0), "補給不可"},
        {filled, "補充完了"},
        {Entry(5), "補充実行"},
        {Entry(6, Halves(2, 2)), "交換不可"},
        {Entry(7, 0xFFFFFFFF), "合流失敗"},
        {Entry(8, Halves(5, 5)), "分散完了"},
        {Entry(14), "戦闘発生"},
        {Entry(15), "誤射発生"},
        {Entry(30), "誤射発生"},
        {Entry(21), "燃料切れ"},
        {Entry(22), "燃料切れ"},
        {Entry(32), ""},
    };
    for (const Case& c : cases) {
        // Compares the characters, not the pointers. A null result would fail against "", so an
        // unknown code has to give an empty string.
        EXPECT_STREQ(HistoryEventWord(c.entry), c.word) << static_cast<int>(c.entry.code);
    }
}

TEST(HistoryRows, ResultTextsAndCountPairs)
{
    KVWCHistoryEntry road = Entry(26, Halves(5, 7));
    road.column = 8;
    road.row = 9;
    // For codes 16 and 29 camp1 serves as an outcome flag; code 29 with 0 there reads as
    // unconfirmed.
    KVWCHistoryEntry swept = Entry(16);
    swept.camp1 = 1;
    KVWCHistoryEntry cleared = Entry(29);
    cleared.camp1 = 1;
    KVWCHistoryEntry unconfirmed = Entry(29);
    unconfirmed.camp1 = 0;
    KVWCHistoryEntry unseenTransport = Entry(31, 6);
    unseenTransport.seen1 = 0;
    struct Case {
        KVWCHistoryEntry entry;
        const char* text;
    };
    // Counts keep the new number in the low half and the old one in the high half, so Halves(4, 3)
    // reads 3 → 4. Pack numbers are stored from 0: Halves(2, 0) goes from PACK1 to PACK3.
    const Case cases[] = {
        {road, "  5,  7 →   8,  9"},
        {Entry(5, Halves(4, 3)), "機数 3 → 4"},
        {Entry(6, Halves(2, 0)), "PACK1 → PACK3"},
        {Entry(6, Halves(1, 1)), ""},
        {Entry(7, Halves(4, 2)), "合流後機数 4  合流元残機数 2"},
        {Entry(7, 0xFFFFFFFF), ""},
        {Entry(4, 0), "軍資金不足"},
        {swept, "掃海完了"},
        {cleared, "除去完了"},
        {unconfirmed, "未確認"},
        {Entry(21), "墜落"},
        {Entry(22), "燃料残 0"},
        {Entry(19, 3), "残ミサイル数 3"},
        {Entry(31, 6), " 6"},
        {unseenTransport, " ?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryResultText(c.entry, 0), c.text) << static_cast<int>(c.entry.code);
    }
    // A fight's pair: the high byte before, the low byte after, the strengths when kept.
    KVWCHistoryEntry fight = Entry(14, 3 | 5 << 8 | 2 << 16 | 9 << 24);
    // Side 0 reads the low 16 bits and side 1 the high 16, giving 5 → 3 and 9 → 2.
    EXPECT_EQ(HistoryCountPair(fight, 0, true), " 5 →  3");
    EXPECT_EQ(HistoryCountPair(fight, 1, true), " 9 →  2");
    // Strengths are split the same way: side 1 gets 0x0A04, which is 10 before and 4 after. While
    // its half is zero, no brackets are printed.
    fight.strengths = 0x0A04u << 16;
    EXPECT_EQ(HistoryCountPair(fight, 1, true), " 9 →  2 (10 →  4)");
    EXPECT_EQ(HistoryCountPair(fight, 1, false), " ? →  ?");
}

TEST(HistoryRows, DrawnWidthsGiveThePlaceholders)
{
    // Side widths: 6 a byte of the name + 17 for a seen side, 59 for an unseen one.
    const int side0 = 6 * 8 + 17; // "歩兵部隊"
    const int side1 = 6 * 11 + 17; // "主力戦車 剛"
    // Clearing seen0 is not enough, because viewer 0 would still see a side of its own camp; camp0
    // must change as well.
    KVWCHistoryEntry unseen = Entry(0);
    unseen.seen0 = 0;
    unseen.camp0 = 1;
    KVWCHistoryEntry oneSided = Entry(14);
    oneSided.oneSided = 1;
    // Only side 1's half is set, so one pair widens from 65 to 131 and the other stays at 65.
    KVWCHistoryEntry strong = Entry(14);
    strong.strengths = 0x0503u << 16;
    KVWCHistoryEntry building = Entry(19);
    building.camp0 = 8;
    struct Case {
        const char* what;
        KVWCHistoryEntry entry;
        int event;
        int result;
    };
    // Text results are six units a byte: the five two-byte characters for missing funds give 60,
    // and the 18 bytes of a road's two positions give 108.
    const Case cases[] = {
        {"production", Entry(0), side0 + 49, 0},
        {"an unseen side", unseen, 59 + 49, 0},
        {"a transformation", Entry(2), side1 + side0 + 73, 0},
        {"a fight", Entry(14), side0 + side1 + 73, 65 + 65},
        {"a one-sided fight", oneSided, side0 + side1 + 73, 65},
        {"a single unit's strengths", strong, side0 + side1 + 73, 65 + 131},
        {"a building's missile", building, 149, 6 * 14},
        {"a troop's missile", Entry(19), side0 + 132, 6 * 14},
        {"a ground attack", Entry(28), side0 + 6 * 11 + 90, 142},
        {"no funds", Entry(4, 0), side0 + 49, 60},
        {"supplied", Entry(4, 1), side0 + 49, 0},
        {"a crash", Entry(21), side0 + 49, 24},
        {"a road", Entry(26), side0 + 49, 108},
        {"a capture without value", Entry(3, Halves(0, 10)), side0 + 49, 57},
        {"a repair with its icon", Entry(1, Halves(20, 10)), side0 + 49, 6 * 15 + 17},
        {"no such code", Entry(40), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryEventWidth(c.entry, 0), c.event) << c.what;
        EXPECT_EQ(HistoryResultWidth(c.entry, 0), c.result) << c.what;
    }
    // One blank stands for six units: 65 + 49 = 114, and 114 / 6 = 19.
    EXPECT_EQ(HistoryPlaceholder(side0 + 49), std::string(19, ' '));
    EXPECT_EQ(HistoryPlaceholder(0), "");
    EXPECT_EQ(HistoryPlaceholder(5000).size(), 127u) << "at most 127 blanks";
}

TEST(HistoryRows, TheDefaultExportNameHoldsNoCharacterAFileNameCannot)
{
    EXPECT_EQ(HistoryExportFileName("演習場", 12), "演習場_12.txt");
    // Two of the three underscores before the 3 replace * and ?, and the third separates the turn.
    EXPECT_EQ(HistoryExportFileName("a/b:c*?", 3), "a_b_c___3.txt");
    // "表" ends in the byte of a backslash: a lead byte keeps its trail byte.
    EXPECT_EQ(HistoryExportFileName("表", 1), "表_1.txt");
    // 259 characters and the terminator fill the 260 of MAX_PATH.
    EXPECT_LE(HistoryExportFileName(std::string(400, 'x').c_str(), 99).size(), 259u);
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one
// suite, and HistoryRows uses TEST.
class HistoryExportTest : public wgtest::GameTest {};

TEST_F(HistoryExportTest, TheExportWritesTheListedEntriesOfEveryTurnWithCrLf)
{
    // The export is passed a mask but no camp number, so the displayed camp is set in the game
    // beforehand.
    Game().GetProgress().displayedCamp = 0;
    KVWCHistoryEntry early = Entry(0);
    early.turn = 2;
    KVWCHistoryEntry redOnly = Entry(0);
    redOnly.camps = 0x02;
    const std::vector<KVWCHistoryEntry> log = {early, Entry(4, 0), redOnly, Entry(14)};
    // Entries of turns 2 and 12 both come out, as no turn range applies. redOnly misses camp 0's
    // mask and the fight's bit is cleared. An empty result keeps its comma, so each line has the
    // same number of fields.
    const std::string bytes = HistoryExportText(log, HistoryViewingMask(0), ~(1u << 14));
    EXPECT_EQ(bytes, "002,003.004,生産完了,[B]歩兵部隊,\r\n"
                     "012,003.004,補給不可,[B]歩兵部隊,軍資金不足\r\n");
    EXPECT_EQ(HistoryExportText(log, HistoryViewingMask(0), 0), "") << "all kinds cleared";
}

} // namespace
