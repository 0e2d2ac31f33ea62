/*
 * Produces the event folder from a seed. All stage models are built first; then one thread encodes
 * the videos while the calling thread writes the other files from the same models. Only after the
 * two have met again do the recorder files and the GPS import follow, as the import needs a
 * finished video and the written stage list. An error on either side reaches the caller as an
 * exception, and files already written stay in the folder.
 */
#include "EventWriter.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Companions.h"
#include "EventPlan.h"
#include "FileOut.h"
#include "GpsLogStage.h"
#include "MapPictures.h"
#include "MeasuredData.h"
#include "PaceNotes.h"
#include "RecorderFiles.h"
#include "RoadBook.h"
#include "SettingsInstaller.h"
#include "SoundLibrary.h"
#include "StageCatalogue.h"
#include "VideoEncoder.h"
#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/FixedRecords.h"

namespace demo {
namespace {

constexpr int kVideoWidth = 640, kVideoHeight = 360;

// Everything of one stage but its videos; returns its catalogue entry.
ralvio::StageRecord writeStageFiles(const std::string& folder, const StageModel& stage) {
    const StagePlan& plan = stage.plan();
    const std::string base = joinPath(folder, plan.base + ".");
    // Stays at its default unless the plan asks for a saved alignment; either way it goes into the
    // catalogue entry.
    MapAlignment alignment;
    if (plan.measuredData) {
        if (!ralvio::FixedRecords::writeAll(base + "twV", measuredRecords(stage)))
            throw std::runtime_error("cannot write " + base + "twV");
        writeKml(base + "kml", stage);
        // The same projection draws the map and yields the stored alignment, so the two cannot
        // disagree.
        MapProjection projection = plan.savedAlignment ? savedAlignmentProjection(stage, 900, 700)
                                                       : automaticFitProjection(stage, 800, 600);
        if (plan.savedAlignment) alignment = alignmentOf(projection);
        writeStageMap(joinPath(folder, plan.base + "Map.BMP"), stage, projection);
    }
    if (plan.notes) {
        // Computed once, so that the note records and the printed notes come from the same chains.
        std::vector<NoteChain> chains = paceNotes(stage);
        if (!ralvio::FixedRecords::writeAll(base + "twn", noteRecords(chains)))
            throw std::runtime_error("cannot write " + base + "twn");
        if (plan.printedNotes) writePrintedNotes(base + "PDF", stage, chains);
        writeRoadBook(folder, "roadbook", base + "RBK", stage);
    }
    if (plan.gpsLog) {
        // The import writes its data; the map picture is the crew's own.
        writeStageMap(joinPath(folder, plan.base + "Map.BMP"), stage,
                      automaticFitProjection(stage, 800, 600));
        writeGpsLog(joinPath(folder, plan.base + ".gpx"), stage);
    }
    writeDescription(base + "TXT", stage);
    return stageRecordFor(stage, alignment);
}

}  // namespace

void writeEvent(const std::string& folder, const EventOptions& options) {
    makeFolder(folder);
    // Held by pointer so that a model keeps its address while the list grows; the renderers are
    // built on references to these models.
    std::vector<std::unique_ptr<StageModel>> stages;
    for (const StagePlan& plan : demoPlan(options.seed, options.shortRoads))
        stages.push_back(std::make_unique<StageModel>(plan));

    // The videos take longest: they render on their own threads meanwhile.
    std::vector<std::unique_ptr<FrameRenderer>> renderers;
    // Jobs carry plain pointers to the renderers, so both lists have to outlive the video thread.
    std::vector<VideoJob> jobs;
    for (const auto& stage : stages) {
        const StagePlan& plan = stage->plan();
        renderers.push_back(
            std::make_unique<FrameRenderer>(*stage, CameraView::InCar, kVideoWidth, kVideoHeight));
        jobs.push_back({joinPath(folder, videoFileOf(plan)), renderers.back().get(), stage->frameCount(),
                        plan.gpsLog ? kLogStartIso : ""});
        if (plan.secondCamera) {
            renderers.push_back(
                std::make_unique<FrameRenderer>(*stage, CameraView::Rear, kVideoWidth, kVideoHeight));
            jobs.push_back(
                {joinPath(folder, plan.base + "Sec.avi"), renderers.back().get(), stage->frameCount(), ""});
        }
    }
    // An exception that left the thread function would end the program, so it is kept here and
    // read only after the join.
    std::exception_ptr videoFailure;
    std::thread videos([&] {
        try {
            encodeVideos(jobs, options.threads);
        } catch (...) {
            videoFailure = std::current_exception();
        }
    });

    try {
        std::vector<ralvio::StageRecord> catalogue;
        std::vector<std::string> names;
        for (const auto& stage : stages) {
            const ralvio::StageRecord record = writeStageFiles(folder, *stage);
            // A stage made from a GPS log is appended by the import, once its video is there.
            if (!stage->plan().gpsLog) catalogue.push_back(record);
            // The GPS stage is named in the read-me like the rest, although its catalogue entry
            // comes later.
            names.push_back(stage->plan().name);
        }
        writeStageCatalogue(joinPath(folder, ralvio::EventFiles::kStagesDef), catalogue);
        writeOverview(joinPath(folder, ralvio::Companion::kOverviewName), stages);
        writeDefaultMap(joinPath(folder, ralvio::EventFiles::kDefaultMap));
        writeIntro(joinPath(folder, ralvio::EventFiles::kIntro), static_cast<int>(stages.size()));
        writeReadMe(joinPath(folder, ralvio::EventFiles::kReadMe), names);
        writeAscToAns(joinPath(folder, ralvio::EventFiles::kAscToAns));
        writeSoundLibrary(joinPath(folder, kSoundFolder), folder, 4);
    } catch (...) {
        // The thread uses local variables by reference, and destroying a thread that has not been
        // joined ends the program. So even a failure waits for the videos; the file error is then
        // the one reported, whatever the videos did.
        videos.join();
        throw;
    }
    videos.join();
    if (videoFailure) std::rethrow_exception(videoFailure);

    // The import appends to Stages.def, so it has to come after writeStageCatalogue as well as
    // after the join.
    for (const auto& stage : stages) {
        if (stage->plan().recorderSource) writeRecorderFiles(folder, *stage);
        if (stage->plan().gpsLog) importGpsLogStage(folder, *stage);
    }
}

}  // namespace demo
