/*
 * Builds the notes window and gives its follower the label measurements and caption display it
 * needs. Playback events go to the follower, which decides on the text and calls back through
 * TickerView. The sound library folder is kept both in a hidden label and in AppState, and
 * resizing rescales the ticker's font.
 */
#include "notes/NotesWindow.h"

#include <QLabel>
#include <QResizeEvent>

#include "common/SettingsKeys.h"
#include "notes/SoundLibrary.h"
#include "platform/TextCodec.h"
#include "session/AppState.h"
#include "widgets/Fonts.h"
#include "widgets/ReadinessLabel.h"
#include "widgets/ReadingLabel.h"

namespace ralvio {

namespace {

QLabel* hiddenLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

}  // namespace

// The follower only stores the reference to this window here; its calls back need notesLine_,
// which is still null until the body creates it.
NotesWindow::NotesWindow(AppState& state)
    : PlacedWindow(Settings::WindowSection::Notes), state_(state), follower_(state, *this) {
    setWindowTitle("Notes");
    resize(kDesignWidth, kDesignClientHeight);  // the design size, before the placement applies

    notesLine_ = new ReadingLabel<QLabel>("Notes", this);  // a new caption at every note
    notesLine_->setObjectName("LblNotes");
    QFont font(Fonts::kTahoma);
    font.setBold(true);
    font.setPixelSize(21);
    notesLine_->setFont(font);
    notesLine_->move(kTickerLeft, tickerFontFor(kDesignClientHeight).top);
    notesLine_->adjustSize();

    // The flag handed over is the one showDueNotes tests first, so setReady(true) comes last, once
    // the labels, library folder and placement are in place.
    readinessLabel_ = new ReadinessLabel(*this, state.ready.notes);
    readinessLabel_->setReady(false);
    soundLibraryLabel_ = hiddenLabel(this, "LblSoundLib", {});
    hiddenLabel(this, "LblNotesSoundsFile", SoundLibrary::kNotesDefinitions);
    hiddenLabel(this, "LblSystemSoundsFile", SoundLibrary::kSystemDefinitions);
    setSoundLibrary(QString::fromStdString(Settings::read(Settings::kSoundLib)));
    restorePlacement();
    reportShownIn(state.shell.shown.notes);
    readinessLabel_->setReady(true);
}

void NotesWindow::setSoundLibrary(const QString& folder) {
    soundLibraryLabel_->setText(folder);
    // SoundLibrary::folder() returns this string, so label and state must change together.
    state_.notes.soundLibrary = folder.toStdString();
}

int NotesWindow::tickerLeft() const {
    return notesLine_->x();
}

// The label sizes itself to its caption; this is the width it takes then.
int NotesWindow::captionWidth(std::string_view caption) const {
    const QString text = TextCodec::fromWindows1252(std::string(caption));
    const QMargins m = notesLine_->contentsMargins();
    // The rectangle is far wider than the window, so a caption that has outgrown the line is still
    // measured in full.
    const QRect bounds = notesLine_->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 10),
                                                                Qt::AlignLeft | Qt::TextSingleLine, text);
    // NotesTicker::fit compares this with the room left: at the design width, 836 - 10 - 8 = 818
    // pixels.
    return bounds.width() + m.left() + m.right() + 2 * notesLine_->margin();
}

void NotesWindow::showCaption(const std::string& caption) {
    notesLine_->setText(TextCodec::fromWindows1252(caption));
    notesLine_->adjustSize();
    notesLine_->show();
}

// The font follows the height the window had before this resize.
void NotesWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    const TickerFont f = tickerFontFor(heightBeforeResize_);
    QFont font = notesLine_->font();
    // Qt accepts only pixel sizes above 0; a height of 0 would give 0, so the old size stays.
    if (f.pixelSize > 0) font.setPixelSize(f.pixelSize);
    notesLine_->setFont(font);
    notesLine_->move(notesLine_->x(), f.top);
    notesLine_->adjustSize();
    // Stored last, for the next resize: going from 28 to 50 and then to 60 high, the second step
    // uses 50, giving size 40 and top 5.
    heightBeforeResize_ = event->size().height();
}

}  // namespace ralvio
