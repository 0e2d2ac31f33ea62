// Every window, control, menu item and timer the program names carries its
// name exactly once in its window: the names are what tests, settings and
// users find them by, so a misspelt or doubled one is a fault.
#include <QAction>
#include <QTimer>

#include "ShellFixture.h"

namespace ralvio::test {
namespace {

// One window and the objects to be found beneath it. An empty list still demands the window
// itself, at its place in the order.
struct WindowNames {
    const char* window;
    std::vector<const char*> names;
};

// The windows stand in the order in which names() reports them, since the test compares the two by
// index. Names must match the object names letter for letter, odd spellings such as
// "ImgTrottleRed" included. A name may recur in another window, as "Animate1" and "LblMode" do,
// but not within one. The static list is built at the first call and returned by reference, so
// calling this in a loop copies nothing.
const std::vector<WindowNames>& everyName() {
    static const std::vector<WindowNames> all = {
        {"Form1",
         {// stage list, icon bar, video area
          "ComboBox1", "ImgOverView", "ImgOverViewNo", "ImgStageMap", "ImgStageMapNo", "ImgNotesSound",
          "ImgNotesSoundNo", "ImgNotesSoundNotPresent", "ImgShowNotes", "ImgShowNotesNo", "ImgGPS",
          "ImgGPSNo", "ImgRoadBook", "ImgRoadBookNo", "ImgShowPrintedNotes", "ImgShowPrintedNotesNo",
          "ImgSpeedProfile", "ImgSpeedProfileNo", "ImgAltplot", "ImgAltplotNo", "ImgGoogle", "ImgGoogleNo",
          "ImgGoToGoogle", "ImgGoToGoogleNo", "Animate1", "ImgIntro", "ImgStart", "ImgFF",
          // playback controls and readouts
          "BtnPlay", "BtnGoToPos", "BtnGoToStart", "BtnMinus100", "BtnMinus10", "BtnPlus10", "BtnPlus100",
          "BtnReverse", "ImgWRCpaceIn", "ImgWRCpaceOut", "LblPos", "LblPos1", "LblStep", "LblTotTime1",
          "LblTotTime", "LblFileLength", "LblStartTime", "lblX", "lblY", "GBEstimatedSpeedOfaWRC",
          "LblSpeedEstimate", "LblThrottle", "ImgTrottleRed", "ImgThrottleYellow", "ImgThrottleGreen",
          "EdStep", "LblAdvanceNoteCall", "ImgAdvance",
          // synchronisation, description list, program folder
          "BtnSync", "BtnSetOffset", "BtnSetLinearize", "ScrollBarSync", "LblSyncTime", "ListBox1",
          "LblProgramLib",
          // timers, file dialog, menus
          "TimerUpdateRate", "TimerStartFF", "TimerPlaceTorvaLogga", "OpenDialog1", "MainMenu1", "Exit1",
          "ReverseSpeed", "UpdateInterval", "SetFolderForSoundsDefinitions", "DistanceToAdvAnceNotesCall",
          "InstallCodecForVideo", "ShowSecondCamera", "InsertNewVideo", "InsertNewDescription",
          "ImportRaceModeNotesFromRumi", "EditNameOfEvent", "Editnameofstage", "PosForSOM", "PosForStartSS",
          "PosForFlyingFinish", "HideFFflag", "HideStartFlag", "SetDx", "SetLowerPartOfVideoToHide",
          "SyncDataToVideo", "ResetSync", "MarkSyncPoint", "FitSyncToMarks", "NoSyncOfDataToVideo",
          "SetCameraDelayAtStart", "AlignGPSplotToStageMap", "ResetAlignmentGPSmap", "SetSoundVolume",
          "CheckForMissingSounds", "ExportAltitudeProfile", "ExportStageTrace",
          "DeleteAllSearchPathsFromStageDefinitionFile",
          "AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile", "EditStageDefinitionFile", "Help",
          "About", "InsertNewVideoWithGpsLog"}},
        {"FrmSpeedProfile", {"LblMode"}},
        {"FrmOverView", {}},
        {"FrmTorvaLogga", {"ImgTorvaLogga"}},
        {"FrmAltPlot", {"LblMode"}},
        {"FrmGPS", {"LblMode"}},
        {"FrmNotes", {"LblNotes", "LblMode", "LblSoundLib", "LblNotesSoundsFile", "LblSystemSoundsFile"}},
        {"FrmRoadBook", {}},
        {"FrmStageMap",
         {"LblMode", "ImgStageMap", "ScrollBarXoffset", "ScrollBarYoffset", "ScrollBarXScale",
          "ScrollBarYScale", "BtnRotateCW", "BtnRotateCCW", "BtnSave", "LblXoffset", "LblYoffset",
          "LblXscale", "LblYscale"}},
        {"FrmTrip1",
         {"ImgView", "LblTrip", "ImgNEXT", "ImgNEXTActive", "ImgRESET", "ImgRESETActive", "ImgSETHALTgreen",
          "StayOnTop"}},
        {"FrmCamera2", {"Animate1"}},
    };
    return all;
}

using ObjectNames = ShellTest;

// Walks the table window by window and counts the carriers of each name beneath that window, then
// counts the windows themselves by name.
TEST_F(ObjectNames, everyNamedThingIsCarriedByExactlyOneObjectOfItsWindow) {
    AppWindows& w = startWithStages({"SS1"});
    const QStringList order = w.names();
    // The loop indexes order by the table's positions, so the two must be equally long before it
    // starts.
    ASSERT_EQ(order.size(), static_cast<int>(everyName().size()));
    for (std::size_t i = 0; i < everyName().size(); ++i) {
        const WindowNames& window = everyName()[i];
        EXPECT_EQ(order[static_cast<int>(i)], window.window)
            << "window " << i + 1 << " of the creation order";
        // topLevelWidgets() promises no order and includes hidden windows, so the window is
        // searched for by name. If two carry the name the last one found is used, and the count at
        // the end reports the double.
        QWidget* top = nullptr;
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->objectName() == window.window) top = candidate;
        ASSERT_NE(top, nullptr) << window.window;
        for (const char* name : window.names) {
            // The search goes through all levels below the window and takes any QObject, so
            // timers, menus and actions are found like controls. A count of 0 means a missing or
            // misspelt name, 2 a doubled one.
            const QList<QObject*> carriers = top->findChildren<QObject*>(name);
            EXPECT_EQ(carriers.size(), 1) << window.window << ": " << name;
        }
    }
    // No window name is carried twice either.
    for (const QString& name : order) {
        // Needed as a separate pass because findChildren() looks only beneath a window and never
        // at its own name. Each comparison adds 1 when true.
        int count = 0;
        for (QWidget* candidate : QApplication::topLevelWidgets()) count += candidate->objectName() == name;
        EXPECT_EQ(count, 1) << name.toStdString();
    }
}

}  // namespace
}  // namespace ralvio::test
