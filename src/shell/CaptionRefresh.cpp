// RefreshCaptionsAndStageList: the settings' and the stage's menu captions, the
// window caption and the stage list, rebuilt after every stage read and setting change.
#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

#include "catalogue/StageCaptions.h"
#include "catalogue/StageFile.h"
#include "common/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "shell/MainWindow.h"

namespace ralvio {

namespace {
QString text(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

bool TForm1::refreshCaptionsAndStageList() {
    action("UpdateInterval")
        ->setText(text(StageCaptions::updateInterval(Settings::read(Settings::kImageUpdateInterval))));
    action("DistanceToAdvAnceNotesCall")
        ->setText(text(StageCaptions::distanceToAdvanceNotesCall(Settings::read(Settings::kAdvanceDist))));
    action("ReverseSpeed")
        ->setText(text(StageCaptions::reverseSpeed(Settings::read(Settings::kReverseSpeed))));

    const StageCaptions::StageMenuCaptions stage = StageCaptions::forStage(state_.stage);
    action("HideStartFlag")->setChecked(stage.hideStartFlagChecked);
    action("HideFFflag")->setChecked(stage.hideFFflagChecked);
    if (stage.posForSOM) action("PosForSOM")->setText(text(*stage.posForSOM));
    if (stage.posForStartSS) action("PosForStartSS")->setText(text(*stage.posForStartSS));
    if (stage.posForFlyingFinish) action("PosForFlyingFinish")->setText(text(*stage.posForFlyingFinish));
    action("SetDx")->setText(text(stage.setDx));
    action("SetLowerPartOfVideoToHide")->setText(text(stage.setLowerPartOfVideoToHide));

    StageFile::Catalogue catalogue;
    const StageFile::Result read = StageFile::readCatalogue("", catalogue);
    if (!read.ok) {
        Dialogs::showMessage(text(read.message));
        return false;
    }
    setWindowTitle(TextCodec::fromWindows1252(StageCaptions::windowCaption(catalogue.eventName)));
    // Filling and selecting is not a choice of the user: the stage list's change
    // handler (connected to `activated`) does not run.
    const QSignalBlocker quiet(ui_.comboBox1);
    ui_.comboBox1->clear();
    ui_.comboBox1->addItems(TextCodec::fromWindows1252(catalogue.stageNames));
    ui_.comboBox1->setCurrentIndex(Settings::read(Settings::kItemIndex));
    return true;
}

}  // namespace ralvio
