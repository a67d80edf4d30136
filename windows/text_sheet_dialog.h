/// @file
/// A modal sheet of text with a title and one or two buttons: the base of the dialogs that show
/// a map's settings or its briefing before it starts.
#pragma once

#include <memory>
#include <string>

#include "framework/control.h"
#include "framework/dialog.h"

class KVWCTextSheetDialog : public zkCModalDialog {
public:
    /// @p cancelText null: one button only.
    KVWCTextSheetDialog(zkCWindow* owner, const char* caption, const char* okText,
                        const char* cancelText);
    ~KVWCTextSheetDialog() override;

    /// Runs the dialog: 1 when it ended with its first button.
    int Run();

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    enum : int { kTitleId = 1010, kBodyId = 1011 };

protected:
    virtual std::string Title() const = 0;
    /// Lines end with CR LF.
    virtual std::string Body() const = 0;

private:
    const char* m_caption;
    const char* m_okText;
    const char* m_cancelText;
    HBRUSH m_background = nullptr;
    std::unique_ptr<zkCStatic> m_title;
    std::unique_ptr<zkCEdit> m_body;
    std::unique_ptr<zkCButton> m_ok;
    std::unique_ptr<zkCButton> m_cancel;
};

/// The running game's map: name, size, turns, difficulty and the camps that take part.
std::string DescribeMapSettings();
