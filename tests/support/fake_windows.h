/// @file
/// A main window and map window for headless games: every request of the game thread is noted
/// and answered as the windows would answer it, at once on the posting thread or later from a
/// user-interface thread of their own; requests a test holds back are never answered, so that
/// the game thread stays in that wait until the game is abandoned.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "rules/window_requests.h"

namespace wgtest {

class FakeWindows : public KVWCWindowRequests {
public:
    /// Where the answers come from.
    enum class Mode {
        Inline, ///< on the posting thread, before the post returns
        Queued, ///< from the fake's own user-interface thread
    };
    struct Request {
        bool map;      ///< to the map window
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit FakeWindows(Mode mode = Mode::Inline);
    ~FakeWindows() override;
    FakeWindows(const FakeWindows&) = delete;
    FakeWindows& operator=(const FakeWindows&) = delete;

    /// Installs the fake as the game's windows; the destructor takes it out again.
    void Install();

    // What the windows answer.
    /// Requests (by message number) that are noted and never answered.
    void Hold(UINT message);
    /// Requests for which this returns true are noted and never answered too (called on the
    /// posting thread, after onPost).
    std::function<bool(const Request&)> holdIf;
    /// The production question's answer (IDYES or IDNO, the default).
    int productionAnswer = IDNO;
    /// Runs when the carry-over deployment opens, before the answer (placements, say).
    std::function<void()> onCarryOverDeploy;
    /// The carry-over deployment's answer: 1 OK, 0 cancelled.
    int carryOverAnswer = 1;
    /// Whether the main window is visible and not minimised.
    bool shown = false;
    /// Whether sound slot 16 (the chime) claims to play forever.
    bool chimeStuck = false;
    /// Work for the user-interface thread is held back (never run) instead of run.
    bool holdUiThreadWork = false;
    /// Called with every request before it is noted, on the thread that posts it.
    std::function<void(const Request&)> onPost;
    /// Called with every refresh, on the thread that posts it.
    std::function<void(KVWCRefresh)> onRefresh;
    /// The battle display's weapon choice answers this (true: the fight goes ahead).
    bool attackArmsAnswer = true;

    // What was asked.
    /// Forgets the requests, refreshes and dialogs noted so far (a long game's notes).
    void ForgetNotes();
    std::vector<Request> Requests() const;
    /// How many requests of @p message were posted (to either window).
    int Count(UINT message) const;
    std::vector<KVWCRefresh> Refreshes() const;
    std::vector<int> GameEndDialogs() const; ///< camp × 10 + picture
    int CountPopups(int kind) const;
    /// The modes in which the battle display's weapon choice was asked.
    std::vector<int> AttackArmsModes() const;

    bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostRefresh(KVWCRefresh what, int value) override;
    bool IsMainWindowShown() override { return shown; }
    void PostPlayMusic(int slot, bool loop) override;
    void StopMusic() override {}
    void PlayChime() override {}
    bool IsSoundPlaying(int slot) override
    {
        ++soundQueries;
        return chimeStuck && slot == 16;
    }
    /// How often the game asked whether a sound still plays.
    std::atomic<int> soundQueries{0};
    void ShowEventPopup(int kind, const std::vector<int32_t>& entries) override;
    void ShowScenarioEvent(int) override {}
    void ShowGameEndDialog(int camp, int kind) override;
    void ShowGameStartNotice() override {}
    bool SelectAttackArms(KVWCEngagement& engagement, int mode) override;
    void RunOnUiThread(const std::function<void()>& work) override;

private:
    bool Post(bool map, UINT message, WPARAM wParam, LPARAM lParam);
    /// Answers one request as the window would.
    void Answer(const Request& request);
    void UiThread();

    Mode m_mode;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<Request> m_requests;
    std::vector<KVWCRefresh> m_refreshes;
    std::vector<int> m_gameEndDialogs;
    std::vector<int> m_popups;
    std::vector<int> m_attackArmsModes;
    std::set<UINT> m_held;
    std::deque<Request> m_queue;
    bool m_ending = false;
    std::thread m_uiThread;
    bool m_installed = false;
};

/// Waits up to @p ms for @p condition, polling; whether it became true. The default only bounds
/// a hang: on a busy machine a game thread can take seconds to reach its next wait.
bool WaitUntil(const std::function<bool()>& condition, int ms = 30000);

} // namespace wgtest
