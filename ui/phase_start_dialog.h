/// @file
/// The notice at the start of a person's phase: what the phase is for, with a box that turns the
/// notice of that phase off.
#pragma once

#include <memory>

#include "framework/control.h"
#include "framework/dialog.h"

/// Caption and body of the notice of @p phase (PHASE_*); empty for the phases without one.
const char* PhaseNoticeCaption(int phase);
const char* PhaseNoticeBody(int phase);

class KVWCPhaseStartDialog : public zkCModalDialog {
public:
    KVWCPhaseStartDialog(zkCWindow* owner, int phase);
    ~KVWCPhaseStartDialog() override;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    enum : int { kBodyId = 1000, kOkId = 1001, kCheckId = 1002 };

private:
    int m_phase;
    std::unique_ptr<zkCStatic> m_body;
    std::unique_ptr<zkCButton> m_ok;
    std::unique_ptr<zkCButton> m_check;
};
