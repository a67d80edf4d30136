/// @file
/// Starting a game: from a map, scenario or campaign file chosen on the start screen, or from
/// a saved game chosen in the file selection.
#include <cstdio>
#include <cstring>
#include <string>

#include "campaign/briefing_dialog.h"
#include "data/data_path.h"
#include "data/scenario_catalogue.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/history.h"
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
    if ((game.IsGameInProgress() || game.GetGameThread() != nullptr) && !game.ClearGame()) {
        return false;
    }
    // The game that ended or was cleared is gone: the next one's briefing must not take its
    // abandonment for its own and close at once.
    game.ClearAbandonment();
    return true;
}

/// A running game kept aside while another is read and confirmed: written to a file of its own
/// (with its history log held here) before it is left, and put back and started again when
/// the other does not start.
class KeptGame {
public:
    KeptGame() = default;
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;
    ~KeptGame()
    {
        if (!m_path.empty()) {
            DeleteFileA(m_path.c_str());
        }
    }

    /// Keeps @p game when one runs: false when it runs and cannot be written (reported), and
    /// it must not be left then.
    bool Keep(KVWCGame& game)
    {
        if (!game.IsGameInProgress()) {
            return true;
        }
        char folder[MAX_PATH] = {};
        char path[MAX_PATH] = {};
        if (GetTempPathA(sizeof folder, folder) == 0 ||
            GetTempFileNameA(folder, "wgk", 0, path) == 0) {
            return false;
        }
        m_path = path;
        try {
            zkCFile file(path, FILE_MODE_CREATE);
            game.WriteGame(file, 0);
            file.Close();
        } catch (zkCError* error) {
            zkReportError(error, g_app.GetMainWindowHandle());
            return false;
        }
        m_savePath = game.GetSavePath();
        m_kept = true;
        return true;
    }

    /// Takes the history log of the kept game, once it is written and about to be left.
    void TakeHistory(KVWCGame& game)
    {
        if (m_kept) {
            m_history.Swap(game.GetHistory());
        }
    }

    bool IsKept() const { return m_kept; }

    /// The kept game again, as it was, and its thread started: true when it runs.
    bool Restore(KVWCGame& game)
    {
        if (!m_kept || !LeaveOldGame(game)) {
            return false;
        }
        try {
            zkCFile file(m_path.c_str(), FILE_MODE_READ);
            game.GetHistory().Swap(m_history); // ReadGame keeps the game's log
            if (game.ReadGame(file, 0) != 1) {
                return false;
            }
        } catch (zkCError* error) {
            zkReportError(error, g_app.GetMainWindowHandle());
            return false;
        }
        game.SetSavePath(m_savePath);
        game.StartGame();
        return game.IsGameInProgress();
    }

private:
    std::string m_path;
    std::string m_savePath;
    KVWCHistory m_history;
    bool m_kept = false;
};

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

bool KVWCMainWindow::LeaveGameFor(KVWCGame& game)
{
    if (!LeaveOldGame(game)) {
        return false;
    }
    // The left game's thread said it ended: not the end of the game that comes now.
    MSG stale;
    while (PeekMessageA(&stale, m_hwnd, WMU_GAME_THREAD_ENDED, WMU_GAME_THREAD_ENDED, PM_REMOVE)) {
    }
    return true;
}

void KVWCMainWindow::KeepOnWith(bool restored)
{
    if (restored) {
        UpdateTitle();
        ShowGameWindows();
    } else {
        ReturnToStartScreen();
    }
}

int KVWCMainWindow::StartGameFromFile(const char* path, int kind)
{
    KVWCGame* game = g_game;
    if (game == nullptr || path == nullptr) {
        return 0;
    }
    // The running game stays whole until the new one is read and confirmed.
    KeptGame kept;
    if (!kept.Keep(*game)) {
        return 0;
    }
    kept.TakeHistory(*game);
    if (!LeaveGameFor(*game)) {
        KeepOnWith(kept.Restore(*game));
        return 0;
    }
    auto refused = [&] {
        ReleaseMapPicture(m_mapWindow);
        if (kept.IsKept()) {
            KeepOnWith(kept.Restore(*game));
        }
        return 0;
    };
    int confirmed = 0;
    if (kind == 2) {
        if (game->StartCampaign(path) != 1) {
            return refused();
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
            return refused();
        }
        game->SetSavePath("");
        game->ClearCampaignBlock();
        KVWCBriefingDialog briefing(this, 0);
        confirmed = briefing.Run();
    }
    if (confirmed != 1) {
        return refused();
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
    // The running game stays whole until the save has been read.
    KeptGame kept;
    if (!kept.Keep(*game)) {
        return false;
    }
    kept.TakeHistory(*game);
    const std::string path = dialog.GetChosenPath();
    if (!LeaveGameFor(*game) || game->LoadGame(path.c_str(), 0) != 1) {
        KeepOnWith(kept.Restore(*game)); // a damaged save is reported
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
