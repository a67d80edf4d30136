// The think script checked row by row against its design: each row of the table below is the row
// as the design writes it (row, selector with the weapon kind's name or the test it stands for,
// codes in slot order). The test reads the text, checks every selector's kind name against the
// master data's names, and compares every slot with the compiled script; the count of rows that
// name each code is checked against the count the action code table gives.
#include "ai/think_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "data/master_names.h"

namespace {

// Keeps a written copy of the script as text and holds the compiled tables against it.
// ReadDesignRows parses the text into DesignRow values, and the first test compares them with
// g_thinkScript by position, so the order of the lines matters as much as their content. The
// second test ignores the text and counts codes in the compiled rows, neutral row included,
// against kRowsNamingCode. The third pins the neutral row, which the text does not contain. A
// change to a row's codes therefore has to be made in the script, in this text and in the counts
// together.
const char kDesignRows[] = R"(
| 0 | 36 "補給車" | 54 38 22 8 37 9 |
| 1 | 53 "補給艦" | 54 38 22 8 37 9 |
| 2 | 11 "給油機" | 54 38 22 8 37 9 |
| 3 | 65 (class 1-3 with carrier class 2) | 54 38 22 8 37 9 5 |
| 4 | 67 (home-building planner) | (none) |
| 5 | 58 (weapon flags 0x80) | 54 38 22 8 9 25 37 3 |
| 6 | 10 "輸送機" | 9 29 |
| 7 | 50 "揚陸艦" | 9 29 |
| 8 | 52 "輸送艦" | 9 29 |
| 9 | 51 "ﾎﾊﾞｰｸﾗﾌﾄ" | 9 29 |
| 10 | 62 (weapon flags 0x03) | 40 54 38 22 8 41 37 9 11 |
| 11 | 2 "戦闘攻撃機" | 54 38 22 8 37 9 47 11 45 |
| 12 | 3 "攻撃機" | 54 38 22 8 37 9 47 11 45 |
| 13 | 4 "VTOL" | 54 38 22 8 37 9 47 11 45 |
| 14 | 54 "潜水艦" | 54 38 22 8 37 9 11 45 |
| 15 | 55 "戦略型潜水艦" | 54 38 22 8 37 9 11 45 |
| 16 | 40 "戦艦" | 54 38 22 8 37 9 11 45 |
| 17 | 41 "ｲｰｼﾞｽ巡洋艦" | 54 38 22 8 37 9 11 45 |
| 18 | 42 "巡洋艦" | 54 38 22 8 37 9 11 45 |
| 19 | 43 "ｲｰｼﾞｽ駆逐艦" | 54 38 22 8 37 9 11 45 |
| 20 | 44 "駆逐艦" | 54 38 22 8 37 9 11 45 |
| 21 | 45 "ﾌﾘｹﾞｰﾄ" | 54 38 22 8 37 9 11 45 |
| 22 | 46 "ｺﾙﾍﾞｯﾄ" | 54 38 22 8 37 9 11 45 |
| 23 | 0 "要撃機" | 54 38 22 8 37 9 11 45 |
| 24 | 1 "戦闘機" | 54 38 22 8 37 9 11 45 |
| 25 | 12 "弾道弾迎撃機" | 54 38 22 8 37 9 11 45 |
| 26 | 13 "攻撃ﾍﾘ" | 54 38 22 8 37 9 11 45 |
| 27 | 24 "自走砲" | 54 38 22 8 37 9 11 42 45 |
| 28 | 26 "自走ﾛｹｯﾄ砲" | 54 38 22 8 37 9 11 42 45 |
| 29 | 28 "対空車両" | 54 38 22 8 37 9 11 45 |
| 30 | 30 "自走対空ﾐｻｲﾙ" | 54 38 22 8 37 9 11 45 |
| 31 | 19 "主力戦車" | 54 38 22 8 37 9 11 45 |
| 32 | 23 "戦車駆逐車" | 54 38 22 8 37 9 11 45 |
| 33 | 17 "対潜哨戒ﾍﾘ" | 54 38 22 8 37 9 11 45 |
| 34 | 18 "対潜哨戒ﾍﾘ" | 54 38 22 8 37 9 11 45 |
| 35 | 66 (standing order 34) | 49 |
| 36 | 10 "輸送機" | 54 38 22 8 37 9 30 27 |
| 37 | 50 "揚陸艦" | 54 38 22 8 37 9 30 27 |
| 38 | 52 "輸送艦" | 54 38 22 8 37 9 30 27 |
| 39 | 51 "ﾎﾊﾞｰｸﾗﾌﾄ" | 54 38 22 8 37 9 30 27 |
| 40 | 65 (class 1-3 with carrier class 2) | 4 |
| 41 | 58 (weapon flags 0x80) | 25 3 |
| 42 | 61 (loaded slot not fired) | 39 |
| 43 | 22 "偵察車" | 54 38 22 8 37 9 28 1 |
| 44 | 7 "早期警戒機" | 54 38 22 8 37 9 1 |
| 45 | 8 "偵察機" | 54 38 22 8 37 9 1 |
| 46 | 16 "偵察ﾍﾘ" | 54 38 22 8 37 9 1 |
| 47 | 9 "対潜哨戒機" | 54 38 22 8 37 9 1 |
| 48 | 17 "対潜哨戒ﾍﾘ" | 1 |
| 49 | 18 "対潜哨戒ﾍﾘ" | 1 |
| 50 | 35 "ﾚｰﾀﾞｰ車両" | 54 38 22 8 37 9 23 |
| 51 | 14 "兵員輸送ﾍﾘ" | 54 38 22 8 37 9 13 |
| 52 | 15 "大型輸送ﾍﾘ" | 54 38 22 8 37 9 13 |
| 53 | 0 "要撃機" | 17 7 13 14 |
| 54 | 1 "戦闘機" | 17 7 13 14 |
| 55 | 2 "戦闘攻撃機" | 11 12 17 7 13 14 |
| 56 | 3 "攻撃機" | 11 12 7 13 14 |
| 57 | 4 "VTOL" | 11 12 7 13 14 |
| 58 | 5 "爆撃機" | 54 38 22 8 37 9 47 12 11 |
| 59 | 6 "電子戦機" | 54 38 22 8 37 9 31 13 |
| 60 | 12 "弾道弾迎撃機" | 13 10 |
| 61 | 13 "攻撃ﾍﾘ" | 17 7 13 10 14 |
| 62 | 59 (weapon flags 0x100) | 34 46 33 |
| 63 | 60 (weapon flags 0x1000) | 26 34 35 46 33 |
| 64 | 24 "自走砲" | 28 6 7 13 10 |
| 65 | 25 "牽引野砲" | 28 54 38 22 8 37 9 24 |
| 66 | 26 "自走ﾛｹｯﾄ砲" | 28 6 7 13 10 |
| 67 | 27 "対地ﾐｻｲﾙ車両" | 28 54 38 22 8 37 9 24 |
| 68 | 28 "対空車両" | 28 6 7 13 10 |
| 69 | 29 "牽引対空砲" | 28 54 38 22 8 37 9 24 |
| 70 | 30 "自走対空ﾐｻｲﾙ" | 28 6 7 13 10 |
| 71 | 31 "対空ﾐｻｲﾙ車両" | 28 54 38 22 8 37 9 24 |
| 72 | 32 "対艦ﾐｻｲﾙ車両" | 28 54 38 22 8 37 9 24 |
| 73 | 33 "弾道ﾐｻｲﾙ車両" | 28 54 38 22 8 37 9 24 |
| 74 | 48 "空母" | 54 38 22 8 37 9 48 |
| 75 | 49 "ﾍﾘ空母" | 54 38 22 8 37 9 48 |
| 76 | 40 "戦艦" | 16 7 48 15 |
| 77 | 41 "ｲｰｼﾞｽ巡洋艦" | 16 7 48 15 |
| 78 | 42 "巡洋艦" | 16 7 48 15 |
| 79 | 43 "ｲｰｼﾞｽ駆逐艦" | 16 7 48 15 |
| 80 | 44 "駆逐艦" | 16 7 48 15 |
| 81 | 45 "ﾌﾘｹﾞｰﾄ" | 16 7 48 15 |
| 82 | 46 "ｺﾙﾍﾞｯﾄ" | 16 7 48 15 |
| 83 | 47 "高速ﾐｻｲﾙ艇" | 54 38 22 8 37 9 10 |
| 84 | 54 "潜水艦" | 54 38 22 7 48 15 |
| 85 | 55 "戦略型潜水艦" | 54 38 22 7 16 48 15 |
| 86 | 56 "特殊潜航艇" | 54 38 22 8 37 9 10 |
| 87 | 20 "歩兵戦闘車" | 28 54 38 22 8 37 9 |
| 88 | 21 "兵員輸送車" | 28 54 38 22 8 37 9 |
| 89 | 37 "歩兵" | 28 2 34 46 33 |
| 90 | 37 "歩兵" | 13 19 11 14 |
| 91 | 19 "主力戦車" | 28 6 7 13 10 14 |
| 92 | 23 "戦車駆逐車" | 28 6 7 13 10 14 |
| 93 | 38 "工作部隊" | 54 38 22 8 37 9 26 34 35 28 46 33 13 |
| 94 | 5 "爆撃機" | 18 21 14 |
| 95 | 6 "電子戦機" | 18 21 14 |
| 96 | 7 "早期警戒機" | 18 21 14 |
| 97 | 8 "偵察機" | 18 21 14 |
| 98 | 9 "対潜哨戒機" | 18 21 14 |
| 99 | 11 "給油機" | 32 18 21 14 |
| 100 | 12 "弾道弾迎撃機" | 18 21 14 |
| 101 | 13 "攻撃ﾍﾘ" | 18 21 14 |
| 102 | 14 "兵員輸送ﾍﾘ" | 18 21 14 |
| 103 | 15 "大型輸送ﾍﾘ" | 18 21 14 |
| 104 | 16 "偵察ﾍﾘ" | 18 21 14 |
| 105 | 17 "対潜哨戒ﾍﾘ" | 18 21 14 |
| 106 | 18 "対潜哨戒ﾍﾘ" | 18 21 14 |
| 107 | 20 "歩兵戦闘車" | 19 21 14 |
| 108 | 21 "兵員輸送車" | 19 21 14 |
| 109 | 22 "偵察車" | 19 21 14 |
| 110 | 24 "自走砲" | 19 21 14 |
| 111 | 25 "牽引野砲" | 19 21 14 |
| 112 | 26 "自走ﾛｹｯﾄ砲" | 19 21 14 |
| 113 | 27 "対地ﾐｻｲﾙ車両" | 19 21 14 |
| 114 | 28 "対空車両" | 19 21 14 |
| 115 | 29 "牽引対空砲" | 19 21 14 |
| 116 | 30 "自走対空ﾐｻｲﾙ" | 19 21 14 |
| 117 | 31 "対空ﾐｻｲﾙ車両" | 19 21 14 |
| 118 | 32 "対艦ﾐｻｲﾙ車両" | 19 21 14 |
| 119 | 33 "弾道ﾐｻｲﾙ車両" | 19 21 14 |
| 120 | 35 "ﾚｰﾀﾞｰ車両" | 19 21 14 |
| 121 | 36 "補給車" | 32 19 21 14 |
| 122 | 38 "工作部隊" | 19 21 14 |
| 123 | 47 "高速ﾐｻｲﾙ艇" | 20 21 48 15 |
| 124 | 48 "空母" | 20 21 48 15 |
| 125 | 49 "ﾍﾘ空母" | 20 21 48 15 |
| 126 | 53 "補給艦" | 32 20 21 48 15 |
| 127 | 54 "潜水艦" | 20 21 48 15 |
| 128 | 55 "戦略型潜水艦" | 20 21 48 15 |
| 129 | 56 "特殊潜航艇" | 20 21 48 15 |
| 130 | 10 "輸送機" | 29 53 21 14 |
| 131 | 50 "揚陸艦" | 29 51 52 21 50 |
| 132 | 52 "輸送艦" | 29 51 52 21 50 |
| 133 | 51 "ﾎﾊﾞｰｸﾗﾌﾄ" | 29 51 21 50 |
)";

/// How many rows (of the camps' script and the civilians' row) name each code 1-54.
constexpr int kRowsNamingCode[55] = {
    0,                                          // (no code 0)
    7,  1,  2,  1,  1,  6,  21, 57, 62, 10, 30, // 1-11
    4,  18, 39, 16, 8,  4,  13, 17, 7,  40, 59, // 12-22
    1,  6,  2,  2,  4,  17, 8,  4,  1,  3,  4,  // 23-33
    4,  2,  0,  57, 59, 1,  1,  1,  2,  1,  1,  // 34-44
    24, 4,  4,  18, 1,  3,  3,  2,  1,  59,     // 45-54
};

// One parsed line of the text. The row number is kept as written, so that the test can compare it
// with the line's position.
struct DesignRow {
    int row;
    int selector;
    std::string name; ///< the quoted weapon kind name, empty for the other selectors
    // Holds just the codes written, without padding: empty for row 4, thirteen entries for row 93.
    std::vector<int> codes;
};

// Cuts each line at the bars. The line for row 3 yields row 3, selector 65, an empty name and
// seven codes. A line with too few cells is reported and left out, so the caller's row count fails
// as well. The check is an EXPECT because a fatal ASSERT can't be used in a function that returns
// a value.
std::vector<DesignRow> ReadDesignRows()
{
    std::vector<DesignRow> rows;
    std::istringstream text(kDesignRows);
    std::string line;
    while (std::getline(text, line)) {
        // The raw string begins with a line break, so the first line read is empty.
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        std::string cell;
        while (std::getline(cellStream, cell, '|')) {
            cells.push_back(cell);
        }
        // "", " row ", " selector ", " codes "
        EXPECT_GE(cells.size(), 4u) << line;
        // EXPECT_GE lets the function run on, so this guard is what keeps cells[3] from being read
        // past the end.
        if (cells.size() < 4) {
            continue;
        }
        DesignRow row{};
        row.row = std::atoi(cells[1].c_str());
        // atoi skips the leading blank and stops at the first character that is not a digit, so
        // the name or the bracketed text behind the number does no harm.
        row.selector = std::atoi(cells[2].c_str());
        const size_t open = cells[2].find('"');
        if (open != std::string::npos) {
            // Takes what lies between the outer quotes. In the cell for "VTOL" the quotes stand at
            // 3 and 8, so 8 - 3 - 1 gives the four letters.
            row.name = cells[2].substr(open + 1, cells[2].rfind('"') - open - 1);
        }
        std::istringstream codes(cells[3]);
        int code = 0;
        // Extraction stops at the first thing that is not a number, which is how "(none)" leaves
        // the list empty.
        while (codes >> code) {
            row.codes.push_back(code);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(ThinkScript, EveryRowIsTheDesignsRow)
{
    const std::vector<DesignRow> rows = ReadDesignRows();
    // Has to be fatal: the loop below indexes g_thinkScript with positions taken from the text.
    ASSERT_EQ(rows.size(), static_cast<size_t>(kThinkScriptRows));
    for (size_t i = 0; i < rows.size(); ++i) {
        const DesignRow& design = rows[i];
        const KVWCThinkScriptRow& row = g_thinkScript[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // Checks the text against itself: a line that is swapped, doubled or misnumbered shows up
        // here.
        EXPECT_EQ(design.row, static_cast<int>(i));
        EXPECT_EQ(row.selector, design.selector);
        // Selectors up to 56 are weapon kinds and must carry a name; the higher ones in the table
        // stand for tests and must not. Kinds 17 and 18 share one name, so only the number
        // comparison above tells them apart.
        if (design.selector <= 56) {
            EXPECT_STREQ(WeaponKindName(design.selector), design.name.c_str())
                << "the selector's number names another kind";
        } else {
            EXPECT_TRUE(design.name.empty());
        }
        // Without this check the codes of an overlong design row would go unread, since the loop
        // ends at kThinkScriptCodes.
        ASSERT_LE(design.codes.size(), static_cast<size_t>(kThinkScriptCodes));
        for (int slot = 0; slot < kThinkScriptCodes; ++slot) {
            // Slots behind the last written code must be 0. Row 6 expects 9, 29 and then zeros.
            const int expected =
                slot < static_cast<int>(design.codes.size()) ? design.codes[slot] : 0;
            EXPECT_EQ(row.codes[slot], expected) << "slot " << slot;
        }
    }
}

TEST(ThinkScript, EachCodeIsNamedByAsManyRowsAsTheCodeTableSays)
{
    // Indexed by the code itself, hence 55 entries for 0 to 54. Entry 0 gathers the empty slots
    // and is not compared.
    int counts[55] = {};
    // A failed ASSERT leaves only this lambda, not the test: the rest of that row goes uncounted,
    // and count mismatches may follow from it.
    auto count = [&](const KVWCThinkScriptRow& row) {
        for (int16_t code : row.codes) {
            ASSERT_GE(code, 0);
            ASSERT_LE(code, 54);
            // Counts occurrences, which equals the number of rows only while no row repeats a
            // code.
            ++counts[code];
        }
    };
    for (const KVWCThinkScriptRow& row : g_thinkScript) {
        count(row);
    }
    // Codes 43 and 44 appear in this row alone, so their expected count of 1 depends on it.
    count(g_thinkScriptNeutral[0]);
    for (int code = 1; code <= 54; ++code) {
        EXPECT_EQ(counts[code], kRowsNamingCode[code]) << "code " << code;
    }
}

TEST(ThinkScript, TheCiviliansHaveOneRowForEveryTroop)
{
    EXPECT_EQ(g_thinkScriptNeutral[0].selector, THINK_SELECT_ALWAYS);
    const int16_t expected[kThinkScriptCodes] = {43, 9, 44};
    // The initializer fills the remaining slots with zeros, so an extra code after 44 fails too.
    EXPECT_EQ(std::memcmp(g_thinkScriptNeutral[0].codes, expected, sizeof expected), 0);
}
