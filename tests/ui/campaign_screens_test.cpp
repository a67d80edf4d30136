// The campaign screens in the test program's windows: the carry-over deployment window over the
// sample campaign's second map (its list, automatic placement and taking placements back, its
// count line and buttons); it writes its screenshots to shots/.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "framework/dialog.h"
#include "game/campaign_block.h"
#include "game/game.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_process.h"
#include "tests/support/test_files.h"
#include "tests/support/message_box_recorder.h"
#include "campaign/briefing_dialog.h"
#include "campaign/briefing_view.h"
#include "campaign/troop_deploy_dialog.h"
#include "game/my_troop.h"
#include "tests/ui/dialog_driver.h"
#include "windows/campaign_troop_deploy_window.h"
#include "windows/troop_info_window.h"

namespace {

// Returns the path of a screenshot beside the test program, so it doesn't depend on the current
// directory: "campaign_deploy_placed" becomes shots\campaign_deploy_placed.bmp under the program's
// folder. Pass the name without an extension.
std::string ShotPath(const char* name)
{
    const std::string folder = wgtest::ProgramFolder() + "shots\\";
    // The call fails when the folder is already there. Its result is ignored, so every shot can go
    // through here without a separate set-up step.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name + ".bmp";
}

TEST(CarryOverDeployment, CountLineAndButtons)
{
    // The arguments are troops held, troops placed and the limit. Both counts fill four places
    // (two spaces before 12, three before 5), while the limit follows the slash without padding.
    EXPECT_EQ(CarryOverCountLine(12, 5, 8), "保有部隊数  12  配置部隊数   5/8");
    struct Case {
        const char* name;
        // These flags stand in the order of CarryOverButtonStates' parameters, so a row can be
        // read as one call.
        bool inUse, placeable, placed, transformable, anyPlaced;
        KVWCCarryOverButtons expected; // details, place, cancel, transform, cancel all
    };
    // Between them the rows pin one rule per button: details follows inUse, place needs placeable
    // and not yet placed, cancel follows placed, transform follows transformable, and cancel all
    // follows anyPlaced even with nothing selected.
    const Case cases[] = {
        {"nothing selected", false, false, false, false, false, {false, false, false, false, false}},
        {"nothing selected, some placed", false, false, false, false, true,
         {false, false, false, false, true}},
        {"waiting and placeable", true, true, false, false, false, {true, true, false, false, false}},
        {"carried: not placeable by itself", true, false, false, false, true,
         {true, false, false, false, true}},
        {"placed", true, true, true, false, true, {true, false, true, false, true}},
        {"placed with a base weapon", true, true, true, true, true, {true, false, true, true, true}},
    };
    for (const Case& c : cases) {
        const KVWCCarryOverButtons b =
            CarryOverButtonStates(c.inUse, c.placeable, c.placed, c.transformable, c.anyPlaced);
        EXPECT_EQ(b.details, c.expected.details) << c.name;
        EXPECT_EQ(b.place, c.expected.place) << c.name;
        EXPECT_EQ(b.cancel, c.expected.cancel) << c.name;
        EXPECT_EQ(b.transform, c.expected.transform) << c.name;
        EXPECT_EQ(b.cancelAll, c.expected.cancelAll) << c.name;
    }
}

TEST(TroopDeployment, PricesAndOrder)
{
    // Transfer troops: members × rank bonus × unit price / 100, then the market rate.
    struct Case {
        // The rate is a percentage: 100 leaves the price as it is.
        int members, experience, unitPrice, rate;
        uint32_t price;
    };
    // The fourth row also fixes where rounding happens. 3 × 120 × 333 / 100 is 1198.8, cut to 1198
    // before the rate gives 1797; cutting only at the end would give 1798.
    const Case cases[] = {
        {10, 0, 100, 100, 1000},    // rank 0: 100 %
        {10, 200, 100, 100, 1100},  // rank 1: 110 %
        {10, 2500, 100, 100, 1500}, // rank 5: 150 %
        {3, 500, 333, 150, 1797},   // 3 × 120 × 333 / 100 = 1198, × 150 / 100
        {7, 0, 99, 70, 485},        // 693 × 70 / 100 truncated
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransferTroopPrice(c.members, c.experience, c.unitPrice, c.rate), c.price)
            << c.members << " " << c.experience << " " << c.unitPrice << " " << c.rate;
    }
    EXPECT_EQ(MyTroopPrice(1234, 150), 1851);
    // 1234 × 70 / 100 is 863.8, so the fraction is dropped here too.
    EXPECT_EQ(MyTroopPrice(1234, 70), 863);

    // The placed flag keeps its default here; the comparison with the placed entry below relies on
    // that default being false.
    KVWCDeployEntry a;
    a.index = 0;
    a.number = 2;
    a.members = 5;
    // Copying a gives b the same five members, which makes the comparison by column 1005 a tie
    // that only the number can settle.
    KVWCDeployEntry b = a;
    b.index = 1;
    b.number = 1;
    KVWCDeployEntry placed = a;
    placed.index = 2;
    // Number 0 would sort before both others, so only the placed flag can send this entry to the
    // back.
    placed.number = 0;
    placed.placed = true;
    KVWCDeployEntry empty;
    EXPECT_TRUE(DeployRowLess(1001, b, a)) << "by number";
    EXPECT_TRUE(DeployRowLess(1005, b, a)) << "equal members: by number";
    EXPECT_TRUE(DeployRowLess(1001, a, placed)) << "placed entries after the registered ones";
    // A default-built entry stands for a blank row. Both directions are checked, as a sort needs
    // exactly one of the two to be true.
    EXPECT_TRUE(DeployRowLess(1001, a, empty));
    EXPECT_FALSE(DeployRowLess(1001, empty, a));
}

// Fixture for the tests of the carry-over window, the my-troop dialog and the briefing. Its own
// Shot and Click act at once on a window the test holds; the wgtest functions of the same names
// build steps for DriveModal, which is why the tests write those with their namespace.
class CampaignScreensDesktop : public wgtest::GameTest {
protected:
    /// The sample campaign at its second map with map 1's troops waiting to be deployed.
    void SetUpSecondMap()
    {
        const std::string path = Game().DataPath("bay.n7c", DATA_PATH_MAP);
        ASSERT_EQ(Game().StartCampaign(path.c_str()), 1);
        // Collected while map 1 is still the current map; after NextCampaignMap the game holds the
        // second map instead.
        Game().CollectCarryOverTroops();
        ASSERT_GT(Game().GetCarryOverCount(), 0);
        // The index counts from 0, so 1 asks for the second map.
        Game().nextMapRequest.index = 1;
        // The fake windows are prepared and installed before NextCampaignMap, so they are in place
        // while the map changes. The deployment window itself is opened later by the test that
        // needs it.
        m_windows.Hold(WMU_ASK_CARRYOVER_DEPLOY);
        m_windows.Install();
        ASSERT_EQ(Game().NextCampaignMap(), 1);
        Game().CompactCarryOverTroops();
        Game().BeginCarryOverDeployment();
    }

    /// Registers my troop "登録部隊<number>" of two units of @p weaponId: its slot.
    int AddMyTroop(int number, int weaponId)
    {
        // Zeroed first, so every field not set below is 0.
        KVWCMyTroop entry{};
        entry.inUse = 1;
        std::snprintf(entry.name, sizeof entry.name, "登録部隊%d", number);
        entry.weaponId = weaponId;
        // Two filled places in members go with maxMembers 2; keep them in step when changing the
        // number of units.
        entry.members[0] = entry.members[1] = 10;
        entry.maxMembers = 2;
        entry.fuel = 50;
        // Callers take a result of 0 or more as the slot and a negative one as failure.
        return Game().AddMyTroop(entry);
    }

    static int Rows(HWND list) { return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); }
    // Reads at most 255 bytes; the zeroed buffer makes a window without text give an empty string.
    static std::string Text(HWND hwnd)
    {
        char text[256] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        return text;
    }
    static std::string Text(HWND hwnd, int id)
    {
        char text[256] = {};
        GetDlgItemTextA(hwnd, id, text, sizeof text);
        return text;
    }
    /// Lets the window draw itself, then writes its screenshot.
    static void Shot(HWND hwnd, const char* name)
    {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (int round = 0; round < 10; ++round) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(20);
        }
        wgtest::SaveWindowShot(hwnd, ShotPath(name));
    }
    // Sends the command instead of posting it, so the handler has finished when this returns and
    // the next line can check its effect. A button that opens a modal window therefore blocks here
    // until that window closes, and needs DriveModal around it.
    static void Click(HWND hwnd, int id)
    {
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, id)));
    }

    // Belongs to the fixture, so the fakes installed by SetUpSecondMap last until the test is
    // over.
    wgtest::FakeWindows m_windows;
};

// Follows one window through a whole deployment: everything waiting, automatic placement, sorting,
// the details of one troop, and all placements taken back. Each part starts from the state the
// previous one left, so the order matters.
TEST_F(CampaignScreensDesktop, TheDeploymentWindowListsPlacesAndTakesBackTheCarriedTroops)
{
    SetUpSecondMap();
    const int carried = Game().GetCarryOverCount();
    auto* window = zkWindowNew<KVWCCampaignTroopDeployWindow>(nullptr);
    HWND hwnd = window->GetHandle();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    HWND list = GetDlgItem(hwnd, KVWCCampaignTroopDeployWindow::ID_LIST);
    char listClass[32] = {};
    GetClassNameA(list, listClass, sizeof listClass);
    EXPECT_STREQ(listClass, "ListBox") << "the troop list's owner-drawn rows";
    EXPECT_NE(GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWFIXED, 0);
    EXPECT_EQ(Rows(list), carried);
    for (int header = 1001; header <= 1010; ++header) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, header))) << "sort button " << header;
    }
    // The room at the start of the deployment. It serves as the fixed right-hand number of the
    // count line and as the value the free room must return to after cancel all.
    const int limit = Game().GetCarryOverRoomStart();
    EXPECT_EQ(Text(hwnd, KVWCCampaignTroopDeployWindow::ID_COUNT),
              CarryOverCountLine(carried, 0, limit));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, KVWCCampaignTroopDeployWindow::ID_CANCEL_ALL)));

    // Select takes a record's index, not a row; GetOrder lists the record indices from the top row
    // down.
    window->Select(window->GetOrder().front());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, KVWCCampaignTroopDeployWindow::ID_DETAILS)));
    Shot(hwnd, "campaign_deploy_waiting");

    Click(hwnd, KVWCCampaignTroopDeployWindow::ID_AUTO);
    // Counts every troop whose state is no longer waiting, independently of the window, and then
    // compares that number with the count line.
    int placed = 0;
    for (int i = 0; i < carried; ++i) {
        placed += Game().GetCarryOverTroop(i).GetState() == TROOP_STATE_CARRY_OVER_WAITING ? 0 : 1;
    }
    EXPECT_GT(placed, 0) << "the automatic placement places the waiting troops";
    EXPECT_EQ(Text(hwnd, KVWCCampaignTroopDeployWindow::ID_COUNT),
              CarryOverCountLine(carried, placed, limit));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, KVWCCampaignTroopDeployWindow::ID_CANCEL_ALL)));
    Shot(hwnd, "campaign_deploy_placed");

    // The number header clicked twice turns the order round.
    Click(hwnd, 1002);
    Click(hwnd, 1001);
    const std::vector<int> once = window->GetOrder();
    // Starting at 1 keeps i - 1 in range. The strict comparison also requires that no two troops
    // share a number, and without ties the second click must give an exact mirror image.
    for (size_t i = 1; i < once.size(); ++i) {
        EXPECT_LT(Game().GetCarryOverTroop(once[i - 1]).number,
                  Game().GetCarryOverTroop(once[i]).number);
    }
    Click(hwnd, 1001);
    std::vector<int> twice = window->GetOrder();
    std::reverse(twice.begin(), twice.end());
    EXPECT_EQ(once, twice);

    // 詳細表示 shows the selected record in the troop detail window and pages through the others.
    const std::vector<int> shownOrder = window->GetOrder();
    // The second row is chosen because it has a row before it and, with three or more troops, one
    // after it.
    window->Select(shownOrder[1]);
    std::string caption;
    // -2 is neither a record index nor the -1 that means no neighbour, so the checks below fail if
    // the step never ran or the window was of another class.
    int previous = -2;
    int next = -2;
    // The click doesn't return while the detail window is open. The timer steps run in that
    // window's loop: read it, take its picture, then press its button 1000 to close it.
    wgtest::DriveModal([&] { Click(hwnd, KVWCCampaignTroopDeployWindow::ID_DETAILS); },
                       {wgtest::Check([&](HWND info) {
                            caption = Text(info);
                            auto* shown = dynamic_cast<KVWCTroopInfoWindow*>(zkCWindow::FromHandle(info));
                            if (shown != nullptr) {
                                previous = shown->GetPreviousIndex();
                                next = shown->GetNextIndex();
                            }
                        }),
                        wgtest::Shot("campaign_deploy_details"), wgtest::Click(1000)});
    EXPECT_EQ(caption, "部隊詳細情報");
    EXPECT_EQ(previous, shownOrder[0]) << "the neighbours in the order shown";
    EXPECT_EQ(next, shownOrder.size() > 2 ? shownOrder[2] : -1);

    Click(hwnd, KVWCCampaignTroopDeployWindow::ID_CANCEL_ALL);
    EXPECT_EQ(Game().GetCarryOverRoom(), limit) << "every placement taken back";
    EXPECT_EQ(Text(hwnd, KVWCCampaignTroopDeployWindow::ID_COUNT),
              CarryOverCountLine(carried, 0, limit));

    // Sent, not posted, so the window has already dealt with the request when IsWindow looks.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd)) << "the deployment ends only with its start button";
    // As WM_CLOSE leaves the window open, the test destroys it itself and only then ends the
    // deployment begun in SetUpSecondMap.
    DestroyWindow(hwnd);
    Game().EndCarryOverDeployment(0);
}

// Three registered troops fill the first rows of a ten-row list. The steps sort it, open the
// details of the top row and close both windows.
TEST_F(CampaignScreensDesktop, TheMyTroopDeploymentListsTheRegisteredTroopsWithEmptyRows)
{
    std::string path = Game().DataPath("training.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    for (int i = 0; i < 3; ++i) {
        // Borrows the weapons of camp 0's first three troops, so the entries use weapons that
        // occur on this map.
        ASSERT_GE(AddMyTroop(i + 1, Game().GetTroop(0, i).weaponId), 0);
    }
    // The two numbers are the column and row of the hex to deploy on.
    KVWCTroopDeployDialog dialog(nullptr, 1, 4);
    std::vector<int> numbers;
    std::string detailCaption;
    // Each step meets whichever dialog is visible and enabled at its tick. After the click on
    // ID_DETAILS that is the detail window, so the caption, the second shot and button 1000 belong
    // to it, and ID_CLOSE again to the deployment dialog.
    const size_t steps = wgtest::DriveModal([&] { dialog.Run(); },
                                            {wgtest::Shot("dialog_troop_deploy"),
                                             wgtest::Check([&](HWND) {
                                                 dialog.SortBy(1001);
                                                 for (const KVWCDeployEntry& e : dialog.GetRows()) {
                                                     numbers.push_back(e.number);
                                                 }
                                             }),
                                             wgtest::Check([&](HWND hwnd) {
                                                 HWND list = GetDlgItem(hwnd, KVWCTroopDeployDialog::ID_LIST);
                                                 SendMessageA(list, LB_SETCURSEL, 0, 0);
                                                 // LB_SETCURSEL doesn't notify the parent, so the
                                                 // selection change is sent by hand; without it the
                                                 // dialog would not learn of the selected row.
                                                 SendMessageA(hwnd, WM_COMMAND,
                                                              MAKEWPARAM(KVWCTroopDeployDialog::ID_LIST, LBN_SELCHANGE),
                                                              reinterpret_cast<LPARAM>(list));
                                             }),
                                             wgtest::Click(KVWCTroopDeployDialog::ID_DETAILS),
                                             wgtest::Check([&](HWND hwnd) {
                                                 detailCaption = Text(hwnd);
                                             }),
                                             wgtest::Shot("dialog_troop_deploy_details"),
                                             wgtest::Click(1000),
                                             wgtest::Click(KVWCTroopDeployDialog::ID_CLOSE)});
    EXPECT_EQ(steps, 8u);
    EXPECT_EQ(detailCaption, "部隊詳細情報") << "詳細 opens the troop detail window";
    // An ASSERT, because row 9 is read below.
    ASSERT_EQ(dialog.GetRows().size(), 10u) << "three troops and seven empty rows";
    EXPECT_EQ(numbers[0], 3) << "the number column clicked again turns the order round";
    // Number 1 in the third row shows that reversing turns only the three troops round and doesn't
    // bring the blank rows to the front.
    EXPECT_EQ(numbers[2], 1);
    EXPECT_EQ(dialog.GetRows()[9].index, -1) << "the empty rows stay behind";
}

TEST_F(CampaignScreensDesktop, APlacedRowShowsTheTroopItBecameOnTheMap)
{
    // Closing after a placement writes the my-troop file: into a folder of the test's own.
    wgtest::TempDir dir;
    Game().SetBaseFolder(dir.Path());
    std::string path = Game().DataPath("port.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(AddMyTroop(i + 1, Game().GetTroop(0, 0).weaponId), 0);
    }
    // Into the capital, which stores more than one troop.
    Game().ruleBlock.options[RULE_STOWAGE] = 1;
    // Ample funds, so that the price can't be what stops the placement.
    Game().GetCamp(0).funds = 1000000;
    // The dialog works on the game's current state, so camp 0 is made the acting camp in its
    // production phase with a game in progress.
    Game().GetProgress().actingCamp = 0;
    Game().GetProgress().phase = PHASE_PRODUCTION;
    Game().SetGameInProgress(true);
    // Column -1 marks "not found" and is checked after the loop.
    KVWCHexPos capital{-1, -1};
    for (int i = 0; i < Game().GetBuildingCount(); ++i) {
        const KVWCBuilding& b = Game().GetBuilding(i);
        // Owner 1 belongs to camp 0 here: buildings count their owners from 1, while the camp
        // index starts at 0.
        if (b.kind == TERRAIN_CAPITAL && b.owner == 1) {
            capital = KVWCHexPos{b.column, b.row};
        }
    }
    ASSERT_GE(capital.column, 0) << "blue's capital";
    Game().UpdateSupplyConnections(0); // as the camp's phases begin
    KVWCTroopDeployDialog dialog(nullptr, capital.column, capital.row);
    int placedRow = -1;
    bool detailsOfPlaced = false;
    std::string detailCaption;
    // Selects a row as a user would: the list's selection first, then the notification that
    // LB_SETCURSEL leaves out.
    auto select = [](HWND hwnd, int row) {
        HWND list = GetDlgItem(hwnd, KVWCTroopDeployDialog::ID_LIST);
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCTroopDeployDialog::ID_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    };
    // Records message boxes raised while the dialog runs and answers them with OK, so none can
    // hold up the steps; the list must be empty at the end.
    wgtest::MessageBoxRecorder boxes(IDOK);
    const size_t steps = wgtest::DriveModal(
        [&] { dialog.Run(); },
        {wgtest::Check([&](HWND hwnd) {
             const std::vector<KVWCDeployEntry>& rows = dialog.GetRows();
             ASSERT_TRUE(rows[0].placeable) << "the capital takes the first troop";
             ASSERT_TRUE(dialog.Deploy(0));
             ASSERT_TRUE(IsWindow(hwnd)) << "more troops fit: the dialog stays";
             // The placed entry is searched for again because placed rows sort behind the waiting
             // ones, so it need not still be in row 0.
             for (size_t i = 0; i < rows.size(); ++i) {
                 if (rows[i].placed) {
                     placedRow = static_cast<int>(i);
                 }
             }
             ASSERT_GE(placedRow, 0);
             select(hwnd, placedRow);
             detailsOfPlaced = IsWindowEnabled(GetDlgItem(hwnd, KVWCTroopDeployDialog::ID_DETAILS));
             EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, KVWCTroopDeployDialog::ID_DEPLOY)));
         }),
         wgtest::Click(KVWCTroopDeployDialog::ID_DETAILS),
         wgtest::Check([&](HWND hwnd) { detailCaption = Text(hwnd); }),
         wgtest::Shot("dialog_troop_deploy_placed_details"), wgtest::Click(1000),
         wgtest::Click(KVWCTroopDeployDialog::ID_CLOSE)});
    // Reset before the checks, so that a failing ASSERT can't leave the game marked as in
    // progress.
    Game().SetGameInProgress(false);
    EXPECT_EQ(steps, 6u);
    EXPECT_TRUE(detailsOfPlaced) << "詳細 for a row that holds an entry, placed or not";
    EXPECT_EQ(detailCaption, "部隊詳細情報");
    EXPECT_TRUE(boxes.Boxes().empty()) << "the troop is found on the map, not reported gone";
    ASSERT_GE(placedRow, 0);
    // placedIndex leads from the row to the troop among camp 0's troops. Its name must be that of
    // registration 1, which was in the first row when it was deployed.
    const KVWCTroop& troop = Game().GetTroop(0, dialog.GetRows()[placedRow].placedIndex);
    EXPECT_STREQ(troop.name, "登録部隊1");
}

} // namespace

// Walks the briefing forwards, back and forwards again with its real buttons: 1001 goes on a page,
// 1000 goes back and 1002 starts the map. One scroll view serves both the news and the mission.
TEST_F(CampaignScreensDesktop, TheSecondMapsBriefingScrollsItsNewsAndMission)
{
    SetUpSecondMap();
    // The second map's mission scrolls; its article is shown scrolling here too.
    uint8_t* info = Game().GetScenarioInfo();
    ASSERT_EQ(info[BRIEFING_MISSION_STYLE], 2) << "the sample's mission text scrolls";
    // Written into the game's own scenario data, so it has to come before the texts are read and
    // the dialog is built.
    info[BRIEFING_NEWS_STYLE] = 2;
    const KVWCBriefingTexts texts = KVWCBriefingTexts::FromInfo(info);
    // The expected heights come from the layout functions, so the checks hold for whatever text
    // the sample contains.
    const int newsHeight = LayOutScrollingNews(texts.article).height;
    const int missionHeight = LayOutScrollingMission(texts.mission).height;
    // The last scroll position is height minus page; a text that fits the view would leave nothing
    // to scroll.
    ASSERT_GT(newsHeight, kScrollNewsPage) << "the article is longer than the view";
    ASSERT_GT(missionHeight, kScrollMissionPage);

    KVWCBriefingDialog briefing(nullptr, 0);
    // Looks the view up at each call instead of keeping a reference, since the steps are built
    // before the dialog runs and the first check is what establishes that the view exists.
    auto view = [&]() -> KVWCBriefIntBitmapWindow& { return *briefing.GetScrollView(); };
    auto scroll = [&](int request) {
        // The request is captured by value because the step runs long after scroll has returned.
        return wgtest::Check([&, request](HWND) {
            SendMessageA(view().GetHandle(), WM_VSCROLL, MAKEWPARAM(request, 0), 0);
        });
    };
    // Inside the dialog's own loop: drawn at once, without pumping (that would run the steps
    // again from inside a step).
    auto snap = [](HWND dialog, const char* name) {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        wgtest::SaveWindowShot(dialog, ShotPath(name));
    };
    // The view's top-left corner in the dialog's client coordinates, so the result doesn't depend
    // on where the dialog stands on the screen.
    auto viewTop = [&](HWND dialog) {
        RECT r{};
        GetWindowRect(view().GetHandle(), &r);
        POINT p{r.left, r.top};
        ScreenToClient(dialog, &p);
        return p;
    };
    // The waits give the dialog some ticks to change pages before the next check; at 20 ms a tick,
    // Wait(8) is about 160 ms.
    const size_t steps = wgtest::DriveModal(
        [&] { EXPECT_EQ(briefing.Run(), 1); },
        {wgtest::Wait(3), wgtest::Check([&](HWND dialog) {
             ASSERT_NE(briefing.GetScrollView(), nullptr);
             EXPECT_EQ(briefing.GetNavigator().Kind(), BRIEFING_PAGE_NEWS);
             EXPECT_TRUE(IsWindowVisible(view().GetHandle()));
             EXPECT_EQ(view().GetMode(), SCROLL_VIEW_NEWS);
             EXPECT_EQ(view().GetContentHeight(), newsHeight);
             EXPECT_EQ(view().GetPosition(), 0);
             EXPECT_EQ(viewTop(dialog).x, 20);
             EXPECT_EQ(viewTop(dialog).y, kScrollNewsTop);
             snap(dialog, "briefing_scroll_news_top");
         }),
         scroll(SB_PAGEDOWN), wgtest::Check([&](HWND) {
             // A page down moves three quarters of a page, which keeps the last quarter in sight,
             // but stops at the end of a short text.
             EXPECT_EQ(view().GetPosition(),
                       std::min(kScrollNewsPage * 3 / 4, newsHeight - kScrollNewsPage));
         }),
         scroll(SB_BOTTOM), scroll(SB_LINEDOWN), wgtest::Check([&](HWND dialog) {
             // The line down after SB_BOTTOM must have no effect.
             EXPECT_EQ(view().GetPosition(), newsHeight - kScrollNewsPage) << "not beyond the end";
             snap(dialog, "briefing_scroll_news_end");
         }),
         wgtest::Click(1001), wgtest::Wait(8), wgtest::Check([&](HWND dialog) {
             EXPECT_EQ(briefing.GetNavigator().Kind(), BRIEFING_PAGE_MISSION)
                 << "the scrolling news is one page";
             EXPECT_TRUE(IsWindowVisible(view().GetHandle()));
             EXPECT_EQ(view().GetMode(), SCROLL_VIEW_MISSION);
             EXPECT_EQ(view().GetContentHeight(), missionHeight);
             EXPECT_EQ(view().GetPosition(), 0) << "a new page starts at its top";
             EXPECT_EQ(viewTop(dialog).y, kScrollMissionTop);
             snap(dialog, "briefing_scroll_mission_top");
         }),
         scroll(SB_LINEDOWN), scroll(SB_LINEDOWN), scroll(SB_LINEUP), wgtest::Check([&](HWND) {
             // Two lines down and one up from the top leave exactly one line step.
             EXPECT_EQ(view().GetPosition(), kScrollLineStep);
         }),
         scroll(SB_BOTTOM), wgtest::Wait(4), wgtest::Check([&](HWND dialog) {
             EXPECT_EQ(view().GetPosition(), missionHeight - kScrollMissionPage);
             snap(dialog, "briefing_scroll_mission_end");
         }),
         wgtest::Click(1001), wgtest::Wait(2), wgtest::Check([&](HWND) {
             // The conditions page doesn't scroll, so the view is hidden, not destroyed, and shows
             // again when the next step goes back to the mission.
             EXPECT_EQ(briefing.GetNavigator().Kind(), BRIEFING_PAGE_CONDITIONS);
             EXPECT_FALSE(IsWindowVisible(view().GetHandle())) << "paged again";
         }),
         wgtest::Click(1000), wgtest::Wait(2), wgtest::Check([&](HWND) {
             EXPECT_EQ(briefing.GetNavigator().Kind(), BRIEFING_PAGE_MISSION);
             EXPECT_TRUE(IsWindowVisible(view().GetHandle()));
         }),
         wgtest::Click(1001), wgtest::Click(1002)});
    // A smaller count would mean that the dialog closed early and left steps, with their checks,
    // unrun.
    EXPECT_EQ(steps, 25u) << "every step ran before the start closed it";
}
