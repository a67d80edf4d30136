/// @file
/// The book page.
#include "framework/error.h"
#include "viewer/book_window.h"

#include "data/text_file.h"
#include "data/weapon.h"
#include "framework/dc.h"
#include "viewer/book_data.h"
#include "viewer/mesh_window.h"
#include "viewer/track_bar.h"
#include "viewer/view_paths.h"
#include "viewer/viewer_messages.h"
#include "windows/text_scroll_bar.h"
#include "windows/weapon_panels.h"

namespace {

// Runs the book page as one off-screen bitmap, m_page, which the panels and the description are
// drawn into and which painting merely copies to the screen. A change typically sets the state,
// restores the background from its picture file, draws over it and invalidates the area. Button
// presses arrive in OnCommand, the scroll bar and zoom slider report through OnMessage. The
// record, pack, middle panel and description flag together decide what the page shows.
// KVWWBBookData must be loaded before the window is built, since the constructor already draws the
// first record. A button's id minus 1000 is its slot in m_buttons.
enum : int {
    ID_PREVIOUS = 1000,
    ID_NEXT = 1001,
    ID_CLOSE = 1002,
    ID_BADGES = 1003,
    ID_MOVE_COSTS = 1004,
    // The four packs take 1005 to 1008, so those ids must stay free for them.
    ID_PACK0 = 1005,
    ID_TRACKBAR = 1011,
    ID_SCROLL = 1012,
    ID_DESCRIPTION = 1013,
};

std::string BitmapPath(const char* name)
{
    return ViewerDataPath(name, VIEWER_PATH_BMP);
}

/// A button cut from "info_btn.bmp": normal, pushed and disabled faces at the given rows.
std::unique_ptr<zkCOwnerDrawButton> MakeButton(zkCWindow* parent, int id, int x, int y, int width,
                                               int height, int left, int normal, int pushed,
                                               int disabled)
{
    auto button = std::make_unique<zkCOwnerDrawButton>(parent, id, BS_OWNERDRAW);
    const std::string path = BitmapPath("info_btn.bmp");
    // The three faces share column and size and differ in their top row. The "previous" button, 80
    // by 24 at column 160, takes (160, 264)-(240, 288), (160, 312)-(240, 336) and (160, 336)-(240,
    // 360).
    button->LoadBitmaps(path.c_str(), RECT{left, normal, left + width, normal + height},
                        RECT{left, pushed, left + width, pushed + height},
                        RECT{left, disabled, left + width, disabled + height});
    button->CreateAt(x, y, width, height);
    return button;
}

/// The drawing context of the page: the page bitmap in a memory context with the panels' font.
class PageDC {
public:
    // The memory context is built from the window context, so m_window must stay declared before
    // m_memory. GDI lets a bitmap be selected into one context at a time: keep a PageDC in a short
    // block and never open two on the same page.
    PageDC(HWND window, const zkCBitmap& page, HFONT font)
        : m_window(window), m_memory(m_window.GetHandle())
    {
        m_memory.Select(page.GetHandle());
        m_font = SelectObject(m_memory.GetHandle(), font);
        SetBkMode(m_memory.GetHandle(), TRANSPARENT);
        SetTextColor(m_memory.GetHandle(), kPanelWhite);
    }
    // Runs before the members are destroyed, so the old font goes back while the memory context
    // still exists.
    ~PageDC() { SelectObject(m_memory.GetHandle(), m_font); }
    zkCDC& Get() { return m_memory; }

private:
    zkCWindowDC m_window;
    zkCMemoryDC m_memory;
    HGDIOBJ m_font;
};

} // namespace

KVWWBWeaponBookWindow::KVWWBWeaponBookWindow(zkCWindow* mainWindow)
    : zkCWindow("KVWWB_WEAPONBOOK_QV_CNAME", mainWindow, 0)
{
    // One try covers all three pictures: a failure with the page picture also leaves the two
    // backgrounds empty.
    try {
        m_page.LoadFile(BitmapPath("info_weapon.bmp").c_str(), 0);
        m_textBackground.LoadFilePart(BitmapPath("info_btn.bmp").c_str(), 0, 480, 704, 668);
        m_scrollBackground.LoadFilePart(BitmapPath("info_btn.bmp").c_str(), 676, 516, 696, 660);
    } catch (zkCError* e) {
        delete e; // a missing picture leaves its holder empty
    }
    int width = 720, height = 660;
    m_page.GetSize(width, height);
    // GetSize may have overwritten the starting values with 0 for an empty page; the window then
    // still gets its normal size.
    if (width == 0) {
        width = 720, height = 660;
    }
    m_style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // No background brush: the page covers the whole client area, and filling it first would
    // flicker.
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    m_x = 0, m_y = 0, m_width = width, m_height = height;
    m_text = "";
    // Style, position and size have to be set before this call, and the child controls below need
    // the window it creates.
    Create();

    m_mesh = std::make_unique<KVWWBMeshWindow>(this, m_record, 12, 56);
    m_buttons[0] = MakeButton(this, ID_PREVIOUS, 456, 8, 80, 24, 160, 264, 312, 336);
    m_buttons[1] = MakeButton(this, ID_NEXT, 544, 8, 80, 24, 240, 264, 312, 336);
    UpdateNavButtons();
    m_buttons[2] = MakeButton(this, ID_CLOSE, 632, 8, 80, 24, 320, 264, 312, 336);
    m_buttons[13] = MakeButton(this, ID_DESCRIPTION, 16, 472, 56, 24, 0, 0, 24, 48);
    m_buttons[3] = MakeButton(this, ID_BADGES, 152, 322, 72, 24, 56, 72, 96, 96);
    m_buttons[4] = MakeButton(this, ID_MOVE_COSTS, 224, 322, 72, 24, 128, 72, 96, 96);
    // Matches m_middleMode, which starts at 0 for the badges.
    m_buttons[3]->SetLatched(true);
    for (int i = 0; i < 4; ++i) {
        // Pack 2, for example, sits at x = 460 + 128 = 588 and takes its faces from column 344 +
        // 96 = 440.
        m_buttons[5 + i] =
            MakeButton(this, ID_PACK0 + i, 460 + 64 * i, 432, 48, 16, 344 + 48 * i, 54, 70, 54);
    }
    // Needs the pack buttons, and sets m_pack, which DrawPage reads below.
    UpdatePackButtons();
    m_trackBar = std::make_unique<KVWWBTrackBar>(this, ID_TRACKBAR, 376, 54, 60, 24, &m_page);
    m_trackBar->SetRange(0, 10);
    m_trackBar->SetPos(0, false);
    ShowWindow(m_trackBar->GetHandle(), m_mesh->IsReady() ? SW_SHOW : SW_HIDE);
    m_scroll = std::make_unique<KVWCTextScrollBar>(this, ID_SCROLL, 684, 500, 20, 144,
                                                   BitmapPath("weapon_btn.bmp"));
    m_scroll->SetSkin(m_scrollBackground, 0, 0, 20, 144);
    // DrawPage asks m_mesh whether a model is ready, and LoadDescription sets up m_scroll, so both
    // controls must exist by now.
    DrawPage();
    LoadDescription();
    // Shown last, so that the first paint already finds a finished page.
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
}

KVWWBWeaponBookWindow::~KVWWBWeaponBookWindow() = default;

// Call this after SetRecordIndex, which just stores the number. The order matters: the model is
// reloaded first because DrawPage falls back to a flat picture when none is ready, the pack is
// chosen before the panels use it, and the description comes last because DrawPage wipes the page.
void KVWWBWeaponBookWindow::ShowRecord()
{
    m_mesh->SetRecordIndex(m_record);
    m_mesh->ReloadModel();
    UpdateNavButtons();
    UpdatePackButtons();
    DrawPage();
    LoadDescription();
    UpdateWindow(m_hwnd);
}

void KVWWBWeaponBookWindow::UpdateNavButtons()
{
    const int count = KVWWBBookData::Get()->GetRecordCount();
    if (m_buttons[0]) {
        ShowWindow(m_buttons[0]->GetHandle(), m_record > 0 ? SW_SHOW : SW_HIDE);
    }
    if (m_buttons[1]) {
        ShowWindow(m_buttons[1]->GetHandle(), m_record < count - 1 ? SW_SHOW : SW_HIDE);
    }
}

void KVWWBWeaponBookWindow::UpdatePackButtons()
{
    const KVWCWeapon& weapon = KVWWBBookData::Get()->GetRecordWeapon(m_record);
    // The mask keeps the value within the four buttons: 5 would become 1.
    m_pack = weapon.defaultPack & 3;
    for (int i = 0; i < 4; ++i) {
        if (!m_buttons[5 + i]) {
            continue;
        }
        m_buttons[5 + i]->SetLatched(i == m_pack);
        ShowWindow(m_buttons[5 + i]->GetHandle(), weapon.HasPack(i) ? SW_SHOW : SW_HIDE);
        InvalidateRect(m_buttons[5 + i]->GetHandle(), nullptr, FALSE);
    }
}

void KVWWBWeaponBookWindow::RestoreArea(const char* file, int l, int t, int r, int b)
{
    try {
        // The page has been drawn over, so the clean background has to come from the file again.
        // If loading fails, the old pixels stay.
        zkCBitmap fresh;
        fresh.LoadFile(BitmapPath(file).c_str(), 0);
        m_page.CopyFrom(l, t, fresh, RECT{l, t, r, b});
    } catch (zkCError* e) {
        delete e;
    }
}

void KVWWBWeaponBookWindow::DrawPage()
{
    if (m_page.IsEmpty()) {
        return;
    }
    // This also wipes a visible description, so callers must draw it again afterwards.
    RestoreArea("info_weapon.bmp", 0, 0, 720, 660);
    const KVWWBBookData& book = *KVWWBBookData::Get();
    const KVWCWeapon& weapon = book.GetRecordWeapon(m_record);
    {
        PageDC page(m_hwnd, m_page, book.GetFont(14));
        zkCDC& dc = page.Get();
        DrawWeaponSummary(book, dc, weapon, -1, 0, false);
        if (m_middleMode == 1) {
            DrawWeaponMoveCosts(book, dc, m_pack, weapon);
        } else {
            DrawWeaponBadges(book, dc, weapon);
        }
        DrawWeaponStatusFigures(book, dc, m_pack, weapon, nullptr);
        DrawWeaponArmsTable(book, dc, m_pack, weapon);
        // The flat picture takes the place of the 3D view when the model could not be made ready.
        if (!m_mesh->IsReady()) {
            DrawWeaponPicture(book, dc, weapon);
        }
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void KVWWBWeaponBookWindow::SelectPack(int pack)
{
    if (pack == m_pack) {
        return;
    }
    m_pack = pack;
    // Restores just the figures and the arms table, which depend on the pack; the summary stays
    // untouched.
    RestoreArea("info_weapon.bmp", 456, 264, 698, 430);
    RestoreArea("info_weapon.bmp", 8, 497, 712, 660);
    const KVWWBBookData& book = *KVWWBBookData::Get();
    const KVWCWeapon& weapon = book.GetRecordWeapon(m_record);
    {
        PageDC page(m_hwnd, m_page, book.GetFont(14));
        if (m_middleMode == 1) {
            DrawWeaponMoveCosts(book, page.Get(), m_pack, weapon);
        }
        DrawWeaponStatusFigures(book, page.Get(), m_pack, weapon, nullptr);
        DrawWeaponArmsTable(book, page.Get(), m_pack, weapon);
    }
    const RECT areas[3] = {{12, 348, 436, 452}, {456, 264, 698, 430}, {8, 497, 712, 660}};
    for (const RECT& area : areas) {
        InvalidateRect(m_hwnd, &area, FALSE);
    }
    UpdateWindow(m_hwnd);
}

void KVWWBWeaponBookWindow::LoadDescription()
{
    const KVWCWeapon& weapon = KVWWBBookData::Get()->GetRecordWeapon(m_record);
    m_description.clear();
    weapon.LoadWeaponText(m_description);
    m_lineCount = CountDescriptionLines(m_description);
    if (m_lineCount >= 1) {
        // The last argument matches the five lines that DrawDescription shows at once.
        m_scroll->SetRange(0, m_lineCount - 1, 5);
        m_scroll->SetPos(0, false);
        if (m_textShown) {
            ShowWindow(m_scroll->GetHandle(), SW_SHOW);
            DrawDescription();
        }
    } else {
        // m_textShown keeps its value, so the next record that has a text shows it again without a
        // button press.
        ShowWindow(m_scroll->GetHandle(), SW_HIDE);
    }
}

void KVWWBWeaponBookWindow::DrawDescription()
{
    if (m_lineCount == 0 || m_page.IsEmpty()) {
        return;
    }
    const int first = m_scroll->GetPos();
    const KVWWBBookData& book = *KVWWBBookData::Get();
    {
        PageDC page(m_hwnd, m_page, book.GetFont(16));
        zkCDC& dc = page.Get();
        // The background covers the previous lines; without it, scrolled text would be drawn over
        // the old text.
        if (!m_textBackground.IsEmpty()) {
            dc.DrawBitmap(8, 464, m_textBackground, RECT{0, 0, 704, 188});
        }
        SetTextColor(dc.GetHandle(), kPanelWhite);
        for (int i = first; i < first + 5 && i < m_lineCount; ++i) {
            const std::string line = DescriptionLine(m_description, i);
            RECT box = {28, 510 + 26 * (i - first), 668, 526 + 26 * (i - first)};
            DrawTextA(dc.GetHandle(), line.c_str(), -1, &box, DT_NOPREFIX | DT_SINGLELINE);
        }
    }
    const RECT area = {0, 480, 704, 668};
    InvalidateRect(m_hwnd, &area, FALSE);
}

void KVWWBWeaponBookWindow::ToggleDescription()
{
    // The caller has already flipped m_textShown; this just draws the new state. A weapon without
    // a text gets the arms table even when the flag is set.
    if (m_textShown && m_lineCount >= 1) {
        DrawDescription();
        ShowWindow(m_scroll->GetHandle(), SW_SHOW);
    } else {
        RestoreArea("info_heiki.bmp", 4, 462, 720, 650);
        const KVWWBBookData& book = *KVWWBBookData::Get();
        {
            PageDC page(m_hwnd, m_page, book.GetFont(14));
            DrawWeaponArmsTable(book, page.Get(), m_pack, book.GetRecordWeapon(m_record));
        }
        ShowWindow(m_scroll->GetHandle(), SW_HIDE);
    }
    const RECT area = {4, 462, 720, 650};
    InvalidateRect(m_hwnd, &area, FALSE);
    UpdateWindow(m_hwnd);
}

// Makes a row of buttons act as a choice of one. Latch(1003, 1004, 1004) releases slot 3 and
// latches slot 4. The ids must be consecutive and their buttons created.
void KVWWBWeaponBookWindow::Latch(int first, int last, int id)
{
    for (int i = first; i <= last; ++i) {
        m_buttons[i - 1000]->SetLatched(i == id);
        InvalidateRect(m_buttons[i - 1000]->GetHandle(), nullptr, FALSE);
    }
}

int KVWWBWeaponBookWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    const int count = KVWWBBookData::Get()->GetRecordCount();
    switch (id) {
    case ID_PREVIOUS:
        m_record = m_record > 0 ? m_record - 1 : 0;
        ShowRecord();
        return 1;
    case ID_NEXT:
        // Stays on the last record at the end. Load guarantees at least one record, so count - 1
        // is a valid index.
        m_record = m_record < count - 1 ? m_record + 1 : count - 1;
        ShowRecord();
        return 1;
    case ID_CLOSE:
        // Posted, not sent, so this handler returns before the main window acts on the close.
        PostMessageA(g_app.GetMainWindowHandle(), WMU_VIEWER_CLOSE, 0, 0);
        return 1;
    case ID_BADGES:
    case ID_MOVE_COSTS:
        Latch(ID_BADGES, ID_MOVE_COSTS, id);
        m_middleMode = id == ID_BADGES ? 0 : 1;
        DrawPage();
        // DrawPage has just restored the whole page and put the arms table where the description
        // was.
        if (m_textShown) {
            DrawDescription();
        }
        UpdateWindow(m_hwnd);
        return 1;
    case ID_DESCRIPTION:
        m_textShown = !m_textShown;
        ToggleDescription();
        return 1;
    default:
        if (id >= ID_PACK0 && id < ID_PACK0 + 4) {
            Latch(ID_PACK0, ID_PACK0 + 3, id);
            // The description covers the arms table, so choosing a pack closes it. This has to
            // come before SelectPack, which returns at once for the current pack and would then
            // leave the text on the page.
            if (m_textShown) {
                m_textShown = false;
                ToggleDescription();
            }
            SelectPack(id - ID_PACK0);
            return 1;
        }
        return 0;
    }
}

int KVWWBWeaponBookWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        zkCPaintDC dc(m_hwnd);
        if (!m_page.IsEmpty()) {
            dc.DrawBitmap(0, 0, m_page, RECT{0, 0, 720, 660});
        }
        return 1;
    }
    case WM_ERASEBKGND: {
        RECT update;
        // Copies just the part that needs it, from the same coordinates of the page. Nothing is
        // copied when the update area is empty or no page picture was loaded.
        if (GetUpdateRect(m_hwnd, &update, FALSE) && !IsRectEmpty(&update) && !m_page.IsEmpty()) {
            zkCDC dc(reinterpret_cast<HDC>(msg->wParam));
            dc.DrawBitmap(update.left, update.top, m_page, update);
            InvalidateRect(m_hwnd, &update, FALSE);
        }
        // Tells Windows that the background is done, so it does not erase it again.
        msg->result = 1;
        return 1;
    }
    case WM_HSCROLL:
        return 1;
    case WMU_SCROLL_POS:
        if (msg->wParam == ID_SCROLL) {
            // Reads the new position from the scroll bar itself, not from the message.
            // DrawDescription does not check m_textShown, so the bar has to stay hidden while the
            // arms table is shown.
            DrawDescription();
            UpdateWindow(m_hwnd);
        } else if (msg->wParam == ID_TRACKBAR) {
            m_mesh->SetZoomStep(static_cast<int>(msg->lParam));
        }
        return 1;
    case WMU_ZOOM_STEP_CHANGED:
        // The zoom changed in the 3D view, so the slider follows; the branch above carries the
        // slider's own moves the other way.
        m_trackBar->SetPos(m_mesh->GetZoomStep(), false);
        return 1;
    default:
        return 0;
    }
}
