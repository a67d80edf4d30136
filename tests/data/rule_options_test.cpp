// The rows of the rule windows and the ties between rule options, as tables.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "data/rule_options.h"

namespace {

// The two arrays that the dependency functions work on, indexed by option number. Everything
// starts enabled, so a false flag afterwards was set by the function under test.
struct Options {
    uint8_t values[RULE_OPTION_COUNT] = {};
    bool enabled[RULE_OPTION_COUNT];
    Options()
    {
        for (bool& on : enabled) {
            on = true;
        }
    }
};

} // namespace

TEST(RuleRows, EveryOptionButDayNightAndActionSettingHasOneRow)
{
    std::set<int> options;
    for (int r = 0; r < kRuleRowCount; ++r) {
        const KVWCRuleRow& row = kRuleRows[r];
        // insert reports false for an option already in the set, so a second row for the same
        // option fails here by number. With duplicates ruled out, the 49 below counts different
        // options.
        EXPECT_TRUE(options.insert(row.option).second) << "option " << int(row.option);
        EXPECT_GE(row.page, 0);
        EXPECT_LT(row.page, RULE_PAGE_COUNT);
        EXPECT_TRUE(row.x == 0 || row.x == 192) << int(row.option);
        EXPECT_EQ(row.y % 30, 0) << int(row.option);
    }
    EXPECT_EQ(options.size(), 49u);
    EXPECT_EQ(options.count(RULE_DAY_NIGHT), 0u);
    EXPECT_EQ(options.count(RULE_ACTION_SETTING), 0u);
    // Change-field mode renames exactly the production options.
    std::set<int> renamed;
    for (int r = 0; r < kRuleRowCount; ++r) {
        if (kRuleRows[r].worldLabel != nullptr) {
            renamed.insert(kRuleRows[r].option);
        }
    }
    // These are the same seven options that ApplyWorldModeRules fixes, three to on and four to
    // off. A change to one list needs the other checked.
    EXPECT_EQ(renamed, (std::set<int>{33, 13, 45, 37, 50, 14, 39}));
    std::set<int> simple;
    for (int r = 0; r < kSimpleRuleRowCount; ++r) {
        simple.insert(kSimpleRuleRows[r].option);
    }
    EXPECT_EQ(simple, (std::set<int>{3, 12, 20, 22, 31}));
}

// Ids go up in threes per option n: the label is 1002 + 3n, the radios 1003 + 3n + value, and the
// texts lie 200 above their radios. For n = 50 that gives 1152, 1153 and 1154, with texts 1353 and
// 1354.
TEST(RuleRows, ControlIdsAndWidths)
{
    const struct {
        int n, label, radio0, radio1, text0, text1;
    } ids[] = {{0, 1002, 1003, 1004, 1203, 1204}, {50, 1152, 1153, 1154, 1353, 1354}};
    for (const auto& c : ids) {
        EXPECT_EQ(RuleLabelId(c.n), c.label);
        EXPECT_EQ(RuleRadioId(c.n, 0), c.radio0);
        EXPECT_EQ(RuleRadioId(c.n, 1), c.radio1);
        EXPECT_EQ(RuleTextId(c.n, 0), c.text0);
        EXPECT_EQ(RuleTextId(c.n, 1), c.text1);
    }
    const struct {
        int id, option, value;
    } radios[] = {{1003, 0, 0},  {1004, 0, 1},  {1005, -1, 0}, {1154, 50, 1},
                  {1155, -1, 0}, {1002, -1, 0}, {1013, 3, 1}};
    for (const auto& c : radios) {
        int value = -1;
        EXPECT_EQ(RuleOptionOfRadio(c.id, value), c.option) << c.id;
        if (c.option >= 0) {
            EXPECT_EQ(value, c.value) << c.id;
        }
    }
    EXPECT_EQ(RuleRadio1Width("あり"), 96) << "at least 96";
    // Six pixels per byte plus 18. The text has 15 bytes because a full-width character takes two
    // and H, E and X one each, so the expected widths hold only with a two-byte Japanese encoding
    // of the strings. あり would need 4 * 6 + 18 = 42 and is raised to the minimum of 96.
    EXPECT_EQ(RuleRadio1Width("８HEX以内無制限"), 6 * 15 + 18);
    EXPECT_EQ(RuleLabelWidth("●索敵"), 6 * 6);
}

// Edit mode lets any class be changed and confirm mode none. In set mode the class decides: the
// low numbers of the built-in presets are locked, and from 3 on the block may be changed.
TEST(RuleDialogModes, CaptionsAndWhatMayBeChanged)
{
    EXPECT_STREQ(RuleDialogCaption(RULE_MODE_SET), "ルール設定");
    EXPECT_STREQ(RuleDialogCaption(RULE_MODE_EDIT), "ルール編集");
    EXPECT_STREQ(RuleDialogCaption(RULE_MODE_CONFIRM), "ルール確認");
    const struct {
        int mode, ruleClass;
        bool editable;
    } cases[] = {
        {RULE_MODE_EDIT, 0, true},  {RULE_MODE_EDIT, 200, true},     {RULE_MODE_SET, 0, false},
        {RULE_MODE_SET, 2, false},  {RULE_MODE_SET, 3, true},        {RULE_MODE_SET, 22, true},
        {RULE_MODE_SET, 200, true}, {RULE_MODE_CONFIRM, 200, false}, {RULE_MODE_CONFIRM, 5, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRuleBlockEditable(c.mode, c.ruleClass), c.editable)
            << c.mode << " " << c.ruleClass;
    }
}

TEST(RuleDependencies, AnOptionThatIsOffSwitchesOffAndGreysItsDependants)
{
    // A row names just the options that matter to it; the others are 1. Ties can chain: with 33
    // off, 45 goes off and 37 with it. In the row with 45 itself switched off, 45 stays enabled
    // and 37 is greyed. Option 14 stays enabled with 33 on and 6 off, while 26 stays enabled in
    // both rows that have 6 off.
    const struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> set;
        std::initializer_list<int> off;       // become 0 and disabled
        std::initializer_list<int> enabledOn; // stay enabled with their value
    } cases[] = {
        {"recon off", {{3, 0}, {4, 1}, {10, 1}}, {4, 10}, {}},
        {"recon on", {{3, 1}, {4, 1}, {10, 1}}, {}, {4, 10}},
        {"ZOC off", {{1, 0}, {2, 1}}, {2}, {}},
        {"bombing off", {{15, 0}, {24, 1}, {34, 1}, {47, 1}}, {24, 34, 47}, {}},
        {"random order off", {{43, 0}, {49, 1}}, {49}, {}},
        {"production count off", {{33, 1}, {45, 0}, {37, 1}}, {37}, {45}},
        {"production off, count and initial production follow",
         {{33, 0}, {13, 1}, {9, 1}, {45, 1}, {50, 1}, {37, 1}, {14, 1}},
         {13, 9, 45, 50, 37, 14},
         {}},
        {"production on, stowage on", {{33, 1}, {6, 1}, {14, 1}, {26, 1}}, {14, 26}, {13}},
        {"production on, stowage off",
         {{33, 1}, {6, 0}, {14, 1}, {26, 1}, {45, 1}, {37, 1}},
         {},
         {14, 26, 37}},
        {"production off, stowage off", {{33, 0}, {6, 0}, {14, 1}, {26, 1}}, {14}, {26}},
    };
    for (const Case& c : cases) {
        Options o;
        for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
            // Starting from 1 means that a dependant found at 0 was switched off by its tie.
            o.values[n] = 1;
        }
        for (const auto& [n, v] : c.set) {
            o.values[n] = static_cast<uint8_t>(v);
        }
        ApplyRuleDependencies(o.values, o.enabled);
        for (int n : c.off) {
            EXPECT_EQ(o.values[n], 0) << c.what << ": option " << n;
            EXPECT_FALSE(o.enabled[n]) << c.what << ": option " << n;
        }
        for (int n : c.enabledOn) {
            EXPECT_TRUE(o.enabled[n]) << c.what << ": option " << n;
        }
        // Controlling options are never tied.
        for (int n : {3, 1, 15, 43, 33, 6}) {
            EXPECT_TRUE(o.enabled[n]) << c.what << ": option " << n;
        }
    }
}

TEST(RuleDependencies, TheResultDoesNotDependOnTheOrderOfChanges)
{
    // All ties worked out at once: applying twice changes nothing more.
    for (int mask = 0; mask < 64; ++mask) {
        Options o;
        const int controls[6] = {3, 1, 15, 43, 33, 6};
        for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
            o.values[n] = 1;
        }
        for (int i = 0; i < 6; ++i) {
            o.values[controls[i]] = static_cast<uint8_t>((mask >> i) & 1);
        }
        ApplyRuleDependencies(o.values, o.enabled);
        Options again;
        // Just the values are carried over. The second pass starts with every flag enabled and
        // must arrive at the same greying from the values alone, including those the first pass
        // set to 0.
        std::memcpy(again.values, o.values, sizeof o.values);
        ApplyRuleDependencies(again.values, again.enabled);
        EXPECT_EQ(std::memcmp(again.values, o.values, sizeof o.values), 0) << mask;
        EXPECT_EQ(std::memcmp(again.enabled, o.enabled, sizeof o.enabled), 0) << mask;
    }
}

TEST(RuleDependencies, ChangeFieldModeAndTroopsOnTheMap)
{
    Options o;
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        // Odd options start at 1 and even ones at 0. So 45 and 37 have to be switched off, and
        // option 3 shows that an option outside the mode's list keeps its value.
        o.values[n] = static_cast<uint8_t>(n % 2);
    }
    ApplyWorldModeRules(o.values);
    for (int n : {33, 13, 39}) {
        EXPECT_EQ(o.values[n], 1) << n;
    }
    for (int n : {45, 37, 50, 14}) {
        EXPECT_EQ(o.values[n], 0) << n;
    }
    EXPECT_EQ(o.values[3], 1) << "others unchanged";

    const struct {
        bool stowed, placed;
        std::initializer_list<int> disabled;
    } cases[] = {{false, false, {}},
                 {true, false, {6, 14, 26}},
                 {false, true, {17}},
                 {true, true, {6, 14, 26, 17}}};
    for (const auto& c : cases) {
        Options p;
        ApplyTroopPlacementRules(c.stowed, c.placed, p.enabled);
        int count = 0;
        for (bool on : p.enabled) {
            count += on ? 0 : 1;
        }
        // The count catches a flag cleared beyond the expected ones, which the loop after it would
        // not notice. With both conditions true the two lists simply add up to four.
        EXPECT_EQ(count, static_cast<int>(c.disabled.size()));
        for (int n : c.disabled) {
            EXPECT_FALSE(p.enabled[n]) << n;
        }
    }
}

// A null result means that the preset may be taken. It is refused when it would switch stowage off
// while stowed troops are on the map, or change stacking while troops are placed. In the first row
// troops are placed too, but stacking is equal on both sides, so the stowage message comes back.
TEST(RuleDependencies, PresetsThatTroopsOnTheMapForbid)
{
    KVWCRuleBlock block = {};
    const struct {
        int presetStowage, blockStowage, presetStack, blockStack;
        bool stowed, placed;
        const char* refusal;
    } cases[] = {
        {0, 1, 0, 0, true, true, "収納部隊が配置されているために、収納なしに設定できません。"},
        {0, 1, 0, 0, false, false, nullptr},
        {1, 0, 0, 0, true, true, nullptr}, // switching stowage on is allowed
        {1, 1, 1, 0, false, true,
         "部隊が配置されているために、スタックありなしの変更はできません。"},
        {1, 1, 1, 0, true, false, nullptr},
        {1, 1, 1, 1, true, true, nullptr},
    };
    for (const auto& c : cases) {
        uint8_t preset[RULE_OPTION_COUNT] = {};
        preset[RULE_STOWAGE] = static_cast<uint8_t>(c.presetStowage);
        preset[RULE_STACK] = static_cast<uint8_t>(c.presetStack);
        block.options[RULE_STOWAGE] = static_cast<uint8_t>(c.blockStowage);
        block.options[RULE_STACK] = static_cast<uint8_t>(c.blockStack);
        const char* refusal = RulePresetRefusal(preset, block, c.stowed, c.placed);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, nullptr);
        } else {
            ASSERT_NE(refusal, nullptr);
            EXPECT_STREQ(refusal, c.refusal);
        }
    }
}
