// Small window classes the framework tests drive.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/window.h"

namespace wgtest {

/// A hidden top-level window object that records what reaches its handlers.
class RecordingWindow : public zkCWindow {
public:
    explicit RecordingWindow(const char* className = "WG_TEST_RECORDING",
                             zkCWindow* parent = nullptr, UINT_PTR id = 0)
        : zkCWindow(className, parent, id)
    {
        if (parent == nullptr) {
            m_style = WS_POPUP;
            m_x = m_y = 0;
            m_width = 200;
            m_height = 100;
        }
    }

    int OnMessage(zkCMessage* msg) override
    {
        messages.push_back(msg->message);
        if (msg->message == WM_USER + 1) {
            msg->result = 1234;
            return 1;
        }
        return 0;
    }
    int OnCommand(zkCMessage*, uint16_t id, uint16_t) override
    {
        commands.push_back(id);
        return 1;
    }

    bool Saw(UINT message) const
    {
        for (UINT m : messages) {
            if (m == message) {
                return true;
            }
        }
        return false;
    }

    std::vector<UINT> messages;
    std::vector<uint16_t> commands;
};

/// Runs the calling thread's queue until it is empty.
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace wgtest
