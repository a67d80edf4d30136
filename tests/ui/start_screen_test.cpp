// The start screen in the main window: the board of the sample catalogue, the selection by a
// click with its panel, the start posted to the main window, the change-field mode without a
// roster, and the layout of the descriptions.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "data/scenario_catalogue.h"
#include "framework/ini.h"
#include "game/settings.h"
#include "tests/support/game_fixture.h"
#include "tests/ui/dialog_driver.h"
#include "ui/main_window.h"
#include "ui/start_screen.h"
#include "ui/tutorial_dialog.h"

namespace {

constexpr UINT kStartScenarioMap = WM_USER + 203;

TEST(DescriptionLayout, LinesOfAtMost66BytesAndEight)
{
    struct Row {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string a65(65, 'a');
    const std::string a66(66, 'a');
    const Row rows[] = {
        {"", {}},
        {"川をはさんで\\n中央の橋", {"川をはさんで", "中央の橋"}},
        {a66 + "b", {a66, "b"}},
        // A double-byte character that would make the line 67 bytes goes whole to the next.
        {a65 + "橋", {a65, "橋"}},
        {"1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {std::string(600, 'x'), std::vector<std::string>(8, std::string(66, 'x'))},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LayOutDescription(row.text), row.lines) << row.text;
    }
}

class StartScreenTest : public wgtest::GameTest {
protected:
    void Open()
    {
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_screen = dynamic_cast<KVWCMainMenuWindow*>(m_window->GetStartScreen());
        ASSERT_NE(m_screen, nullptr) << "no game runs: the start screen shows";
    }
    void TearDown() override
    {
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        wgtest::GameTest::TearDown();
    }
    /// A point inside the board mark of @p entry, as a mouse message's lParam.
    LPARAM PointIn(const KVWCScenarioMapEntry& entry) const
    {
        const POINT origin = m_screen->GetOrigin();
        return MAKELPARAM(origin.x + entry.left + 10, origin.y + entry.top + 5);
    }
    /// Moves the mouse onto the mark and presses the button there.
    void ClickOn(LPARAM at)
    {
        SendMessageA(m_screen->GetHandle(), WM_MOUSEMOVE, 0, at);
        SendMessageA(m_screen->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    }
    bool StartEnabled() const
    {
        return IsWindowEnabled(GetDlgItem(m_screen->GetHandle(), KVWCMainMenuWindow::kStartId)) !=
               FALSE;
    }

    KVWCMainWindow* m_window = nullptr;
    KVWCMainMenuWindow* m_screen = nullptr;
};

TEST_F(StartScreenTest, OpensWithNothingSelectedWithoutSettings)
{
    Open();
    EXPECT_EQ(m_screen->GetSelectedRoot(), -1);
    EXPECT_FALSE(StartEnabled());
    EXPECT_FALSE(m_screen->IsChangeFieldMode());
    ASSERT_NE(m_screen->GetCatalogue(), nullptr);
    EXPECT_FALSE(m_screen->GetCatalogue()->GetMaps().empty());
}

TEST_F(StartScreenTest, AClickSelectsAMapAndADoubleClickStartsIt)
{
    Open();
    const KVWCScenarioMapEntry* entry = m_screen->FindEntry(1, 1);
    ASSERT_NE(entry, nullptr) << "the training map is in the sample catalogue";
    const POINT origin = m_screen->GetOrigin();
    const LPARAM at = PointIn(*entry);
    ClickOn(at);
    EXPECT_EQ(m_screen->GetSelectedRoot(), 1);
    EXPECT_EQ(m_screen->GetSelectedNode(), 1);
    EXPECT_TRUE(StartEnabled());

    // A click beside every map selects nothing new.
    SendMessageA(m_screen->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(origin.x + 2, origin.y + 2));
    EXPECT_EQ(m_screen->GetSelectedRoot(), 1);

    SendMessageA(m_screen->GetHandle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_EQ(m_window->GetPendingMapFile(), entry->playFile);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, m_window->GetHandle(), kStartScenarioMap, kStartScenarioMap,
                             PM_REMOVE))
        << "the start is handed to the main window";
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(msg.lParam, 1);
}

TEST_F(StartScreenTest, AClickOnTheTutorialMarkOpensTheTutorialListAndSelectsNothing)
{
    // The tutorial entries (scenario 9) have no scenario of their own in the catalogue.
    Open();
    const KVWCScenarioMapEntry* entry = m_screen->FindEntry(9, 1);
    ASSERT_NE(entry, nullptr) << "the tutorial entries are on the board";
    std::string caption;
    const size_t steps = wgtest::DriveModal(
        [&] { ClickOn(PointIn(*entry)); },
        {wgtest::Check([&](HWND dialog) {
             char text[64] = {};
             GetWindowTextA(dialog, text, sizeof text);
             caption = text;
         }),
         wgtest::Click(KVWCTutorialDialog::kCloseId)});
    EXPECT_EQ(steps, 2u) << "the tutorial list opened and was closed";
    EXPECT_EQ(caption, "ヴァルメリア２００７チュートリアル");
    EXPECT_EQ(m_screen->GetSelectedRoot(), -1) << "a tutorial entry never stays selected";
    EXPECT_FALSE(StartEnabled());
}

TEST_F(StartScreenTest, TheMapLastPlayedIsSelectedAgain)
{
    zkCIniEntry(kEnvironmentSection, "ScenarioIdRoot").WriteInt(2);
    zkCIniEntry(kEnvironmentSection, "ScenarioIdNode").WriteInt(2);
    Open();
    EXPECT_EQ(m_screen->GetSelectedRoot(), 2);
    EXPECT_EQ(m_screen->GetSelectedNode(), 2);
    EXPECT_TRUE(StartEnabled());
    // A pair the catalogue no longer has selects nothing.
    m_screen->Select(7, 1);
    EXPECT_EQ(m_screen->GetSelectedRoot(), -1);
    EXPECT_FALSE(StartEnabled());
}

TEST_F(StartScreenTest, TheChangeFieldModeWithoutARosterStaysInTheNormalMode)
{
    Open();
    HWND screen = m_screen->GetHandle();
    // The country page opens; giving it up keeps the normal mode.
    wgtest::DriveModal(
        [&] {
            SendMessageA(screen, WM_COMMAND,
                         MAKEWPARAM(KVWCMainMenuWindow::kChangeFieldModeId, BN_CLICKED), 0);
        },
        {wgtest::Click(1001)});
    EXPECT_FALSE(m_screen->IsChangeFieldMode());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(screen, KVWCMainMenuWindow::kRegisterId)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(screen, KVWCMainMenuWindow::kResumeId)));
}

TEST_F(StartScreenTest, TheGameWindowsReplaceTheScreen)
{
    Open();
    m_window->ShowGameWindows();
    EXPECT_EQ(m_window->GetStartScreen(), nullptr);
    m_window->ShowStartScreen();
    EXPECT_NE(m_window->GetStartScreen(), nullptr) << "the game thread's end shows it again";
}

} // namespace
