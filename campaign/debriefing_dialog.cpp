/// @file
/// The closing text dialog.
#include "campaign/debriefing_dialog.h"

#include <algorithm>

#include "campaign/briefing_dialog.h"
#include "campaign/briefing_pages.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"

namespace {

// A PALETTERGB value: the high byte 2 asks for the nearest palette colour, and the three colour
// bytes are 0.
constexpr COLORREF kBlack = 0x02000000;
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 680;
constexpr int kTitleWidth = 528;

enum ButtonId : int { ID_BACK = 1000, ID_NEXT = 1001, ID_OK = 1002 };

// SW_SHOWNA shows the control without activating it. An id with no control is ignored.
void ShowControl(HWND dialog, int id, bool shown)
{
    if (HWND control = GetDlgItem(dialog, id)) {
        ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
    }
}

} // namespace

// The width must be measured in the 48 px font, even when the small one is then chosen. A width of
// 628 overflows by 100, which gives size 28 and left edge 59 - 50 = 9; exactly 528 still stays at
// 48 and 59.
void ClosingTitleLayout(int width, int& fontSize, int& left)
{
    if (width > kTitleWidth) {
        fontSize = 28;
        left = 59 - (width - kTitleWidth) / 2;
    } else {
        fontSize = 48;
        left = 59;
    }
}

// All texts and the page list are prepared here, so GetPageCount is valid before the window
// exists. The information buffer is zeroed first, so that without a game the texts come from zeros
// and not from random bytes.
KVWCDebriefingDialog::KVWCDebriefingDialog(zkCWindow* owner) : KVWCPictureDialog(owner)
{
    std::vector<uint8_t> info(kBriefingInfoSize, 0);
    if (g_game != nullptr) {
        g_game->CopyScenarioInfo(info.data());
    }
    const KVWCBriefingTexts texts = KVWCBriefingTexts::FromInfo(info.data());
    m_title = texts.closingTitle;
    m_text = texts.closingText;
    m_pages = BuildNewsPages(m_text, true);
    m_clean = LoadPicture("news3.bmp");
    m_picture = LoadPicture("news3.bmp");
    if (m_picture == nullptr) {
        m_picture = BlankPicture(kPageWidth, kPageHeight);
    }
    m_largeFont.Create(48, FW_BOLD, "ＭＳ ゴシック");
    m_smallFont.Create(28, FW_BOLD, "ＭＳ ゴシック");
}

KVWCDebriefingDialog::~KVWCDebriefingDialog() = default;

int KVWCDebriefingDialog::OnInitDialog()
{
    PlaceCentred(GetParentHandle(), kPageWidth, kPageHeight);
    DrawPage();
    zkWindowNew<KVWCEvent128x32Button>(this, 0, ID_BACK, 352, 640);
    zkWindowNew<KVWCEvent128x32Button>(this, 1, ID_NEXT, 492, 640);
    // The OK button takes the same place as the next button, so UpdateButtons must run before the
    // user sees them and hide one of the two.
    zkWindowNew<KVWCEvent120x32Button>(this, 0, ID_OK, 492, 640);
    UpdateButtons();
    WatchGame();
    return 1;
}

void KVWCDebriefingDialog::DrawPage()
{
    // The picture keeps what was drawn on it, so the earlier page is wiped before the title,
    // picture and lines are drawn again.
    RestoreFromClean(RECT{0, 0, kPageWidth, 660});
    PictureDC dc(m_picture.get());
    if (dc.Get() == nullptr) {
        return;
    }
    // The title: 48 px, or 28 px centred by its overflow when too wide.
    HGDIOBJ old = SelectObject(dc.Get(), m_largeFont.GetHandle());
    SIZE size{};
    GetTextExtentPoint32A(dc.Get(), m_title.c_str(), static_cast<int>(m_title.size()), &size);
    SelectObject(dc.Get(), old);
    int fontSize = 48;
    int left = 59;
    ClosingTitleLayout(size.cx, fontSize, left);
    const HFONT font = fontSize == 48 ? m_largeFont.GetHandle() : m_smallFont.GetHandle();
    // The small title is moved down by half the size difference: (48 - 28) / 2 + 20 = 30, against
    // 20 for the large one.
    DrawOutlinedText(dc.Get(), m_title.c_str(), font, left - 2, (48 - fontSize) / 2 + 20);

    if (std::unique_ptr<zkCBitmap> picture = BriefingPagePicture(m_page, 1)) {
        FitPicture(dc.Get(), *picture);
    }
    const std::vector<std::string> lines = NewsPageLines(m_text, m_pages[m_page], true);
    HGDIOBJ oldFont = SelectObject(dc.Get(), g_game->GetFont(FONT_20));
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), kBlack);
    for (size_t k = 0; k < lines.size(); ++k) {
        // The tenth line of a full page starts at 336 + 270 = 606 and ends at 626, still inside
        // the 660 rows that are restored for each page.
        const int y = 336 + 30 * static_cast<int>(k);
        RECT box{20, y, 620, y + 20};
        DrawTextA(dc.Get(), lines[k].c_str(), -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc.Get(), oldFont);
}

void KVWCDebriefingDialog::UpdateButtons()
{
    // A single page is both first and last, so only the OK button is shown.
    const bool last = m_page + 1 >= GetPageCount();
    ShowControl(m_hwnd, ID_BACK, m_page > 0);
    ShowControl(m_hwnd, ID_NEXT, !last);
    ShowControl(m_hwnd, ID_OK, last);
}

int KVWCDebriefingDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case ID_BACK:
        if (m_page > 0) {
            --m_page;
            DrawPage();
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        UpdateButtons();
        return 1;
    case ID_NEXT:
        // On the last page this command ends the dialog as OK does, which also keeps m_page inside
        // m_pages.
        if (m_page + 1 >= GetPageCount()) {
            SetResult(1);
            EndModal();
            return 1;
        }
        ++m_page;
        DrawPage();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateButtons();
        return 1;
    case ID_OK:
    case IDOK:
        SetResult(1);
        EndModal();
        return 1;
    case IDCANCEL:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}

// A right click or closing the window ends the dialog with 0, like cancel; OK ends it with 1.
int KVWCDebriefingDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_RBUTTONDOWN || msg->message == WM_CLOSE) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}
