// Rule presets and the rule block, production-ratio presets, strategies and the anthem list:
// the generated files, and preset files as users write them.
#include <gtest/gtest.h>

#include <string>

#include "data/data_path.h"
#include "data/master_data.h"
#include "tests/data/master_fixture.h"
#include "tests/support/message_box_recorder.h"

using wgtest::DataFolder;
using wgtest::Lines;
using wgtest::ReadFileBytes;

namespace {

// Gives a test its own data folder and a KVWCMasterData pointed at it. Files must be written
// before the matching Load call. Members are destroyed in reverse order, so data goes before the
// folder it uses.
struct FixtureData {
    explicit FixtureData(bool simple = false)
    {
        data.SetDataFolder(folder.Path());
        data.SetSimpleCatalogue(simple);
    }
    DataFolder folder;
    KVWCMasterData data;
};

} // namespace

TEST(SamplePresets, LoadFromTheProgramsFolders)
{
    // No SetDataFolder here, so the loads read the sample files in the program's own folders, and
    // the expected values are those files' contents.
    KVWCMasterData data;
    data.LoadRulePresets();
    EXPECT_EQ(data.rulePresets[0].name, "標準ルール");
    EXPECT_EQ(data.rulePresets[0].date, "2024/04/01");
    EXPECT_EQ(data.rulePresets[0].options[RULE_ZOC], 1);
    EXPECT_EQ(data.rulePresets[0].options[RULE_MARKET_PRICE], 0);
    EXPECT_EQ(data.rulePresets[1].name, "入門ルール");
    EXPECT_EQ(data.rulePresets[1].options[RULE_ZOC], 0);
    EXPECT_EQ(data.rulePresets[2].options[RULE_SUPPLY_LINE], 1);
    EXPECT_EQ(data.rulePresets[3].name, "") << "no class3.rul";
    // The class number is filled in even for a preset whose file was not there.
    EXPECT_EQ(data.rulePresets[22].classNumber, 22);

    KVWCMasterData simple;
    simple.SetSimpleCatalogue(true);
    simple.LoadRulePresets();
    EXPECT_EQ(simple.rulePresets[0].name, "簡易ルール");
    EXPECT_EQ(simple.rulePresets[0].options[RULE_RECON], 1);
    EXPECT_EQ(simple.rulePresets[0].options[RULE_CRITICAL_HIT], 1);
    EXPECT_EQ(simple.rulePresets[1].name, "") << "simple mode reads one preset";

    data.LoadRatioPresets();
    const KVWCRatioPreset* standard = data.FindRatioPreset(0);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->name, "標準");
    EXPECT_EQ(standard->air, 30);
    EXPECT_EQ(standard->land, 50);
    EXPECT_EQ(standard->sea, 20);
    EXPECT_EQ(data.FindRatioPreset(3)->air, 60);
    const KVWCRatioPreset* user = data.FindRatioPreset(100);
    // Numbers 0 to 3 are the first four entries and user numbers start at 100, so 100 lands on
    // entry 4.
    EXPECT_EQ(user, &data.ratioPresets[4]);
    EXPECT_EQ(user->land, 100) << "no file: everything goes to land";

    data.LoadAnthemList();
    // Asserted, as the next line indexes the list.
    ASSERT_EQ(data.GetAnthemKeys().size(), 9u);
    EXPECT_EQ(data.GetAnthemKeys()[0], "BLUE");
    std::string file;
    data.GetAnthemFile(1, file);
    EXPECT_EQ(file, "qvbgm\\anthem02.mid");
}

TEST(RulePresets, KeysTakeTheirOwnLinesOnly)
{
    FixtureData f;
    // A key counts only if it equals the whole text before the first =, with case and blanks
    // significant. So the line without = is skipped, and the lower-case name does not replace
    // Name.
    f.folder.Write(
        "class0.rul",
        Lines({"Name=第一=版", "ZOC攻撃武器必要=1", "ZOC =1", "索敵", "索敵=300", "経験値=abc",
               "隠蔽=1", "隠蔽=0", "スタック=1", "生産数制限=7", "未知のキー=1", "name=小文字"}),
        DATA_PATH_RULE);
    // Mixes a bare line feed, a CRLF pair and a last line with no ending; all three lines must be
    // read.
    f.folder.Write("class1.rul", "ZOC=1\nDate=2024/01/02\r\nTime=03:04:05", DATA_PATH_RULE);
    f.data.LoadRulePresets();
    const KVWCRulePreset& p = f.data.rulePresets[0];
    EXPECT_EQ(p.name, "第一=版") << "the rest of the line after the first =";
    EXPECT_EQ(p.options[RULE_ZOC_NEEDS_WEAPON], 1);
    EXPECT_EQ(p.options[RULE_ZOC], 0) << "ZOC never takes ZOC攻撃武器必要, nor a blank before =";
    // Options are single bytes, so 300 is stored as 300 - 256 = 44.
    EXPECT_EQ(p.options[RULE_RECON], 300 % 256);
    EXPECT_EQ(p.options[RULE_EXPERIENCE], 0);
    EXPECT_EQ(p.options[RULE_CONCEALMENT], 0) << "the later line wins";
    EXPECT_EQ(p.options[RULE_STACK], 1);
    EXPECT_EQ(p.options[RULE_PRODUCTION_LIMIT], 7);
    const KVWCRulePreset& q = f.data.rulePresets[1];
    EXPECT_EQ(q.options[RULE_ZOC], 1);
    EXPECT_EQ(q.date, "2024/01/02");
    EXPECT_EQ(q.time, "03:04:05");
    EXPECT_EQ(q.classNumber, 1);
}

TEST(RulePresets, SimpleModeReadsOnlyTheSimplePreset)
{
    FixtureData f(true);
    f.folder.Write("simple.rul", Lines({"Name=簡単", "誤射=1"}), DATA_PATH_RULE);
    // Present on purpose: simple mode must leave it unread, so preset 1 keeps its empty name.
    f.folder.Write("class1.rul", Lines({"Name=読まない"}), DATA_PATH_RULE);
    f.data.LoadRulePresets();
    EXPECT_EQ(f.data.rulePresets[0].name, "簡単");
    EXPECT_EQ(f.data.rulePresets[0].classNumber, 0);
    EXPECT_EQ(f.data.rulePresets[0].options[RULE_FRIENDLY_FIRE], 1);
    EXPECT_EQ(f.data.rulePresets[1].name, "");
    EXPECT_EQ(f.data.rulePresets[5].classNumber, 5) << "an unread preset still names its own file";
}

TEST(RulePresets, SavingWritesEveryKeyInOrderUnderTheClassNumber)
{
    FixtureData f;
    KVWCRulePreset& p = f.data.rulePresets[2];
    // Index 2 and class 5 differ so that the test can tell which of them names the file: it is the
    // class number.
    p.classNumber = 5;
    p.name = "";
    p.date = "2024/05/06";
    p.time = "07:08:09";
    // Multiples of 5 give each option its own value, so a swapped key would show. The last option,
    // 50, gets 250, which still fits a byte.
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        p.options[n] = static_cast<uint8_t>(n * 5);
    }
    EXPECT_TRUE(f.data.SaveRulePreset(2));
    const std::string text = ReadFileBytes(f.folder.File("class5.rul", DATA_PATH_RULE));
    // An empty name still gets its line. Option 0 follows the three text keys directly.
    const std::string head = "Name=\r\nDate=2024/05/06\r\nTime=07:08:09\r\n最低燃料消費=0\r\n";
    const std::string tail = "\r\n生産数制限=250\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\r\nZOC=5\r\nZOC攻撃武器必要=10\r\n"), std::string::npos);
    // Guards the subtraction below, which would wrap around for a text shorter than the tail.
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Nothing may be written under the array index.
    EXPECT_TRUE(ReadFileBytes(f.folder.File("class2.rul", DATA_PATH_RULE)).empty());

    // Read back through the preset of class 5.
    f.data.LoadRulePresets();
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        EXPECT_EQ(f.data.rulePresets[5].options[n], n * 5) << RuleOptionKey(n);
    }
    EXPECT_EQ(f.data.rulePresets[5].time, "07:08:09");
    // An index just past the last preset or below zero is refused.
    EXPECT_FALSE(f.data.SaveRulePreset(23));
    EXPECT_FALSE(f.data.SaveRulePreset(-1));

    DataFolder bare; // no qvrule folder: the write fails, silently
    // RemoveDirectoryA removes only an empty directory, so this must come before anything is
    // written there.
    RemoveDirectoryA(bare.File("", DATA_PATH_RULE).c_str());
    KVWCMasterData lost;
    lost.SetDataFolder(bare.Path());
    // Records message boxes to show that the failed save reports itself through its return value
    // alone.
    wgtest::MessageBoxRecorder boxes;
    EXPECT_FALSE(lost.SaveRulePreset(0));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(RuleBlock, OptionsOfTheCurrentGame)
{
    KVWCMasterData data;
    EXPECT_EQ(data.ruleBlock.ruleClass, 0);
    data.ruleBlock.options[RULE_STACK] = 1;
    data.ruleBlock.options[RULE_PRODUCTION_LIMIT] = 3;
    EXPECT_EQ(data.GetRuleOption(RULE_STACK), 1);
    EXPECT_EQ(data.GetRuleOption(RULE_PRODUCTION_LIMIT), 3);
    // RULE_OPTION_COUNT is one past the last option. Indexes outside the range read as 0, and
    // their key as an empty string.
    EXPECT_EQ(data.GetRuleOption(RULE_OPTION_COUNT), 0);
    EXPECT_EQ(data.GetRuleOption(-1), 0);
    EXPECT_STREQ(RuleOptionKey(RULE_ZOC_NEEDS_WEAPON), "ZOC攻撃武器必要");
    EXPECT_STREQ(RuleOptionKey(RULE_PRODUCTION_LIMIT), "生産数制限");
    EXPECT_STREQ(RuleOptionKey(51), "");
}

TEST(RatioPresets, SharesAlwaysAddUpToOneHundred)
{
    struct Case {
        const char* text;
        int air, land, sea;
    };
    // Each value is first cut to a byte, so 300 becomes 44. Then air, land and sea in turn get no
    // more than what is left of 100: 60, 30, 30 becomes 60, 30, 10. A shortfall goes to land: 30,
    // 30, 30 becomes 30, 40, 30. A blank before = hides the key, so that row falls back to all
    // land.
    const Case cases[] = {
        {"航空部隊=30\r\n陸上部隊=30\r\n海上部隊=30", 30, 40, 30},
        {"航空部隊=90\r\n陸上部隊=90", 90, 10, 0},
        {"航空部隊=60\r\n陸上部隊=30\r\n海上部隊=30", 60, 30, 10},
        {"航空部隊=200\r\n陸上部隊=200\r\n海上部隊=200", 100, 0, 0},
        {"航空部隊=300\r\n海上部隊=56", 44, 0, 56},
        {"Name=名\r\n航空部隊 =50", 0, 100, 0},
        {"", 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh folder and data object per row, so no shares carry over from the row before.
        FixtureData f;
        f.folder.Write("prodef01.dat", c.text, DATA_PATH_PRODUCT);
        f.data.LoadRatioPresets();
        const KVWCRatioPreset* p = f.data.FindRatioPreset(1);
        EXPECT_EQ(p->air, c.air);
        EXPECT_EQ(p->land, c.land);
        EXPECT_EQ(p->sea, c.sea);
    }
}

TEST(RatioPresets, NumbersFilesAndSaving)
{
    FixtureData f;
    // File prousr19.dat belongs to number 119. With only sea given as 70, land takes the remaining
    // 30.
    f.folder.Write("prousr19.dat", Lines({"Name=私", "海上部隊=70"}), DATA_PATH_PRODUCT);
    f.data.LoadRatioPresets();
    EXPECT_EQ(f.data.FindRatioPreset(119)->name, "私");
    EXPECT_EQ(f.data.FindRatioPreset(119)->land, 30);
    // Numbers 4 to 99 lie between the two groups and 120 lies past the last user preset; all of
    // these give null, so callers must check the result.
    EXPECT_EQ(f.data.FindRatioPreset(4), nullptr);
    EXPECT_EQ(f.data.FindRatioPreset(99), nullptr);
    EXPECT_EQ(f.data.FindRatioPreset(120), nullptr);
    EXPECT_EQ(f.data.FindRatioPreset(3), &f.data.ratioPresets[3]);

    KVWCRatioPreset* p = f.data.FindRatioPreset(101);
    p->name = "攻勢";
    // Saving writes the date and time as they stand in the preset; it does not stamp them itself.
    p->date = "2024/07/08";
    p->time = "09:10:11";
    p->air = 50;
    p->land = 25;
    p->sea = 25;
    EXPECT_TRUE(f.data.SaveRatioPreset(101));
    EXPECT_EQ(ReadFileBytes(f.folder.File("prousr01.dat", DATA_PATH_PRODUCT)),
              "Name=攻勢\r\nDate=2024/07/08\r\nTime=09:10:11\r\n航空部隊=50\r\n陸上部隊=25\r\n"
              "海上部隊=25\r\n");
    // A number that FindRatioPreset does not know cannot be saved either.
    EXPECT_FALSE(f.data.SaveRatioPreset(5));
    EXPECT_EQ(RatioPresetFileName(2), "prodef02.dat");

    EXPECT_EQ(KVWCMasterData::GetStrategyCount(), 3);
    EXPECT_STREQ(KVWCMasterData::GetStrategyName(0), "侵攻重視");
    EXPECT_STREQ(KVWCMasterData::GetStrategyName(2), "攻防均等");
    // One past the last strategy gives an empty string, not null.
    EXPECT_STREQ(KVWCMasterData::GetStrategyName(3), "");
}

TEST(AnthemList, TwoFieldLinesWithLoweredFileNames)
{
    FixtureData f;
    std::string file;
    // Loading without an anthem.lst still leaves a default entry, so GetAnthemFile has something
    // to return.
    f.data.LoadAnthemList();
    f.data.GetAnthemFile(0, file);
    EXPECT_EQ(file, "Japan1.wav") << "no list";

    std::string lines;
    for (int i = 1; i <= 9; ++i) {
        lines += "国" + std::to_string(i) + ",Anthem" + std::to_string(i) + ".WAV\r\n";
    }
    // Of these three lines only the last has exactly two fields, so it becomes the tenth entry,
    // index 9, after the nine from the loop.
    lines += "三つ,a.wav,b\r\n一つだけ\r\n国歌,国歌Ａ.WAV\r\n";
    f.folder.Write("anthem.lst", lines);
    f.data.LoadAnthemList();
    ASSERT_EQ(f.data.GetAnthemKeys().size(), 10u) << "lines of other field counts are skipped";
    f.data.GetAnthemFile(0, file);
    EXPECT_EQ(file, "anthem1.wav");
    f.data.GetAnthemFile(9, file);
    // Lowering touches the plain .WAV ending but leaves the full-width letter alone.
    EXPECT_EQ(file, "国歌Ａ.wav") << "double-byte letters unchanged";
    f.data.GetAnthemFile(50, file);
    EXPECT_EQ(file, "国歌Ａ.wav") << "at or beyond the end: the last";
    // A negative index is clamped to the first entry, as a large one is to the last.
    f.data.GetAnthemFile(-1, file);
    EXPECT_EQ(file, "anthem1.wav");
    EXPECT_EQ(f.data.GetAnthemKeys()[9], "国歌");
}

// Rule presets damaged as a million corrupted files found them: zero bytes or the file's own
// start appended, a line repeated, 32-bit fields set to -1 or 0x01000000, a field turned into a
// backslash. Each keeps the lines that are still whole (the key matching takes one look per line,
// so such files load as fast as good ones).
TEST(RulePresets, DamagedFilesKeepTheirWholeLines)
{
    const std::string good = Lines({"Name=演習", "ZOC=1", "索敵=1", "隠蔽=1", "スタック=1"});
    std::string ownStart = good;
    while (ownStart.size() < 40000) {
        // In these two-byte strings the first 13 bytes are the Name line, its CRLF and the letters
        // ZO. The first copy therefore repeats the same name, and each later one makes a line
        // starting ZOName, which matches no key.
        ownStart += good.substr(0, 13);
    }
    std::string repeated = good;
    for (int i = 0; i < 300; ++i) {
        repeated += "隠蔽=0\r\n";
    }
    std::string minusOne = good;
    // The offset 5 skips two double-byte characters and the =, so the four bytes replace the digit
    // alone. With no digit left the option reads as 0.
    minusOne.replace(minusOne.find("索敵") + 5, 1, std::string("\xff\xff\xff\xff", 4));
    std::string bigField = good;
    // The length 4 is required, since the literal starts with a zero byte and would otherwise make
    // an empty string. That zero byte leaves no digit after the =, so the value is 0, while the
    // lines after it still load.
    bigField.replace(bigField.find("ZOC=") + 4, 1, std::string("\x00\x00\x00\x01", 4));
    std::string backslash = good;
    // Four double-byte characters and the = make 9 bytes before the digit.
    backslash.replace(backslash.find("スタック=") + 9, 1, "\\");
    struct Case {
        const char* what;
        // A std::string rather than a char pointer, because some cases contain zero bytes.
        std::string bytes;
        int zoc, recon, concealment, stack;
    };
    // Later lines win, which explains the last row: the backslash makes the stack option 0, the
    // whole copy in ownStart sets it back to 1, and the 300 repeated lines then turn concealment
    // to 0.
    const Case cases[] = {
        {"zero bytes", good + std::string(40000, '\0'), 1, 1, 1, 1},
        {"its own start", ownStart, 1, 1, 1, 1},
        {"a line 300 times", repeated, 1, 1, 0, 1},
        {"-1 in a value", minusOne, 1, 0, 1, 1},
        {"0x01000000 over a value", bigField, 0, 1, 1, 1},
        {"a backslash for a value", backslash, 1, 1, 1, 0},
        {"all of them", backslash + std::string(40000, '\0') + ownStart + repeated, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureData f;
        f.folder.Write("class3.rul", c.bytes, DATA_PATH_RULE);
        f.data.LoadRulePresets();
        const KVWCRulePreset& p = f.data.rulePresets[3];
        EXPECT_EQ(p.name, "演習");
        EXPECT_EQ(p.options[RULE_ZOC], c.zoc);
        EXPECT_EQ(p.options[RULE_RECON], c.recon);
        EXPECT_EQ(p.options[RULE_CONCEALMENT], c.concealment);
        EXPECT_EQ(p.options[RULE_STACK], c.stack);
    }
    // A line is split at its first =, so a key that contained one could never match.
    for (int key = 0; key < kRuleKeyCount; ++key) {
        EXPECT_EQ(std::string(kRuleKeys[key]).find('='), std::string::npos) << "no key holds =";
    }
}

// Key=value files and the anthem list as users write them: nothing but their own lines counts,
// and nothing crashes.
TEST(PresetFiles, BadFilesLoadWhatTheyCanWithoutACrash)
{
    // Name= takes 5 of the 1023 bytes kept, which leaves 1018 for the name. The rest of the long
    // line is dropped and must not be taken for a line of its own.
    const std::string longName = "Name=" + std::string(1500, 'x') + "\r\n隠蔽=1\r\n";
    // The explicit length of 12 keeps the bytes after the embedded zero. ZOC= stands in mid-line
    // here, and the data ends in a lone byte with no line ending.
    const std::string binary("\x81=\x00ZOC=\xff\xff\r\n\xe0", 12);
    FixtureData f;
    f.folder.Write("class0.rul", longName, DATA_PATH_RULE);
    f.folder.Write("class1.rul", binary, DATA_PATH_RULE);
    // Empty keys, and a key without =, must set nothing.
    f.folder.Write("class2.rul", "=\r\n==\r\nName\r\n", DATA_PATH_RULE);
    f.data.LoadRulePresets();
    EXPECT_EQ(f.data.rulePresets[0].name.size(), 1018u) << "the line is cut at 1023 bytes";
    EXPECT_EQ(f.data.rulePresets[0].options[RULE_CONCEALMENT], 1) << "the next line is read";
    EXPECT_EQ(f.data.rulePresets[1].options[RULE_ZOC], 0) << "no digits";
    EXPECT_EQ(f.data.rulePresets[2].name, "");

    f.folder.Write("prodef00.dat", binary, DATA_PATH_PRODUCT);
    f.folder.Write("prodef01.dat", "航空部隊=-5\r\n陸上部隊=-5\r\n海上部隊=-5", DATA_PATH_PRODUCT);
    f.data.LoadRatioPresets();
    // Whatever the damaged or negative numbers turn into, the shares must still add up to 100.
    for (int number : {0, 1}) {
        const KVWCRatioPreset* p = f.data.FindRatioPreset(number);
        EXPECT_EQ(p->air + p->land + p->sea, 100) << number;
    }

    // The damaged lines have no comma and the run of 2000 commas makes far more than two fields,
    // so only the last line counts, even without a line ending.
    f.folder.Write("anthem.lst", binary + "\r\n" + std::string(2000, ',') + "\r\na,b");
    f.data.LoadAnthemList();
    ASSERT_EQ(f.data.GetAnthemKeys().size(), 1u);
    std::string file;
    f.data.GetAnthemFile(0, file);
    EXPECT_EQ(file, "b");
}
