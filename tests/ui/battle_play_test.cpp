// Fights shown in the animated battle scene through the real main window: a person's attack from
// the map plays until its last frame or a click, the fights of computer turns each play in turn,
// and closing the main window while a fight is on screen ends it cleanly. The scene's clock is
// the test's; every end message the main window is told is counted.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/sel_attack_arms_dialog.h"
#include "battle/battle_side.h"
#include "data/data_path.h"
#include "data/weapon.h"
#include "framework/app.h"
#include "game/game.h"
#include "game/history.h"
#include "rules/game_thread.h"
#include "rules/command_codes.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_pump.h"
#include "ui/main_window.h"
#include "ui/map_window.h"

namespace {

constexpr int kTank = 301;

bool PumpUntil(const std::function<bool()>& done, int ms = 20000)
{
    return wgtest::PumpUntil(done, ms);
}

std::atomic<int64_t> g_now{0};
/// Milliseconds after which every fight is over.
constexpr int64_t kPastAnyFight = 15000;

/// The serials of the fight ends the main window took from its queue.
std::vector<uint32_t> g_ends;
HWND g_main = nullptr;

LRESULT CALLBACK NoteFightEnds(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == g_main &&
        msg->message == WMU_REAL_FIGHT_DONE) {
        g_ends.push_back(static_cast<uint32_t>(msg->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool SceneShown()
{
    const HWND attacker = RealFightWindow(kBattleAttackerWindow);
    const HWND defender = RealFightWindow(kBattleDefenderWindow);
    return attacker != nullptr && defender != nullptr && IsWindowVisible(attacker) &&
           IsWindowVisible(defender);
}

class BattlePlayTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        Game().fightData.Load(0, Game());
        KVWCSettings& s = Game().settings;
        s.fixedInfoPanel = 0;
        s.showFight = 1;
        s.fightOnReal = 1;
        s.fightOfAll = 1;
        s.selArms = 0;
        s.playSe = 0;
        s.mapOnBombAnim = 0;
        s.movingFight = 0;
        s.showQuickTroop = s.showQuickLand = s.showQuickLabelBitmap = 0;
        g_now = 50000;
        SetRealFightTimeSource([] { return g_now.load(); });
        g_ends.clear();
        m_hook = SetWindowsHookExA(WH_GETMESSAGE, &NoteFightEnds, nullptr, GetCurrentThreadId());
    }
    void TearDown() override
    {
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        g_app.SetMainWindow(nullptr);
        UnhookWindowsHookEx(m_hook);
        SetRealFightTimeSource(nullptr);
        g_main = nullptr;
        wgtest::GameTest::TearDown();
    }
    void OpenMainWindow()
    {
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        g_main = m_window->GetHandle();
        ASSERT_NE(RealFightWindow(kBattleDefenderWindow), nullptr) << "the scene is set up";
    }

    KVWCMainWindow* m_window = nullptr;
    HHOOK m_hook = nullptr;
};

/// What the test does once the scene shows a fight, from inside the fight's wait: the attack
/// confirmation before it is confirmed.
enum class Ending { ByItself, ByAClick };
Ending g_ending = Ending::ByItself;
bool g_seen = false;

/// The attack confirmation that the map's click opens: confirmed as it shows.
BOOL CALLBACK ConfirmTheAttack(HWND hwnd, LPARAM)
{
    if (IsWindowVisible(hwnd) && dynamic_cast<KVWCSelAttackArmsDialog*>(zkCWindow::FromHandle(hwnd))) {
        SendMessageA(GetDlgItem(hwnd, 1000), BM_CLICK, 0, 0);
        return FALSE;
    }
    return TRUE;
}

void CALLBACK EndTheShownFight(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &ConfirmTheAttack, 0);
    if (!SceneShown()) {
        return;
    }
    if (g_ending == Ending::ByItself) {
        // The fight's clock starts at the drawing thread's first step, which a busy machine
        // can hold back past this tick: the time goes on at every tick until the fight is over.
        g_seen = true;
        g_now += kPastAnyFight;
    } else if (!g_seen) {
        g_seen = true;
        SendMessageA(RealFightWindow(kBattleDefenderWindow), WM_LBUTTONDOWN, 0, 0);
    }
}

} // namespace

TEST_F(BattlePlayTest, AnAttackFromTheMapPlaysInTheSceneUntilItEndsOrIsClicked)
{
    SetMapSize(12, 8);
    FillTerrain(TERRAIN_PLAIN);
    SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
    SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    PlaceTroop(0, 0, kTank, 3, 4);
    PlaceTroop(0, 1, kTank, 5, 4);
    PlaceTroop(1, 0, kTank, 4, 4);
    Game().GetProgress().actingCamp = 0;
    Game().GetProgress().displayedCamp = 0;
    Game().GetProgress().phase = PHASE_ACTION;
    OpenMainWindow();
    KVWCMapWindow* map = m_window->GetMapWindow();
    Game().ResetSightMaps();
    Game().RebuildSight();
    Game().SetGameInProgress(true);
    m_window->ShowGameWindows();
    SendMessageA(map->GetHandle(), WMU_MAP_RESET, 0, 0);
    map->SetHexSize(32);
    std::atomic<bool> phaseOver{false};
    std::thread phase([&] {
        Game().WaitActionPhaseDone();
        phaseOver = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return Game().IsUiPhaseWaitPending(); }));
    auto click = [&](int column, int row) {
        int x = 0;
        int y = 0;
        map->HexToPixel(column, row, x, y);
        SendMessageA(map->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 16, y + 16));
        SendMessageA(map->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x + 16, y + 16));
        PumpUntil([] { return false; }, 100);
    };
    const struct {
        int column;
        Ending ending;
    } attacks[] = {{3, Ending::ByItself}, {5, Ending::ByAClick}};
    for (const auto& attack : attacks) {
        g_ending = attack.ending;
        g_seen = false;
        const size_t endsBefore = g_ends.size();
        const int historyBefore = Game().GetHistory().GetCount();
        click(attack.column, 4);
        click(attack.column, 4); // the commands at the troop's own hex
        ASSERT_EQ(map->GetCommandMode(), MODE_COMMAND_WINDOW);
        map->RunTroopCommand(CMD_ATTACK);
        ASSERT_EQ(map->GetCommandMode(), MODE_ATTACK);
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, &EndTheShownFight);
        click(4, 4); // the fight's wait runs inside, until the scene has ended
        KillTimer(nullptr, timer);
        EXPECT_TRUE(g_seen) << attack.column << ": both scene windows showed the fight";
        EXPECT_FALSE(SceneShown());
        EXPECT_GT(Game().GetHistory().GetCount(), historyBefore) << "the fight went on";
        // The scene's icon of each side is the weapon's column of the category icons.
        EXPECT_EQ(Game().GetBattleSides()[0].pictureKind, Game().GetWeapon(kTank)->GetIconKind(false));
        // Whatever comes later (the clock past the clicked fight's end), one end each.
        g_now += kPastAnyFight;
        PumpUntil([] { return false; }, 300);
        ASSERT_EQ(g_ends.size(), endsBefore + 1) << attack.column;
        EXPECT_EQ(g_ends.back(), RealFightSerial());
    }
    Game().SignalActionPhaseDone(0);
    phase.join();
    Game().SetGameInProgress(false);
}

namespace {

/// The game's windows headless, except that its fights go to the real main window's scene.
class SceneWindows : public wgtest::FakeWindows {
public:
    SceneWindows() : wgtest::FakeWindows(Mode::Inline) { shown = true; }
    bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WMU_SHOW_REAL_FIGHT) {
            return FakeWindows::PostToMainWindow(message, wParam, lParam);
        }
        const KVWCGameProgress& progress = g_game->GetProgress();
        {
            std::lock_guard<std::mutex> hold(m_lock);
            fights.push_back(progress.turn * 10 + progress.actingCamp);
        }
        return PostMessageA(g_main, message, wParam, lParam) != 0;
    }
    std::vector<int> Fights()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return fights;
    }

private:
    std::mutex m_lock;
    std::vector<int> fights; ///< turn × 10 + camp of each fight shown
};

} // namespace

TEST_F(BattlePlayTest, EveryFightOfTheComputerTurnsPlaysInTheSceneInTurn)
{
    const std::string path = Game().DataPath("training.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    Game().GetMapInfo().turnLimit = 4;
    for (int camp = 0; camp < 2; ++camp) {
        Game().GetCamp(camp).participation = PARTICIPATION_COMPUTER;
    }
    Game().fightData.Load(0, Game());
    SceneWindows windows;
    windows.Install();
    OpenMainWindow();
    // Each fight's clock runs out a moment after it starts; the game thread waits for each.
    SetRealFightTimeSource([] { return g_now += 1000; });
    std::set<uint32_t> seenSerials;
    Game().StartGame();
    const bool finished = PumpUntil(
        [&] {
            if (SceneShown()) {
                seenSerials.insert(RealFightSerial());
            }
            return Game().IsGameThreadFinished();
        },
        90000);
    if (!finished) {
        Game().ClearGame();
    }
    ASSERT_TRUE(finished) << "the game played to its turn limit";
    PumpUntil([] { return false; }, 200);
    const std::vector<int> fights = windows.Fights();
    ASSERT_GE(fights.size(), 2u) << "the computer camps fought";
    int mostInOneTurn = 0;
    for (int turnAndCamp : fights) {
        mostInOneTurn = std::max<int>(
            mostInOneTurn, static_cast<int>(std::count(fights.begin(), fights.end(), turnAndCamp)));
    }
    EXPECT_GE(mostInOneTurn, 2) << "a turn with several fights";
    // Each fight started the scene and ended it once, in order.
    ASSERT_EQ(g_ends.size(), fights.size());
    for (size_t i = 1; i < g_ends.size(); ++i) {
        EXPECT_EQ(g_ends[i], g_ends[i - 1] + 1);
    }
    EXPECT_EQ(g_ends.back(), RealFightSerial());
    EXPECT_FALSE(seenSerials.empty()) << "the windows were seen showing fights";
}

TEST_F(BattlePlayTest, ClosingTheMainWindowDuringAFightEndsItCleanly)
{
    OpenMainWindow();
    SetCamp(0, PARTICIPATION_COMPUTER).inPlay = 1;
    SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    KVWCBattleSide* sides = Game().GetBattleSides();
    for (int s = 0; s < 2; ++s) {
        sides[s] = KVWCBattleSide{};
        sides[s].camp = s;
        sides[s].weaponId = kTank;
        sides[s].domain = 3;
        sides[s].terrain = 1;
        sides[s].slot = 0;
        sides[s].unitsBefore = 3;
        sides[s].unitsAfter = 2;
        sides[s].hits = 1;
    }
    Game().SetGameInProgress(true);
    // As the game thread waits for a computer camp's fight.
    std::atomic<bool> waited{false};
    std::thread game([&] {
        Game().WaitForRealFight();
        waited = true;
    });
    ASSERT_TRUE(PumpUntil(SceneShown));
    // The fight stands at its first frames when the window goes.
    PumpUntil([] { return false; }, 200);
    DestroyWindow(m_window->GetHandle());
    EXPECT_EQ(RealFightWindow(kBattleDefenderWindow), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return waited.load(); }, 30000)) << "the game thread goes on";
    game.join();
    Game().SetGameInProgress(false);
}
