/// @file
/// Japanese line breaking.
#include "framework/line_break.h"

#include <cstring>

namespace {

/// Code page 932 characters of two bytes as one number (lead << 8 | trail).
constexpr unsigned Dbcs(unsigned char lead, unsigned char trail)
{
    return static_cast<unsigned>(lead) << 8 | trail;
}

/// Double-byte characters that never begin a line: closing brackets and punctuation, iteration
/// and prolonged-sound marks, small kana.
constexpr unsigned kNoLineStart[] = {
    Dbcs(0x81, 0x41), // 、
    Dbcs(0x81, 0x42), // 。
    Dbcs(0x81, 0x43), // ，
    Dbcs(0x81, 0x44), // ．
    Dbcs(0x81, 0x45), // ・
    Dbcs(0x81, 0x46), // ：
    Dbcs(0x81, 0x47), // ；
    Dbcs(0x81, 0x48), // ？
    Dbcs(0x81, 0x49), // ！
    Dbcs(0x81, 0x4A), // ゛
    Dbcs(0x81, 0x4B), // ゜
    Dbcs(0x81, 0x52), // ヽ
    Dbcs(0x81, 0x53), // ヾ
    Dbcs(0x81, 0x54), // ゝ
    Dbcs(0x81, 0x55), // ゞ
    Dbcs(0x81, 0x58), // 々
    Dbcs(0x81, 0x5B), // ー
    Dbcs(0x81, 0x63), // …
    Dbcs(0x81, 0x64), // ‥
    Dbcs(0x81, 0x66), // ’
    Dbcs(0x81, 0x68), // ”
    Dbcs(0x81, 0x6A), // ）
    Dbcs(0x81, 0x6C), // 〕
    Dbcs(0x81, 0x6E), // ］
    Dbcs(0x81, 0x70), // ｝
    Dbcs(0x81, 0x72), // 〉
    Dbcs(0x81, 0x74), // 》
    Dbcs(0x81, 0x76), // 」
    Dbcs(0x81, 0x78), // 』
    Dbcs(0x81, 0x7A), // 】
    Dbcs(0x81, 0x8B), // °
    Dbcs(0x81, 0x8C), // ′
    Dbcs(0x81, 0x8D), // ″
    Dbcs(0x81, 0x93), // ％
    // ぁぃぅぇぉっゃゅょゎ
    Dbcs(0x82, 0x9F), Dbcs(0x82, 0xA1), Dbcs(0x82, 0xA3), Dbcs(0x82, 0xA5), Dbcs(0x82, 0xA7),
    Dbcs(0x82, 0xC1), Dbcs(0x82, 0xE1), Dbcs(0x82, 0xE3), Dbcs(0x82, 0xE5), Dbcs(0x82, 0xEC),
    // ァィゥェォッャュョヮヵヶ
    Dbcs(0x83, 0x40), Dbcs(0x83, 0x42), Dbcs(0x83, 0x44), Dbcs(0x83, 0x46), Dbcs(0x83, 0x48),
    Dbcs(0x83, 0x62), Dbcs(0x83, 0x83), Dbcs(0x83, 0x85), Dbcs(0x83, 0x87), Dbcs(0x83, 0x8E),
    Dbcs(0x83, 0x95), Dbcs(0x83, 0x96),
};

/// Double-byte characters that never end a line: opening brackets and quotes.
constexpr unsigned kNoLineEnd[] = {
    Dbcs(0x81, 0x65), // ‘
    Dbcs(0x81, 0x67), // “
    Dbcs(0x81, 0x69), // （
    Dbcs(0x81, 0x6B), // 〔
    Dbcs(0x81, 0x6D), // ［
    Dbcs(0x81, 0x6F), // ｛
    Dbcs(0x81, 0x71), // 〈
    Dbcs(0x81, 0x73), // 《
    Dbcs(0x81, 0x75), // 「
    Dbcs(0x81, 0x77), // 『
    Dbcs(0x81, 0x79), // 【
    Dbcs(0x81, 0x8F), // ￥
    Dbcs(0x81, 0x90), // ＄
};

template <size_t N>
bool Contains(const unsigned (&set)[N], unsigned c)
{
    for (unsigned x : set) {
        if (x == c) {
            return true;
        }
    }
    return false;
}

/// The character at @p p as one number, and its size in @p bytes.
unsigned CharAt(const char* p, int available, int& bytes)
{
    const unsigned char c = static_cast<unsigned char>(p[0]);
    if (zkIsLeadByte(c) && available >= 2 && zkIsTrailByte(static_cast<unsigned char>(p[1]))) {
        bytes = 2;
        return Dbcs(c, static_cast<unsigned char>(p[1]));
    }
    bytes = 1;
    return c;
}

bool IsWordChar(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool MayNotStart(unsigned c)
{
    if (c < 0x100) {
        // ASCII closing punctuation and the half-width katakana's punctuation, small kana and marks.
        const bool punctuation = c != 0 && std::strchr(",.)]}!?:;%", static_cast<int>(c)) != nullptr;
        return punctuation || (c >= 0xA1 && c <= 0xA5) || (c >= 0xA7 && c <= 0xB0) || c == 0xDE ||
               c == 0xDF;
    }
    return Contains(kNoLineStart, c);
}

bool MayNotEnd(unsigned c)
{
    if (c < 0x100) {
        return c == '(' || c == '[' || c == '{' || c == 0xA2;
    }
    return Contains(kNoLineEnd, c);
}

} // namespace

bool zkIsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool zkIsTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

int zkCharBytes(const char* text)
{
    if (text[0] == '\0') {
        return 0;
    }
    return zkIsLeadByte(static_cast<unsigned char>(text[0])) &&
                   zkIsTrailByte(static_cast<unsigned char>(text[1]))
               ? 2
               : 1;
}

int zkLineBreakLength(const char* text, int length, int limit)
{
    // The character boundaries up to the limit, with the characters before them.
    constexpr int kMaxChars = 512;
    int starts[kMaxChars + 1];
    unsigned chars[kMaxChars + 1];
    int count = 0;
    int fit = 0;
    while (fit < length && count < kMaxChars) {
        int bytes = 0;
        const unsigned c = CharAt(text + fit, length - fit, bytes);
        if (fit + bytes > limit) {
            break;
        }
        starts[count] = fit;
        chars[count] = c;
        ++count;
        fit += bytes;
    }
    if (fit >= length || count == 0) {
        return fit;
    }
    int bytes = 0;
    chars[count] = CharAt(text + fit, length - fit, bytes);
    starts[count] = fit;
    // Latest boundary k (a break before character k) that the rules allow.
    for (int k = count; k >= 1; --k) {
        const unsigned before = chars[k - 1];
        const unsigned after = chars[k];
        if (MayNotStart(after) || MayNotEnd(before) || (IsWordChar(before) && IsWordChar(after))) {
            continue;
        }
        return starts[k];
    }
    return fit;
}
