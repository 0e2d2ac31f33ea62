#pragma once
// Draws an mpv core's video with the software render API into QImages, on a
// thread of its own so the GUI thread never waits for a frame, and hands each
// finished picture to the thread that built the renderer.
#include <mpv/client.h>
#include <mpv/render.h>

#include <QImage>
#include <QObject>
#include <QSize>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ralvio {

// Pictures are drawn at most this big, whatever the size of the widget; a
// larger widget shows the picture stretched. A video area of 15360 x 43200
// (a wide window with 90 % of the video hidden) would otherwise ask mpv's
// scaler for a 2.6 GB picture, which it does not survive.
inline constexpr int kMaxRenderSide = 8192;
inline constexpr qint64 kMaxRenderPixels = 4096LL * 4096LL;

// `size` scaled down, keeping its shape, to fit both limits; sizes within them stay.
inline QSize cappedRenderSize(QSize size) {
    if (size.isEmpty()) return size;
    const double w = size.width(), h = size.height();
    double scale = std::min({1.0, kMaxRenderSide / w, kMaxRenderSide / h});
    if (w * h * scale * scale > double(kMaxRenderPixels))
        scale = std::sqrt(double(kMaxRenderPixels) / (w * h));
    if (scale >= 1.0) return size;
    return {std::max(1, int(w * scale)), std::max(1, int(h * scale))};
}

class MpvRenderer {
public:
    explicit MpvRenderer(mpv_handle* handle);
    ~MpvRenderer();
    MpvRenderer(const MpvRenderer&) = delete;
    MpvRenderer& operator=(const MpvRenderer&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& errorText() const { return error_; }

    // Size of the pictures (capped by cappedRenderSize); an empty size leaves nothing drawn.
    void setTargetSize(QSize size);
    // Draws the current frame again even when mpv has no new one.
    void requestRender();
    // While disabled, finished pictures are dropped and the current one is cleared.
    void setEnabled(bool enabled);
    // Disabled, and the listener told when a picture was shown, so that what
    // showed it paints it away (called on the owner's thread).
    void disableAndClear();

    QImage currentFrame() const;
    uint64_t frameSerial() const { return serial_.load(); }
    // Called on the owner's thread after each new picture.
    void setFrameListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    static void onUpdate(void* self);
    void run();
    bool renderInto(QImage& image, QSize size);

    mpv_render_context* context_ = nullptr;
    std::string error_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool updatePending_ = false;
    bool renderRequested_ = false;
    bool quit_ = false;
    bool enabled_ = true;
    QSize size_;
    QImage front_;
    std::atomic<uint64_t> serial_{0};

    QImage back_;  // render thread only
    std::thread thread_;

    QObject owner_;  // lives on the owner's thread; queued notices die with it
    std::atomic<bool> noticePosted_{false};
    std::function<void()> listener_;
};

}  // namespace ralvio
