/// @file
/// The terrain windows: the terrain list "地形情報" (one row per terrain with the columns its
/// option window selects, those of rules not in force hidden during a game) and the three
/// terrain tables "地形移動表", "地形回避表" and the transportable-terrain table, one column
/// per terrain and one row per move type or carrier, scrolling sideways.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/window.h"

class zkCBitmap;
struct KVWCTerrain;

// ---- The terrain list's columns ----------------------------------------------------------------

inline constexpr int kLandColumnCount = 16;
/// The icon and name part of a row.
inline constexpr int kLandNameWidth = 95;

struct KVWCLandColumn {
    const char* caption;
    int width;
    int boxOffset; ///< the value's text box inside the column
    int boxWidth;
};
const KVWCLandColumn& LandColumn(int bit);
/// Whether column @p bit may show under the rules in force (always outside a game).
bool IsLandColumnOffered(int bit);
/// The columns shown for option value @p option: those of rules not in force cleared.
uint32_t GetLandListColumns(uint32_t option);
/// 95 + the widths of the columns of @p mask + 1.
int GetLandListRowWidth(uint32_t mask);
/// What column @p bit shows for @p terrain; @p rules gives the rule options read (26, 40-42).
std::string LandCellText(const KVWCTerrain& terrain, int bit, const uint8_t* rules);

// ---- The terrain tables ---------------------------------------------------------------------

enum KVWCTerrainTable : int {
    TERRAIN_TABLE_MOVE = 0,
    TERRAIN_TABLE_AVOID = 1,
    TERRAIN_TABLE_TRANSPORT = 2,
};
/// The rows of a table: move types, or carriers for the transport table.
std::vector<int> TerrainTableRows(int table, bool simple);
/// The name of row @p row of @p table.
const char* TerrainTableRowName(int table, int row);
/// The built-in transport entry of terrain @p terrain and carrier @p carrier: 1 can load and
/// launch there, 2 cannot; 9 (nothing) for a terrain beyond the built-in 54.
int TransportEntry(int terrain, int carrier);
/// What the cell of terrain @p index in row @p row shows; @p loadingRule is rule option 26.
std::string TerrainTableCellText(int table, const KVWCTerrain& terrain, int index, int row,
                                 bool loadingRule);
/// A name written downwards: each character with its x offset (the long-vowel mark becomes "l"
/// drawn 4 pixels further right).
struct KVWCVerticalChar {
    std::string text;
    int dx;
};
std::vector<KVWCVerticalChar> VerticalName(const char* name, size_t size);

/// The terrain indices in the order of their display numbers (ties in index order).
std::vector<int> TerrainsByNumber();

// ---- The windows ----------------------------------------------------------------------------

/// Messages of the terrain windows (WM_USER + n).
inline constexpr UINT WMU_CLOSE_TERRAIN_LIST = WM_USER + 108;
inline constexpr UINT WMU_TERRAINLIST_OPTIONS_CHANGED = WM_USER + 107;
/// The list asks the main window to show or hide its option window.
inline constexpr UINT WMU_TOGGLE_TERRAIN_OPTIONS = WM_USER + 188;

class KVWCLandListOptionWindow;

class KVWCLandListBox : public zkCListBox {
public:
    explicit KVWCLandListBox(zkCWindow* parent);
    void DrawItem(const DRAWITEMSTRUCT* item) override;
};

class KVWCLandListWindow : public zkCWindow {
public:
    explicit KVWCLandListWindow(zkCWindow* owner);
    ~KVWCLandListWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    uint32_t GetColumns() const { return m_columns; }
    int GetRowWidth() const { return GetLandListRowWidth(m_columns); }
    /// The option window the main window keeps beside the list, null while there is none.
    zkCWindow* GetOptionWindow() const;
    /// Draws row @p item into @p dc at @p rect.
    void DrawRow(HDC dc, const RECT& rect, int terrain) const;
    /// Asks the main window to show the option window when hidden, to hide it when shown.
    void ToggleOptions();
    /// Puts the option window at the list's right edge, level with its client area.
    void PlaceOptions();

private:
    void Compose();
    void ApplyWidth(bool keepRight);

    std::unique_ptr<zkCBitmap> m_source;
    std::unique_ptr<zkCBitmap> m_strip;
    std::unique_ptr<KVWCLandListBox> m_list;
    std::unique_ptr<zkCButton> m_optionsButton;
    uint32_t m_columns = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

class KVWCLandListOptionWindow : public zkCWindow {
public:
    KVWCLandListOptionWindow(zkCWindow* owner, KVWCLandListWindow* list);
    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    KVWCLandListWindow* m_list;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
};

/// The three terrain tables, one design.
class KVWCLandTableWindow : public zkCWindow {
public:
    KVWCLandTableWindow(zkCWindow* owner, int table);
    ~KVWCLandTableWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    int GetTable() const { return m_table; }
    const std::vector<int>& GetRows() const { return m_rows; }
    /// The height of the table's items and labels: 96 + 20 per row.
    int GetItemHeight() const { return 96 + 20 * static_cast<int>(m_rows.size()); }
    void DrawColumn(HDC dc, const RECT& rect, int terrain) const;

private:
    void BuildLabels();

    int m_table;
    std::vector<int> m_rows;
    std::unique_ptr<zkCBitmap> m_strip;
    std::unique_ptr<zkCBitmap> m_labels;
    std::unique_ptr<zkCListBox> m_list;
    std::unique_ptr<zkCStatic> m_corner;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};

class KVWCLandMoveListWindow : public KVWCLandTableWindow {
public:
    explicit KVWCLandMoveListWindow(zkCWindow* owner)
        : KVWCLandTableWindow(owner, TERRAIN_TABLE_MOVE)
    {
    }
};
class KVWCLandAvoidListWindow : public KVWCLandTableWindow {
public:
    explicit KVWCLandAvoidListWindow(zkCWindow* owner)
        : KVWCLandTableWindow(owner, TERRAIN_TABLE_AVOID)
    {
    }
};
class KVWCLandTransportListWindow : public KVWCLandTableWindow {
public:
    explicit KVWCLandTransportListWindow(zkCWindow* owner)
        : KVWCLandTableWindow(owner, TERRAIN_TABLE_TRANSPORT)
    {
    }
};
