// What the playback and the stage loading show on the main window, and the
// binding of its playback controls to the Transport.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/MediaPlayer.h"
#include "platform/TextCodec.h"
#include "playback/PlaybackController.h"
#include "playback/StageLoader.h"
#include "session/AppState.h"
#include "shell/ControlOffer.h"
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"
#include "widgets/PictureControl.h"
#include "widgets/VideoWidget.h"

namespace ralvio {

namespace {

// False when the label shows the text already.
bool setText(QLabel* label, const std::string& s) {
    const QString t = QString::fromStdString(s);
    if (label->text() == t) return false;
    label->setText(t);
    return true;
}

// Labels size themselves to their text.
void setLabel(QLabel* label, const std::string& s) {
    if (setText(label, s)) label->adjustSize();
}

void runTimer(QTimer* timer, bool on) {
    if (!on)
        timer->stop();
    else if (!timer->isActive())
        timer->start();
}

}  // namespace

void MainWindow::bindPlayback(PlaybackController& playback, StageLoader& loader, MediaPlayer& video) {
    playback_ = &playback;
    loader_ = &loader;
    video_ = &video;
    if (auto* area = dynamic_cast<VideoWidget*>(ui_.videoArea))
        area->setSource(dynamic_cast<FrameSource*>(&video));

    const MainControls& u = ui_;
    Transport* t = &playback;
    connect(u.playButton, &QPushButton::clicked, this, [t] { t->playPauseResume(); });
    connect(u.back100Button, &QPushButton::clicked, this, [t] { t->jump(-100); });
    connect(u.back10Button, &QPushButton::clicked, this, [t] { t->jump(-10); });
    connect(u.ahead10Button, &QPushButton::clicked, this, [t] { t->jump(10); });
    connect(u.ahead100Button, &QPushButton::clicked, this, [t] { t->jump(100); });
    connect(u.goToStartButton, &QPushButton::clicked, this, [t] { t->goToStart(); });
    connect(u.goToPositionButton, &QPushButton::clicked, this, [&playback] { playback.askForPosition(); });
    connect(u.wrcPaceOffSwitch, &PictureControl::clicked, this, [t] { t->setWrcPace(true); });
    connect(u.wrcPaceOnSwitch, &PictureControl::clicked, this, [t] { t->setWrcPace(false); });
    connect(u.tickTimer, &QTimer::timeout, this, [&playback] { playback.tickTimerFired(); });
    connect(u.flagTimer, &QTimer::timeout, this, [&playback] { playback.flagTimerFired(); });
    connect(u.syncBar, &QScrollBar::valueChanged, this,
            [this](int ms) { state_.transport.syncOffsetMs = ms; });
    // Only a pick of the user: filling and selecting by the program is no change.
    // The pick is the state's selection, which the loading reads.
    auto picked = [this, &loader] {
        state_.selection.select(pickedStage());
        loader.stagePicked();
    };
    connect(u.stageList, &QComboBox::activated, this, [picked](int) { picked(); });
    // Typing into the list's field is a pick too; the text names no stage. Run
    // once the key is handled: the handler refills the list and clears the field.
    if (QLineEdit* field = u.stageList->lineEdit())
        connect(field, &QLineEdit::textEdited, this, picked, Qt::QueuedConnection);
}

// --- Playback controls ------------------------------------------------------------

void MainWindow::showPlayState(PlayState state) {
    ui_.playButton->setText(playButtonCaption(state));
}

void MainWindow::showPlayButton(bool shown) {
    ui_.playButton->setVisible(shown);
}

void MainWindow::showDataControls(bool shown) {
    const MainControls& u = ui_;
    for (QWidget* w : {static_cast<QWidget*>(u.totalTimeCaption), static_cast<QWidget*>(u.totalTimeValue),
                       static_cast<QWidget*>(u.back100Button), static_cast<QWidget*>(u.back10Button),
                       static_cast<QWidget*>(u.ahead10Button), static_cast<QWidget*>(u.ahead100Button),
                       static_cast<QWidget*>(u.goToStartButton), static_cast<QWidget*>(u.goToPositionButton),
                       static_cast<QWidget*>(u.speedGroup), static_cast<QWidget*>(u.speedReading),
                       static_cast<QWidget*>(u.throttleCaption)})
        w->setVisible(shown);
}

void MainWindow::showWrcPaceToggle(std::optional<bool> on) {
    ui_.wrcPaceOnSwitch->setVisible(on.has_value() && *on);
    ui_.wrcPaceOffSwitch->setVisible(on.has_value() && !*on);
}

void MainWindow::showTotalTime(bool shown) {
    ui_.totalTimeValue->setVisible(shown);
    ui_.totalTimeCaption->setVisible(shown);
}

void MainWindow::showThrottleLamp(std::optional<ThrottleLamp> lamp) {
    ui_.greenLamp->setVisible(lamp == ThrottleLamp::Green);
    ui_.yellowLamp->setVisible(lamp == ThrottleLamp::Yellow);
    ui_.redLamp->setVisible(lamp == ThrottleLamp::Red);
}

void MainWindow::showSpeed(const std::string& text) {
    QLabel* label = ui_.speedReading;
    if (!setText(label, text)) return;
    // Within its room the reading keeps the widest box it had: it paints its
    // own background there, so a shorter speed need not make the group box
    // repaint around it. Beyond the room it sizes to its text, as any label.
    QSize size = label->sizeHint();
    const QRect room = speedRoom();
    if (label->height() == size.height() && label->x() + label->width() - 1 <= room.right())
        size.setWidth(std::max(size.width(), label->width()));
    label->resize(size);
}

void MainWindow::showTotalTimeValue(const std::string& text) {
    setLabel(ui_.totalTimeValue, text);
}

void MainWindow::showAdvanceBar(std::optional<int> width) {
    ui_.advanceCallCaption->setVisible(width.has_value());
    ui_.advanceBar->setVisible(width.has_value());
    if (width) ui_.advanceBar->resize(*width, ui_.advanceBar->height());
}

// --- Video area ---------------------------------------------------------------------

void MainWindow::placeVideoArea(const QRect& area) {
    ui_.videoArea->setGeometry(area);
}

void MainWindow::showVideoPicture() {
    ui_.videoArea->show();
    ui_.introPicture->hide();
}

void MainWindow::showFlag(std::optional<Flag> flag) {
    ui_.startFlag->setVisible(flag == Flag::Start);
    ui_.flyingFinishFlag->setVisible(flag == Flag::FlyingFinish);
    // The flags cover the video area.
    if (flag == Flag::Start) ui_.startFlag->raise();
    if (flag == Flag::FlyingFinish) ui_.flyingFinishFlag->raise();
    ui_.videoArea->setVisible(!flag.has_value());
}

// --- Timers and the rest -------------------------------------------------------------

void MainWindow::runTickTimer(bool on) {
    runTimer(ui_.tickTimer, on);
}

void MainWindow::runFlagTimer(bool on) {
    runTimer(ui_.flagTimer, on);
}

void MainWindow::setTickInterval(int ms) {
    ui_.tickTimer->setInterval(ms);
}

void MainWindow::runLogoTimer(bool on) {
    runTimer(ui_.openStageTimer, on);
}

void MainWindow::showLogo() {
    if (!logo_) return;
    placeLogoWindow();
    logo_->show();
}

void MainWindow::takeFocus() {
    activateWindow();
}

// --- Stage list and loading ------------------------------------------------------------

int MainWindow::pickedStage() const {
    const QComboBox* box = ui_.stageList;
    const int i = box->currentIndex();
    // A text typed into the stage list names no stage.
    if (i >= 0 && box->isEditable() && box->currentText() != box->itemText(i)) return StageSelection::kNone;
    return i;
}

void MainWindow::showSelectedStage(int index) {
    const QSignalBlocker quiet(ui_.stageList);
    ui_.stageList->setCurrentIndex(index);
}

void MainWindow::showAvailability(const StageAvailability& a) {
    using I = Pictures::Icon;
    const std::pair<I, bool> shown[] = {
        {I::OverView, a.overView},
        {I::StageMap, a.stageMap},
        {I::NotesSound, a.noteSound == NoteSound::Off},
        {I::ShowNotes, a.showNotes},
        {I::GPS, a.gps},
        {I::RoadBook, a.roadBook},
        {I::PrintedNotes, a.printedNotes},
        {I::SpeedProfile, a.speedProfile},
        {I::AltPlot, a.altPlot},
        {I::Google, a.google},
        {I::GoToGoogle, a.goToGoogle},
    };
    for (auto [slot, available] : shown) ui_.icons[static_cast<int>(slot)].available->setVisible(available);
    // The notes-sound slot: "on" is its second picture; neither leaves "not present" to be seen.
    ui_.icons[static_cast<int>(I::NotesSound)].unavailable->setVisible(a.noteSound == NoteSound::On);
}

void MainWindow::showDescription(const std::vector<std::string>* lines) {
    QListWidget* list = ui_.descriptionList;
    if (!lines) {
        list->hide();
        return;
    }
    list->clear();
    for (const std::string& line : *lines) list->addItem(TextCodec::fromWindows1252(line));
    list->show();
}

// The Read Me, one line an item, reaching down to the bottom of the client area.
void MainWindow::showReadMe(const std::vector<std::string>& lines) {
    QListWidget* list = ui_.descriptionList;
    list->clear();
    list->setUniformItemSizes(true);  // one line each; laying out a long list is then quick
    list->addItems(TextCodec::fromWindows1252(lines));
    list->resize(list->width(), clientSize().height() - list->y());
    list->show();
}

void MainWindow::enableInsertDescription(bool enabled) {
    QAction* item = menuItem(MenuItem::InsertNewDescription);
    if (ControlOffer::offered(item)) item->setEnabled(enabled);
}

void MainWindow::hideSyncTools() {
    ui_.syncBar->hide();
    ui_.setOffsetButton->hide();
    ui_.linearizeButton->hide();
    ui_.syncTimeLabel->setText("0");
    ui_.syncTimeLabel->adjustSize();
    ui_.syncTimeLabel->hide();
}

void MainWindow::showSyncOffset(int ms) {
    ui_.syncBar->setValue(ms);
}

void MainWindow::showSyncTools() {
    for (QWidget* w :
         {static_cast<QWidget*>(ui_.syncBar), static_cast<QWidget*>(ui_.setOffsetButton),
          static_cast<QWidget*>(ui_.linearizeButton), static_cast<QWidget*>(ui_.syncTimeLabel)}) {
        w->show();
        w->raise();
    }
}

void MainWindow::showSyncTime(int ms) {
    setLabel(ui_.syncTimeLabel, std::to_string(ms));
}

void MainWindow::focusPlayButton() {
    ui_.playButton->setFocus();
}

}  // namespace ralvio
