// The environment settings dialog: every setting shown on its control and read back, the volume
// scale, the dependent controls, the restart warning, cancel; and the version dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/settings.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/ui/dialog_driver.h"
#include "windows/environment_dialog.h"
#include "windows/version_dialog.h"

namespace {

using wgtest::Check;
using wgtest::Click;
using wgtest::DriveModal;

// Checks the volume scale as plain functions, then drives the real dialogs step by step. Each run
// builds a new environment dialog, which shows the game's settings on its controls and writes them
// back only on OK. The tests therefore prepare the settings, run steps against the controls, and
// compare the settings after the dialog has ended. Values are chosen away from the defaults, or
// the whole record is compared byte by byte, so that a control tied to the wrong setting is
// noticed. The version dialog is driven in the same way.
TEST(EnvironmentVolume, TrackbarPositionsAreHundredthsOfADecibel)
{
    struct Case {
        int position, volume;
    };
    // The volume is the position less 3000, so 1500 gives -1500 and 1 gives -2999. Position 0 is
    // the exception: it gives -10000 and not -3000.
    for (const Case& c : std::vector<Case>{{3000, 0}, {1, -2999}, {0, -10000}, {1500, -1500}}) {
        EXPECT_EQ(VolumeOfTrackbar(c.position), c.volume) << c.position;
    }
    struct Back {
        int volume, position;
    };
    // The way back adds 3000 and stops at 0, so -5000 lands on 0. A volume that low does not
    // survive a round trip, since position 0 turns into -10000.
    for (const Back& b : std::vector<Back>{{-10000, 0}, {0, 3000}, {-2999, 1}, {-5000, 0}}) {
        EXPECT_EQ(TrackbarOfVolume(b.volume), b.position) << b.volume;
    }
}

/// The controls of the settings as the dialog's table of controls gives them.
struct ShownAs {
    const char* key;
    int checkedId; ///< the box or radio checked for the test's value
};

// Runs the dialog on the fixture's game and reads single controls while it is open.
class EnvironmentDialogTest : public wgtest::GameTest {
protected:
    /// Opens the dialog and runs @p steps against it.
    int Run(std::vector<wgtest::DialogStep> steps)
    {
        KVWCEnvironmentDialog dialog(nullptr);
        // Neither the 1 of OK nor the 0 of cancel, so a dialog that never ran is told apart from
        // both.
        int result = -1;
        DriveModal([&] { result = dialog.Run(); }, std::move(steps));
        return result;
    }
    // Compared with BST_CHECKED because the call can also report a third, undetermined state,
    // which would count as true by itself.
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
    static int Position(HWND dialog, int id)
    {
        return static_cast<int>(SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0));
    }
};

TEST_F(EnvironmentDialogTest, EachSettingShowsOnItsControlAndComesBackUnchangedOnOk)
{
    // Values away from the defaults, so that a control bound to the wrong setting shows.
    KVWCSettings& s = Game().settings;
    s.showUnitIcon = 0;
    s.mapOnTroopNum = 0;
    s.mapOnLabelSize = 1;
    // Turns off the box that governs the size radios 1020 and 1021, which the steps below expect
    // to be greyed.
    s.mapOnWinLabel = 0;
    s.fightOnReal = 0;
    s.fightOfAll = 0;
    s.selArms = 1;
    s.troopCommandFix = 1;
    s.troopMoveAnim = 1;
    s.autoSave = 1;
    s.autoSaveCountry = 1;
    s.fixedInfoPanel = 0;
    s.leftInfoPanel = 0;
    s.playMoneyAlarm = 1;
    s.moneyAlarm = 12345678;
    // The two volumes take both branches of the scale: -2999 must show as position 1 and -10000 as
    // position 0.
    s.waveVolume = -2999;
    s.seVolume = -10000;
    s.showTimeQuickInfo = 777;
    // The supply line is kept in the map view and not in the settings, so it is outside the byte
    // comparison and has its own check at the end.
    Game().mapView.supplyLine = 0;
    KVWCSettings before;
    std::memcpy(&before, &s, sizeof s); // padding too: the dialog writes fields only
    const int result = Run({
        Check([](HWND d) {
            for (int id : {1038, 1011, 1004, 1005, 1030, 1018, 1023, 1028, 1029, 1048, 1050, 1035}) {
                // The id goes into the message because the loop would not otherwise tell which
                // control failed.
                EXPECT_TRUE(Checked(d, id)) << id;
            }
            for (int id : {1037, 1007, 1010, 1019, 1003, 1006, 1017, 1022, 1024, 1047, 1049, 1045}) {
                EXPECT_FALSE(Checked(d, id)) << id;
            }
            // Defaults that stay on.
            for (int id : {1008, 1009, 1027, 1042, 1046, 1015, 1040, 1041, 1016, 1002, 1012, 1013,
                           1014, 1051, 1052, 1053}) {
                EXPECT_TRUE(Checked(d, id)) << id;
            }
            for (int id : {1055, 1044, 1039, 1034}) {
                EXPECT_FALSE(Checked(d, id)) << id;
            }
            char text[16] = {};
            GetDlgItemTextA(d, 1036, text, sizeof text);
            EXPECT_STREQ(text, "12345678");
            EXPECT_EQ(Position(d, 1025), 1);
            EXPECT_EQ(Position(d, 1026), 0);
            EXPECT_EQ(Position(d, 1054), 777);
            // The victory labels are off: their size radios are greyed.
            EXPECT_FALSE(Enabled(d, 1020));
            EXPECT_FALSE(Enabled(d, 1021));
            // Radio 1010 depends on box 1009, which is still on, so it stays usable.
            EXPECT_TRUE(Enabled(d, 1010));
        }),
        Click(1000),
    });
    EXPECT_EQ(result, 1);
    // Compares the whole record, so a setting that the lists above do not cover is noticed too if
    // OK changes it.
    EXPECT_EQ(std::memcmp(&before, &Game().settings, sizeof before), 0);
    EXPECT_EQ(Game().mapView.supplyLine, 0);
}

TEST_F(EnvironmentDialogTest, ChangedControlsAreStoredAndSurviveARestart)
{
    // The clicks change boxes and radios from their defaults. TBM_SETPOS moves a trackbar without
    // notifying the dialog, so its position has to be read from the control. The wait lets the
    // posted messages be handled before OK.
    const int result = Run({
        wgtest::Post(BM_CLICK, 0, 0, 1007),  // MapOnTroopNum off
        wgtest::Post(BM_CLICK, 0, 0, 1024),  // TroopMoveAnim 2
        wgtest::Post(BM_CLICK, 0, 0, 1050),  // LeftInfoPanel 0
        wgtest::Post(BM_CLICK, 0, 0, 1045),  // SupplyLine off
        wgtest::Post(TBM_SETPOS, TRUE, 1, 1025),
        wgtest::Post(TBM_SETPOS, TRUE, 0, 1026),
        wgtest::Post(TBM_SETPOS, TRUE, 5, 1054),
        wgtest::Wait(2),
        Click(1000),
    });
    ASSERT_EQ(result, 1);
    const KVWCSettings& s = Game().settings;
    EXPECT_EQ(s.mapOnTroopNum, 0);
    EXPECT_EQ(s.troopMoveAnim, 2);
    EXPECT_EQ(s.leftInfoPanel, 0);
    // Position 1 was set, and 1 - 3000 = -2999.
    EXPECT_EQ(s.waveVolume, -2999);
    EXPECT_EQ(s.seVolume, -10000);
    EXPECT_EQ(s.showTimeQuickInfo, 5);
    EXPECT_EQ(Game().mapView.supplyLine, 0);

    // What the game writes at its end is what the next start reads.
    WriteEnvironmentSettings(s, Game().mapView, false);
    // New objects, so the values checked below must come from what was written and not from the
    // game's settings in memory.
    KVWCSettings again;
    KVWCMapView view;
    ReadEnvironmentSettings(again, view, false);
    EXPECT_EQ(again.mapOnTroopNum, 0);
    EXPECT_EQ(again.troopMoveAnim, 2);
    EXPECT_EQ(again.leftInfoPanel, 0);
    EXPECT_EQ(again.waveVolume, -2999);
    EXPECT_EQ(again.seVolume, -10000);
    EXPECT_EQ(again.showTimeQuickInfo, 5);
    EXPECT_EQ(view.supplyLine, 0);
}

TEST_F(EnvironmentDialogTest, CancelLeavesEverySettingAsItWas)
{
    // Taken once, before the loop, so a change that slips through in one way of cancelling also
    // fails the ways after it.
    KVWCSettings before;
    std::memcpy(&before, &Game().settings, sizeof before);
    for (int way : {0, 1, 2}) {
        std::vector<wgtest::DialogStep> steps = {
            wgtest::Post(BM_CLICK, 0, 0, 1013),
            wgtest::Post(TBM_SETPOS, TRUE, 10, 1025),
        };
        // Three ways out must mean the same: button 1001, closing the window and the right mouse
        // button. In each run a box and a trackbar are changed first, so there is something to
        // discard.
        steps.push_back(way == 0   ? Click(1001)
                        : way == 1 ? wgtest::Post(WM_CLOSE)
                                   : wgtest::Post(WM_RBUTTONDOWN));
        EXPECT_EQ(Run(std::move(steps)), 0) << way;
        EXPECT_EQ(std::memcmp(&before, &Game().settings, sizeof before), 0) << way;
    }
}

TEST_F(EnvironmentDialogTest, DependentControlsFollowTheirBoxAndKeepTheirChoice)
{
    const int result = Run({
        wgtest::Post(BM_CLICK, 0, 0, 1002),
        wgtest::Wait(2),
        Check([](HWND d) {
            for (int id : {1003, 1004, 1005, 1006}) {
                EXPECT_FALSE(Enabled(d, id)) << id;
            }
            // Greying must not clear the choice: 1003 and 1006 stay checked while they cannot be
            // used.
            EXPECT_TRUE(Checked(d, 1003));
            EXPECT_TRUE(Checked(d, 1006));
            EXPECT_FALSE(Enabled(d, 1029)); // AutoSave off
            EXPECT_FALSE(Enabled(d, 1036)); // PlayMoneyAlarm off
        }),
        wgtest::Post(BM_CLICK, 0, 0, 1028),
        wgtest::Post(BM_CLICK, 0, 0, 1035),
        wgtest::Post(BM_CLICK, 0, 0, 1009),
        wgtest::Wait(2),
        Check([](HWND d) {
            // The boxes 1028 and 1035 were switched on and free their controls, while 1009 was
            // switched off and greys its two radios.
            EXPECT_TRUE(Enabled(d, 1029));
            EXPECT_TRUE(Enabled(d, 1036));
            EXPECT_FALSE(Enabled(d, 1010));
            EXPECT_FALSE(Enabled(d, 1011));
        }),
        Click(1000),
    });
    ASSERT_EQ(result, 1);
    // The box itself is stored as off, but the two choices under it are stored as they stood,
    // ready for when it is switched on again.
    EXPECT_EQ(Game().settings.showFight, 0);
    EXPECT_EQ(Game().settings.fightOnReal, 1);
    EXPECT_EQ(Game().settings.fightOfAll, 1);
}

TEST_F(EnvironmentDialogTest, ChangingTheDisplayMethodWarnsOfTheRestartOnlyWhenItChanged)
{
    struct Case {
        int clicks;
        size_t boxes;
    };
    // One click changes the display method and gives one notice. Two clicks bring it back to where
    // it was, so OK has nothing to warn of.
    for (const Case& c : std::vector<Case>{{1, 1}, {2, 0}}) {
        wgtest::MessageBoxRecorder boxes;
        std::vector<wgtest::DialogStep> steps;
        for (int i = 0; i < c.clicks; ++i) {
            steps.push_back(wgtest::Post(BM_CLICK, 0, 0, 1039));
        }
        steps.push_back(wgtest::Wait(2));
        steps.push_back(Click(1000));
        // Read anew for each case, because the first case stores the changed value and the second
        // starts from that.
        const uint8_t before = Game().settings.hel;
        ASSERT_EQ(Run(std::move(steps)), 1);
        ASSERT_EQ(boxes.Boxes().size(), c.boxes) << c.clicks;
        EXPECT_EQ(Game().settings.hel, c.clicks == 1 ? 1 - before : before);
        if (c.boxes == 1) {
            EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
            // A search from position 0 that returns 0 means that the text begins with this phrase;
            // the rest of the message is left open.
            EXPECT_EQ(boxes.Boxes()[0].text.rfind("「表示方法の変更」の設定を有効にするためには", 0),
                      0u);
            EXPECT_NE(boxes.Boxes()[0].type & MB_ICONWARNING, 0u);
        }
    }
}

TEST_F(EnvironmentDialogTest, TheWindowIsItsBodyAndADitheredShadow)
{
    Run({
        Check([](HWND d) {
            // GetWindowRgn copies into a region that must already exist, so an empty one is made
            // for it. The copy belongs to the test, which deletes it below.
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(GetWindowRgn(d, region), ERROR);
            struct Pixel {
                int x, y;
                bool in;
            };
            // The body is 448 by 592. Beyond it lies a shadow 8 pixels wide in which only pixels
            // with an even x + y belong to the window: 448 + 16 = 464 is in, 449 + 16 = 465 is
            // out, 449 + 17 = 466 is in. On the right the shadow begins at row 16, so 448,0 is out
            // although its sum is even.
            for (const Pixel& p : std::vector<Pixel>{{0, 0, true},
                                                     {447, 591, true},
                                                     {448, 0, false},
                                                     {448, 15, false},
                                                     {448, 16, true},
                                                     {449, 16, false},
                                                     {449, 17, true},
                                                     {455, 591, true},
                                                     {7, 592, false},
                                                     {8, 592, true},
                                                     {9, 592, false},
                                                     {455, 599, true},
                                                     {454, 599, false}}) {
                EXPECT_EQ(PtInRegion(region, p.x, p.y) != 0, p.in) << p.x << "," << p.y;
            }
            DeleteObject(region);
            RECT client = {};
            GetClientRect(d, &client);
            // Body plus shadow: 448 + 8 = 456 wide and 592 + 8 = 600 high.
            EXPECT_EQ(client.right, 456);
            EXPECT_EQ(client.bottom, 600);
        }),
        wgtest::Shot("environment_dialog"),
        Click(1001),
    });
}

TEST_F(EnvironmentDialogTest, VersionDialogShowsTitleVersionAndOk)
{
    KVWCVersionDialog dialog(nullptr);
    DriveModal([&] { dialog.Run(); },
               {
                   Check([](HWND d) {
                       char text[64] = {};
                       GetWindowTextA(d, text, sizeof text);
                       EXPECT_STREQ(text, "バージョン情報");
                       // The title and the version are controls of the dialog, 1000 and 1001, so
                       // in this dialog 1000 is not the OK button. The click that ends it goes to
                       // 1003.
                       GetDlgItemTextA(d, 1000, text, sizeof text);
                       EXPECT_STREQ(text, "ヴァルメリア2007");
                       GetDlgItemTextA(d, 1001, text, sizeof text);
                       EXPECT_STREQ(text, "Version 1.00");
                       RECT client = {};
                       GetClientRect(d, &client);
                       EXPECT_EQ(client.right, 308);
                       EXPECT_EQ(client.bottom, 98);
                   }),
                   wgtest::Shot("version_dialog"),
                   Click(1003),
               });
    // Closing this dialog gives 0, unlike OK in the environment dialog, which gives 1.
    EXPECT_EQ(dialog.GetResult(), 0);
}

} // namespace
