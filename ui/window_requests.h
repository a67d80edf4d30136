/// @file
/// What the game thread asks of the windows: messages posted to the main window and the map
/// window, and the modal notices it shows. The program's windows answer them; headless tests
/// install requests of their own that answer at once (or later, from another thread).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class zkCEvent;

class KVWCWindowRequests {
public:
    virtual ~KVWCWindowRequests() = default;

    /// Posts to the main window; false when there is none.
    virtual bool PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
    /// Posts to the map window; false when there is none (the map view is not open).
    virtual bool PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam);
    /// Asks the map window to redraw its dirty hexes and set @p done afterwards; without a map
    /// window @p done is set at once.
    void PostMapUpdate(zkCEvent* done);
    /// The timed event popup of @p kind with its entries ((index << 16) | owner of the troops);
    /// modal: returns when it has closed. Nothing while the popup window does not exist.
    virtual void ShowEventPopup(int kind, const std::vector<int32_t>& entries);
    /// The scenario event dialog of event @p index; modal. Nothing while it does not exist.
    virtual void ShowScenarioEvent(int index);
};

/// The program's own requests (stateless), used while the game has none installed.
KVWCWindowRequests& ProgramWindowRequests();
