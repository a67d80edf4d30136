/// @file
/// The think-progress window and its drawing thread.
#include "ai/think_progress_window.h"

#include <cstdio>
#include <string>

#include "ai/think_engine.h"
#include "data/data_path.h"
#include "framework/error.h"
#include "game/shared_art.h"
#include "game/game.h"
#include "rules/requests.h"
#include "ui/window_services.h"

namespace {

// Two threads share this window. The window's own thread answers messages and paints, while the
// drawing thread runs Step about every 100 ms, composes the picture in a memory context and copies
// the changed parts to the screen. Progress reaches Step through atomics that SetProgress fills,
// and clicks on the stop button are polled in Step and passed on as posted messages. m_lock guards
// the two memory contexts and the button cell. Create therefore builds the contexts before the
// window and starts the thread last, and teardown waits for the thread before it frees them.
constexpr int kWidth = 296;
constexpr int kHeight = 88;
constexpr UINT_PTR kFlashTimer = 1;
constexpr int kFlashMs = 500;

/// The animation frame and its strip.
constexpr int kFrameX = 8, kFrameY = 12, kFrameW = 72, kFrameH = 68;
// The strip continues the frame to the right from x 80 (8 + 72) and ends at y 42 (12 + 30), where
// the bar begins.
constexpr int kStripX = 80, kStripW = 8, kStripH = 30;
/// The bar.
constexpr int kBarX = 80, kBarY = 42, kBarW = 200, kBarH = 16;
constexpr int kButtonW = 48, kButtonH = 24;

} // namespace

/// Draws the window's moving parts every 100 ms until stopped.
class KVWCThinkProgressWindow::DrawThread : public zkCThread {
public:
    explicit DrawThread(KVWCThinkProgressWindow& window) : m_window(window) { }

protected:
    void Run() override
    {
        // The stop request is tested between steps, so whoever waits for the thread also waits for
        // a running Step to finish.
        while (!IsStopRequested()) {
            m_window.Step();
            Sleep(100);
        }
    }

private:
    KVWCThinkProgressWindow& m_window;
};

KVWCThinkProgressWindow::KVWCThinkProgressWindow(zkCWindow* parent, int flag, int colourRow)
    : zkCWindow("KVWC_THINKPROGRESSWINDOW_CNAME", parent, 0), m_flag(flag), m_colourRow(colourRow)
{
    InitializeCriticalSection(&m_lock);
    m_style = WS_POPUP | WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_TOOLWINDOW;
    // With no class brush Windows doesn't erase the client area before a paint, which would
    // flicker.
    m_windowClass.hbrBackground = nullptr;
    m_text = "";
}

KVWCThinkProgressWindow::~KVWCThinkProgressWindow()
{
    // Step draws in the contexts freed below, so the thread has to end first. WM_DESTROY may
    // already have done this and left m_thread empty.
    if (m_thread) {
        m_thread->Wait(INFINITE);
        m_thread.reset();
    }
    if (m_sheetDC != nullptr) {
        // Puts the first bitmap back, because GDI doesn't delete a bitmap that is still selected;
        // the bitmap members are destroyed after this body.
        SelectObject(m_sheetDC, m_oldSheet);
        DeleteDC(m_sheetDC);
    }
    if (m_backgroundDC != nullptr) {
        SelectObject(m_backgroundDC, m_oldBackground);
        DeleteDC(m_backgroundDC);
    }
    DeleteCriticalSection(&m_lock);
}

// Automatic mode wins over a network game.
POINT KVWCThinkProgressWindow::BackgroundCell(bool network, bool automatic)
{
    if (automatic) {
        return POINT{296, 160};
    }
    return network ? POINT{296, 0} : POINT{0, 0};
}

// In automatic mode the column tells the highlight and the pause is ignored. Otherwise the column
// tells the pause and the row the highlight: paused and not highlighted gives (248, 160).
POINT KVWCThinkProgressWindow::StopButtonCell(bool automatic, bool paused, bool highlighted)
{
    if (automatic) {
        return POINT{highlighted ? 248 : 200, 208};
    }
    return POINT{paused ? 248 : 200, highlighted ? 184 : 160};
}

// Clamps first, so that the copy stays within the bar: 37 gives 74 pixels, 120 gives 200.
int KVWCThinkProgressWindow::BarWidth(int percent)
{
    percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    return percent * kBarW / 100;
}

// Automatic mode is tested first, so a click then leaves it even while a pause is pending.
KVWCThinkStop KVWCThinkProgressWindow::DecideStop(bool automatic, bool pausePending)
{
    if (automatic) {
        return THINK_STOP_LEAVE_AUTOMATIC;
    }
    return pausePending ? THINK_STOP_ANSWER_PAUSE : THINK_STOP_ASK_PAUSE;
}

bool KVWCThinkProgressWindow::IsAutomatic()
{
    const KVWCGame* game = g_game;
    if (game == nullptr) {
        return false;
    }
    const int camp = game->GetProgress().actingCamp;
    return IsCamp(camp) && game->IsHumanCampUnchecked(camp) &&
           (game->automaticMode == 1 || game->IsTurnDelegated());
}

POINT KVWCThinkProgressWindow::GetButtonCell() const
{
    EnterCriticalSection(&m_lock);
    const POINT cell = m_buttonCell;
    LeaveCriticalSection(&m_lock);
    return cell;
}

int KVWCThinkProgressWindow::Create()
{
    std::string path;
    BuildDataPath(path, "think.bmp", DATA_PATH_BMP);
    try {
        m_sheet.LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        delete error; // the window shows its parts without the picture
    }
    // The bitmap is made compatible with the screen, since a fresh memory context holds a
    // monochrome one.
    HDC screen = GetDC(nullptr);
    m_background.CreateCompatible(screen, kWidth, kHeight);
    m_backgroundDC = CreateCompatibleDC(screen);
    m_sheetDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    m_oldBackground = SelectObject(m_backgroundDC, m_background.GetHandle());
    if (!m_sheet.IsEmpty()) {
        m_oldSheet = SelectObject(m_sheetDC, m_sheet.GetHandle());
    }
    const KVWCGame* game = g_game;
    // Chosen once, for the life of the window. A non-zero m_flag masks the network test alone;
    // automatic mode still picks its own cell.
    const POINT cell =
        BackgroundCell(m_flag == 0 && game != nullptr && game->IsNetworkGame(), IsAutomatic());
    // Without the sheet the window stays black instead of showing undefined pixels.
    PatBlt(m_backgroundDC, 0, 0, kWidth, kHeight, BLACKNESS);
    if (!m_sheet.IsEmpty()) {
        BitBlt(m_backgroundDC, 0, 0, kWidth, kHeight, m_sheetDC, cell.x, cell.y, SRCCOPY);
    }

    // The client area is exactly the picture, centred over the parent.
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    m_width = frame.right - frame.left;
    m_height = frame.bottom - frame.top;
    // Without a parent the window is centred on the primary screen. A parent from x 100 to 900 and
    // a width of 296 give x (1000 - 296) / 2 = 352.
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND parent = GetParentHandle()) {
        GetWindowRect(parent, &around);
    }
    m_x = (around.left + around.right - m_width) / 2;
    m_y = (around.top + around.bottom - m_height) / 2;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    m_paused = game != nullptr && game->IsUiWaitPending();
    DrawButton(false);
    // Raised without activation, so the keyboard focus stays where it was.
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND parent = GetParentHandle();
    if (parent == nullptr || (IsWindowVisible(parent) && !IsIconic(parent))) {
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    }
    // Started last, because Step uses the window handle, both contexts and the button state at
    // once.
    m_thread = std::make_unique<DrawThread>(*this);
    m_thread->Start();
    return 1;
}

void KVWCThinkProgressWindow::SetActive(bool active)
{
    const KVWCGame* game = g_game;
    m_active = active && !(game != nullptr && game->IsNetworkGame());
}

// Stores the values for the drawing thread and returns without drawing. Of two calls between
// steps, just the second percentage is drawn.
void KVWCThinkProgressWindow::SetProgress(int percent, bool signal)
{
    m_percent = percent;
    m_signal = signal;
}

// Runs on both threads: from the messages and, through HandleClick, from the drawing thread.
void KVWCThinkProgressWindow::DrawButton(bool highlighted)
{
    const POINT cell = StopButtonCell(IsAutomatic(), m_paused, highlighted);
    const RECT r = StopButtonRect();
    EnterCriticalSection(&m_lock);
    m_buttonCell = cell;
    if (!m_sheet.IsEmpty()) {
        BitBlt(m_backgroundDC, r.left, r.top, kButtonW, kButtonH, m_sheetDC, cell.x, cell.y,
               SRCCOPY);
    }
    LeaveCriticalSection(&m_lock);
    Show(r.left, r.top, kButtonW, kButtonH);
}

void KVWCThinkProgressWindow::Show(int x, int y, int w, int h)
{
    if (m_hwnd == nullptr) {
        return;
    }
    HDC dc = GetDC(m_hwnd);
    EnterCriticalSection(&m_lock);
    BitBlt(dc, x, y, w, h, m_backgroundDC, x, y, SRCCOPY);
    LeaveCriticalSection(&m_lock);
    // Windows wants a window's context released by the thread that got it, so it isn't kept
    // between calls.
    ReleaseDC(m_hwnd, dc);
}

void KVWCThinkProgressWindow::HandleClick()
{
    KVWCGame* game = g_game;
    // The low bit tells of a press since the last query, which catches clicks shorter than the 100
    // ms between steps. This and g_thinkClickSeen are used up before the tests below, so a click
    // made while inactive doesn't act later.
    const bool pressed = (GetAsyncKeyState(VK_LBUTTON) & 1) != 0;
    const bool seen = g_thinkClickSeen != 0;
    g_thinkClickSeen = 0;
    if (!m_active || game == nullptr || !(pressed || seen)) {
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(m_hwnd, &cursor);
    const RECT button = StopButtonRect();
    if (!PtInRect(&button, cursor)) {
        return;
    }
    HWND main = GetParentHandle();
    switch (DecideStop(IsAutomatic(), game->IsUiWaitPending())) {
    case THINK_STOP_LEAVE_AUTOMATIC:
        // Posting to a null handle would put the message in this thread's own queue.
        if (main != nullptr) {
            PostMessageA(main, WMU_CANCEL_DELEGATION, 0, 0);
        }
        DrawButton(true);
        // Holds the highlight by sleeping, so animation and bar stand still for 500 ms.
        Sleep(kFlashMs);
        break;
    case THINK_STOP_ANSWER_PAUSE:
        if (main != nullptr) {
            PostMessageA(main, WMU_RESUME_AFTER_STOP, 0, 0);
        }
        // Posted rather than drawn here, since the flash needs SetTimer, which has to run on the
        // thread that owns the window.
        PostMessageA(m_hwnd, WMU_THINK_FLASH_RUNNING, 0, 0);
        break;
    case THINK_STOP_ASK_PAUSE:
        game->SetUiWaitFlag(1);
        PostMessageA(m_hwnd, WMU_THINK_FLASH_PAUSED, 0, 0);
        break;
    }
}

void KVWCThinkProgressWindow::Step()
{
    HandleClick();
    const int percent = m_percent.load();
    // m_drawn starts at -1, so the first step draws the bar for 0 percent too.
    const bool bar = percent != m_drawn.load();
    EnterCriticalSection(&m_lock);
    if (!m_sheet.IsEmpty()) {
        // The six cells lie 80 pixels apart, 72 for the frame and 8 for the strip: frame 2 is read
        // from x 360 and its strip from x 432.
        BitBlt(m_backgroundDC, kFrameX, kFrameY, kFrameW, kFrameH, m_sheetDC, 200 + 80 * m_frame,
               88, SRCCOPY);
        BitBlt(m_backgroundDC, kStripX, kFrameY, kStripW, kStripH, m_sheetDC, 272 + 80 * m_frame,
               88, SRCCOPY);
    }
    if (bar) {
        const POINT cell = BackgroundCell(false, IsAutomatic());
        if (!m_sheet.IsEmpty()) {
            // Restores the empty bar first; otherwise a falling percentage would leave the longer
            // bar, and the old figures would show through.
            BitBlt(m_backgroundDC, kBarX, kBarY, kBarW, kBarH, m_sheetDC, cell.x + kBarX,
                   cell.y + kBarY, SRCCOPY);
            BitBlt(m_backgroundDC, kBarX, kBarY, BarWidth(percent), kBarH, m_sheetDC, 0,
                   88 + 16 * m_colourRow, SRCCOPY);
        }
        char text[16];
        std::snprintf(text, sizeof text, "%3d%%", percent < 0 ? 0 : percent > 100 ? 100 : percent);
        const KVWCGame* game = g_game;
        HGDIOBJ old = game != nullptr ? SelectObject(m_backgroundDC, game->GetFont(FONT_12))
                                      : nullptr;
        SetBkMode(m_backgroundDC, TRANSPARENT);
        // A black outline under the white figures, legible over every bar colour.
        const RECT outline[] = {{168, 42, 196, 56}, {168, 44, 196, 58}, {167, 43, 195, 57},
                                {169, 43, 197, 57}};
        SetTextColor(m_backgroundDC, RGB(0, 0, 0));
        for (RECT r : outline) {
            DrawTextA(m_backgroundDC, text, -1, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
        }
        // Lies one pixel from each of the four outlines and is drawn last, so the white stays on
        // top.
        RECT white{168, 43, 196, 57};
        SetTextColor(m_backgroundDC, RGB(255, 255, 255));
        DrawTextA(m_backgroundDC, text, -1, &white, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
        if (old != nullptr) {
            SelectObject(m_backgroundDC, old);
        }
    }
    LeaveCriticalSection(&m_lock);
    Show(kFrameX, kFrameY, kFrameW + kStripW, kFrameH);
    Show(kBarX, kBarY, kBarW, kBarH);
    if (bar) {
        // Set after the copy to the window and from the local value, so a percentage that arrived
        // meanwhile still differs and is drawn in the next step.
        m_drawn = percent;
    }
    m_frame = (m_frame + 1) % 6;
    ++m_frames;
    // The exchange takes the request and clears it in one go, so one request releases the game
    // thread once.
    if (m_signal.exchange(false)) {
        if (KVWCGame* game = g_game) {
            game->SignalThinkProgressDone();
        }
    }
}

int KVWCThinkProgressWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WMU_THINK_IGNORED:
        return 1;
    case WMU_THINK_PROGRESS:
        SetProgress(static_cast<int>(msg->wParam), static_cast<int>(msg->lParam) > 0);
        return 1;
    case WMU_THINK_BUTTON_RUNNING:
    case WMU_THINK_BUTTON_PAUSED:
        m_paused = msg->message == WMU_THINK_BUTTON_PAUSED;
        DrawButton(false);
        return 1;
    case WMU_THINK_FLASH_RUNNING:
    case WMU_THINK_FLASH_PAUSED:
        m_paused = msg->message == WMU_THINK_FLASH_PAUSED;
        DrawButton(true);
        // Setting the same timer again restarts it, so a second flash gets its full 500 ms.
        SetTimer(m_hwnd, kFlashTimer, kFlashMs, nullptr);
        return 1;
    case WM_TIMER:
        if (msg->wParam == kFlashTimer) {
            KillTimer(m_hwnd, kFlashTimer);
            DrawButton(false);
            return 1;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the window; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(m_hwnd, &paint);
        EnterCriticalSection(&m_lock);
        BitBlt(dc, 0, 0, kWidth, kHeight, m_backgroundDC, 0, 0, SRCCOPY);
        LeaveCriticalSection(&m_lock);
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND:
        msg->result = 1; // the paint covers the whole client area
        return 1;
    case WM_NCHITTEST: {
        // The casts keep the sign, as screen coordinates are negative left of or above the primary
        // monitor: 0xFFF6 is -10, not 65526.
        POINT at{static_cast<int16_t>(LOWORD(msg->lParam)),
                 static_cast<int16_t>(HIWORD(msg->lParam))};
        ScreenToClient(m_hwnd, &at);
        const RECT button = StopButtonRect();
        // Dragged by any point but the stop button.
        msg->result = PtInRect(&button, at) ? HTCLIENT : HTCAPTION;
        return 1;
    }
    case WM_MOVING:
        // lParam points to the drag rectangle itself, so changing it in place moves the window.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return 1;
    case WM_DESTROY:
        KillTimer(m_hwnd, kFlashTimer);
        if (m_thread) {
            // Ends the thread while the window handle still exists, as Step draws to it.
            m_thread->Wait(INFINITE); // the thread posts to the window, never sends
            m_thread.reset();
        }
        break;
    default:
        break;
    }
    return zkCWindow::OnMessage(msg);
}
