/// @file
/// The base of the list windows that float over the main window: a sizable tool window owned by
/// the main window that opens where it was last closed (section "WindowInfo" under its class
/// name), by default beside the docked info panel, snaps to whole rows while it is sized and
/// keeps its width; the answers every information window shares (windows/info_window_frame.h):
/// raised by a left click, closed by a right click or its close box, kept on the work area.
#pragma once

#include <windows.h>

#include "framework/window.h"

/// The sizing rectangle @p rect snapped to @p fixed pixels plus whole rows of @p row pixels
/// (at least @p minimumRows): a drag of a top edge moves the top, any other the bottom.
void SnapToRows(RECT& rect, WPARAM edge, int fixed, int row, int minimumRows = 0);

class KVWCFloatingWindow : public zkCWindow {
public:
    /// A hidden pop-up tool window of class @p className titled @p title, owned by @p owner;
    /// @p closeRequest (WM_USER + n) is posted to the main window to close it.
    KVWCFloatingWindow(const char* className, zkCWindow* owner, const char* title,
                       UINT closeRequest);

    int OnMessage(zkCMessage* msg) override;

    /// Creates the window and places it: the saved rectangle, else the default corner with the
    /// outer size of a client area of @p clientWidth × @p clientHeight; kept inside the work
    /// area. Nonzero when created.
    int CreateAt(int clientWidth, int clientHeight);
    /// The outer size less the client size, measured after creation.
    SIZE GetFrameSize() const { return m_frame; }

protected:
    /// Sizing snaps to whole rows of @p row pixels over @p fixed pixels of the client; the
    /// width stays as it is (0 for a window that does not snap).
    void SetRowSnap(int fixed, int row)
    {
        m_snapFixed = fixed;
        m_snapRow = row;
    }
    UINT m_closeRequest;
    SIZE m_frame = {0, 0};
    int m_snapFixed = 0;
    int m_snapRow = 0;
    int m_fixedWidth = 0; ///< outer width that sizing keeps, 0 free
};
