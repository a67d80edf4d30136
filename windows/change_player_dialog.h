/// @file
/// The change-player dialog: hands each camp still in the game to a person or to the computer.
/// It writes only the camps' participation bytes; the main window reacts to the change.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/picture_dialog.h"

/// The choices of one camp's box: its items, the selected one, and whether the box is enabled.
struct KVWCPlayerChoice {
    std::vector<const char*> items;
    int selected;
    bool enabled;
};
/// The box of a camp with @p participation (0 not taking part) that is still in the game or not.
KVWCPlayerChoice PlayerChoiceOf(int participation, bool inGame);
/// The participation that a selection of an enabled box stands for: 1 "USER", 2 "COMP".
uint8_t ParticipationOfChoice(int selected);

class KVWCChangePlayerDialog : public KVWCPictureDialog {
public:
    static constexpr int kClientWidth = 603;
    static constexpr int kClientHeight = 169;

    explicit KVWCChangePlayerDialog(zkCWindow* owner);

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

private:
    void Store();
};
