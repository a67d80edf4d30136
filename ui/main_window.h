/// @file
/// The game program's top-level frame (g_mainWindow): the menu bar of each mode, the map window
/// and the other children, the target of the accelerators and of the game thread's requests,
/// and the owner of the program's message boxes.
#pragma once

#include <string>

#include "framework/app.h"
#include "framework/window.h"

class KVWCMapWindow;
class KVWCThinkProgressWindow;
class KVWCAutoMoveSetWindow;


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
    /// The selection on the map began (a troop) or ended.
    void PostSelectionChanged(bool selected);
    /// The deploy-area marks were taken off the map (@p flag as the map was left).
    void PostDeployAreaHidden(int flag);
    /// Starts sound-effect slot @p slot once (13 destruction, 16 chime, 18 money alarm); nothing
    /// while there is no sound engine or sound effects are off.
    virtual void PlaySoundEffect(int slot);

    /// The think-progress window of a computer turn, null while none is open.
    KVWCThinkProgressWindow* GetThinkWindow() const { return m_thinkWindow; }

private:
    /// The requests of the computer turns (ui/main_window_think.cpp): the think-progress window
    /// opened, shown and closed, a pause answered, automatic mode left; false for any other
    /// message.
    bool HandleThinkRequest(zkCMessage* msg);
    void CloseThinkWindow();
    /// Both windows of the computer player, when the main window ends.
    void CloseComputerWindows();
    /// Opens the auto-move window, or closes it when it is open.
    void ToggleAutoMoveWindow();

    /// Lets go of the map window's lock held for a menu.
    void ReleaseMenuLock();
    void OnInitMenuPopup(HMENU menu, int index);
    /// Removes the network, mail and chat items of the normal menu.
    void StripNormalMenu();

    KVWCMapWindow* m_mapWindow = nullptr; ///< child, deletes itself with its window
    zkCWindow* m_infoPanel = nullptr;     ///< child info panel, null while there is none
    zkCWindow* m_startScreen = nullptr;   ///< child start screen, null while not shown
    zkCWindow* m_troopList = nullptr;     ///< the troop list window, null while closed
    UINT m_wheelMessage = 0;              ///< registered "MSWHEEL_ROLLMSG"
    bool m_menuLock = false;              ///< the map lock is held for an open menu
    bool m_releaseTimer = false;          ///< timer 4 runs to release it
    BOOL m_screenSaver = FALSE;           ///< the screen-saver setting at construction
    KVWCThinkProgressWindow* m_thinkWindow = nullptr; ///< owned while a computer turn shows it
    KVWCAutoMoveSetWindow* m_autoMoveWindow = nullptr; ///< owned while open
};

/// The main window object held by g_app: g_mainWindow->GetHandle().
struct KVWCMainWindowRef {
    KVWCMainWindow* get() const { return static_cast<KVWCMainWindow*>(g_app.GetMainWindow()); }
    KVWCMainWindow* operator->() const { return get(); }
    operator KVWCMainWindow*() const { return get(); }
};
inline constexpr KVWCMainWindowRef g_mainWindow{};
