/// @file
/// The list of the tutorial maps that the start screen opens from its tutorial mark.
#pragma once

#include <memory>
#include <vector>

#include "data/scenario_catalogue.h"
#include "framework/control.h"
#include "framework/dialog.h"

class KVWCTextLabel;

class KVWCTutorialDialog : public zkCModalDialog {
public:
    /// Placed at (@p x, @p y) of @p owner's client area.
    KVWCTutorialDialog(zkCWindow* owner, int x, int y);
    ~KVWCTutorialDialog() override;

    /// At most this many tutorial rows (their ids run up to the close button's).
    static constexpr int kMaxRows = 21;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    bool IsChosen() const { return m_result; }
    bool IsResume() const { return m_resume; }
    int GetChosenIndex() const { return m_chosen; }
    const std::vector<KVWCScenarioMapEntry>& GetEntries() const { return m_entries; }

    enum : int { kStartId = 1000, kResumeId = 1001, kFirstRowId = 1002, kCloseId = 1023 };

private:
    void Choose(int index);
    void Finish(bool resume);

    int m_x;
    int m_y;
    std::vector<KVWCScenarioMapEntry> m_entries;
    int m_chosen = -1;
    bool m_result = false;
    bool m_resume = false;
    std::vector<std::unique_ptr<KVWCTextLabel>> m_rows;
    std::unique_ptr<zkCButton> m_buttons[3];
};
