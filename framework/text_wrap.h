/// @file
/// Texts wrapped to a width in pixels by the Japanese line-breaking rules (line_break.h), for the
/// controls that would otherwise wrap them by themselves, anywhere.
#pragma once

#include <windows.h>

#include <string>

/// @p text (code page 932) cut into lines no wider than @p width pixels in the font selected into
/// @p dc, joined by "\r\n"; the text's own line ends stay line ends. A line that cannot be broken
/// where the rules allow is cut at its last character that fits.
std::string zkWrapTextToWidth(HDC dc, const char* text, int width);

/// Sets the text of a multi-line edit control wrapped to its formatting rectangle in its own
/// font, so that the control never breaks a line itself.
void zkSetWrappedEditText(HWND edit, const char* text);
