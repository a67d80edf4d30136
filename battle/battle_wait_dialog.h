/// @file
/// The wait for the battle scene on the user-interface thread: an invisible modal dialog that
/// starts the scene and ends when the main window reports the scene over, so that a person's own
/// order can wait for its fight without blocking the windows.
#pragma once

#include "framework/dialog.h"

struct KVWCBattleSide;

class KVWCBattleWaitDialog : public zkCModalDialog {
public:
    /// Shows the fight of @p sides (read until the dialog ends); @p sound: play its sounds.
    KVWCBattleWaitDialog(zkCWindow* parent, const KVWCBattleSide* sides, int sound);

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Whether the scene could be started (else the dialog ended at once).
    bool HasStarted() const { return m_started; }
    int GetResult() const { return m_result; }

private:
    const KVWCBattleSide* m_sides;
    int m_sound;
    bool m_started = false;
    int m_result = 0;
};

/// The name the combat knows the wait by.
using KVWCBattlePanelDialog = KVWCBattleWaitDialog;
