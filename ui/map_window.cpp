/// @file
/// Map window: the window, its messages, scrolling and zoom.
#include "ui/map_window.h"

#include <algorithm>

#include "data/data_path.h"
#include "framework/app.h"
#include "framework/bitmap.h"
#include "framework/direct_draw.h"
#include "framework/error.h"
#include "framework/thread.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/map_info.h"
#include "game/map_picture_layer.h"
#include "resources/resource.h"
#include "rules/command_codes.h"
#include "rules/phase_services.h"
#include "ui/main_window.h"
#include "ui/map_sheets.h"
#include "ui/run.h"
#include "ui/window_requests.h"
#include "windows/developer_mode.h"
#include "windows/info_panel.h"

// Runs the map child window: it owns the DirectDraw surfaces and the picture layer, and turns
// window messages and posted WMU_MAP requests into scrolling, zoom, clicks and animations. What is
// seen depends on the origin hex, the client rectangle and the hex size taken from the game's
// zoomLevel. Scrolling ends in MoveView, which stores the wanted origin, lets UpdateScrollBars
// clamp it, redraws with presenting held back and then presents once. Posted requests are carried
// out in OnMapMessage, which signals the game when many of them are done. Create has to build the
// surfaces first, and WMU_MAP_RESET has to set m_gameShown before scrolling, clicking or dragging
// has any effect.
KVWCMapWindow* g_mapWindow = nullptr;
// Borrowed pointer to the picture layer that the map window owns through m_viewState.
// BuildSurfaces replaces it along with the layer, so it must not be kept across a rebuild.
KVWCMapPictureLayer* g_mapViewState = nullptr;

namespace {

constexpr char kMapWindowClassName[] = "KVWC_MAPWINDOW_CNAME";
/// Timer 1 shows a window again; timer 2 is the hover delay.
constexpr UINT_PTR kShowWindowTimer = 1;
constexpr UINT_PTR kHoverTimer = 2;

// Width the map gives up to the info panel. A floating panel counts as 0, so the map then keeps
// the whole width of the parent.
int PanelWidth(const KVWCGame& game)
{
    return game.settings.fixedInfoPanel != 0 ? KVWCGame::GetInfoPanelWidth() : 0;
}

/// Column and row packed as column | row << 16.
int LowColumn(WPARAM packed)
{
    // The low 16 bits are the column: 0x0005000C gives column 12, and HighRow gives row 5. Both
    // halves come back as 0 to 65535, so a negative coordinate does not survive the packing.
    return static_cast<int>(packed & 0xFFFF);
}
int HighRow(WPARAM packed)
{
    // The mask after the shift drops the upper half of a 64-bit value. This matters for an LPARAM
    // cast to WPARAM, whose upper bits may be copies of the sign bit.
    return static_cast<int>((packed >> 16) & 0xFFFF);
}

} // namespace

// Prepares only the lock and the hover panel's bitmap; the window and its surfaces come later, in
// Create.
KVWCMapWindow::KVWCMapWindow(zkCWindow* parent) : zkCWindow(kMapWindowClassName, parent, 0)
{
    InitializeCriticalSection(&m_lock);
    try {
        std::string path;
        BuildDataPath(path, "quicktroop.bmp", DATA_PATH_BMP);
        auto panel = std::make_unique<zkCBitmap>();
        panel->LoadFile(path.c_str(), 0);
        // The member is set only after LoadFile has returned, so a failed load never leaves a
        // half-loaded bitmap in it.
        m_troopPanel = std::move(panel);
    } catch (zkCError* error) {
        delete error; // the hover panel is built again when it is shown
    }
}

// Takes down what others can reach before what the window owns. The layer was built on the surface
// manager and therefore goes before it, and the lock goes last.
KVWCMapWindow::~KVWCMapWindow()
{
    if (g_mapWindow == this) {
        g_mapWindow = nullptr;
    }
    if (KVWCGame* game = g_game) {
        // The source set in Create captures this window. It must be dropped here, or a later save
        // would call into a destroyed object.
        game->SetViewOriginSource({});
    }
    // Cleared only while it still points to this window's layer, so that the layer of another
    // window would stay published.
    if (g_mapViewState == m_viewState.get()) {
        g_mapViewState = nullptr;
    }
    m_viewState.reset();
    m_surfaces.reset();
    DeleteCriticalSection(&m_lock);
}

// Creates the window, then its surfaces, and only then publishes it in g_mapWindow, so code that
// finds the pointer also finds the surfaces built. Returns 0 if the window cannot be created,
// otherwise 1.
int KVWCMapWindow::Create()
{
    KVWCGame* game = g_game;
    m_style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
    m_windowClass.style = CS_OWNDC;
    // With no background brush Windows does not clear the window first, which would flicker under
    // the presented picture.
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    RECT parent = {};
    ::GetClientRect(GetParentHandle(), &parent);
    // The panel's width is used as x on whichever side the panel stands; Layout then moves the
    // window to its real place. With a parent 1024 wide and a panel of 200, the width is 824.
    m_x = game != nullptr ? PanelWidth(*game) : 0;
    m_y = 0;
    m_width = parent.right - m_x;
    m_height = parent.bottom;
    if (!zkCWindow::Create()) {
        return 0;
    }
    // On first creation there are no surfaces yet, so the Resize inside returns at once. What
    // counts here is the position and the scroll bar side, which must be settled before
    // BuildSurfaces measures the frame.
    Layout();
    m_wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // Built for the whole screen and not for the window, so Resize can enlarge the window without
    // building the surfaces again.
    BuildSurfaces(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
    g_mapWindow = this;
    UseProgramWindowRequests();
    if (game != nullptr) {
        // Every save asks where the view stands.
        game->SetViewOriginSource([this](int& column, int& row) {
            column = m_originColumn;
            row = m_originRow;
        });
    }
    // The hook is limited to this thread, so it needs no module handle. WM_DESTROY removes it.
    m_keyboardHook = SetWindowsHookExA(WH_KEYBOARD, &KeyboardHook, nullptr, GetCurrentThreadId());
    return 1;
}

// Replaces the surface manager and everything that hangs on it, under the lock. It can run again
// on a live window: the background picture is carried over and the day or night choice is kept.
void KVWCMapWindow::BuildSurfaces(int screenWidth, int screenHeight)
{
    KVWCGame* game = g_game;
    Lock();
    try {
        // A new manager after a display change: the picture stays with the map.
        std::vector<uint8_t> picture;
        if (m_viewState != nullptr) {
            // Must be exported before the layer is reset, since the layer holds the picture.
            picture = m_viewState->ExportPicture();
        }
        // The global is cleared before the layer dies, so it never points to a destroyed one. The
        // layer then goes before the manager it was built on.
        g_mapViewState = nullptr;
        m_viewState.reset();
        m_surfaces.reset();
        RECT window = {};
        RECT client = {};
        GetWindowRect(m_hwnd, &window);
        ::GetClientRect(m_hwnd, &client);
        // Everything outside the client area, scroll bars included. A window 824 wide with a
        // client of 807 gives 17, which Resize later subtracts from a new window size.
        m_frameWidth = (window.right - window.left) - client.right;
        m_frameHeight = (window.bottom - window.top) - client.bottom;
        m_clientRect = client;
        m_surfaces =
            std::make_unique<zkCDirectDraw>(this, 0, game != nullptr ? game->settings.hel : 0);
        // Ids run from 0 to MAP_SURFACE_LEVEL (836), hence 837 entries. An id added beyond the
        // last one needs this bound raised too.
        m_surfaces->SetIdTableSize(MAP_SURFACE_LEVEL + 1);
        m_surfaces->CreateScreen(this, screenWidth, screenHeight, -1, -1, 0);
        m_viewState = std::make_unique<KVWCMapPictureLayer>(m_surfaces.get());
        g_mapViewState = m_viewState.get();
        m_viewState->SetViewRect(m_clientRect);
        m_viewState->SetNightSheets(m_nightSheets != 0);
        if (!picture.empty()) {
            m_viewState->SetPicture(picture.data(), picture.size());
        }
        ScreenMoved();
        m_surfaces->SetOriginOffset(m_clientRect.right, m_clientRect.bottom);
        DrawBackground();
        LoadSheet(MAP_SURFACE_DIGITS, "exnum.bmp", kMagentaKey);
        LoadUnitSheets();
        LoadEffectSheets();
        LoadSheet(MAP_SURFACE_BOMB, "bomb.bmp", kMagentaKey);
        LoadSheet(MAP_SURFACE_LAYER_MARKS, "maplayer.bmp", kNoColour);
        LoadInterceptSheets();
        LoadSheet(MAP_SURFACE_PRODUCTION, "seisan.bmp", kMagentaKey);
        LoadSheet(MAP_SURFACE_BRIDGE_MASK, "bridgemask.bmp", kRedKey);
        LoadSheet(MAP_SURFACE_HEX_FRAME, "hexframe.bmp", kMagentaKey);
        LoadSheet(MAP_SURFACE_HEX_MASK, "hexmask.bmp", kBlackKey);
        m_surfaces->CreateSurface(MAP_SURFACE_BACKGROUND, screenWidth, screenHeight);
        m_surfaces->CreateKeyedSurface(MAP_SURFACE_COMPOSE, 48, 48, kMagentaKey);
        m_surfaces->CreateSurface(MAP_SURFACE_SAVE_HEX, 48, 48);
        m_surfaces->CreateSurface(MAP_SURFACE_SAVE_PAIR, 96, 56);
        m_surfaces->CreateSurface(MAP_SURFACE_SAVE_SEVEN, 336, 48);
    } catch (...) {
        // Unwinding does not release a critical section, so it is left by hand before the error
        // goes on to the caller.
        Unlock();
        throw;
    }
    // The remembered view belongs to the old surfaces; -1 marks that nothing is remembered.
    m_lastColumn = m_lastRow = m_lastSize = -1;
    Unlock();
}

// Applies the info panel settings to the window: the scroll bar side, the left edge and then the
// size.
void KVWCMapWindow::Layout()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    LONG_PTR exStyle = GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE);
    // The vertical scroll bar stands on the side away from the panel: on the right when the panel
    // is on the left, otherwise on the left.
    exStyle = game->settings.leftInfoPanel != 0 ? exStyle & ~WS_EX_LEFTSCROLLBAR
                                                : exStyle | WS_EX_LEFTSCROLLBAR;
    SetWindowLongPtrA(m_hwnd, GWL_EXSTYLE, exStyle);
    // Only a panel that is both fixed and on the left pushes the map to the right. A fixed panel
    // on the right is handled by the smaller width in Resize.
    const int x = game->settings.fixedInfoPanel != 0 && game->settings.leftInfoPanel != 0
                      ? KVWCGame::GetInfoPanelWidth()
                      : 0;
    RECT parent = {};
    ::GetClientRect(GetParentHandle(), &parent);
    // This call moves the window without sizing it. SWP_FRAMECHANGED is needed for the changed
    // scroll bar style to take effect.
    SetWindowPos(m_hwnd, nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    Resize(parent.right, parent.bottom);
}

// Takes the size of the parent's client area, not of the map; the panel's width is subtracted
// here.
void KVWCMapWindow::Resize(int width, int height)
{
    KVWCGame* game = g_game;
    if (m_surfaces == nullptr || game == nullptr) {
        return;
    }
    const int panel = PanelWidth(*game);
    SetWindowPos(m_hwnd, nullptr, 0, 0, width - panel, height, SWP_NOMOVE | SWP_NOZORDER);
    ScreenMoved();
    // Worked out from the frame measured in BuildSurfaces: parent width 1024, panel 200 and frame
    // 17 give 807. The lower bound of 0 keeps a very small window from getting a negative size.
    m_clientRect =
        RECT{0, 0, std::max(0, width - m_frameWidth - panel), std::max(0, height - m_frameHeight)};
    m_surfaces->SetOriginOffset(m_clientRect.right, m_clientRect.bottom);
    m_viewState->SetViewRect(m_clientRect);
    if (m_gameShown != 0) {
        RedrawPictureLayer();
        const int column = m_originColumn;
        const int row = m_originRow;
        UpdateScrollBars();
        // In a larger window the clamp can pull the origin back from the map's edge. Each hex then
        // stands at another pixel position, so the whole map has to be repainted.
        if (column != m_originColumn || row != m_originRow) {
            game->GetRepaintGrid().SetAll();
        }
        Redraw(0);
    }
    HideHoverPanel();
    Present(0);
}

// Tells the surface manager where the client area begins. In GDI mode that is (0, 0); otherwise it
// is the client corner in screen coordinates, which has to be set again when the window moves.
void KVWCMapWindow::ScreenMoved()
{
    if (m_surfaces == nullptr) {
        return;
    }
    POINT origin = {0, 0};
    if (!m_surfaces->IsGdiMode()) {
        ClientToScreen(m_hwnd, &origin);
    }
    m_surfaces->ScrollOrigin(origin.x, origin.y);
    Present(0);
}

void KVWCMapWindow::Update()
{
    UpdateScrollBars();
    // WM_PAINT and WM_ERASEBKGND look at this flag, so a paint that arrives during the redraw does
    // not show a half-drawn map.
    m_presentAllowed = 0;
    Redraw(0);
    m_presentAllowed = 1;
    Present(0);
}

// Asks for an Update from any thread. The event, which may be null, is set once the update is done
// and must live until then. The window's own thread must not wait on it, because the message would
// never be handled.
void KVWCMapWindow::PostUpdate(zkCEvent* event)
{
    PostMessageA(m_hwnd, WMU_MAP_UPDATE, reinterpret_cast<WPARAM>(event), 0);
}

// Loads the sheets for the current turn; night needs both the stageNight setting and a night turn.
// Only the value 1 repaints: WMU_MAP_RESET passes 0 because it redraws everything itself. Both
// calls in OnMapMessage hold the lock.
void KVWCMapWindow::ApplyDayNight(int repaintAll)
{
    KVWCGame* game = g_game;
    const int night = game->settings.stageNight != 0 && game->IsNightTurn() ? 1 : 0;
    LoadSpriteSheets(night, 0);
    if (repaintAll == 1) {
        game->GetRepaintGrid().SetAll();
        Update();
    }
}

void KVWCMapWindow::PostDayNightCheck(int repaintAll)
{
    KVWCGame* game = g_game;
    const int night = game->settings.stageNight != 0 && game->IsNightTurn() ? 1 : 0;
    // Compared with the sheets now loaded, so nothing is posted when the turn changes without a
    // change between day and night.
    if (night != m_nightSheets) {
        PostMessageA(m_hwnd, WMU_MAP_DAY_NIGHT, repaintAll, 0);
    }
}

// ---- Geometry and scrolling -------------------------------------------------------------------

KVWCHexGeometry KVWCMapWindow::GetGeometry() const
{
    // Follows the game's zoom field, not the loaded sheets. The two can differ until ReloadSheets
    // has run, which is why m_loadedSize is compared with this result.
    KVWCGame* game = g_game;
    return KVWCHexGeometry::ForZoom(game != nullptr ? game->zoomLevel : 1);
}

// Stores the origin as given, without a range check, and keeps the picture layer in step.
// UpdateScrollBars does the clamping, so callers run it afterwards.
void KVWCMapWindow::SetOrigin(int column, int row)
{
    m_originColumn = column;
    m_originRow = row;
    if (m_viewState != nullptr) {
        m_viewState->SetOrigin(column, row);
    }
}

bool KVWCMapWindow::IsPictureMode() const
{
    return g_game->mapView.background == 1 && m_viewState != nullptr &&
           m_viewState->GetPicture() != nullptr;
}

void KVWCMapWindow::TakeMapPicture()
{
    const KVWCMapInfo& info = g_game->GetMapInfo();
    // Released before the checks, so a map without a picture does not keep the one of the map
    // before it.
    m_viewState->ReleasePicture();
    if (info.pictureFlag != 1 || !info.HasPicture()) {
        return;
    }
    m_viewState->SetPicturePlacement(info.pictureX, info.pictureY, info.pictureMode != 0);
    try {
        m_viewState->SetPicture(info.GetPicture().data(), info.GetPicture().size());
    } catch (zkCError* error) {
        delete error; // a picture the system cannot read: the map is drawn from its sheets
        m_viewState->ReleasePicture();
    }
}

void KVWCMapWindow::HexToPixel(int column, int row, int& x, int& y) const
{
    ::HexToPixel(GetGeometry(), m_originColumn, m_originRow, column, row, x, y);
}

void KVWCMapWindow::PixelToHex(int x, int y, int& column, int& row) const
{
    ::PixelToHex(GetGeometry(), m_originColumn, m_originRow, x, y, column, row);
}

void KVWCMapWindow::GetVisibleHexCount(int& across, int& down) const
{
    ::GetVisibleHexCount(GetGeometry(), m_clientRect.right, m_clientRect.bottom, across, down);
}

bool KVWCMapWindow::IsHexVisible(int column, int row) const
{
    int across = 0;
    int down = 0;
    GetVisibleHexCount(across, down);
    // The far bounds are exclusive: with origin column 10 and 20 columns across, columns 10 to 29
    // count as visible.
    return column >= m_originColumn && column < m_originColumn + across && row >= m_originRow &&
           row < m_originRow + down;
}

void KVWCMapWindow::GetViewOrigin(int& column, int& row, int& across, int& down) const
{
    column = m_originColumn;
    row = m_originRow;
    GetVisibleHexCount(across, down);
}

// Clamps the origin to the map and the current view size, then sets both scroll bars to match.
// Besides updating the bars it can therefore move the view, as Resize expects.
void KVWCMapWindow::UpdateScrollBars()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    int across = 0;
    int down = 0;
    GetVisibleHexCount(across, down);
    const KVWCScrollAxis vertical = ClampScrollAxis(m_originRow, game->GetMapHeight(), down);
    const KVWCScrollAxis horizontal = ClampScrollAxis(m_originColumn, game->GetMapWidth(), across);
    SetOrigin(horizontal.origin, vertical.origin);
    for (const auto& [bar, axis] : {std::pair{SB_VERT, vertical}, std::pair{SB_HORZ, horizontal}}) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        // SIF_DISABLENOSCROLL keeps an unneeded bar in place but disabled. If the bar vanished,
        // the client area would grow and the frame size measured in BuildSurfaces would no longer
        // fit.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        info.nMin = axis.min;
        info.nMax = axis.max;
        info.nPage = static_cast<UINT>(axis.page);
        info.nPos = axis.position;
        SetScrollInfo(m_hwnd, bar, &info, TRUE);
        EnableScrollBar(m_hwnd, bar, axis.enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
}

// The common way to move the view. A value of 1 for locked means the caller already holds the
// lock; otherwise it is taken here. The given origin may lie off the map, and the one in force
// afterwards may differ from it.
void KVWCMapWindow::MoveView(int column, int row, int locked)
{
    if (locked != 1) {
        Lock();
    }
    SetOrigin(column, row);
    UpdateScrollBars();
    m_presentAllowed = 0;
    Redraw(1);
    m_presentAllowed = 1;
    Present(1);
    if (locked != 1) {
        Unlock();
    }
}

void KVWCMapWindow::ScrollToHex(int column, int row, int locked)
{
    HideHoverPanel();
    int across = 0;
    int down = 0;
    GetVisibleHexCount(across, down);
    // Puts the hex in the middle: column 30 with 20 columns across gives origin 20. Near the map's
    // edge the result can be negative or too large, which MoveView leaves to UpdateScrollBars.
    MoveView(column - across / 2, row - down / 2, locked);
}

void KVWCMapWindow::OnScroll(int bar, int request, int thumb)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_hwnd, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (request) {
    case SB_LINEUP:
        --position;
        break;
    case SB_LINEDOWN:
        ++position;
        break;
    case SB_PAGEUP:
        // Three quarters of a page, so part of the old view stays in sight: a page of 20 moves by
        // 15. The division rounds down, so a page of 1 gives 0 and the view stays.
        position -= page * 3 / 4;
        break;
    case SB_PAGEDOWN:
        position += page * 3 / 4;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = thumb;
        break;
    default:
        return;
    }
    position = ClampScrollPosition(position, info.nMin, info.nMax, page);
    // At the end of the range, or with an unmoved thumb, there is nothing to draw, and the hover
    // panel may stay.
    if (position == info.nPos) {
        return;
    }
    HideHoverPanel();
    if (bar == SB_HORZ) {
        MoveView(position, m_originRow, 0);
    } else {
        MoveView(m_originColumn, position, 0);
    }
}

void KVWCMapWindow::ScrollByKey(int virtualKey)
{
    KVWCGame* game = g_game;
    // The keys follow the same switches as the mouse: no scrolling before a game is shown or while
    // the game holds back map input or the hover panel.
    if (m_gameShown == 0 || game == nullptr || game->hoverPanelAllowed == 0 ||
        game->mapInputAllowed == 0) {
        return;
    }
    const bool horizontal = virtualKey == VK_LEFT || virtualKey == VK_RIGHT;
    const int step = virtualKey == VK_LEFT || virtualKey == VK_UP      ? -1
                     : virtualKey == VK_RIGHT || virtualKey == VK_DOWN ? 1
                                                                       : 0;
    if (step == 0) {
        return;
    }
    HideHoverPanel();
    // Held from reading the bar until the move is done, which is why MoveView is called with
    // locked set to 1 below.
    Lock();
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_hwnd, horizontal ? SB_HORZ : SB_VERT, &info);
    const int position =
        ClampScrollPosition(info.nPos + step, info.nMin, info.nMax, static_cast<int>(info.nPage));
    if (position != info.nPos && IsWindowEnabled(m_hwnd)) {
        if (horizontal) {
            MoveView(position, m_originRow, 1);
        } else {
            MoveView(m_originColumn, position, 1);
        }
    }
    Unlock();
}

void KVWCMapWindow::SetHexSize(int size)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    game->zoomLevel = ZoomOfHexSize(size);
    // The sheets decide, not the zoom field: whoever stores the zoom first still gets the
    // sheets, the layout and every hex of the new size.
    if (m_surfaces == nullptr || m_loadedSize == GetGeometry().d) {
        return;
    }
    HideHoverPanel();
    // Marked before the sheets change, since hexes drawn at the old size are of no use at the new
    // one.
    game->GetRepaintGrid().SetAll();
    Lock();
    ReloadSheets();
    Unlock();
    RedrawPictureLayer();
    Update();
}

// Loads again the sheets that depend on the hex size. Files that hold all sizes at once, such as
// the digits and the bomb, are loaded in BuildSurfaces alone. The callers hold the lock.
void KVWCMapWindow::ReloadSheets()
{
    LoadInterceptSheets();
    LoadUnitSheets();
    LoadEffectSheets();
}

// ---- Input --------------------------------------------------------------------------------------

void KVWCMapWindow::EndDrag()
{
    // Called on a left click, on each right-button release and on a move without the button. Only
    // a running drag owns the capture and a saved cursor, so other calls must change nothing.
    if (m_dragging == 0) {
        return;
    }
    m_dragging = 0;
    ReleaseCapture();
    g_app.SetCursor(m_savedCursor);
}

void KVWCMapWindow::OnMouseMove(int x, int y, WPARAM buttons)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    if (game->settings.fixedInfoPanel == 0) {
        // The floating panel comes out while the pointer is near its side.
        if (KVWCMainWindow* main = g_mainWindow) {
            const int t = GetGeometry().h;
            RECT client = {};
            ::GetClientRect(m_hwnd, &client);
            // Tests the strip of width t along the panel's edge. With a client 807 wide and t at
            // 32, a panel on the right comes out from x 775 on.
            const bool close = game->settings.leftInfoPanel != 0 ? x < t : x >= client.right - t;
            if (close) {
                main->ShowInfoPanel();
            } else {
                main->HideInfoPanel();
            }
        }
    }
    if (m_gameShown == 0) {
        return;
    }
    if (m_dragging == 0) {
        OnMouseHover(x, y);
        return;
    }
    // The release may have gone unseen, so the button state sent with the move also ends the drag.
    if ((buttons & MK_RBUTTON) == 0) {
        EndDrag();
        return;
    }
    // The drag is only paused here; it goes on from the same starting point once input is allowed
    // again.
    if (game->mapInputAllowed == 0) {
        return;
    }
    const KVWCHexGeometry g = GetGeometry();
    int across = 0;
    int down = 0;
    GetVisibleHexCount(across, down);
    // Counted from where the drag began, not from the last move, so rounding does not add up. With
    // start column 10, d at 32 and 70 pixels to the right, the column is 10 - 2 = 8. The inner max
    // keeps the upper bound from falling below 0 on a map smaller than the view, which std::clamp
    // requires.
    const int column = std::clamp(m_dragColumn - (x - m_dragX) / g.d, 0,
                                  std::max(0, game->GetMapWidth() - across));
    const int row =
        std::clamp(m_dragRow - (y - m_dragY) / g.p, 0, std::max(0, game->GetMapHeight() - down));
    if (column != m_originColumn || row != m_originRow) {
        MoveView(column, row, 0);
    }
}

// One button has several uses, tried in this order: close the deploy area, cancel a selection,
// open the developer popup, and last start a drag.
void KVWCMapWindow::OnRightButtonDown(int x, int y)
{
    KVWCGame* game = g_game;
    if (m_deployShown != 0) {
        HideDeployArea(0);
        return;
    }
    if (m_gameShown == 0 || game == nullptr || game->mapInputAllowed == 0) {
        return;
    }
    if (m_selected != 0) {
        OnRightClickCancel();
        return;
    }
    if (IsDeveloperMode() && (GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        OpenDeveloperPopup(*this, x, y);
        return;
    }
    // A hover delay still running would otherwise bring up the panel in the middle of the drag.
    KillTimer(m_hwnd, kHoverTimer);
    m_hoverTimer = 0;
    m_dragging = 1;
    m_dragX = x;
    m_dragY = y;
    m_dragColumn = m_originColumn;
    m_dragRow = m_originRow;
    m_savedCursor = g_app.GetCursor();
    g_app.SetCursor(LoadCursorA(g_app.GetInstance(), MAKEINTRESOURCEA(IDC_MAP_DRAG)));
    // With the capture, moves outside the window still arrive, and their coordinates can be
    // negative.
    SetCapture(m_hwnd);
}

LRESULT CALLBACK KVWCMapWindow::KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Bit 31 of lParam is set on release, so presses and auto-repeat pass and a held key keeps
    // scrolling. HC_ACTION leaves out messages that were only peeked at, which would otherwise
    // count twice.
    if (code == HC_ACTION && (lParam & 0x80000000) == 0 &&
        (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN)) {
        KVWCMainWindow* main = g_mainWindow;
        // Arrow keys scroll only while the main window is active, so those typed in another active
        // window do not move the map.
        if (g_mapWindow != nullptr && main != nullptr && GetActiveWindow() == main->GetHandle()) {
            // Posted rather than run here, so the hook returns quickly and the scroll happens in
            // normal message handling.
            PostMessageA(g_mapWindow->GetHandle(), WMU_MAP_ARROW_KEY, wParam, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int KVWCMapWindow::OnMessage(zkCMessage* msg)
{
    UINT message = msg->message;
    // RegisterWindowMessageA returns 0 on failure; the second test keeps message 0 from being
    // taken for the wheel.
    if (message == m_wheelMessage && m_wheelMessage != 0) {
        message = WM_MOUSEWHEEL;
    }
    switch (message) {
    case WM_DESTROY:
        if (m_keyboardHook != nullptr) {
            UnhookWindowsHookEx(m_keyboardHook);
            m_keyboardHook = nullptr;
        }
        KillTimer(m_hwnd, kHoverTimer);
        CloseCommandWindow();
        return 0;
    case WM_PAINT: {
        if (m_surfaces == nullptr) {
            return 0;
        }
        PAINTSTRUCT paint;
        BeginPaint(m_hwnd, &paint);
        // Checked after BeginPaint, which can itself send WM_ERASEBKGND. If that has already
        // presented, a second present is skipped. BeginPaint and EndPaint still have to run, or
        // Windows would keep sending WM_PAINT.
        if (m_skipPaint != 0) {
            m_skipPaint = 0;
        } else if (m_presentAllowed != 0) {
            Present(0);
        }
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND:
        if (m_surfaces != nullptr && m_presentAllowed != 0) {
            Present(0);
            m_skipPaint = 1;
            msg->result = 1;
            return 1;
        }
        return 0;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(msg->lParam);
        if (item->CtlType == ODT_MENU && !m_weaponPopups.empty()) {
            DrawWeaponItem(*item);
            msg->result = TRUE;
            return 1;
        }
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(msg->lParam);
        if (item->CtlType != ODT_MENU) {
            return 0;
        }
        item->itemHeight = 18;
        item->itemWidth = 238;
        msg->result = TRUE;
        return 1;
    }
    case WM_WINDOWPOSCHANGING:
        // The map stays below its sibling windows.
        reinterpret_cast<WINDOWPOS*>(msg->lParam)->hwndInsertAfter = HWND_BOTTOM;
        return 0;
    case WM_TIMER:
        if (msg->wParam == kShowWindowTimer) {
            // Windows timers repeat until they are killed; both timers here are meant to fire
            // once.
            KillTimer(m_hwnd, kShowWindowTimer);
            if (m_timerWindow != nullptr) {
                ShowWindow(m_timerWindow->GetHandle(), SW_SHOW);
            }
            return 1;
        }
        if (msg->wParam == kHoverTimer) {
            KillTimer(m_hwnd, kHoverTimer);
            m_hoverTimer = 0;
            KVWCGame* game = g_game;
            POINT cursor;
            GetCursorPos(&cursor);
            // Everything is tested again when the delay ends, since the turn, a menu or the
            // pointer may have changed meanwhile. WindowFromPoint also rules out a map covered by
            // another window at that spot.
            if (game != nullptr && game->IsGameInProgress() && game->IsUserTurn() &&
                game->hoverPanelAllowed != 0 && game->mapInputAllowed != 0 &&
                m_weaponPopups.empty() && HasQuickInfo(m_hoverColumn, m_hoverRow) &&
                WindowFromPoint(cursor) == m_hwnd) {
                ShowHoverPanel(m_hoverColumn, m_hoverRow);
            }
            return 1;
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (m_gameShown != 0) {
            OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(msg->wParam),
                     static_cast<int16_t>(HIWORD(msg->wParam)));
        }
        return 1;
    case WM_MOUSEWHEEL:
        if (m_gameShown != 0) {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_ALL;
            GetScrollInfo(m_hwnd, SB_VERT, &info);
            const int delta = static_cast<int16_t>(HIWORD(msg->wParam));
            // One notch is 120 and moves one row. Turning away from the user is positive and
            // lowers the position, so a delta of -240 goes two rows down.
            const int position = ClampScrollPosition(info.nPos - delta / 120, info.nMin, info.nMax,
                                                     static_cast<int>(info.nPage));
            if (position != info.nPos) {
                HideHoverPanel();
                MoveView(m_originColumn, position, 0);
            }
        }
        return 1;
    case WM_MOUSEMOVE:
        // The halves are read as signed, because a captured pointer left of or above the window
        // gives negative coordinates.
        OnMouseMove(static_cast<int16_t>(LOWORD(msg->lParam)),
                    static_cast<int16_t>(HIWORD(msg->lParam)), msg->wParam);
        return 1;
    case WM_LBUTTONDOWN:
        if (m_gameShown != 0) {
            EndDrag();
            OnLeftClick(static_cast<int16_t>(LOWORD(msg->lParam)),
                        static_cast<int16_t>(HIWORD(msg->lParam)));
        }
        return 1;
    case WM_RBUTTONDOWN:
        OnRightButtonDown(static_cast<int16_t>(LOWORD(msg->lParam)),
                          static_cast<int16_t>(HIWORD(msg->lParam)));
        return 1;
    case WM_RBUTTONUP:
        EndDrag();
        return 1;
    case WM_EXITMENULOOP:
        for (HMENU menu : m_weaponPopups) {
            DestroyMenu(menu);
        }
        // The empty list also serves as a flag: WM_DRAWITEM draws weapon items, and the hover
        // panel stays away, only while it has entries.
        m_weaponPopups.clear();
        Present(0);
        return 0;
    default:
        // The map's own messages are recognised by range, so a new one has to lie between
        // WMU_MAP_RESET and WMU_MAP_PRESENT to reach OnMapMessage.
        if (message >= WMU_MAP_RESET && message <= WMU_MAP_PRESENT) {
            OnMapMessage(msg);
            msg->result = 1;
            return 1;
        }
        return 0;
    }
}

int KVWCMapWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (RunDeveloperCommand(*this, id)) {
        return 1;
    }
    if (id < kPopupFirstId || id > kPopupLastId) {
        return 0;
    }
    int first = 0;
    int second = 0;
    // The distance from kPopupFirstId is the index into the game's click list, so the third id
    // asks for entry 2. If there is no such entry, the command still counts as handled.
    if (g_game->GetClickListEntry(id - kPopupFirstId, first, second)) {
        OnPopupChoice(first, second);
    }
    return 1;
}

// Carries out one posted request. Where SignalMapEventDone is called, it comes after the work, so
// whoever waits for it goes on only when the animation or redraw has finished.
int KVWCMapWindow::OnMapMessage(zkCMessage* msg)
{
    KVWCGame* game = g_game;
    const WPARAM w = msg->wParam;
    const LPARAM l = msg->lParam;
    switch (msg->message) {
    case WMU_MAP_RESET:
        if (m_surfaces == nullptr) {
            break;
        }
        m_dragging = 0;
        m_timerWindow = nullptr;
        m_selected = 0;
        m_commandMode = MODE_NONE;
        Lock();
        if (m_loadedSize != GetGeometry().d) {
            ReloadSheets(); // a game read from a file brings its own zoom
        } else {
            LoadUnitSheets();
        }
        ApplyDayNight(0);
        TakeMapPicture();
        // The stored view may not fit this window or map; UpdateScrollBars below clamps it before
        // anything is drawn.
        SetOrigin(game->viewColumn, game->viewRow);
        m_lastColumn = m_lastRow = m_lastSize = -1;
        UpdateScrollBars();
        RedrawPictureLayer();
        game->GetRepaintGrid().SetAll();
        Redraw(1);
        Present(1);
        Unlock();
        // Set only after the first full redraw, so scrolling and clicks never meet a half-prepared
        // map. The reset is signalled last for the same reason.
        m_gameShown = 1;
        if (KVWCMainWindow* main = g_mainWindow) {
            main->PostInfoPanel(WMU_INFOPANEL_GAME_STARTED);
        }
        game->SignalMapReset();
        break;
    case WMU_MAP_UPDATE:
        Update();
        if (auto* event = reinterpret_cast<zkCEvent*>(w)) {
            event->Set();
        }
        break;
    case WMU_MAP_TROOP_COMMAND:
        RunTroopCommand(static_cast<int>(w));
        break;
    case WMU_MAP_BLINK_HEX:
        BlinkHex(LowColumn(w), HighRow(w));
        game->SignalMapEventDone();
        break;
    case WMU_MAP_SCROLL_TO:
        HideHoverPanel();
        MoveView(LowColumn(w), HighRow(w), 0);
        break;
    case WMU_MAP_BLINK_TROOP:
        BlinkTroop(static_cast<int>(w), static_cast<int>(l));
        break;
    case WMU_MAP_DESTROY_ANIM:
        AnimateDestruction(LowColumn(w), HighRow(w), static_cast<int16_t>(l & 0xFFFF),
                           static_cast<int16_t>((l >> 16) & 0xFFFF));
        game->SignalMapEventDone();
        break;
    case WMU_MAP_HIT_ANIM:
        // Each half of l is a flag here, and a value other than 0 is passed on as 1.
        AnimateHit(LowColumn(w), HighRow(w), (l & 0xFFFF) != 0 ? 1 : 0,
                   ((l >> 16) & 0xFFFF) != 0 ? 1 : 0);
        game->SignalMapEventDone();
        break;
    case WMU_MAP_SHOT_ANIM:
        AnimateShot(LowColumn(w), HighRow(w), LowColumn(static_cast<WPARAM>(l)),
                    HighRow(static_cast<WPARAM>(l)));
        game->SignalMapEventDone();
        break;
    case WMU_MAP_BLAST_ANIM:
        AnimateBlast(LowColumn(w), HighRow(w));
        game->SignalMapEventDone();
        break;
    case WMU_MAP_SHOW_LEVEL_CHANGE:
        if (const auto* change = reinterpret_cast<const KVWCLevelChange*>(w)) {
            AnimateStrengthChange(*change, reinterpret_cast<zkCEvent*>(l));
        } else if (auto* event = reinterpret_cast<zkCEvent*>(l)) {
            SetEvent(event->GetHandle());
        }
        break;
    case WMU_MAP_REDRAW_HEX:
        RedrawHexNow(static_cast<int>(w), static_cast<int>(l));
        game->SignalMapEventDone();
        break;
    case WMU_MAP_HIDE_GAME:
        if (m_timerWindow != nullptr) {
            KillTimer(m_hwnd, kShowWindowTimer);
            m_timerWindow = nullptr;
        }
        CloseCommandWindow();
        DrawBackground();
        UpdateScrollBars();
        HideHoverPanel();
        Present(0);
        // From here on scrolling, clicks and dragging are ignored until the next WMU_MAP_RESET.
        m_gameShown = 0;
        break;
    case WMU_MAP_REFRESH_COMMAND:
        if (game->IsGameInProgress()) {
            IssueMoveOrder();
        }
        break;
    case WMU_MAP_SCROLL_TO_HEX:
        Lock();
        // The lock is already held, hence the 1.
        ScrollToHex(static_cast<int>(w), static_cast<int>(l), 1);
        Unlock();
        game->SignalMapEventDone();
        break;
    case WMU_MAP_DAY_NIGHT:
        Lock();
        ApplyDayNight(static_cast<int>(w));
        Unlock();
        break;
    case WMU_MAP_PICK_TROOP:
        m_commandMode = MODE_ROUTE;
        m_selected = 0;
        break;
    case WMU_MAP_END_PICK:
        // The group's standing orders: follow the troop on the hex, or go the planned route.
        game->StoreGroupOrders(w != 0, LowColumn(static_cast<WPARAM>(l)),
                               HighRow(static_cast<WPARAM>(l)));
        game->FinishCommand(CMD_NONE);
        ClearTargetMarks();
        if (KVWCMainWindow* main = g_mainWindow) {
            main->PostSelectionChanged(false);
        }
        [[fallthrough]];
    case WMU_MAP_CANCEL_PICK:
        m_selected = 0;
        m_commandMode = MODE_NONE;
        game->mapSelection = 0;
        Update();
        break;
    case WMU_MAP_SHOW_DEPLOY:
        // Carry-over record w is placed by the next click on a marked hex.
        SetDeployMode(true, static_cast<int>(w));
        ShowDeployArea(static_cast<int>(w));
        break;
    case WMU_MAP_RELOAD_EFFECTS:
        Lock();
        LoadInterceptSheets();
        LoadEffectSheets();
        Unlock();
        break;
    case WMU_MAP_RELOAD_UNITS:
        Lock();
        LoadUnitSheets();
        Unlock();
        break;
    case WMU_MAP_RELOAD_SHEETS:
        // The request may arrive before the surfaces exist, and then there is nothing to load
        // into.
        if (m_surfaces != nullptr) {
            Lock();
            ReloadSheets();
            Unlock();
        }
        break;
    case WMU_MAP_LAYOUT:
        Layout();
        break;
    case WMU_MAP_ARROW_KEY:
        ScrollByKey(static_cast<int>(w));
        break;
    case WMU_MAP_PRESENT:
        Present(0);
        break;
    default:
        break;
    }
    return 1;
}
