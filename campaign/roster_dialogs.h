/// @file
/// The roster dialogs outside a game: the my-troop confirmation ("マイ部隊確認"), the
/// transfer-troop confirmation of the change-field mode ("転戦部隊確認") and the initial-troop
/// confirmation of a chosen country ("初期部隊確認"). One list of the entries over a picture,
/// a header of counts and values per height layer, the weapon-type and height-layer filters and
/// four sort columns; each adds its own buttons.
#pragma once

#include <memory>
#include <vector>

#include "campaign/roster_view.h"
#include "framework/control.h"
#include "ui/picture_dialog.h"

class zkCOwnerDrawButton;
class KVWCRosterDialog;

/// What a roster list shows in one row.
struct KVWCListRowLook {
    bool valid = false;
    const zkCBitmap* icons = nullptr; ///< "category.bmp"
    int iconRow = 0;                  ///< 0 colourless, camp + 1 in the camp's colour
    int iconKind = 0;
    int rank = 0;
    const char* name = "";
    int64_t value = 0;
    COLORREF colour = RGB(255, 255, 255);
};

/// The dialog a roster list belongs to: its picture under the list and what each row shows.
class KVWCRosterListOwner {
public:
    virtual ~KVWCRosterListOwner() = default;
    virtual const zkCBitmap* ListPicture() const = 0;
    virtual const zkCBitmap* ListFaces() const = 0;
    virtual KVWCListRowLook DescribeRow(UINT_PTR list, int item) const = 0;
};

/// The owner-drawn list of a roster dialog: one 18-pixel row per view position, drawn over the
/// dialog's picture, which lies under the list at (@p left, @p top).
class KVWCRosterListBox : public zkCControl {
public:
    KVWCRosterListBox(zkCWindow* dialog, const KVWCRosterListOwner* owner, UINT_PTR id,
                      int left = 12, int top = 200);
    ~KVWCRosterListBox() override;

    /// Creates the window at its place, 20 rows high, and sets the row height.
    void CreateInDialog();
    int OnMessage(zkCMessage* msg) override;
    void DrawItem(const DRAWITEMSTRUCT* item) override;

    static constexpr int kRowWidth = 308, kRowHeight = 18, kRows = 20;

private:
    const KVWCRosterListOwner* m_owner;
    int m_left, m_top;
    UINT m_wheelMessage;
    HBITMAP m_row = nullptr;
};

/// The header's counts and values in seven columns 56 pixels apart from @p firstX: counts at
/// @p countTop (column 0 "count/capacity"), values at @p valueTop, white, right-aligned.
void DrawRosterHeader(HDC dc, const KVWCRosterHeader& header, int capacity, int firstX,
                      int countTop, int valueTop);

/// The look of roster row @p row: the weapon's icon (colourless), rank, name and value.
KVWCListRowLook RosterRowLook(const KVWCRosterRow& row);

/// Where a variant puts its controls and which part of "regist_bg2.bmp" it shows.
struct KVWCRosterLayout {
    KVWCRosterSource source;
    const char* caption;
    RECT background;   ///< the part of "regist_bg2.bmp"
    int clientHeight;  ///< 572 or 571
    int firstFilterId; ///< six height-layer toggles
    int firstSortId;   ///< four sort columns
    RECT header;       ///< the header area restored before the counters are drawn
};

class KVWCRosterDialog : public KVWCPictureDialog, public KVWCRosterListOwner {
public:
    KVWCRosterDialog(zkCWindow* parent, const KVWCRosterLayout& layout);
    ~KVWCRosterDialog() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    const KVWCRosterView& GetView() const { return m_view; }
    const zkCBitmap* ListPicture() const override { return GetPicture(); }
    const zkCBitmap* ListFaces() const override { return m_faces.get(); }
    KVWCListRowLook DescribeRow(UINT_PTR list, int item) const override;
    uint8_t GetDomainMask() const { return m_domainMask; }
    /// The element of list row @p item (its data − 1 as a view position), or -1.
    int32_t ElementOfItem(int item) const;
    /// The element of the first selected row, or -1.
    int32_t SelectedElement() const;

    static constexpr int kListId = 1001, kComboId = 1002;

protected:
    /// The variant's own buttons and commands.
    virtual void CreateButtons() = 0;
    virtual bool OnButton(uint16_t id) = 0;
    /// The button that needs a selected row.
    virtual zkCOwnerDrawButton* InfoButton() const = 0;
    /// What a double click in the list does.
    virtual void OnActivateRow() = 0;

    void RefillList();
    void SortView(int column, bool forced);
    void UpdateInfoButton();
    void DrawHeader();
    /// The troop detail window for the selected row, with the view for its steps.
    void ShowTroopDetail();
    /// Asks @p question; on Yes reads the my-troop list again and ends with 1.
    void CloseAsking(const char* question);

    template <class Button, class... Args>
    Button* Add(Args&&... args)
    {
        auto button = std::make_unique<Button>(this, std::forward<Args>(args)...);
        Button* raw = button.get();
        m_controls.push_back(std::move(button));
        return raw;
    }

    KVWCRosterLayout m_layout;
    KVWCRosterView m_view;
    std::unique_ptr<zkCBitmap> m_faces;

private:
    void FillWeaponTypeCombo();

    std::vector<std::unique_ptr<zkCWindow>> m_controls;
    zkCComboBox* m_combo = nullptr;
    KVWCRosterListBox* m_list = nullptr;
    zkCOwnerDrawButton* m_filters[6] = {};
    zkCOwnerDrawButton* m_sorts[kRosterSortColumns] = {};
    uint8_t m_domainMask = 0xFF;
    int m_focusedList = -1;
    LRESULT m_lastTop = 0;
};

/// "マイ部隊確認": the my-troop entries; it changes nothing.
class KVWCTroopRegistDialog : public KVWCRosterDialog {
public:
    explicit KVWCTroopRegistDialog(zkCWindow* parent);

protected:
    void CreateButtons() override;
    bool OnButton(uint16_t id) override;
    zkCOwnerDrawButton* InfoButton() const override { return m_detail; }
    void OnActivateRow() override { ShowTroopDetail(); }

private:
    zkCOwnerDrawButton* m_detail = nullptr;
};

/// "転戦部隊確認": the world-troop roster, which it may delete to choose a country again.
class KVWCTransferRegistDialog : public KVWCRosterDialog {
public:
    explicit KVWCTransferRegistDialog(zkCWindow* parent);

    static constexpr int kDeleteId = 1024;

protected:
    void CreateButtons() override;
    bool OnButton(uint16_t id) override;
    zkCOwnerDrawButton* InfoButton() const override { return m_detail; }
    void OnActivateRow() override { ShowTroopDetail(); }

private:
    void DeleteRoster();

    zkCOwnerDrawButton* m_detail = nullptr;
};

/// "初期部隊確認": the roster a country starts with; accepting it starts the change-field mode.
class KVWCMyTroopConfirmDialog : public KVWCRosterDialog {
public:
    /// @p countryDialog ends too when the roster is accepted.
    KVWCMyTroopConfirmDialog(zkCWindow* parent, zkCDialog* countryDialog);

    static constexpr int kBackId = 1007, kAcceptId = 1008, kWeaponId = 1009;

protected:
    void CreateButtons() override;
    bool OnButton(uint16_t id) override;
    zkCOwnerDrawButton* InfoButton() const override { return m_weapon; }
    void OnActivateRow() override { ShowWeaponDetail(); }

private:
    void ShowWeaponDetail();
    void Accept();

    zkCDialog* m_countryDialog;
    zkCOwnerDrawButton* m_weapon = nullptr;
};
