/// @file
/// The info panel: the 216-pixel strip beside the map with the mini map, the map's layer and
/// overlay switches, the status band and the readouts of one troop and one hex. It never
/// changes the game: its buttons ask the main window to toggle display masks, a drag on the
/// mini map asks the map window to scroll. Everything is drawn into one off-screen picture that
/// painting copies.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/bitmap.h"
#include "framework/window.h"
#include "windows/info_panel_layout.h"

/// The panel's messages (WM_USER + n as the main window posts them).
enum KVWCInfoPanelMessage : UINT {
    WMU_INFOPANEL_REFRESH = WM_USER + 105,        ///< data changed: mini map, then the frame
    WMU_INFOPANEL_UPDATE = WM_USER + 106,         ///< view, phase or size: the frame
    WMU_INFOPANEL_GAME_STARTED = WM_USER + 107,   ///< a game was set up
    WMU_INFOPANEL_SHOW_TROOP = WM_USER + 108,     ///< wParam owner code, lParam index; -1 clears
    WMU_INFOPANEL_REDRAW_TROOP = WM_USER + 109,   ///< the troop shown, again
    WMU_INFOPANEL_SHOW_HEX = WM_USER + 110,       ///< wParam column, lParam row; -1 clears
    WMU_INFOPANEL_REDRAW_HEX = WM_USER + 111,     ///< the hex shown, again
    WMU_INFOPANEL_GAME_CLEARED = WM_USER + 112,   ///< the game was cleared
    WMU_INFOPANEL_SEARCH_LAYERS = WM_USER + 113,  ///< buttons from the search-layer mask
    WMU_INFOPANEL_TROOP_LAYERS = WM_USER + 114,   ///< buttons from the troop-layer mask
    WMU_INFOPANEL_STATUS = WM_USER + 115,         ///< the status band
    WMU_INFOPANEL_INTERCEPT_OVERLAY = WM_USER + 116,
    WMU_INFOPANEL_ECM_OVERLAY = WM_USER + 117,
    WMU_INFOPANEL_MOVE_VALUE = WM_USER + 118,     ///< wParam flag: the move value line
    WMU_INFOPANEL_PLACE = WM_USER + 119,          ///< placement and visibility from the settings
};

/// The main window's requests the panel's buttons post (wParam the place in the group).
inline constexpr UINT kToggleSearchLayerRequest = WM_USER + 153;
inline constexpr UINT kToggleTroopLayerRequest = WM_USER + 154;
inline constexpr UINT kToggleInterceptRequest = WM_USER + 158;
inline constexpr UINT kToggleEcmRequest = WM_USER + 159;

class KVWCInfoPanelWindow : public zkCWindow {
public:
    /// The panel as a hidden child of @p mainWindow, 216 wide and as high as its client area.
    explicit KVWCInfoPanelWindow(zkCWindow* mainWindow);
    ~KVWCInfoPanelWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// x 0 with LeftInfoPanel, else at the right edge of the main window's client area.
    void Place();
    /// Shown with FixedInfoPanel, hidden otherwise.
    void ApplyVisibility();

    int GetMiniMapMode() const { return m_miniMapMode; }
    const KVWCMiniMapGeometry& GetMiniMapGeometry() const { return m_geometry; }
    int GetTroopOwner() const { return m_troopOwner; }
    int GetTroopIndex() const { return m_troopIndex; }
    int GetHexColumn() const { return m_hexColumn; }
    int GetHexRow() const { return m_hexRow; }
    bool IsDragging() const { return m_dragging != 0; }
    /// The off-screen picture of the whole panel; null before the first size.
    HDC GetPictureDC() const { return m_pictureDC; }

private:
    struct Band {
        int top, height;
    };
    Band StatusBand() const;
    Band TroopBand() const;
    Band HexBand() const;

    void BuildPicture(int height);
    void TakeBandCopies();
    void RestoreBand(const Band& band, const std::unique_ptr<zkCBitmap>& copy);
    void InvalidateBand(const Band& band);

    void OnGameStarted();
    void OnGameCleared();
    void CreateButtons();
    void EnableButtons(bool gameOn);
    void SetGroupFromMask(int firstId, int count, unsigned mask);

    void BuildMiniMap();
    void DrawFrame();
    void BeginDrag(int x, int y);
    void ContinueDrag(int x, int y);
    void EndDrag(int x, int y);
    void PointToOrigin(int x, int y, int& column, int& row) const;

    void DrawStatus();
    void ShowTroop(int owner, int index);
    void ShowHex(int column, int row);
    void DrawMoveValue(int flag);
    void OpenTroopDetail(int x, int y);

    // Drawing into the panel picture.
    void Text(const char* text, int left, int top, int right, int bottom, UINT format,
              COLORREF colour);
    void Sheet(int x, int y, const zkCBitmap* sheet, int left, int top, int width, int height,
               bool keyed);
    bool IsSimple() const;

    std::unique_ptr<zkCBitmap> m_picture;     ///< the whole panel
    HDC m_pictureDC = nullptr;                ///< holds m_picture selected
    HGDIOBJ m_pictureOld = nullptr;
    int m_pictureHeight = 0;
    std::unique_ptr<zkCBitmap> m_buttonSheet; ///< the panel's own "panel_btn.bmp"
    int m_panelWidth = 216;
    int m_miniMapMode = 0;
    KVWCMiniMapGeometry m_geometry;
    std::unique_ptr<zkCBitmap> m_miniMap;
    std::unique_ptr<zkCBitmap> m_framedMiniMap;
    std::unique_ptr<zkCBitmap> m_statusCopy;
    std::unique_ptr<zkCBitmap> m_troopCopy;
    std::unique_ptr<zkCBitmap> m_hexCopy;
    uint8_t m_dragging = 0;
    int m_dragColumn = 0;
    int m_dragRow = 0;
    int m_troopOwner = -1;
    int m_troopIndex = -1;
    int m_hexColumn = -1;
    int m_hexRow = -1;
    int m_moveFlag = 1;
};
