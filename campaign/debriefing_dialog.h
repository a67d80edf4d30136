/// @file
/// The closing text of a scenario or campaign, shown when the game ends: a large title and the
/// text ten lines a page, with a picture per page, on the briefing's news picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/dc.h"
#include "ui/picture_dialog.h"

/// The font size of a closing title @p width pixels wide in 48 px and its left edge: 28 px and
/// centred by the overflow when it is wider than 528 pixels.
void ClosingTitleLayout(int width, int& fontSize, int& left);

class KVWCDebriefingDialog : public KVWCPictureDialog {
public:
    explicit KVWCDebriefingDialog(zkCWindow* owner);
    ~KVWCDebriefingDialog() override;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    int GetPage() const { return m_page; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

private:
    void DrawPage();
    void UpdateButtons();

    std::string m_title;
    std::string m_text;
    std::vector<int> m_pages;
    int m_page = 0;
    zkCFont m_largeFont; ///< 48 px bold
    zkCFont m_smallFont; ///< 28 px bold
};
