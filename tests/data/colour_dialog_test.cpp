// The colour dialog as a person uses it: a hue moved on the trackbar or typed shows at once in
// the previews, Apply keeps it for the entry, OK writes the table, Cancel leaves the table and
// the file as they were, and switching tabs selects the interception and ECM colours.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "data/colour_dialog.h"
#include "tests/framework/pixels.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

constexpr UINT kScript = WM_APP + 11;

/// The dialog with a script that runs once it is up; the script ends it.
class ScriptedColourDialog : public KVWCColourDialog {
public:
    ScriptedColourDialog(std::function<void(ScriptedColourDialog&)> script)
        : KVWCColourDialog(nullptr), m_script(std::move(script))
    {
    }

    int OnInitDialog() override
    {
        KVWCColourDialog::OnInitDialog();
        PostMessageA(GetHandle(), kScript, 0, 0);
        return 1;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == kScript) {
            m_script(*this);
            return 1;
        }
        return KVWCColourDialog::OnMessage(msg);
    }

    HWND Item(int id) const
    {
        HWND item = GetDlgItem(GetHandle(), id);
        if (item == nullptr) {
            // The labels and small previews live in the panel.
            item = GetDlgItem(
                FindWindowExA(GetHandle(), nullptr, "KVWC_CUSTOMCOLORWINDOW_CNAME", nullptr), id);
        }
        return item;
    }
    /// Clicks the button, then lets the panel's posted command arrive.
    void Press(int id)
    {
        SendMessageA(Item(id), BM_CLICK, 0, 0);
        MSG msg;
        while (PeekMessageA(&msg, GetHandle(), WMU_COLOUR_PANEL_COMMAND, WMU_COLOUR_PANEL_COMMAND,
                            PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }
    void Slide(int position)
    {
        SendMessageA(Item(COLOUR_TRACKBAR), TBM_SETPOS, TRUE, position);
        SendMessageA(GetHandle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                     reinterpret_cast<LPARAM>(Item(COLOUR_TRACKBAR)));
    }
    void Type(const char* text) { SetWindowTextA(Item(COLOUR_EDIT), text); }
    std::string EditText() const
    {
        char text[16] = {};
        GetWindowTextA(Item(COLOUR_EDIT), text, sizeof text);
        return text;
    }
    int TrackbarPosition() const
    {
        return static_cast<int>(SendMessageA(Item(COLOUR_TRACKBAR), TBM_GETPOS, 0, 0));
    }
    /// Pixels of the large unit preview that are a strong colour, and how many are reddish.
    void CountPreview(int& strong, int& red) const
    {
        int width = 0, height = 0;
        strong = red = 0;
        for (uint32_t p : wgtest::ReadPixels(GetCurrentPreview(), width, height)) {
            const int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
            if (p == 0xFF00FF || std::max({r, g, b}) - std::min({r, g, b}) < 60) {
                continue;
            }
            ++strong;
            red += r > g && r > b ? 1 : 0;
        }
    }

private:
    std::function<void(ScriptedColourDialog&)> m_script;
};

class ColourDialogTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        // The table lives in a folder of its own, so that OK writes there.
        Game().GetCustomColours().Load(dir.Path());
    }
    int Run(std::function<void(ScriptedColourDialog&)> script)
    {
        ScriptedColourDialog dialog(std::move(script));
        return dialog.Run();
    }
    std::string File() const { return dir.File("cstmcl.dat"); }

    wgtest::TempDir dir;
};

TEST_F(ColourDialogTest, AHueOnTheTrackbarPreviewsAtOnceAndOkWritesOnlyWhatWasApplied)
{
    const int result = Run([](ScriptedColourDialog& d) {
        EXPECT_EQ(d.GetPage(), 0);
        EXPECT_EQ(d.GetCurrentEntry(), 4); // camp BLUE
        int strong = 0, red = 0;
        d.CountPreview(strong, red);
        EXPECT_GT(strong, 50);
        EXPECT_EQ(red, 0);
        d.Slide(130);
        EXPECT_EQ(d.GetCurrentValues().hue, 130);
        EXPECT_EQ(d.EditText(), "130");
        d.CountPreview(strong, red);
        EXPECT_GT(red, strong / 2) << "camp BLUE's unit turns red at once";
        EXPECT_EQ(d.GetWorkingEntry(4).hue, 0) << "not kept before Apply";
        // Camp RED's colour: applied, then another change left unapplied.
        d.Press(COLOUR_FIRST_PREVIEW + 1);
        EXPECT_EQ(d.GetCurrentEntry(), 5);
        EXPECT_EQ(d.TrackbarPosition(), 130);
        d.Slide(45);
        d.Press(COLOUR_APPLY);
        EXPECT_EQ(d.GetWorkingEntry(5).hue, 45);
        d.Slide(300);
        d.Press(COLOUR_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Game().GetCustomColours().GetEntry(5).hue, 45);
    EXPECT_EQ(Game().GetCustomColours().GetEntry(4).hue, 0);
    const std::string written = wgtest::ReadFileBytes(File());
    ASSERT_EQ(written.size(), 120u);
    uint16_t hue = 0;
    std::memcpy(&hue, written.data() + 30, 2);
    EXPECT_EQ(hue, 45);
}

TEST_F(ColourDialogTest, TypedHuesAreHeldTo360AndResetGivesTheDefault)
{
    Run([](ScriptedColourDialog& d) {
        d.Type("500");
        EXPECT_EQ(d.EditText(), "360");
        EXPECT_EQ(d.TrackbarPosition(), 360);
        EXPECT_EQ(d.GetCurrentValues().hue, 360);
        d.Type("");
        EXPECT_EQ(d.GetCurrentValues().hue, 0) << "an empty edit counts as 0";
        d.Press(COLOUR_FIRST_PREVIEW + 2); // camp GREEN
        d.Slide(12);
        d.Press(COLOUR_RESET);
        EXPECT_EQ(d.GetCurrentValues().hue, 255);
        EXPECT_EQ(d.TrackbarPosition(), 255);
        d.Press(COLOUR_CANCEL);
    });
}

TEST_F(ColourDialogTest, CancelLeavesTableAndFileAsTheyWere)
{
    std::string bytes(120, '\0');
    for (int n = 0; n < 20; ++n) {
        bytes[6 * n] = static_cast<char>(n * 7);
        bytes[6 * n + 2] = static_cast<char>(n); // a second value nothing draws with
    }
    wgtest::WriteFileBytes(File(), bytes);
    Game().GetCustomColours().Load(dir.Path());
    const int result = Run([](ScriptedColourDialog& d) {
        d.Slide(200);
        d.Press(COLOUR_APPLY);
        d.Press(COLOUR_CANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(wgtest::ReadFileBytes(File()), bytes);
    EXPECT_EQ(Game().GetCustomColours().GetEntry(4).hue, 28);
    // The close box is a Cancel too.
    EXPECT_EQ(Run([](ScriptedColourDialog& d) {
                  d.Slide(90);
                  d.Press(COLOUR_APPLY);
                  SendMessageA(d.GetHandle(), WM_CLOSE, 0, 0);
              }),
              0);
    EXPECT_EQ(wgtest::ReadFileBytes(File()), bytes);

    // OK keeps the second and third values as they came.
    Run([](ScriptedColourDialog& d) { d.Press(COLOUR_OK); });
    EXPECT_EQ(wgtest::ReadFileBytes(File()), bytes);
}

TEST_F(ColourDialogTest, TheSecondTabSelectsTheInterceptionColours)
{
    Run([](ScriptedColourDialog& d) {
        HWND tabs = d.Item(COLOUR_TABS);
        SendMessageA(tabs, TCM_SETCURSEL, 1, 0);
        NMHDR change = {tabs, COLOUR_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(d.GetHandle(), WM_NOTIFY, COLOUR_TABS, reinterpret_cast<LPARAM>(&change));
        EXPECT_EQ(d.GetPage(), 1);
        EXPECT_EQ(d.GetCurrentEntry(), 0);
        EXPECT_EQ(d.GetCurrentValues().hue, 335);
        EXPECT_FALSE(IsWindowVisible(d.Item(COLOUR_FIRST_PREVIEW + 4)))
            << "four colours on this page";
        d.Press(COLOUR_FIRST_PREVIEW + 3);
        EXPECT_EQ(d.GetCurrentEntry(), 3);
        d.Press(COLOUR_CANCEL);
    });
}

} // namespace
