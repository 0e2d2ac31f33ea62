#include "sync/SyncCommands.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "data/MeasuredDataFile.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "playback/StageLoader.h"
#include "playback/StageOpening.h"
#include "playback/Transport.h"
#include "session/AppState.h"
#include "sync/SyncFit.h"
#include "sync/SyncTexts.h"

namespace ralvio {

SyncCommands::SyncCommands(CommandHost& host, Transport& transport, StageLoader& loader)
    : host_(host), state_(host.state()), dialogs_(host.dialogs()), transport_(transport), loader_(loader) {
    host.bind(MenuItem::SyncDataToVideo, [this] { syncDataToVideo(); });
    host.bind(MenuItem::ResetSync, [this] { resetSync(); });
    host.bind(MenuItem::MarkSyncPoint, [this] { markSyncPoint(); });
    host.bind(MenuItem::FitSyncToMarks, [this] { fitSyncToMarks(); });
    host.bind(SyncToolButton::SetOffset, [this] { setOffset(); });
    host.bind(SyncToolButton::Linearize, [this] { linearize(); });
    host.bindSyncBar([this](int ms) { offsetMoved(ms); });
}

// --- Preconditions and the one rewrite path ----------------------------------------------

bool SyncCommands::dataReady() {
    const MeasuredDataFile& data = state_.stage.data;
    if (data.isOpen() && data.count() > 0 && state_.transport.hasData()) return true;
    dialogs_.showMessage(kNoSyncDataMessage);
    return false;
}

bool SyncCommands::toolsReady() {
    if (!state_.sync.shown) {
        dialogs_.showMessage(kSyncToolsClosedMessage);
        return false;
    }
    return dataReady();
}

std::optional<int32_t> SyncCommands::currentVideoTime() {
    MeasuredDataRecord r;
    const MeasuredDataFile& data = state_.stage.data;
    if (data.read(std::min(state_.transport.dataIndex, data.count() - 1), r)) return r.videoTimeMs;
    dialogs_.showMessage(ioErrorText(kCannotReadFile, data.path(), EIO));
    return std::nullopt;
}

bool SyncCommands::rewrite(const VideoTimeRule& rule) {
    const IoResult written = rewriteVideoTimes(state_.stage.data, rule);
    if (!written) dialogs_.showMessage(written.message);
    return written.ok;
}

void SyncCommands::barToZero() {
    state_.transport.syncOffsetMs = 0;
    host_.view().showSyncOffset(0);
    host_.view().showSyncTime(0);
}

// The offset is in the records now: matched without it, then the bar goes back to 0
// (its change event finds the same record).
void SyncCommands::showRewritten() {
    state_.transport.syncOffsetMs = 0;
    transport_.recordsRewritten();
    barToZero();
}

void SyncCommands::showMarkCount() {
    host_.setCaption(MenuItem::FitSyncToMarks, fitSyncCaption(state_.sync.marks.size()));
}

// --- The tools ------------------------------------------------------------------------------

void SyncCommands::syncDataToVideo() {
    if (!dataReady()) return;
    SyncToolsState& sync = state_.sync;
    sync.offsetAnchorMs = 0;
    sync.marks.clear();
    sync.markedVideo = state_.stage.record.videoFile;
    sync.shown = true;
    host_.view().showSyncTools();
    // What the bar stands at, which is 0 unless it was left moved.
    host_.view().showSyncTime(state_.transport.syncOffsetMs);
    showMarkCount();
}

void SyncCommands::offsetMoved(int offsetMs) {
    state_.transport.syncOffsetMs = offsetMs;
    host_.view().showSyncTime(offsetMs);
    // The bar goes back to 0 at a stage change too; only the open tools move the record.
    if (state_.sync.shown) transport_.matchRecordToVideo(offsetMs);
}

void SyncCommands::setOffset() {
    if (!dataReady()) return;
    const std::optional<int32_t> current = currentVideoTime();
    if (!current) return;
    const int32_t offset = state_.transport.syncOffsetMs;
    if (offset == 0) {
        // Nothing to add: the anchor comes here all the same.
        state_.sync.offsetAnchorMs = *current;
        barToZero();
        return;
    }
    if (!rewrite([offset](RecordSpan records) { addOffset(records, offset); })) return;
    state_.sync.offsetAnchorMs = offsetTime(*current, offset);
    showRewritten();
}

void SyncCommands::linearize() {
    if (!dataReady()) return;
    const std::optional<int32_t> current = currentVideoTime();
    if (!current) return;
    MainWindowView& view = host_.view();
    view.runTickTimer(false);
    const int32_t anchor = state_.sync.offsetAnchorMs;
    const int32_t offset = state_.transport.syncOffsetMs;
    if (*current != anchor) {
        const int32_t at = *current;
        if (!rewrite([=](RecordSpan records) { ralvio::linearize(records, anchor, at, offset); })) {
            view.runTickTimer(true);
            return;
        }
        showRewritten();
    } else {
        // Nothing to rewrite on the anchor itself; the record still follows the video.
        state_.transport.syncOffsetMs = 0;
        transport_.matchRecordToVideo(0);
        barToZero();
    }
    // Also when paused: the ticks then only redraw.
    view.runTickTimer(true);
}

void SyncCommands::resetSync() {
    // The stage as Stages.def has it now, and its data file found afresh.
    if (!loader_.loadStageRecord()) return;
    const std::string path = locateStageFiles(state_.stage).measuredData;
    if (path.empty()) {
        dialogs_.showMessage(kVideoFileMissingMessage);
    } else {
        MeasuredDataFile own;
        MeasuredDataFile* data = &state_.stage.data;
        std::string error;
        if (!(data->isOpen() && data->path() == path)) data = own.open(path, &error) ? &own : nullptr;
        if (!data) {
            dialogs_.showMessage(error);
        } else {
            const IoResult written =
                rewriteVideoTimes(*data, [](RecordSpan records) { resetToDataTime(records); });
            if (!written) dialogs_.showMessage(written.message);
        }
    }
    loader_.reopenStage();
}

// --- The fit from several marks --------------------------------------------------------------

void SyncCommands::markSyncPoint() {
    if (!toolsReady()) return;
    const std::optional<int32_t> current = currentVideoTime();
    if (!current) return;
    SyncToolsState& sync = state_.sync;
    if (sync.markedVideo != state_.stage.record.videoFile) {
        sync.marks.clear();
        sync.markedVideo = state_.stage.record.videoFile;
    }
    const SyncMark mark{state_.transport.dataIndex, *current, state_.transport.syncOffsetMs};
    // Marked again at the same record: the user has looked again.
    auto same = std::find_if(sync.marks.begin(), sync.marks.end(),
                             [&](const SyncMark& m) { return m.record == mark.record; });
    if (same != sync.marks.end())
        *same = mark;
    else
        sync.marks.push_back(mark);
    showMarkCount();
}

void SyncCommands::fitSyncToMarks() {
    if (!toolsReady()) return;
    const SyncToolsState& sync = state_.sync;
    const std::vector<SyncMark> none;
    const std::vector<SyncMark>& marks =
        sync.markedVideo == state_.stage.record.videoFile ? sync.marks : none;

    // Each record's video time now: the marks stay true after the times were rewritten.
    const MeasuredDataFile& data = state_.stage.data;
    std::vector<SyncFitPoint> points;
    for (const SyncMark& m : marks) {
        MeasuredDataRecord r;
        if (!data.read(m.record, r)) {
            dialogs_.showMessage(ioErrorText(kCannotReadFile, data.path(), EIO));
            return;
        }
        points.push_back({m.record, r.videoTimeMs, m.seenAtMs()});
    }
    const SyncFitResult result = fitSyncPoints(points);
    if (!result.fit) {
        dialogs_.showMessage(fitRefusalMessage(*result.refusal));
        return;
    }
    const SyncFit fit = *result.fit;
    MainWindowView& view = host_.view();
    // The records stand still while the user reads the fit.
    view.runTickTimer(false);
    const bool playing = state_.transport.playState == PlayState::Pause;
    if (dialogs_.confirm(fitConfirmation(fit, points)) &&
        rewrite([&fit](RecordSpan records) { applySyncFit(records, fit); })) {
        if (const std::optional<int32_t> fitted = currentVideoTime()) state_.sync.offsetAnchorMs = *fitted;
        showRewritten();
    }
    if (playing) view.runTickTimer(true);
}

}  // namespace ralvio
