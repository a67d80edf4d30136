// The build turns the UTF-8 sources and resource scripts into code page 932 texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/test_resources.h"
#include "tests/support/message_box_recorder.h"

TEST(Charset, LiteralsAreCodePage932)
{
    // "表" has the trail byte 0x5C, the backslash; "ｼﾝﾌﾟﾙ" is half-width katakana.
    EXPECT_EQ(std::string("表示"), std::string("\x95\x5C\x8E\xA6"));
    // Five characters of one byte each; the sound mark counts as a character of its own.
    EXPECT_EQ(std::string("ｼﾝﾌﾟﾙ"), std::string("\xBC\xDD\xCC\xDF\xD9"));
    EXPECT_EQ(std::string("警告"), std::string("\x8C\x78\x8D\x90"));
}

TEST(Charset, ResourceTextsAreCodePage932)
{
    char text[64] = {};
    // LoadStringA returns 0 when the text is missing, which the ASSERT catches before the
    // comparison.
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_TEST_TEXT, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), std::string("\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67"))
        << "表示テスト";
}

TEST(Charset, WineRunsWithCodePage932)
{
    // The ANSI calls of Windows convert with this code page, so the byte strings above depend on
    // it.
    EXPECT_EQ(GetACP(), 932u);
}

TEST(Charset, JapaneseFacesAreMappedToFontsWithTheirGlyphs)
{
    struct Face {
        const char* name;
        bool proportional;
    };
    const Face faces[] = {
        {"ＭＳ ゴシック", false},
        {"ＭＳ Ｐゴシック", true},
        {"ＭＳ 明朝", false},
        {"ＭＳ Ｐ明朝", true},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Face& face : faces) {
        // CreateFontA gives some font even for an unknown face, so a handle proves nothing and the
        // pitch, character set and glyph are checked instead.
        HFONT font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.name);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        // The flag's name is the wrong way round: set means variable pitch.
        EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0, face.proportional)
            << wgtest::Utf8(face.name);
        EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET) << wgtest::Utf8(face.name);
        WORD glyphs[2] = {};
        // With this flag a missing glyph is reported as 0xFFFF.
        GetGlyphIndicesA(dc, "\x95\x5C", 1, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
        EXPECT_NE(glyphs[0], 0xFFFF) << wgtest::Utf8(face.name) << " has no glyph for 表";
        // The font must be out of the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}
