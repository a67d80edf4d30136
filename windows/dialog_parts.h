/// @file
/// What the settings dialogs share: centring over the owner's client area, controls made in code
/// in the game's shared fonts, and a map comment as an edit control shows it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class zkCWindow;
class KVWCMapInfo;

/// Sizes @p dialog to a client area of @p width × @p height, centred over its owner's client
/// area (the screen without one) and kept on the work area.
void CentreOverOwner(zkCWindow& dialog, int width, int height);

/// Makes a control of system class @p className in @p parent with font @p font (a shared font
/// index) and keeps its object in @p owned; its window.
HWND MakeDialogControl(zkCWindow* parent, std::vector<std::unique_ptr<zkCWindow>>& owned,
                       const char* className, int id, DWORD style, const char* text, int x, int y,
                       int width, int height, int font);

/// The map's comment with its line feeds as CR LF.
std::string MapCommentText(const KVWCMapInfo& map);
