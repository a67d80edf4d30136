/// @file
/// The colour dialog.
#include "data/colour_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/camp_queries.h"
#include "data/data_path.h"
#include "data/recolour_filter.h"
#include "framework/error.h"
#include "framework/file.h"
#include "game/game.h"
#include "ui/window_services.h"

namespace {

// Lets the user edit the hues of colour entries 0-11 in a modal dialog, with previews recoloured
// from picture files held in memory. A value passes three stages: m_values holds the one being
// turned, Apply copies it to m_working, and OK copies m_working to the game's table and saves it.
// Trackbar and edit both change m_values and redraw through RefreshPreviews, while m_updating
// keeps one from setting off the other. A tab change or a preview click ends in SelectEntry, which
// reloads m_values from m_working. The constructor fills pictures and previews first, because
// laying out a page already copies from them.
constexpr int kTile = 48;

/// The whole file @p name of the bitmap folder; throws zkCFileError when it cannot be read.
std::vector<uint8_t> ReadPictureFile(const char* name)
{
    // The raw bytes are kept rather than a bitmap, because KVWCRecolourFilter starts from the
    // packed file image each time a preview is made.
    std::string path;
    BuildDataPath(path, name, DATA_PATH_BMP);
    zkCFile file(path.c_str(), FILE_MODE_READ);
    std::vector<uint8_t> bytes(file.GetSize());
    file.ReadExact(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// For pictures that are drawn as they are or serve as a canvas; pictures to be recoloured go
// through ReadPictureFile.
void LoadPicture(zkCBitmap& bitmap, const char* name)
{
    std::string path;
    BuildDataPath(path, name, DATA_PATH_BMP);
    bitmap.LoadFile(path.c_str(), 0);
}

void SetFont(zkCWindow& window, int font)
{
    SendMessageA(window.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(font)),
                 FALSE);
}

// Only marks the window for repainting, so several calls in one step cost one paint. Null and
// windows not yet created are skipped.
void Redraw(zkCWindow* window)
{
    if (window != nullptr && window->GetHandle() != nullptr) {
        InvalidateRect(window->GetHandle(), nullptr, FALSE);
    }
}

// In the order of entries 0-3: on page 1 LayOutPage uses the same index for the name and the
// entry.
const char* const kRangeNames[4] = {"迎撃：味方", "迎撃：敵", "ECM：味方", "ECM：敵"};

} // namespace

// ---------------------------------------------------------------------------------------------

KVWCColourPreviewButton::KVWCColourPreviewButton(zkCWindow* parent, UINT_PTR id, int x, int y,
                                                 const zkCBitmap* picture)
    : zkCControl("Button", parent, id, WS_TABSTOP | BS_OWNERDRAW), m_picture(picture)
{
    // The button starts hidden. LayOutPage shows the small previews that a page needs, and
    // CreateControls shows the three large ones itself.
    CreateAt(x, y, 64, 64);
    ShowWindow(GetHandle(), SW_HIDE);
    HDC dc = GetDC(GetHandle());
    m_canvas.CreateCompatible(dc, 64, 64);
    ReleaseDC(GetHandle(), dc);
}

void KVWCColourPreviewButton::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Everything is drawn on m_canvas and copied to the screen in one BitBlt, so the frame is not
    // seen without its picture.
    zkCMemoryDC canvas(item->hDC);
    canvas.Select(m_canvas.GetHandle());
    RECT frame = {0, 0, 64, 64};
    UINT state = DFCS_BUTTONPUSH;
    // Selected wins over disabled: a button marked by SetSelected looks pressed even when the
    // mouse is not on it.
    if ((item->itemState & ODS_SELECTED) != 0 || m_selected) {
        state |= DFCS_PUSHED;
    } else if ((item->itemState & ODS_DISABLED) != 0) {
        state |= DFCS_FLAT | DFCS_INACTIVE;
    }
    DrawFrameControl(canvas.GetHandle(), &frame, DFC_BUTTON, state);
    if (m_showPicture) {
        if (m_picture != nullptr && !m_picture->IsEmpty()) {
            // The tile is 48 wide in a 64 wide button, so an offset of (64 - 48) / 2 = 8 centres
            // it. The overlay goes to the same place, and its magenta pixels let the picture show
            // through.
            canvas.DrawBitmapTransparent(8, 8, *m_picture, RECT{kTile, 0, 2 * kTile, kTile},
                                         kKeyMagenta);
        }
        if (m_overlay != nullptr && !m_overlay->IsEmpty()) {
            canvas.DrawBitmapTransparent(8, 8, *m_overlay, RECT{0, 0, kTile, kTile}, kKeyMagenta);
        }
    }
    BitBlt(item->hDC, 0, 0, 64, 64, canvas.GetHandle(), 0, 0, SRCCOPY);
}

KVWCColourPanel::KVWCColourPanel(zkCWindow* dialog, int x, int y, int width, int height)
    : zkCWindow("KVWC_CUSTOMCOLORWINDOW_CNAME", dialog, 0)
{
    m_style = WS_CHILD | WS_VISIBLE;
    m_exStyle = WS_EX_TOPMOST;
    // Win32 takes a system colour in place of a brush as the colour index plus one.
    m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

int KVWCColourPanel::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    // The small previews are children of the panel, so their notifications arrive here and not at
    // the dialog. Posting lets the button finish its click first; id and code are packed as in
    // WM_COMMAND, so the dialog can unpack them with LOWORD and HIWORD.
    PostMessageA(GetParentHandle(), WMU_COLOUR_PANEL_COMMAND, MAKEWPARAM(id, code), 0);
    return 1;
}

// ---------------------------------------------------------------------------------------------

KVWCColourDialog::KVWCColourDialog(zkCWindow* parent)
    : zkCModalDialog(MAKEINTRESOURCEA(kColourDialogTemplate), parent)
{
    // The pictures first: without them the dialog does not open (the error reaches the opener).
    m_buildingImage = ReadPictureFile("land48_build.bmp");
    m_borderImage = ReadPictureFile("border48.bmp");
    const KVWCCustomColourTable& table = g_game->GetCustomColours();
    // All 20 entries are copied, also 12-19 which have no control, because OK writes the whole
    // array back.
    for (int n = 0; n < kCustomColourCount; ++n) {
        m_working[n] = table.GetEntry(n);
    }
    // Each of the two pictures is read once and shared: entries 0-3 take the first, 4-11 the
    // second.
    const std::vector<uint8_t> ecm = ReadPictureFile(PictureOfEntry(0));
    const std::vector<uint8_t> unit = ReadPictureFile(PictureOfEntry(4));
    for (int n = 0; n < 12; ++n) {
        MakePreview(m_previews[n], n < 4 ? ecm : unit, m_working[n]);
    }
    MakePreview(m_currentPreview, ecm, m_working[0]);
    LoadPicture(m_basePicture, "land48_base.bmp");
    LoadPicture(m_buildingPicture, "land48_build.bmp");
    LoadPicture(m_buildingCanvas, "land48_build.bmp");
    // The building picture only provides a bitmap to draw on here; ComposeBorderPreview covers the
    // tile at (48, 0), the one the preview button shows.
    LoadPicture(m_borderCanvas, "land48_build.bmp");
}

KVWCColourDialog::~KVWCColourDialog() = default;

int KVWCColourDialog::Run()
{
    Create();
    // Only a successful save in OnCommand sets m_result to 1; Cancel and the close box set 0.
    return m_result == 1 ? 1 : 0;
}

const char* KVWCColourDialog::PictureOfEntry(int n)
{
    return n < 4 ? "ecmcc.bmp" : "unit48.bmp";
}

void KVWCColourDialog::MakePreview(zkCBitmap& into, const std::vector<uint8_t>& image,
                                   const KVWCCustomColourEntry& values)
{
    // A fresh copy of the file image each time, so that shifts never add up.
    KVWCRecolourFilter picture(values.hue, values.value2, values.value3, RECOLOUR_HUE_FREE);
    picture.FromPackedFile(image.data(), static_cast<uint32_t>(image.size()), kNoColour, kNoColour);
    // The preview is made compatible with the screen, since a bitmap made from a fresh memory DC
    // would be monochrome.
    HDC screen = GetDC(nullptr);
    into.CreateCompatible(screen, kTile, kTile);
    ReleaseDC(nullptr, screen);
    into.CopyFrom(0, 0, picture, RECT{0, 0, kTile, kTile});
}

int KVWCColourDialog::OnInitDialog()
{
    // At (50, 100) of the parent's client area, the client area 530 × 246.
    POINT at = {50, 100};
    if (HWND parent = GetParentHandle()) {
        ClientToScreen(parent, &at);
    }
    // AdjustWindowRectEx grows the rectangle outwards, so left and top become negative and the
    // window size is right - left by bottom - top. Without a parent the position stays at screen
    // point (50, 100).
    RECT frame = {0, 0, 530, 246};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(GetHandle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(GetHandle(), GWL_EXSTYLE)));
    MoveIntoWorkArea(at.x, at.y, frame.right - frame.left, frame.bottom - frame.top);
    // The controls must exist before LayOutPage, which moves, fills and shows them.
    CreateControls();
    LayOutPage();
    return 1;
}

void KVWCColourDialog::CreateControls()
{
    // The panel is a sibling lying over the tab control. WS_CLIPSIBLINGS keeps the tabs from
    // painting over it, and the SetWindowPos below puts it on top.
    m_tabs = std::make_unique<zkCTabControl>(this, COLOUR_TABS, WS_CLIPSIBLINGS | TCS_FOCUSNEVER);
    m_tabs->CreateAt(0, 0, 304, 208);
    SetFont(*m_tabs, FONT_14);
    const char* const tabs[2] = {"部隊/建物/国境線", "迎撃/ECM"};
    for (int i = 0; i < 2; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(tabs[i]);
        SendMessageA(m_tabs->GetHandle(), TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    m_panel = std::make_unique<KVWCColourPanel>(this, 4, 24, 296, 180);
    m_panel->Create();
    SetWindowPos(m_panel->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    for (int i = 0; i < 8; ++i) {
        m_labels[i] = std::make_unique<zkCStatic>(m_panel.get(), COLOUR_FIRST_LABEL + i, SS_CENTER);
        m_labels[i]->CreateWithText("", 0, 0, 64, 12);
        SetFont(*m_labels[i], FONT_12);
        m_small[i] = std::make_unique<KVWCColourPreviewButton>(
            m_panel.get(), COLOUR_FIRST_PREVIEW + i, 0, 0, &m_basePicture);
    }
    m_unitPreview = std::make_unique<KVWCColourPreviewButton>(this, COLOUR_UNIT_PREVIEW, 312, 24,
                                                              &m_basePicture);
    // The button keeps a pointer to m_currentPreview, so a recoloured preview needs only a Redraw
    // and no new SetOverlay.
    m_unitPreview->SetOverlay(&m_currentPreview);
    m_buildingPreview = std::make_unique<KVWCColourPreviewButton>(this, COLOUR_BUILDING_PREVIEW,
                                                                  376, 24, &m_buildingCanvas);
    m_borderPreview = std::make_unique<KVWCColourPreviewButton>(this, COLOUR_BORDER_PREVIEW, 440,
                                                                24, &m_borderCanvas);
    for (KVWCColourPreviewButton* preview :
         {m_unitPreview.get(), m_buildingPreview.get(), m_borderPreview.get()}) {
        ShowWindow(preview->GetHandle(), SW_SHOW);
        // These three only display the result; disabled, they take no clicks.
        EnableWindow(preview->GetHandle(), FALSE);
    }
    m_trackbar = std::make_unique<zkCTrackbar>(this, COLOUR_TRACKBAR, WS_TABSTOP | TBS_AUTOTICKS);
    m_trackbar->CreateAt(312, 92, 180, 20);
    // The range equals the hue range 0-360, which lets WM_HSCROLL store the position without
    // clamping. A tick every 15 gives 24 steps.
    SendMessageA(m_trackbar->GetHandle(), TBM_SETRANGE, TRUE, MAKELPARAM(0, 360));
    SendMessageA(m_trackbar->GetHandle(), TBM_SETTICFREQ, 15, 0);
    SetFont(*m_trackbar, FONT_12);
    m_edit = std::make_unique<zkCEdit>(this, COLOUR_EDIT, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP);
    m_edit->CreateAt(492, 92, 28, 20);
    SetWindowLongA(m_edit->GetHandle(), GWL_EXSTYLE,
                   GetWindowLongA(m_edit->GetHandle(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    m_edit->SetAllowedChars("0123456789");
    // Three digits still allow up to 999; the EN_UPDATE branch of OnCommand brings that down to
    // 360.
    SendMessageA(m_edit->GetHandle(), EM_LIMITTEXT, 3, 0);
    SetFont(*m_edit, FONT_12);
    struct Button {
        int id;
        const char* text;
        int x, y, width, height, font;
    };
    const Button buttons[4] = {{COLOUR_RESET, "初期化", 346, 120, 80, 20, FONT_12},
                               {COLOUR_APPLY, "適用", 442, 120, 80, 20, FONT_12},
                               {COLOUR_OK, "OK", 346, 216, 80, 22, FONT_14},
                               {COLOUR_CANCEL, "ｷｬﾝｾﾙ", 442, 216, 80, 22, FONT_14}};
    for (int i = 0; i < 4; ++i) {
        const Button& b = buttons[i];
        m_buttons[i] = std::make_unique<zkCButton>(this, b.id, WS_TABSTOP);
        m_buttons[i]->CreateWithText(b.text, b.x, b.y, b.width, b.height);
        SetFont(*m_buttons[i], b.font);
    }
}

void KVWCColourDialog::LayOutPage()
{
    // All eight are hidden first because page 1 uses only four, and the rest would stay visible
    // from page 0.
    for (int i = 0; i < 8; ++i) {
        ShowWindow(m_labels[i]->GetHandle(), SW_HIDE);
        ShowWindow(m_small[i]->GetHandle(), SW_HIDE);
    }
    const bool ranges = m_page == 1;
    m_buildingPreview->SetShowPicture(!ranges);
    m_borderPreview->SetShowPicture(!ranges);
    const int count = ranges ? 4 : 8;
    const int across = ranges ? 2 : 4;
    for (int i = 0; i < count; ++i) {
        // Cells are 72 wide and 86 high. On page 0, i = 5 lies in column 1, row 1, at x = 80, y =
        // 94, and shows entry 9; on page 1, i = 3 lands on the same spot and shows entry 3.
        const int x = (i % across) * 72 + 8;
        const int y = (i / across) * 86 + 8;
        const int entry = ranges ? i : i + 4;
        SetWindowTextA(m_labels[i]->GetHandle(), ranges ? kRangeNames[i] : CampColourName(i));
        SetWindowPos(m_labels[i]->GetHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetWindowPos(m_small[i]->GetHandle(), nullptr, x, y + 14, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_small[i]->SetOverlay(&m_previews[entry]);
        m_small[i]->SetSelected(entry == m_current);
        ShowWindow(m_labels[i]->GetHandle(), SW_SHOW);
        ShowWindow(m_small[i]->GetHandle(), SW_SHOW);
    }
    SelectEntry(m_current);
}

void KVWCColourDialog::SelectEntry(int n)
{
    m_current = n;
    // Starts from the applied value, so a hue turned but not applied is dropped when another entry
    // is selected.
    m_values = m_working[n];
    const int first = m_page == 1 ? 0 : 4;
    for (int i = 0; i < 8; ++i) {
        // On page 0 entry 6 marks button 2. On page 1 buttons 4-7 stand for numbers above 3 and so
        // are never marked.
        m_small[i]->SetSelected(first + i == n);
        Redraw(m_small[i].get());
    }
    m_currentPreview.CopyFrom(0, 0, m_previews[n], RECT{0, 0, kTile, kTile});
    Redraw(m_unitPreview.get());
    // Both compose steps read m_values, so they must come after it is set.
    ComposeBuildingPreview();
    ComposeBorderPreview();
    Redraw(m_buildingPreview.get());
    Redraw(m_borderPreview.get());
    try {
        m_entryImage = ReadPictureFile(PictureOfEntry(n));
    } catch (zkCError* error) {
        delete error; // the picture read before stays in use
    }
    ShowValues();
}

void KVWCColourDialog::ShowValues()
{
    // While m_updating is false, the EN_UPDATE and WM_HSCROLL branches do nothing. SetWindowTextA
    // sends EN_UPDATE before it returns, so the flag covers the whole exchange.
    m_updating = false;
    SendMessageA(m_trackbar->GetHandle(), TBM_SETPOS, TRUE, m_values.hue);
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_values.hue);
    SetWindowTextA(m_edit->GetHandle(), text);
    m_updating = true;
}

void KVWCColourDialog::RefreshPreviews()
{
    // Empty only when no picture has been read so far; the preview then keeps its last look.
    if (!m_entryImage.empty()) {
        MakePreview(m_currentPreview, m_entryImage, m_values);
    }
    Redraw(m_unitPreview.get());
    // On page 1 the building and border buttons show no picture, so composing them is skipped.
    if (m_page == 0) {
        ComposeBuildingPreview();
        ComposeBorderPreview();
        Redraw(m_buildingPreview.get());
        Redraw(m_borderPreview.get());
    }
}

void KVWCColourDialog::ComposeBuildingPreview()
{
    KVWCRecolourFilter tinted(m_values.hue, m_values.value2, m_values.value3, RECOLOUR_HUE_FREE);
    tinted.FromPackedFile(m_buildingImage.data(), static_cast<uint32_t>(m_buildingImage.size()),
                          kNoColour, kNoColour);
    zkCMemoryDC dc(nullptr);
    dc.Select(m_buildingCanvas.GetHandle());
    // The plain tile goes down first and wipes the previous tint; the recoloured tile from the
    // second row is then laid over it. The target is x = 48 because the button reads its picture
    // from there.
    dc.DrawBitmap(kTile, 0, m_buildingPicture, RECT{0, 0, kTile, kTile});
    dc.DrawBitmapTransparent(kTile, 0, tinted, RECT{0, kTile, kTile, 2 * kTile}, kKeyMagenta);
}

void KVWCColourDialog::ComposeBorderPreview()
{
    KVWCRecolourFilter tinted(m_values.hue, m_values.value2, m_values.value3, RECOLOUR_HUE_FREE);
    tinted.FromPackedFile(m_borderImage.data(), static_cast<uint32_t>(m_borderImage.size()),
                          kNoColour, kNoColour);
    zkCMemoryDC dc(nullptr);
    dc.Select(m_borderCanvas.GetHandle());
    dc.DrawBitmap(kTile, 0, m_basePicture, RECT{kTile, 0, 2 * kTile, kTile});
    // Six tiles of the fourth row, x = 0 to 240, are stacked on the same spot, each adding its
    // non-magenta pixels to the border.
    for (int x = 0; x < 6 * kTile; x += kTile) {
        dc.DrawBitmapTransparent(kTile, 0, tinted, RECT{x, 3 * kTile, x + kTile, 4 * kTile},
                                 kKeyMagenta);
    }
}

void KVWCColourDialog::SetHue(int hue)
{
    m_values.hue = static_cast<uint16_t>(std::clamp(hue, 0, 360));
    RefreshPreviews();
}

int KVWCColourDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WMU_COLOUR_PANEL_COMMAND:
        // The posted message carries id and code like WM_COMMAND, so panel clicks run through the
        // same OnCommand as the dialog's own controls.
        return OnCommand(msg, LOWORD(msg->wParam), HIWORD(msg->wParam));
    case WM_HSCROLL:
        // TB_ENDTRACK only reports the end of a movement whose position has already been handled.
        if (m_updating && reinterpret_cast<HWND>(msg->lParam) == m_trackbar->GetHandle() &&
            LOWORD(msg->wParam) != TB_ENDTRACK) {
            const int position =
                static_cast<int>(SendMessageA(m_trackbar->GetHandle(), TBM_GETPOS, 0, 0));
            m_values.hue = static_cast<uint16_t>(position);
            m_updating = false;
            char text[16];
            std::snprintf(text, sizeof text, "%d", position);
            SetWindowTextA(m_edit->GetHandle(), text);
            m_updating = true;
            RefreshPreviews();
            return 1;
        }
        return 0;
    case WM_CLOSE:
        m_result = 0;
        EndModal();
        return 1;
    case WM_MOVING:
        // The rectangle behind lParam is changed in place, and TRUE tells Windows to use the
        // changed one.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return 1;
    default:
        return zkCModalDialog::OnMessage(msg);
    }
}

int KVWCColourDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id >= COLOUR_FIRST_PREVIEW && id < COLOUR_FIRST_PREVIEW + 8) {
        if (code == BN_CLICKED) {
            // Id 1013 gives i = 2, which is entry 6 on page 0 and entry 2 on page 1.
            const int i = id - COLOUR_FIRST_PREVIEW;
            if (m_page == 1 && i >= 4) {
                return 1;
            }
            SelectEntry(m_page == 1 ? i : i + 4);
        }
        return 1;
    }
    switch (id) {
    case COLOUR_EDIT:
        if (code == EN_UPDATE && m_updating) {
            char text[16] = {};
            GetWindowTextA(m_edit->GetHandle(), text, sizeof text);
            const int typed = std::atoi(text);
            // An empty edit reads as 0 and is left empty, so the user can clear it and type anew.
            // The text is rewritten only when clamping changed the number, as 999 to 360.
            const int value = std::clamp(typed, 0, 360);
            m_updating = false;
            if (value != typed) {
                std::snprintf(text, sizeof text, "%d", value);
                SetWindowTextA(m_edit->GetHandle(), text);
            }
            SendMessageA(m_trackbar->GetHandle(), TBM_SETPOS, TRUE, value);
            m_updating = true;
            SetHue(value);
        }
        return 1;
    case COLOUR_APPLY:
        // Changes only the working copy and its small preview; the game's table waits for OK.
        m_working[m_current] = m_values;
        m_previews[m_current].CopyFrom(0, 0, m_currentPreview, RECT{0, 0, kTile, kTile});
        for (auto& button : m_small) {
            Redraw(button.get());
        }
        return 1;
    case COLOUR_RESET:
        m_values = GetDefaultCustomColour(m_current);
        // ShowValues sets the controls with their notifications ignored, so the previews must be
        // refreshed separately. The default still needs Apply to reach m_working.
        RefreshPreviews();
        ShowValues();
        return 1;
    case COLOUR_OK: {
        KVWCCustomColourTable& table = g_game->GetCustomColours();
        // Only applied values are written: a hue still in m_values alone is not part of the save.
        for (int n = 0; n < kCustomColourCount; ++n) {
            table.SetEntry(n, m_working[n]);
        }
        try {
            table.Save();
        } catch (zkCError* error) {
            // The old file is still whole; the dialog stays so that the user can try again.
            error->Report(GetHandle(), nullptr);
            delete error;
            return 1;
        }
        m_result = 1;
        EndModal();
        return 1;
    }
    case COLOUR_CANCEL:
    // The dialog manager sends IDCANCEL for the Esc key.
    case IDCANCEL:
        m_result = 0;
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCColourDialog::OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header)
{
    if (header != nullptr && header->idFrom == COLOUR_TABS && header->code == TCN_SELCHANGE) {
        const int page = static_cast<int>(SendMessageA(m_tabs->GetHandle(), TCM_GETCURSEL, 0, 0));
        if (page != m_page) {
            m_page = page;
            // Chosen before LayOutPage, which ends by selecting m_current; the old number belongs
            // to the other page.
            m_current = page == 1 ? 0 : 4;
            LayOutPage();
            Redraw(m_panel.get());
        }
        return 1;
    }
    return zkCModalDialog::OnNotify(msg, wParam, header);
}
