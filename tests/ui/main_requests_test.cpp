// The main window's answers to the requests that the game thread waits for: each answered once
// on the user-interface thread, and each one left by the game thread as soon as the game is
// cleared, also while the request's dialog is still open.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/ini.h"
#include "framework/message_box.h"
#include "framework/thread.h"
#include "game/game.h"
#include "game/settings.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "rules/window_requests.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/message_pump.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/phase_start_dialog.h"
#include "ui/menu_state.h"
#include "ui/window_toggles.h"
#include "tests/ui/stand_in_window.h"

namespace {

using wgtest::MakeStandIn;

zkCWindow* MakeDetailStandIn(zkCWindow* owner, int, int)
{
    return MakeStandIn(0, owner);
}

/// How the answer of a request travels back.
enum class Reply {
    EventInWParam,  ///< the reply event is the request's wParam
    EventInLParam,  ///< the reply event is the request's lParam
    PendingSlot,    ///< the game's pending reply (income report, end of game)
    ThinkSlot,      ///< the game's think-progress slot
    CarryOver,      ///< the game's carry-over deployment event
};

struct RequestRow {
    const char* name;
    UINT message;
    Reply reply;
    WPARAM wParam;
    LPARAM lParam;
    bool modal;   ///< a dialog or box is open while the request is answered
    int answer;   ///< the reply's value, -1 when it carries none
};

const RequestRow kRequests[] = {
    {"phase notice", WMU_SHOW_PHASE_NOTICE, Reply::EventInWParam, 0, 0, true, -1},
    {"production question", WMU_ASK_PRODUCTION, Reply::EventInWParam, 0, 0, true, IDNO},
    {"income report", WMU_SHOW_INCOME, Reply::PendingSlot, 0, 0, true, -1},
    {"think window closed", WMU_CLOSE_THINK_WINDOW, Reply::EventInWParam, 0, 0, false, -1},
    {"think progress", WMU_THINK_PROGRESS, Reply::ThinkSlot, 50, 1, false, -1},
    {"fill report", WMU_ASK_FILL, Reply::EventInLParam, 0, 0, false, -1},
    {"supply report", WMU_ASK_SUPPLY, Reply::EventInLParam, 0, 0, false, -1},
    {"carry-over deployment", WMU_ASK_CARRYOVER_DEPLOY, Reply::CarryOver, 0, 0, false, -1},
    // Last: the end of a game clears it, which releases every wait of the game.
    {"end of the game", WMU_GAME_END, Reply::PendingSlot, 0, 0, false, -1},
};

/// What the modal part of a request does once it shows: clear the game first, or not.
std::function<void()> g_whenModal;
bool g_modalSeen = false;

BOOL CALLBACK CloseDialog(HWND hwnd, LPARAM)
{
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (std::string(name) == "KVWC_CAMPAIGNTROOPDEPLOYWINDOW_CNAME" && IsWindowVisible(hwnd)) {
        // The deployment window answers when the person starts the game.
        PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1021, BN_CLICKED), 0);
        return FALSE;
    }
    if (std::string(name) != "#32770" || !IsWindowVisible(hwnd)) {
        return TRUE;
    }
    if (!g_modalSeen) {
        g_modalSeen = true;
        if (g_whenModal) {
            g_whenModal();
        }
    }
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK WatchDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &CloseDialog, 0);
}

/// Message boxes run the same step as the dialogs and are answered No.
int AnswerBox(HWND, const char*, const char*, UINT)
{
    if (!g_modalSeen) {
        g_modalSeen = true;
        if (g_whenModal) {
            g_whenModal();
        }
    }
    return IDNO;
}

class MainRequestsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_previousBoxes = zkSetMessageBoxHandler(&AnswerBox);
        m_timer = SetTimer(nullptr, 0, 30, &WatchDialogs);
        g_modalSeen = false;
        g_whenModal = nullptr;
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_timer);
        zkSetMessageBoxHandler(m_previousBoxes);
        g_whenModal = nullptr;
        if (m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        wgtest::GameTest::TearDown();
    }

    /// Runs the messages of this thread until @p done holds or @p ms have passed.
    static bool PumpUntil(const std::function<bool()>& done, int ms)
    {
        return wgtest::PumpUntil(done, ms);
    }

    /// The game thread's side of @p row: posts the request and waits for its answer. The
    /// value of the answer and whether the wait ended by the answer are stored.
    void Ask(const RequestRow& row)
    {
        KVWCGame& game = Game();
        // A game in progress, not abandoned (a row before may have cleared the last one).
        game.SetGameInProgress(true);
        zkCEvent& reply = game.PrepareReply();
        m_reply = &reply;
        WPARAM wParam = row.wParam;
        LPARAM lParam = row.lParam;
        switch (row.reply) {
        case Reply::EventInWParam:
            wParam = reinterpret_cast<WPARAM>(&reply);
            break;
        case Reply::EventInLParam:
            lParam = reinterpret_cast<LPARAM>(&reply);
            break;
        case Reply::PendingSlot:
            game.SetPendingReplyEvent(&reply);
            break;
        case Reply::ThinkSlot:
        case Reply::CarryOver:
            break;
        }
        m_done = false;
        m_worker = std::thread([&, row, wParam, lParam] {
            if (row.reply == Reply::ThinkSlot) {
                game.PostThinkProgress(static_cast<int>(wParam), &reply);
                m_answered = game.WaitForReply(reply);
            } else if (row.reply == Reply::CarryOver) {
                game.GetWindowRequests().PostToMainWindow(row.message, wParam, lParam);
                m_answered = game.WaitCarryOverDeployment();
            } else {
                m_answered = game.PostAndWait(row.message, wParam, lParam, reply);
            }
            m_value = reply.GetId();
            m_done = true;
        });
    }

    void Join()
    {
        if (m_worker.joinable()) {
            m_worker.join();
        }
    }

    KVWCMainWindow* m_window = nullptr;
    zkMessageBoxHandler m_previousBoxes = nullptr;
    UINT_PTR m_timer = 0;
    std::thread m_worker;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_answered{false};
    std::atomic<int> m_value{0};
    zkCEvent* m_reply = nullptr;
};

TEST_F(MainRequestsTest, EveryWaitedRequestIsAnsweredOnce)
{
    // The phase notices and the income report are shown to a person's camp.
    zkCIniEntry(kEnvironmentSection, "FaseAction").WriteBool(true);
    Game().GetProgress().phase = PHASE_ACTION;
    for (const RequestRow& row : kRequests) {
        SCOPED_TRACE(row.name);
        g_modalSeen = false;
        Ask(row);
        ASSERT_TRUE(PumpUntil([&] { return m_done.load(); }, 30000)) << "the request is answered";
        Join();
        EXPECT_TRUE(m_answered);
        EXPECT_EQ(g_modalSeen, row.modal);
        if (row.answer >= 0) {
            EXPECT_EQ(m_value, row.answer);
        }
        // A second answer would leave the event set: nobody waits any more.
        PumpUntil([] { return false; }, 150);
        if (row.reply != Reply::CarryOver) {
            EXPECT_EQ(WaitForSingleObject(m_reply->GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
                << "answered once";
        }
    }
}

TEST_F(MainRequestsTest, ClearingTheGameReleasesTheGameThreadInEveryRequest)
{
    for (const RequestRow& row : kRequests) {
        SCOPED_TRACE(row.name);
        g_modalSeen = false;
        bool releasedWhileOpen = false;
        g_whenModal = [&] {
            // The game is cleared while the request's dialog is up: the game thread lets go at
            // once, before the dialog closes.
            Game().AbortWaits();
            for (int i = 0; i < 6000 && !m_done; ++i) {
                Sleep(5);
            }
            releasedWhileOpen = m_done;
        };
        Ask(row);
        if (!row.modal) {
            // Cleared before the windows took the request.
            Sleep(20);
            Game().AbortWaits();
            ASSERT_TRUE(PumpUntil([&] { return m_done.load(); }, 30000)) << "released";
        }
        ASSERT_TRUE(PumpUntil([&] { return m_done.load() && (!row.modal || g_modalSeen); }, 30000));
        Join();
        if (row.modal) {
            EXPECT_TRUE(releasedWhileOpen) << "the game thread did not wait for the dialog";
        }
        // The late answer finds nobody waiting and does no harm; the next game starts afresh.
        PumpUntil([] { return false; }, 150);
        g_whenModal = nullptr;
        Game().SetGameInProgress(false);
    }
}

TEST_F(MainRequestsTest, TheProductionQuestionStoresYesAndNo)
{
    wgtest::MessageBoxRecorder boxes(IDYES);
    const RequestRow row = kRequests[1];
    Ask(row);
    ASSERT_TRUE(PumpUntil([&] { return m_done.load(); }, 30000));
    Join();
    EXPECT_EQ(m_value, IDYES);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "部隊の生産指示を行いますか？");
    EXPECT_EQ(boxes.Boxes()[0].caption, "確認");
}

TEST_F(MainRequestsTest, TheEndOfAGameWaitsWhileTheWindowIsMinimised)
{
    ShowWindow(m_window->GetHandle(), SW_MINIMIZE);
    const RequestRow row = kRequests[8];
    Ask(row);
    PumpUntil([] { return false; }, 700);
    EXPECT_FALSE(m_done) << "the end screens wait for the window";
    ShowWindow(m_window->GetHandle(), SW_RESTORE);
    ASSERT_TRUE(PumpUntil([&] { return m_done.load(); }, 30000));
    Join();
    EXPECT_TRUE(m_answered);
}

TEST_F(MainRequestsTest, MessagesThatAreNoRequestsPassOn)
{
    for (int number : {1154, 1179, 1181, 1191, 1194, 1195, 1196, 1199, 1200}) {
        EXPECT_FALSE(m_window->HandleRequest(static_cast<UINT>(number), 0, 0)) << number;
    }
}

TEST_F(MainRequestsTest, TheViewCommandsCycleAndFlipTheirSettings)
{
    HWND window = m_window->GetHandle();
    auto command = [&](UINT id) { SendMessageA(window, WM_COMMAND, id, 0); };
    // Outside a game F9 does nothing.
    Game().zoomLevel = 1;
    command(IDM_ZOOM_CYCLE);
    EXPECT_EQ(Game().zoomLevel, 1);
    Game().SetGameInProgress(true);
    // 32 → 48 → 16 → 32.
    for (int expected : {2, 0, 1}) {
        command(IDM_ZOOM_CYCLE);
        EXPECT_EQ(Game().zoomLevel, expected);
    }
    // The overlay cycle from nothing: 4, 3, 7, 0.
    Game().displayMasks[0] = 0;
    for (int expected : {4, 3, 7, 0}) {
        command(IDM_INTERCEPT_OVERLAY_CYCLE);
        EXPECT_EQ(Game().displayMasks[0], expected);
    }
    // Each layer item flips its own bit: very high air bit 0, then high air to undersea 1-5.
    Game().layerMasks[1] = 0xff;
    command(IDM_TROOPS_LOW_AIR);
    EXPECT_EQ(Game().layerMasks[1], 0xff & ~0x04);
    command(IDM_TROOPS_VERY_HIGH_AIR);
    EXPECT_EQ(Game().layerMasks[1], 0xff & ~0x05);
    Game().layerMasks[0] = 0;
    command(IDM_SEARCH_UNDERSEA);
    EXPECT_EQ(Game().layerMasks[0], 0x20);
    // The label switches flip.
    const uint8_t labels = Game().settings.mapOnLabel;
    command(IDM_TERRAIN_LABELS);
    EXPECT_NE(Game().settings.mapOnLabel, labels);
    // The display-mode cycle: both labels, the terrain labels alone, the victory labels alone,
    // and round again.
    Game().settings.mapOnLabel = 0;
    Game().settings.mapOnWinLabel = 0;
    const std::pair<int, int> cycle[] = {{1, 1}, {1, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& [terrain, victory] : cycle) {
        command(IDM_DISPLAY_MODE_CYCLE);
        EXPECT_EQ(Game().settings.mapOnLabel, terrain);
        EXPECT_EQ(Game().settings.mapOnWinLabel, victory);
    }
    // The analysis maps of the developer's menu.
    command(41007);
    EXPECT_EQ(m_window->GetAnalysisMap(), 7u);
    command(41000);
    EXPECT_EQ(m_window->GetAnalysisMap(), 0u);
    Game().SetGameInProgress(false);
}

TEST_F(MainRequestsTest, TheAutoMoveRequestsStartPickAndEndTheAutomaticMoves)
{
    KVWCGame& game = Game();
    game.GetProgress().phase = PHASE_ACTION;
    game.SetGameInProgress(true);
    std::thread phase([&] { game.WaitActionPhaseDone(); });
    ASSERT_TRUE(PumpUntil([&] { return game.IsUiPhaseWaitPending(); }, 30000));
    HWND window = m_window->GetHandle();
    auto request = [&](UINT number) {
        SendMessageA(window, number, 0, 0);
    };
    // A group to pick: the set-up begins, the window offers its start and its cancel.
    request(WM_USER + 179);
    EXPECT_EQ(game.autoRun, 1);
    EXPECT_EQ(game.autoRunMode, 0);
    EXPECT_EQ(game.autoMoveSetup, 1);
    EXPECT_NE(game.GetSelection().groupRoute, 0);
    EXPECT_TRUE(ReadMenuInputs(game).autoMoveRunning) << "the game menu greys its end items";
    // The start keeps the group being marked.
    game.AddMarkedTroop(0, 0);
    request(WM_USER + 178);
    EXPECT_EQ(game.autoRun, 1);
    EXPECT_EQ(game.GetMarkedCount(), 1);
    // Cancelling takes the marks off and ends the automatic moves.
    request(WM_USER + 181);
    EXPECT_EQ(game.autoRun, 0);
    EXPECT_EQ(game.autoMoveSetup, 0);
    EXPECT_EQ(game.GetSelection().groupRoute, 0);
    EXPECT_FALSE(ReadMenuInputs(game).autoMoveRunning);
    // The start alone also begins a group.
    request(WM_USER + 178);
    EXPECT_EQ(game.autoRun, 1);
    EXPECT_NE(game.GetSelection().groupRoute, 0);
    request(WM_USER + 181);
    game.SignalActionPhaseDone(0);
    phase.join();
    // Outside the person's phase the start changes nothing.
    request(WM_USER + 178);
    EXPECT_EQ(game.autoRun, 0);
    game.SetGameInProgress(false);
}

/// A main window that notes the music it is asked to play.
class MusicWindow : public KVWCMainWindow {
public:
    void PlayMusic(int slot, bool loop) override
    {
        started.push_back(slot);
        m_slot = slot;
        KVWCMainWindow::PlayMusic(slot, loop);
    }
    int GetMusicSlot() const override { return m_slot; }
    std::vector<int> started;

private:
    int m_slot = -1;
};

TEST_F(MainRequestsTest, TheEndOfAGameStartsTheTitleMusicOnce)
{
    DestroyWindow(m_window->GetHandle());
    delete m_window;
    auto* window = new MusicWindow;
    m_window = window;
    g_app.SetMainWindow(m_window);
    ASSERT_EQ(m_window->Create(), 1);
    window->PlayMusic(3, true); // a camp's music plays
    window->started.clear();
    Game().SetGameInProgress(true);
    Game().nextMapRequest.index = -1;
    PostMessageA(m_window->GetHandle(), WMU_GAME_END, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Game().IsGameInProgress(); }, 30000)) << "game over";
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(window->started, std::vector<int>{0});
}

TEST_F(MainRequestsTest, TheOptionWindowsFlipAndTheWeaponDetailsCloseBySlot)
{
    SetInfoWindowFactory(&MakeStandIn);
    SetCompanionWindowFactory(&MakeStandIn);
    SetWeaponDetailFactory(&MakeDetailStandIn);
    KVWCWindowToggles& toggles = m_window->GetToggles();
    const std::pair<UINT, int> flips[] = {
        {WM_USER + 186, INFO_HISTORY}, {WM_USER + 187, INFO_TROOP_LIST}, {WM_USER + 188, INFO_LAND_LIST}};
    for (const auto& [request, which] : flips) {
        SCOPED_TRACE(request);
        ASSERT_TRUE(toggles.Show(which));
        const HWND companion = toggles.GetCompanion(which)->GetHandle();
        // The history's and the terrain list's option windows wait hidden for their first
        // toggle.
        const bool shownAtFirst = which == INFO_TROOP_LIST;
        EXPECT_EQ(IsWindowVisible(companion) != FALSE, shownAtFirst);
        SendMessageA(m_window->GetHandle(), request, 0, 0);
        EXPECT_EQ(IsWindowVisible(companion) != FALSE, !shownAtFirst);
        SendMessageA(m_window->GetHandle(), request, 0, 0);
        EXPECT_EQ(IsWindowVisible(companion) != FALSE, shownAtFirst);
    }
    // Requests 1175 and 1176: a weapon's window opens in slot 0, the next in 1; closing slot 0
    // leaves the other.
    SendMessageA(m_window->GetHandle(), WM_USER + 151, 21, 0);
    SendMessageA(m_window->GetHandle(), WM_USER + 151, 22, 0);
    SendMessageA(m_window->GetHandle(), WM_USER + 152, 0, 0);
    const auto& entries = m_window->GetWeaponDetails().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].weaponId, 22);
    EXPECT_EQ(entries[0].slot, 1);
    // The game's windows go with the game.
    m_window->CloseGameWindows(false, true);
    EXPECT_TRUE(m_window->GetWeaponDetails().Entries().empty());
    EXPECT_EQ(toggles.GetCompanion(INFO_TROOP_LIST), nullptr);
    toggles.Hide(INFO_LAND_LIST);
    SetInfoWindowFactory(nullptr);
    SetCompanionWindowFactory(nullptr);
    SetWeaponDetailFactory(nullptr);
}

} // namespace

namespace {

WNDPROC g_mapProc = nullptr;
std::vector<std::pair<WPARAM, LPARAM>> g_centred;

/// Notes the map window's centring requests and passes every message on.
LRESULT CALLBACK NoteCentring(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WMU_MAP_SCROLL_TO_HEX) {
        g_centred.emplace_back(wParam, lParam);
    }
    return CallWindowProcA(g_mapProc, hwnd, message, wParam, lParam);
}

} // namespace

TEST_F(MainRequestsTest, TheCarryOverDeploymentCentresTheMapOnThePersonsCapital)
{
    KVWCGame& game = Game();
    SetCamp(0, PARTICIPATION_PERSON);
    SetCamp(1, PARTICIPATION_COMPUTER);
    game.GetProgress().actingCamp = 0;
    ASSERT_EQ(game.GetPersonCamp(), 0);
    game.GetCamp(0).capitalColumn = 7;
    game.GetCamp(0).capitalRow = 5;
    game.GetCamp(1).capitalColumn = 1;
    game.GetCamp(1).capitalRow = 1;
    ASSERT_GT(game.GetMapWidth(), 7);
    ASSERT_GT(game.GetMapHeight(), 5);
    ASSERT_NE(m_window->GetMapWindow(), nullptr);
    HWND map = m_window->GetMapWindow()->GetHandle();
    g_centred.clear();
    g_mapProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(map, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoteCentring)));
    game.SetGameInProgress(true);

    SendMessageA(m_window->GetHandle(), WMU_ASK_CARRYOVER_DEPLOY, 0, 0);
    PumpUntil([] { return !g_centred.empty(); }, 30000);
    SetWindowLongPtrA(map, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mapProc));
    ASSERT_EQ(g_centred.size(), 1u) << "one centring request to the map window";
    EXPECT_EQ(g_centred[0], std::make_pair(WPARAM{7}, LPARAM{5})) << "the person's capital";

    SendMessageA(m_window->GetHandle(), WM_USER + 183, 1, 0); // the deployment ends
    game.SetGameInProgress(false);
}
