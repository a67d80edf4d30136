/// @file
/// What the weapon and troop detail windows share: their 720 × 660 picture with the panels
/// drawn into it, the description text with its skinned scroll bar and wheel, and the paging
/// rules through the weapon list and the troops of a camp.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/bitmap.h"

class zkCWindow;
class KVWCTextScrollBar;
struct zkCMessage;
struct KVWCWeapon;

/// Previous and next weapon of the list around the listed weapon: its place is the first entry
/// equal to @p listedId or to @p baseId (-1 none); -1 at the ends, both -1 when neither is in it.
void WeaponNeighbours(const std::vector<int32_t>& list, int listedId, int baseId, int& previous,
                      int& next);

/// Previous and next troop index around @p index: through @p navigation when it is given
/// (its entries are indices); else through @p order (entries index × 65536 + camp), skipping
/// troops for which @p onMap is false; else (not in the order) the nearest lower and higher
/// index on the map below @p count.
void TroopNeighbours(int index, const std::vector<int>* navigation,
                     const std::vector<int32_t>& order, int count, bool (*onMap)(int index),
                     int& previous, int& next);

/// The picture of a detail window and the pieces of "info_btn.bmp" it draws its description
/// with.
class KVWCDetailPicture {
public:
    /// Loads @p background as the picture and the text pieces; false when the picture is missing.
    bool Load(const char* background);
    /// Copies @p area of a fresh copy of the background over the picture.
    void Restore(const RECT& area);
    bool IsReady() const { return !m_picture.IsEmpty(); }
    const zkCBitmap& Get() const { return m_picture; }
    const zkCBitmap& TextBackground() const { return m_textBackground; }
    const zkCBitmap& ScrollSkin() const { return m_scrollSkin; }
    /// WM_PAINT and WM_ERASEBKGND of the window showing it.
    bool Paint(HWND window, UINT message, WPARAM wParam, LRESULT& result) const;

private:
    std::string m_background;
    zkCBitmap m_picture;
    zkCBitmap m_textBackground;
    zkCBitmap m_scrollSkin;
};

/// The description area of a detail window: the text in five-line pages under a skinned
/// scroll bar, shown in place of the armament table while its mode is on.
class KVWCDescriptionArea {
public:
    /// The scroll bar (control @p id) at (684, 500) of @p window, skinned from @p picture.
    void Create(zkCWindow* window, int id, KVWCDetailPicture* picture);
    /// Loads the description of @p weapon and resets the bar; redraws the text when shown.
    void Load(const KVWCWeapon& weapon, HWND window);
    int GetLineCount() const { return m_lineCount; }
    bool IsShown() const { return m_shown && m_lineCount > 0; }
    void Toggle() { m_shown = !m_shown; }
    /// Shows the text or (through @p drawTable) the armament table on a fresh background, and
    /// the bar with it.
    template <class DrawTable> void Refresh(HWND window, DrawTable drawTable)
    {
        if (IsShown()) {
            DrawText(window);
        } else {
            m_picture->Restore(RECT{4, 462, 720, 650});
            drawTable();
        }
        ShowBar();
        const RECT area{4, 462, 720, 650};
        InvalidateRect(window, &area, FALSE);
    }
    /// Draws the lines of the scroll position.
    void DrawText(HWND window);
    /// WM_MOUSEWHEEL inside the text: scrolls a line; true when it did.
    bool Wheel(HWND window, WPARAM wParam, LPARAM lParam);
    KVWCTextScrollBar* GetBar() const { return m_bar; }

private:
    void ShowBar();

    KVWCDetailPicture* m_picture = nullptr;
    KVWCTextScrollBar* m_bar = nullptr;
    std::string m_text;
    int m_lineCount = 0;
    bool m_shown = false;
};

/// The messages both detail windows answer alike: the picture's paint, buttons drawn over the
/// picture, the description's wheel and its scroll bar (control @p scrollId), and a frame kept
/// on the work area while it is moved. True when @p msg was answered.
bool HandleDetailWindowMessage(HWND window, zkCMessage* msg, const KVWCDetailPicture& picture,
                               KVWCDescriptionArea& description, int scrollId);
