// The stage map on the running program: a saved alignment, the automatic fit,
// the bars, rotation, Save and Reset alignment, the note colouring, the red
// trail, click-to-seek and the stage without a (readable) map picture.
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <cmath>

#include "ViewsFixture.h"
#include "catalogue/StageFile.h"
#include "common/Numbers.h"
#include "views/MapLayout.h"
#include "views/StageMapWindow.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;

// Scales other than zero mark the alignment as saved, so the map opens with these values instead
// of the automatic fit.
StageRecord alignedStage() {
    StageRecord s = viewStage();
    s.mapOffsetX = 15.999;
    s.mapOffsetY = 59.999;
    s.mapScaleX = 100000.0;
    s.mapScaleY = 60000.0;
    return s;
}

// Stretching the picture can blend the trace with its surroundings, so an exact match with kBlue
// is too strict here.
bool bluish(QRgb c) {
    return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90;
}

class StageMap : public ViewsTest {
protected:
    StageMapWindow& map() { return *windows().stageMap; }
    // This reads the pixel cached with the record and calculates nothing, so comparing it before
    // and after a step shows whether the trace was placed anew.
    QPoint pixel(int32_t i) const { return cachedMapPoint(record(i)); }
    std::vector<QPoint> pixels() const {
        std::vector<QPoint> out;
        for (int32_t i = 0; i < state_.stage.data.count(); ++i) out.push_back(pixel(i));
        return out;
    }
    // Where a picture pixel shows on the stretched picture.
    QPoint onScreen(QPoint p) {
        const QSize shown = map().pictureView()->size(), picture = map().picture().size();
        // Multiplying comes before the integer division: with 800 x 600 shown at 640 x 450, (400,
        // 300) becomes (320, 225), while 640 / 800 taken first would give 0.
        return {p.x() * shown.width() / picture.width(), p.y() * shown.height() / picture.height()};
    }
    // The icon toggles the window, so call this only while the map is hidden.
    void openMap() {
        clickIcon(Icon::StageMap);
        ASSERT_TRUE(map().isVisible());
    }
    void alignmentTools() { menuItem("AlignGPSplotToStageMap")->trigger(); }
    // A click into a bar's trough beside its thumb moves it by a large step
    // (up: towards the maximum).
    void stepBar(QScrollBar* bar, bool up) {
        // The option is filled by hand because QScrollBar keeps its own initStyleOption()
        // protected. The range, page step and position decide where the style puts the thumb, and
        // with it the two trough parts.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect trough =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                         up ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage, bar);
        // With the thumb at the end of its range there is no trough left on that side to click.
        ASSERT_FALSE(trough.isEmpty());
        // One click moves these bars by 20, for example from 1000 to 1020 or 980.
        clickAt(bar, trough.center());
    }
    // Lines count from 1 within the first stage's record, which starts after four lines of the
    // file: stageLine(10) is lines[13]. Text after the last line break is not collected, and at()
    // throws if the line does not exist.
    std::string stageLine(int line) const {
        std::vector<std::string> lines;
        std::string text = stagesDef(), current;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(current);
                current.clear();
            } else if (c != '\r') {
                current += c;
            }
        }
        return lines.at(4 + line - 1);
    }
    // The pixels the automatic fit and a turn by `rotation` give on the picture.
    std::vector<QPoint> fittedAndTurned(const MeasuredDataBuilder& data, QSize surface,
                                        double rotation) const {
        // The box must hold all the points before the fit is made. The program's own functions do
        // the work, so a comparison checks which steps were applied and to what size, not their
        // formulas.
        GeoBox box;
        for (const auto& r : data.records()) box.add(r.longitude, r.latitude);
        const auto fit = fitAlignment(box, surface);
        std::vector<QPoint> out;
        for (const auto& r : data.records())
            out.push_back(mapPoint(r.longitude, r.latitude, fit->alignment, fit->cosLat, surface.height()));
        // The turn works on finished pixels, so it has to come after the mapping.
        if (rotation != 0.0) rotatePoints(out, rotation);
        return out;
    }

    // It lasts for the whole test; a test that expects a dialog creates its own answer just for
    // that part.
    ModalAnswer noDialog_ = ModalAnswer::none();
};

TEST_F(StageMap, aSavedAlignmentOpensWhereItWasSavedAndStretchesWithThePicture) {
    setStage(alignedStage());
    start();
    openMap();
    EXPECT_TRUE(map().showsPicture());
    EXPECT_EQ(icon(Icon::StageMap)->toolTip(), "Hide map for stage");
    const StageRecord& s = state_.stage.record;
    const MapAlignment saved{s.mapOffsetX, s.mapOffsetY, s.mapScaleX, s.mapScaleY};
    // One cosine, taken at the first record, serves for the whole trace.
    const double cosLat = cosLatitude(record(0).latitude);
    // Every 37th record is checked, from 0 to 592. The bound 600 counts records, while the 600
    // passed to mapPoint is the picture's height.
    for (int32_t i = 0; i < 600; i += 37)
        EXPECT_EQ(pixel(i), mapPoint(record(i).longitude, record(i).latitude, saved, cosLat, 600)) << i;
    EXPECT_TRUE(colourAt(map().picture(), pixel(300), kBlue));
    // The start circle of the driven part: red, filled white.
    EXPECT_TRUE(colourAt(map().picture(), pixel(0) + QPoint(0, -3), kRed));
    EXPECT_TRUE(colourAt(map().picture(), pixel(0), qRgb(255, 255, 255)));

    const std::vector<QPoint> before = pixels();
    map().resize(640, 450);
    QCoreApplication::processEvents();
    EXPECT_EQ(pixels(), before);  // not fitted again
    EXPECT_EQ(map().pictureView()->size(), QSize(640, 450));
    const QImage shown = map().pictureView()->grab().toImage();
    for (int32_t i : {150, 300, 450}) EXPECT_TRUE(bluish(shown.pixel(onScreen(pixel(i))))) << i;
    // Only the view is stretched; the picture drawn on keeps its size, which is why the cached
    // pixels stay valid.
    EXPECT_EQ(map().picture().size(), QSize(800, 600));
    // Closing again by the icon.
    clickIcon(Icon::StageMap);
    EXPECT_FALSE(map().isVisible());
    EXPECT_EQ(icon(Icon::StageMap)->toolTip(), "Click to se a map for current stage");
}

TEST_F(StageMap, withoutAPictureTheFittedTraceIsDrawnOnTheWindowAndTheAlignmentIsDropped) {
    setStage(alignedStage());
    start();
    // The picture goes only after start(), so the stage is loaded with it and opening the map is
    // what finds it missing.
    std::remove(mapPictureFile().c_str());
    openMap();
    EXPECT_FALSE(map().showsPicture());
    EXPECT_FALSE(map().pictureView()->isVisibleTo(&map()));
    EXPECT_EQ(stageLine(10), " 0.00000000000000E+0000");  // mapScaleX
    EXPECT_EQ(stageLine(11), " 0.00000000000000E+0000");  // mapScaleY
    EXPECT_EQ(stageLine(8), " 1.59990000000000E+0001");   // the offsets stay
    EXPECT_EQ(icon(Icon::StageMap)->toolTip(), "");
    // Without a picture the window's own size is what the trace is fitted to.
    EXPECT_EQ(pixels(), fittedAndTurned(stageData(), map().size(), 0.0));
    const QImage shown = map().grab().toImage();
    EXPECT_TRUE(colourAt(shown, pixel(300), kBlue));
    // No picture to click on: the window does not seek.
    clickAt(&map(), pixel(300));
    // A seek would have changed this caption to "&Resume".
    EXPECT_EQ(playCaption(), "&Play");
    EXPECT_EQ(index(), 0);
    // The driven part grows on the window while playing.
    play();
    for (int k = 0; k < 60; ++k) tick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(colourAt(map().grab().toImage(), pixel(index()), kRed));
}

TEST_F(StageMap, saveAlignmentRightAfterMovingTheBarsKeepsTheDrawingAndPutsTheBarsBack) {
    setStage(viewStage());
    start();
    openMap();
    // This stage brings no saved alignment, so the values come from the automatic fit and serve as
    // the base for the sums below.
    const MapAlignment fitted = map().workingAlignment();
    EXPECT_GT(fitted.scaleX, 0.0);
    alignmentTools();
    for (QScrollBar* bar : {map().xOffsetBar(), map().yOffsetBar(), map().xScaleBar(), map().yScaleBar()})
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
    stepBar(map().xScaleBar(), true);
    stepBar(map().xOffsetBar(), false);
    EXPECT_EQ(map().xScaleBar()->value(), 1020);
    EXPECT_EQ(map().xOffsetBar()->value(), 980);
    // The bars' places are the state's, which the drawing and the save go by.
    const AlignmentBars& bars = state_.mapAligning.bars;
    // bars is a reference, so the same names show the reset values after the save.
    EXPECT_EQ(std::vector<int32_t>({bars.xOffset, bars.yOffset, bars.xScale, bars.yScale}),
              std::vector<int32_t>({980, 1000, 1020, 1000}));
    const QImage drawn = map().picture();
    const std::vector<QPoint> placed = pixels();
    // This makes sure that the bars moved the trace at all; otherwise the comparisons after the
    // save would prove nothing.
    EXPECT_NE(placed, fittedAndTurned(stageData(), QSize(800, 600), 0.0));

    // Saving moves the bars' effect into the alignment and then sets them to neutral. Both must
    // happen together: a bar left at 1020 would scale the trace a second time.
    clickAt(map().saveButton());
    EXPECT_EQ(map().picture(), drawn);
    EXPECT_EQ(pixels(), placed);
    for (QScrollBar* bar : {map().xOffsetBar(), map().yOffsetBar(), map().xScaleBar(), map().yScaleBar()})
        EXPECT_EQ(bar->value(), 1000) << bar->objectName().toStdString();
    EXPECT_EQ(std::vector<int32_t>({bars.xOffset, bars.yOffset, bars.xScale, bars.yScale}),
              std::vector<int32_t>(4, AlignmentBars::kNeutral));
    const StageRecord& s = state_.stage.record;
    // The working alignment has to equal the values as they read back from text, or the trace
    // could shift by a pixel when the map is opened again.
    EXPECT_EQ(state_.mapAligning.working,
              keptAsText(MapAlignment{s.mapOffsetX, s.mapOffsetY, s.mapScaleX, s.mapScaleY}));
    // The X scale is multiplied by bar / 1000, here 1020 / 1000.
    EXPECT_DOUBLE_EQ(s.mapScaleX, fitted.scaleX * 1.02);
    // The offset bar works in reverse: 20 steps down add 0.0004, which is 0.00002 a step.
    EXPECT_NEAR(s.mapOffsetX, fitted.offsetX + 0.0004, 1e-12);
    EXPECT_EQ(stageLine(10), FormatFloat23(s.mapScaleX));
    // Opened again, the trace is where it was saved.
    clickIcon(Icon::StageMap);
    // The click before this one closed the map; opening it places the trace anew from the saved
    // values.
    openMap();
    EXPECT_EQ(pixels(), placed);
}

TEST_F(StageMap, resetAlignmentFitsTheTraceAgainAndKeepsTheRotation) {
    StageRecord stage = alignedStage();
    stage.mapRotation = 0.1;
    setStage(stage);
    start();
    openMap();
    menuItem("ResetAlignmentGPSmap")->trigger();
    EXPECT_TRUE(map().isVisible());
    // A zero scale stands for no saved alignment, so the reset leads back to the automatic fit.
    EXPECT_EQ(state_.stage.record.mapScaleX, 0.0);
    EXPECT_EQ(stageLine(10), " 0.00000000000000E+0000");
    EXPECT_EQ(stageLine(11), " 0.00000000000000E+0000");
    EXPECT_EQ(stageLine(12), " 1.00000000000000E-0001");
    // The kept rotation of 0.1 is applied on top of the new fit.
    EXPECT_EQ(pixels(), fittedAndTurned(stageData(), QSize(800, 600), 0.1));
}

TEST_F(StageMap, theRotateButtonsTurnTheTraceBySevenThousandthsEach) {
    setStage(alignedStage());
    start();
    openMap();
    alignmentTools();
    clickAt(map().rotateAnticlockwiseButton());
    clickAt(map().rotateAnticlockwiseButton());
    clickAt(map().rotateClockwiseButton());
    // Two turns of 0.007 one way and one back leave 0.007; the tolerance covers the rounding of
    // the sums.
    EXPECT_NEAR(state_.stage.record.mapRotation, 0.007, 1e-15);
    const StageRecord& s = state_.stage.record;
    const MapAlignment saved{s.mapOffsetX, s.mapOffsetY, s.mapScaleX, s.mapScaleY};
    const double cosLat = cosLatitude(record(0).latitude);
    std::vector<QPoint> expected;
    for (int32_t i = 0; i < 600; ++i)
        expected.push_back(mapPoint(record(i).longitude, record(i).latitude, saved, cosLat, 600));
    // The expected trace is turned once by the sum, starting from unturned pixels. Turning the
    // rounded pixels again at each click would let errors add up.
    rotatePoints(expected, 0.007);
    EXPECT_EQ(pixels(), expected);
    EXPECT_EQ(stageLine(12), "0");  // stored with the next save only
}

TEST_F(StageMap, theVerticalScaleBarAtZeroKeepsTheLastDrawing) {
    setStage(alignedStage());
    start();
    openMap();
    alignmentTools();
    QScrollBar* bar = map().yScaleBar();
    // From 1000 it takes 49 clicks of 20 to reach 20; the cap of 60 ends the loop if the bar stops
    // moving.
    for (int k = 0; k < 60 && bar->value() > 20; ++k) stepBar(bar, false);
    ASSERT_EQ(bar->value(), 20);
    const QImage drawn = map().picture();
    const std::vector<QPoint> placed = pixels();
    // The Y scale is divided by bar / 1000, so zero has no usable result and the drawing made at
    // 20 must stay.
    stepBar(bar, false);
    ASSERT_EQ(bar->value(), 0);
    EXPECT_EQ(map().picture(), drawn);
    EXPECT_EQ(pixels(), placed);
    // Saved there, the alignment is that of the drawing shown.
    clickAt(map().saveButton());
    // The save goes by the last bar place that could be drawn, 20 and not 0: 60000 / 20 * 1000 =
    // 3000000.
    EXPECT_DOUBLE_EQ(state_.stage.record.mapScaleY, 60000.0 / 20 * 1000);
    EXPECT_EQ(stageLine(11), FormatFloat23(60000.0 / 20 * 1000));
}

TEST_F(StageMap, aPictureThatCannotBeReadOpensNothingAndKeepsTheAlignment) {
    setStage(alignedStage());
    touch(mapPictureFile(), "BM");
    start();
    // The text is taken after start(), so the comparison covers only what the click does.
    const std::string def = stagesDef();
    ModalAnswer answer(ModalAnswer::ok());
    clickIcon(Icon::StageMap);
    EXPECT_TRUE(answer.last().text.startsWith("Cannot read picture")) << answer.last().text.toStdString();
    EXPECT_FALSE(map().isVisible());
    // A picture that is there but unreadable leaves the saved scales alone, unlike a missing one,
    // which sets them to zero.
    EXPECT_EQ(stagesDef(), def);
}

TEST_F(StageMap, aStageWithoutDxOpensTheMapWithoutATrace) {
    StageRecord stage = alignedStage();
    stage.dx = 0.0;
    setStage(stage);
    start();
    openMap();
    EXPECT_EQ(pixel(300), QPoint(0, 0));  // nothing cached
    EXPECT_EQ(countColour(map().picture(), kBlue), 0);
    // With no trace there is no nearest point, so the click must leave the stage at its first
    // record.
    clickAt(map().pictureView());
    EXPECT_EQ(index(), 0);
}

TEST_F(StageMap, theNoMapIconSaysThereIsNone) {
    setStage(viewStage());
    start();
    state_.available.stageMap = false;
    main().showAvailability(state_.available);
    ModalAnswer answer(ModalAnswer::ok());
    clickIcon(Icon::StageMap, false);
    // The message comes from the second icon, the one clicked with false, and the map stays
    // closed.
    EXPECT_EQ(answer.last().text, "No stage map available");
    EXPECT_FALSE(map().isVisible());
}

TEST_F(StageMap, aLeftClickSeeksToTheNearestTracePointTheEarliestFirst) {
    setStage(alignedStage());
    start();
    openMap();
    map().resize(800, 600);  // a screen pixel is a picture pixel
    QCoreApplication::processEvents();
    // A right click does nothing.
    QTest::mouseClick(windowOf(map().pictureView()), Qt::RightButton, Qt::NoModifier,
                      windowPoint(map().pictureView(), pixel(250)));
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(playCaption(), "&Play");
    // Several records can share a pixel, and the seek takes the earliest of them. The search ends
    // at 250 at the latest.
    int32_t first = 0;
    while (pixel(first) != pixel(250)) ++first;
    clickAt(map().pictureView(), pixel(250));
    EXPECT_EQ(index(), first);
    EXPECT_EQ(playCaption(), "&Resume");
    // The jump drew the driven part up to there.
    EXPECT_TRUE(colourAt(map().picture(), pixel(first - 20), kRed));
    // The records checked lie 20 before and 40 after the jump, clear of the border between red and
    // blue.
    EXPECT_TRUE(colourAt(map().picture(), pixel(first + 40), kBlue));
}

TEST_F(StageMap, notesCalledFarAheadTurnTheTraceYellow) {
    StageRecord stage = alignedStage();
    stage.stageFlags = "2000000000";
    setStage(stage);
    NoteRecord crowded, next, after;
    // This note's 2500 ms is over the threshold in force at first, while the 500 ms of the other
    // two is not.
    crowded.noteTrip = 100;
    crowded.advanceTimeMs = 2500;
    crowded.callGroup = 1;
    next.noteTrip = 200;
    next.advanceTimeMs = 500;
    next.callGroup = 2;
    after.noteTrip = 300;
    after.advanceTimeMs = 500;
    after.callGroup = 3;
    writeNotes({crowded, next, after});
    start();
    ASSERT_TRUE(state_.available.showNotes);
    openMap();
    const QImage& picture = map().picture();
    // The yellow starts after the note at 100, still shows beyond the one at 200 and has ended by
    // 400.
    EXPECT_TRUE(colourAt(picture, pixel(60), kBlue));
    EXPECT_TRUE(colourAt(picture, pixel(150), kYellow));
    EXPECT_TRUE(colourAt(picture, pixel(250), kYellow));
    EXPECT_TRUE(colourAt(picture, pixel(400), kBlue));

    // With a higher threshold nothing crowds.
    ASSERT_TRUE(
        ProfileFile::writeInt(kRalvioIni, "Sound", "Threshold for display interference time (ms)", 3000));
    // This closes the map, so that openMap() colours the trace anew with the threshold of 3000,
    // which 2500 does not reach.
    clickIcon(Icon::StageMap);
    openMap();
    EXPECT_EQ(countColour(map().picture(), kYellow), 0);
}

TEST_F(StageMap, playingDrawsTheDrivenPartIntoThePicture) {
    setStage(alignedStage());
    start();
    openMap();
    play();
    for (int k = 0; k < 100; ++k) tick();
    // Being past record 90 puts record 40 well inside the driven part, with record 300 still
    // ahead.
    ASSERT_GT(index(), 90);
    EXPECT_TRUE(colourAt(map().picture(), pixel(index()), kRed));
    EXPECT_TRUE(colourAt(map().picture(), pixel(40), kRed));
    EXPECT_TRUE(colourAt(map().picture(), pixel(300), kBlue));
}

}  // namespace
}  // namespace ralvio::test
