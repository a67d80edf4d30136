/// @file
/// The save dialog of a running game: the system's save-file dialog with a pane that previews
/// the file selected in it, and the question before an existing file is written over.
#pragma once

#include <string>

class zkCWindow;

/// Asks for the file the running game is saved as, starting in @p folder with the name
/// @p proposed. True with the chosen full path and its file name stored; false when cancelled
/// or when the person would not write over an existing file.
bool SaveGameAsDialog(zkCWindow* owner, const std::string& folder, const std::string& proposed,
                      bool network, std::string& path, std::string& name);

/// The filter text of the dialog (description and pattern, each ended by a zero byte).
std::string SaveDialogFilter(const char* extension, bool simpleMode);
