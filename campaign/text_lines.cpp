/// @file
/// Display lines of code page 932 texts.
#include "campaign/text_lines.h"

#include "data/text_file.h"

int ExtractTextLine(std::string& out, const char* text, int position, int limit)
{
    out.clear();
    if (position < 0 || text == nullptr) {
        return -1;
    }
    int p = position;
    bool any = false;
    while (text[p] != '\0') {
        const unsigned char c = static_cast<unsigned char>(text[p]);
        if (c == '\r') {
            ++p;
            any = true;
            continue;
        }
        if (c == '\n') {
            out += '\n';
            return p + 1;
        }
        // A lead byte takes the next byte only when that can end a character: never a line end.
        const int size =
            IsLeadByte(c) && IsTrailByte(static_cast<unsigned char>(text[p + 1])) ? 2 : 1;
        if (static_cast<int>(out.size()) + size > limit) {
            return p;
        }
        out.append(text + p, size);
        p += size;
        any = true;
    }
    return any ? p : -1;
}
