/// @file
/// Where a display line of a code page 932 text may end, by the Japanese line-breaking rules:
/// no line begins with closing punctuation, a prolonged-sound mark or a small kana, no line ends
/// with an opening bracket, and a run of Latin letters or digits is not split. Plain C++.
#pragma once

/// Whether @p c is a lead byte of a double-byte character of code page 932.
bool zkIsLeadByte(unsigned char c);

/// Whether @p c can be the second byte of a double-byte character of code page 932: a line end,
/// for one, never is.
bool zkIsTrailByte(unsigned char c);

/// Bytes of the character at @p text: 2 for a lead byte followed by a trail byte, else 1 (a lead
/// byte before a line end or the end stands alone); 0 at the terminating zero.
int zkCharBytes(const char* text);

/// How many bytes of @p text (at most @p length, which ends at or before a line end) go on one
/// line of at most @p limit bytes. A double-byte character is never split. When the whole text
/// does not fit, the line ends before the last character that fits at the latest place the rules
/// allow; when no place allows it (one long word), at the last character that fits. At least one
/// character is taken when @p limit allows one, so that callers always advance.
int zkLineBreakLength(const char* text, int length, int limit);
