// The main window's start-up sequence. A step that fails shows its message and
// ends the sequence; the main window still opens and what was written stays.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "catalogue/StageCaptions.h"
#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/ErrorLog.h"
#include "common/EventFiles.h"
#include "common/SettingsKeys.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/UserDialogs.h"
#include "playback/StageLoader.h"
#include "session/AppState.h"
#include "shell/CopyList.h"
#include "shell/MainWindow.h"
#include "shell/StartUpSteps.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

namespace {

// Stages.def and the other event files are opened by bare name in the working folder.
const std::string kEventFolder;

std::vector<std::string> argumentList(const QStringList& arguments) {
    std::vector<std::string> list;
    for (const QString& a : arguments) list.push_back(a.toStdString());
    return list;
}

}  // namespace

void MainWindow::startUp(const QStringList& arguments) {
    StartUpSteps::applyCommandLine(argumentList(arguments));
    ui_.programFolderLabel->setText(QString::fromStdString(Folders::programFolder()));
    state_.transport.startPending = true;
    // The log is optional: made in the program folder or, failing that, in the
    // per-user data folder; when neither can hold it the start goes on without it.
    createErrorLog();
    layoutIconBar();
    runCopyList();
    if (!openStageFile()) return;
    applyStartSettings();
    showIntroPicture();
    ui_.tickTimer->setInterval(Settings::read(Settings::kImageUpdateInterval));
    if (loader_ && !loader_->loadSelectedStageAtStartUp()) return;
    setMenuCaptionsAndTicks();
    if (loader_) loader_->updateOverViewIcon();
    ui_.openStageTimer->setInterval(1000);
    ui_.openStageTimer->start();
}

// Copies that failed are reported once; the rest of the start goes on.
void MainWindow::runCopyList() {
    const std::string folder = Folders::programFolder();
    if (!CopyList::present(folder)) return;
    ui_.syncTimeLabel->setText("Wait while copying");
    ui_.syncTimeLabel->adjustSize();
    ui_.syncTimeLabel->show();
    ui_.syncTimeLabel->repaint();
    const IoResult result = CopyList::run(folder);
    ui_.syncTimeLabel->hide();
    if (!result) dialogs_.showMessage(result.message);
}

bool MainWindow::openStageFile() {
    const std::optional<StageFile::Catalogue> catalogue = StartUpSteps::openStageFile(kEventFolder, dialogs_);
    if (!catalogue) return false;
    setWindowTitle(TextCodec::fromWindows1252(catalogue->eventName) + " by Ralvio from " +
                   StageCaptions::kMakerWebAddress);
    fillStageList(catalogue->stageNames);
    return true;
}

void MainWindow::applyStartSettings() {
    state_.notes.noteAdvanceDistance = Settings::read(Settings::kAdvanceDist);
    const Settings::Placement p =
        fittedToScreens(Settings::readPlacement(Settings::WindowSection::Main), menuHeight());
    move(p.left, p.top);
    setClientSize(p.width, p.height);
    selectRememberedStage();
}

// Intro.BMP covers the video area until a video is opened.
void MainWindow::showIntroPicture() {
    const QString intro = QString::fromStdString(EventFiles::existing(kEventFolder, EventFiles::kIntro));
    if (intro.isEmpty()) return;
    ui_.videoArea->lower();
    ui_.videoArea->hide();
    const QSize client = clientSize();
    const int left = ui_.videoArea->x();
    const int top = ui_.videoArea->y();
    ui_.introPicture->setGeometry(left, top, client.width() - left - 5, client.height() - top - 5);
    ui_.introPicture->setPixmap(QPixmap(intro));
    ui_.introPicture->setScaledContents(true);
    ui_.introPicture->raise();
    ui_.introPicture->show();
}

void MainWindow::setMenuCaptionsAndTicks() {
    menuItem(MenuItem::SetCameraDelayAtStart)
        ->setText(QString::fromStdString(
            StageCaptions::cameraDelayAtStart(Settings::read(Settings::kCameraDelayAtStart))));
    menuItem(MenuItem::ReverseSpeed)
        ->setText(
            QString::fromStdString(StageCaptions::reverseSpeed(Settings::read(Settings::kReverseSpeed))));
    menuItem(MenuItem::ShowSecondCamera)->setChecked(Settings::read(Settings::kShowSecondCamera));
    menuItem(MenuItem::AutoDeleteSearchPaths)->setChecked(Settings::read(Settings::kDeleteSearchPath));
}

}  // namespace ralvio
