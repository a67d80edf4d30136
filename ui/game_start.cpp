/// @file
/// Starting a game: from a map, scenario or campaign file chosen on the start screen, or from
/// a saved game chosen in the file selection.
#include <cstdio>
#include <cstring>
#include <string>

#include "campaign/briefing_dialog.h"
#include "data/data_path.h"
#include "data/scenario_catalogue.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/map_picture_layer.h"
#include "game/settings.h"
#include "ui/command_dialog_guard.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/new_game_dialog.h"
#include "windows/map_setting_list_dialog.h"

namespace {

/// Whether @p name ends in @p extension (without the dot), ignoring case.
bool EndsWith(const std::string& name, const char* extension)
{
    const size_t n = std::strlen(extension);
    return name.size() >= n && _stricmp(name.c_str() + name.size() - n, extension) == 0;
}

/// A file name from the catalogue names a file of the data folder, never a path elsewhere.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

/// Lets go of a game that is set up or ended but not running any more, so that another can be
/// set up; false while its thread holds on.
bool LeaveOldGame(KVWCGame& game)
{
    if (game.IsGameInProgress() || game.GetGameThread() != nullptr) {
        return game.ClearGame();
    }
    return true;
}

void ReleaseMapPicture(KVWCMapWindow* map)
{
    if (map != nullptr && map->GetViewState() != nullptr) {
        map->GetViewState()->ReleasePicture();
    }
}

/// A camp's user music (slot 50 and up) is named in the progress record, so that a saved game
/// plays it again; a slot beyond the list and a name too long for the record are left out.
void RecordUserMusic(KVWCGame& game)
{
    const std::vector<std::string>& names = game.GetUserMusicNames();
    KVWCGameProgress& progress = game.GetProgress();
    for (int camp = 0; camp < 8; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (record.participation == 0 || !record.IsInPlay() || record.music < 50) {
            continue;
        }
        const size_t entry = static_cast<size_t>(record.music - 50);
        if (entry < names.size() && names[entry].size() < sizeof progress.musicNames[camp]) {
            std::snprintf(progress.musicNames[camp], sizeof progress.musicNames[camp], "%s",
                          names[entry].c_str());
        }
    }
}

} // namespace

int KVWCMainWindow::StartGameFromFile(const char* path, int kind)
{
    KVWCGame* game = g_game;
    if (game == nullptr || path == nullptr || !LeaveOldGame(*game)) {
        return 0;
    }
    int confirmed = 0;
    if (kind == 2) {
        if (game->StartCampaign(path) != 1) {
            return 0;
        }
        game->SetSavePath("");
        if (game->HasScenarioInfo()) {
            KVWCBriefingDialog briefing(this, 0);
            confirmed = briefing.Run();
        } else {
            KVWCMapSettingListDialog settings(this, 1, 0);
            confirmed = settings.Run();
        }
    } else {
        if (game->SetUpFromFile(path) != 1) {
            return 0;
        }
        game->SetSavePath("");
        game->ClearCampaignBlock();
        KVWCBriefingDialog briefing(this, 0);
        confirmed = briefing.Run();
    }
    if (confirmed != 1) {
        ReleaseMapPicture(m_mapWindow);
        return 0;
    }
    RecordUserMusic(*game);
    game->StartGame();
    UpdateTitle();
    return game->IsGameInProgress() ? 1 : 0;
}

void KVWCMainWindow::StartScenario(int root, int node)
{
    // A second start posted while the first one's briefing is open is dropped.
    KVWCCommandDialogGuard guard(*this);
    const std::string name = m_pendingMapFile;
    if (!guard.Taken() || !IsPlainFileName(name)) {
        return;
    }
    const bool special = IsSpecialScenarioId(root);
    std::string path;
    BuildDataPath(path, name.c_str(), special ? DATA_PATH_TUTORIAL : DATA_PATH_MAP);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    const int kind = EndsWith(name, "n7c") ? 2 : 1;
    if (StartGameFromFile(path.c_str(), kind) != 1) {
        return;
    }
    zkCIniEntry(kEnvironmentSection, "ScenarioIdRoot").WriteInt(special ? -1 : root);
    zkCIniEntry(kEnvironmentSection, "ScenarioIdNode").WriteInt(special ? -1 : node);
    if (!special) {
        g_game->GetProgress().RequestClearResult(root, node);
    }
    ShowGameWindows();
}

bool KVWCMainWindow::NewGame()
{
    KVWCCommandDialogGuard guard(*this);
    if (g_game == nullptr || !guard.Taken()) {
        return false;
    }
    KVWCNewGameDialog dialog(this, false, false, false, 1);
    if (!dialog.Run() || !dialog.IsChosen()) {
        return false;
    }
    const std::string& path = dialog.GetChosenPath();
    if (StartGameFromFile(path.c_str(), EndsWith(path, "n7c") ? 2 : 1) != 1) {
        ReturnToStartScreen();
        return false;
    }
    ShowGameWindows();
    return true;
}

void KVWCMainWindow::ReturnToStartScreen()
{
    // A game left for one that could not start: the start screen again, not an empty map.
    if (g_game != nullptr && !g_game->IsGameInProgress() && m_startScreen == nullptr) {
        CloseGameWindows(true, false);
        ShowStartScreen();
    }
}

bool KVWCMainWindow::ResumeGame(int root, int node, bool campaign)
{
    KVWCGame* game = g_game;
    KVWCCommandDialogGuard guard(*this);
    if (game == nullptr || !guard.Taken()) {
        return false;
    }
    KVWCNewGameDialog dialog(this, false, true, false, campaign ? 2 : 1);
    if (root >= 0) {
        dialog.Preselect(root, node);
    }
    if (!dialog.Run() || !dialog.IsChosen()) {
        return false;
    }
    if (!LeaveOldGame(*game)) {
        return false;
    }
    const std::string path = dialog.GetChosenPath();
    if (game->LoadGame(path.c_str(), 0) != 1) {
        ReturnToStartScreen(); // reported
        return false;
    }
    // The resumed game saves back to its own file.
    game->SetSavePath(path);
    game->StartGame();
    if (!game->IsGameInProgress()) {
        ReturnToStartScreen();
        return false;
    }
    if (root >= 0) {
        zkCIniEntry(kEnvironmentSection, "ScenarioIdRoot").WriteInt(root);
        zkCIniEntry(kEnvironmentSection, "ScenarioIdNode").WriteInt(node);
    }
    UpdateTitle();
    ShowGameWindows();
    return true;
}
