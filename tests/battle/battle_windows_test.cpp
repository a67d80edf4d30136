// The simplified battle window and the wait for the scene on real windows: the blinking
// schedule, which sides are shown, how the window ends, and a wait that ends at once when the
// scene cannot start.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_side.h"
#include "battle/battle_wait_dialog.h"
#include "battle/real_fight_easy_dialog.h"
#include "rules/engagement.h"
#include "rules/requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/tank_duel.h"
#include "ui/main_window.h"

namespace {


TEST(EasyFightSchedule, LossesBlinkThenMarkThenWait)
{
    // The blinking timer ticks every 200 ms: after, before, after, the marks, then the stop,
    // after which the close timer runs 1500 ms: the window closes at 2.5 s.
    using S = KVWCEasyFightSchedule;
    // The flag says whether the fight has losses to show. With none, the blinking timer is skipped
    // and the close timer starts directly.
    EXPECT_EQ(S::FirstTimer(true), S::TIMER_BLINK);
    EXPECT_EQ(S::FirstTimer(false), S::TIMER_CLOSE);
    EXPECT_EQ(S::kCloseUnchanged, 2500);
    S schedule;
    std::vector<std::pair<int, S::Step>> steps;
    int now = 0;
    for (int tick = 0; tick < 5; ++tick) {
        now += S::kBlinkPeriod;
        steps.push_back({now, schedule.NextBlinkStep()});
    }
    const std::vector<std::pair<int, S::Step>> expected = {{200, S::STEP_SHOW_AFTER},
                                                           {400, S::STEP_SHOW_BEFORE},
                                                           {600, S::STEP_SHOW_AFTER},
                                                           {800, S::STEP_MARK_DESTROYED},
                                                           {1000, S::STEP_STOP}};
    EXPECT_EQ(steps, expected);
    // The fifth tick leaves now at 1000, so 1000 + 1500 gives the same 2500 as kCloseUnchanged:
    // the window stays up equally long with and without losses.
    EXPECT_EQ(now + S::kCloseAfterBlinking, 2500);
}

/// Runs inside a dialog's modal loop: the test's look at the open dialog, then its answer.
std::function<void(HWND)> g_inspect;
// Makes the look at the dialog a one-time event per run, since the timer goes on ticking while the
// dialog is open. It has to be cleared before each run, or the next dialog is never inspected.
bool g_inspected = false;

// Returning TRUE moves the enumeration on to the next window, FALSE stops it. The flag is set
// before g_inspect is called, so a tick that arrives during the call cannot inspect a second time.
BOOL CALLBACK InspectIfVisible(HWND hwnd, LPARAM)
{
    // A window that is no zkCDialog is passed over; the cast also yields null when FromHandle
    // gives null.
    if (!IsWindowVisible(hwnd) || g_inspected || !dynamic_cast<zkCDialog*>(zkCWindow::FromHandle(hwnd))) {
        return TRUE;
    }
    g_inspected = true;
    if (g_inspect) {
        g_inspect(hwnd);
    }
    return FALSE;
}

// The modal loop of the dialog dispatches this timer callback, so it runs on the thread that owns
// the dialog, and that thread's windows are the ones to enumerate.
void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &InspectIfVisible, 0);
}

class BattleWindowsTest : public wgtest::TankDuelTest {
protected:
    void SetUp() override
    {
        SetUpDuel(40, 30);
    }

    /// Runs the simplified window; @p inspect looks at it once it shows (null: let it end itself).
    int RunEasy(const std::function<void(HWND)>& inspect, bool& shown0, bool& shown1)
    {
        // The callback and the cleared flag must be in place before DoModal, which blocks until
        // the dialog ends; from then on only the timer reaches the test's code.
        g_inspect = inspect;
        g_inspected = false;
        // Without a window the requested id 0 is ignored and SetTimer returns a new one, which
        // KillTimer needs later.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &LookForDialog);
        const bool critical[2] = {true, false};
        KVWCRealFightEasyDialog dialog(&m_parent, m_record, critical);
        dialog.DoModal();
        KillTimer(nullptr, timer);
        // The dialog object outlives its window here, so the shown sides and the result can still
        // be read after DoModal.
        shown0 = dialog.IsSideShown(0);
        shown1 = dialog.IsSideShown(1);
        return dialog.GetResult();
    }

};

TEST_F(BattleWindowsTest, EasyWindowClosesByItselfWithAndWithoutLosses)
{
    // The pass without losses comes first because the change to m_record stays in place for the
    // next pass.
    for (const bool losses : {false, true}) {
        SCOPED_TRACE(losses);
        if (losses) {
            m_record.sides[1].after[0] = 0;
        }
        bool shown0 = false;
        bool shown1 = false;
        EXPECT_EQ(RunEasy(nullptr, shown0, shown1), 1);
        // Set even with a null inspect function, so it proves that a visible dialog was found
        // before the window closed itself.
        EXPECT_TRUE(g_inspected);
        EXPECT_TRUE(shown0);
        EXPECT_TRUE(shown1);
    }
}

// The two commands give result 1, the right click and WM_CLOSE give 0. BN_CLICKED is 0, so the
// first wParam is plain 1000, as the other tests send it.
TEST_F(BattleWindowsTest, EasyWindowEndsByButtonOrCancel)
{
    const struct {
        UINT message;
        WPARAM wParam;
        int result;
    } cases[] = {{WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 1},
                 {WM_COMMAND, IDOK, 1},
                 {WM_RBUTTONDOWN, 0, 0},
                 {WM_CLOSE, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        bool shown0 = false;
        bool shown1 = false;
        EXPECT_EQ(RunEasy([&](HWND dialog) { SendMessageA(dialog, c.message, c.wParam, 0); }, shown0,
                          shown1),
                  c.result);
    }
}

TEST_F(BattleWindowsTest, EasyWindowHidesWhatTheCampCannotSee)
{
    // The defender out of sight of the camp whose turn it is; a hex target is no troop.
    SetRule(RULE_RECON, 1);
    PlaceTroop(1, 1, kTank, 36, 26);
    // Sight is reset and rebuilt after the troop is placed, so that the maps reflect its position
    // at 36, 26.
    Game().ResetSightMaps();
    Game().RebuildSight();
    m_record.SetDefender(1, 1);
    // Both flags start opposite to the expected values, so the checks pass only if RunEasy really
    // wrote them.
    bool shown0 = false;
    bool shown1 = true;
    RunEasy([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, 1000, 0); }, shown0, shown1);
    EXPECT_TRUE(shown0);
    EXPECT_FALSE(shown1);
    // The target packs 5 into the low byte and 4 into the next: 5 + 4 × 256 = 1029.
    m_record.SetDefender(kEngagementGroundTarget, 5 | (4 << 8));
    RunEasy([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, 1000, 0); }, shown0, shown1);
    EXPECT_FALSE(shown1);
}

// No timer answers this dialog, so DoModal has to return on its own; a wait that stayed open would
// hang the test.
TEST_F(BattleWindowsTest, WaitEndsAtOnceWhenTheSceneCannotStart)
{
    KVWCBattleSide sides[2] = {};
    KVWCBattlePanelDialog wait(&m_parent, sides, 0);
    wait.DoModal();
    EXPECT_FALSE(wait.HasStarted());
    EXPECT_EQ(wait.GetResult(), 1);
}

} // namespace

namespace {

/// Counts the close requests it gets: the wait that the scene's end closes.
class WaitWindow : public zkCWindow {
public:
    WaitWindow() : zkCWindow("WG_TEST_BATTLE_WAIT", nullptr, 0)
    {
        m_style = WS_POPUP;
        m_width = 10;
        m_height = 10;
    }
    int OnMessage(zkCMessage* msg) override
    {
        // WM_CLOSE is kept from the base class, so the window survives and can count a second
        // request. Its owner must therefore destroy it explicitly.
        if (msg->message == WM_CLOSE) {
            ++closes;
            return 1;
        }
        return zkCWindow::OnMessage(msg);
    }
    int closes = 0;
};

// Handles the messages waiting for this thread's windows and returns once the queue is empty. The
// tests call it before checking effects that may arrive as posted messages.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

/// A side of three tanks of camp @p camp.
KVWCBattleSide TankSide(int camp)
{
    // Fields not set below stay zero. Equal unit counts before and after describe a side without
    // losses.
    KVWCBattleSide side{};
    side.camp = camp;
    side.weaponId = 301;
    side.domain = 3;
    side.terrain = 1;
    side.slot = 0;
    side.unitsBefore = 3;
    side.unitsAfter = 3;
    side.troopName = "戦車隊";
    side.weaponName = "主力戦車 剛";
    return side;
}

bool IsCloseEnabled(HWND window)
{
    // If the menu has no such item, GetMenuState returns -1 with all bits set, which counts as not
    // enabled.
    return (GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

class BattleMainWindowTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_wait.Create();
    }
    void TearDown() override
    {
        DestroyWindow(m_wait.GetHandle());
        // TearDown also runs after a failed assertion in SetUp, when the window may not exist. The
        // window goes before the object that handles its messages.
        if (m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        wgtest::GameTest::TearDown();
    }
    HWND Main() const { return m_window->GetHandle(); }

    KVWCMainWindow* m_window = nullptr;
    WaitWindow m_wait;
};

} // namespace

TEST_F(BattleMainWindowTest, SceneEndClosesTheWaitOnceAndALateEndIsIgnored)
{
    const KVWCBattleSide sides[2] = {TankSide(0), TankSide(1)};
    m_window->SetRealFightWaitWindow(m_wait.GetHandle());
    ASSERT_TRUE(RealFightStart(sides, 0)) << "the main window set the scene up";
    // Read while the first fight is current, because the late message below must carry that
    // fight's number and not the second one's.
    const uint32_t first = RealFightSerial();
    SendMessageA(RealFightWindow(kBattleDefenderWindow), WM_LBUTTONDOWN, 0, 0);
    Pump();
    EXPECT_EQ(m_wait.closes, 1);
    // The end of the first fight comes again while the next one runs: its wait stays.
    WaitWindow next;
    next.Create();
    m_window->SetRealFightWaitWindow(next.GetHandle());
    ASSERT_TRUE(RealFightStart(sides, 0));
    SendMessageA(Main(), WMU_REAL_FIGHT_DONE, first, 0);
    Pump();
    EXPECT_EQ(next.closes, 0);
    EXPECT_TRUE(IsWindowVisible(RealFightWindow(kBattleDefenderWindow))) << "the second fight runs";
    // The first fight was ended by a click on the defender's window, this one by a click on the
    // attacker's: either side's window ends the fight.
    SendMessageA(RealFightWindow(kBattleAttackerWindow), WM_LBUTTONDOWN, 0, 0);
    Pump();
    EXPECT_EQ(next.closes, 1);
    EXPECT_TRUE(IsCloseEnabled(Main()));
    DestroyWindow(next.GetHandle());
}

TEST_F(BattleMainWindowTest, CloseBoxWaitsForTheFightAndMinimisingEndsIt)
{
    // No scene is started here; a registered wait window alone is enough to hold back closing.
    m_window->SetRealFightWaitWindow(m_wait.GetHandle());
    SendMessageA(Main(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    ASSERT_TRUE(IsWindow(Main())) << "closing waits for the fight";
    EXPECT_EQ(m_wait.closes, 0);
    SendMessageA(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_EQ(m_wait.closes, 1);
    EXPECT_TRUE(IsCloseEnabled(Main()));
}

TEST_F(BattleMainWindowTest, FightPostedByTheGameThreadPlaysInTheSceneUntilItEnds)
{
    // The message carries only a pointer to this array, which stays alive until the end of the
    // test, past the end of the fight.
    const KVWCBattleSide sides[2] = {TankSide(0), TankSide(1)};
    SendMessageA(Main(), WMU_SHOW_REAL_FIGHT, reinterpret_cast<WPARAM>(sides), 0);
    EXPECT_TRUE(IsWindowVisible(RealFightWindow(kBattleAttackerWindow)));
    EXPECT_TRUE(IsWindowVisible(RealFightWindow(kBattleDefenderWindow)));
    EXPECT_FALSE(IsCloseEnabled(Main())) << "closing waits for the fight";
    SendMessageA(RealFightWindow(kBattleAttackerWindow), WM_LBUTTONDOWN, 0, 0);
    Pump();
    // The click went to the attacker's window, yet the defender's is hidden as well: the end takes
    // down both.
    EXPECT_FALSE(IsWindowVisible(RealFightWindow(kBattleDefenderWindow)));
    EXPECT_TRUE(IsCloseEnabled(Main()));
}

TEST_F(BattleMainWindowTest, WithoutTheSceneAPostedFightShowsTheSimplifiedWindow)
{
    RealFightShutdown();
    g_inspect = [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, 1000, 0); };
    g_inspected = false;
    // Must run before the message is sent: SendMessageA does not return until the simplified
    // window ends, and the timer's callback is what presses its button.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &LookForDialog);
    KVWCBattleSide sides[2] = {};
    SendMessageA(Main(), WMU_SHOW_REAL_FIGHT, reinterpret_cast<WPARAM>(sides), 0);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(g_inspected);
    EXPECT_TRUE(IsCloseEnabled(Main()));
}
