// Window placements: read with their defaults when the windows are created,
// written when a window is closed and again when it is destroyed (Exit).
#include "ShellFixture.h"
#include "shell/Program.h"
#include "support/MeasuredDataBuilder.h"

namespace ralvio::test {
namespace {

using WindowPlacementTest = ShellTest;

// One row of the table of default places; the section is both the name in the settings file and
// the object name of the window.
struct Expected {
    const char* section;
    QRect place;  // frame left/top, client width/height
};

// Gives a window's place in the terms of the settings keys: the position of the frame and the size
// of the client area. The two windows with a menu bar need their own branches, since their full
// size would include the bar.
QRect placeOf(const AppWindows& w, const QString& section) {
    if (section == "Form1") return {w.main->pos(), w.main->clientSize()};
    // The overview's client area lies under its menu bar.
    if (section == "FrmOverView") {
        // The overview reports its client area in a type of its own, which is turned into a QSize
        // here.
        const OverviewSize client = w.overview->clientSize();
        return {w.overview->pos(), QSize(client.width, client.height)};
    }
    // For the other windows the widget is the client area, so size() is enough. They are found by
    // object name among all top-level widgets of the application.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == section) return {window->pos(), window->size()};
    // An unknown section gives an empty rectangle, which matches none of the expected places and
    // so fails the comparison.
    return {};
}

TEST_F(WindowPlacementTest, windowsStartAtTheirDefaultPlacesWithoutASettingsFile) {
    AppWindows& w = startWithStages({"SS1"});
    // The stage map and the second camera share the same default place. The logo window is left
    // out because it stores no placement.
    const Expected expected[] = {
        {"Form1", {0, 0, 836, 520}},          {"FrmSpeedProfile", {0, 620, 834, 80}},
        {"FrmAltPlot", {0, 715, 839, 80}},    {"FrmOverView", {87, 46, 592, 542}},
        {"FrmGPS", {845, 413, 430, 23}},      {"FrmNotes", {0, 573, 836, 28}},
        {"FrmRoadBook", {844, 0, 428, 380}},  {"FrmStageMap", {845, 468, 427, 299}},
        {"FrmCamera2", {845, 468, 427, 299}}, {"FrmTrip1", {667, 78, 174, 104}},
    };
    for (const Expected& e : expected) EXPECT_EQ(placeOf(w, e.section), e.place) << e.section;
    EXPECT_TRUE(w.tripMeter->staysOnTop());
    EXPECT_TRUE(w.tripMeter->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(WindowPlacementTest, storedPlacementsAreRestored) {
    // The counter gives each section its own numbers, so a window that reads another's section is
    // noticed. The fifth, FrmGPS, gets 50, 100, 305, 205 and the ninth, FrmCamera2, gets 90, 180,
    // 309, 209.
    int i = 0;
    for (const char* section : {"Form1", "FrmSpeedProfile", "FrmAltPlot", "FrmOverView", "FrmGPS", "FrmNotes",
                                "FrmRoadBook", "FrmStageMap", "FrmCamera2"}) {
        ++i;
        setIni(section, "Left", 10 * i);
        setIni(section, "Top", 20 * i);
        setIni(section, "Width", 300 + i);
        setIni(section, "Height", 200 + i);
    }
    setIni("FrmTrip1", "Left", 5);
    setIni("FrmTrip1", "Top", 6);
    setIni("FrmTrip1", "Width", 999);  // the trip meter keeps its picture's size
    // Staying on top is the default, so only a stored 0 shows that the key is read.
    setIni("FrmTrip1", "StayOnTop", 0);
    AppWindows& w = startWithStages({"SS1"});
    EXPECT_EQ(placeOf(w, "Form1"), QRect(10, 20, 301, 201));
    EXPECT_EQ(placeOf(w, "FrmGPS"), QRect(50, 100, 305, 205));
    EXPECT_EQ(placeOf(w, "FrmCamera2"), QRect(90, 180, 309, 209));
    EXPECT_EQ(placeOf(w, "FrmTrip1"), QRect(5, 6, 174, 104));
    EXPECT_FALSE(w.tripMeter->staysOnTop());
}

// The tests' screen is 1920 x 1200 (support/UiApplication.h).
TEST_F(WindowPlacementTest, storedPlacementsBeyondTheScreenAreLimitedToIt) {
    // The size is limited first to the screen, and the position then so that the whole window fits
    // on it.
    setIni("Form1", "Width", 30000);
    setIni("Form1", "Height", 30000);
    setIni("FrmStageMap", "Left", -5000);
    setIni("FrmStageMap", "Top", 90000);
    setIni("FrmStageMap", "Width", 15360);
    setIni("FrmStageMap", "Height", 100);
    setIni("FrmTrip1", "Left", 5000);
    AppWindows& w = startWithStages({"SS1"});
    const QRect form1 = placeOf(w, "Form1");
    EXPECT_EQ(form1.topLeft(), QPoint(0, 0));
    EXPECT_EQ(form1.width(), 1920);
    // The whole window must fit, so the menu bar takes its share of the 1200 pixels and the client
    // area ends up lower than that.
    EXPECT_EQ(w.main->height(), 1200);  // client area and menu bar
    // The left edge of -5000 becomes 0 and the width 1920. The top becomes 1200 - 100 = 1100, the
    // lowest place at which a height of 100 still fits.
    EXPECT_EQ(placeOf(w, "FrmStageMap"), QRect(0, 1100, 1920, 100));
    // The fixed width of 174 gives a left edge of 1746. No top is stored, so the default 78
    // remains.
    EXPECT_EQ(placeOf(w, "FrmTrip1").topLeft(), QPoint(1920 - 174, 78));
}

TEST_F(WindowPlacementTest, closingAWindowSavesItsPlacement) {
    AppWindows& w = startWithStages({"SS1"});
    w.gps->show();
    // Position and size differ from the defaults in all four values, so each key must have been
    // written by the close.
    w.gps->move(123, 234);
    w.gps->resize(345, 56);
    w.gps->close();
    EXPECT_EQ(iniInt("FrmGPS", "Left"), 123);
    EXPECT_EQ(iniInt("FrmGPS", "Top"), 234);
    EXPECT_EQ(iniInt("FrmGPS", "Width"), 345);
    EXPECT_EQ(iniInt("FrmGPS", "Height"), 56);

    w.main->show();
    w.main->move(40, 30);
    w.main->setClientSize(900, 600);
    // The layout gives the central widget its size through events, so they have to be handled
    // before it is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.main->centralWidget()->size(), QSize(900, 600));  // the client area the keys describe
    w.main->close();
    // Closing the main window also changes its title, besides saving the placement.
    EXPECT_EQ(w.main->windowTitle(), "Quit");
    EXPECT_EQ(iniInt("Form1", "Left"), 40);
    EXPECT_EQ(iniInt("Form1", "Top"), 30);
    EXPECT_EQ(iniInt("Form1", "Width"), 900);
    EXPECT_EQ(iniInt("Form1", "Height"), 600);
}

TEST_F(WindowPlacementTest, exitSavesEveryWindowAndTheNextStartRestoresThem) {
    {
        // The block limits the reference to the windows, which are gone once stop() has run.
        AppWindows& w = startWithStages({"SS1"});
        w.main->move(11, 12);
        w.main->setClientSize(801, 502);
        w.speedProfile->move(3, 640);
        // Only the size is changed here and only the position for several others. The second start
        // must therefore combine a changed part with a default one, as in 0, 715, 700, 61.
        w.altPlot->resize(700, 61);
        w.roadBook->move(900, 10);
        w.tripMeter->move(600, 70);
        w.tripMeter->setStaysOnTop(false);
        action(*w.main, "Exit1")->trigger();  // no close handler runs; destroying the windows saves them
        stop();
    }
    EXPECT_EQ(iniInt("Form1", "Width"), 801);
    EXPECT_EQ(iniInt("FrmSpeedProfile", "Top"), 640);
    EXPECT_EQ(iniInt("FrmAltPlot", "Height"), 61);
    EXPECT_EQ(iniInt("FrmOverView", "Left"), 87);  // untouched windows save their defaults
    EXPECT_EQ(iniInt("FrmCamera2", "Width"), 427);
    EXPECT_EQ(iniInt("FrmTrip1", "Left"), 600);
    EXPECT_EQ(iniInt("FrmTrip1", "StayOnTop"), 0);
    // The value -12345 is what iniInt gives for a key that is not in the file. The same goes for
    // the logo window below.
    EXPECT_EQ(iniInt("FrmTrip1", "Width"), -12345);  // the trip meter stores no size
    EXPECT_EQ(iniInt("FrmTorvaLogga", "Left"), -12345);

    AppWindows& again = startWithStages({"SS1"});
    EXPECT_EQ(placeOf(again, "Form1"), QRect(11, 12, 801, 502));
    EXPECT_EQ(placeOf(again, "FrmSpeedProfile"), QRect(3, 640, 834, 80));
    EXPECT_EQ(placeOf(again, "FrmAltPlot"), QRect(0, 715, 700, 61));
    EXPECT_EQ(placeOf(again, "FrmRoadBook"), QRect(900, 10, 428, 380));
    EXPECT_EQ(placeOf(again, "FrmTrip1"), QRect(600, 70, 174, 104));
    EXPECT_FALSE(again.tripMeter->staysOnTop());
}

// Without a settings file, the first start with measured data writes the first-start
// placements while the main window starts up, so the windows made after it already
// stand there; a stage without data leaves the read defaults.
TEST_F(WindowPlacementTest, firstStartWithMeasuredDataPlacesTheProfilesAtTheirFirstStartValues) {
    // The two rows differ in the values that the first start changes: with data the speed profile
    // moves from 620 to 630 and the altitude plot shrinks from 80 to 60.
    struct Case {
        bool withData;
        int speedProfileTop;
        int altPlotHeight;
    };
    for (const Case c : {Case{true, 630, 60}, Case{false, 620, 80}}) {
        SCOPED_TRACE(c.withData ? "with data" : "without data");
        // The program of the first pass saves its placements when it is destroyed. With that file
        // left in place, the second pass would no longer be a start without settings.
        QFile::remove(QString::fromStdString(root().path() + "/config/ralvio/Ralvio.ini"));
        // Data left over from the first pass would turn the case without data into one with data.
        QFile::remove("SS1.twV");
        writeEventFile("Stages.def", stagesDef("E", {"SS1"}));
        writeEventFile("SS1Map.BMP", "x");
        if (c.withData) MeasuredDataBuilder(50).writeBesideVideo("SS1.MPG");
        // A stage without data is reported once; with data no dialog comes.
        ModalAnswer answers = c.withData ? ModalAnswer::none() : ModalAnswer(ModalAnswer::ok());
        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        // The state is declared before the program that works on it, so it is destroyed after it.
        // Both are new in each pass and nothing carries over in memory.
        AppState state;
        Program program(state, {}, options);
        // The constructor has already done the placing, so the places are read at once without
        // showing a window or handling events.
        EXPECT_EQ(program.windows().speedProfile->pos(), QPoint(0, c.speedProfileTop));
        EXPECT_EQ(program.windows().speedProfile->size(), QSize(834, 80));
        EXPECT_EQ(program.windows().altPlot->pos(), QPoint(0, 715));
        EXPECT_EQ(program.windows().altPlot->size(), QSize(839, c.altPlotHeight));
        EXPECT_EQ(answers.dialogs().size(), c.withData ? 0u : 1u);
    }
}

}  // namespace
}  // namespace ralvio::test
