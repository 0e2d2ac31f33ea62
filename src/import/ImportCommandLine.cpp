/*
 * Runs the import from a terminal: the arguments become one LogImportRequest, importVideoWithLog
 * does the work, and the outcome goes to the two streams and the exit status. Parsing stops at the
 * first wrong argument, before any file is touched. Results and progress go to out; refusals and
 * failures go to err.
 */
#include "import/ImportCommandLine.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstring>
#include <optional>

#include "catalogue/StageFile.h"
#include "common/EventFiles.h"
#include "import/LogImport.h"
#include "import/LogImportAnswers.h"
#include "import/track/TenthsProgress.h"

namespace ralvio::Import {

namespace {

// The request may be used only while error is empty; after a failure it holds just the options
// read up to then.
struct ParsedLine {
    LogImportRequest request;
    std::string error;  // wrong arguments: what is wrong
};

ParsedLine parse(const std::vector<std::string>& args) {
    ParsedLine p;
    LogImportRequest& r = p.request;
    std::vector<std::string> files;
    // Stores the message and returns the whole ParsedLine, so that a wrong argument can be refused
    // with a single return statement.
    const auto fail = [&p](std::string text) {
        p.error = std::move(text);
        return p;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Skipped in first place only; anywhere else --import is refused as an unknown option.
        if (i == 0 && a == kImportOption) continue;
        const bool takesValue = a == "--dx" || a == "--name" || a == "--offset" || a == "--event" ||
                                a == "--start" || a == "--finish" || a == "--columns";
        // The argument after such an option is taken as its value whatever it looks like, so
        // "--offset -500" reads -500 as the value and not as an option. An option given twice
        // keeps its last value.
        if (takesValue) {
            if (i + 1 >= args.size()) return fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--dx") {
                const std::optional<double> dx = readDxAnswer(v);
                if (!dx) return fail(kDxRefused);
                r.choices.dx = *dx;
            } else if (a == "--name") {
                r.choices.stageName = v;
            } else if (a == "--offset") {
                const std::optional<int64_t> offset = readOffsetAnswer(v);
                if (!offset) return fail(kOffsetRefused);
                r.choices.offsetMs = *offset;
            } else if (a == "--event") {
                r.eventFolder = v;
            } else if (a == "--columns") {
                ColumnMapAnswer map = readColumnMap(v);
                if (!map.map) return fail(map.message);
                r.logOptions.csvColumns = *map.map;
            } else {
                // Only --start and --finish get here. An option added to takesValue needs its own
                // branch above, or its value would be stored as the flying finish.
                const std::optional<double> metres = readMetresAnswer(v);
                if (!metres) return fail(a + " needs a number of metres along the track, not \"" + v + "\"");
                (a == "--start" ? r.choices.stageStart : r.choices.flyingFinish) = *metres;
            }
        } else if (a == "--logged-speed") {
            r.choices.useLoggedSpeed = true;
        } else if (a == "--replace") {
            // A single "-" and an empty argument are no options; both are counted as file names
            // below.
            r.choices.replaceData = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return fail("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    // The order of the names decides: the first is the video, the second the log. With one name
    // r.log stays unset, and the import then looks for the track in the video itself.
    if (files.empty()) return fail("the video is missing");
    if (files.size() > 2)
        return fail("one video and at most one log, not " + std::to_string(files.size()) + " files");
    r.video = files[0];
    if (files.size() == 2) r.log = files[1];
    return p;
}

}  // namespace

// argc is tested first because argv[1] can be read only when there is an argument.
bool isImportCommandLine(int argc, const char* const* argv) {
    return argc >= 2 && std::strcmp(argv[1], kImportOption) == 0;
}

std::string importUsage() {
    return "usage: ralvio --import VIDEO [LOG] [--dx M] [--name NAME] [--offset MS] [--event FOLDER]\n"
           "                [--start M] [--finish M] [--columns MAP] [--logged-speed] [--replace]\n"
           "  Makes a stage of VIDEO and its GPS log LOG (GPX, FIT, NMEA 0183 or CSV) and appends it\n"
           "  to the Stages.def of FOLDER (default: the current folder). Leave LOG out when the video\n"
           "  carries its own GPS track.\n"
           "  --dx M           metres between records (default 1)\n"
           "  --name NAME      the stage's name (default: the video's file name)\n"
           "  --offset MS      ms added to every video time: positive shows each fix later (default 0)\n"
           "  --start M        stage start, metres along the track (default: its start)\n"
           "  --finish M       flying finish, metres along the track (default: its end)\n"
           "  --columns MAP    a CSV's columns, such as \"latitude=Lat, longitude=Lon, time=Time\"\n"
           "  --logged-speed   a CSV's own speed column for the stage's speed, in place of a top car's\n"
           "  --replace        replace the data file of an earlier import of this video\n";
}

int runImportCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParsedLine parsed = parse(arguments);
    if (!parsed.error.empty()) {
        err << "ralvio --import: " << parsed.error << "\n" << importUsage();
        return kImportUsage;
    }
    // The import says what is wrong with a video in its own words.
    av_log_set_level(AV_LOG_QUIET);
    // The step comes in tenths, so 3 is printed as "30 %". std::endl flushes each line, so
    // progress shows at once even when out goes to a pipe.
    TenthsProgress progress(
        [&out](int tenths) { out << kTrackImportLabel << ": " << tenths * 10 << " %" << std::endl; });
    const LogImportResult result = importVideoWithLog(parsed.request, progress);
    if (!result.ok) {
        err << result.message;
        // dataInTheWay marks the one failure that the user can lift by repeating the command with
        // --replace.
        if (result.dataInTheWay) err << " (--replace replaces it)";
        err << std::endl;
        return kImportFailed;
    }
    for (const std::string& line : resultLines(result)) out << line << "\n";
    // index counts from 0 and the printed stage number from 1: index 4 is reported as stage 5.
    out << "Written " << result.dataFile << "; stage " << result.index + 1 << " of "
        << StageFile::pathIn(parsed.request.eventFolder, EventFiles::kStagesDef) << std::endl;
    return kImportDone;
}

}  // namespace ralvio::Import
