/// @file
/// The hex map of a running game (g_mapWindow): a child of the main window that composes the map
/// hex by hex in a DirectDraw back buffer from its sprite sheets and presents it, scrolls by bar,
/// wheel, right-button drag and arrow keys at three hex sizes, plays the game thread's
/// animations under its lock, shows the hover panel, and turns clicks into orders.
///
/// The operations are spread over the files of ui/: map_window.cpp (window, messages, scrolling),
/// map_sheets.cpp (surfaces), map_redraw.cpp (layers), map_animations.cpp, map_present.cpp
/// (present, background, hover panel), map_popups.cpp, map_clicks.cpp and map_orders.cpp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/hex.h"
#include "framework/window.h"
#include "rules/requests.h"
#include "ui/hex_geometry.h"

class zkCBitmap;
class zkCDirectDraw;
class zkCEvent;
class KVWCMapPictureLayer;
class KVWCTroopCommandWindow;
struct KVWCLevelChange;

/// Messages of the map window (WM_USER + 105 ...); every one answers 1. The game thread's
/// requests WMU_MAP_RESET (1129, the map of a game is shown), WMU_MAP_UPDATE (1130),
/// WMU_MAP_BLINK_HEX (1132), WMU_MAP_SHOW_LEVEL_CHANGE (1139) and WMU_MAP_SCROLL_TO_HEX (1143,
/// centre the hex) are named with the other requests.
enum KVWCMapMessage : UINT {
    WMU_MAP_TROOP_COMMAND = WM_USER + 107,   ///< wParam command code: RunTroopCommand
    WMU_MAP_SCROLL_TO = WM_USER + 109,       ///< wParam column | row << 16
    WMU_MAP_BLINK_TROOP = WM_USER + 110,     ///< wParam owner code, lParam troop index
    WMU_MAP_DESTROY_ANIM = WM_USER + 111,    ///< wParam hex, lParam value1 | value2 << 16
    WMU_MAP_HIT_ANIM = WM_USER + 112,        ///< wParam hex, lParam with sound | variant << 16
    WMU_MAP_SHOT_ANIM = WM_USER + 113,       ///< wParam hex 1, lParam hex 2
    WMU_MAP_BLAST_ANIM = WM_USER + 114,      ///< wParam hex
    WMU_MAP_REDRAW_HEX = WM_USER + 116,      ///< wParam column, lParam row, then signals
    WMU_MAP_HIDE_GAME = WM_USER + 117,       ///< the game left the map
    WMU_MAP_REFRESH_COMMAND = WM_USER + 118, ///< the end of the action without command
    WMU_MAP_DAY_NIGHT = WM_USER + 120,       ///< wParam repaint all
    WMU_MAP_PICK_TROOP = WM_USER + 121,      ///< a pick without command
    WMU_MAP_END_PICK = WM_USER + 122,        ///< wParam flag, lParam column | row << 16
    WMU_MAP_CANCEL_PICK = WM_USER + 123,
    WMU_MAP_SHOW_DEPLOY = WM_USER + 124, ///< wParam troop kind
    WMU_MAP_RELOAD_EFFECTS = WM_USER + 125,
    WMU_MAP_RELOAD_UNITS = WM_USER + 126,
    WMU_MAP_RELOAD_SHEETS = WM_USER + 127,
    WMU_MAP_LAYOUT = WM_USER + 128,
    WMU_MAP_ARROW_KEY = WM_USER + 129, ///< wParam virtual key
    WMU_MAP_PRESENT = WM_USER + 130,
};

/// Command modes of the map: what the next left click means.
enum KVWCCommandMode : int32_t {
    MODE_NONE = 0,
    MODE_ATTACK = 1,
    MODE_MERGE = 2,
    MODE_SPLIT = 3,
    MODE_SHOOT = 4,
    MODE_BUILDING_SHOOT = 5,
    MODE_DESTROY = 6,
    MODE_BRIDGE_START = 7,
    MODE_BRIDGE_END = 8,
    MODE_SUPPLY = 9,
    MODE_REPAIR = 10,
    MODE_REINFORCE = 11,
    MODE_ROUTE = 12,
    MODE_COMMAND_WINDOW = 13,
    MODE_CIVILIANS_IN = 14,
    MODE_CIVILIANS_OUT = 15,
    MODE_DROP = 16,
    MODE_DROP_COMMAND_WINDOW = 17,
    MODE_WEAPON_EXCHANGE = 18,
    MODE_MINE_REMOVAL = 19,
    MODE_MINESWEEP = 20,
    MODE_SELF_DESTRUCT = 21,
};

/// What a choice of the map's popups means (set by its opener).
enum class KVWCPopupKind : int32_t {
    None = 0,
    Select = 0,           ///< kind 0: the troop or building to select
    MarkTroop = 1,        ///< add to the auto-move group
    Load = 2,             ///< the carrier of a load order
    Target = 3,           ///< an attack or shoot target
    AutoMove = 4,         ///< the auto-move troops
    Exchange = 5,         ///< a weapon-exchange partner
    SelfDestruct = 6,     ///< a self-destruct target
    ShootSlot = 7,        ///< the slot of a shot
    DestroySlot = 8,      ///< the slot of a destroy order
    SelfDestructSlot = 9, ///< the slot of a self-destruct
};

/// Transparent colours of the sheets: magenta, red for the bridge mask, and black for the hex
/// mask, whose inside lets the background picture through.
inline constexpr COLORREF kMagentaKey = 0x02FF00FF;
inline constexpr COLORREF kRedKey = 0x020000FF;
inline constexpr COLORREF kBlackKey = RGB(0, 0, 0);

/// First and last command id of the items of the map's popup menus.
inline constexpr int kPopupFirstId = 40200;
inline constexpr int kPopupLastId = 40298;

/// Waits the pause between two frames of a map animation; ::Sleep unless a test set its own.
using KVWCFrameWait = void (*)(int milliseconds);
/// Sets the frame wait of every map window (null: ::Sleep again).
void SetMapFrameWait(KVWCFrameWait wait);

class KVWCMapWindow : public zkCWindow {
public:
    /// The window object, a child of @p parent; Create makes the window and its surfaces for the
    /// screen size (and throws the loaders' errors).
    explicit KVWCMapWindow(zkCWindow* parent);
    ~KVWCMapWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    // ---- Surfaces, sheets and the window (map_window.cpp, map_sheets.cpp) ------------------
    void BuildSurfaces(int screenWidth, int screenHeight);
    /// Rebuilds the terrain, building, road and mark sheets of the current hex size when
    /// @p force is 1 or @p night differs from the sheets loaded.
    void LoadSpriteSheets(int night, int force);
    void LoadEffectSheets();
    void LoadUnitSheets();
    void LoadInterceptSheets();
    /// Every sheet that depends on the hex size: coverage, troops, effects and the sprites.
    void ReloadSheets();
    /// The night sheets in a night turn (with StageNight on); with @p repaintAll the whole map
    /// is drawn again.
    void ApplyDayNight(int repaintAll);
    /// Posts the day/night change when the turn's flag differs from the sheets loaded.
    void PostDayNightCheck(int repaintAll);
    /// Clamps the origin, redraws the dirty hexes and presents.
    void Update();
    /// Posts the redraw; @p event (may be null) is set after it.
    void PostUpdate(zkCEvent* event);
    void Layout();
    void Resize(int width, int height);
    void ScreenMoved();
    void Lock() { EnterCriticalSection(&m_lock); }
    void Unlock() { LeaveCriticalSection(&m_lock); }
    zkCDirectDraw* GetSurfaces() const { return m_surfaces.get(); }
    bool IsGameShown() const { return m_gameShown != 0; }
    const RECT& GetClientRect() const { return m_clientRect; }
    /// Whether the sheets loaded are the night sheets.
    bool AreNightSheetsLoaded() const { return m_nightSheets != 0; }
    /// The view state: view rectangle, scroll origin and background picture (g_mapViewState).
    KVWCMapPictureLayer* GetViewState() const { return m_viewState.get(); }
    /// The hexes draw only overlays on the map's background picture: the picture switch of the
    /// map view is on and the map has a picture.
    bool IsPictureMode() const;
    /// Gives the view state the background picture of the map shown (none when it has none or
    /// it cannot be read).
    void TakeMapPicture();

    // ---- Hex geometry, scrolling and zoom (map_window.cpp) --------------------------------
    KVWCHexGeometry GetGeometry() const;
    int GetOriginColumn() const { return m_originColumn; }
    int GetOriginRow() const { return m_originRow; }
    /// Stores the scroll origin (the picture layer redraws the background picture).
    void SetOrigin(int column, int row);
    void HexToPixel(int column, int row, int& x, int& y) const;
    void PixelToHex(int x, int y, int& column, int& row) const;
    void GetVisibleHexCount(int& across, int& down) const;
    bool IsHexVisible(int column, int row) const;
    /// Centres the hex and redraws; @p locked 1 when the caller holds the map lock.
    void ScrollToHex(int column, int row, int locked);
    /// Clamps the origin and sets both scroll bars.
    void UpdateScrollBars();
    void ScrollByKey(int virtualKey);
    /// The scroll origin and the whole hexes visible across and down.
    void GetViewOrigin(int& column, int& row, int& across, int& down) const;
    /// Shows the map at hex size @p size (16, 32 or 48) keeping the top-left hex.
    void SetHexSize(int size);

    // ---- Redraw and layers (map_redraw.cpp) -------------------------------------------------
    void Redraw(int locked);
    void RedrawHexAt(int column, int row, int locked);
    /// Redraws one hex and presents; the game thread calls it after single changes.
    void RedrawHexNow(int column, int row);
    void DrawHex(int x, int y, int column, int row);
    void DrawPictureUnder(int x, int y, int column, int row);
    /// Blits @p source of @p surface to client (@p x, @p y), clipped to the client area.
    void BlitSheet(int x, int y, int surface, const RECT& source);
    /// Copies the client rectangle @p rect of the back buffer into @p surface at (@p x, @p y).
    void SaveBackground(int x, int y, int surface, const RECT& rect);
    /// Draws troop (@p owner, @p index) at client (@p x, @p y); @p onMap 0 for a troop off the map.
    void DrawTroopIcon(int x, int y, int owner, int index, int onMap);

    // ---- Animations and deploy marks (map_animations.cpp) -------------------------------------
    void BlinkHex(int column, int row);
    void BlinkTroop(int owner, int index);
    void AnimateDestruction(int column, int row, int value1, int value2);
    void AnimateHit(int column, int row, int withSound, int variant);
    /// Either hex may be absent (column 0xffff).
    void AnimateShot(int column1, int row1, int column2, int row2);
    void AnimateBlast(int column, int row);
    void AnimateStrengthChange(const KVWCLevelChange& change, zkCEvent* event);
    void ShowDeployArea(int kind);
    void HideDeployArea(int flag);
    bool IsDeployAreaShown() const { return m_deployShown != 0; }

    // ---- Present, background and hover panel (map_present.cpp) -----------------------------
    void Present(int locked);
    void DrawBackground();
    bool HasQuickInfo(int column, int row) const;
    void BuildHoverPanel(int column, int row);
    /// Builds the panel of (@p column, @p row), shows it and presents.
    void ShowHoverPanel(int column, int row);
    void HideHoverPanel();
    void RedrawPictureLayer();
    bool IsHoverPanelShown() const { return m_hoverShown != 0; }
    /// The troop and land panel last built (null when none).
    const zkCBitmap* GetTroopPanel() const { return m_troopPanel.get(); }

    // ---- Popup menus (map_popups.cpp) --------------------------------------------------------
    /// A popup of weapon slots @p slots (type 1 or 2 picks the header text); the items' values
    /// go to the game's popup value list. The caller tracks it and owns the menu.
    HMENU BuildWeaponPopup(const std::vector<int>& slots, int type);
    /// Opens @p menu at the cursor as a popup of @p kind.
    void TrackPopup(HMENU menu, KVWCPopupKind kind);
    void DrawWeaponItem(const DRAWITEMSTRUCT& item);
    void OnPopupChoice(int first, int second);

    // ---- Clicks (map_clicks.cpp) ------------------------------------------------------------
    void OnLeftClick(int x, int y);
    void OnDeployClick(int column, int row);
    void OnProductionClick(int column, int row);
    void OnActionClick(int column, int row);
    bool PickActorAtHex(int column, int row, int& code, int& index, int ownOnly);
    bool PickAttackTarget(int column, int row, int& code, int& value);
    void OnRightClickCancel();
    /// Ends whatever the person has selected, with its command window and marks: the person's
    /// action phase is ending, and a selection must not outlive it.
    void DropSelection();
    void OnMouseHover(int x, int y);
    /// Where the troop command window goes beside the hex, in client coordinates.
    void PlaceCommandWindow(int column, int row, int& x, int& y) const;
    /// Where a dialog goes beside the hex, in screen coordinates.
    void PlaceDialogAtHex(int column, int row, int& x, int& y) const;
    int GetCommandMode() const { return m_commandMode; }
    bool IsSelected() const { return m_selected != 0; }

    // ---- Orders (map_orders.cpp) --------------------------------------------------------------
    void RunTroopCommand(int code);
    void IssueOrder(int order, int a, int b);
    void IssueMoveOrder();
    void ConfirmAttack(int code, int value);
    void ConfirmShoot(int column, int row);
    void ConfirmDestroy(int column, int row);
    bool BeginBuildingShoot(int building);
    void IssueBuildingOrder(int code, int column, int row);
    void BeginShoot(int slot);
    void BeginDestroy(int slot);
    /// Sets @p mark on every hex of @p cells, then redraws and presents.
    void ShowMarks(const std::vector<KVWCHexPos>& cells, int mark);
    void BeginBridge();
    void BeginDrop();
    void ChooseSelfDestructSlot(int code, int value);
    void RunWeaponExchange(int code, int value);
    void PickAutoMoveTroops(int column, int row);
    KVWCTroopCommandWindow* GetCommandWindow() const { return m_commandWindow; }
    /// Deploy mode of the carry-over deployment, for troop @p index.
    void SetDeployMode(bool on, int index);

private:
    static LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam);
    int OnMapMessage(zkCMessage* msg);
    void OnScroll(int bar, int request, int thumb);
    void OnMouseMove(int x, int y, WPARAM buttons);
    void OnRightButtonDown(int x, int y);
    void EndDrag();
    /// Sets the view to (@p column, @p row), clamps, redraws and presents (the lock taken here
    /// unless @p locked).
    void MoveView(int column, int row, int locked);

    // Sheets (map_sheets.cpp).
    void LoadSheet(int id, const char* name, COLORREF key);
    void ComposeOwnerRows(int id, const char* file, int cellsAcross, int rowA, int rowB,
                          bool keyed);
    void ComposeMarkSheets(const char* file);
    void ComposeBorders(const char* file);
    void ComposeMines();
    void ComposeCoverage();
    void LoadIconSurfaces();

    // Layers (map_redraw.cpp).
    void DrawTerrainBase(int x, int y, int column, int row);
    void DrawFeature(int x, int y, int kind, int variant, bool fogged);
    void DrawMarks(int x, int y, int column, int row);
    void DrawBuildingMarks(int x, int y, int column, int row);
    void DrawMine(int x, int y, int column, int row);
    void DrawCoverage(int x, int y, int column, int row);
    void DrawTroops(int x, int y, int column, int row);
    void DrawEffects(int x, int y, int column, int row);
    void DrawHexLabels(HDC dc, int x, int y, int column, int row, int pass);
    void DrawLayerMark(int x, int y, int layer);
    void DrawLabelsOfRow(HDC dc, int row);
    bool IsFogged(int column, int row) const;

    // Animations (map_animations.cpp).
    /// The visibility rule: false when the hex is out of view and MovingFight is off, and
    /// without surfaces.
    bool BringIntoView(int column, int row);
    /// Marks the hex and redraws it, with the lock held.
    void RepaintHex(int column, int row);
    /// The pause between two frames of an animation (see SetMapFrameWait).
    void Sleep(int milliseconds) const;

    // Hover panel (map_present.cpp).
    void StartHoverTimer(int column, int row);

    // Orders (map_orders.cpp, map_clicks.cpp).
    /// Selects troop (@p code, @p index): mode 12, the route from its hex.
    void SelectActor(int code, int index);
    /// The choice of a popup of selection: a shooting building, an own troop, else the info
    /// panel.
    void SelectFromPopup(int code, int value);
    /// Runs the hex popup 130 pixels left of the cursor with the map's input held off; the
    /// chosen entry, @p chosen false when it was cancelled.
    int32_t RunHexPopup(int kind, const std::vector<int32_t>& first,
                        const std::vector<int32_t>& second, bool& chosen);
    /// Runs the hex popup on a fresh click list and hands a choice on as a popup of
    /// @p popupKind; false when it was cancelled.
    bool ChooseFromHexPopup(int kind, const std::vector<int32_t>& entries, KVWCPopupKind popupKind);
    /// The merge and the split at the clicked hex: their dialogs come with the order dialogs;
    /// until then the whole partner merges and half the members split off.
    /// Where the selected troop ends its move before a merge or split.
    POINT MoveDestination() const;
    void RunMergeDialog(int column, int row);
    void RunSplitDialog(int column, int row);
    void CloseCommandWindow();
    void ShowCommandWindow();
    /// Takes the target marks off the map (4, 1024, 2048, 4096).
    void ClearTargetMarks();
    /// Takes the drop hex back.
    void CancelDropHex();
    /// Whether the group's automatic-move route is being set up.
    bool IsAutoMoveSetup() const;
    /// Whether an area attack may strike the hex.
    bool IsAreaAttackHex(int column, int row) const;
    /// Marks the hexes open to an area attack within @p range of the destination.
    void MarkAreaAttackHexes(int range);
    /// The troops at the destination that can take the selected troop aboard.
    std::vector<int32_t> CollectCarriers() const;
    /// Whether troop (@p owner, @p index) carries a troop that a victory condition names.
    bool CarriesProtectedTroop(int owner, int index) const;
    void OpenCommandWindow(int column, int row, bool moves, bool followUp);
    void EndSelection();
    bool Moved() const;
    int Ask(const char* text, const char* caption, UINT type);
    /// The hex's client pixel, its screen pixel and the work area's width.
    void HexOnScreen(int column, int row, POINT& client, POINT& screen, int& areaWidth) const;

    CRITICAL_SECTION m_lock;                          ///< guards the back buffer and the sheets
    std::unique_ptr<zkCDirectDraw> m_surfaces;        ///< the DirectDraw manager
    std::unique_ptr<KVWCMapPictureLayer> m_viewState; ///< bound to m_surfaces
    RECT m_clientRect = {};                           ///< drawing clips to it
    int m_lastColumn = -1;                            ///< origin and hex size of the last redraw
    int m_lastRow = -1;
    int m_lastSize = -1;
    int m_originColumn = 0; ///< the scroll origin: the hex at the top left
    int m_originRow = 0;
    uint8_t m_nightSheets = 0; ///< the night sheets are loaded
    int m_loadedSize = 0;      ///< hex size of the loaded sheets
    // Right-button drag.
    int m_dragX = 0;
    int m_dragY = 0;
    int m_dragColumn = 0;
    int m_dragRow = 0;
    uint8_t m_dragging = 0;
    HCURSOR m_savedCursor = nullptr;
    // Popups.
    std::vector<HMENU> m_weaponPopups; ///< deleted when the menu loop ends
    KVWCPopupKind m_popupKind = KVWCPopupKind::None;
    zkCWindow* m_timerWindow = nullptr; ///< shown by timer 1
    uint8_t m_gameShown = 0;            ///< input is ignored while 0
    // Order state.
    uint8_t m_selected = 0; ///< a troop or shooting building is selected
    int32_t m_commandMode = MODE_NONE;
    int32_t m_destColumn = -1; ///< where the route ends and the command acts
    int32_t m_destRow = -1;
    uint8_t m_dropStep = 0;         ///< the drop hex is being chosen
    int32_t m_savedDestColumn = -1; ///< the destination kept during the drop
    int32_t m_savedDestRow = -1;
    int32_t m_shootArmament = 0; ///< of CMD_SHOOT
    int32_t m_shootSlot = -1;    ///< of CMD_SHOOT and CMD_DESTROY
    int32_t m_bridgeColumn = -1; ///< first hex of CMD_BRIDGE
    int32_t m_bridgeRow = -1;
    /// Target of a self-destruct slot menu as the order carries it: (index << 16) | owner.
    int32_t m_selfDestructTarget = 0;
    uint16_t m_confirmedBorders = 0;                   ///< bit c: camp c's border may be crossed
    KVWCTroopCommandWindow* m_commandWindow = nullptr; ///< the open troop command window
    uint8_t m_deployMode = 0;                          ///< the carry-over deployment places a troop
    int32_t m_deployIndex = -1;
    int32_t m_panelOwner = -1; ///< the troop the info panel shows
    int32_t m_panelIndex = 0;
    // Deploy marks.
    uint8_t m_deployShown = 0;
    int32_t m_deployKind = 1;
    int m_frameWidth = 0; ///< window size less client size
    int m_frameHeight = 0;
    UINT m_wheelMessage = 0;      ///< registered "MSWHEEL_ROLLMSG"
    uint8_t m_presentAllowed = 1; ///< 0 while the back buffer is being composed
    uint8_t m_skipPaint = 0;      ///< the next WM_PAINT need not present
    // Hover panel.
    int m_hoverColumn = -1;
    int m_hoverRow = -1;
    uint8_t m_hoverTimer = 0;
    std::unique_ptr<zkCBitmap> m_troopPanel; ///< troop and land panel
    std::unique_ptr<zkCBitmap> m_labelPanel; ///< label picture panel
    uint8_t m_hoverShown = 0;
    int m_panelX = 0;
    int m_panelY = 0;
    int m_labelOffset = 0;
    HHOOK m_keyboardHook = nullptr;
};

/// The map window while it exists, else null.
extern KVWCMapWindow* g_mapWindow;
/// The view state of the map window (its picture layer); null without a map window.
extern KVWCMapPictureLayer* g_mapViewState;
