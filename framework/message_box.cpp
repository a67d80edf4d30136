/// @file
/// Message-box seam.
#include "framework/message_box.h"

#include <atomic>

namespace {

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBoxA(owner, text, caption, type);
}

// Atomic, so that one thread can swap the handler while another shows a box.
std::atomic<zkMessageBoxHandler> s_handler{&SystemMessageBox};

} // namespace

int zkMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return s_handler.load()(owner, text, caption, type);
}

zkMessageBoxHandler zkSetMessageBoxHandler(zkMessageBoxHandler handler)
{
    // Null is mapped to the system box here, so zkMessageBox can call the pointer without a test.
    return s_handler.exchange(handler != nullptr ? handler : &SystemMessageBox);
}
