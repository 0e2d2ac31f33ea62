// The road book file as the program reads it: two free lines, then a trip line
// and a picture line for each entry, read up to the first line that is no trip
// or has no picture line after it.
#include <gtest/gtest.h>

#include "views/RoadBookFile.h"

namespace ralvio::RoadBook {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Entry's own namespace.
// It is called when a comparison of entries fails, and the quotes make blanks at either end of a
// picture name, or an empty name, visible.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << "{" << e.trip << ", \"" << e.picture << "\"}";
}
}  // namespace ralvio::RoadBook

namespace ralvio::test {
namespace {

using RoadBook::Entry;

TEST(RoadBookFile, readsEntriesUpToTheFirstLineThatIsNoCompleteEntry) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Entry> entries;
        // True only when at least one entry was read and lines remain behind it. "x500" as the
        // first trip line leaves two lines unread, yet gives false because there is no last entry;
        // 900 without a picture after a complete entry gives true.
        bool linesAfterLastEntry;
    };
    // Blank lines are skipped only where a trip is expected. In "1", "", "2", "q.bmp" the blank
    // line is taken as the picture of 1, so 2 is read as the next trip. The value 99999999999 does
    // not fit in 32 bits and ends the book just as a word does.
    const Case cases[] = {
        {"empty file", "", {}, false},
        {"the free lines only", "Road book\r\nSS1\r\n", {}, false},
        {"a trip without its picture (three lines)", "a\r\nb\r\n500\r\n", {}, false},
        {"two entries, CR LF",
         "a\r\nb\r\n500\r\nrb/01.bmp\r\n900\r\nrb/02.bmp\r\n",
         {{500, "rb/01.bmp"}, {900, "rb/02.bmp"}},
         false},
        {"LF and no final line end",
         "a\nb\n500\nrb/01.bmp\n900\nrb/02.bmp",
         {{500, "rb/01.bmp"}, {900, "rb/02.bmp"}},
         false},
        {"the free lines hold numbers too", "12\n34\n56\np.bmp\n", {{56, "p.bmp"}}, false},
        {"leading blanks, and what follows the number",
         "a\nb\n   850 m before the bridge\np.bmp\n\t12045x\nq.bmp\n",
         {{850, "p.bmp"}, {12045, "q.bmp"}},
         false},
        {"a sign before the number",
         "a\nb\n-20\np.bmp\n+30\nq.bmp\n",
         {{-20, "p.bmp"}, {30, "q.bmp"}},
         false},
        {"blank lines before a trip are passed over",
         "a\nb\n\n  \n500\np.bmp\n\n900\nq.bmp\n",
         {{500, "p.bmp"}, {900, "q.bmp"}},
         false},
        {"blank lines after the last entry", "a\nb\n500\np.bmp\n\n\n", {{500, "p.bmp"}}, true},
        {"a line that is no trip ends the book",
         "a\nb\n500\np.bmp\nbridge\nq.bmp\n900\nr.bmp\n",
         {{500, "p.bmp"}},
         true},
        {"a first line that is no trip", "a\nb\nx500\np.bmp\n", {}, false},
        {"a trip beyond any number ends the book",
         "a\nb\n500\np.bmp\n99999999999\nq.bmp\n",
         {{500, "p.bmp"}},
         true},
        {"a trip without picture after an entry", "a\nb\n500\np.bmp\n900\n", {{500, "p.bmp"}}, true},
        {"picture names keep their folders and case, lose trailing blanks",
         "a\nb\n1\n  Road Book\\Bend 01.BMP  \t\r\n",
         {{1, "  Road Book\\Bend 01.BMP"}},
         false},
        {"an empty picture line is still the entry's",
         "a\nb\n1\n\n2\nq.bmp\n",
         {{1, ""}, {2, "q.bmp"}},
         false},
        {"Windows-1252 names stay bytes", "a\nb\n1\nv\xe4g.bmp\n", {{1, "v\xe4g.bmp"}}, false},
    };
    for (const Case& c : cases) {
        // All cases share the two expectations below, so only this name tells which one failed.
        SCOPED_TRACE(c.name);
        const RoadBook::Book book = RoadBook::parse(c.bytes);
        EXPECT_EQ(book.entries, c.entries);
        EXPECT_EQ(book.linesAfterLastEntry, c.linesAfterLastEntry);
    }
}

TEST(RoadBookFile, readsTheSameFromLinesAsFromBytes) {
    // The spelled-out vector type selects the overload for lines already split. The blank fifth
    // line is skipped, and "8" with "q" uses up the rest, so nothing is left over.
    const RoadBook::Book book =
        RoadBook::parse(std::vector<std::string>{"a", "b", "  7 m", "p.bmp", "", "8", "q"});
    EXPECT_EQ(book.entries, (std::vector<Entry>{{7, "p.bmp"}, {8, "q"}}));
    EXPECT_FALSE(book.linesAfterLastEntry);
}

// The group after the point is padded with zeros: 1005 splits into 1 and 5 and must give "1.005",
// not "1.5". Below 1000, zero and -5 included, the number stands without a point.
TEST(RoadBookFile, tripsAreWrittenInThousandsWithThreeDigitsFromOneThousandOn) {
    const std::pair<int32_t, const char*> cases[] = {
        {12045, "12.045"}, {1000, "1.000"}, {999, "999"},        {0, "0"},
        {850, "850"},      {1005, "1.005"}, {999999, "999.999"}, {-5, "-5"},
    };
    for (const auto& [trip, text] : cases) EXPECT_EQ(RoadBook::FormatRoadBookTrip(trip), text) << trip;
}

}  // namespace
}  // namespace ralvio::test
