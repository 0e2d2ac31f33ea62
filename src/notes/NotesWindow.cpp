#include "notes/NotesWindow.h"

#include <QLabel>

#include "common/SettingsKeys.h"

namespace ralvio {

TFrmNotes::TFrmNotes(AppState& state) : PlacedWindow("FrmNotes"), state_(state) {
    setWindowTitle("Notes");
    lblMode_ = makeReadinessLabel(*this);
    lblSoundLib_ = new QLabel(this);
    lblSoundLib_->setObjectName("LblSoundLib");
    lblSoundLib_->hide();
    setSoundLibrary(QString::fromStdString(Settings::read(Settings::kSoundLib)));
    restorePlacement();
    lblMode_->setText("Running");
}

void TFrmNotes::setSoundLibrary(const QString& folder) {
    lblSoundLib_->setText(folder);
}

}  // namespace ralvio
