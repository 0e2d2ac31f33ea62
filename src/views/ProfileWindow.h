#pragma once
// A profile of the stage along its trip with the driven part marked: one
// window class, two windows, the speed profile and the altitude plot. Hidden
// until the user opens it from its icon.
//
// The window keeps its drawing in a picture of its client size, so the
// playback's tick can add one red line from where the last drawing left the
// pen. The pixel of every record is cached in the record itself by
// scaleProfile(); drawing only reads records.
#include <QImage>
#include <functional>

#include "playback/Instrument.h"
#include "views/PenCanvas.h"
#include "views/ProfileMapping.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

struct AppState;

class ReadinessLabel;
class Transport;
class UserDialogs;

class ProfileWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    static constexpr int kPenWidth = 3;

    ProfileWindow(AppState& state, ProfileKind kind);

    // Clicks seek through `transport`; file errors are shown through `dialogs`;
    // `availabilityChanged` runs when the window showed or hid its icon
    // (state.available).
    void bind(Transport& transport, UserDialogs& dialogs, std::function<void()> availabilityChanged);

    ProfileKind kind() const { return kind_; }
    ReadinessLabel* readinessLabel() const { return readinessLabel_; }
    // What the window shows: the client area's picture.
    const QImage& surface() const { return surface_; }

    // The scale of this layout: caption, icon, the pixel of records S..E.
    void scaleProfile();
    // The client area erased and the whole profile in blue.
    void drawProfile();
    // The driven part in red, from S up to (not including) `target`.
    void drawProfileProgress(int32_t target);

    // Instrument
    void stagePicked() override;
    void stageOpening() override;
    void stageClosed() override { hide(); }
    void jumped(const PlaybackPosition& at) override;
    void ticked(const PlaybackPosition& at) override;
    // The red line ends at the record the sync tools left current.
    void recordMatched(const PlaybackPosition& at) override { redrawUpTo(at); }
    void recordsRewritten(const PlaybackPosition& at) override { redrawUpTo(at); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void redrawUpTo(const PlaybackPosition& at);
    bool ready() const;
    bool shown() const;
    bool& available();
    void fileError();

    AppState& state_;
    ProfileKind kind_;
    ReadinessLabel* readinessLabel_ = nullptr;
    Transport* transport_ = nullptr;
    UserDialogs* dialogs_ = nullptr;
    std::function<void()> availabilityChanged_;
    QImage surface_;
    PenCanvas pen_{&surface_};
    bool fileErrorShown_ = false;
};

}  // namespace ralvio
