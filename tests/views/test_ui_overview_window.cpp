// The overview map window on the running program: opened and closed from
// either icon, the picture filling the client area, zoomed by real clicks
// about the clicked point (left in, right out) and from its menu, scrolled
// there as far as the picture allows.
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include "ViewsFixture.h"
#include "views/OverviewWindow.h"
#include "widgets/StretchedPicture.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;

// Drives the overview map window through simulated clicks on icons, picture and menu, and checks
// its size, zoom factor, scroll bars and the icon's hint. A test normally writes a picture into
// the event folder, sets a stage and calls start(), then clicks the icon; openOverview() does all
// of this in that order. The sizes expected in the zoom tests are the client area of 592 x 542
// times the zoom factor, which one click multiplies or divides by 1.5.
class OverviewWindowTest : public ViewsTest {
protected:
    // Saves an 800 x 600 map with a black vertical line every 50 pixels. Its proportions differ
    // from those of the client area, so a stretched picture can be told from one scaled evenly.
    void writeOverview(const std::string& name = "OverView.BMP") {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(qRgb(230, 240, 210));
        for (int x = 0; x < 800; x += 50)
            for (int y = 0; y < 600; ++y) picture.setPixel(x, y, qRgb(0, 0, 0));
        ASSERT_TRUE(picture.save(QString::fromStdString(eventFile(name)), "BMP"));
    }
    OverviewWindow& overview() { return *windows().overview; }
    StretchedPicture& picture() { return *overview().picture(); }
    QScrollBar* hbar() { return overview().scrollArea()->horizontalScrollBar(); }
    QScrollBar* vbar() { return overview().scrollArea()->verticalScrollBar(); }
    QString hint() { return icon(Icon::OverView)->toolTip(); }
    // Takes the point in the picture widget's own pixels at the current zoom, not in the map's 800
    // x 600. The same point is therefore another place on the map after each zoom, and it must lie
    // in the scrolled-in part for the click to reach it. Pending events are handled afterwards so
    // that sizes and scroll positions have settled when the test reads them.
    void clickPicture(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(windowOf(&picture()), button, Qt::NoModifier, windowPoint(&picture(), at));
        QCoreApplication::processEvents();
    }
    // A menu bar item, clicked where the user sees it.
    void chooseMenuItem(QAction* item) {
        QMenuBar* bar = overview().findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        clickAt(bar, bar->actionGeometry(item).center());
        QCoreApplication::processEvents();
    }
    void openOverview() {
        writeOverview();
        setStage(viewStage());
        start();
        clickIcon(Icon::OverView);
        ASSERT_TRUE(overview().isVisible());
        QCoreApplication::processEvents();
    }
    // Stands for the whole test. A test that expects a message puts its own ModalAnswer over it
    // for that click.
    ModalAnswer noDialog_ = ModalAnswer::none();
};

TEST_F(OverviewWindowTest, eitherIconOpensAndClosesItAndThePictureFillsTheClientArea) {
    writeOverview("overview.bmp");  // letter case as in events copied from Windows
    setStage(viewStage());
    start();
    EXPECT_EQ(hint(), "Over view map for all stages");
    EXPECT_EQ(icon(Icon::OverView, false)->toolTip(), "No over view map of stages available for this event");
    clickIcon(Icon::OverView);
    ASSERT_TRUE(overview().isVisible());
    EXPECT_EQ(overview().windowTitle(), "FrmOverView");
    EXPECT_EQ(hint(), "Hide over view map of stages");
    EXPECT_EQ(picture().objectName(), "ImgOverView");
    EXPECT_EQ(picture().toolTip(), "Left click to zoom in. Right click to zoom out");
    EXPECT_EQ(overview().zoomInItem()->text(), "Zoom in");
    EXPECT_EQ(overview().zoomInItem()->objectName(), "ZoomIn");
    EXPECT_EQ(overview().zoomOutItem()->text(), "Zoom out");
    EXPECT_EQ(overview().zoomOutItem()->objectName(), "ZoomOut");
    EXPECT_EQ(overview().clientSize(), (OverviewSize{592, 542}));
    EXPECT_EQ(picture().size(), QSize(592, 542));
    EXPECT_FALSE(hbar()->isVisible() || vbar()->isVisible());
    // The source keeps its 800 x 600 while the widget measures 592 x 542: width and height are
    // scaled by different factors to fill the area.
    EXPECT_EQ(picture().picture().size(), QSize(800, 600));

    clickIcon(Icon::OverView);
    EXPECT_FALSE(overview().isVisible());
    EXPECT_EQ(hint(), "View an over view map of stages");
    // The picture beside the video where the stage map is not: the other icon opens it as well.
    clickIcon(Icon::OverView, false);
    EXPECT_TRUE(overview().isVisible());
    overview().close();
    EXPECT_EQ(hint(), "View an over view map of stages");
}

// A zoom multiplies the clicked point by the same factor as the picture, then scrolls so that it
// lands in the middle of the 592 x 542 area, by subtracting 296 and 271. Results below 0 are held
// at 0: the first click, at 100, gives 150 - 296, so both bars stay at the start.
TEST_F(OverviewWindowTest, leftClicksZoomInAboutTheClickedPointAndOtherButtonsOut) {
    openOverview();
    clickPicture({100, 100});
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 1.5);
    EXPECT_EQ(picture().size(), QSize(888, 813));
    EXPECT_EQ(hbar()->value(), 0);
    EXPECT_EQ(vbar()->value(), 0);
    clickPicture({300, 300});  // (450, 450) in the picture zoomed again: 450 - 296 and 450 - 271
    clickPicture({300, 300});
    // Three zooms in make 1.5 * 1.5 * 1.5 = 3.375, and 542 * 3.375 = 1829.25 gives the height of
    // 1829. The second click at (300, 300) leaves the same scroll values as the first, because the
    // sum starts from the widget's pixels and not from the old scroll position.
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 3.375);
    EXPECT_EQ(picture().size(), QSize(1998, 1829));
    EXPECT_EQ(hbar()->value(), 154);
    EXPECT_EQ(vbar()->value(), 179);
    clickPicture({400, 400}, Qt::RightButton);  // Round(400 / 1.5) = 267
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 2.25);
    EXPECT_EQ(picture().size(), QSize(1332, 1220));
    EXPECT_EQ(hbar()->value(), 0);
    EXPECT_EQ(vbar()->value(), 0);
    clickPicture({100, 100}, Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 1.5);
}

TEST_F(OverviewWindowTest, aClickNearTheCornerScrollsAsFarAsThePictureGoes) {
    openOverview();
    clickPicture({590, 540});
    EXPECT_EQ(picture().size(), QSize(888, 813));
    EXPECT_GT(hbar()->maximum(), 0);
    // Centring would ask for 885 - 296 = 589 and 810 - 271 = 539, more than the zoomed picture of
    // 888 x 813 has left to scroll, so both bars stop at their maximum.
    EXPECT_EQ(hbar()->value(), hbar()->maximum());
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    // The clicked point, (885, 810) in the zoomed picture, is in sight.
    const QPoint seen = picture().mapTo(overview().scrollArea()->viewport(), QPoint(885, 810));
    EXPECT_TRUE(overview().scrollArea()->viewport()->rect().contains(seen));
}

TEST_F(OverviewWindowTest, theMenuZoomsAndTheScrollPositionsStay) {
    openOverview();
    clickPicture({400, 400});
    const int x = hbar()->value(), y = vbar()->value();
    // A position of 0 would also survive a zoom that resets the bars, so the check below needs a
    // scrolled picture.
    ASSERT_GT(x, 0);
    chooseMenuItem(overview().zoomInItem());
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 2.25);
    EXPECT_EQ(picture().size(), QSize(1332, 1220));
    EXPECT_EQ(hbar()->value(), x);
    EXPECT_EQ(vbar()->value(), y);
    // From 2.25 the three steps go to 1.5, 1 and 1/1.5. The size is then 592 / 1.5 = 394.67 and
    // 542 / 1.5 = 361.33, rounded to 395 x 361.
    for (int k = 0; k < 3; ++k) chooseMenuItem(overview().zoomOutItem());
    // Below 1 the picture is smaller than the client area, at its top left.
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 1.0 / 1.5);
    EXPECT_EQ(picture().size(), QSize(395, 361));
    EXPECT_EQ(picture().pos(), QPoint(0, 0));
    EXPECT_FALSE(hbar()->isVisible() || vbar()->isVisible());
}

TEST_F(OverviewWindowTest, theZoomStaysWhenTheWindowIsOpenedAgainAndAnotherStageLeavesItOpen) {
    openOverview();
    clickPicture({100, 100});
    clickIcon(Icon::OverView);
    clickIcon(Icon::OverView);
    EXPECT_DOUBLE_EQ(overview().zoomFactor(), 1.5);
    EXPECT_EQ(picture().size(), QSize(888, 813));
    program_->loader().stagePicked();
    EXPECT_TRUE(overview().isVisible());
}

// Width and Height are those of the client area under the menu bar.
TEST_F(OverviewWindowTest, keepsThePlacementOfItsClientArea) {
    openOverview();
    // The menu bar's height depends on font and style, so it is measured here and added to the 500
    // wanted for the client area.
    const int menuHeight = overview().height() - overview().clientSize().height;
    ASSERT_GT(menuHeight, 0);
    overview().resize(700, 500 + menuHeight);
    overview().close();
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmOverView", "Width", 0), 700);
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmOverView", "Height", 0), 500);
    ProfileFile::writeInt(kRalvioIni, "FrmOverView", "Height", 300);
    // A second window built on the same state reads the placement when constructed. The height
    // changed to 300 in the file shows that the value comes from there and not from the first
    // window.
    OverviewWindow again(state_);
    EXPECT_EQ(again.clientSize(), (OverviewSize{700, 300}));
}

TEST_F(OverviewWindowTest, withoutAPictureTheIconsDoNothingAndAnUnreadableOneSaysWhy) {
    setStage(viewStage());
    start();
    clickIcon(Icon::OverView, false);
    clickIcon(Icon::OverView);
    EXPECT_FALSE(overview().isVisible());

    // Written after start(), so the click itself has to look for the file and find it unreadable.
    touch(eventFile("OverView.BMP"), "BM broken");
    ModalAnswer answer(ModalAnswer::ok());
    clickIcon(Icon::OverView);
    EXPECT_TRUE(answer.last().text.startsWith("Cannot read picture")) << answer.last().text.toStdString();
    EXPECT_FALSE(overview().isVisible());
    EXPECT_EQ(hint(), "Over view map for all stages");
}

}  // namespace
}  // namespace ralvio::test
