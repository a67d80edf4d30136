/// @file
/// Window objects bound to their window handles, the frame-window base, and window utilities
/// (placement in the ini file, fitting into the work area, child lookup, fixed-point texts).
#pragma once

#include <windows.h>

#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

/// One message as the handlers see it.
struct zkCMessage {
    UINT message;  ///< message number
    WPARAM wParam; ///< as received
    LPARAM lParam; ///< as received
    LRESULT
    result; ///< returned by the window procedure when a handler takes the message; 0 at first
};

/// Base of every window object: frames, child windows, controls and dialogs.
///
/// Create registers the class when needed, creates the window and binds the object through the
/// window property "w+" and a subclassing procedure; from then on the window's messages reach
/// OnMessage, OnCommand and OnNotify. A handler returns nonzero when it took the message.
class zkCWindow {
public:
    zkCWindow(const char* className, zkCWindow* parent, UINT_PTR id);
    virtual ~zkCWindow();
    zkCWindow(const zkCWindow&) = delete;
    zkCWindow& operator=(const zkCWindow&) = delete;

    /// Destroys the window. Modal dialogs end their run instead.
    virtual int Destroy();
    /// Creates the window and binds the object; nonzero when a window is bound.
    virtual int Create();
    virtual int OnMessage(zkCMessage* msg);
    virtual int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code);
    virtual int OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header);

    /// Binds the object to @p hwnd through the property "w+"; unless @p noSubclass, installs the
    /// subclassing procedure and keeps the window's own one as the previous procedure.
    void Attach(HWND hwnd, bool noSubclass = false);
    /// Unbinds the object; puts the previous procedure back unless @p noRestore.
    void Detach(bool noRestore = false);
    /// The object bound to @p hwnd, or null. Any thread may ask.
    static zkCWindow* FromHandle(HWND hwnd);

    /// Dispatch, then the previous procedure for a message no handler took.
    LRESULT HandleMessage(zkCMessage* msg);
    /// WM_NOTIFY to OnNotify, WM_COMMAND to OnCommand, the rest to OnMessage.
    int Dispatch(zkCMessage* msg);

    /// Writes the placement to section "WindowInfo" under keys @p name + "WindowZoomed" and so on.
    void SavePlacement(const char* name);
    /// Applies the placement stored under @p name; with any value missing only shows (@p show 1)
    /// or hides the window. Without @p withSize the present size is kept.
    void RestorePlacement(const char* name, bool withSize, int show);
    /// Rule 1 fits the rectangle into the work area and returns whether it had to move; rule 0
    /// moves and sizes the window as given.
    int MoveIntoWorkArea(int x, int y, int width, int height, int rule = 1, bool repaint = true);
    /// Appends the handles of all descendant windows.
    void EnumChildren(std::vector<HWND>& children) const;
    /// The first descendant whose class name is exactly @p className, or null.
    HWND FindChildByClass(const char* className) const;
    /// The window text read as a fixed-point number times @p factor (10, 100 or 1000).
    int32_t GetTextAsFixed(int32_t factor) const;
    /// Writes @p value / @p factor with its decimals (factor 10, 100, 1000) or "%d" of the value.
    void SetTextAsFixed(int32_t value, int32_t factor);

    HWND GetHandle() const { return m_hwnd; }
    zkCWindow* GetParent() const { return m_parent; }
    /// The parent's window handle, or null when there is no parent or it has no window.
    HWND GetParentHandle() const;
    bool IsSelfOwned() const { return m_selfOwned != 0; }
    const std::string& GetClassName() const { return m_className; }

    /// The procedure that Attach installs.
    static LRESULT CALLBACK WindowSubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam);

protected:
    /// WM_DRAWITEM: lets the control object bound to the item draw it; false when none is bound.
    static bool DrawBoundControl(HWND hwnd, const DRAWITEMSTRUCT* item);
    /// The application cursor on WM_SETCURSOR and WM_MOUSEMOVE and the active flag on
    /// WM_ACTIVATEAPP; true when the message is answered (WM_SETCURSOR with a cursor set).
    static bool ApplyApplicationState(UINT message, WPARAM wParam);
    /// Fills the window class and creation parameters with their defaults.
    void InitDefaults(const char* className, zkCWindow* parent, UINT_PTR id);

    uint32_t m_selfOwned = 0;         ///< 1 when allocated through zkWindowNew
    WNDPROC m_previousProc = nullptr; ///< replaced by subclassing; null for dialogs
    HWND m_hwnd = nullptr;            ///< null while no window is bound
    std::string m_className;          ///< empty for dialogs and bound windows
    WNDCLASSA m_windowClass = {};     ///< registered by Create when the class is new
    const char* m_text = nullptr;     ///< title given at creation
    DWORD m_style = 0;                ///< WS_CHILD | WS_VISIBLE when a parent is given
    DWORD m_exStyle = 0;              ///< extended style
    int m_x = CW_USEDEFAULT;          ///< creation position and size
    int m_y = CW_USEDEFAULT;
    int m_width = CW_USEDEFAULT;
    int m_height = CW_USEDEFAULT;
    zkCWindow* m_parent = nullptr; ///< parent or owner object
    UINT_PTR m_id = 0;             ///< control id of a child, menu handle of a top-level window
    uint32_t m_creationData = 0;   ///< its address is the creation data of the window

    friend class zkCDialog;
};

/// A top-level overlapped window whose end posts WM_QUIT, ending the message loop.
class zkCFrameWindow : public zkCWindow {
public:
    explicit zkCFrameWindow(const char* className);
    ~zkCFrameWindow() override;
};

/// An object bound to a window that other code created, for lookups and the utilities; the
/// window keeps its own procedure.
class zkCAttachedWindow : public zkCWindow {
public:
    explicit zkCAttachedWindow(HWND hwnd);
};

/// Allocates a block for a window object that is to delete itself when its window is destroyed;
/// the next window constructor that runs on this very block marks itself self-owned.
void* zkWindowNew(size_t size);
/// Releases a block from zkWindowNew whose object was never constructed or already destroyed.
void zkWindowDelete(void* block);

/// Allocates and constructs a self-owned window object: zkWindowNew<KVWCMainWindow>(args...).
template <class T, class... Args> T* zkWindowNew(Args&&... args)
{
    void* block = zkWindowNew(sizeof(T));
    try {
        return new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        zkWindowDelete(block);
        throw;
    }
}

/// The text of a fixed-point number read as value times @p factor (10, 100 or 1000): decimals
/// are scaled to the factor ("1.5" at 100 is 150) and the sign is the text's ("-0.05" at 100 is
/// -5). Other factors take the integer part times the factor.
int32_t zkParseFixed(const char* text, int32_t factor);
/// The text SetTextAsFixed writes for @p value at @p factor.
std::string zkFormatFixed(int32_t value, int32_t factor);
/// Rule 1 of MoveIntoWorkArea: moves (never resizes) the window at @p x, @p y into @p area; a
/// window larger than the area ends at its left or top edge. Returns whether it had to move.
bool zkFitIntoArea(int& x, int& y, int width, int height, const RECT& area);
/// Where a window of @p width × @p height goes centred on the client area of @p around (the
/// work area when @p around is null, hidden or minimised), kept on the work area.
POINT zkCentredOn(HWND around, int width, int height);
