/*
 * Builds the main window's controls, places them, and runs the timed steps of start-up and the
 * saving at close. The constructor sets the font, creates controls and menus and then sizes the
 * client area; a resize of that area calls layOut, which restacks the lower left buttons and fits
 * the video area. layOut also writes the anchor points of the road-ahead view into the shared
 * AppState, whose closing flag stops further layout. One timer opens the first stage and, while
 * the logo is shown, keeps it in its corner.
 */
#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "commands/IconBar.h"
#include "common/SettingsKeys.h"
#include "platform/MediaPlayer.h"
#include "playback/PlaybackController.h"
#include "playback/StageLoader.h"
#include "playback/VideoArea.h"
#include "session/AppState.h"
#include "shell/ControlOffer.h"
#include "shell/LogoWindow.h"
#include "views/PlaybackPictures.h"
#include "widgets/Fonts.h"
#include "widgets/OwnBackground.h"
#include "widgets/PictureControl.h"
#include "widgets/ReadingLabel.h"
#include "widgets/VideoWidget.h"

namespace ralvio {

namespace {

// The client area; its resize drives the main window's layout rule.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, std::function<void()> onResize)
        : QWidget(parent), onResize_(std::move(onResize)) {
        setObjectName("ClientArea");
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Calling an empty std::function throws, hence the test.
        if (onResize_) onResize_();
    }

private:
    std::function<void()> onResize_;
};

// Works on a copy of the font and returns it. A pixel size of 0 and an empty family mean "keep
// what the font has", so withStyle(f, true) changes the weight only.
QFont withStyle(QFont font, bool bold, int pixelSize = 0, const QString& family = {}) {
    font.setBold(bold);
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    if (!family.isEmpty()) font.setFamily(family);
    return font;
}

// The size is taken from the text and font of this moment. Setting another font later does not
// resize the label, which is why callers that do so with text in it call adjustSize again.
QLabel* placeLabel(QLabel* label, const char* name, int left, int top) {
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    label->hide();  // every label starts hidden
    return label;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    return placeLabel(new QLabel(text, parent), name, left, top);
}

// A label whose text changes while a stage plays, or that repaints beneath the road ahead.
QLabel* makeReading(QWidget* parent, const char* name, const QString& text, int left, int top) {
    return placeLabel(new ReadingLabel<QLabel>(text, parent), name, left, top);
}

// Unlike the labels, a button is not hidden here; callers hide those that must wait for a stage.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect place, bool bold,
                        const char* hint = nullptr) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(withStyle(button->font(), bold));
    if (hint) button->setToolTip(hint);
    return button;
}

}  // namespace

// The order matters. The font comes first because the children inherit it and labels are measured
// with it, the controls must exist before the timer is connected, and the menu bar must be filled
// before setClientSize asks for its height.
MainWindow::MainWindow(AppState& state, UserDialogs& dialogs)
    : QMainWindow(nullptr), state_(state), dialogs_(dialogs) {
    setObjectName(Settings::sectionName(Settings::WindowSection::Main));
    setWindowTitle("Ralvio video");
    // The design places were made for an 11-pixel Tahoma; a wider face would not fit them.
    QFont small = font();
    small.setFamily(Fonts::kTahoma);
    small.setPixelSize(11);
    setFont(small);
    createControls();
    createMenus();
    connect(ui_.openStageTimer, &QTimer::timeout, this, &MainWindow::openStageTimerFired);
    // Leaves 5 pixels right of and below the video area's first place: 180 + 651 + 5 = 836 and 30
    // + 485 + 5 = 520.
    setClientSize(836, 520);
    // The speed changes with the records: up to the group's frame, in its own background.
    PaintOwnBackground(ui_.speedReading, speedRoom());
}

// In the group box's own coordinates, since the reading is its child. QRect counts both corner
// points as inside: with the reading at x 16 and a group 169 wide, the right edge is 165 and the
// room is 150 pixels wide.
QRect MainWindow::speedRoom() const {
    return QRect(ui_.speedReading->pos(),
                 QPoint(ui_.speedGroup->width() - 4, ui_.speedReading->geometry().bottom()));
}

// Also saves the placement when the window is destroyed without a close event. After a normal
// close this is the second run, so the AppState must still exist here.
MainWindow::~MainWindow() {
    prepareToClose();
}

// Among siblings, a widget created later lies over an earlier one, so the order of creation is
// also the stacking order until the raise calls near the end.
void MainWindow::createControls() {
    // layOut uses the controls without null checks, so no resize may reach it before this method
    // has created them.
    auto* client = new ClientArea(this, [this] { layOut(); });
    setCentralWidget(client);

    ui_.stageList = new QComboBox(client);
    ui_.stageList->setObjectName("ComboBox1");
    ui_.stageList->setEditable(true);
    // The user can type into the list, but Enter must not add the typed text as a new entry.
    ui_.stageList->setInsertPolicy(QComboBox::NoInsert);
    ui_.stageList->setMaxVisibleItems(12);
    ui_.stageList->setGeometry(0, 0, 313, ui_.stageList->sizeHint().height());
    ui_.stageList->setToolTip("Select a stage");

    createIconBar(client);

    // MediaPlayer1 draws into it once the playback is bound.
    ui_.videoArea = new VideoWidget(client);
    ui_.videoArea->setObjectName("Animate1");
    ui_.videoArea->setGeometry(180, 30, 651, 485);

    ui_.introPicture = new QLabel(client);
    ui_.introPicture->setObjectName("ImgIntro");
    ui_.introPicture->setScaledContents(true);
    ui_.introPicture->setGeometry(180, 30, 0, 0);
    ui_.introPicture->hide();

    // Each tuple carries the address of a member, through which the loop stores the new widget.
    // Both flags get the same size here; layOut centres them over the video area.
    for (auto [ptr, name, picture] :
         {std::tuple{&ui_.startFlag, "ImgStart", StartFlagPicture()},
          std::tuple{&ui_.flyingFinishFlag, "ImgFF", FlyingFinishFlagPicture()}}) {
        auto* flag = new QLabel(client);
        flag->setObjectName(name);
        flag->setScaledContents(true);
        flag->setPixmap(QPixmap::fromImage(picture));
        flag->setGeometry(0, 0, 134, 134);
        flag->hide();
        *ptr = flag;
    }

    createLeftColumn(client);

    ui_.descriptionList = new QListWidget(client);
    ui_.descriptionList->setObjectName("ListBox1");
    ui_.descriptionList->setGeometry(183, 30, 391, 107);
    ui_.descriptionList->hide();

    ui_.programFolderLabel = makeLabel(client, "LblProgramLib", "", 0, 0);

    // The timers are only created here, not started. An interval of 20 ms means at most 50 ticks a
    // second.
    for (auto [ptr, name, ms] :
         {std::tuple{&ui_.tickTimer, "TimerUpdateRate", 20}, std::tuple{&ui_.flagTimer, "TimerStartFF", 100},
          std::tuple{&ui_.openStageTimer, "TimerPlaceTorvaLogga", 1000}}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(ms);
        *ptr = timer;
    }

    // The icons reach a little below the top of the video area: keep them over it.
    ui_.notesSoundNotPresent->raise();
    for (IconSlot& slot : ui_.icons) {
        // The available icon is raised last so that it stays on top of its pair.
        slot.unavailable->raise();
        slot.available->raise();
    }

    ui_.openDialog = new QFileDialog(this);
    ui_.openDialog->setObjectName("OpenDialog1");
    ui_.openDialog->setOption(QFileDialog::DontUseNativeDialog);
    ui_.openDialog->setFileMode(QFileDialog::ExistingFile);
    ui_.openDialog->setAcceptMode(QFileDialog::AcceptOpen);
}

// Walks the slots by number, so the values of Pictures::Icon must run from 0 in the order of the
// bar. Positions are left to layoutIconBar.
void MainWindow::createIconBar(QWidget* client) {
    for (int i = 0; i < Pictures::kIconCount; ++i) {
        const auto which = static_cast<Pictures::Icon>(i);
        const IconSlotText& text = iconSlot(which);
        // Created bottom to top: the available icon lies over the not-available one.
        if (which == Pictures::Icon::NotesSound) {
            // The notes sound slot has a third picture, which layoutIconBar puts at the same place
            // as the pair.
            ui_.notesSoundNotPresent = new PictureControl("ImgNotesSoundNotPresent", client);
            ui_.notesSoundNotPresent->setPicture(Pictures::notesSoundNotPresent());
            ControlOffer::awaitCommand(ui_.notesSoundNotPresent, kNotesSoundNotPresentHint);
        }
        const QByteArray name = QByteArray("Img") + text.name;
        auto* no = new PictureControl((name + "No").constData(), client);
        no->setPicture(Pictures::icon(which, false));
        ControlOffer::awaitCommand(no, text.noHint);
        auto* yes = new PictureControl(name.constData(), client);
        yes->setPicture(Pictures::icon(which, true));
        ControlOffer::awaitCommand(yes, text.hint);
        ui_.icons[i] = {yes, no};
    }
    // Comes after the loop because the slots must be filled before their state can be shown.
    showAvailability(state_.available);
}

// The tops given here are design places. layOut later moves the rows from the Reverse button down
// to follow the client area's height and keeps their x.
void MainWindow::createLeftColumn(QWidget* client) {
    auto& u = ui_;
    u.speedGroup = new QGroupBox("Estimated speed of a WRC", client);
    u.speedGroup->setObjectName("GBEstimatedSpeedOfaWRC");
    u.speedGroup->setGeometry(8, 27, 169, 62);
    u.speedGroup->setFont(withStyle(u.speedGroup->font(), true));
    u.speedGroup->hide();
    u.speedReading = makeReading(u.speedGroup, "LblSpeedEstimate", "0", 16, 22);
    u.speedReading->setFont(withStyle(u.speedReading->font(), true, 32, Fonts::kArial));
    u.speedReading->setToolTip("Shows estimated speed at current location for a WRC");
    u.speedReading->adjustSize();

    u.throttleCaption = makeLabel(client, "LblThrottle", "Throttle", 8, 95);
    u.throttleCaption->setFont(withStyle(u.throttleCaption->font(), true));
    u.throttleCaption->adjustSize();
    const char* lampHint = "Green= Full, Yellow=Medium, Red=Brake";
    // The three lamps lie on exactly the same spot, so only one of them can be seen at a time.
    for (auto [ptr, name, lamp] : {std::tuple{&u.greenLamp, "ImgThrottleGreen", ThrottleLamp::Green},
                                   std::tuple{&u.yellowLamp, "ImgThrottleYellow", ThrottleLamp::Yellow},
                                   std::tuple{&u.redLamp, "ImgTrottleRed", ThrottleLamp::Red}}) {
        auto* img = new PictureControl(name, client);
        img->setPicture(ThrottleLampPicture(lamp));
        img->setGeometry(20, 107, 30, 30);
        img->setToolTip(lampHint);
        img->hide();
        *ptr = img;
    }

    u.advanceCallCaption = makeLabel(client, "LblAdvanceNoteCall", "Advance call (s)", 82, 95);
    u.advanceCallCaption->setFont(withStyle(u.advanceCallCaption->font(), true));
    u.advanceCallCaption->setToolTip("Time to advance call of note");
    u.advanceCallCaption->adjustSize();
    u.advanceBar = new PictureControl("ImgAdvance", client);
    u.advanceBar->setPicture(AdvanceBarPicture());
    u.advanceBar->setScaledContents(true);
    u.advanceBar->setGeometry(71, 114, 100, 25);
    u.advanceBar->hide();

    // Covers the same strip as the throttle lamps and the advance bar, so these and the sync tools
    // cannot be shown together.
    u.syncButton = makeButton(client, "BtnSync", "Set first video position", {8, 112, 169, 25}, false);
    u.syncButton->hide();

    u.totalTimeCaption = makeReading(client, "LblTotTime1", "Total time", 8, 143);
    u.totalTimeCaption->setFont(withStyle(u.totalTimeCaption->font(), false, 16, Fonts::kArial));
    u.totalTimeCaption->adjustSize();
    u.totalTimeValue = makeReading(client, "LblTotTime", "0", 82, 143);
    u.totalTimeValue->setFont(withStyle(u.totalTimeValue->font(), true, 16, Fonts::kArial));
    u.totalTimeValue->setToolTip("Estimated time for a WRC");
    u.totalTimeValue->adjustSize();

    // This button and Linearize take the place of the total time, which also starts at y 143.
    u.setOffsetButton = makeButton(client, "BtnSetOffset", "Set offset", {8, 143, 57, 34}, false);
    u.setOffsetButton->hide();
    u.linearizeButton = makeButton(client, "BtnSetLinearize", "Linearize", {97, 143, 80, 34}, false);
    u.linearizeButton->hide();

    u.syncBar = new QScrollBar(Qt::Horizontal, client);
    u.syncBar->setObjectName("ScrollBarSync");
    u.syncBar->setGeometry(8, 183, 169, 17);
    // The bar limits its value to this range, so a larger one set from code ends up at 10000 or
    // -10000.
    u.syncBar->setRange(-10000, 10000);
    u.syncBar->setSingleStep(10);
    u.syncBar->setPageStep(100);
    u.syncBar->hide();

    u.syncTimeLabel = makeLabel(client, "LblSyncTime", "", 8, 206);
    u.syncTimeLabel->setFont(withStyle(u.syncTimeLabel->font(), true, 16));

    u.positionCaption = makeLabel(client, "LblPos1", "Position", 8, 232);
    u.positionValue = makeLabel(client, "LblPos", "0", 82, 232);
    u.stepCaption = makeLabel(client, "LblStep", "Step", 8, 252);
    u.stepField = new QLineEdit("1", client);
    u.stepField->setObjectName("EdStep");
    u.stepField->setGeometry(82, 250, 40, 21);
    u.stepField->hide();
    u.fileLengthLabel = makeLabel(client, "LblFileLength", "", 8, 276);
    u.startTimeLabel = makeLabel(client, "LblStartTime", "", 8, 296);
    u.xLabel = makeLabel(client, "lblX", "", 8, 316);
    u.yLabel = makeLabel(client, "lblY", "", 8, 336);

    u.reverseButton = makeButton(client, "BtnReverse", "Reverse", {8, 384, 170, 21}, false);
    u.reverseButton->hide();  // never shown: its place anchors the road-ahead view
    // The jump buttons, hidden until a stage with data is shown.
    for (auto [button, name, caption, place, hint] :
         {std::tuple{&u.back100Button, "BtnMinus100", "&-100", QRect(8, 411, 42, 25),
                     "Jump position 100 back"},
          std::tuple{&u.back10Button, "BtnMinus10", "-10", QRect(56, 411, 35, 25), "Jump position 10 back"},
          std::tuple{&u.ahead10Button, "BtnPlus10", "+10", QRect(98, 412, 32, 25), "Jump position 10 ahead"},
          std::tuple{&u.ahead100Button, "BtnPlus100", "&+100", QRect(136, 412, 41, 25),
                     "Jump position 100 ahead"},
          std::tuple{&u.goToPositionButton, "BtnGoToPos", "Go to &pos", QRect(8, 442, 80, 25),
                     "Jump to any position"},
          std::tuple{&u.goToStartButton, "BtnGoToStart", "Go to &start", QRect(98, 443, 80, 25),
                     "Jump to start position"}}) {
        *button = makeButton(client, name, caption, place, true, hint);
        (*button)->hide();
    }
    u.playButton =
        makeButton(client, "BtnPlay", playButtonCaption(state_.transport.playState), {8, 474, 80, 25}, true);

    for (auto [ptr, name, on] : {std::tuple{&u.wrcPaceOffSwitch, "ImgWRCpaceOut", false},
                                 std::tuple{&u.wrcPaceOnSwitch, "ImgWRCpaceIn", true}}) {
        auto* img = new PictureControl(name, client);
        img->setPicture(WrcPacePicture(on));
        img->setScaledContents(true);
        img->setGeometry(97, 474, 80, 25);
        img->hide();
        *ptr = img;
    }
}

// Chains the slots from left to right, each 2 pixels after the widget before it: the stage list is
// 313 wide at x 0, so the first icon lands at 315. Every step reads a widget that the previous
// step moved, so the slots must be taken in order.
void MainWindow::layoutIconBar() {
    QWidget* before = ui_.stageList;
    int top = 2;
    for (int i = 0; i < Pictures::kIconCount; ++i) {
        IconSlot& slot = ui_.icons[i];
        const int left = before->x() + before->width() + 2;
        if (i > 0) top = before->y();
        slot.available->move(left, top);
        slot.unavailable->move(left, top);
        if (i == static_cast<int>(Pictures::Icon::NotesSound)) ui_.notesSoundNotPresent->move(left, top);
        // Slots 9 and 10 are measured from the available icon of the slot before.
        const bool fromAvailable = i == static_cast<int>(Pictures::Icon::SpeedProfile) ||
                                   i == static_cast<int>(Pictures::Icon::AltPlot);
        // The choice only matters where the two pictures of a slot differ in width, as both have
        // the same left edge.
        before = fromAvailable ? static_cast<QWidget*>(slot.available) : slot.unavailable;
    }
}

// Uses the size hint because the menu bar's real height is not settled until the window has been
// laid out.
int MainWindow::menuHeight() const {
    return menuBar()->sizeHint().height();
}

QSize MainWindow::clientSize() const {
    return {width(), height() - menuHeight()};
}

// The inverse of clientSize: the menu height added here is what clientSize takes off again.
void MainWindow::setClientSize(int width, int height) {
    resize(width, height + menuHeight());
}

// Stacks the rows from the bottom up, each placed from the row below, so the steps cannot be
// swapped. With a client height of 520 and buttons 25 high, Play goes to 520 - 25 - 5 = 490, the
// Go to buttons to 460, the jump buttons to 430 and Reverse, 21 high, to 404.
void MainWindow::layOut() {
    if (state_.shell.closing) return;
    const QSize client = clientSize();  // also right before the window is first laid out
    const int ch = client.height();
    auto& u = ui_;
    u.playButton->move(u.playButton->x(), ch - u.playButton->height() - 5);
    for (QWidget* w : {static_cast<QWidget*>(u.wrcPaceOnSwitch), static_cast<QWidget*>(u.wrcPaceOffSwitch)})
        w->move(w->x(), ch - w->height() - 5);
    const int posTop = u.playButton->y() - u.playButton->height() - 5;
    u.goToPositionButton->move(u.goToPositionButton->x(), posTop);
    u.goToStartButton->move(u.goToStartButton->x(), posTop);
    const int jumpTop = u.goToPositionButton->y() - u.back10Button->height() - 5;
    for (QPushButton* b : {u.back10Button, u.ahead10Button, u.back100Button, u.ahead100Button})
        b->move(b->x(), jumpTop);
    u.reverseButton->move(u.reverseButton->x(), u.ahead100Button->y() - u.reverseButton->height() - 5);

    LayoutGeometry& layout = state_.layout;
    // The middle of the gap between the outer jump buttons: with -100 ending at 8 + 42 = 50 and
    // +100 starting at 136, this is 93.
    layout.curveOriginX = (u.back100Button->x() + u.back100Button->width() + u.ahead100Button->x()) / 2;
    layout.curveOriginY = u.reverseButton->y() - 6;
    layout.roadAheadTopY = u.totalTimeValue->y() + u.totalTimeValue->height();

    // The video area reaches below the client area by the share of the picture to hide.
    u.videoArea->setGeometry(videoAreaFor(client, state_.stage.record.hideLowerPercent));

    placeTextEditor();

    if (state_.transport.playState != PlayState::Play) showLogo();
    // There is no player until the playback is bound. The rectangle starts at 0, 0 because it is
    // relative to the video area.
    if (video_) video_->setDisplayRect(0, 0, u.videoArea->width(), u.videoArea->height());

    // Read after the area was placed above. The flags are children of the client area, not of the
    // video area, so its left and top are added: for 651 by 485 at 180, 30 a flag of 134 goes to
    // 258 + 180 = 438 and 175 + 30 = 205.
    const QRect area = u.videoArea->geometry();
    const QPoint flagAt((area.width() - u.startFlag->width()) / 2 + area.left(),
                        (area.height() - u.startFlag->height()) / 2 + area.top());
    u.startFlag->move(flagAt);
    u.flyingFinishFlag->move(flagAt);
}

// The logo is a window of its own, so it is placed in screen coordinates, from the frame including
// title bar and borders. A frame at 100, 100 of 850 by 580 puts the 109 by 57 logo at 836, 618.
void MainWindow::placeLogoWindow() {
    if (!logo_) return;
    const QRect frame = frameGeometry();
    const int top = frame.top() + frame.height() - logo_->height() - 5;
    const int left = frame.left() + frame.width() - logo_->logoPicture()->width() - 5;
    logo_->move(left, top);
}

// The flag is set first so that a resize from here on no longer runs layOut. The size saved is
// that of the client area, without the menu bar, which is the measure setClientSize takes.
void MainWindow::prepareToClose() {
    state_.shell.closing = true;
    setWindowTitle("Quit");
    const QSize client = clientSize();
    Settings::writePlacement(Settings::WindowSection::Main, {x(), y(), client.width(), client.height()});
}

void MainWindow::closeEvent(QCloseEvent* event) {
    prepareToClose();
    event->accept();
    // Closing the main window ends the program, whatever other window is open.
    QCoreApplication::quit();
}

// Each tick takes one of three branches. A shown logo comes first and is put back in its corner,
// so a pending start waits until the logo is hidden. Otherwise a pending start opens the stage,
// and a tick with neither runs the first-start check and ends the timer.
void MainWindow::openStageTimerFired() {
    QTimer* timer = ui_.openStageTimer;
    if (state_.shell.shown.logo) {
        placeLogoWindow();
        timer->setInterval(5000);
    } else if (state_.transport.startPending) {
        // Cleared before the calls below, so that a tick arriving while one of them runs an event
        // loop does not open the stage twice.
        state_.transport.startPending = false;
        // Brings the interval back from the 5 seconds of the logo branch, so the next tick follows
        // after a second.
        timer->setInterval(1000);
        if (playback_) playback_->startStageVideo();
        if (loader_) loader_->loadStageDescription();
        if (firstStageShown_) firstStageShown_();
    } else {
        if (firstStartCheck_) firstStartCheck_();
        timer->stop();
    }
}

}  // namespace ralvio
