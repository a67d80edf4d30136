/// @file
/// The information windows of the main window: each opened and closed on its menu command and
/// requests, its Show value of section "Environment" remembering whether it was open, so that a
/// resumed game reopens it. A window whose class the program does not have yet is never open:
/// its toggles do nothing and its Show value is left as it stands.
#pragma once

#include <windows.h>

#include <vector>

class zkCWindow;

/// The information windows.
enum KVWCInfoWindow : int {
    INFO_LAND_LIST,
    INFO_LAND_MOVE,
    INFO_LAND_AVOID,
    INFO_LAND_TRANSPORT,
    INFO_WEAPON_LIST,
    INFO_RULE,
    INFO_TOOL,
    INFO_TROOP_LIST,
    INFO_DESTROYED_TROOPS,
    INFO_COUNTRY,
    INFO_CONDITION,
    INFO_SENKA,
    INFO_HISTORY,
    INFO_VICTORY_CONDITIONS,
    INFO_AUTO_MOVE,
    INFO_THINK_PROGRESS,
    INFO_WINDOW_COUNT,
};

/// One row of the window table.
struct KVWCInfoWindowEntry {
    UINT showRequest; ///< WM_USER + n that opens it, 0 none
    UINT hideRequest; ///< WM_USER + n that closes it, 0 none
    UINT command;     ///< the menu command that toggles it, 0 none
    const char* showKey; ///< its Show value, null when not remembered
};
const KVWCInfoWindowEntry& InfoWindowEntry(int which);

/// Makes window @p which with @p owner as its owner and creates it; null when it cannot.
using KVWCInfoWindowFactory = zkCWindow* (*)(int which, zkCWindow* owner);
/// Sets the maker of the information windows (the windows' subsystem registers its own; tests
/// register theirs). Without one no information window opens.
void SetInfoWindowFactory(KVWCInfoWindowFactory factory);

class KVWCWindowToggles {
public:
    explicit KVWCWindowToggles(zkCWindow* owner) : m_owner(owner) { }
    KVWCWindowToggles(const KVWCWindowToggles&) = delete;
    KVWCWindowToggles& operator=(const KVWCWindowToggles&) = delete;

    /// Brings an open window to the front, else writes its Show value true and opens it.
    /// Whether it is open afterwards.
    bool Show(int which);
    /// Closes an open window and writes its Show value false.
    void Hide(int which);
    void Toggle(int which);
    bool IsOpen(int which) const;
    zkCWindow* Get(int which) const;
    /// Posts @p message to the window when it is open.
    void Post(int which, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    /// A show or hide request of the table: carried out, true; other messages false.
    bool HandleRequest(UINT message);
    /// The window whose menu command is @p command, -1 for none.
    static int FindByCommand(UINT command);
    /// The windows remembered open are opened again (a game resumed or started).
    void ReopenSaved();
    /// Closes the game's windows (all but the terrain tables and the weapon list) without
    /// touching their Show values: the next game reopens them.
    void CloseGameWindows();
    /// The menu commands of the open windows.
    std::vector<UINT> OpenCommands() const;

private:
    void Forget(int which);

    zkCWindow* m_owner;
    zkCWindow* m_windows[INFO_WINDOW_COUNT] = {};
    HWND m_handles[INFO_WINDOW_COUNT] = {};
};
