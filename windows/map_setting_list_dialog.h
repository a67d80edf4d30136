/// @file
/// The overview of the settings of the map set up, confirmed before it starts.
#pragma once

#include "windows/text_sheet_dialog.h"

class KVWCMapSettingListDialog : public KVWCTextSheetDialog {
public:
    /// Mode 1: before a start (start or go back); @p value is kept for the callers.
    KVWCMapSettingListDialog(zkCWindow* owner, int mode, int value);

protected:
    std::string Title() const override;
    std::string Body() const override;

private:
    int m_mode;
    int m_value;
};
