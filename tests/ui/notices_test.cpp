// The notices, reports and dialogs of a game's course, driven through their messages: their
// texts, timers, answers and ways out, and every request of the game thread that shows one
// letting the thread go when the game is cleared meanwhile. The cases show windows, so their
// suites run alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "campaign/text_lines.h"
#include "data/data_path.h"
#include "data/product_type.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/picture_tables.h"
#include "game/shared_queries.h"
#include "game/supply_calc.h"
#include "rules/phase_services.h"
#include "rules/requests.h"
#include "rules/window_requests.h"
#include "tests/framework/pixels.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "ui/main_window.h"
#include "ui/map_notices.h"
#include "ui/merge_dialogs.h"
#include "ui/notices.h"
#include "ui/production_dialogs.h"
#include "ui/troop_reports.h"

namespace {

using wgtest::Check;
using wgtest::Click;
using wgtest::DialogStep;
using wgtest::DriveModal;
using wgtest::Post;
using wgtest::Wait;

constexpr int kTank = 301;     // 10 members
constexpr int kInfantry = 320; // 10 members

TEST(TextLines, CutsAtTheLimitWithoutSplittingACharacter)
{
    // Each row gives the text, the byte to start from, the most bytes a line may hold, the line
    // expected and the position to go on from. A next position of -1 says there was nothing to
    // read.
    const struct {
        const char* text;
        int position;
        int limit;
        const char* line;
        int next;
    } cases[] = {
        {"abcdef", 0, 4, "abcd", 4},
        {"abcdef", 4, 4, "ef", 6},
        {"abcdef", 6, 4, "", -1},                  // nothing left
        {"ab\ncd", 0, 10, "ab\n", 3},              // the line feed ends the line and stays on it
        {"a\r\nb", 0, 10, "a\n", 3},               // carriage returns are dropped
        {"\x82\xa0\x82\xa2", 0, 3, "\x82\xa0", 2}, // a double-byte character never splits
        {"abc", -1, 4, "", -1},
    };
    for (const auto& c : cases) {
        // The old content proves that the function replaces the line, also when it returns -1. For
        // "a\r\nb" it returns 3 though the line has two bytes, because the position counts bytes
        // of the source, the dropped carriage return included.
        std::string line = "old";
        EXPECT_EQ(ExtractTextLine(line, c.text, c.position, c.limit), c.next) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

/// A timer interval no test lives to see: the test fires the timer itself.
constexpr int kNever = 24 * 60 * 60 * 1000;

// Shortens the notices' shared timings so that cases relying on real timers finish quickly, and
// opens a main window to own the dialogs. Cases that must control the order of timers set an
// interval to kNever and post WM_TIMER themselves.
class NoticesDesktop : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Saved before anything can fail: TearDown runs even when the assertion on Create stops
        // SetUp, and it writes these values back to the global that later cases read.
        m_saved = g_noticeTimings;
        g_noticeTimings.eventPage = 150;
        g_noticeTimings.endMinimum = 300;
        g_noticeTimings.endPoll = 50;
        g_noticeTimings.occupyRest = 150;
        g_noticeTimings.occupyStep = 5;
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        // Camp 0 is played by a person and camp 1 is not; the game-start notice depends on this
        // difference.
        SetCamp(0, 1);
        SetCamp(1, 2);
        std::strcpy(Game().GetCamp(0).name, "青軍");
        std::strcpy(Game().GetCamp(1).name, "赤軍");
        Game().GetCamp(0).funds = 50000;
    }
    void TearDown() override
    {
        g_noticeTimings = m_saved;
        DestroyWindow(m_window->GetHandle());
        delete m_window;
        // The main window's end asks the message loop to quit; the next case's dialogs must
        // not see it.
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        wgtest::GameTest::TearDown();
    }

    template <class T> static T* DialogOf(HWND dialog)
    {
        // Gives null when the window belongs to another class. Callers use the result at once, so
        // T must be the type of the dialog being driven or a base of it.
        return dynamic_cast<T*>(zkCWindow::FromHandle(dialog));
    }
    static bool IsEnabled(HWND dialog, int id)
    {
        // A control that does not exist also reads as disabled, because IsWindowEnabled answers
        // zero for a null handle. The id must therefore be right for a false result to mean
        // anything.
        return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
    }
    static bool IsPressed(HWND dialog, int id)
    {
        auto* button =
            dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(GetDlgItem(dialog, id)));
        // The pressed state lives in the button's object rather than in the Windows control. A
        // missing control, or one of another class, counts as not pressed.
        return button != nullptr && button->IsLatched();
    }

    KVWCFillRequest FillRequest(int units, int strength)
    {
        // The request names the tank added here, camp 0's troop 0. The units and strength asked
        // for are taken as given and not worked out from its members, so a case can ask for any
        // mix. Both answers start at zero.
        KVWCTroop& troop = AddWeaponTroop(0, 0, kTank, 2, 2);
        std::strcpy(troop.name, "第1戦車中隊");
        KVWCFillRequest request{};
        request.camp = 0;
        request.troop = 0;
        request.units = units;
        request.strength = strength;
        return request;
    }

    KVWCNoticeTimings m_saved;
    KVWCMainWindow* m_window = nullptr;
};

// ---- Game-start notice ----------------------------------------------------------------------

TEST_F(NoticesDesktop, TheGameStartNoticeNamesThePersonsCampsInOrder)
{
    // Camps 0 and 2 are now played by persons and camp 1 is skipped. The text joins colour names
    // in camp order with nothing between them, and does not use the names set in SetUp.
    SetCamp(2, 1);
    EXPECT_EQ(KVWCGameStartNotice::BuildText(), "BLUEGREENの陣営として参戦します。");
    // With no camp left to a person, the list is empty and the fixed ending stands alone.
    SetCamp(0, 2);
    SetCamp(2, 0);
    EXPECT_EQ(KVWCGameStartNotice::BuildText(), "の陣営として参戦します。");

    KVWCGameStartNotice notice(m_window);
    DriveModal([&] { notice.DoModal(); }, {Wait(2), Click(1000)});
    EXPECT_EQ(notice.GetResult(), 1);
}

// ---- Game-end dialog ------------------------------------------------------------------------

TEST_F(NoticesDesktop, GameEndLinesAndPictures)
{
    // The camp's name goes into the first line with a particle that depends on the code, and the
    // second line tells what happened. Codes 4 to 7 share picture 5, so the picture number is not
    // simply the code plus one.
    const struct {
        int code;
        int picture;
        const char* first;
        const char* second;
    } cases[] = {
        {0, 1, "青軍の", "首都が制圧されました。"},
        {1, 2, "青軍の", "部隊が全滅しました。"},
        {2, 3, "青軍が", "勝利条件を達成しました。"},
        {3, 4, "青軍が", "降伏しました。"},
        {4, 5, "青軍の", "司令部が制圧されました。"},
        {5, 5, "青軍は", "勝利条件を達成できません。"},
        {6, 5, "青軍は", "全ての重要拠点を制圧されました。"},
        {7, 5, "青軍は", "全ての重要部隊を撃破されました。"},
    };
    for (const auto& c : cases) {
        std::string first;
        std::string second;
        KVWCGameEndDialog::BuildLines("青軍", c.code, first, second);
        EXPECT_EQ(KVWCGameEndDialog::PictureNumber(c.code), c.picture) << c.code;
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(second, c.second) << c.code;
    }
}

TEST_F(NoticesDesktop, TheGameEndDialogWaitsItsMinimumThenTheFanfare)
{
    // The dialog's timers are the clock: set far off, they are fired by the test in turn.
    g_noticeTimings.endMinimum = kNever;
    g_noticeTimings.endPoll = kNever;
    Game().settings.playSe = 0; // no fanfare: the first watch after the minimum ends it
    KVWCGameEndDialog dialog(m_window, 0, 2);
    std::vector<std::string> seen;
    auto note = [&](const char* when) {
        // The inner step runs later, inside the dialog's message loop, when the call to note has
        // already returned. It therefore copies the pointer in when, while seen outlives the
        // dialog and is held by reference.
        return Check([&seen, when](HWND hwnd) {
            seen.push_back(std::string(when) + (IsWindowVisible(hwnd) ? " open" : " shut"));
        });
    };
    // The first fanfare watch comes before the minimum has passed and must change nothing. The
    // minimum alone does not close the dialog either; it makes the next watch count. That watch is
    // step 9 of 11, and the dialog ends during the wait after it.
    const size_t steps = DriveModal([&] { dialog.DoModal(); },
                                    {Wait(2), note("shown"),
                                     Post(WM_TIMER, KVWCGameEndDialog::kFanfareTimer), Wait(2),
                                     note("a watch before the minimum"),
                                     Post(WM_TIMER, KVWCGameEndDialog::kMinimumTimer), Wait(2),
                                     note("the minimum"),
                                     Post(WM_TIMER, KVWCGameEndDialog::kFanfareTimer), Wait(50),
                                     Post(WM_LBUTTONDOWN)}); // ends a dialog that stayed
    EXPECT_EQ(seen, (std::vector<std::string>{"shown open", "a watch before the minimum open",
                                              "the minimum open"}));
    EXPECT_EQ(steps, 9u) << "closed at the first watch after the minimum";
    EXPECT_EQ(dialog.GetResult(), 1);

    // A click closes it at once, before any timer.
    KVWCGameEndDialog clicked(m_window, 1, 0);
    // Two steps ran, the wait and the click. The long wait is cut short by the close, so neither
    // timer message is posted.
    EXPECT_EQ(DriveModal([&] { clicked.DoModal(); },
                         {Wait(1), Post(WM_LBUTTONDOWN), Wait(50),
                          Post(WM_TIMER, KVWCGameEndDialog::kMinimumTimer),
                          Post(WM_TIMER, KVWCGameEndDialog::kFanfareTimer)}),
              2u);
    EXPECT_EQ(clicked.GetResult(), 1);
}

// ---- Event popup ----------------------------------------------------------------------------

TEST_F(NoticesDesktop, EventPopupTexts)
{
    // Kinds 2 and 3 share one text. Just the kinds that speak of a camp put the given name into
    // the line, and a kind without a text gives an empty string.
    EXPECT_EQ(KVWCEventPopup::FirstLine(2, ""), KVWCEventPopup::FirstLine(3, ""));
    EXPECT_EQ(KVWCEventPopup::FirstLine(0, ""), "燃料切れで墜落しました。");
    EXPECT_EQ(KVWCEventPopup::FirstLine(13, "青軍"), "青軍陣営が");
    EXPECT_EQ(KVWCEventPopup::FirstLine(14, "赤軍"), "赤軍陣営のミサイルが");
    EXPECT_EQ(KVWCEventPopup::FirstLine(17, ""), "") << "other kinds draw no text";
}

TEST_F(NoticesDesktop, EventPopupPagesRunTheirTimeAndClicksSkip)
{
    for (int i = 0; i < 3; ++i) {
        AddWeaponTroop(0, i, kInfantry, i, 1);
    }
    // The page timer is the clock: set far off, it is fired by the test.
    g_noticeTimings.eventPage = kNever;
    // The troop's index is in the upper 16 bits of an entry: 2 << 16 is troop 2. The lower bits
    // are zero here, for troops of camp 0.
    const std::vector<int32_t> three{0 << 16, 1 << 16, 2 << 16};
    auto entryIs = [](int expected, std::vector<int>& seen) {
        return Check([expected, &seen](HWND d) {
            // A wrong page is noted as -1, so comparing the finished list shows at which page the
            // order broke. A step that never ran leaves the list short.
            seen.push_back(DialogOf<KVWCEventPopup>(d)->GetEntry() == expected ? expected : -1);
        });
    };
    const DialogStep pageTime = Post(WM_TIMER, KVWCEventPopup::kPageTimer);
    const DialogStep stuck = Post(WM_CLOSE); // ends a popup that stayed

    KVWCEventPopup one(m_window, 1, {0});
    std::vector<int> seen;
    // The timer message is the third step and closes the popup, since there is no second entry to
    // turn to. Had it stayed, the count would go on past the wait to the closing message.
    EXPECT_EQ(DriveModal([&] { one.DoModal(); }, {Wait(2), entryIs(0, seen), pageTime, Wait(50), stuck}),
              3u)
        << "one entry, one page";
    // True although nobody clicked: the flag is also set when the last page's time runs out.
    // WM_CLOSE, in the last part of this case, leaves it false.
    EXPECT_TRUE(one.WasClosedByUser());

    KVWCEventPopup paged(m_window, 1, three);
    seen.clear();
    // Each page takes three steps: a wait, a look at the entry and the timer. Three pages make
    // nine, and the third timer message closes the popup instead of moving on, so the entry stays
    // at 2.
    EXPECT_EQ(DriveModal([&] { paged.DoModal(); },
                         {Wait(2), entryIs(0, seen), pageTime, Wait(1), entryIs(1, seen), pageTime,
                          Wait(1), entryIs(2, seen), pageTime, Wait(50), stuck}),
              9u)
        << "each page its time, then the end";
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(paged.GetEntry(), 2);

    KVWCEventPopup skipped(m_window, 1, three);
    int shown = -1;
    // The left click turns from entry 0 to 1, the right click from 1 to 2, and the second left
    // click finds no further entry and closes. With the check between them that makes four steps.
    EXPECT_EQ(DriveModal([&] { skipped.DoModal(); },
                         {Post(WM_LBUTTONDOWN),
                          Check([&](HWND d) { shown = DialogOf<KVWCEventPopup>(d)->GetEntry(); }),
                          Post(WM_RBUTTONDOWN), Post(WM_LBUTTONDOWN), Wait(50), stuck}),
              4u)
        << "past the last page a click closes it";
    EXPECT_EQ(shown, 1) << "a click turns to the next page";

    KVWCEventPopup closed(m_window, 5, {0});
    DriveModal([&] { closed.DoModal(); }, {Post(WM_CLOSE)});
    EXPECT_EQ(closed.GetResult(), 0);
    EXPECT_FALSE(closed.WasClosedByUser());
}

TEST_F(NoticesDesktop, EventPopupWithoutItsPictureStillShowsItsTexts)
{
    AddWeaponTroop(0, 0, kInfantry, 1, 1);
    std::string path;
    BuildDataPath(path, "event_s.bmp", DATA_PATH_BMP);
    const std::string hidden = path + ".hidden";
    // If the file cannot be moved, the case stops here, before the guard below exists, so nothing
    // is moved back that was never hidden.
    ASSERT_TRUE(MoveFileA(path.c_str(), hidden.c_str()));
    // Puts the picture back however the case ends, also when one of the later assertions returns
    // early. Without it the following cases would run without their picture file.
    struct Restore {
        std::string from, to;
        ~Restore() { MoveFileA(from.c_str(), to.c_str()); }
    } restore{hidden, path};
    KVWCEventPopup popup(m_window, 0, {0});
    ASSERT_NE(popup.GetPicture(), nullptr);
    // The single wait does not close the popup. It ends through its own page timer, which SetUp
    // shortened to 150, and DriveModal returns after that.
    DriveModal([&] { popup.DoModal(); }, {Wait(2)});
    EXPECT_TRUE(popup.WasClosedByUser()) << "it runs its time";
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels =
        wgtest::ReadPixels(popup.GetPicture()->GetHandle(), width, height);
    ASSERT_EQ(width, 284);
    int lit = 0;
    // The pixels lie row after row, so a point is at y * width + x. The area covers 168 by 14
    // points, where the first text line is drawn; more than 20 pure white ones cannot come from an
    // empty bitmap.
    for (int y = 14; y < 28; ++y) {
        for (int x = 48; x < 216; ++x) {
            lit += pixels[static_cast<size_t>(y) * width + x] == 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "the first line is written";
}

// ---- Scenario event dialog ------------------------------------------------------------------

TEST_F(NoticesDesktop, ScenarioEventPages)
{
    KVWCScenarioEvent& event = Game().GetScenarioEvents().Get(3);
    // Zeroing the whole record also clears the picture id left by the game's data, which is what
    // gives the picture offset of 0 and the narrow window below.
    std::memset(&event, 0, sizeof event);
    std::strcpy(event.text, "港湾制圧");
    std::string text;
    for (int i = 1; i <= 30; ++i) {
        text += "行" + std::to_string(i) + "\n";
    }
    std::strcpy(event.text + 38, text.c_str());
    KVWCScenarioEventDialog dialog(m_window, 3);
    EXPECT_EQ(dialog.GetPageCount(), 5);
    EXPECT_EQ(dialog.GetPictureOffset(), 0);
    const std::vector<std::string> last = dialog.PageLines(4);
    ASSERT_EQ(last.size(), 5u);
    EXPECT_EQ(last.front(), "行21");
    EXPECT_EQ(last.back(), "行25") << "the lines after five pages are not shown";

    RECT client = {};
    // The flags start at the opposite of what is expected, so a check that never ran makes the
    // case fail instead of passing on old values.
    bool previous = true;
    bool next = false;
    int page = -1;
    // The first check sees page 0, where there is no way back. Two clicks on 1001 lead to page 2,
    // and 1002 closes the dialog with result 1 although later pages were not read.
    DriveModal([&] { dialog.DoModal(); },
               {Check([&](HWND d) {
                    GetClientRect(d, &client);
                    previous = IsWindowVisible(GetDlgItem(d, 1000)) != 0;
                    next = IsWindowVisible(GetDlgItem(d, 1001)) != 0;
                }),
                Click(1001), Click(1001),
                Check([&](HWND d) { page = DialogOf<KVWCScenarioEventDialog>(d)->GetPage(); }),
                Click(1002)});
    EXPECT_EQ(client.right, 479) << "without a picture";
    EXPECT_FALSE(previous);
    EXPECT_TRUE(next);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(dialog.GetResult(), 1);

    std::strcpy(event.text + 38, "一行だけ");
    KVWCScenarioEventDialog short_(m_window, 3);
    EXPECT_EQ(short_.GetPageCount(), 1);
    DriveModal([&] { short_.DoModal(); }, {Check([&](HWND d) {
                                               previous = IsWindowVisible(GetDlgItem(d, 1000)) != 0;
                                               next = IsWindowVisible(GetDlgItem(d, 1001)) != 0;
                                           }),
                                           Post(WM_CLOSE)});
    EXPECT_FALSE(previous);
    EXPECT_FALSE(next) << "one page, no page buttons";
    EXPECT_EQ(short_.GetResult(), 0);
}

// ---- Fill and supply reports ----------------------------------------------------------------

TEST_F(NoticesDesktop, FillReportWaysOutClearTheAnswer)
{
    const struct {
        const char* way;
        wgtest::DialogStep leave;
    } ways[] = {
        {"cancel", Click(1001)},
        {"close", Post(WM_CLOSE)},
        {"right click", Post(WM_RBUTTONDOWN)},
    };
    for (const auto& w : ways) {
        // A fresh request for each way out. The dialog keeps a reference and writes its answers
        // into it, so an answer left from the pass before could hide a failure.
        KVWCFillRequest request = FillRequest(2, 30);
        KVWCFillReportDialog report(m_window, request);
        DriveModal([&] { report.DoModal(); }, {w.leave});
        EXPECT_EQ(request.acceptFill, 0) << w.way;
        EXPECT_EQ(request.acceptRepair, 0) << w.way;
    }
}

TEST_F(NoticesDesktop, FillReportChoices)
{
    KVWCFillRequest request = FillRequest(2, 30);
    KVWCFillReportDialog both(m_window, request);
    bool pressed = false;
    DriveModal([&] { both.DoModal(); },
               {Check([&](HWND d) { pressed = IsPressed(d, 1004); }), Click(1000)});
    EXPECT_TRUE(pressed) << "both parts chosen at first";
    EXPECT_EQ(request.acceptFill, 1);
    EXPECT_EQ(request.acceptRepair, 1);

    // The request still holds both answers as 1 from the dialog above. Choosing 1003, units alone,
    // must set the repair answer back to 0, which shows that confirming writes both answers and
    // not just the chosen one.
    KVWCFillReportDialog add(m_window, request);
    DriveModal([&] { add.DoModal(); }, {Click(1003), Click(1000)});
    EXPECT_EQ(request.acceptFill, 1);
    EXPECT_EQ(request.acceptRepair, 0);

    // Only strength to restore: the other choices are off and "restore" is pressed.
    KVWCFillRequest strength = FillRequest(0, 12);
    KVWCFillReportDialog only(m_window, strength);
    bool addEnabled = true;
    bool bothEnabled = true;
    DriveModal([&] { only.DoModal(); }, {Check([&](HWND d) {
                                             addEnabled = IsEnabled(d, 1003);
                                             bothEnabled = IsEnabled(d, 1004);
                                             pressed = IsPressed(d, 1002);
                                         }),
                                         Click(1000)});
    EXPECT_FALSE(addEnabled);
    EXPECT_FALSE(bothEnabled);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(strength.acceptRepair, 1);
    EXPECT_EQ(strength.acceptFill, 0);
}

TEST_F(NoticesDesktop, FillReportBuysOnlyWhatTheFundsLeave)
{
    KVWCFillRequest request = FillRequest(4, 20);
    const KVWCWeapon& weapon = *Game().GetWeapon(kTank);
    KVWCCamp& camp = Game().GetCamp(0);
    // Restoring is priced from ten members, by the share of strength missing, and multiplies
    // before dividing so that no fraction is lost early. If ten members cost 1000 and the weapon's
    // strength were 40, restoring 20 would cost 1000 * 20 / 40 = 500.
    const int restore = GetProductionPrice(weapon, camp, 1, 10) * 20 / weapon.strength;
    const int unit = GetProductionPrice(weapon, camp, 1, weapon.members);
    // Restoring is paid first, then whole units. With the numbers above and a unit at 1000, the
    // funds are 500 + 2000 + 500 = 3000: two units are bought, and the half price left over buys
    // nothing.
    camp.funds = static_cast<uint32_t>(restore + 2 * unit + unit / 2);
    KVWCFillReportDialog report(m_window, request);
    const KVWCFillReportDialog::Cost cost = report.ComputeCost();
    EXPECT_EQ(cost.added, 2) << "two of the four units are paid for";
    EXPECT_EQ(cost.total, restore + 2 * unit);
}

TEST_F(NoticesDesktop, SupplyReportPresetsFuelBeforeAmmunition)
{
    AddWeaponTroop(0, 0, kTank, 2, 2);
    KVWCSupplyCalc calc{};
    calc.owner = 0;
    calc.index = 0;
    calc.fuel = {1, 100, 0, 1, 0};
    calc.ammo = {1, 200, 0, 1, 0};
    // Fuel is taken first: 150 pays its 100 and leaves 50, too little for ammunition at 200.
    // Building the report already writes this choice into calc, before the dialog is shown.
    Game().GetCamp(0).funds = 150;
    KVWCSupplyReportDialog report(m_window, calc);
    EXPECT_EQ(calc.fuel.chosen, 1) << "the fuel is paid for";
    EXPECT_EQ(calc.ammo.chosen, 0) << "the ammunition is not";
    bool both = true;
    bool ammo = true;
    bool fuelPressed = false;
    DriveModal([&] { report.DoModal(); }, {Check([&](HWND d) {
                                               // 1005 stands for fuel, 1006 for ammunition and 1007
                                               // for both. What the funds cannot pay for is
                                               // disabled, so the user cannot choose it either.
                                               both = IsEnabled(d, 1007);
                                               ammo = IsEnabled(d, 1006);
                                               fuelPressed = IsPressed(d, 1005);
                                           }),
                                           Click(1000)});
    EXPECT_FALSE(both);
    EXPECT_FALSE(ammo);
    EXPECT_TRUE(fuelPressed);
    EXPECT_EQ(report.ComputeCost(), 100);

    const wgtest::DialogStep leaves[] = {Click(1001), Post(WM_CLOSE), Post(WM_RBUTTONDOWN)};
    for (const auto& leave : leaves) {
        Game().GetCamp(0).funds = 1000;
        // Cleared before the dialog is built, because its constructor makes the choice anew. With
        // 1000 in funds both parts, 300 together, are chosen, and each way out must then take that
        // back.
        calc.fuel.chosen = calc.ammo.chosen = 0;
        KVWCSupplyReportDialog declined(m_window, calc);
        EXPECT_EQ(calc.ammo.chosen, 1);
        DriveModal([&] { declined.DoModal(); }, {leave});
        EXPECT_EQ(calc.fuel.chosen, 0);
        EXPECT_EQ(calc.ammo.chosen, 0);
    }
}

// ---- Income report ----------------------------------------------------------------------------

TEST_F(NoticesDesktop, IncomeReportKeepsTheHoverPanelShutWhileOpen)
{
    g_incomeReportAmount = 1200;
    Game().hoverPanelAllowed = 1;
    uint8_t during = 1;
    {
        KVWCIncomeReportDialog report(m_window);
        DriveModal([&] { report.DoModal(); },
                   {Check([&](HWND) { during = Game().hoverPanelAllowed; }), Click(1000)});
        EXPECT_EQ(report.GetResult(), 1);
    }
    EXPECT_EQ(during, 0);
    EXPECT_EQ(Game().hoverPanelAllowed, 1);
}

// ---- Merge and split ----------------------------------------------------------------------------

TEST_F(NoticesDesktop, MergeMovesMembersUpToTheMaximum)
{
    KVWCTroop& mover = AddWeaponTroop(0, 0, kTank, 2, 2);
    KVWCTroop& partner = AddWeaponTroop(0, 1, kTank, 3, 2);
    std::memset(mover.members, 0, sizeof mover.members);
    std::memset(partner.members, 0, sizeof partner.members);
    for (int i = 0; i < 3; ++i) {
        // Distinct strengths make the members recognisable after the move: 11, 12 and 13 on the
        // mover's side, and 40 throughout for the partner.
        mover.members[i] = static_cast<uint8_t>(11 + i);
    }
    for (int i = 0; i < 8; ++i) {
        partner.members[i] = 40;
    }
    mover.fuel = 60;
    partner.fuel = 20;
    KVWCMergeDialog dialog(m_window, 0, 0, 0, 1, POINT{2, 2}, POINT{3, 2});
    bool okAtFirst = true;
    bool rightAtEnd = true;
    // The partner has eight members and room for two. The first two clicks move 11 and 12 to its
    // places 8 and 9, the third finds it full, and 13 stays behind and closes up to the mover's
    // place 0.
    DriveModal([&] { dialog.DoModal(); },
               {Check([&](HWND d) { okAtFirst = IsEnabled(d, 1000); }), Click(1003), Click(1003),
                Click(1003), // the third does not fit
                Check([&](HWND d) { rightAtEnd = IsEnabled(d, 1003); }), Click(1000)});
    EXPECT_FALSE(okAtFirst);
    EXPECT_FALSE(rightAtEnd) << "the partner is full";
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.GetRight().CountMembers(), 10) << "the order carries the chosen count";
    EXPECT_EQ(dialog.GetLeft().CountMembers(), 1);
    EXPECT_EQ(dialog.GetRight().members[8], 11) << "the mover's members join in list order";
    EXPECT_EQ(dialog.GetLeft().members[0], 13);
    // Fuel is averaged by members: the two who moved bring 60 each and the eight already there
    // have 20, so (120 + 160) / 10 = 28.
    EXPECT_EQ(dialog.GetRight().fuel, (60 * 2 + 8 * 20) / 10);
    EXPECT_EQ(partner.CountMembers(), 8) << "only the dialog's copies change";
}

TEST_F(NoticesDesktop, MergeBackToTheStartDisablesOk)
{
    AddWeaponTroop(0, 0, kTank, 2, 2);
    // One emptied place leaves the partner with nine members, so there is room for exactly one to
    // cross and come back.
    AddWeaponTroop(0, 1, kTank, 3, 2).members[5] = 0;
    KVWCMergeDialog dialog(m_window, 0, 0, 0, 1, POINT{2, 2}, POINT{3, 2});
    bool ok = true;
    bool left = true;
    // After one move there and one back, nothing differs from the start. There is then nobody to
    // send back and nothing to confirm, so both buttons must be disabled again.
    DriveModal([&] { dialog.DoModal(); }, {Click(1003), Click(1002), Check([&](HWND d) {
                                               ok = IsEnabled(d, 1000);
                                               left = IsEnabled(d, 1002);
                                           }),
                                           Post(WM_RBUTTONDOWN)});
    EXPECT_FALSE(ok);
    EXPECT_FALSE(left);
    EXPECT_EQ(dialog.GetResult(), 0) << "a right click cancels";
}

TEST_F(NoticesDesktop, SplitShares)
{
    KVWCTroop& troop = AddWeaponTroop(0, 0, kInfantry, 2, 2);
    std::memset(troop.members, 0, sizeof troop.members);
    // A troop of one member: each side of a split needs at least one, so neither direction may be
    // offered.
    troop.members[0] = 5;
    KVWCSplitDialog single(m_window, 0, 0, POINT{2, 2}, POINT{3, 2});
    bool toLeft = true;
    bool toRight = true;
    DriveModal([&] { single.DoModal(); }, {Check([&](HWND d) {
                                               toLeft = IsEnabled(d, 1002);
                                               toRight = IsEnabled(d, 1003);
                                           }),
                                           Click(1001)});
    EXPECT_FALSE(toLeft);
    EXPECT_FALSE(toRight) << "one member cannot be shared";

    for (int i = 0; i < 5; ++i) {
        troop.members[i] = static_cast<uint8_t>(1 + i);
    }
    KVWCSplitDialog dialog(m_window, 0, 0, POINT{2, 2}, POINT{3, 2});
    // Five members are shared as soon as the dialog is built, and the new troop on the right gets
    // the larger half: 1, 2 and 3 go right, 4 and 5 stay left.
    EXPECT_EQ(dialog.GetRight().CountMembers(), 3);
    EXPECT_EQ(dialog.GetLeft().CountMembers(), 2);
    // Moving 4 across leaves the left troop with member 5 alone, so the button must then disable
    // itself.
    DriveModal([&] { dialog.DoModal(); },
               {Click(1003), Check([&](HWND d) { toRight = IsEnabled(d, 1003); }), Click(1000)});
    EXPECT_FALSE(toRight) << "the left troop keeps one member";
    EXPECT_EQ(dialog.GetRight().CountMembers(), 4);
    EXPECT_EQ(dialog.GetRight().members[0], 1) << "the new troop takes the first members";
    EXPECT_EQ(dialog.GetLeft().members[0], 5);
}

// ---- Map notices ------------------------------------------------------------------------------

TEST_F(NoticesDesktop, MapNoticeGaugeRunsThenRests)
{
    SetRule(RULE_CAPTURE_DURABILITY, 1);
    const int b = AddBuilding(TERRAIN_CAPITAL, 2, 3, 3);
    KVWCBuilding& live = Game().GetBuilding(b);
    // The copy stands for the state before the capture. The notice compares it with the live
    // building, and 60 against 40 gives the gauge 20 points to run.
    KVWCBuilding before = live;
    before.captureDurability = 60;
    live.captureDurability = 40;
    KVWCOccupyNoticeCapture capture(m_window, live, before);
    // The rest is fired by the test; the gauge runs on its own timer.
    g_noticeTimings.occupyRest = kNever;
    bool animating = false;
    bool openAfterTheRun = false;
    int stepsAfterTheRun = -1;
    const size_t steps = DriveModal(
        [&] { capture.DoModal(); },
        {Check([&](HWND d) { animating = DialogOf<KVWCOccupyNotice>(d)->IsAnimating(); }),
         [](HWND d) { return !DialogOf<KVWCOccupyNotice>(d)->IsAnimating(); }, Wait(2),
         Check([&](HWND d) {
             openAfterTheRun = IsWindowVisible(d) != FALSE;
             stepsAfterTheRun = DialogOf<KVWCOccupyNotice>(d)->GetStep();
         }),
         Post(WM_TIMER, KVWCOccupyNotice::kRestTimer), Wait(50), Post(WM_CLOSE)});
    EXPECT_TRUE(animating);
    EXPECT_EQ(stepsAfterTheRun, 20) << "one gauge point a step";
    EXPECT_TRUE(openAfterTheRun) << "then the rest";
    // The rest timer is the fifth of seven steps. The notice closes during the long wait, so the
    // final WM_CLOSE is not needed.
    EXPECT_EQ(steps, 5u) << "the rest closes it";
    EXPECT_EQ(capture.GetStep(), 20);
    EXPECT_EQ(capture.GetResult(), 1);
    g_noticeTimings.occupyRest = 150;

    // Equal values: no run, only the rest; a click while resting closes it.
    KVWCOccupyNoticeBuilding same(m_window, live, live, false, false);
    // Set to true again, since the check has to turn it false; the value left by the first notice
    // proves nothing here.
    animating = true;
    DriveModal([&] { same.DoModal(); },
               {Check([&](HWND d) { animating = DialogOf<KVWCOccupyNotice>(d)->IsAnimating(); }),
                Post(WM_LBUTTONDOWN)});
    EXPECT_FALSE(animating);
    EXPECT_EQ(same.GetResult(), 1);

    // A click while the gauge runs jumps to its end.
    KVWCOccupyNoticeTroopC repair(m_window, 0, 2, 2, 30, 0);
    int end = -1;
    DriveModal([&] { repair.DoModal(); },
               {Post(WM_LBUTTONDOWN),
                Check([&](HWND d) { end = DialogOf<KVWCOccupyNotice>(d)->IsAnimating() ? -2 : 0; }),
                Post(WM_CLOSE)});
    EXPECT_EQ(end, 0) << "resting after the skip";
    EXPECT_EQ(repair.GetResult(), 0) << "closed through the window menu";
}

TEST(MapNoticeLabels, MoreThanTwentyTwoCharactersTakeTheSmallFont)
{
    // The limit counts characters, not bytes: 22 double-byte characters take 44 bytes and still
    // fit, and one more letter makes 23. Plain letters meet the same limit, as the two strings at
    // the end show.
    std::string wide;
    for (int i = 0; i < 22; ++i) {
        wide += "\x82\xa0"; // one character of two bytes
    }
    EXPECT_FALSE(IsLongLabel(wide.c_str()));
    EXPECT_TRUE(IsLongLabel((wide + "a").c_str()));
    EXPECT_FALSE(IsLongLabel("abcdefghijklmnopqrstuv"));
    EXPECT_TRUE(IsLongLabel("abcdefghijklmnopqrstuvw"));
}

// ---- Every modal request lets the game thread go when the game is cleared -------------------

TEST_F(NoticesDesktop, ClearingTheGameDuringAModalRequestReleasesTheGameThread)
{
    AddWeaponTroop(0, 0, kTank, 2, 2);
    AddBuilding(TERRAIN_CAPITAL, 1, 4, 4);
    KVWCScenarioEvent& event = Game().GetScenarioEvents().Get(0);
    std::strcpy(event.text, "題");
    KVWCFillRequest fill{0, 0, 0, 1, 10, 0, 0};
    KVWCSupplyCalc supply{};
    supply.fuel = {1, 10, 0, 1, 0};
    // The change holds a pointer to this copy, and the request reads it from the game thread. It
    // lives outside the loop, and each pass joins its thread, so the pointer stays valid
    // throughout.
    const KVWCBuilding before = Game().GetBuilding(0);
    KVWCMapNoticeChange change;
    change.before = &before;
    const struct {
        const char* request;
        std::function<void(KVWCWindowRequests&)> ask;
    } requests[] = {
        {"event popup",
         [](KVWCWindowRequests& w) {
             w.ShowEventPopup(13, {0, 1});
         }},
        {"scenario event", [](KVWCWindowRequests& w) { w.ShowScenarioEvent(0); }},
        {"game end", [](KVWCWindowRequests& w) { w.ShowGameEndDialog(0, 2); }},
        {"game start", [](KVWCWindowRequests& w) { w.ShowGameStartNotice(); }},
        {"fill", [&](KVWCWindowRequests& w) { w.AskFill(fill); }},
        {"supply", [&](KVWCWindowRequests& w) { w.AskSupply(supply); }},
        {"map notice",
         [&](KVWCWindowRequests& w) { w.ShowMapNotice(NOTICE_BUILDING, 4, 4, change); }},
    };
    // Long enough that only the clear can end them.
    g_noticeTimings.eventPage = g_noticeTimings.endMinimum = g_noticeTimings.occupyRest = 60000;
    for (const auto& r : requests) {
        // Each pass ends with the waits aborted, so the game is put back in progress before the
        // next request is asked.
        Game().SetGameInProgress(true);
        std::atomic<bool> returned{false};
        // The thread stands for the game thread, which waits inside the request while this one
        // shows the window. It uses returned and r by reference, so it has to be joined before the
        // pass ends.
        std::thread game([&] {
            r.ask(ProgramWindowRequests());
            returned = true;
        });
        // The request's window runs its own message loop; the driver's timer clears the game
        // once it has appeared.
        const size_t cleared = DriveModal(
            [&] {
                const DWORD start = GetTickCount();
                // Dispatching messages here lets the window asked for by the other thread appear
                // on this one. The unsigned difference survives a wrap of the tick count: from
                // 0xFFFFFF00 to 0x100 it is 0x200, that is 512 milliseconds.
                while (!returned && GetTickCount() - start < 30000) {
                    MSG msg;
                    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                        DispatchMessageA(&msg);
                    }
                    Sleep(1);
                }
            },
            {[](HWND) {
                // Called from the thread that shows the dialog while the game thread is still
                // waiting, which is the situation a cleared game creates. The step returns true to
                // count as done.
                g_game->AbortWaits();
                return true;
            }});
        // These are expectations, not assertions: an assertion would return with the thread still
        // joinable, and destroying such a std::thread ends the program.
        EXPECT_EQ(cleared, 1u) << r.request << " showed its window";
        EXPECT_TRUE(returned) << r.request << " let the game thread go";
        // A request that did not return in time gets one more abort, because the join below waits
        // without a limit.
        if (!returned) {
            Game().AbortWaits();
        }
        game.join();
        EXPECT_EQ(wgtest::OpenDialog(), nullptr) << r.request << " closed";
    }
}

} // namespace

// ---- Production ---------------------------------------------------------------------------------

namespace {

// Adds what production needs to the notices' fixture: camp 0 as the acting camp, with room for 40
// troops and more funds, a production type that allows the tank and the infantry alone, and a
// capital at column 4, row 3 to build in.
class ProductionDesktop : public NoticesDesktop {
protected:
    void SetUp() override
    {
        NoticesDesktop::SetUp();
        KVWCCamp& camp = Game().GetCamp(0);
        camp.troopLimit = 40;
        camp.funds = 100000;
        Game().GetProgress().actingCamp = 0;
        KVWCProductType type{};
        std::strcpy(type.name, "試験");
        type.SetWeapon(kTank, true);
        type.SetWeapon(kInfantry, true);
        // The type is filled in before it is given to the camp, and before a case builds its
        // dialog, since the dialog's weapon list is already there when it is constructed.
        Game().SetCampProductionType(0, type);
        m_building = AddBuilding(TERRAIN_CAPITAL, 1, 4, 3);
    }
    int m_building = 0;
};

TEST_F(ProductionDesktop, TheLayerLineReadsEachLayerAndTheIconWaitsForARow)
{
    SetRule(RULE_STACK, 1); // six layers, each with its own stack slot
    // Bit n of the mask tells whether layer n can be built on. The two assertions make sure the
    // capital yields both a set and a clear bit, so the comparison is not made against a place
    // that can build nowhere.
    const int mask = Game().CanProduceAt(4, 3, 0, true, false);
    ASSERT_NE(mask & (1 << LAYER_GROUND), 0) << "the capital builds on the ground";
    ASSERT_EQ(mask & (1 << LAYER_SEA), 0) << "and nothing at sea";
    // A set bit gives the circle and a clear one the cross, so the sea, asserted clear above, must
    // read as a cross in the dialog's text. The ground layer has no mark in that line.
    auto mark = [&](int layer) { return (mask & (1 << layer)) != 0 ? ":○" : ":×"; };
    const std::string expected = std::string(Game().GetTerrain(TERRAIN_CAPITAL)->name) +
                                 "\n高空" + mark(LAYER_HIGH) + "  低空" + mark(LAYER_LOW) +
                                 "\n海上" + mark(LAYER_SEA) + "  海中" + mark(LAYER_UNDERSEA);
    std::string layers;
    int black = -1;
    DriveModal([&] { KVWCProductionDialog(m_window, 4, 3).DoModal(); },
               {Wait(10), Check([&](HWND d) {
                    char text[128] = {};
                    GetDlgItemTextA(d, 1002, text, sizeof text);
                    layers = text;
                    HWND icon = GetDlgItem(d, 1001);
                    RECT r = {};
                    GetClientRect(icon, &r);
                    HDC dc = GetDC(icon);
                    // Counting starts from 0 here and not at the declaration, where -1 keeps a
                    // check that never ran from looking like an icon without black.
                    black = 0;
                    for (uint32_t p : wgtest::ReadPixels(dc, r)) {
                        black += p == 0 ? 1 : 0;
                    }
                    ReleaseDC(icon, dc);
                }),
                Post(WM_CLOSE)});
    EXPECT_EQ(wgtest::Utf8(layers), wgtest::Utf8(expected));
    EXPECT_EQ(black, 0) << "no black square before a weapon is chosen";
}

TEST_F(ProductionDesktop, ProducingWithoutACountChoiceBuysTen)
{
    KVWCProductionDialog dialog(m_window, 4, 3);
    ASSERT_FALSE(dialog.GetWeapons().empty()) << "the camp's production type sells here";
    const int before = Game().CountCampTroops(0);
    DriveModal([&] { dialog.DoModal(); }, {Check([&](HWND d) {
                                               // An index of -1 clears the combo box, so the dialog
                                               // finds no count chosen and has to fall back on its
                                               // own. Row 0 of the list is the weapon at
                                               // GetWeapons()[0], which is looked up again below.
                                               SendDlgItemMessageA(d, 1024, CB_SETCURSEL,
                                                                   static_cast<WPARAM>(-1), 0);
                                               SendDlgItemMessageA(d, 1000, LB_SETCURSEL, 0, 0);
                                           }),
                                           Click(1013)});
    EXPECT_EQ(dialog.GetResult(), 1) << "without the storage rule it closes on the purchase";
    ASSERT_EQ(Game().CountCampTroops(0), before + 1);
    const KVWCWeapon& weapon = *Game().GetWeapon(dialog.GetWeapons()[0]);
    int produced = -1;
    // The purchase is found by its cell and weapon, since the dialog does not tell which troop it
    // made. If none matches, produced stays -1 and the comparison fails.
    for (int i = 0; i < Game().GetTroopCount(0); ++i) {
        const KVWCTroop& troop = Game().GetTroop(0, i);
        if (troop.column == 4 && troop.row == 3 && troop.weaponId == weapon.id) {
            produced = troop.CountMembers();
        }
    }
    // Ten is the fallback, but a troop cannot have more members than its weapon allows: a weapon
    // with a maximum of 6 would give 6.
    EXPECT_EQ(produced, std::min<int>(10, weapon.members));
}

TEST_F(ProductionDesktop, QueuedProductionsCancelledGiveTheFundsBack)
{
    SetRule(RULE_STOWAGE, 1);
    AddWeaponTroop(0, 0, kInfantry, 4, 3);
    // Placing the troop on the cell is not enough; the building's own slot must name it as well,
    // with the camp counted from 1. The storage list of size 1 below confirms that it was found.
    Game().GetBuilding(m_building).stationed[0] = {1, 0}; // camp 0's troop 0 is stationed
    KVWCProductionDialog dialog(m_window, 4, 3);
    ASSERT_EQ(dialog.GetStorage().size(), 1u);
    const int funds = dialog.GetFunds();
    // Alive before the dialog runs, so that the refusal is recorded as text and no real message
    // box stops the case.
    wgtest::MessageBoxRecorder boxes;
    int queued = 0;
    int refused = 0;
    DriveModal([&] { dialog.DoModal(); },
               {Check([&](HWND) {
                    // There are as many attempts as places, but the stationed troop holds one. The
                    // last attempt is therefore refused and brings up the one message box checked
                    // below.
                    for (int i = 0; i < kBuildingSlots; ++i) {
                        queued += dialog.Produce(0) ? 1 : 0;
                    }
                }),
                Check([&](HWND) { refused = static_cast<int>(dialog.GetStorage().size()); }),
                Check([&](HWND) {
                    // Entry 0 is the stationed troop, so productions are taken out at position 1,
                    // and the next one moves up into it. The loop ends when the stationed troop is
                    // alone again.
                    while (dialog.GetStorage().size() > 1) {
                        dialog.CancelProduction(1);
                    }
                }),
                Click(1010)});
    EXPECT_EQ(queued, kBuildingSlots - 1) << "the stationed troop takes one place";
    EXPECT_EQ(refused, kBuildingSlots);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "建物の最大収納数を超えるため生産できません。");
    EXPECT_EQ(dialog.GetFunds(), funds) << "every cancelled production is paid back";
    EXPECT_FALSE(dialog.CancelProduction(0)) << "a stationed troop cannot be cancelled";
}

} // namespace
