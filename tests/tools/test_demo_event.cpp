// The demo event's files, read back through the program's own readers.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QProcessEnvironment>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "DemoEventFixture.h"
#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/TextLines.h"
#include "data/MeasuredDataFile.h"
#include "data/NoteRecord.h"
#include "data/SourceDataRecord.h"
#include "notes/SoundDefinitionRecord.h"
#include "platform/ProfileFile.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::DemoEventTest;
using ralvio::test::fileBytes;
using ralvio::test::readMeasured;

namespace {

constexpr double kTopCarGrip = 13.0;  // m/s^2 the generator's top car holds in corners
// Metres per second like the records' speed, since the grip check multiplies its square by a
// curvature to get m/s^2; 50 m/s is 180 km/h.
constexpr double kTopCarSpeed = 50.0;

// The note text as a sound definition names it: AscToAns pairs applied, blanks
// and 0xA5 taken off both ends.
std::string definitionWord(std::string text, const std::vector<std::string>& ascToAns) {
    // Entries come in pairs: entry p is what gets written, and the first character of entry p + 1
    // is what gets looked for. An odd entry at the end is ignored. The search starts from the
    // front again after each replacement, so a pair is done once its character no longer occurs.
    for (std::size_t p = 0; p + 1 < ascToAns.size(); p += 2) {
        for (std::size_t at;
             !ascToAns[p + 1].empty() && (at = text.find(ascToAns[p + 1][0])) != std::string::npos;)
            text.replace(at, 1, ascToAns[p]);
    }
    // Trimming runs after the replacements, so blanks a pair brings to either end go as well;
    // blanks inside the text stay.
    auto blank = [](char c) { return c == ' ' || c == '\xA5'; };
    while (!text.empty() && blank(text.front())) text.erase(0, 1);
    while (!text.empty() && blank(text.back())) text.pop_back();
    return text;
}

// Codes the sound test passes over, because no definition is asked for them. 126 and 451 do occur:
// the note order test requires both in each stage it reads.
bool isCalled(int code) {
    return code != 126 && code != 326 && code != 451 && code != 476 && code != 477;
}

// Length of a PCM wav file in milliseconds, from its header.
double wavMs(const std::string& bytes) {
    // The fixed offsets hold for the plain 44 byte header, with the byte rate at 28 and the data
    // size at 40. Anything shorter or without the RIFF mark gives -1, which no clip end can stay
    // within, so the caller's check fails too.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return -1;
    uint32_t byteRate, dataSize;
    std::memcpy(&byteRate, bytes.data() + 28, 4);
    std::memcpy(&dataSize, bytes.data() + 40, 4);
    // The 1000.0 keeps the division out of integers: 88200 bytes at 44100 bytes a second give 2000
    // ms.
    return 1000.0 * dataSize / byteRate;
}

// Stage n counts from 0 in catalogue order, so 3 is SS5. EXPECT is used because ASSERT cannot
// return from a function with a result; after a failed read the caller still gets a record, and
// the test is marked failed.
StageRecord stage(int n, const std::string& folder) {
    StageRecord s;
    EXPECT_TRUE(StageFile::readStageRecord(folder, n, s).ok);
    return s;
}

}  // namespace

TEST_F(DemoEventTest, catalogueHoldsAMetricAMilesAVideoOnlyAndAGpsLogStage) {
    StageFile::Catalogue catalogue;
    ASSERT_TRUE(StageFile::readCatalogue(event(), catalogue).ok);
    EXPECT_FALSE(StageFile::needsNormalising(event()));
    EXPECT_EQ(catalogue.eventName, "Ralvio Demo Rally");
    // Has to stop the test when it fails, as the next line indexes the fourth name.
    ASSERT_EQ(catalogue.stageNames.size(), 4u);
    EXPECT_EQ(catalogue.stageNames[3], "SS5 Malsjo (GPS log)");
    // Made by the import: metric, 1 m, from the track's start to its end, no alignment.
    const StageRecord ss5 = stage(3, event());
    EXPECT_EQ(ss5.unitFactor, 1.0);
    EXPECT_EQ(ss5.dx, 1.0);
    EXPECT_EQ(ss5.tripAtSOM, 0);
    EXPECT_EQ(ss5.tripAtStartOfStage, 0);
    // With the trip starting at 0 and one record a metre, the last record's index is its trip:
    // 5000 records end at trip 4999.
    EXPECT_EQ(ss5.tripAtFF + 1, static_cast<int>(readMeasured(file("SS5.twV")).size()));
    EXPECT_EQ(ss5.mapScaleX, 0.0);
    EXPECT_EQ(ss5.stageFlags, "1000000000");

    StageRecord ss1 = stage(0, event()), ss2 = stage(1, event()), ss3 = stage(2, event());
    EXPECT_EQ(ss1.stageName, catalogue.stageNames[0]);
    EXPECT_EQ(ss1.unitFactor, 1.0);
    // Kilometres to the mile. The tests multiply a displayed trip by this factor to get metres and
    // divide metres by it to get a displayed trip.
    EXPECT_EQ(ss2.unitFactor, 1.6093);
    EXPECT_EQ(ss1.dx, 1.0);
    EXPECT_TRUE(ss1.raceModeNotes());
    EXPECT_TRUE(ss2.raceModeNotes());
    EXPECT_FALSE(ss3.raceModeNotes());
    EXPECT_GT(ss1.mapScaleX, 0.0);  // saved alignment
    EXPECT_GT(ss1.mapScaleY, 0.0);
    // A scale of 0 stands for no saved alignment; the map picture test takes the same value as its
    // cue to work out the fit itself.
    EXPECT_EQ(ss2.mapScaleX, 0.0);  // the window fits the trace itself
    EXPECT_EQ(ss2.mapScaleY, 0.0);
    for (const StageRecord& s : {ss1, ss2}) {
        EXPECT_LE(s.tripAtSOM, s.tripAtStartOfStage);
        EXPECT_LT(s.tripAtStartOfStage, s.tripAtFF);
        EXPECT_GE(s.hideLowerPercent, 0);
        EXPECT_LE(s.hideLowerPercent, 90);
    }
}

TEST_F(DemoEventTest, eachStageHasTheCompanionFilesItOffers) {
    struct Case {
        int stage;
        const char* extension;  // "" for the video itself
        bool present;
    };
    const Case cases[] = {
        {0, "", true},     {0, "twV", true},  {0, "twn", true},  {0, "PDF", true},  {0, "RBK", true},
        {0, "kml", true},  {0, "TXT", true},  {1, "", true},     {1, "twV", true},  {1, "twn", true},
        {1, "PDF", false}, {1, "RBK", true},  {1, "kml", true},  {2, "", true},     {2, "twV", false},
        {2, "twn", false}, {2, "RBK", false}, {2, "kml", false}, {2, "TXT", true},  {3, "", true},
        {3, "twV", true},  {3, "twn", false}, {3, "RBK", false}, {3, "kml", false}, {3, "TXT", true},
        {3, "gpx", true},
    };
    for (const Case& c : cases) {
        std::string video = stage(c.stage, event()).videoFile;
        // The empty extension is told by its first character being the terminator; the video's own
        // name is then looked up unchanged.
        std::string name = *c.extension ? Companion::companionFile(video, c.extension) : video;
        // locate gives an empty result for a file it does not find, so the same comparison covers
        // files that must be there and files that must not.
        EXPECT_EQ(!Companion::locate(name, event()).empty(), c.present) << name;
    }
    EXPECT_FALSE(Companion::locate(Companion::stageMapPicture(stage(0, event()).videoFile), event()).empty());
    EXPECT_FALSE(Companion::locate(Companion::stageMapPicture(stage(1, event()).videoFile), event()).empty());
    EXPECT_FALSE(
        Companion::locate(Companion::secondCameraVideo(stage(0, event()).videoFile), event()).empty());
    EXPECT_FALSE(Companion::locate(Companion::overviewPicture(stage(0, event()).videoFile), event()).empty());
    for (const char* name : {"Intro.BMP", "Read Me.txt", "DefaultMap.BMP", "AscToAns.txt", "Error.wav"})
        EXPECT_TRUE(std::filesystem::exists(file(name))) << name;
    // A null QImage means the picture is absent or cannot be decoded, so this asks for more than
    // the file being there.
    for (const char* picture :
         {"Intro.BMP", "DefaultMap.BMP", "OverView.BMP", "SS1Map.BMP", "SS2Map.BMP", "SS5Map.BMP"})
        EXPECT_FALSE(QImage(QString::fromStdString(file(picture))).isNull()) << picture;
}

TEST_F(DemoEventTest, measuredDataIsWholeRecordsOfPlausibleValues) {
    for (int n : {0, 1}) {
        StageRecord s = stage(n, event());
        std::string path = file(Companion::companionFile(s.videoFile, "twV"));
        // A remainder would mean a record cut off at the end of the file.
        ASSERT_EQ(std::filesystem::file_size(path) % MeasuredDataRecord::kSize, 0u);
        std::vector<MeasuredDataRecord> r = readMeasured(path);
        ASSERT_GT(r.size(), 300u);
        // Record i lies at trip i + tripAtSOM, and the data runs on 150 m past the flying finish.
        // With tripAtSOM 100 and tripAtFF 1000 there must be 1051 records, the last at 1050 + 100
        // = 1150.
        EXPECT_EQ(static_cast<int>(r.size()) - 1 + s.tripAtSOM, s.tripAtFF + 150) << "one record a metre";
        std::set<int> throttles;
        for (std::size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE("stage " + std::to_string(n) + " record " + std::to_string(i));
            EXPECT_GE(r[i].speed, 0.0);
            EXPECT_LE(r[i].speed, kTopCarSpeed);
            // Speed squared times curvature is the sideways acceleration. On a bend of 20 m
            // radius, curvature 0.05, the limit of 13 allows about 16.1 m/s. The factor 1.001
            // leaves a little room for rounding.
            EXPECT_LE(r[i].speed * r[i].speed * std::fabs(r[i].curvature), kTopCarGrip * 1.001)
                << "over the grip limit";
            throttles.insert(r[i].throttleState);
            // The first record has no predecessor to compare with. The speed limit below follows
            // from v^2 - u^2 = 2as with s = 1 m and a = 11 m/s^2: from 20 m/s, v^2 may reach 422,
            // about 20.5 m/s.
            if (i > 0) {
                EXPECT_GT(r[i].videoTimeMs, r[i - 1].videoTimeMs);
                // the speed changes within what a car can brake or accelerate over one metre
                EXPECT_LT(std::fabs(r[i].speed * r[i].speed - r[i - 1].speed * r[i - 1].speed),
                          2 * 11.0 + 1e-6);
            }
            // rfind with position 0 looks at the start of the text alone, so the letter must come
            // first and must agree with the sign of the longitude.
            EXPECT_EQ(r[i].gpsText().rfind(r[i].longitude < 0 ? "W " : "E ", 0), 0u) << r[i].gpsText();
            EXPECT_NE(r[i].gpsText().find("  N "), std::string::npos);
            EXPECT_NE(r[i].gpsText().find("  Alt "), std::string::npos);
            EXPECT_NEAR(r[i].latitude, 60.1, 0.2);
            EXPECT_NEAR(r[i].longitude, 13.1, 0.3);
            EXPECT_EQ(r[i].mapX, 0);
            EXPECT_EQ(r[i].speedPlotX, 0);
        }
        // Equality of the sets asks two things at once: each of the three states turns up
        // somewhere in the stage, and no other value does.
        EXPECT_EQ(throttles, (std::set<int>{-1, 0, 1}));
        EXPECT_GT(r.front().videoTimeMs, 0);  // the car stands a moment before it moves
    }
}

TEST_F(DemoEventTest, curvatureTurnsTheGpsTraceTheSameWay) {
    for (int n : {0, 1}) {
        StageRecord s = stage(n, event());
        std::vector<MeasuredDataRecord> r = readMeasured(file(Companion::companionFile(s.videoFile, "twV")));
        ASSERT_GT(r.size(), 100u);
        // A degree of longitude is shorter than a degree of latitude by this factor, about 0.5 at
        // 60 degrees north. Without it the headings would be skewed and the turns would not match.
        const double cosLat = std::cos(r[0].latitude * M_PI / 180);
        // Angle of the step from record i to the next, counted anticlockwise from east, so a left
        // bend makes it grow. It reads record i + 1, which must exist.
        auto heading = [&](std::size_t i) {
            return std::atan2(r[i + 1].latitude - r[i].latitude,
                              (r[i + 1].longitude - r[i].longitude) * cosLat);
        };
        int checked = 0;
        // Windows of 20 records start every 10, so neighbours overlap by half. The bound is 21
        // because heading(i + 20) reads record i + 21.
        for (std::size_t i = 0; i + 21 < r.size(); i += 10) {
            double turn = 0;
            // Curvature times distance is the angle turned in radians, summed over the same
            // stretch that the two headings span.
            for (std::size_t k = i; k < i + 20; ++k) turn += r[k].curvature * s.dx;
            // Nearly straight windows, under about 11 degrees, say little about direction and are
            // left out.
            if (std::fabs(turn) < 0.2) continue;
            // Headings jump by a full turn at due west, and remainder brings the difference back
            // to between -pi and pi: from 3.0 to -3.0 is -6.0 as a plain difference but a left
            // turn of about 0.28.
            double traced = std::remainder(heading(i + 20) - heading(i), 2 * M_PI);
            // The margin grows with the bend: a turn of 0.5 may be off by 0.1. At the smallest
            // turn checked, 0.2, it is 0.07, so a trace bending the opposite way cannot pass.
            EXPECT_NEAR(traced, turn, 0.05 + 0.1 * std::fabs(turn)) << "stage " << n << " record " << i;
            ++checked;
        }
        // Keeps the test from passing because nearly all windows were skipped as straight.
        EXPECT_GT(checked, 3);
    }
}

TEST_F(DemoEventTest, notesAreInStageOrderAndNameTheWayTheRoadBends) {
    for (int n : {0, 1}) {
        StageRecord s = stage(n, event());
        std::vector<NoteRecord> notes;
        ASSERT_TRUE(readNoteRecords(file(Companion::companionFile(s.videoFile, "twn")), notes));
        std::vector<MeasuredDataRecord> r = readMeasured(file(Companion::companionFile(s.videoFile, "twV")));
        ASSERT_FALSE(notes.empty());
        std::set<int> codes;
        int corners = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const NoteRecord& note = notes[i];
            codes.insert(note.noteCode);
            // A note may be called at its own trip or before it, never after. Both trips must also
            // keep their order from note to note, with equal values allowed.
            EXPECT_LE(note.wrcCallTrip, note.noteTrip);
            if (i > 0) {
                EXPECT_GE(note.noteTrip, notes[i - 1].noteTrip);
                EXPECT_GE(note.wrcCallTrip, notes[i - 1].wrcCallTrip);
            }
            std::string text = note.noteText();
            bool left = text.find("left") != std::string::npos,
                 right = text.find("right") != std::string::npos;
            if (!left && !right) continue;
            // noteTrip is in display units; the corner lies in the metres that follow it
            long first = std::lround((note.noteTrip * s.unitFactor - s.tripAtSOM) / s.dx);
            // Only the sign matters, so the curvatures of up to 30 records are summed without dx.
            // With unit factor 1.6093, tripAtSOM 0 and dx 1, a note at 1000 starts the sum at
            // record 1609. The loop's limits cope with a note before the first record or close to
            // the last.
            double turn = 0;
            for (long k = std::max(0L, first); k < first + 30 && k < static_cast<long>(r.size()); ++k)
                turn += r[k].curvature;
            // A positive sum is a left bend, as in the trace test. Notes naming neither side were
            // skipped above.
            EXPECT_EQ(turn > 0, left) << "note \"" << text << "\" at " << note.noteTrip << " turns " << turn;
            ++corners;
        }
        EXPECT_GT(corners, 2);
        for (int code : {126, 251, 430, 451})
            EXPECT_TRUE(codes.count(code)) << "stage " << n << " code " << code;
    }
}

TEST_F(DemoEventTest, everyCalledNoteHasAClipInsideItsWavFile) {
    std::vector<std::string> ascToAns;
    ASSERT_TRUE(TextLines::readFile(file("AscToAns.txt"), ascToAns).ok);
    // definitionWord walks this list in twos, so an odd count would leave one entry without its
    // partner.
    ASSERT_EQ(ascToAns.size() % 2, 0u);
    std::vector<SoundDefinitionRecord> defs;
    ASSERT_TRUE(readSoundDefinitions(Companion::findExisting(file("Sounds/Ralvio.RND")), defs));
    // Keyed by code and word together, as the same word may stand under several codes. emplace
    // keeps the first definition when a key comes twice.
    std::map<std::pair<int, std::string>, SoundDefinitionRecord> byWord;
    for (const SoundDefinitionRecord& d : defs) byWord.emplace(std::make_pair(d.soundCode, d.soundWord()), d);

    int called = 0;
    for (int n : {0, 1}) {
        std::vector<NoteRecord> notes;
        ASSERT_TRUE(
            readNoteRecords(file(Companion::companionFile(stage(n, event()).videoFile, "twn")), notes));
        for (const NoteRecord& note : notes) {
            if (!isCalled(note.noteCode)) continue;
            std::string word = definitionWord(note.noteText(), ascToAns);
            // The code and the trimmed, converted text must both match; a word defined under
            // another code does not count.
            EXPECT_TRUE(byWord.count({note.noteCode, word}))
                << "no sound for " << note.noteCode << " <" << word << ">";
            ++called;
        }
    }
    EXPECT_GT(called, 10);
    EXPECT_TRUE(byWord.count({2, "don't cut"})) << "a word that needs AscToAns.txt";

    std::vector<SoundDefinitionRecord> system;
    // findExisting is given another spelling here than the SNDSYS.RND named in the seed test, so
    // the lookup has to cope with a difference in case.
    ASSERT_TRUE(readSoundDefinitions(Companion::findExisting(file("Sounds/SndSys.rnd")), system));
    std::set<std::string> systemWords;
    for (const SoundDefinitionRecord& d : system) {
        EXPECT_EQ(d.soundCode, 0);
        systemWords.insert(d.soundWord());
    }
    EXPECT_EQ(systemWords, (std::set<std::string>{"About", "Complete", "error"}));

    // The system sounds join the list here so that the clip limits below are checked for both
    // definition files. They come after the word lookups, which must not see them.
    defs.insert(defs.end(), system.begin(), system.end());
    for (const SoundDefinitionRecord& d : defs) {
        double length = wavMs(fileBytes(Companion::findExisting(file("Sounds/" + d.wavFile()))));
        EXPECT_GE(d.clipStartMs, 0) << d.soundWord();
        // A clip has to last more than 100 ms: from 0 to 101 passes, from 0 to 100 does not.
        EXPECT_LT(d.clipStartMs + 100, d.clipEndMs) << d.soundWord();
        EXPECT_LE(d.clipEndMs, length) << d.soundWord() << ": the clip ends past its wav file";
    }
    for (const char* name : {"ERROR.WAV", "Orv6.wav"})
        EXPECT_GT(wavMs(fileBytes(file(std::string("Sounds/") + name))), 100);
}

TEST_F(DemoEventTest, roadBookEntriesPointAtPicturesInTripOrder) {
    for (int n : {0, 1}) {
        StageRecord s = stage(n, event());
        std::vector<std::string> lines;
        ASSERT_TRUE(TextLines::readFile(file(Companion::companionFile(s.videoFile, "RBK")), lines).ok);
        ASSERT_GE(lines.size(), 4u);
        // The entries follow two leading lines, and each takes two lines itself, a trip and then a
        // picture name. The minimum of four lines above therefore means at least one entry.
        ASSERT_EQ(lines.size() % 2, 0u);
        int previous = -1;
        for (std::size_t i = 2; i < lines.size(); i += 2) {
            int trip = std::stoi(lines[i]);
            // Two entries may share a trip. Starting from -1 lets the first one stand at 0.
            EXPECT_GE(trip, previous);
            previous = trip;
            std::string picture = Companion::folderOf(s.videoFile) + lines[i + 1];
            EXPECT_FALSE(QImage(QString::fromStdString(file(picture))).isNull()) << picture;
        }
        // the last entry lies at the end of the data, in display units
        std::vector<MeasuredDataRecord> r = readMeasured(file(Companion::companionFile(s.videoFile, "twV")));
        // With 5001 records and tripAtSOM 0 the last entry is at 5000 in a metric stage, and at
        // 5000 / 1.6093, rounded to 3107, in the miles stage.
        EXPECT_EQ(previous, std::lround((static_cast<double>(r.size()) - 1 + s.tripAtSOM) / s.unitFactor));
    }
}

TEST_F(DemoEventTest, kmlTraceValidatesAgainstTheSchema) {
    // The schema lies beside the checkout; CI always has it there.
    const std::filesystem::path schema = std::filesystem::path(RALVIO_SOURCE_DIR) / ".." / "shared" / "kml22";
    if (!std::filesystem::exists(schema / "ogckml22.xsd")) {
        // A missing schema skips the test on a developer's machine but fails it in CI, where a
        // silent skip would hide that the check no longer runs.
        if (std::getenv("CI")) FAIL() << "no KML schema at " << schema;
        GTEST_SKIP() << "no KML schema at " << schema;
    }
    for (const char* kml : {"SS1.kml", "SS2.kml"}) {
        QProcess xmllint;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With --nonet nothing is fetched, so the schemas that the KML schema imports have to be
        // found through this local catalogue.
        env.insert("XML_CATALOG_FILES", QString::fromStdString((schema / "catalog.xml").string()));
        xmllint.setProcessEnvironment(env);
        // xmllint reports on standard error; merging the channels brings its findings into the
        // failure message below.
        xmllint.setProcessChannelMode(QProcess::MergedChannels);
        xmllint.start("xmllint", {"--nonet", "--noout", "--schema",
                                  QString::fromStdString((schema / "ogckml22.xsd").string()),
                                  QString::fromStdString(file(kml))});
        ASSERT_TRUE(xmllint.waitForFinished(60000)) << "xmllint did not run (package libxml2-utils)";
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAll().toStdString();
    }
}

TEST_F(DemoEventTest, mapPicturesShowTheRoadWhereTheWindowPlacesTheTrace) {
    // saved alignment (SS1) and the window's own fit (SS2), by the window's formulas
    for (int n : {0, 1}) {
        StageRecord s = stage(n, event());
        QImage map(QString::fromStdString(file(Companion::stageMapPicture(s.videoFile))));
        ASSERT_FALSE(map.isNull());
        std::vector<MeasuredDataRecord> r = readMeasured(file(Companion::companionFile(s.videoFile, "twV")));
        // For a saved alignment the cosine comes from the first record; the fit below replaces it
        // with that of the southernmost latitude. The scale is pixels per degree of latitude.
        double offX = s.mapOffsetX, offY = s.mapOffsetY, scale = s.mapScaleX,
               cosLat = std::cos(r[0].latitude * M_PI / 180);
        if (s.mapScaleX == 0) {
            // Starting values beyond any real degree, so the first record replaces all four.
            double lonMin = 1000, lonMax = -1000, latMin = 1000, latMax = -1000;
            for (const auto& x : r) {
                lonMin = std::min(lonMin, x.longitude), lonMax = std::max(lonMax, x.longitude);
                latMin = std::min(latMin, x.latitude), latMax = std::max(latMax, x.latitude);
            }
            cosLat = std::cos(latMin * M_PI / 180);
            double sx = (map.width() - 5) / (lonMax - lonMin) / cosLat,
                   sy = (map.height() - 5) / (latMax - latMin);
            // The smaller scale lets the whole trace fit in both directions. A trace 0.01 degrees
            // high on a picture of 605 rows gives sy = 600 / 0.01 = 60000.
            scale = std::min(sx, sy);
            // The offsets are the degrees at the picture's left and lower edges, chosen so that
            // the middle of the trace falls on the middle of the picture.
            offX = (lonMax + lonMin) / 2 - map.width() / scale / 2 / cosLat;
            offY = (latMax + latMin) / 2 - map.height() / scale / 2;
        }
        int onRoad = 0, samples = 0;
        // Every seventh record is sampled, and each sample counts even when it falls outside the
        // picture.
        for (std::size_t i = 0; i < r.size(); i += 7, ++samples) {
            int x = static_cast<int>(std::lround((r[i].longitude - offX) * cosLat * scale));
            // Rows count downwards while latitude grows upwards, hence the subtraction from the
            // height.
            int y = map.height() - static_cast<int>(std::lround((r[i].latitude - offY) * scale));
            // A point outside the picture is taken as black and so counts as off the road; valid
            // has to be asked before pixelColor reads the pixel.
            QColor c = map.valid(x, y) ? map.pixelColor(x, y) : QColor(Qt::black);
            onRoad += c.red() > 240 && c.green() > 235 && c.blue() > 215;  // the road's light fill
        }
        // More than nine tenths must hit, in whole numbers: of 715 samples, at least 644.
        EXPECT_GT(onRoad, samples * 9 / 10)
            << "stage " << n << ": " << onRoad << " of " << samples << " on the road";
    }
}

TEST_F(DemoEventTest, recorderFilesDescribeTheVideoOnlyStage) {
    std::string raw = fileBytes(file("Kadex3/rnd.tw"));
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.size() % SourceDataRecord::kSize, 0u);
    std::vector<SourceDataRecord> records;
    ASSERT_TRUE(readSourceDataRecords(file("Kadex3/rnd.tw"), records));
    EXPECT_NE(records.front().sourceTimeMs, 0) << "the import takes the camera delay off only then";
    int jumps = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        EXPECT_GT(records[i].sourceTimeMs, records[i - 1].sourceTimeMs);
        // 0.01 degrees of latitude is about 1.1 km, far more than a car covers between two
        // neighbouring records.
        jumps += std::fabs(records[i].latitude - records[i - 1].latitude) > 0.01;
    }
    EXPECT_GT(jumps, 0) << "a GPS jump for the import's filter";

    std::vector<std::string> last, setup;
    ASSERT_TRUE(TextLines::readFile(file("Kadex3/LastSource.txt"), last).ok);
    ASSERT_TRUE(TextLines::readFile(file("Kadex3/Setup.txt"), setup).ok);
    auto field = [](const std::string& line, int n) {  // n-th TAB field, from 1
        std::size_t at = 0;
        for (int i = 1; i < n && at != std::string::npos; ++i)
            at = line.find('\t', at) == std::string::npos ? std::string::npos : line.find('\t', at) + 1;
        // For the last field find gives npos, and the huge length makes substr run to the end of
        // the line. In "a TAB b TAB c", field 2 starts at 2 and is 1 long. A line with too few
        // fields gives an empty string.
        return at == std::string::npos ? std::string() : line.substr(at, line.find('\t', at) - at);
    };
    EXPECT_FALSE(field(last[0], 7).empty());
    EXPECT_GT(std::stoi(field(last[2], 2)), std::stoi(field(last[2], 5)));  // flying finish after the start
    // Value on the line after the marker, or -1 without one. If both markers of the ratio below
    // were missing it would come to 10000, not 1, so the check would still fail.
    auto after = [](const std::vector<std::string>& lines, const std::string& marker) {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == marker) return std::stod(lines[i + 1]);
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(after(last, "dx:") * 10000 / after(last, "Calconstant:"), 1.0);
    EXPECT_DOUBLE_EQ(after(setup, "unitTrip"), 1.0);
    int recordedMs = std::stoi(field(last[last.size() - 2], 7));
    // The recorder's times run 500 ms ahead: a recording of 60000 ms needs its last record between
    // 60460 and 60540.
    EXPECT_NEAR(recordedMs, records.back().sourceTimeMs - 500, 40) << "recording as long as the video";

    std::vector<NoteRecord> rumi;
    ASSERT_TRUE(readNoteRecords(file("Rumi/RaceNotes.twn"), rumi));
    EXPECT_FALSE(rumi.empty());
    EXPECT_TRUE(std::filesystem::exists(file("Import/SS4.avi")));
}

TEST_F(DemoEventTest, configurePointsTheSettingsAtTheEventAndKeepsOtherKeys) {
    std::string config = root().path().toStdString() + "/config";
    std::filesystem::create_directories(config + "/ralvio");
    {
        // The block closes the stream, so the file is completely written before the generator
        // runs. It holds a SoundLib to be replaced and two other keys that must survive.
        std::ofstream ini(config + "/ralvio/Ralvio.ini", std::ios::binary);
        ini << "[Video]\r\nItemIndex=2\r\n[Sound]\r\nIntroOrvar=1\r\nSoundLib=/old/\r\n";
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    std::string log;
    ASSERT_EQ(ralvio::test::runDemoEvent({"--configure", QString::fromStdString(event())}, &log, env), 0)
        << log;

    // The environment passed above reached the generator alone; ProfileFile reads in this process,
    // which needs the same folder.
    ralvio::test::ScopedEnv scoped("XDG_CONFIG_HOME", config);
    // The settings are expected to hold the resolved path, so the event folder is resolved before
    // comparing.
    const std::string eventDir = std::filesystem::canonical(event()).string() + "/";
    EXPECT_EQ(ProfileFile::readString("Ralvio.ini", "Sound", "SoundLib", ""), eventDir + "Sounds/");
    EXPECT_EQ(ProfileFile::readInt("Ralvio.ini", "Sound", "IntroOrvar", 0), 1);
    EXPECT_EQ(ProfileFile::readInt("Ralvio.ini", "Video", "ItemIndex", 0), 2);
    std::string program = ProfileFile::readString("pnProj.ini", "System", "Program path", "");
    // The file name is appended directly, so the stored program path has to end with a separator.
    EXPECT_TRUE(std::filesystem::exists(program + "rnd.tw")) << program;
    for (auto [file, section, key] : {std::tuple{"pnProj.ini", "System", "Last source file"},
                                      std::tuple{"pnProj.ini", "System", "Setup file"},
                                      std::tuple{"Rumi.ini", "Files", "RaceModeNotes"}}) {
        std::string path = ProfileFile::readString(file, section, key, "");
        EXPECT_TRUE(std::filesystem::exists(path)) << key << " = " << path;
    }
    EXPECT_NE(fileBytes(config + "/ralvio/Ralvio.ini").find("\r\n"), std::string::npos);
}

TEST_F(DemoEventTest, theSameSeedWritesTheSameFiles) {
    std::string again = root().path().toStdString() + "/again",
                other = root().path().toStdString() + "/other";
    std::string log;
    // Uses the same argument list as the fixture, so the fresh copy can be compared byte for byte
    // with the shared event. Both copies go to scratch space, as the shared one is read by other
    // programs.
    ASSERT_EQ(ralvio::test::runDemoEvent(ralvio::test::demoEventArguments(again), &log), 0) << log;
    ASSERT_EQ(ralvio::test::runDemoEvent({QString::fromStdString(other), "--short", "--seed", "8"}, &log), 0)
        << log;
    for (const char* name : {"Stages.def", "SS1.twV", "SS2.twV", "SS1.twn", "SS1.RBK", "SS1.kml",
                             "Sounds/Ralvio.RND", "Sounds/SNDSYS.RND", "Sounds/Corners.wav", "Kadex3/rnd.tw",
                             "SS1Map.BMP", "SS1.avi", "SS5.gpx", "SS5.mp4", "SS5.twV"}) {
        EXPECT_EQ(fileBytes(file(name)), fileBytes(again + "/" + name)) << name;
    }
    // Without this, a generator that ignored its seed would pass the comparison above.
    EXPECT_NE(fileBytes(file("SS1.twV")), fileBytes(other + "/SS1.twV"));
}
