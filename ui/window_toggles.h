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
/// Sets the maker of the companion windows (the option windows of the terrain list, the troop
/// list and the history), asked with the number of the window they accompany.
void SetCompanionWindowFactory(KVWCInfoWindowFactory factory);
/// Whether window @p which has a companion.
bool HasCompanionWindow(int which);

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
    /// Puts the open windows and their companions just over their owner again, after the owner
    /// came to the front: without a window manager that keeps owned windows over their owner,
    /// a click on the owner would hide them behind it.
    void KeepOverOwner();
    /// The menu commands of the open windows.
    std::vector<UINT> OpenCommands() const;
    /// The companion of window @p which while it is open, else null.
    zkCWindow* GetCompanion(int which) const;
    /// Shows a hidden companion or hides a shown one; its window stays as it is.
    void FlipCompanion(int which);
    /// Makes the companion of @p which anew, as visible as it was; nothing without one.
    void RecreateCompanion(int which);
    /// Moves the companion of @p which to its window's right edge, level with its client area,
    /// above it (its window moved or was sized).
    void PlaceCompanion(int which);

private:
    void Forget(int which);
    void OpenCompanion(int which);
    void CloseCompanion(int which);

    zkCWindow* m_owner;
    zkCWindow* m_windows[INFO_WINDOW_COUNT] = {};
    HWND m_handles[INFO_WINDOW_COUNT] = {};
    zkCWindow* m_companions[INFO_WINDOW_COUNT] = {};
    HWND m_companionHandles[INFO_WINDOW_COUNT] = {};
};

/// Makes the detail window of weapon @p weaponId in slot @p slot (0-98) with @p owner; null
/// when it cannot.
using KVWCWeaponDetailFactory = zkCWindow* (*)(zkCWindow* owner, int weaponId, int slot);
/// Sets the maker of the weapon detail windows; without one none opens.
void SetWeaponDetailFactory(KVWCWeaponDetailFactory factory);

/// The weapon detail windows of the main window: at most two, each in a slot of its own.
class KVWCWeaponDetails {
public:
    static constexpr int kMaxOpen = 2;
    static constexpr int kSlots = 99;
    struct Entry {
        zkCWindow* window;
        HWND handle;
        int slot;
        int weaponId;
    };

    explicit KVWCWeaponDetails(zkCWindow* owner) : m_owner(owner) { }
    KVWCWeaponDetails(const KVWCWeaponDetails&) = delete;
    KVWCWeaponDetails& operator=(const KVWCWeaponDetails&) = delete;

    /// Brings the window of @p weaponId to the front, else opens one in the lowest free slot;
    /// a third window is refused with a message. Whether the weapon's window shows.
    bool Open(int weaponId);
    /// Closes the window of @p slot; the others keep their order.
    void Close(int slot);
    /// The window of @p slot shows another weapon now.
    void SetWeaponId(int slot, int weaponId);
    void PostAll(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void CloseAll();
    /// The open windows in the order they were opened.
    const std::vector<Entry>& Entries();

private:
    /// Forgets the windows that closed themselves.
    void Prune();

    zkCWindow* m_owner;
    std::vector<Entry> m_entries;
};
