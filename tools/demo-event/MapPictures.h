#pragma once
// The event's pictures drawn from the stage traces: stage maps ("...Map.BMP"),
// the overview of all stages ("OverView.BMP"), the stand-in map for stages
// without one ("DefaultMap.BMP") and the intro picture ("Intro.BMP").
#include <QImage>
#include <QPointF>
#include <memory>
#include <string>
#include <vector>

#include "EventPlan.h"
#include "StageCatalogue.h"

namespace demo {

// How longitude and latitude land on a map picture, the way the stage map
// window places a trace: x = (lon - offsetX) * cosLat * scaleX, y = height - (lat - offsetY) * scaleY.
struct MapProjection {
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1, cosLat = 1;
    int width = 800, height = 600;
    QPointF toPixel(double longitude, double latitude) const;
};

// A saved alignment: the trace fills most of the picture; the reference
// latitude is the stage start's, as the window uses for a saved alignment.
MapProjection savedAlignmentProjection(const StageModel& stage, int width, int height);
// The window's own fit when no alignment is saved, so an unaligned stage still matches its map.
MapProjection automaticFitProjection(const StageModel& stage, int width, int height);
MapAlignment alignmentOf(const MapProjection& projection);

void writeStageMap(const std::string& path, const StageModel& stage, const MapProjection& projection);
void writeOverview(const std::string& path, const std::vector<std::unique_ptr<StageModel>>& stages);
void writeDefaultMap(const std::string& path);
void writeIntro(const std::string& path, int stageCount);

// Pictures are stored as 24-bit BMP files; throws std::runtime_error on failure.
void saveBmp(const QImage& image, const std::string& path);

}  // namespace demo
