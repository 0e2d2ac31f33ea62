// Writes the fuzz targets' first inputs, made with the tests' builders:
//   fuzz-seeds <folder>   -> <folder>/<target>/seed-N
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/StageFile.h"
#include "common/EventFiles.h"
#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "common/TextLines.h"
#include "data/SourceDataRecord.h"
#include "import/camera/MediaFile.h"
#include "support/GpmfBuilder.h"
#include "support/MeasuredDataBuilder.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

using namespace ralvio;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& folder, const std::string& target, int n, const std::string& bytes) {
    fs::create_directories(folder / target);
    std::ofstream(folder / target / ("seed-" + std::to_string(n)), std::ios::binary) << bytes;
}

// Goes through a real file in a temporary folder, so the seed holds the bytes the tests' writer
// produces, for an empty list as well.
std::string stagesDef(const std::vector<StageRecord>& stages) {
    test::TempFolder dir;
    test::writeStagesDef(dir.path(), stages);
    return dir.read(EventFiles::kStagesDef);
}

// One stage as its lines in the catalogue, without the catalogue's header; the stage_file and
// playback seeds carry a stage in this form.
std::string recordText(const StageRecord& s) {
    return TextLines::join(StageFile::stageLines(s));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const fs::path out = argv[1];
    // Three stages that differ where it matters to the targets: one as the fixture makes it, one
    // with trips and a dx of its own, one with another unit factor, flags and a hidden lower part.
    // The playback seeds use them again.
    StageRecord one = test::simpleStage("SS1.avi"), two = test::simpleStage("SS2.MPG"),
                miles = test::simpleStage("SS3.avi");
    two.tripAtStartOfStage = 120;
    two.tripAtFF = 2500;
    two.dx = 0.5;
    miles.unitFactor = 1.6093;
    miles.stageFlags = "2110000000";
    miles.hideLowerPercent = 40;

    // Stages.def: catalogues, an older 13-line one and a header only, each with a stage to save.
    int n = 0;
    // In the two hand-written files the first line equals the number of header lines and the
    // second the number of lines per stage: "4" and "13" stand before 4 header lines and 13 stage
    // lines. Keep them in step when editing.
    for (const std::string& file :
         {stagesDef({one}), stagesDef({one, two, miles}), stagesDef({}),
          std::string("4\r\n13\r\nOld\r\n\r\n") +
              "SS1.avi\r\nOne\r\n100\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1000000000\r\n",
          std::string("6\r\n14\r\nE\r\n\r\nx\r\ny\r\n")}) {
        put(out, "stage_file", n++,
            file + "\n--record--\n" + recordText(two) + "\n--index--\n" + std::to_string(n % 3));
    }

    // Road books: entries with the one picture there is and ones that are not, blank and
    // damaged lines, then trips forward, a jump (-1) and back.
    n = 0;
    // The length 10 must be given: the data starts with a zero byte, at which a plain literal
    // would end.
    const std::string trips =
        std::string("\n--trips--\n") + std::string("\x00\x00\xf4\x01\x84\x03\xff\xff\x2c\x01", 10);
    // The books vary the line ends and put blanks or a unit around the trips. The third ends with
    // a trip that has no picture line, and the last has a negative trip and one too large for 32
    // bits.
    for (const std::string& book :
         {std::string("Road book\r\nSS1\r\n0\r\np.bmp\r\n500\r\nq.bmp\r\n900 m\r\np.bmp\r\n"),
          std::string("a\nb\n\n  450\np.bmp\nno trip\np.bmp\n"), std::string("a\r\nb\r\n500\r\n"),
          std::string("a\nb\n-5\n  p.bmp \t\n99999999999\np.bmp\n\n")})
        put(out, "road_book", n++, book + trips);

    // Settings: a file with every key of the program, damaged copies, and a write.
    std::string ini;
    for (const auto& k :
         {Settings::kItemIndex, Settings::kPosition, Settings::kImageUpdateInterval, Settings::kReverseSpeed,
          Settings::kAdvanceDist, Settings::kCameraDelayAtStart, Settings::kIntroOrvar}) {
        // Each key brings its own section line, so a section appears again whenever two keys share
        // it.
        ini += std::string("[") + k.section + "]\r\n" + k.key + "=" + std::to_string(k.defaultValue) + "\r\n";
    }
    int count = 0;
    // The call also fills count, which bounds the loop below, so it has to come first.
    const Settings::PlacementDefaults* placements = Settings::allPlacementDefaults(&count);
    for (int i = 0; i < count; ++i)
        ini += std::string("[") + placements[i].section +
               "]\r\nLeft=" + std::to_string(placements[i].read.left) + "\r\n";
    n = 0;
    // The plain file, then one with a byte order mark, one that opens with an unclosed section
    // line, and one with two zero bytes before its last section. That literal needs its length of
    // 25, or it would end at the first zero.
    for (const std::string& file : {ini, "\xEF\xBB\xBF" + ini, std::string("[Video\r\nItemIndex=3\r\n") + ini,
                                    ini + std::string("\0\0[Sound]\r\nSoundLib=/s/\r\n", 25)}) {
        // After the marker come section, key and value. Every file gets two seeds, one that writes
        // a number and one that writes a path.
        put(out, "settings", n++, file + "\n--write--\nVideo\nItemIndex\n7");
        put(out, "settings", n++, file + "\n--write--\nSound\nSoundLib\n/home/user/sounds/");
    }

    // Numbers: the written forms and hand-written ones.
    n = 0;
    // The last two values are the smallest and the largest positive double. The word behind the
    // number makes a reader find where the number ends.
    for (double v : {0.0, 1.0, -12.5, 0.5, 1e-5, 1.6093, 6.02214076e23, 4.9e-324, 1.7976931348623157e308})
        put(out, "numbers", n++, FormatFloat23(v) + " trailing");
    // Among these are an exponent without digits, a letter inside the digits, and 2147483648, one
    // more than a 32-bit int can hold.
    for (const char* t :
         {"  42", "-0.5e-3 m", "12a3", "x-5", ".5", "1E", "2147483648", "0.000000000000000000001e21"})
        put(out, "numbers", n++, t);

    // Copy lists.
    n = 0;
    // After two leading lines the names come in pairs, source and then copy. They fit the folder
    // that fuzz_copy_list.cpp builds: a.dat and sub/b.dat exist there, while "..\outside", "link"
    // and "host" point out of the program folder.
    for (const char* list :
         {"x\r\ny\r\na.dat\r\ncopy.dat\r\n", "x\r\ny\r\na.dat\r\nsub\\c.dat\r\nsub/b.dat\r\nd.dat\r\n",
          "x\r\ny\r\na.dat\r\n..\\outside\\e.dat\r\na.dat\r\nlink/f.dat\r\nA.DAT\r\nhost\r\n"})
        put(out, "copy_list", n++, list);

    // Playback: stages with data from the builder.
    n = 0;
    for (const StageRecord& s : {one, two, miles}) {
        // 300 records at 40 ms steps: the video time runs from 1000 to 1000 + 40 * 299 = 12960,
        // the speed climbs from 10 to 39 and starts over, and the throttle state cycles through 0,
        // 1 and 2.
        const std::string records = test::MeasuredDataBuilder(300)
                                        .speed([](int32_t i) { return 10.0 + i % 30; })
                                        .videoTimeMs([](int32_t i) { return 1000 + 40 * i; })
                                        .throttleState([](int32_t i) { return i % 3; })
                                        .bytes();
        // The play bytes contain a zero, hence the explicit length of 12.
        put(out, "playback", n++,
            recordText(s) + "\n--data--\n" + records + "\n--play--\n" +
                std::string("\x03\x00\x01\x07\x08\x05\x06\x09\x0a\x1a\x03\x02", 12));
    }

    // Camera telemetry: the payloads of real cameras beside the checkout, and built ones whole and cut.
    n = 0;
    const char* tracksDir = std::getenv("RALVIO_TRACKS_DIR");
    // An empty variable counts as unset and falls back to the folder set at build time.
    const std::string tracks = tracksDir && *tracksDir ? tracksDir : RALVIO_SHARED_TRACKS_DIR;
    for (const char* name : {"gpmf-hero5.raw", "gpmf-hero6.raw", "gpmf-karma.raw"}) {
        std::ifstream in(tracks + "/" + name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // A file that cannot be opened reads as empty and uses up no number.
        if (!bytes.empty()) put(out, "gpmf", n++, bytes);
    }
    Import::MediaFile camera;
    if (camera.open(tracks + "/camera-with-gps.mp4").ok) {
        Import::MediaFile::Packet packet;
        IoResult error;
        // Every telemetry packet becomes a seed of its own.
        while (camera.nextPacket(camera.telemetryStream(), packet, error))
            put(out, "gpmf", n++, std::string(packet.bytes.begin(), packet.bytes.end()));
    }
    namespace gpmf = test::gpmf;
    auto nine = gpmf::walk(5);
    // All five fixes get the same day and second, 85514 being 23:45:14, so their times do not
    // advance.
    for (auto& fix : nine) {
        fix.daysSince2000 = 7261;
        fix.secondsOfDay = 85514;
    }
    // The third fix loses its lock between good ones; walk() must give at least three.
    nine[2].fix = 0;
    for (const std::string& payload :
         {gpmf::payload(gpmf::accelerometerStream(20) + gpmf::gps5Stream(gpmf::walk(6))),
          gpmf::payload(gpmf::gps5Stream(gpmf::walk(4), 0)),
          gpmf::payload(gpmf::gps5Stream(gpmf::walk(3), 2)), gpmf::payload(gpmf::gps9Stream(nine)),
          gpmf::payload(gpmf::gps5Stream(gpmf::walk(18)) + gpmf::gps9Stream(nine))}) {
        put(out, "gpmf", n++, payload);
        // The first half alone, so the data stops before the payload does.
        put(out, "gpmf", n++, payload.substr(0, payload.size() / 2));
    }

    // The recording program's files: last source file, setup file, times and raw records, whole,
    // without their marker lines, with a constant of 0, and cut inside a record.
    n = 0;
    // Without markers the four lines of dx and Calconstant are left out, and the constant passed
    // in has no effect.
    const auto lastSource = [](const std::string& constant, bool markers) {
        std::vector<std::string> lines = {
            "Kadex3 1.0\t2024-05-11\tRecce\tRally\tSS3\tCar 1\tSS4 Forest",
            "Trips\ttripAtFF\ttripAtStop\ttripAtSOM\ttripAtStartOfStage\ttripAtEOM",
            "Trip\t5200\t5400\t-80\t120\t5390"};
        if (markers) lines.insert(lines.end(), {"dx:", "1.25", "Calconstant:", constant});
        lines.insert(lines.end(), {"Run\t\t\t\t\t\t61000", "End"});
        return TextLines::join(lines);
    };
    // Packs 4 + 8 + 8 = 20 bytes in the machine's byte order. The copies go to fixed offsets
    // because a struct of these types would usually be padded to 24.
    const auto times = [](int32_t delay, int64_t recorded, int64_t video) {
        std::string bytes(20, '\0');
        std::memcpy(bytes.data(), &delay, 4);
        std::memcpy(bytes.data() + 4, &recorded, 8);
        std::memcpy(bytes.data() + 12, &video, 8);
        return bytes;
    };
    std::string records;
    for (int i = 0; i < 6; ++i) {
        SourceDataRecord r;
        r.curvature = 0.001 * i;
        r.speed = 20.0 + i;
        r.throttleState = i % 3 - 1;
        // The text and the numeric longitude agree: for i = 3 both say 18.10003.
        r.setGpsText("E 18.1000" + std::to_string(i) + " N 59.4");
        r.longitude = 18.1 + 1e-5 * i;
        // Only the fourth record is moved, by 0.02 degrees or about 2 km, and the fifth is back on
        // the line.
        r.latitude = 59.4 + 1e-5 * i + (i == 3 ? 0.02 : 0.0);  // a GPS jump
        r.altitude = 100.0 + i;
        r.sourceTimeMs = 500 + 40 * i;
        records += r.encode();
    }
    const std::string setup =
        TextLines::join(std::vector<std::string>{"Kadex3 setup", "unitTrip", "1.6093", "units"});
    // The first file is consistent: its 61000 is also the number in the Run line. The others bring
    // a setup key without a value, a unit of 0, negative and extreme times, and a constant that is
    // not a number.
    for (const std::string& file :
         {lastSource("12500", true) + "\n--setup--\n" + setup + "\n--raw--\n" + times(1200, 61000, 60000) +
              records,
          lastSource("12500", false) + "\n--setup--\nunits\n--raw--\n" + times(0, 0, 0) + records,
          lastSource("0", true) + "\n--setup--\nunitTrip\n0\n--raw--\n" + times(-40, 1, INT64_MAX) + records,
          lastSource("x", true) + "\n--setup--\n" + setup + "\n--raw--\n" + times(INT32_MIN, -5, 7) +
              records.substr(0, records.size() - 100)}) {
        put(out, "recorder_files", n++, file);
    }
    return 0;
}
