#pragma once
// TForm1, the main window: stage list, icon bar, video area, playback and
// synchronisation controls, menus and timers. It lays them out and runs the
// start-up sequence; what a control does belongs to its subsystem, which the
// window reaches through ShellHooks.
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>

#include "common/Pictures.h"
#include "playback/AppState.h"

class QAction;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;

namespace ralvio {

class ImageControl;
class MediaPlayer;
class TFrmCamera2;
class TFrmNotes;
class TFrmStageMap;
class TFrmTorvaLogga;

// What the shell calls in the other subsystems. Every hook may be left empty.
struct ShellHooks {
    // Start-up step 11: LoadStageRecord, UpdateNotesIcons, the sound library check,
    // UpdatePrintedNotesIcon, CheckMeasuredDataFile, UpdateStageMapIcon. False stops the
    // start-up. When empty the shell reads the selected stage itself (captions and
    // stage list are rebuilt from it).
    std::function<bool()> loadSelectedStage;
    // First TimerPlaceTorvaLogga tick: open the stage's video and data, then its description.
    std::function<void()> startStageVideo;
    std::function<void()> loadStageDescription;
    // Second tick: the one-time first-start check.
    std::function<void()> firstStartCheck;
    // "Set sound volume": SetVideoVolume on the main video player.
    std::function<void(int)> setVideoVolume;
};

// The windows created after the main window that it places, fills or hides.
struct ShellPeers {
    TFrmTorvaLogga* logo = nullptr;
    TFrmNotes* notes = nullptr;
    TFrmStageMap* stageMap = nullptr;
    TFrmCamera2* camera2 = nullptr;
};

// Icon bar slots in order; each has an available and a not-available picture.
struct IconSlot {
    ImageControl* available = nullptr;
    ImageControl* unavailable = nullptr;
};

struct MainControls {
    QComboBox* comboBox1 = nullptr;
    std::array<IconSlot, Pictures::kIconCount> icons{};
    ImageControl* imgNotesSoundNotPresent = nullptr;

    QWidget* animate1 = nullptr;  // video area
    QLabel* imgIntro = nullptr;
    QLabel* imgStart = nullptr;
    QLabel* imgFF = nullptr;

    QPushButton* btnPlay = nullptr;
    QPushButton* btnGoToPos = nullptr;
    QPushButton* btnGoToStart = nullptr;
    QPushButton* btnMinus100 = nullptr;
    QPushButton* btnMinus10 = nullptr;
    QPushButton* btnPlus10 = nullptr;
    QPushButton* btnPlus100 = nullptr;
    QPushButton* btnReverse = nullptr;
    ImageControl* imgWRCpaceIn = nullptr;
    ImageControl* imgWRCpaceOut = nullptr;
    QLabel* lblPos = nullptr;
    QLabel* lblPos1 = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblTotTime1 = nullptr;
    QLabel* lblTotTime = nullptr;
    QLabel* lblFileLength = nullptr;
    QLabel* lblStartTime = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QGroupBox* gbEstimatedSpeedOfaWRC = nullptr;
    QLabel* lblSpeedEstimate = nullptr;
    QLabel* lblThrottle = nullptr;
    ImageControl* imgTrottleRed = nullptr;
    ImageControl* imgThrottleYellow = nullptr;
    ImageControl* imgThrottleGreen = nullptr;
    QLineEdit* edStep = nullptr;

    QLabel* lblAdvanceNoteCall = nullptr;
    ImageControl* imgAdvance = nullptr;

    QPushButton* btnSync = nullptr;
    QPushButton* btnSetOffset = nullptr;
    QPushButton* btnSetLinearize = nullptr;
    QScrollBar* scrollBarSync = nullptr;
    QLabel* lblSyncTime = nullptr;

    QListWidget* listBox1 = nullptr;
    QLabel* lblProgramLib = nullptr;

    QTimer* timerUpdateRate = nullptr;
    QTimer* timerStartFF = nullptr;
    QTimer* timerPlaceTorvaLogga = nullptr;
    QFileDialog* openDialog1 = nullptr;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(AppState& state);
    ~TForm1() override;

    AppState& state() { return state_; }
    const MainControls& ui() const { return ui_; }
    // A menu item by its name ("Exit1", "SetDx", ...); nullptr when unknown.
    QAction* action(const QString& name) const;

    void setHooks(ShellHooks hooks) { hooks_ = std::move(hooks); }
    void setPeers(const ShellPeers& peers) { peers_ = peers; }
    void setMainPlayer(MediaPlayer* player) { mainPlayer_ = player; }

    // Start-up sequence; `arguments` are the command-line arguments after the program name.
    void formCreate(const QStringList& arguments);
    void formResize();
    void formClose();
    void formDestroy();

    // Captions of the settings and stage items, the window caption and the stage
    // list, from the settings file, the current StageRecord and Stages.def.
    bool refreshCaptionsAndStageList();
    // Lays out the icon bar right of the stage list.
    void layoutIconBar();
    // The logo window at the main window's lower right corner, 5 pixels in.
    void placeLogoWindow();

    // Menu and timer handlers owned by the shell.
    void exit1Click();
    void helpClick();
    void aboutClick();
    void timerPlaceTorvaLoggaTimer();
    void updateIntervalClick();
    void reverseSpeedClick();
    void distanceToAdvAnceNotesCallClick();
    void setCameraDelayAtStartClick();
    void setFolderForSoundsDefinitionsClick();
    // Runs after the item has toggled its own tick.
    void showSecondCameraClick();
    void setSoundVolumeClick();

    // Tick of "No sync of data to video at import", read by the import.
    bool noSyncOfDataToVideo() const;
    // The client area's size (below the menu bar).
    QSize clientSize() const;
    void setClientSize(int width, int height);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createIconBar(QWidget* client);
    void createLeftColumn(QWidget* client);
    void createMenus();
    void connectShellHandlers();
    int menuHeight() const;

    // Start-up steps that can fail; false (after a message) ends the start-up.
    bool applyCommandLine(const QStringList& arguments);
    bool createErrorLogStep();
    bool runCopyListStep();
    bool openStageFileStep();
    void applyStartSettings();
    void showIntroPicture();
    bool loadSelectedStage();
    void setMenuCaptionsAndTicks();
    void updateOverViewIcon();

    AppState& state_;
    MainControls ui_;
    ShellHooks hooks_;
    ShellPeers peers_;
    MediaPlayer* mainPlayer_ = nullptr;
};

}  // namespace ralvio
