/// @file
/// The game program's top-level frame (g_mainWindow): the menu bar of each mode, the map window
/// and the other children, the target of the accelerators and of the game thread's requests,
/// and the owner of the program's message boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/window.h"
#include "ui/main_sound.h"
#include "ui/window_toggles.h"

class KVWCGame;
class KVWCMapWindow;


/// Timers of the frame that ask the game thread again until it has let go of a cleared game.
inline constexpr UINT_PTR kClearGameRetryTimer = 6;
inline constexpr UINT_PTR kGameOverRetryTimer = 7;

/// Class name of the main window; also the name of the single-instance mutex.
inline constexpr const char kMainWindowClassName[] = "QZ2007QV_MAINWINDOW_CNAME";
/// The product title shown in the title bar.
inline constexpr const char kProductTitle[] = "ヴァルメリア2007";

/// The title bar text: the product title, and while a game is in progress " [map]-" followed by
/// "メール対戦" for a mail game, else the save path when there is one, else "新規ゲーム".
std::string BuildMainWindowTitle(bool inProgress, const char* mapName, bool mailGame,
                                 const std::string& savePath);

class KVWCMainWindow : public zkCFrameWindow {
public:
    KVWCMainWindow();
    ~KVWCMainWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    /// The menu commands; IDM_EXIT (also the close box) ends the program once the game thread
    /// has let go.
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Places the frame on the work area and creates the info panel and the map window.
    void CreateChildWindows();
    /// The start screen, or in simple mode (and while the program has no start screen) the map
    /// and the info panel.
    void ShowStartScreen();
    /// Leaves the start screen for the map.
    void ShowGameWindows();
    void UpdateTitle();
    /// WM_SIZE: the map window, the info panel and the start screen follow the client size.
    void LayoutChildren(int width, int height);
    /// WM_INITMENUPOPUP: enables, checks and rebuilds the popup @p menu at bar position @p index.
    virtual void UpdateMenuState(HMENU menu, int index);
    /// Makes the start screen; null while the program has none.
    virtual zkCWindow* CreateStartScreen();

    KVWCMapWindow* GetMapWindow() const { return m_mapWindow; }
    zkCWindow* GetInfoPanel() const { return m_infoPanel; }
    zkCWindow* GetStartScreen() const { return m_startScreen; }
    UINT GetWheelMessage() const { return m_wheelMessage; }
    /// Whether the frame holds the map window's lock for an open menu.
    bool HoldsMenuLock() const { return m_menuLock; }

    // Services of the map view and the information windows.
    /// Enables or disables the troop list window (nothing while it is not open).
    void EnableTroopListWindow(bool enable);
    /// Whether the troop list window is open and enabled.
    bool IsTroopListWindowEnabled() const;
    /// The window that the end of the battle scene closes (the wait of a person's own fight),
    /// null none; a window set marks the scene as running.
    void SetRealFightWaitWindow(HWND window);
    /// Posts command @p code to the map window (its troop command message).
    void PostTroopCommand(int code);
    /// Posts the end of the selected troop's action without command to the map window.
    void PostEndTroopAction();
    /// The info panel's troop readout (@p owner -1 clears it).
    void PostInfoPanelTroop(int owner, int index);
    /// The info panel's hex readout (@p column -1 clears it).
    void PostInfoPanelCell(int column, int row);
    /// Switches the move value line of the info panel's hex readout.
    void PostInfoPanelMoveValue(int flag);
    /// The info panel's other messages (WMU_INFOPANEL_*), when the panel exists.
    void PostInfoPanel(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// The floating info panel (FixedInfoPanel off): shown and updated when hidden, hidden
    /// when shown.
    void ShowInfoPanel();
    void HideInfoPanel();
    /// The troop detail window of troop (@p owner, @p index), modally.
    void ShowTroopDetail(int owner, int index);
    /// Shows troop (@p owner, @p index) in the info panel and brings its hex into view.
    void ShowTroopOnMap(int owner, int index);
    /// Centres the map on the current camp's next troop (or building), blinks its hex and shows
    /// it in the info panel.
    void ShowNextOfCamp(bool troop);
    /// The weapon detail window of slot @p slot now shows @p weaponId.
    void SetWeaponDetailId(int slot, int weaponId);
    /// The selection on the map began (a troop) or ended.
    void PostSelectionChanged(bool selected);
    /// The deploy-area marks were taken off the map (@p flag as the map was left).
    void PostDeployAreaHidden(int flag);
    /// The carry-over deployment window, null while none runs.
    HWND GetDeployWindow() const { return IsWindow(m_deployWindow) ? m_deployWindow : nullptr; }
    // ---- Sound and music (ui/main_sound.cpp; the slots of KVWCSoundSlot) ----------------------
    /// Creates the sound engine and loads the effect slots (the window's creation).
    void SetupSoundEffects();
    /// Starts sound-effect slot @p slot once (13 destruction, 16 chime, 18 money alarm); nothing
    /// while there is no sound engine or sound effects are off.
    virtual void PlaySoundEffect(int slot);
    /// Music slot @p slot (0 title, camp + 1, 14 campaign), looped when @p loop; nothing while
    /// there is no sound engine.
    virtual void PlayMusic(int slot, bool loop);
    /// PlayMusic by a posted request, from any thread.
    void PostPlayMusic(int slot, bool loop);
    virtual void StopMusic();
    /// The music slot that plays (the last one started).
    virtual int GetMusicSlot() const { return m_sound.GetMusicSlot(); }
    void ResumeMusic();
    void PlayFanfare();
    void EndFanfare();
    bool IsSoundPlaying(int slot) const;
    void PlayChime();
    void StopChime();
    void StopSound(int slot);
    void UnloadSound(int slot);
    /// Hundredths of a decibel, applied at once.
    void SetMusicVolume(int volume);
    void SetEffectVolume(int volume);
    KVWCMainSound& GetSound() { return m_sound; }
    /// The sound's messages (the fanfare, MM_MCINOTIFY, WM_DESTROY): true when handled.
    bool HandleSoundMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // ---- The game thread's requests (ui/main_requests.cpp) ----------------------------------
    /// Carries out request @p message (WM_USER + n) of the game thread or a window; false for a
    /// message that is no request of the main window.
    bool HandleRequest(UINT message, WPARAM wParam, LPARAM lParam);
    /// The income report of the income phase; modal. The pending reply is set afterwards.
    virtual void RunIncomeReport();
    /// The end-of-game screens, once the window is not minimised.
    void OnGameEnd();
    /// Clears the finished game once the game thread has let go.
    void OnGameOver();
    /// Closes the windows of the running game (with the title music when @p withMusic) and
    /// releases a pending reply.
    void CloseGameWindows(bool withMusic, bool keepWeaponList);
    /// Clears the game and closes its windows, asking again shortly while the game thread has
    /// not let go (request 1201).
    void ClearGameAndCloseWindows();
    KVWCWindowToggles& GetToggles() { return m_toggles; }
    KVWCWeaponDetails& GetWeaponDetails() { return m_weaponDetails; }

    // ---- Menu commands (ui/main_commands.cpp) ------------------------------------------------
    /// Ends the program once the game thread has let go; tries again shortly while it has not.
    void Exit();
    /// Saves to the game's save file, or asks for a name when it has none. True when saved.
    bool SaveGame();
    /// Asks for a name and saves there. True when saved.
    bool SaveGameAs();
    /// The game file selection in new-game mode; the chosen map, scenario or campaign file is
    /// started. True when a game was started.
    bool NewGame();
    /// The game file selection in resume mode; with @p root >= 0 only the saves of that
    /// catalogue entry. True when a game was resumed.
    bool ResumeGame(int root, int node, bool campaign);
    /// Sets a game up from @p path (kind 2 a campaign file, 1 a map or scenario file), lets the
    /// person confirm it and starts it: 1 when started.
    virtual int StartGameFromFile(const char* path, int kind);
    /// Shows the start screen when no game runs any more (a start or resume that failed after
    /// the old game was left).
    void ReturnToStartScreen();
    /// Lets go of @p game for another one: false while its thread holds on.
    bool LeaveGameFor(KVWCGame& game);
    /// After a start or resume that did not happen: the game kept aside runs again
    /// (@p restored), else the start screen.
    void KeepOnWith(bool restored);
    /// The start of catalogue entry (@p root, @p node) from the pending map file name.
    void StartScenario(int root, int node);
    /// The file name the next scenario start reads (set by the start screen).
    void SetPendingMapFile(const std::string& name) { m_pendingMapFile = name; }
    const std::string& GetPendingMapFile() const { return m_pendingMapFile; }
    void EndActionPhase();
    void EndTurn();
    void Surrender();
    /// The change-player dialog, then the game goes on with the new players.
    void ChangePlayers();
    /// Posts the refreshes of the information windows that show the camps' figures and the
    /// map (the change of player, a new viewing camp).
    void RefreshCampWindows();
    /// Carries out refresh @p what (KVWCRefresh) with @p value for the windows that exist.
    void PostInfoRefresh(int what, int value);
    /// Hex size 16, 32 or 48.
    void SetZoom(int size);
    /// Wakes a computer turn stopped by the person (@p redraw: also the auto-move window).
    void ResumeAfterStop(bool redraw);
    /// Repaints the whole map of a running game.
    void RepaintMap();
    /// Asks the map window to centre the capital of the person's camp.
    void CentreOnPersonCapital();
    /// The developer's analysis map of menu item @p id (41000 none, 41001-41026).
    void SetAnalysisMap(UINT id);
    unsigned GetAnalysisMap() const { return m_analysisMap; }
    /// Destroys the popups made for the rebuilt menus (the frame's teardown).
    void DestroyMenuPopups();

private:
    friend class KVWCCommandDialogGuard;
    /// Lets go of the map window's lock held for a menu.
    void ReleaseMenuLock();
    /// The battle scene is over: the game thread's wait ends, the waiting dialog closes.
    void EndRealFight();
    void OnInitMenuPopup(HMENU menu, int index);
    /// Removes the network, mail and chat items of the normal menu.
    void StripNormalMenu();

    KVWCMapWindow* m_mapWindow = nullptr; ///< child, deletes itself with its window
    zkCWindow* m_infoPanel = nullptr;     ///< child info panel, null while there is none
    zkCWindow* m_startScreen = nullptr;   ///< child start screen, null while not shown
    zkCWindow* m_troopList = nullptr;     ///< the troop list window, null while closed
    HWND m_deployWindow = nullptr;        ///< the carry-over deployment window while it runs
    HWND m_realFightWait = nullptr;       ///< the wait the battle scene's end closes
    bool m_realFightRunning = false;      ///< a battle scene is shown: its end is awaited
    bool m_battleScene = false;           ///< the battle scene was set up for this window
    KVWCWindowToggles m_toggles{this};    ///< the information windows
    KVWCWeaponDetails m_weaponDetails{this}; ///< the weapon detail windows
    std::string m_pendingMapFile;         ///< file of the next scenario start
    std::vector<HMENU> m_menuPopups[2];   ///< popups made for the 表示 and ｹﾞｰﾑ menus
    unsigned m_analysisMap = 0;           ///< the developer's analysis map, 0 none
    bool m_gameEndWaiting = false;        ///< the end screens wait for a restore (timer 1)
    bool m_commandDialog = false;         ///< a command's question or dialog is open
    UINT m_wheelMessage = 0;              ///< registered "MSWHEEL_ROLLMSG"
    bool m_menuLock = false;              ///< the map lock is held for an open menu
    bool m_releaseTimer = false;          ///< timer 4 runs to release it
    BOOL m_screenSaver = FALSE;           ///< the screen-saver setting at construction
    KVWCMainSound m_sound;                ///< music and effects
};

/// The main window object held by g_app: g_mainWindow->GetHandle().
struct KVWCMainWindowRef {
    KVWCMainWindow* get() const { return static_cast<KVWCMainWindow*>(g_app.GetMainWindow()); }
    KVWCMainWindow* operator->() const { return get(); }
    operator KVWCMainWindow*() const { return get(); }
};
inline constexpr KVWCMainWindowRef g_mainWindow{};
