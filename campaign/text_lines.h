/// @file
/// Cutting a code page 932 text into display lines of a byte limit, for the paged texts of the
/// notices and the campaign screens.
#pragma once

#include <string>

/// Copies into @p out the next line of @p text from byte @p position: at most @p limit bytes,
/// never splitting a double-byte character, without carriage returns; a line feed ends the line
/// and is kept at its end. Returns the position after the line, or -1 when no character was
/// left (then @p out is empty); a position of -1 gives -1.
int ExtractTextLine(std::string& out, const char* text, int position, int limit);
