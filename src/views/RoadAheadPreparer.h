#pragma once
// Draws the road ahead of a record the playback is about to reach, on a
// thread of its own: the walk over the records and the strokes into a
// finished image, so the tick that reaches the record only takes the drawing
// and puts the image on the screen.
//
// The worker reads the records through its own duplicate of the file and gets
// its own copy of the input, so it shares nothing with the GUI thread but the
// job and the result, handed over under a lock. One job at a time: a newer job
// replaces one not started yet, a newer result an older one.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "playback/RoadAheadGeometry.h"
#include "views/RoadAheadStrokes.h"

namespace ralvio {

class MeasuredDataFile;

// What a drawing was made from; the same again gives the same drawing.
struct RoadAheadSource {
    RoadAheadInput input;
    const MeasuredDataFile* data = nullptr;
    uint64_t dataChanges = 0;
    bool operator==(const RoadAheadSource& o) const;
};

struct PreparedRoadAhead {
    RoadAheadSource source;
    RoadAheadDrawing drawing;
    std::vector<QPoint> painted;  // drawing.road with its straight runs joined
    RoadAheadImage image;
};

class RoadAheadPreparer {
public:
    RoadAheadPreparer() = default;
    // Waits for the job in hand, if any (a few hundred microseconds).
    ~RoadAheadPreparer();
    RoadAheadPreparer(const RoadAheadPreparer&) = delete;
    RoadAheadPreparer& operator=(const RoadAheadPreparer&) = delete;

    // The file the next jobs read, as it is now: duplicated when it is
    // another file or changed since; dropped when it is closed.
    void useFile(const MeasuredDataFile& data);
    // Lets go of the file's duplicate, a job not started and a finished
    // drawing (the stage closed).
    void forget();
    // Starts preparing the drawing of `in` from that file, at `pixelRatio`;
    // nothing without an open file. The job fills `storage` (a drawing done
    // with), so neither thread allocates or frees once the sizes settle.
    void prepare(const RoadAheadInput& in, int pixelRatio, PreparedRoadAhead&& storage = {});
    // The prepared drawing, when it was made from `source` at `pixelRatio`
    // and is finished. Never waits for the worker's job.
    std::optional<PreparedRoadAhead> take(const RoadAheadSource& source, int pixelRatio);
    // Blocks until no job is waiting or in hand (tests and benchmarks).
    void waitUntilIdle();

private:
    struct Job {
        RoadAheadSource source;
        int pixelRatio = 1;
        std::shared_ptr<const MeasuredDataFile> reader;
        PreparedRoadAhead storage;
    };
    struct Result {
        PreparedRoadAhead drawing;
        int pixelRatio = 1;
    };
    void run();

    // GUI thread only.
    std::shared_ptr<const MeasuredDataFile> reader_;
    const MeasuredDataFile* readerOf_ = nullptr;
    uint64_t readerChanges_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> job_;
    std::optional<Result> ready_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace ralvio
