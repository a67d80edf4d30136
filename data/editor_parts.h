/// @file
/// What the master-data windows share: the game's fonts on their controls, their pictures
/// loaded without a message, their placement over their owner, white row texts, and the frame
/// behaviour of the picture-faced editors (painted face, drag anywhere, right click closes).
#pragma once

#include <windows.h>

#include <memory>

#include "framework/bitmap.h"

class zkCDialog;
class zkCWindow;
struct zkCMessage;

/// Gives @p control the game's font @p font (KVWCFontIndex).
void SetGameFont(HWND control, int font);
/// "name" of the picture folder, or null when it cannot be loaded; nothing is reported.
std::unique_ptr<zkCBitmap> LoadPictureQuietly(const char* name);
/// The window size whose client area is @p width × @p height, measured on @p window as it is.
SIZE FrameSizeFor(HWND window, int width, int height);
/// Moves @p window, whose client area becomes @p width × @p height, to the middle of its
/// owner's client area (the screen without an owner); with @p intoWorkArea fully inside the
/// work area (rule 1), else exactly there; without @p repaint nothing is redrawn (a window
/// that draws its own face after the move).
void CentreOverOwner(zkCWindow& window, int width, int height, bool intoWorkArea = true,
                     bool repaint = true);
/// @p text in @p box in the game's 12-pixel font, white unless @p colour is given, on a
/// transparent background, without prefixes.
void DrawRowText(HDC dc, const char* text, RECT box, UINT format,
                 COLORREF colour = PALETTERGB(255, 255, 255));
/// The frame behaviour of a picture-faced editor window: @p face painted (when there is one),
/// a drag anywhere moving it, the close command and right clicks (on it or a child) ending it
/// with 0, its rectangle kept reachable while dragged. True when the message was taken.
bool HandleEditorFrame(zkCDialog& dialog, const zkCBitmap* face, zkCMessage* msg);
/// Ends @p dialog with @p result.
void EndDialogWith(zkCDialog& dialog, int result);
