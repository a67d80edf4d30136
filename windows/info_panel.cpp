/// @file
/// Info panel.
#include "windows/info_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/armament.h"
#include "data/camp_queries.h"
#include "data/data_path.h"
#include "data/master_names.h"
#include "data/rule_block.h"
#include "data/troop_queries.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "windows/rule_visibility.h"
#include "windows/weapon_panels.h"

namespace {

constexpr char kClassName[] = "KVWC_INFOPANELWINDOW_CNAME";

// Each group owns a run of consecutive ids, and a button's place in its group is its id minus the
// group's first. OnCommand and EnableButtons tell the groups apart by comparing against these
// first ids, so the runs must stay in ascending order without overlapping. Nothing here creates a
// button with id 1003.
constexpr int kModeFirst = 1000;
constexpr int kSearchFirst = 1004;
constexpr int kTroopLayerFirst = 1010;
constexpr int kInterceptFirst = 1016;
constexpr int kEcmFirst = 1019;
constexpr int kLastButton = 1021;

constexpr COLORREF kWhite = kPanelWhite;
constexpr COLORREF kRed = kPanelRed;
constexpr COLORREF kOrange = kPanelOrange;
constexpr COLORREF kCyan = kPanelCyan;
// A COLORREF holds blue, green and red from the higher to the lower bytes, with 2 in the top byte
// marking a palette-relative colour. kLightBlue is therefore red 0x96, green 0xC8 and blue 0xFF.
constexpr COLORREF kGrey = 0x2808080;
constexpr COLORREF kLightBlue = 0x2FFC896;
constexpr COLORREF kKey = 0x2FF00FF;

// DT_NOCLIP lets a text wider than its rectangle run on past the edge instead of being cut, and
// DT_NOPREFIX keeps an ampersand in a name from becoming an underline.
constexpr UINT kLeft = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kRight = DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kCentre = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

// The format must hold exactly one conversion that takes an int. A result of more than 31
// characters is cut, not written past the buffer.
std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A picture that cannot be loaded is reported and comes back as null, which the callers live with:
// Sheet draws nothing for a null sheet, and BuildPicture leaves out the background or the tiles
// below it.
std::unique_ptr<zkCBitmap> LoadPanelPicture(const char* file)
{
    std::string path;
    BuildDataPath(path, file, DATA_PATH_BMP);
    auto bitmap = std::make_unique<zkCBitmap>();
    try {
        bitmap->LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        return nullptr;
    }
    return bitmap;
}

/// The header of 32-bit pixels, top row first.
BITMAPINFO TopDownInfo(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one. With a positive
    // height the rows would run bottom up, and Strip::At and the pixel sums in BuildMiniMap would
    // read the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

/// The 32-bit pixels of @p bitmap, top row first.
std::vector<uint32_t> PixelsOf(const zkCBitmap* bitmap, int& width, int& height)
{
    // The sizes are zeroed before the early return, so that a missing bitmap gives an empty strip
    // of size 0 by 0, for which every At call yields 0.
    width = 0;
    height = 0;
    std::vector<uint32_t> pixels;
    if (bitmap == nullptr || bitmap->IsEmpty()) {
        return pixels;
    }
    bitmap->GetSize(width, height);
    pixels.resize(static_cast<size_t>(width) * height);
    BITMAPINFO info = TopDownInfo(width, height);
    HDC screen = GetDC(nullptr);
    // GDI converts whatever depth the bitmap has to 32 bits here. Rows of 32-bit pixels need no
    // padding, so width times height elements are enough and pixel (x, y) lies at y * width + x.
    GetDIBits(screen, bitmap->GetHandle(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

/// A strip read once for the mini map: its pixels and size.
struct Strip {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    uint32_t At(int x, int y) const
    {
        // A colour index beyond the strip gives 0, which is black, instead of reading outside the
        // vector.
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

Strip ReadStrip(int shared)
{
    Strip strip;
    strip.pixels = PixelsOf(g_game->GetSharedBitmap(shared), strip.width, strip.height);
    return strip;
}

KVWCMapWindow* MapWindow()
{
    KVWCMainWindow* main = g_mainWindow;
    return main != nullptr ? main->GetMapWindow() : nullptr;
}

} // namespace

KVWCInfoPanelWindow::KVWCInfoPanelWindow(zkCWindow* mainWindow)
    : zkCWindow(kClassName, mainWindow, 0)
{
    // The style has no WS_VISIBLE; ApplyVisibility shows the window. WS_CLIPCHILDREN keeps the
    // copying of the picture in OnMessage from painting over the buttons.
    m_style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    m_text = "";
    RECT client = {};
    if (mainWindow != nullptr && mainWindow->GetHandle() != nullptr) {
        GetClientRect(mainWindow->GetHandle(), &client);
    }
    m_x = 0;
    m_y = 0;
    m_width = m_panelWidth;
    // The rectangle stays zero when the main window has no handle yet, and the height is then 1
    // instead of 0.
    m_height = std::max<int>(client.bottom, 1);
}

// The DC's first bitmap is selected back before the DC goes. m_picture is a member and frees its
// bitmap only after this body has run, and GDI does not delete a bitmap that is still selected
// into a DC.
KVWCInfoPanelWindow::~KVWCInfoPanelWindow()
{
    if (m_pictureDC != nullptr) {
        SelectObject(m_pictureDC, m_pictureOld);
        DeleteDC(m_pictureDC);
    }
}

// The button sheet is loaded before the window exists, the buttons are made next, and the picture
// comes last because its height is that of the client area. Only a failure to create the window
// makes this return 0; missing pictures do not.
int KVWCInfoPanelWindow::Create()
{
    m_buttonSheet = LoadPanelPicture("panel_btn.bmp");
    if (!zkCWindow::Create()) {
        return 0;
    }
    CreateButtons();
    Place();
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    BuildPicture(client.bottom);
    return 1;
}

bool KVWCInfoPanelWindow::IsSimple() const
{
    return g_game != nullptr && g_game->IsSimpleMode();
}

// The three bands are strips of the picture over the panel's full width, each given by its top and
// height. They must not overlap, since restoring one would wipe its neighbour: the full layout has
// 196 to 260, 265 to 540 and 546 to 672, the simple one 172 to 240, 249 to 536 and 546 to 636.
KVWCInfoPanelWindow::Band KVWCInfoPanelWindow::StatusBand() const
{
    return IsSimple() ? Band{172, 68} : Band{196, 64};
}

KVWCInfoPanelWindow::Band KVWCInfoPanelWindow::TroopBand() const
{
    return IsSimple() ? Band{249, 287} : Band{265, 275};
}

KVWCInfoPanelWindow::Band KVWCInfoPanelWindow::HexBand() const
{
    return IsSimple() ? Band{546, 90} : Band{546, 126};
}

// ---- Placement --------------------------------------------------------------------------------

void KVWCInfoPanelWindow::Place()
{
    KVWCGame* game = g_game;
    HWND parent = GetParentHandle();
    if (game == nullptr || parent == nullptr) {
        return;
    }
    RECT client = {};
    GetClientRect(parent, &client);
    // The panel sits at the parent's left edge or flush with its right one. Only the position is
    // set here, since SWP_NOSIZE makes the call ignore the zero sizes, so the right-hand place has
    // to be worked out anew when the parent's width changes.
    const int x = game->settings.leftInfoPanel != 0 ? 0 : client.right - m_panelWidth;
    SetWindowPos(m_hwnd, nullptr, x, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KVWCInfoPanelWindow::ApplyVisibility()
{
    KVWCGame* game = g_game;
    ShowWindow(m_hwnd, game != nullptr && game->settings.fixedInfoPanel != 0 ? SW_SHOW : SW_HIDE);
}

// ---- The panel picture ------------------------------------------------------------------------

void KVWCInfoPanelWindow::BuildPicture(int clientHeight)
{
    // The new picture is composed completely in a DC of its own and then takes the place of the
    // old one: background at the top, tiles below it, and over both whatever the old picture
    // showed. It is as high as the larger of client area and background, so the background is
    // never cut in a low window.
    std::unique_ptr<zkCBitmap> background = LoadPanelPicture(IsSimple() ? "panel_bg_e.bmp"
                                                                        : "panel_bg.bmp");
    std::unique_ptr<zkCBitmap> under = LoadPanelPicture("panel_under.bmp");
    int backWidth = 0;
    int backHeight = 0;
    if (background != nullptr) {
        background->GetSize(backWidth, backHeight);
    }
    const int height = std::max(clientHeight, backHeight);
    if (height <= 0) {
        return;
    }
    HDC screen = GetDC(m_hwnd);
    auto picture = std::make_unique<zkCBitmap>();
    picture->CreateCompatible(screen, m_panelWidth, height);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(m_hwnd, screen);
    HGDIOBJ old = SelectObject(dc, picture->GetHandle());
    PatBlt(dc, 0, 0, m_panelWidth, height, BLACKNESS);
    zkCDC draw(dc);
    if (background != nullptr) {
        draw.DrawBitmap(0, 0, *background, RECT{0, 0, backWidth, backHeight});
    }
    if (under != nullptr) {
        int underWidth = 0;
        int underHeight = 0;
        under->GetSize(underWidth, underHeight);
        // Tiles begin where the background ends and go on to the bottom of the client area; with a
        // background 700 high, tiles of 32 and a client height of 768 they start at 700, 732 and
        // 764. Testing underHeight first prevents an endless loop on a tile of height 0. The
        // bitmap's edge cuts the last tile.
        for (int y = backHeight; underHeight > 0 && y < clientHeight; y += underHeight) {
            draw.DrawBitmap(0, y, *under, RECT{0, 0, underWidth, underHeight});
        }
    }
    if (m_pictureDC != nullptr) {
        // The readouts stay as they were drawn.
        BitBlt(dc, 0, 0, m_panelWidth, std::min(height, m_pictureHeight), m_pictureDC, 0, 0, SRCCOPY);
        // The old bitmap must leave its DC before m_picture is assigned below, because that
        // assignment destroys it.
        SelectObject(m_pictureDC, m_pictureOld);
        DeleteDC(m_pictureDC);
    }
    m_picture = std::move(picture);
    m_pictureDC = dc;
    m_pictureOld = old;
    m_pictureHeight = height;
    SetBkMode(m_pictureDC, TRANSPARENT);
    // This has to follow the assignments above, since the copies are taken from m_pictureDC and
    // tested against m_pictureHeight.
    TakeBandCopies();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Keeps a copy of each band's bare background, which RestoreBand puts back before a readout is
// drawn anew. Without it, new text would be drawn on top of the old, as text is drawn with a
// transparent background.
void KVWCInfoPanelWindow::TakeBandCopies()
{
    const std::pair<Band, std::unique_ptr<zkCBitmap>*> bands[] = {
        {StatusBand(), &m_statusCopy}, {TroopBand(), &m_troopCopy}, {HexBand(), &m_hexCopy}};
    for (const auto& [band, copy] : bands) {
        // A copy once taken is kept, because by the next call the picture may already hold
        // readouts in that band. A band that does not fit completely is left for a later call: a
        // picture 600 high in the full layout gives copies of the status and troop bands, but not
        // of the hex band, which ends at 672.
        if (*copy != nullptr || band.top + band.height > m_pictureHeight) {
            continue;
        }
        auto bitmap = std::make_unique<zkCBitmap>();
        bitmap->CreateCompatible(m_pictureDC, m_panelWidth, band.height);
        HDC dc = CreateCompatibleDC(m_pictureDC);
        HGDIOBJ old = SelectObject(dc, bitmap->GetHandle());
        BitBlt(dc, 0, 0, m_panelWidth, band.height, m_pictureDC, 0, band.top, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
        *copy = std::move(bitmap);
    }
}

void KVWCInfoPanelWindow::RestoreBand(const Band& band, const std::unique_ptr<zkCBitmap>& copy)
{
    // With no copy the band stays as it is, so readouts in a band that did not fit are not wiped.
    if (m_pictureDC != nullptr && copy != nullptr) {
        zkCDC(m_pictureDC).DrawBitmap(0, band.top, *copy, RECT{0, 0, m_panelWidth, band.height});
    }
}

void KVWCInfoPanelWindow::InvalidateBand(const Band& band)
{
    // The background need not be erased, as WM_PAINT covers the area with the picture anyway.
    RECT rect{0, band.top, m_panelWidth, band.top + band.height};
    InvalidateRect(m_hwnd, &rect, FALSE);
}

// Draws into the picture only, in whatever font is selected there; the window shows it once the
// caller has invalidated the area. The caller also makes sure that m_pictureDC is not null, which
// is not tested here.
void KVWCInfoPanelWindow::Text(const char* text, int left, int top, int right, int bottom,
                               UINT format, COLORREF colour)
{
    RECT rect{left, top, right, bottom};
    SetTextColor(m_pictureDC, colour);
    DrawTextA(m_pictureDC, text, -1, &rect, format);
}

// Copies a part of a sheet into the picture: x and y are the target, left and top the source
// corner. With keyed set, pixels of the colour kKey are left out, so that an icon can lie over
// what is already drawn.
void KVWCInfoPanelWindow::Sheet(int x, int y, const zkCBitmap* sheet, int left, int top,
                                int width, int height, bool keyed)
{
    if (sheet == nullptr || m_pictureDC == nullptr) {
        return;
    }
    zkCDC dc(m_pictureDC);
    const RECT source{left, top, left + width, top + height};
    if (keyed) {
        dc.DrawBitmapTransparent(x, y, *sheet, source, kKey);
    } else {
        dc.DrawBitmap(x, y, *sheet, source);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------

void KVWCInfoPanelWindow::CreateButtons()
{
    // Each starts disabled: a game enables them.
    auto disable = [](zkCWindow* button) { EnableWindow(button->GetHandle(), FALSE); };
    for (int cell = 0; cell < 3; ++cell) {
        disable(zkWindowNew<KVWCPanelBtn64x20Button>(this, cell, kModeFirst + cell, 144,
                                                      8 + 20 * cell));
    }
    // Each pass places two buttons side by side, intercept at x 144 and ECM at x 176, in rows at y
    // 76, 96 and 116. The intercept buttons take the even cells 0, 2 and 4, the ECM ones the odd
    // cells 1, 3 and 5.
    for (int i = 0; i < 3; ++i) {
        disable(zkWindowNew<KVWCPanelBtn32x20Button>(this, 2 * i, kInterceptFirst + i, 144,
                                                      76 + 20 * i));
        disable(zkWindowNew<KVWCPanelBtn32x20Button>(this, 2 * i + 1, kEcmFirst + i, 176,
                                                      76 + 20 * i));
    }
    const bool simple = IsSimple();
    for (int layer = 0; layer < 6; ++layer) {
        const int x = 30 + 30 * layer;
        // The simple layout has no search buttons, and the troop layer row moves up to their place
        // at y 144. Ids 1004 to 1009 then belong to no window, which the code that walks over the
        // ids has to allow for.
        if (!simple) {
            disable(zkWindowNew<KVWCPanelBtn30x20Button>(this, layer, kSearchFirst + layer, x,
                                                          144));
        }
        disable(zkWindowNew<KVWCPanelBtn30x20Button>(this, layer, kTroopLayerFirst + layer, x,
                                                      simple ? 144 : 168));
    }
}

// Bit i of the mask stands for the button firstId + i: mask 0x05 with a count of 3 from
// kInterceptFirst latches 1016 and 1018 and releases 1017. Only the look changes; neither the
// game's masks nor the enabled state are touched. Windows that are not owner-drawn buttons are
// passed over.
void KVWCInfoPanelWindow::SetGroupFromMask(int firstId, int count, unsigned mask)
{
    for (int i = 0; i < count; ++i) {
        HWND button = GetDlgItem(m_hwnd, firstId + i);
        if (auto* sprite = dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(button))) {
            sprite->SetLatched((mask & (1u << i)) != 0);
            InvalidateRect(button, nullptr, FALSE);
        }
    }
}

// Sets both what can be pressed and what looks pressed, from the rules and masks of the current
// game. g_game must not be null, even when gameOn is false.
void KVWCInfoPanelWindow::EnableButtons(bool gameOn)
{
    KVWCGame& game = *g_game;
    for (int id = kModeFirst; id <= kLastButton; ++id) {
        HWND button = GetDlgItem(m_hwnd, id);
        if (button == nullptr) {
            continue;
        }
        bool enable = gameOn;
        // The ECM buttons also need RULE_INTERCEPT, and the search buttons need both
        // reconnaissance rules. The remaining groups depend on the game alone. The ECM test comes
        // first because the search test bounds its group on both sides and does not reach these
        // ids.
        if (id >= kEcmFirst) {
            enable = gameOn && game.GetRuleOption(RULE_INTERCEPT) != 0;
        } else if (id >= kSearchFirst && id < kTroopLayerFirst) {
            enable = gameOn && game.GetRuleOption(RULE_RECON) != 0 &&
                     game.GetRuleOption(RULE_RECON_LAYERED) != 0;
        }
        EnableWindow(button, enable ? TRUE : FALSE);
    }
    if (!gameOn) {
        for (int id = kModeFirst; id <= kLastButton; ++id) {
            SetGroupFromMask(id, 1, 0);
        }
        return;
    }
    // The mini map's modes exclude each other, so the mask holds a single bit: mode 2 gives 0x04
    // and latches button 1002 only.
    SetGroupFromMask(kModeFirst, 3, 1u << m_miniMapMode);
    // The search buttons follow the game's own mask only when sight is kept by layer. Without
    // reconnaissance none is latched.
    if (game.GetRuleOption(RULE_RECON) == 0) {
        SetGroupFromMask(kSearchFirst, 6, 0);
    } else if (game.GetRuleOption(RULE_RECON_LAYERED) == 0) {
        SetGroupFromMask(kSearchFirst, 6, 0x3F); // one sight for all layers: all shown
    } else {
        SetGroupFromMask(kSearchFirst, 6, game.layerMasks[0]);
    }
    SetGroupFromMask(kTroopLayerFirst, 6, game.layerMasks[1]);
    SetGroupFromMask(kInterceptFirst, 3, game.displayMasks[0]);
    SetGroupFromMask(kEcmFirst, 3, game.displayMasks[1]);
}

int KVWCInfoPanelWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id < kModeFirst || id > kLastButton || g_game == nullptr) {
        return 0;
    }
    // The mini map's mode concerns this panel alone, so it is changed here; the other buttons send
    // a request to the parent. Choosing the current mode again does nothing, which saves
    // rebuilding the map.
    if (id < kModeFirst + 3) {
        const int mode = id - kModeFirst;
        if (mode != m_miniMapMode) {
            m_miniMapMode = mode;
            SetGroupFromMask(kModeFirst, 3, 1u << mode);
            BuildMiniMap();
            DrawFrame();
        }
        return 1;
    }
    // The button looks latched as soon as it is pressed, but the game's mask is not changed here.
    // The messages WMU_INFOPANEL_SEARCH_LAYERS, TROOP_LAYERS, INTERCEPT_OVERLAY and ECM_OVERLAY
    // later set the group again from the real mask, which also releases a button whose bit was
    // turned off.
    SetGroupFromMask(id, 1, 1);
    UINT request = 0;
    int place = 0;
    // The groups are tested from the highest first id down, so one comparison each is enough: id
    // 1017 is below kEcmFirst but not below kInterceptFirst, and gives the intercept request with
    // place 1.
    if (id >= kEcmFirst) {
        request = kToggleEcmRequest;
        place = id - kEcmFirst;
    } else if (id >= kInterceptFirst) {
        request = kToggleInterceptRequest;
        place = id - kInterceptFirst;
    } else if (id >= kTroopLayerFirst) {
        request = kToggleTroopLayerRequest;
        place = id - kTroopLayerFirst;
    } else {
        request = kToggleSearchLayerRequest;
        place = id - kSearchFirst;
    }
    // The request is posted, not sent, so the parent acts on it only after this handler has
    // returned.
    PostMessageA(GetParentHandle(), request, static_cast<WPARAM>(place), 0);
    return 1;
}

// ---- Game start and end -----------------------------------------------------------------------

void KVWCInfoPanelWindow::OnGameStarted()
{
    // The band copies show the previous background and would keep TakeBandCopies from taking new
    // ones, so they go first. BuildPicture then takes fresh copies while no readout has been drawn
    // yet; the mini map, the frame and the status band, which draw into the new picture, have to
    // come after it.
    m_statusCopy.reset();
    m_troopCopy.reset();
    m_hexCopy.reset();
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    m_pictureHeight = 0; // a fresh background: nothing of the old game stays
    if (m_pictureDC != nullptr) {
        SelectObject(m_pictureDC, m_pictureOld);
        // Only the DC goes here. The bitmap stays with m_picture until BuildPicture replaces it,
        // and with m_pictureDC null BuildPicture has nothing to carry over.
        DeleteDC(m_pictureDC);
        m_pictureDC = nullptr;
    }
    BuildPicture(client.bottom);
    BuildMiniMap();
    DrawFrame();
    EnableButtons(true);
    // The selection is forgotten, since its owner, index and position belong to the previous game
    // and later redraw messages would look them up in the new one.
    m_troopOwner = -1;
    m_hexColumn = -1;
    RestoreBand(TroopBand(), m_troopCopy);
    RestoreBand(HexBand(), m_hexCopy);
    DrawStatus();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void KVWCInfoPanelWindow::OnGameCleared()
{
    // The picture is thrown away and rebuilt as at a game's start, so that no readout is carried
    // over. Dropping both mini map bitmaps makes DrawFrame and BeginDrag do nothing until a new
    // map has been built.
    if (m_pictureDC != nullptr) {
        SelectObject(m_pictureDC, m_pictureOld);
        DeleteDC(m_pictureDC);
        m_pictureDC = nullptr;
    }
    m_pictureHeight = 0;
    m_statusCopy.reset();
    m_troopCopy.reset();
    m_hexCopy.reset();
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    BuildPicture(client.bottom);
    m_miniMap.reset();
    m_framedMiniMap.reset();
    m_troopOwner = -1;
    m_hexColumn = -1;
    EnableButtons(false);
}

// ---- Mini map ---------------------------------------------------------------------------------

void KVWCInfoPanelWindow::BuildMiniMap()
{
    // Works out the colour of every cell of the mini map in memory and writes the pixels to
    // m_miniMap in one call. The frame is not part of it; DrawFrame adds that to a copy. Needs
    // m_pictureDC, with which the bitmaps are made compatible.
    KVWCGame& game = *g_game;
    const int mapWidth = game.GetMapWidth();
    const int mapHeight = game.GetMapHeight();
    m_geometry = MiniMapGeometry(mapWidth, mapHeight);
    const KVWCMiniMapGeometry& g = m_geometry;
    // With no area to draw or no picture both bitmaps are dropped, so that a map of an earlier
    // size cannot be shown with the new geometry.
    if (g.width <= 0 || g.height <= 0 || m_pictureDC == nullptr) {
        m_miniMap.reset();
        m_framedMiniMap.reset();
        return;
    }
    const Strip terrainStrip = ReadStrip(g.scale == 2 ? SHARED_HQ2 : SHARED_HQ1);
    const Strip campStrip = ReadStrip(g.scale == 2 ? SHARED_HQC2 : SHARED_HQC1);
    const int viewing = game.GetProgress().displayedCamp;
    // Troops are looked for only in mode 2 and only for a viewing camp from 0 to 7, because what
    // is shown depends on what that camp can see.
    const bool troops = m_miniMapMode == 2 && viewing >= 0 && viewing < 8;

    std::vector<uint32_t> pixels(static_cast<size_t>(g.width) * g.height, 0);
    std::vector<KVWCMiniMapHex> hexes;
    std::vector<KVWCStackSlot> stack;
    for (int cellRow = 0; cellRow < g.height / g.scale; ++cellRow) {
        for (int cellColumn = 0; cellColumn < g.width / g.scale; ++cellColumn) {
            hexes.clear();
            // A cell stands for one hex at step 1 and otherwise for a block of two by two, where
            // bit 0 of k picks the column and bit 1 the row. At step 2, cell (3, 1) covers the
            // hexes (6, 2), (7, 2), (6, 3) and (7, 3).
            const int covered = g.step == 1 ? 1 : 4;
            for (int k = 0; k < covered; ++k) {
                const int column = cellColumn * g.step + (k & 1);
                const int row = cellRow * g.step + (k >> 1);
                // At the right or lower edge a block can reach past the map. Those hexes are left
                // out, so the list passed to MiniMapCellColour may hold fewer than four.
                if (!game.IsOnMap(column, row)) {
                    continue;
                }
                KVWCMiniMapHex hex;
                const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
                if (terrain != nullptr) {
                    hex.colourIndex = terrain->valueD;
                    hex.terrainClass = terrain->kind;
                }
                if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
                    hex.building = true;
                    // A building's owner counts from 1, with 0 for none, while camps count from 0:
                    // owner 3 becomes camp 2, and an unowned building becomes -1.
                    hex.buildingOwner = building->owner > 0 ? building->owner - 1 : -1;
                }
                if (troops) {
                    // The first troop in the stack's order that the viewing camp can see decides
                    // the hex. Unseen troops are passed over, so the map does not give them away.
                    stack.clear();
                    game.CollectStack(column, row, stack);
                    for (const KVWCStackSlot& slot : stack) {
                        if (game.CanCampSeeTroop(viewing, slot.owner, slot.index)) {
                            hex.visibleTroopCamp = slot.camp;
                            break;
                        }
                    }
                }
                hexes.push_back(hex);
            }
            const KVWCMiniMapColour colour = MiniMapCellColour(m_miniMapMode, g.scale, hexes);
            const Strip& strip = colour.campStrip ? campStrip : terrainStrip;
            // A cell fills a square of scale by scale pixels. At scale 2 and a width of 100, cell
            // (3, 1) fills the elements 206, 207, 306 and 307. The strip's column is multiplied by
            // the scale, but colour.row is already a pixel row.
            for (int dy = 0; dy < g.scale; ++dy) {
                for (int dx = 0; dx < g.scale; ++dx) {
                    pixels[static_cast<size_t>(cellRow * g.scale + dy) * g.width +
                           cellColumn * g.scale + dx] =
                        strip.At(colour.column * g.scale + dx, colour.row + dy);
                }
            }
        }
    }
    auto make = [&] {
        auto bitmap = std::make_unique<zkCBitmap>();
        bitmap->CreateCompatible(m_pictureDC, g.width, g.height);
        return bitmap;
    };
    // m_miniMap holds the map without the frame; m_framedMiniMap is the work bitmap in which
    // DrawFrame puts the two together.
    m_miniMap = make();
    m_framedMiniMap = make();
    BITMAPINFO info = TopDownInfo(g.width, g.height);
    SetDIBits(m_pictureDC, m_miniMap->GetHandle(), 0, g.height, pixels.data(), &info,
              DIB_RGB_COLORS);
}

// Starts each time from the map without a frame, so the previous frame disappears without having
// to be erased. The map and its frame are put together away from the picture and copied there in
// one go.
void KVWCInfoPanelWindow::DrawFrame()
{
    KVWCGame* game = g_game;
    if (game == nullptr || m_miniMap == nullptr || m_framedMiniMap == nullptr ||
        m_pictureDC == nullptr) {
        return;
    }
    const KVWCMiniMapGeometry& g = m_geometry;
    HDC dc = CreateCompatibleDC(m_pictureDC);
    HGDIOBJ old = SelectObject(dc, m_framedMiniMap->GetHandle());
    zkCDC framed(dc);
    framed.DrawBitmap(0, 0, *m_miniMap, RECT{0, 0, g.width, g.height});
    if (KVWCMapWindow* map = MapWindow()) {
        int column = 0;
        int row = 0;
        int across = 0;
        int down = 0;
        map->GetViewOrigin(column, row, across, down);
        // During a drag the frame follows the mouse, while the map window itself stays where it is
        // until EndDrag asks it to scroll.
        if (m_dragging != 0) {
            column = m_dragColumn;
            row = m_dragRow;
        }
        const KVWCMiniMapFrame frame = MiniMapFrame(g, game->GetMapWidth(), game->GetMapHeight(),
                                                    column, row, across, down);
        if (frame.shown) {
            framed.FrameRectangle(frame.left, frame.top, frame.right, frame.bottom, kWhite);
        }
    }
    BitBlt(m_pictureDC, g.left, g.top, g.width, g.height, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    RECT rect{g.left, g.top, g.left + g.width, g.top + g.height};
    InvalidateRect(m_hwnd, &rect, FALSE);
}

// Turns a point of the panel into the view origin that a drag to that point would give. Only the
// view's extent is taken from the map window, not its present origin; without a map window the
// extent is 0 by 0.
void KVWCInfoPanelWindow::PointToOrigin(int x, int y, int& column, int& row) const
{
    int originColumn = 0;
    int originRow = 0;
    int across = 0;
    int down = 0;
    if (KVWCMapWindow* map = MapWindow()) {
        map->GetViewOrigin(originColumn, originRow, across, down);
    }
    MiniMapPointToOrigin(m_geometry, g_game->GetMapWidth(), g_game->GetMapHeight(), across, down,
                         x, y, column, row);
}

void KVWCInfoPanelWindow::BeginDrag(int x, int y)
{
    const KVWCMiniMapGeometry& g = m_geometry;
    // The drag begins only on the mini map, whose right and lower edges no longer count: with left
    // 10 and width 100, x may be 10 to 109. Without a running game or a built map the press is
    // left to the caller, which sees m_dragging still 0.
    if (g_game == nullptr || !g_game->IsGameInProgress() || m_miniMap == nullptr ||
        x < g.left || y < g.top || x >= g.left + g.width || y >= g.top + g.height) {
        return;
    }
    // The capture keeps the mouse messages coming when the pointer leaves the panel, so the
    // release of the button is not missed.
    SetCapture(m_hwnd);
    m_dragging = 1;
    PointToOrigin(x, y, m_dragColumn, m_dragRow);
    DrawFrame();
}

void KVWCInfoPanelWindow::ContinueDrag(int x, int y)
{
    if (m_dragging == 0) {
        return;
    }
    PointToOrigin(x, y, m_dragColumn, m_dragRow);
    DrawFrame();
}

void KVWCInfoPanelWindow::EndDrag(int x, int y)
{
    if (m_dragging == 0) {
        return;
    }
    PointToOrigin(x, y, m_dragColumn, m_dragRow);
    // The flag must be cleared before the capture is released. ReleaseCapture sends
    // WM_CAPTURECHANGED at once, and its handler would otherwise take this for a drag broken off
    // and draw the frame back at the old origin.
    m_dragging = 0;
    ReleaseCapture();
    if (KVWCMapWindow* map = MapWindow()) {
        // The row travels in the high word and the column in the low one: row 12, column 34 gives
        // 0x000C0022. This holds only for values that are not negative and a column below 65536,
        // as a larger column would run into the row.
        PostMessageA(map->GetHandle(), WMU_MAP_SCROLL_TO,
                     (static_cast<WPARAM>(m_dragRow) << 16) | static_cast<WPARAM>(m_dragColumn),
                     0);
    }
}

// ---- Status band ------------------------------------------------------------------------------

void KVWCInfoPanelWindow::DrawStatus()
{
    // Draws the acting camp's turn, phase, funds and market rate and the row of camps, as far as
    // the viewing camp may see them. It begins with the bare band, so when no game is running the
    // band is simply left empty.
    const Band band = StatusBand();
    RestoreBand(band, m_statusCopy);
    KVWCGame* game = g_game;
    if (game == nullptr || m_pictureDC == nullptr) {
        return;
    }
    const KVWCGameProgress& progress = game->GetProgress();
    const int camp = progress.actingCamp;
    if (game->IsGameInProgress() && camp >= 0 && camp <= 8) {
        const bool simple = IsSimple();
        const int textShift = simple ? 26 : 0;
        const int pictureShift = simple ? 24 : 0;
        HGDIOBJ oldFont = SelectObject(m_pictureDC, game->GetFont(FONT_12));
        const KVWCMapInfo& map = game->GetMapInfo();
        char turn[32];
        std::snprintf(turn, sizeof turn, "%03d/%03d", progress.turn, map.turnLimit);
        Text(turn, 52, 206 - textShift, 94, 218 - textShift, kRight, kWhite);
        // A period of 1000 leaves the day or night picture out.
        if (map.GetDayNightPeriod() != 1000) {
            Sheet(98, 200 - pictureShift, m_buttonSheet.get(), game->IsNightTurn() ? 542 : 524, 32,
                  18, 18, false);
        }
        // The sheet has a column per camp and a row per phase: camp 3 in phase 2 is read from x
        // 120, y 86. Camp 8 has its column at x 500, apart from the others.
        if (progress.phase >= 1 && progress.phase <= 6) {
            Sheet(164, 204 - pictureShift, m_buttonSheet.get(), camp < 8 ? 40 * camp : 500,
                  58 + 14 * progress.phase, 40, 14, false);
        }
        const int viewing = progress.displayedCamp;
        if (viewing >= 0 && viewing < 8) {
            const int top = 226 - textShift;
            // Camp 8 gets dashes and must not reach the branch below, which looks up a camp's
            // record and asks whether the camp is human.
            if (camp == 8) {
                Text("--", 52, top, 112, top + 12, kRight, kWhite);
                if (!simple) {
                    Text("--", 168, top, 192, top + 12, kRight, kWhite);
                }
            } else {
                const KVWCCamp& record = game->GetCamp(camp);
                // Another camp's figures are shown only under RULE_CAMP_INFO_OPEN. The flag is
                // handed to both text functions, which choose what to write when it is false.
                const bool shown = game->GetRuleOption(RULE_CAMP_INFO_OPEN) != 0 || camp == viewing;
                const bool alarm = IsMoneyAlarm(game->settings.playMoneyAlarm != 0,
                                                game->IsHumanCampUnchecked(camp), record.funds,
                                                static_cast<unsigned>(game->settings.moneyAlarm));
                Text(FundsText(record.funds, shown).c_str(), 52, top, 112, top + 12, kRight,
                     alarm ? kRed : kWhite);
                if (!simple) {
                    Text(MarketRateText(record.marketLevel,
                                        game->GetRuleOption(RULE_MARKET_PRICE) != 0, shown)
                             .c_str(),
                         168, top, 192, top + 12, kRight, kWhite);
                }
            }
        }
        // Each camp has a fixed place 24 pixels wide, so a camp that is out of play leaves a gap
        // and the others do not move. The acting camp is taken from the sheet's row 60, the others
        // from row 48.
        for (int i = 0; i < 8; ++i) {
            const KVWCCamp& record = game->GetCamp(i);
            if (record.participation != 0 && record.inPlay == 1) {
                Sheet(12 + 24 * i, 244 - (simple ? 22 : 0), m_buttonSheet.get(), 24 * i,
                      i == camp ? 60 : 48, 24, 12, false);
            }
        }
        SelectObject(m_pictureDC, oldFont);
    }
    InvalidateBand(band);
    // While camp 8 or a camp not played by a human is acting, the troop and hex readouts are
    // emptied and their selection is forgotten, so later redraw messages bring nothing back.
    // Testing for 8 first keeps that value out of the unchecked lookup.
    if (game->IsGameInProgress() && (camp >= 8 || !game->IsHumanCampUnchecked(camp))) {
        ShowTroop(-1, 0);
        ShowHex(-1, 0);
    }
}

// ---- Troop readout ----------------------------------------------------------------------------

void KVWCInfoPanelWindow::ShowTroop(int owner, int index)
{
    // Restores the bare troop band and then draws the chosen troop over it; an owner of -1
    // therefore just clears the readout. Every early return lies before the font is selected, so
    // the DC is not left with the wrong one.
    KVWCGame* game = g_game;
    const Band band = TroopBand();
    RestoreBand(band, m_troopCopy);
    InvalidateBand(band);
    // The choice is remembered even if nothing can be drawn for it, because the redraw messages,
    // DrawMoveValue and OpenTroopDetail start from it. Each of them has to check it again, as the
    // troop may be gone by then.
    m_troopOwner = owner;
    m_troopIndex = index;
    if (game == nullptr || owner < 0 || m_pictureDC == nullptr || !IsValidOwnerCode(owner) ||
        index < 0 || index >= game->GetTroopCount(owner)) {
        return;
    }
    const KVWCTroop& troop = game->GetTroop(owner, index);
    const KVWCWeapon* weapon = game->GetWeapon(troop.weaponId);
    if (!troop.IsOnMap() || weapon == nullptr) {
        return;
    }
    const bool simple = IsSimple();
    // The simple layout uses the same coordinates moved up by 16 pixels. Places that do not differ
    // by exactly this much are given separately for each layout.
    const int u = simple ? -16 : 0;
    const int ix = simple ? 14 : 20; // icon column
    const int camp = OwnerCamp(owner);
    const zkCBitmap* sheet = m_buttonSheet.get();
    HGDIOBJ oldFont = SelectObject(m_pictureDC, game->GetFont(FONT_12));

    Text(troop.name, 12, 272 + u, 204, 284 + u, kLeft, troop.uniqueId > 0 ? kCyan : kWhite);
    const int domain = weapon->domain;
    if (domain >= 1 && domain <= 5) {
        Sheet(simple ? 12 : 18, 310 + u, sheet, 504 + 36 * domain, 76, 36, 36, true);
    } else {
        Sheet(simple ? 12 : 18, 310 + u, sheet, 540, 112, 36, 36, true);
    }
    {
        zkCDC dc(m_pictureDC);
        game->DrawUnitIcon(dc, ix, 312 + u, owner, troop.weaponId, 1);
    }
    if (camp >= 0 && camp <= 8) {
        Sheet(12, 306 + u, sheet, 468 + 20 * camp, 0, 20, 12, true);
    }
    const int members = troop.CountMembers();
    // Counts from 1 to 10 have a picture 10 pixels wide each: 1 is read from x 0 and 10 from x 90.
    // A count of 0 has none.
    if (members >= 1 && members <= 10) {
        Sheet(ix, 326 + u, game->GetSharedBitmap(SHARED_EXNUM), 10 * members - 10, 0, 10, 10, true);
    }
    Sheet(44, simple ? 318 : 333, sheet, 576 + 24 * std::min(domain, 5), 112, 24, 13, true);
    const int iconKind = weapon->GetIconKind(true);
    Sheet(12, 288 + u, game->GetSharedBitmap(SHARED_CATEGORY), 16 * iconKind,
          camp >= 8 ? 0 : 16 * (camp + 1), 16, 16, true);
    Text(WeaponKindName(weapon->kind), 32, 292 + u, 128, 304 + u, kLeft, kWhite);
    // A maximum of 0 in the troop's record stands for the usual ten members.
    const int maxMembers = troop.maxMembers == 0 ? 10 : troop.maxMembers;
    Text(Format("%2d", members).c_str(), 172, 292 + u, 184, 304 + u, kLeft,
         CurrentValueColour(members, maxMembers, kWhite));
    Text(Format("/%2d", maxMembers).c_str(), 184, 292 + u, 202, 304 + u, kLeft, kWhite);

    // The pack number is limited to the last pack, so that it cannot index past the weapon's
    // table.
    const int pack = std::min<int>(troop.pack, kWeaponPackCount - 1);
    const KVWCWeaponPack& packRecord = weapon->packs[pack];
    // A pack without fuel capacity is written in white, since there is no full value to compare
    // the current one with.
    Text(Format("%3d", troop.fuel).c_str(), 108, 312 + u, 126, 324 + u, kLeft,
         packRecord.fuel != 0 ? CurrentValueColour(troop.fuel, packRecord.fuel, kWhite) : kWhite);
    Text(Format("/%3d", packRecord.fuel).c_str(), 126, 312 + u, 150, 324 + u, kLeft, kWhite);
    if (!simple) {
        if (game->GetRuleOption(RULE_FATIGUE) != 0) {
            Text(Format("%2d", troop.fatigue).c_str(), 190, 312, 202, 324, kLeft,
                 troop.fatigue >= 50 ? kRed : kWhite);
        } else {
            Text("--", 190, 312, 202, 324, kLeft, kWhite);
        }
        Sheet(108, 329, sheet, 372, 16, 28, 15, true);
    }
    Text(Format("%2d", packRecord.grade).c_str(), 138, 332 + u, 150, 344 + u, kLeft, kWhite);
    if (!simple && game->GetRuleOption(RULE_FAST_MOVE) != 0 &&
        packRecord.fastMove > packRecord.grade) {
        Sheet(160, 329, sheet, 400, 16, 28, 15, true);
        Text(Format("%2d", packRecord.fastMove).c_str(), 190, 332, 202, 344, kLeft, kWhite);
    }
    const zkCBitmap* category = game->GetSharedBitmap(SHARED_CATEGORY);
    Sheet(12, 368 + u, category, 16 * iconKind, camp >= 8 ? 0 : 16 * (camp + 1), 16, 16, true);
    Text(Format("%2d", weapon->strength).c_str(), 29, 372 + u, 41, 384 + u, kLeft, kWhite);
    // The ten member places form two rows of five, 31 pixels apart across and 20 down: place 7 has
    // its icon at x 111 and, in the full layout, y 368. An empty place is skipped but not closed
    // up.
    for (int i = 0; i < 10; ++i) {
        if (troop.members[i] == 0) {
            continue;
        }
        const int x = 31 * (i % 5);
        const int y = u + 20 * (i / 5);
        Sheet(49 + x, 348 + y, category, 16 * iconKind, camp >= 8 ? 0 : 16 * (camp + 1), 16, 16,
              true);
        Text(Format("%2d", troop.members[i]).c_str(), 66 + x, 352 + y, 78 + x, 364 + y, kLeft,
             kWhite);
    }
    const int rank = std::max(0, std::min(troop.GetExperienceRank(), 5));
    Sheet(32, 388 + u, sheet, 544 - 16 * rank, 16, 16, 16, false);
    // The percentage is scaled to a bar of 64 pixels and limited to it: 30 percent gives 19. With
    // RULE_EXPERIENCE off the bar is empty.
    const int p = game->GetRuleOption(RULE_EXPERIENCE) != 0
                      ? std::max(0, std::min(64, ExperienceProgressPercent(troop.experience) * 64 / 100))
                      : 0;
    if (p > 0) {
        Sheet(50, 390 + u, sheet, 444, 42, p, 10, false);
    }
    if (p < 64) {
        // The rest of the bar is read from the sheet at the same offset p at which it is drawn, so
        // the filled and the empty part join without a break. The bars in ShowHex are made the
        // same way.
        Sheet(50 + p, 390 + u, sheet, 444 + p, 52, 64 - p, 10, false);
    }
    Sheet(154, 388 + u, sheet, troop.sightSuppression != 0 ? 420 : 372, 0, 48, 16, false);

    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        const KVWCArmament* armament = weapon->GetSlotArmament(slot);
        if (armament == nullptr) {
            continue;
        }
        const int y = (simple ? 432 : 440) + 16 * slot;
        // The maximum is that of the chosen pack, so a weapon the pack does not carry has 0 here
        // and its name turns grey.
        const int maximum = weapon->GetPackAmmo(pack, slot);
        Text(weapon->GetSlotName(slot), 12, y, 108, y + 12, kLeft, maximum > 0 ? kWhite : kGrey);
        const int flags = weapon->GetSlotArmamentFlags(slot);
        // Both bits together have to be tested before either alone, because the test for 0x08
        // would also be true for 0x18.
        const char* use = (flags & 0x18) == 0x18 ? "全" : (flags & 0x08) != 0 ? "攻"
                                                  : (flags & 0x10) != 0 ? "防" : "";
        Text(use, 116, y, 128, y + 12, kLeft, kWhite);
        if ((flags & 0x40) != 0) {
            Text("Ｅ", 128, y, 140, y + 12, kLeft, kWhite);
        }
        const int kind = weapon->GetSlotArmamentKind(slot);
        std::string range;
        // For kinds 2 and 3 the range is not the slot's own: it is the fuel in the first pack of
        // the weapon that the slot refers to, or 0 when there is no such weapon.
        if (kind == 2 || kind == 3) {
            const KVWCWeapon* missile = game->GetWeapon(weapon->GetSlotArmamentWord46(slot));
            range = Format("%2d", missile != nullptr ? missile->packs[0].fuel : 0);
        } else if (kind == 6 || kind == 11) {
            range = "--";
        } else {
            range = Format("%2d", weapon->GetSlotRange(slot));
        }
        Text(range.c_str(), 156, y, 168, y + 12, kLeft, kWhite);
        Text(Format("%2d", troop.ammo[slot]).c_str(), 188, y, 200, y + 12, kLeft,
             maximum > 0 ? CurrentValueColour(troop.ammo[slot], maximum, kWhite) : kWhite);
    }
    for (int k = 0; k < kWeaponPackCount; ++k) {
        if (weapon->HasPack(k)) {
            Sheet(16 + 48 * k, simple ? 516 : 520, sheet, 192 + 40 * k, k == troop.pack ? 56 : 40,
                  40, 16, false);
        }
    }
    SelectObject(m_pictureDC, oldFont);
}

// ---- Hex readout ------------------------------------------------------------------------------

void KVWCInfoPanelWindow::ShowHex(int column, int row)
{
    // Restores the bare hex band and draws the hex over it; a column of -1 just clears the
    // readout. The position is stored before it is checked, for the redraw messages and for
    // DrawMoveValue, which runs at the end and reads it.
    KVWCGame* game = g_game;
    const Band band = HexBand();
    RestoreBand(band, m_hexCopy);
    InvalidateBand(band);
    m_hexColumn = column;
    m_hexRow = row;
    if (game == nullptr || column < 0 || m_pictureDC == nullptr || !game->IsOnMap(column, row)) {
        return;
    }
    const bool simple = IsSimple();
    // The effective terrain is used, as in BuildMiniMap and DrawMoveValue, so that the three agree
    // about a hex.
    const KVWCTerrain* terrain = game->GetTerrain(game->GetEffectiveTerrain(column, row));
    if (terrain == nullptr) {
        return;
    }
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    const zkCBitmap* sheet = m_buttonSheet.get();
    HGDIOBJ oldFont = SelectObject(m_pictureDC, game->GetFont(FONT_12));

    const char* owner = building != nullptr && building->owner > 0
                            ? CampColourName(building->owner - 1)
                            : nullptr;
    Text(HexNameText(terrain->name, building != nullptr, owner,
                     game->GetTerrainCell(column, row).road != 0)
             .c_str(),
         40, 552, 136, 564, kCentre, kWhite);
    if (building != nullptr && IsBuildingIncomeShown()) {
        // A building that is not intact is shown with an income of 0, whatever its terrain record
        // says. The dashes below stand for no building or an income that the rules keep hidden.
        Text(Format("%4d", building->IsIntact() ? terrain->income : 0).c_str(), 176, 552, 200, 564,
             kLeft, kWhite);
    } else {
        Text(" --", 176, 552, 200, 564, kLeft, kWhite);
    }
    {
        zkCDC dc(m_pictureDC);
        game->DrawCellBuilding(dc, 12, 574, column, row);
    }
    std::string search = "-";
    if (IsSearchInfoShown()) {
        if (building != nullptr) {
            char text[64];
            if (IsLayeredSearchInfoShown()) {
                std::snprintf(text, sizeof text, "%d/%d/%d/%d/%d/%d", terrain->small[0],
                              terrain->small[1], terrain->small[2], terrain->small[3],
                              terrain->small[4], terrain->small[5]);
            } else {
                // Without layered reconnaissance a single figure is shown, the largest of the six:
                // 2, 0, 5, 3, 0, 1 gives 5.
                std::snprintf(text, sizeof text, "%d",
                              *std::max_element(terrain->small, terrain->small + 6));
            }
            search = text;
        } else if (IsLayeredSearchInfoShown()) {
            search = "-/-/-/-/-/-";
        }
    }
    Text(search.c_str(), 104, 572, 170, 584, kCentre, kWhite);

    if (!simple && (building != nullptr || terrain->kind == 7 || terrain->kind == 10)) {
        const bool reinforce = game->GetRuleOption(RULE_REINFORCE) != 0;
        if (game->GetRuleOption(RULE_BOMBING) != 0) {
            // The value is what is left, so 0 is the worst case; this holds for building->damage
            // as well, in spite of its name. Terrain of kind 7 or 10 without a building takes it
            // from its marker, and a missing marker counts as 0.
            int value = 0;
            if (building != nullptr) {
                value = building->damage;
            } else if (terrain->kind == 7) {
                const int marker = game->FindMarker10(column, row);
                value = marker >= 0 ? game->GetMarker10(marker).durability : 0;
            } else {
                const int marker = game->FindMarker12(column, row);
                value = marker >= 0 ? game->GetMarker12(marker).durability : 0;
            }
            const int maximum = reinforce ? terrain->valueB : terrain->valueA;
            // The colour compares with valueA even when reinforcing raises the maximum to valueB.
            // With 100 and 150 for these, 0 is red, 60 orange, 100 white and 120 light blue. The
            // zero test must come first, or 0 would turn out orange.
            COLORREF colour = kWhite;
            if (value == 0) {
                colour = kRed;
            } else if (value < terrain->valueA) {
                colour = kOrange;
            } else if (reinforce && value > terrain->valueA) {
                colour = kLightBlue;
            }
            Text(Format("%3d", value).c_str(), 76, 632, 94, 644, kCentre, colour);
            Text(Format("/%3d", maximum).c_str(), 94, 632, 118, 644, kCentre, kWhite);
            // Scaled to 64 pixels, rounded down: 60 of 150 gives 25. A maximum of 0 gives an empty
            // bar and avoids a division by zero.
            const int v = maximum > 0 ? std::max(0, std::min(64, value * 64 / maximum)) : 0;
            if (v > 0) {
                Sheet(124, 633, sheet, 444, 42, v, 10, false);
            }
            if (v < 64) {
                Sheet(124 + v, 633, sheet, 444 + v, 52, 64 - v, 10, false);
            }
        } else {
            Text("---/---", 76, 632, 118, 644, kCentre, kWhite);
            // Without RULE_BOMBING there is no figure to show, so the bar has only two states:
            // empty for a building that is not intact, full for everything else.
            const bool destroyed = building != nullptr && !building->IsIntact();
            Sheet(124, 633, sheet, 444, destroyed ? 52 : 42, 64, 10, false);
        }
        if (building != nullptr) {
            if (game->GetRuleOption(RULE_CAPTURE_DURABILITY) != 0) {
                char text[32];
                std::snprintf(text, sizeof text, "%3d/%3d", building->captureDurability,
                              terrain->valueC);
                Text(text, 76, 612, 118, 624, kCentre, kWhite);
                const int d = terrain->valueC > 0
                                  ? std::max(0, std::min(64, building->captureDurability * 64 /
                                                                 terrain->valueC))
                                  : 0;
                if (d > 0) {
                    Sheet(124, 613, sheet, 444, 32, d, 10, false);
                }
                if (d < 64) {
                    Sheet(124 + d, 613, sheet, 444 + d, 52, 64 - d, 10, false);
                }
            } else {
                Text("---/---", 76, 612, 118, 624, kCentre, kWhite);
                Sheet(124, 613, sheet, 444, 32, 64, 10, false);
            }
        }
    }
    char position[32];
    std::snprintf(position, sizeof position, "X:%03d，Y:%03d", column, row);
    Text(position, 56, simple ? 612 : 652, 128, simple ? 624 : 664, kLeft, kWhite);
    SelectObject(m_pictureDC, oldFont);
    // The restored band has wiped the move value too, so it is drawn again with the flag last
    // used. It selects its own font and therefore comes after the old one has been put back.
    DrawMoveValue(m_moveFlag);
}

// Shows the chosen troop's move type and the defence value that the shown hex gives it. With a
// flag other than 0 this is done only when the troop stands on that very hex; with 0 it is done
// for whichever hex is shown.
void KVWCInfoPanelWindow::DrawMoveValue(int flag)
{
    m_moveFlag = flag;
    KVWCGame* game = g_game;
    if (game == nullptr || m_pictureDC == nullptr || m_hexCopy == nullptr) {
        return;
    }
    const Band band = HexBand();
    // Rows 46-57 of the hex band's copy.
    zkCDC(m_pictureDC).DrawBitmap(104, 592, *m_hexCopy, RECT{104, 46, 200, 58});
    // Only this strip is restored, not the whole hex band, so the rest of the hex readout stays.
    // Picture row 592 is row 46 of the copy, as the band begins at 546 in both layouts.
    RECT rect{104, 592, 200, 604};
    InvalidateRect(m_hwnd, &rect, FALSE);
    (void)band;
    if (m_hexColumn < 0 || m_troopOwner < 0 || !game->IsOnMap(m_hexColumn, m_hexRow) ||
        !IsValidOwnerCode(m_troopOwner) || m_troopIndex < 0 ||
        m_troopIndex >= game->GetTroopCount(m_troopOwner)) {
        return;
    }
    const KVWCTroop& troop = game->GetTroop(m_troopOwner, m_troopIndex);
    const KVWCWeapon* weapon = game->GetWeapon(troop.weaponId);
    if (!troop.IsUsed() || weapon == nullptr ||
        (flag != 0 && (troop.column != m_hexColumn || troop.row != m_hexRow))) {
        return;
    }
    const KVWCTerrain* terrain = game->GetTerrain(game->GetEffectiveTerrain(m_hexColumn, m_hexRow));
    // The move type indexes the terrain's defence table below, so a value outside the table ends
    // the drawing here.
    if (terrain == nullptr || weapon->moveType >= MOVE_TYPE_COUNT) {
        return;
    }
    HGDIOBJ oldFont = SelectObject(m_pictureDC, game->GetFont(FONT_12));
    Text(MoveTypeName(weapon->moveType), 104, 592, 176, 604, kLeft, kWhite);
    Text(Format("%3d%%", terrain->defence[weapon->moveType]).c_str(), 176, 592, 200, 604, kLeft,
         kWhite);
    SelectObject(m_pictureDC, oldFont);
}

// ---- Troop detail -----------------------------------------------------------------------------

void KVWCInfoPanelWindow::OpenTroopDetail(int x, int y)
{
    // The square tested is the troop icon's, 32 pixels each way with both ends counted. Its corner
    // has to match the place where ShowTroop draws the icon: (20, 312), or (14, 296) in the simple
    // layout.
    KVWCGame* game = g_game;
    const bool simple = IsSimple();
    const int left = simple ? 14 : 20;
    const int top = simple ? 296 : 312;
    if (game == nullptr || !game->IsGameInProgress() || x < left || x > left + 31 || y < top ||
        y > top + 31 || m_troopOwner < 0 || m_troopOwner > 8 || m_troopIndex < 0 ||
        m_troopIndex >= game->GetTroopCount(m_troopOwner) ||
        !game->GetTroop(m_troopOwner, m_troopIndex).IsOnMap()) {
        return;
    }
    if (KVWCMainWindow* main = g_mainWindow) {
        main->ShowTroopDetail(m_troopOwner, m_troopIndex);
    }
}

// ---- Messages ---------------------------------------------------------------------------------

int KVWCInfoPanelWindow::OnMessage(zkCMessage* msg)
{
    // The first switch serves the window's own messages, some of which arrive before there is a
    // game. The second serves the panel's own messages, which use the game and are reached only
    // when there is one.
    KVWCGame* game = g_game;
    switch (msg->message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint are called even without a picture, because they mark the area as
        // painted; otherwise Windows would go on sending WM_PAINT.
        HDC dc = BeginPaint(m_hwnd, &paint);
        if (m_pictureDC != nullptr) {
            RECT client = {};
            GetClientRect(m_hwnd, &client);
            BitBlt(dc, 0, 0, client.right, client.bottom, m_pictureDC, 0, 0, SRCCOPY);
        }
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND: {
        if (m_pictureDC == nullptr) {
            return 0;
        }
        // Only the part due for painting is filled, or the whole client area when there is no such
        // part. Filling it from the picture instead of a brush avoids a flash of blank background,
        // and the result 1 tells Windows that the erasing is done.
        RECT update = {};
        if (GetUpdateRect(m_hwnd, &update, FALSE) == 0) {
            GetClientRect(m_hwnd, &update);
        }
        BitBlt(reinterpret_cast<HDC>(msg->wParam), update.left, update.top,
               update.right - update.left, update.bottom - update.top, m_pictureDC, update.left,
               update.top, SRCCOPY);
        msg->result = 1;
        return 1;
    }
    case WM_CTLCOLORBTN:
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    case WM_SIZE:
        // The high word is the new client height. BuildPicture keeps the readouts already drawn,
        // and a band that fits for the first time gets its copy there.
        BuildPicture(HIWORD(msg->lParam));
        if (game != nullptr && game->IsGameInProgress()) {
            DrawFrame();
        }
        return 0;
    case WM_LBUTTONDOWN: {
        // The coordinates are signed 16-bit values. During a drag the pointer can be left of or
        // above the panel, and without the cast -5 would arrive as 65531.
        const int x = static_cast<int16_t>(LOWORD(msg->lParam));
        const int y = static_cast<int16_t>(HIWORD(msg->lParam));
        BeginDrag(x, y);
        // BeginDrag sets the flag only for a press on the mini map, so any other press is tried on
        // the troop icon.
        if (m_dragging == 0) {
            OpenTroopDetail(x, y);
        }
        return 1;
    }
    case WM_MOUSEMOVE:
        ContinueDrag(static_cast<int16_t>(LOWORD(msg->lParam)),
                     static_cast<int16_t>(HIWORD(msg->lParam)));
        return 1;
    case WM_LBUTTONUP:
        EndDrag(static_cast<int16_t>(LOWORD(msg->lParam)),
                static_cast<int16_t>(HIWORD(msg->lParam)));
        return 1;
    case WM_CAPTURECHANGED:
        // Another window has taken the mouse, so the drag is broken off: no scroll is requested,
        // and the frame returns to the map window's real origin.
        if (m_dragging != 0 && reinterpret_cast<HWND>(msg->lParam) != m_hwnd) {
            m_dragging = 0;
            DrawFrame();
        }
        return 0;
    default:
        break;
    }
    if (game == nullptr) {
        return 0;
    }
    // The casts bring an owner or column of -1 back out of the unsigned wParam, which ShowTroop
    // and ShowHex take as the order to clear their readout.
    const int w = static_cast<int>(msg->wParam);
    const int l = static_cast<int>(msg->lParam);
    switch (msg->message) {
    // The full refresh rebuilds the mini map, while WMU_INFOPANEL_UPDATE only moves the frame,
    // which is much less work. Both end with UpdateWindow, so the result is on the screen before
    // the sender goes on, if the message was sent and not posted.
    case WMU_INFOPANEL_REFRESH:
        if (game->IsGameInProgress()) {
            BuildMiniMap();
            DrawFrame();
            ShowTroop(m_troopOwner, m_troopIndex);
            ShowHex(m_hexColumn, m_hexRow);
        }
        UpdateWindow(m_hwnd);
        return 1;
    case WMU_INFOPANEL_UPDATE:
        if (game->IsGameInProgress()) {
            DrawFrame();
        }
        UpdateWindow(m_hwnd);
        return 1;
    case WMU_INFOPANEL_GAME_STARTED:
        OnGameStarted();
        return 1;
    case WMU_INFOPANEL_SHOW_TROOP:
        ShowTroop(w, l);
        return 1;
    case WMU_INFOPANEL_REDRAW_TROOP:
        ShowTroop(m_troopOwner, m_troopIndex);
        return 1;
    case WMU_INFOPANEL_SHOW_HEX:
        ShowHex(w, l);
        return 1;
    case WMU_INFOPANEL_REDRAW_HEX:
        ShowHex(m_hexColumn, m_hexRow);
        return 1;
    case WMU_INFOPANEL_GAME_CLEARED:
        OnGameCleared();
        return 1;
    case WMU_INFOPANEL_SEARCH_LAYERS:
        // Under other rules the search buttons keep the fixed state that EnableButtons gave them,
        // and the game's mask must not replace it.
        if (game->GetRuleOption(RULE_RECON) != 0 && game->GetRuleOption(RULE_RECON_LAYERED) != 0) {
            SetGroupFromMask(kSearchFirst, 6, game->layerMasks[0]);
        }
        return 1;
    case WMU_INFOPANEL_TROOP_LAYERS:
        SetGroupFromMask(kTroopLayerFirst, 6, game->layerMasks[1]);
        return 1;
    case WMU_INFOPANEL_STATUS:
        DrawStatus();
        return 1;
    case WMU_INFOPANEL_INTERCEPT_OVERLAY:
        SetGroupFromMask(kInterceptFirst, 3, game->displayMasks[0]);
        return 1;
    case WMU_INFOPANEL_ECM_OVERLAY:
        SetGroupFromMask(kEcmFirst, 3, game->displayMasks[1]);
        return 1;
    case WMU_INFOPANEL_MOVE_VALUE:
        DrawMoveValue(w);
        return 1;
    case WMU_INFOPANEL_PLACE:
        Place();
        ApplyVisibility();
        return 1;
    default:
        return 0;
    }
}
