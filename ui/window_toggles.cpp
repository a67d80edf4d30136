/// @file
/// Information-window toggles.
#include "ui/window_toggles.h"

#include "framework/ini.h"
#include "framework/window.h"
#include "game/settings.h"
#include "resources/resource.h"

namespace {

constexpr UINT At(int number)
{
    return static_cast<UINT>(number); // the request numbers as the windows know them
}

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

KVWCInfoWindowFactory s_factory = nullptr;

/// The windows of the running game, closed with it; the terrain tables and the weapon list stay.
bool IsGameWindow(int which)
{
    return which >= INFO_RULE;
}

/// The tool window's message that shows whether window @p which is open, 0 none.
UINT ToolNotice(int which)
{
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
    return kEntries[which];
}

void SetInfoWindowFactory(KVWCInfoWindowFactory factory)
{
    s_factory = factory;
}

zkCWindow* KVWCWindowToggles::Get(int which) const
{
    // A window may close itself (its object goes with its window): its handle tells.
    zkCWindow* window = m_windows[which];
    if (window == nullptr || !IsWindow(m_handles[which]) ||
        zkCWindow::FromHandle(m_handles[which]) != window) {
        return nullptr;
    }
    return window;
}

bool KVWCWindowToggles::IsOpen(int which) const
{
    return Get(which) != nullptr;
}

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
    Forget(which);
    zkCWindow* window = s_factory != nullptr ? s_factory(which, m_owner) : nullptr;
    if (window == nullptr || window->GetHandle() == nullptr) {
        return false; // no such window (yet): nothing is remembered for it
    }
    m_windows[which] = window;
    m_handles[which] = window->GetHandle();
    if (const char* key = kEntries[which].showKey) {
        zkCIniEntry(kEnvironmentSection, key).WriteBool(true);
    }
    ShowWindow(m_handles[which], SW_SHOW);
    UpdateWindow(m_handles[which]);
    if (UINT notice = ToolNotice(which)) {
        Post(INFO_TOOL, notice);
    }
    return true;
}

void KVWCWindowToggles::Hide(int which)
{
    zkCWindow* window = Get(which);
    if (window == nullptr) {
        Forget(which);
        return;
    }
    if (const char* key = kEntries[which].showKey) {
        zkCIniEntry(kEnvironmentSection, key).WriteBool(false);
    }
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

void KVWCWindowToggles::Post(int which, UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (zkCWindow* window = Get(which)) {
        PostMessageA(window->GetHandle(), message, wParam, lParam);
    }
}

bool KVWCWindowToggles::HandleRequest(UINT message)
{
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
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
