/// @file
/// The animated battle scene: its windows, buffers, drawing thread and the start and stop of a
/// fight.
#include "battle/battle_scene.h"

#include <mmsystem.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/battle_draw_thread.h"
#include "battle/battle_layout.h"
#include "battle/battle_scene_state.h"
#include "battle/battle_shape.h"
#include "battle/battle_side.h"
#include "battle/battle_sounds.h"
#include "battle/battle_sprites.h"
#include "campaign/screen_bitmaps.h"
#include "data/data_path.h"
#include "data/fight_data.h"
#include "framework/bitmap.h"
#include "framework/thread.h"
#include "game/game.h"
#include "rules/requests.h"

namespace {

// The names serve as class and title, and WindowProc tells the two windows apart by the
// attacker's.
constexpr char kAttackerClass[] = "攻撃側";
constexpr char kDefenderClass[] = "防御側";
constexpr char kRegionProperty[] = "KVRF Window Region";
constexpr char kEventName[] = "KV7 RealFight Event";
/// Shape files: 1 the 500-pixel window, 2 the wide one.
constexpr int kShapeNormal = 1;
constexpr int kShapeWide = 2;
/// Back buffers: one per window, and the wide one that the wide window shows instead.
constexpr int kWideBuffer = 2;

/// The scene lock: a critical section, taken by the start and stop, the painting and every step
/// of the drawing thread.
class SceneLock {
public:
    SceneLock() { InitializeCriticalSection(&m_section); }
    ~SceneLock() { DeleteCriticalSection(&m_section); }
    SceneLock(const SceneLock&) = delete;
    SceneLock& operator=(const SceneLock&) = delete;
    // The lower-case names let std::lock_guard hold the section. The owning thread may enter
    // again, and Start relies on it: its SendMessageA calls run OnMessage, which takes the lock a
    // second time.
    void lock() { EnterCriticalSection(&m_section); }
    void unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

class KVWCBattleScene;

/// The drawing thread: steps the clock while the scene's event is set.
class KVWCBattleDrawThread : public zkCThread {
public:
    explicit KVWCBattleDrawThread(KVWCBattleScene& scene) : m_scene(scene) {}

protected:
    void Run() override;

private:
    KVWCBattleScene& m_scene;
};

/// Everything the scene keeps between fights.
class KVWCBattleScene {
public:
    bool Setup(HINSTANCE instance, HWND main);
    void Shutdown();
    bool Start(const KVWCBattleSide sides[2], int sound);
    void Stop();
    uint32_t Serial() const { return m_serial.load(); }
    HWND Window(int index) const { return m_window[index]; }
    HWND Main() const { return m_main; }
    void SetTimeSource(KVWCBattleTimeSource source)
    {
        std::lock_guard<SceneLock> hold(m_lock);
        m_time = std::move(source);
    }
    /// The drawing thread's loop.
    void RunDrawThread();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(int index, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateWindows(HINSTANCE instance);
    bool ReadShapes();
    void ApplyShape(int index, bool wide);
    void CopyIconSheet();
    /// Claims the end of the fight shown and tells both windows; nothing when it was told.
    void EndFight();
    void ReleaseFight();
    // Milliseconds from timeGetTime unless a source was set. Call it with the lock held, because
    // SetTimeSource replaces the source under that lock.
    int64_t Now() const { return m_time ? m_time() : static_cast<int64_t>(timeGetTime()); }
    // Two windows share the wide buffer slot, so at most one of them may be wide in a fight; Start
    // sets the flags that way.
    KVWCBattleBackBuffer& BufferOf(int side) { return m_buffer[m_wide[side] ? kWideBuffer : side]; }
    /// Points the painter at the buffers of the fight's windows.
    void AimPainter();
    void PlaySound(int side, int part);

    std::string m_folder;           ///< the battle folder, with its trailing "\"
    HINSTANCE m_instance = nullptr;
    HWND m_main = nullptr;          ///< owner of the windows, told of each fight's end
    HWND m_window[2] = {};          ///< attacker, defender
    bool m_classes = false;         ///< both window classes are registered
    bool m_ready = false;           ///< windows and shapes exist
    std::atomic<bool> m_running{false}; ///< the drawing thread's loop goes on
    HANDLE m_event = nullptr;       ///< set: animate; reset: idle
    std::unique_ptr<KVWCBattleDrawThread> m_thread;
    mutable SceneLock m_lock;
    HFONT m_font = nullptr;
    KVWCBattleBackBuffer m_buffer[3];
    bool m_wide[2] = {};
    // The shape file each window wears now, -1 before the first; ApplyShape does nothing when it
    // already matches.
    int m_shape[2] = {-1, -1};
    std::vector<RECT> m_shapeData[2]; ///< files 1 and 2
    KVWCBattleClockState m_clock;
    KVWCBattleScript m_script;
    KVWCBattleFightState m_fight;
    // Atomic so that Serial() can read it without the lock.
    std::atomic<uint32_t> m_serial{0};
    KVWCBattleTimeSource m_time;
    bool m_category = false;          ///< holds a reference to the shared unit sheet
    // The painter's icon canvas points into this vector, so resizing it means aiming that canvas
    // again.
    std::vector<uint16_t> m_iconPixels; ///< the unit icons, 5-5-5, rows from the top
    std::unique_ptr<KVWCBattleSprites> m_sprites;
    KVWCBattleBufferPainter m_painter;
    std::unique_ptr<KVWCBattleSoundDevice> m_soundDevice;
    // Holds a plain pointer to the device, so it must go first; being declared after the device
    // gives that order on destruction too.
    std::unique_ptr<KVWCBattleSounds> m_sounds;
};

// The one scene of the program; WindowProc is static and reaches the scene through it.
KVWCBattleScene g_scene;

// False when the file cannot be opened. An empty file counts as read and leaves no bytes.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void KVWCBattleDrawThread::Run()
{
    m_scene.RunDrawThread();
}

// Builds the parts in the order they need each other, with the drawing thread last because it uses
// the rest. A failing step returns at once and leaves the earlier ones standing; RealFightSetup
// then calls Shutdown to release them.
bool KVWCBattleScene::Setup(HINSTANCE instance, HWND main)
{
    if (m_running.load()) {
        Shutdown();
    }
    m_clock = KVWCBattleClockState();
    m_main = main;
    m_instance = instance;
    m_window[0] = m_window[1] = nullptr;
    m_wide[0] = m_wide[1] = false;
    m_shape[0] = m_shape[1] = -1;
    m_ready = false;
    // Set before the first step that can fail: Shutdown returns at once while this is false, so a
    // half-built scene would otherwise not be released.
    m_running = true;
    BuildDataPath(m_folder, "", DATA_PATH_RF);
    m_soundDevice = OpenDirectSoundDevice(main);
    // The reader keeps its own copy of the folder, so it does not depend on the scene's member.
    const std::string folder = m_folder;
    m_sounds = std::make_unique<KVWCBattleSounds>(
        m_soundDevice.get(), [folder](const std::string& name, std::vector<uint8_t>& bytes) {
            return ReadWholeFile(folder + name, bytes);
        });
    m_font = CreateBattleSceneFont();
    if (m_font == nullptr) {
        return false;
    }
    // Seeds the rand() that Start hands to the script and to the sprite loading.
    srand(timeGetTime());
    if (!CreateWindows(instance)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!m_buffer[i].Create(i == kWideBuffer ? kBattleWideWidth : kBattleWindowWidth, m_font)) {
            return false;
        }
    }
    std::string units;
    BuildDataPath(units, "", DATA_PATH_UNIT);
    m_sprites = std::make_unique<KVWCBattleSprites>(units, m_folder);
    // Set once for all fights: the script is a member that Start rebuilds in place, so its address
    // holds.
    m_painter.context.script = &m_script;
    m_painter.context.sprites = m_sprites.get();
    m_painter.context.playSound = [this](int side, int part) { PlaySound(side, part); };
    // Remembers whether a sheet was really acquired, so that Shutdown gives back just the
    // reference taken here.
    m_category = AcquireScreenBitmap(SCREEN_BITMAP_CATEGORY) != nullptr;
    CopyIconSheet();
    // Manual reset and initially unset: the thread sleeps until the first Start, then passes its
    // wait on every step until Stop resets the event. GetLastError has to be read right after the
    // call, before another one changes it.
    m_event = CreateEventA(nullptr, TRUE, FALSE, kEventName);
    if (m_event != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another process's scene (a test program beside this one): sharing its event would let
        // either stop the other's fights.
        CloseHandle(m_event);
        m_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    if (m_event == nullptr) {
        return false;
    }
    m_thread = std::make_unique<KVWCBattleDrawThread>(*this);
    if (m_thread->Start() == nullptr) {
        m_thread.reset();
        return false;
    }
    // Brings the scene to its idle state through the same path that ends a fight, with the event
    // reset and the pictures and sounds released.
    Stop();
    std::lock_guard<SceneLock> hold(m_lock);
    m_clock.frame = -1;
    m_clock.lastDrawn = -1;
    m_clock.start = -1;
    return true;
}

// Registers both classes, creates the hidden windows and reads the shapes. The defender's window
// comes first because it owns the attacker's; Windows keeps an owned window above its owner and
// destroys it along with it.
bool KVWCBattleScene::CreateWindows(HINSTANCE instance)
{
    // Only a first placing, with no wide side; Start moves and sizes the windows again for each
    // fight.
    const KVWCBattleLayout place =
        PlaceBattleWindows(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), -1, 0, 0, true);
    for (const char* name : {kDefenderClass, kAttackerClass}) {
        WNDCLASSA type = {};
        type.style = CS_HREDRAW | CS_VREDRAW;
        type.lpfnWndProc = &WindowProc;
        type.hInstance = instance;
        type.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        type.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        type.lpszClassName = name;
        if (RegisterClassA(&type) == 0) {
            return false;
        }
    }
    m_classes = true;
    m_window[1] = CreateWindowExA(0, kDefenderClass, kDefenderClass, WS_POPUP, place.defender.x,
                                  place.defender.y, kBattleWindowWidth, kBattleWindowHeight,
                                  m_main, nullptr, instance, nullptr);
    if (m_window[1] == nullptr) {
        return false;
    }
    m_window[0] = CreateWindowExA(0, kAttackerClass, kAttackerClass, WS_POPUP, place.attacker.x,
                                  place.attacker.y, kBattleWindowWidth, kBattleWindowHeight,
                                  m_window[1], nullptr, instance, nullptr);
    if (m_window[0] == nullptr) {
        return false;
    }
    if (!ReadShapes()) {
        return false;
    }
    // Opens the way for Stop, which does nothing before this. Start also asks for the thread,
    // which is created later in Setup.
    m_ready = true;
    return true;
}

bool KVWCBattleScene::ReadShapes()
{
    for (int file : {kShapeNormal, kShapeWide}) {
        char name[32];
        std::snprintf(name, sizeof name, "bg_mask%d.dat", file);
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(m_folder + name, bytes)) {
            return false;
        }
        // File numbers begin at 1 and the array at 0: bg_mask2.dat, the wide shape, lands in
        // m_shapeData[1].
        m_shapeData[file - 1] = ReadShapeRectangles(bytes.data(), bytes.size());
    }
    return true;
}

void KVWCBattleScene::CopyIconSheet()
{
    int width = 0;
    int height = 0;
    if (ReadBattleIcons(GetScreenBitmap(SCREEN_BITMAP_CATEGORY), m_iconPixels, width, height)) {
        m_painter.icons = KVWCBattleCanvas::TopDown(m_iconPixels.data(), width, height);
    } else {
        // Without icons the painter gets an empty canvas instead of a view left over from earlier
        // pixels.
        m_painter.icons = KVWCBattleCanvas();
    }
}

// Ends the thread first, then releases what it used. It copes with a Setup that stopped half way,
// as each part is tested or may be empty, and a second call returns at the first test.
void KVWCBattleScene::Shutdown()
{
    if (!m_running.load()) {
        return;
    }
    Stop();
    // The flag falls before the event is set: an idle thread waits without limit, is woken by the
    // event and tests the flag straight after. Without the event it would never see the change.
    m_running = false;
    if (m_event != nullptr) {
        SetEvent(m_event);
    }
    if (m_thread != nullptr) {
        // The thread may be telling the windows that its fight is over: answer it while waiting.
        HANDLE thread = m_thread->GetThreadHandle();
        // With one handle, WAIT_OBJECT_0 means that the thread has ended and WAIT_OBJECT_0 + 1
        // that a sent message is waiting. PeekMessageA delivers that message to the window
        // procedure while it looks. Waiting on the thread alone could lock up both sides, the
        // thread being inside SendMessageA.
        while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) ==
               WAIT_OBJECT_0 + 1) {
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        m_thread->Wait(INFINITE);
        m_thread.reset();
    }
    if (m_event != nullptr) {
        CloseHandle(m_event);
        m_event = nullptr;
    }
    // The attacker's window goes first, since destroying its owner would take it along. WM_DESTROY
    // clears the member too, hence the test on each handle.
    for (HWND& window : m_window) {
        if (window != nullptr && IsWindow(window)) {
            DestroyWindow(window);
        }
        window = nullptr;
    }
    if (m_classes) {
        // A class can be unregistered only when no window of it is left, so this follows the
        // destruction above.
        UnregisterClassA(kAttackerClass, m_instance);
        UnregisterClassA(kDefenderClass, m_instance);
        m_classes = false;
    }
    ReleaseFight();
    // The sounds hold a plain pointer to the device and have to go before it.
    m_sounds.reset();
    m_soundDevice.reset();
    for (KVWCBattleBackBuffer& buffer : m_buffer) {
        // The buffers were created with the scene's font, so they are destroyed before it is
        // deleted.
        buffer.Destroy();
    }
    m_shapeData[0].clear();
    m_shapeData[1].clear();
    if (m_font != nullptr) {
        DeleteObject(m_font);
        m_font = nullptr;
    }
    m_iconPixels.clear();
    // Drops the painter's pointer to the sprites and its view of the icon pixels, as the memory
    // behind both is given up here.
    m_painter = KVWCBattleBufferPainter();
    m_sprites.reset();
    if (m_category) {
        ReleaseScreenBitmap(SCREEN_BITMAP_CATEGORY);
        m_category = false;
    }
    m_ready = false;
    m_main = nullptr;
}

// Start and Stop call this with the lock held, so no step is painting from the sprites being
// emptied. Shutdown calls it without the lock, after the thread has ended.
void KVWCBattleScene::ReleaseFight()
{
    if (m_sprites != nullptr) {
        m_sprites->Empty();
    }
    for (KVWCBattleSidePictures& pictures : m_painter.context.pictures) {
        pictures = KVWCBattleSidePictures();
    }
    if (m_sounds != nullptr) {
        m_sounds->Release();
    }
    for (KVWCBattleSideAnim& side : m_script.sides) {
        // Start releases before it loads, so LoadFight receives a script whose sprite entries are
        // all -1.
        std::fill(std::begin(side.sprite), std::end(side.sprite), -1);
    }
}

// Has to run after m_wide is set, because BufferOf chooses by it. Canvas and device context come
// from the same buffer, so pixel drawing and GDI drawing land in one picture.
void KVWCBattleScene::AimPainter()
{
    KVWCBattleDrawContext& context = m_painter.context;
    for (int side = 0; side < 2; ++side) {
        const KVWCBattleBackBuffer& buffer = BufferOf(side);
        context.canvas[side] = buffer.Canvas();
        context.wide[side] = m_wide[side];
        m_painter.dc[side] = buffer.GetDC();
    }
}

// Prepares the whole fight under the lock, then wakes the thread and shows the windows. The script
// is built first, since the wide side, the placing, the sprites and the sounds are all derived
// from it. False means that nothing was changed.
bool KVWCBattleScene::Start(const KVWCBattleSide sides[2], int sound)
{
    // A handle is null again once its window was destroyed; without both windows there is no
    // fight.
    if (!m_ready || m_thread == nullptr || m_window[0] == nullptr || m_window[1] == nullptr) {
        return false;
    }
    {
        std::lock_guard<SceneLock> hold(m_lock);
        KVWCBattleSideData data[2];
        FindBattleSideData(sides, data);
        BuildBattleScript(sides, data, [] { return rand(); }, m_script);
        const int wide = ChooseWideWindow(m_script);
        // The result is the side that gets the wide window; 1 makes only the defender's wide, and
        // a value other than 0 and 1 leaves both normal.
        m_wide[0] = wide == 0;
        m_wide[1] = wide == 1;
        RECT desktop = {};
        GetWindowRect(GetDesktopWindow(), &desktop);
        // One hidden side is enough to place both windows as hidden.
        const bool hidden = sides[0].camp == kBattleSideHidden || sides[1].camp == kBattleSideHidden;
        const KVWCBattleLayout place = PlaceBattleWindows(
            desktop.right - desktop.left, desktop.bottom - desktop.top, wide,
            m_script.sides[0].background, m_script.sides[1].background, hidden);
        const POINT at[2] = {place.attacker, place.defender};
        for (int i = 0; i < 2; ++i) {
            // Moves and sizes the window without activating it or changing its depth, so the null
            // second argument is ignored.
            SetWindowPos(m_window[i], nullptr, at[i].x, at[i].y,
                         m_wide[i] ? kBattleWideWidth : kBattleWindowWidth, kBattleWindowHeight,
                         SWP_NOACTIVATE | SWP_NOZORDER);
            ApplyShape(i, m_wide[i]);
        }
        AimPainter();
        // A fight still open (its windows went with the minimised main window) gives way.
        ReleaseFight();
        m_sprites->LoadFight(m_script, m_wide, sides[0].night != 0, [] { return rand(); },
                             m_painter.context.pictures);
        // ReleaseFight has already dropped the last fight's sounds, so with another value of sound
        // none are loaded.
        if (sound == 1 && m_sounds != nullptr) {
            m_sounds->Load(m_script);
        }
        // Wipes the last fight's picture, which could otherwise be painted before the first step
        // has drawn.
        for (KVWCBattleBackBuffer& buffer : m_buffer) {
            buffer.Clear();
        }
        // The new serial lets OnMessage recognise a late end message of an earlier fight and
        // ignore it.
        m_serial = OpenBattleFight(m_fight);
        SendMessageA(m_window[0], WMU_SCENE_RESTART, 0, 0);
        SendMessageA(m_window[1], WMU_SCENE_RESTART, 0, 0);
    }
    // Set once the lock is free, with script, buffers and clock ready, so the first step can begin
    // at once.
    SetEvent(m_event);
    ShowWindow(m_window[0], SW_SHOWNORMAL);
    ShowWindow(m_window[1], SW_SHOWNORMAL);
    return true;
}

void KVWCBattleScene::ApplyShape(int index, bool wide)
{
    const int file = wide ? kShapeWide : kShapeNormal;
    if (m_shape[index] == file) {
        return;
    }
    HRGN region = BuildShapeRegion(m_shapeData[file - 1]);
    if (region == nullptr) {
        return; // the window keeps the shape it had
    }
    RemovePropA(m_window[index], kRegionProperty);
    // The window owns the region from here on; the property only names it.
    SetWindowRgn(m_window[index], region, TRUE);
    SetPropA(m_window[index], kRegionProperty, region);
    // Noted only after success: when no region could be built, the next fight tries again.
    m_shape[index] = file;
}

void KVWCBattleScene::Stop()
{
    if (!m_ready) {
        return;
    }
    // Taking the lock waits for a step in progress, so the sprites are not released while the
    // painter draws from them. The reset event then holds the thread at its next wait.
    std::lock_guard<SceneLock> hold(m_lock);
    ResetEvent(m_event);
    m_clock.frame = -1;
    m_fight.open = false;
    ReleaseFight();
}

// Reached from the drawing thread when a step reports the end, and from a click in either window.
// The claim is made under the lock, so if both happen together only one of them sends the
// messages.
void KVWCBattleScene::EndFight()
{
    uint32_t serial = 0;
    HWND windows[2] = {};
    {
        std::lock_guard<SceneLock> hold(m_lock);
        if (!ClaimBattleFightEnd(m_fight, serial)) {
            return;
        }
        windows[0] = m_window[0];
        windows[1] = m_window[1];
    }
    // Sent after the lock is left: the defender window's stop takes it.
    SendMessageA(windows[0], WMU_SCENE_DONE, serial, 0);
    // The defender comes second because its handler stops the fight; after that the attacker's
    // window would fail the serial check and stay on screen.
    SendMessageA(windows[1], WMU_SCENE_DONE, serial, 0);
}

void KVWCBattleScene::RunDrawThread()
{
    while (m_running.load()) {
        WaitForSingleObject(m_event, INFINITE);
        // Shutdown sets the event only to wake this loop, so the flag is tested again before
        // anything is drawn.
        if (!m_running.load()) {
            break;
        }
        KVWCBattleStepResult step;
        int64_t wait = 1;
        HWND windows[2] = {};
        {
            // The whole step runs under the lock: Start cannot change the script and WM_PAINT
            // cannot copy a buffer while it is being drawn.
            std::lock_guard<SceneLock> hold(m_lock);
            windows[0] = m_window[0];
            windows[1] = m_window[1];
            const int64_t now = Now();
            step = StepBattleClock(m_clock, m_script, now, m_painter);
            if (step.firstStep) {
                char text[32];
                std::snprintf(text, sizeof text, "DrawThread:%d\r\n", m_clock.frame);
                OutputDebugStringA(text);
            }
            wait = BattleStepWait(m_clock, now);
        }
        // Repainted after the lock is left: a window painting waits for it.
        if (step.drew) {
            for (HWND window : windows) {
                InvalidateRect(window, nullptr, FALSE);
            }
        }
        if (step.over) {
            // Called with the lock free. It sends to the windows and waits for their thread, which
            // may itself be waiting for the lock.
            EndFight();
        }
        // Frames come from the elapsed time: sleeping until the next one is due draws the same.
        Sleep(static_cast<DWORD>(wait));
    }
}

// Setup hands this to the painter as its sound callback. The volume is read for each sound, so a
// changed setting counts from the next one; without a game it is 0.
void KVWCBattleScene::PlaySound(int side, int part)
{
    const KVWCGame* game = g_game;
    if (m_sounds != nullptr) {
        m_sounds->Play(side, part, game != nullptr ? game->settings.seVolume : 0);
    }
}

LRESULT CALLBACK KVWCBattleScene::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    KVWCBattleScene& scene = g_scene;
    // The defender's window is created first and names itself through its class; so does the
    // attacker's, before the scene has noted its handle.
    char name[16] = {};
    // A name too long for the buffer is cut, so a class name of 16 bytes or more would no longer
    // match.
    GetClassNameA(window, name, sizeof name);
    const int index = std::strcmp(name, kAttackerClass) == 0 ? kBattleAttackerWindow
                                                              : kBattleDefenderWindow;
    return scene.OnMessage(index, window, message, wParam, lParam);
}

// Runs on the thread that created the windows, whichever thread sends the message. The drawing
// thread must therefore not hold the lock while it sends, as several cases here take it.
LRESULT KVWCBattleScene::OnMessage(int index, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        {
            // Painting only copies the finished buffer; the lock keeps a step from drawing into it
            // meanwhile.
            std::lock_guard<SceneLock> hold(m_lock);
            const bool wide = m_wide[index];
            const KVWCBattleBackBuffer& buffer = m_buffer[wide ? kWideBuffer : index];
            if (buffer.GetDC() != nullptr) {
                BitBlt(dc, 0, 0, buffer.GetWidth(), kBattleWindowHeight, buffer.GetDC(), 0, 0,
                       SRCCOPY);
            }
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased: WM_PAINT covers the window from the buffer, and
        // erasing first would flicker.
        return 1;
    case WM_MOUSEMOVE:
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        EndFight();
        return 0;
    case WMU_SCENE_DESTROY:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Not the program's end: no quit message, only the window's own things.
        RemovePropA(window, kRegionProperty);
        {
            std::lock_guard<SceneLock> hold(m_lock);
            // Forgets the handle only if it is the noted one; Start then refuses to run without
            // the window.
            if (m_window[index] == window) {
                m_window[index] = nullptr;
            }
        }
        return 0;
    case WMU_SCENE_RESTART: {
        std::lock_guard<SceneLock> hold(m_lock);
        m_clock.frame = 0;
        m_clock.lastDrawn = -1;
        // Start sends this to both windows, the defender last; only that one also clears the
        // clock's start.
        if (index == kBattleDefenderWindow) {
            m_clock.start = -1;
        }
        return 0;
    }
    case WMU_SCENE_DONE: {
        const uint32_t serial = static_cast<uint32_t>(wParam);
        {
            // The lock covers just the serial check and is left before the calls below, which send
            // messages of their own.
            std::lock_guard<SceneLock> hold(m_lock);
            if (!IsCurrentBattleFight(m_fight, serial)) {
                return 0; // a fight that was already stopped
            }
        }
        if (m_main != nullptr) {
            // The main window is enabled before the fight's windows are hidden; with a disabled
            // owner, Windows could activate another program's window instead.
            EnableWindow(m_main, TRUE);
        }
        ShowWindow(window, SW_HIDE);
        // Only the defender's window stops the fight and reports it, so the main window gets one
        // notice per fight. The notice is posted, not sent, so it is handled after this message
        // has returned, and its serial names the fight that ended.
        if (index == kBattleDefenderWindow) {
            Stop();
            if (m_main != nullptr) {
                PostMessageA(m_main, WMU_REAL_FIGHT_DONE, serial, 0);
            }
        }
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

// Both entries are reset first, so without a game, or with a weapon the game does not know, the
// weapon kind keeps its default instead of the caller's old value.
void FindBattleSideData(const KVWCBattleSide sides[2], KVWCBattleSideData data[2])
{
    const KVWCGame* game = g_game;
    for (int s = 0; s < 2; ++s) {
        data[s] = KVWCBattleSideData();
        if (game == nullptr) {
            continue;
        }
        data[s].fightData = game->fightData.Get(sides[s].weaponId);
        if (const KVWCWeapon* weapon = game->GetWeapon(sides[s].weaponId)) {
            data[s].weaponKind = weapon->kind;
        }
    }
}

bool RealFightSetup(HINSTANCE instance, HWND mainWindow)
{
    if (!g_scene.Setup(instance, mainWindow)) {
        // Setup leaves its finished parts in place when it fails; this releases them, so a later
        // setup starts anew.
        g_scene.Shutdown();
        return false;
    }
    return true;
}

void RealFightShutdown()
{
    g_scene.Shutdown();
}

bool RealFightStart(const KVWCBattleSide sides[2], int sound)
{
    return g_scene.Start(sides, sound);
}

void RealFightStop()
{
    g_scene.Stop();
}

uint32_t RealFightSerial()
{
    return g_scene.Serial();
}

HWND RealFightWindow(int index)
{
    // An index other than 0 and 1 gives null instead of reading outside the array.
    return index == 0 || index == 1 ? g_scene.Window(index) : nullptr;
}

// An empty source brings back timeGetTime.
void SetRealFightTimeSource(KVWCBattleTimeSource source)
{
    g_scene.SetTimeSource(std::move(source));
}
