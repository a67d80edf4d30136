/// @file
/// What the game thread asks of the windows: messages posted to the main window and the map
/// window, and the modal notices it shows. The program's windows answer them; headless tests
/// install requests of their own that answer at once (or later, from another thread).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class zkCEvent;
struct KVWCFillRequest;
struct KVWCLevelChange;
struct KVWCSupplyCalc;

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

    // ---- Reports of the phase services (rules/phase_services.cpp) ---------------------------
    /// The supply report of @p calc for a person's camp, in which the person may clear chosen
    /// items; returns when it has closed. Until the report window exists everything is kept.
    virtual void AskSupply(KVWCSupplyCalc& calc);
    /// The fill report of @p request, whose accept bytes the person may clear; returns when it
    /// has closed. Until the report window exists both are accepted.
    virtual void AskFill(KVWCFillRequest& request);
    /// The map shows a troop's change of experience rank; with @p wait it returns when the
    /// effect has been drawn. Nothing while the map window cannot show it.
    virtual void ShowLevelChange(const KVWCLevelChange& change, bool wait);
};

/// The program's own requests (stateless), used while the game has none installed.
KVWCWindowRequests& ProgramWindowRequests();
