#pragma once
// Stages.def: a header (line count, lines per stage, event name, free line)
// followed by 14-line stage blocks. Lines end in CR LF; LF and a missing last
// line end are read too. `folder` is the event folder ("" or "." = current).
#include <string>
#include <vector>

#include "catalogue/StageRecord.h"
#include "platform/IoResult.h"

namespace ralvio::StageFile {

inline constexpr const char* kBackupPresentMessage =
    "A back-up file (Stages.bak) is present. Must be deleted first";

// What an operation tells the user: ok, or the message to show (a fixed text
// or an input/output error's text). Nothing written before a failure is undone.
using Result = IoResult;

// What the main window lists: the event name and every stage's name in file order.
struct Catalogue {
    int headerLines = 4;
    int linesPerStage = 14;
    std::string eventName;
    std::vector<std::string> stageNames;
};

std::string pathIn(const std::string& folder, const char* name);

bool exists(const std::string& folder);
// Creates the file with "4", "14", the event name and an empty line.
Result createStageFile(const std::string& folder, const std::string& eventName);
// True when line 1 is not 4 or line 2 is not 14. False, with the failure in
// *result, when the file cannot be read or its counts are not numbers.
bool needsNormalising(const std::string& folder, Result* result = nullptr);
// Converts to 14 lines per stage (padding with "0"); removes Stages.bak. The
// header keeps its lines after line 2, padded to at least 4 lines, and its
// count says how many it has. More than 14 or fewer than 1 lines per stage
// cannot be converted: a failure, and the file is left as it was.
Result normaliseStageFile(const std::string& folder);
Result readCatalogue(const std::string& folder, Catalogue& catalogue);

// Loads stage n (from 0) into `stage`. n < 0 leaves it as it was; past the last
// stage gives empty strings, zeros and flags "1000000000".
Result readStageRecord(const std::string& folder, int n, StageRecord& stage);
// Replaces stage n's 14 lines; an n that names no stage writes nothing and
// fails with "No stage is selected. Not saved". Refused with
// kBackupPresentMessage while Stages.bak exists. A text where a number belongs
// fails naming the file and the line. Stages.def is replaced whole or not at
// all: when the new one cannot be written, the old one stays as it was and the
// message says why.
Result saveStageRecord(const std::string& folder, int n, const StageRecord& stage);
// Adds a stage block of 14 lines (stageLines, or a form of its own) after the
// last stage, with the same refusals and protection as a save; *index gets
// its place in the stage list. Blank lines after the last stage go first; a
// last stage cut short is filled up with empty lines.
Result appendStage(const std::string& folder, const std::vector<std::string>& stageBlock,
                   int* index = nullptr);
// Whether appendStage would be refused before it writes (Stages.bak present,
// Stages.def missing, unreadable, not of 14 lines per stage, or it or its
// folder not writable), so an import can say so before it writes its own files.
Result checkAppend(const std::string& folder);
// Every stage's videoFile without its folders ('\' or '/'), in one rewrite
// with the protection of a save; a bad line in any stage changes nothing. A
// path that finds its video while the bare name finds none in the event
// folder is kept, so no stage loses its video. The current StageRecord is not
// touched: read the selected stage again.
Result deleteSearchPaths(const std::string& folder);
// Line 3, the event name, replaced; every other line is kept as it is, with
// the protection of a save. A file of fewer lines is filled up to line 3.
Result setEventName(const std::string& folder, const std::string& eventName);
// The whole file replaced by these lines (the stage definition file as the
// user edited it), with the protection of a save. Only the two counts must be
// numbers (without them the program cannot start); of the rest readers take
// what they can.
Result replaceStageFile(const std::string& folder, const std::vector<std::string>& lines);
// The 14 lines of a stage block in their written forms (also used by the import).
std::vector<std::string> stageLines(const StageRecord& stage);

}  // namespace ralvio::StageFile
