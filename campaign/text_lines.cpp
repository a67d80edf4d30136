/// @file
/// Display lines of code page 932 texts.
#include "campaign/text_lines.h"

#include <vector>

#include "framework/line_break.h"

namespace {

enum class LineEnd { Keep, Drop };

/// The line from @p position: its characters up to the next line feed (carriage returns left
/// out unless @p keepReturns), broken by the rules at @p limit bytes.
int NextLine(std::string& out, const char* text, int position, int limit, bool keepReturns,
             LineEnd lineEnd)
{
    out.clear();
    if (position < 0 || text == nullptr || text[position] == '\0') {
        return -1;
    }
    // The line's characters without the returns, and where each byte came from.
    std::string line;
    std::vector<int> from;
    int p = position;
    while (text[p] != '\0' && text[p] != '\n') {
        const int size = zkCharBytes(text + p);
        if (text[p] != '\r' || keepReturns) {
            for (int i = 0; i < size; ++i) {
                line += text[p + i];
                from.push_back(p + i);
            }
        }
        p += size;
    }
    const int length = static_cast<int>(line.size());
    const int take = zkLineBreakLength(line.c_str(), length, limit);
    out.assign(line, 0, static_cast<size_t>(take));
    if (take < length) {
        return from[static_cast<size_t>(take)];
    }
    if (text[p] == '\n') {
        if (lineEnd == LineEnd::Keep) {
            out += '\n';
        }
        return p + 1;
    }
    return p;
}

} // namespace

int ExtractTextLine(std::string& out, const char* text, int position, int limit)
{
    return NextLine(out, text, position, limit, false, LineEnd::Keep);
}

int ExtractTextLineWithReturns(std::string& out, const char* text, int position, int limit)
{
    return NextLine(out, text, position, limit, true, LineEnd::Keep);
}

int ExtractWrappedLine(std::string& out, const char* text, int position, int limit)
{
    out.clear();
    if (position < 0 || text == nullptr) {
        return -1;
    }
    while (text[position] == '\n' || text[position] == '\r') {
        ++position;
    }
    return NextLine(out, text, position, limit, false, LineEnd::Drop);
}
