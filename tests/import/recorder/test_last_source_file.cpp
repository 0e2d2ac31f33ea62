// The recording program's text files as the import reads them: TAB fields,
// the trips of line 3, the recorded length, the calibrated scale and the unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextLines.h"
#include "import/recorder/LastSourceFile.h"
#include "import/recorder/RecorderSettings.h"
#include "platform/ProfileFile.h"
#include "support/RecordingDialogs.h"
#include "support/TestSupport.h"

using namespace ralvio;
using namespace ralvio::Import;
using Lines = std::vector<std::string>;

namespace {

// A last source file as the recorder writes it.
Lines lastSource() {
    // The trips are fields 2 to 6 of the third line. Six TABs before 218840 put it in field 7 of
    // the second-to-last line, which is counted from the end because the number of lines before it
    // can vary. The scale is 1.25 * 10000 / 12500 = 1.
    return {"Kadex3 1.0\t2024-05-11\tRecce\tRally\tSS3\tCar 1\tSS4 Forest (imported)",
            "Trips\ttripAtFF\ttripAtStop\ttripAtSOM\ttripAtStartOfStage\ttripAtEOM",
            "Trip\t5200\t5400\t-80\t120\t5390",
            "dx:",
            "1.25",
            "Calconstant:",
            "12500",
            "Records:",
            "5470",
            "Run\t\t\t\t\t\t218840",
            "End"};
}

}  // namespace

TEST(TabField, fieldsRunBetweenTabsAndAreEmptyWhereTheLineHasNone) {
    struct Case {
        const char* line;
        int n;
        const char* field;
    };
    // A field that is empty and one that is not there give the same empty string, so a caller
    // cannot tell them apart. Spaces do not separate fields.
    const Case cases[] = {
        {"a\tb\tc", 1, "a"},
        {"a\tb\tc", 2, "b"},
        {"a\tb\tc", 3, "c"},  // the last runs to the end
        {"a\tb\tc", 4, ""},
        {"a\tb", 7, ""},
        {"a\t\tc", 2, ""},
        {"a\tb\t", 3, ""},
        {"\t\t\t\t\t\tx y", 7, "x y"},
        {"", 2, ""},
        {"one field", 1, "one field"},
    };
    for (const Case& c : cases) EXPECT_EQ(TabField(c.line, c.n), c.field) << c.line << " field " << c.n;
}

TEST(LastSourceText, readsTheNameTheTripsAndTheRecordedLength) {
    const Lines lines = lastSource();
    EXPECT_EQ(LastSourceText::defaultVideoName(lines), "SS4 Forest (imported)");
    EXPECT_EQ(LastSourceText::projectTrip(lines, "tripAtFF"), 5200);
    EXPECT_EQ(LastSourceText::projectTrip(lines, "tripAtStop"), 5400);
    EXPECT_EQ(LastSourceText::projectTrip(lines, "tripAtSOM"), -80);
    EXPECT_EQ(LastSourceText::projectTrip(lines, "tripAtStartOfStage"), 120);
    EXPECT_EQ(LastSourceText::projectTrip(lines, "tripAtEOM"), 5390);
    EXPECT_EQ(LastSourceText::recordedLengthMs(lines), 218840);

    // Fields that are empty, missing or not integers give 0.
    const Lines odd = {"only\tsix\tfields\t.\t.\t.", "", "Trip\t\t12.5\tx\t 7 "};
    // The first line has six fields, so there is no seventh to take a name from.
    EXPECT_EQ(LastSourceText::defaultVideoName(odd), "");
    EXPECT_EQ(LastSourceText::projectTrip(odd, "tripAtFF"), 0);
    // 12.5 gives 0 and not 12: a number that is not whole is refused, not cut off.
    EXPECT_EQ(LastSourceText::projectTrip(odd, "tripAtStop"), 0);
    EXPECT_EQ(LastSourceText::projectTrip(odd, "tripAtSOM"), 0);
    // Spaces around the number are allowed.
    EXPECT_EQ(LastSourceText::projectTrip(odd, "tripAtStartOfStage"), 7);
    EXPECT_EQ(LastSourceText::projectTrip(odd, "tripAtEOM"), 0);
    // The second-to-last of these three lines is the empty one, so there is no field 7 to read.
    EXPECT_EQ(LastSourceText::recordedLengthMs(odd), 0);
    // Two lines are too few to have a line of trips.
    EXPECT_EQ(LastSourceText::projectTrip(Lines{"a", "b"}, "tripAtFF"), 0);
    EXPECT_EQ(LastSourceText::recordedLengthMs(Lines{"\t\t\t\t\t\t100"}), 0)
        << "one line has no second-to-last";
}

// Markers that are missing give the fallbacks, found after the end of the
// file instead of never.
TEST(LastSourceText, theScaleIsTheRecordedValueOverTheCalibrationWithFallbacks) {
    struct Case {
        const char* what;
        Lines lines;
        // No value means that there is no usable scale, which is not the same as the fallback of
        // 1.0.
        std::optional<double> dx;
    };
    // The scale is the number after dx: times 10000 over the number after Calconstant:, so 2.5 and
    // 5000 give 5. The dx: line may carry more text after its marker, while the Calconstant: line
    // must hold the marker alone. A missing marker or number gives 1.0, but a constant of 0 would
    // divide by zero and gives no value.
    const Case cases[] = {
        {"recorded", lastSource(), 1.0},
        {"another calibration", {"dx: metres", "2.5", "Calconstant:", "5000"}, 5.0},
        {"the constant's marker must stand after the scale", {"Calconstant:", "5000", "dx:", "2.5"}, 1.0},
        {"no dx: line", {"Calconstant:", "5000"}, 1.0},
        {"no Calconstant: line", {"dx:", "2.5", "Calconstant: 5000"}, 1.0},
        {"a marker on the last line", {"dx:", "2.5", "Calconstant:"}, 1.0},
        {"no number after dx:", {"dx:", "fast", "Calconstant:", "5000"}, 1.0},
        {"an empty file", {}, 1.0},
        {"a constant of 0", {"dx:", "2.5", "Calconstant:", "0"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional equals only another empty one, so the row with a constant of 0 fails
        // if the fallback comes back instead.
        EXPECT_EQ(LastSourceText::calibratedDx(c.lines), c.dx);
    }
}

TEST(LastSourceText, theUnitFactorFollowsUnitTripWithAFallbackOfOne) {
    // The factor is the line right after the marker, wherever in the file the marker stands.
    EXPECT_EQ(LastSourceText::unitFactor({"Kadex3 setup", "unitTrip", "1.6093", "units"}), 1.6093);
    // Leading spaces and an exponent are accepted.
    EXPECT_EQ(LastSourceText::unitFactor({"unitTrip", "  1.0E+0000"}), 1.0);
    EXPECT_EQ(LastSourceText::unitFactor({"unitTrip:", "1.6093"}), 1.0)
        << "the marker reads exactly unitTrip";
    // The marker is the last line here, so no number can follow it.
    EXPECT_EQ(LastSourceText::unitFactor({"units", "metric", "unitTrip"}), 1.0);
    EXPECT_EQ(LastSourceText::unitFactor({"unitTrip", "0"}), 1.0) << "no unit of 0 metres";
    EXPECT_EQ(LastSourceText::unitFactor({}), 1.0);
}

// The readers find their files through pnProj.ini in the per-user folder.
class RecorderFilesTest : public ::testing::Test {
protected:
    test::IsolatedEnvironment env;
    test::RecordingDialogs dialogs;

    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // test is marked as failed but runs on.
    void point(const RecorderSettings::Key& key, const std::string& value) {
        ASSERT_TRUE(ProfileFile::writeString(key.file, key.section, key.key, value));
    }
};

TEST_F(RecorderFilesTest, readersReadTheFilesNamedInTheProjectSettings) {
    env.root().write("LastSource.txt", TextLines::join(lastSource()));
    env.root().write("Setup.txt", "unitTrip\r\n1.6093\r\n");
    // Written on Windows: backslashes, and a file name in another letter case.
    std::string windowsStyle = env.root().path() + "\\lastsource.TXT";
    // On a file system that tells upper from lower case, this path opens only if the separators
    // are turned and the name is matched without regard to case.
    point(RecorderSettings::kLastSourceFile, windowsStyle);
    point(RecorderSettings::kSetupFile, env.root().file("Setup.txt"));

    EXPECT_EQ(ReadDefaultVideoName(dialogs), "SS4 Forest (imported)");
    EXPECT_EQ(ReadProjectTrip("tripAtSOM", dialogs), -80);
    EXPECT_EQ(ReadRecordedLengthMs(dialogs), 218840);
    EXPECT_EQ(ReadCalibratedDx(dialogs), 1.0);
    EXPECT_EQ(ReadUnitFactor(dialogs), 1.6093);
    // Messages are for failures only; five successful reads leave none.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RecorderFilesTest, missingFilesAreToldByEveryReaderAndGiveTheFallbacks) {
    point(RecorderSettings::kLastSourceFile, env.root().file("gone.txt"));
    // The message below must show this path as it was set, backslashes included, and not in its
    // local form.
    point(RecorderSettings::kSetupFile, "C:\\Kadex3\\setup.txt");
    EXPECT_EQ(ReadDefaultVideoName(dialogs), "");
    EXPECT_EQ(ReadProjectTrip("tripAtFF", dialogs), 0);
    EXPECT_EQ(ReadRecordedLengthMs(dialogs), 0);
    EXPECT_EQ(ReadCalibratedDx(dialogs), 1.0);
    EXPECT_EQ(ReadUnitFactor(dialogs), 1.0);
    // Four readers share the last source file and each reports it for itself, so the same message
    // comes four times, followed by the one for the setup file.
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{"Measured data file not defined", "Measured data file not defined",
                                        "Measured data file not defined", "Measured data file not defined",
                                        "Setup file C:\\Kadex3\\setup.txt for Kadex3 missing"}));

    // Not set at all.
    dialogs.messages.clear();
    ProfileFile::writeString("pnProj.ini", "System", "Setup file", "");
    EXPECT_EQ(ReadUnitFactor(dialogs), 1.0);
    // The two spaces are meant: the message has the file's name between them, and here it is
    // empty.
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Setup file  for Kadex3 missing"}));
}

TEST(RecorderSettings, pathsFromWindowsOrHereOpenHere) {
    // A lone byte F6 is not valid UTF-8, so the text is taken as a Windows code page and the
    // letter becomes the two bytes C3 B6. The r after the escape is no hex digit and so ends it; a
    // letter from a to f there would be read as part of the number.
    EXPECT_EQ(RecorderSettings::asUtf8("C:\\J\xf6rg\\SS1.avi"), "C:\\J\xc3\xb6rg\\SS1.avi");
    // Text that is already valid UTF-8 must come back unchanged, or its letters would be encoded
    // twice.
    EXPECT_EQ(RecorderSettings::asUtf8("/home/j\xc3\xb6rg/SS1.avi"), "/home/j\xc3\xb6rg/SS1.avi");
    EXPECT_EQ(RecorderSettings::localPath("recorder\\sub\\rnd.tw"), "recorder/sub/rnd.tw");
    EXPECT_EQ(RecorderSettings::localPath(""), "");
}
