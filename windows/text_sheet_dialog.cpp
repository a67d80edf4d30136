/// @file
/// Text sheet dialogs.
#include "windows/text_sheet_dialog.h"

#include <cstdio>
#include <cstring>

#include "data/camp_queries.h"
#include "framework/text_wrap.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"
#include "resources/resource.h"
#include "ui/window_services.h"

namespace {

// Builds a modal page of text in code, and composes the text that describes a running game's map.
// Run starts the modal loop, OnInitDialog fills the window with what the derived class returns
// from Title and Body, and a button or a close request stores the result before ending the loop.
// OnMessage colours the page and its texts with one brush that lives as long as the dialog object.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 420;
constexpr int kOkId = 1000;
constexpr int kCancelId = 1001;

/// Colours of the sheet: a dark slate page with light text, like the game's other screens.
constexpr COLORREF kPage = RGB(0x1C, 0x24, 0x30);
constexpr COLORREF kInk = RGB(0xF0, 0xEC, 0xE0);
constexpr COLORREF kTitleInk = RGB(0xFF, 0xD8, 0x70);

// Without a running game the control simply keeps the font it was created with.
void UseFont(zkCWindow& window, int font)
{
    if (KVWCGame* game = g_game) {
        SendMessageA(window.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(game->GetFont(font)),
                     FALSE);
    }
}

} // namespace

// The three texts are kept as pointers, not copied, so they must stay valid until OnInitDialog has
// used them.
KVWCTextSheetDialog::KVWCTextSheetDialog(zkCWindow* owner, const char* caption,
                                         const char* okText, const char* cancelText)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_CAPTION_FRAME), owner), m_caption(caption),
      m_okText(okText), m_cancelText(cancelText)
{
}

KVWCTextSheetDialog::~KVWCTextSheetDialog()
{
    // The brush exists only if OnInitDialog ran, so a dialog that was never shown has nothing to
    // delete.
    if (m_background != nullptr) {
        DeleteObject(m_background);
    }
}

int KVWCTextSheetDialog::Run()
{
    SetResult(0);
    DoModal();
    // A result other than 1 counts as not confirmed, including the 0 set before the loop starts.
    return GetResult() == 1 ? 1 : 0;
}

int KVWCTextSheetDialog::OnInitDialog()
{
    HWND hwnd = GetHandle();
    SetWindowTextA(hwnd, m_caption);
    m_background = CreateSolidBrush(kPage);
    m_title = std::make_unique<zkCStatic>(this, kTitleId, SS_LEFT | SS_NOPREFIX);
    m_title->CreateWithText(Title().c_str(), 20, 16, kClientWidth - 40, 28);
    UseFont(*m_title, FONT_22);
    m_body = std::make_unique<zkCEdit>(this, kBodyId,
                                       ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL);
    // The text box spans 56 to 364 of the 420-pixel height, which leaves room for the buttons at
    // 376.
    m_body->CreateWithText("", 20, 56, kClientWidth - 40, kClientHeight - 112);
    UseFont(*m_body, FONT_16);
    zkSetWrappedEditText(m_body->GetHandle(), Body().c_str());
    const int y = kClientHeight - 44;
    m_ok = std::make_unique<zkCButton>(this, kOkId, BS_DEFPUSHBUTTON | WS_TABSTOP);
    m_ok->CreateWithText(m_okText, kClientWidth - (m_cancelText != nullptr ? 252 : 140), y, 120,
                         30);
    UseFont(*m_ok, FONT_14_BOLD);
    if (m_cancelText != nullptr) {
        m_cancel = std::make_unique<zkCButton>(this, kCancelId, WS_TABSTOP);
        m_cancel->CreateWithText(m_cancelText, kClientWidth - 140, y, 120, 30);
        UseFont(*m_cancel, FONT_14_BOLD);
    }
    // The layout above is in client pixels, so the frame and caption are added before the window
    // is sized and centred.
    const SIZE outer = OuterSizeForClient(hwnd, kClientWidth, kClientHeight);
    const int width = outer.cx;
    const int height = outer.cy;
    RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // A minimised window reports a position off the screen, so the sheet is then centred on the
    // primary screen, as it is without an owner.
    if (HWND owner = GetParentHandle(); owner != nullptr && !IsIconic(owner)) {
        GetWindowRect(owner, &around);
    }
    MoveIntoWorkArea((around.left + around.right - width) / 2,
                     (around.top + around.bottom - height) / 2, width, height);
    SetFocus(m_ok->GetHandle());
    return 0;
}

int KVWCTextSheetDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case kOkId:
    // Windows sends IDOK and IDCANCEL for dialog keys, so Escape cancels even when the sheet has
    // no second button.
    case IDOK:
        SetResult(1);
        EndModal();
        return 1;
    case kCancelId:
    case IDCANCEL:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCTextSheetDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_CTLCOLORDLG:
    // A read-only edit control asks for its colours with WM_CTLCOLORSTATIC, so the body arrives
    // here as well as the title. The window handle in lParam tells the two apart.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(msg->wParam);
        const bool title = reinterpret_cast<HWND>(msg->lParam) == m_title->GetHandle();
        SetTextColor(dc, title ? kTitleInk : kInk);
        SetBkColor(dc, kPage);
        msg->result = reinterpret_cast<LRESULT>(m_background);
        return 1;
    }
    case WM_CLOSE:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnMessage(msg);
    }
}

std::string DescribeMapSettings()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return "";
    }
    const KVWCMapHeader& header = game->GetMapInfo();
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "サイズ：%dx%d\r\nターン制限：%d\r\n難易度：%s\r\n\r\n",
                  header.width, header.height, header.turnLimit,
                  GetRatingStars(header.difficulty));
    text += line;
    text += "参加陣営\r\n";
    for (int camp = 0; camp < 8; ++camp) {
        const KVWCCamp& record = game->GetCamp(camp);
        // Camps that take no part leave no line, so the list may have fewer than eight entries.
        if (record.participation == PARTICIPATION_NONE) {
            continue;
        }
        // The precision limits the name to 42 bytes, which keeps a long one from filling the line
        // buffer. Widths count bytes, not characters.
        std::snprintf(line, sizeof line, "　%-8s %-16.42s %s　資金 %u\r\n", CampColourName(camp),
                      record.name,
                      record.participation == PARTICIPATION_PERSON ? "プレイヤー" : "コンピュータ",
                      static_cast<unsigned>(record.funds));
        text += line;
    }
    if (header.comment[0] != '\0') {
        text += "\r\n";
        for (const char* p = header.comment; *p != '\0' && p < header.comment + sizeof header.comment;
             ++p) {
            // An edit control breaks lines only at CR LF, so a lone LF gains a CR while an
            // existing pair stays as it is. The first test keeps p[-1] from reading before the
            // comment's start.
            if (*p == '\n' && (p == header.comment || p[-1] != '\r')) {
                text += '\r';
            }
            text += *p;
        }
        text += "\r\n";
    }
    return text;
}
