/// @file
/// Start screen.
#include "ui/start_screen.h"

#include <algorithm>

#include "campaign/country_select_dialog.h"
#include "campaign/roster_dialogs.h"
#include "campaign/screen_bitmaps.h"
#include "data/data_path.h"
#include "data/scenario_catalogue.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "ui/main_window.h"
#include "ui/tutorial_dialog.h"

namespace {

constexpr char kClassName[] = "KVWC_MAINMENUWINDOW_CNAME";
constexpr UINT kStartScenarioMap = WM_USER + 203;
constexpr UINT kResumeScenarioMap = WM_USER + 204;

/// Areas of the board.
constexpr RECT kThumbnailArea = {8, 8, 952, 368};
constexpr RECT kHeadquartersArea = {8, 376, 264, 632};
constexpr RECT kNameArea = {280, 382, 760, 580};
constexpr RECT kTextArea = {280, 415, 940, 624};
constexpr int kButtonRow = 640;
// A mark's row in the sheet is its entry number times this height: entry 3 starts at y = 66.
constexpr int kMarkRowHeight = 22;
// Equals 24 * 22, so the rows of entry numbers 0 to 23 lie above it.
constexpr int kTutorialMarkRow = 528;
constexpr int kMaxDescriptionLines = 8;
// Counted in bytes, so a line holds 66 single-byte or 33 double-byte characters.
constexpr int kMaxLineBytes = 66;
// The eighth line starts at 415 + 7 * 27 = 604, which leaves 20 pixels to the bottom of kTextArea
// at 624.
constexpr int kLineStep = 27;

/// A memory DC with @p bitmap selected, given back when it goes.
class BitmapDC {
public:
    explicit BitmapDC(const zkCBitmap& bitmap) : m_dc(CreateCompatibleDC(nullptr))
    {
        // The bitmap that the new DC came with is kept, so that the destructor can put it back.
        m_old = SelectObject(m_dc, bitmap.GetHandle());
    }
    ~BitmapDC()
    {
        // Deselecting comes before DeleteDC and frees the bitmap to be deleted or selected
        // elsewhere. The bitmap must outlive this object, which does not own it.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    // A copy would delete the same DC a second time.
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Turns board coordinates into window coordinates. With the origin at (32, 44), kNameArea {280,
// 382, 760, 580} becomes {312, 426, 792, 624}.
RECT Offset(const RECT& rect, POINT by)
{
    return RECT{rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

// These are the lead-byte ranges of Shift-JIS; 0xA1 to 0xDF between them are single-byte katakana.
// The parameter is unsigned because a plain char may be negative for such bytes and would fail
// every comparison.
bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

/// Loads @p file of the picture folder into @p bitmap; false (the bitmap empty) when it cannot.
bool LoadPicture(zkCBitmap& bitmap, const char* file)
{
    std::string path;
    BuildDataPath(path, file, DATA_PATH_BMP);
    // Errors are thrown as pointers to heap objects, so whoever catches one has to delete it.
    try {
        bitmap.LoadFile(path.c_str(), 0);
        return true;
    } catch (zkCError* error) {
        delete error; // the area keeps its background
        bitmap.DeleteBitmap();
        return false;
    }
}

} // namespace

std::vector<std::string> LayOutDescription(const std::string& text)
{
    // Starts with one empty line to append to. A ninth line is the sign that the text is too long:
    // it ends the loop and is cut off afterwards.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size() && lines.size() <= kMaxDescriptionLines;) {
        // The loop steps over whole characters, so a double-byte character whose second byte is
        // 0x5C is not mistaken for a backslash here.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines.emplace_back();
            i += 2;
            continue;
        }
        // A lead byte that ends the text has no partner and counts as a single byte, which keeps
        // the append within the string.
        const size_t length =
            IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        // With 65 bytes in the line, a double-byte character would make 67, so it moves whole to
        // the next line and the line stays at 65.
        if (lines.back().size() + length > kMaxLineBytes) {
            lines.emplace_back();
            if (lines.size() > kMaxDescriptionLines) {
                break;
            }
        }
        lines.back().append(text, i, length);
        i += length;
    }
    if (lines.size() > kMaxDescriptionLines) {
        lines.resize(kMaxDescriptionLines);
    }
    // Only blank lines at the end are dropped; those between text keep their row. An empty text
    // loses its one starting line too and gives an empty vector.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

KVWCMainMenuWindow::KVWCMainMenuWindow(zkCWindow* parent) : zkCWindow(kClassName, parent, 0)
{
    // These two bitmaps are shared: each acquire here is matched by a release in the destructor,
    // guarded by m_acquired.
    m_marks = AcquireScreenBitmap(SCREEN_BITMAP_MAPSELECT_BTN);
    m_background = AcquireScreenBitmap(SCREEN_BITMAP_MAPSELECT_BG);
    m_acquired = true;
    // The start screen opens in the normal mode; the roster read at start stays for the
    // change-field mode.
    if (KVWCGame* game = g_game) {
        game->SetWorldMode(false);
    }
    // Index 0 is the normal mode and index 1 the change-field mode. Each catalogue is read on its
    // own, so a failure leaves just that pointer null, and GetCatalogue then returns null for that
    // mode.
    for (int mode = 0; mode < 2; ++mode) {
        try {
            m_catalogues[mode] = std::make_unique<KVWCScenarioCatalogue>(mode == 1);
        } catch (zkCError* error) {
            delete error; // the screen opens without it
        }
    }
    std::string path;
    BuildDataPath(path, "mapselect_btn.bmp", DATA_PATH_BMP);
    try {
        // Cuts out the 272 x 32 part at (224, 710), the same size that DrawBoard copies to the
        // board.
        m_strip.LoadFilePart(path.c_str(), 224, 710, 224 + 272, 710 + 32);
    } catch (zkCError* error) {
        delete error;
    }
    // Windows sends WM_LBUTTONDBLCLK only to classes with this style; without it a double click
    // would not start a map.
    m_windowClass.style |= CS_DBLCLKS;
    // WM_PAINT copies the finished picture, so a class brush would only add flicker.
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    // WS_CLIPCHILDREN keeps that copy from painting over the buttons, which are child windows.
    m_style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

KVWCMainMenuWindow::~KVWCMainMenuWindow()
{
    // Done by hand because the shared bitmaps are released in this body, before the members would
    // be destroyed on their own.
    for (auto& button : m_buttons) {
        button.reset();
    }
    if (m_acquired) {
        ReleaseScreenBitmap(SCREEN_BITMAP_MAPSELECT_BTN);
        ReleaseScreenBitmap(SCREEN_BITMAP_MAPSELECT_BG);
    }
}

int KVWCMainMenuWindow::Create()
{
    RECT client = {0, 0, 0, 0};
    if (HWND parent = GetParentHandle()) {
        ::GetClientRect(parent, &client);
    }
    m_x = 0;
    m_y = 0;
    m_width = client.right;
    m_height = client.bottom;
    if (!zkCWindow::Create()) {
        return 0;
    }
    HDC screen = GetDC(nullptr);
    // Made as large as the primary display rather than the window, so a later WM_SIZE only draws
    // it again and need not create it anew.
    m_screen.CreateCompatible(screen, GetSystemMetrics(SM_CXSCREEN),
                              GetSystemMetrics(SM_CYSCREEN));
    ReleaseDC(nullptr, screen);
    LoadPicture(m_tile, "bg.bmp");
    if (KVWCGame* game = g_game) {
        // The fonts come from the game and are not deleted by this class.
        m_nameFont = game->GetFont(FONT_24);
        m_textFont = game->GetFont(FONT_20);
    }
    // Sets the origin and draws the first picture while no button exists yet. The second call
    // below moves the buttons, which are created at 0, 0, into place.
    Layout(client.right, client.bottom);
    m_buttons[0] = std::make_unique<zkCSheetButton136x32>(this, 0, kStartId, 0, 0);
    m_buttons[1] = std::make_unique<zkCSheetButton136x32>(this, 1, kResumeId, 0, 0);
    m_buttons[2] = std::make_unique<zkCSheetButton112x28>(this, 0, kNormalModeId, 0, 0);
    m_buttons[3] = std::make_unique<zkCSheetButton112x28>(this, 1, kChangeFieldModeId, 0, 0);
    m_buttons[4] = std::make_unique<zkCSheetButton100x28>(this, 0, kRegisterId, 0, 0);
    m_buttons[2]->SetLatched(true);
    Layout(client.right, client.bottom);
    UpdateButtons();
    // A missing setting reads as -1. A pair that FindEntry does not know leaves nothing selected.
    const int root = zkCIniEntry(kEnvironmentSection, "ScenarioIdRoot").ReadInt(-1);
    const int node = zkCIniEntry(kEnvironmentSection, "ScenarioIdNode").ReadInt(-1);
    // Selecting before ShowWindow lets the screen appear with the stored map already marked and
    // described.
    Select(root, node);
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
    return 1;
}

int KVWCMainMenuWindow::Destroy()
{
    return zkCWindow::Destroy();
}

const KVWCScenarioCatalogue* KVWCMainMenuWindow::GetCatalogue() const
{
    return m_catalogues[m_changeField ? 1 : 0].get();
}

// Stored ids are looked up again on each use instead of keeping an entry pointer, so ids unknown
// to the present catalogue simply give null. Callers have to test for it.
const KVWCScenarioMapEntry* KVWCMainMenuWindow::FindEntry(int root, int node) const
{
    const KVWCScenarioCatalogue* catalogue = GetCatalogue();
    // The tutorial entries stand on the board without a scenario of their own.
    if (catalogue == nullptr ||
        (!IsSpecialScenarioId(root) && catalogue->FindScenario(root) == nullptr)) {
        return nullptr;
    }
    return catalogue->FindScenarioMap(root, node);
}

void KVWCMainMenuWindow::Layout(int width, int height)
{
    // A client area of 1024 x 768 gives (32, 44). In a window smaller than the board the origin
    // turns negative, and the board is cut on both sides.
    m_origin = POINT{(width - kBoardWidth) / 2, (height - kBoardHeight) / 2};
    // In the order of m_buttons: start, resume, normal mode, change-field mode, register.
    static const int kButtonX[5] = {664, 816, 124, 248, 372};
    for (int i = 0; i < 5; ++i) {
        if (m_buttons[i] != nullptr) {
            SetWindowPos(m_buttons[i]->GetHandle(), nullptr, m_origin.x + kButtonX[i],
                         m_origin.y + kButtonRow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // WM_SIZE can arrive before Create has made the picture; then only the origin is set.
    if (!m_screen.IsEmpty()) {
        DrawBackground();
        DrawBoard();
        DrawPanel();
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void KVWCMainMenuWindow::DrawBackground()
{
    BitmapDC dc(m_screen);
    int width = 0;
    int height = 0;
    m_screen.GetSize(width, height);
    RECT all = {0, 0, width, height};
    // Black stays wherever neither the tile nor the board covers the picture, for example when
    // "bg.bmp" could not be loaded.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!m_tile.IsEmpty()) {
        int tileWidth = 0;
        int tileHeight = 0;
        m_tile.GetSize(tileWidth, tileHeight);
        BitmapDC tile(m_tile);
        RECT client;
        ::GetClientRect(m_hwnd, &client);
        // The size tests keep a tile without width or height from looping forever, as the step
        // would be 0.
        for (int y = 0; tileHeight > 0 && y < client.bottom; y += tileHeight) {
            for (int x = 0; tileWidth > 0 && x < client.right; x += tileWidth) {
                BitBlt(dc, x, y, tileWidth, tileHeight, tile, 0, 0, SRCCOPY);
            }
        }
    }
    if (m_background != nullptr) {
        BitmapDC board(*m_background);
        BitBlt(dc, m_origin.x, m_origin.y, kBoardWidth, kBoardHeight, board, 0, 0, SRCCOPY);
    }
}

void KVWCMainMenuWindow::RestoreBoard(const RECT& rect)
{
    if (m_background == nullptr) {
        return;
    }
    BitmapDC dc(m_screen);
    BitmapDC board(*m_background);
    // The source is read at plain board coordinates; only the target is shifted by the origin.
    BitBlt(dc, m_origin.x + rect.left, m_origin.y + rect.top, rect.right - rect.left,
           rect.bottom - rect.top, board, rect.left, rect.top, SRCCOPY);
}

// Draws from back to front: the hovered map's picture, the hover and selection marks, the
// catalogue's own marks and the change-field strip. It changes only the off-screen picture;
// Present then asks for the repaint.
void KVWCMainMenuWindow::DrawBoard()
{
    RestoreBoard(kThumbnailArea);
    const KVWCScenarioCatalogue* catalogue = GetCatalogue();
    if (catalogue == nullptr) {
        Present(&kThumbnailArea);
        return;
    }
    BitmapDC dc(m_screen);
    const KVWCScenarioMapEntry* hovered = FindEntry(m_hovered[0], m_hovered[1]);
    if (hovered != nullptr && !IsSpecialScenarioId(hovered->scenarioId)) {
        char file[32];
        // A value of 7 gives "map_07.bmp". If the file cannot be loaded, the thumbnail area keeps
        // the restored background.
        std::snprintf(file, sizeof file, "map_%02d.bmp", hovered->value);
        zkCBitmap picture;
        if (LoadPicture(picture, file)) {
            int width = 0;
            int height = 0;
            picture.GetSize(width, height);
            BitmapDC source(picture);
            // The picture is limited to 944 x 360, the size of kThumbnailArea, so a larger one
            // cannot run over its neighbours.
            BitBlt(dc, m_origin.x + kThumbnailArea.left, m_origin.y + kThumbnailArea.top,
                   std::min(width, 944), std::min(height, 360), source, 0, 0, SRCCOPY);
        }
    }
    // Every entry's own place of the board is restored first, so that a mark that moved away
    // leaves nothing behind.
    for (const KVWCScenarioMapEntry& entry : catalogue->GetMaps()) {
        RestoreBoard(RECT{entry.left, entry.top, entry.left + entry.width, entry.top + entry.height});
    }
    if (m_marks != nullptr) {
        BitmapDC marks(*m_marks);
        // The column is 136 for hovered and 272 for selected. The change-field mode uses a second
        // set 408 pixels to the right, so its selected entry 3 is read from (680, 66). Tutorial
        // marks have one row for both modes.
        auto mark = [&](const KVWCScenarioMapEntry& entry, int column) {
            const bool tutorial = IsSpecialScenarioId(entry.scenarioId);
            const int x = tutorial ? column : column + (m_changeField ? 408 : 0);
            const int y = tutorial ? kTutorialMarkRow : entry.entryNumber * kMarkRowHeight;
            BitBlt(dc, m_origin.x + entry.left, m_origin.y + entry.top, entry.width, entry.height,
                   marks, x, y, SRCCOPY);
        };
        const KVWCScenarioMapEntry* selected = FindEntry(m_selected[0], m_selected[1]);
        // An entry that is both hovered and selected gets only the selected mark.
        if (hovered != nullptr && hovered != selected) {
            mark(*hovered, 136);
        }
        if (selected != nullptr) {
            mark(*selected, 272);
        }
    }
    {
        zkCDC target(dc);
        catalogue->DrawMarks(target, m_origin.x, m_origin.y);
    }
    // The strip lies inside the thumbnail area, so it has to follow the picture to stay visible.
    if (m_changeField && !m_strip.IsEmpty()) {
        BitmapDC strip(m_strip);
        BitBlt(dc, m_origin.x + 12, m_origin.y + 332, 272, 32, strip, 0, 0, SRCCOPY);
    }
    RECT whole = {0, 0, kBoardWidth, kButtonRow};
    Present(&whole);
}

// Draws the selected map's headquarters picture, name and description. With nothing or a tutorial
// entry selected, the three areas stay plain background.
void KVWCMainMenuWindow::DrawPanel()
{
    RestoreBoard(kHeadquartersArea);
    RestoreBoard(kNameArea);
    RestoreBoard(kTextArea);
    const KVWCScenarioMapEntry* selected = FindEntry(m_selected[0], m_selected[1]);
    if (selected != nullptr && !IsSpecialScenarioId(selected->scenarioId)) {
        BitmapDC dc(m_screen);
        char file[32];
        // File numbers start at 1: entry number 0 uses "hq_01.bmp".
        std::snprintf(file, sizeof file, "hq_%02d.bmp", selected->entryNumber + 1);
        zkCBitmap picture;
        if (LoadPicture(picture, file)) {
            BitmapDC source(picture);
            BitBlt(dc, m_origin.x + kHeadquartersArea.left, m_origin.y + kHeadquartersArea.top,
                   256, 256, source, 0, 0, SRCCOPY);
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        // The first font is remembered and selected again at the end, so neither game font is
        // still in the DC when it is deleted.
        HGDIOBJ old = SelectObject(dc, m_nameFont);
        RECT name = Offset(kNameArea, m_origin);
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next character.
        DrawTextA(dc, selected->name.c_str(), -1, &name, DT_NOPREFIX | DT_SINGLELINE);
        SelectObject(dc, m_textFont);
        const std::vector<std::string> lines = LayOutDescription(selected->text);
        for (size_t k = 0; k < lines.size(); ++k) {
            RECT line = Offset(kTextArea, m_origin);
            // The third line (k = 2) starts 54 pixels below the top of the text area.
            line.top += kLineStep * static_cast<int>(k);
            DrawTextA(dc, lines[k].c_str(), -1, &line, DT_NOPREFIX | DT_SINGLELINE);
        }
        SelectObject(dc, old);
    }
    // Whether the start button can be used depends on the selection, so the buttons are brought up
    // to date with the panel.
    UpdateButtons();
    // One rectangle from (8, 376) to (940, 632) covers all three areas.
    RECT panel = {kHeadquartersArea.left, kHeadquartersArea.top, kTextArea.right,
                  kHeadquartersArea.bottom};
    Present(&panel);
}

// Marks part of the window for repainting; the copying happens in WM_PAINT. The rectangle is in
// board coordinates, and null means the whole window.
void KVWCMainMenuWindow::Present(const RECT* board)
{
    if (m_hwnd == nullptr) {
        return;
    }
    if (board == nullptr) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    RECT area = Offset(*board, m_origin);
    InvalidateRect(m_hwnd, &area, FALSE);
}

void KVWCMainMenuWindow::UpdateButtons()
{
    const KVWCScenarioMapEntry* selected = FindEntry(m_selected[0], m_selected[1]);
    // The first button stands for all five: Create makes them in a row, and the drawing before
    // that finds none.
    if (m_buttons[0] != nullptr) {
        EnableWindow(m_buttons[0]->GetHandle(),
                     selected != nullptr && !IsSpecialScenarioId(selected->scenarioId));
        EnableWindow(m_buttons[1]->GetHandle(), FALSE);
        KVWCGame* game = g_game;
        // A roster id of 0 means that no roster has been chosen.
        const bool roster = game != nullptr && game->GetWorldTroopRoster().id != 0;
        EnableWindow(m_buttons[4]->GetHandle(), m_changeField && roster);
        m_buttons[2]->SetLatched(!m_changeField);
        m_buttons[3]->SetLatched(m_changeField);
        for (int i = 2; i < 4; ++i) {
            InvalidateRect(m_buttons[i]->GetHandle(), nullptr, FALSE);
        }
    }
}

void KVWCMainMenuWindow::Hover(int x, int y)
{
    int root = -1;
    int node = -1;
    if (const KVWCScenarioCatalogue* catalogue = GetCatalogue()) {
        if (!catalogue->FindMapAt(x - m_origin.x, y - m_origin.y, root, node)) {
            // Any miss becomes the pair -1, -1, the same value that means "nothing hovered".
            root = node = -1;
        }
    }
    // Leaving here while the pointer stays on one entry avoids loading the picture file and
    // redrawing the board on each mouse move.
    if (root == m_hovered[0] && node == m_hovered[1]) {
        return;
    }
    m_hovered[0] = root;
    m_hovered[1] = node;
    DrawBoard();
}

void KVWCMainMenuWindow::Select(int root, int node)
{
    const KVWCScenarioMapEntry* entry = FindEntry(root, node);
    const bool tutorial = IsSpecialScenarioId(root);
    // In the change-field mode a tutorial entry is ignored, and the earlier selection stays.
    if (tutorial && m_changeField) {
        return;
    }
    // An unknown pair clears the selection rather than keeping the old one.
    m_selected[0] = entry != nullptr ? root : -1;
    m_selected[1] = entry != nullptr ? node : -1;
    DrawBoard();
    DrawPanel();
    if (entry == nullptr || !tutorial) {
        return;
    }
    // Paints the tutorial entry's selected mark at once, before the dialog opens.
    UpdateWindow(m_hwnd);
    KVWCTutorialDialog dialog(this, m_origin.x, m_origin.y);
    dialog.DoModal();
    if (dialog.IsChosen()) {
        const KVWCScenarioMapEntry& chosen = dialog.GetEntries()[dialog.GetChosenIndex()];
        HWND main = GetParentHandle();
        if (dialog.IsResume()) {
            PostMessageA(main, kResumeScenarioMap, chosen.scenarioId, chosen.mapId);
        } else if (auto* window = dynamic_cast<KVWCMainWindow*>(GetParent())) {
            // The message carries only the two ids, so the map file is handed over before it is
            // posted. A resume needs no file from here.
            window->SetPendingMapFile(chosen.playFile);
            PostMessageA(main, kStartScenarioMap, chosen.scenarioId, chosen.mapId);
        }
    }
    // A tutorial entry never stays selected.
    m_selected[0] = m_selected[1] = -1;
    DrawBoard();
    DrawPanel();
}

void KVWCMainMenuWindow::StartSelected()
{
    const KVWCScenarioMapEntry* entry = FindEntry(m_selected[0], m_selected[1]);
    auto* window = dynamic_cast<KVWCMainWindow*>(GetParent());
    // A double click comes here without passing the start button, so the conditions that enable
    // the button are tested again.
    if (entry == nullptr || window == nullptr || IsSpecialScenarioId(entry->scenarioId)) {
        return;
    }
    window->SetPendingMapFile(entry->playFile);
    PostMessageA(window->GetHandle(), kStartScenarioMap, entry->scenarioId, entry->mapId);
}

void KVWCMainMenuWindow::ShowTransferTroops()
{
    KVWCGame* game = g_game;
    if (game == nullptr || game->GetWorldTroopRoster().id == 0) {
        return;
    }
    {
        // The inner block destroys the dialog before the roster is checked and the mode perhaps
        // changed.
        KVWCTransferRegistDialog troops(this);
        troops.DoModal();
    }
    if (game->GetWorldTroopRoster().id == 0) {
        SetMode(false); // the roster was deleted and no country chosen again
    } else {
        UpdateButtons();
    }
}

void KVWCMainMenuWindow::SetMode(bool changeField)
{
    // Pressing the button of the present mode keeps selection and music; the update only sets the
    // latched look of the two mode buttons again.
    if (changeField == m_changeField) {
        UpdateButtons();
        return;
    }
    auto* window = dynamic_cast<KVWCMainWindow*>(GetParent());
    KVWCGame* game = g_game;
    // The change-field mode needs a roster, so the country dialog comes first. Nothing has been
    // switched yet, and giving up there needs no undoing.
    if (changeField && game != nullptr && game->GetWorldTroopRoster().id == 0) {
        KVWCCountrySelectDialog countries(this);
        countries.DoModal();
        // Without a roster chosen the screen stays in the normal mode.
        if (game->GetWorldTroopRoster().id == 0) {
            UpdateButtons();
            return;
        }
    }
    if (game != nullptr) {
        game->SetWorldMode(changeField);
    }
    m_changeField = changeField;
    // The ids belong to the catalogue of the mode being left, so they are cleared before the board
    // is drawn from the other one.
    m_hovered[0] = m_hovered[1] = -1;
    m_selected[0] = m_selected[1] = -1;
    DrawBoard();
    DrawPanel();
    if (window != nullptr) {
        // The early returns above make sure that the music restarts only on a real change of mode.
        window->StopMusic();
        window->PlayMusic(changeField ? 14 : 0, true);
    }
}

int KVWCMainMenuWindow::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case kStartId:
        StartSelected();
        return 1;
    case kResumeId:
        PostMessageA(GetParentHandle(), kResumeScenarioMap, m_selected[0], m_selected[1]);
        return 1;
    case kNormalModeId:
        SetMode(false);
        return 1;
    case kChangeFieldModeId:
        SetMode(true);
        return 1;
    case kRegisterId:
        ShowTransferTroops();
        return 1;
    default:
        return zkCWindow::OnCommand(msg, id, code);
    }
}

// Returning 1 ends the handling here; messages that break out of the switch, WM_SIZE among them,
// also go to the base class.
int KVWCMainMenuWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a picture, because the area would otherwise
        // stay invalid and WM_PAINT would keep coming.
        HDC dc = BeginPaint(m_hwnd, &paint);
        if (!m_screen.IsEmpty()) {
            BitmapDC source(m_screen);
            // The picture and the client area share their top-left corner, so the invalid
            // rectangle serves as both source and target.
            BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top,
                   paint.rcPaint.right - paint.rcPaint.left,
                   paint.rcPaint.bottom - paint.rcPaint.top, source, paint.rcPaint.left,
                   paint.rcPaint.top, SRCCOPY);
        }
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids a flash before the picture is copied.
        msg->result = 1;
        return 1;
    case WM_SIZE:
        Layout(LOWORD(msg->lParam), HIWORD(msg->lParam));
        break;
    case WM_MOUSEMOVE: {
        // The buttons show no focus frame: the window keeps the focus.
        HWND focus = GetFocus();
        // Takes the focus only from a direct child of this window; a focus held elsewhere is left
        // alone.
        if (focus != nullptr && ::GetParent(focus) == m_hwnd) {
            SetFocus(m_hwnd);
        }
        // The coordinates are signed 16-bit values: without the cast, 0xFFFF would read as 65535
        // instead of -1.
        Hover(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
        return 1;
    }
    case WM_LBUTTONDOWN:
        // The press may come without a mouse move before it, so the hovered entry is worked out
        // again for this point.
        Hover(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
        // Pressing on the entry already selected does nothing, which spares a redraw.
        if (m_hovered[0] >= 0 &&
            (m_hovered[0] != m_selected[0] || m_hovered[1] != m_selected[1])) {
            Select(m_hovered[0], m_hovered[1]);
        }
        return 1;
    case WM_LBUTTONDBLCLK: {
        int root = -1;
        int node = -1;
        const KVWCScenarioCatalogue* catalogue = GetCatalogue();
        // The first press of a double click has already selected the entry under it. The map
        // starts only if the second press hits that same entry, and not when it lands on empty
        // board.
        if (catalogue != nullptr && m_selected[0] >= 0 &&
            catalogue->FindMapAt(static_cast<short>(LOWORD(msg->lParam)) - m_origin.x,
                                 static_cast<short>(HIWORD(msg->lParam)) - m_origin.y, root,
                                 node) &&
            root == m_selected[0] && node == m_selected[1]) {
            StartSelected();
        }
        return 1;
    }
    default:
        break;
    }
    return zkCWindow::OnMessage(msg);
}
