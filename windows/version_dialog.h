/// @file
/// The version dialog "バージョン情報": the program's title and version beside its icon.
#pragma once

#include <memory>

#include "framework/control.h"
#include "framework/dialog.h"

class KVWCVersionDialog : public zkCModalDialog {
public:
    explicit KVWCVersionDialog(zkCWindow* parent);
    ~KVWCVersionDialog() override;

    /// Runs the dialog; always 0.
    int Run();

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// The three lines it shows.
    static const char* const kLines[3];

private:
    std::unique_ptr<zkCStatic> m_lines[3];
    std::unique_ptr<zkCButton> m_ok;
};
