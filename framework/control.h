/// @file
/// Wrapper objects for child controls: keyboard navigation between controls and notifications
/// to the parent window's object through the library control messages.
#pragma once

#include "framework/window.h"

/// Library messages a control posts to its parent's object.
enum : UINT {
    WMC_ESCAPE = WM_USER + 100,    ///< Escape with escape-to-parent on; wParam key, lParam key data
    WMC_KEYDOWN = WM_USER + 101,   ///< a key the control did not use, with forward-keys on
    WMC_SETFOCUS = WM_USER + 102,  ///< got the focus; wParam window that lost it, lParam control
    WMC_KILLFOCUS = WM_USER + 103, ///< lost the focus; wParam window that gets it, lParam control
    WMC_SCROLLPOS = WM_USER + 104, ///< scroll control moved; wParam id, lParam position
};

/// Base of every control wrapper; owner-drawn controls draw themselves in DrawItem.
class zkCControl : public zkCWindow {
public:
    zkCControl(const char* className, zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0);

    /// Draws an owner-drawn control; called for WM_DRAWITEM by the parent's procedure.
    virtual void DrawItem(const DRAWITEMSTRUCT* item);

protected:
    bool m_enterClicks = false;             ///< Enter posts BM_CLICK to the control itself
    zkCWindow* m_previousControl = nullptr; ///< target of Shift+Tab and Up
    zkCWindow* m_nextControl = nullptr;     ///< target of Tab and Down
    bool m_escapeToParent = false;          ///< Escape posts WMC_ESCAPE
    bool m_forwardKeys = false;             ///< unused keys post WMC_KEYDOWN
    bool m_notifyFocus = false;             ///< focus changes post WMC_SETFOCUS / WMC_KILLFOCUS
    bool m_focusOnHover = false;            ///< the mouse over the control gives it the focus
};
