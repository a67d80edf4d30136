// The history log: the text line of every event code (a golden table worked out from the event
// table), the parties by what the displayed camp saw, the recorders' fields, the log's growth,
// and the companion file written, read back and refused when damaged.
#include "game/history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/error.h"
#include "framework/file.h"
#include "game/supply_calc.h"
#include "rules/engagement.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/thrown_by.h"

using wgtest::GameTest;
using wgtest::Int32;

namespace {

/// An entry of turn 12 at (3, 4): side 0 BLUE's "歩兵部隊", side 1 RED's "主力戦車 剛", both seen
/// by BLUE.
KVWCHistoryEntry Entry(int code)
{
    // Zeroing the whole entry matters: the golden cases set only the fields their code uses and
    // count on value, strengths, oneSided and both weapons being 0 otherwise.
    KVWCHistoryEntry e{};
    e.code = static_cast<uint8_t>(code);
    e.turn = 12;
    // Code 26 also prints this hex as the end of its road: Halves(2, 3) there gives the start, so
    // the line reads 2.3 → 3.4.
    e.column = 3;
    e.row = 4;
    e.camp0 = 0;
    e.camp1 = 1;
    std::strcpy(e.name0, "歩兵部隊");
    std::strcpy(e.name1, "主力戦車 剛");
    // Bit n of a seen mask stands for camp n, so 1 means BLUE, the camp that SetUp makes the
    // displayed one. With 0 here RED's troop would print as Unknwon.
    e.seen0 = 1;
    e.seen1 = 1;
    return e;
}

// Packs two 16-bit numbers into an entry's value: Halves(20, 10) is 0x000A0014. Neither argument
// is masked, so both must lie in 0 to 65535; a negative low would overwrite the high half. For
// most codes the low half is the new number and the high half the old one.
uint32_t Halves(int low, int high)
{
    return static_cast<uint32_t>(high) << 16 | static_cast<uint32_t>(low);
}

// Packs four numbers of 0 to 255, b0 lowest: Bytes(8, 10, 4, 10) is 0x0A040A08. Battles and
// self-destructs read them as side 0 after, side 0 before, side 1 after, side 1 before.
uint32_t Bytes(int b0, int b1, int b2, int b3)
{
    return static_cast<uint32_t>(b0) | static_cast<uint32_t>(b1) << 8 |
           static_cast<uint32_t>(b2) << 16 | static_cast<uint32_t>(b3) << 24;
}

// One golden case: fill turns a fresh Entry(0) into the event and line is the exact text expected
// for it. The fill has to set the code itself unless the event is code 0.
struct GoldenLine {
    const char* what;
    std::function<void(KVWCHistoryEntry&)> fill;
    const char* line;
};

// Terrain records of the sample data named here: 1 平地 (open ground), 31 首都, 33 中都市 and 44
// ミサイル基地 (buildings, whose place text begins with the owner's colour key).
const std::vector<GoldenLine>& GoldenLines()
{
    // Built on the first call and then shared by the tests that render the lines, check that no
    // code lacks one, and send the entries through a file. Some cases rest on marker values:
    // 0xFFFFFFFF is a failed merge or split, equal halves a refused exchange, and camp1 of 0 or 1
    // tells whether a mine search found something.
    static const std::vector<GoldenLine> lines = {
        {"0 produced", [](KVWCHistoryEntry& e) { e.code = 0; },
         "012,003.004,生産完了,[B]歩兵部隊,"},
        {"1 restored to the maximum",
         [](KVWCHistoryEntry& e) {
             e.code = 1;
             e.value = Halves(20, 10);
             // For a restore, camp1 is the building's maximum strength and not a camp. The new
             // strength 20 reaches the maximum 20, so the line says 修復完了.
             e.camp1 = 20;
             // A building is packed as terrain record in the low byte and owner in the high byte.
             // Owners count from 1, with 0 for nobody, so 2 is RED although RED is camp 1.
             e.weapon1 = 33 | 2 << 8;
         },
         "012,003.004,修復完了,[B]歩兵部隊,RED中都市耐久度 10 → 20"},
        {"1 restored in part",
         [](KVWCHistoryEntry& e) {
             e.code = 1;
             e.value = Halves(20, 10);
             // The maximum is now 30 and the new strength 20 stays below it, which changes the
             // label to 修復実行.
             e.camp1 = 30;
             e.weapon1 = 33 | 2 << 8;
         },
         "012,003.004,修復実行,[B]歩兵部隊,RED中都市耐久度 10 → 20"},
        {"2 transformed", [](KVWCHistoryEntry& e) { e.code = 2; },
         "012,003.004,変形完了,[R]主力戦車 剛 → [B]歩兵部隊,"},
        {"3 capture under way",
         [](KVWCHistoryEntry& e) {
             e.code = 3;
             // The low half is what is left to capture. While it is above 0 the line shows both
             // numbers, 10 → 5.
             e.value = Halves(5, 10);
             e.weapon1 = 33 | 2 << 8;
         },
         "012,003.004,占領実行,[B]歩兵部隊,RED中都市 10 → 5"},
        {"3 captured: the old and the new owner",
         [](KVWCHistoryEntry& e) {
             e.code = 3;
             // Nothing is left to capture, so the numbers give way to the owners: the old one from
             // weapon1's high byte, then BLUE, the side that captured.
             e.value = Halves(0, 10);
             e.weapon1 = 33 | 2 << 8;
         },
         "012,003.004,占領完了,[B]歩兵部隊,RED中都市 → BLUE中都市"},
        {"3 captured from nobody",
         [](KVWCHistoryEntry& e) {
             e.code = 3;
             e.value = Halves(0, 10);
             // Without an owner in the high byte the old owner is 0, printed as 中立.
             e.weapon1 = 33;
         },
         "012,003.004,占領完了,[B]歩兵部隊,中立中都市 → BLUE中都市"},
        {"4 supplied", [](KVWCHistoryEntry& e) { e.code = 4, e.value = 1; },
         "012,003.004,補給完了,[B]歩兵部隊,"},
        {"4 no funds", [](KVWCHistoryEntry& e) { e.code = 4, e.value = 0; },
         "012,003.004,補給不可,[B]歩兵部隊,軍資金不足"},
        {"5 filled to full",
         [](KVWCHistoryEntry& e) {
             e.code = 5;
             e.value = Halves(10, 4);
             // For a fill, weapon1 is a flag: 1 means that the troop is now at full size. The
             // counts 4 and 10 alone could not tell that, since the entry does not hold the full
             // size.
             e.weapon1 = 1;
         },
         "012,003.004,補充完了,[B]歩兵部隊,機数 4 → 10"},
        {"5 filled in part",
         [](KVWCHistoryEntry& e) {
             e.code = 5;
             e.value = Halves(8, 4);
             e.weapon1 = 0;
         },
         "012,003.004,補充実行,[B]歩兵部隊,機数 4 → 8"},
        {"6 exchange refused", [](KVWCHistoryEntry& e) { e.code = 6, e.value = Halves(2, 2); },
         "012,003.004,交換不可,[B]歩兵部隊,"},
        {"6 exchanged", [](KVWCHistoryEntry& e) { e.code = 6, e.value = Halves(1, 0); },
         "012,003.004,交換完了,[B]歩兵部隊,PACK1 → PACK2"},
        {"7 merge failed", [](KVWCHistoryEntry& e) { e.code = 7, e.value = 0xFFFFFFFFu; },
         "012,003.004,合流失敗,[B]歩兵部隊,"},
        {"7 merged", [](KVWCHistoryEntry& e) { e.code = 7, e.value = Halves(8, 3); },
         "012,003.004,合流完了,[B]歩兵部隊,合流後機数 8  合流元残機数 3"},
        {"8 split failed", [](KVWCHistoryEntry& e) { e.code = 8, e.value = 0xFFFFFFFFu; },
         "012,003.004,分散失敗,[B]歩兵部隊,"},
        {"8 split", [](KVWCHistoryEntry& e) { e.code = 8, e.value = Halves(5, 5); },
         "012,003.004,分散完了,[B]歩兵部隊,分散後機数 5  分散元残機数 5"},
        {"9 encamped", [](KVWCHistoryEntry& e) { e.code = 9; },
         "012,003.004,設営完了,[B]歩兵部隊,"},
        {"10 bridge", [](KVWCHistoryEntry& e) { e.code = 10; },
         "012,003.004,架橋完了,[B]歩兵部隊,"},
        {"11 self-destruct",
         [](KVWCHistoryEntry& e) {
             e.code = 11;
             // Side 0 goes from 1 unit to 0 and side 1 from 5 to 3; the line prints before →
             // after, the reverse of the packing order.
             e.value = Bytes(0, 1, 3, 5);
         },
         "012,003.004,自爆　　,[B]歩兵部隊 -> [R]主力戦車 剛,[B]歩兵部隊 1 →  0  [R]主力戦車 剛 5 "
         "→  3"},
        {"11 self-destruct of a single unit",
         [](KVWCHistoryEntry& e) {
             e.code = 11;
             e.value = Bytes(0, 1, 3, 5);
             // The low half of strengths belongs to side 0, with the strength before in its high
             // byte: 40 << 8 reads as 40 → 0. Side 1's half is 0, so its counts get no bracket.
             e.strengths = 40 << 8;
         },
         "012,003.004,自爆　　,[B]歩兵部隊 -> [R]主力戦車 剛,"
         "[B]歩兵部隊 1 →  0 (40 →  0)  [R]主力戦車 剛 5 →  3"},
        {"12 damaged",
         [](KVWCHistoryEntry& e) {
             e.code = 12;
             e.value = Halves(6, 10);
             e.weapon1 = 31 | 2 << 8;
         },
         "012,003.004,破壊実行,[B]歩兵部隊,RED首都耐久度 10 → 6"},
        {"12 destroyed",
         [](KVWCHistoryEntry& e) {
             e.code = 12;
             // A new strength of 0 selects 破壊完了; any remainder, such as the 6 of the case above,
             // gives 破壊実行.
             e.value = Halves(0, 10);
             e.weapon1 = 31 | 2 << 8;
         },
         "012,003.004,破壊完了,[B]歩兵部隊,RED首都耐久度 10 → 0"},
        {"13 jamming", [](KVWCHistoryEntry& e) { e.code = 13; },
         "012,003.004,妨害開始,[B]歩兵部隊,"},
        {"14 battle",
         [](KVWCHistoryEntry& e) {
             e.code = 14;
             e.value = Bytes(8, 10, 4, 10);
         },
         "012,003.004,戦闘発生,[B]歩兵部隊 vs [R]主力戦車 剛,[B]歩兵部隊10 →  8  [R]主力戦車 剛10 "
         "→  4"},
        {"14 one-sided battle: only the defender's counts",
         [](KVWCHistoryEntry& e) {
             e.code = 14;
             // The flag replaces vs by an arrow and drops side 0's counts from the text, although
             // value still holds the numbers of both sides.
             e.oneSided = 1;
             e.value = Bytes(8, 10, 4, 10);
         },
         "012,003.004,戦闘発生,[B]歩兵部隊 → [R]主力戦車 剛,[R]主力戦車 剛10 →  4"},
        {"14 battle of single units",
         [](KVWCHistoryEntry& e) {
             e.code = 14;
             e.value = Bytes(1, 1, 0, 1);
             // Side 0 in the low half is 50 → 45 and side 1 in the high half 30 → 0, together
             // 0x1E00322D. The cast keeps the shift by 16 unsigned, as a strength of 128 or more
             // would otherwise reach the sign bit of an int.
             e.strengths = (50 << 8 | 45) | static_cast<uint32_t>(30 << 8 | 0) << 16;
         },
         "012,003.004,戦闘発生,[B]歩兵部隊 vs [R]主力戦車 剛,"
         "[B]歩兵部隊 1 →  1 (50 → 45)  [R]主力戦車 剛 1 →  0 (30 →  0)"},
        {"15 friendly fire",
         [](KVWCHistoryEntry& e) {
             e.code = 15;
             e.value = Bytes(8, 10, 4, 10);
         },
         "012,003.004,誤射発生,[B]歩兵部隊 vs [R]主力戦車 剛,[B]歩兵部隊10 →  8  [R]主力戦車 剛10 "
         "→  4"},
        {"16 sea mines not found", [](KVWCHistoryEntry& e) { e.code = 16, e.camp1 = 0; },
         "012,003.004,機雷掃海,[B]歩兵部隊,未確認"},
        {"16 sea mines swept", [](KVWCHistoryEntry& e) { e.code = 16, e.camp1 = 1; },
         "012,003.004,機雷掃海,[B]歩兵部隊,掃海完了"},
        {"17 disbanded", [](KVWCHistoryEntry& e) { e.code = 17; },
         "012,003.004,部隊解散,[B]歩兵部隊,"},
        {"18 sea mine", [](KVWCHistoryEntry& e) { e.code = 18, e.value = Halves(10, 7); },
         "012,003.004,機雷作動,[B]歩兵部隊,10 →  7"},
        {"19 missile from a building at a building",
         [](KVWCHistoryEntry& e) {
             e.code = 19;
             // A camp0 of 8 makes the launcher a building: weapon0 is then read as terrain and
             // owner, and the name that Entry put in name0 does not appear in the line.
             e.camp0 = 8;
             e.weapon0 = 44 | 1 << 8;
             e.camp1 = 8;
             e.weapon1 = 31 | 2 << 8;
             // For a missile, name1 carries the target hex as text. Its comma comes out as a dot,
             // because commas separate the fields of the line.
             std::strcpy(e.name1, "  7, 12");
             e.value = 3;
         },
         "012,003.004,ﾐｻｲﾙ発射,BLUEミサイル基地 → RED首都  7. 12,残ミサイル数 3"},
        {"19 missile from a troop at open ground",
         [](KVWCHistoryEntry& e) {
             e.code = 19;
             // A camp1 of 0 marks a target hex without a building, so weapon1 is a bare terrain
             // record and no owner is printed.
             e.camp1 = 0;
             e.weapon1 = 1;
             std::strcpy(e.name1, " 10,  2");
             e.value = 1;
         },
         "012,003.004,ﾐｻｲﾙ発射,[B]歩兵部隊 → 平地 10.  2,残ミサイル数 1"},
        {"20 land mine of a single unit",
         [](KVWCHistoryEntry& e) {
             e.code = 20;
             // Mine hits pack the count before into the low half, the reverse of fills and
             // repairs: the sea mine case has Halves(10, 7) and prints 10 → 7. With 1 and 1 the
             // order cannot be seen here.
             e.value = Halves(1, 1);
             // The lone unit survives, so only the strengths show the damage. They keep the before
             // value in the high byte, unlike the counts above: 60 → 40.
             e.strengths = 60 << 8 | 40;
         },
         "012,003.004,地雷作動,[B]歩兵部隊, 1 →  1 (60 → 40)"},
        {"21 crashed", [](KVWCHistoryEntry& e) { e.code = 21; },
         "012,003.004,燃料切れ,[B]歩兵部隊,墜落"},
        {"22 out of fuel", [](KVWCHistoryEntry& e) { e.code = 22; },
         "012,003.004,燃料切れ,[B]歩兵部隊,燃料残 0"},
        {"23 production started", [](KVWCHistoryEntry& e) { e.code = 23; },
         "012,003.004,生産開始,[B]歩兵部隊,"},
        {"24 reinforcements", [](KVWCHistoryEntry& e) { e.code = 24; },
         "012,003.004,増援登場,[B]歩兵部隊,"},
        {"25 repaired to full",
         [](KVWCHistoryEntry& e) {
             e.code = 25;
             e.value = Halves(100, 60);
             // As for a fill, weapon1 set to 1 marks a full repair. The next case leaves it at 0
             // and gets the label 修理実行.
             e.weapon1 = 1;
         },
         "012,003.004,修理完了,[B]歩兵部隊,耐久度 60 → 100"},
        {"25 repaired in part",
         [](KVWCHistoryEntry& e) {
             e.code = 25;
             e.value = Halves(80, 60);
         },
         "012,003.004,修理実行,[B]歩兵部隊,耐久度 60 → 80"},
        {"26 road", [](KVWCHistoryEntry& e) { e.code = 26, e.value = Halves(2, 3); },
         "012,003.004,道路施設,[B]歩兵部隊,  2.  3 →   3.  4"},
        {"27 reinforced to full",
         [](KVWCHistoryEntry& e) {
             e.code = 27;
             e.value = Halves(40, 30);
             // Reinforcing uses camp1 as the maximum too: 40 of 40 is complete, while the 35 of 40
             // in the next case is only under way.
             e.camp1 = 40;
             e.weapon1 = 33 | 1 << 8;
         },
         "012,003.004,補強完了,[B]歩兵部隊,BLUE中都市耐久度 30 → 40"},
        {"27 reinforced in part",
         [](KVWCHistoryEntry& e) {
             e.code = 27;
             e.value = Halves(35, 30);
             e.camp1 = 40;
             e.weapon1 = 33 | 1 << 8;
         },
         "012,003.004,補強実行,[B]歩兵部隊,BLUE中都市耐久度 30 → 35"},
        {"28 ground attack",
         [](KVWCHistoryEntry& e) {
             e.code = 28;
             // Only the attacker is counted here: units after in the low byte, units before in the
             // second. The target's part of the line is the fixed text Unknwon? → ?.
             e.value = 10 << 8 | 9;
             e.camp1 = 0;
             e.weapon1 = 1;
             std::strcpy(e.name1, "  5,  6");
         },
         "012,003.004,地上攻撃,[B]歩兵部隊 → 平地  5.  6,[B]歩兵部隊 10 →  9  Unknwon? → ?"},
        {"29 land mines not found", [](KVWCHistoryEntry& e) { e.code = 29, e.camp1 = 0; },
         "012,003.004,地雷除去,[B]歩兵部隊,未確認"},
        {"29 land mines cleared", [](KVWCHistoryEntry& e) { e.code = 29, e.camp1 = 1; },
         "012,003.004,地雷除去,[B]歩兵部隊,除去完了"},
        {"30 ground attack on the own side",
         [](KVWCHistoryEntry& e) {
             e.code = 30;
             // Unlike in a battle, the one-sided flag does not remove the attacker's counts from
             // this line.
             e.oneSided = 1;
             e.value = 10 << 8 | 10;
             e.camp1 = 8;
             e.weapon1 = 31 | 1 << 8;
             std::strcpy(e.name1, "  5,  6");
         },
         "012,003.004,誤射発生,[B]歩兵部隊 → BLUE首都  5.  6,[B]歩兵部隊 10 → 10  Unknwon? → ?"},
        {"31 transport", [](KVWCHistoryEntry& e) { e.code = 31, e.value = 3; },
         "012,003.004,輸送完了,[B]歩兵部隊,[R]主力戦車 剛 3"},
        {"an unknown code: the party alone", [](KVWCHistoryEntry& e) { e.code = 40; },
         "012,003.004,[B]歩兵部隊,"},
    };
    return lines;
}

// Fixture for the text and file tests. It shows the game through BLUE's eyes and gives each test
// its own directory for companion files.
class HistoryTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the next line already reaches into the game.
        GameTest::SetUp();
        Game().GetProgress().displayedCamp = 0;
    }

    // Formats into a new string on each call, so the result cannot contain text of an earlier
    // entry.
    std::string Line(const KVWCHistoryEntry& entry)
    {
        std::string text;
        FormatHistoryLine(entry, text);
        return text;
    }

    /// Writes the companion file of @p history and returns its bytes.
    std::string CompanionBytes(const KVWCHistory& history)
    {
        const std::string path = m_dir.File("save.h7n");
        // The written file has another name than the one ReadCompanion uses, so reading back
        // changed bytes never overwrites it.
        history.WriteCompanionFile(path.c_str());
        return wgtest::ReadFileBytes(path);
    }

    /// Reads @p bytes as a companion file into @p history; false when refused.
    bool ReadCompanion(KVWCHistory& history, const std::string& bytes)
    {
        const std::string path = m_dir.File("read.h7n");
        wgtest::WriteFileBytes(path, bytes);
        try {
            history.ReadCompanionFile(path.c_str());
            return true;
        } catch (zkCFileError* error) {
            delete error;
            return false;
        }
    }

    wgtest::TempDir m_dir;
};

// The bytes of one file record: the entry as it lies in memory, cut or lengthened to size.
std::string EntryBytes(const KVWCHistoryEntry& entry, int size = 96)
{
    std::string bytes(reinterpret_cast<const char*>(&entry), sizeof entry);
    // The filler is not zero, so bytes beyond the entry that wrongly end up in the log show up in
    // a comparison.
    bytes.resize(static_cast<size_t>(size), '\x7F');
    return bytes;
}

} // namespace

TEST_F(HistoryTest, EveryCodeRendersItsLine)
{
    for (const GoldenLine& golden : GoldenLines()) {
        // A new entry for each case keeps the fields set by one fill from leaking into the next.
        KVWCHistoryEntry entry = Entry(0);
        golden.fill(entry);
        EXPECT_EQ(Line(entry), golden.line) << golden.what;
    }
}

// Fails when a code below HIST_CODE_COUNT has no case in the table, so a new event code cannot be
// added without its expected line.
TEST_F(HistoryTest, EachCodeHasAGoldenLine)
{
    std::vector<bool> covered(HIST_CODE_COUNT, false);
    for (const GoldenLine& golden : GoldenLines()) {
        KVWCHistoryEntry entry = Entry(0);
        golden.fill(entry);
        // The table also holds code 40 as an unknown one, which would index past the end of
        // covered.
        if (entry.code < HIST_CODE_COUNT) {
            covered[entry.code] = true;
        }
    }
    for (int code = 0; code < HIST_CODE_COUNT; ++code) {
        EXPECT_TRUE(covered[code]) << "code " << code;
    }
}

TEST_F(HistoryTest, PartiesShowWhatTheDisplayedCampSaw)
{
    // A party is named when its camp is the displayed one or when the displayed camp's bit is set
    // in seen. Displayed camp 2 needs bit 0x04, so a mask of 0x02 leaves the troop Unknwon. Camp 8
    // has no bit in the eight of the mask: even 0xFF hides camp 3 from it.
    struct Case {
        const char* what;
        int displayed;
        uint8_t camp;
        uint8_t seen;
        const char* party;
    };
    const Case cases[] = {
        {"own camp, never seen by anybody", 0, 0, 0, "[B]歩兵部隊"},
        {"another camp's troop that the viewer did not see", 1, 0, 0, "Unknwon"},
        {"another camp's troop that the viewer saw", 1, 0, 0x02, "[B]歩兵部隊"},
        {"seen by another camp only", 2, 0, 0x02, "Unknwon"},
        {"a civilian troop seen by the viewer", 0, 8, 0x01, "[民]歩兵部隊"},
        {"a civilian troop without a displayed camp", 8, 8, 0, "[民]歩兵部隊"},
        {"the camp's number is its low seven bits", 7, 0x87, 0, "[M]歩兵部隊"},
        {"no displayed camp hides the camps", 8, 3, 0xFF, "Unknwon"},
    };
    for (const Case& c : cases) {
        // The viewer is not an argument of FormatHistoryParty; it reads the displayed camp from
        // the game, so it has to be set before the call.
        Game().GetProgress().displayedCamp = static_cast<int8_t>(c.displayed);
        KVWCHistoryEntry entry = Entry(0);
        entry.camp0 = c.camp;
        entry.seen0 = c.seen;
        EXPECT_EQ(FormatHistoryParty(entry, 0), c.party) << c.what;
    }
}

TEST_F(HistoryTest, NamesAreReadWithinTheirThirtyFourBytes)
{
    KVWCHistoryEntry entry = Entry(0);
    // A name may fill its field to the last byte. A reader that looked only for the zero would run
    // on into whatever follows the field.
    std::memset(entry.name0, 'A', sizeof entry.name0); // no terminating zero
    EXPECT_EQ(FormatHistoryParty(entry, 0), "[B]" + std::string(34, 'A'));
}

TEST_F(HistoryTest, PlacesOfBuildingsBeginWithTheirOwner)
{
    EXPECT_EQ(FormatHistoryPlace(1, 3), "平地") << "open ground has no owner text";
    EXPECT_EQ(FormatHistoryPlace(31, 0), "中立首都");
    // Owner 8 is camp 7, the last camp, because owners count from 1.
    EXPECT_EQ(FormatHistoryPlace(31, 8), "MAGENTA首都");
    EXPECT_EQ(FormatHistoryPlace(31, 12), "首都") << "an owner beyond the camps names nobody";
    EXPECT_EQ(FormatHistoryPlace(200, 1), "") << "no terrain record";
}

// ---- Recorders ----------------------------------------------------------------------------------

class HistoryRecorderTest : public HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        // The camps must be in play to appear in the seen masks, which ask only such camps.
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        Game().GetProgress().turn = 7;
        KVWCTroop& infantry = AddWeaponTroop(0, 2, kInfantry, 3, 4);
        std::strcpy(infantry.name, "歩兵部隊");
        KVWCTroop& tank = AddWeaponTroop(1, 5, kTank, 4, 4);
        std::strcpy(tank.name, "主力戦車 剛");
    }

    // The newest entry; the log must not be empty, or the index would be -1. The reference points
    // into the log, whose storage can be replaced when it grows, so the tests call this again
    // after each new record.
    const KVWCHistoryEntry& Last() { return Game().GetHistoryEntry(Game().GetHistoryCount() - 1); }

    KVWCHistory& History() { return Game().GetHistory(); }

    static constexpr int kInfantry = 320;
    static constexpr int kTank = 301;
};

TEST_F(HistoryRecorderTest, FillSideTakesTheTroopAndWhoSeesIt)
{
    // Without fog every camp in play sees every troop; a camp not in play is not asked.
    SetCamp(2, PARTICIPATION_COMPUTER).inPlay = 0;
    History().AddProductionDone(1, 5);
    const KVWCHistoryEntry& e = Last();
    EXPECT_EQ(e.code, HIST_PRODUCED);
    EXPECT_EQ(e.turn, 7);
    EXPECT_EQ(e.column, 4);
    EXPECT_EQ(e.row, 4);
    EXPECT_EQ(e.camp0, 1);
    EXPECT_EQ(e.weapon0, kTank);
    // This mask names the camps the event concerns, here 1 << 1 for RED alone. It is separate from
    // seen0, which has the bits of both camps in play.
    EXPECT_EQ(e.camps, 0x02);
    EXPECT_EQ(e.seen0, 0x03);
    EXPECT_STREQ(e.name0, "主力戦車 剛");
    EXPECT_EQ(e.seen1, 0);
    EXPECT_EQ(e.strengths, 0u);
}

TEST_F(HistoryRecorderTest, SecondArraysRecordTheirCamp)
{
    // Troop array 101 is a second array of camp 1. The entry must hold the camp, not the array
    // number, as the mask is built from bit 1 and a shift by 101 would not fit.
    KVWCTroop& missile = AddWeaponTroop(101, 0, kTank, 6, 1);
    std::strcpy(missile.name, "弾");
    History().AddOutOfFuel(101, 0);
    EXPECT_EQ(Last().code, HIST_CRASH);
    EXPECT_EQ(Last().camp0, 1);
    EXPECT_EQ(Last().camps, 0x02);
}

TEST_F(HistoryRecorderTest, RecordersFillTheirFields)
{
    struct Case {
        const char* what;
        std::function<void(KVWCHistory&)> record;
        uint8_t code;
        uint32_t value;
        // Compared with camp1, whose meaning depends on the code: the maximum strength for restore
        // and reinforce, the found flag for mine clearing, and a real camp for transport.
        uint8_t byte12;
        uint16_t word14; ///< side 1's weapon, unused without side 1, or the per-code value
        // BLUE acts in each case and gives bit 0. A building's owner adds the bit of owner - 1:
        // owner 2 makes 0x03, owner 1 adds nothing new, and owner 0 has no bit.
        uint8_t camps;
    };
    const Case cases[] = {
        {"destroy", [](KVWCHistory& h) { h.AddBuildingDestroy(0, 2, 6, 10, 2, 31); }, HIST_DESTROY,
         Halves(6, 10), 0, 31 | 2 << 8, 0x03},
        {"capture of an unowned building", [](KVWCHistory& h) { h.AddCapture(0, 2, 0, 10, 0, 33); },
         HIST_CAPTURE, Halves(0, 10), 0, 33, 0x01},
        {"restore", [](KVWCHistory& h) { h.AddBuildingRestore(0, 2, 20, 10, 30, 1, 33); },
         HIST_RESTORE, Halves(20, 10), 30, 33 | 1 << 8, 0x01},
        {"reinforce", [](KVWCHistory& h) { h.AddBuildingReinforce(0, 2, 35, 30, 40, 1, 33); },
         HIST_REINFORCE, Halves(35, 30), 40, 33 | 1 << 8, 0x01},
        {"exchange", [](KVWCHistory& h) { h.AddWeaponExchange(0, 2, 1, 0); }, HIST_EXCHANGE,
         Halves(1, 0), 0, 0, 0x01},
        {"road", [](KVWCHistory& h) { h.AddRoad(0, 2, 2, 3); }, HIST_ROAD, Halves(2, 3), 0, 0,
         0x01},
        {"merge of the ten members", [](KVWCHistory& h) { h.AddMerge(0, 2, 3); }, HIST_MERGE,
         Halves(10, 3), 0, 0, 0x01},
        {"merge failed", [](KVWCHistory& h) { h.AddMerge(0, 2, -1); }, HIST_MERGE, 0xFFFFFFFFu, 0,
         0, 0x01},
        {"split", [](KVWCHistory& h) { h.AddSplit(0, 2, 4); }, HIST_SPLIT, Halves(10, 4), 0, 0,
         0x01},
        {"transform keeps the previous weapon", [](KVWCHistory& h) { h.AddTransform(0, 2, 321); },
         HIST_TRANSFORM, 0, 0, 321, 0x01},
        {"supply done", [](KVWCHistory& h) { h.AddSupply(0, 2, true); }, HIST_SUPPLY, 1, 0, 0,
         0x01},
        {"fill to the full size", [](KVWCHistory& h) { h.AddFill(0, 2, 6); }, HIST_FILL,
         Halves(10, 6), 0, 1, 0x01},
        {"mine removal", [](KVWCHistory& h) { h.AddMineRemoval(0, 2, 6, 5, true); },
         HIST_LAND_MINE_CLEAR, 0, 1, 0, 0x01},
        {"sea mine clearing found nothing",
         [](KVWCHistory& h) { h.AddSeaMineClear(0, 2, 6, 5, false); }, HIST_SEA_MINE_CLEAR, 0, 0, 0,
         0x01},
        {"land mine", [](KVWCHistory& h) { h.AddLandMineHit(0, 2, 6, 5, 10, 7, 100, 70); },
         HIST_LAND_MINE_HIT, Halves(10, 7), 0, 0, 0x01},
        {"transport", [](KVWCHistory& h) { h.AddTransportDone(0, 2, 1, 5, 3, 6, 5); },
         HIST_TRANSPORT, 3, 1, kTank, 0x03},
    };
    for (const Case& c : cases) {
        // The cases share one log and BLUE's troop 2. Merge, split and fill take the troop's own
        // ten members for the low half, so a recorder that changed the troop would upset the cases
        // after it.
        c.record(History());
        const KVWCHistoryEntry& e = Last();
        EXPECT_EQ(e.code, c.code) << c.what;
        EXPECT_EQ(e.value, c.value) << c.what;
        EXPECT_EQ(e.camp1, c.byte12) << c.what;
        EXPECT_EQ(e.weapon1, c.word14) << c.what;
        EXPECT_EQ(e.camps, c.camps) << c.what;
        EXPECT_EQ(e.camp0, 0) << c.what;
    }
}

TEST_F(HistoryRecorderTest, ASupplyThatAddsSomethingIsRecorded)
{
    KVWCTroop& tank = Game().GetTroop(1, 5);
    // Leaves room in the tank, since Apply records a supply only when it adds something.
    tank.fuel = 5;
    KVWCSupplyCalc calc{};
    tank.ComputeSupplyCost(calc);
    EXPECT_TRUE(calc.Apply());
    // An assertion that stops the test, because Last() below needs an entry.
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Last().code, HIST_SUPPLY);
    EXPECT_EQ(Last().value, 1u);
    EXPECT_EQ(Last().camp0, 1);
    // The cost is computed afresh from the tank as it now stands; the first calculation still
    // describes the shortage.
    KVWCSupplyCalc again{};
    tank.ComputeSupplyCost(again);
    EXPECT_FALSE(again.Apply()) << "nothing left to add";
    EXPECT_EQ(Game().GetHistoryCount(), 1) << "and nothing recorded";
}

TEST_F(HistoryRecorderTest, FillAndRepairTellAFullTroop)
{
    KVWCTroop& infantry = Game().GetTroop(0, 2);
    // A member value of 0 counts as a lost member, which gives 9 units and clears the full-size
    // flag.
    infantry.members[9] = 0; // nine of ten members
    History().AddFill(0, 2, 6);
    EXPECT_EQ(Last().value, Halves(9, 6));
    EXPECT_EQ(Last().weapon1, 0);
    const int strength = infantry.SumMemberValues();
    History().AddRepair(0, 2, 10);
    EXPECT_EQ(Last().value, Halves(strength, 10));
    EXPECT_EQ(Last().weapon1, 0);
    // Copies an undamaged member into the empty place, so the same repair call now finds a full
    // troop and sets the flag.
    infantry.members[9] = infantry.members[0];
    History().AddRepair(0, 2, 10);
    EXPECT_EQ(Last().weapon1, 1) << "every member at its weapon's full strength";
}

TEST_F(HistoryRecorderTest, MineEventsTakeTheGivenHex)
{
    // The troop stands at (3, 4); the entry must take the hex (9, 1) passed in.
    History().AddSeaMineHit(0, 2, 9, 1, 3, 1, 0, 0);
    EXPECT_EQ(Last().column, 9);
    EXPECT_EQ(Last().row, 1);
    EXPECT_EQ(Last().strengths, 0u) << "a troop of ten members has no unit strength";
}

TEST_F(HistoryRecorderTest, BattlesCountUnitsAndHideUnseenTargets)
{
    KVWCEngagement fight{};
    fight.SetAttacker(0, 2, 3, 4, 0);
    fight.SetDefender(1, 5);
    // Setting the sides filled before and after with the members, so clearing entries of after is
    // enough to stand for losses. The recorder counts what is not 0: 10 - 4 = 6 for the defender.
    for (int i = 6; i < 10; ++i) {
        fight.sides[1].after[i] = 0; // the defender loses four members
    }
    fight.sides[0].after[0] = 0; // the attacker one
    History().AddBattle(fight, false, false);
    const KVWCHistoryEntry& battle = Last();
    EXPECT_EQ(battle.code, HIST_BATTLE);
    EXPECT_EQ(battle.oneSided, 0);
    EXPECT_EQ(battle.value, Bytes(9, 10, 6, 10));
    EXPECT_EQ(battle.camps, 0x03);
    EXPECT_EQ(battle.column, 4) << "the second side's position is the last written";
    EXPECT_EQ(battle.camp1, 1);
    EXPECT_EQ(battle.weapon1, kTank);

    // Under fog BLUE does not see the tank: a one-sided attack leaves BLUE out of the mask.
    SetRule(RULE_RECON, 1);
    History().AddBattle(fight, true, true);
    EXPECT_EQ(Last().code, HIST_FRIENDLY_FIRE);
    EXPECT_EQ(Last().oneSided, 1);
    EXPECT_EQ(Last().camps, 0x02);
    EXPECT_EQ(Last().seen1, 0x02) << "only its own camp saw the tank";
    // A tank that BLUE spotted counts as seen by BLUE.
    Game().GetTroop(1, 5).sightSuppression = 0x01;
    History().AddBattle(fight, true, false);
    // The tank's own camp gives 0x02 and the spotting adds BLUE's 0x01.
    EXPECT_EQ(Last().seen1, 0x03);
}

TEST_F(HistoryRecorderTest, SelfDestructAndGroundAttack)
{
    KVWCEngagement fight{};
    fight.SetAttacker(0, 2, 3, 4, 0);
    fight.SetDefender(1, 5);
    History().AddSelfDestruct(fight);
    EXPECT_EQ(Last().code, HIST_SELF_DESTRUCT);
    // No loss was entered for the attacker, so the 0 comes from the recorder itself and not from
    // counting the after values, which would give 10.
    EXPECT_EQ(Last().value, Bytes(0, 10, 10, 10)) << "the attacker's units after stay 0";

    const int capital = AddBuilding(TERRAIN_CAPITAL, 2, 6, 2);
    (void)capital;
    // A ground target takes its hex in place of a troop number, column in the low byte and row in
    // the high byte: 6 | 2 << 8 is (6, 2), where the building was just put.
    fight.SetSide(1, kEngagementGroundTarget, 6 | 2 << 8);
    fight.sides[0].after[0] = 0;
    History().AddGroundAttack(fight, false);
    const KVWCHistoryEntry& attack = Last();
    EXPECT_EQ(attack.code, HIST_GROUND_ATTACK);
    EXPECT_EQ(attack.oneSided, 0);
    EXPECT_EQ(attack.value, 10u << 8 | 9u);
    EXPECT_EQ(attack.camp1, 8) << "a building on the target hex";
    EXPECT_EQ(attack.weapon1, TERRAIN_CAPITAL | 2 << 8);
    EXPECT_STREQ(attack.name1, "  6,  2");

    // The hex (1, 5) has no building, so camp1 becomes 0 and weapon1 the bare terrain record
    // without an owner.
    fight.SetSide(1, kEngagementGroundTarget, 1 | 5 << 8);
    History().AddGroundAttack(fight, true);
    EXPECT_EQ(Last().code, HIST_GROUND_FRIENDLY_FIRE);
    EXPECT_EQ(Last().oneSided, 1);
    EXPECT_EQ(Last().camp1, 0);
    EXPECT_EQ(Last().weapon1, TERRAIN_PLAIN);
    EXPECT_STREQ(Last().name1, "  1,  5");
}

TEST_F(HistoryRecorderTest, MissilesFromTroopsAndBuildings)
{
    // The recorder stores the ammunition of the given slot as it finds it and does not take off
    // the missile launched: 4 stays 4.
    Game().GetTroop(0, 2).ammo[1] = 4;
    History().AddMissileLaunch(0, 2, 7, 0, 1);
    EXPECT_EQ(Last().code, HIST_MISSILE);
    EXPECT_EQ(Last().value, 4u) << "ammunition left in the slot";
    EXPECT_EQ(Last().camp1, 0);
    EXPECT_STREQ(Last().name1, "  7,  0");

    const int site = AddBuilding(TERRAIN_MISSILE_SITE, 1, 1, 1);
    // With the civilian owner in place of a troop array, the second argument is a building index.
    // The entry's hex, terrain and owner then come from that building, and the camp mask from its
    // owner: 1 gives bit 0.
    History().AddMissileLaunch(OWNER_CIVILIAN, site, 4, 4, 0);
    const KVWCHistoryEntry& e = Last();
    EXPECT_EQ(e.turn, 7);
    EXPECT_EQ(e.column, 1);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.camp0, 8);
    EXPECT_EQ(e.weapon0, TERRAIN_MISSILE_SITE | 1 << 8);
    EXPECT_EQ(e.camps, 0x01);
    EXPECT_EQ(e.seen0, 0);
    EXPECT_EQ(Line(e), "007,001.001,ﾐｻｲﾙ発射,BLUEミサイル基地 → 平地  4.  4,残ミサイル数 0")
        << "the site keeps no missile stock of its own";
}

// ---- The log and its companion file -------------------------------------------------------------

TEST_F(HistoryTest, TheLogGrowsInStepsOfAThousand)
{
    KVWCHistory history;
    EXPECT_EQ(history.GetCapacity(), 0);
    for (int i = 0; i < 1000; ++i) {
        KVWCHistoryEntry entry = Entry(i % 32);
        // Numbers the entries, so that the check after the growth can tell whether each one kept
        // its place.
        entry.turn = static_cast<uint16_t>(i);
        EXPECT_EQ(history.Append(entry), i + 1);
    }
    EXPECT_EQ(history.GetCapacity(), 1000);
    KVWCHistoryEntry last = Entry(5);
    // The 1001st entry no longer fits and forces new room; the first thousand must survive the
    // move.
    EXPECT_EQ(history.Append(last), 1001);
    EXPECT_EQ(history.GetCapacity(), 2000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(history.GetEntry(i).turn, i) << "kept in order";
    }
    history.Clear();
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(history.GetCapacity(), 2000) << "clearing keeps the storage";
}

TEST_F(HistoryTest, TheCompanionPathTakesItsLetterFromTheMode)
{
    EXPECT_EQ(HistoryCompanionPath("C:\\save\\game.g7n", false), "C:\\save\\game.h7n");
    EXPECT_EQ(HistoryCompanionPath("C:\\save\\game.g7x", true), "C:\\save\\game.i7x");
    // Without a dot it still works, so the letter replaced is the third from the end: g7s becomes
    // h7s.
    EXPECT_EQ(HistoryCompanionPath("g7s", false), "h7s");
    EXPECT_EQ(HistoryCompanionPath("ab", false), "") << "too short for an extension";
}

TEST_F(HistoryTest, ACompanionFileIsReadBackEqual)
{
    KVWCHistory written;
    for (const GoldenLine& golden : GoldenLines()) {
        KVWCHistoryEntry entry = Entry(0);
        golden.fill(entry);
        written.Append(entry);
    }
    const std::string bytes = CompanionBytes(written);
    // The file is a header of two 32-bit numbers, record size and count, followed by the records
    // of 96 bytes.
    ASSERT_EQ(bytes.size(), 8 + 96 * static_cast<size_t>(written.GetCount()));
    EXPECT_EQ(bytes.substr(0, 4), Int32(96));
    EXPECT_EQ(bytes.substr(4, 4), Int32(written.GetCount()));

    KVWCHistory read;
    ASSERT_TRUE(ReadCompanion(read, bytes));
    ASSERT_EQ(read.GetCount(), written.GetCount());
    EXPECT_EQ(read.GetCapacity(), 1000);
    for (int i = 0; i < read.GetCount(); ++i) {
        // Compares whole records, so fields that no text line shows are covered as well.
        EXPECT_EQ(std::memcmp(&read.GetEntry(i), &written.GetEntry(i), 96), 0) << i;
    }
}

TEST_F(HistoryTest, ReadingSizesTheLogByItsCount)
{
    KVWCHistory history;
    ASSERT_TRUE(ReadCompanion(history, Int32(96) + Int32(0)));
    EXPECT_EQ(history.GetCount(), 0);
    EXPECT_EQ(history.GetCapacity(), 0) << "nothing is allocated for an empty file";

    std::string bytes = Int32(96) + Int32(1500);
    const std::string entry = EntryBytes(Entry(HIST_BATTLE));
    for (int i = 0; i < 1500; ++i) {
        bytes += entry;
    }
    // Reading replaces the log and does not append to it. The room is the count rounded up to
    // whole thousands: 1500 entries take 2000.
    ASSERT_TRUE(ReadCompanion(history, bytes));
    EXPECT_EQ(history.GetCount(), 1500);
    EXPECT_EQ(history.GetCapacity(), 2000);
    EXPECT_EQ(history.GetEntry(1499).code, HIST_BATTLE);
}

TEST_F(HistoryTest, OtherRecordSizesFillSlotsOfNinetySix)
{
    KVWCHistoryEntry entry = Entry(HIST_BATTLE);
    // Values other than 0 make a byte that is lost, shifted or wrongly cleared visible in the
    // comparisons.
    entry.strengths = 0x12345678;
    entry.seen1 = 5;
    KVWCHistory history;
    // A record of 80 bytes: its last 16 bytes are zero.
    ASSERT_TRUE(ReadCompanion(history, Int32(80) + Int32(2) + EntryBytes(entry, 80) +
                                           EntryBytes(entry, 80)));
    ASSERT_EQ(history.GetCount(), 2);
    // The second record is the telling one: it is right only if the reader steps by 80 bytes in
    // the file but by 96 in the log.
    const KVWCHistoryEntry& shorter = history.GetEntry(1);
    EXPECT_EQ(std::memcmp(&shorter, &entry, 80), 0);
    const std::string tail(reinterpret_cast<const char*>(&shorter) + 80, 16);
    EXPECT_EQ(tail, std::string(16, '\0'));
    // A record of 100 bytes: the four bytes beyond 96 are skipped.
    ASSERT_TRUE(ReadCompanion(history, Int32(100) + Int32(2) + EntryBytes(entry, 100) +
                                           EntryBytes(entry, 100)));
    ASSERT_EQ(history.GetCount(), 2);
    // Had the four filler bytes of the first record not been skipped, the second would start four
    // bytes too early.
    EXPECT_EQ(std::memcmp(&history.GetEntry(1), &entry, 96), 0);
    // The shortest record read: the 21 bytes before the names.
    ASSERT_TRUE(ReadCompanion(history, Int32(21) + Int32(1) + EntryBytes(entry, 21)));
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(std::memcmp(&history.GetEntry(0), &entry, 21), 0);
    EXPECT_EQ(history.GetEntry(0).name0[0], '\0');
    EXPECT_EQ(history.GetEntry(0).strengths, 0u);
}

TEST_F(HistoryTest, DamagedCompanionFilesAreRefusedAndChangeNothing)
{
    const std::string entry = EntryBytes(Entry(HIST_PRODUCED));
    const std::string good = Int32(96) + Int32(2) + entry + entry;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Some cases pass a simple size check. 192 records of 1 byte match the 192 bytes present but
    // would need 192 × 96 = 18432 in the log. A record size of 0x40000000 times 4 is 2^32, which
    // is 0 in 32 bits. The size 20 is one below the shortest record accepted.
    const Case cases[] = {
        {"empty file", ""},
        {"only the record size", Int32(96)},
        {"the count cut short", Int32(96) + std::string("\x02\x00", 2)},
        {"the last entry cut short", good.substr(0, good.size() - 1)},
        {"one entry fewer than counted", Int32(96) + Int32(2) + entry},
        {"record size 0", Int32(0) + Int32(2) + entry + entry},
        {"negative record size", Int32(-96) + Int32(2) + entry + entry},
        {"records of 1 byte, each of which would take 96", Int32(1) + Int32(192) + entry + entry},
        {"records shorter than the fields before the names", Int32(20) + Int32(2) + entry},
        {"negative count", Int32(96) + Int32(-1) + entry},
        {"a count far beyond the file", Int32(96) + Int32(0x7FFFFFFF) + entry},
        {"a huge record size", Int32(0x40000000) + Int32(4) + entry},
    };
    for (const Case& c : cases) {
        KVWCHistory history;
        // One entry is put in beforehand, so a refused file that had already cleared or
        // overwritten the log would be noticed.
        history.Append(Entry(HIST_MERGE));
        EXPECT_FALSE(ReadCompanion(history, c.bytes)) << c.what;
        ASSERT_EQ(history.GetCount(), 1) << c.what << ": the log is unchanged";
        EXPECT_EQ(history.GetEntry(0).code, HIST_MERGE) << c.what;
    }
    KVWCHistory history;
    // The control case: the bytes that the damaged variants are made from are accepted, so the
    // refusals come from the damage.
    EXPECT_TRUE(ReadCompanion(history, good)) << "the undamaged file reads";
}

TEST_F(HistoryTest, AMissingCompanionFileIsAFileError)
{
    KVWCHistory history;
    // A missing file raises the open error and is not taken for an empty log. ThrownBy turns the
    // exception into text, its kind followed by the error number.
    EXPECT_EQ(wgtest::ThrownBy([&] { history.ReadCompanionFile(m_dir.File("none.h7n").c_str()); }),
              "file " + std::to_string(FILE_ERROR_OPEN));
}

TEST_F(HistoryTest, TheGameEmptiesItsLogWithoutFreeingIt)
{
    Game().GetHistory().Append(Entry(HIST_PRODUCED));
    EXPECT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_PRODUCED);
    Game().ClearHistory();
    EXPECT_EQ(Game().GetHistoryCount(), 0);
    // The first entry made room for a thousand, and emptying the log through the game keeps that
    // room for the next records.
    EXPECT_EQ(Game().GetHistory().GetCapacity(), 1000);
}
