/*
 * Draws video frames on a worker thread and publishes them as QImages. mpv's update callback and
 * the public setters only set flags under the mutex and wake run(), which draws into back_ without
 * the lock and then swaps it with front_ under the lock. Readers take shared copies of front_, and
 * a queued call on the owner's thread tells the listener. If the render context cannot be created,
 * no thread starts and error_ holds the reason.
 */
#include "platform/MpvRenderer.h"

#include <QMetaObject>
#include <cstdlib>

namespace ralvio {

namespace {

void freeAligned(void* data) {
    std::free(data);
}

// A picture whose rows start on 64-byte boundaries, which mpv's converters prefer.
QImage alignedImage(QSize size) {
    // Rounds the row up to a multiple of 64: width 100 needs 400 bytes and gets 448. The total
    // size is then a multiple of 64 too, as aligned_alloc requires.
    const qsizetype stride = ((qsizetype(size.width()) * 4 + 63) / 64) * 64;
    void* data = std::aligned_alloc(64, size_t(stride) * size_t(size.height()));
    if (!data) return {};
    return QImage(static_cast<uchar*>(data), size.width(), size.height(), stride, QImage::Format_RGB32,
                  &freeAligned, data);
}

}  // namespace

MpvRenderer::MpvRenderer(mpv_handle* handle) {
    if (!handle) {
        error_ = "no video engine";
        return;
    }
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    int rc = mpv_render_context_create(&context_, handle, params);
    if (rc < 0) {
        context_ = nullptr;
        error_ = std::string("cannot start the video renderer: ") + mpv_error_string(rc);
        return;
    }
    // The thread starts only once context_ is set, as run() uses it without a check.
    thread_ = std::thread([this] { run(); });
    mpv_render_context_set_update_callback(context_, &MpvRenderer::onUpdate, this);
}

MpvRenderer::~MpvRenderer() {
    if (!context_) return;
    // Order matters: first no new callbacks into this object, then the thread is joined, and only
    // then is the context it draws with freed.
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    mpv_render_context_free(context_);
}

void MpvRenderer::onUpdate(void* self) {
    auto* r = static_cast<MpvRenderer*>(self);
    {
        std::lock_guard lock(r->mutex_);
        r->updatePending_ = true;
    }
    r->wake_.notify_one();
}

void MpvRenderer::setTargetSize(QSize size) {
    // Capped before the comparison, so widget sizes that end up equal cause no redraw: 8192 x 8192
    // and 16384 x 16384 both give 4096 x 4096.
    size = cappedRenderSize(size);
    {
        std::lock_guard lock(mutex_);
        if (size == size_) return;
        size_ = size;
        renderRequested_ = true;
    }
    wake_.notify_one();
}

void MpvRenderer::requestRender() {
    {
        std::lock_guard lock(mutex_);
        renderRequested_ = true;
    }
    wake_.notify_one();
}

void MpvRenderer::setEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
    if (!enabled) front_ = QImage();
}

void MpvRenderer::disableAndClear() {
    bool shown = false;
    {
        std::lock_guard lock(mutex_);
        enabled_ = false;
        shown = !front_.isNull();
        front_ = QImage();
    }
    // Called after the mutex is released, since a listener that calls currentFrame() would
    // otherwise lock it twice.
    if (shown && listener_) listener_();
}

QImage MpvRenderer::currentFrame() const {
    std::lock_guard lock(mutex_);
    return front_;
}

bool MpvRenderer::renderInto(QImage& image, QSize size) {
    // Reuse the spare picture only when nobody else still holds it.
    if (image.size() != size || !image.isDetached()) image = alignedImage(size);
    if (image.isNull()) return false;
    int sz[2] = {size.width(), size.height()};
    char format[] = "bgr0";
    size_t stride = size_t(image.bytesPerLine());
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, sz},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(context_, params) < 0) return false;
    // The fourth byte is left undefined by mpv; Qt expects it opaque.
    for (int y = 0; y < size.height(); ++y) {
        auto* px = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) px[x] |= 0xff000000u;
    }
    return true;
}

void MpvRenderer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || updatePending_ || renderRequested_; });
        if (quit_) return;
        const bool forced = renderRequested_;
        // Cleared before the unlocked drawing, so a request that arrives meanwhile sets its flag
        // again and gets another pass.
        updatePending_ = renderRequested_ = false;
        const QSize size = size_;
        lock.unlock();

        const uint64_t flags = mpv_render_context_update(context_);
        bool drawn = false;
        if ((flags & MPV_RENDER_UPDATE_FRAME) || forced) {
            if (!size.isEmpty()) {
                drawn = renderInto(back_, size);
            } else if (flags & MPV_RENDER_UPDATE_FRAME) {
                // Nowhere to draw yet: let mpv move on without a picture.
                int skip = 1;
                mpv_render_param params[] = {{MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
                                             {MPV_RENDER_PARAM_INVALID, nullptr}};
                mpv_render_context_render(context_, params);
            }
        }

        lock.lock();
        // enabled_ is read again here because it may have been switched off while the picture was
        // being drawn.
        if (drawn && enabled_) {
            std::swap(front_, back_);
            ++serial_;
            // At most one notice is queued: three pictures finished before the event loop turns
            // give one listener call, which finds the newest.
            if (!noticePosted_.exchange(true)) {
                QMetaObject::invokeMethod(
                    &owner_,
                    [this] {
                        // Reset before the listener runs, so a picture finished during the call
                        // posts a new notice.
                        noticePosted_ = false;
                        if (listener_) listener_();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
}

}  // namespace ralvio
