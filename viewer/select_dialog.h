/// @file
/// The weapon selection dialog: a weapon-kind filter, sort buttons by kind and by name, and an
/// owner-drawn list of the book's weapons; a double click shows the weapon on the book page.
#pragma once

#include <memory>
#include <vector>

#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/dialog.h"

class KVWWBBookData;

/// The records of the book whose weapon kind + 1 is @p filter (0: all), in book order.
std::vector<int32_t> FilterBookRecords(const KVWWBBookData& book, int filter);
/// Sorts @p records by weapon kind then line number (@p byName false) or by name.
void SortBookRecords(const KVWWBBookData& book, std::vector<int32_t>& records, bool byName);

class KVWWBSelectList : public zkCListBox {
public:
    KVWWBSelectList(zkCWindow* parent, class KVWWBSelectDialog* dialog);
    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    KVWWBSelectDialog* m_dialog;
};

class KVWWBSelectDialog : public zkCModelessDialog {
public:
    explicit KVWWBSelectDialog(zkCWindow* mainWindow);
    ~KVWWBSelectDialog() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    int GetSelectedIndex() const { return m_selected; }
    const std::vector<int32_t>& GetRecords() const { return m_records; }
    const zkCBitmap& GetListPicture() const { return m_picture; }
    bool IsDescending() const { return m_descending; }

private:
    void Refill();
    void Sort(bool byName);
    void ClickSort(int id);

    int m_selected = -1;
    std::vector<int32_t> m_records;
    bool m_descending = false;
    int m_latched = 1002;
    zkCBitmap m_picture;
    HBRUSH m_brush = nullptr;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::unique_ptr<zkCComboBox> m_filter;
    std::unique_ptr<KVWWBSelectList> m_list;
    std::unique_ptr<zkCOwnerDrawButton> m_sortButtons[2];
};
