#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextLines.h"
#include "support/TestSupport.h"

using namespace ralvio;
using Lines = std::vector<std::string>;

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

    const auto missing = TextLines::readFile(dir.file("none.txt"), back);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("none.txt"), std::string::npos);
    EXPECT_TRUE(back.empty());
}
