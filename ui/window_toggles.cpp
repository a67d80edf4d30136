/// @file
/// Information-window toggles.
#include "ui/window_toggles.h"

#include <algorithm>

#include "framework/ini.h"
#include "framework/window.h"
#include "game/settings.h"
#include "resources/resource.h"
#include "ui/window_services.h"

namespace {

// The numbers are absolute and already contain WM_USER: 1131 is 1024 + 107.
constexpr UINT At(int number)
{
    return static_cast<UINT>(number); // the request numbers as the windows know them
}

// Indexed by KVWCInfoWindow, so the rows must stand in the order of that enumeration. The last two
// rows have no requests, and the very last has no command either, so only direct calls with its
// number reach it.
const KVWCInfoWindowEntry kEntries[INFO_WINDOW_COUNT] = {
    {At(1131), At(1132), IDM_TERRAIN_INFO, nullptr},
    {At(1133), At(1134), IDM_TERRAIN_MOVE_TABLE, nullptr},
    {At(1188), At(1189), IDM_TERRAIN_AVOID_TABLE, nullptr},
    {At(1185), At(1186), IDM_TRANSPORT_TERRAIN, nullptr},
    {At(1135), At(1136), IDM_WEAPON_LIST, nullptr},
    {At(1138), At(1139), IDM_RULE_INFO, "ShowRuleInfo"},
    {At(1141), At(1142), IDM_TOOL_WINDOW, "ShowTool"},
    {At(1161), At(1162), IDM_TROOP_LIST, "ShowTroopList"},
    {At(1192), At(1193), IDM_DESTROYED_TROOPS, "ShowDestroyTroopList"},
    {At(1163), At(1164), IDM_COUNTRY_INFO, "ShowCountryInfo"},
    {At(1168), At(1169), IDM_CONDITION_INFO, "ShowConditionInfo"},
    {At(1170), At(1171), IDM_BATTLE_RESULTS, "ShowSenkaInfo"},
    {At(1208), At(1209), IDM_HISTORY, "ShowActionHistory"},
    {At(1220), At(1221), IDM_VICTORY_CONDITIONS, "ShowWinInfo"},
    {0, 0, IDM_AUTO_MOVE_WINDOW, nullptr},
    {0, 0, 0, nullptr},
};

// The makers are shared by all toggle and detail objects and stay null until registered; the code
// that opens windows tests for null first.
KVWCInfoWindowFactory s_factory = nullptr;
KVWCInfoWindowFactory s_companionFactory = nullptr;
KVWCWeaponDetailFactory s_weaponDetailFactory = nullptr;

/// The window that @p handle still shows, else null (a window may close itself: its object goes
/// with its window).
zkCWindow* Alive(zkCWindow* window, HWND handle)
{
    // The pointer is compared and not followed, so it may already be stale. The FromHandle test
    // catches a handle value that the system has given to another window since.
    if (window == nullptr || !IsWindow(handle) || zkCWindow::FromHandle(handle) != window) {
        return nullptr;
    }
    return window;
}

/// The windows of the running game, closed with it; the terrain tables and the weapon list stay.
bool IsGameWindow(int which)
{
    // Relies on the order of the enumeration: a window added before INFO_RULE stays open when the
    // game's windows are closed.
    return which >= INFO_RULE;
}

/// The tool window's message that shows whether window @p which is open, 0 none.
UINT ToolNotice(int which)
{
    // These numbers also occur in kEntries as show and hide requests; which meaning holds depends
    // on the window that receives them. Opening and closing post the same number without
    // parameters.
    switch (which) {
    case INFO_WEAPON_LIST:
        return At(1131);
    case INFO_LAND_LIST:
        return At(1132);
    case INFO_COUNTRY:
        return At(1133);
    case INFO_TROOP_LIST:
        return At(1134);
    case INFO_CONDITION:
        return At(1135);
    case INFO_RULE:
        return At(1136);
    default:
        return 0;
    }
}

} // namespace

const KVWCInfoWindowEntry& InfoWindowEntry(int which)
{
    // No range check: which must be from 0 to INFO_WINDOW_COUNT - 1.
    return kEntries[which];
}

void SetInfoWindowFactory(KVWCInfoWindowFactory factory)
{
    s_factory = factory;
}

void SetCompanionWindowFactory(KVWCInfoWindowFactory factory)
{
    s_companionFactory = factory;
}

bool HasCompanionWindow(int which)
{
    return which == INFO_LAND_LIST || which == INFO_TROOP_LIST || which == INFO_HISTORY;
}

zkCWindow* KVWCWindowToggles::Get(int which) const
{
    return Alive(m_windows[which], m_handles[which]);
}

void KVWCWindowToggles::KeepOverOwner()
{
    HWND owner = m_owner != nullptr ? m_owner->GetHandle() : nullptr;
    if (owner == nullptr) {
        return;
    }
    // The owner's neighbour is read anew for each window, because every placement may change it.
    // Hidden windows, such as a companion not asked for yet, are passed over.
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
        for (zkCWindow* window : {Get(which), GetCompanion(which)}) {
            if (window == nullptr || !IsWindowVisible(window->GetHandle())) {
                continue;
            }
            // Right over the owner: a window or dialog that was over both stays over them.
            HWND above = GetWindow(owner, GW_HWNDPREV);
            // The window goes directly below the one named here, hence between it and the owner.
            // HWND_TOP stands in when nothing is above the owner or when that neighbour is the
            // window itself, which cannot be placed after itself. SWP_NOACTIVATE leaves the focus
            // where it is.
            SetWindowPos(window->GetHandle(),
                         above != nullptr && above != window->GetHandle() ? above : HWND_TOP, 0, 0,
                         0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        }
    }
}

zkCWindow* KVWCWindowToggles::GetCompanion(int which) const
{
    return Alive(m_companions[which], m_companionHandles[which]);
}

void KVWCWindowToggles::OpenCompanion(int which)
{
    // Runs before the tests, so a companion left from an earlier window is gone even when no new
    // one can be made.
    CloseCompanion(which);
    zkCWindow* window = Get(which);
    if (!HasCompanionWindow(which) || window == nullptr || s_companionFactory == nullptr) {
        return;
    }
    // The companion is owned by the toggles' owner, not by the window it accompanies, so it has to
    // be placed and closed explicitly.
    zkCWindow* companion = s_companionFactory(which, m_owner);
    if (companion == nullptr || companion->GetHandle() == nullptr) {
        return;
    }
    m_companions[which] = companion;
    m_companionHandles[which] = companion->GetHandle();
    // Placed before it is shown, so that it does not first appear somewhere else.
    PlaceCompanion(which);
    // The history's kinds of event and the terrain list's columns stay hidden until their
    // window's ">>" button asks for them.
    if (which != INFO_HISTORY && which != INFO_LAND_LIST) {
        ShowWindow(m_companionHandles[which], SW_SHOWNOACTIVATE);
    }
}

void KVWCWindowToggles::PlaceCompanion(int which)
{
    zkCWindow* window = Get(which);
    zkCWindow* companion = GetCompanion(which);
    if (window == nullptr || companion == nullptr) {
        return;
    }
    // At the window's right edge, level with its client area, above it.
    RECT outer = {};
    GetWindowRect(window->GetHandle(), &outer);
    POINT client = {0, 0};
    ClientToScreen(window->GetHandle(), &client);
    // For a window whose right edge is at 400 and whose client area starts at 130 on the screen,
    // the companion goes to 400,130. The two zeros are ignored because of SWP_NOSIZE.
    SetWindowPos(companion->GetHandle(), HWND_TOP, outer.right, client.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
}

void KVWCWindowToggles::CloseCompanion(int which)
{
    zkCWindow* companion = GetCompanion(which);
    // Cleared before Destroy, so code that runs while the companion goes already finds none.
    m_companions[which] = nullptr;
    m_companionHandles[which] = nullptr;
    if (companion != nullptr) {
        companion->Destroy();
    }
}

void KVWCWindowToggles::RecreateCompanion(int which)
{
    zkCWindow* companion = GetCompanion(which);
    if (companion == nullptr) {
        return;
    }
    const bool visible = IsWindowVisible(companion->GetHandle()) != FALSE;
    OpenCompanion(which);
    if (!visible) {
        FlipCompanion(which);
    }
}

void KVWCWindowToggles::FlipCompanion(int which)
{
    if (zkCWindow* companion = GetCompanion(which)) {
        const HWND handle = companion->GetHandle();
        // Showing without activation leaves the keyboard with the window the user is working in.
        ShowWindow(handle, IsWindowVisible(handle) ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
}

bool KVWCWindowToggles::IsOpen(int which) const
{
    return Get(which) != nullptr;
}

// Drops the memory of the window only: it destroys nothing and leaves the companion's fields
// alone.
void KVWCWindowToggles::Forget(int which)
{
    m_windows[which] = nullptr;
    m_handles[which] = nullptr;
}

bool KVWCWindowToggles::Show(int which)
{
    if (zkCWindow* open = Get(which)) {
        SetForegroundWindow(open->GetHandle());
        return true;
    }
    // Clears what a window that closed itself may have left behind.
    Forget(which);
    zkCWindow* window = s_factory != nullptr ? s_factory(which, m_owner) : nullptr;
    if (window == nullptr || window->GetHandle() == nullptr) {
        return false; // no such window (yet): nothing is remembered for it
    }
    // Recorded before the window is shown and painted, so that IsOpen and Get already answer for
    // it during those calls.
    m_windows[which] = window;
    m_handles[which] = window->GetHandle();
    // Reached only once the window exists, so a failed opening leaves the stored value as it was.
    if (const char* key = kEntries[which].showKey) {
        zkCIniEntry(kEnvironmentSection, key).WriteBool(true);
    }
    ShowWindow(m_handles[which], SW_SHOW);
    UpdateWindow(m_handles[which]);
    if (UINT notice = ToolNotice(which)) {
        // Goes through Post, so the notice is dropped when the tool window is closed.
        Post(INFO_TOOL, notice);
    }
    // Has to follow the recording above: OpenCompanion gives up when Get finds no window.
    OpenCompanion(which);
    return true;
}

void KVWCWindowToggles::Hide(int which)
{
    zkCWindow* window = Get(which);
    // The window closed itself earlier; its Show value is not written here.
    if (window == nullptr) {
        Forget(which);
        return;
    }
    if (const char* key = kEntries[which].showKey) {
        zkCIniEntry(kEnvironmentSection, key).WriteBool(false);
    }
    CloseCompanion(which);
    // Forgotten before Destroy, so a call back into this object during destruction does not find
    // it or destroy it twice. The local pointer is what remains to destroy it with.
    Forget(which);
    window->Destroy();
    if (UINT notice = ToolNotice(which)) {
        Post(INFO_TOOL, notice);
    }
}

void KVWCWindowToggles::Toggle(int which)
{
    if (IsOpen(which)) {
        Hide(which);
    } else {
        Show(which);
    }
}

// Returns without waiting for the window to handle the message. For a closed window the message is
// dropped without notice.
void KVWCWindowToggles::Post(int which, UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (zkCWindow* window = Get(which)) {
        PostMessageA(window->GetHandle(), message, wParam, lParam);
    }
}

// True means that the message was recognised, not that a window opened: it is also returned when
// Show fails. For example, 1142 matches the hide request of row 6 and closes INFO_TOOL.
bool KVWCWindowToggles::HandleRequest(UINT message)
{
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
        // A request of 0 means none; without this test message 0 (WM_NULL) would match the rows
        // that have no requests.
        if (kEntries[which].showRequest != 0 && message == kEntries[which].showRequest) {
            Show(which);
            return true;
        }
        if (kEntries[which].hideRequest != 0 && message == kEntries[which].hideRequest) {
            Hide(which);
            return true;
        }
    }
    return false;
}

int KVWCWindowToggles::FindByCommand(UINT command)
{
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
        // Command 0 is ruled out because the last row holds 0 for none; it gives -1 instead of
        // that row.
        if (command != 0 && kEntries[which].command == command) {
            return which;
        }
    }
    return -1;
}

void KVWCWindowToggles::ReopenSaved()
{
    struct Saved {
        int which;
        bool byDefault;
        UINT refreshWhenOpen; ///< posted to an open window instead of opening it, 0 none
    };
    // Windows are opened in this order. Each row listed needs a showKey in kEntries, as the loop
    // passes it on without a null test. The tool window alone defaults to true, so it opens when
    // no value has been stored.
    static const Saved kSaved[] = {
        {INFO_TROOP_LIST, false, WM_USER + 106},   {INFO_COUNTRY, false, WM_USER + 106},
        {INFO_CONDITION, false, WM_USER + 106},    {INFO_SENKA, false, WM_USER + 106},
        {INFO_RULE, false, WM_USER + 105},         {INFO_TOOL, true, 0},
        {INFO_HISTORY, false, 0},                  {INFO_VICTORY_CONDITIONS, false, 0},
    };
    for (const Saved& saved : kSaved) {
        if (!zkCIniEntry(kEnvironmentSection, kEntries[saved.which].showKey)
                 .ReadBool(saved.byDefault)) {
            continue;
        }
        if (IsOpen(saved.which)) {
            if (saved.refreshWhenOpen != 0) {
                Post(saved.which, saved.refreshWhenOpen);
            }
        } else {
            Show(saved.which);
        }
    }
}

void KVWCWindowToggles::CloseGameWindows()
{
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
        if (!IsGameWindow(which)) {
            continue;
        }
        // Hide is not used because it would write the Show value false. The companion is closed
        // even if its window has already closed itself.
        CloseCompanion(which);
        // Fetched before Forget, which clears the fields that Get reads.
        zkCWindow* window = Get(which);
        Forget(which);
        if (window != nullptr) {
            window->Destroy();
        }
    }
}

std::vector<UINT> KVWCWindowToggles::OpenCommands() const
{
    std::vector<UINT> commands;
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
        if (kEntries[which].command != 0 && IsOpen(which)) {
            commands.push_back(kEntries[which].command);
        }
    }
    return commands;
}

void SetWeaponDetailFactory(KVWCWeaponDetailFactory factory)
{
    s_weaponDetailFactory = factory;
}

void KVWCWeaponDetails::Prune()
{
    // Keeps the remaining entries in the order they were opened, on which Entries and the use of
    // front() in Open rely.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) {
                                       return Alive(entry.window, entry.handle) == nullptr;
                                   }),
                    m_entries.end());
}

// The reference is to the member itself: a later Open or Close, or a window that closes itself,
// may change what it shows.
const std::vector<KVWCWeaponDetails::Entry>& KVWCWeaponDetails::Entries()
{
    Prune();
    return m_entries;
}

bool KVWCWeaponDetails::Open(int weaponId)
{
    // Without this a window that closed itself would still count toward the limit and keep its
    // slot.
    Prune();
    for (const Entry& entry : m_entries) {
        if (entry.weaponId == weaponId) {
            SetForegroundWindow(entry.handle);
            return true;
        }
    }
    if (static_cast<int>(m_entries.size()) >= kMaxOpen) {
        ShowMessageBox(m_entries.front().window,
                       "これ以上兵器詳細ウィンドウを開くことはできません。", "注意",
                       MB_OK | MB_ICONWARNING);
        return false;
    }
    // Finds the lowest unused slot: if slots 0 and 1 were open and 0 was closed, the next window
    // gets 0 again, while the entry of slot 1 stays first in the list.
    int slot = 0;
    while (std::any_of(m_entries.begin(), m_entries.end(),
                       [slot](const Entry& entry) { return entry.slot == slot; })) {
        ++slot;
    }
    if (slot >= kSlots || s_weaponDetailFactory == nullptr) {
        return false;
    }
    zkCWindow* window = s_weaponDetailFactory(m_owner, weaponId, slot);
    if (window == nullptr || window->GetHandle() == nullptr) {
        return false;
    }
    // Stored only after the window was made, so a failure takes no slot.
    m_entries.push_back({window, window->GetHandle(), slot, weaponId});
    ShowWindow(window->GetHandle(), SW_SHOW);
    UpdateWindow(window->GetHandle());
    return true;
}

void KVWCWeaponDetails::Close(int slot)
{
    Prune();
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [slot](const Entry& entry) { return entry.slot == slot; });
    if (found == m_entries.end()) {
        return;
    }
    // Copied out because erase invalidates found.
    zkCWindow* window = found->window;
    m_entries.erase(found); // forgotten before its window goes, which may ask for it
    window->Destroy();
}

// Keeps the search in Open right: once slot 0 changes from weapon 12 to 15, Open(15) brings that
// window forward and Open(12) no longer finds it.
void KVWCWeaponDetails::SetWeaponId(int slot, int weaponId)
{
    for (Entry& entry : m_entries) {
        if (entry.slot == slot) {
            entry.weaponId = weaponId;
        }
    }
}

void KVWCWeaponDetails::PostAll(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const Entry& entry : Entries()) {
        PostMessageA(entry.handle, message, wParam, lParam);
    }
}

void KVWCWeaponDetails::CloseAll()
{
    // Each pass asks for the list anew, since Close shortens it and destroying one window may
    // close others.
    while (!Entries().empty()) {
        Close(m_entries.front().slot);
    }
}
