// The weapon book file, the viewer's folders and the description's lines.
#include <gtest/gtest.h>

#include <string>

#include "viewer/book_data.h"
#include "viewer/book_window.h"
#include "viewer/main_window.h"
#include "viewer/view_paths.h"

namespace {

TEST(WeaponBook, HeaderRowsAreSkippedWhereverTheyStand)
{
    const auto records = ParseWeaponBook(
        "Xfile名,兵器ID,サイズ,解説\r\n1,301,1.5,戦車\r\nXfile名,x,y,z\r\n2,101,0.8,戦闘機\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].modelNumber, 1);
    EXPECT_EQ(records[0].weaponId, 301);
    EXPECT_FLOAT_EQ(records[0].modelSize, 1.5f);
    EXPECT_STREQ(records[0].text, "戦車");
    EXPECT_EQ(records[1].weaponId, 101);
}

TEST(WeaponBook, OddRowsStayInsideTheRecords)
{
    EXPECT_TRUE(ParseWeaponBook("").empty());
    EXPECT_TRUE(ParseWeaponBook("Xfile名\r\n").empty());
    // Too few fields: skipped. No text: an empty one. A size of 0 or less: 1.
    auto records = ParseWeaponBook("1,301\r\n2,302,0\r\n3,303,-2,x\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].modelSize, 1.0f);
    EXPECT_STREQ(records[0].text, "");
    EXPECT_FLOAT_EQ(records[1].modelSize, 1.0f);
    // Sizes beyond a float or so far out that the model leaves the view: 1, like the damaged
    // book whose 1e60 became an infinite size and a camera at distance 0.
    records = ParseWeaponBook("1,101,1e60,x\r\n1,101,1e-60,x\r\n1,101,nan,x\r\n1,101,inf,x\r\n"
                              "1,101,0.002,x\r\n1,101,999,x\r\n");
    ASSERT_EQ(records.size(), 6u);
    const float sizes[] = {1, 1, 1, 1, 0.002f, 999};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(records[i].modelSize, sizes[i]) << i;
    }
    // A text longer than the record keeps what fits, terminated.
    records = ParseWeaponBook("1,301,1," + std::string(900, 'a') + "\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::string(records[0].text).size(), sizeof records[0].text - 1);
    // No more than the table holds.
    std::string many;
    for (int i = 0; i < kMaxBookRecords + 40; ++i) {
        many += std::to_string(i) + ",301,1,x\n";
    }
    EXPECT_EQ(ParseWeaponBook(many).size(), static_cast<size_t>(kMaxBookRecords));
}

TEST(ViewerPaths, FoldersByKindWithOneBackslash)
{
    const struct {
        const char* root;
        int kind;
        const char* path;
    } cases[] = {
        {"D:\\data", VIEWER_PATH_DATA, "D:\\data\\warm.dat"},
        {"D:\\data\\", VIEWER_PATH_DATA, "D:\\data\\warm.dat"},
        {"", VIEWER_PATH_DATA, "C:\\prog\\warm.dat"},
        {"D:\\data", VIEWER_PATH_PROGRAM, "C:\\prog\\warm.dat"},
        {"D:\\data", VIEWER_PATH_BMP, "C:\\prog\\qvbmp\\warm.dat"},
        {"D:\\data", VIEWER_PATH_MUNIT, "C:\\prog\\qvmunit\\warm.dat"},
        {"D:\\data", VIEWER_PATH_UNIT, "C:\\prog\\qvunit\\warm.dat"},
        {"D:\\data", VIEWER_PATH_XFILE, "C:\\prog\\qvxfile\\warm.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ViewerDataPathIn("C:\\prog\\", c.root, "warm.dat", c.kind), c.path);
    }
}

TEST(ViewerPaths, TheDataRootComesFromTheRegistryOfThisPrefix)
{
    // The test scripts point the value at the program folder of the build.
    std::string program;
    zkCApp::GetModuleFolder(program);
    std::string root = ViewerDataPath("weaponbook.dat", VIEWER_PATH_DATA);
    for (std::string* s : {&program, &root}) {
        for (char& c : *s) {
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        }
    }
    EXPECT_EQ(root, program + "weaponbook.dat");
}

TEST(ViewerStart, ScreensSmallerThan800By600AreRefused)
{
    EXPECT_TRUE(IsViewerScreenLargeEnough(800, 600));
    EXPECT_TRUE(IsViewerScreenLargeEnough(1280, 1024));
    EXPECT_FALSE(IsViewerScreenLargeEnough(1024, 480));
    EXPECT_FALSE(IsViewerScreenLargeEnough(640, 800));
    EXPECT_FALSE(IsViewerScreenLargeEnough(640, 480));
}

TEST(ViewerStart, TheWindowIsCentredInTheWorkAreaWhereverTheTaskBarStands)
{
    const struct {
        RECT work;
        POINT at;
    } cases[] = {
        {{0, 0, 1280, 984}, {280, 162}},   // the task bar below
        {{64, 0, 1280, 1024}, {312, 182}}, // on the left
        {{0, 40, 1280, 1024}, {280, 202}}, // at the top
    };
    for (const auto& c : cases) {
        const POINT at = CentreInWorkArea(c.work, 720, 660);
        EXPECT_EQ(at.x, c.at.x) << c.work.left << "," << c.work.top;
        EXPECT_EQ(at.y, c.at.y) << c.work.left << "," << c.work.top;
    }
}

TEST(BookDescription, LinesAreCountedAndCutByLineFeeds)
{
    EXPECT_EQ(CountDescriptionLines(""), 0);
    EXPECT_EQ(CountDescriptionLines("one"), 1);
    EXPECT_EQ(CountDescriptionLines("one\r\ntwo\r\n"), 2);
    EXPECT_EQ(CountDescriptionLines("one\ntwo\nthree"), 3);
    // A line feed is never the second byte of a character: a lead byte before it stands alone.
    EXPECT_EQ(CountDescriptionLines("\x83\nnext"), 2);
    EXPECT_EQ(DescriptionLine("\x83\nnext", 1), "next");
    EXPECT_EQ(DescriptionLine("\x83\r\nnext", 0), "\x83");
    EXPECT_EQ(DescriptionLine("one\r\ntwo\r\nthree", 1), "two");
    EXPECT_EQ(DescriptionLine("one\r\ntwo\r\nthree", 2), "three");
    EXPECT_EQ(DescriptionLine("one", 4), "");
    EXPECT_EQ(DescriptionLine("表示\r\n", 0), "表示");
}

} // namespace
