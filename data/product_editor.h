/// @file
/// The production-type editor: the list of the 100 user production types in its edit, import
/// and export modes, the dialog that fills an empty slot with a copy, and the edit dialog in
/// which the weapons of one type are chosen from the catalogue. Every change is written to
/// "productutype.dat" whole before it replaces the old file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/product_editor_logic.h"
#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/dialog.h"
#include "framework/sprite_button.h"

/// Dialog templates: the list and the edit dialog sit on an empty popup frame.
inline constexpr int kProductListTemplate = 130;
inline constexpr int kProductCopyTemplate = 146;

/// Modes of the list.
enum KVWCProductListMode : int {
    PRODUCT_MODE_EDIT = 0,
    PRODUCT_MODE_IMPORT = 1,
    PRODUCT_MODE_EXPORT = 2,
};

/// Control ids of the editor's windows.
enum KVWCProductControl : int {
    PRODUCT_CLOSE = 1000,
    PRODUCT_ACTION = 1001,
    PRODUCT_LIST = 1002, ///< the slot list; in the edit dialog the type's weapons
    PRODUCT_NAME = 1008,
    PRODUCT_ADD = 1009,
    PRODUCT_DELETE = 1010,       ///< the list's delete; in the edit dialog remove
    PRODUCT_FIRST_DOMAIN = 1011, ///< 1011-1016
    PRODUCT_CANDIDATES = 1017,
    PRODUCT_SAVE = 1018,
    PRODUCT_EDIT_CLOSE = 1019,
    PRODUCT_DETAILS = 1020,
    PRODUCT_SORT_TYPE_KIND = 1021,      ///< 1021, 1022: the type list by kind, name
    PRODUCT_SORT_CANDIDATE_KIND = 1023, ///< 1023-1025: the candidates by kind, name, cost
    PRODUCT_COPY = 1026,
    PRODUCT_TEXT = 1027,
    PRODUCT_COPY_LIST = 1028,
    PRODUCT_KIND_FILTER = 1029,
    PRODUCT_COPY_OK = 1018,
    PRODUCT_COPY_CANCEL = 1019,
};

inline constexpr int kUserProductSlots = 100;
inline constexpr int kFirstUserProductNumber = 150;

class KVWCProductListWindow;
class KVWCProductEditDialog;

/// The slot list: one row of 468 × 20 per user slot.
class KVWCProductSlotListBox : public zkCListBox {
public:
    explicit KVWCProductSlotListBox(KVWCProductListWindow* list);
    void DrawItem(const DRAWITEMSTRUCT* item) override;

private:
    KVWCProductListWindow* m_list;
};

/// A weapon list of the edit dialog: the type's weapons or the candidates.
class KVWCProductWeaponListBox : public zkCListBox {
public:
    KVWCProductWeaponListBox(KVWCProductEditDialog* dialog, int id, bool candidates);
    void DrawItem(const DRAWITEMSTRUCT* item) override;
    int OnMessage(zkCMessage* msg) override;

    /// The weapon ids of the rows, in row order.
    std::vector<int> Weapons() const;
    std::vector<int> SelectedWeapons() const;
    void SetWeapons(const std::vector<int>& ids);

private:
    KVWCProductEditDialog* m_dialog;
    bool m_candidates;
    int m_rowWidth;
};

/// The candidate list of the edit dialog: the weapons that may be added to the type.
class KVWCProductCandidateListBox : public KVWCProductWeaponListBox {
public:
    explicit KVWCProductCandidateListBox(KVWCProductEditDialog* dialog);
};

/// The list of the user production types.
class KVWCProductListWindow : public zkCModalDialog {
public:
    KVWCProductListWindow(zkCWindow* owner, int mode);
    ~KVWCProductListWindow() override;

    int Run();
    /// Rebuilds the summary of user slot @p slot.
    void RefreshRow(int slot);
    const KVWCProductRowSummary& GetSummary(int slot) const { return m_summaries[slot]; }
    int GetMode() const { return m_mode; }
    int GetSelectedSlot() const { return m_selected; }
    const zkCBitmap* GetBackground() const { return m_background.get(); }
    const zkCBitmap* GetButtonSheet() const { return m_buttons.get(); }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void UpdateButtons();
    void RunAction();
    void Delete();
    void CopyInto();
    void Import();
    void Export();
    void ExportText();
    void RepaintRow();
    bool SlotHasName() const { return m_summaries[m_selected].name[0] != '\0'; }

    int m_mode;
    int m_selected = 0;
    KVWCProductRowSummary m_summaries[kUserProductSlots];
    std::unique_ptr<zkCBitmap> m_background;
    std::unique_ptr<zkCBitmap> m_buttons;
    std::unique_ptr<KVWCProductSlotListBox> m_slots;
    std::vector<std::unique_ptr<zkCSpriteButton>> m_controls;
};

/// The dialog "生産タイプの複製": chooses the type an empty slot is filled with.
class KVWCProductCopyDialog : public zkCModalDialog {
public:
    explicit KVWCProductCopyDialog(zkCWindow* list);
    ~KVWCProductCopyDialog() override;
    int Run();
    /// The chosen production type (0-149 system, 150-249 user).
    int GetSource() const { return m_source; }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    int m_source = 0;
    std::unique_ptr<zkCStatic> m_text;
    std::unique_ptr<zkCListBox> m_list;
    std::unique_ptr<zkCButton> m_ok;
    std::unique_ptr<zkCButton> m_cancel;
};

/// The edit dialog of one user production type.
class KVWCProductEditDialog : public zkCModalDialog {
public:
    KVWCProductEditDialog(zkCWindow* list, int slot);
    ~KVWCProductEditDialog() override;
    /// 1 from the close button, 0 from the close command or a right click.
    int Run();

    const KVWCProductType& GetWorkingCopy() const { return m_working; }
    bool IsModified() const { return m_modified; }
    const zkCBitmap* GetBackground() const { return m_background.get(); }
    const zkCBitmap* GetButtonSheet() const { return m_buttons.get(); }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void FillLists();
    void FillTypeList();
    void FillCandidates();
    void SortList(bool candidates);
    void Move(bool add);
    void Sort(bool candidates, int key);
    void UpdateButtons();
    void DrawTotals();
    void Save();
    void CloseAsked();

    int m_slot;
    KVWCProductType m_working;
    uint16_t m_domains = kProductAllDomains;
    int m_kind = kProductAnyKind;
    int m_typeKey = PRODUCT_SORT_KIND;
    bool m_typeDescending = false;
    int m_candidateKey = PRODUCT_SORT_KIND;
    bool m_candidateDescending = false;
    int m_activeList = -1;
    bool m_modified = false;
    bool m_nameGuard = false;
    int m_lastTop[2] = {0, 0}; ///< the top rows of the type list and the candidates
    std::unique_ptr<zkCBitmap> m_background;
    std::unique_ptr<zkCBitmap> m_buttons;
    std::unique_ptr<zkCEdit> m_name;
    std::unique_ptr<zkCComboBox> m_kindFilter;
    std::unique_ptr<KVWCProductWeaponListBox> m_typeList;
    std::unique_ptr<KVWCProductWeaponListBox> m_candidates;
    std::vector<std::unique_ptr<zkCSpriteButton>> m_controls;
};

/// Opens the editor in @p mode over @p owner (the main window's commands), unless another
/// program edits production types.
void OpenProductTypeEditor(zkCWindow* owner, int mode);
