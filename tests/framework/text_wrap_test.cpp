// Texts wrapped to a width in pixels by the Japanese line-breaking rules, and a multi-line edit
// control that gets them so, measured in a Japanese font.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/line_break.h"
#include "framework/text_wrap.h"

namespace {

/// The lines of a text joined by "\r\n".
std::vector<std::string> LinesOf(const std::string& text)
{
    // Empty lines are kept: "a\r\n\r\nb" gives "a", "" and "b", and an empty text gives one empty
    // line. A lone "\n" does not split, so it would stay visible inside a line.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Puts no separator between the lines, so the result equals the source text only if wrapping added
// breaks and nothing else.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) {
        all += line;
    }
    return all;
}

// Marks are strings because each Japanese mark takes more than one byte. Searching backwards from
// position 0 can match only at the start of the line.
bool StartsWithAny(const std::string& line, const std::vector<std::string>& marks)
{
    for (const std::string& mark : marks) {
        if (line.rfind(mark, 0) == 0) {
            return true;
        }
    }
    return false;
}

bool EndsWithAny(const std::string& line, const std::vector<std::string>& marks)
{
    for (const std::string& mark : marks) {
        // The length is tested first because the unsigned subtraction would wrap for a line
        // shorter than the mark.
        if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(),
                                                       mark) == 0) {
            return true;
        }
    }
    return false;
}

class TextWrap : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc = CreateCompatibleDC(nullptr);
        // GDI substitutes another font if this one is not installed, so the tests derive their
        // widths from Width() instead of fixed pixel counts.
        m_font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "ＭＳ ゴシック");
        m_old = SelectObject(m_dc, m_font);
    }
    void TearDown() override
    {
        // A font must not be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_font);
        DeleteDC(m_dc);
    }
    // Measures in the same device context that is passed to the wrapping code, so both see the
    // same font. The length is in bytes, as the ANSI call expects.
    int Width(const std::string& text) const
    {
        SIZE size = {};
        GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

const std::vector<std::string> kNoStart = {"、", "。", "」", "）", "ー", "っ"};
const std::vector<std::string> kNoEnd = {"「", "（"};

TEST_F(TextWrap, NoLineStartsWithClosingOrEndsWithOpeningPunctuation)
{
    // Each text is cut where a plain cut by width would break a rule: the width holds the
    // part before the mark.
    const struct {
        const char* text;
        const char* fits; ///< what a plain cut by width would put on the first line
    } cases[] = {
        {"首都を守り、各地の拠点を確保せよ。", "首都を守り"},  // 、 would start the line
        {"敵の本拠地を制圧する。次に港へ", "敵の本拠地を制圧する"}, // 。
        {"作戦名「北風」は発動された", "作戦名「"},                // 「 would end it
        {"補給（燃料）を受ける部隊", "補給（燃料"},                  // ）
        {"ミサイルーサイト", "ミサイル"},                          // ー
    };
    for (const auto& c : cases) {
        const int width = Width(c.fits);
        const std::vector<std::string> lines = LinesOf(zkWrapTextToWidth(m_dc, c.text, width));
        EXPECT_GT(lines.size(), 1u) << c.fits;
        EXPECT_EQ(Joined(lines), c.text) << "nothing lost or added: " << c.fits;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The width limit also covers punctuation, so a mark may not hang over the margin. In
            // the first case "、" does not fit after "首都を守り", so at least "り" has to move down with
            // it.
            EXPECT_LE(Width(lines[i]), width) << c.fits << " line " << i;
            EXPECT_FALSE(i > 0 && StartsWithAny(lines[i], kNoStart)) << c.fits << " line " << i;
            // The last line is exempt because no break follows it, just as the first line is
            // exempt from the start rule.
            EXPECT_FALSE(i + 1 < lines.size() && EndsWithAny(lines[i], kNoEnd))
                << c.fits << " line " << i;
        }
    }
}

TEST_F(TextWrap, OwnLineEndsStayAndWordsOfLettersStayWhole)
{
    // The source uses bare "\n" while LinesOf splits at "\r\n", so the wrapper must convert line
    // ends. HELICOPTER has ten letters and the width holds six, which leaves PTER for a later
    // line.
    const std::string wrapped = zkWrapTextToWidth(m_dc, "第1段\n\nHELICOPTER 部隊", Width("HELICO"));
    const std::vector<std::string> lines = LinesOf(wrapped);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "第1段");
    EXPECT_EQ(lines[1], "") << "an empty line stays";
    EXPECT_EQ(lines[2], "HELICO") << "a word longer than the line is cut where it must";
    // A line too narrow for one character still advances.
    EXPECT_EQ(Joined(LinesOf(zkWrapTextToWidth(m_dc, "部隊", 1))), "部隊");
}

TEST_F(TextWrap, AnEditControlShowsTheLinesAsWrapped)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    // Font and size are set before the text, because zkSetWrappedEditText receives only the
    // control and the text and has to get the wrapping width and font from the control.
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), 0);
    const char* text = "首都を守り、各地の拠点を確保せよ。敵の本拠地を制圧する。";
    SetWindowPos(edit, nullptr, 0, 0, Width("首都を守り") + 12, 200, SWP_NOMOVE | SWP_NOZORDER);
    zkSetWrappedEditText(edit, text);
    // The count includes lines the control breaks by itself, so a break of its own in front of a
    // forbidden mark would be caught in the loop.
    const int count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    ASSERT_GT(count, 2);
    std::string all;
    for (int i = 0; i < count; ++i) {
        char line[256] = {};
        *reinterpret_cast<WORD*>(line) = sizeof line - 1;
        // EM_GETLINE reads the buffer size from the first word of the buffer and adds no
        // terminating null, so the returned length delimits the text.
        const int n = static_cast<int>(SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(line)));
        const std::string shown(line, static_cast<size_t>(n));
        EXPECT_FALSE(i > 0 && StartsWithAny(shown, kNoStart)) << "line " << i;
        all += shown;
    }
    EXPECT_EQ(all, text) << "the control broke no line of its own";
    DestroyWindow(edit);
}

} // namespace
