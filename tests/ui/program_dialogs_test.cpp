// The dialogs around a game: the phase-start notice and its setting, the information-window
// toggles with their Show values, the game file selection with its pages, its preview and a
// damaged save, and the save dialog's filter.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ini.h"
#include "framework/window.h"
#include "game/game.h"
#include "game/settings.h"
#include "rules/game_thread.h"
#include "tests/framework/pixels.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_process.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/file_preview.h"
#include "ui/main_window.h"
#include "ui/new_game_dialog.h"
#include "ui/phase_start_dialog.h"
#include "ui/save_as_dialog.h"
#include "ui/tutorial_dialog.h"
#include "campaign/arm_change_dialog.h"
#include "campaign/campaign_file.h"
#include "framework/game_widgets.h"
#include "campaign/briefing_dialog.h"
#include "campaign/debriefing_dialog.h"
#include "data/data_path.h"
#include "data/weapon.h"
#include "ui/window_toggles.h"
#include "tests/ui/stand_in_window.h"

namespace {

/// Runs @p step on this thread every 30 ms while a modal dialog runs.
std::function<void()> g_step;

// SetTimer without a window makes the message loop of this thread call this function, and a modal
// dialog runs such a loop. The test's step therefore runs inside DoModal or Run, on the same
// thread, and may read and change the test's locals without locking.
void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer does not take back a WM_TIMER message already in the queue, so a late tick can
    // arrive after the Stepper is gone and find the step empty. Calling an empty std::function
    // would throw.
    if (g_step) {
        // A step that enters another message loop can be called again before it returns. Steps
        // that count therefore advance their counter before they send a message.
        g_step();
    }
}

// Sets the timer and its step for the length of a scope. There is one global step, so only one
// Stepper may live at a time: a second would replace the first one's step and clear it on leaving.
// Declare it after the variables its step captures by reference and before the call that runs the
// dialog.
class Stepper {
public:
    explicit Stepper(std::function<void()> step)
    {
        // The step is in place before the timer starts, so the first tick already finds it.
        g_step = std::move(step);
        // With a null window SetTimer ignores the id passed in and returns a new one, which
        // KillTimer needs later.
        m_timer = SetTimer(nullptr, 0, 30, &Step);
    }
    ~Stepper()
    {
        KillTimer(nullptr, m_timer);
        g_step = nullptr;
    }

private:
    UINT_PTR m_timer;
};

// Called for each top-level window of the thread until it returns FALSE, which ends the search at
// the first match. "#32770" is the class Windows gives its dialog boxes. A longer class name is
// cut to 15 characters and still cannot equal it.
BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM param)
{
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    // A dialog that exists but is not shown yet is passed over, so a step waits for a later tick
    // instead of acting on a half-built dialog.
    if (std::string(name) == "#32770" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

/// The visible dialog of this thread, or null.
HWND OpenDialog()
{
    // Stays null when the enumeration runs to its end without a match, which the steps take as
    // "not open yet".
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &MatchDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ShotPath(const char* name)
{
    // The folder name is joined on directly, so ProgramFolder() has to end with a backslash.
    const std::string folder = wgtest::ProgramFolder() + "shots\\";
    // Fails when the folder already exists; the result is ignored, so every shot can ask for it
    // again.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name + ".bmp";
}

using ProgramDialogsDesktop = wgtest::GameTest;

// Each row opens the real notice with its setting on, clicks the check box as often as the row
// says, presses OK and reads the setting back. One click must leave it off; two clicks or none
// must leave it on.
TEST_F(ProgramDialogsDesktop, ThePhaseNoticeExplainsItsPhaseAndTurnsItselfOff)
{
    EXPECT_STREQ(PhaseNoticeCaption(PHASE_SUPPLY), "補給フェイズ");
    // EXPECT_STREQ tells a null pointer from an empty string, so a phase without a notice has to
    // give "" and not null.
    EXPECT_STREQ(PhaseNoticeCaption(PHASE_START), "");
    EXPECT_NE(std::string(PhaseNoticeBody(PHASE_PRODUCTION)).find("【生産フェイズ】"), std::string::npos);

    struct Row {
        int clicks;
        bool shownAfter;
    };
    // Checking and unchecking again before OK leaves the notice on.
    for (const Row& row : {Row{1, false}, Row{2, true}, Row{0, true}}) {
        // Written anew for each row, because the row before may have turned the notice off.
        zkCIniEntry(kEnvironmentSection, "FaseAction").WriteBool(true);
        std::string caption;
        int clicked = 0;
        bool shot = false;
        Stepper stepper([&] {
            HWND dialog = OpenDialog();
            if (dialog == nullptr) {
                return;
            }
            // Taken before the first click of the one-click row, so the picture shows the notice
            // as it opens. The flag keeps a successful shot from being taken again on the next
            // tick.
            if (!shot && row.clicks == 1) {
                shot = wgtest::SaveWindowShot(dialog, ShotPath("program_phase_notice"));
            }
            char text[64] = {};
            GetWindowTextA(dialog, text, sizeof text);
            caption = text;
            // One click for each tick, and OK on the tick after the last click. With two clicks
            // the third tick presses OK; with none the first tick does.
            if (clicked < row.clicks) {
                ++clicked;
                SendDlgItemMessageA(dialog, KVWCPhaseStartDialog::kCheckId, BM_CLICK, 0, 0);
                return;
            }
            // Posted, not sent, so this step returns before the dialog handles its OK and ends.
            PostMessageA(dialog, WM_COMMAND, KVWCPhaseStartDialog::kOkId, 0);
        });
        KVWCPhaseStartDialog dialog(nullptr, PHASE_ACTION);
        ASSERT_TRUE(dialog.DoModal());
        EXPECT_EQ(caption, "行動フェイズ");
        // The default is true, so a missing value would read as "on". The one-click row passes
        // only if false was really written.
        EXPECT_EQ(zkCIniEntry(kEnvironmentSection, "FaseAction").ReadBool(true), row.shownAfter)
            << row.clicks;
    }
}

// ---- Information-window toggles ------------------------------------------------------------

using wgtest::MakeStandIn;

// Reads the remembered Show values and takes the window factory back after each test. The factory
// is shared by the whole program, so one left behind would give windows to a later test that
// expects none.
class WindowTogglesTest : public wgtest::GameTest {
protected:
    void TearDown() override
    {
        SetInfoWindowFactory(nullptr);
        wgtest::GameTest::TearDown();
    }
    // The default of -1 tells a value never written from a remembered 0 for closed.
    static int Show(const char* key) { return zkCIniEntry(kEnvironmentSection, key).ReadInt(-1); }
};

TEST_F(WindowTogglesTest, ShowAndHideRememberTheWindowInItsShowValue)
{
    SetInfoWindowFactory(&MakeStandIn);
    KVWCWindowToggles toggles(nullptr);
    EXPECT_TRUE(toggles.Show(INFO_TROOP_LIST));
    EXPECT_EQ(Show("ShowTroopList"), 1);
    // The list holds the command of each open window, so with the troop list alone open it has
    // exactly that one entry.
    EXPECT_EQ(toggles.OpenCommands(), std::vector<UINT>{InfoWindowEntry(INFO_TROOP_LIST).command});
    // The window is open at this point, so Toggle takes the hiding path and writes 0 over the 1
    // that Show left.
    toggles.Toggle(INFO_TROOP_LIST);
    EXPECT_FALSE(toggles.IsOpen(INFO_TROOP_LIST));
    EXPECT_EQ(Show("ShowTroopList"), 0) << "not reopened on the next resume";

    // The show and hide requests of the table reach the same toggles.
    EXPECT_TRUE(toggles.HandleRequest(InfoWindowEntry(INFO_COUNTRY).showRequest));
    EXPECT_TRUE(toggles.IsOpen(INFO_COUNTRY));
    // A window closed by itself is closed for the toggles too.
    DestroyWindow(toggles.Get(INFO_COUNTRY)->GetHandle());
    EXPECT_FALSE(toggles.IsOpen(INFO_COUNTRY));
    // A message that belongs to no entry of the table is answered with false, so a caller can tell
    // that it was not handled.
    EXPECT_FALSE(toggles.HandleRequest(WM_USER + 3));
}

TEST_F(WindowTogglesTest, ResumingReopensTheWindowsRememberedOpen)
{
    SetInfoWindowFactory(&MakeStandIn);
    // WriteBool stores a form that ReadInt reads back as 1 for true, which is how Show() can check
    // it below.
    zkCIniEntry(kEnvironmentSection, "ShowSenkaInfo").WriteBool(true);
    zkCIniEntry(kEnvironmentSection, "ShowHistory").WriteBool(true); // not a key of the table
    KVWCWindowToggles toggles(nullptr);
    toggles.ReopenSaved();
    EXPECT_TRUE(toggles.IsOpen(INFO_TOOL)) << "the tool window opens without a ShowTool value";
    EXPECT_TRUE(toggles.IsOpen(INFO_SENKA));
    // The history's own key is ShowActionHistory, as the next test reads it, so the value written
    // under ShowHistory opens nothing.
    EXPECT_FALSE(toggles.IsOpen(INFO_HISTORY));
    EXPECT_FALSE(toggles.IsOpen(INFO_TROOP_LIST));
    // Leaving the game closes its windows but keeps what they remember.
    toggles.CloseGameWindows();
    EXPECT_FALSE(toggles.IsOpen(INFO_SENKA));
    // Unlike Hide and Toggle, which write 0, CloseGameWindows leaves the value at 1. That is what
    // lets the next ReopenSaved bring the window back.
    EXPECT_EQ(Show("ShowSenkaInfo"), 1);
}

TEST_F(WindowTogglesTest, AWindowTheProgramDoesNotHaveIsNeverOpenAndRemembersNothing)
{
    // No factory is set in this test, so the toggles cannot make any window. Show must report
    // that, and the other calls must do nothing without a window to work on.
    KVWCWindowToggles toggles(nullptr);
    EXPECT_FALSE(toggles.Show(INFO_HISTORY));
    toggles.Toggle(INFO_HISTORY);
    toggles.Hide(INFO_HISTORY);
    EXPECT_FALSE(toggles.IsOpen(INFO_HISTORY));
    // Still -1 after Show, Toggle and Hide: a window that could not be made leaves no value at
    // all, not even a 0.
    EXPECT_EQ(Show("ShowActionHistory"), -1);
    toggles.ReopenSaved();
    // Even the tool window, which ReopenSaved opens without a remembered value, stays away when
    // there is no factory.
    EXPECT_TRUE(toggles.OpenCommands().empty());
}

TEST_F(WindowTogglesTest, ACompanionOpensBesideItsWindowFlipsAloneAndGoesWithIt)
{
    SetInfoWindowFactory(&MakeStandIn);
    SetCompanionWindowFactory(&MakeStandIn);
    KVWCWindowToggles toggles(nullptr);
    for (int which : {INFO_LAND_LIST, INFO_TROOP_LIST, INFO_HISTORY}) {
        // Adds the window's number to the message of a check that fails inside the loop.
        SCOPED_TRACE(which);
        ASSERT_TRUE(toggles.Show(which));
        zkCWindow* companion = toggles.GetCompanion(which);
        ASSERT_NE(companion, nullptr);
        RECT outer = {};
        // GetWindowRect gives both rectangles in screen coordinates, so the two edges can be
        // compared directly.
        GetWindowRect(toggles.Get(which)->GetHandle(), &outer);
        RECT beside = {};
        GetWindowRect(companion->GetHandle(), &beside);
        EXPECT_EQ(beside.left, outer.right) << "at the window's right edge";
        // The handle is kept because the companion must be gone after Hide. IsWindow can still be
        // asked about a dead handle, while the object pointer must not be used any more.
        const HWND handle = companion->GetHandle();
        // The history's kinds of event and the terrain list's columns wait hidden for the
        // first flip.
        const bool shown = which == INFO_TROOP_LIST;
        // IsWindowVisible returns any nonzero value for true; comparing with FALSE makes a proper
        // bool of it.
        EXPECT_EQ(IsWindowVisible(handle) != FALSE, shown);
        // The first flip must turn the visibility round and the second must bring back the
        // starting state. For the troop list that is shown, hidden, shown; for the other two it is
        // hidden, shown, hidden.
        toggles.FlipCompanion(which);
        EXPECT_EQ(IsWindowVisible(handle) != FALSE, !shown);
        EXPECT_TRUE(toggles.IsOpen(which)) << "its window stays";
        toggles.FlipCompanion(which);
        EXPECT_EQ(IsWindowVisible(handle) != FALSE, shown);
        toggles.Hide(which);
        EXPECT_FALSE(IsWindow(handle)) << "closed with its window";
        EXPECT_EQ(toggles.GetCompanion(which), nullptr);
    }
    // The other windows have none.
    ASSERT_TRUE(toggles.Show(INFO_COUNTRY));
    EXPECT_EQ(toggles.GetCompanion(INFO_COUNTRY), nullptr);
    toggles.CloseGameWindows();
    // The fixture's TearDown resets only the factory of the main windows, so the companions'
    // factory is taken back here.
    SetCompanionWindowFactory(nullptr);
}

namespace {

std::vector<std::pair<int, int>> g_detailsMade; ///< weapon id and slot of each window made

// Notes each request before making the window. The length of the list therefore tells a new window
// from one that was only brought to the front.
zkCWindow* MakeDetailWindow(zkCWindow* owner, int weaponId, int slot)
{
    g_detailsMade.emplace_back(weaponId, slot);
    return MakeStandIn(0, owner);
}

// Keeps the order of Entries(), so comparing the result checks the order of the list as well as
// its slots.
std::vector<std::pair<int, int>> OpenDetails(KVWCWeaponDetails& details)
{
    std::vector<std::pair<int, int>> open;
    for (const KVWCWeaponDetails::Entry& entry : details.Entries()) {
        open.emplace_back(entry.weaponId, entry.slot);
    }
    return open;
}

} // namespace

// Walks two slots through filling, refusal, freeing and reuse. The expected lists are pairs of
// weapon id and slot in the order the windows were opened, which is not always the order of the
// slots.
TEST_F(WindowTogglesTest, AtMostTwoWeaponDetailWindowsEachInTheLowestFreeSlot)
{
    using Open = std::vector<std::pair<int, int>>;
    SetWeaponDetailFactory(&MakeDetailWindow);
    // The list is global and outlives a test, so it is emptied before the counting starts.
    g_detailsMade.clear();
    // Collects the message boxes and answers them with IDOK, so the refusal of the third window
    // can be read as data.
    wgtest::MessageBoxRecorder boxes(IDOK);
    KVWCWeaponDetails details(nullptr);
    EXPECT_TRUE(details.Open(7));
    EXPECT_TRUE(details.Open(9));
    EXPECT_EQ(OpenDetails(details), (Open{{7, 0}, {9, 1}}));
    // A weapon already shown comes to the front; nothing new is made.
    EXPECT_TRUE(details.Open(7));
    // Two windows were made for three calls of Open: the second call for weapon 7 still returns
    // true but makes nothing.
    EXPECT_EQ(g_detailsMade.size(), 2u);
    EXPECT_TRUE(boxes.Boxes().empty());
    // A third is refused.
    EXPECT_FALSE(details.Open(11));
    // ASSERT, because the lines below read the first box and need it to exist.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "これ以上兵器詳細ウィンドウを開くことはできません。");
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    // Closing slot 0 keeps the other; the next window takes the freed slot.
    details.Close(0);
    EXPECT_EQ(OpenDetails(details), (Open{{9, 1}}));
    EXPECT_TRUE(details.Open(11));
    // Weapon 11 takes slot 0, the lowest free one, yet stands behind weapon 9, because the list
    // follows the order of opening.
    EXPECT_EQ(OpenDetails(details), (Open{{9, 1}, {11, 0}}));
    // A window that closed itself frees its slot too.
    DestroyWindow(details.Entries()[0].handle);
    // The window destroyed was that of weapon 9, the first entry. Nobody called Close for it, so
    // the list has to leave out windows that no longer exist.
    EXPECT_EQ(OpenDetails(details), (Open{{11, 0}}));
    details.CloseAll();
    EXPECT_TRUE(details.Entries().empty());
    // The fixture's TearDown does not reset this factory either.
    SetWeaponDetailFactory(nullptr);
}

// ---- Game file selection and the save dialog --------------------------------------------------

TEST(FileSelection, PagesOf14)
{
    // Each row holds a number of files and the pages expected. No files still make one page, 14
    // fill it, and the 15th starts a second; 28 fill two and the 29th starts a third.
    const int rows[][2] = {{0, 1}, {1, 1}, {14, 1}, {15, 2}, {28, 2}, {29, 3}};
    for (const auto& row : rows) {
        EXPECT_EQ(FilePageCount(row[0]), row[1]) << row[0];
    }
}

// Resuming and starting have patterns of their own for each category, and category 3, with its
// subfolder, is checked only for a new game.
TEST_F(ProgramDialogsDesktop, PatternsByModeAndCategory)
{
    struct Row {
        bool resume;
        int category;
        const char* pattern;
    };
    const Row rows[] = {
        {true, 0, "*.g7n"}, {true, 1, "*.g7s"}, {true, 2, "*.g7c"},
        {false, 0, "*.n7m"}, {false, 1, "*.n7s"}, {false, 2, "*.n7c"}, {false, 3, "Kmap\\*.n7s"},
    };
    for (const Row& row : rows) {
        // The dialog is only constructed, not run: its pattern must already follow from the mode
        // and the category handed over.
        KVWCNewGameDialog dialog(nullptr, false, row.resume, false, row.category);
        EXPECT_EQ(dialog.Pattern(), row.pattern) << row.resume << row.category;
    }
}

/// The rectangle of control @p id in the client coordinates of @p dialog.
RECT ControlRect(HWND dialog, int id)
{
    RECT rect = {};
    // Gives screen coordinates, which depend on where the dialog stands.
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // A null source window means the screen. A RECT is laid out as two POINTs, so both corners are
    // converted in one call.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The same category is opened once to start and once to resume. The measurements are taken while
// the dialog is up and checked after Run, when its window is no longer needed.
TEST_F(ProgramDialogsDesktop, TheClassicButtonHasARowOfItsOwnAboveTheFiles)
{
    struct Row {
        bool resume;
        bool classicShown;
        int clientHeight;
    };
    // With the classic button the client area is 520 high, 32 more than the 488 without it.
    const Row rows[] = {{false, true, 488 + 32}, {true, false, 488}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.resume);
        KVWCNewGameDialog dialog(nullptr, false, row.resume, false, 1);
        RECT classic = {};
        RECT firstRow = {};
        RECT client = {};
        bool classicVisible = false;
        Stepper stepper([&] {
            HWND hwnd = dialog.GetHandle();
            // The timer may tick while the dialog is still being built; measuring waits until it
            // is shown.
            if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
                return;
            }
            classic = ControlRect(hwnd, KVWCNewGameDialog::kClassicId);
            classicVisible = IsWindowVisible(GetDlgItem(hwnd, KVWCNewGameDialog::kClassicId)) != FALSE;
            firstRow = ControlRect(hwnd, KVWCNewGameDialog::kFirstRowId);
            GetClientRect(hwnd, &client);
            // Cancels in the same tick that measured, which lets Run return.
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kCancelId, BN_CLICKED), 0);
        });
        dialog.Run();
        EXPECT_EQ(classicVisible, row.classicShown);
        if (row.classicShown) {
            EXPECT_EQ(classic.left, 8);
            EXPECT_EQ(classic.top, 38);
            EXPECT_LE(classic.bottom, firstRow.top) << "the first row lies below the classic button";
        }
        // A client rectangle starts at 0, so its bottom is its height.
        EXPECT_EQ(client.bottom, row.clientHeight);
    }
}

TEST(SaveDialog, FilterAndPreviewedKinds)
{
    // Windows expects a file filter as pairs of label and pattern, each ended by a null character,
    // with one more null at the end. The characters are appended one by one because a literal with
    // nulls inside would be cut at the first when turned into a std::string.
    const std::string normal = std::string("ヴァルメリア2007(*.v7s)") + '\0' + "*.v7s" + '\0' + '\0';
    // Comparing std::string takes the length into account, so the nulls inside and at the end are
    // checked too.
    EXPECT_EQ(SaveDialogFilter("v7s", false), normal);
    const std::string simple = "ヴァルメリア2007ｼﾝﾌﾟﾙﾓｰﾄﾞ(*.g7x)";
    // Only the label at the front is compared for the simple mode.
    EXPECT_EQ(SaveDialogFilter("g7x", true).substr(0, simple.size()), simple);
    // The folder in front and the capital letters of the extension must make no difference.
    EXPECT_TRUE(IsPreviewExtension("save\\a.V7S", false));
    EXPECT_TRUE(IsPreviewExtension("a.n7m", false));
    EXPECT_FALSE(IsPreviewExtension("a.txt", false));
    EXPECT_FALSE(IsPreviewExtension("a.n7m", true)) << "simple mode previews its own kinds";
    EXPECT_TRUE(IsPreviewExtension("a.n7x", true));
}

// Fills a folder with a good save, its copies and one cut short, then drives the selection one
// step per tick: look at the first page, choose the damaged file and try to accept it, choose the
// good file and accept that.
TEST_F(ProgramDialogsDesktop, ADamagedSaveIsListedAsUnreadableAndCannotBeResumed)
{
    wgtest::TempDir dir;
    SetCamp(0, PARTICIPATION_PERSON);
    SetCamp(1, PARTICIPATION_COMPUTER);
    Game().GetProgress().turn = 3;
    const std::string good = dir.File("good.g7s");
    ASSERT_TRUE(Game().SaveGame(good.c_str(), 0, 0));
    std::string bytes = wgtest::ReadFileBytes(good);
    // Cut short after its magic: the blocks do not read.
    wgtest::WriteFileBytes(dir.File("broken.g7s"), bytes.substr(0, 64));
    // 15 copies with the good and the damaged file make 17, three more than a page holds. The
    // numbers run from 10 to 24, two digits each, so sorting by name keeps them in order.
    for (int i = 0; i < 15; ++i) {
        CopyFileA(good.c_str(), dir.File("more" + std::to_string(10 + i) + ".g7s").c_str(), FALSE);
    }
    // The selection for resuming lists the folder kept in this setting, so it is set before the
    // dialog is made.
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").WriteString(dir.Path().c_str());

    wgtest::MessageBoxRecorder boxes;
    bool brokenRefused = false;
    bool goodShown = false;
    bool pagesSeen = false;
    int step = 0;
    // Resume mode with category 1 lists "*.g7s", the extension all the files above carry.
    KVWCNewGameDialog dialog(nullptr, false, true, false, 1);
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr) {
            return;
        }
        char text[128] = {};
        // One step for each tick; the counter moves on before the messages are sent. Ticks after
        // the third step fall to the default and do nothing.
        switch (step++) {
        case 0:
            // 17 files on two pages, sorted: "broken", "good", "more10" ...
            EXPECT_EQ(dialog.GetFiles().size(), 17u);
            GetWindowTextA(GetDlgItem(hwnd, KVWCNewGameDialog::kFirstRowId), text, sizeof text);
            EXPECT_STREQ(text, "broken.g7s");
            // On the first page there is nothing to go back to, while Next must be enabled because
            // of the three files left over.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kPreviousId)));
            pagesSeen = IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kNextId)) != FALSE;
            // The notification a button sends when it is clicked, sent to the dialog directly;
            // choosing the row makes it read the file for the preview.
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId, BN_CLICKED), 0);
            break;
        case 1:
            GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId, text, sizeof text);
            // Both must hold: the pane says that the file cannot be read, and the accept button is
            // disabled.
            brokenRefused = std::string(text).find("読み込めません") != std::string::npos &&
                            !IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kAcceptId));
            // A disabled button cannot be clicked, but this message reaches the dialog all the
            // same, so its handler has to refuse the damaged file itself. The dialog must stay
            // open for the third step.
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kAcceptId, BN_CLICKED), 0);
            SendMessageA(hwnd, WM_COMMAND,
                         MAKEWPARAM(KVWCNewGameDialog::kFirstRowId + 1, BN_CLICKED), 0);
            break;
        case 2:
            // The controls of the preview pane are numbered from kFirstPaneId, so a control's id
            // is that base plus its number within the pane.
            GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId + KVWCFilePreviewPane::kSizeId,
                            text, sizeof text);
            goodShown = std::string(text) == "サイズ：8x6";
            // This time the chosen file is good, so accepting it ends Run.
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kAcceptId, BN_CLICKED), 0);
            break;
        default:
            break;
        }
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_TRUE(pagesSeen) << "a second page";
    EXPECT_TRUE(brokenRefused) << "the damaged save is shown as unreadable and cannot be resumed";
    EXPECT_TRUE(goodShown);
    ASSERT_TRUE(dialog.IsChosen());
    EXPECT_EQ(dialog.GetChosenPath(), good);
    // The damaged file was chosen and then also sent for accepting, and still only one message may
    // come.
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the damaged file is reported once";
    char folder[MAX_PATH] = {};
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").ReadString("", folder, sizeof folder);
    // Resuming leaves the remembered folder exactly as it was written above.
    EXPECT_EQ(std::string(folder), dir.Path());
}

// The first tick chooses the first row; the second reads the caption and the map's name from the
// preview and cancels. The list of files is checked after Run, since the dialog object still holds
// it.
TEST_F(ProgramDialogsDesktop, TheNewGameModeListsTheMapsByTheirNames)
{
    // The scenario category of the sample maps' folder.
    std::string rowText;
    std::string paneName;
    int step = 0;
    KVWCNewGameDialog dialog(nullptr, false, false, false, 1);
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr) {
            return;
        }
        // Returning here leaves the reading to the next tick.
        if (step++ == 0) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId, BN_CLICKED), 0);
            return;
        }
        char text[128] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        EXPECT_STREQ(text, "新規ゲーム");
        GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId, text, sizeof text);
        paneName = text;
        wgtest::SaveWindowShot(hwnd, ShotPath("program_new_game"));
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kCancelId, BN_CLICKED), 0);
    });
    // Run returns true although the dialog was cancelled; whether a file was chosen is told by
    // IsChosen alone.
    ASSERT_TRUE(dialog.Run());
    EXPECT_FALSE(dialog.IsChosen()) << "cancelled";
    // The sample scenarios, sorted.
    const std::vector<std::string>& files = dialog.GetFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), "fourseas.n7s"), files.end());
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    // A search backwards from position 0 can match only there, so this asks whether the text
    // begins with the label.
    EXPECT_EQ(paneName.rfind("マップ名：", 0), 0u);
    EXPECT_GT(paneName.size(), std::string("マップ名：").size()) << "the scenario's map is named";
}

/// The bytes of @p bitmap as the screen holds them.
static std::vector<uint8_t> PictureBytes(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    // bmWidthBytes is the length of a stored row including its padding, so the product covers the
    // whole picture.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    // The bits come in the bitmap's own format, so only pictures of the same format and size can
    // be compared by their bytes.
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    return bytes;
}

// For each category the step looks up the sample file's row and compares its picture with a label
// drawn here from the expected name, colour and shade. It then chooses the row and reads the
// preview. The map picture may need more ticks, so the dialog stays open until it shows or the
// tries run out.
TEST_F(ProgramDialogsDesktop, TheRowsTakeTheirListColourAndShadeFromTheFile)
{
    // The looks the sources give: the campaign 1 on 0 (content/maps/bay.cmp), the scenarios 3 on
    // 1 (fourseas.scn), the plain maps the tool's 2 on 3 (fourseas.map says nothing).
    // Chosen, a row shows its map in the preview (a campaign its first map) and can start.
    struct Row {
        int category;
        const char* file;
        const char* name;
        int colour, shade;
        const char* mapName;
        const char* details;
        const char* shot;
    };
    const Row rows[] = {
        {2, "bay.n7c", "湾岸戦線", 1, 0, "キャンペーン名：湾岸戦線", "キャンペーン総枚数：3枚",
         "program_new_game_campaigns"},
        {1, "fourseas.n7s", "四海の嵐", 3, 1, "マップ名：四海の嵐", "", "program_new_game_scenarios"},
        {0, "fourseas.n7m", "四海戦線", 2, 3, "マップ名：四海戦線", "", "program_new_game_maps"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        bool found = false;
        bool same = false;
        bool startable = false;
        bool pictured = false;
        int looks = 0;
        std::string mapName;
        std::string details;
        KVWCNewGameDialog dialog(nullptr, false, false, false, r.category);
        Stepper stepper([&] {
            HWND hwnd = dialog.GetHandle();
            if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
                return;
            }
            // Only the 14 rows of the first page are searched, and after a find later ticks skip
            // the search, so the row is compared and chosen once.
            for (int i = 0; i < 14 && !found; ++i) {
                HWND row = GetDlgItem(hwnd, KVWCNewGameDialog::kFirstRowId + i);
                char file[64] = {};
                GetWindowTextA(row, file, sizeof file);
                // The control's window object must be a text label; otherwise the cast gives null
                // and the row is passed over.
                auto* label = dynamic_cast<KVWCTextLabel*>(zkCWindow::FromHandle(row));
                // The row's window text is the file name, while its picture shows the name of the
                // map. That is why the search uses the one and the reference label below gets the
                // other.
                if (label == nullptr || std::string(file) != r.file) {
                    continue;
                }
                found = true;
                // A reference label with the button style the rows are drawn in. Equal bytes mean
                // the same text, colour and shade in one comparison.
                KVWCTextLabel expected(&dialog, 9999, 0, 0, BS_OWNERDRAW);
                expected.SetStyle(r.colour, r.shade);
                expected.SetText(r.name);
                expected.Render();
                same = PictureBytes(label->GetPicture().GetHandle()) ==
                       PictureBytes(expected.GetPicture().GetHandle());
                // The reference label's window is a child of the dialog and goes as soon as its
                // picture has been compared.
                DestroyWindow(expected.GetHandle());
                // Here the message carries the row's handle too, as the notification of a real
                // click does.
                SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId + i, BN_CLICKED),
                             reinterpret_cast<LPARAM>(row));
                startable = IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kAcceptId)) != FALSE;
                char text[128] = {};
                GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId, text, sizeof text);
                mapName = text;
                GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId + KVWCFilePreviewPane::kDetailsId,
                                text, sizeof text);
                details = text;
            }
            // If the file was not found there is no picture to wait for: the step goes on to the
            // cancel, and the ASSERT after Run reports it.
            if (found && !pictured) {
                // The map picture of the preview is drawn from the file's hexes: not all black.
                // It is read from the screen, which a busy display shows some ticks later.
                HWND picture = GetDlgItem(hwnd, KVWCNewGameDialog::kFirstPaneId + 1);
                // Makes the picture draw at once, so that the reading below does not depend on a
                // pending paint message.
                RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                RECT box{};
                GetWindowRect(picture, &box);
                HDC screen = GetDC(nullptr);
                const std::vector<uint32_t> pixels = wgtest::ReadPixels(screen, box);
                ReleaseDC(nullptr, screen);
                // The mask drops the top byte, which is no part of the colour: 0xFF000000 still
                // counts as black.
                pictured = std::any_of(pixels.begin(), pixels.end(),
                                       [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
                // A black picture returns and is read again on the next tick. The 1000th look,
                // after some 30 seconds, falls through to the cancel, so the test fails instead of
                // waiting for ever.
                if (!pictured && ++looks < 1000) {
                    return;
                }
            }
            wgtest::SaveWindowShot(hwnd, ShotPath(r.shot));
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kCancelId, BN_CLICKED), 0);
        });
        ASSERT_TRUE(dialog.Run());
        ASSERT_TRUE(found) << "the sample file is listed";
        EXPECT_TRUE(same) << "its row drawn in its file's colour and shade";
        EXPECT_TRUE(startable) << "chosen, it can be started";
        EXPECT_EQ(mapName, r.mapName);
        EXPECT_EQ(details, r.details);
        EXPECT_TRUE(pictured) << "the preview draws its map";
    }
}

TEST_F(ProgramDialogsDesktop, AClickOnACategoryLeavesThePicturesSwitchAlone)
{
    // The categories and the preview's terrain/buildings switch are two radio groups: clicking
    // a category, as a person does, must not clear the switch.
    bool categoryTaken = false;
    bool switchKept = false;
    KVWCNewGameDialog dialog(nullptr, false, false, false, 1);
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        // BM_CLICK makes the button act as under a real click, including the clearing of the other
        // radio buttons in its group. A bare WM_COMMAND would skip that clearing, which is what
        // this test is about.
        SendDlgItemMessageA(hwnd, KVWCNewGameDialog::kCampaignId, BM_CLICK, 0, 0);
        categoryTaken =
            IsDlgButtonChecked(hwnd, KVWCNewGameDialog::kCampaignId) == BST_CHECKED &&
            IsDlgButtonChecked(hwnd, KVWCNewGameDialog::kScenarioId) == BST_UNCHECKED;
        // Read after the click: if the switch belonged to the same group as the categories, it
        // would now be cleared.
        switchKept = IsDlgButtonChecked(hwnd, KVWCNewGameDialog::kFirstPaneId +
                                                  KVWCFilePreviewPane::kImageId) == BST_CHECKED;
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kCancelId, BN_CLICKED), 0);
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_TRUE(categoryTaken);
    EXPECT_TRUE(switchKept) << "ｲﾒｰｼﾞ stays checked";
}

// One tick does it all: it reads the start button before a choice, measures the close button,
// chooses the first tutorial, reads the start button again and closes.
TEST_F(ProgramDialogsDesktop, TheTutorialListOffersTheSampleTutorials)
{
    KVWCTutorialDialog dialog(nullptr, 40, 40);
    ASSERT_EQ(dialog.GetEntries().size(), 5u) << "moving, attacking, producing, supply, transport";
    EXPECT_EQ(dialog.GetEntries()[0].name, "移動の基本");
    bool startDisabled = false;
    bool startEnabledAfterChoice = false;
    // Stays -1 if no tick reached the dialog, which the check at the end would then show.
    int closeTop = -1;
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        startDisabled = !IsWindowEnabled(GetDlgItem(hwnd, KVWCTutorialDialog::kStartId));
        RECT close;
        GetWindowRect(GetDlgItem(hwnd, KVWCTutorialDialog::kCloseId), &close);
        // Turns the screen coordinates into those of the dialog's client area, which do not depend
        // on where it stands.
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&close), 2);
        closeTop = close.top;
        wgtest::SaveWindowShot(hwnd, ShotPath("program_tutorial"));
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCTutorialDialog::kFirstRowId, BN_CLICKED), 0);
        startEnabledAfterChoice = IsWindowEnabled(GetDlgItem(hwnd, KVWCTutorialDialog::kStartId));
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCTutorialDialog::kCloseId, BN_CLICKED), 0);
    });
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_FALSE(dialog.IsChosen());
    EXPECT_TRUE(startDisabled);
    EXPECT_TRUE(startEnabledAfterChoice);
    // 16 + 26 * 5 is 146: a fixed 16 and 26 for each of the five rows. The number follows the
    // count of entries checked at the start of the test.
    EXPECT_EQ(closeTop, 16 + 26 * 5) << "the buttons under the five rows";
}

// Turns one page per tick and notes the kind and index of each, until the button for the next page
// is gone and the start button ends the briefing.
TEST_F(ProgramDialogsDesktop, TheBriefingOfTheSampleScenarioLeadsThroughItsPagesToTheStart)
{
    std::string path;
    BuildDataPath(path, "fourseas.n7s", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    ASSERT_TRUE(Game().HasScenarioInfo());
    // The second argument is 0 for a briefing that leads to the start of the map; the test of the
    // menu passes 1 and gets another first page and result.
    KVWCBriefingDialog briefing(nullptr, 0);
    std::vector<std::pair<int, int>> pages;
    bool startShownOnLast = false;
    Stepper stepper([&] {
        HWND hwnd = briefing.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        const KVWCBriefingNavigator& n = briefing.GetNavigator();
        pages.emplace_back(n.Kind(), n.Index());
        char name[64];
        std::snprintf(name, sizeof name, "program_briefing_%d_%d", n.Kind(), n.Index());
        wgtest::SaveWindowShot(hwnd, ShotPath(name));
        // Button 1001 leads to the next page and is visible as long as there is one. When it is
        // hidden this is the last page, where 1002 starts the map.
        if (IsWindowVisible(GetDlgItem(hwnd, 1001))) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
            return;
        }
        startShownOnLast = IsWindowVisible(GetDlgItem(hwnd, 1002)) != FALSE;
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    });
    EXPECT_EQ(briefing.Run(), 1) << "the start button starts the map";
    // ASSERT, because front() and back() below need pages to be there.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.front(), std::make_pair(0, 0)) << "the news first";
    EXPECT_NE(std::find(pages.begin(), pages.end(), std::make_pair(1, 0)), pages.end());
    EXPECT_EQ(pages.back().first, 2) << "the conditions last";
    EXPECT_TRUE(startShownOnLast);
}

TEST_F(ProgramDialogsDesktop, TheSampleCampaignsBriefingShowsItsPictureAndMapMarks)
{
    std::string path;
    BuildDataPath(path, "bay.n7c", DATA_PATH_MAP);
    ASSERT_EQ(Game().StartCampaign(path.c_str()), 1);
    // Find gives the place of the picture for the pair 0, 0 and GetPicture the picture itself,
    // which must not be null.
    ASSERT_NE(Game().GetBriefingPictures().GetPicture(Game().GetBriefingPictures().Find(0, 0)),
              nullptr)
        << "the first map's news page has its picture";
    KVWCBriefingDialog briefing(nullptr, 0);
    int shots = 0;
    Stepper stepper([&] {
        HWND hwnd = briefing.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        const int kind = briefing.GetNavigator().Kind();
        char name[64];
        std::snprintf(name, sizeof name, "program_briefing_campaign_%d", kind);
        wgtest::SaveWindowShot(hwnd, ShotPath(name));
        ++shots;
        // Here the page kind decides, not the button's visibility: 1001 turns the page until the
        // conditions are shown, then 1002 starts.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(kind == BRIEFING_PAGE_CONDITIONS ? 1002 : 1001,
                                                  BN_CLICKED),
                     0);
    });
    EXPECT_EQ(briefing.Run(), 1);
    EXPECT_GE(shots, 3);
}

// Uses the scenario of the earlier briefing test with the world mode on, where the briefing has a
// further page for choosing a camp. The step goes forward to that page, picks the second camp and
// starts.
TEST_F(ProgramDialogsDesktop, InTheChangeFieldModeTheCampChosenIsJoined)
{
    std::string path;
    BuildDataPath(path, "fourseas.n7s", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    Game().SetWorldMode(true);
    KVWCBriefingDialog briefing(nullptr, 0);
    std::vector<int> kinds;
    Stepper stepper([&] {
        HWND hwnd = briefing.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        const int kind = briefing.GetNavigator().Kind();
        kinds.push_back(kind);
        if (kind != BRIEFING_PAGE_CAMP) {
            SendMessageA(hwnd, WM_COMMAND, IDOK, 0); // Enter leads to the camp choice
            return;
        }
        wgtest::SaveWindowShot(hwnd, ShotPath("program_briefing_camp_choice"));
        // The camp buttons are numbered from 1004, so 1005 is the second. The start follows in the
        // same tick, once the choice has been handled.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1004 + 1, BN_CLICKED), 0); // the second camp
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    });
    EXPECT_EQ(briefing.Run(), 1);
    // Switched off again before the checks, so a failing ASSERT does not leave it on.
    Game().SetWorldMode(false);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), BRIEFING_PAGE_CAMP);
    // The camps are counted from 1 in the progress and from 0 in GetCamp. A stored 0 becomes -1
    // and stops the test before it is used as an index.
    const int user = Game().GetProgress().transferUserCamp - 1;
    ASSERT_GE(user, 0) << "the transfer troops' camp joined";
    EXPECT_EQ(Game().GetProgress().transferSourceCamp, 2) << "beside camp 1";
    EXPECT_EQ(Game().GetCamp(user).participation, PARTICIPATION_PERSON);
}

TEST_F(ProgramDialogsDesktop, TheBriefingFromTheMenuClosesFromItsFirstPage)
{
    std::string path;
    BuildDataPath(path, "fourseas.n7s", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    KVWCBriefingDialog briefing(nullptr, 1);
    int firstKind = -1;
    Stepper stepper([&] {
        HWND hwnd = briefing.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        firstKind = briefing.GetNavigator().Kind();
        // On the first page button 1000 closes the briefing, and Run then returns 0, not the 1 of
        // a started map.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
    });
    EXPECT_EQ(briefing.Run(), 0);
    EXPECT_EQ(firstKind, BRIEFING_PAGE_MISSION) << "no news from the menu";
}

/// A game the person plays, in its fifth turn, with a troop and funds of its own, and the main
/// window showing it.
class RunningGameDesktop : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the camps and the troop below are put into the game it
        // prepares.
        wgtest::GameTest::SetUp();
        SetCamp(0, PARTICIPATION_PERSON).funds = 4321;
        SetCamp(1, PARTICIPATION_COMPUTER);
        PlaceTroop(0, 0, 301, 3, 2); // a tank
        Game().GetProgress().turn = 5;
        // A path of its own, so that ExpectTheGameKept can tell whether another file's path took
        // its place.
        Game().SetSavePath("C:\\saves\\mine.g7s");
        m_window = new KVWCMainWindow;
        // The program knows its main window before Create runs.
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        // Marked as running before the game windows are shown; the window then has to come up
        // without its start screen.
        Game().SetGameInProgress(true);
        m_window->ShowGameWindows();
        ASSERT_EQ(m_window->GetStartScreen(), nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the game is cleared while its window still exists, then the window
        // is destroyed, its object deleted, and the base fixture ends last.
        Game().ClearGame();
        DestroyWindow(m_window->GetHandle());
        delete m_window;
        wgtest::GameTest::TearDown();
    }
    /// The person's game runs again as it was.
    void ExpectTheGameKept()
    {
        // Compares the values SetUp chose. Loading another map or save in between would replace
        // them, so finding them all again shows that the attempt left the game as it was.
        EXPECT_TRUE(Game().IsGameInProgress());
        EXPECT_EQ(Game().GetProgress().turn, 5);
        EXPECT_EQ(Game().GetCamp(0).funds, 4321u);
        EXPECT_TRUE(Game().GetTroop(0, 0).IsUsed());
        EXPECT_EQ(Game().GetTroop(0, 0).column, 3);
        EXPECT_EQ(Game().GetSavePath(), "C:\\saves\\mine.g7s");
        EXPECT_EQ(m_window->GetStartScreen(), nullptr) << "no start screen over the game";
        char title[256] = {};
        GetWindowTextA(m_window->GetHandle(), title, sizeof title);
        // The bare program name is the title without a game, so anything else is accepted here.
        EXPECT_NE(std::string(title), "ヴァルメリア2007");
    }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(RunningGameDesktop, ADamagedSaveChosenFromAGameChangesNothing)
{
    wgtest::TempDir dir;
    // The only file in the folder, so it stands in the first row of the selection.
    const std::string good = dir.File("a.g7s");
    ASSERT_TRUE(Game().SaveGame(good.c_str(), 0, 0));
    // Whole enough for the list's preview, cut before the end: only loading it fails.
    const std::string bytes = wgtest::ReadFileBytes(good);
    wgtest::WriteFileBytes(good, bytes.substr(0, bytes.size() - 40));
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").WriteString(dir.Path().c_str());

    wgtest::MessageBoxRecorder boxes;
    int steps = 0;
    Stepper stepper([&] {
        HWND dialog = OpenDialog();
        if (dialog == nullptr) {
            return;
        }
        // The first three ticks that see a dialog try to choose and accept the save; from the
        // fourth on they cancel. ResumeGame can thus return even when the selection stays up or
        // opens again after the failure.
        if (++steps > 3) {
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); // the save could not be chosen
            return;
        }
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId, BN_CLICKED), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kAcceptId, BN_CLICKED), 0);
    });
    EXPECT_FALSE(m_window->ResumeGame(-1, -1, false));
    EXPECT_FALSE(boxes.Boxes().empty()) << "the damaged save is reported";
    ExpectTheGameKept();
}

TEST_F(RunningGameDesktop, GoingBackFromTheBriefingOfAnotherMapKeepsTheGame)
{
    std::string path;
    BuildDataPath(path, "fourseas.n7s", DATA_PATH_MAP);
    bool briefed = false;
    Stepper stepper([&] {
        // Any visible dialog of this thread will do: the main window makes the briefing itself, so
        // the test has no object to ask.
        if (HWND dialog = OpenDialog()) {
            briefed = true;
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); // 戻る
        }
    });
    // Going back gives 0. By then the other map has been read, so the running game has to be put
    // back in full.
    EXPECT_EQ(m_window->StartGameFromFile(path.c_str(), 1), 0);
    EXPECT_TRUE(briefed) << "the other map was read and shown";
    ExpectTheGameKept();
}

TEST_F(RunningGameDesktop, TheBriefingOfTheNextGameStaysOpenAfterAGameWasLeft)
{
    // A game that ended or was cleared leaves its abandonment behind; the next map's briefing
    // watches for the game going away and closed itself at once, so nothing could be started.
    Game().ClearGame();
    // Makes sure that the state this test is about is really there before the next map is opened.
    ASSERT_TRUE(Game().IsAbandoned());
    std::string path;
    BuildDataPath(path, "training.n7m", DATA_PATH_MAP);
    int ticksOpen = 0;
    Stepper stepper([&] {
        if (HWND dialog = OpenDialog()) {
            // Long past the briefing's first look at the game (every 200 ms).
            if (++ticksOpen == 20) {
                // Sent once, on the 20th tick: 20 times 30 ms is about 600 ms, time for some three
                // looks of the briefing.
                SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); // 戻る
            }
        }
    });
    EXPECT_EQ(m_window->StartGameFromFile(path.c_str(), 1), 0);
    // A briefing that closed itself early would leave the count below 20.
    EXPECT_EQ(ticksOpen, 20) << "the briefing stayed open until the person went back";
}

TEST_F(RunningGameDesktop, AMapThatDoesNotReadKeepsTheGame)
{
    wgtest::TempDir dir;
    const std::string broken = dir.File("broken.n7m");
    // 200 times the same letter, under the extension of a map.
    wgtest::WriteFileBytes(broken, std::string(200, 'x'));
    wgtest::MessageBoxRecorder boxes;
    // No Stepper runs here: reading fails before any briefing opens, and the messages go to the
    // recorder.
    EXPECT_EQ(m_window->StartGameFromFile(broken.c_str(), 1), 0);
    ExpectTheGameKept();
}

TEST_F(ProgramDialogsDesktop, TheClosingTextOfTheSampleCampaignPagesToItsEnd)
{
    std::string path;
    BuildDataPath(path, "bay.n7c", DATA_PATH_MAP);
    ASSERT_EQ(Game().StartCampaign(path.c_str()), 1);
    // Asks for the campaign map with index 1 as the next one; NextCampaignMap then moves on to it.
    Game().nextMapRequest.index = 1;
    ASSERT_EQ(Game().NextCampaignMap(), 1);
    KVWCDebriefingDialog dialog(nullptr);
    std::vector<int> pages;
    bool okOnLast = false;
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        // Noted once for each tick, and each tick turns one page, so the length of the list can be
        // compared with the page count.
        pages.push_back(dialog.GetPage());
        char name[64];
        std::snprintf(name, sizeof name, "program_closing_%d", dialog.GetPage());
        wgtest::SaveWindowShot(hwnd, ShotPath(name));
        if (IsWindowVisible(GetDlgItem(hwnd, 1001))) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
            return;
        }
        // OK on the last page; back from the second page on.
        okOnLast = IsWindowVisible(GetDlgItem(hwnd, 1002)) != FALSE &&
                   (IsWindowVisible(GetDlgItem(hwnd, 1000)) != FALSE) == (dialog.GetPage() > 0);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.Run(), 1);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(static_cast<int>(pages.size()), dialog.GetPageCount());
    EXPECT_TRUE(okOnLast);
}

// Finds a weapon that offers a choice, then runs the dialog three times: OK without a change,
// another pack and OK, and the game ending while the dialog is open. Result, selected pack and
// hover flag are checked after each.
TEST_F(ProgramDialogsDesktop, TheArmsChangeChoosesAnotherPackAndClosesWhenTheGameEnds)
{
    std::string path;
    BuildDataPath(path, "training.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    // A weapon of the sample data with a second pack.
    int weaponId = -1;
    int other = -1;
    // Takes the first weapon with a pack besides its default, so the test does not depend on a
    // certain id. Unused ids give null and are passed over; the outer condition ends the search
    // once a weapon is found.
    for (int id = 1; id < 10000 && weaponId < 0; ++id) {
        const KVWCWeapon* w = Game().GetWeapon(id);
        for (int pack = 0; w != nullptr && pack < 4; ++pack) {
            if (pack != w->defaultPack && w->HasPack(pack)) {
                weaponId = id;
                other = pack;
                break;
            }
        }
    }
    ASSERT_GE(weaponId, 0);
    SetCamp(0, PARTICIPATION_PERSON);
    KVWCTroop& troop = AddWeaponTroop(0, 0, weaponId, 2, 2);
    // The troop starts with the default pack, which makes the pack found above a real change.
    troop.pack = Game().GetWeapon(weaponId)->defaultPack;
    const int initial = troop.pack;

    struct Run {
        std::vector<int> presses; ///< button ids; 0 ends the game instead
        int result;
        int selected;
        const char* shot;
    };
    // The button of a pack is 1004 plus its number: for pack 2 it would be 1006. The change gives
    // 1 as the result; OK without a change and the game's end both give 0 and keep the first pack.
    const Run runs[] = {
        {{1001}, 0, initial, "program_arms_change"}, // OK without a change
        {{1004 + other, 1001}, 1, other, nullptr},
        {{0}, 0, initial, nullptr},
    };
    for (const Run& run : runs) {
        // The map's hover panel stays shut while the dialog is open and is as it was after it.
        const uint8_t hoverBefore = &run == &runs[1] ? 0 : 1;
        // The second run starts with 0, which tells a dialog that puts the old value back from one
        // that simply writes 1.
        Game().hoverPanelAllowed = hoverBefore;
        int hoverDuring = -1;
        {
            // Set for each run, since the dialog closes itself when no game is running.
            Game().SetGameInProgress(true);
            KVWCArmChangeDialog dialog(nullptr, 0, 0, -1);
            size_t next = 0;
            Stepper stepper([&] {
                HWND hwnd = dialog.GetHandle();
                // After the last press the ticks have nothing left to do while the dialog ends.
                if (hwnd == nullptr || !IsWindowVisible(hwnd) || next >= run.presses.size()) {
                    return;
                }
                hoverDuring = Game().hoverPanelAllowed;
                if (next == 0 && run.shot != nullptr) {
                    wgtest::SaveWindowShot(hwnd, ShotPath(run.shot));
                }
                const int id = run.presses[next++];
                if (id == 0) {
                    Game().SetGameInProgress(false); // the dialog's watch closes it
                } else {
                    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
                }
            });
            EXPECT_EQ(dialog.Run(), run.result);
            EXPECT_EQ(dialog.GetSelectedPack(), run.selected);
            EXPECT_EQ(dialog.GetInitialPack(), initial);
        }
        // Checked outside the inner block, when the dialog and its timer are gone.
        EXPECT_EQ(hoverDuring, 0) << "no hover panel over the dialog";
        EXPECT_EQ(Game().hoverPanelAllowed, hoverBefore) << "the hover flag is put back";
    }
    Game().hoverPanelAllowed = 1;
    Game().SetGameInProgress(false);
}

// Opens each file dialog over the main window, notes its place on the screen and cancels it.
TEST_F(ProgramDialogsDesktop, TheFileDialogsOpenOnTheMainWindow)
{
    wgtest::TempDir dir;
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").WriteString(dir.Path().c_str());
    auto* window = new KVWCMainWindow;
    g_app.SetMainWindow(window);
    ASSERT_EQ(window->Create(), 1);
    HWND main = window->GetHandle();
    POINT clientOrigin = {0, 0};
    ClientToScreen(main, &clientOrigin);
    RECT frame = {};
    ::GetClientRect(main, &frame);
    // Brings the client rectangle to screen coordinates, the same as those of the dialogs measured
    // below.
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&frame), 2);
    RECT seen = {};
    // Runs the given call with a Stepper that measures and cancels whatever dialog appears. The
    // rectangle is emptied first, so a dialog that never opened cannot pass with the place of the
    // one before.
    auto openAndClose = [&](const std::function<void()>& open) {
        seen = {};
        Stepper stepper([&] {
            if (HWND dialog = OpenDialog()) {
                GetWindowRect(dialog, &seen);
                // Posted, so the step is over before the dialog closes.
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        open();
    };
    // The game file selection, to resume or start: at the main window's client origin.
    for (bool resume : {true, false}) {
        openAndClose([&] { resume ? window->ResumeGame(-1, -1, false) : window->NewGame(); });
        EXPECT_EQ(seen.left, clientOrigin.x) << (resume ? "resume" : "new game");
        EXPECT_EQ(seen.top, clientOrigin.y) << (resume ? "resume" : "new game");
    }
    // The save dialog says nothing of its place: centred on the main window's client area.
    std::string path;
    std::string name;
    openAndClose([&] { SaveGameAsDialog(window, dir.Path(), "a", false, path, name); });
    // An empty rectangle means that no dialog was seen, and its centre would say nothing.
    ASSERT_GT(seen.right, seen.left) << "the save dialog opened";
    // Halving whole numbers drops a remainder, so the two centres may differ by one pixel.
    EXPECT_NEAR((seen.left + seen.right) / 2, (frame.left + frame.right) / 2, 1);
    EXPECT_NEAR((seen.top + seen.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
    DestroyWindow(main);
    delete window;
}

} // namespace
