/// @file
/// The briefing of the map set up: the mission's title and text and its conditions, read from
/// the game's scenario information; shown before the map starts (start or go back) and again
/// from the menu's orders.
#pragma once

#include "windows/text_sheet_dialog.h"

class KVWCBriefingDialog : public KVWCTextSheetDialog {
public:
    /// Mode 0 before a start, 1 from the menu (a close button only).
    KVWCBriefingDialog(zkCWindow* owner, int mode);

protected:
    std::string Title() const override;
    std::string Body() const override;

private:
    int m_mode;
};

/// A text field of the scenario information: at most @p size bytes from @p offset, cut at the
/// first zero byte, with line ends made CR LF.
std::string ScenarioInfoText(int offset, int size);
