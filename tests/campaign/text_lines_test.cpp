// Display lines of the paged texts: a line end is never taken as the second byte of a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/text_lines.h"

namespace {

std::vector<std::string> AllLines(const char* text, int limit)
{
    std::vector<std::string> lines;
    std::string line;
    for (int p = ExtractTextLine(line, text, 0, limit); p >= 0;
         p = ExtractTextLine(line, text, p, limit)) {
        lines.push_back(line);
    }
    return lines;
}

TEST(TextLines, ALeadByteBeforeALineEndStandsAlone)
{
    // A text cut after the first byte of a character, as a damaged file has it.
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"before CR LF", "first line\x81\r\nsecond", {"first line\x81\n", "second"}},
        {"before LF", "second line\x81\nthird line\r\n", {"second line\x81\n", "third line\n"}},
        {"at the end", "last\x81", {"last\x81"}},
        {"before an ASCII control", "a\x81\tb", {"a\x81\tb"}},
        {"a whole character", "\x95\x5c\x8e\xa6\n", {"\x95\x5c\x8e\xa6\n"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AllLines(c.text, 80), c.lines) << c.what;
    }
    // The damaged sample: three lines, each ending in its own line feed.
    EXPECT_EQ(AllLines("first line\x81\r\nsecond line\x81\nthird line\r\n", 80).size(), 3u);
}

} // namespace
