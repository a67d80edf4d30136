// The battle scene's two windows on the test display, with its frame clock held by the test: a
// fight shows both windows where the layout puts them, ends by itself or by a click with exactly
// one end message to the main window, a late end of an earlier fight changes nothing, the wide
// window takes its outline, and the scene is torn down while its thread is telling an end.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_layout.h"
#include "battle/battle_scene.h"
#include "battle/battle_side.h"
#include "framework/window.h"
#include "rules/requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_pump.h"

namespace {

constexpr int kTank = 301;       // fight kind 0, a gun
constexpr int kBattleship = 401; // fight kind 20: not drawn on the ground

bool PumpUntil(const std::function<bool()>& done, int ms = 30000)
{
    return wgtest::PumpUntil(done, ms);
}

/// Runs the thread's messages for @p ms.
void Pump(int ms)
{
    PumpUntil([] { return false; }, ms);
}

/// The main window as the scene sees it: notes the serial of every end it is told.
class SceneOwner : public zkCWindow {
public:
    SceneOwner() : zkCWindow("WG_TEST_SCENE_OWNER", nullptr, 0)
    {
        m_style = WS_POPUP | WS_VISIBLE;
        m_width = 200;
        m_height = 100;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == WMU_REAL_FIGHT_DONE) {
            ends.push_back(static_cast<uint32_t>(msg->wParam));
            return 1;
        }
        return zkCWindow::OnMessage(msg);
    }
    std::vector<uint32_t> ends;
};

std::atomic<int64_t> g_now{0};
/// How often the drawing thread has read the clock.
std::atomic<int> g_clockReads{0};
/// Milliseconds after which every fight is over (six phases of 2.5 s).
constexpr int64_t kPastAnyFight = 15000;

class BattleSceneTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        Game().fightData.Load(0, Game());
        g_now = 100000;
        SetRealFightTimeSource([] {
            ++g_clockReads;
            return g_now.load();
        });
        m_owner.Create();
        ASSERT_TRUE(RealFightSetup(GetModuleHandleA(nullptr), m_owner.GetHandle()));
    }
    void TearDown() override
    {
        RealFightShutdown();
        SetRealFightTimeSource(nullptr);
        DestroyWindow(m_owner.GetHandle());
        wgtest::GameTest::TearDown();
    }

    /// A side of @p units units of weapon @p weapon in camp @p camp on open ground.
    static KVWCBattleSide Side(int camp, int weapon, int units)
    {
        KVWCBattleSide side{};
        side.camp = camp;
        side.weaponId = weapon;
        side.domain = 3;
        side.terrain = 1;
        side.slot = 0;
        side.unitsBefore = units;
        side.unitsAfter = units - 1;
        side.hits = 1;
        side.troopName = "第1戦車隊";
        side.weaponName = "主力戦車 剛";
        return side;
    }
    bool Shown(int index) const { return IsWindowVisible(RealFightWindow(index)) != 0; }
    RECT Place(int index) const
    {
        RECT r = {};
        GetWindowRect(RealFightWindow(index), &r);
        return r;
    }
    /// Lets the drawing thread start the fight's clock at the time held now: it does at its
    /// first step after the start, however long a busy machine keeps it from running.
    void LetTheClockStart()
    {
        WaitForAClockRead();
        Pump(100);
    }
    /// Waits until the drawing thread has read the clock once more (it does at every step of a
    /// fight that runs).
    static void WaitForAClockRead()
    {
        const int seen = g_clockReads.load();
        EXPECT_TRUE(PumpUntil([&] { return g_clockReads.load() > seen; })) << "the drawing thread steps";
    }

    SceneOwner m_owner;
    KVWCBattleSide m_sides[2] = {Side(0, kTank, 3), Side(1, kTank, 3)};
};

TEST_F(BattleSceneTest, AFightShowsBothWindowsSideBySideAndEndsByItselfOnce)
{
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    const uint32_t serial = RealFightSerial();
    EXPECT_TRUE(Shown(kBattleAttackerWindow));
    EXPECT_TRUE(Shown(kBattleDefenderWindow));
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const KVWCBattleLayout layout = PlaceBattleWindows(desktop.right, desktop.bottom, -1, 0, 0, false);
    const RECT attacker = Place(kBattleAttackerWindow);
    const RECT defender = Place(kBattleDefenderWindow);
    EXPECT_EQ(attacker.left, layout.attacker.x);
    EXPECT_EQ(attacker.top, layout.attacker.y);
    EXPECT_EQ(defender.left, layout.defender.x);
    EXPECT_EQ(attacker.right - attacker.left, kBattleWindowWidth);
    EXPECT_EQ(defender.bottom - defender.top, kBattleWindowHeight);
    LetTheClockStart();
    EXPECT_TRUE(m_owner.ends.empty()) << "the clock stands: the fight goes on";
    EXPECT_TRUE(Shown(kBattleDefenderWindow));

    // Tanks roll in first: 225 frames, 7.5 seconds.
    g_now += 7400;
    Pump(200);
    EXPECT_TRUE(m_owner.ends.empty()) << "frame 222";
    g_now += 100;
    ASSERT_TRUE(PumpUntil([&] { return !m_owner.ends.empty(); }));
    Pump(200);
    EXPECT_EQ(m_owner.ends, std::vector<uint32_t>{serial});
    EXPECT_FALSE(Shown(kBattleAttackerWindow));
    EXPECT_FALSE(Shown(kBattleDefenderWindow));
}

TEST_F(BattleSceneTest, AClickEndsTheFightAtOnceAndItsLastFrameDoesNotEndItAgain)
{
    for (int index : {kBattleAttackerWindow, kBattleDefenderWindow}) {
        m_owner.ends.clear();
        ASSERT_TRUE(RealFightStart(m_sides, 0));
        const uint32_t serial = RealFightSerial();
        LetTheClockStart();
        SendMessageA(RealFightWindow(index), index == 0 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, 0, 0);
        EXPECT_FALSE(Shown(kBattleAttackerWindow)) << index;
        EXPECT_FALSE(Shown(kBattleDefenderWindow)) << index;
        g_now += kPastAnyFight;
        Pump(300);
        EXPECT_EQ(m_owner.ends, std::vector<uint32_t>{serial}) << index;
    }
}

TEST_F(BattleSceneTest, ALateEndOfAnEarlierFightLeavesTheNextOneRunning)
{
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    const uint32_t first = RealFightSerial();
    LetTheClockStart();
    SendMessageA(RealFightWindow(kBattleDefenderWindow), WM_LBUTTONDOWN, 0, 0);
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    const uint32_t second = RealFightSerial();
    EXPECT_NE(second, first);
    LetTheClockStart();
    // The end of the first fight, told again, reaches the windows of the second.
    SendMessageA(RealFightWindow(kBattleAttackerWindow), WMU_SCENE_DONE, first, 0);
    SendMessageA(RealFightWindow(kBattleDefenderWindow), WMU_SCENE_DONE, first, 0);
    Pump(100);
    EXPECT_TRUE(Shown(kBattleAttackerWindow));
    EXPECT_TRUE(Shown(kBattleDefenderWindow));
    EXPECT_EQ(m_owner.ends, std::vector<uint32_t>{first});
    g_now += kPastAnyFight;
    ASSERT_TRUE(PumpUntil([&] { return m_owner.ends.size() == 2; }));
    EXPECT_EQ(m_owner.ends.back(), second);
}

TEST_F(BattleSceneTest, AGroundUnitAgainstAShipGetsTheWideWindowWithItsOutline)
{
    m_sides[1] = Side(1, kBattleship, 1);
    m_sides[1].domain = 4;
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    const RECT attacker = Place(kBattleAttackerWindow);
    const RECT defender = Place(kBattleDefenderWindow);
    EXPECT_EQ(attacker.right - attacker.left, kBattleWideWidth);
    EXPECT_EQ(defender.right - defender.left, kBattleWindowWidth);
    EXPECT_GT(defender.top, attacker.top) << "the wide window above the other";
    // Each window wears the outline of its size: the wide one reaches past x = 500.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(RealFightWindow(kBattleAttackerWindow), region), ERROR);
    RECT box = {};
    GetRgnBox(region, &box);
    EXPECT_GT(box.right, kBattleWindowWidth);
    ASSERT_NE(GetWindowRgn(RealFightWindow(kBattleDefenderWindow), region), ERROR);
    GetRgnBox(region, &box);
    EXPECT_LE(box.right, kBattleWindowWidth);
    DeleteObject(region);
    SendMessageA(RealFightWindow(kBattleAttackerWindow), WM_LBUTTONDOWN, 0, 0);

    // The next fight of two tanks puts the narrow outline back.
    m_sides[1] = Side(1, kTank, 3);
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    EXPECT_EQ(Place(kBattleAttackerWindow).right - Place(kBattleAttackerWindow).left,
              kBattleWindowWidth);
    region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(RealFightWindow(kBattleAttackerWindow), region), ERROR);
    GetRgnBox(region, &box);
    EXPECT_LE(box.right, kBattleWindowWidth);
    DeleteObject(region);
}

TEST_F(BattleSceneTest, TheSceneIsTornDownWhileItsThreadTellsTheEnd)
{
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    LetTheClockStart();
    // The thread finds the fight over and waits for the windows to hear it; this thread does
    // not answer until the teardown.
    g_now += kPastAnyFight;
    const int seen = g_clockReads.load(); // a read counted from here on sees the new time
    // Waited for without taking messages: the thread's word to the windows stays unanswered.
    for (int step = 0; step < 3000 && g_clockReads.load() <= seen; ++step) {
        Sleep(10);
    }
    EXPECT_GT(g_clockReads.load(), seen) << "the drawing thread stepped past the end";
    Sleep(300);
    RealFightShutdown();
    EXPECT_EQ(RealFightWindow(kBattleAttackerWindow), nullptr);
    EXPECT_EQ(RealFightWindow(kBattleDefenderWindow), nullptr);
    EXPECT_FALSE(RealFightStart(m_sides, 0)) << "no scene after the teardown";
    // It can be set up again for the next main window.
    ASSERT_TRUE(RealFightSetup(GetModuleHandleA(nullptr), m_owner.GetHandle()));
    ASSERT_TRUE(RealFightStart(m_sides, 0));
    EXPECT_TRUE(Shown(kBattleDefenderWindow));
}

} // namespace
