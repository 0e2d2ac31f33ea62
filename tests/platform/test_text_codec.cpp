/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions. Chosen bytes
 * are compared with their Unicode characters, all 256 bytes go there and back, and characters the
 * code page lacks become question marks. Decoding gives one character for each byte, and the round
 * trip depends on unassigned bytes such as 0x81 keeping a code of their own.
 */
#include <gtest/gtest.h>

#include "platform/TextCodec.h"

using namespace ralvio;

namespace {

TEST(TextCodec, decodesWindows1252Characters) {
    struct Case {
        unsigned char byte;
        char16_t expected;
    };
    const Case cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x92, u'\u2019'}, {0x96, u'\u2013'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xC5, u'\u00C5'}, {0xE4, u'\u00E4'}, {0xE5, u'\u00E5'},
        {0xF6, u'\u00F6'}, {0xFF, u'\u00FF'}, {0x81, u'\u0081'},  // unassigned: kept as the C1 control
    };
    for (const Case& c : cases) {
        const QString s = TextCodec::fromWindows1252(std::string(1, static_cast<char>(c.byte)));
        ASSERT_EQ(s.size(), 1) << int(c.byte);
        EXPECT_EQ(s[0].unicode(), c.expected) << std::hex << int(c.byte);
    }
    EXPECT_EQ(TextCodec::fromWindows1252("S\xE4rkij\xE4rvi \x96 \x80"), QString::fromUtf8("Särkijärvi – €"));
}

TEST(TextCodec, everyByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is an int, since one as narrow as a byte could never reach 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = TextCodec::fromWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(TextCodec::toWindows1252(text), all);
}

TEST(TextCodec, charactersOutsideWindows1252BecomeQuestionMarks) {
    EXPECT_EQ(TextCodec::toWindows1252(QString::fromUtf8("å€Ω")), "\xE5\x80?");
    EXPECT_EQ(TextCodec::toWindows1252(QString::fromUtf8("a\U0001F697b")),
              "a?b");  // one '?' for a surrogate pair
    EXPECT_EQ(TextCodec::toWindows1252(QString()), "");
}

}  // namespace
