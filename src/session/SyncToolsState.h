#pragma once
// The video-to-data sync tools of the current stage: whether they are shown,
// the video time Linearize keeps in place, and the points where the user saw
// the data match the picture.
#include <cstdint>
#include <string>
#include <vector>

namespace ralvio {

// A point where the data matched the picture: the record shown, its video time
// then and the sync offset then. Where it is seen in the video stays true when
// the records' video times are rewritten later.
struct SyncMark {
    int32_t record = 0;
    int32_t videoTimeMs = 0;
    int32_t offsetMs = 0;

    int64_t seenAtMs() const { return static_cast<int64_t>(videoTimeMs) + offsetMs; }
};

struct SyncToolsState {
    bool shown = false;           // ScrollBarSync, LblSyncTime, BtnSetOffset and BtnSetLinearize
    int32_t offsetAnchorMs = 0;   // 0 until Set offset is used after the tools were opened
    std::vector<SyncMark> marks;  // at most one a record, in the order marked
    std::string markedVideo;      // the stage's video the marks were taken on

    // Another stage is the current one: the tools hide and its marks go.
    void stageChanged() {
        shown = false;
        marks.clear();
        markedVideo.clear();
    }
};

}  // namespace ralvio
