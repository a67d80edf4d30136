// The attack confirmation on a real window: the question line and the choosing side of each mode,
// one button per usable slot with the chosen one held down, a weapon change that predicts again,
// and the result of confirm and cancel.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "battle/sel_attack_arms_dialog.h"
#include "rules/engagement.h"
#include "tests/support/game_fixture.h"
#include "tests/support/tank_duel.h"

namespace {

// Control ids in the dialog: slot n has button 1002 + n, so the five slots take 1002 to 1006, just
// below the question line's 1007.
constexpr int kConfirm = 1000;
constexpr int kCancel = 1001;
constexpr int kFirstSlotButton = 1002;

/// Runs inside the dialog's modal loop: the test's look at the open dialog, then its answer.
std::function<void(KVWCSelAttackArmsDialog&)> g_inspect;
// Set before g_inspect runs, so a later timer tick cannot inspect the same dialog twice; Run
// clears it for each dialog.
bool g_inspected = false;

// TRUE goes on to the thread's next window and FALSE stops the enumeration, here once the visible
// dialog has been inspected.
BOOL CALLBACK InspectIfDialog(HWND hwnd, LPARAM)
{
    auto* dialog = dynamic_cast<KVWCSelAttackArmsDialog*>(zkCWindow::FromHandle(hwnd));
    if (dialog == nullptr || !IsWindowVisible(hwnd) || g_inspected) {
        return TRUE;
    }
    g_inspected = true;
    g_inspect(*dialog);
    return FALSE;
}

// The timer belongs to no window, so the modal loop's own message dispatch calls this; that is how
// test code runs while DoModal blocks.
void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &InspectIfDialog, 0);
}

std::string QuestionOf(HWND dialog)
{
    char text[128] = {};
    GetDlgItemTextA(dialog, 1007, text, sizeof text);
    return text;
}

// Sent rather than posted, so the dialog has handled the press when this returns and the caller
// can check the outcome at once.
void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

class AttackConfirmationTest : public wgtest::TankDuelTest {
protected:
    void SetUp() override
    {
        SetUpDuel(12, 10);
        // SetUpDuel has only chosen the weapons; the prediction is made here, before a dialog
        // opens on the record.
        m_record.Predict();
    }

    /// Opens the dialog in @p mode, lets @p inspect look and answer, and returns the choice.
    int Run(int mode, const std::function<void(KVWCSelAttackArmsDialog&)>& inspect)
    {
        g_inspect = inspect;
        g_inspected = false;
        // Must start before DoModal, which returns only after the inspection has answered the
        // dialog. With no window given, the returned id is what KillTimer needs.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &LookForDialog);
        KVWCSelAttackArmsDialog dialog(&m_parent, &m_record, 0, mode);
        dialog.DoModal();
        KillTimer(nullptr, timer);
        // Without this, a dialog that closed unseen would skip every check inside the inspection
        // and still pass.
        EXPECT_TRUE(g_inspected) << "the dialog opened";
        return dialog.GetChoice();
    }

};

TEST_F(AttackConfirmationTest, EachModeAsksItsQuestionOfItsChoosingSide)
{
    // Only the counter-attack is chosen by side 1, the defender; the other modes belong to side 0.
    const struct {
        int mode;
        const char* question;
        int chooser;
    } kCases[] = {{SELARMS_ORDER, "", 0},
                  {SELARMS_INTERCEPT, "迎撃を行いますか？", 0},
                  {SELARMS_ATTACK, "攻撃を行いますか？", 0},
                  {SELARMS_COUNTER, "反撃を行いますか？", 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        const int choice = Run(c.mode, [&](KVWCSelAttackArmsDialog& dialog) {
            EXPECT_EQ(QuestionOf(dialog.GetHandle()), c.question);
            EXPECT_EQ(dialog.GetChoosingSide(), c.chooser);
            // A button for every slot the choosing side may fire, at its half of the panel.
            for (int slot = 0; slot < 5; ++slot) {
                HWND button = GetDlgItem(dialog.GetHandle(), kFirstSlotButton + slot);
                // Checks both directions: an eligible slot has a button, and an ineligible one has
                // none.
                EXPECT_EQ(button != nullptr, dialog.IsSlotEligible(c.chooser, slot)) << slot;
                if (button != nullptr) {
                    RECT r;
                    GetWindowRect(button, &r);
                    POINT at{r.left, r.top};
                    // GetWindowRect gives screen coordinates, while the expected positions are
                    // relative to the dialog's client area. For side 1 and slot 2 they are x = 300
                    // + 12 = 312 and y = 148 + 44 = 192.
                    ScreenToClient(dialog.GetHandle(), &at);
                    EXPECT_EQ(at.x, 300 * c.chooser + 12);
                    EXPECT_EQ(at.y, 148 + 22 * slot);
                }
            }
            Press(dialog.GetHandle(), kConfirm);
        });
        EXPECT_EQ(choice, 1);
    }
}

TEST_F(AttackConfirmationTest, AnotherSlotPredictsAgainAndTheChosenOneChangesNothing)
{
    const int chosen = m_record.sides[0].slot;
    ASSERT_GE(chosen, 0);
    int other = -1;
    const int choice = Run(SELARMS_ORDER, [&](KVWCSelAttackArmsDialog& dialog) {
        HWND hwnd = dialog.GetHandle();
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, kFirstSlotButton + chosen)))
            << "the chosen slot's button is held down";
        // A copy, because the press of another slot changes the engagement; a reference would
        // compare the new values with themselves.
        const KVWCEngagementSide before = dialog.GetEngagement().sides[0];
        const int lossesBefore = dialog.GetPredictedLosses(1);
        // The command goes straight to the dialog, so the disabled button does not block it and
        // the dialog's own handling of a repeated choice is tested.
        Press(hwnd, kFirstSlotButton + chosen);
        EXPECT_EQ(dialog.GetEngagement().sides[0].slot, chosen);
        EXPECT_EQ(dialog.GetEngagement().sides[0].hit, before.hit);
        EXPECT_EQ(dialog.GetPredictedLosses(1), lossesBefore);

        // Takes the lowest eligible slot other than the chosen one.
        for (int slot = 0; slot < 5 && other < 0; ++slot) {
            if (slot != chosen && dialog.IsSlotEligible(0, slot)) {
                other = slot;
            }
        }
        ASSERT_GE(other, 0) << "the tank has a second weapon";
        Press(hwnd, kFirstSlotButton + other);
        const KVWCEngagementSide& after = dialog.GetEngagement().sides[0];
        EXPECT_EQ(after.slot, other);
        EXPECT_NE(after.damagePerHit, before.damagePerHit) << "predicted with the new weapon";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, kFirstSlotButton + chosen)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, kFirstSlotButton + other)));
        Press(hwnd, kCancel);
    });
    EXPECT_EQ(choice, 0) << "cancelled";
    // Cancelling changes the result, not the record: the dialog was given a pointer to m_record,
    // and the slot picked before the cancel stays in it.
    EXPECT_EQ(m_record.sides[0].slot, other) << "the caller's record holds the last choice";
}

} // namespace
