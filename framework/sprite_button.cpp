/// @file
/// Picture buttons and the family table of their strips.
#include "framework/sprite_button.h"

#include <cstdio>
#include <cstring>

#include "framework/app.h"
#include "framework/dc.h"

namespace {

// Draws picture buttons, either from separate face bitmaps cut out of a strip or from cells of a
// shared sheet. Constructors create the window first and then fetch the pictures; DrawItem later
// picks a face from the item state and the button's own flags. Pictures, fonts and sheets come
// through one replaceable set of service callbacks, and most null callbacks simply leave their
// part out. The release flags connect OnMessage with DrawItem: a mouse release can make the next
// draw keep what is on screen.
std::string DefaultPicturePath(const char* file)
{
    std::string folder;
    zkCApp::GetModuleFolder(folder);
    return folder + "qvbmp\\" + file;
}

zkSpriteButtonServices& Services()
{
    static zkSpriteButtonServices services;
    return services;
}

} // namespace

// Replaces the whole set for every button. Strip paths and sheets are asked for during
// construction, but the number font at each draw and the sheet release at destruction, so a new
// set also affects buttons that already exist.
void zkSetSpriteButtonServices(const zkSpriteButtonServices& services)
{
    Services() = services;
}

const zkSpriteButtonServices& zkGetSpriteButtonServices()
{
    return Services();
}

// Counts 7 pixels for each character and centres the text in 24: 12 gives width 14 and left 5. A
// minus sign counts as a character, and four characters give width 28 and left -2.
void zkNumberOverlayGeometry(int number, int& left, int& width)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", number);
    width = 7 * n;
    left = (24 - width) / 2;
}

// ---------------------------------------------------------------------------------------------

zkCSpriteButton::zkCSpriteButton(zkCWindow* parent, UINT_PTR id, int x, int y, int cellWidth,
                                 int cellHeight)
    : zkCOwnerDrawButton(parent, id, WS_TABSTOP | BS_OWNERDRAW)
{
    // The style must be changed before CreateAt, which makes the window.
    m_style &= ~WS_BORDER;
    CreateAt(x, y, cellWidth, cellHeight);
}

zkCSpriteButton::zkCSpriteButton(zkCWindow* parent, UINT_PTR id, int x, int y,
                                 zkSpriteFamily family, int index)
    : zkCSpriteButton(parent, id, x, y, zkSpriteCutOf(family, index).width,
                      zkSpriteCutOf(family, index).height)
{
    // The delegated constructor has already created the window at the cut's size, so only the
    // faces are left to load.
    CutFaces(zkSpriteCutOf(family, index));
}

void zkCSpriteButton::CutFaces(const zkSpriteCut& cut)
{
    const zkSpriteButtonServices& services = Services();
    const std::string path = services.picturePath != nullptr ? services.picturePath(cut.strip)
                                                             : DefaultPicturePath(cut.strip);
    auto rect = [](const zkSpriteRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; };
    LoadBitmaps(path.c_str(), rect(cut.normal), rect(cut.pushed), rect(cut.disabled));
    if (cut.hasFocus) {
        LoadBitmapPart(path.c_str(), rect(cut.focus));
    }
    // Every face shows its top cell: a taller cut shows only that much.
    m_faceRect = RECT{0, 0, cut.width, cut.height};
    m_releaseLatch = cut.releaseLatch;
    SetFocusOnHover(cut.focusOnHover);
}

// The order of the tests sets the priority: pushed or latched beats disabled, which beats focus. A
// disabled or focus face that is missing falls through to the next choice, while a missing normal
// or pushed face means nothing is drawn.
const zkCBitmap* zkCSpriteButton::ChooseFace(UINT state) const
{
    if (m_normal == nullptr || m_pushed == nullptr) {
        return nullptr;
    }
    if ((state & ODS_SELECTED) != 0 || m_latched) {
        return m_pushed.get();
    }
    if (!m_noDisabledFace && (state & ODS_DISABLED) != 0 && m_disabled != nullptr) {
        return m_disabled.get();
    }
    if ((state & ODS_FOCUS) != 0 && m_focus != nullptr) {
        return m_focus.get();
    }
    return m_normal.get();
}

void zkCSpriteButton::DrawItem(const DRAWITEMSTRUCT* item)
{
    zkCDC dc;
    dc.AttachNoReset(item->hDC);
    // After a release with the latch set, one draw is skipped so that the pushed face stays
    // visible. The first draw is never skipped, because there is nothing on screen yet to keep.
    if (!(m_releasePending && m_drawnOnce)) {
        if (const zkCBitmap* face = ChooseFace(item->itemState)) {
            dc.DrawBitmap(0, 0, *face, m_faceRect);
            m_lastFace = face;
        }
    }
    m_releasePending = false;
    m_drawnOnce = true;
}

int zkCSpriteButton::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_ERASEBKGND: {
        // Before the first draw there is no face to erase with, so the base class handles the
        // message.
        if (m_lastFace == nullptr) {
            break;
        }
        RECT update;
        if (!GetUpdateRect(m_hwnd, &update, FALSE) || IsRectEmpty(&update)) {
            return 0;
        }
        zkCDC dc(reinterpret_cast<HDC>(msg->wParam));
        dc.DrawBitmap(0, 0, *m_lastFace, m_faceRect);
        // Marks the same area as needing paint again, so that WM_PAINT still follows and DrawItem
        // can put the current face over the old one.
        InvalidateRect(m_hwnd, &update, FALSE);
        msg->result = 1;
        return 1;
    }
    case WM_SHOWWINDOW:
        if (msg->wParam == 1) {
            // Clicks made before the button appeared cannot reach it.
            MSG pending;
            // The null window takes mouse messages for all windows of this thread, not just this
            // button's.
            while (PeekMessageA(&pending, nullptr, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE)) { }
        }
        break;
    case WM_LBUTTONUP:
        if (m_releaseLatch) {
            // Set before the base class sees the release, so that a redraw caused by its handling
            // already finds the flag.
            m_releasePending = true;
        }
        break;
    default:
        break;
    }
    return zkCControl::OnMessage(msg);
}

// ---------------------------------------------------------------------------------------------

zkCSpriteButtonEx::zkCSpriteButtonEx(zkCWindow* parent, UINT_PTR id, int x, int y, int width,
                                     int height, const zkCBitmap* background)
    : zkCSpriteButton(parent, id, x, y, width, height),
      m_rect{x, y, x + width, y + height},
      m_background(background)
{
    // Needs the window that the base constructor created, since the bitmap is made to match its
    // device context.
    MakeComposition();
}

zkCSpriteButtonEx::zkCSpriteButtonEx(zkCWindow* parent, UINT_PTR id, int x, int y,
                                     zkSpriteFamily family, int index, const zkCBitmap* background)
    : zkCSpriteButtonEx(parent, id, x, y, zkSpriteCutOf(family, index).width,
                        zkSpriteCutOf(family, index).height, background)
{
    CutFaces(zkSpriteCutOf(family, index));
    // CutFaces has just copied this flag from the cut, so clearing it must come after. With it
    // off, a release does not make DrawItem leave the face out over the freshly drawn background.
    m_releaseLatch = false;
}

void zkCSpriteButtonEx::MakeComposition()
{
    m_composition = std::make_unique<zkCBitmap>();
    HDC dc = GetDC(m_hwnd);
    m_composition->CreateCompatible(dc, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    ReleaseDC(m_hwnd, dc);
}

// Builds background and face in the off-screen bitmap and copies the result in one step, so the
// bare background does not flash on screen.
void zkCSpriteButtonEx::DrawItem(const DRAWITEMSTRUCT* item)
{
    zkCMemoryDC canvas(item->hDC);
    canvas.Select(m_composition->GetHandle());
    if (m_background != nullptr && !m_background->IsEmpty()) {
        // m_rect is the button's place in its parent, so this copies the piece of background that
        // lies behind the button.
        canvas.DrawBitmap(0, 0, *m_background, m_rect);
    }
    if (!(m_releasePending && m_exDrawnOnce)) {
        if (const zkCBitmap* face = ChooseFace(item->itemState)) {
            canvas.DrawBitmapTransparent(0, 0, *face, m_faceRect, kKeyMagenta);
            m_lastFace = face;
        }
    }
    BitBlt(item->hDC, 0, 0, item->rcItem.right, item->rcItem.bottom, canvas.GetHandle(), 0, 0,
           SRCCOPY);
    m_releasePending = false;
    m_exDrawnOnce = true;
}

// ---------------------------------------------------------------------------------------------

KVWCComBtn24x24Button::KVWCComBtn24x24Button(zkCWindow* parent, int index, UINT_PTR id, int x,
                                             int y)
    : zkCSpriteButton(parent, id, x, y, SPRITE_COMBTN24X24, index)
{
}

void KVWCComBtn24x24Button::DrawItem(const DRAWITEMSTRUCT* item)
{
    // The face goes first because the number is drawn on top of it.
    zkCSpriteButton::DrawItem(item);
    if (!showNumber) {
        return;
    }
    HDC dc = item->hDC;
    const zkSpriteButtonServices& services = Services();
    HGDIOBJ font =
        services.numberFont != nullptr ? SelectObject(dc, services.numberFont()) : nullptr;
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = GetTextColor(dc);
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    int c = 0, w = 0;
    zkNumberOverlayGeometry(number, c, w);
    SetTextColor(dc, 0x02000000);
    const RECT shadows[4] = {{c - 1, 4, c + w - 1, 18},
                             {c + 1, 4, c + w - 1, 18},
                             {c - 1, 6, c + w - 1, 18},
                             {c + 1, 6, c + w - 1, 18}};
    // Four dark copies, each shifted one pixel diagonally from the final place, form an outline
    // that keeps the light digits readable on any face.
    for (RECT r : shadows) {
        DrawTextA(dc, text, -1, &r, DT_NOPREFIX);
    }
    SetTextColor(dc, 0x02FFFFFF);
    RECT top = {c, 5, c + w, 19};
    DrawTextA(dc, text, -1, &top, DT_NOPREFIX);
    // The device context belongs to the caller, so colour, background mode and font are put back
    // as they were.
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
    if (font != nullptr) {
        SelectObject(dc, font);
    }
}

KVWCToolBtn80x22Button::KVWCToolBtn80x22Button(zkCWindow* parent, int index, UINT_PTR id, int x,
                                               int y)
    : zkCSpriteButton(parent, id, x, y, SPRITE_TOOLBTN80X22, index)
{
}

void KVWCToolBtn80x22Button::DrawItem(const DRAWITEMSTRUCT* item)
{
    if ((item->itemState & ODS_SELECTED) != 0) {
        // Drawing only ever sets this flag; nothing here clears it after the button comes up.
        pressedSeen = true;
    }
    zkCSpriteButton::DrawItem(item);
}

KVWCEvent88x24Button::KVWCEvent88x24Button(zkCWindow* parent, int index, UINT_PTR id, int x, int y,
                                           const zkCBitmap* background)
    : zkCSpriteButtonEx(parent, id, x, y, SPRITE_EVENT88X24, index, background)
{
}

// ---------------------------------------------------------------------------------------------

zkCSheetButton::zkCSheetButton(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height)
    : zkCControl("Button", parent, id, WS_TABSTOP | BS_OWNERDRAW)
{
    CreateAt(x, y, width, height);
}

zkCSheetButton::~zkCSheetButton()
{
    // The index is set only after a sheet was really acquired, so each successful acquire is
    // matched by one release.
    if (m_sheetIndex >= 0 && Services().releaseSheet != nullptr) {
        Services().releaseSheet(m_sheetIndex);
    }
}

// Call once per button: the rows are set afresh, but the column is added to what m_columns holds,
// and a second acquire would overwrite the first index without releasing it. The four faces lie
// below one another, so row 550 and height 32 give 550, 582, 614 and 646.
void zkCSheetButton::TakeSheet(int sheet, int column, int row, int height)
{
    if (Services().acquireSheet != nullptr) {
        m_sheet = Services().acquireSheet(sheet);
        m_sheetIndex = m_sheet != nullptr ? sheet : -1;
    }
    for (int face = 0; face < 4; ++face) {
        m_rows[face] = face * height;
    }
    AddOffsetX(column);
    AddOffsetY(row);
    SetFocusOnHover(true);
}

void zkCSheetButton::AddOffsetY(int n)
{
    for (int& row : m_rows) {
        row += n;
    }
}

void zkCSheetButton::AddOffsetX(int n)
{
    for (int& column : m_columns) {
        column += n;
    }
}

void zkCSheetButton::DrawItem(const DRAWITEMSTRUCT* item)
{
    if (m_sheet == nullptr) {
        return;
    }
    // Rows run normal, focus, pushed, disabled. With m_keepNormal a disabled button goes on to the
    // focus test instead of taking face 3.
    int face = 0;
    if ((item->itemState & ODS_SELECTED) != 0 || m_latched) {
        face = 2;
    } else if (!m_keepNormal && (item->itemState & ODS_DISABLED) != 0) {
        face = 3;
    } else if (!m_noFocusFace && (item->itemState & ODS_FOCUS) != 0) {
        face = 1;
    }
    RECT source = item->rcItem;
    // Shifts the item's rectangle onto the sheet: a 136 by 32 button with index 1, pushed, reads
    // from x 136 to 272 and y 614 to 646.
    OffsetRect(&source, m_columns[face], m_rows[face]);
    zkCDC dc;
    dc.AttachNoReset(item->hDC);
    dc.DrawBitmap(item->rcItem.left, item->rcItem.top, *m_sheet, source);
}

zkCSheetButton136x32::zkCSheetButton136x32(zkCWindow* parent, int index, UINT_PTR id, int x, int y)
    : zkCSheetButton(parent, id, x, y, 136, 32)
{
    TakeSheet(2, 136 * index, 550, 32);
}

zkCSheetButton112x28::zkCSheetButton112x28(zkCWindow* parent, int index, UINT_PTR id, int x, int y)
    : zkCSheetButton(parent, id, x, y, 112, 28)
{
    TakeSheet(2, 112 * index, 678, 28);
}

// The index is unnamed because it has no effect: each button of this size shows the same column.
zkCSheetButton100x28::zkCSheetButton100x28(zkCWindow* parent, int, UINT_PTR id, int x, int y)
    : zkCSheetButton(parent, id, x, y, 100, 28)
{
    TakeSheet(2, 272, 550, 28);
}

zkCSheetButton72x24::zkCSheetButton72x24(zkCWindow* parent, int index, UINT_PTR id, int x, int y)
    : zkCSheetButton(parent, id, x, y, 72, 24)
{
    TakeSheet(4, 616 + 72 * index, 304, 24);
}

// ---------------------------------------------------------------------------------------------

KVWCUnitIconButton::KVWCUnitIconButton(zkCWindow* parent, UINT_PTR id, int x, int y, int column,
                                       int row)
    : zkCOwnerDrawButton(parent, id, WS_TABSTOP | BS_OWNERDRAW)
{
    m_style &= ~WS_BORDER;
    CreateAt(x, y, 32, 32);
    auto picture = std::make_unique<zkCBitmap>();
    HDC window = GetDC(m_hwnd);
    picture->CreateCompatible(window, 32, 32);
    {
        // The inner block ends the memory context before the window's context is released and
        // before the bitmap is used for drawing, as a bitmap can be selected into only one context
        // at a time.
        zkCMemoryDC dc(window);
        dc.Select(picture->GetHandle());
        // The new bitmap's contents are undefined, so it is filled first; without a drawHexPicture
        // callback this plain fill is the whole icon.
        dc.FillRectangle(0, 0, 31, 31, 0x02000000);
        if (Services().drawHexPicture != nullptr) {
            Services().drawHexPicture(dc.GetHandle(), 0, 0, column, row);
        }
    }
    ReleaseDC(m_hwnd, window);
    m_normal = std::move(picture);
    m_faceRect = RECT{0, 0, 32, 32};
    // A disabled window gets no mouse or keyboard input, so the icon only displays its picture.
    EnableWindow(m_hwnd, FALSE);
}
