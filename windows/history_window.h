/// @file
/// The history window: the events of the game's log that concern the viewing camp, newest
/// first, one owner-drawn row each with turn, position, event and result; a box chooses a range
/// of ten turns, the option window which kinds of event are listed, and a button exports the
/// listed events of every turn as a text file. Its option window, docked to its right edge,
/// holds a check box per kind of event.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/window.h"
#include "game/history.h"

class KVWCHistoryWindow;

/// The list of rows: a report-style list view whose rows the window draws.
class KVWCHistoryListView : public zkCControl {
public:
    explicit KVWCHistoryListView(KVWCHistoryWindow* window);
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    int OnMessage(zkCMessage* msg) override;

private:
    KVWCHistoryWindow* m_window;
};

class KVWCHistoryWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_HISTORYWINDOW_CNAME";

    explicit KVWCHistoryWindow(zkCWindow* owner);
    ~KVWCHistoryWindow() override;

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header) override;

    /// Brings the rows up to the log: appends what it has gained, or rebuilds them all when the
    /// viewing camp, the kinds shown or the turn range changed.
    void Refresh();
    /// Writes the listed events of every turn to @p path (code page 932, CR LF), the whole file
    /// before an older one is replaced. False, after saying so, when it could not be written.
    bool ExportTo(const char* path);
    /// Its option window, the main window's companion of it (null while there is none).
    zkCWindow* GetOptionWindow() const;
    void DockOptionWindow();

    /// The rows' entries, top to bottom (tests).
    std::vector<int> ListedEntries() const;
    HWND GetList() const;

    /// Draws row @p item of the list (its entry @p entry) into the row bitmap and onto @p dc.
    void DrawRow(HDC dc, const RECT& rect, int item, int entry);

private:
    void CreateControls();
    void FillTurnRanges();
    void UpdateExportButton();
    void Export();
    void Layout(int width, int height);
    int DrawSide(HDC dc, const KVWCHistoryEntry& entry, int side, int x, int right, bool withName);
    void DrawUnknown(HDC dc, int x, int y);
    void DrawTerrain(HDC dc, int x, int right, uint16_t kindAndOwner, int ownerOverride);
    void DrawEvent(HDC dc, const KVWCHistoryEntry& entry, int left, int right);
    void DrawResult(HDC dc, const KVWCHistoryEntry& entry, int left, int right);
    int PutText(HDC dc, const std::string& text, int x, int right, int y = 3);

    std::vector<KVWCHistoryEntry> m_entries; ///< the log as far as read
    uint8_t m_shownMask = 0;   ///< the camps the rows were built for; 0 rebuilds
    int32_t m_nextEntry = 0;   ///< the first entry not yet looked at
    uint32_t m_options = 0;    ///< the kinds the rows were built for
    int32_t m_range = 0;       ///< turns 10r to 10r + 9
    int32_t m_rangeTurn = 0;   ///< the turn the ranges were made at
    int32_t m_frameHeight = 0; ///< non-client height plus the list's header
    int m_viewing = 8;         ///< the camp the rows are drawn for

    KVWCHistoryListView* m_list = nullptr;
    zkCBitmap m_row;
    HDC m_rowDC = nullptr;
    HGDIOBJ m_oldRow = nullptr;
};

/// The kinds of event behind the option window's check boxes (ids 1004-1031), in order.
struct KVWCHistoryOptionBox {
    const char* label;
    uint32_t bits;
};
extern const KVWCHistoryOptionBox kHistoryOptionBoxes[28];

class KVWCHistoryOptionWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_HISTORYOPTIONWINDOW_CNAME";

    KVWCHistoryOptionWindow(zkCWindow* owner, KVWCHistoryWindow* history);

    int Create() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

private:
    KVWCHistoryWindow* m_history;
};
