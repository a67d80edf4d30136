/// @file
/// Controls.
#include "framework/control.h"

#include <commctrl.h>

#include <cstring>

#include "framework/error.h"

namespace {

/// Texts of the programs are code page 932 whatever the system's code page.
const UINT kTextCodePage = 932;

bool IsLeadByte(unsigned char c)
{
    return IsDBCSLeadByteEx(kTextCodePage, c) != 0;
}

/// Length in bytes of the character at @p p: 2 for a lead byte followed by a trail byte.
size_t CharLength(const char* p)
{
    // A lead byte right before the terminator counts as one byte, so a loop stepping by this
    // length never jumps over the final zero.
    return IsLeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1;
}

zkKeyStateReader s_keyState = &GetAsyncKeyState;

bool KeyHeld(int key)
{
    return (s_keyState(key) & 0x8000) != 0;
}

} // namespace

zkKeyStateReader zkSetKeyStateReader(zkKeyStateReader reader)
{
    const zkKeyStateReader previous = s_keyState;
    s_keyState = reader != nullptr ? reader : &GetAsyncKeyState;
    return previous;
}

// Binding is tried at once, for a dialog whose controls already exist. When the parent has no
// window yet the attempt has no effect, and CreateWithText tries again.
zkCControl::zkCControl(const char* className, zkCWindow* parent, UINT_PTR id, DWORD extraStyle,
                       DWORD extraExStyle)
    : zkCWindow(className, parent, id)
{
    m_style |= extraStyle | WS_CHILD | WS_VISIBLE;
    m_exStyle |= extraExStyle;
    BindDialogItem();
}

void zkCControl::DrawItem(const DRAWITEMSTRUCT*)
{
}

bool zkCControl::BindDialogItem()
{
    if (m_hwnd != nullptr) {
        return true;
    }
    HWND parent = GetParentHandle();
    if (parent == nullptr) {
        return false;
    }
    HWND existing = GetDlgItem(parent, static_cast<int>(m_id));
    // A window that another object already drives is a sibling of the same id, not a dialog item
    // waiting for its object: binding it would chain both subclassing procedures into a loop.
    if (existing == nullptr || FromHandle(existing) != nullptr) {
        return false;
    }
    Attach(existing, false);
    return true;
}

int zkCControl::CreateWithText(const char* text, int x, int y, int width, int height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    if (BindDialogItem()) {
        return 1;
    }
    m_text = text;
    return Create();
}

int zkCControl::CreateAt(int x, int y, int width, int height)
{
    return CreateWithText(nullptr, x, y, width, height);
}

void zkCControl::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The message is posted, so it is handled after the current one; the focus messages carry this
    // object's address, so the control must still exist by then.
    zkCWindow* parent = FromHandle(::GetParent(m_hwnd));
    if (parent != nullptr && parent->GetHandle() != nullptr) {
        PostMessageA(parent->GetHandle(), message, wParam, lParam);
    }
}

// Returning 1 reports a message as used up. Focus changes and mouse moves return 0, so the control
// still reacts to them itself.
int zkCControl::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_SETFOCUS:
        if (m_notifyFocus) {
            PostToParent(WMC_SETFOCUS, msg->wParam, reinterpret_cast<LPARAM>(this));
        }
        return 0;
    case WM_KILLFOCUS:
        if (m_notifyFocus) {
            PostToParent(WMC_KILLFOCUS, msg->wParam, reinterpret_cast<LPARAM>(this));
        }
        return 0;
    case WM_KEYDOWN: {
        const WPARAM key = msg->wParam;
        if (key == VK_RETURN && m_enterClicks) {
            PostMessageA(m_hwnd, BM_CLICK, 0, 0);
            return 1;
        }
        zkCWindow* target = nullptr;
        if (key == VK_TAB) {
            target = KeyHeld(VK_SHIFT) ? m_previousControl : m_nextControl;
        } else if (key == VK_DOWN) {
            target = m_nextControl;
        } else if (key == VK_UP) {
            target = m_previousControl;
        }
        // Without a neighbour that has a window, Tab and the arrows stay with the control, so a
        // list can keep Up and Down for its own selection.
        if (target != nullptr && target->GetHandle() != nullptr) {
            SetFocus(target->GetHandle());
            return 1;
        }
        // Forwarding takes precedence: with both flags on, Escape reaches the parent as
        // WMC_KEYDOWN and not as WMC_ESCAPE.
        if (m_forwardKeys) {
            PostToParent(WMC_KEYDOWN, key, msg->lParam);
        } else if (m_escapeToParent && key == VK_ESCAPE) {
            PostToParent(WMC_ESCAPE, key, msg->lParam);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_focusOnHover && GetFocus() != m_hwnd) {
            SetFocus(m_hwnd);
        }
        return 0;
    default:
        return 0;
    }
}

// Steps through the set by whole characters. In a set of the two bytes 0x83 0x5C, a search for the
// single byte 0x5C compares lengths 2 and 1, fails and skips both bytes, where a plain byte search
// would match.
bool zkContainsChar(const char* set, const char* ch, size_t length)
{
    for (const char* p = set; *p != '\0';) {
        const size_t here = CharLength(p);
        if (here == length && std::memcmp(p, ch, length) == 0) {
            return true;
        }
        p += here;
    }
    return false;
}

// Null removes the restriction, whereas an empty text installs a set that contains nothing, so
// Accepts refuses every character.
void zkCEdit::SetAllowedChars(const char* text)
{
    m_allowed = text != nullptr ? std::make_unique<std::string>(text) : nullptr;
}

void zkCEdit::SetForbiddenChars(const char* text)
{
    m_forbidden = text != nullptr ? std::make_unique<std::string>(text) : nullptr;
}

bool zkCEdit::Accepts(const char* ch, size_t length) const
{
    if (m_allowed != nullptr && !zkContainsChar(m_allowed->c_str(), ch, length)) {
        return false;
    }
    return m_forbidden == nullptr || !zkContainsChar(m_forbidden->c_str(), ch, length);
}

// Walks by whole characters, so a refused double-byte character loses both bytes and leaves no
// stray trail byte. With only digits allowed, "1a2" gives "12".
std::string zkCEdit::Filter(const char* text) const
{
    std::string kept;
    for (const char* p = text; *p != '\0';) {
        const size_t length = CharLength(p);
        // Control characters pass, as they do when typed.
        if (static_cast<unsigned char>(*p) < 0x20 || Accepts(p, length)) {
            kept.append(p, length);
        }
        p += length;
    }
    return kept;
}

// Takes the place of the edit control's own paste. The text is copied out under the lock, since
// the memory belongs to the clipboard and not to this object.
void zkCEdit::PasteFiltered()
{
    if (!OpenClipboard(m_hwnd)) {
        return;
    }
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* clip = static_cast<const char*>(GlobalLock(data))) {
            text = Filter(clip);
            GlobalUnlock(data);
        }
    }
    // Closed before the insertion, because EM_REPLACESEL makes the edit notify its parent, whose
    // handler might need the clipboard.
    CloseClipboard();
    SendMessageA(m_hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Judges each typed character before the edit control sees it. A double-byte character can arrive
// as two WM_CHAR messages, so the lead byte waits in m_pendingLead until the next one completes
// it.
int zkCEdit::OnMessage(zkCMessage* msg)
{
    const bool filtered = m_allowed != nullptr || m_forbidden != nullptr;
    switch (msg->message) {
    case WM_CHAR:
    case WM_IME_CHAR: {
        if (!filtered) {
            break;
        }
        char ch[2];
        size_t length = 0;
        const unsigned code = static_cast<unsigned>(msg->wParam) & 0xFFFF;
        if (code > 0xFF) {
            // A double-byte character in one message: lead byte high, trail byte low.
            m_pendingLead = -1;
            // Code 0x8340 splits into lead 0x83 and trail 0x40.
            ch[0] = static_cast<char>(code >> 8);
            ch[1] = static_cast<char>(code & 0xFF);
            length = 2;
        } else if (m_pendingLead >= 0) {
            // The trail byte may be any value, 0x5C among them: it completes the character.
            ch[0] = static_cast<char>(m_pendingLead);
            ch[1] = static_cast<char>(code);
            length = 2;
            m_pendingLead = -1;
            // The lead byte was withheld from the edit control, so the accepted pair is inserted
            // here as text; passing on the trail byte alone would leave half a character.
            if (Accepts(ch, 2)) {
                const char whole[3] = {ch[0], ch[1], '\0'};
                SendMessageA(m_hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(whole));
            }
            return 1;
        } else if (code < 0x20) {
            // Control characters always pass: editing keys, and Ctrl+V, whose paste is filtered.
            break;
        } else if (msg->message == WM_CHAR && IsLeadByte(static_cast<unsigned char>(code))) {
            // Judged with its trail byte, in the next message.
            m_pendingLead = static_cast<int>(code);
            return 1;
        } else {
            ch[0] = static_cast<char>(code);
            length = 1;
        }
        return Accepts(ch, length) ? 0 : 1;
    }
    case WM_PASTE:
        if (filtered) {
            PasteFiltered();
            // Also returned when the clipboard could not be opened, so the unfiltered default
            // paste does not run while a set is installed.
            return 1;
        }
        break;
    case WM_KILLFOCUS:
        // A lead byte left over from interrupted typing would otherwise swallow the first
        // character typed after the focus returns.
        m_pendingLead = -1;
        break;
    default:
        break;
    }
    return zkCControl::OnMessage(msg);
}

zkCListView::zkCListView(zkCWindow* parent, UINT_PTR id, DWORD extraStyle)
    : zkCControl(WC_LISTVIEWA, parent, id, extraStyle)
{
}

// The index serves both as position and as sub-item number, so columns inserted from 0 upwards
// match the sub-items SetItem fills.
int zkCListView::InsertColumn(int index, const char* text, int width)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.iSubItem = index;
    if (text != nullptr) {
        column.mask |= LVCF_TEXT;
        column.pszText = const_cast<char*>(text);
    }
    return static_cast<int>(
        SendMessageA(m_hwnd, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column)));
}

// An item must be inserted through sub-item 0 before its other texts can be set. A sorting list
// may place it elsewhere, so later calls need the returned index.
LRESULT zkCListView::SetItem(int item, int subItem, const char* text, LPARAM data)
{
    LVITEMA entry = {};
    entry.iItem = item;
    entry.iSubItem = subItem;
    entry.pszText = const_cast<char*>(text);
    if (subItem == 0) {
        entry.mask = LVIF_TEXT | LVIF_PARAM;
        entry.lParam = data;
        return SendMessageA(m_hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    }
    entry.mask = LVIF_TEXT;
    return SendMessageA(m_hwnd, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&entry));
}

// The structure starts zeroed, so the result is 0 when the item does not exist.
LPARAM zkCListView::GetItemData(int item, int subItem) const
{
    LVITEMA entry = {};
    entry.mask = LVIF_PARAM;
    entry.iItem = item;
    entry.iSubItem = subItem;
    SendMessageA(m_hwnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    return entry.lParam;
}

void zkCListView::SetHeaderFont(HFONT font)
{
    HWND header = FindChildByClass("SysHeader32");
    if (header == nullptr) {
        header = GetWindow(m_hwnd, GW_CHILD);
    }
    if (header != nullptr) {
        SendMessageA(header, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

zkCOwnerDrawButton::zkCOwnerDrawButton(zkCWindow* parent, UINT_PTR id, DWORD extraStyle)
    : zkCControl("Button", parent, id, extraStyle)
{
}

// The faces are loaded into locals and moved into the members only after all three loads succeed,
// so an error never leaves a mix of old and new. All are drawn with the normal face's size, so the
// parts should be equally large.
void zkCOwnerDrawButton::LoadBitmaps(const char* path, const RECT& normal, const RECT& pushed,
                                     const RECT& disabled)
{
    try {
        auto normalFace = std::make_unique<zkCBitmap>();
        normalFace->LoadFilePart(path, normal, 0);
        auto pushedFace = std::make_unique<zkCBitmap>();
        pushedFace->LoadFilePart(path, pushed, 0);
        auto disabledFace = std::make_unique<zkCBitmap>();
        disabledFace->LoadFilePart(path, disabled, 0);
        m_normal = std::move(normalFace);
        m_pushed = std::move(pushedFace);
        m_disabled = std::move(disabledFace);
        // Only the size is kept, with the origin at 0,0: a normal part from 100,20 to 180,44 gives
        // 0,0,80,24.
        m_faceRect = {0, 0, normal.right - normal.left, normal.bottom - normal.top};
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
    }
}

void zkCOwnerDrawButton::LoadBitmapPart(const char* path, const RECT& rect)
{
    try {
        auto focusFace = std::make_unique<zkCBitmap>();
        focusFace->LoadFilePart(path, rect, 0);
        m_focus = std::move(focusFace);
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
    }
}

void zkCOwnerDrawButton::DrawFace(zkCDC& dc, const zkCBitmap* face, int x, int y) const
{
    if (face == nullptr || face->IsEmpty()) {
        return;
    }
    if (m_transparent) {
        dc.DrawBitmapTransparent(x, y, *face, m_faceRect, m_key);
    } else {
        dc.DrawBitmap(x, y, *face, m_faceRect);
    }
}

// With normal and pushed bitmaps loaded, the face is picked in the order pushed, disabled, focus,
// normal. Otherwise a press is imitated by shifting the normal face one pixel right and down
// inside a sunken edge, and a disabled button lacks the raised edge.
void zkCOwnerDrawButton::DrawItem(const DRAWITEMSTRUCT* item)
{
    zkCDC dc(item->hDC);
    const bool pushed = (item->itemState & ODS_SELECTED) != 0 || m_latched;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    if (m_normal != nullptr && m_pushed != nullptr) {
        if (pushed) {
            DrawFace(dc, m_pushed.get(), 0, 0);
        } else if (!m_noDisabledFace && disabled && m_disabled != nullptr) {
            DrawFace(dc, m_disabled.get(), 0, 0);
        } else if (focused && m_focus != nullptr) {
            DrawFace(dc, m_focus.get(), 0, 0);
        } else {
            DrawFace(dc, m_normal.get(), 0, 0);
        }
    } else if (pushed) {
        DrawFace(dc, m_normal.get(), 1, 1);
        dc.DrawEdgeSunken(item->rcItem);
    } else if (focused && m_focus != nullptr) {
        DrawFace(dc, m_focus.get(), 0, 0);
    } else {
        DrawFace(dc, m_normal.get(), 0, 0);
        if (!disabled) {
            dc.DrawEdgeRaised(item->rcItem);
        }
    }
    if (m_showText) {
        char text[256] = {};
        GetWindowTextA(m_hwnd, text, sizeof text);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(m_hwnd, WM_GETFONT, 0, 0));
        HGDIOBJ oldFont = font != nullptr ? SelectObject(item->hDC, font) : nullptr;
        const COLORREF oldColour = SetTextColor(item->hDC, 0x02FFFFFF);
        const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
        RECT rect = item->rcItem;
        DrawTextA(item->hDC, text, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        // The device context belongs to the caller, so mode, colour and font go back as they were
        // found; the font is only borrowed from the control.
        SetBkMode(item->hDC, oldMode);
        SetTextColor(item->hDC, oldColour);
        if (oldFont != nullptr) {
            SelectObject(item->hDC, oldFont);
        }
    }
    if (focused && m_focus == nullptr) {
        // FrameRectangle counts its right and bottom as included: an 80 by 24 face gets a frame
        // from 3,3 to 75,19.
        dc.FrameRectangle(m_faceRect.left + 3, m_faceRect.top + 3, m_faceRect.right - 5,
                          m_faceRect.bottom - 5, 0x02404040);
    }
}

zkCToolTip::zkCToolTip(zkCWindow* owner) : zkCWindow(TOOLTIPS_CLASSA, owner, 0)
{
    m_style = TTS_ALWAYSTIP;
}

// TTF_IDISHWND makes uId the control's window handle rather than a number, so the control must
// exist first, as must the tooltip window itself.
bool zkCToolTip::AddTool(HWND control, const char* text)
{
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = GetParentHandle();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(text);
    return SendMessageA(m_hwnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

// FALSE looks the item up by command id, and MIIM_STRING limits the change to the text, leaving
// the item's state and id alone.
bool zkCMenu::SetItemText(UINT commandId, const char* text)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text);
    return SetMenuItemInfoA(m_menu, commandId, FALSE, &info) != 0;
}
