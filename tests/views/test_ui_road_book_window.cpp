// The road book window on the running program: opened from its icon on the
// first entry, then following the ticks to the entry just ahead and the jumps
// both ways, its picture stretched over the window, and a damaged picture
// that leaves it empty while the stage plays on.
#include <QPushButton>

#include "ViewsFixture.h"
#include "views/RoadBookWindow.h"
#include "widgets/StretchedPicture.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;

// Red alone separates the three entries: trip 100 gives (140, 100, 90), 250 gives (90, 100, 90)
// and 400 gives (40, 100, 90). Check for a clash before adding another trip.
QRgb colourOf(int32_t trip) {
    return qRgb(40 + trip % 200, 200 - trip % 150, 90);
}

class RoadBookWindowTest : public ViewsTest {
protected:
    // Entries at 100, 250 and 400 m of the 600-record stage, each picture of its own colour.
    void setRoadBookStage() {
        setStage(viewStage());
        std::string book = "Demo road book\r\nSS1\r\n";
        // After two heading lines the book is made of line pairs, a trip and then its picture, in
        // rising order: 100, roadbook/SS1_100.BMP, 250 and so on.
        for (int32_t trip : {100, 250, 400}) {
            const std::string name = "roadbook/SS1_" + std::to_string(trip) + ".BMP";
            QDir().mkpath(QString::fromStdString(eventFile("roadbook")));
            QImage picture(300, 200, QImage::Format_RGB32);
            picture.fill(colourOf(trip));
            ASSERT_TRUE(picture.save(QString::fromStdString(eventFile(name)), "BMP"));
            book += std::to_string(trip) + "\r\n" + name + "\r\n";
        }
        touch(eventFile("SS1.RBK"), book);
    }
    RoadBookWindow& roadBook() { return *windows().roadBook; }
    StretchedPicture& picture() { return *roadBook().picture(); }
    QString caption() { return roadBook().windowTitle(); }
    QString hint() { return icon(Icon::RoadBook)->toolTip(); }
    // The colour the window shows near its top left corner (an empty picture's reason is in the middle).
    QRgb shownColour() {
        // Pending resizes and paints have to run before the grab, or the picture could still be
        // the previous one.
        QCoreApplication::processEvents();
        // The mask drops the alpha byte, so the expected colour must be masked the same way.
        return roadBook().grab().toImage().pixel(4, 4) & 0xffffff;
    }
    void goToPosition(const char* trip) {
        // The answer has to be in place before the click that brings up the dialog, and it ends
        // with this call.
        ModalAnswer box(ModalAnswer::input(trip));
        clickAt(main().findChild<QPushButton*>("BtnGoToPos"));
    }
    ModalAnswer noDialog_ = ModalAnswer::none();
};

TEST_F(RoadBookWindowTest, theIconOpensTheFirstEntryAndItsHintsAlternateAfterTheFirst) {
    setRoadBookStage();
    start();
    EXPECT_EQ(roadBook().windowTitle(), "FrmRoadBook");
    EXPECT_EQ(hint(), "Show road book information for stage");
    EXPECT_EQ(icon(Icon::RoadBook, false)->toolTip(), "No road book information available for this stage");
    program_->playback().goToRecord(300);  // the first entry shows whatever the trip

    clickIcon(Icon::RoadBook);
    ASSERT_TRUE(roadBook().isVisible());
    // Opening by the icon words the caption differently from following the trip, which gives "Info
    // at: " in the next test.
    EXPECT_EQ(caption(), "Information at trip: 100");
    EXPECT_EQ(shownColour(), colourOf(100) & 0xffffff);
    EXPECT_EQ(picture().objectName(), "ImgRoadBookInfo");
    EXPECT_EQ(picture().geometry(), roadBook().rect());
    EXPECT_EQ(roadBook().size(), QSize(428, 380));
    EXPECT_EQ(hint(), "Hide road book information for stage");
    clickIcon(Icon::RoadBook);
    EXPECT_FALSE(roadBook().isVisible());
    EXPECT_EQ(hint(), "View road book information for stage");
    clickIcon(Icon::RoadBook);
    EXPECT_TRUE(roadBook().isVisible());
    EXPECT_EQ(hint(), "Hide road book information for stage");
    // Closing the window itself, not through the icon, has to change the hint as well.
    roadBook().close();
    EXPECT_EQ(hint(), "View road book information for stage");

    // The file gone: the icon does nothing.
    QFile::remove(QString::fromStdString(eventFile("SS1.RBK")));
    // The window is closed here, so this click would open it again; it fails because opening
    // depends on the file still being there.
    clickIcon(Icon::RoadBook);
    EXPECT_FALSE(roadBook().isVisible());
}

TEST_F(RoadBookWindowTest, followsTheTicksToTheEntryAheadAndTheJumpsBothWays) {
    setRoadBookStage();
    start();
    clickIcon(Icon::RoadBook);
    play();
    // The loop stops on the first tick past 100, and the cap of 200 ticks keeps a stage that
    // stands still from hanging the test.
    for (int k = 0; k < 200 && state_.trip.currentTrip <= 100; ++k) tick();
    ASSERT_GT(state_.trip.currentTrip, 100);
    EXPECT_EQ(caption(), "Info at: 250");
    EXPECT_EQ(shownColour(), colourOf(250) & 0xffffff);
    EXPECT_EQ(state_.roadBook.roadBookNextTrip, 250);

    // Jumping to 300 skips past the 250 entry, so the one ahead is 400.
    goToPosition("300");
    EXPECT_EQ(caption(), "Info at: 400");
    EXPECT_EQ(shownColour(), colourOf(400) & 0xffffff);
    EXPECT_EQ(state_.roadBook.roadBookNextTrip, 999999);  // its picture line was the last line
    // Going back works even after the last entry was read: at 50 the first entry is ahead again.
    goToPosition("50");
    EXPECT_EQ(caption(), "Info at: 100");
    EXPECT_EQ(shownColour(), colourOf(100) & 0xffffff);
    goToPosition("200");
    EXPECT_EQ(caption(), "Info at: 250");
    clickAt(main().findChild<QPushButton*>("BtnPlus100"));
    EXPECT_EQ(caption(), "Info at: 400");
    // From 300 two steps back end exactly on 100. After a jump an entry at the trip itself still
    // counts as ahead, so 100 shows and not 250.
    clickAt(main().findChild<QPushButton*>("BtnMinus100"));
    clickAt(main().findChild<QPushButton*>("BtnMinus100"));
    EXPECT_EQ(state_.trip.currentTrip, 100);
    EXPECT_EQ(caption(), "Info at: 100");
    EXPECT_EQ(playCaption(), "P&ause");
}

TEST_F(RoadBookWindowTest, growingTheWindowStretchesThePictureOverIt) {
    setRoadBookStage();
    start();
    clickIcon(Icon::RoadBook);
    roadBook().resize(700, 500);
    QCoreApplication::processEvents();
    // The picture is 3:2 and the window 7:5, so keeping the proportions would leave bands; the
    // corner pixels below prove there are none.
    EXPECT_EQ(picture().geometry(), QRect(0, 0, 700, 500));
    const QImage shown = roadBook().grab().toImage();
    for (QPoint p : {QPoint(1, 1), QPoint(698, 1), QPoint(1, 498), QPoint(698, 498)})
        EXPECT_EQ(shown.pixel(p) & 0xffffff, colourOf(100) & 0xffffff) << p.x() << "," << p.y();
}

TEST_F(RoadBookWindowTest, aPictureThatCannotBeReadLeavesTheWindowEmptyAndTheStagePlaysOn) {
    setRoadBookStage();
    // This must follow setRoadBookStage(), which writes a good picture under the same name. The
    // book still lists it.
    touch(eventFile("roadbook/SS1_250.BMP"), "BM broken");
    start();
    clickIcon(Icon::RoadBook);
    play();
    for (int k = 0; k < 200 && state_.trip.currentTrip <= 100; ++k) tick();
    EXPECT_EQ(caption(), "Info at: 250");
    EXPECT_TRUE(picture().picture().isNull());
    EXPECT_TRUE(picture().whyEmpty().contains("SS1_250.BMP")) << picture().whyEmpty().toStdString();
    EXPECT_EQ(shownColour(), roadBook().palette().color(QPalette::Window).rgb() & 0xffffff);
    // The 400 entry is still in the book, but the failed picture ends the reading.
    EXPECT_EQ(state_.roadBook.roadBookNextTrip, 999999);
    const int32_t at = index();
    for (int k = 0; k < 250; ++k) tick();
    // The bound leaves room for ticks that do not move on by a record.
    EXPECT_GT(index(), at + 200);
    EXPECT_EQ(caption(), "Info at: 250") << "nothing further is read";
    EXPECT_EQ(playCaption(), "P&ause");
    EXPECT_TRUE(main().controls().tickTimer->isActive());
}

TEST_F(RoadBookWindowTest, theNoRoadBookIconSaysSoAndAnotherStageHidesTheWindow) {
    setRoadBookStage();
    start();
    clickIcon(Icon::RoadBook);
    state_.available.roadBook = false;
    // Changing the flag alone does not touch the icons; this call passes it on to the main window.
    main().showAvailability(state_.available);
    {
        ModalAnswer answer(ModalAnswer::ok());
        clickIcon(Icon::RoadBook, false);
        EXPECT_EQ(answer.last().text, "No road book information available");
    }
    program_->loader().stagePicked();
    EXPECT_FALSE(roadBook().isVisible());
    // Picking a stage also clears the reading state, so no entry of the old book is waited for.
    EXPECT_EQ(state_.roadBook.roadBookNextTrip, 999999);
    EXPECT_EQ(state_.roadBook.entriesRead, 0u);
}

}  // namespace
}  // namespace ralvio::test
