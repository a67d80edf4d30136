/// @file
/// The registration screen of a running game ("転戦部隊登録" in a change-field game, else
/// "マイ部隊登録"): one camp's candidate troops on the left, the registered entries on the right,
/// with register, detail, remove, save and close; and the question before an entry a troop came
/// from is overwritten ("上書き確認").
#pragma once

#include <memory>
#include <vector>

#include "campaign/roster_dialogs.h"
#include "campaign/roster_registration.h"

/// The filled boxes of an experience bar at @p x (y 10-19) for @p percent progress: a box of 6
/// pixels for every ten, and one as wide as the rest allows (none below 2).
std::vector<RECT> ExperienceBarBoxes(int x, int percent);

class KVWCOverwriteConfirmDialog : public KVWCPictureDialog {
public:
    /// Candidate troop @p index of @p camp over entry @p entry (a my-troop slot, or a roster
    /// index when @p rosterEntry).
    KVWCOverwriteConfirmDialog(zkCWindow* parent, int camp, int index, int entry, bool rosterEntry);

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    static constexpr int kOverwriteId = 1021, kKeepId = 1020;

private:
    void DrawTroops();

    int m_camp, m_index, m_entry;
    bool m_rosterEntry;
    std::vector<std::unique_ptr<zkCWindow>> m_buttons;
};

class KVWCRosterRegistDialog : public KVWCPictureDialog, public KVWCRosterListOwner {
public:
    explicit KVWCRosterRegistDialog(zkCWindow* parent);
    ~KVWCRosterRegistDialog() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    const zkCBitmap* ListPicture() const override { return GetPicture(); }
    const zkCBitmap* ListFaces() const override { return m_faces.get(); }
    KVWCListRowLook DescribeRow(UINT_PTR list, int item) const override;

    const KVWCRosterRegistration& GetRegistration() const { return m_registration; }
    int GetSelectedCamp() const { return m_camp; }

    static constexpr int kCandidateListId = 1000, kEntryListId = 1001, kComboId = 1002,
                         kFirstCampId = 1003, kFirstCandidateSortId = 1011,
                         kFirstEntrySortId = 1015, kRegisterId = 1019, kCloseId = 1020,
                         kSaveId = 1021, kRemoveId = 1022, kDetailId = 1023, kFirstFilterId = 1024;

private:
    template <class Control, class... Args>
    Control* Add(Args&&... args)
    {
        auto control = std::make_unique<Control>(this, std::forward<Args>(args)...);
        Control* raw = control.get();
        m_controls.push_back(std::move(control));
        return raw;
    }
    int ComboData() const;
    std::vector<int> Selected(int listId) const;
    void RefillCandidates();
    void SortCandidates(int column, bool forced);
    void RefillEntries();
    void UpdateButtons();
    void DrawHeader();
    void RegisterSelected();
    void RemoveSelected();
    void SaveRegistered();
    void Close();
    void ShowTroopDetail();
    /// The entry row of roster index or slot @p entry, or -1.
    int EntryRowOf(int entry) const;

    KVWCRosterRegistration m_registration;
    KVWCRosterView m_entries;
    std::unique_ptr<zkCBitmap> m_faces;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
    zkCComboBox* m_combo = nullptr;
    KVWCRosterListBox* m_candidateList = nullptr;
    KVWCRosterListBox* m_entryList = nullptr;
    zkCOwnerDrawButton* m_camps[8] = {};
    zkCOwnerDrawButton* m_filters[6] = {};
    zkCOwnerDrawButton* m_candidateSorts[kRosterSortColumns] = {};
    zkCOwnerDrawButton* m_entrySorts[kRosterSortColumns] = {};
    zkCOwnerDrawButton* m_register = nullptr;
    zkCOwnerDrawButton* m_detail = nullptr;
    zkCOwnerDrawButton* m_remove = nullptr;
    zkCOwnerDrawButton* m_save = nullptr;
    std::vector<int> m_candidateView; ///< rows of the selected camp's candidates
    int m_candidateSort = -1;
    int m_camp = -1;
    int m_focusedList = -1;
    uint8_t m_domainMask = 0xFF;
};
