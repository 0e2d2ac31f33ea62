/*
 * Encodes several videos at once by piping raw frames into one ffmpeg process per video. Render
 * threads draw frames out of order and put them into that video's ring; a single writer thread
 * takes them in order and feeds the pipe. A failure marks the ring, which releases waiting
 * threads, and is reported by exception once all threads have been joined.
 */
#include "VideoEncoder.h"

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace demo {
namespace {

// Frames of one video travel from its render threads to its writer through a
// small ring; a renderer waits while its slot still holds an unwritten frame.
class FrameRing {
public:
    explicit FrameRing(int size)
        : images_(static_cast<std::size_t>(size)), frameOf_(static_cast<std::size_t>(size), -1) {}

    // Admits a frame only within size() of the oldest unwritten one: with 6 slots and 4 frames
    // written, 4 to 9 may enter, while 10 would need the slot of 4. The frame the writer wants
    // next is always admitted, so the two sides cannot block each other. After a failure it
    // returns without waiting.
    void put(int frame, QImage image) {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return failed_ || frame < written_ + size(); });
        images_[slot(frame)] = std::move(image);
        frameOf_[slot(frame)] = frame;
        cv_.notify_all();
    }
    // Moves the image out but does not free the slot; that happens in done, after the frame has
    // been written.
    bool take(int frame, QImage& image) {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return failed_ || frameOf_[slot(frame)] == frame; });
        if (failed_) return false;
        image = std::move(images_[slot(frame)]);
        return true;
    }
    void done(int frame) {
        std::lock_guard lock(m_);
        written_ = frame + 1;
        cv_.notify_all();
    }
    // Permanent for this ring; the notification wakes both renderers and writer so that the final
    // joins can finish.
    void fail() {
        std::lock_guard lock(m_);
        failed_ = true;
        cv_.notify_all();
    }
    bool failed() {
        std::lock_guard lock(m_);
        return failed_;
    }

private:
    int size() const { return static_cast<int>(images_.size()); }
    std::size_t slot(int frame) const { return static_cast<std::size_t>(frame % size()); }
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<QImage> images_;
    std::vector<int> frameOf_;
    int written_ = 0;
    bool failed_ = false;
};

QStringList ffmpegArguments(const VideoJob& job) {
    const FrameRenderer& r = *job.renderer;
    const bool mp4 = QString::fromStdString(job.path).endsWith(".mp4", Qt::CaseInsensitive);
    // An .avi is the recorders'; an .mp4 a camera's, which keeps when it was made.
    const QStringList container =
        mp4 ? QStringList{"-metadata", QString::fromStdString("creation_time=" + job.creationTime)}
            : QStringList{"-vtag", "XVID"};
    // Raw video has no header, so pixel format, size and rate must be given before the input they
    // describe.
    QStringList args{"-hide_banner",
                     "-nostats",
                     "-loglevel",
                     "error",
                     "-y",
                     "-f",
                     "rawvideo",
                     "-pix_fmt",
                     "bgr0",
                     "-s",
                     QString("%1x%2").arg(r.width()).arg(r.height()),
                     "-r",
                     "25",
                     "-i",
                     "pipe:0",
                     "-an",
                     "-c:v",
                     "mpeg4"};
    args << container;
    // A key frame comes at least every 25 frames, one second at this rate; bitexact asks for
    // reproducible output.
    args << QStringList{"-q:v",
                        "4",
                        "-g",
                        "25",
                        "-threads",
                        "2",
                        "-fflags",
                        "+bitexact",
                        "-flags",
                        "+bitexact",
                        QString::fromStdString(job.path)};
    return args;
}

void writeVideo(const VideoJob& job, FrameRing& ring, std::string& error) {
    QProcess ffmpeg;
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    ffmpeg.start("ffmpeg", ffmpegArguments(job));
    if (!ffmpeg.waitForStarted(-1)) {
        error = "cannot start ffmpeg: " + ffmpeg.errorString().toStdString();
        ring.fail();
        return;
    }
    QImage image;
    for (int frame = 0; frame < job.frames; ++frame) {
        if (!ring.take(frame, image)) break;
        // The buffer goes out as it is, so it must hold 4 bytes per pixel without row padding: 640
        // by 480 makes 1228800 bytes.
        ffmpeg.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        // Emptying the buffer after each frame keeps frames from piling up in QProcess, and the
        // state check ends the wait if ffmpeg exits.
        while (ffmpeg.bytesToWrite() > 0 && ffmpeg.state() == QProcess::Running)
            ffmpeg.waitForBytesWritten(-1);
        ring.done(frame);
        if (ffmpeg.state() != QProcess::Running) {
            ring.fail();
            break;
        }
    }
    // Closing the pipe tells ffmpeg that the input is over; without it the wait below would not
    // end.
    ffmpeg.closeWriteChannel();
    ffmpeg.waitForFinished(-1);
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        error = "ffmpeg failed on " + job.path + ": " + ffmpeg.readAllStandardError().trimmed().toStdString();
        ring.fail();
    }
}

}  // namespace

void encodeVideos(const std::vector<VideoJob>& jobs, int threads) {
    if (jobs.empty()) return;
    // Render threads are shared out by each video's number of frames.
    int totalFrames = 0;
    for (const VideoJob& j : jobs) totalFrames += j.frames;
    // At least one render thread per video; the writer threads come on top.
    const int renderThreads = std::max<int>(static_cast<int>(jobs.size()), threads);

    std::vector<std::unique_ptr<FrameRing>> rings;
    std::vector<std::string> errors(jobs.size());
    std::vector<std::thread> workers;
    for (std::size_t v = 0; v < jobs.size(); ++v) {
        const VideoJob& job = jobs[v];
        // With 8 threads and videos of 3000 and 1000 frames the shares are 6 and 2. Rounding and
        // the minimum of 1 can push the sum above renderThreads.
        int n = std::max(1, static_cast<int>(std::lround(static_cast<double>(renderThreads) * job.frames /
                                                         std::max(1, totalFrames))));
        rings.push_back(std::make_unique<FrameRing>(3 * n));
        // The ring stays put on the heap when the vector grows, so the threads can keep this
        // pointer; errors has its full size from the start for the same reason.
        FrameRing* ring = rings.back().get();
        workers.emplace_back([&job, ring, &error = errors[v]] { writeVideo(job, *ring, error); });
        for (int w = 0; w < n; ++w) {
            workers.emplace_back([&job, ring, w, n] {
                QImage image;
                // Each thread draws every n-th frame: with n = 3, thread 1 draws 1, 4, 7. The
                // threads share one renderer, so render must allow concurrent calls.
                for (int frame = w; frame < job.frames && !ring->failed(); frame += n) {
                    job.renderer->render(frame, image);
                    ring->put(frame, image);
                    image = QImage();  // the ring owns that one now; draw the next into a fresh image
                }
            });
        }
    }
    // The threads refer to jobs, rings and errors, so all must end before errors is read or
    // anything is thrown. Only the first error in job order is reported.
    for (std::thread& t : workers) t.join();
    for (const std::string& e : errors)
        if (!e.empty()) throw std::runtime_error(e);
}

}  // namespace demo
