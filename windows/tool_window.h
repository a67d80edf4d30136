/// @file
/// The tool window: a small shaped child of the main window over the map with picture buttons
/// for the next troop and building, the hex sizes, the map display switches, the information
/// windows and the end of the phase. A button only asks the main window to do what the menu
/// command does; the main window's messages tell the buttons what to show.
#pragma once

#include <windows.h>

#include "framework/bitmap.h"
#include "framework/window.h"

/// The phase buttons' state.
struct KVWCToolPhaseButtons {
    bool endPhaseShown;
    bool endPhaseEnabled;
    bool endTurnShown;
    bool endTurnEnabled;
    bool nextEnabled; ///< next troop and next building
};

/// The phase buttons while a person's phase waits (@p personPhase) in the action phase
/// (@p actionPhase) with production allowed or not, and without one.
KVWCToolPhaseButtons ToolPhaseButtons(bool personPhase, bool actionPhase, bool productionAllowed);

/// The message the end-of-turn button posts to the main window.
UINT ToolEndTurnRequest(bool productionAllowed);

/// The window's shape: a 168 × 220 body and a checkered fringe of 8 pixels on the right and at
/// the bottom (a fringe pixel belongs to it when x + y is even).
HRGN CreateToolWindowRegion();
/// Whether client point (@p x, @p y) belongs to the window's shape.
bool IsInToolWindowShape(int x, int y);

class KVWCToolWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_TOOLWINDOW_CNAME";
    static constexpr int kClientWidth = 176;
    static constexpr int kClientHeight = 228;

    explicit KVWCToolWindow(zkCWindow* mainWindow);

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void CreateButtons();
    void SetPressed(int id, bool pressed);
    bool IsPressed(int id) const;
    void FlipPressed(int id);
    void Enable(int id, bool enabled);
    void Show(int id, bool shown);
    void SetHexSizeButtons();
    void SetPhaseButtons();
    void SetInfoButtons();
    /// Pressed from the window's open state in the main window.
    void SetWindowButton(int id, int which);
    void SetDisplayButtons();

    zkCBitmap m_background;
};
