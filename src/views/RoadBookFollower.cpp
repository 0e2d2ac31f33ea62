/*
 * Keeps the road book's caption and picture in step with the current trip. restart() reads the
 * file and shows its first entry; each tick then hands the trip to advance(), which only moves
 * forward through the entries. The cursor lives in the shared AppState but the parsed book lives
 * here, and entriesRead indexes that book, so the two have to be reset together. Once the cursor
 * holds kNothingFurther, ticks change nothing until the next restart.
 */
#include "views/RoadBookFollower.h"

#include "common/CompanionFiles.h"
#include "common/TextLines.h"
#include "platform/IoResult.h"
#include "playback/Readouts.h"
#include "session/AppState.h"
#include "views/PictureFile.h"

namespace ralvio {

namespace {

// A road book is a few kilobytes; what lies beyond this is not read.
constexpr std::size_t kMaxLines = 200000;
constexpr std::size_t kMaxBytes = 16u << 20;

// `path` where it exists, each folder and the name also in another letter
// case (a road book copied from Windows names "RoadBook\01.bmp" for roadbook/01.BMP).
std::string findInAnyCase(const std::string& path) {
    // The path as written wins; the walk folder by folder is needed only when that finds nothing.
    if (std::string found = Companion::findExisting(path); !found.empty()) return found;
    std::string resolved;
    std::size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (!part.empty()) {
            const std::string found = Companion::findExisting(resolved + part);
            if (found.empty()) return {};
            // The name found replaces the one written, so the next part is looked up in the folder
            // that exists. The slash is added only where more follows.
            resolved = found + (end < path.size() ? "/" : "");
        }
        start = end + 1;
    }
    return resolved;
}

}  // namespace

std::string RoadBookFollower::file() const {
    const StageSession& stage = state_.stage;
    return Companion::locate(Companion::companionFile(stage.record.videoFile, Companion::kRoadBook),
                             stage.eventFolder);
}

// Read afresh at every start, as the file may have been edited meanwhile; it is small.
bool RoadBookFollower::readBook(const std::string& path) {
    std::vector<std::string> lines;
    const IoResult read = TextLines::readFirstLines(path, kMaxLines, kMaxBytes, lines);
    // A failed read also empties the book, so no entry of an earlier one can be shown.
    book_ = read ? RoadBook::parse(lines) : RoadBook::Book{};
    bookError_ = read.message;
    return read.ok;
}

// False only when there is no road book file; window and cursor are then left alone. A file that
// is unreadable or holds no entry still gives true, with the reason shown in place of the picture.
bool RoadBookFollower::restart(Caption caption) {
    const std::string path = file();
    if (path.empty()) return false;
    RoadBookCursor& cursor = state_.roadBook;
    cursor.entriesRead = 0;
    // Set before reading, so both early returns below leave the cursor at rest.
    cursor.roadBookNextTrip = RoadBookCursor::kNothingFurther;
    if (!readBook(path)) {
        showNoEntry(bookError_);
        return true;
    }
    if (book_.entries.empty()) {
        showNoEntry(ioErrorText("The road book", path, 0) + " ends before its first entry");
        return true;
    }
    const RoadBook::Entry& first = book_.entries.front();
    cursor.entriesRead = 1;
    cursor.roadBookNextTrip = first.trip;
    view_.showCaption(caption == Caption::Opening
                          ? RoadBook::kOpeningPrefix + RoadBook::FormatRoadBookTrip(first.trip)
                          : roadBookCaption(first.trip));
    showPictureOf(first);
    return true;
}

void RoadBookFollower::advance(int32_t currentTrip) {
    RoadBookCursor& cursor = state_.roadBook;
    const RoadBook::Entry* reached = nullptr;
    // The entry shown is the one ahead. With trips 0, 500 and 900, a restart shows 0, a tick at 10
    // shows 500, and that stays up to and including 500; 501 brings 900. A tick that passes
    // several entries shows just the last one reached.
    while (cursor.roadBookNextTrip < currentTrip &&
           cursor.roadBookNextTrip != RoadBookCursor::kNothingFurther) {
        if (cursor.entriesRead >= book_.entries.size()) {
            // No trip line with a picture line follows: the book is at its end.
            cursor.roadBookNextTrip = RoadBookCursor::kNothingFurther;
            break;
        }
        reached = &book_.entries[cursor.entriesRead++];
        cursor.roadBookNextTrip = reached->trip;
        // Its picture line was the file's last line: shown, and nothing is read after it.
        if (cursor.entriesRead == book_.entries.size() && !book_.linesAfterLastEntry)
            cursor.roadBookNextTrip = RoadBookCursor::kNothingFurther;
    }
    if (!reached) return;
    view_.showCaption(roadBookCaption(reached->trip));
    showPictureOf(*reached);
}

void RoadBookFollower::showPictureOf(const RoadBook::Entry& e) {
    const StageSession& stage = state_.stage;
    const std::string name =
        Companion::localPath(Companion::folderOf(stage.record.videoFile) + e.picture, stage.eventFolder);
    const std::string path = findInAnyCase(name);
    const PictureFile::Loaded picture = PictureFile::load(path.empty() || e.picture.empty() ? name : path);
    // Both callers set the next trip before calling, so this overrides it: after a picture that
    // fails to load, the book stays there with its error until a restart.
    if (!picture.ok()) state_.roadBook.roadBookNextTrip = RoadBookCursor::kNothingFurther;
    view_.showPicture(picture.image, picture.error);
}

void RoadBookFollower::showNoEntry(const std::string& why) {
    view_.showCaption(kNoEntryCaption);
    view_.showPicture(QImage(), why);
}

void RoadBookFollower::stagePicked() {
    state_.roadBook = RoadBookCursor{};
    book_ = RoadBook::Book{};
}

// While the window is not shown the cursor stands still; the loop in advance() can catch up over
// several entries at once.
void RoadBookFollower::ticked(const PlaybackPosition& at) {
    if (state_.shell.shown.roadBook) advance(at.currentTrip);
}

// advance() cannot go back, so a jump starts again from the first entry, and the next tick moves
// on from there to the trip.
void RoadBookFollower::cursorsRestarted(const PlaybackPosition&) {
    if (state_.shell.shown.roadBook) restart(Caption::Jump);
}

}  // namespace ralvio
