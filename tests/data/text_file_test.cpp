// Data paths and the reading rules that every master text file follows.
#include "data/data_path.h"
#include "data/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/error.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "tests/support/thrown_by.h"

namespace {

// Feeds the bytes to a text file and reads it to the end through one buffer. The capacity counts
// the closing NUL, so the default 1024 leaves 1023 bytes of text per line.
std::vector<std::string> Lines(const std::string& bytes, int32_t capacity = 1024)
{
    KVWCTextFile file;
    file.Assign(bytes);
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(capacity));
    while (file.HasMore()) {
        file.ReadLine(buffer.data(), capacity);
        lines.emplace_back(buffer.data());
    }
    return lines;
}

// The line is taken by value because SplitCommaList needs a writable buffer. The fields are copied
// into strings before that buffer goes away, so the pointers must not be returned themselves.
std::vector<std::string> Fields(std::string line)
{
    std::vector<char*> pointers;
    SplitCommaList(line.data(), pointers);
    return std::vector<std::string>(pointers.begin(), pointers.end());
}

} // namespace

TEST(DataPath, JoinsTheBaseFolderPrefixAndSubFolder)
{
    struct Case {
        int kind;
        const char* expected;
    };
    // Kind 18 shows how the parts are joined: it adds the prefix "qv" but no subfolder, so the
    // prefix runs straight into the file name as "qvland.dat".
    const Case cases[] = {
        {DATA_PATH_BASE, "C:\\Game\\land.dat"},
        {DATA_PATH_BASE_ALT, "C:\\Game\\land.dat"},
        {DATA_PATH_BMP, "C:\\Game\\qvbmp\\land.dat"},
        {DATA_PATH_RULE, "C:\\Game\\qvrule\\land.dat"},
        {DATA_PATH_VMAP, "C:\\Game\\qvVmap\\land.dat"},
        {DATA_PATH_TUTORIAL, "C:\\Game\\qvmap\\Tutorial\\land.dat"},
        {DATA_PATH_CHANGEFIELD, "C:\\Game\\qvChangeFieldMode\\land.dat"},
        {DATA_PATH_TMAP, "C:\\Game\\qvTmap\\land.dat"},
        {18, "C:\\Game\\qvland.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataPathIn("C:\\Game\\", "land.dat", c.kind), c.expected) << c.kind;
        EXPECT_EQ(DataPathIn("C:\\Game", "land.dat", c.kind), c.expected) << "no second backslash";
    }
    // The old text proves that BuildDataPath replaces the string and does not append to it.
    std::string path = "old contents";
    BuildDataPath(path, "class0.rul", DATA_PATH_RULE);
    std::string folder;
    zkCApp::GetModuleFolder(folder);
    EXPECT_EQ(path, folder + "qvrule\\class0.rul");
}

TEST(TextFile, EndsLinesAtCrLfLfAndNul)
{
    EXPECT_EQ(Lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Lines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"})) << "no extra empty line";
    EXPECT_EQ(Lines("a\rb\n"), (std::vector<std::string>{"a\rb"})) << "a lone CR stays";
    // The length 3 is given explicitly, since a string built from the bare literal would stop at
    // the NUL and hide the second line.
    EXPECT_EQ(Lines(std::string("a\0b", 3)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Lines("\n\nx"), (std::vector<std::string>{"", "", "x"}));
    EXPECT_EQ(Lines(""), std::vector<std::string>{});
}

TEST(TextFile, DoubleByteCharactersTravelWhole)
{
    // "表" is 0x95 0x5C; a lead byte followed by LF keeps the LF as its trail byte.
    EXPECT_EQ(Lines("表\nx"), (std::vector<std::string>{"表", "x"}));
    EXPECT_EQ(Lines("a\x95\nb"), (std::vector<std::string>{"a\x95\nb"}));
    // With no trail byte left to pair with, the lead byte is kept as it is and the reader stops at
    // the end of the data.
    EXPECT_EQ(Lines("a\x95"), (std::vector<std::string>{"a\x95"})) << "a lead byte at the end";
}

TEST(TextFile, LongLinesAreCutAndNeverOverflow)
{
    // 1023 characters plus the closing NUL fill the buffer of 1024 exactly, so nothing is cut.
    const std::string exact(1023, 'x');
    EXPECT_EQ(Lines(exact + "\nnext"), (std::vector<std::string>{exact, "next"}));
    // Of the 1500 characters the last 477 are dropped. They must not come back as a line of their
    // own, or every later record would be shifted by one.
    const std::string tooLong(1500, 'y');
    EXPECT_EQ(Lines(tooLong + "\r\nnext"),
              (std::vector<std::string>{std::string(1023, 'y'), "next"}));
    // A double-byte character that would cross the end is left out, not halved.
    EXPECT_EQ(Lines("ab表c", 4), (std::vector<std::string>{"ab"}));
    KVWCTextFile file;
    file.Assign("abc");
    // Capacity 1 has room for the closing NUL alone. The bytes after it must keep their 's', which
    // shows that nothing is written past the capacity.
    char sentinel[4] = {'s', 's', 's', 's'};
    EXPECT_EQ(file.ReadLine(sentinel, 1), 1);
    EXPECT_EQ(sentinel[0], '\0');
    EXPECT_EQ(sentinel[1], 's');
}

TEST(SplitCommaList, SplitsAtCommasOutsideDoubleByteCharacters)
{
    EXPECT_EQ(Fields("a,b,c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Fields("abc"), (std::vector<std::string>{"abc"}));
    // Empty fields count, also at the end: three commas give four fields, so column numbers stay
    // right when cells are blank.
    EXPECT_EQ(Fields("a,,b,"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Fields(",,"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Fields(" a , b"), (std::vector<std::string>{" a ", " b"}))
        << "blanks belong to fields";
    // 0x83 0x2C would be a comma as a trail byte; it must not split.
    EXPECT_EQ(Fields("\x83\x2C"
                     "x,y"),
              (std::vector<std::string>{"\x83\x2C"
                                        "x",
                                        "y"}));
}

TEST(TextRoutines, TrimFindLowerAndMidiNames)
{
    std::string out;
    // The tail mixes ASCII spaces with full-width ones, and both kinds must go.
    TrimTrailingSpaces(out, "F-15  　 ");
    EXPECT_EQ(out, "F-15");
    TrimTrailingSpaces(out, "　 　");
    EXPECT_EQ(out, "");
    TrimTrailingSpaces(out, "a b");
    EXPECT_EQ(out, "a b");

    // The result is a byte index counted from 0, and -1 means that there is no backslash.
    EXPECT_EQ(FindLastBackslash("C:\\a\\b"), 4);
    EXPECT_EQ(FindLastBackslash("表示"), -1) << "a trail byte 0x5C is not a backslash";
    EXPECT_EQ(FindLastBackslash("C:\\表"), 2);
    FileNameOfPath(out, "C:\\qvmap\\ソ.n7m");
    EXPECT_EQ(out, "ソ.n7m");
    // A path without a backslash gives an empty name, not the whole string, so callers must pass a
    // full path.
    FileNameOfPath(out, "plain.n7m");
    EXPECT_EQ(out, "");

    char text[] = "ABC表Zz";
    ToLowerAscii(text);
    EXPECT_STREQ(text, "abc表zz");

    struct Midi {
        const char* name;
        bool midi;
    };
    // The extension is compared without regard to case and needs at least one character before it,
    // which is why ".mid" alone fails.
    for (const Midi& m :
         {Midi{"a.MID", true}, Midi{"A.MiD", true}, Midi{".mid", false}, Midi{"x.midi", false},
          Midi{"song.wav", false}, Midi{"bgm01.mid", true}}) {
        EXPECT_EQ(IsMidiFileName(m.name), m.midi) << m.name;
    }
}

TEST(FieldRules, FlagsNumbersNamesAndTexts)
{
    EXPECT_TRUE(IsFlagField("○"));
    EXPECT_FALSE(IsFlagField("○ "));
    EXPECT_FALSE(IsFlagField(""));
    EXPECT_FALSE(IsFlagField("×"));

    struct Number {
        const char* field;
        int32_t value;
    };
    // Parsing skips a leading blank, takes a sign and stops at the first character that is not a
    // digit. Large values stick at the limits: 4294967305 is 2^32 + 9 and would read as 9 if it
    // wrapped.
    for (const Number& n : {Number{"42", 42}, Number{" -7", -7}, Number{"+3x", 3}, Number{"", 0},
                            Number{"abc", 0}, Number{"12 34", 12}, Number{"2147483647", INT32_MAX},
                            Number{"-2147483648", INT32_MIN}, Number{"4294967305", INT32_MAX},
                            Number{"-99999999999", INT32_MIN}, Number{"21474836470", INT32_MAX}}) {
        EXPECT_EQ(NumberField(n.field), n.value) << '"' << n.field << '"';
    }
    // Numbers past 32 bits do not fit their field, however far past: none wraps into it.
    struct Fit {
        const char* field;
        bool fits;
    };
    // 18446744073709551625 is 2^64 + 9, so it would pass as 9 even in a 64-bit sum that wraps. An
    // empty field counts as fitting.
    for (const Fit& f : {Fit{"2147483647", true}, Fit{"-2147483648", true}, Fit{"2147483648", false},
                         Fit{"-2147483649", false}, Fit{"4294967305", false},
                         Fit{"18446744073709551625", false}, Fit{"", true}}) {
        int32_t value = 0;
        EXPECT_EQ(ReadNumberField(f.field, value), f.fits) << '"' << f.field << '"';
    }

    // Entry 0 is reserved for the blank name, so a result of 0 cannot tell a blank entry from an
    // unknown one.
    const char* const kinds[] = {"", "戦闘機", "攻撃機"};
    EXPECT_EQ(NameIndex("攻撃機", kinds, 3), 2);
    EXPECT_EQ(NameIndex("爆撃機", kinds, 3), 0) << "unknown names keep 0";

    char name[6];
    CopyTextField(name, sizeof name, "abcdefgh");
    EXPECT_STREQ(name, "abcde");
    // Size 6 leaves 5 bytes of text. "ab" and the first double-byte character take 4, and the
    // second would need 2 more.
    CopyTextField(name, sizeof name, "ab表示");
    EXPECT_STREQ(name, "ab表") << "a double-byte character is not halved";
}

TEST(MissingMasterFile, WarnsAndThrows)
{
    // The recorder has to exist before the call, so that the warning is captured instead of
    // waiting for a click.
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(wgtest::ThrownBy([] { ThrowMissingMasterFile("地形データ", "land.dat"); }),
              "error 0");
    // ASSERT ends the test here when no box was recorded, so the lines below do not index an empty
    // list.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "地形データ land.dat が見つかりません");
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}
