// A stand-in for a window the program makes through a factory (an information window, its
// companion, a weapon detail window): a small plain popup.
#pragma once

#include "framework/window.h"

namespace wgtest {

class StandInWindow : public zkCWindow {
public:
    explicit StandInWindow(zkCWindow* owner) : zkCWindow("WG_TEST_STAND_IN", owner, 0)
    {
        m_style = WS_POPUP;
        m_width = 50;
        m_height = 50;
    }
};

/// Makes and creates one; the object goes with its window.
inline zkCWindow* MakeStandIn(int, zkCWindow* owner)
{
    auto* window = zkWindowNew<StandInWindow>(owner);
    window->Create();
    return window;
}

} // namespace wgtest
