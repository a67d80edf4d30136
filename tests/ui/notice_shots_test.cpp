// Screenshots of every notice, report and small dialog of a game's course, with a game's contents
// in them, written to shots/ beside the program for a person to look at. The cases read the
// screen, so their suite runs alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "data/master_ids.h"
#include "data/product_type.h"
#include "data/rule_block.h"
#include "game/game.h"
#include "game/picture_tables.h"
#include "game/supply_calc.h"
#include "rules/phase_services.h"
#include "rules/requests.h"
#include "tests/support/game_fixture.h"
#include "tests/ui/dialog_driver.h"
#include "ui/main_window.h"
#include "ui/map_notices.h"
#include "ui/merge_dialogs.h"
#include "ui/notices.h"
#include "ui/production_dialogs.h"
#include "ui/troop_reports.h"

namespace {

using wgtest::DriveModal;

constexpr int kTank = 301;
constexpr int kInfantry = 320;

// Gives each case a real main window to own the dialogs, and three camps. SetCamp's second value 1
// marks a camp a person plays. g_noticeTimings keeps its normal values here, so a notice must stay
// open through Shoot's wait for its picture to be taken.
class NoticeShotsDesktop : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        SetCamp(0, 1);
        SetCamp(1, 2);
        SetCamp(2, 1);
        std::strcpy(Game().GetCamp(0).name, "アルノア共和国");
        std::strcpy(Game().GetCamp(1).name, "ベルガ連邦");
        Game().GetCamp(0).funds = 48200;
    }
    void TearDown() override
    {
        // The window goes while its object still exists, since the handle is read from that
        // object. The base fixture is torn down last.
        DestroyWindow(m_window->GetHandle());
        delete m_window;
        // The main window's end asks the message loop to quit; the next case's dialogs must
        // not see it.
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        wgtest::GameTest::TearDown();
    }

    /// Shows @p run's dialog, writes its picture to shots/@p name.bmp and closes it.
    void Shoot(const std::string& name, const std::function<void()>& run)
    {
        // DriveModal answers with the number of steps that ran before the dialog ended. Three
        // means the dialog outlived the wait and the picture and took the WM_CLOSE; a dialog that
        // never opened or ended early gives fewer.
        const size_t steps =
            DriveModal(run, {wgtest::Wait(12), wgtest::Shot(name), wgtest::Post(WM_CLOSE)});
        EXPECT_EQ(steps, 3u) << name << " was shown";
    }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(NoticeShotsDesktop, NoticesOfTheGamesCourse)
{
    Shoot("notice_game_start", [&] { KVWCGameStartNotice(m_window).DoModal(); });

    KVWCScenarioEvent& event = Game().GetScenarioEvents().Get(0);
    // Title and body share one array: the title starts at byte 0 and the body at byte 38. The
    // title and its end zero must fit in those 38 bytes, or copying the body overwrites its tail.
    std::strcpy(event.text, "第二港湾の陥落");
    std::strcpy(event.text + 38,
                "敵の上陸部隊が第二港湾を制圧した。\n港湾施設の大半は無傷のまま敵の手に渡り、"
                "補給線は寸断されつつある。\n司令部は残存部隊に対し、北部丘陵地帯への後退と"
                "防衛線の再構築を命じた。\n\n各部隊は速やかに集結せよ。");
    Shoot("notice_scenario_event", [&] { KVWCScenarioEventDialog(m_window, 0).DoModal(); });
    // The dialog is given the event's index, not a copy, so changing the record through this
    // reference is enough for the second picture.
    event.pictureId = 7; // a picture the map does not hold: the frame stays empty
    Shoot("notice_scenario_event_picture", [&] { KVWCScenarioEventDialog(m_window, 0).DoModal(); });

    for (int code = 0; code <= 4; ++code) {
        // Code 2 announces a camp that met its victory conditions, so it names camp 0; the other
        // codes report a camp's defeat and name camp 1.
        Shoot("notice_game_end_" + std::to_string(code),
              [&] { KVWCGameEndDialog(m_window, code == 2 ? 0 : 1, code).DoModal(); });
    }

    KVWCTroop& troop = AddWeaponTroop(0, 0, kTank, 2, 2);
    std::strcpy(troop.name, "第3機甲大隊");
    Shoot("notice_event_popup", [&] { KVWCEventPopup(m_window, 1, {0}).DoModal(); });
    // Kind 13 has a first line that names a camp, so its entries stand for camps 1 and 0, where
    // kind 1 above points at a troop.
    Shoot("notice_event_popup_camps", [&] { KVWCEventPopup(m_window, 13, {1, 0}).DoModal(); });
}

TEST_F(NoticeShotsDesktop, Reports)
{
    SetRule(RULE_MARKET_PRICE, 1);
    Game().GetCamp(0).marketLevel = 104;
    Game().GetProgress().actingCamp = 0;
    // The dialog is handed nothing but its window, so the market rule, the acting camp and this
    // global amount must be set before it is built.
    g_incomeReportAmount = 3600;
    Shoot("report_income", [&] { KVWCIncomeReportDialog(m_window).DoModal(); });

    KVWCTroop& troop = AddWeaponTroop(0, 0, kTank, 2, 2);
    std::strcpy(troop.name, "第3機甲大隊");
    // Three emptied places match the 3 units asked for in the request below. Members 1 and 4 are
    // then weakened, while member 0 stays whole as the measure of full strength.
    troop.members[7] = troop.members[8] = troop.members[9] = 0;
    troop.members[1] = static_cast<uint8_t>(troop.members[1] / 2);
    troop.members[4] = static_cast<uint8_t>(troop.members[4] / 3);
    KVWCFillRequest fill{0, 0, 0, 3, 0, 0, 0};
    const int full = troop.members[0];
    // The strength to restore is what the two weakened members lack, so it is summed after the
    // damage is done. With a full strength of 30 they would hold 15 and 10, giving 15 + 20 = 35.
    fill.strength = (full - troop.members[1]) + (full - troop.members[4]);
    Shoot("report_fill", [&] { KVWCFillReportDialog(m_window, fill).DoModal(); });

    KVWCSupplyCalc supply{};
    supply.owner = 0;
    supply.index = 0;
    // The second number is the price. Fuel and ammunition cost 420 + 1280 = 1700 together, which
    // the fixture's 48200 covers, so the report can offer both.
    supply.fuel = {1, 420, 0, 1, 0};
    supply.ammo = {1, 1280, 0, 1, 0};
    Shoot("report_supply", [&] { KVWCSupplyReportDialog(m_window, supply).DoModal(); });
}

TEST_F(NoticeShotsDesktop, MergeAndSplit)
{
    KVWCTroop& mover = AddWeaponTroop(0, 0, kInfantry, 2, 2);
    KVWCTroop& partner = AddWeaponTroop(0, 1, kInfantry, 3, 2);
    std::strcpy(mover.name, "第12歩兵中隊");
    std::strcpy(partner.name, "第7歩兵中隊");
    // The mover keeps four members and the partner six. Ten together fit into one troop, so
    // neither click below is refused.
    for (int i = 4; i < 10; ++i) {
        mover.members[i] = 0;
    }
    for (int i = 6; i < 10; ++i) {
        partner.members[i] = 0;
    }
    mover.experience = 640;
    partner.experience = 1200;
    mover.fuel = 48;
    partner.fuel = 30;
    mover.fatigue = 12;
    partner.fatigue = 4;
    // Shoot would picture the dialog as it opens. Here two members are moved first, leaving two on
    // the left and eight on the right, and the picture shows a merge under way.
    const size_t merged = DriveModal(
        [&] {
            KVWCMergeDialog(m_window, 0, 0, 0, 1, POINT{2, 2}, POINT{3, 2}).DoModal();
        },
        {wgtest::Wait(5), wgtest::Click(1003), wgtest::Click(1003), wgtest::Wait(5),
         wgtest::Shot("dialog_merge"), wgtest::Post(WM_CLOSE)});
    EXPECT_EQ(merged, 6u);
    Shoot("dialog_split", [&] {
        KVWCSplitDialog(m_window, 0, 1, POINT{3, 2}, POINT{4, 2}).DoModal();
    });
}

TEST_F(NoticeShotsDesktop, MapNotices)
{
    SetRule(RULE_CAPTURE_DURABILITY, 1);
    const int b = AddBuilding(TERRAIN_CAPITAL, 2, 4, 3);
    KVWCBuilding& capital = Game().GetBuilding(b);
    const KVWCTerrain* record = Game().GetTerrain(TERRAIN_CAPITAL);
    capital.damage = record->valueA;
    capital.captureDurability = static_cast<uint8_t>(record->valueC / 4);
    // The copy is taken after the damage is set, so the two records differ in capture durability
    // alone. The gauge runs from three quarters to one quarter: with a valueC of 100, from 75 to
    // 25.
    KVWCBuilding before = capital;
    before.captureDurability = static_cast<uint8_t>(record->valueC * 3 / 4);
    KVWCMapLabel& label = Game().GetMapLabels().Get(0);
    std::strcpy(label.text, "首都ノルトハーフェン");
    // The label lies on the capital's own cell, column 4 and row 3.
    label.column = 4;
    label.row = 3;
    Shoot("notice_capture", [&] { KVWCOccupyNoticeCapture(m_window, capital, before).DoModal(); });

    const int f = AddBuilding(TERRAIN_FACTORY, 1, 5, 3);
    KVWCBuilding& factory = Game().GetBuilding(f);
    const KVWCTerrain* factoryRecord = Game().GetTerrain(TERRAIN_FACTORY);
    // Copied before the factory is damaged, then given the full valueA, so the notice has a before
    // and an after to compare.
    KVWCBuilding intact = factory;
    intact.damage = factoryRecord->valueA;
    factory.damage = static_cast<uint8_t>(factoryRecord->valueA / 3);
    Shoot("notice_destroyed",
          [&] { KVWCOccupyNoticeBuilding(m_window, factory, intact, false, false).DoModal(); });
    Shoot("notice_repaired", [&] { KVWCOccupyNoticeTroopC(m_window, 0, 6, 4, 40, 10).DoModal(); });
    Shoot("notice_reinforced",
          [&] { KVWCOccupyNoticeTroopB(m_window, 10, 6, 4, 20, 10).DoModal(); });
}

} // namespace

namespace {

TEST_F(NoticeShotsDesktop, ProductionDialogs)
{
    KVWCCamp& camp = Game().GetCamp(0);
    camp.troopLimit = 40;
    camp.funds = 6000;
    Game().GetProgress().actingCamp = 0;
    KVWCProductType type{};
    std::strcpy(type.name, "標準");
    // All weapons below the first user weapon are allowed, so the production list has plenty of
    // rows and row 2 can be selected.
    for (int id = 0; id < kUserWeaponFirst; ++id) {
        type.SetWeapon(id, true);
    }
    Game().SetCampProductionType(0, type);
    const int b = AddBuilding(TERRAIN_CAPITAL, 1, 4, 3);
    const size_t plain =
        DriveModal([&] { KVWCProductionDialog(m_window, 4, 3).DoModal(); },
                   {wgtest::Check([](HWND d) {
                        // LB_SETCURSEL sent from code raises no LBN_SELCHANGE, so the dialog is
                        // not told of the new row. The icon is invalidated by hand to be painted
                        // for it.
                        SendDlgItemMessageA(d, 1000, LB_SETCURSEL, 2, 0);
                        InvalidateRect(GetDlgItem(d, 1001), nullptr, TRUE);
                    }),
                    wgtest::Wait(10), wgtest::Shot("dialog_production"), wgtest::Post(WM_CLOSE)});
    EXPECT_EQ(plain, 4u);

    SetRule(RULE_STOWAGE, 1);
    AddWeaponTroop(0, 0, kInfantry, 4, 3);
    // The camp is counted from 1 and the troop from 0: {1, 0} is camp 0's troop 0, the infantry
    // just placed on this cell.
    Game().GetBuilding(b).stationed[0] = {1, 0};
    // Under the storage rule a purchase leaves the dialog open, so the wait, the picture and the
    // close after the click on 1013 still run and the count reaches five.
    const size_t stored =
        DriveModal([&] { KVWCProductionDialog(m_window, 4, 3).DoModal(); },
                   {wgtest::Check([](HWND d) { SendDlgItemMessageA(d, 1000, LB_SETCURSEL, 1, 0); }),
                    wgtest::Click(1013), wgtest::Wait(10),
                    wgtest::Shot("dialog_production_storage"), wgtest::Post(WM_CLOSE)});
    EXPECT_EQ(stored, 5u);

    // The question ends only with one of its answers.
    KVWCDeployQuestionDialog question(m_window);
    // Four steps show that WM_CLOSE was ignored: had it ended the question, the count would have
    // stopped at three, before the click on IDNO.
    const size_t asked = DriveModal([&] { question.DoModal(); },
                                    {wgtest::Wait(10), wgtest::Shot("dialog_deploy_question"),
                                     wgtest::Post(WM_CLOSE), wgtest::Click(IDNO)});
    EXPECT_EQ(asked, 4u);
    EXPECT_EQ(question.GetResult(), 0) << "into the building";
    const size_t choice = DriveModal(
        [&] { KVWCProduceOrDeployDialog(m_window, 300, 300).DoModal(); },
        {wgtest::Wait(10), wgtest::Shot("dialog_produce_or_deploy"), wgtest::Click(1000)});
    EXPECT_EQ(choice, 3u);
}

} // namespace
