#pragma once
// The GPS position of the current record as the recording wrote it
// (longitude, latitude, altitude), one line that fills the window's height.
// Hidden until the user opens it; refreshed at every tick while it is open,
// and only once playback has started.
#include "playback/Instrument.h"
#include "widgets/PlacedWindow.h"

class QLabel;

namespace ralvio {

struct AppState;

class ReadinessLabel;

class GpsWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    static constexpr const char* kDesignCaption = "E/W  N/S  Alt";
    static constexpr int kTextLeft = 8;

    explicit GpsWindow(AppState& state);

    ReadinessLabel* readinessLabel() const { return readinessLabel_; }
    QLabel* coordinates() const { return coordinates_; }

    // The gpsText of record `index`; nothing before Play or before the window is ready.
    void showGpsText(int32_t index);

    // Instrument
    void stageClosed() override { hide(); }
    void ticked(const PlaybackPosition& at) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool mayShow() const;
    void showText(const std::string& gpsText);

    AppState& state_;
    ReadinessLabel* readinessLabel_ = nullptr;
    QLabel* coordinates_ = nullptr;
};

}  // namespace ralvio
