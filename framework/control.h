/// @file
/// Wrapper objects for child controls: keyboard navigation between controls and notifications
/// to the parent window's object through the library control messages; thin classes per system
/// control class, the filtered edit, the owner-drawn button, the list view, tooltips and menus.
#pragma once

#include <string>

#include "framework/bitmap.h"
#include "framework/window.h"

/// Library messages a control posts to its parent's object.
enum : UINT {
    WMC_ESCAPE = WM_USER + 100,    ///< Escape with escape-to-parent on; wParam key, lParam key data
    WMC_KEYDOWN = WM_USER + 101,   ///< a key the control did not use, with forward-keys on
    WMC_SETFOCUS = WM_USER + 102,  ///< got the focus; wParam window that lost it, lParam control
    WMC_KILLFOCUS = WM_USER + 103, ///< lost the focus; wParam window that gets it, lParam control
    WMC_SCROLLPOS = WM_USER + 104, ///< scroll control moved; wParam id, lParam position
};

/// Reads the asynchronous state of a key, as GetAsyncKeyState does (the high bit: held).
using zkKeyStateReader = SHORT(WINAPI*)(int key);
/// Replaces how controls read the keyboard (Shift with Tab); null restores GetAsyncKeyState.
/// Returns the reader installed before. Lets tests hold keys without touching the real keyboard.
zkKeyStateReader zkSetKeyStateReader(zkKeyStateReader reader);

/// Base of every control wrapper; owner-drawn controls draw themselves in DrawItem.
///
/// A control whose id already stands in the parent's window (a dialog template's control) is
/// bound to it at construction; otherwise CreateWithText or CreateAt makes the window.
class zkCControl : public zkCWindow {
public:
    zkCControl(const char* className, zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0,
               DWORD extraExStyle = 0);

    /// Draws an owner-drawn control; called for WM_DRAWITEM by the parent's procedure.
    virtual void DrawItem(const DRAWITEMSTRUCT* item);

    int OnMessage(zkCMessage* msg) override;

    /// True when a window is bound; otherwise binds to the parent window's control of this id
    /// (with subclassing) when there is one.
    bool BindDialogItem();
    /// Creates the control with @p text at the rectangle, unless it binds to an existing one
    /// (whose text then stays). Nonzero when a window is bound.
    int CreateWithText(const char* text, int x, int y, int width, int height);
    /// The same without text.
    int CreateAt(int x, int y, int width, int height);

    void SetEnterClicks(bool on) { m_enterClicks = on; }
    void SetPreviousControl(zkCWindow* control) { m_previousControl = control; }
    void SetNextControl(zkCWindow* control) { m_nextControl = control; }
    void SetEscapeToParent(bool on) { m_escapeToParent = on; }
    void SetForwardKeys(bool on) { m_forwardKeys = on; }
    void SetNotifyFocus(bool on) { m_notifyFocus = on; }
    void SetFocusOnHover(bool on) { m_focusOnHover = on; }

protected:
    /// Posts @p message to the object bound to the control's parent window, when there is one.
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) const;

    bool m_enterClicks = false;             ///< Enter posts BM_CLICK to the control itself
    zkCWindow* m_previousControl = nullptr; ///< target of Shift+Tab and Up
    zkCWindow* m_nextControl = nullptr;     ///< target of Tab and Down
    bool m_escapeToParent = false;          ///< Escape posts WMC_ESCAPE
    bool m_forwardKeys = false;             ///< unused keys post WMC_KEYDOWN
    bool m_notifyFocus = false;             ///< focus changes post WMC_SETFOCUS / WMC_KILLFOCUS
    bool m_focusOnHover = false;            ///< the mouse over the control gives it the focus
};

class zkCButton : public zkCControl {
public:
    zkCButton(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("Button", parent, id, extraStyle)
    {
    }
};

class zkCStatic : public zkCControl {
public:
    zkCStatic(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("Static", parent, id, extraStyle)
    {
    }
};

class zkCTrackbar : public zkCControl {
public:
    zkCTrackbar(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("msctls_trackbar32", parent, id, extraStyle)
    {
    }
};

class zkCTabControl : public zkCControl {
public:
    zkCTabControl(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("SysTabControl32", parent, id, extraStyle)
    {
    }
};

class zkCComboBox : public zkCControl {
public:
    zkCComboBox(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("ComboBox", parent, id, extraStyle)
    {
    }
};

/// The owner-drawn game lists derive from it.
class zkCListBox : public zkCControl {
public:
    zkCListBox(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("ListBox", parent, id, extraStyle)
    {
    }
};

/// Whether the code page 932 character at @p ch (one byte, or a lead and a trail byte) stands in
/// @p set, comparing whole characters: a trail byte never matches a single-byte character.
bool zkContainsChar(const char* set, const char* ch, size_t length);

/// An edit control with optional allowed and forbidden character sets. The sets apply to typed
/// characters (a double-byte character is judged whole, after its trail byte) and to pasted text.
class zkCEdit : public zkCControl {
public:
    zkCEdit(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0)
        : zkCControl("Edit", parent, id, extraStyle)
    {
    }

    void SetAllowedChars(const char* text);
    void SetForbiddenChars(const char* text);
    /// Whether the character at @p ch passes both sets.
    bool Accepts(const char* ch, size_t length) const;
    /// @p text without the characters the sets refuse.
    std::string Filter(const char* text) const;

    int OnMessage(zkCMessage* msg) override;

private:
    /// Pastes the clipboard's text, filtered.
    void PasteFiltered();

    std::unique_ptr<std::string> m_allowed;   ///< null when not set
    std::unique_ptr<std::string> m_forbidden; ///< null when not set
    int m_pendingLead = -1;                   ///< a lead byte waiting for its trail byte
};

/// A list-view control with column, item and header operations.
class zkCListView : public zkCControl {
public:
    zkCListView(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0);

    /// Inserts a left-aligned column of @p width with sub-item @p index and @p text (or none).
    int InsertColumn(int index, const char* text, int width);
    /// Sub-item 0 inserts item @p item with @p text and @p data (returns the new index); another
    /// sub-item sets that sub-item's text.
    LRESULT SetItem(int item, int subItem, const char* text, LPARAM data);
    /// The 32-bit data stored with the item.
    LPARAM GetItemData(int item, int subItem) const;
    /// Gives the header child the font, without redrawing.
    void SetHeaderFont(HFONT font);
};

/// A button drawn from bitmaps: normal, pushed, disabled and focus faces.
class zkCOwnerDrawButton : public zkCControl {
public:
    zkCOwnerDrawButton(zkCWindow* parent, UINT_PTR id, DWORD extraStyle = 0);

    /// Loads the normal, pushed and disabled faces as parts of one file; the face rectangle
    /// becomes the normal face's size. A failed load is reported (no owner) and the faces held
    /// before stay.
    void LoadBitmaps(const char* path, const RECT& normal, const RECT& pushed,
                     const RECT& disabled);
    /// Loads the focus face the same way.
    void LoadBitmapPart(const char* path, const RECT& rect);

    void DrawItem(const DRAWITEMSTRUCT* item) override;

    void SetKeyColour(COLORREF key) { m_key = key; }
    void SetTransparent(bool on) { m_transparent = on; }
    void SetLatched(bool on) { m_latched = on; }
    bool IsLatched() const { return m_latched; }
    void SetNoDisabledFace(bool on) { m_noDisabledFace = on; }
    void SetShowText(bool on) { m_showText = on; }
    const RECT& GetFaceRect() const { return m_faceRect; }

protected:
    /// Draws @p face from the face rectangle at (@p x, @p y).
    void DrawFace(zkCDC& dc, const zkCBitmap* face, int x, int y) const;

    std::unique_ptr<zkCBitmap> m_normal;   ///< null when not loaded
    std::unique_ptr<zkCBitmap> m_pushed;   ///< null when not loaded
    std::unique_ptr<zkCBitmap> m_disabled; ///< null when not loaded
    std::unique_ptr<zkCBitmap> m_focus;    ///< null when not loaded
    COLORREF m_key = kNoColour;            ///< transparent colour of the faces
    bool m_transparent = false;            ///< draw the faces with the key transparent
    bool m_latched = false;                ///< draw as pushed
    bool m_noDisabledFace = false;         ///< never use the disabled face
    bool m_showText = false;               ///< draw the window text on the face
    RECT m_faceRect = {0, 0, 0, 0};        ///< the part of each face that is drawn
};

/// A tooltip window for an owner window's controls.
class zkCToolTip : public zkCWindow {
public:
    explicit zkCToolTip(zkCWindow* owner);
    /// Adds a tool identified by @p control, subclassing it for the mouse tracking.
    bool AddTool(HWND control, const char* text);
};

/// One menu handle.
class zkCMenu {
public:
    explicit zkCMenu(HMENU menu = nullptr) : m_menu(menu) { }
    /// Sets the text of the item with @p commandId.
    bool SetItemText(UINT commandId, const char* text);
    HMENU GetHandle() const { return m_menu; }

private:
    HMENU m_menu; ///< not owned
};
