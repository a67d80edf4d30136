/// @file
/// The viewer's version box.
#pragma once

#include <memory>

#include "framework/control.h"
#include "framework/dialog.h"

// Modal box over the viewer's main window whose three text lines and button are held by
// unique_ptr, so they go with the dialog object.
class KVWWBVersionDialog : public zkCModalDialog {
public:
    explicit KVWWBVersionDialog(zkCWindow* mainWindow);
    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    std::unique_ptr<zkCStatic> m_lines[3];
    std::unique_ptr<zkCButton> m_ok;
};
