/// @file
/// The destroyed-troop list: one camp's destroyed troops, when and where each was destroyed,
/// its troop number and name, sortable by four header buttons. What the viewing camp did not
/// see stays dashes.
#pragma once

#include <windows.h>

#include <string>

#include "framework/control.h"
#include "framework/window.h"
#include "game/troop.h"

/// The texts of one row: turn, troop number, column, row and name.
struct KVWCDestroyedRowText {
    std::string turn, number, column, row, name;
};
/// The row of @p entry in camp @p shownCamp's list as @p viewingCamp sees it.
KVWCDestroyedRowText DestroyedRowText(const KVWCDestroyedTroop& entry, int shownCamp,
                                      int viewingCamp);

/// The sort after a click on the header of @p key: the same key flips the descending flag,
/// another key is taken ascending.
void ClickDestroyedSortHeader(int key, int& sortKey, bool& descending);

class KVWCDestroyTroopListWindow;

class KVWCDestroyTroopListBox : public zkCListBox {
public:
    explicit KVWCDestroyTroopListBox(KVWCDestroyTroopListWindow* window);
    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    KVWCDestroyTroopListWindow* m_window;
};

class KVWCDestroyTroopListWindow : public zkCWindow {
public:
    static constexpr const char* kClassName = "KVWC_DESTROYTROOPLISTWINDOW_CNAME";
    static constexpr int kClientWidth = 342;

    explicit KVWCDestroyTroopListWindow(zkCWindow* owner);

    int Create() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    void ShowCamp(int camp);
    int GetShownCamp() const { return m_camp; }
    void DrawRow(const DRAWITEMSTRUCT* item);

private:
    void ApplySort();
    int NonClientHeight() const;

    KVWCDestroyTroopListBox* m_list = nullptr;
    int m_camp = -1;
};
