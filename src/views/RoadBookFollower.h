#pragma once
// What the road book window does as the playback moves: it opens the stage's
// road book at its first entry, moves on in every tick to the entry just ahead
// of the car, and starts again from the first entry after every jump, so a
// jump backwards finds its entry too. The cursor is the state's RoadBookCursor;
// the window shows the caption and the picture (RoadBookView).
//
// A book that ends before its first entry, or a picture that cannot be read,
// leaves the picture empty (with the reason) and nothing further is read
// until the book starts again; playback goes on.
#include <QImage>
#include <cstdint>
#include <string>

#include "playback/Instrument.h"
#include "views/RoadBookFile.h"

namespace ralvio {

struct AppState;

class RoadBookView {
public:
    virtual ~RoadBookView() = default;
    virtual void showCaption(const std::string& caption) = 0;
    // The entry's picture; a null one with the reason it is empty.
    virtual void showPicture(const QImage& picture, const std::string& whyEmpty) = 0;
};

class RoadBookFollower : public Instrument {
public:
    // The window's caption when the book has no entry to show.
    static constexpr const char* kNoEntryCaption = "No road book entry";

    RoadBookFollower(AppState& state, RoadBookView& view) : state_(state), view_(view) {}

    // The current stage's road book file where it is; "" when it has none.
    std::string file() const;
    // How the first entry is captioned: "Information at trip: " when the
    // window opens, "Info at: " after a jump.
    enum class Caption { Opening, Jump };
    // Reads the book afresh from its start and shows
    // its first entry. False when the stage has no road book: nothing changes.
    bool restart(Caption caption);
    // Moves on while the entry's trip lies behind `currentTrip`, then shows the
    // entry reached (its picture read once, not those passed over).
    void advance(int32_t currentTrip);

    // Instrument
    void stagePicked() override;
    void ticked(const PlaybackPosition& at) override;
    void cursorsRestarted(const PlaybackPosition& at) override;

private:
    bool readBook(const std::string& path);
    // The picture of entry `e` into the window; an unreadable one ends the book.
    void showPictureOf(const RoadBook::Entry& e);
    void showNoEntry(const std::string& why);

    AppState& state_;
    RoadBookView& view_;
    RoadBook::Book book_;
    std::string bookError_;  // why the file could not be read
};

}  // namespace ralvio
