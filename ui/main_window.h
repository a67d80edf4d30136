/// @file
/// The game program's top-level frame (g_mainWindow): the target of the accelerators and the
/// owner of the program's message boxes.
#pragma once

#include "framework/app.h"
#include "framework/window.h"

/// Class name of the main window; also the name of the single-instance mutex.
inline constexpr const char kMainWindowClassName[] = "QZ2007QV_MAINWINDOW_CNAME";
/// The product title shown in the title bar.
inline constexpr const char kProductTitle[] = "ヴァルメリア2007";

class KVWCMainWindow : public zkCFrameWindow {
public:
    KVWCMainWindow();
    ~KVWCMainWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;

    /// Starts sound-effect slot @p slot once (13 destruction, 16 chime, 18 money alarm); nothing
    /// while there is no sound engine or sound effects are off.
    virtual void PlaySoundEffect(int slot);
};

/// The main window object held by g_app: g_mainWindow->GetHandle().
struct KVWCMainWindowRef {
    KVWCMainWindow* get() const { return static_cast<KVWCMainWindow*>(g_app.GetMainWindow()); }
    KVWCMainWindow* operator->() const { return get(); }
    operator KVWCMainWindow*() const { return get(); }
};
inline constexpr KVWCMainWindowRef g_mainWindow{};
