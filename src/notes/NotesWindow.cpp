#include "notes/NotesWindow.h"

#include <QLabel>

#include "common/SettingsKeys.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

NotesWindow::NotesWindow(AppState& state) : PlacedWindow("FrmNotes"), state_(state) {
    setWindowTitle("Notes");
    lblMode_ = new ReadinessLabel(*this, state.ready.notes);
    lblMode_->setReady(false);
    lblSoundLib_ = new QLabel(this);
    lblSoundLib_->setObjectName("LblSoundLib");
    lblSoundLib_->hide();
    setSoundLibrary(QString::fromStdString(Settings::read(Settings::kSoundLib)));
    restorePlacement();
    reportShownIn(state.shell.shown.notes);
    lblMode_->setReady(true);
}

void NotesWindow::setSoundLibrary(const QString& folder) {
    lblSoundLib_->setText(folder);
}

}  // namespace ralvio
