#pragma once
// The main window: stage list, icon bar, video area, playback and
// synchronisation controls, menus and timers. It lays them out, runs the
// start-up sequence and closes; it shows what the playback and the stage
// loading ask for (MainWindowView). What a control does belongs to its
// subsystem: the buttons are bound to the Transport, the menu items and icons
// to the subsystems' command classes (through WindowCommandHost).
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>

#include "commands/MenuItem.h"
#include "common/Pictures.h"
#include "playback/MainWindowView.h"

class QAction;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace ralvio {

struct AppState;

class LogoWindow;
class MediaPlayer;
class PictureControl;
class PlaybackController;
class StageLoader;
class UserDialogs;

// Icon bar slots in order; each has an available and a not-available picture.
struct IconSlot {
    PictureControl* available = nullptr;
    PictureControl* unavailable = nullptr;
};

// The controls by what they are; each carries its name of the design as its objectName.
struct MainControls {
    QComboBox* stageList = nullptr;
    std::array<IconSlot, Pictures::kIconCount> icons{};
    PictureControl* notesSoundNotPresent = nullptr;

    QWidget* videoArea = nullptr;  // MediaPlayer1 draws into it
    QLabel* introPicture = nullptr;
    QLabel* startFlag = nullptr;
    QLabel* flyingFinishFlag = nullptr;

    QPushButton* playButton = nullptr;
    QPushButton* goToPositionButton = nullptr;
    QPushButton* goToStartButton = nullptr;
    QPushButton* back100Button = nullptr;
    QPushButton* back10Button = nullptr;
    QPushButton* ahead10Button = nullptr;
    QPushButton* ahead100Button = nullptr;
    QPushButton* reverseButton = nullptr;
    PictureControl* wrcPaceOnSwitch = nullptr;
    PictureControl* wrcPaceOffSwitch = nullptr;
    QLabel* positionValue = nullptr;
    QLabel* positionCaption = nullptr;
    QLabel* stepCaption = nullptr;
    QLabel* totalTimeCaption = nullptr;
    QLabel* totalTimeValue = nullptr;
    QLabel* fileLengthLabel = nullptr;
    QLabel* startTimeLabel = nullptr;
    QLabel* xLabel = nullptr;  // lblX, never shown
    QLabel* yLabel = nullptr;  // lblY, never shown
    QGroupBox* speedGroup = nullptr;
    QLabel* speedReading = nullptr;
    QLabel* throttleCaption = nullptr;
    PictureControl* redLamp = nullptr;
    PictureControl* yellowLamp = nullptr;
    PictureControl* greenLamp = nullptr;
    QLineEdit* stepField = nullptr;

    QLabel* advanceCallCaption = nullptr;
    PictureControl* advanceBar = nullptr;

    QPushButton* syncButton = nullptr;
    QPushButton* setOffsetButton = nullptr;
    QPushButton* linearizeButton = nullptr;
    QScrollBar* syncBar = nullptr;
    QLabel* syncTimeLabel = nullptr;  // also "Wait while copying" at start-up

    QListWidget* descriptionList = nullptr;  // the stage's description, or the Read Me
    QPlainTextEdit* textEditor = nullptr;    // over the description list while a text is edited
    QLabel* programFolderLabel = nullptr;

    QTimer* tickTimer = nullptr;       // TimerUpdateRate
    QTimer* flagTimer = nullptr;       // TimerStartFF
    QTimer* openStageTimer = nullptr;  // TimerPlaceTorvaLogga: opens the stage, keeps the logo placed
    QFileDialog* openDialog = nullptr;
};

class MainWindow : public QMainWindow, public MainWindowView {
    Q_OBJECT
public:
    // Questions and messages of the start-up and the captions go through `dialogs`.
    MainWindow(AppState& state, UserDialogs& dialogs);
    ~MainWindow() override;

    // The widgets, for the command host and for tests that click them.
    const MainControls& controls() const { return ui_; }
    QAction* menuItem(MenuItem item) const { return menu_[indexOf(item)]; }

    // The play and jump buttons, the WRC-pace toggle, the stage list, the sync
    // scroll bar and the timers, bound to the playback; the video area shows `video`.
    void bindPlayback(PlaybackController& playback, StageLoader& loader, MediaPlayer& video);
    void setLogoWindow(LogoWindow* logo) { logo_ = logo; }
    // Run by the start-up timer once the first stage shows.
    void setFirstStageShown(std::function<void()> shown) { firstStageShown_ = std::move(shown); }
    // Run by the start-up timer's second tick: the one-time first-start check.
    void setFirstStartCheck(std::function<void()> check) { firstStartCheck_ = std::move(check); }

    // Start-up sequence; `arguments` are the command-line arguments after the program name.
    void startUp(const QStringList& arguments);
    // TimerPlaceTorvaLogga: opens the first stage, then keeps the logo placed.
    void openStageTimerFired();
    void layOut();
    void setClientSize(int width, int height);
    void prepareToClose();

    // MainWindowView
    // The client area's size (below the menu bar).
    QSize clientSize() const override;
    void showPlayState(PlayState state) override;
    void showPlayButton(bool shown) override;
    void showDataControls(bool shown) override;
    void showWrcPaceToggle(std::optional<bool> on) override;
    void showTotalTime(bool shown) override;
    void showThrottleLamp(std::optional<ThrottleLamp> lamp) override;
    void showSpeed(const std::string& text) override;
    void showTotalTimeValue(const std::string& text) override;
    void showAdvanceBar(std::optional<int> width) override;
    void placeVideoArea(const QRect& area) override;
    void showVideoPicture() override;
    void showFlag(std::optional<Flag> flag) override;
    void runTickTimer(bool on) override;
    void runFlagTimer(bool on) override;
    void runLogoTimer(bool on) override;
    void showLogo() override;
    void takeFocus() override;
    void showSelectedStage(int index) override;
    void showStageCaptions() override;
    void showAvailability(const StageAvailability& available) override;
    void showDescription(const std::vector<std::string>* lines) override;
    void enableInsertDescription(bool enabled) override;
    void hideSyncTools() override;
    void showSyncOffset(int ms) override;
    void showSyncTools() override;
    void showSyncTime(int ms) override;
    void focusPlayButton() override;
    void setTickInterval(int ms) override;
    void showReadMe(const std::vector<std::string>& lines) override;
    void setDescriptionListHeight(std::optional<int> height) override;
    void openTextEditor(const std::vector<std::string>& lines, const std::string& saveCaption) override;
    std::vector<std::string> textEditorLines() const override;
    void closeTextEditor() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The part of the speed's group box its reading may cover as it changes.
    QRect speedRoom() const;
    void createControls();
    void createIconBar(QWidget* client);
    void createLeftColumn(QWidget* client);
    void createMenus();
    int menuHeight() const;
    // Lays out the icon bar right of the stage list.
    void layoutIconBar();
    // The logo window at the main window's lower right corner, 5 pixels in.
    void placeLogoWindow();
    // The text editor's place: over the description list, 5 pixels from the top and bottom.
    void placeTextEditor();

    // Start-up steps; openStageFile's false (after its message) ends the start-up.
    void runCopyList();
    bool openStageFile();
    void applyStartSettings();
    void showIntroPicture();
    void setMenuCaptionsAndTicks();
    // The stage list filled with these names (Windows-1252), and the selection with it.
    void fillStageList(const std::vector<std::string>& names);
    // The selection the setting Video/ItemIndex names.
    void selectRememberedStage();
    // The stage the user's pick in the stage list names (StageSelection::kNone for a typed text).
    int pickedStage() const;

    AppState& state_;
    UserDialogs& dialogs_;
    MainControls ui_;
    std::array<QAction*, kMenuItemCount> menu_{};
    PlaybackController* playback_ = nullptr;
    StageLoader* loader_ = nullptr;
    MediaPlayer* video_ = nullptr;
    LogoWindow* logo_ = nullptr;
    std::function<void()> firstStageShown_;
    std::function<void()> firstStartCheck_;
};

}  // namespace ralvio
