// The application's message loop: accelerators first, then the modeless dialogs, then
// translation and dispatch.
#include "framework/app.h"

#include <gtest/gtest.h>

#include "framework/dialog.h"
#include "tests/framework/test_resources.h"
#include "tests/framework/window_fixtures.h"

using wgtest::RecordingWindow;

namespace {

class ModelessControls : public zkCModelessDialog {
public:
    ModelessControls() : zkCModelessDialog(MAKEINTRESOURCEA(IDD_TEST_CONTROLS), nullptr) { }
};

/// Records the keys that reach a control.
class KeyRecorder : public zkCWindow {
public:
    // Attaches to a control that already exists, so OnMessage sees what reaches it. The test
    // detaches it again before the dialog goes.
    explicit KeyRecorder(HWND control) : zkCWindow(nullptr, nullptr, 0) { Attach(control, false); }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WM_KEYDOWN) {
            keys.push_back(static_cast<int>(msg->wParam));
        }
        if (msg->message == WM_GETDLGCODE) {
            askedForDialogCode = true;
        }
        return 0;
    }
    std::vector<int> keys;
    bool askedForDialogCode = false; ///< dialog keyboard handling asks before it acts
};

// Counts destructor runs in a variable of the test, which must outlive the object because only a
// reference is kept.
struct DeletionCounter : zkCMainObject {
    explicit DeletionCounter(int& count) : m_count(count) { }
    ~DeletionCounter() override { ++m_count; }
    int& m_count;
};

class MessageLoop : public testing::Test {
protected:
    // g_app outlives each test while the main window is a local of the test body. Clearing the
    // pointer here also covers a test that an ASSERT ends early.
    void TearDown() override { g_app.SetMainWindow(nullptr); }
};

} // namespace

TEST_F(MessageLoop, AcceleratorsComeBeforeDialogsAndDialogsBeforeDispatch)
{
    RecordingWindow main;
    ASSERT_TRUE(main.Create());
    g_app.SetMainWindow(&main);
    ASSERT_TRUE(g_app.LoadAccelerators(MAKEINTRESOURCEA(IDR_TEST_ACCELERATORS)));

    ModelessControls dialog;
    ASSERT_TRUE(dialog.Create());
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    HWND edit = GetDlgItem(dialog.GetHandle(), IDC_TEST_EDIT);
    KeyRecorder editKeys(edit);

    RecordingWindow plain("WG_TEST_PLAIN");
    ASSERT_TRUE(plain.Create());

    int deleted = 0;
    // The loop deletes this object when it ends, so the test must not delete it as well.
    g_app.SetMainObject(new DeletionCounter(deleted));

    // Everything is posted before the loop starts, so one thread can both supply the input and run
    // the loop. The 1 is the repeat count in lParam.
    PostMessageA(edit, WM_KEYDOWN, VK_F1, 1);  // an accelerator: the edit must not see it
    PostMessageA(edit, WM_KEYDOWN, VK_TAB, 1); // dialog navigation: focus moves on
    // Bits 16 to 23 of lParam carry the scan code, filled in here as for a real key press, so that
    // translation to WM_CHAR has a complete message to work on.
    const LPARAM keyA = 1 | (static_cast<LPARAM>(MapVirtualKeyA('A', 0)) << 16);
    PostMessageA(plain.GetHandle(), WM_KEYDOWN, 'A', keyA); // dispatched and translated
    PostQuitMessage(7); // ends the loop once the queue is empty, as a closing frame does
    g_app.RunMessageLoop();

    EXPECT_EQ(main.commands, std::vector<uint16_t>{ID_TEST_ACCEL_COMMAND});
    // This loop also passes when no key was recorded at all, so the check of askedForDialogCode is
    // needed beside it.
    for (int key : editKeys.keys) {
        EXPECT_NE(key, VK_F1) << "the accelerator reached the dialog";
        EXPECT_NE(key, VK_TAB) << "Tab was dispatched instead of handled by the dialog";
    }
    EXPECT_TRUE(editKeys.askedForDialogCode) << "the dialog's keyboard handling never saw Tab";
    EXPECT_TRUE(plain.Saw(WM_KEYDOWN));
    EXPECT_TRUE(plain.Saw(WM_CHAR)) << "messages outside dialogs are translated";
    EXPECT_EQ(g_app.GetExitCode(), 7);
    EXPECT_EQ(deleted, 1) << "the loop's end deletes the main object";
    EXPECT_EQ(g_app.GetMainObject(), nullptr);

    // Destroying the dialog destroys its edit control too, so the recorder lets go of the handle
    // first.
    editKeys.Detach();
    dialog.Destroy();
    plain.Destroy();
    main.Destroy();
}

// This test sets no main window and loads no table, so F1, an accelerator in the test above, must
// arrive as an ordinary key.
TEST_F(MessageLoop, WithoutAcceleratorsEveryKeyIsDispatched)
{
    RecordingWindow plain("WG_TEST_PLAIN");
    ASSERT_TRUE(plain.Create());
    PostMessageA(plain.GetHandle(), WM_KEYDOWN, VK_F1, 1);
    PostQuitMessage(0);
    g_app.RunMessageLoop();
    EXPECT_TRUE(plain.Saw(WM_KEYDOWN));
    EXPECT_EQ(g_app.GetExitCode(), 0);
    plain.Destroy();
}
