/// @file
/// The maker of the information windows that the program has: the main window's toggles ask it
/// for a window by its number and get null for those not built yet.
#include "ui/info_windows.h"

#include "ai/auto_move_window.h"
#include "ai/think_progress_window.h"
#include "data/rule_dialog.h"
#include "game/game.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "windows/condition_info_window.h"
#include "windows/country_info_window.h"
#include "windows/destroyed_troop_window.h"
#include "windows/history_window.h"
#include "windows/senka_info_window.h"
#include "windows/troop_list_window.h"
#include "windows/weapon_list_window.h"
#include "windows/terrain_lists.h"
#include "windows/tool_window.h"
#include "windows/victory_condition_dialog.h"

namespace {

/// Creates a self-owned window object: the object goes with its window.
template <class Window, class... Args> zkCWindow* CreateOwned(Args&&... args)
{
    // The arguments are forwarded as they came, so each caller's list must match the constructor
    // of the class it names.
    Window* window = zkWindowNew<Window>(std::forward<Args>(args)...);
    // A zero from Create means that no window came up, so nothing would ever end the object. It is
    // taken apart here, the destructor first and zkWindowDelete after it, and the caller gets
    // null, the same answer as for an unknown number.
    if (window->Create() == 0) {
        window->~Window();
        zkWindowDelete(window);
        return nullptr;
    }
    return window;
}

} // namespace

// A fresh window is requested on every call; nothing here looks for one already open, so the
// caller has to check that first.
zkCWindow* MakeInfoWindow(int which, zkCWindow* owner)
{
    switch (which) {
    case INFO_THINK_PROGRESS: {
        // The bar wears the colour of the camp that thinks, grey for the civilians.
        const int camp = g_game != nullptr ? g_game->GetProgress().actingCamp : 9;
        // Camps 0 to 8 pass through and everything else becomes 9: an acting camp of 8 stays 8,
        // while -1 gives 9.
        return CreateOwned<KVWCThinkProgressWindow>(owner, 1, camp >= 0 && camp <= 8 ? camp : 9);
    }
    case INFO_AUTO_MOVE:
        return CreateOwned<KVWCAutoMoveSetWindow>(owner);
    case INFO_RULE:
        // This window does not go through CreateOwned; OpenRuleWindow makes it and its result is
        // handed on unchanged.
        return OpenRuleWindow(owner);
    case INFO_TOOL:
        return CreateOwned<KVWCToolWindow>(owner);
    case INFO_COUNTRY:
        return CreateOwned<KVWCCountryInfoWindow>(owner);
    case INFO_SENKA:
        return CreateOwned<KVWCSenkaInfoWindow>(owner);
    case INFO_CONDITION:
        return CreateOwned<KVWCConditionInfoWindow>(owner);
    case INFO_DESTROYED_TROOPS:
        return CreateOwned<KVWCDestroyTroopListWindow>(owner);
    case INFO_HISTORY:
        return CreateOwned<KVWCHistoryWindow>(owner);
    case INFO_WEAPON_LIST:
        return CreateOwned<KVWCWeaponListWindow>(owner);
    case INFO_TROOP_LIST:
        return CreateOwned<KVWCTroopListWindow>(owner);
    case INFO_LAND_LIST:
        return CreateOwned<KVWCLandListWindow>(owner);
    case INFO_LAND_MOVE:
        return CreateOwned<KVWCLandMoveListWindow>(owner);
    case INFO_LAND_AVOID:
        return CreateOwned<KVWCLandAvoidListWindow>(owner);
    case INFO_LAND_TRANSPORT:
        return CreateOwned<KVWCLandTransportListWindow>(owner);
    case INFO_VICTORY_CONDITIONS: {
        // The conditions are read out of the game, so the request ends as null before g_game would
        // be dereferenced.
        if (g_game == nullptr) {
            return nullptr;
        }
        uint8_t conditions[40];
        GetCampVictoryConditions(*g_game, conditions);
        return CreateOwned<KVWCVictoryConditionDialog>(owner, 1, conditions, 1);
    }
    default:
        return nullptr;
    }
}

zkCWindow* MakeCompanionWindow(int which, zkCWindow* owner)
{
    KVWCMainWindow* main = g_mainWindow;
    switch (which) {
    case INFO_LAND_LIST: {
        // The cast yields null both for an empty toggle slot and for a window of another class.
        auto* list = main != nullptr
                         ? dynamic_cast<KVWCLandListWindow*>(main->GetToggles().Get(INFO_LAND_LIST))
                         : nullptr;
        // The options of the land list are made only together with an open list; without one the
        // answer is null.
        return list != nullptr ? CreateOwned<KVWCLandListOptionWindow>(owner, list) : nullptr;
    }
    case INFO_HISTORY: {
        auto* history = main != nullptr
                            ? dynamic_cast<KVWCHistoryWindow*>(main->GetToggles().Get(INFO_HISTORY))
                            : nullptr;
        // Unlike the land list, the history options are created even when no history window was
        // found, and then receive a null pointer.
        return CreateOwned<KVWCHistoryOptionWindow>(owner, history);
    }
    case INFO_TROOP_LIST:
        return CreateOwned<KVWCTroopListOptionWindow>(owner);
    default:
        return nullptr;
    }
}
