/// @file
/// The troop command window: the small floating pop-up beside the hex where the selected troop
/// is to act, with one picture button for each command the rules in force allow, enabled by the
/// rules engine's availability mask for that troop at that hex. A click tells the map window
/// which command was picked; the window never changes the game itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/window.h"

class zkCBitmap;
class zkCToolTip;

/// One button of the window: what it sends and where it goes.
struct KVWCCommandButton {
    int id;      ///< control id
    int cell;    ///< cell of "com_btn.bmp" (wide buttons: their own cells 0-1)
    bool wide;   ///< 72 × 24 instead of 24 × 24
    int x;       ///< client position
    int y;
    int bit;     ///< the availability mask bit that enables it, -1 always enabled
    int command; ///< the command code it posts; 25 the end of the action
    const char* tooltip;
};

/// The buttons that the rules and the mode of the running game let appear, in the order they are
/// made, laid out without gaps.
std::vector<KVWCCommandButton> LayOutCommandButtons(bool bombing, bool reinforce, bool stowage,
                                                    bool supplyPhase, bool simpleMode, bool merge,
                                                    bool split);

/// The availability mask of the window: the follow-up mask in a drop sequence, the command mask
/// of a troop that can still act, else only loading.
uint32_t CommandWindowMask(int owner, int index, int column, int row, bool moves, bool followUp);

/// The region of the window: the body and a dithered shadow eight pixels wide.
HRGN CreateCommandWindowRegion();

class KVWCTroopCommandWindow : public zkCWindow {
public:
    /// Creates the window at once beside the map window's client point (@p x, @p y) for troop
    /// (@p owner, @p index) acting at (@p column, @p row).
    KVWCTroopCommandWindow(zkCWindow* mapWindow, int x, int y, int owner, int index, int column,
                           int row, int moves, int followUp);
    ~KVWCTroopCommandWindow() override;

    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// Whether button @p id exists and is enabled.
    bool IsButtonEnabled(int id) const;

private:
    void CreateButtons();
    /// Posts command @p code to the map window through the main window.
    static void PostCommand(int code);

    std::unique_ptr<zkCBitmap> m_background; ///< "com_bg.bmp", null when it did not load
    zkCToolTip* m_tooltip = nullptr;         ///< deletes itself with its window
    int32_t m_owner;
    int32_t m_index;
    int32_t m_column;
    int32_t m_row;
    int32_t m_anchorX;
    int32_t m_anchorY;
    uint8_t m_moves;
    uint8_t m_followUp;
};
