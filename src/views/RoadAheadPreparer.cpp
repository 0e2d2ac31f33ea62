/*
 * Passes drawing jobs to one worker thread and finished images back, through two single slots
 * under mutex_: job_ in, ready_ out. useFile() has to come before prepare(), which does nothing
 * without a reader. run() computes with the mutex released, so a caller waits for a drawing just
 * in waitUntilIdle() and the destructor.
 */
#include "views/RoadAheadPreparer.h"

#include <pthread.h>

#include <utility>

#include "data/MeasuredDataFile.h"

namespace ralvio {

// A field added to RoadAheadInput that affects the drawing has to be compared here too, or take()
// would hand out a drawing made from other input.
bool RoadAheadSource::operator==(const RoadAheadSource& o) const {
    const RoadAheadInput &a = input, &b = o.input;
    return a.dataIndex == b.dataIndex && a.recordCount == b.recordCount && a.dx == b.dx &&
           a.curveOriginX == b.curveOriginX && a.curveOriginY == b.curveOriginY && a.limitY == b.limitY &&
           data == o.data && dataChanges == o.dataChanges;
}

RoadAheadPreparer::~RoadAheadPreparer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // The lock has to be gone by now: the worker needs mutex_ to leave its wait and see quit_.
    if (thread_.joinable()) thread_.join();
}

void RoadAheadPreparer::useFile(const MeasuredDataFile& data) {
    if (!data.isOpen()) {
        reader_.reset();
        readerOf_ = nullptr;
        return;
    }
    if (reader_ && readerOf_ == &data && readerChanges_ == data.changeCount()) return;
    // A new object each time: a job in hand keeps reading the one it was given.
    auto reader = std::make_shared<MeasuredDataFile>();
    // After a failure there is no reader, so the next useFile() tries again.
    if (!reader->openDuplicateOf(data)) {
        reader_.reset();
        readerOf_ = nullptr;
        return;
    }
    reader_ = std::move(reader);
    readerOf_ = &data;
    readerChanges_ = data.changeCount();
}

void RoadAheadPreparer::forget() {
    reader_.reset();
    readerOf_ = nullptr;
    // Declared before the lock, so destroyed after it is released: freeing the images does not
    // hold up the worker.
    std::optional<Result> dropped;
    std::optional<Job> unstarted;
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(dropped, ready_);
    std::swap(unstarted, job_);
    idle_.notify_all();
}

void RoadAheadPreparer::prepare(const RoadAheadInput& in, int pixelRatio, PreparedRoadAhead&& storage) {
    if (!reader_) return;
    std::optional<Job> replaced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replaced = std::move(job_);
        job_ = Job{RoadAheadSource{in, readerOf_, readerChanges_}, pixelRatio, reader_, std::move(storage)};
        // The new thread first blocks on mutex_, then finds job_ set before it ever waits, so no
        // wake-up is lost.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

std::optional<PreparedRoadAhead> RoadAheadPreparer::take(const RoadAheadSource& source, int pixelRatio) {
    std::optional<PreparedRoadAhead> out;
    std::lock_guard<std::mutex> lock(mutex_);
    if (ready_ && ready_->pixelRatio == pixelRatio && ready_->drawing.source == source) {
        out = std::move(ready_->drawing);
        ready_.reset();
    }
    return out;
}

void RoadAheadPreparer::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // job_ alone is not enough: run() empties it before the work begins, and busy_ covers the time
    // until the result is stored.
    idle_.wait(lock, [this] { return quit_ || (!job_ && !busy_); });
}

void RoadAheadPreparer::run() {
    pthread_setname_np(pthread_self(), "road ahead");
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || job_; });
        if (quit_) return;
        Job job = std::move(*job_);
        // A moved-from optional still holds a value; without the reset the loop would take the
        // same job again.
        job_.reset();
        busy_ = true;
        lock.unlock();

        std::optional<Result> made(Result{std::move(job.storage), job.pixelRatio});
        PreparedRoadAhead& p = made->drawing;
        p.source = job.source;
        ComputeRoadAhead(job.source.input, *job.reader, p.drawing);
        JoinStraightRuns(p.drawing.road, p.painted);
        RasterizeRoadAheadStrokes(p.drawing, p.painted, job.pixelRatio, p.image);
        // If the GUI thread has let go of this reader meanwhile, the duplicate is destroyed here,
        // outside the lock.
        job.reader.reset();

        lock.lock();
        std::swap(ready_, made);
        busy_ = false;
        idle_.notify_all();
        // The result it replaced goes outside the lock.
        lock.unlock();
        made.reset();
        lock.lock();
    }
}

}  // namespace ralvio
