// The preset editors as a person uses them: the ratio dialog's total and its check of 100, the
// lists' rows, and an edit through each list that stamps the preset and writes its file whole.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "data/data_path.h"
#include "data/preset_list_window.h"
#include "data/rule_dialog.h"
#include "tests/data/master_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

/// Runs @p step on the UI thread's timer until it says it is done; it acts on whichever
/// dialog of ours is up. The step then ends that dialog itself.
std::function<bool()> g_step;

// A timer made without a window is known only by its id, so KillTimer takes the id passed in here.
// A step that returns false stays in g_step and runs again on the next tick, which lets steps poll
// for a dialog that is not up yet. Clearing g_step is also how RunWith learns that the step
// finished.
void CALLBACK StepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_step && g_step()) {
        g_step = nullptr;
        KillTimer(nullptr, id);
    }
}

// Carries the wanted caption into EnumThreadWindows and the matching handle back out through its
// LPARAM.
struct Search {
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchCaption(HWND hwnd, LPARAM data)
{
    auto* s = reinterpret_cast<Search*>(data);
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    // A modal dialog disables its owner, so the enabled test passes over a window that is waiting
    // behind a dialog. The buffer holds 63 bytes of caption, so a longer one would never compare
    // equal.
    if (IsWindowEnabled(hwnd) && std::string(text) == s->caption) {
        s->found = hwnd;
        // FALSE ends the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

/// The enabled top-level window of this thread whose caption is @p caption.
HWND FindOwnWindow(const char* caption)
{
    // found starts as null, and the steps read a null result as "not up yet".
    Search search = {caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Sends the click synchronously: the dialog's handler has run by the time this returns, so a step
// can check its effect on the next line.
void Command(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Gives at most 63 bytes of the control's text, and an empty string if the dialog has no such
// control.
std::string Text(HWND dialog, int id)
{
    char text[64] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

class PresetListTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        // The presets' files go to a folder of the test's own.
        Game().SetDataFolder(folder.Path());
        // Drops a step left by an earlier test, so StepTimer cannot call into its dead locals.
        g_step = nullptr;
    }
    /// Runs @p window with @p step driving it from a timer.
    template <class Window> int RunWith(Window& window, std::function<bool()> step)
    {
        // The step must be in place before the timer starts. The scripts capture the test's locals
        // by reference, which holds because Run returns, and g_step is cleared, before those
        // locals go.
        g_step = std::move(step);
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, &StepTimer);
        const int result = window.Run();
        // Needed when the window closes before the step returned true; otherwise StepTimer has
        // already killed the timer.
        KillTimer(nullptr, timer);
        // A step still set here means the window ended before the script returned true.
        EXPECT_FALSE(g_step) << "the script did not finish";
        g_step = nullptr;
        return result;
    }
    wgtest::DataFolder folder;
};

} // namespace

TEST_F(PresetListTest, TheRatioDialogAcceptsOnlySharesOfOneHundred)
{
    KVWCRatioPreset& preset = *Game().FindRatioPreset(104);
    preset.name = "旧名";
    preset.air = 10;
    preset.land = 80;
    preset.sea = 10;
    // Empty fields count as 0, so 100 alone is accepted. A refused case must leave the stored 10,
    // 80 and 10 untouched.
    const struct Case {
        const char* air;
        const char* land;
        const char* sea;
        bool accepted;
        int storedAir, storedLand, storedSea;
    } cases[] = {
        {"30", "30", "40", true, 30, 30, 40},
        {"30", "30", "30", false, 10, 80, 10},
        {"100", "", "", true, 100, 0, 0},
        {"999", "", "", false, 10, 80, 10},
    };
    for (const Case& c : cases) {
        // Reset for each case, since an accepted one leaves its own shares and name in the preset.
        preset.name = "旧名";
        preset.air = 10;
        preset.land = 80;
        preset.sea = 10;
        wgtest::MessageBoxRecorder boxes;
        KVWCRatioPresetDialog dialog(nullptr, 104);
        std::string total;
        const int result = RunWith(dialog, [&] {
            HWND d = FindOwnWindow("構成比率設定");
            if (d == nullptr) {
                return false;
            }
            // The starting total comes from the stored shares, 10 + 80 + 10.
            EXPECT_EQ(Text(d, RATIO_TOTAL), "合計 100");
            SetWindowTextA(GetDlgItem(d, RATIO_AIR), c.air);
            SetWindowTextA(GetDlgItem(d, RATIO_AIR + 1), c.land);
            SetWindowTextA(GetDlgItem(d, RATIO_AIR + 2), c.sea);
            // Read before the OK click, while the dialog still shows the typed shares.
            total = Text(d, RATIO_TOTAL);
            SetWindowTextA(GetDlgItem(d, RATIO_NAME), "新名");
            Command(d, RATIO_OK);
            if (!c.accepted) {
                // A refused OK must leave the dialog open; the script then cancels it, or Run
                // would not return.
                EXPECT_TRUE(IsWindow(d));
                Command(d, RATIO_CANCEL);
            }
            return true;
        });
        EXPECT_EQ(result, c.accepted ? 1 : 0) << c.air << c.land << c.sea;
        EXPECT_EQ(boxes.Boxes().size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_EQ(boxes.Boxes()[0].text,
                      "生産割合の設定で空陸海の合計が100になるよう設定してください。");
        }
        EXPECT_EQ(preset.air, c.storedAir);
        EXPECT_EQ(preset.land, c.storedLand);
        EXPECT_EQ(preset.sea, c.storedSea);
        EXPECT_EQ(preset.name, c.accepted ? "新名" : "旧名");
        char expected[16];
        // The width of 4 pads the sum with blanks: 30 + 30 + 30 gives two blanks and 90, 999 gives
        // one blank and 999. atoi turns an empty field into 0.
        std::snprintf(expected, sizeof expected, "合計%4d",
                      std::atoi(c.air) + std::atoi(c.land) + std::atoi(c.sea));
        EXPECT_EQ(total, expected) << "the total follows every change";
    }
}

TEST_F(PresetListTest, ShareFieldsTakeOnlyThreeDigits)
{
    KVWCRatioPresetDialog dialog(nullptr, 100);
    std::string typed;
    RunWith(dialog, [&] {
        HWND d = FindOwnWindow("構成比率設定");
        if (d == nullptr) {
            return false;
        }
        HWND air = GetDlgItem(d, RATIO_AIR);
        SetWindowTextA(air, "");
        // WM_CHAR goes through the field's handling of typed characters one at a time. The letter
        // and the minus sign are dropped, and 4 is refused as a fourth digit, which leaves 123.
        for (char ch : std::string("1a2-34")) {
            SendMessageA(air, WM_CHAR, static_cast<WPARAM>(ch), 0);
        }
        typed = Text(d, RATIO_AIR);
        Command(d, RATIO_CANCEL);
        return true;
    });
    EXPECT_EQ(typed, "123");
}

TEST_F(PresetListTest, AnEditThroughTheRatioListStampsAndWritesThePreset)
{
    KVWCRatioPresetListWindow list(nullptr);
    const int result = RunWith(list, [&] {
        HWND l = list.GetHandle();
        HWND d = FindOwnWindow("構成比率設定");
        if (d == nullptr) {
            // Until the list has built its rows there is nothing to click, so the step just waits
            // for the next tick.
            if (l != nullptr && GetDlgItem(l, PRESET_FIRST_ROW + 5) != nullptr) {
                // Row 5, then the edit button: the dialog comes up inside this call's loop.
                SendMessageA(l, WM_COMMAND, MAKEWPARAM(PRESET_FIRST_ROW + 5, BN_CLICKED), 0);
                // Posted, not sent: a sent click would return only after the dialog had closed,
                // and the step could not go on to fill it in. The later tick that finds the dialog
                // arrives through the dialog's own message loop.
                PostMessageA(l, WM_COMMAND, MAKEWPARAM(PRESET_EDIT, BN_CLICKED), 0);
            }
            return false;
        }
        SetWindowTextA(GetDlgItem(d, RATIO_NAME), "山岳戦");
        SetWindowTextA(GetDlgItem(d, RATIO_AIR), "20");
        SetWindowTextA(GetDlgItem(d, RATIO_AIR + 1), "70");
        SetWindowTextA(GetDlgItem(d, RATIO_AIR + 2), "10");
        Command(d, RATIO_OK);
        PostMessageA(l, WM_COMMAND, MAKEWPARAM(PRESET_CLOSE, BN_CLICKED), 0);
        return true;
    });
    EXPECT_EQ(result, 1);
    // Row 5 is user preset 105, since user presets count from 100; its file carries the 05.
    const KVWCRatioPreset& preset = *Game().FindRatioPreset(105);
    EXPECT_EQ(preset.name, "山岳戦");
    // Asserted, because the next check indexes into the date, which has the form 2024/05/06.
    ASSERT_EQ(preset.date.size(), 10u);
    EXPECT_EQ(preset.date[4], '/');
    EXPECT_EQ(preset.time.size(), 8u);
    const std::string file = wgtest::ReadFileBytes(folder.File("prousr05.dat", DATA_PATH_PRODUCT));
    EXPECT_NE(file.find("Name=山岳戦\r\n"), std::string::npos);
    EXPECT_NE(file.find("Date=" + preset.date + "\r\n"), std::string::npos);
    // An empty read shows that no content stays behind under the temporary name.
    EXPECT_EQ(wgtest::ReadFileBytes(folder.File("prousr05.dat.tmp", DATA_PATH_PRODUCT)), "");
}

TEST_F(PresetListTest, TheRuleListEditsPresetsThreeToTwentyTwoAndCancelChangesNothing)
{
    KVWCRulePresetListWindow list(nullptr);
    // Row n shows preset n + 3, so rows 0 to 19 cover presets 3 to 22.
    EXPECT_EQ(list.RowTexts(0), &Game().rulePresets[3]);
    EXPECT_EQ(list.RowTexts(19), &Game().rulePresets[22]);
    // A copy, not a reference, so the options can be compared after the edit has changed the
    // preset.
    const KVWCRulePreset before = Game().rulePresets[3];
    // Lives outside the step because it must keep its value from tick to tick.
    bool cancelled = false;
    const int result = RunWith(list, [&] {
        HWND l = list.GetHandle();
        HWND d = FindOwnWindow("ルール編集");
        if (d == nullptr) {
            if (l != nullptr && GetDlgItem(l, PRESET_EDIT) != nullptr) {
                // No row is clicked first, so the edit goes to the list's initial row, which is
                // preset 3.
                PostMessageA(l, WM_COMMAND, MAKEWPARAM(PRESET_EDIT, BN_CLICKED), 0);
            }
            return false;
        }
        if (!cancelled) {
            // First a cancelled edit, then one with a name.
            cancelled = true;
            SetWindowTextA(GetDlgItem(d, RULE_NAME), "捨てる名前");
            Command(d, RULE_CANCEL);
            // The dialog is gone after the cancel, so the next tick finds none and posts the edit
            // button again; the second dialog takes the other branch.
            return false;
        }
        SetWindowTextA(GetDlgItem(d, RULE_NAME), "速攻戦");
        Command(d, RULE_OK);
        PostMessageA(l, WM_COMMAND, MAKEWPARAM(PRESET_CLOSE, BN_CLICKED), 0);
        return true;
    });
    EXPECT_EQ(result, 1);
    const KVWCRulePreset& preset = Game().rulePresets[3];
    EXPECT_EQ(preset.name, "速攻戦");
    EXPECT_EQ(preset.classNumber, 3);
    // Only the name was typed, so OK must hand back every option byte as it was.
    EXPECT_EQ(std::memcmp(preset.options, before.options, sizeof preset.options), 0);
    ASSERT_EQ(preset.date.size(), 10u);
    const std::string file = wgtest::ReadFileBytes(folder.File("class3.rul", DATA_PATH_RULE));
    EXPECT_NE(file.find("Name=速攻戦\r\n"), std::string::npos);
    EXPECT_NE(file.find("Time=" + preset.time + "\r\n"), std::string::npos);
}
