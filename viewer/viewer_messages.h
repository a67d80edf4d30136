/// @file
/// The viewer's private messages and resource numbers.
#pragma once

#include <windows.h>

/// To the main window.
enum : UINT {
    WMU_VIEWER_CLOSE = WM_USER + 105,         ///< the book window's close button
    WMU_SELECT_DIALOG_CLOSED = WM_USER + 106, ///< the selection dialog wants to go
    WMU_SELECT_WEAPON = WM_USER + 107,        ///< show the selection dialog's record
    WMU_DEVICE_FAILED = WM_USER + 108,        ///< the 3D view has no device
};

/// To the book window.
enum : UINT {
    WMU_SCROLL_POS = WM_USER + 104,        ///< wParam control id, lParam position
    WMU_ZOOM_STEP_CHANGED = WM_USER + 105, ///< the wheel changed the 3D view's zoom step
};

#define IDR_VIEWER_MENU 101
#define IDD_VIEWER_SELECT 102
#define IDD_VIEWER_VERSION 103
#define IDI_VIEWER 104
#define IDM_VIEWER_SELECT 40001
#define IDM_VIEWER_EXIT 40002
#define IDM_VIEWER_VERSION 40003
