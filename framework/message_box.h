/// @file
/// The one road of every modal message box of the program, so that tests can answer boxes
/// instead of blocking on them.
#pragma once

#include <windows.h>

/// Shows a modal message box; same arguments and result as MessageBoxA.
using zkMessageBoxHandler = int (*)(HWND owner, const char* text, const char* caption, UINT type);

/// Shows a message box through the installed handler (MessageBoxA unless a test replaced it).
int zkMessageBox(HWND owner, const char* text, const char* caption, UINT type);

/// Installs the handler that shows every box from now on; null restores MessageBoxA.
/// Returns the handler that was installed before.
zkMessageBoxHandler zkSetMessageBoxHandler(zkMessageBoxHandler handler);
