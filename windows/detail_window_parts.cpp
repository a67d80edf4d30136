/// @file
/// Detail window parts.
#include "windows/detail_window_parts.h"

#include <algorithm>

#include "data/data_path.h"
#include "data/weapon.h"
#include "framework/control.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/window.h"
#include "game/game.h"
#include "ui/window_services.h"
#include "windows/description_text.h"
#include "windows/game_panel_host.h"
#include "windows/text_scroll_bar.h"

// Holds what the detail windows share: finding the previous and next weapon or troop, the
// background picture and the scrolling description. Description text is drawn into the loaded
// picture, not onto the window, so painting is a single bitmap copy and new text must first cover
// the old. A scroll bar move comes back as a message, on which HandleDetailWindowMessage has the
// text drawn again from the bar's position. The picture has to be loaded before the description
// area is created, because the bar takes its skin from it then.
void WeaponNeighbours(const std::vector<int32_t>& list, int listedId, int baseId, int& previous,
                      int& next)
{
    previous = -1;
    next = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // Either id may match, and the first hit wins: in the list 3, 7, 9 an id of 7 gives 3 and
        // 9. The test on baseId keeps a base of -1 from matching an entry.
        if (list[i] == listedId || (baseId >= 0 && list[i] == baseId)) {
            previous = i > 0 ? list[i - 1] : -1;
            next = i + 1 < list.size() ? list[i + 1] : -1;
            return;
        }
    }
}

void TroopNeighbours(int index, const std::vector<int>* navigation,
                     const std::vector<int32_t>& order, int count, bool (*onMap)(int index),
                     int& previous, int& next)
{
    previous = -1;
    next = -1;
    // A navigation list decides alone: an index that is not in it gets no neighbours, and neither
    // the order nor onMap is consulted.
    if (navigation != nullptr) {
        const auto at = std::find(navigation->begin(), navigation->end(), index);
        if (at != navigation->end()) {
            previous = at != navigation->begin() ? *(at - 1) : -1;
            next = at + 1 != navigation->end() ? *(at + 1) : -1;
        }
        return;
    }
    auto usable = [&](int i) { return i >= 0 && i < count && onMap(i); };
    // The upper 16 bits of an order entry are the troop index, so 0x00040001 stands for troop 4.
    // The search goes outwards from the match both ways and passes over troops that onMap rejects.
    const auto at = std::find_if(order.begin(), order.end(),
                                 [&](int32_t entry) { return (entry >> 16) == index; });
    if (at != order.end()) {
        for (auto it = at; it != order.begin();) {
            --it;
            if (usable(*it >> 16)) {
                previous = *it >> 16;
                break;
            }
        }
        for (auto it = at + 1; it != order.end(); ++it) {
            if (usable(*it >> 16)) {
                next = *it >> 16;
                break;
            }
        }
        return;
    }
    // A troop missing from the order is stepped through by plain index: from 5 the search tries 4,
    // 3 and so on down to 0, then 6 upwards.
    for (int i = index - 1; i >= 0; --i) {
        if (usable(i)) {
            previous = i;
            break;
        }
    }
    for (int i = index + 1; i < count; ++i) {
        if (usable(i)) {
            next = i;
            break;
        }
    }
}

// ---- The picture ------------------------------------------------------------------------------

bool KVWCDetailPicture::Load(const char* background)
{
    // The name is kept because Restore loads the same file again.
    m_background = background;
    const std::string buttons = GamePanelHost().GetBitmapPath("info_btn.bmp");
    try {
        // The background loads first, so a failure in the button file cannot cost the window its
        // picture. If the background itself fails, the other two parts are not tried.
        m_picture.LoadFile(GamePanelHost().GetBitmapPath(background).c_str(), 0);
        m_textBackground.LoadFilePart(buttons.c_str(), 0, 480, 704, 668);
        m_scrollSkin.LoadFilePart(buttons.c_str(), 676, 516, 696, 660);
    } catch (zkCError* error) {
        delete error; // what loaded stays; a missing picture leaves the window plain
    }
    return IsReady();
}

void KVWCDetailPicture::Restore(const RECT& area)
{
    if (!IsReady()) {
        return;
    }
    try {
        // The picture in memory may have text drawn into it, so the original pixels come from a
        // second load of the file. If that fails, the area stays as it is.
        zkCBitmap fresh;
        fresh.LoadFile(GamePanelHost().GetBitmapPath(m_background.c_str()).c_str(), 0);
        m_picture.CopyFrom(area.left, area.top, fresh, area);
    } catch (zkCError* error) {
        delete error;
    }
}

bool KVWCDetailPicture::Paint(HWND window, UINT message, WPARAM wParam, LRESULT& result) const
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a picture, because they validate the update
        // region; otherwise Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(window, &paint);
        if (IsReady()) {
            zkCDC(dc).DrawBitmap(0, 0, m_picture, RECT{0, 0, 720, 660});
        }
        EndPaint(window, &paint);
        result = 0;
        return true;
    }
    if (message == WM_ERASEBKGND && IsReady()) {
        RECT update = {};
        // Without a pending update region the whole client area is erased.
        if (GetUpdateRect(window, &update, FALSE) == 0) {
            GetClientRect(window, &update);
        }
        zkCDC(reinterpret_cast<HDC>(wParam)).DrawBitmap(update.left, update.top, m_picture, update);
        result = 1;
        return true;
    }
    return false;
}

// ---- The description --------------------------------------------------------------------------

void KVWCDescriptionArea::Create(zkCWindow* window, int id, KVWCDetailPicture* picture)
{
    m_picture = picture;
    m_bar = zkWindowNew<KVWCTextScrollBar>(window, id, 684, 500, 20, 144,
                                           GamePanelHost().GetBitmapPath("weapon_btn.bmp"));
    if (!picture->ScrollSkin().IsEmpty()) {
        m_bar->SetSkin(picture->ScrollSkin(), 0, 0, 20, 144);
    }
    ShowWindow(m_bar->GetHandle(), SW_HIDE);
}

void KVWCDescriptionArea::Load(const KVWCWeapon& weapon, HWND window)
{
    m_text.clear();
    weapon.LoadWeaponText(m_text);
    m_lineCount = CountDescriptionLines(m_text);
    if (m_lineCount > 0) {
        // Scroll positions are line indexes, so DrawText can use the bar's position as its first
        // line.
        m_bar->SetRange(0, m_lineCount - 1, 5);
        m_bar->SetPos(0, false);
        if (IsShown()) {
            DrawText(window);
        }
    }
    ShowBar();
}

void KVWCDescriptionArea::ShowBar()
{
    ShowWindow(m_bar->GetHandle(), IsShown() ? SW_SHOW : SW_HIDE);
}

void KVWCDescriptionArea::DrawText(HWND window)
{
    if (m_lineCount == 0 || !m_picture->IsReady()) {
        return;
    }
    const int first = m_bar->GetPos();
    {
        KVWCPanelPictureDC page(m_picture->Get(), g_game->GetFont(FONT_16));
        HDC dc = page.Get().GetHandle();
        if (!m_picture->TextBackground().IsEmpty()) {
            // Covers the lines of the previous position, which are part of the picture by now.
            page.Get().DrawBitmap(8, 464, m_picture->TextBackground(), RECT{0, 0, 704, 188});
        }
        for (int k = first; k < first + 5 && k < m_lineCount; ++k) {
            const std::string line = DescriptionLine(m_text, k);
            RECT box{28, 510 + 26 * (k - first), 668, 526 + 26 * (k - first)};
            ::DrawTextA(dc, line.c_str(), -1, &box, DT_NOPREFIX | DT_SINGLELINE);
        }
    }
    const RECT area{0, 480, 704, 668};
    InvalidateRect(window, &area, FALSE);
}

bool KVWCDescriptionArea::Wheel(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (!IsShown()) {
        return false;
    }
    // Screen coordinates are negative on a monitor left of or above the primary one, so both words
    // are taken as signed.
    POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    ScreenToClient(window, &at);
    if (at.x < 9 || at.x > 710 || at.y < 465 || at.y > 650) {
        return false;
    }
    const int delta = static_cast<int16_t>(HIWORD(wParam));
    // One message moves one line, whatever the size of the delta: -120 goes a line down, 120 a
    // line up.
    m_bar->SetPos(m_bar->GetPos() + (delta < 0 ? 1 : -1), false);
    DrawText(window);
    return true;
}

bool HandleDetailWindowMessage(HWND window, zkCMessage* msg, const KVWCDetailPicture& picture,
                               KVWCDescriptionArea& description, int scrollId)
{
    LRESULT result = 0;
    if (picture.Paint(window, msg->message, msg->wParam, result)) {
        msg->result = result;
        return true;
    }
    switch (msg->message) {
    case WM_CTLCOLORBTN:
        // The null brush leaves button backgrounds unpainted.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return true;
    case WM_MOUSEWHEEL:
        return description.Wheel(window, msg->wParam, msg->lParam);
    case WM_MOVING:
        // The rectangle belongs to the drag in progress, so changing it in place moves the window
        // that is being dragged.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return true;
    case WMC_SCROLLPOS:
        // A message from another scroll bar is left to the caller.
        if (static_cast<int>(msg->wParam) != scrollId) {
            return false;
        }
        description.DrawText(window);
        return true;
    default:
        return false;
    }
}
