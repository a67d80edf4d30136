// The settings and help commands of the main window: each opens its dialog from its menu
// command, and the web page command without a connection says so.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "ui/main_window.h"
#include "ui/settings_commands.h"

namespace {

// Sends WM_COMMAND to a real main window, made afresh for each test, and looks at what appears. A
// modal dialog keeps SendMessageA from returning, so its checks and closing click are handed over
// as steps before the command is sent. The web page command ends in a message box instead, so that
// test records boxes and sends the command directly.
class SettingsCommandsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion on Create in SetUp has failed, so the handle may
        // still be null here.
        if (m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        g_app.SetMainWindow(nullptr);
        wgtest::GameTest::TearDown();
    }
    /// Sends menu command @p id and runs @p steps against the dialog it opens.
    void Command(UINT id, std::vector<wgtest::DialogStep> steps)
    {
        wgtest::DriveModal(
            [&] { SendMessageA(m_window->GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); },
            std::move(steps));
    }
    static std::string Caption(HWND window)
    {
        char text[128] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static SIZE Client(HWND window)
    {
        RECT rect = {};
        GetClientRect(window, &rect);
        // GetClientRect always reports left and top as 0, so right and bottom are the width and
        // height.
        return SIZE{rect.right, rect.bottom};
    }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(SettingsCommandsTest, EnvironmentSettingsOpenAndCancelRestoresTheVolumes)
{
    Game().settings.waveVolume = -500;
    Command(IDM_SETTINGS, {
                              wgtest::Check([](HWND d) {
                                  EXPECT_EQ(Client(d).cx, 456);
                                  EXPECT_EQ(Client(d).cy, 600);
                                  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; a
                                  // result of 0 means the dialog has neither.
                                  EXPECT_EQ(GetWindowLongA(d, GWL_STYLE) & WS_CAPTION, 0);
                              }),
                              wgtest::Post(TBM_SETPOS, TRUE, 100, 1025),
                              wgtest::Click(1001),
                          });
    EXPECT_EQ(Game().settings.waveVolume, -500);
}

TEST_F(SettingsCommandsTest, VersionInformationOpensTheVersionDialog)
{
    // Without this flag the test would pass if the dialog never opened, since the check inside the
    // step would not run.
    bool seen = false;
    Command(IDM_VERSION_INFO, {
                                  wgtest::Check([&](HWND d) {
                                      seen = true;
                                      EXPECT_EQ(Caption(d), "バージョン情報");
                                  }),
                                  wgtest::Click(1003),
                              });
    EXPECT_TRUE(seen);
}

TEST_F(SettingsCommandsTest, TheWebPageWithoutAConnectionSaysSo)
{
    wgtest::MessageBoxRecorder boxes;
    SendMessageA(m_window->GetHandle(), WM_COMMAND, MAKEWPARAM(IDM_WEB_PAGE, 0), 0);
    // Must be an ASSERT: the lines below index the first box.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "インターネットに接続されていません。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    EXPECT_NE(boxes.Boxes()[0].type & MB_SYSTEMMODAL, 0u);
}

} // namespace
