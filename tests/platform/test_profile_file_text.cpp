// The settings file's text: what a read finds and what a write changes,
// on sound files and on damaged ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ProfileFileText.h"
#include "support/SettingsLines.h"

using namespace ralvio;
namespace text = ralvio::ProfileFileText;
using ralvio::test::onlyTheKeyChanged;
using namespace std::string_literals;

namespace {

// Holds bare pointers, which is enough here since they point at string literals that live as long
// as the program.
struct Key {
    const char* section;
    const char* key;
};

// Section and key names match without regard to case, and blanks around names, section brackets
// and values are dropped: "  ItemIndex = 4 " is found as ITEMINDEX and reads "4".
TEST(ProfileFileText, findsKeysOfTheirSectionWhateverTheCaseAndBlanks) {
    const std::string ini =
        "; comment=1\r\n"
        "top=0\r\n"
        "[Video]\r\n"
        "  ItemIndex = 4 \r\n"
        "# Position=1\r\n"
        "Image update interval (ms)=35\r\n"
        "no equals sign here\r\n"
        "[ Sound ]\r\n"
        "SoundLib=/home/u/sounds/\r\n"
        "Empty=\r\n";
    EXPECT_EQ(text::find(ini, "video", "ITEMINDEX"), "4");
    EXPECT_EQ(text::find(ini, "Video", "image update interval (MS)"), "35");
    EXPECT_EQ(text::find(ini, "Sound", "SoundLib"), "/home/u/sounds/");
    // A key with nothing after its equals sign is found and reads as an empty string. A key that
    // is missing gives nullopt, so a caller can tell the two apart.
    EXPECT_EQ(text::find(ini, "Sound", "Empty"), "");
    EXPECT_EQ(text::find(ini, "Video", "Position"), std::nullopt);  // commented out
    EXPECT_EQ(text::find(ini, "Video", "SoundLib"), std::nullopt);  // other section
    EXPECT_EQ(text::find(ini, "Video", "top"), std::nullopt);       // before any section
    EXPECT_EQ(text::find(ini, "Notes", "AdvanceDist"), std::nullopt);
}

TEST(ProfileFileText, theFirstOfEqualKeysCountsAndIsTheOneWritten) {
    const std::string ini = "[Video]\r\nItemIndex=1\r\n[video]\r\nItemIndex=2\r\nPosition=5\r\n";
    EXPECT_EQ(text::find(ini, "Video", "ItemIndex"), "1");
    EXPECT_EQ(text::find(ini, "Video", "Position"), "5");  // a repeated section is still the section
    // The write has to hit the line that find reads. Changing the second ItemIndex instead would
    // leave the old 1 in front of it, and the new value would never be seen.
    EXPECT_EQ(text::withValue(ini, "Video", "ItemIndex", "9"),
              "[Video]\r\nItemIndex=9\r\n[video]\r\nItemIndex=2\r\nPosition=5\r\n");
    EXPECT_EQ(text::withValue(ini, "Video", "Position", "6"),
              "[Video]\r\nItemIndex=1\r\n[video]\r\nItemIndex=2\r\nPosition=6\r\n");
    // A new key joins the first section of the name, after its last line.
    EXPECT_EQ(text::withValue("[Video]\r\nA=1\r\n\r\n[Sound]\r\n", "Video", "B", "2"),
              "[Video]\r\nA=1\r\nB=2\r\n\r\n[Sound]\r\n");
}

TEST(ProfileFileText, aRewrittenKeyKeepsWhatStoodBeforeItsValue) {
    // The indent, the spelling of the key and the blank before the equals sign stay. The blank
    // after it goes with the old value, so " 4" becomes "5".
    EXPECT_EQ(text::withValue("[Video]\r\n  itemindex = 4\r\n", "VIDEO", "ItemIndex", "5"),
              "[Video]\r\n  itemindex =5\r\n");
    // The byte-order mark stays at the front and does not hide the section behind it. The LF line
    // end becomes CR LF, and the last line, which had no end, gets one.
    EXPECT_EQ(text::withValue("\xEF\xBB\xBF[Video]\nItemIndex=4", "Video", "ItemIndex", "5"),
              "\xEF\xBB\xBF[Video]\r\nItemIndex=5\r\n");
}

TEST(ProfileFileText, namesThatNoReadCouldFindAreNotWritten) {
    // Written out, these names would be read back as something else: "a=b" splits at its first
    // equals sign, "]" ends the section name early, ";" and "#" make a comment, and "[" looks like
    // a section line. withValue then returns nullopt instead of a text.
    for (const Key k : {Key{"", "a"}, Key{"Video", ""}, Key{"  ", "a"}, Key{"Video", "a=b"},
                        Key{"Vi]deo", "a"}, Key{"Video", ";a"}, Key{"Video", "#a"}, Key{"Video", "[a"},
                        Key{"Video",
                            "\xEF\xBB\xBF"
                            "a"}}) {
        EXPECT_FALSE(text::withValue("", k.section, k.key, "1")) << k.section << "/" << k.key;
    }
    // Blanks around names are not part of them; line breaks in them become blanks.
    EXPECT_EQ(text::withValue("", " Video ", " Item Index ", "1"), "[Video]\r\nItem Index=1\r\n");
    // CR and LF each turn into one blank, so the CR LF in the value leaves two. A break that was
    // kept would split the entry into two lines.
    EXPECT_EQ(text::withValue("", "Video", "a\nb", "x\r\ny"), "[Video]\r\na b=x  y\r\n");
}

// Damaged files: whatever a write does, every other line stays, every key that
// could be read before reads the same, and writing again does not grow the file.
TEST(ProfileFileText, aWriteToADamagedFileKeepsEveryOtherLineAndDoesNotGrow) {
    // The keys in readable are compared before and after a write, not with fixed values, so a case
    // need not say what its damaged text reads as.
    struct Case {
        const char* damage;
        std::string ini;
        std::vector<Key> readable;
    };
    // The text with NUL bytes needs the s suffix: built from a plain literal, the string would end
    // at the first NUL, right after "Item".
    const std::vector<Case> cases = {
        {"section line without ]",
         "[Video\r\nItemIndex=3\r\nPosition=8\r\n[Sound]\r\nSoundLib=/s/\r\n",
         {{"Video", "ItemIndex"}, {"Video", "Position"}, {"Sound", "SoundLib"}}},
        {"NUL bytes",
         "[Video]\r\nItem\0Index=3\r\nPosition=5\0\r\n\0\0\0\r\n[Sound]\r\nSoundLib=/s/\r\n"s,
         {{"Video", "Position"}, {"Sound", "SoundLib"}}},
        {"byte-order mark in the middle",
         "\xEF\xBB\xBF[Video]\r\nPosition=3\r\n\xEF\xBB\xBF[Sound]\r\nSoundLib=/s/"
         "\r\n\xEF\xBB\xBFIntroOrvar=1\r\n",
         {{"Video", "Position"}, {"Sound", "SoundLib"}, {"Sound", "IntroOrvar"}}},
        {"lone CR line ends and no last line end",
         "[Video]\rPosition=3\r[Sound]\rSoundLib=/s/",
         {{"Video", "Position"}, {"Sound", "SoundLib"}}},
        {"binary garbage",
         "\x01\x02[\x03\r\n=\r\n[]\r\n=x\r\n[Sound]\r\nSoundLib=/s/\r\n]]]\r\n",
         {{"Sound", "SoundLib"}}},
    };
    for (const Case& c : cases) {
        // SoundLib stands in each of the five texts and Camera in none, so these targets cover
        // both replacing a value and adding a section. ItemIndex is readable in the first text
        // alone.
        for (const Key target :
             {Key{"Video", "ItemIndex"}, Key{"Sound", "SoundLib"}, Key{"Camera", "Delay"}}) {
            std::vector<std::optional<std::string>> valuesBefore;
            for (const Key k : c.readable) valuesBefore.push_back(text::find(c.ini, k.section, k.key));
            const auto once = text::withValue(c.ini, target.section, target.key, "7");
            ASSERT_TRUE(once) << c.damage;
            EXPECT_EQ(text::find(*once, target.section, target.key), "7") << c.damage << " " << target.key;
            // Only the key's own line may change.
            EXPECT_TRUE(
                onlyTheKeyChanged(c.ini, *once, text::find(c.ini, target.section, target.key).has_value()))
                << c.damage << " " << target.key;
            for (std::size_t i = 0; i < c.readable.size(); ++i) {
                const Key k = c.readable[i];
                // The written key now reads "7", so its former value says nothing about damage
                // done elsewhere.
                if (std::string(k.section) == target.section && std::string(k.key) == target.key) continue;
                EXPECT_EQ(text::find(*once, k.section, k.key), valuesBefore[i]) << c.damage << " " << k.key;
            }
            // A write that could not find the key it had just added would append another line each
            // time. Equal texts rule that out.
            const auto twice = text::withValue(*once, target.section, target.key, "7");
            EXPECT_EQ(twice, once) << c.damage << " " << target.key;
            const auto other = text::withValue(*twice, target.section, target.key, "12345");
            ASSERT_TRUE(other);
            // "12345" is four characters longer than "7". Growth by exactly four shows that the
            // value was replaced where it stood and no line was added.
            EXPECT_EQ(other->size(), once->size() + 4) << c.damage << " " << target.key;
        }
    }
}

}  // namespace
