#pragma once
// Draws the frames of a stage's videos from the road geometry: the in-car view
// forward (with a dashboard strip at the bottom) and the second camera looking
// back through the rear window. Frames are independent, so any number of
// threads may render different frames of one renderer at once.
#include <QImage>

#include "EventPlan.h"

namespace demo {

enum class CameraView { InCar, Rear };

class FrameRenderer {
public:
    FrameRenderer(const StageModel& stage, CameraView view, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    int dashboardHeight() const;  // the strip that hideLowerPercent may hide
    void render(int frame, QImage& image) const;

private:
    const StageModel& stage_;
    CameraView view_;
    int width_, height_;
};

}  // namespace demo
