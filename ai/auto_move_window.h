/// @file
/// The small floating window "オート移動" from which a person controls the automatic moves of
/// troops in the own action phase: start them for the marked troops, run the pending ordered
/// moves, end automatic mode. It only posts requests to the main window, which carries them out
/// and tells the window to refresh.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/bitmap.h"
#include "framework/window.h"

class zkCSpriteButton;

/// Control ids of the window's buttons.
enum KVWCAutoMoveControl : int {
    AUTOMOVE_STOP = 1000,     ///< posts 1203
    AUTOMOVE_SETTINGS = 1001, ///< posts 1204
    AUTOMOVE_START = 1002,    ///< posts 1202 (set-up on, action phase)
    AUTOMOVE_CANCEL = 1003,   ///< posts 1205
    AUTOMOVE_RUN = 1004,      ///< posts 1217, then disables itself (set-up on, action phase)
};

/// Messages of the auto-move window (the same numbers mean other things elsewhere).
inline constexpr UINT WMU_AUTOMOVE_REFRESH = WM_USER + 105;
inline constexpr UINT WMU_AUTOMOVE_STOP_ON = WM_USER + 106;
inline constexpr UINT WMU_AUTOMOVE_TEST_ORDERED = WM_USER + 107;
inline constexpr UINT WMU_AUTOMOVE_RESET = WM_USER + 108;

/// Requests of the window to the main window.
inline constexpr UINT WMU_AUTOMOVE_CHANGED = WM_USER + 178;   ///< 1202
inline constexpr UINT WMU_AUTOMOVE_SELECT = WM_USER + 179;    ///< 1203
inline constexpr UINT WMU_AUTOMOVE_SETTINGS = WM_USER + 180;  ///< 1204
inline constexpr UINT WMU_AUTOMOVE_CLEAR = WM_USER + 181;     ///< 1205
inline constexpr UINT WMU_AUTOMOVE_TOGGLE = WM_USER + 191;    ///< 1215
inline constexpr UINT WMU_AUTOMOVE_RUN = WM_USER + 193;       ///< 1217

class KVWCAutoMoveSetWindow : public zkCWindow {
public:
    explicit KVWCAutoMoveSetWindow(zkCWindow* parent);
    ~KVWCAutoMoveSetWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Whether the start button may act: set-up on and unlocked in the action phase.
    static bool CanStart();
    /// Whether the run button may act: an ordered move pending in the action phase, unlocked and
    /// not running.
    static bool CanRun();

    HWND GetButton(int id) const;
    /// The button marked as the selected one, 0 none (tests).
    int GetSelected() const { return m_selected; }
    /// The text of the info strip: the first marked troop's name and the count (tests).
    void GetStrip(std::string& name, int& count) const;

private:
    void Refresh();
    /// The ordered-move test: the start button enabled when it may act, the stop and settings
    /// buttons off.
    void TestOrderedMove();
    void UpdateRun();
    void Select(int id);
    void DrawStrip();
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    zkCBitmap m_picture;
    std::unique_ptr<zkCBitmap> m_face; ///< the picture with the strip drawn in
    zkCSpriteButton* m_buttons[5] = {};
    int m_selected = 0;
};
