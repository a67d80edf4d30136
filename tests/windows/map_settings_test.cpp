// The map settings dialog, its overview and the victory condition dialog over a small game:
// what they show, what confirming writes, what they refuse, and that cancel restores the camps.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "windows/map_setting_dialog.h"
#include "windows/map_setting_list_dialog.h"
#include "windows/victory_condition_dialog.h"

namespace {

using wgtest::Check;
using wgtest::Click;
using wgtest::DriveModal;
using wgtest::Post;

// The buffer starts zeroed, so a control without text gives an empty string. Text of more than 255
// bytes would come back cut.
std::string Text(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// A missing control also reads as disabled, because IsWindowEnabled gives 0 for a null handle.
// EXPECT_FALSE on this therefore says nothing about whether the control exists.
bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

// Only BST_CHECKED counts; an indeterminate box reads as unchecked.
bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

/// A step that writes @p text into control @p id.
wgtest::DialogStep SetText(int id, const char* text)
{
    // The lambda keeps the pointer and not a copy of the text, so the text must live until the
    // steps have run. The string literals passed here do.
    return [id, text](HWND dialog) {
        SetDlgItemTextA(dialog, id, text);
        return true;
    };
}

/// A step that picks the entry with item data @p data of combo box @p id, as a person does.
wgtest::DialogStep Pick(int id, int data)
{
    // Finds the entry by its item data, so the test does not depend on the order or the wording of
    // the list. If no entry matches, the selection stays as it was but the notification still goes
    // out.
    return [id, data](HWND dialog) {
        HWND list = GetDlgItem(dialog, id);
        const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            if (SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
                SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            }
        }
        // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the notification a person's choice
        // would cause is added by hand. It is posted, not sent: the step returns before the dialog
        // handles it, which is why callers add a Wait before they rely on the outcome.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        return true;
    };
}

// Both functions work on the stored period. 1000 means no cycle, and then the start value alone
// picks radio 0 or 1; another period picks radio 2 whatever the start is.
TEST(MapSettingsDayNight, TheRadiosAndTheCycleShownFollowTheStoredValue)
{
    struct Case {
        int value, start, choice, cycle;
    };
    // The period 5 is shown as it is. 1200 still selects radio 2, since it is not 1000, but the
    // cycle shown for it falls back to 1, the same figure that 1000 gives.
    for (const Case& c : std::vector<Case>{
             {1000, 0, 0, 1}, {1000, 1, 1, 1}, {5, 0, 2, 5}, {5, 1, 2, 5}, {1200, 0, 2, 1}}) {
        EXPECT_EQ(DayNightChoice(c.value, c.start), c.choice) << c.value << "/" << c.start;
        EXPECT_EQ(DayNightCycleShown(c.value), c.cycle) << c.value;
    }
}

// A small game of three camps whose values all pass the dialog's checks. A test can then spoil one
// value and know that the single message it gets comes from that value.
class MapSettingsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        // The base class must run first: SetCamp and Game() below work on the game it sets up.
        wgtest::GameTest::SetUp();
        // The second argument is 1 for BLUE and 2 for RED and GREEN. The overview test later reads
        // "USER" for the first and "COMP" for a camp set up with 2.
        SetCamp(0, 1).funds = 5000;
        SetCamp(1, 2).funds = 3000;
        SetCamp(2, 2).funds = 1000;
        for (int camp = 0; camp < 3; ++camp) {
            KVWCCamp& c = Game().GetCamp(camp);
            c.inPlay = 1;
            c.troopLimit = 50;
            c.productionLimit = 10;
            // Far above the funds of every camp. The dialog refuses a ceiling below the funds, as
            // the case with 10 against 5000 shows.
            c.fundsCeiling = 99999;
            // The three shares must sum to 100 for the dialog to accept them: 30 + 40 + 30.
            // Raising one of the 30s to 50 makes 120, which the tests use as the refused sum.
            c.airShare = 30;
            c.groundShare = 40;
            c.seaShare = 30;
            // Goes with the "カスタム" entry, in which the share edits are open. Picking the first
            // standard preset replaces it by 0.
            c.reserved_0x9E = 200;
        }
        KVWCMapInfo& map = Game().GetMapInfo();
        std::strcpy(map.name, "演習場");
        map.turnLimit = 30;
        // 1000 stands for no cycle. With startAtNight at 0 the dialog opens with radio 1407
        // checked and the cycle edit 1411 greyed.
        map.SetDayNightPeriod(1000);
        map.startAtNight = 0;
        map.buildingIncome = 1;
    }
    // Opens the dialog in the given mode, plays the steps in it and returns its result: 1 after
    // OK, 0 after a cancel or a close.
    int Run(int mode, std::vector<wgtest::DialogStep> steps)
    {
        KVWCMapSettingDialog dialog(nullptr, mode);
        // -1 is neither of the dialog's results, so a dialog that never came back cannot pass for
        // a cancelled one.
        int result = -1;
        // The steps are moved out of the argument, so a vector serves for one run only. Loops that
        // call Run build a new vector in each pass.
        DriveModal([&] { result = dialog.Run(); }, std::move(steps));
        return result;
    }
    // A raw copy of the eight camp records, also of those not in play, and of the ten flag bytes.
    // Comparing bytes catches a change in fields that no control shows, which a comparison by
    // field could miss.
    std::vector<uint8_t> CampBytes() const
    {
        std::vector<uint8_t> bytes;
        for (int camp = 0; camp < 8; ++camp) {
            const auto* p = reinterpret_cast<const uint8_t*>(&g_game->GetCamp(camp));
            bytes.insert(bytes.end(), p, p + sizeof(KVWCCamp));
        }
        const uint8_t* flags = g_game->GetCampFlags();
        bytes.insert(bytes.end(), flags, flags + 10);
        return bytes;
    }
};

// The controls of a column are found by adding the column number to a base id: 1011 is the first
// camp's name, 1012 the second's, 1013 the third's.
TEST_F(MapSettingsTest, ShowsTheMapAndOneColumnPerTakingPartCamp)
{
    Run(MAP_SETTING_SETUP,
        {
            Check([](HWND d) {
                EXPECT_EQ(Text(d, 1000), "マップ名：演習場");
                EXPECT_EQ(Text(d, 1006), "30");
                // Period 1000 with a start by day is choice 0, the first of the day and night
                // radios.
                EXPECT_TRUE(Checked(d, 1407));
                EXPECT_EQ(Text(d, 1411), "1");
                EXPECT_FALSE(Enabled(d, 1411)); // no cycle: its edit is greyed
                // 1416 is the radio for buildings with income, as the fixture sets it; its partner
                // 1417 turns the income off.
                EXPECT_TRUE(Checked(d, 1416));
                EXPECT_EQ(Text(d, 1011), "BLUE");
                EXPECT_EQ(Text(d, 1012), "RED");
                EXPECT_EQ(Text(d, 1013), "GREEN");
                // A page has room for four columns, and with three camps the last one stays
                // hidden.
                EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 1014)));
                EXPECT_EQ(Text(d, 1139), "5000");
                // RED's column: 30 + 40 + 30.
                EXPECT_EQ(Text(d, 1379 + 1), "合計 100");
                // Three camps: "不参戦" is offered and the alliance boxes can change.
                EXPECT_EQ(SendDlgItemMessageA(d, 1115, CB_GETCOUNT, 0, 0), 3);
                // The alliance boxes of BLUE's column start at 1187, one per camp number, so 1187
                // + 1 is the box for RED. A camp always counts as its own ally, hence the checked
                // and fixed box 1187.
                EXPECT_TRUE(Enabled(d, 1187 + 1));
                EXPECT_TRUE(Checked(d, 1187));
                EXPECT_FALSE(Enabled(d, 1187)); // its own box
                TCITEMA item = {};
                char label[16] = {};
                item.mask = TCIF_TEXT;
                item.pszText = label;
                // The size includes the closing zero, so a label of up to 15 bytes fits.
                item.cchTextMax = sizeof label;
                SendDlgItemMessageA(d, 1418, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
                // A tab is labelled with the initials of the camps on its page, here BLUE, RED and
                // GREEN.
                EXPECT_STREQ(label, "BRG");
                EXPECT_EQ(SendDlgItemMessageA(d, 1418, TCM_GETITEMCOUNT, 0, 0), 1);
                RECT client = {};
                GetClientRect(d, &client);
                EXPECT_EQ(client.right, 648);
                EXPECT_EQ(client.bottom, 558);
            }),
            wgtest::Shot("map_setting_dialog"),
            Click(1396),
        });
}

// A game needs two sides. With only two camps left, neither of them may drop out and they may not
// ally, so the participation list loses one of its three entries and the alliance boxes are
// greyed.
TEST_F(MapSettingsTest, WithTwoCampsNeitherLeavingNorAlliancesAreOffered)
{
    Game().GetCamp(2).participation = 0;
    // The mask goes too, own bit included, so that the camp is left without any tie.
    Game().GetCamp(2).allianceMask = 0;
    Run(MAP_SETTING_SETUP, {
                               Check([](HWND d) {
                                   EXPECT_EQ(SendDlgItemMessageA(d, 1115, CB_GETCOUNT, 0, 0), 2);
                                   // Covers all eight boxes of BLUE's column, 1187 to 1194, and
                                   // not just the one for RED.
                                   for (int n = 0; n < 8; ++n) {
                                       EXPECT_FALSE(Enabled(d, 1187 + n)) << n;
                                   }
                               }),
                               Click(1396),
                           });
}

// The dialog is left in three ways after the same changes: by the cancel button, by closing the
// window and by a right click. Each must bring back the same bytes.
TEST_F(MapSettingsTest, CancelRestoresEveryCampAndTheCiviliansExactly)
{
    // A flag other than zero makes a restore visible; with zeros throughout, clearing the flags
    // would look the same as restoring them.
    Game().GetCampFlags()[0] = 0b001;
    // Taken once, before the first run. Since each pass must end on these bytes, the next one
    // starts from the original camps again.
    const std::vector<uint8_t> before = CampBytes();
    for (int way : {0, 1, 2}) {
        // The order counts: GREEN has to be BLUE's ally before it is set to not taking part,
        // because that is what brings up the message. The Wait lets the posted click and
        // selections be handled before the dialog is left.
        std::vector<wgtest::DialogStep> steps = {
            SetText(1139, "77"),
            Pick(1115 + 1, 0x100),
            Post(BM_CLICK, 0, 0, 1187 + 2), // BLUE allies with GREEN
            Pick(1115 + 2, 0),              // refused: GREEN has an ally
            wgtest::Wait(3),
        };
        steps.push_back(way == 0 ? Click(1396) : way == 1 ? Post(WM_CLOSE) : Post(WM_RBUTTONDOWN));
        // A new recorder for each pass starts with an empty list, so the count of one holds for
        // this way of leaving alone. It also shows that RED's change of participation went through
        // without a message.
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(Run(MAP_SETTING_SETUP, std::move(steps)), 0) << way;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << way;
        EXPECT_EQ(boxes.Boxes()[0].text, "同盟を結んでいる陣営は不参戦に設定できません。");
        // Funds of 77, RED's new participation and the alliance were all entered and must all be
        // undone.
        EXPECT_EQ(CampBytes(), before) << way;
    }
}

// Only BLUE's column is edited. The posted radio and box clicks are handled during the Wait, so
// that OK reads their new state.
TEST_F(MapSettingsTest, OkWritesTheCampsAndTheMapValues)
{
    const int result = Run(MAP_SETTING_SETUP, {
                                                  SetText(1139, "4321"),
                                                  SetText(1123, "青軍"),
                                                  SetText(1006, "45"),
                                                  Post(BM_CLICK, 0, 0, 1409),
                                                  SetText(1411, "5"),
                                                  Post(BM_CLICK, 0, 0, 1413),
                                                  Post(BM_CLICK, 0, 0, 1417),
                                                  Post(BM_CLICK, 0, 0, 1187 + 1),
                                                  wgtest::Wait(3),
                                                  Click(1395),
                                              });
    ASSERT_EQ(result, 1);
    const KVWCCamp& blue = Game().GetCamp(0);
    // The amount goes into both the current and the starting funds, so the two stay equal.
    EXPECT_EQ(blue.funds, 4321u);
    EXPECT_EQ(blue.startFunds, 4321);
    EXPECT_STREQ(blue.name, "青軍");
    // Bit n stands for camp n: BLUE's own bit 0 and RED's bit 1 give 0b011. Only BLUE's box was
    // clicked, yet RED's record gets the same mask, since an alliance holds for both sides.
    EXPECT_EQ(blue.allianceMask, 0b011);
    EXPECT_EQ(Game().GetCamp(1).allianceMask, 0b011);
    const KVWCMapInfo& map = Game().GetMapInfo();
    EXPECT_EQ(map.turnLimit, 45);
    // The cycle radio 1409 makes the dialog store the number of the edit in place of 1000.
    EXPECT_EQ(map.GetDayNightPeriod(), 5);
    EXPECT_EQ(map.startAtNight, 1);
    EXPECT_EQ(map.buildingIncome, 0);
}

// Each case spoils one value of a game that is otherwise accepted and expects exactly one message.
// The dialog must stay open after it.
TEST_F(MapSettingsTest, RefusesWhatCannotBePlayedAndStaysOpen)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> texts;
        // Whether the cycle radio is chosen first. The fixture has no cycle, and then the cycle
        // edit is greyed.
        bool cycle;
        const char* message;
    };
    // The figures lie just outside a limit or clearly beyond it: 0 is below the lowest value 1, a
    // cycle of 31 exceeds the 30 turns, shares of 50 + 40 + 30 make 120, and a ceiling of 10 is
    // under BLUE's funds of 5000.
    const std::vector<Case> cases = {
        {"no turn limit", {{1006, "0"}}, false, "ターン制限には1～999までを指定してください。"},
        {"no cycle", {{1411, "0"}}, true, "昼夜ターンは1～999までを設定してください。"},
        {"a cycle beyond the turns", {{1411, "31"}}, true,
         "昼夜ターン数に最大ターン数以上の値が設定されています。"},
        {"shares not 100", {{1347, "50"}}, false,
         "生産割合の設定で空陸海の合計が100になるよう設定してください。"},
        {"no troops", {{1155, "0"}}, false, "部隊数制限には1～999までを指定してください。"},
        {"funds over the cap", {{1147, "10"}}, false,
         "軍資金上限には資金より大きい金額を設定してください。"},
    };
    for (const Case& c : cases) {
        wgtest::MessageBoxRecorder boxes;
        std::vector<wgtest::DialogStep> steps;
        for (const auto& [id, text] : c.texts) {
            steps.push_back(SetText(id, text));
        }
        if (c.cycle) {
            // The click is only posted here, so the Wait that follows must come before OK, or the
            // dialog would still be without a cycle when it checks.
            steps.push_back(Post(BM_CLICK, 0, 0, 1409));
        }
        steps.push_back(wgtest::Wait(2));
        steps.push_back(Click(1395));
        steps.push_back(wgtest::Wait(3));
        steps.push_back(Click(1396));
        // 0 is the result of the cancel step that comes after OK. Had OK been accepted, the dialog
        // would have closed with 1.
        EXPECT_EQ(Run(MAP_SETTING_SETUP, std::move(steps)), 0) << c.what;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(boxes.Boxes()[0].text, c.message) << c.what;
        EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    }
    // A cycle as long as the turn limit is accepted.
    EXPECT_EQ(Run(MAP_SETTING_SETUP, {Post(BM_CLICK, 0, 0, 1409), SetText(1411, "30"),
                                      wgtest::Wait(2), Click(1395)}),
              1);
}

// A map may bring such an alliance along without anyone clicking a box, so the check has to happen
// on OK and not only when a box changes.
TEST_F(MapSettingsTest, OneAllianceOfEveryCampIsRefused)
{
    // Allied beforehand by the map: BLUE and RED, and GREEN joins them through its record.
    for (int camp = 0; camp < 3; ++camp) {
        // All three camps hold the bits 0, 1 and 2, which leaves none of them an enemy.
        Game().GetCamp(camp).allianceMask = 0b111;
    }
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(Run(MAP_SETTING_SETUP, {Click(1395), wgtest::Wait(3), Click(1396)}), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "敵対国が存在していません。");
}

// Once a game runs, the map values, names and funds are fixed. The participation list 1115, the
// music list 1171 and the alliance boxes stay open, and so does cancel.
TEST_F(MapSettingsTest, InGameOnlyParticipationMusicAndRelationsStayEditable)
{
    Run(MAP_SETTING_IN_GAME, {
                                 Check([](HWND d) {
                                     EXPECT_FALSE(Enabled(d, 1006));
                                     EXPECT_FALSE(Enabled(d, 1407));
                                     EXPECT_TRUE(Enabled(d, 1115));
                                     EXPECT_TRUE(Enabled(d, 1171));
                                     EXPECT_TRUE(Enabled(d, 1187 + 1));
                                     EXPECT_FALSE(Enabled(d, 1139));
                                     EXPECT_FALSE(Enabled(d, 1123));
                                     EXPECT_TRUE(Enabled(d, 1396));
                                 }),
                                 Click(1396),
                             });
    // Locked without cancel: the button is greyed, closing still cancels.
    EXPECT_EQ(Run(MAP_SETTING_LOCKED_NO_CANCEL, {
                                                    Check([](HWND d) {
                                                        EXPECT_FALSE(Enabled(d, 1396));
                                                        EXPECT_FALSE(Enabled(d, 1115));
                                                        EXPECT_FALSE(Enabled(d, 1187 + 1));
                                                        // Unlike the other controls checked here, the income
                                                        // radio 1416 is enabled in this mode too.
                                                        EXPECT_TRUE(Enabled(d, 1416));
                                                    }),
                                                    Post(WM_CLOSE),
                                                }),
              0);
}

// Needs more camps than one page holds. A page with a bad value must not be left, or the value
// would go out of sight before it is checked.
TEST_F(MapSettingsTest, ThePageLeftIsCheckedBeforeTheOtherShows)
{
    // Six camps make two pages: camps 0 to 3 on the first, camps 4 and 5 on the second.
    for (int camp = 3; camp < 6; ++camp) {
        KVWCCamp& c = SetCamp(camp, 2);
        // Copying RED's whole record gives the new camp values that pass the checks, so BLUE's
        // shares are the only ones that can be refused.
        c = Game().GetCamp(1);
        // The copy also brought RED's mask. Each new camp gets its own bit alone, for camp 3 the
        // value 0b1000, so that it is allied with nobody.
        c.allianceMask = static_cast<uint8_t>(1u << camp);
    }
    auto changePage = [](int tab) {
        return [tab](HWND d) {
            // TCM_SETCURSEL moves the tab without telling the dialog, so the notification is sent
            // by hand. The tab has thus already moved when the dialog checks the page.
            SendDlgItemMessageA(d, 1418, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
            NMHDR header = {GetDlgItem(d, 1418), 1418, TCN_SELCHANGE};
            SendMessageA(d, WM_NOTIFY, 1418, reinterpret_cast<LPARAM>(&header));
            return true;
        };
    };
    wgtest::MessageBoxRecorder boxes;
    Run(MAP_SETTING_SETUP,
        {
            Check([](HWND d) {
                EXPECT_EQ(SendDlgItemMessageA(d, 1418, TCM_GETITEMCOUNT, 0, 0), 2);
            }),
            SetText(1347, "50"), // BLUE's shares sum to 120
            changePage(1),
            Check([](HWND d) {
                // The refusal has to put the tab back to 0 as well as keep the first page's
                // controls.
                EXPECT_EQ(SendDlgItemMessageA(d, 1418, TCM_GETCURSEL, 0, 0), 0);
                EXPECT_EQ(Text(d, 1011), "BLUE");
            }),
            SetText(1347, "30"),
            changePage(1),
            Check([](HWND d) {
                // Camps 4 and 5 now use the same controls that BLUE and RED had, and the third
                // column is hidden.
                EXPECT_EQ(Text(d, 1011), "PURPLE");
                EXPECT_EQ(Text(d, 1012), "CYAN");
                EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, 1013)));
            }),
            Click(1396),
        });
    // The one message comes from the first attempt. With the share back at 30 the second change
    // passes silently.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "生産割合の設定で空陸海の合計が100になるよう設定してください。");
}

TEST_F(MapSettingsTest, StandardPresetsFixTheSharesAndAnUnlistedTypeStaysTheCamps)
{
    // BLUE's own production type names no type of the lists.
    std::strcpy(Game().GetCampProductionType(0).name, "独自編成");
    // Set to a known number so that the test can tell after OK whether the dialog touched it.
    Game().GetCamp(0).productTypeNumber = 149;
    const int result = Run(MAP_SETTING_SETUP,
                           {
                               Check([](HWND d) {
                                   char text[64] = {};
                                   SendDlgItemMessageA(d, 1131, CB_GETLBTEXT, 0,
                                                       reinterpret_cast<LPARAM>(text));
                                   EXPECT_STREQ(text, "独自編成");
                                   // 0xFFFF marks the entry added for the camp's own type. It
                                   // stands first and is selected.
                                   EXPECT_EQ(SendDlgItemMessageA(d, 1131, CB_GETITEMDATA, 0, 0),
                                             0xFFFF);
                                   EXPECT_EQ(SendDlgItemMessageA(d, 1131, CB_GETCURSEL, 0, 0), 0);
                                   EXPECT_TRUE(Enabled(d, 1347)); // カスタム
                               }),
                               Pick(1371, 0), // the first standard preset
                               wgtest::Wait(2),
                               Check([](HWND d) {
                                   // A standard preset brings its own shares, so their edits are
                                   // closed.
                                   EXPECT_FALSE(Enabled(d, 1347));
                                   EXPECT_FALSE(Enabled(d, 1355));
                               }),
                               Click(1395),
                           });
    ASSERT_EQ(result, 1);
    // The added entry was still selected at OK, so neither the camp's type name nor its number is
    // written over.
    EXPECT_STREQ(Game().GetCampProductionType(0).name, "独自編成");
    EXPECT_EQ(Game().GetCamp(0).productTypeNumber, 149);
    // The item data picked in the list is the preset's number, so the same 0 finds the preset
    // here.
    const KVWCRatioPreset* preset = Game().FindRatioPreset(0);
    ASSERT_NE(preset, nullptr);
    // The preset's number takes the place of the fixture's 200, and the shares follow the preset
    // instead of 30 and 40.
    EXPECT_EQ(Game().GetCamp(0).reserved_0x9E, 0);
    EXPECT_EQ(Game().GetCamp(0).airShare, preset->air);
    EXPECT_EQ(Game().GetCamp(0).groundShare, preset->land);
}

// Uses the same three camps. The conditions are a block of 40 bytes, five for each of the eight
// camps, so camp n starts at byte 5 * n.
class VictoryConditionsTest : public MapSettingsTest {
protected:
    int RunVictory(uint8_t (&conditions)[40], int readOnly, std::vector<wgtest::DialogStep> steps)
    {
        KVWCVictoryConditionDialog dialog(nullptr, 0, conditions, readOnly);
        int result = -1;
        DriveModal([&] { result = dialog.Run(); }, std::move(steps));
        // The caller's bytes change only after OK. After a cancel the array is as it was passed
        // in.
        if (result == 1) {
            std::memcpy(conditions, dialog.GetConditions(), 40);
        }
        return result;
    }
    /// A control of the page panel.
    static HWND Page(HWND d, int id) { return GetDlgItem(GetDlgItem(d, 1022), id); }
};

TEST_F(VictoryConditionsTest, PagesLoadAndStoreTheFiveBytes)
{
    uint8_t conditions[40] = {};
    // The last byte picks one of a pair of radios: 1 is 1018 and 2 is 1019. The 0x02 before it
    // checks 1015.
    const uint8_t blue[5] = {2, 0, 0, 0x02, 1};
    std::memcpy(conditions, blue, 5);
    const int result = RunVictory(conditions, 0,
                                  {
                                      Check([](HWND d) {
                                          EXPECT_EQ(SendMessageA(Page(d, 1003), BM_GETCHECK, 0, 0),
                                                    BST_CHECKED);
                                          EXPECT_EQ(SendMessageA(Page(d, 1005), BM_GETCHECK, 0, 0),
                                                    BST_CHECKED);
                                          char text[8] = {};
                                          GetWindowTextA(Page(d, 1010), text, sizeof text);
                                          EXPECT_STREQ(text, "100"); // 0 loads as 100
                                          EXPECT_EQ(SendMessageA(Page(d, 1015), BM_GETCHECK, 0, 0),
                                                    BST_CHECKED);
                                          EXPECT_EQ(SendMessageA(Page(d, 1018), BM_GETCHECK, 0, 0),
                                                    BST_CHECKED);
                                          char caption[32] = {};
                                          GetWindowTextA(d, caption, sizeof caption);
                                          EXPECT_STREQ(caption, "勝利条件設定");
                                      }),
                                      wgtest::Shot("victory_condition_dialog"),
                                      [](HWND d) {
                                          // The radio is a child of the panel 1022, not of the
                                          // dialog, so a step that looks up the id in the dialog
                                          // would not find it.
                                          SendMessageA(Page(d, 1019), BM_CLICK, 0, 0);
                                          return true;
                                      },
                                      Click(1000),
                                  });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(conditions[0], 2);
    // The 100 in the edit was only a default for display; the stored byte stays 0.
    EXPECT_EQ(conditions[2], 0);
    EXPECT_EQ(conditions[3], 0x02);
    // Clicking 1019 turned the 1 into a 2.
    EXPECT_EQ(conditions[4], 2);
}

TEST_F(VictoryConditionsTest, AnInvalidPercentageKeepsThePageAndIsRefused)
{
    // RED carries civilians, so its transport condition can be set.
    AddTroop(1, 0).civilianBits = TROOP_MARK_CIVILIANS;
    uint8_t conditions[40] = {};
    // The third byte of RED's five, the percentage. 40 is valid, so the page opens without a
    // message.
    conditions[5 + 2] = 40;
    wgtest::MessageBoxRecorder boxes;
    RunVictory(conditions, 0,
               {
                   [](HWND d) {
                       // One header serves for both page changes, because each notification is
                       // sent and has been handled when the call returns.
                       NMHDR header = {GetDlgItem(d, 1021), 1021, TCN_SELCHANGE};
                       SendDlgItemMessageA(d, 1021, TCM_SETCURSEL, 1, 0);
                       SendMessageA(d, WM_NOTIFY, 1021, reinterpret_cast<LPARAM>(&header));
                       // RED's page is showing now. 0 is below the lowest percentage of 1, so the
                       // change to page 2 that follows must fail and put the tab back to 1.
                       SetWindowTextA(Page(d, 1010), "0");
                       SendDlgItemMessageA(d, 1021, TCM_SETCURSEL, 2, 0);
                       SendMessageA(d, WM_NOTIFY, 1021, reinterpret_cast<LPARAM>(&header));
                       return true;
                   },
                   Check([](HWND d) {
                       EXPECT_EQ(SendDlgItemMessageA(d, 1021, TCM_GETCURSEL, 0, 0), 1);
                   }),
                   Click(1001),
               });
    // Leaving by button 1001 does not check the page again, or there would be a second message.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "達成機数には1～100までを指定してください。");
}

TEST_F(VictoryConditionsTest, ReadOnlyAndAbsentCampsShowEveryControlGreyed)
{
    uint8_t conditions[40] = {};
    RunVictory(conditions, 1,
               {
                   Check([](HWND d) {
                       char caption[32] = {};
                       GetWindowTextA(d, caption, sizeof caption);
                       EXPECT_STREQ(caption, "勝利条件確認");
                       // There is nothing to confirm in this mode: the OK button is missing and
                       // the cancel button 1001 takes over its caption.
                       EXPECT_EQ(GetDlgItem(d, 1000), nullptr);
                       EXPECT_EQ(Text(d, 1001), "OK");
                       for (int id : {1003, 1006, 1009, 1018}) {
                           EXPECT_FALSE(IsWindowEnabled(Page(d, id))) << id;
                       }
                   }),
                   Click(1001),
               });
    // Camp 5 takes no part: greyed even when editable.
    RunVictory(conditions, 0,
               {
                   [](HWND d) {
                       NMHDR header = {GetDlgItem(d, 1021), 1021, TCN_SELCHANGE};
                       // The tab number is the camp number.
                       SendDlgItemMessageA(d, 1021, TCM_SETCURSEL, 5, 0);
                       SendMessageA(d, WM_NOTIFY, 1021, reinterpret_cast<LPARAM>(&header));
                       return true;
                   },
                   Check([](HWND d) { EXPECT_FALSE(IsWindowEnabled(Page(d, 1018))); }),
                   Click(1001),
               });
}

TEST_F(VictoryConditionsTest, WithoutAConditionTheCombinationRadiosAreClearedAndGreyed)
{
    AddTroop(0, 0).civilianBits = TROOP_MARK_CIVILIANS; // BLUE has civilians to carry
    uint8_t conditions[40] = {};
    // A combination is stored for BLUE although no condition is set. The page must not show it,
    // since there is nothing to combine.
    conditions[3] = 0x02;
    RunVictory(conditions, 0,
               {
                   Check([](HWND d) {
                       EXPECT_FALSE(IsWindowEnabled(Page(d, 1014)));
                       EXPECT_NE(SendMessageA(Page(d, 1015), BM_GETCHECK, 0, 0), BST_CHECKED);
                   }),
                   [](HWND d) {
                       // Ticking the condition opens the radios, and 1015, the one that 0x02
                       // stands for, is checked.
                       SendMessageA(Page(d, 1009), BM_CLICK, 0, 0);
                       return true;
                   },
                   wgtest::Wait(3),
                   Check([](HWND d) {
                       EXPECT_TRUE(IsWindowEnabled(Page(d, 1014)));
                       EXPECT_EQ(SendMessageA(Page(d, 1015), BM_GETCHECK, 0, 0), BST_CHECKED);
                       // BLUE itself carries civilians: the civilians box is free.
                       EXPECT_TRUE(IsWindowEnabled(Page(d, 1010)));
                   }),
                   Click(1001),
               });
}

// The overview takes its texts from the camp records and shows them without letting them be
// changed.
TEST_F(MapSettingsTest, TheOverviewShowsEveryCampReadOnly)
{
    // A camp that was removed reads "不参戦" although its participation is still set.
    Game().GetCamp(2).inPlay = 2;         // GREEN was removed
    Game().GetCamp(1).allianceMask = 0;   // RED's own box is checked even so
    // The fixture's period of 1000 means no cycle, so a start at night lasts for the whole game.
    Game().GetMapInfo().startAtNight = 1; // night only
    KVWCMapSettingListDialog dialog(nullptr, 1, 1);
    DriveModal([&] { dialog.Run(); },
               {
                   Check([](HWND d) {
                       EXPECT_EQ(Text(d, 1106), "USER");
                       EXPECT_EQ(Text(d, 1107), "COMP");
                       EXPECT_EQ(Text(d, 1108), "不参戦");
                       EXPECT_FALSE(Enabled(d, 1108));
                       EXPECT_FALSE(Enabled(d, 1130 + 2));
                       // The box ids run in rows of eight: 1178 + 8 * camp + other camp. RED
                       // against itself is 1187.
                       EXPECT_TRUE(Checked(d, 1178 + 8 + 1));
                       EXPECT_EQ(Text(d, 1318), "夜のみ");
                       // With these arguments 1322 is the only one of the four buttons that is
                       // created.
                       EXPECT_EQ(GetDlgItem(d, 1319), nullptr);
                       EXPECT_EQ(GetDlgItem(d, 1320), nullptr);
                       EXPECT_NE(GetDlgItem(d, 1322), nullptr);
                       EXPECT_EQ(GetDlgItem(d, 1323), nullptr);
                       // The funds are padded to eight places, here four spaces and four digits.
                       EXPECT_EQ(Text(d, 1130), "    5000/99999");
                       EXPECT_EQ(Text(d, 1170), "カスタム");
                   }),
                   wgtest::Shot("map_setting_list_dialog"),
                   Click(1322),
               });
    // Button 1322 ends the dialog with 1 and also asks for a change, which the caller reads
    // separately.
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_TRUE(dialog.IsChangeRequested());
}

} // namespace
