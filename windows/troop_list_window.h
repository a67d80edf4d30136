/// @file
/// The troop list ("部隊表"): every troop of one camp in a table of up to ten columns, sorted by
/// any column both ways, with buttons that show a troop's details, find it on the map, rename
/// it and disband it, and an in-place editor of its troop number; beside it the options window
/// that chooses the columns, and the rename dialog.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/control.h"
#include "framework/dialog.h"
#include "windows/floating_window.h"

/// The troop list's messages (WM_USER + n as the main window and its companions post them).
inline constexpr UINT WMU_TROOPLIST_REFRESH = WM_USER + 105;        ///< wParam change code
inline constexpr UINT WMU_TROOPLIST_UPDATE = WM_USER + 106;         ///< the phase camp
inline constexpr UINT WMU_TROOPLIST_SHOW_CAMP = WM_USER + 107;      ///< wParam camp
inline constexpr UINT WMU_TROOPLIST_COLUMNS = WM_USER + 108;        ///< the columns changed
inline constexpr UINT WMU_TROOPLIST_NUMBER_CHOSEN = WM_USER + 109;  ///< the number editor closed
inline constexpr UINT WMU_TROOPLIST_UPDATE_BUTTONS = WM_USER + 110; ///< the phase changed

class zkCSpriteButton;

class KVWCTroopListBox : public zkCListBox {
public:
    explicit KVWCTroopListBox(zkCWindow* owner);
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    /// The entries shown ((index << 16) | owner), not owned; null for none.
    void SetEntries(const std::vector<int32_t>* entries) { m_entries = entries; }
    /// The shown columns (TroopListOption as it applies).
    void SetColumns(int columns) { m_columns = columns; }
    /// Shows the carry-over roster of @p camp instead: the entries are roster indexes.
    void SetRoster(int camp)
    {
        m_roster = true;
        m_rosterCamp = camp;
    }

private:
    const std::vector<int32_t>* m_entries = nullptr;
    int m_columns = 0;
    bool m_roster = false;
    int m_rosterCamp = 0;
};

/// The sort button over column @p column (0-9) of a troop list, a child of @p parent.
zkCSpriteButton* MakeTroopListHeader(zkCWindow* parent, int column);

class KVWCTroopListWindow : public KVWCFloatingWindow {
public:
    explicit KVWCTroopListWindow(zkCWindow* mainWindow);

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    int GetCamp() const { return m_camp; }
    /// The entry of the selected row, -1 for none.
    int32_t SelectedEntry() const;
    /// The selected troop when it is on the map: its index, else -1.
    int SelectedTroop() const;
    void SortBy(int key);
    void ShowCamp(int camp);
    /// Opens the number editor on @p index's row / commits its choice.
    void OpenNumberEditor(int index);
    void CommitNumber();
    HWND GetNumberEditor() const { return m_numberEditor; }
    int GetColumns() const { return m_columns; }

    /// The key and direction the troop lists sort by, kept for the whole run.
    static int s_key;
    static bool s_descending;

private:
    void LayOutColumns();
    void LayOutControls(int width, int height);
    void UpdateCount();
    /// The options window follows the list.
    void PlaceOptions();
    void UpdateButtons();
    void Rename();
    void Disband();
    void Details();
    void Locate();

    KVWCTroopListBox* m_list = nullptr;
    HWND m_numberEditor = nullptr;
    HWND m_count = nullptr;
    HWND m_optionsButton = nullptr;
    int m_camp = -1;
    int m_editedTroop = -1;
    int m_columns = 0;
};

/// The options window of the troop list: a check box per column ("表示項目").
class KVWCTroopListOptionWindow : public zkCWindow {
public:
    explicit KVWCTroopListOptionWindow(zkCWindow* mainWindow);
    int Create() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    /// The columns the boxes stand for: every column, 7 only with experience, 8 with fatigue.
    static std::vector<int> Columns();
};

/// The rename dialog of the troop list: the name without its trailing blanks becomes the
/// troop's; an empty one is refused.
class KVWCTroopRenameDialog : public zkCModalDialog {
public:
    KVWCTroopRenameDialog(zkCWindow* owner, int camp, int index);
    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    int m_camp;
    int m_index;
};
