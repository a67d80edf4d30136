// The change-field mode's screens driven as a person uses them: the country page, the initial
// troops, the transfer troops with their deletion, the my-troop list from the menu, and the
// roster kept across a restart.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "campaign/country_select_dialog.h"
#include "campaign/roster_dialogs.h"
#include "campaign/briefing_dialog.h"
#include "campaign/roster_regist_dialog.h"
#include "campaign/roster_registration.h"
#include "campaign/troop_deploy_dialog.h"
#include "data/data_path.h"
#include "data/scenario_catalogue.h"
#include "framework/app.h"
#include "framework/file.h"
#include "game/game.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "tests/ui/dialog_driver.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/start_screen.h"

namespace {

using wgtest::Check;
using wgtest::Click;
using wgtest::Shot;
using wgtest::Wait;

// Delivers a button press as the window's own procedure would see it. The call returns only when
// the handler has finished, so a command that opens a modal dialog has to be given inside
// DriveModal, whose steps then work the dialog.
void Command(HWND window, int id)
{
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

std::string Caption(HWND dialog)
{
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    return text;
}

// Keeps the rosters of each test in a temporary folder with a small weapon list. SetUp opens no
// window, so that a test can first put troops in place and then call Open, as the program finds
// its files before the start screen appears.
class RosterScreensTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Game().SetDataFolder(m_dir.Path());
        // The first number of a line is the country and the rest are its weapons. Country 0
        // therefore starts with four troops and country 1 with two, which are the list counts that
        // the tests expect.
        wgtest::WriteFileBytes(m_dir.File("cweaponlst.dat"),
                               "0,301,320,101,401\r\n1,401,501\r\n");
        // This comes after the change of the data folder, so that neither roster keeps troops read
        // from elsewhere: the transfer roster starts empty and the my-troop list is read from the
        // temporary folder.
        Game().GetWorldTroopRoster().Clear();
        Game().LoadMyTroops();
    }
    void Open()
    {
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_screen = dynamic_cast<KVWCMainMenuWindow*>(m_window->GetStartScreen());
        ASSERT_NE(m_screen, nullptr);
    }
    void TearDown() override
    {
        // A test that never called Open has no window, and one that failed in Create may have an
        // object without a handle. The window is destroyed before its object is deleted, because
        // its last messages still go to that object.
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        wgtest::GameTest::TearDown();
    }
    static int ListCount(HWND dialog)
    {
        return static_cast<int>(
            SendDlgItemMessageA(dialog, KVWCRosterDialog::kListId, LB_GETCOUNT, 0, 0));
    }
    std::string RosterFile() const { return m_dir.File("worldtroop.dat"); }

    wgtest::TempDir m_dir;
    KVWCMainWindow* m_window = nullptr;
    KVWCMainMenuWindow* m_screen = nullptr;
};

// Leads from the start screen through the country page to the initial troops and accepts them.
// Country 1 is picked first and then country 0, so the four rows also show that the last choice
// counts and not the first.
TEST_F(RosterScreensTest, ChoosingACountryStartsTheChangeFieldModeWithItsTroops)
{
    Open();
    HWND screen = m_screen->GetHandle();
    HWND countryPage = nullptr;
    const size_t steps = wgtest::DriveModal([&] { Command(screen, KVWCMainMenuWindow::kChangeFieldModeId); },
        {Check([&](HWND dialog) {
             // The handle is kept so that a later step can wait until a different dialog, the one
             // with the initial troops, is in front.
             countryPage = dialog;
             RECT client;
             GetClientRect(dialog, &client);
             EXPECT_EQ(client.right, 640);
             EXPECT_EQ(client.bottom, 480);
         }),
         Shot("country_select"),
         Click(KVWCCountrySelectDialog::kFirstCountryId + 1), Wait(2), Shot("country_select_2"),
         Click(KVWCCountrySelectDialog::kFirstCountryId), Wait(2),
         Click(KVWCCountrySelectDialog::kConfirmId),
         // The initial troops open over the page: the roster of country 0 minus nothing.
         [&](HWND dialog) { return dialog != countryPage; },
         Check([&](HWND dialog) {
             EXPECT_EQ(Caption(dialog), "初期部隊確認");
             EXPECT_EQ(ListCount(dialog), 4);
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, KVWCMyTroopConfirmDialog::kWeaponId)))
                 << "no row chosen yet";
             // Selecting a row by message does not notify the dialog, unlike a click by the user.
             // The LBN_SELCHANGE that follows is therefore sent by hand; without it the weapon
             // button would stay disabled.
             SendDlgItemMessageA(dialog, KVWCRosterDialog::kListId, LB_SETSEL, TRUE, 0);
             SendMessageA(dialog, WM_COMMAND,
                          MAKEWPARAM(KVWCRosterDialog::kListId, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(GetDlgItem(dialog, KVWCRosterDialog::kListId)));
             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, KVWCMyTroopConfirmDialog::kWeaponId)));
         }),
         Wait(2), Shot("initial_troops"),
         Click(KVWCMyTroopConfirmDialog::kAcceptId)});
    // The number of steps run is compared with the number listed, since a dialog that closed early
    // would skip the remaining checks without a failure of their own.
    EXPECT_EQ(steps, 13u) << "every step ran";
    EXPECT_TRUE(m_screen->IsChangeFieldMode());
    EXPECT_TRUE(Game().IsWorldMode());
    EXPECT_EQ(Game().GetWorldTroopRoster().country, 0);
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), 4);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(screen, KVWCMainMenuWindow::kRegisterId)));
    ASSERT_TRUE(FileExists(RosterFile().c_str())) << "the chosen force is written at once";

    // A restart reads the roster back.
    const uint64_t id = Game().GetWorldTroopRoster().id;
    // The roster in memory is emptied first, so the id and the four troops compared below can only
    // have come from the file.
    Game().GetWorldTroopRoster().Clear();
    Game().GetWorldTroopRoster().Load(RosterFile());
    EXPECT_EQ(Game().GetWorldTroopRoster().id, id);
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), 4);
}

TEST_F(RosterScreensTest, GivingUpTheCountryPageKeepsTheNormalMode)
{
    Open();
    HWND screen = m_screen->GetHandle();
    // Back from the initial troops to the page, then giving up: the roster built goes again.
    wgtest::DriveModal([&] { Command(screen, KVWCMainMenuWindow::kChangeFieldModeId); },
                       {Click(KVWCCountrySelectDialog::kConfirmId), Wait(3),
                        Click(KVWCMyTroopConfirmDialog::kBackId), Wait(3),
                        Click(KVWCCountrySelectDialog::kGiveUpId)});
    // Confirming the country built a roster, but only accepting the troops would have kept it.
    // After giving up, the id is back to 0, no troop is used, the register button is disabled and
    // no file was left.
    EXPECT_FALSE(m_screen->IsChangeFieldMode());
    EXPECT_EQ(Game().GetWorldTroopRoster().id, 0u);
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(screen, KVWCMainMenuWindow::kRegisterId)));
    EXPECT_FALSE(FileExists(RosterFile().c_str()));
}

TEST_F(RosterScreensTest, DeletingTheTransferTroopsEndsTheModeWhenNoCountryFollows)
{
    // The roster of country 1 is saved before the window exists, as if an earlier run had left it.
    // Its two weapons give the two rows checked in the transfer dialog.
    Game().GetWorldTroopRoster().BuildFromWeaponList(1);
    ASSERT_TRUE(Game().SaveWorldRoster());
    Open();
    HWND screen = m_screen->GetHandle();
    // This command needs no DriveModal, because with a roster at hand the mode changes without a
    // dialog. If the country page opened here, nothing would answer it.
    Command(screen, KVWCMainMenuWindow::kChangeFieldModeId);
    ASSERT_TRUE(m_screen->IsChangeFieldMode()) << "a roster read at start needs no country page";

    wgtest::MessageBoxRecorder boxes(IDNO);
    // The answers are used in the order of the questions: the first click on delete gets No and
    // must change nothing, the second gets Yes and deletes the roster.
    boxes.Answer(IDNO); // keep the roster at the first question
    boxes.Answer(IDYES);
    HWND transfer = nullptr;
    wgtest::DriveModal([&] { Command(screen, KVWCMainMenuWindow::kRegisterId); },
        {Check([&](HWND dialog) {
             transfer = dialog;
             EXPECT_EQ(Caption(dialog), "転戦部隊確認");
             EXPECT_EQ(ListCount(dialog), 2);
         }),
         Wait(3), Shot("transfer_troops"),
         Click(KVWCTransferRegistDialog::kDeleteId), Wait(2),
         Check([&](HWND dialog) {
             EXPECT_EQ(dialog, transfer) << "No keeps the dialog and the roster";
             EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), 2);
         }),
         Click(KVWCTransferRegistDialog::kDeleteId),
         [&](HWND dialog) { return dialog != transfer; },
         Click(KVWCCountrySelectDialog::kGiveUpId)});
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "所持している部隊は全て削除されます。\nよろしいですか？");
    EXPECT_EQ(Game().GetWorldTroopRoster().id, 0u);
    EXPECT_FALSE(m_screen->IsChangeFieldMode());
    EXPECT_FALSE(FileExists(RosterFile().c_str())) << "a deleted roster does not come back";
}

TEST_F(RosterScreensTest, TheMyTroopListFromTheMenu)
{
    for (int i = 0; i < 3; ++i) {
        KVWCMyTroop& entry = Game().GetMyTroop(i);
        // The whole record is zeroed first, so that fields not set here hold no leftovers when it
        // is written to the file.
        std::memset(&entry, 0, sizeof entry);
        entry.inUse = 1;
        // One troop for each layer: 301 is a tank, 101 a fighter and 401 a ship. The layer filter
        // can then be seen to remove exactly one row.
        entry.weaponId = static_cast<uint16_t>(i == 0 ? 301 : i == 1 ? 101 : 401);
        entry.members[0] = entry.members[1] = 10;
        entry.trailingWord = static_cast<int16_t>(i + 1);
        std::strcpy(entry.name, i == 0 ? "第一戦車隊" : i == 1 ? "隼飛行隊" : "剣岳");
    }
    // Saved before the dialog is opened, because the list is read again from its file; troops that
    // were only in memory would be lost by the last check.
    ASSERT_TRUE(Game().SaveMyTroops());
    Open();
    wgtest::MessageBoxRecorder boxes(IDYES);
    wgtest::DriveModal([&] { Command(m_window->GetHandle(), IDM_MY_TROOPS); },
                       {Check([&](HWND dialog) {
                            EXPECT_EQ(Caption(dialog), "マイ部隊確認");
                            EXPECT_EQ(ListCount(dialog), 3);
                            RECT client;
                            GetClientRect(dialog, &client);
                            EXPECT_EQ(client.right, 472);
                            EXPECT_EQ(client.bottom, 572);
                            // The ground layer off: the tank goes.
                            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1024 + 3, BN_CLICKED), 0);
                            EXPECT_EQ(ListCount(dialog), 2);
                            // The same command a second time turns the ground layer on again, so
                            // that the screenshot shows the full list.
                            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1024 + 3, BN_CLICKED), 0);
                        }),
                        Wait(2), Shot("my_troops"), Click(1020)});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "マイ部隊確認を終了します。\nよろしいですか？");
    EXPECT_EQ(Game().GetMyTroop(1).weaponId, 101) << "read again from its file";
}

} // namespace

namespace {

// Adds a game in progress to the empty folder of its base: a roster of four transfer troops, and
// camp 0 with three troops on the map, of which only the tank is tied to a roster entry.
// Registration must therefore treat the tank as an update and the other two as new entries.
class RegistrationScreenTest : public RosterScreensTest {
protected:
    void SetUp() override
    {
        RosterScreensTest::SetUp();
        // The weapon list that this reads is written by the SetUp of the base class, which must
        // have run before. Entry 0 becomes the tank, the first weapon in the line of country 0.
        Game().GetWorldTroopRoster().BuildFromWeaponList(0); // tank, infantry, fighter, ship
        Game().SetWorldMode(true);
        Game().SetGameInProgress(true);
        KVWCCamp& camp = SetCamp(0, PARTICIPATION_PERSON);
        camp.inPlay = 1;
        camp.status = 0;
        // The tank came from the roster; the infantry and the helicopter joined on the map.
        KVWCTroop& tank = AddWeaponTroop(0, 0, 301);
        std::strcpy(tank.name, "主力戦車 剛");
        // The troop's id and the roster's id together tie the map's tank to entry 0. They are what
        // lets the dialog ask about overwriting instead of adding a second tank.
        tank.uniqueId = Game().GetWorldTroopRoster().GetTroop(0).uniqueId;
        tank.rosterId = Game().GetWorldTroopRoster().id;
        tank.experience = 1200;
        // One unit of the tank troop is lost, so that registration has something to fill up and
        // the experience has to be shared with the new unit.
        tank.members[0] = 0;
        std::strcpy(AddWeaponTroop(0, 1, 320).name, "第三歩兵隊");
        std::strcpy(AddWeaponTroop(0, 2, 201).name, "攻撃ヘリ 蜂");
    }
    void TearDown() override
    {
        // The game started in SetUp is ended before the base class destroys the window and
        // releases the game.
        Game().SetGameInProgress(false);
        RosterScreensTest::TearDown();
    }
    static void Select(HWND dialog, int list, std::vector<int> items)
    {
        // Index -1 with FALSE clears the whole selection. Without it, rows chosen by an earlier
        // call would stay selected, since this list allows several at once.
        SendDlgItemMessageA(dialog, list, LB_SETSEL, FALSE, -1);
        for (const int item : items) {
            SendDlgItemMessageA(dialog, list, LB_SETSEL, TRUE, item);
        }
        // One notification after the last change is enough for the dialog to bring its buttons up
        // to date; LB_SETSEL sends none.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
    }
};

// Registers in two rounds. The helicopter and the infantry are new and raise the list from four
// entries to six at once; the tank has an entry already, so it goes through the overwrite question
// and the count stays at six.
TEST_F(RegistrationScreenTest, SurvivorsJoinTheTransferTroopsAndAreWrittenOnClosing)
{
    Open();
    Game().SetWorldMode(true); // as the change-field start screen leaves it
    wgtest::MessageBoxRecorder boxes(IDYES);
    HWND registration = nullptr;
    const size_t steps = wgtest::DriveModal(
        [&] { KVWCRosterRegistDialog(m_window).Run(); },
        {Check([&](HWND dialog) {
             registration = dialog;
             EXPECT_EQ(Caption(dialog), "転戦部隊登録");
             EXPECT_EQ(SendDlgItemMessageA(dialog, KVWCRosterRegistDialog::kCandidateListId,
                                           LB_GETCOUNT, 0, 0),
                       3);
             EXPECT_EQ(SendDlgItemMessageA(dialog, KVWCRosterRegistDialog::kEntryListId,
                                           LB_GETCOUNT, 0, 0),
                       4);
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, KVWCRosterRegistDialog::kRegisterId)));
             // Sorted by kind the fighter-free list reads helicopter, tank, infantry.
             Select(dialog, KVWCRosterRegistDialog::kCandidateListId, {0, 2});
             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, KVWCRosterRegistDialog::kRegisterId)));
         }),
         Click(KVWCRosterRegistDialog::kRegisterId), Wait(3),
         Check([&](HWND dialog) {
             EXPECT_EQ(SendDlgItemMessageA(dialog, KVWCRosterRegistDialog::kEntryListId,
                                           LB_GETCOUNT, 0, 0),
                       6);
             EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, KVWCRosterRegistDialog::kSaveId)));
             // The candidates keep their rows after registration, so the tank is still row 1
             // between the two already registered.
             Select(dialog, KVWCRosterRegistDialog::kCandidateListId, {1});
         }),
         Wait(2), Shot("registration"),
         // The tank came from roster troop 0: asked before it is overwritten.
         Click(KVWCRosterRegistDialog::kRegisterId),
         [&](HWND dialog) { return dialog != registration; },
         Check([&](HWND dialog) { EXPECT_EQ(Caption(dialog), "上書き確認"); }), Wait(2),
         Shot("overwrite_confirm"), Click(KVWCOverwriteConfirmDialog::kOverwriteId),
         [&](HWND dialog) { return dialog == registration; }, Wait(2),
         Click(KVWCRosterRegistDialog::kCloseId)});
    EXPECT_EQ(steps, 15u);
    // Closing asks two things in turn, whether to leave and whether to save, and both get Yes. The
    // tank's overwrite question is a dialog of its own and does not count here.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "転戦部隊登録を終了します。\nよろしいですか？");
    EXPECT_EQ(boxes.Boxes()[1].text, "転戦部隊を保存しないで終了しようとしています。\n保存しますか？");

    const KVWCWorldTroopRoster& roster = Game().GetWorldTroopRoster();
    EXPECT_EQ(roster.CountUsed(), 6);
    // The expected value comes from the weapon's full strength. One unit was lost, so the
    // experience of the others is spread over all: with ten members, for example, 1200 * 9 / 10
    // gives 1080. Multiplying before dividing keeps the whole-number result exact to the last
    // point.
    const int members = Game().GetWeapon(301)->members;
    EXPECT_EQ(roster.GetTroop(0).experience, 1200 * (members - 1) / members)
        << "the tank's own entry took its experience, shared with the unit filled in";
    EXPECT_EQ(roster.GetTroop(0).CountMembers(), members);
    EXPECT_EQ(Game().GetTroop(0, 0).members[0], 0) << "the game's troop keeps its losses";
    // A restart reads the roster back with the new troops.
    Game().GetWorldTroopRoster().Clear();
    Game().GetWorldTroopRoster().Load(RosterFile());
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), 6);
}

TEST(ExperienceBar, BoxesForTheProgress)
{
    struct Case {
        int percent;
        size_t boxes;
        int lastWidth;
    };
    // Each full ten percent gives a box 6 pixels wide, and the rest a narrower one of rest * 6 /
    // 10, rounded down. So 47 gives four full boxes and one of 4 pixels, 5 gives a single box of
    // 3, and 41 leaves a width of 0, for which no box is made.
    const Case cases[] = {{100, 10, 6}, {47, 5, 4}, {41, 4, 6}, {40, 4, 6}, {5, 1, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const std::vector<RECT> boxes = ExperienceBarBoxes(97, c.percent);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes.back().right - boxes.back().left, c.lastWidth);
            EXPECT_EQ(boxes.back().top, 10);
            EXPECT_EQ(boxes.back().bottom, 20) << "ten pixels high, both corners drawn";
        }
    }
    // The third box begins two steps of 8 pixels from the left edge, that is 6 for a box and 2 for
    // the gap.
    EXPECT_EQ(ExperienceBarBoxes(97, 30)[2].left, 97 + 16);
}

} // namespace

namespace {

// The change-field mode as a person plays it, on the program's own data: the country chosen on
// the start screen, a change-field map of the catalogue played to its end, two of its troops
// registered as transfer troops, the program started again, and the troops found in the
// transfer-troop list and deployed on the next map.
class ChangeFieldPlayTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The program folder's own files beside the rosters, which the test keeps apart.
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((wgtest::ProgramFolder() + "*.dat").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        do {
            // Copies keep the program folder as it was: what the game saves during the test
            // changes only the temporary folder. They have to be in place before Restart, where
            // the new game reads its data.
            CopyFileA((wgtest::ProgramFolder() + found.cFileName).c_str(),
                      m_dir.File(found.cFileName).c_str(), FALSE);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        Restart();
    }
    void TearDown() override
    {
        CloseWindow();
        wgtest::GameTest::TearDown();
    }
    /// A new game object, as the program makes one at start: it reads the rosters again.
    void Restart()
    {
        // The old window goes first, while the game it was opened for still exists; only then is
        // that game replaced.
        CloseWindow();
        auto* game = new KVWCGame;
        // The base folder must be set before Initialize, which reads the rosters from it. What a
        // test finds after Restart has thus passed through the files.
        game->SetBaseFolder(m_dir.Path());
        g_app.SetMainObject(game);
        g_game->Initialize();
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_screen = dynamic_cast<KVWCMainMenuWindow*>(m_window->GetStartScreen());
        ASSERT_NE(m_screen, nullptr);
    }
    void CloseWindow()
    {
        // Works at any time and more than once: the first Restart arrives here without a window,
        // and TearDown may arrive after a failed Create. The pointer is cleared after the delete
        // so that a second call does nothing.
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        m_window = nullptr;
        // The closed main window ended the program's message loop; the next run has its own.
        MSG quit;
        // A WM_QUIT left in the queue would end the next message loop of this thread at once, and
        // with it the first dialog of the new window. With none waiting, the call simply finds
        // nothing.
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    // Runs the thread's messages until the condition holds, or gives false after about the given
    // time. It is needed for work that goes on in posted messages or timers, which stands still
    // while a test merely waits. The unsigned difference of ticks survives a wrap of the counter.
    static bool Pump(const std::function<bool()>& done, int ms)
    {
        const DWORD start = GetTickCount();
        while (!done()) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (static_cast<int>(GetTickCount() - start) > ms) {
                return false;
            }
            Sleep(5);
        }
        return true;
    }
    /// Sets the game up from the change-field catalogue's entry of the map @p file, as the
    /// start screen hands it to the main window.
    void PlayMap(const char* file)
    {
        const KVWCScenarioCatalogue* catalogue = m_screen->GetCatalogue();
        ASSERT_NE(catalogue, nullptr);
        const KVWCScenarioMapEntry* entry = nullptr;
        for (const KVWCScenarioMapEntry& e : catalogue->GetMaps()) {
            entry = e.playFile == file ? &e : entry;
        }
        ASSERT_NE(entry, nullptr) << file << " is offered in the change-field mode";
        const std::string path = Game().DataPath(entry->playFile.c_str(), DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1) << file;
        // The map is always set up as a change-field game in progress. A test of a normal game has
        // to switch the world mode off again after this call, not before it.
        Game().SetWorldMode(true);
        Game().SetGameInProgress(true);
        Game().GetProgress().RecordInitialCampMasks(); // as the first turn records them
    }
    /// The steps of the registration screen @p caption that register both of blue's troops and
    /// close it, with its screenshot @p shot.
    static std::vector<wgtest::DialogStep> RegisterBothTroops(const char* caption,
                                                              const char* shot)
    {
        // The captions are captured by value, because the steps run only after this function has
        // returned. There are five of them, the number that the callers compare with the result of
        // DriveModal.
        return {Check([caption](HWND dialog) {
                    EXPECT_EQ(Caption(dialog), caption);
                    HWND list = GetDlgItem(dialog, KVWCRosterRegistDialog::kCandidateListId);
                    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2) << "blue's two troops";
                    // Index -1 with TRUE selects all rows. The dialog learns of it only through
                    // the notification sent next.
                    SendMessageA(list, LB_SETSEL, TRUE, -1);
                    SendMessageA(dialog, WM_COMMAND,
                                 MAKEWPARAM(KVWCRosterRegistDialog::kCandidateListId, LBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(list));
                }),
                Click(KVWCRosterRegistDialog::kRegisterId), Wait(2), Shot(shot),
                Click(KVWCRosterRegistDialog::kCloseId)};
    }
    /// Blue takes red's only capital: the game's evaluation decides the game.
    void BlueTakesRedsCapital()
    {
        // A map must have been set up and red must still hold a capital. Camps are counted from 0,
        // so red is 1 here.
        const int capital = FindBuilding(TERRAIN_CAPITAL, 1);
        ASSERT_GE(capital, 0);
        // A building stores its owner as the camp number plus one: the 2 of red becomes the 1 of
        // blue. The change alone decides nothing, so the evaluation has to be called after it.
        Game().GetBuilding(capital).owner = 1;
        Game().EvaluateCampResults(0);
        ASSERT_TRUE(Game().IsGameOver());
    }
    int FindBuilding(int kind, int owner)
    {
        for (int i = 0; i < Game().GetBuildingCount(); ++i) {
            const KVWCBuilding& b = Game().GetBuilding(i);
            // The parameter is the camp number counted from 0, the field is one higher: owner 0
            // for blue finds buildings that hold 1.
            if (b.kind == kind && b.owner == owner + 1) {
                return i;
            }
        }
        // No building of that kind and owner; callers check for this before they use the index.
        return -1;
    }
    std::vector<std::string> RosterNames()
    {
        std::vector<std::string> names;
        std::vector<int32_t> used;
        Game().GetWorldTroopRoster().CollectUsed(used);
        for (int32_t packed : used) {
            // The entry number is in the upper 16 bits of the packed value: 196608, which is 3 *
            // 65536, means entry 3.
            const KVWCTroop& t = Game().GetWorldTroopRoster().GetTroop(packed >> 16);
            // The length is limited to the field, because a name that fills it completely would
            // have no closing zero.
            names.emplace_back(t.name, strnlen(t.name, sizeof t.name));
        }
        return names;
    }

    wgtest::TempDir m_dir;
    KVWCMainWindow* m_window = nullptr;
    KVWCMainMenuWindow* m_screen = nullptr;
};

TEST_F(ChangeFieldPlayTest, TroopsOfAPlayedMapTravelToTheNextMapAcrossARestart)
{
    // The country page from the start screen: country 1 and its initial troops accepted.
    HWND screen = m_screen->GetHandle();
    wgtest::DriveModal([&] { Command(screen, KVWCMainMenuWindow::kChangeFieldModeId); },
                       {Click(KVWCCountrySelectDialog::kFirstCountryId), Wait(2),
                        Click(KVWCCountrySelectDialog::kConfirmId),
                        [&](HWND dialog) {
                            return GetDlgItem(dialog, KVWCMyTroopConfirmDialog::kAcceptId) != nullptr;
                        },
                        Click(KVWCMyTroopConfirmDialog::kAcceptId)});
    ASSERT_TRUE(m_screen->IsChangeFieldMode());
    // The size of the force depends on the program's own weapon list, so it is read once here and
    // later counts are given relative to it: plus 2 after registration, plus 1 after one troop was
    // deployed.
    const int initial = Game().GetWorldTroopRoster().CountUsed();
    ASSERT_GT(initial, 0) << "the country's weapon list gave the force";

    // The first change-field map, played to its end: blue takes red's capital.
    PlayMap("pass.n7m");
    BlueTakesRedsCapital();
    EXPECT_FALSE(Game().GetCamp(1).IsInPlay()) << "red lost its only capital";

    // The game's end opens the registration: both blue troops of the map join the force.
    wgtest::MessageBoxRecorder boxes(IDYES);
    // An index of -1 means that no map follows this one, so the end of the game leads to the
    // registration and then to clearing the game, not to a next map.
    Game().nextMapRequest.index = -1;
    const size_t steps = wgtest::DriveModal(
        [&] { SendMessageA(m_window->GetHandle(), WMU_GAME_END, 0, 0); },
        RegisterBothTroops("転戦部隊登録", "change_field_registered"));
    EXPECT_EQ(steps, 5u);
    // The registration dialog can close before the game is cleared, so messages are run until that
    // has happened.
    ASSERT_TRUE(Pump([&] { return !Game().IsGameInProgress(); }, 30000)) << "the game is cleared";
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), initial + 2);

    // The program starts again and reads the force back.
    Restart();
    // This is a new game object, so the same count shows that closing the registration wrote the
    // troops to the file.
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), initial + 2);
    const std::vector<std::string> names = RosterNames();
    for (const char* name : {"首都守備隊", "偵察警戒車 狐"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    screen = m_screen->GetHandle();
    Command(screen, KVWCMainMenuWindow::kChangeFieldModeId);
    ASSERT_TRUE(m_screen->IsChangeFieldMode()) << "the roster read at start needs no country page";
    wgtest::MessageBoxRecorder closing(IDYES);
    wgtest::DriveModal([&] { Command(screen, KVWCMainMenuWindow::kRegisterId); },
                       {Check([&](HWND dialog) {
                            EXPECT_EQ(Caption(dialog), "転戦部隊確認");
                            EXPECT_EQ(SendDlgItemMessageA(dialog, KVWCRosterDialog::kListId,
                                                          LB_GETCOUNT, 0, 0),
                                      initial + 2);
                        }),
                        Click(1020)});

    // The next map: blue's production phase at its factory lists the troops and places one.
    PlayMap("port.n7m");
    const int home = FindBuilding(TERRAIN_FACTORY, 0);
    ASSERT_GE(home, 0);
    const int column = Game().GetBuilding(home).column;
    const int row = Game().GetBuilding(home).row;
    // The deployment belongs to a camp's production phase. The test skips the turn that would lead
    // there, and so sets the acting camp, the phase and the supply connections itself before the
    // dialog is made.
    Game().GetProgress().actingCamp = 0;
    Game().GetProgress().phase = PHASE_PRODUCTION;
    Game().UpdateSupplyConnections(0); // as the camp's phases begin
    const int troops = Game().CountCampTroops(0);
    // The dialog object is declared outside the driven call because the step below needs it: the
    // window handle gives the caption and the count, but the rows and Deploy belong to the object.
    KVWCTroopDeployDialog dialog(nullptr, column, row);
    int placed = -1;
    const size_t deploySteps = wgtest::DriveModal(
        [&] { dialog.Run(); },
        {Wait(2), Shot("change_field_deploy"), Check([&](HWND d) {
             EXPECT_EQ(Caption(d), "転戦部隊配置");
             char count[64] = {};
             GetDlgItemTextA(d, KVWCTroopDeployDialog::ID_COUNT, count, sizeof count);
             char expected[64];
             // Both numbers are padded to two places, so a force of 5 would read as a blank and 5,
             // then /50.
             std::snprintf(expected, sizeof expected, "部隊数 %2d/%2d", initial + 2, 50);
             EXPECT_STREQ(count, expected) << "the roster's troops against its capacity of 50";
             const std::vector<KVWCDeployEntry>& rows = dialog.GetRows();
             for (size_t i = 0; i < rows.size(); ++i) {
                 // The row is found by name, since its place depends on the initial troops listed
                 // with it. Should the name be absent, placed stays -1 and the check after the
                 // loop stops before it is used as an index.
                 if (rows[i].name == "偵察警戒車 狐") {
                     placed = static_cast<int>(i);
                 }
             }
             ASSERT_GE(placed, 0) << "the registered troop is listed";
             EXPECT_TRUE(rows[placed].placeable) << "at the factory";
             // The factory's one ground place is taken: the dialog closes by itself.
             EXPECT_TRUE(dialog.Deploy(placed));
         })});
    // No step closes the dialog: it must end by itself once the only place is taken, or DriveModal
    // would still be waiting for it.
    EXPECT_EQ(deploySteps, 3u);
    ASSERT_GE(placed, 0);
    EXPECT_EQ(Game().CountCampTroops(0), troops + 1) << "the transfer troop is on the map";
    const KVWCOccupancyCell& cell = Game().GetOccupancyCell(column, row);
    // The cell holds one troop index for each domain, so the domain of weapon 306 picks the slot
    // in which the scout car should now stand. The name confirms that it is the registered troop
    // and not one of the map's own.
    const KVWCTroop& scout = Game().GetTroop(0, cell.stackIndex[Game().GetWeapon(306)->domain]);
    EXPECT_STREQ(scout.name, "偵察警戒車 狐");
    EXPECT_EQ(Game().GetWorldTroopRoster().CountUsed(), initial + 1) << "it left the roster";
    Game().SetGameInProgress(false);
}

TEST_F(ChangeFieldPlayTest, AWonGameOffersToKeepItsSurvivorsAsMyTroops)
{
    // A normal game of the catalogue, won by blue.
    PlayMap("pass.n7m");
    // PlayMap has just turned the world mode on; off again, the end of this game concerns the my
    // troops and not the transfer troops.
    Game().SetWorldMode(false);
    BlueTakesRedsCapital();
    ASSERT_TRUE(Game().PersonCampWon());
    Game().nextMapRequest.index = -1;
    ASSERT_TRUE(IsMyTroopRegistrationOffered(Game()));

    wgtest::MessageBoxRecorder boxes(IDYES);
    const size_t steps = wgtest::DriveModal(
        [&] { SendMessageA(m_window->GetHandle(), WMU_GAME_END, 0, 0); },
        RegisterBothTroops("マイ部隊登録", "my_troop_registration"));
    EXPECT_EQ(steps, 5u);
    ASSERT_FALSE(boxes.Boxes().empty());
    // Only the first box is compared, the question that opens the registration. Closing the
    // registration may ask more, and the recorder answers Yes to those as well.
    EXPECT_EQ(boxes.Boxes().front().text, "勝利しました。生き残った部隊をマイ部隊に登録しますか？");
    ASSERT_TRUE(Pump([&] { return !Game().IsGameInProgress(); }, 30000)) << "the game is cleared";

    // Saved on closing: read again at the next start, they are my troops.
    Restart();
    std::vector<std::string> names;
    for (int i = 0; i < Game().GetMyTroopCapacity(); ++i) {
        const KVWCMyTroop& entry = Game().GetMyTroop(i);
        // The list has a fixed number of slots and free ones may lie between the used ones, so all
        // of them are looked at and the unused skipped.
        if (entry.inUse == 1) {
            names.emplace_back(entry.name, strnlen(entry.name, sizeof entry.name));
        }
    }
    EXPECT_EQ(names.size(), 2u);
    for (const char* name : {"首都守備隊", "偵察警戒車 狐"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }

    // The next map: a click on blue's factory in its production phase offers to produce or
    // to deploy, and 配置 lists them for deployment.
    PlayMap("port.n7m");
    Game().SetWorldMode(false);
    const int factory = FindBuilding(TERRAIN_FACTORY, 0);
    ASSERT_GE(factory, 0);
    Game().GetProgress().actingCamp = 0;
    Game().GetProgress().phase = PHASE_PRODUCTION;
    Game().UpdateSupplyConnections(0);
    ASSERT_NE(m_window->GetMapWindow(), nullptr);
    // Written inside the step and checked after it, because the choice dialog and its buttons are
    // gone by the time DriveModal returns.
    bool bothOffered = false;
    std::vector<std::string> listed;
    const size_t clickSteps = wgtest::DriveModal(
        [&] {
            // The click is given as the factory's map cell, directly to the map window, so the
            // test does not depend on scrolling or on pixel positions.
            m_window->GetMapWindow()->OnProductionClick(Game().GetBuilding(factory).column,
                                                        Game().GetBuilding(factory).row);
        },
        {Check([&](HWND choice) {
             bothOffered = IsWindowVisible(GetDlgItem(choice, 1000)) &&
                           IsWindowVisible(GetDlgItem(choice, 1001));
         }),
         Click(1001), Wait(2), Check([&](HWND deploy) {
             EXPECT_EQ(Caption(deploy), "マイ部隊配置");
         }),
         Shot("my_troop_deploy_next_map"), Click(KVWCTroopDeployDialog::ID_CLOSE)});
    EXPECT_EQ(clickSteps, 6u);
    EXPECT_TRUE(bothOffered) << "生産 and 配置";
    Game().SetGameInProgress(false);
}

TEST_F(ChangeFieldPlayTest, OnlyAWonGameWithoutAMapToFollowOffersMyTroops)
{
    struct Case {
        const char* name;
        // In order: a change-field game, won by blue, a further map requested, and the expected
        // answer. Only the first row is won with neither of the other two set; each later row
        // fails for a single reason.
        bool world, won, nextMap, offered;
    };
    const Case cases[] = {
        {"won", false, true, false, true},
        {"lost or undecided", false, false, false, false},
        {"change-field game: its own registration", true, true, false, false},
        {"a campaign map follows", false, true, true, false},
    };
    for (const Case& c : cases) {
        // The map is set up afresh for each case, since a won case leaves red without its capital
        // and the game decided.
        PlayMap("pass.n7m");
        Game().SetWorldMode(c.world);
        if (c.won) {
            BlueTakesRedsCapital();
        }
        Game().nextMapRequest.index = c.nextMap ? 1 : -1;
        EXPECT_EQ(IsMyTroopRegistrationOffered(Game()), c.offered) << c.name;
        Game().SetGameInProgress(false);
    }
    Game().SetWorldMode(false);
    Game().nextMapRequest.index = -1;
}

TEST_F(ChangeFieldPlayTest, EachChangeFieldMapHasItsConditionsText)
{
    // The briefing's conditions page of the change-field mode reads qvVmap/<map>.txt.
    const std::pair<const char*, const char*> maps[] = {
        {"pass.n7m", "転戦作戦「国境の峠」"},
        {"port.n7m", "転戦作戦「港の攻防」"},
    };
    for (const auto& [file, title] : maps) {
        const std::string text =
            KVWCBriefingDialog::ChangeFieldText(Game().DataPath(file, DATA_PATH_MAP).c_str());
        // The title is the text up to the first line break. If there were none, the whole text
        // would be compared, so a missing break shows up as a difference.
        EXPECT_EQ(text.substr(0, text.find("\r\n")), title) << file;
        EXPECT_NE(text.find("赤軍の首都を占領"), std::string::npos) << file << ": its aim";
    }
}

} // namespace
