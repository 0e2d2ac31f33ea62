#include "EventWriter.h"

#include <memory>
#include <vector>

#include "EventPlan.h"
#include "FileOut.h"
#include "MeasuredData.h"
#include "StageCatalogue.h"
#include "VideoEncoder.h"
#include "common/FixedRecords.h"

namespace demo {

void writeEvent(const std::string& folder, const EventOptions& options) {
    makeFolder(folder);
    std::vector<std::unique_ptr<StageModel>> stages;
    for (const StagePlan& plan : demoPlan(options.seed, options.shortRoads))
        stages.push_back(std::make_unique<StageModel>(plan));

    std::vector<ralvio::StageRecord> catalogue;
    for (const auto& stage : stages) {
        const StagePlan& plan = stage->plan();
        MapAlignment alignment;
        catalogue.push_back(stageRecordFor(*stage, alignment));
        if (plan.measuredData) {
            if (!ralvio::FixedRecords::writeAll(joinPath(folder, plan.base + ".twV"),
                                                measuredRecords(*stage)))
                throw std::runtime_error("cannot write " + plan.base + ".twV");
        }
    }
    writeStageCatalogue(joinPath(folder, "Stages.def"), catalogue);

    std::vector<std::unique_ptr<FrameRenderer>> renderers;
    std::vector<VideoJob> jobs;
    for (const auto& stage : stages) {
        const StagePlan& plan = stage->plan();
        renderers.push_back(std::make_unique<FrameRenderer>(*stage, CameraView::InCar, 640, 360));
        jobs.push_back({joinPath(folder, plan.base + ".avi"), renderers.back().get(), stage->frameCount()});
        if (plan.secondCamera) {
            renderers.push_back(std::make_unique<FrameRenderer>(*stage, CameraView::Rear, 640, 360));
            jobs.push_back(
                {joinPath(folder, plan.base + "Sec.avi"), renderers.back().get(), stage->frameCount()});
        }
    }
    encodeVideos(jobs, options.threads);
}

}  // namespace demo
