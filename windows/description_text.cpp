/// @file
/// Description lines.
#include "windows/description_text.h"

#include <cstdint>

#include "framework/line_break.h"

// Splits code page 932 text at line feeds: a caller takes the count here, then asks for lines by
// index from 0, and both scans step over a lead byte with its trail byte; "a\nb" and "a\nb\n" both
// count 2.
int CountDescriptionLines(const std::string& text)
{
    int lines = 0;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (zkCharBytes(text.c_str() + i) == 2) {
            ++i;
            open = true;
        } else if (c == '\n') {
            ++lines;
            open = false;
        } else {
            open = true;
        }
    }
    return lines + (open ? 1 : 0);
}

std::string DescriptionLine(const std::string& text, int index)
{
    std::string line;
    int current = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == '\n') {
            if (current == index) {
                return line;
            }
            ++current;
            line.clear();
        } else if (c != '\r') {
            line += static_cast<char>(c);
            if (zkCharBytes(text.c_str() + i) == 2 && i + 1 < text.size()) {
                line += text[++i];
            }
        }
    }
    // The last line has no line feed to return it, so it comes out here; an index past the end
    // gives an empty string.
    return current == index ? line : std::string();
}
