/*
 * Converts the raw records block by block into the stage's measured data file. The first record is
 * read on its own, because the times derived from it apply to all records; then reading starts
 * again from the beginning. Output goes to an AtomicFile::Writer that is committed only after the
 * last block, so each earlier return leaves the new file uncommitted. Failures are shown to the
 * user here, and the caller gets only the outcome.
 */
#include "import/recorder/ConvertSourceData.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/CompanionFiles.h"
#include "common/FixedRecords.h"
#include "common/SettingsKeys.h"
#include "import/recorder/ImportProgress.h"
#include "import/recorder/LastSourceFile.h"
#include "import/recorder/RecorderSettings.h"
#include "import/recorder/SourceDataConversion.h"
#include "platform/AtomicFile.h"
#include "platform/MediaPlayer.h"
#include "platform/UserDialogs.h"

namespace ralvio::Import {

namespace {

namespace fs = std::filesystem;

// Records converted between two reports of progress.
constexpr std::size_t kBlockRecords = 4096;

// A stage file named after the video: the existing one of any letter case,
// else the name to create.
std::string stagePath(const std::string& name, const std::string& eventFolder) {
    const std::string found = Companion::locate(name, eventFolder);
    return found.empty() ? Companion::localPath(name, eventFolder) : found;
}

// Pairs start() with finish() on every way out of ConvertSourceData, errors and cancelling
// included. It cannot be copied, as a copy would finish the step a second time.
class ProgressScope {
public:
    ProgressScope(ImportProgress& progress, int64_t total) : progress_(progress) {
        progress_.start(kConvertingLabel, total);
    }
    ~ProgressScope() { progress_.finish(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    ImportProgress& progress_;
};

// D, R and V from the first raw record: a recording that starts at time 0 has
// no camera delay and is not stretched.
ConversionTimes conversionTimes(const SourceDataRecord* first, const std::string& videoFile,
                                const SourceConversion& c) {
    // With no first record, or one at time 0, the defaults of ConversionTimes stand and neither
    // the settings nor the player are touched.
    ConversionTimes times;
    if (first != nullptr && first->sourceTimeMs != 0) {
        times.cameraDelayMs = Settings::read(Settings::kCameraDelayAtStart);
        times.recordedLengthMs = ReadRecordedLengthMs(c.dialogs);
        // A video that cannot be opened does not stop the import: the user sees the error and the
        // video length keeps its default.
        if (c.player.open(stagePath(videoFile, c.eventFolder))) {
            times.videoLengthMs = c.player.lengthMs();
        } else {
            c.dialogs.showMessage(c.player.errorText());
        }
    }
    // Has to come last, as it overrides the length read above. The camera delay still applies.
    if (c.noSyncOfDataToVideo) times.recordedLengthMs = 0;
    return times;
}

}  // namespace

std::string rawDataMissingMessage(const std::string& rawPath) {
    return "Measured data file " + rawPath + " from Kadex3 missing";
}

ConversionOutcome ConvertSourceData(const std::string& videoFile, const SourceConversion& c) {
    const std::string rawName =
        RecorderSettings::read(RecorderSettings::kProgramPath) + RecorderSettings::kRawDataName;
    const std::string rawPath = RecorderSettings::localPath(rawName);
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    if (!fs::is_regular_file(rawPath, ec)) {
        c.dialogs.showMessage(rawDataMissingMessage(rawName));
        return ConversionOutcome::NoRawData;
    }
    std::ifstream raw(rawPath, std::ios::binary);
    if (!raw) {
        c.dialogs.showMessage(ioErrorText("Cannot open file", rawPath, errno));
        return ConversionOutcome::Failed;
    }
    AtomicFile::Writer out(
        stagePath(Companion::companionFile(videoFile, Companion::kMeasuredData), c.eventFolder));
    if (IoResult r = out.open(); !r.ok) {
        c.dialogs.showMessage(r.message);
        return ConversionOutcome::Failed;
    }

    const auto size = fs::file_size(rawPath, ec);
    // Serves only the progress display, so an unknown size becomes 0 and the conversion goes on.
    // The division leaves out a partial last record.
    const int64_t total = ec ? 0 : static_cast<int64_t>(size / SourceDataRecord::kSize);
    std::string block(kBlockRecords * SourceDataRecord::kSize, '\0');
    raw.read(block.data(), static_cast<std::streamsize>(SourceDataRecord::kSize));
    const auto first =
        SourceDataRecord::decode(std::string_view(block.data(), static_cast<std::size_t>(raw.gcount())));
    const ConversionTimes times = conversionTimes(first ? &*first : nullptr, videoFile, c);
    // A file shorter than one record has set the fail state. Without clear() the seek would fail
    // and the loop below would not run.
    raw.clear();
    raw.seekg(0);

    ProgressScope progress(c.progress, total);
    // One filter for the whole file, so that whatever it carries from record to record is not cut
    // at a block's border.
    GpsJumpFilter filter;
    std::string bytes;
    int64_t done = 0;
    // A short read ends the loop only after its records are written: 10000 records go out as 4096,
    // 4096 and 1808. A file without a whole record still reaches the commit and gives an empty
    // data file.
    while (raw) {
        raw.read(block.data(), static_cast<std::streamsize>(block.size()));
        // Reaching the end sets the fail state but not bad(), so only a real read error stops
        // here.
        if (raw.bad()) {
            c.dialogs.showMessage(ioErrorText("Cannot read file", rawPath, errno));
            return ConversionOutcome::Failed;
        }
        // A partial record at the end is no record.
        const std::size_t records = static_cast<std::size_t>(raw.gcount()) / SourceDataRecord::kSize;
        bytes.clear();
        for (std::size_t i = 0; i < records; ++i) {
            const auto r = SourceDataRecord::decode(
                std::string_view(block.data() + i * SourceDataRecord::kSize, SourceDataRecord::kSize));
            bytes += FixedRecords::encode(ConvertSourceRecord(*r, times, filter));
        }
        if (IoResult r = out.write(bytes); !r.ok) {
            c.dialogs.showMessage(r.message);
            return ConversionOutcome::Failed;
        }
        done += static_cast<int64_t>(records);
        // Asked after the last block too, so a cancel at that point still prevents the commit.
        if (!c.progress.advance(done)) return ConversionOutcome::Cancelled;
    }
    if (IoResult r = out.commit(); !r.ok) {
        c.dialogs.showMessage(r.message);
        return ConversionOutcome::Failed;
    }
    return ConversionOutcome::Written;
}

}  // namespace ralvio::Import
