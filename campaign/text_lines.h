/// @file
/// Cutting a code page 932 text into display lines of a byte limit, for the paged texts of the
/// notices and the campaign screens. Lines break by the Japanese line-breaking rules
/// (framework/line_break.h) and never split a double-byte character.
#pragma once

#include <string>

/// Copies into @p out the next line of @p text from byte @p position: at most @p limit bytes,
/// without carriage returns; a line feed ends the line and is kept at its end. Returns the
/// position after the line, or -1 when no character was left (then @p out is empty); a position
/// of -1 gives -1.
int ExtractTextLine(std::string& out, const char* text, int position, int limit);

/// The same, except that carriage returns are kept in the line and count against the limit.
int ExtractTextLineWithReturns(std::string& out, const char* text, int position, int limit);

/// The same as ExtractTextLine, except that the line feed is consumed but not copied and that
/// line feeds met before any character of the line are skipped, so that empty lines vanish.
int ExtractWrappedLine(std::string& out, const char* text, int position, int limit);
