/// @file
/// Window base and window procedures.
#include "framework/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/app.h"
#include "framework/control.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/text.h"

namespace {

// The property name is the whole link from a handle to its object: Attach stores the object's
// address under it, FromHandle reads it and Detach removes it, so the three must use the same
// string.
const char kObjectProperty[] = "w+";
const char kPlacementSection[] = "WindowInfo";

/// The block zkWindowNew handed out last; the constructor that runs on it is self-owned.
void* s_pendingBlock = nullptr;

/// Orders the handle-to-object lookups. Process-local: a named object could be held by any
/// other program and would freeze every lookup of this one.
CRITICAL_SECTION s_lookupLock;
// While this is false, LookupLock does nothing and lookups run unordered. It must not change while
// a LookupLock is alive, because the constructor and destructor each test it and would then enter
// and leave the section unevenly.
bool s_lookupLockReady = false;

class LookupLock {
public:
    LookupLock()
    {
        if (s_lookupLockReady) {
            EnterCriticalSection(&s_lookupLock);
        }
    }
    ~LookupLock()
    {
        if (s_lookupLockReady) {
            LeaveCriticalSection(&s_lookupLock);
        }
    }
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM list)
{
    // Returning TRUE keeps EnumChildWindows going, so the list receives every handle the
    // enumeration offers.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

std::string PlacementKey(const char* name, const char* word)
{
    return std::string(name) + word;
}

int32_t ReadPlacementValue(const char* name, const char* word)
{
    const std::string key = PlacementKey(name, word);
    // RestorePlacement takes -1 as the sign that no value is stored.
    return zkCIniEntry(kPlacementSection, key.c_str()).ReadInt(-1);
}

void WritePlacementValue(const char* name, const char* word, int32_t value)
{
    const std::string key = PlacementKey(name, word);
    zkCIniEntry(kPlacementSection, key.c_str()).WriteInt(value);
}

/// The decimal digits that @p factor stands for (10 -> 1, 100 -> 2, 1000 -> 3), or -1.
int DecimalsOf(int32_t factor)
{
    switch (factor) {
    case 10:
        return 1;
    case 100:
        return 2;
    case 1000:
        return 3;
    default:
        return -1;
    }
}

} // namespace

// Repeated calls are harmless, since the flag lets the section be initialised once. The test
// itself is not guarded, so the call belongs before other threads start looking up windows.
void CreateWindowLookupMutex()
{
    if (!s_lookupLockReady) {
        InitializeCriticalSection(&s_lookupLock);
        s_lookupLockReady = true;
    }
}

void CloseWindowLookupMutex()
{
    if (s_lookupLockReady) {
        // The flag falls before the section is deleted, so a lookup that starts later skips the
        // lock instead of entering a deleted section.
        s_lookupLockReady = false;
        DeleteCriticalSection(&s_lookupLock);
    }
}

// There is one slot for the pending block and no lock around it. The constructor meant for the
// block has to run before the next call, or the later block replaces it and the first object is
// not marked self-owned.
void* zkWindowNew(size_t size)
{
    s_pendingBlock = ::operator new(size);
    return s_pendingBlock;
}

void zkWindowDelete(void* block)
{
    // Forgetting the block matters because the heap may hand out the same address again, and an
    // unrelated window object built there would mark itself self-owned.
    if (block == s_pendingBlock) {
        s_pendingBlock = nullptr;
    }
    ::operator delete(block);
}

zkCWindow::zkCWindow(const char* className, zkCWindow* parent, UINT_PTR id)
{
    InitDefaults(className, parent, id);
}

zkCWindow::~zkCWindow()
{
    Detach(false);
}

void zkCWindow::InitDefaults(const char* className, zkCWindow* parent, UINT_PTR id)
{
    m_className = className != nullptr ? className : "";
    m_windowClass = {};
    m_windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_CLASSDC;
    m_windowClass.lpfnWndProc = DefWindowProcA;
    m_windowClass.hInstance = g_app.GetInstance();
    m_windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // This points into m_className, so it holds only as long as that string is not changed; Create
    // sets it again before registering.
    m_windowClass.lpszClassName = m_className.c_str();
    m_text = nullptr;
    m_style = parent != nullptr ? WS_CHILD | WS_VISIBLE : 0;
    m_exStyle = 0;
    // Windows honours CW_USEDEFAULT for overlapped windows only and takes it as zero for a child,
    // so a child window needs its position and size set before Create.
    m_x = m_y = m_width = m_height = CW_USEDEFAULT;
    m_parent = parent;
    m_id = id;
    m_creationData = 0;
    // The match is by address, so the zkCWindow part must lie at the very start of the allocated
    // block. Clearing the slot makes sure that one block marks one object.
    if (this == s_pendingBlock) {
        m_selfOwned = 1;
        s_pendingBlock = nullptr;
    }
}

int zkCWindow::Destroy()
{
    // DestroyWindow sends WM_DESTROY before it returns, and a self-owned object with the
    // subclassing procedure is deleted during that message. Neither this method nor its caller may
    // touch such an object afterwards.
    return m_hwnd != nullptr && DestroyWindow(m_hwnd);
}

int zkCWindow::Create()
{
    HINSTANCE instance = g_app.GetInstance();
    WNDCLASSA existing;
    // The first query finds classes this program registered, the second the system's own, such as
    // "EDIT". An existing class is used as it is, and the settings in m_windowClass then have no
    // effect.
    if (!GetClassInfoA(instance, m_className.c_str(), &existing) &&
        !GetClassInfoA(nullptr, m_className.c_str(), &existing)) {
        m_windowClass.lpszClassName = m_className.c_str();
        RegisterClassA(&m_windowClass);
    }
    // The object is bound only after this call returns, so messages sent during creation,
    // WM_CREATE among them, go to the class procedure and do not reach the object's handlers.
    HWND hwnd = CreateWindowExA(m_exStyle, m_className.c_str(), m_text, m_style, m_x, m_y, m_width,
                                m_height, GetParentHandle(), reinterpret_cast<HMENU>(m_id),
                                instance, &m_creationData);
    if (hwnd != nullptr) {
        Attach(hwnd, false);
    }
    return m_hwnd != nullptr;
}

int zkCWindow::OnMessage(zkCMessage*)
{
    // Zero means not taken: HandleMessage then passes the message on to the previous procedure or
    // the default one.
    return 0;
}

int zkCWindow::OnCommand(zkCMessage*, uint16_t, uint16_t)
{
    return 0;
}

int zkCWindow::OnNotify(zkCMessage*, WPARAM, NMHDR*)
{
    return 0;
}

HWND zkCWindow::GetParentHandle() const
{
    // A parent object without a window yields null, so the parent has to be created before its
    // WS_CHILD children.
    return m_parent != nullptr ? m_parent->m_hwnd : nullptr;
}

void zkCWindow::Attach(HWND hwnd, bool noSubclass)
{
    // Binding twice would keep the subclassing procedure as its own previous one.
    if (hwnd == nullptr || hwnd == m_hwnd) {
        return;
    }
    // The handle, the property and the previous procedure are all in place before the new
    // procedure is installed, because the first message it receives already needs the three.
    m_hwnd = hwnd;
    {
        LookupLock lock;
        SetPropA(hwnd, kObjectProperty, this);
    }
    if (!noSubclass) {
        m_previousProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowSubclassProc));
    }
}

void zkCWindow::Detach(bool noRestore)
{
    if (m_hwnd == nullptr) {
        return;
    }
    // The procedure goes back before the property is removed. In the other order, a message
    // arriving in between would find no object and go to DefWindowProcA, bypassing the window's
    // own procedure. After an Attach without subclassing m_previousProc is null and there is
    // nothing to restore.
    if (!noRestore && m_previousProc != nullptr) {
        SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    }
    {
        LookupLock lock;
        RemovePropA(m_hwnd, kObjectProperty);
    }
    m_hwnd = nullptr;
}

zkCWindow* zkCWindow::FromHandle(HWND hwnd)
{
    if (hwnd == nullptr) {
        return nullptr;
    }
    LookupLock lock;
    return static_cast<zkCWindow*>(GetPropA(hwnd, kObjectProperty));
}

LRESULT zkCWindow::HandleMessage(zkCMessage* msg)
{
    if (Dispatch(msg)) {
        return msg->result;
    }
    if (m_previousProc != nullptr) {
        return CallWindowProcA(m_previousProc, m_hwnd, msg->message, msg->wParam, msg->lParam);
    }
    return DefWindowProcA(m_hwnd, msg->message, msg->wParam, msg->lParam);
}

int zkCWindow::Dispatch(zkCMessage* msg)
{
    // WM_NOTIFY and WM_COMMAND go to their own handlers only, so an OnMessage override does not
    // see them even when those handlers decline.
    switch (msg->message) {
    case WM_NOTIFY:
        return OnNotify(msg, msg->wParam, reinterpret_cast<NMHDR*>(msg->lParam));
    case WM_COMMAND:
        return OnCommand(msg, LOWORD(msg->wParam), HIWORD(msg->wParam));
    default:
        return OnMessage(msg);
    }
}

bool zkCWindow::DrawBoundControl(HWND hwnd, const DRAWITEMSTRUCT* item)
{
    // Both a missing item and a bound object that is not a zkCControl end as null here, since
    // FromHandle accepts a null handle and dynamic_cast a null pointer.
    auto* control = dynamic_cast<zkCControl*>(FromHandle(GetDlgItem(hwnd, item->CtlID)));
    if (control == nullptr) {
        return false;
    }
    control->DrawItem(item);
    return true;
}

bool zkCWindow::ApplyApplicationState(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_SETCURSOR:
        if (g_app.GetCursor() != nullptr) {
            ::SetCursor(g_app.GetCursor());
            // Answering the message keeps the default processing from putting the class cursor
            // back.
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        if (g_app.GetCursor() != nullptr) {
            ::SetCursor(g_app.GetCursor());
        }
        // The cursor is set, but the message still goes on to the handlers, which need the mouse
        // position.
        return false;
    case WM_ACTIVATEAPP:
        g_app.SetActive(wParam == 1);
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK zkCWindow::WindowSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    zkCWindow* window = FromHandle(hwnd);
    if (window == nullptr) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    zkCMessage msg = {message, wParam, lParam, 0};
    // Errors must not unwind through the system's frames: report them here.
    try {
        switch (message) {
        case WM_DESTROY: {
            // The handlers run first, while the object is still bound. The result is kept in a
            // local because the object may be gone on the next line; its destructor detaches it,
            // so later messages such as WM_NCDESTROY go straight to the previous procedure.
            const LRESULT result = window->HandleMessage(&msg);
            if (window->m_selfOwned) {
                delete window;
            } else {
                window->Detach(false);
            }
            return result;
        }
        case WM_DRAWITEM:
            if (DrawBoundControl(hwnd, reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) {
                return 1;
            }
            return window->HandleMessage(&msg);
        case WM_SETCURSOR:
        case WM_MOUSEMOVE:
        case WM_ACTIVATEAPP:
            if (ApplyApplicationState(message, wParam)) {
                return 1;
            }
            return window->HandleMessage(&msg);
        default:
            return window->HandleMessage(&msg);
        }
    } catch (zkCError* error) {
        zkReportError(error, hwnd);
        return 0;
    }
}

void zkCWindow::SavePlacement(const char* name)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(m_hwnd, &placement)) {
        return;
    }
    WritePlacementValue(name, "WindowZoomed", placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0);
    WritePlacementValue(name, "WindowIconic", placement.showCmd == SW_SHOWMINIMIZED ? 1 : 0);
    // The normal rectangle is the one the window returns to, so a maximised or minimised window
    // still stores its restored position and size.
    WritePlacementValue(name, "WindowPosLeft", placement.rcNormalPosition.left);
    WritePlacementValue(name, "WindowPosTop", placement.rcNormalPosition.top);
    WritePlacementValue(name, "WindowPosRight", placement.rcNormalPosition.right);
    WritePlacementValue(name, "WindowPosBottom", placement.rcNormalPosition.bottom);
}

void zkCWindow::RestorePlacement(const char* name, bool withSize, int show)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWNORMAL;
    const int32_t zoomed = ReadPlacementValue(name, "WindowZoomed");
    if (zoomed == 1) {
        placement.showCmd = SW_SHOWMAXIMIZED;
    }
    // Read after the zoomed state, so minimised wins if both values are 1.
    const int32_t iconic = ReadPlacementValue(name, "WindowIconic");
    if (iconic == 1) {
        placement.showCmd = SW_SHOWMINIMIZED;
    }
    const int32_t left = ReadPlacementValue(name, "WindowPosLeft");
    const int32_t top = ReadPlacementValue(name, "WindowPosTop");
    int32_t right;
    int32_t bottom;
    if (withSize) {
        right = ReadPlacementValue(name, "WindowPosRight");
        bottom = ReadPlacementValue(name, "WindowPosBottom");
    } else {
        RECT present = {};
        GetWindowRect(m_hwnd, &present);
        // Only the size comes from the present window: a stored left of 100 and a present width of
        // 640 give a right edge of 740.
        right = left + (present.right - present.left);
        bottom = top + (present.bottom - present.top);
    }
    const bool missing = zoomed == -1 || iconic == -1 || left == -1 || top == -1 ||
                         (withSize && (right == -1 || bottom == -1));
    // One missing value drops the whole stored placement. In this branch only a show of 1 makes
    // the window visible, whereas with a complete placement any value but 0 keeps the stored
    // state.
    if (missing) {
        ShowWindow(m_hwnd, show == 1 ? SW_SHOW : SW_HIDE);
        return;
    }
    if (show == 0) {
        placement.showCmd = SW_HIDE;
    }
    placement.rcNormalPosition = {left, top, right, bottom};
    SetWindowPlacement(m_hwnd, &placement);
}

// Each axis is first pushed to the near edge, then pulled back from the far one. In an area from 0
// to 1000, a width of 300 at x 900 would end at 1200 and moves to 700. A width of 1200 would need
// -200, so it stays at 0 and still counts as moved.
bool zkFitIntoArea(int& x, int& y, int width, int height, const RECT& area)
{
    bool moved = x < area.left || y < area.top;
    int fx = x > area.left ? x : area.left;
    if (fx + width > area.right) {
        fx = area.right - width > area.left ? area.right - width : area.left;
        moved = true;
    }
    int fy = y > area.top ? y : area.top;
    if (fy + height > area.bottom) {
        fy = area.bottom - height > area.top ? area.bottom - height : area.top;
        moved = true;
    }
    x = fx;
    y = fy;
    return moved;
}

POINT zkCentredOn(HWND around, int width, int height)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT area = work;
    // A hidden or minimised window has no useful place on the screen, so area then remains the
    // work area. Otherwise the client rectangle starts at 0,0 and needs mapping to screen
    // coordinates as two points.
    if (around != nullptr && IsWindowVisible(around) && !IsIconic(around)) {
        ::GetClientRect(around, &area);
        MapWindowPoints(around, nullptr, reinterpret_cast<POINT*>(&area), 2);
    }
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    zkFitIntoArea(x, y, width, height, work);
    return POINT{x, y};
}

int zkCWindow::MoveIntoWorkArea(int x, int y, int width, int height, int rule, bool repaint)
{
    int moved = 0;
    if (rule == 1) {
        RECT area = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        moved = zkFitIntoArea(x, y, width, height, area) ? 1 : 0;
    }
    MoveWindow(m_hwnd, x, y, width, height, repaint ? TRUE : FALSE);
    return moved;
}

void zkCWindow::EnumChildren(std::vector<HWND>& children) const
{
    // The walk includes children of children, and handles are appended to what the vector already
    // holds.
    EnumChildWindows(m_hwnd, &CollectChild, reinterpret_cast<LPARAM>(&children));
}

HWND zkCWindow::FindChildByClass(const char* className) const
{
    std::vector<HWND> children;
    EnumChildren(children);
    for (HWND child : children) {
        char name[256] = {};
        ::GetClassNameA(child, name, 256);
        // The comparison is case-sensitive and against the name as registered, so "EDIT" does not
        // match a class registered as "Edit".
        if (std::strcmp(name, className) == 0) {
            return child;
        }
    }
    return nullptr;
}

int32_t zkParseFixed(const char* text, int32_t factor)
{
    // The sign is the text's: "-0.05" has a whole part of 0 and is still negative.
    const char* p = text;
    bool negative = false;
    const int64_t signedWhole = zkReadLeadingInt(text, &p, &negative);
    // Whole part and fraction are joined as magnitudes and the sign is applied last: "-1.5" at 100
    // becomes 1 * 100 + 50 and then -150. Adding 50 to -100 would give -50.
    const int64_t whole = negative ? -signedWhole : signedWhole;
    int64_t fraction = 0;
    const int decimals = DecimalsOf(factor);
    if (*p == '.' && decimals > 0) {
        ++p;
        // Scale the digits to the factor: missing places count as zeros, extra ones are cut.
        for (int place = 0; place < decimals; ++place) {
            // The multiplication happens for each place, even when no digit is left. At 1000,
            // "1.2" builds 2, 20, 200 and gives 1200; at 100, "1.259" stops after 25 and gives
            // 125.
            fraction *= 10;
            if (*p >= '0' && *p <= '9') {
                fraction += *p++ - '0';
            }
        }
    }
    const int64_t value = whole * factor + fraction;
    return static_cast<int32_t>(negative ? -value : value);
}

std::string zkFormatFixed(int32_t value, int32_t factor)
{
    char text[64];
    const int decimals = DecimalsOf(factor);
    if (decimals < 0) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        return text;
    }
    // The magnitude is 64 bits wide because the lowest int32_t has no positive counterpart in 32.
    // The sign is printed separately, since a whole part of 0 would lose it: -5 at 100 gives 0 and
    // 5, padded to two digits as "-0.05".
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    std::snprintf(text, sizeof text, "%s%lld.%0*lld", value < 0 ? "-" : "",
                  static_cast<long long>(magnitude / factor), decimals,
                  static_cast<long long>(magnitude % factor));
    return text;
}

int32_t zkCWindow::GetTextAsFixed(int32_t factor) const
{
    char text[256] = {};
    // At most 255 bytes of the window text are read; the rest is ignored.
    GetWindowTextA(m_hwnd, text, sizeof text);
    return zkParseFixed(text, factor);
}

void zkCWindow::SetTextAsFixed(int32_t value, int32_t factor)
{
    SetWindowTextA(m_hwnd, zkFormatFixed(value, factor).c_str());
}

zkCFrameWindow::zkCFrameWindow(const char* className) : zkCWindow(className, nullptr, 0)
{
    m_style = WS_OVERLAPPEDWINDOW;
    if (m_windowClass.hIcon == nullptr) {
        m_windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    }
}

zkCFrameWindow::~zkCFrameWindow()
{
    // For a self-owned frame this runs while WM_DESTROY is handled, so closing the window ends the
    // message loop. Destroying a frame object that never had a window posts WM_QUIT as well.
    PostQuitMessage(0);
}

zkCAttachedWindow::zkCAttachedWindow(HWND hwnd) : zkCWindow(nullptr, nullptr, 0)
{
    // Without the subclassing procedure nothing detaches this object when the window is destroyed,
    // so m_hwnd keeps the old handle until Detach or the destructor runs.
    m_x = m_y = m_width = m_height = 0;
    // The window keeps its own procedure: the object only serves lookups and the utilities.
    Attach(hwnd, true);
}
