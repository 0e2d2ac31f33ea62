/*
 * Turns the requests of the playback loop and the stage loader into changes on the main window and
 * the instrument windows, and sends button clicks, stage picks and timer ticks back to the two.
 * The constructor looks up the controls and connects the signals. The instrument windows come
 * later through attachWindows, and until then a request to one of them does nothing. Readings pass
 * through as text, while the road ahead is drawn straight from the shared AppState. The selected
 * stage and the sync offset are not copied here but read from their widgets on each call.
 */
#include "shell/MainWindowPlayback.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "common/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/VideoWidget.h"
#include "playback/Camera2Window.h"
#include "playback/RoadAheadView.h"
#include "shell/AppWindows.h"
#include "shell/ImageControl.h"
#include "views/Trip1Window.h"

namespace ralvio {

namespace {

// For stage descriptions, whose bytes are Windows-1252. The other strings here go through
// QString::fromStdString, which reads UTF-8 and would garble an accented letter stored as a single
// byte.
QString text(const std::string& s) {
    return TextCodec::fromWindows1252(s);
}

// Labels size themselves to their text.
void setLabel(QLabel* label, const std::string& s) {
    // An unchanged text returns before adjustSize, so a reading that is set again and again costs
    // no new layout until it differs.
    const QString t = QString::fromStdString(s);
    if (label->text() == t) return;
    label->setText(t);
    label->adjustSize();
}

}  // namespace

// The controller and the loader receive *this while controls_ and windows_, declared after them,
// are not yet initialised. Their constructors may therefore keep the reference but must not call
// back through it. Moving these members in the header changes that order.
MainWindowPlayback::MainWindowPlayback(AppState& state, TForm1& form, MediaPlayer& mediaPlayer1,
                                       MediaPlayer* camera2, PlaybackController::Clock clock)
    : state_(state),
      form_(form),
      mediaPlayer1_(mediaPlayer1),
      controller_(state, mediaPlayer1, camera2, *this, std::move(clock)),
      loader_(state, controller_, *this) {
    findControls();
    // Drawn on the main window's own surface, under its controls.
    roadAhead_ = new RoadAheadView(form_.centralWidget());
    // Needs roadAhead_, so it comes after the view is created.
    placeRoadAhead();
    connectControls();
    form_.setMainPlayer(&mediaPlayer1_);
}

// Deletes no widget: the controls, the windows and the road-ahead view are held only as plain or
// guarded pointers.
MainWindowPlayback::~MainWindowPlayback() = default;

void MainWindowPlayback::findControls() {
    // The enum value is both the array index and, through controlName, the object name searched
    // for. kControlCount is taken from ImgSpeedProfile, so that has to stay the last Control; one
    // added after it would index past the array.
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        controls_[static_cast<std::size_t>(i)] = form_.findChild<QWidget*>(controlName(c));
        // Q_ASSERT_X does nothing in a release build. A control that was not found then stays
        // null, which setShown and isShown allow for.
        Q_ASSERT_X(controls_[static_cast<std::size_t>(i)], "MainWindowPlayback", controlName(c));
    }
}

void MainWindowPlayback::attachWindows(AppWindows& w) {
    const std::pair<Window, QWidget*> all[] = {{Window::FrmStageMap, w.stageMap.get()},
                                               {Window::FrmAltPlot, w.altPlot.get()},
                                               {Window::FrmSpeedProfile, w.speedProfile.get()},
                                               {Window::FrmGPS, w.gps.get()},
                                               {Window::FrmNotes, w.notes.get()},
                                               {Window::FrmRoadBook, w.roadBook.get()},
                                               {Window::FrmTrip1, w.trip1.get()},
                                               {Window::FrmCamera2, w.camera2.get()},
                                               {Window::FrmTorvaLogga, w.torvaLogga.get()}};
    // Each slot is a QPointer, so a window destroyed later reads as null and the calls for it
    // become no-ops instead of touching freed memory.
    for (const auto& [which, widget] : all) windows_[static_cast<std::size_t>(which)] = widget;
    // Under every control, the video area too (the intro picture may have lowered it).
    roadAhead_->lower();
    trip1_ = w.trip1.get();
    camera2Window_ = w.camera2.get();
    // The callback holds this object, so it must still exist whenever the trip window asks for its
    // reading.
    if (trip1_) trip1_->setShowTrip([this] { controller_.showTrip(); });
}

// The hooks capture this object and call into its loader and controller, so they must not be run
// after it is gone. firstStartCheck alone captures nothing and works on the settings only.
ShellHooks MainWindowPlayback::hooks() {
    ShellHooks h;
    h.loadSelectedStage = [this] { return loader_.loadSelectedStageAtStartUp(); };
    h.startStageVideo = [this] { controller_.startStageVideo(); };
    h.loadStageDescription = [this] { loader_.loadStageDescription(); };
    // The codec prompt itself comes with the second camera's tools; the start is
    // counted here so the first-start placements stop being rewritten.
    h.firstStartCheck = [] {
        // Writes only while the flag is still true, so later starts leave the setting untouched.
        if (Settings::read(Settings::kFirstStart)) Settings::write(Settings::kFirstStart, false);
    };
    h.setVideoVolume = [this](int volume) { PlaybackController::setVideoVolume(mediaPlayer1_, volume); };
    return h;
}

// Called once, from the constructor; a second call would run every handler twice per click. The
// form is the context object, so the connections end with the form, not with this object. The
// lambdas keep plain pointers to controller_ and loader_, which must outlive the last signal.
void MainWindowPlayback::connectControls() {
    const MainControls& u = form_.ui();
    PlaybackController* c = &controller_;
    QObject::connect(u.btnPlay, &QPushButton::clicked, &form_, [c] { c->playClicked(); });
    QObject::connect(u.btnMinus100, &QPushButton::clicked, &form_, [c] { c->minus100Clicked(); });
    QObject::connect(u.btnMinus10, &QPushButton::clicked, &form_, [c] { c->minus10Clicked(); });
    QObject::connect(u.btnPlus10, &QPushButton::clicked, &form_, [c] { c->plus10Clicked(); });
    QObject::connect(u.btnPlus100, &QPushButton::clicked, &form_, [c] { c->plus100Clicked(); });
    QObject::connect(u.btnGoToStart, &QPushButton::clicked, &form_, [c] { c->goToStartClicked(); });
    QObject::connect(u.btnGoToPos, &QPushButton::clicked, &form_, [c] { c->goToPosClicked(); });
    QObject::connect(u.imgWRCpaceOut, &ImageControl::clicked, &form_, [c] { c->wrcPaceOutClicked(); });
    QObject::connect(u.imgWRCpaceIn, &ImageControl::clicked, &form_, [c] { c->wrcPaceInClicked(); });
    QObject::connect(u.timerUpdateRate, &QTimer::timeout, &form_, [c] { c->timerTick(); });
    QObject::connect(u.timerStartFF, &QTimer::timeout, &form_, [c] { c->flagTimerFired(); });
    // Only a pick of the user: filling and selecting by the program is no change.
    StageLoader* loader = &loader_;
    QObject::connect(u.comboBox1, &QComboBox::activated, &form_,
                     [loader](int) { loader->comboBox1Change(); });
    // Typing into the list's field is a change too; the text names no stage. Run
    // once the key is handled: the handler refills the list and clears the field.
    if (QLineEdit* field = u.comboBox1->lineEdit())
        QObject::connect(
            field, &QLineEdit::textEdited, &form_, [loader] { loader->comboBox1Change(); },
            Qt::QueuedConnection);
}

QTimer* MainWindowPlayback::timer(Timer t) const {
    const MainControls& u = form_.ui();
    switch (t) {
        case Timer::TimerUpdateRate:
            return u.timerUpdateRate;
        case Timer::TimerStartFF:
            return u.timerStartFF;
        case Timer::TimerPlaceTorvaLogga:
            return u.timerPlaceTorvaLogga;
    }
    // Reached only by a value that no case names. setTimerEnabled uses the result without a null
    // check, so a new Timer needs its own case above.
    return nullptr;
}

// --- Main window ------------------------------------------------------------------

void MainWindowPlayback::setPlayCaption(PlayState state) {
    form_.ui().btnPlay->setText(playButtonCaption(state));
}

void MainWindowPlayback::setShown(Control c, bool shown) {
    QWidget* w = control(c);
    if (!w) return;
    // Only the widget's own flag changes; under a hidden parent it appears once the parent is
    // shown.
    w->setVisible(shown);
    // The flags cover the video area.
    if (shown && (c == Control::ImgStart || c == Control::ImgFF)) w->raise();
}

// Shown as a control's own flag: a control counts as shown even while its window is hidden.
bool MainWindowPlayback::isShown(Control c) const {
    const QWidget* w = control(c);
    return w && w->isVisibleTo(w->parentWidget());
}

void MainWindowPlayback::setTimerEnabled(Timer t, bool enabled) {
    QTimer* q = timer(t);
    // QTimer::start on a running timer begins the interval again. Without the isActive check, a
    // caller enabling the timer more often than its interval would keep pushing the timeout back,
    // and it would never fire.
    if (!enabled)
        q->stop();
    else if (!q->isActive())
        q->start();
}

void MainWindowPlayback::setSpeedEstimate(const std::string& s) {
    setLabel(form_.ui().lblSpeedEstimate, s);
}

void MainWindowPlayback::setTotalTime(const std::string& s) {
    setLabel(form_.ui().lblTotTime, s);
}

void MainWindowPlayback::setWindowHints(const std::string& hint) {
    // One hint serves the three plot windows; those not attached are skipped.
    for (Window w : {Window::FrmStageMap, Window::FrmAltPlot, Window::FrmSpeedProfile})
        if (QWidget* win = window(w)) win->setToolTip(QString::fromStdString(hint));
}

int MainWindowPlayback::selectedStageIndex() const {
    const QComboBox* box = form_.ui().comboBox1;
    // Typing leaves currentIndex where it was, so the index alone would still name the old stage.
    // With item 2 selected and one letter added to its text, the index stays 2 but the texts
    // differ, and the result is -1. Nothing selected gives -1 as well.
    const int i = box->currentIndex();
    // A text typed into the stage list names no stage.
    if (i >= 0 && box->isEditable() && box->currentText() != box->itemText(i)) return -1;
    return i;
}

int MainWindowPlayback::syncOffsetMs() const {
    return form_.ui().scrollBarSync->value();
}

Size MainWindowPlayback::mainClientSize() const {
    const QSize s = form_.clientSize();
    return {s.width(), s.height()};
}

void MainWindowPlayback::placeVideoArea(const Rect& a) {
    form_.ui().animate1->setGeometry(a.left, a.top, a.width, a.height);
}

void MainWindowPlayback::focusMainWindow() {
    form_.activateWindow();
}

void MainWindowPlayback::refreshCaptionsAndStageList() {
    form_.refreshCaptionsAndStageList();
}

void MainWindowPlayback::showMessage(const std::string& s) {
    Dialogs::showMessage(QString::fromStdString(s));
}

std::string MainWindowPlayback::inputBox(const std::string& caption, const std::string& prompt,
                                         const std::string& defaultText) {
    // The text travels as UTF-8 both ways.
    return Dialogs::inputBox(QString::fromStdString(caption), QString::fromStdString(prompt),
                             QString::fromStdString(defaultText))
        .toStdString();
}

// --- Windows ---------------------------------------------------------------------------

bool MainWindowPlayback::isWindowShown(Window w) const {
    // Unlike isShown, this asks for real visibility, and a window that is not attached counts as
    // not shown.
    const QWidget* win = window(w);
    return win && win->isVisible();
}

void MainWindowPlayback::showWindow(Window w) {
    if (QWidget* win = window(w)) {
        win->show();
        // show() does nothing for a window already visible, so raise() is what brings one forward
        // from behind the others.
        win->raise();
    }
}

void MainWindowPlayback::hideWindow(Window w) {
    if (QWidget* win = window(w)) win->hide();
}

void MainWindowPlayback::placeAndShowLogo() {
    QWidget* logo = window(Window::FrmTorvaLogga);
    if (!logo) return;
    // Placed before it is shown, so the logo does not appear at its old position first.
    form_.placeLogoWindow();
    logo->show();
}

void MainWindowPlayback::setTripReading(const std::string& s) {
    if (trip1_) trip1_->lblTrip()->setText(QString::fromStdString(s));
}

void MainWindowPlayback::setCamera2Caption(const std::string& s) {
    if (camera2Window_) camera2Window_->setWindowTitle(QString::fromStdString(s));
}

Size MainWindowPlayback::camera2ClientSize() const {
    // Without a second camera window the caller gets a default Size, so it should not count on a
    // usable area.
    if (!camera2Window_) return {};
    return {camera2Window_->width(), camera2Window_->height()};
}

void MainWindowPlayback::placeCamera2VideoArea(const Rect& a) {
    if (camera2Window_) camera2Window_->animate1()->setGeometry(a.left, a.top, a.width, a.height);
}

void MainWindowPlayback::setCamera2VideoShown(bool shown) {
    if (camera2Window_) camera2Window_->animate1()->setVisible(shown);
}

// --- Road ahead ---------------------------------------------------------------------------

// Origin from the window's layout, upper limit at the bottom of the "Total time" value.
void MainWindowPlayback::placeRoadAhead() {
    const PlaybackState& s = state_.playback;
    // Setters run only for values that changed, so calling this before each drawing is cheap.
    if (roadAhead_->curveOriginX() != s.curveOriginX || roadAhead_->curveOriginY() != s.curveOriginY)
        roadAhead_->setOrigin(s.curveOriginX, s.curveOriginY);
    const QLabel* total = form_.ui().lblTotTime;
    // The limit depends on the label's position and height, and setTotalTime may resize the label,
    // so it is worked out anew each time.
    const int limit = RoadAheadLimitY(total->y(), total->height(), s.curveOriginY);
    if (roadAhead_->limitY() != limit) roadAhead_->setLimitY(limit);
}

void MainWindowPlayback::drawRoadAhead() {
    // Placed first, so a layout changed since the last drawing is taken up before the curve is
    // drawn at the current data index.
    placeRoadAhead();
    roadAhead_->redraw(state_.data, state_.playback.dataIndex, state_.stage.dx);
}

// --- Stage view -------------------------------------------------------------------------------

void MainWindowPlayback::selectStage(int index) {
    // Does not emit activated, the signal connectControls listens to, so selecting from the
    // program does not start another load. An index of -1 clears the selection.
    form_.ui().comboBox1->setCurrentIndex(index);
}

void MainWindowPlayback::setDescriptionLines(const std::vector<std::string>& lines) {
    QListWidget* list = form_.ui().listBox1;
    // The old lines go first, so an empty vector leaves an empty list.
    list->clear();
    for (const std::string& line : lines) list->addItem(text(line));
}

void MainWindowPlayback::setInsertDescriptionEnabled(bool enabled) {
    // The menu item is looked up by name; if the form has none, nothing happens.
    if (QAction* item = form_.action("InsertNewDescription")) item->setEnabled(enabled);
}

void MainWindowPlayback::setSyncTimeCaption(const std::string& s) {
    setLabel(form_.ui().lblSyncTime, s);
}

void MainWindowPlayback::setSyncPosition(int ms) {
    // The scroll bar limits the value to its own range: an offset above its maximum is stored as
    // the maximum, and syncOffsetMs then returns that, not the value passed in.
    form_.ui().scrollBarSync->setValue(ms);
}

void MainWindowPlayback::focusPlayButton() {
    form_.ui().btnPlay->setFocus();
}

// A repaint of the main window erases the road ahead.
void MainWindowPlayback::repaintMainWindow() {
    // The view is cleared before the repaint, which runs at once and not through the event loop,
    // so no old curve is left over. The road ahead stays blank until the next drawRoadAhead.
    roadAhead_->clear();
    form_.repaint();
}

}  // namespace ralvio
