#include "notes/NotesWindow.h"

#include <QLabel>
#include <QResizeEvent>

#include "common/SettingsKeys.h"
#include "notes/NoteCursorRules.h"
#include "notes/SoundLibrary.h"
#include "platform/TextCodec.h"
#include "widgets/Fonts.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

namespace {

QLabel* hiddenLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

}  // namespace

NotesWindow::NotesWindow(AppState& state) : PlacedWindow("FrmNotes"), state_(state) {
    setWindowTitle("Notes");
    resize(836, kDesignClientHeight);  // the design size, before the placement applies

    lblNotes_ = new QLabel("Notes", this);
    lblNotes_->setObjectName("LblNotes");
    QFont font(Fonts::kTahoma);
    font.setBold(true);
    font.setPixelSize(21);
    lblNotes_->setFont(font);
    lblNotes_->move(kTickerLeft, tickerFontFor(kDesignClientHeight).top);
    lblNotes_->adjustSize();

    lblMode_ = new ReadinessLabel(*this, state.ready.notes);
    lblMode_->setReady(false);
    lblSoundLib_ = hiddenLabel(this, "LblSoundLib", {});
    hiddenLabel(this, "LblNotesSoundsFile", SoundLibrary::kNotesDefinitions);
    hiddenLabel(this, "LblSystemSoundsFile", SoundLibrary::kSystemDefinitions);
    setSoundLibrary(QString::fromStdString(Settings::read(Settings::kSoundLib)));
    restorePlacement();
    reportShownIn(state.shell.shown.notes);
    lblMode_->setReady(true);
}

void NotesWindow::setSoundLibrary(const QString& folder) {
    lblSoundLib_->setText(folder);
    state_.notes.soundLibrary = folder.toStdString();
}

// The label sizes itself to its caption; this is the width it takes.
int NotesWindow::captionWidth(const QString& text) const {
    const QMargins m = lblNotes_->contentsMargins();
    const QRect bounds =
        lblNotes_->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft | Qt::TextSingleLine, text);
    return bounds.width() + m.left() + m.right() + 2 * lblNotes_->margin();
}

void NotesWindow::showCaption() {
    lblNotes_->setText(TextCodec::fromWindows1252(ticker_.caption()));
    lblNotes_->adjustSize();
}

void NotesWindow::restartCursors() {
    const NotesFile& file = state_.stage.notes;
    if (!file.isOpen()) return;
    resyncNoteCursors(file, state_.notes, state_.transport.wrcPaceOn, state_.trip.currentTrip);
    ticker_.clear();
    showCaption();
}

void NotesWindow::showDueNotes(int32_t trip) {
    if (!state_.ready.notes || state_.transport.playState == PlayState::Play) return;
    if (!ticker_.showDue(state_.stage.notes, state_.notes, state_.transport.wrcPaceOn, trip)) return;
    ticker_.fit(lblNotes_->x(), width(), [this](std::string_view caption) {
        return captionWidth(TextCodec::fromWindows1252(std::string(caption)));
    });
    showCaption();
    lblNotes_->show();
}

void NotesWindow::openTicker() {
    ticker_.clear();
    showCaption();
    showDueNotes(state_.trip.currentTrip);
}

void NotesWindow::notesOpened(int32_t currentTrip, bool /*atPlay*/) {
    restartCursors();
    if (state_.shell.shown.notes) {
        showDueNotes(currentTrip + 1);
        repaint();
    }
}

void NotesWindow::ticked(const PlaybackPosition& position) {
    if (state_.shell.shown.notes) showDueNotes(position.currentTrip);
}

void NotesWindow::cursorsRestarted(const PlaybackPosition& position) {
    restartCursors();
    if (state_.shell.shown.notes) showDueNotes(position.currentTrip + 1);
}

// The font follows the height the window had before this resize.
void NotesWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    const TickerFont f = tickerFontFor(heightBeforeResize_);
    QFont font = lblNotes_->font();
    if (f.pixelSize > 0) font.setPixelSize(f.pixelSize);
    lblNotes_->setFont(font);
    lblNotes_->move(lblNotes_->x(), f.top);
    lblNotes_->adjustSize();
    heightBeforeResize_ = event->size().height();
}

}  // namespace ralvio
