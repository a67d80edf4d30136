/// @file
/// Small services that many windows of the game program share: the message box owned by a
/// window with the map's hover panel held off, keeping a moved window reachable on the work
/// area, and the hook of file-open dialogs that insists on an existing file.
#pragma once

#include <windows.h>

class zkCWindow;
struct zkCMessage;

/// A message box owned by @p owner (the main window when null); the map's hover panel stays off
/// while the box is open. Returns the button pressed.
int ShowMessageBox(zkCWindow* owner, const char* text, const char* caption, UINT type);

/// Moves @p rect (screen coordinates, size kept) so that the window stays reachable on the
/// primary monitor's work area; the answer to WM_MOVING of the floating windows.
void ClampRectToWorkArea(RECT& rect);
/// The same against the work area @p area.
void ClampRectToArea(RECT& rect, const RECT& area);
/// The outer size that gives window @p hwnd a client area of @p width × @p height, measured from
/// the window as it stands (its frame, caption and menu as the system draws them).
SIZE OuterSizeForClient(HWND hwnd, int width, int height);

/// Answers the messages of a caption-less window that is dragged by its body and kept on the
/// work area (WM_NCHITTEST, WM_MOVING); false for every other message.
bool HandleBodyDrag(zkCMessage* msg);

/// Hook procedure of a file-open dialog (OFN_ENABLEHOOK | OFN_EXPLORER): refuses OK while the
/// chosen file does not exist, after a warning that names the path.
UINT_PTR CALLBACK FileMustExistHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
