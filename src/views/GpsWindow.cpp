/*
 * Shows one line of GPS text, scaled to the window's height. Text arrives in two ways: showGpsText
 * reads a given record from the stage's data file, and ticked takes the record the playback
 * already holds. Both pass through mayShow and end in showText, which converts from Windows-1252
 * and resizes the label.
 */
#include "views/GpsWindow.h"

#include <QLabel>
#include <QResizeEvent>

#include "data/MeasuredDataRecord.h"
#include "platform/TextCodec.h"
#include "session/AppState.h"
#include "views/GpsTextLayout.h"
#include "widgets/Fonts.h"
#include "widgets/ReadinessLabel.h"
#include "widgets/ReadingLabel.h"

namespace ralvio {

GpsWindow::GpsWindow(AppState& state) : PlacedWindow(Settings::WindowSection::Gps), state_(state) {
    setWindowTitle("GPS coordinates for current position");
    coordinates_ = new ReadingLabel<QLabel>(kDesignCaption, this);  // a new text at every record
    coordinates_->setObjectName("LblGPScoordinates");
    QFont font(Fonts::kTahoma);
    font.setBold(true);
    font.setPixelSize(16);
    coordinates_->setFont(font);
    coordinates_->move(kTextLeft, 0);
    coordinates_->adjustSize();

    readinessLabel_ = new ReadinessLabel(*this, state.ready.gps);
    // Not ready until the placement is restored, so mayShow refuses text during the set-up.
    readinessLabel_->setReady(false);
    restorePlacement();
    reportShownIn(state.shell.shown.gps);
    readinessLabel_->setReady(true);
}

// Both conditions must hold: the set-up is finished and playState is something other than
// PlayState::Play.
bool GpsWindow::mayShow() const {
    return readinessLabel_->ready() && state_.transport.playState != PlayState::Play;
}

void GpsWindow::showText(const std::string& gpsText) {
    coordinates_->setText(TextCodec::fromWindows1252(gpsText));
    coordinates_->adjustSize();
}

void GpsWindow::showGpsText(int32_t index) {
    if (!mayShow()) return;
    MeasuredDataRecord record;
    // With no open data file, or a record that cannot be read, the previous text stays.
    if (state_.stage.data.isOpen() && state_.stage.data.read(index, record)) showText(record.gpsText());
}

// The tick has just read the current record.
void GpsWindow::ticked(const PlaybackPosition& at) {
    if (state_.shell.shown.gps && mayShow()) showText(at.record.gpsText());
}

void GpsWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    const GpsTextLayout layout = gpsTextLayout(event->size().height());
    QFont font = coordinates_->font();
    // A font needs a pixel size above 0, so a window of no height keeps the last one. A height of
    // 50 gives a font of 40 and a top of 5.
    if (layout.fontPixels > 0) font.setPixelSize(layout.fontPixels);
    coordinates_->setFont(font);
    coordinates_->move(coordinates_->x(), layout.top);
    coordinates_->adjustSize();
}

}  // namespace ralvio
