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
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"
#include "shell/WindowCommandHost.h"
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
    if (auto* area = dynamic_cast<VideoWidget*>(ui_.animate1))
        area->setSource(dynamic_cast<FrameSource*>(&video));

    const MainControls& u = ui_;
    Transport* t = &playback;
    connect(u.btnPlay, &QPushButton::clicked, this, [t] { t->playPauseResume(); });
    connect(u.btnMinus100, &QPushButton::clicked, this, [t] { t->jump(-100); });
    connect(u.btnMinus10, &QPushButton::clicked, this, [t] { t->jump(-10); });
    connect(u.btnPlus10, &QPushButton::clicked, this, [t] { t->jump(10); });
    connect(u.btnPlus100, &QPushButton::clicked, this, [t] { t->jump(100); });
    connect(u.btnGoToStart, &QPushButton::clicked, this, [t] { t->goToStart(); });
    connect(u.btnGoToPos, &QPushButton::clicked, this, [&playback] { playback.askForPosition(); });
    connect(u.imgWRCpaceOut, &PictureControl::clicked, this, [t] { t->setWrcPace(true); });
    connect(u.imgWRCpaceIn, &PictureControl::clicked, this, [t] { t->setWrcPace(false); });
    connect(u.tickTimer, &QTimer::timeout, this, [&playback] { playback.tickTimerFired(); });
    connect(u.flagTimer, &QTimer::timeout, this, [&playback] { playback.flagTimerFired(); });
    connect(u.scrollBarSync, &QScrollBar::valueChanged, this,
            [this](int ms) { state_.transport.syncOffsetMs = ms; });
    // Only a pick of the user: filling and selecting by the program is no change.
    connect(u.comboBox1, &QComboBox::activated, this, [this, &loader](int) {
        state_.selection.index = pickedStage();
        loader.stagePicked();
    });
    // Typing into the list's field is a pick too; the text names no stage. Run
    // once the key is handled: the handler refills the list and clears the field.
    if (QLineEdit* field = u.comboBox1->lineEdit())
        connect(
            field, &QLineEdit::textEdited, this,
            [this, &loader] {
                state_.selection.index = pickedStage();
                loader.stagePicked();
            },
            Qt::QueuedConnection);
}

// --- Playback controls ------------------------------------------------------------

void MainWindow::showPlayState(PlayState state) {
    ui_.btnPlay->setText(playButtonCaption(state));
}

void MainWindow::showPlayButton(bool shown) {
    ui_.btnPlay->setVisible(shown);
}

void MainWindow::showDataControls(bool shown) {
    const MainControls& u = ui_;
    for (QWidget* w : {static_cast<QWidget*>(u.lblTotTime1), static_cast<QWidget*>(u.lblTotTime),
                       static_cast<QWidget*>(u.btnMinus100), static_cast<QWidget*>(u.btnMinus10),
                       static_cast<QWidget*>(u.btnPlus10), static_cast<QWidget*>(u.btnPlus100),
                       static_cast<QWidget*>(u.btnGoToStart), static_cast<QWidget*>(u.btnGoToPos),
                       static_cast<QWidget*>(u.gbEstimatedSpeedOfaWRC),
                       static_cast<QWidget*>(u.lblSpeedEstimate), static_cast<QWidget*>(u.lblThrottle)})
        w->setVisible(shown);
}

void MainWindow::showWrcPaceToggle(std::optional<bool> on) {
    ui_.imgWRCpaceIn->setVisible(on.has_value() && *on);
    ui_.imgWRCpaceOut->setVisible(on.has_value() && !*on);
}

void MainWindow::showTotalTime(bool shown) {
    ui_.lblTotTime->setVisible(shown);
    ui_.lblTotTime1->setVisible(shown);
}

void MainWindow::showThrottleLamp(std::optional<ThrottleLamp> lamp) {
    ui_.imgThrottleGreen->setVisible(lamp == ThrottleLamp::Green);
    ui_.imgThrottleYellow->setVisible(lamp == ThrottleLamp::Yellow);
    ui_.imgTrottleRed->setVisible(lamp == ThrottleLamp::Red);
}

void MainWindow::showSpeed(const std::string& text) {
    QLabel* label = ui_.lblSpeedEstimate;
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
    setLabel(ui_.lblTotTime, text);
}

void MainWindow::showAdvanceBar(std::optional<int> width) {
    ui_.lblAdvanceNoteCall->setVisible(width.has_value());
    ui_.imgAdvance->setVisible(width.has_value());
    if (width) ui_.imgAdvance->resize(*width, ui_.imgAdvance->height());
}

// --- Video area ---------------------------------------------------------------------

void MainWindow::placeVideoArea(const QRect& area) {
    ui_.animate1->setGeometry(area);
}

void MainWindow::showVideoPicture() {
    ui_.animate1->show();
    ui_.imgIntro->hide();
}

void MainWindow::showFlag(std::optional<Flag> flag) {
    ui_.imgStart->setVisible(flag == Flag::Start);
    ui_.imgFF->setVisible(flag == Flag::FlyingFinish);
    // The flags cover the video area.
    if (flag == Flag::Start) ui_.imgStart->raise();
    if (flag == Flag::FlyingFinish) ui_.imgFF->raise();
    ui_.animate1->setVisible(!flag.has_value());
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
    const QComboBox* box = ui_.comboBox1;
    const int i = box->currentIndex();
    // A text typed into the stage list names no stage.
    if (i >= 0 && box->isEditable() && box->currentText() != box->itemText(i)) return StageSelection::kNone;
    return i;
}

void MainWindow::showSelectedStage(int index) {
    const QSignalBlocker quiet(ui_.comboBox1);
    ui_.comboBox1->setCurrentIndex(index);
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
    QListWidget* list = ui_.listBox1;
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
    QListWidget* list = ui_.listBox1;
    list->clear();
    list->setUniformItemSizes(true);  // one line each; laying out a long list is then quick
    list->addItems(TextCodec::fromWindows1252(lines));
    list->resize(list->width(), clientSize().height() - list->y());
    list->show();
}

void MainWindow::enableInsertDescription(bool enabled) {
    QAction* item = menuItem(MenuItem::InsertNewDescription);
    if (WindowCommandHost::offered(item)) item->setEnabled(enabled);
}

void MainWindow::hideSyncTools() {
    ui_.scrollBarSync->hide();
    ui_.btnSetOffset->hide();
    ui_.btnSetLinearize->hide();
    ui_.lblSyncTime->setText("0");
    ui_.lblSyncTime->adjustSize();
    ui_.lblSyncTime->hide();
}

void MainWindow::showSyncOffset(int ms) {
    ui_.scrollBarSync->setValue(ms);
}

void MainWindow::focusPlayButton() {
    ui_.btnPlay->setFocus();
}

}  // namespace ralvio
