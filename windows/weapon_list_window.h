/// @file
/// The weapon list ("兵器一覧"): the catalogue, or one production type's weapons, a row each
/// with icon, kind, name, members and price; filtered by a production-type box, sorted by its
/// four column headers (a second click on the active one reverses), a double click opens the
/// weapon's detail window. Content and order live in the game's weapon-id list, so that they
/// outlast the window and are the order the detail windows page in.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/bitmap.h"
#include "framework/control.h"
#include "windows/floating_window.h"

/// The weapon list's messages (WM_USER + n as the main window posts them).
inline constexpr UINT WMU_WEAPONLIST_REFRESH = WM_USER + 105;
inline constexpr UINT WMU_WEAPONLIST_UPDATE = WM_USER + 106;
inline constexpr UINT WMU_WEAPONLIST_GAME_STARTED = WM_USER + 107;
inline constexpr UINT WMU_WEAPONLIST_GAME_CLEARED = WM_USER + 108;
/// To the main window: close the list.
inline constexpr UINT WMU_CLOSE_WEAPON_LIST = WM_USER + 112;

/// The rows of the production-type box: "全兵器" (0), each named system type (number + 1),
/// then each named user type (150 + its place).
struct KVWCWeaponFilterItem {
    const char* name;
    int filter;
};
std::vector<KVWCWeaponFilterItem> WeaponFilterItems();
/// The row of @p items to select for @p filter: its row, else 0 ("全兵器").
int WeaponFilterRow(const std::vector<KVWCWeaponFilterItem>& items, int filter);

class KVWCWeaponListBox : public zkCListBox {
public:
    KVWCWeaponListBox(zkCWindow* parent, const zkCBitmap* rows);
    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    const zkCBitmap* m_rows; ///< the list picture, borrowed
};

class KVWCWeaponListWindow : public KVWCFloatingWindow {
public:
    explicit KVWCWeaponListWindow(zkCWindow* mainWindow);
    ~KVWCWeaponListWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Sorts by column @p key (0 kind, 1 name, 2 members, 3 price) as a header click does.
    void SortByHeader(int key);
    int GetSortKey() const { return m_key; }

private:
    /// Fills the filter box; with @p keepGame the game's filter stays, else the selected one,
    /// for which the list is built again.
    void FillFilters(bool keepGame);
    int SelectedFilter() const;
    /// Builds the list for the selected filter, sorts it by the key and shows it.
    void Rebuild();
    void ShowList();
    void LatchHeader(int key);

    std::unique_ptr<zkCBitmap> m_picture; ///< "list_weap.bmp"
    HBRUSH m_listBrush = nullptr;
    KVWCWeaponListBox* m_list = nullptr;
    HWND m_filters = nullptr;
    int m_key = 0;
};
