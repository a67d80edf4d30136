/// @file
/// The start of the change-field mode: one of eight countries on the country page, its
/// description under the buttons, and the country's starting force confirmed in the
/// initial-troop dialog before the mode begins.
#pragma once

#include <string>
#include <vector>

#include "ui/picture_dialog.h"

class zkCOwnerDrawButton;

/// How a country's description is laid out: the first line large, the others under it.
struct KVWCDescriptionLine {
    std::string text;
    RECT box;
    int fontHeight;
};
/// The lines of @p text (CR dropped, LF ends a line, a last line without LF kept).
std::vector<KVWCDescriptionLine> LayOutCountryDescription(const std::string& text);

class KVWCCountrySelectDialog : public KVWCPictureDialog {
public:
    explicit KVWCCountrySelectDialog(zkCWindow* parent);
    ~KVWCCountrySelectDialog() override;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    int GetSelected() const { return m_selected; }
    /// How often a description was read (a click on the selected country reads none).
    int GetDescriptionReads() const { return m_reads; }

    static constexpr int kConfirmId = 1000, kGiveUpId = 1001, kFirstCountryId = 1002;
    static constexpr int kWidth = 640, kHeight = 480;

private:
    void Select(int country);

    std::vector<std::unique_ptr<zkCOwnerDrawButton>> m_buttons;
    zkCOwnerDrawButton* m_countries[8] = {};
    int m_selected = -1;
    int m_reads = 0;
};
