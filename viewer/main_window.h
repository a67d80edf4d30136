/// @file
/// The viewer's start-up and its main window: one fixed-size frame that holds the book page,
/// owns the menu, the weapon selection dialog and the version dialog, and handles the requests
/// of its windows.
#pragma once

#include <memory>

#include "framework/app.h"
#include "framework/window.h"

class KVWWBWeaponBookWindow;
class KVWWBSelectDialog;

inline constexpr const char* kViewerClassName = "QZ2007WB_MAINWINDOW_QV_CNAME";

/// Whether a screen of @p width × @p height can show the viewer (800 × 600 at least).
bool IsViewerScreenLargeEnough(int width, int height);
/// Where a window of @p width × @p height stands centred in the work area @p work: within it,
/// wherever the task bar takes its edge of the screen.
POINT CentreInWorkArea(const RECT& work, int width, int height);

class KVWWBMainWindow : public zkCFrameWindow {
public:
    KVWWBMainWindow();
    ~KVWWBMainWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    void CloseAll();
    void ApplySelection();
    KVWWBWeaponBookWindow* GetBookWindow() const { return m_book; }
    KVWWBSelectDialog* GetSelectDialog() const { return m_select; }

private:
    BOOL m_screenSaver = FALSE;
    KVWWBWeaponBookWindow* m_book = nullptr;
    KVWWBSelectDialog* m_select = nullptr;
};

/// The whole life of the viewer.
void RunViewer(zkCApp& app);
