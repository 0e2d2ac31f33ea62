#pragma once
// Where a video widget gets its pictures from. The player renders each new
// frame into an image the size of its display rectangle; the widget paints it.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

namespace ralvio {

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // The latest picture; null before the first frame and after close.
    virtual QImage currentFrame() const = 0;
    // Counts the pictures delivered so far (changes with every new frame).
    virtual uint64_t frameSerial() const = 0;
    // Where the picture goes inside the widget; an empty rectangle means the
    // whole widget.
    virtual QRect displayRect() const = 0;
    // Draws the current frame again (after a resize while paused).
    virtual void requestRender() = 0;
    // Called on the GUI thread after each new picture; one listener at a time.
    virtual void setFrameListener(std::function<void()> listener) = 0;
};

}  // namespace ralvio
