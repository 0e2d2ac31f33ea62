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
#include "playback/PlaybackPictures.h"
#include "playback/StageLoader.h"
#include "playback/VideoArea.h"
#include "session/AppState.h"
#include "shell/LogoWindow.h"
#include "shell/WindowCommandHost.h"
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
        if (onResize_) onResize_();
    }

private:
    std::function<void()> onResize_;
};

QFont withStyle(QFont font, bool bold, int pixelSize = 0, const QString& family = {}) {
    font.setBold(bold);
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    if (!family.isEmpty()) font.setFamily(family);
    return font;
}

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
    setClientSize(836, 520);
    // The speed changes with the records: up to the group's frame, in its own background.
    PaintOwnBackground(ui_.lblSpeedEstimate, speedRoom());
}

QRect MainWindow::speedRoom() const {
    return QRect(ui_.lblSpeedEstimate->pos(),
                 QPoint(ui_.gbEstimatedSpeedOfaWRC->width() - 4, ui_.lblSpeedEstimate->geometry().bottom()));
}

MainWindow::~MainWindow() {
    prepareToClose();
}

void MainWindow::createControls() {
    auto* client = new ClientArea(this, [this] { layOut(); });
    setCentralWidget(client);

    ui_.comboBox1 = new QComboBox(client);
    ui_.comboBox1->setObjectName("ComboBox1");
    ui_.comboBox1->setEditable(true);
    ui_.comboBox1->setInsertPolicy(QComboBox::NoInsert);
    ui_.comboBox1->setMaxVisibleItems(12);
    ui_.comboBox1->setGeometry(0, 0, 313, ui_.comboBox1->sizeHint().height());
    ui_.comboBox1->setToolTip("Select a stage");

    createIconBar(client);

    // MediaPlayer1 draws into it once the playback is bound.
    ui_.animate1 = new VideoWidget(client);
    ui_.animate1->setObjectName("Animate1");
    ui_.animate1->setGeometry(180, 30, 651, 485);

    ui_.imgIntro = new QLabel(client);
    ui_.imgIntro->setObjectName("ImgIntro");
    ui_.imgIntro->setScaledContents(true);
    ui_.imgIntro->setGeometry(180, 30, 0, 0);
    ui_.imgIntro->hide();

    for (auto [ptr, name, picture] : {std::tuple{&ui_.imgStart, "ImgStart", StartFlagPicture()},
                                      std::tuple{&ui_.imgFF, "ImgFF", FlyingFinishFlagPicture()}}) {
        auto* flag = new QLabel(client);
        flag->setObjectName(name);
        flag->setScaledContents(true);
        flag->setPixmap(QPixmap::fromImage(picture));
        flag->setGeometry(0, 0, 134, 134);
        flag->hide();
        *ptr = flag;
    }

    createLeftColumn(client);

    ui_.listBox1 = new QListWidget(client);
    ui_.listBox1->setObjectName("ListBox1");
    ui_.listBox1->setGeometry(183, 30, 391, 107);
    ui_.listBox1->hide();

    ui_.lblProgramLib = makeLabel(client, "LblProgramLib", "", 0, 0);

    for (auto [ptr, name, ms] :
         {std::tuple{&ui_.tickTimer, "TimerUpdateRate", 20}, std::tuple{&ui_.flagTimer, "TimerStartFF", 100},
          std::tuple{&ui_.openStageTimer, "TimerPlaceTorvaLogga", 1000}}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(ms);
        *ptr = timer;
    }

    // The icons reach a little below the top of the video area: keep them over it.
    ui_.imgNotesSoundNotPresent->raise();
    for (IconSlot& slot : ui_.icons) {
        slot.unavailable->raise();
        slot.available->raise();
    }

    ui_.openDialog1 = new QFileDialog(this);
    ui_.openDialog1->setObjectName("OpenDialog1");
    ui_.openDialog1->setOption(QFileDialog::DontUseNativeDialog);
    ui_.openDialog1->setFileMode(QFileDialog::ExistingFile);
    ui_.openDialog1->setAcceptMode(QFileDialog::AcceptOpen);
}

void MainWindow::createIconBar(QWidget* client) {
    for (int i = 0; i < Pictures::kIconCount; ++i) {
        const auto which = static_cast<Pictures::Icon>(i);
        const IconSlotText& text = iconSlot(which);
        // Created bottom to top: the available icon lies over the not-available one.
        if (which == Pictures::Icon::NotesSound) {
            ui_.imgNotesSoundNotPresent = new PictureControl("ImgNotesSoundNotPresent", client);
            ui_.imgNotesSoundNotPresent->setPicture(Pictures::notesSoundNotPresent());
            WindowCommandHost::awaitCommand(ui_.imgNotesSoundNotPresent, kNotesSoundNotPresentHint);
        }
        const QByteArray name = QByteArray("Img") + text.name;
        auto* no = new PictureControl((name + "No").constData(), client);
        no->setPicture(Pictures::icon(which, false));
        WindowCommandHost::awaitCommand(no, text.noHint);
        auto* yes = new PictureControl(name.constData(), client);
        yes->setPicture(Pictures::icon(which, true));
        WindowCommandHost::awaitCommand(yes, text.hint);
        ui_.icons[i] = {yes, no};
    }
    showAvailability(state_.available);
}

void MainWindow::createLeftColumn(QWidget* client) {
    auto& u = ui_;
    u.gbEstimatedSpeedOfaWRC = new QGroupBox("Estimated speed of a WRC", client);
    u.gbEstimatedSpeedOfaWRC->setObjectName("GBEstimatedSpeedOfaWRC");
    u.gbEstimatedSpeedOfaWRC->setGeometry(8, 27, 169, 62);
    u.gbEstimatedSpeedOfaWRC->setFont(withStyle(u.gbEstimatedSpeedOfaWRC->font(), true));
    u.gbEstimatedSpeedOfaWRC->hide();
    u.lblSpeedEstimate = makeReading(u.gbEstimatedSpeedOfaWRC, "LblSpeedEstimate", "0", 16, 22);
    u.lblSpeedEstimate->setFont(withStyle(u.lblSpeedEstimate->font(), true, 32, Fonts::kArial));
    u.lblSpeedEstimate->setToolTip("Shows estimated speed at current location for a WRC");
    u.lblSpeedEstimate->adjustSize();

    u.lblThrottle = makeLabel(client, "LblThrottle", "Throttle", 8, 95);
    u.lblThrottle->setFont(withStyle(u.lblThrottle->font(), true));
    u.lblThrottle->adjustSize();
    const char* lampHint = "Green= Full, Yellow=Medium, Red=Brake";
    for (auto [ptr, name, lamp] :
         {std::tuple{&u.imgThrottleGreen, "ImgThrottleGreen", ThrottleLamp::Green},
          std::tuple{&u.imgThrottleYellow, "ImgThrottleYellow", ThrottleLamp::Yellow},
          std::tuple{&u.imgTrottleRed, "ImgTrottleRed", ThrottleLamp::Red}}) {
        auto* img = new PictureControl(name, client);
        img->setPicture(ThrottleLampPicture(lamp));
        img->setGeometry(20, 107, 30, 30);
        img->setToolTip(lampHint);
        img->hide();
        *ptr = img;
    }

    u.lblAdvanceNoteCall = makeLabel(client, "LblAdvanceNoteCall", "Advance call (s)", 82, 95);
    u.lblAdvanceNoteCall->setFont(withStyle(u.lblAdvanceNoteCall->font(), true));
    u.lblAdvanceNoteCall->setToolTip("Time to advance call of note");
    u.lblAdvanceNoteCall->adjustSize();
    u.imgAdvance = new PictureControl("ImgAdvance", client);
    u.imgAdvance->setPicture(AdvanceBarPicture());
    u.imgAdvance->setScaledContents(true);
    u.imgAdvance->setGeometry(71, 114, 100, 25);
    u.imgAdvance->hide();

    u.btnSync = makeButton(client, "BtnSync", "Set first video position", {8, 112, 169, 25}, false);
    u.btnSync->hide();

    u.lblTotTime1 = makeReading(client, "LblTotTime1", "Total time", 8, 143);
    u.lblTotTime1->setFont(withStyle(u.lblTotTime1->font(), false, 16, Fonts::kArial));
    u.lblTotTime1->adjustSize();
    u.lblTotTime = makeReading(client, "LblTotTime", "0", 82, 143);
    u.lblTotTime->setFont(withStyle(u.lblTotTime->font(), true, 16, Fonts::kArial));
    u.lblTotTime->setToolTip("Estimated time for a WRC");
    u.lblTotTime->adjustSize();

    u.btnSetOffset = makeButton(client, "BtnSetOffset", "Set offset", {8, 143, 57, 34}, false);
    u.btnSetOffset->hide();
    u.btnSetLinearize = makeButton(client, "BtnSetLinearize", "Linearize", {97, 143, 80, 34}, false);
    u.btnSetLinearize->hide();

    u.scrollBarSync = new QScrollBar(Qt::Horizontal, client);
    u.scrollBarSync->setObjectName("ScrollBarSync");
    u.scrollBarSync->setGeometry(8, 183, 169, 17);
    u.scrollBarSync->setRange(-10000, 10000);
    u.scrollBarSync->setSingleStep(10);
    u.scrollBarSync->setPageStep(100);
    u.scrollBarSync->hide();

    u.lblSyncTime = makeLabel(client, "LblSyncTime", "", 8, 206);
    u.lblSyncTime->setFont(withStyle(u.lblSyncTime->font(), true, 16));

    u.lblPos1 = makeLabel(client, "LblPos1", "Position", 8, 232);
    u.lblPos = makeLabel(client, "LblPos", "0", 82, 232);
    u.lblStep = makeLabel(client, "LblStep", "Step", 8, 252);
    u.edStep = new QLineEdit("1", client);
    u.edStep->setObjectName("EdStep");
    u.edStep->setGeometry(82, 250, 40, 21);
    u.edStep->hide();
    u.lblFileLength = makeLabel(client, "LblFileLength", "", 8, 276);
    u.lblStartTime = makeLabel(client, "LblStartTime", "", 8, 296);
    u.lblX = makeLabel(client, "lblX", "", 8, 316);
    u.lblY = makeLabel(client, "lblY", "", 8, 336);

    u.btnReverse = makeButton(client, "BtnReverse", "Reverse", {8, 384, 170, 21}, false);
    u.btnReverse->hide();  // never shown: its place anchors the road-ahead view
    u.btnMinus100 =
        makeButton(client, "BtnMinus100", "&-100", {8, 411, 42, 25}, true, "Jump position 100 back");
    u.btnMinus10 = makeButton(client, "BtnMinus10", "-10", {56, 411, 35, 25}, true, "Jump position 10 back");
    u.btnPlus10 = makeButton(client, "BtnPlus10", "+10", {98, 412, 32, 25}, true, "Jump position 10 ahead");
    u.btnPlus100 =
        makeButton(client, "BtnPlus100", "&+100", {136, 412, 41, 25}, true, "Jump position 100 ahead");
    u.btnGoToPos =
        makeButton(client, "BtnGoToPos", "Go to &pos", {8, 442, 80, 25}, true, "Jump to any position");
    u.btnGoToStart =
        makeButton(client, "BtnGoToStart", "Go to &start", {98, 443, 80, 25}, true, "Jump to start position");
    for (QPushButton* b :
         {u.btnMinus100, u.btnMinus10, u.btnPlus10, u.btnPlus100, u.btnGoToPos, u.btnGoToStart})
        b->hide();
    u.btnPlay =
        makeButton(client, "BtnPlay", playButtonCaption(state_.transport.playState), {8, 474, 80, 25}, true);

    for (auto [ptr, name, on] : {std::tuple{&u.imgWRCpaceOut, "ImgWRCpaceOut", false},
                                 std::tuple{&u.imgWRCpaceIn, "ImgWRCpaceIn", true}}) {
        auto* img = new PictureControl(name, client);
        img->setPicture(WrcPacePicture(on));
        img->setScaledContents(true);
        img->setGeometry(97, 474, 80, 25);
        img->hide();
        *ptr = img;
    }
}

void MainWindow::layoutIconBar() {
    QWidget* before = ui_.comboBox1;
    int top = 2;
    for (int i = 0; i < Pictures::kIconCount; ++i) {
        IconSlot& slot = ui_.icons[i];
        const int left = before->x() + before->width() + 2;
        if (i > 0) top = before->y();
        slot.available->move(left, top);
        slot.unavailable->move(left, top);
        if (i == static_cast<int>(Pictures::Icon::NotesSound)) ui_.imgNotesSoundNotPresent->move(left, top);
        // Slots 9 and 10 are measured from the available icon of the slot before.
        const bool fromAvailable = i == static_cast<int>(Pictures::Icon::SpeedProfile) ||
                                   i == static_cast<int>(Pictures::Icon::AltPlot);
        before = fromAvailable ? static_cast<QWidget*>(slot.available) : slot.unavailable;
    }
}

int MainWindow::menuHeight() const {
    return menuBar()->sizeHint().height();
}

QSize MainWindow::clientSize() const {
    return {width(), height() - menuHeight()};
}

void MainWindow::setClientSize(int width, int height) {
    resize(width, height + menuHeight());
}

void MainWindow::layOut() {
    if (state_.shell.closing) return;
    const QSize client = clientSize();  // also right before the window is first laid out
    const int ch = client.height();
    auto& u = ui_;
    u.btnPlay->move(u.btnPlay->x(), ch - u.btnPlay->height() - 5);
    for (QWidget* w : {static_cast<QWidget*>(u.imgWRCpaceIn), static_cast<QWidget*>(u.imgWRCpaceOut)})
        w->move(w->x(), ch - w->height() - 5);
    const int posTop = u.btnPlay->y() - u.btnPlay->height() - 5;
    u.btnGoToPos->move(u.btnGoToPos->x(), posTop);
    u.btnGoToStart->move(u.btnGoToStart->x(), posTop);
    const int jumpTop = u.btnGoToPos->y() - u.btnMinus10->height() - 5;
    for (QPushButton* b : {u.btnMinus10, u.btnPlus10, u.btnMinus100, u.btnPlus100}) b->move(b->x(), jumpTop);
    u.btnReverse->move(u.btnReverse->x(), u.btnPlus100->y() - u.btnReverse->height() - 5);

    LayoutGeometry& layout = state_.layout;
    layout.curveOriginX = (u.btnMinus100->x() + u.btnMinus100->width() + u.btnPlus100->x()) / 2;
    layout.curveOriginY = u.btnReverse->y() - 6;
    layout.roadAheadTopY = u.lblTotTime->y() + u.lblTotTime->height();

    // The video area reaches below the client area by the share of the picture to hide.
    u.animate1->setGeometry(videoAreaFor(client, state_.stage.record.hideLowerPercent));

    if (state_.transport.playState != PlayState::Play) showLogo();
    if (video_) video_->setDisplayRect(0, 0, u.animate1->width(), u.animate1->height());

    const QRect area = u.animate1->geometry();
    const QPoint flagAt((area.width() - u.imgStart->width()) / 2 + area.left(),
                        (area.height() - u.imgStart->height()) / 2 + area.top());
    u.imgStart->move(flagAt);
    u.imgFF->move(flagAt);
}

void MainWindow::placeLogoWindow() {
    if (!logo_) return;
    const QRect frame = frameGeometry();
    const int top = frame.top() + frame.height() - logo_->height() - 5;
    const int left = frame.left() + frame.width() - logo_->imgTorvaLogga()->width() - 5;
    logo_->move(left, top);
}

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

void MainWindow::openStageTimerFired() {
    QTimer* timer = ui_.openStageTimer;
    if (state_.shell.shown.logo) {
        placeLogoWindow();
        timer->setInterval(5000);
    } else if (state_.transport.startPending) {
        state_.transport.startPending = false;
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
