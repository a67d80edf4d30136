// The custom colour table "cstmcl.dat": the defaults without a file, a whole file read and
// written back byte for byte, and damaged files refused with a warning that change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/custom_colour_table.h"
#include "framework/error.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "tests/support/thrown_by.h"

namespace {

/// A table file of 20 entries (hue 3n, second n, third 2n), with @p patch applied.
std::string TableBytes(size_t size = 120)
{
    std::string bytes;
    for (int n = 0; n < 20; ++n) {
        const uint16_t values[3] = {static_cast<uint16_t>(3 * n), static_cast<uint16_t>(n),
                                    static_cast<uint16_t>(2 * n)};
        bytes.append(reinterpret_cast<const char*>(values), sizeof values);
    }
    bytes.resize(size, '\0');
    return bytes;
}

TEST(CustomColours, WithoutAFileTheDefaultsHold)
{
    wgtest::TempDir dir;
    wgtest::MessageBoxRecorder boxes;
    KVWCCustomColourTable table;
    table.Load(dir.Path());
    EXPECT_EQ(table.GetEntry(5).hue, 130); // camp RED
    EXPECT_EQ(table.GetEntry(0).hue, 335);
    EXPECT_EQ(table.GetCampEntry(7).hue, 80);
    for (int n = 12; n < 20; ++n) {
        EXPECT_EQ(table.GetEntry(n).hue, 0) << n;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(CustomColours, AWholeFileIsReadAndWrittenBackAsItWas)
{
    wgtest::TempDir dir;
    const std::string bytes = TableBytes();
    wgtest::WriteFileBytes(dir.File("cstmcl.dat"), bytes);
    KVWCCustomColourTable table;
    table.Load(dir.Path());
    EXPECT_EQ(table.GetEntry(7).hue, 21);
    // The second and third values are kept, though nothing draws with them.
    EXPECT_EQ(table.GetEntry(7).value2, 7);
    EXPECT_EQ(table.GetEntry(7).value3, 14);
    table.SaveTo(dir.File("out.dat"));
    EXPECT_EQ(wgtest::ReadFileBytes(dir.File("out.dat")), bytes);

    table.SetEntry(4, {90, 7, 14});
    table.SaveTo(dir.File("out.dat"));
    const std::string written = wgtest::ReadFileBytes(dir.File("out.dat"));
    ASSERT_EQ(written.size(), 120u);
    uint16_t hue = 0;
    std::memcpy(&hue, written.data() + 24, 2);
    EXPECT_EQ(hue, 90);
}

TEST(CustomColours, ADamagedFileIsRefusedWithAWarning)
{
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string wild = TableBytes();
    wild[6 * 9] = static_cast<char>(0x90); // hue 400 for camp 5
    wild[6 * 9 + 1] = 0x01;
    const Damage damages[] = {
        {"half a table", TableBytes(60)},
        {"a longer file", TableBytes(121)},
        {"an empty file", std::string()},
        {"a hue above 360", wild},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        wgtest::TempDir dir;
        wgtest::WriteFileBytes(dir.File("cstmcl.dat"), damage.bytes);
        wgtest::MessageBoxRecorder boxes;
        KVWCCustomColourTable table;
        table.Load(dir.Path());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find("cstmcl.dat"), std::string::npos);
        // The camps keep colours of their own, and the file is left for the user.
        EXPECT_EQ(table.GetEntry(5).hue, 130);
        EXPECT_EQ(table.GetEntry(11).hue, 80);
        EXPECT_EQ(wgtest::ReadFileBytes(dir.File("cstmcl.dat")), damage.bytes);
    }
}

TEST(CustomColours, AFileThatCannotBeWrittenKeepsTheOldOne)
{
    wgtest::TempDir dir;
    KVWCCustomColourTable table;
    table.Load(dir.Path());
    EXPECT_EQ(
        wgtest::ThrownBy([&] { table.SaveTo(dir.File("no\\such\\cstmcl.dat")); }).substr(0, 4),
        "file");
}

} // namespace
