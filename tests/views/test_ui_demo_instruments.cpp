// The demo event's metric stage SS1 played on real video with the GPS, road
// book and overview windows opened by clicks on their icons: the GPS text
// follows the current record, the road book shows the entry just ahead and
// follows jumps both ways, and a click zooms the overview about its point.
// Each check waits for what it checks, so a busy machine only makes it slower.
#include <QDirIterator>
#include <QLabel>

#include "common/TextLines.h"
#include "shell/PlayingStageFixture.h"
#include "tools/DemoEventFixture.h"
#include "views/GpsWindow.h"
#include "views/OverviewWindow.h"
#include "views/RoadBookFile.h"
#include "views/RoadBookWindow.h"
#include "widgets/StretchedPicture.h"

namespace ralvio::test {
namespace {

class DemoInstruments : public PlayingStageTest {
protected:
    static void SetUpTestSuite() {
        if (QFile::exists(QString::fromStdString(std::string(RALVIO_DEMO_EVENT_DIR) + "/.complete"))) {
            demo_ = RALVIO_DEMO_EVENT_DIR;
            return;
        }
        demoRoot_ = std::make_unique<QTemporaryDir>();
        demo_ = demoRoot_->path().toStdString() + "/event";
        ASSERT_EQ(runDemoEvent(demoEventArguments(demo_)), 0);
    }
    static void TearDownTestSuite() { demoRoot_.reset(); }

    // The first stage with its road book pictures and the event's files, copied:
    // the shared event is only read.
    void SetUp() override {
        const QString from = QString::fromStdString(demo_);
        const QString to = QString::fromStdString(env_.eventFolder());
        QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(from).relativeFilePath(file);
            if (relative.startsWith("SS2") || relative.startsWith("SS3") || relative.startsWith("Import/") ||
                relative.startsWith("Sounds/") || relative.startsWith("roadbook/SS2"))
                continue;
            QDir().mkpath(QFileInfo(to + "/" + relative).absolutePath());
            ASSERT_TRUE(QFile::copy(file, to + "/" + relative)) << relative.toStdString();
        }
        ProfileFile::writeInt(kRalvioIni, "Common", "first_start", 0);
        ProfileFile::writeInt(kRalvioIni, "Video", "ImgWRCpace", 0);
        std::vector<std::string> lines;
        ASSERT_TRUE(TextLines::readFile(eventFile("SS1.RBK"), lines));
        book_ = RoadBook::parse(lines);
        ASSERT_GE(book_.entries.size(), 3u);
    }

    // The caption of the entry just ahead of `trip`: the first not below it, else the last.
    std::string captionAhead(int32_t trip) const {
        for (const RoadBook::Entry& e : book_.entries)
            if (e.trip >= trip) return "Info at: " + RoadBook::FormatRoadBookTrip(e.trip);
        return "Info at: " + RoadBook::FormatRoadBookTrip(book_.entries.back().trip);
    }
    std::string roadBookCaption() { return program_->windows().roadBook->windowTitle().toStdString(); }
    std::string gpsText() { return program_->windows().gps->coordinates()->text().toStdString(); }
    std::string recordGpsText() {
        MeasuredDataRecord r;
        EXPECT_TRUE(state_.stage.data.read(index(), r));
        return r.gpsText();
    }
    void goToPosition(const char* trip) {
        ModalAnswer box(ModalAnswer::input(trip));
        click("BtnGoToPos");
    }

    static inline std::string demo_;
    static inline std::unique_ptr<QTemporaryDir> demoRoot_;
    RoadBook::Book book_;
};

TEST_F(DemoInstruments, playingSS1TheWindowsFollowTheRecordTheRoadAheadAndTheClicks) {
    startAndOpen();
    ASSERT_EQ(state_.stage.record.stageName, "SS1 Granberget");
    ModalAnswer noDialog = ModalAnswer::none();
    click("ImgGPS");
    click("ImgRoadBook");
    click("ImgOverView");
    AppWindows& w = program_->windows();
    ASSERT_TRUE(w.gps->isVisible() && w.roadBook->isVisible() && w.overview->isVisible());
    EXPECT_EQ(gpsText(), "E/W  N/S  Alt") << "nothing is shown before Play";
    EXPECT_EQ(roadBookCaption(),
              std::string("Information at trip: ") + RoadBook::FormatRoadBookTrip(book_.entries[0].trip));

    click("BtnPlay");
    ASSERT_TRUE(waitUntil([&] { return gpsText() != "E/W  N/S  Alt"; }, 10000));
    EXPECT_EQ(gpsText(), recordGpsText());
    // Played on from a little before the second entry to past it: the third is the one ahead.
    const int32_t second = book_.entries[1].trip;
    goToPosition(std::to_string(second - 15).c_str());
    EXPECT_EQ(roadBookCaption(), captionAhead(state_.trip.currentTrip));
    ASSERT_TRUE(waitUntil([&] { return state_.trip.currentTrip > second; }, 15000));
    EXPECT_EQ(roadBookCaption(), captionAhead(state_.trip.currentTrip));
    EXPECT_FALSE(w.roadBook->picture()->picture().isNull());
    const std::string seen = gpsText();
    EXPECT_EQ(seen, recordGpsText());
    ASSERT_TRUE(waitUntil([&] { return gpsText() != seen; }, 10000)) << "the GPS text moves with the record";
    EXPECT_EQ(gpsText(), recordGpsText());

    // Jumps forward and back: the entry ahead of each place.
    const int32_t last = book_.entries.back().trip;
    for (int32_t to : {last - 20, book_.entries[0].trip + 10, second - 5}) {
        goToPosition(std::to_string(to).c_str());
        EXPECT_EQ(roadBookCaption(), captionAhead(state_.trip.currentTrip)) << "after a jump to " << to;
        EXPECT_EQ(gpsText(), recordGpsText());
    }
    EXPECT_EQ(playCaption(), "P&ause");

    // The overview zooms about a click.
    StretchedPicture* map = w.overview->picture();
    clickAt(map, QPoint(100, 100));
    EXPECT_DOUBLE_EQ(w.overview->zoomFactor(), 1.5);
    EXPECT_EQ(map->size(), QSize(888, 813));
}

}  // namespace
}  // namespace ralvio::test
