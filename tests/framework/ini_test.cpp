/*
 * Checks zkCIniEntry in both directions against the Windows profile functions: a value written
 * through one side is read back through the other, under the section "Test" of the file that
 * GetIniPath names. The tests share that file, and the first one needs it to be absent when it
 * starts. The IniPath tests cover how the file's name is derived from a module path, and the last
 * of them changes the path override, which is static state of the class.
 */
#include "framework/ini.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/file.h"
#include "tests/support/test_files.h"

namespace {

std::string IniPath()
{
    std::string path;
    zkCIniEntry::GetIniPath(path);
    return path;
}

// Bypasses zkCIniEntry, so a test can store text that its write methods would not produce. A null
// value deletes the key, as WritePrivateProfileStringA defines it.
void WriteRaw(const char* key, const char* value)
{
    WritePrivateProfileStringA("Test", key, value, IniPath().c_str());
}

} // namespace

TEST(Ini, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt)
{
    ASSERT_FALSE(FileExists(IniPath().c_str()));
    EXPECT_EQ(zkCIniEntry("Test", "Count").ReadInt(42), 42);
    EXPECT_TRUE(zkCIniEntry("Test", "Flag").ReadBool(true));
    // The string is default and result at once: with the key missing, ReadStdString must leave
    // "keep" in it.
    std::string text = "keep";
    zkCIniEntry("Test", "Name").ReadStdString(text);
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(zkCIniEntry("Test", "Count").WriteInt(7));
    EXPECT_TRUE(FileExists(IniPath().c_str()));
    EXPECT_EQ(zkCIniEntry("Test", "Count").ReadInt(42), 7);
}

TEST(Ini, ReadBoolIsTrueOnlyForExactlyOne)
{
    struct Case {
        const char* stored; ///< null: key missing
        bool defaultFlag;
        bool expected;
    };
    const Case cases[] = {
        {"1", false, true}, {"0", true, false},    {"2", true, false},      {"yes", true, false},
        {"", true, false},  {nullptr, true, true}, {nullptr, false, false}, {"-1", true, false},
    };
    for (const Case& c : cases) {
        if (c.stored != nullptr) {
            WriteRaw("Flag", c.stored);
        } else {
            // The key left by the case before must go, or its stored value would hide the default
            // under test.
            WriteRaw("Flag", nullptr);
        }
        // A key that is present overrules the default even when its text is no flag: "2" with
        // default true gives false.
        EXPECT_EQ(zkCIniEntry("Test", "Flag").ReadBool(c.defaultFlag), c.expected)
            << (c.stored != nullptr ? c.stored : "(missing)") << " default " << c.defaultFlag;
    }
}

TEST(Ini, IntegersRoundTripWithTheirSign)
{
    zkCIniEntry entry("Test", "Value");
    entry.WriteInt(-5);
    char raw[32] = {};
    // Reads the text itself, since a round trip alone would also pass if write and read shared the
    // same mistake.
    GetPrivateProfileStringA("Test", "Value", "", raw, sizeof raw, IniPath().c_str());
    EXPECT_STREQ(raw, "-5");
    EXPECT_EQ(entry.ReadInt(0), -5);
    // Leading digits count and the rest is dropped.
    WriteRaw("Value", "12abc");
    EXPECT_EQ(entry.ReadInt(0), 12);
    entry.WriteBool(true);
    EXPECT_EQ(entry.ReadInt(0), 1);
    entry.WriteBool(false);
    // The default 9 shows that the 0 was stored, not merely missing.
    EXPECT_EQ(entry.ReadInt(9), 0);
}

TEST(Ini, LongStringsArriveCut)
{
    const std::string value(2000, 'x');
    zkCIniEntry entry("Test", "Long");
    entry.WriteString(value.c_str());
    std::string text;
    EXPECT_EQ(entry.ReadStdString(text), 1023u);
    EXPECT_EQ(text, std::string(1023, 'x'));
    char small[8];
    // Eight bytes hold seven characters and the terminating null; the return value leaves out the
    // null.
    EXPECT_EQ(entry.ReadString("", small, sizeof small), 7u);
    EXPECT_STREQ(small, "xxxxxxx");
}

TEST(Ini, JapaneseTextsRoundTrip)
{
    zkCIniEntry entry("Test", "Folder");
    // In code page 932 the second byte of 表 is 0x5C, the same as a backslash, so a path with it
    // shows up byte-wise handling.
    entry.WriteString("C:\\ゲーム\\表示");
    std::string text;
    entry.ReadStdString(text);
    EXPECT_EQ(text, "C:\\ゲーム\\表示");
}

TEST(IniPath, ReplacesTheExtensionOfTheFileName)
{
    struct Case {
        const char* module;
        const char* ini;
    };
    // Only a dot inside the file name starts an extension: the one in "my.games" does not count,
    // "war.game.exe" loses only its last part, and a leading dot as in ".hidden" belongs to the
    // name.
    const Case cases[] = {
        {"C:\\game\\wargame.exe", "C:\\game\\wargame.ini"},
        {"C:\\game\\arsenal.EXE", "C:\\game\\arsenal.ini"},
        {"C:\\my.games\\wargame", "C:\\my.games\\wargame.ini"},
        {"C:\\game\\wargame", "C:\\game\\wargame.ini"},
        {"wargame.exe", "wargame.ini"},
        {"C:\\a.b\\war.game.exe", "C:\\a.b\\war.game.ini"},
        {"C:\\game\\.hidden", "C:\\game\\.hidden.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zkCIniEntry::IniPathFor(c.module), c.ini) << c.module;
    }
}

TEST(IniPath, FollowsTheExecutableUnlessOverridden)
{
    zkCIniEntry::SetPathOverride("");
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    EXPECT_EQ(IniPath(), zkCIniEntry::IniPathFor(module));
}
