// The road book file and its cursor as the playback moves.
// Input: the road book's bytes, "\n--trips--\n", then the trips the car
// reaches, two bytes each (little-endian, signed). The picture "p.bmp" is
// there, every other name is not.
// Properties: nothing crashes or hangs; reading bytes and reading their lines
// give the same book; there are at most half as many entries as lines after
// the two free lines, and no picture name ends in a blank; after every step
// the cursor has read no more than the book holds, the next trip is 999999 or
// the trip of the last entry read, and an advance never leaves it behind the car.
#include <QImage>
#include <string_view>

#include "FuzzCheck.h"
#include "common/TextLines.h"
#include "session/AppState.h"
#include "views/RoadBookFollower.h"

using namespace ralvio;

namespace {

struct CountingView : RoadBookView {
    int captions = 0, pictures = 0;
    void showCaption(const std::string&) override { ++captions; }
    void showPicture(const QImage&, const std::string&) override { ++pictures; }
};

void checkCursor(const AppState& state, const RoadBook::Book& book) {
    const RoadBookCursor& c = state.roadBook;
    FUZZ_CHECK(c.entriesRead <= book.entries.size());
    if (c.roadBookNextTrip != RoadBookCursor::kNothingFurther) {
        FUZZ_CHECK(c.entriesRead > 0);
        FUZZ_CHECK(book.entries[c.entriesRead - 1].trip == c.roadBookNextTrip);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view trips;
    const std::string bytes(fuzz::before(input, "\n--trips--\n", &trips));

    const RoadBook::Book book = RoadBook::parse(bytes);
    const std::vector<std::string> lines = TextLines::split(bytes);
    const RoadBook::Book fromLines = RoadBook::parse(lines);
    FUZZ_CHECK(fromLines.entries == book.entries &&
               fromLines.linesAfterLastEntry == book.linesAfterLastEntry);
    FUZZ_CHECK(book.entries.size() <= (lines.size() > 2 ? (lines.size() - 2) / 2 : 0));
    for (const RoadBook::Entry& e : book.entries)
        FUZZ_CHECK(e.picture.empty() || (e.picture.back() != ' ' && e.picture.back() != '\t'));

    static const bool pictureWritten = [] {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return picture.save(QString::fromStdString(fuzz::scratch() + "/p.bmp"), "BMP");
    }();
    FUZZ_CHECK(pictureWritten);
    TextLines::writeBytes(fuzz::scratch() + "/SS1.RBK", bytes);
    AppState state;
    state.stage.record.videoFile = "SS1.avi";
    state.stage.eventFolder = fuzz::scratch();
    CountingView view;
    RoadBookFollower follower(state, view);
    FUZZ_CHECK(follower.restart(RoadBookFollower::Caption::Opening));
    FUZZ_CHECK(view.captions == 1 && view.pictures == 1);
    checkCursor(state, book);
    for (std::size_t i = 0; i + 1 < trips.size() && i < 512; i += 2) {
        const int32_t trip = static_cast<int16_t>(uint8_t(trips[i]) | (uint8_t(trips[i + 1]) << 8));
        if (trip == -1) {
            follower.restart(RoadBookFollower::Caption::Jump);
        } else {
            follower.advance(trip);
            const int32_t next = state.roadBook.roadBookNextTrip;
            FUZZ_CHECK(next == RoadBookCursor::kNothingFurther || next >= trip);
        }
        checkCursor(state, book);
    }
    return 0;
}
