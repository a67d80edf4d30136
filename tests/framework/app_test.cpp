/*
 * Checks the services of the application object: random numbers, the module folder, the list of
 * modeless dialogs, the owned main object and the out-of-memory prompt. The random tests seed
 * std::rand and repeat the same draws to compare formulas. The dialog and main object tests share
 * g_app, so they leave it empty for the tests after them. Message boxes are answered by a recorder
 * or a handler function, and the cases that end the process run in a child process.
 */
#include "framework/app.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/dialog.h"
#include "framework/message_box.h"
#include "tests/support/message_box_recorder.h"

using wgtest::MessageBoxRecorder;

TEST(RandomRange, StaysWithinTheBounds)
{
    struct Case {
        int32_t low;
        int32_t high;
    };
    for (const Case& c : {Case{5, 5}, Case{0, 2}, Case{-3, 3}, Case{100, 199}, Case{0, 32767}}) {
        for (int draw = 0; draw < 2000; ++draw) {
            const int32_t value = RandomRange(c.low, c.high);
            ASSERT_GE(value, c.low) << c.low << ".." << c.high;
            ASSERT_LE(value, c.high) << c.low << ".." << c.high;
        }
    }
}

TEST(RandomRange, ReachesEveryValueOfASmallSpan)
{
    bool seen[3] = {};
    // A value that can occur is missed by 1000 draws with a chance of about (2/3)^1000, so a
    // failure here points to the formula and not to bad luck.
    for (int draw = 0; draw < 1000; ++draw) {
        seen[RandomRange(0, 2)] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(RandomRange, SpanZeroUsesModulus65535)
{
    // high = low - 1 is a span of 0: the number is taken modulo 0xFFFF, so it is low + rand().
    std::srand(1234);
    const int expected = 10 + std::rand() % 0xFFFF;
    // Seeding again rewinds the sequence, so RandomRange receives the same draw that the expected
    // value was computed from.
    std::srand(1234);
    EXPECT_EQ(RandomRange(10, 9), expected);
    for (int draw = 0; draw < 1000; ++draw) {
        const int32_t value = RandomRange(10, 9);
        ASSERT_GE(value, 10);
        ASSERT_LT(value, 10 + 65535);
    }
}

TEST(RandomRange, UsesTheFormulaTheSavedPoolDependsOn)
{
    std::srand(77);
    // A braced list is evaluated from left to right, so raw[0] is the first draw.
    const int raw[3] = {std::rand(), std::rand(), std::rand()};
    std::srand(77);
    // RandomRange must use exactly one draw per call, or the later comparisons slip. The span
    // includes both ends: -5 to 5 is 11 values.
    EXPECT_EQ(RandomRange(1, 6), 1 + raw[0] % 6);
    EXPECT_EQ(RandomRange(0, 255), raw[1] % 256);
    EXPECT_EQ(RandomRange(-5, 5), -5 + raw[2] % 11);
}

TEST(ModuleFolder, KeepsTheDriveAndEndsWithABackslash)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    // The last path has a drive but no backslash. The folder is then just "D:", without a
    // backslash added.
    const Case cases[] = {
        {"C:\\wargame.exe", "C:\\"},
        {"C:\\Games\\War Game\\wargame.exe", "C:\\Games\\War Game\\"},
        {"Z:\\build\\bin\\test.exe", "Z:\\build\\bin\\"},
        {"D:wargame.exe", "D:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zkCApp::FolderOf(c.path), c.folder) << c.path;
    }
    std::string path;
    std::string folder;
    zkCApp::GetModulePath(path);
    zkCApp::GetModuleFolder(folder);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(path.rfind(folder, 0), 0u) << "the folder is the start of the path";
    EXPECT_EQ(folder.back(), '\\');
    // This ties the test to the name of its program file.
    EXPECT_NE(path.find("framework_tests.exe"), std::string::npos);
}

TEST(ModelessList, AddsAtTheFrontAndRemovesAnywhere)
{
    // The dialogs live on the stack and are linked through their own next pointers, so all of them
    // must be removed from the list before the test returns.
    zkCDialog a(nullptr, nullptr);
    zkCDialog b(nullptr, nullptr);
    zkCDialog c(nullptr, nullptr);
    zkCDialog absent(nullptr, nullptr);
    zkCApp& app = g_app;
    app.AddModelessDialog(&a);
    app.AddModelessDialog(&b);
    app.AddModelessDialog(&c);
    auto order = [&] {
        std::string names;
        for (zkCDialog* d = app.GetFirstModelessDialog(); d != nullptr; d = d->GetModelessNext()) {
            names += d == &a ? 'a' : d == &b ? 'b' : d == &c ? 'c' : '?';
        }
        return names;
    };
    EXPECT_EQ(order(), "cba");
    app.RemoveModelessDialog(&absent);
    EXPECT_EQ(order(), "cba");
    // The removals cover the middle, the head and the last remaining entry.
    app.RemoveModelessDialog(&b);
    EXPECT_EQ(order(), "ca");
    app.RemoveModelessDialog(&c);
    EXPECT_EQ(order(), "a");
    app.RemoveModelessDialog(&a);
    EXPECT_EQ(order(), "");
}

TEST(MainObject, IsDeletedByTheApplication)
{
    // The counter is static because a local class cannot use automatic variables of the function
    // around it.
    static int deleted = 0;
    struct Object : zkCMainObject {
        ~Object() override { ++deleted; }
    };
    g_app.SetMainObject(new Object);
    g_app.DeleteMainObject();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(g_app.GetMainObject(), nullptr);
    // The second call relies on the pointer having been reset to null, and without that the object
    // would be deleted twice.
    g_app.DeleteMainObject();
    EXPECT_EQ(deleted, 1) << "nothing held, nothing deleted";
}

TEST(OutOfMemory, RetryAsksToTryAgain)
{
    MessageBoxRecorder boxes(IDRETRY);
    // A result of 1 tells operator new to try the allocation again.
    EXPECT_EQ(zkCApp::OnNewFailure(100), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const wgtest::RecordedBox& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, "メモリが足りません。\nいくつかのアプリケーションを終了するか、\n"
                        "このプログラムの実行をキャンセルしてください。");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.type, static_cast<UINT>(MB_RETRYCANCEL | MB_TASKMODAL));
}

namespace {

int s_boxesShown = 0;

/// Answers Retry once, then Cancel, telling the parent process on stderr.
int RetryOnceThenCancel(HWND, const char*, const char*, UINT)
{
    ++s_boxesShown;
    // The death test compares the child's stderr, so these lines are what proves how often the
    // user was asked.
    std::fprintf(stderr, "box %d\n", s_boxesShown);
    return s_boxesShown == 1 ? IDRETRY : IDCANCEL;
}

int AnswerCancel(HWND, const char*, const char*, UINT)
{
    return IDCANCEL;
}

} // namespace

TEST(OutOfMemoryDeathTest, CancelEndsTheProcessWithMinusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler is installed inside the statement, so it takes effect in the child process and
    // the parent keeps its own.
    EXPECT_EXIT(
        {
            zkSetMessageBoxHandler(&AnswerCancel);
            zkCApp::OnNewFailure(1);
        },
        testing::ExitedWithCode(-1), "");
}

// The request is close to 2 GB and is expected to fail. The first box answers Retry, the second
// attempt fails too, and the second box cancels with exit code -1.
TEST(OutOfMemoryDeathTest, EveryFailedAllocationAsksTheUser)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed operator new asks the handler, which may retry, until the user cancels.
    EXPECT_EXIT(
        {
            zkSetMessageBoxHandler(&RetryOnceThenCancel);
            volatile char* block = new char[0x7FFFFFF0u];
            std::fprintf(stderr, "new returned %p\n", static_cast<void*>(const_cast<char*>(block)));
        },
        testing::ExitedWithCode(-1), "box 1\nbox 2\n");
}
