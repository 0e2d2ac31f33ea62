/*
 * Checks how text files are cut into lines and written back, how only the head of a long file is
 * read, and how a line is quoted. Lines are bytes without their line end, and writing puts CR LF
 * after each one. The last test covers the read-me text, which holds a limited number of lines and
 * closes with a notice if the file is longer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ReadMe.h"
#include "common/TextLines.h"
#include "support/TestSupport.h"

using namespace ralvio;
using Lines = std::vector<std::string>;

// A line end closes a line and opens no new one: "a\r\nb\r\n" is two lines, "\r\n" is one empty
// line, and no bytes are no lines.
TEST(TextLines, splitAcceptsCrLfLfAndAMissingLastLineEnd) {
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\r\nc", {"a", "", "c"}},
        {"\r\n", {""}},
        {"x\ry\r\n", {"x\ry"}},  // a CR inside a line is text
        {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
        {"\xe5\xe4\xf6\r\n", {"\xe5\xe4\xf6"}},  // bytes pass unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(TextLines::split(c.bytes), c.lines) << c.bytes;
}

TEST(TextLines, writtenFilesEndEveryLineWithCrLfAndReadBack) {
    ralvio::test::TempFolder dir;
    const Lines lines = {"4", "", "Rally \xc5re"};
    ASSERT_TRUE(TextLines::writeFile(dir.file("t.txt"), lines).ok);
    EXPECT_EQ(dir.read("t.txt"), "4\r\n\r\nRally \xc5re\r\n");
    Lines back;
    ASSERT_TRUE(TextLines::readFile(dir.file("t.txt"), back).ok);
    EXPECT_EQ(back, lines);

    // back still holds the three lines read above; a failed read must empty it.
    const auto missing = TextLines::readFile(dir.file("none.txt"), back);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("none.txt"), std::string::npos);
    EXPECT_TRUE(back.empty());
}

TEST(TextLines, theHeadOfAFileIsReadWithoutTheRest) {
    ralvio::test::TempFolder dir;
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\r\n";
    dir.write("big.txt", text);
    std::vector<std::string> lines;
    bool cut = false;
    ASSERT_TRUE(TextLines::readFirstLines(dir.file("big.txt"), 10, 1 << 20, lines, &cut).ok);
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.back(), "line 9");
    EXPECT_TRUE(cut);
    // Bounded by bytes: a line cut in the middle is left out.
    ASSERT_TRUE(TextLines::readFirstLines(dir.file("big.txt"), 1000, 20, lines, &cut).ok);
    // Each of the first lines takes 8 bytes with its CR LF, so 20 bytes hold two whole lines and 4
    // bytes of the third.
    EXPECT_EQ(lines, (std::vector<std::string>{"line 0", "line 1"}));
    EXPECT_TRUE(cut);
    // All of it: nothing cut.
    ASSERT_TRUE(TextLines::readFirstLines(dir.file("big.txt"), 1000, 1 << 20, lines, &cut).ok);
    // Exactly as many lines as the limit allows is not a cut.
    EXPECT_EQ(lines.size(), 1000u);
    EXPECT_FALSE(cut);
    EXPECT_FALSE(TextLines::readFirstLines(dir.file("none.txt"), 10, 10, lines, &cut).ok);
}

TEST(TextLines, aQuotedLineIsItsBeginningWithControlCharactersShown) {
    EXPECT_EQ(TextLines::quoted("five"), "\"five\"");
    // The length is passed because the NUL would otherwise end the text after "a".
    EXPECT_EQ(TextLines::quoted(std::string("a\0b\tc", 5)), "\"a?b?c\"");
    EXPECT_EQ(TextLines::quoted(std::string(100, 'x'), 3), "\"xxx\" (100 characters)");
}

TEST(ReadMe, aFileLongerThanTheListHoldsEndsWithALineSayingSo) {
    ralvio::test::TempFolder dir;
    std::string text;
    for (std::size_t i = 0; i < ReadMe::kMaxLines + 5; ++i) text += "x\n";
    dir.write("Read Me.txt", text);
    std::vector<std::string> shown;
    ASSERT_TRUE(ReadMe::lines(dir.file("Read Me.txt"), shown).ok);
    // The kMaxLines lines that fit, plus the notice.
    ASSERT_EQ(shown.size(), ReadMe::kMaxLines + 1);
    EXPECT_NE(shown.back().find("goes on"), std::string::npos);
    dir.write("Read Me.txt", "one\r\ntwo");
    ASSERT_TRUE(ReadMe::lines(dir.file("Read Me.txt"), shown).ok);
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two"}));
}
