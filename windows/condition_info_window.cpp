/// @file
/// The situation window.
#include "windows/condition_info_window.h"

#include <commctrl.h>

#include <cstdio>

#include "data/camp_queries.h"
#include "data/rule_block.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "windows/condition_chart.h"
#include "windows/info_window_frame.h"
#include "windows/rule_visibility.h"

namespace {

// Keeps a line chart in an off-screen bitmap and shows it through a child page that lies over a
// tab control. Tab changes, camp button clicks and the refresh messages end in DrawChart, which
// redraws the bitmap, and then RepaintPage, which makes the page copy it to the screen. Two bit
// masks decide which lines appear: m_switchedOn holds the user's choice, m_allowed what the
// viewing camp may see, and a camp is drawn when its bit is set in both. m_allowed therefore has
// to be current before the chart is drawn. The selected tab outlives the window.
constexpr UINT kCloseRequest = WM_USER + 145;
constexpr UINT kRefresh = WM_USER + 105;
constexpr UINT kUpdate = WM_USER + 106;
constexpr UINT kRepaintPage = WM_USER + 107;
constexpr int kTabs = 1000;
constexpr int kFirstCampButton = 1001;
constexpr int kClientWidth = 590;
constexpr int kClientHeight = 470;

/// The tab in force, kept while the window is closed and opened again.
int s_tab = 0;

// In the order of the columns in ConditionTabColumn: the tab index picks both the label and the
// statistic, so the two lists have to change together.
const char* const kTabLabels[7] = {"領土数", "収入", "戦力部隊数", "戦力価値",
                                   "撃破機数", "損害機数", "被害額"};

COLORREF MenuColour()
{
    return GetSysColor(COLOR_MENU);
}

} // namespace

// Returns a mask with bit n for camp n, so camps 0 and 2 give 5. Camps that do not take part are
// left out even when the figures are open.
uint8_t ConditionAllowedCamps(int viewingCamp, bool figuresOpen)
{
    const KVWCGame* game = g_game;
    if (game == nullptr || viewingCamp < 0 || viewingCamp >= kCampCount) {
        return 0;
    }
    uint8_t allowed = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game->GetCamp(camp).participation == PARTICIPATION_NONE) {
            continue;
        }
        if (figuresOpen || game->IsFriendlyCamp(viewingCamp, camp)) {
            allowed = static_cast<uint8_t>(allowed | (1u << camp));
        }
    }
    return allowed;
}

// ---- The page ---------------------------------------------------------------------------------

KVWCConditionInfoPageWindow::KVWCConditionInfoPageWindow(KVWCConditionInfoWindow* window)
    : zkCWindow(kClassName, window, 0), m_window(window)
{
    m_style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    // No background brush, since the chart copy covers the page's whole area; together with the
    // claimed WM_ERASEBKGND this avoids flicker.
    m_windowClass.hbrBackground = nullptr;
    m_x = 4;
    m_y = 24;
    m_width = KVWCConditionInfoWindow::kChartWidth;
    m_height = KVWCConditionInfoWindow::kChartHeight;
}

int KVWCConditionInfoPageWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hwnd, &paint);
        m_window->PaintChart(dc);
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND:
        msg->result = 1;
        return 1;
    default:
        return 0;
    }
}

int KVWCConditionInfoPageWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    // The button id carries the camp number, not the button's place in the row: id 1004 is camp 3
    // even when fewer buttons stand before it.
    if (id >= kFirstCampButton && id < kFirstCampButton + kCampCount && code == BN_CLICKED) {
        m_window->OnCampButton(id - kFirstCampButton);
        return 1;
    }
    return 0;
}

// ---- The window -------------------------------------------------------------------------------

KVWCConditionInfoWindow::KVWCConditionInfoWindow(zkCWindow* owner) : zkCWindow(kClassName, owner, 0)
{
    // WS_CLIPCHILDREN keeps the grey background of this window from being painted over the tabs
    // and the page.
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_text = "状況表";
}

KVWCConditionInfoWindow::~KVWCConditionInfoWindow()
{
    if (m_chartDC != nullptr) {
        // The bitmap has to leave the device context before it can be deleted; m_chart is a member
        // and is destroyed after this body has run.
        SelectObject(m_chartDC, m_oldChart);
        DeleteDC(m_chartDC);
    }
}

int KVWCConditionInfoWindow::SelectedTab()
{
    return s_tab;
}

int KVWCConditionInfoWindow::Create()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return 0;
    }
    // The default and the stored rectangle are worked out before the base class creates the
    // window, which takes its position and size from these members.
    const RECT defaults = InfoWindowRectForClient(InfoWindowDefaultOrigin(), kClientWidth,
                                                  kClientHeight, m_style, m_exStyle);
    const RECT place = ReadInfoWindowRect(kClassName, defaults, false);
    m_x = place.left;
    m_y = place.top;
    m_width = place.right - place.left;
    m_height = place.bottom - place.top;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    MoveIntoWorkArea(m_x, m_y, m_width, m_height, 1, false);
    HDC screen = GetDC(nullptr);
    // Made from the screen's device context. A fresh memory context holds a monochrome bitmap, and
    // a bitmap compatible with that would lose the colours.
    m_chart.CreateCompatible(screen, kChartWidth, kChartHeight);
    m_chartDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // The bitmap stays selected for the life of the window, so DrawChart can draw at any time; the
    // old object is kept for the destructor.
    m_oldChart = SelectObject(m_chartDC, m_chart.GetHandle());

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    // The tab control's window class has to be registered before CreateWindowExA can use it.
    InitCommonControlsEx(&controls);
    HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
                                                           TCS_FOCUSNEVER,
                                0, 0, kClientWidth, kClientHeight, m_hwnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabs)),
                                GetModuleHandleA(nullptr), nullptr);
    SendMessageA(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(game->GetFont(FONT_14)), FALSE);
    for (int i = 0; i < 7; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(kTabLabels[i]);
        SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // Selecting a tab by message sends no TCN_SELCHANGE, so the first chart is drawn explicitly
    // further down.
    SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(s_tab), 0);

    m_page = zkWindowNew<KVWCConditionInfoPageWindow>(this);
    m_page->Create();
    // The page and the tab control are siblings that overlap; the page must be on top or the tabs
    // would cover it.
    SetWindowPos(m_page->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    int k = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game->GetCamp(camp).participation == PARTICIPATION_NONE) {
            continue;
        }
        // k counts just the camps taking part, so the row has no gaps: camps 0, 2 and 5 stand at x
        // 8, 26 and 44.
        zkWindowNew<KVWCCmarkButton>(m_page, camp, kFirstCampButton + camp, 8 + 18 * k, 424);
        ++k;
        m_switchedOn = static_cast<uint8_t>(m_switchedOn | (1u << camp));
    }
    // Has to follow the creation of the buttons, which it shows or hides, and precede DrawChart,
    // which reads the mask set here.
    ComputeAllowed();
    DrawChart();
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(m_hwnd, SW_SHOW);
    return 1;
}

// Renews m_allowed and brings the buttons into line with it. m_switchedOn is left alone, so a camp
// that becomes hidden and later visible again returns with the user's earlier choice.
void KVWCConditionInfoWindow::ComputeAllowed()
{
    const KVWCGame* game = g_game;
    if (game == nullptr || m_page == nullptr) {
        return;
    }
    m_allowed = ConditionAllowedCamps(game->GetProgress().displayedCamp,
                                      IsRuleFigureShown(RULE_CAMP_INFO_OPEN));
    for (int camp = 0; camp < kCampCount; ++camp) {
        HWND button = GetDlgItem(m_page->GetHandle(), kFirstCampButton + camp);
        // Camps that do not take part were given no button in Create.
        if (button == nullptr) {
            continue;
        }
        const bool allowed = (m_allowed >> camp & 1) != 0;
        ShowWindow(button, allowed ? SW_SHOW : SW_HIDE);
        if (auto* mark = dynamic_cast<zkCSpriteButton*>(zkCWindow::FromHandle(button))) {
            mark->SetLatched(allowed && (m_switchedOn >> camp & 1) != 0);
            InvalidateRect(button, nullptr, FALSE);
        }
    }
}

// Draws into the bitmap alone; nothing reaches the screen until the page is repainted, so callers
// follow up with RepaintPage. Create needs no such call because the window is not shown yet.
void KVWCConditionInfoWindow::DrawChart()
{
    const KVWCGame* game = g_game;
    if (game == nullptr || m_chartDC == nullptr) {
        return;
    }
    HDC dc = m_chartDC;
    auto fill = [dc](int left, int top, int right, int bottom, COLORREF colour) {
        RECT rect{left, top, right, bottom};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    };
    fill(0, 0, 62, kChartHeight, MenuColour());
    fill(62, 400, kChartWidth, kChartHeight, MenuColour());
    // Painted last, over the top rows of the lower margin. FillRect leaves out the bottom edge, so
    // the black ground ends at y 405 and the axis row 406 belongs to the margin.
    fill(62, 0, kChartWidth, 406, PALETTERGB(0, 0, 0));
    const int column = ConditionTabColumn(s_tab);
    const std::vector<KVWCTurnStats> stats = game->CopyTurnStats();
    // The scale depends on the tab as well as the data, and its maximum is passed to ConditionLine
    // below so that lines and value ticks share one measure.
    const KVWCValueScale scale = ConditionValueScale(ConditionDataMax(stats, column), s_tab);
    const int turnScale = ConditionTurnScale(game->GetProgress().turn);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PALETTERGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, game->GetFont(FONT_12));
    HPEN black = CreatePen(PS_SOLID, 1, PALETTERGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, black);
    char text[24];
    for (const KVWCChartTick& tick : ConditionTurnTicks(turnScale)) {
        MoveToEx(dc, tick.at, 406, nullptr);
        LineTo(dc, tick.at, tick.major ? 411 : 409);
        if (tick.major) {
            std::snprintf(text, sizeof text, "%d", tick.value);
            // A box 24 pixels wide centred on the tick: on the 50 scale turn 10 has its tick at
            // 161 and its label from 149 to 173.
            RECT box{tick.at - 12, 412, tick.at + 12, 424};
            DrawTextA(dc, text, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    for (const KVWCChartTick& tick : ConditionValueTicks(scale)) {
        if (tick.major) {
            MoveToEx(dc, 58, tick.at, nullptr);
            // LineTo leaves out its end point, so the tick covers x 58 to 62 and touches the first
            // column of the black ground.
            LineTo(dc, 63, tick.at);
            std::snprintf(text, sizeof text, "%d", tick.value);
            RECT box{0, tick.at - 6, 57, tick.at + 6};
            DrawTextA(dc, text, -1, &box, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            // Minor ticks inside the chart, a faint scale against the dark ground.
            HPEN grey = CreatePen(PS_SOLID, 1, PALETTERGB(96, 96, 96));
            SelectObject(dc, grey);
            MoveToEx(dc, 64, tick.at, nullptr);
            LineTo(dc, 67, tick.at);
            // A pen cannot be deleted properly while it is selected, so the black one goes back in
            // first. The camp pens below follow the same order.
            SelectObject(dc, black);
            DeleteObject(grey);
        }
    }
    const uint8_t shown = GetShownCamps();
    for (int camp = 0; camp < kCampCount; ++camp) {
        if ((shown >> camp & 1) == 0) {
            continue;
        }
        // CampColour is asked with the camp number plus one; without a colour the line is drawn
        // white.
        const uint32_t* colour = CampColour(camp + 1);
        HPEN pen = CreatePen(PS_SOLID, 2, colour != nullptr ? *colour : PALETTERGB(255, 255, 255));
        SelectObject(dc, pen);
        for (const KVWCChartSegment& s :
             ConditionLine(stats, column, camp, turnScale, scale.max)) {
            MoveToEx(dc, s.x0, s.y0, nullptr);
            LineTo(dc, s.x1, s.y1);
        }
        SelectObject(dc, black);
        DeleteObject(pen);
    }
    // The original pen and font go back before the black pen is deleted, so the long-lived device
    // context keeps no reference to it.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(black);
}

void KVWCConditionInfoWindow::PaintChart(HDC dc) const
{
    // There is nothing to copy until Create has made the device context.
    if (m_chartDC != nullptr) {
        BitBlt(dc, 0, 0, kChartWidth, kChartHeight, m_chartDC, 0, 0, SRCCOPY);
    }
}

void KVWCConditionInfoWindow::RepaintPage()
{
    if (m_page != nullptr) {
        // Stops at y 422, above the camp buttons at 424, so a new chart does not make the button
        // row flicker.
        RECT chart{0, 0, kChartWidth, 422};
        InvalidateRect(m_page->GetHandle(), &chart, FALSE);
    }
}

void KVWCConditionInfoWindow::OnCampButton(int camp)
{
    // Flips one bit: with camps 0 and 2 on (5), a click on camp 2 leaves 1. The permissions do not
    // change here, so ComputeAllowed is not needed.
    m_switchedOn = static_cast<uint8_t>(m_switchedOn ^ (1u << camp));
    HWND button = GetDlgItem(m_page->GetHandle(), kFirstCampButton + camp);
    if (auto* mark = dynamic_cast<zkCSpriteButton*>(zkCWindow::FromHandle(button))) {
        mark->SetLatched((m_switchedOn >> camp & 1) != 0);
        InvalidateRect(button, nullptr, FALSE);
    }
    DrawChart();
    RepaintPage();
}

int KVWCConditionInfoWindow::OnNotify(zkCMessage*, WPARAM, NMHDR* header)
{
    if (header != nullptr && header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
        const int tab = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        // TCM_GETCURSEL gives -1 when no tab is selected, which must not reach s_tab; choosing the
        // current tab again costs no redraw.
        if (tab != s_tab && tab >= 0) {
            s_tab = tab;
            ComputeAllowed();
            DrawChart();
            RepaintPage();
        }
        return 1;
    }
    return 0;
}

int KVWCConditionInfoWindow::OnMessage(zkCMessage* msg)
{
    if (HandleInfoWindowMessage(*this, msg, kCloseRequest)) {
        return 1;
    }
    switch (msg->message) {
    case WM_DESTROY:
        // Runs while the window still has its handle and uses the name under which Create looks up
        // the position.
        SavePlacement(kClassName);
        return 0;
    case WM_ERASEBKGND:
        // Posted rather than done at once, so the page is repainted after the background has been
        // erased. Returning 0 leaves the erasing itself to the default handling.
        PostMessageA(m_hwnd, kRepaintPage, 0, 0);
        return 0;
    case WM_WINDOWPOSCHANGED:
        RepaintPage();
        return 0;
    // The full refresh: it also works out anew which camps may be seen, as the viewing camp or the
    // rule may have changed. kUpdate below redraws the figures with the permissions as they stand.
    case kRefresh:
        ComputeAllowed();
        DrawChart();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        RepaintPage();
        return 1;
    case kUpdate:
        DrawChart();
        RepaintPage();
        return 1;
    case kRepaintPage:
        RepaintPage();
        return 1;
    default:
        return 0;
    }
}
