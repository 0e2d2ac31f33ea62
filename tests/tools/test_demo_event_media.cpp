// The demo event's videos: as long as their data, and the road in the picture
// bending the way the measured curvature does.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>

#include "DemoEventFixture.h"
#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "data/MeasuredDataFile.h"
#include "data/SourceDataRecord.h"

using namespace ralvio;
using ralvio::test::DemoEventTest;
using ralvio::test::readMeasured;

namespace {

// Checks the demo event's videos with ffprobe and ffmpeg, run as separate programs. One test
// compares format and length with the last record of the data. The other picks places where the
// data has a straight with a bend just ahead, takes the video frame at that record's time and
// looks for the road's colour in its upper rows. The constant is the length of one frame in
// milliseconds, the tolerance for the durations.
constexpr int kFrameMs = 40;

// Asks for the first video stream and returns ffprobe's key=value lines as a map. It is empty when
// ffprobe does not finish, which the callers catch by asking for "duration" first.
std::map<std::string, std::string> probe(const std::string& video) {
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,codec_tag_string,width,height:format=duration", "-of",
                        "default=nw=1", QString::fromStdString(video)});
    std::map<std::string, std::string> values;
    if (!p.waitForFinished(60000)) return values;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        int eq = line.indexOf('=');
        if (eq > 0) values[line.left(eq).toStdString()] = line.mid(eq + 1).trimmed().toStdString();
    }
    return values;
}

QImage frameAt(const std::string& video, int ms, const std::string& png) {
    QProcess p;
    // The time is given in seconds with three decimals, 12340 ms as "12.340". Placed before the
    // input, -ss seeks in the video instead of decoding up to that point.
    p.start("ffmpeg", {"-v", "error", "-y", "-ss", QString::number(ms / 1000.0, 'f', 3), "-i",
                       QString::fromStdString(video), "-frames:v", "1", QString::fromStdString(png)});
    p.waitForFinished(60000);
    return QImage(QString::fromStdString(png));
}

// Middle of the gravel road's pixels in row y, or -1 when the row holds none.
double roadCentre(const QImage& frame, int y) {
    double sum = 0;
    int n = 0;
    for (int x = 0; x < frame.width(); ++x) {
        QColor c = frame.pixelColor(x, y);
        // Brownish pixels only: (165, 135, 100) counts, while a grey of equal red and blue does
        // not.
        if (c.red() > 135 && c.red() < 195 && c.red() - c.blue() > 35 && c.green() > 105 && c.green() < 165) {
            sum += x;
            ++n;
        }
    }
    // Fewer than four matching pixels are taken for stray ones, not for the road.
    return n >= 4 ? sum / n : -1;
}

}  // namespace

TEST_F(DemoEventTest, videosAreXvidAndLastUntilTheLastRecord) {
    struct Case {
        const char* video;
        const char* data;
    };
    for (const Case& c :
         {Case{"SS1.avi", "SS1.twV"}, Case{"SS1Sec.avi", "SS1.twV"}, Case{"SS2.avi", "SS2.twV"}}) {
        auto info = probe(file(c.video));
        ASSERT_TRUE(info.count("duration")) << c.video;
        EXPECT_EQ(info["codec_name"], "mpeg4") << c.video;
        EXPECT_EQ(info["codec_tag_string"], "XVID") << c.video;
        EXPECT_EQ(info["width"], "640");
        EXPECT_EQ(info["height"], "360");
        std::vector<MeasuredDataRecord> r = readMeasured(file(c.data));
        ASSERT_FALSE(r.empty());
        EXPECT_NEAR(std::stod(info["duration"]) * 1000, r.back().videoTimeMs, kFrameMs) << c.video;
    }
    // the video-only stage: its run is in the recording program's raw data, camera delay included
    std::vector<SourceDataRecord> raw;
    ASSERT_TRUE(readSourceDataRecords(file("Kadex3/rnd.tw"), raw));
    auto info = probe(file("SS3.avi"));
    ASSERT_TRUE(info.count("duration"));
    EXPECT_NEAR(std::stod(info["duration"]) * 1000, raw.back().sourceTimeMs - 500, kFrameMs);
    // the stage made from a GPS log: a camera's MP4, its log a fix a second to its end
    info = probe(file("SS5.mp4"));
    ASSERT_TRUE(info.count("duration"));
    EXPECT_EQ(info["codec_name"], "mpeg4");
    std::vector<MeasuredDataRecord> r = readMeasured(file("SS5.twV"));
    ASSERT_FALSE(r.empty());
    EXPECT_GE(std::stod(info["duration"]) * 1000, r.back().videoTimeMs);
    EXPECT_LT(std::stod(info["duration"]) * 1000, r.back().videoTimeMs + 1000 + kFrameMs);
}

// SS1's data is the generator's; SS5's the import's, from a GPS log of the run.
TEST_F(DemoEventTest, roadInTheVideoBendsTheWayTheCurvatureDoes) {
    for (const int stage : {0, 3}) {
        SCOPED_TRACE(stage);
        StageRecord s;
        ASSERT_TRUE(StageFile::readStageRecord(event(), stage, s).ok);
        std::vector<MeasuredDataRecord> r = readMeasured(file(Companion::companionFile(s.videoFile, "twV")));
        ASSERT_GT(r.size(), 200u);
        const int viewBottom = 360 - static_cast<int>(std::lround(360 * s.hideLowerPercent / 100.0)) - 4;
        int checked[2] = {0, 0};  // left bends, right bends
        for (std::size_t i = 20; i + 60 < r.size(); i += 10) {
            double now = 0, ahead = 0;
            for (std::size_t k = i; k < i + 8; ++k) now += r[k].curvature;
            for (std::size_t k = i + 8; k < i + 40; ++k) ahead += r[k].curvature;
            if (std::fabs(now) > 0.05 || std::fabs(ahead) < 0.4)
                continue;  // on a straight, a bend just ahead
            QImage frame =
                frameAt(file(s.videoFile), r[i].videoTimeMs, root().path().toStdString() + "/frame.png");
            ASSERT_FALSE(frame.isNull());
            // Where the farthest road lies against the middle of the picture, which is straight ahead.
            double far = 0;
            int rows = 0;
            for (int y = 60; y < viewBottom && rows < 6; ++y) {
                double c = roadCentre(frame, y);
                if (c >= 0) far += c, ++rows;
            }
            ASSERT_EQ(rows, 6) << "no road in the frame at record " << i;
            far /= rows;
            const double middle = frame.width() / 2.0;
            if (ahead > 0)
                EXPECT_LT(far, middle - 15) << "left bend ahead of record " << i << ", far road at x " << far;
            else
                EXPECT_GT(far, middle + 15)
                    << "right bend ahead of record " << i << ", far road at x " << far;
            ++checked[ahead > 0 ? 0 : 1];
        }
        EXPECT_GE(checked[0], 1);
        EXPECT_GE(checked[1], 1);
    }
}
