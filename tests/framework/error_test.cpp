/*
 * Checks what the error classes show when they report themselves, with a MessageBoxRecorder
 * capturing the text, caption, type and owner of each box. A table pairs error classes and codes
 * with the expected text; further tests cover the caption's lifetime, the choice of owner window
 * and the deletion of a reported object. A recorder has to exist before the call that reports. The
 * owner test goes through the global g_app, so it removes its main window again before it ends.
 */
#include "framework/error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/app.h"
#include "framework/window.h"
#include "tests/support/message_box_recorder.h"

using wgtest::MessageBoxRecorder;

namespace {

struct ReportCase {
    const char* name;
    std::unique_ptr<zkCError> (*make)();
    const char* expectedText; ///< null: the text passed to Report
};

// Class and code are template arguments, so every instantiation has the same signature and its
// address fits the table. The result is deleted through zkCError, which relies on that class's
// virtual destructor.
template <class E, int code> std::unique_ptr<zkCError> Make()
{
    return std::make_unique<E>(code);
}

// Codes without a text of their own, such as 5 for files or 3 for MCI, get the general text of
// their class. The last two rows expect the caller's text, which the other classes ignore.
const ReportCase kReportCases[] = {
    {"file open", &Make<zkCFileError, 0>, "ファイルのオープンに失敗しました"},
    {"file read", &Make<zkCFileError, 1>, "ファイルの読み込みに失敗しました"},
    {"file write", &Make<zkCFileError, 2>, "ファイルの書き込みに失敗しました"},
    {"file seek", &Make<zkCFileError, 3>, "ファイルのシークに失敗しました"},
    {"file close", &Make<zkCFileError, 4>, "ファイルのクローズに失敗しました"},
    {"file size", &Make<zkCFileError, 5>, "ファイルエラーが発生しました"},
    {"bitmap", &Make<zkCBitmapError, 0>, "ビットマップの作成に失敗しました"},
    {"sound init", &Make<zkCDirectSoundError, 0>,
     "DirectSoundの初期化に失敗しました\nサウンドデバイスは使用できません"},
    {"sound other", &Make<zkCDirectSoundError, 4>, "DirectSoundでエラーが発生しました"},
    {"mci open", &Make<zkCMCIError, 0>, "マルチメディアデバイスをオープンできませんでした"},
    {"mci other", &Make<zkCMCIError, 3>, "マルチメディアデバイスにエラーが発生しました"},
    {"plain", &Make<zkCError, 0>, nullptr},
    {"directdraw", &Make<zkCDirectDrawError, 7>, nullptr},
};

} // namespace

TEST(ErrorReport, ShowsTheClassTextForTheCode)
{
    for (const ReportCase& c : kReportCases) {
        // A new recorder for each row, so the count of one below covers this row's report alone.
        MessageBoxRecorder boxes;
        std::unique_ptr<zkCError> error = c.make();
        EXPECT_EQ(error->Report(nullptr, "passed text"), IDOK) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        const std::string expected = c.expectedText != nullptr ? c.expectedText : "passed text";
        EXPECT_EQ(boxes.Boxes()[0].text, expected) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_OK)) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].caption, "") << c.name;
    }
}

TEST(ErrorReport, CaptionIsCopiedFromTheBuffer)
{
    auto caption = std::make_unique<zkCCharBuffer>("C:\\data\\land.dat");
    zkCFileError error(0, caption.get());
    // The buffer is gone before Report runs, so the error must hold its own copy of the caption.
    caption.reset();
    MessageBoxRecorder boxes;
    error.Report(nullptr, nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "C:\\data\\land.dat");
}

TEST(ErrorReport, OwnerFallsBackToTheMainWindow)
{
    zkCError error(0);
    {
        MessageBoxRecorder boxes;
        // Holds only while g_app has no main window, so a test that sets one has to clear it.
        error.Report(nullptr, nullptr);
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr) << "no main window yet: no owner";
    }
    HWND main = CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    zkCAttachedWindow mainWindow(main);
    g_app.SetMainWindow(&mainWindow);
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    {
        MessageBoxRecorder boxes;
        error.Report(nullptr, nullptr);
        error.Report(other, nullptr);
        EXPECT_EQ(boxes.Boxes()[0].owner, main);
        EXPECT_EQ(boxes.Boxes()[1].owner, other) << "a given owner wins";
    }
    // g_app holds a pointer to the local mainWindow, so it must be cleared before that object
    // leaves scope.
    g_app.SetMainWindow(nullptr);
    DestroyWindow(other);
    DestroyWindow(main);
}

TEST(ErrorReport, ReportErrorDeletesTheObject)
{
    // Static because the member functions of a local class cannot use the automatic variables of
    // the enclosing function.
    static int destroyed = 0;
    struct Counted : zkCError {
        Counted() : zkCError(0) { }
        ~Counted() override { ++destroyed; }
    };
    MessageBoxRecorder boxes;
    // zkReportError takes over the object; deleting it here as well would be a double delete.
    zkReportError(new Counted, nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}
