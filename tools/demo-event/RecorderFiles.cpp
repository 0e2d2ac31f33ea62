/*
 * Writes the inputs of a stage import into three subfolders of the event folder: the recorder's
 * text files and raw data, the co-driver's race-mode notes, and the video. Each folder is made
 * before anything is put in it. A failed record file or video stops the run with an exception,
 * leaving the earlier files in place.
 */
#include "RecorderFiles.h"

#include <QFile>
#include <stdexcept>

#include "FileOut.h"
#include "MeasuredData.h"
#include "PaceNotes.h"
#include "SettingsInstaller.h"
#include "common/FixedRecords.h"

namespace demo {

void writeRecorderFiles(const std::string& eventFolder, const StageModel& stage) {
    const std::string recorder = joinPath(eventFolder, kRecorderFolder);
    makeFolder(recorder);
    const int frames = stage.frameCount();
    const std::string tab = "\t";
    // Replaces the first three characters of the stage name and whatever follows " (": "SS1 Foo
    // (x)" becomes "SS4 Foo (imported)".
    const std::string importName =
        "SS4" + stage.plan().name.substr(3, stage.plan().name.find(" (") - 3) + " (imported)";
    // Trip of the last record, hence the minus one: 3001 records from trip 100 end at 3100.
    const int tripAtEOM = stage.plan().tripAtSOM + stage.recordCount() - 1;
    writeLines(joinPath(recorder, kLastSourceFile),
               {"Kadex3 1.0" + tab + "2024-05-11" + tab + "Recce" + tab + kEventName + tab +
                    stage.plan().base + tab + "Car 1" + tab + importName,
                "Trips" + tab + "tripAtFF" + tab + "tripAtStop" + tab + "tripAtSOM" + tab +
                    "tripAtStartOfStage" + tab + "tripAtEOM",
                "Trip" + tab + std::to_string(stage.tripAtFF()) + tab + std::to_string(tripAtEOM) + tab +
                    std::to_string(stage.plan().tripAtSOM) + tab +
                    std::to_string(stage.tripAtStartOfStage()) + tab + std::to_string(tripAtEOM),
                // dx = 1.25 * 10000 / 12500 = 1 metre a record
                "dx:", "1.25", "Calconstant:", "12500", "Records:", std::to_string(stage.recordCount()),
                "Run" + tab + tab + tab + tab + tab + tab + std::to_string(frames * kFrameMs), "End"});
    writeLines(joinPath(recorder, kSetupFile), {"Kadex3 setup", "unitTrip", "1.0", "units", "metric"});
    if (!ralvio::FixedRecords::writeAll(joinPath(recorder, kRawDataFile),
                                        sourceRecords(stage, kCameraDelayMs)))
        throw std::runtime_error("cannot write " + joinPath(recorder, kRawDataFile));

    const std::string coDriver = joinPath(eventFolder, kCoDriverFolder);
    makeFolder(coDriver);
    if (!ralvio::FixedRecords::writeAll(joinPath(coDriver, kRaceModeNotesFile),
                                        noteRecords(paceNotes(stage))))
        throw std::runtime_error("cannot write the race mode notes");

    // The video to pick in the import is this stage's video under a new name.
    const std::string import = joinPath(eventFolder, kImportFolder);
    makeFolder(import);
    const QString target = QString::fromStdString(joinPath(import, "SS4.avi"));
    // Neither link nor copy replaces an existing file, so one left by an earlier run has to go
    // first.
    QFile::remove(target);
    // The link target is relative to the Import folder, so it still resolves if the whole event
    // folder is moved. Where linking fails, the video is copied instead.
    if (!QFile::link("../" + QString::fromStdString(stage.plan().base) + ".avi", target) &&
        !QFile::copy(QString::fromStdString(joinPath(eventFolder, stage.plan().base + ".avi")), target))
        throw std::runtime_error("cannot place " + target.toStdString());
}

}  // namespace demo
