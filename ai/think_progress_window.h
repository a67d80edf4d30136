/// @file
/// The small floating window of a computer turn: an animated radar, the progress bar with its
/// percentage and the stop button, with which the person pauses the computer player or leaves
/// automatic mode. It draws from a thread of its own every 100 ms, so that it moves while the
/// game thread works; the main window creates it for a computer turn and destroys it after.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "framework/bitmap.h"
#include "framework/thread.h"
#include "framework/window.h"

/// Messages of the think-progress window.
inline constexpr UINT WMU_THINK_IGNORED = WM_USER + 105;          ///< answered, nothing done
inline constexpr UINT WMU_THINK_BUTTON_RUNNING = WM_USER + 106;   ///< the stop button: running
inline constexpr UINT WMU_THINK_BUTTON_PAUSED = WM_USER + 107;    ///< the stop button: paused
inline constexpr UINT WMU_THINK_FLASH_RUNNING = WM_USER + 108;    ///< highlighted 500 ms, running
inline constexpr UINT WMU_THINK_FLASH_PAUSED = WM_USER + 109;     ///< highlighted 500 ms, paused
/// To the main window: the pause is answered and the computer player goes on.
inline constexpr UINT WMU_RESUME_AFTER_STOP = WM_USER + 156;
/// To the main window: a person's camp leaves automatic mode.
inline constexpr UINT WMU_CANCEL_DELEGATION = WM_USER + 163;

/// What a click on the stop button does.
enum KVWCThinkStop : int {
    THINK_STOP_LEAVE_AUTOMATIC, ///< the acting person's camp leaves automatic mode
    THINK_STOP_ANSWER_PAUSE,    ///< a pause is pending: it is answered, the turn goes on
    THINK_STOP_ASK_PAUSE,       ///< the computer player is asked to pause at its next check
};

class KVWCThinkProgressWindow : public zkCWindow {
public:
    /// @p flag non-zero keeps the first background column; @p colourRow is the bar's row of the
    /// sheet (the acting camp, 8 the civilians).
    KVWCThinkProgressWindow(zkCWindow* parent, int flag, int colourRow);
    ~KVWCThinkProgressWindow() override;

    /// Loads the pictures, creates the window, draws the stop button, shows it over a visible
    /// parent and starts the drawing thread.
    int Create() override;
    int OnMessage(zkCMessage* msg) override;

    /// The stop button reacts only while active (never in a network game).
    void SetActive(bool active);
    /// The percentage to draw; with @p signal the game thread is released once it is drawn.
    void SetProgress(int percent, bool signal);

    // The rules of the window, for its users and tests.
    /// The stop button's rectangle in the client area.
    static RECT StopButtonRect() { return RECT{232, 12, 280, 36}; }
    /// The background cell of the sheet.
    static POINT BackgroundCell(bool network, bool automatic);
    /// The stop button's cell of the sheet.
    static POINT StopButtonCell(bool automatic, bool paused, bool highlighted);
    /// The filled bar's width for @p percent (0-100).
    static int BarWidth(int percent);
    /// What a click on the stop button does now.
    static KVWCThinkStop DecideStop(bool automatic, bool pausePending);
    /// Whether the acting camp is a person's that the computer moves (automatic mode).
    static bool IsAutomatic();

    /// The percentage last drawn, -1 before the first (tests).
    int GetDrawnPercent() const { return m_drawn.load(); }
    /// The frames drawn so far (tests).
    int GetFrameCount() const { return m_frames.load(); }
    /// The stop button last drawn: its cell (tests).
    POINT GetButtonCell() const;

private:
    class DrawThread;

    /// One step of the thread: the click, the frame, the bar, the copy to the screen, the
    /// signal.
    void Step();
    void HandleClick();
    void DrawButton(bool highlighted);
    /// Copies (@p x, @p y, @p w × @p h) of the background to the window.
    void Show(int x, int y, int w, int h);

    int m_flag;
    int m_colourRow;
    std::atomic<bool> m_active{true};
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_percent{0};
    std::atomic<int> m_drawn{-1};
    std::atomic<bool> m_signal{false};
    std::atomic<int> m_frames{0};
    int m_frame = 0;
    POINT m_buttonCell{0, 0};
    /// The background and the sheet, each kept selected in a memory context of its own; the
    /// lock guards both between the window's thread and the drawing thread.
    mutable CRITICAL_SECTION m_lock;
    zkCBitmap m_sheet;
    zkCBitmap m_background;
    HDC m_sheetDC = nullptr;
    HDC m_backgroundDC = nullptr;
    HGDIOBJ m_oldSheet = nullptr;
    HGDIOBJ m_oldBackground = nullptr;
    std::unique_ptr<DrawThread> m_thread;
};
