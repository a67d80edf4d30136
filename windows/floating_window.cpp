/// @file
/// Floating information windows.
#include "windows/floating_window.h"

#include <algorithm>
#include <string>

#include "windows/info_window_frame.h"

// Gives the list windows their shared sizing, placement and closing behaviour. CreateAt measures
// the frame right after creation, because the default rectangle and later sizing work in outer
// coordinates while the row settings count client pixels. OnMessage first offers each message to
// HandleInfoWindowMessage and handles only what that leaves: it saves the placement on destruction
// and passes drags to SnapToRows. The height is cut down to whole rows: with 40 fixed pixels and
// rows of 16, a height of 100 leaves 60 / 16 = 3 rows and becomes 88. The row height must not be
// zero.
void SnapToRows(RECT& rect, WPARAM edge, int fixed, int row, int minimumRows)
{
    const int rows = std::max(minimumRows, static_cast<int>(rect.bottom - rect.top - fixed) / row);
    const int height = fixed + rows * row;
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
        rect.top = rect.bottom - height;
    } else {
        rect.bottom = rect.top + height;
    }
}

KVWCFloatingWindow::KVWCFloatingWindow(const char* className, zkCWindow* owner,
                                       const char* title, UINT closeRequest)
    : zkCWindow(className, owner, 0), m_closeRequest(closeRequest)
{
    m_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN |
              WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_text = title;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_x = 0;
    m_y = 0;
    m_width = 100;
    m_height = 100;
}

int KVWCFloatingWindow::CreateAt(int clientWidth, int clientHeight)
{
    if (!zkCWindow::Create()) {
        return 0;
    }
    RECT window = {};
    RECT client = {};
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    // A client rectangle starts at 0,0, so its right and bottom are already its width and height.
    m_frame.cx = (window.right - window.left) - client.right;
    m_frame.cy = (window.bottom - window.top) - client.bottom;
    const POINT corner = InfoWindowDefaultOrigin();
    const RECT placed = ReadInfoWindowRect(
        m_className.c_str(),
        RECT{corner.x, corner.y, corner.x + clientWidth + m_frame.cx,
             corner.y + clientHeight + m_frame.cy},
        true);
    // A fixed width overrides the saved one; otherwise width and height are kept at one pixel or
    // more.
    const int width = m_fixedWidth > 0 ? m_fixedWidth : std::max<int>(1, placed.right - placed.left);
    MoveIntoWorkArea(placed.left, placed.top, width, std::max<int>(1, placed.bottom - placed.top), 1,
                     false);
    return 1;
}

int KVWCFloatingWindow::OnMessage(zkCMessage* msg)
{
    if (HandleInfoWindowMessage(*this, msg, m_closeRequest)) {
        return 1;
    }
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(m_className.c_str());
        return 0;
    case WM_SIZING:
        if (m_snapRow > 0) {
            auto* rect = reinterpret_cast<RECT*>(msg->lParam);
            // The rectangle of WM_SIZING is the outer one, so the frame height counts as fixed
            // pixels.
            SnapToRows(*rect, msg->wParam, m_snapFixed + m_frame.cy, m_snapRow);
            if (m_fixedWidth > 0) {
                rect->right = rect->left + m_fixedWidth;
            }
            msg->result = TRUE;
            return 1;
        }
        return 0;
    case WM_GETMINMAXINFO:
        if (m_fixedWidth > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
            // The same minimum and maximum width stops a drag from changing it; the smallest
            // height leaves room for no rows.
            info->ptMaxSize.x = m_fixedWidth;
            info->ptMinTrackSize.x = m_fixedWidth;
            info->ptMaxTrackSize.x = m_fixedWidth;
            info->ptMinTrackSize.y = m_frame.cy + m_snapFixed;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
