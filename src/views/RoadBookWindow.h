#pragma once
// The road book's picture of the entry just ahead of the car, stretched over
// the window, whose caption names that entry's trip. Hidden until the user
// opens it; it follows the playback through its RoadBookFollower.
#include "playback/Instrument.h"
#include "views/RoadBookFollower.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

struct AppState;

class StretchedPicture;

class RoadBookWindow : public PlacedWindow, public Instrument, private RoadBookView {
    Q_OBJECT
public:
    static constexpr const char* kDesignCaption = "FrmRoadBook";

    explicit RoadBookWindow(AppState& state);

    StretchedPicture* picture() const { return picture_; }
    RoadBookFollower& follower() { return follower_; }

    // Instrument
    void stagePicked() override { follower_.stagePicked(); }
    void stageClosed() override { hide(); }
    void ticked(const PlaybackPosition& at) override { follower_.ticked(at); }
    void cursorsRestarted(const PlaybackPosition& at) override { follower_.cursorsRestarted(at); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // RoadBookView
    void showCaption(const std::string& caption) override;
    void showPicture(const QImage& picture, const std::string& whyEmpty) override;

    RoadBookFollower follower_;
    StretchedPicture* picture_ = nullptr;
};

}  // namespace ralvio
