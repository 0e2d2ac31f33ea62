// The settings' and the stage's menu captions, the window caption and the stage
// list, rebuilt after every stage read and setting change.
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

#include "catalogue/StageCaptions.h"
#include "catalogue/StageFile.h"
#include "common/SettingsKeys.h"
#include "platform/TextCodec.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"
#include "shell/MainWindow.h"

namespace ralvio {

namespace {
QString text(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

// Filling and selecting is not a choice of the user: the stage list's pick
// handler (connected to `activated`) does not run.
void MainWindow::fillStageList(const std::vector<std::string>& names) {
    const QSignalBlocker quiet(ui_.stageList);
    ui_.stageList->clear();
    ui_.stageList->addItems(TextCodec::fromWindows1252(names));  // one call: quick for long catalogues
    state_.selection.list(static_cast<int32_t>(names.size()));
    ui_.stageList->setCurrentIndex(state_.selection.index);
}

void MainWindow::selectRememberedStage() {
    state_.selection.select(Settings::read(Settings::kItemIndex));
    showSelectedStage(state_.selection.index);
}

// Captions of the settings and stage items, the window caption and the stage
// list, from the settings file, the current stage and Stages.def.
void MainWindow::showStageCaptions() {
    menuItem(MenuItem::UpdateInterval)
        ->setText(text(StageCaptions::updateInterval(Settings::read(Settings::kImageUpdateInterval))));
    menuItem(MenuItem::AdvanceCallDistance)
        ->setText(text(StageCaptions::distanceToAdvanceNotesCall(Settings::read(Settings::kAdvanceDist))));
    menuItem(MenuItem::ReverseSpeed)
        ->setText(text(StageCaptions::reverseSpeed(Settings::read(Settings::kReverseSpeed))));

    const StageCaptions::StageMenuCaptions stage = StageCaptions::forStage(state_.stage.record);
    menuItem(MenuItem::HideStartFlag)->setChecked(stage.hideStartFlagChecked);
    menuItem(MenuItem::HideFlyingFinishFlag)->setChecked(stage.hideFFflagChecked);
    if (stage.posForSOM) menuItem(MenuItem::PosForStartOfData)->setText(text(*stage.posForSOM));
    if (stage.posForStartSS) menuItem(MenuItem::PosForStartOfStage)->setText(text(*stage.posForStartSS));
    if (stage.posForFlyingFinish)
        menuItem(MenuItem::PosForFlyingFinish)->setText(text(*stage.posForFlyingFinish));
    menuItem(MenuItem::SetDx)->setText(text(stage.setDx));
    menuItem(MenuItem::SetLowerPartOfVideoToHide)->setText(text(stage.setLowerPartOfVideoToHide));

    StageFile::Catalogue catalogue;
    const StageFile::Result read = StageFile::readCatalogue(state_.stage.eventFolder, catalogue);
    if (!read.ok) {
        dialogs_.showMessage(read.message);
        return;
    }
    setWindowTitle(TextCodec::fromWindows1252(StageCaptions::windowCaption(catalogue.eventName)));
    fillStageList(catalogue.stageNames);
    selectRememberedStage();
}

}  // namespace ralvio
