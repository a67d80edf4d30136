/*
 * Runs real dialogs built from test templates and checks control binding, data exchange, results,
 * modeless listing and deletion. A modal run blocks the test body, so the dialogs end themselves:
 * OnInitDialog posts a message, the dialog's own loop delivers it, and the run finishes. The test
 * then reads what the dialog recorded in its public fields. Handler answers are checked on a
 * dialog created directly, which stays open while the test sends to it.
 */
#include "framework/dialog.h"

#include <gtest/gtest.h>

#include "framework/app.h"
#include "framework/control.h"
#include "tests/framework/test_resources.h"
#include "tests/framework/window_fixtures.h"

namespace {

int s_factoryCalls = 0;

/// Binds itself to the existing template control, as control wrappers do.
class BoundControl : public zkCControl {
public:
    // The template has already created the window, so it is looked up by id under the dialog and
    // attached, not created.
    BoundControl(zkCDialog* dialog, int id) : zkCControl(nullptr, dialog, static_cast<UINT_PTR>(id))
    {
        Attach(GetDlgItem(dialog->GetHandle(), id), false);
    }
};

zkCWindow* MakeBoundControl(zkCDialog* dialog, int id)
{
    // Counted here so that a row skipped before its factory is called leaves no trace in the
    // total.
    ++s_factoryCalls;
    return zkWindowNew<BoundControl>(dialog, id);
}

// The absent id stands first to show that it cannot become the first control, and the edit id
// stands twice to show that a repeated row is passed over. The row with a null factory ends the
// table.
const zkCControlRow kRows[] = {
    {&MakeBoundControl, IDC_TEST_ABSENT},
    {&MakeBoundControl, IDC_TEST_BUTTON},
    {&MakeBoundControl, IDC_TEST_EDIT},
    {&MakeBoundControl, IDC_TEST_EDIT},
    {nullptr, 0},
};

/// A modal dialog that presses one button as soon as it starts and records what happens.
class ScriptedDialog : public zkCModalDialog {
public:
    // A press of 0 posts nothing, so such a dialog stays open until something else ends it.
    ScriptedDialog(const char* dialogTemplate, const zkCControlRow* rows, WPARAM press)
        : zkCModalDialog(dialogTemplate, nullptr, rows), m_press(press)
    {
    }
    int OnInitDialog() override
    {
        ++initCalls;
        if (m_press != 0) {
            // Posted rather than sent, so the command waits in the queue until initialisation has
            // returned. The value is a bare control id: its high word is 0, which is BN_CLICKED.
            PostMessageA(m_hwnd, WM_COMMAND, m_press, 0);
        }
        return 0;
    }
    int ExchangeData(int save) override
    {
        // The base still does its work, but its answer is dropped so that a test can choose the
        // outcome through exchangeAnswer.
        exchanges.push_back(save);
        zkCModalDialog::ExchangeData(save);
        return exchangeAnswer;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_USER + 7) {
            // The result is set whatever the answer, so the answer alone decides whether the
            // sender sees 99.
            msg->result = 99;
            return handlerAnswer;
        }
        return 0;
    }

    int initCalls = 0;
    std::vector<int> exchanges;
    int exchangeAnswer = 1;
    int handlerAnswer = 1;

private:
    WPARAM m_press;
};

} // namespace

TEST(Dialog, ControlTableBindsOnlyTemplateControlsOnce)
{
    s_factoryCalls = 0;
    ScriptedDialog dialog(MAKEINTRESOURCEA(IDD_TEST_CONTROLS), kRows, IDCANCEL);
    ASSERT_TRUE(dialog.DoModal());
    // Of the four rows, the button and the first edit row reach the factory.
    EXPECT_EQ(s_factoryCalls, 2) << "absent ids are skipped and a bound control is not bound again";
    EXPECT_EQ(dialog.GetFirstControlId(), IDC_TEST_BUTTON)
        << "an absent id is not the first control";
    EXPECT_EQ(dialog.initCalls, 1);
}

TEST(Dialog, CancelNeitherSavesNorSucceeds)
{
    ScriptedDialog dialog(MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr, IDCANCEL);
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.GetResult(), 0);
    EXPECT_FALSE(dialog.IsSaved());
    EXPECT_EQ(dialog.exchanges, std::vector<int>{0}) << "only the fill at the start";
    EXPECT_EQ(dialog.GetHandle(), nullptr) << "the stack object is detached at the end";
}

TEST(Dialog, OkSavesEvenWhenTheExchangeFails)
{
    ScriptedDialog dialog(MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr, IDOK);
    // This answer also applies to the fill at the start, and the dialog opens all the same.
    dialog.exchangeAnswer = 0;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_TRUE(dialog.IsSaved());
    EXPECT_EQ(dialog.exchanges, (std::vector<int>{0, 1}));
}

TEST(Dialog, MissingTemplateFailsTheModalRun)
{
    ScriptedDialog dialog(MAKEINTRESOURCEA(9999), nullptr, IDOK);
    // OnInitDialog is not reached, so the IDOK press is never posted.
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_EQ(dialog.GetResult(), -1);
    EXPECT_EQ(dialog.initCalls, 0);
}

TEST(Dialog, OnlyAHandlerAnswerOfOneCountsAsHandled)
{
    for (int answer : {1, 2}) {
        ScriptedDialog dialog(MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr, 0);
        dialog.handlerAnswer = answer;
        // Run modeless so that the test can send while the dialog lives.
        HWND hwnd =
            CreateDialogParamA(g_app.GetInstance(), MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr,
                               &zkCDialog::DialogProc, reinterpret_cast<LPARAM>(&dialog));
        ASSERT_NE(hwnd, nullptr);
        // For a dialog window, SendMessageA returns the stored message result, not the dialog
        // procedure's own true or false.
        const LRESULT sent = SendMessageA(hwnd, WM_USER + 7, 0, 0);
        if (answer == 1) {
            EXPECT_EQ(sent, 99) << "the record's result is the message result";
        } else {
            EXPECT_EQ(sent, 0) << "an answer of 2 is not handled";
        }
        DestroyWindow(hwnd);
        EXPECT_EQ(dialog.GetHandle(), nullptr);
    }
}

TEST(Dialog, ModelessSwitchDialogsStandInTheListForTheirWholeLife)
{
    {
        // The last argument chooses the kind: 1 is modeless, 0 is modal. The inner block makes the
        // destructor run before the list is checked again.
        zkCSwitchDialog modeless(MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr, 1);
        EXPECT_EQ(g_app.GetFirstModelessDialog(), &modeless);
        ASSERT_TRUE(modeless.Create());
        EXPECT_NE(modeless.GetHandle(), nullptr) << "Create returns at once with a window";
        modeless.Destroy();
        EXPECT_EQ(modeless.GetHandle(), nullptr);
        EXPECT_EQ(g_app.GetFirstModelessDialog(), &modeless) << "still listed until destruction";
    }
    EXPECT_EQ(g_app.GetFirstModelessDialog(), nullptr);

    zkCSwitchDialog modal(MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr, 0);
    EXPECT_EQ(g_app.GetFirstModelessDialog(), nullptr) << "a modal dialog is never listed";
}

TEST(Dialog, SelfOwnedModelessDialogsDeleteThemselves)
{
    // Static because a member of a local struct cannot use an automatic variable of the enclosing
    // function.
    static int deleted = 0;
    struct Owned : zkCModelessDialog {
        Owned() : zkCModelessDialog(MAKEINTRESOURCEA(IDD_TEST_PLAIN), nullptr) { }
        ~Owned() override { ++deleted; }
    };
    // It must live on the heap, since Destroy deletes it. Afterwards the pointer dangles, so only
    // the counter and the list are looked at.
    auto* dialog = zkWindowNew<Owned>();
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(g_app.GetFirstModelessDialog(), dialog);
    dialog->Destroy();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(g_app.GetFirstModelessDialog(), nullptr);
}

TEST(Dialog, ADialogsOwnResultEndsTheModalRun)
{
    struct Chooser : ScriptedDialog {
        Chooser() : ScriptedDialog(MAKEINTRESOURCEA(IDD_TEST_CONTROLS), nullptr, 0) { }
        int OnInitDialog() override
        {
            PostMessageA(m_hwnd, WM_USER + 8, 0, 0);
            return 0;
        }
        int OnMessage(zkCMessage* msg) override
        {
            if (msg->message == WM_USER + 8) {
                // The result is set before Destroy, so it is in place when the modal run ends.
                SetResult(5);
                Destroy();
                return 1;
            }
            return 0;
        }
    };
    Chooser dialog;
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.GetResult(), 5);
    EXPECT_FALSE(dialog.IsSaved());
}
