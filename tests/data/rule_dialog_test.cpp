// The rule settings dialog, its simple variant and the rule information window as a person uses
// them: radios clicked, presets chosen from the list, names typed, OK and Cancel.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "data/rule_dialog.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Numbers from WM_APP up are free for applications, so this is no system message. It must also
// differ from the messages the dialogs themselves use, because Scripted takes it before the dialog
// sees it.
constexpr UINT kScript = WM_APP + 12;

/// Helpers a script uses on a rule window.
struct RulePanel {
    // Borrowed, not owned. The handle may outlive its window, which is how tests check with
    // IsWindow that a window has gone.
    HWND dialog;

    // GetDlgItem finds direct children only, and the rule rows sit on page windows inside the
    // dialog. The dialog is searched first, then its pages in order; null means that no such
    // control was found, which Exists relies on.
    HWND Item(int id) const
    {
        HWND item = GetDlgItem(dialog, id);
        for (int page = 0; item == nullptr && page < RULE_PAGE_COUNT; ++page) {
            item = GetDlgItem(GetDlgItem(dialog, RULE_FIRST_PAGE + page), id);
        }
        return item;
    }
    bool Exists(int id) const { return Item(id) != nullptr; }
    bool Checked(int n, int value) const
    {
        return SendMessageA(Item(RuleRadioId(n, value)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // A control that does not exist also counts as not enabled. Use Exists to tell greyed from
    // absent.
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    /// Clicks a radio, then lets the page's posted command arrive.
    void Click(int n, int value) const
    {
        // BM_CLICK has taken effect on the button when the call returns, but the page passes the
        // click on by a posted message. Without the Pump the dependent rows would still show their
        // old state.
        SendMessageA(Item(RuleRadioId(n, value)), BM_CLICK, 0, 0);
        Pump();
    }
    // A script runs inside a message handler, so the dialog's own loop fetches nothing meanwhile.
    // The filter has the same lower and upper bound and takes just the page commands; the loop
    // ends without waiting once none is queued.
    void Pump() const
    {
        MSG msg;
        while (
            PeekMessageA(&msg, dialog, WMU_RULE_PAGE_COMMAND, WMU_RULE_PAGE_COMMAND, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }
    // CB_SETCURSEL changes the selection without notifying the parent, so the notification a
    // person's choice would cause is sent by hand.
    void Choose(int listItem) const
    {
        SendMessageA(Item(RULE_LIST), CB_SETCURSEL, listItem, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(RULE_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(RULE_LIST)));
    }
    int ListSelection() const
    {
        return static_cast<int>(SendMessageA(Item(RULE_LIST), CB_GETCURSEL, 0, 0));
    }
    std::string Text(int id) const
    {
        // Holds 63 bytes and the terminator; a longer text is cut. The zeroed buffer gives an
        // empty string when there is nothing to read.
        char text[64] = {};
        GetWindowTextA(Item(id), text, sizeof text);
        return text;
    }
    // Sends the command straight to the dialog, so it does not depend on the button being enabled.
    // The dialog has handled it by the time the call returns.
    void Press(int id) const { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

// Runs a script inside a real modal dialog. Run blocks, so the test cannot act after calling it;
// instead the dialog posts itself kScript while it initialises, and OnMessage runs the script when
// that arrives. The script has to finish with an OK or Cancel that closes the dialog, or Run does
// not return.
template <class Dialog> class Scripted : public Dialog {
public:
    template <class... Args>
    Scripted(std::function<void(RulePanel&)> script, Args&&... args)
        : Dialog(std::forward<Args>(args)...), m_script(std::move(script))
    {
    }
    int OnInitDialog() override
    {
        Dialog::OnInitDialog();
        // Posted rather than called, so that the script starts from the message loop, after
        // initialisation has finished and the controls are in place.
        PostMessageA(this->GetHandle(), kScript, 0, 0);
        return 1;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == kScript) {
            RulePanel panel{this->GetHandle()};
            m_script(panel); // the script ends the dialog
            return 1;
        }
        return Dialog::OnMessage(msg);
    }

private:
    std::function<void(RulePanel&)> m_script;
};

class RuleDialogTest : public wgtest::GameTest {
protected:
    // Options start at 1, so a switched-off option shows as 0. The two options without a row get 7
    // and 9, values no radio can produce, which reveals whether OK rewrites them.
    KVWCRuleBlock Custom()
    {
        KVWCRuleBlock block = {};
        block.ruleClass = RULE_CLASS_CUSTOM;
        for (uint8_t& option : block.options) {
            option = 1;
        }
        block.options[RULE_DAY_NIGHT] = 7;
        block.options[RULE_ACTION_SETTING] = 9;
        return block;
    }
};

} // namespace

TEST_F(RuleDialogTest, ReconOffGreysItsDependantsAndOkKeepsOptionsWithoutRows)
{
    Scripted<KVWCRuleDialog> dialog(
        [](RulePanel& p) {
            char caption[32] = {};
            GetWindowTextA(p.dialog, caption, sizeof caption);
            EXPECT_STREQ(caption, "ルール設定");
            EXPECT_EQ(p.ListSelection(), 0) << "カスタム";
            EXPECT_TRUE(p.Checked(RULE_RECON, 1));
            EXPECT_TRUE(p.Enabled(RuleRadioId(RULE_RECON_LAYERED, 0)));
            p.Click(RULE_RECON, 0);
            EXPECT_TRUE(p.Checked(RULE_RECON, 0));
            EXPECT_TRUE(p.Checked(RULE_RECON_LAYERED, 0));
            EXPECT_FALSE(p.Enabled(RuleRadioId(RULE_RECON_LAYERED, 1)));
            EXPECT_FALSE(p.Enabled(RuleRadioId(RULE_CONCEALMENT, 0)));
            // The texts beside the radios follow the choice: the text of the chosen value stays
            // enabled and the other is greyed, although both radios of this row can still be
            // clicked.
            EXPECT_TRUE(p.Enabled(RuleTextId(RULE_RECON, 0))) << "the shown choice";
            EXPECT_FALSE(p.Enabled(RuleTextId(RULE_RECON, 1)));
            p.Click(RULE_ZOC, 0);
            p.Press(RULE_OK);
        },
        nullptr, RULE_MODE_SET, Custom());
    // Run gives 1 for OK and 0 for Cancel. The checks on the block make sense only after OK, hence
    // the ASSERT.
    ASSERT_EQ(dialog.Run(), 1);
    const KVWCRuleBlock& block = dialog.GetBlock();
    EXPECT_EQ(block.options[RULE_RECON], 0);
    EXPECT_EQ(block.options[RULE_RECON_LAYERED], 0);
    EXPECT_EQ(block.options[RULE_CONCEALMENT], 0);
    // The script never looked at this option. It is 0 because switching off RULE_ZOC took it
    // along.
    EXPECT_EQ(block.options[RULE_ZOC_NEEDS_WEAPON], 0);
    EXPECT_EQ(block.options[RULE_STACK], 1);
    EXPECT_EQ(block.options[RULE_DAY_NIGHT], 7);
    EXPECT_EQ(block.options[RULE_ACTION_SETTING], 9);
    EXPECT_EQ(block.ruleClass, RULE_CLASS_CUSTOM);
}

TEST_F(RuleDialogTest, ConfirmModeGreysEverythingAndBuiltInPresetsCannotChange)
{
    Scripted<KVWCRuleDialog> confirm(
        [](RulePanel& p) {
            EXPECT_FALSE(p.Enabled(RULE_LIST));
            for (int r = 0; r < kRuleRowCount; ++r) {
                EXPECT_FALSE(p.Enabled(RuleRadioId(kRuleRows[r].option, 0)));
            }
            EXPECT_FALSE(p.Exists(RuleRadioId(RULE_DAY_NIGHT, 0)));
            p.Press(RULE_CANCEL);
        },
        nullptr, RULE_MODE_CONFIRM, Custom());
    EXPECT_EQ(confirm.Run(), 0);

    // Choosing preset 1 in set mode copies it greyed; カスタム then makes it editable as it is.
    Game().rulePresets[1].options[RULE_RECON] = 0;
    Scripted<KVWCRuleDialog> set(
        [this](RulePanel& p) {
            p.Choose(2); // カスタム, then presets 0, 1, ...
            EXPECT_TRUE(p.Checked(RULE_RECON, 0));
            EXPECT_FALSE(p.Enabled(RuleRadioId(RULE_RECON, 1)));
            p.Choose(0);
            // Going back to カスタム lifts the greying but keeps the preset's values: recon stays 0
            // and does not return to the 1 that the dialog was opened with.
            EXPECT_TRUE(p.Enabled(RuleRadioId(RULE_RECON, 1)));
            EXPECT_TRUE(p.Checked(RULE_RECON, 0));
            p.Press(RULE_OK);
        },
        nullptr, RULE_MODE_SET, Custom());
    ASSERT_EQ(set.Run(), 1);
    EXPECT_EQ(set.GetBlock().ruleClass, RULE_CLASS_CUSTOM);
    EXPECT_EQ(set.GetBlock().options[RULE_RECON], 0);
}

TEST_F(RuleDialogTest, EditModeNeedsANameAndTheTabsSwitchPages)
{
    KVWCRulePreset preset;
    preset.classNumber = 5;
    preset.name = "";
    // Has to exist before the dialog runs, since the two refused OKs each put up a box.
    wgtest::MessageBoxRecorder boxes;
    Scripted<KVWCRuleDialog> dialog(
        [](RulePanel& p) {
            EXPECT_FALSE(p.Exists(RULE_LIST));
            EXPECT_TRUE(p.Enabled(RULE_NAME));
            p.Press(RULE_OK);
            EXPECT_TRUE(IsWindow(p.dialog)) << "stays open without a name";
            // A name of nothing but spaces counts as no name, so this OK is refused like the one
            // before.
            SetWindowTextA(p.Item(RULE_NAME), "   ");
            p.Press(RULE_OK);
            EXPECT_TRUE(IsWindow(p.dialog));
            // The style bit is read because IsWindowVisible would also depend on whether the
            // parent windows are visible.
            EXPECT_TRUE((GetWindowLongA(GetDlgItem(p.dialog, RULE_FIRST_PAGE), GWL_STYLE) & WS_VISIBLE));
            HWND tabs = p.Item(RULE_TABS);
            SendMessageA(tabs, TCM_SETCURSEL, 2, 0);
            // TCM_SETCURSEL does not notify the parent, so the tab change is announced by hand;
            // the page switch hangs on this notification.
            NMHDR header = {tabs, RULE_TABS, static_cast<UINT>(TCN_SELCHANGE)};
            SendMessageA(p.dialog, WM_NOTIFY, RULE_TABS, reinterpret_cast<LPARAM>(&header));
            EXPECT_FALSE((GetWindowLongA(GetDlgItem(p.dialog, RULE_FIRST_PAGE), GWL_STYLE) & WS_VISIBLE));
            EXPECT_TRUE((GetWindowLongA(GetDlgItem(p.dialog, RULE_FIRST_PAGE + 2), GWL_STYLE) & WS_VISIBLE));
            p.Click(RULE_INTERCEPT, 1);
            SetWindowTextA(p.Item(RULE_NAME), "私のルール  ");
            p.Press(RULE_OK);
        },
        nullptr, preset, RULE_MODE_EDIT);
    ASSERT_EQ(dialog.Run(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "ルール名を設定してください。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    // The trailing spaces typed above are cut off before the name is handed out.
    EXPECT_EQ(dialog.GetName(), "私のルール");
    // The preset's class number passes into the block, so the result still belongs to preset 5.
    EXPECT_EQ(dialog.GetBlock().ruleClass, 5);
    EXPECT_EQ(dialog.GetBlock().options[RULE_INTERCEPT], 1);
    EXPECT_EQ(dialog.GetTab(), 2);
}

TEST_F(RuleDialogTest, TheSimpleDialogTouchesOnlyItsFiveOptions)
{
    KVWCRuleBlock block = Custom();
    block.options[RULE_EXPERIENCE] = 5; // shows as なし, stored as 0
    Scripted<KVWCSimpleRuleDialog> dialog(
        [](RulePanel& p) {
            EXPECT_FALSE(p.Exists(RULE_TABS));
            EXPECT_FALSE(p.Exists(RuleRadioId(RULE_ZOC, 0)));
            EXPECT_TRUE(p.Checked(RULE_EXPERIENCE, 0));
            p.Click(RULE_RECON, 0);
            p.Press(RULE_OK);
        },
        nullptr, RULE_MODE_SET, block);
    ASSERT_EQ(dialog.Run(), 1);
    // Recon goes off while its two dependants below keep 1. This dialog has no rows for them and
    // leaves them alone, unlike the full dialog.
    EXPECT_EQ(dialog.GetBlock().options[RULE_RECON], 0);
    EXPECT_EQ(dialog.GetBlock().options[RULE_RECON_LAYERED], 1) << "no row: unchanged";
    EXPECT_EQ(dialog.GetBlock().options[RULE_CONCEALMENT], 1);
    EXPECT_EQ(dialog.GetBlock().options[RULE_EXPERIENCE], 0);

    // Class 1 opens with カスタム selected and its rows greyed.
    block.ruleClass = 1;
    Scripted<KVWCSimpleRuleDialog> greyed(
        [](RulePanel& p) {
            EXPECT_EQ(p.ListSelection(), 0);
            EXPECT_FALSE(p.Enabled(RuleRadioId(RULE_RECON, 0)));
            p.Press(RULE_CANCEL);
        },
        nullptr, RULE_MODE_SET, block);
    EXPECT_EQ(greyed.Run(), 0);
}

TEST_F(RuleDialogTest, TheInformationWindowShowsTheGamesRulesReadOnly)
{
    Game().ruleBlock = Custom();
    Game().ruleBlock.ruleClass = 2;
    Game().rulePresets[2].name = "上級ルール";
    KVWCRuleWindow* window = OpenRuleWindow(nullptr);
    ASSERT_NE(window, nullptr);
    RulePanel p{window->GetHandle()};
    ASSERT_TRUE(IsWindow(p.dialog));
    char caption[32] = {};
    GetWindowTextA(p.dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "ルール情報");
    // The name is looked up through the block's class: class 2 shows the name of preset 2, and
    // after the change below the custom class shows カスタム.
    EXPECT_EQ(p.Text(RULE_NAME), "上級ルール");
    EXPECT_FALSE(p.Enabled(RULE_NAME));
    EXPECT_FALSE(p.Exists(RULE_CANCEL));
    for (int r = 0; r < kRuleRowCount; ++r) {
        EXPECT_FALSE(p.Enabled(RuleRadioId(kRuleRows[r].option, 1)));
        EXPECT_TRUE(p.Checked(kRuleRows[r].option, 1));
    }
    RECT client;
    GetClientRect(p.dialog, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 436);

    Game().ruleBlock.ruleClass = RULE_CLASS_CUSTOM;
    Game().ruleBlock.options[RULE_RECON] = 0;
    // The window shows a copy of the game's rules, so a change in the game appears after this
    // message.
    SendMessageA(p.dialog, WMU_REFRESH_INFO_WINDOW, 0, 0);
    EXPECT_EQ(p.Text(RULE_NAME), "カスタム");
    EXPECT_TRUE(p.Checked(RULE_RECON, 0));

    // OK asks the main window to close it; the window never closes itself.
    SendMessageA(p.dialog, WM_COMMAND, MAKEWPARAM(RULE_OK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(p.dialog));
    window->Destroy();
    EXPECT_FALSE(IsWindow(p.dialog));
}
