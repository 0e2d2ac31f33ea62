// The road book as the playback moves: the first entry when the window opens
// or after a jump, then in every tick the first entry whose trip is not below
// the current trip, with its picture; a book or picture that fails leaves the
// picture empty and reads nothing further, without stopping anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "session/AppState.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "views/RoadBookFollower.h"

namespace ralvio::test {
namespace {

constexpr int32_t kNothing = RoadBookCursor::kNothingFurther;

// What the window was told, latest last.
struct RecordingRoadBookView : RoadBookView {
    std::vector<std::string> captions;
    std::vector<QImage> pictures;
    std::vector<std::string> whyEmpty;
    void showCaption(const std::string& caption) override { captions.push_back(caption); }
    void showPicture(const QImage& picture, const std::string& why) override {
        pictures.push_back(picture);
        whyEmpty.push_back(why);
    }
    std::string caption() const { return captions.empty() ? "" : captions.back(); }
    // The colour of the picture shown last; 0 when it is empty.
    QRgb colour() const {
        return pictures.empty() || pictures.back().isNull() ? 0 : pictures.back().pixel(1, 1) & 0xffffff;
    }
};

// Each trip's picture has a colour of its own, so the one shown tells which entry it is.
QRgb colourOf(int32_t trip) {
    return qRgb(trip % 251, (trip / 7) % 251, 100) & 0xffffff;
}

class RoadBookFollowerTest : public ::testing::Test {
protected:
    RoadBookFollowerTest() {
        state.stage.record = simpleStage("SS1.avi");
        state.stage.eventFolder = env.eventFolder();
    }

    std::string file(const std::string& name) const { return env.eventFolder() + "/" + name; }
    void writePicture(const std::string& name, QRgb colour) const {
        QDir().mkpath(QFileInfo(QString::fromStdString(file(name))).absolutePath());
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(file(name)), "BMP")) << name;
    }
    // SS1.RBK with its two free lines and an entry per trip, each with its own picture.
    void writeBook(const std::vector<int32_t>& trips, const std::string& after = "") const {
        std::string text = "Road book\r\nSS1\r\n";
        for (int32_t trip : trips) {
            const std::string name = "rb/" + std::to_string(trip) + ".bmp";
            text += std::to_string(trip) + "\r\n" + name + "\r\n";
            writePicture(name, colourOf(trip));
        }
        touch(file("SS1.RBK"), text + after);
    }

    bool open() { return follower.restart(RoadBookFollower::Caption::Opening); }
    bool jumped() { return follower.restart(RoadBookFollower::Caption::Jump); }
    int32_t nextTrip() const { return state.roadBook.roadBookNextTrip; }

    IsolatedEnvironment env;
    AppState state;
    RecordingRoadBookView view;
    RoadBookFollower follower{state, view};
};

TEST_F(RoadBookFollowerTest, opensOnTheFirstEntryWhateverTheTripAndCaptionsItsTrip) {
    struct Case {
        int32_t firstTrip;
        const char* opening;
        const char* afterJump;
    };
    for (const Case c : {Case{850, "Information at trip: 850", "Info at: 850"},
                         Case{12045, "Information at trip: 12.045", "Info at: 12.045"},
                         Case{1000, "Information at trip: 1.000", "Info at: 1.000"}}) {
        writeBook({c.firstTrip, c.firstTrip + 500});
        state.trip.currentTrip = c.firstTrip + 5000;  // the tick moves on, the opening does not
        ASSERT_TRUE(open());
        EXPECT_EQ(view.caption(), c.opening);
        EXPECT_EQ(view.colour(), colourOf(c.firstTrip));
        EXPECT_EQ(nextTrip(), c.firstTrip);
        follower.advance(c.firstTrip + 1);
        ASSERT_TRUE(jumped());
        EXPECT_EQ(view.caption(), c.afterJump);
        EXPECT_EQ(view.colour(), colourOf(c.firstTrip));
    }
}

TEST_F(RoadBookFollowerTest, eachTickShowsTheFirstEntryNotBehindTheCarAndStopsAtTheLast) {
    writeBook({500, 900, 1400});
    ASSERT_TRUE(open());
    struct Step {
        int32_t currentTrip;
        const char* caption;
        int32_t shown;  // the entry whose picture shows
        int32_t nextTrip;
    };
    const Step steps[] = {
        {0, "Information at trip: 500", 500, 500}, {500, "Information at trip: 500", 500, 500},
        {501, "Info at: 900", 900, 900},           {899, "Info at: 900", 900, 900},
        {901, "Info at: 1.400", 1400, kNothing},  // the last line of the file was read
        {1401, "Info at: 1.400", 1400, kNothing},  {5000, "Info at: 1.400", 1400, kNothing},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.currentTrip);
        follower.advance(s.currentTrip);
        EXPECT_EQ(view.caption(), s.caption);
        EXPECT_EQ(view.colour(), colourOf(s.shown));
        EXPECT_EQ(nextTrip(), s.nextTrip);
    }
    EXPECT_EQ(view.pictures.size(), 3u) << "a picture is read when its entry comes, once";
}

TEST_F(RoadBookFollowerTest, aJumpStartsAgainFromTheFirstEntryAndTheTickFindsTheEntryAhead) {
    writeBook({500, 900, 1400});
    ASSERT_TRUE(open());
    // Forward to 1000: past 500 and 900 in one tick, onto 1400.
    ASSERT_TRUE(jumped());
    follower.advance(1000);
    EXPECT_EQ(view.caption(), "Info at: 1.400");
    EXPECT_EQ(view.colour(), colourOf(1400));
    EXPECT_EQ(nextTrip(), kNothing);
    // Back to 600: the book is read from its start again.
    ASSERT_TRUE(jumped());
    EXPECT_EQ(view.caption(), "Info at: 500");
    follower.advance(600);
    EXPECT_EQ(view.caption(), "Info at: 900");
    EXPECT_EQ(view.colour(), colourOf(900));
    EXPECT_EQ(nextTrip(), 900);
    EXPECT_EQ(state.roadBook.entriesRead, 2u);
}

TEST_F(RoadBookFollowerTest, aBookWithOneEntryShowsItThenReadsNothingFurther) {
    writeBook({500});
    ASSERT_TRUE(open());
    EXPECT_EQ(nextTrip(), 500);
    follower.advance(400);
    EXPECT_EQ(nextTrip(), 500);
    follower.advance(600);
    EXPECT_EQ(nextTrip(), kNothing);
    EXPECT_EQ(view.caption(), "Information at trip: 500");
    EXPECT_EQ(view.colour(), colourOf(500));
    EXPECT_EQ(view.pictures.size(), 1u);
}

// Lines after the last entry: it is only known to be the last when the next trip is looked for.
TEST_F(RoadBookFollowerTest, linesAfterTheLastEntryEndTheBookWhenTheCarPassesIt) {
    writeBook({500, 900}, "\r\n\r\n");
    ASSERT_TRUE(open());
    follower.advance(600);
    EXPECT_EQ(nextTrip(), 900);
    follower.advance(950);
    EXPECT_EQ(nextTrip(), kNothing);
    EXPECT_EQ(view.caption(), "Info at: 900");
}

TEST_F(RoadBookFollowerTest, aBookThatEndsBeforeItsFirstEntryLeavesThePictureEmpty) {
    const std::pair<const char*, std::string> books[] = {
        {"no lines", ""},
        {"one line", "Road book\r\n"},
        {"the two free lines", "Road book\r\nSS1\r\n"},
        {"three lines", "Road book\r\nSS1\r\n500\r\n"},
        {"no trip on the third line", "Road book\r\nSS1\r\nfive hundred\r\nrb/500.bmp\r\n"},
        {"a picture line only", "Road book\r\nSS1\r\n\r\nrb/500.bmp"},
    };
    writePicture("rb/500.bmp", colourOf(500));
    for (const auto& [name, text] : books) {
        SCOPED_TRACE(name);
        touch(file("SS1.RBK"), text);
        view = RecordingRoadBookView{};
        ASSERT_TRUE(open());
        EXPECT_EQ(view.caption(), RoadBookFollower::kNoEntryCaption);
        ASSERT_EQ(view.pictures.size(), 1u);
        EXPECT_TRUE(view.pictures.back().isNull());
        EXPECT_NE(view.whyEmpty.back().find("ends before its first entry"), std::string::npos);
        EXPECT_EQ(nextTrip(), kNothing);
        follower.advance(10000);
        EXPECT_EQ(view.pictures.size(), 1u) << "nothing further is read";
    }
}

TEST_F(RoadBookFollowerTest, aPictureThatCannotBeReadLeavesItEmptyAndEndsTheBook) {
    const std::pair<const char*, std::string> damaged[] = {
        {"missing", ""},
        {"zero bytes", std::string()},
        {"corrupt", "BM not a bitmap"},
        {"a metafile", std::string("\xd7\xcd\xc6\x9a", 4) + std::string(30, 'x')},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        writeBook({500, 900, 1400});
        const std::string picture = std::string(name) == "a metafile" ? "rb/900.wmf" : "rb/900.bmp";
        QFile::remove(QString::fromStdString(file("rb/900.bmp")));
        if (std::string(name) != "missing") touch(file(picture), bytes);
        touch(file("SS1.RBK"),
              "a\r\nb\r\n500\r\nrb/500.bmp\r\n900\r\n" + picture + "\r\n1400\r\nrb/1400.bmp\r\n");
        view = RecordingRoadBookView{};
        ASSERT_TRUE(open());
        follower.advance(600);
        EXPECT_EQ(view.caption(), "Info at: 900");
        EXPECT_TRUE(view.pictures.back().isNull());
        EXPECT_NE(view.whyEmpty.back().find(picture), std::string::npos) << view.whyEmpty.back();
        EXPECT_EQ(nextTrip(), kNothing);
        follower.advance(1000);
        EXPECT_EQ(view.caption(), "Info at: 900") << "nothing further is read";
        // A jump reads the book again; the entry after the damaged one is reached past it.
        ASSERT_TRUE(jumped());
        follower.advance(1000);
        EXPECT_EQ(view.caption(), "Info at: 1.400");
        EXPECT_EQ(view.colour(), colourOf(1400));
    }
}

TEST_F(RoadBookFollowerTest, theFirstPictureUnreadableAtOpeningEndsTheBookToo) {
    writeBook({500, 900});
    touch(file("rb/500.bmp"), "");
    ASSERT_TRUE(open());
    EXPECT_EQ(view.caption(), "Information at trip: 500");
    EXPECT_TRUE(view.pictures.back().isNull());
    EXPECT_EQ(nextTrip(), kNothing);
}

TEST_F(RoadBookFollowerTest, aStageWithoutRoadBookShowsNothing) {
    EXPECT_EQ(follower.file(), "");
    EXPECT_FALSE(open());
    EXPECT_FALSE(jumped());
    EXPECT_TRUE(view.captions.empty() && view.pictures.empty());
}

// Events copied from Windows: the book and the picture in other letter cases,
// '\' in the picture's name, and paths of any length.
TEST_F(RoadBookFollowerTest, findsTheBookAndItsPicturesInAnyCaseAndAtAnyPathLength) {
    const std::string folder =
        "a folder name long enough to pass the old limit of one hundred and three chars";
    state.stage.record.videoFile = folder + "\\SS1.avi";
    writePicture(folder + "/Road Book/Sign 1.BMP", colourOf(1));
    touch(file(folder + "/ss1.rbk"), "a\r\nb\r\n1\r\nroad book\\SIGN 1.bmp\r\n");
    ASSERT_GT(file(folder + "/ss1.rbk").size(), 103u);
    EXPECT_EQ(follower.file(), file(folder + "/ss1.rbk"));
    ASSERT_TRUE(open());
    EXPECT_EQ(view.colour(), colourOf(1));
}

TEST_F(RoadBookFollowerTest, aBookChangedOnDiskIsReadAgainAtTheNextStart) {
    writeBook({500, 900});
    ASSERT_TRUE(open());
    writeBook({300, 900});
    ASSERT_TRUE(jumped());
    EXPECT_EQ(view.caption(), "Info at: 300");
}

TEST_F(RoadBookFollowerTest,
       followsTheTicksAndJumpsOnlyWhileTheWindowIsOpenAndForgetsTheStageWhenAnotherIsPicked) {
    writeBook({500, 900});
    MeasuredDataRecord record;
    const PlaybackPosition at{10, 700, record};
    follower.cursorsRestarted(at);
    follower.ticked(at);
    EXPECT_TRUE(view.captions.empty());
    state.shell.shown.roadBook = true;
    follower.cursorsRestarted(at);
    EXPECT_EQ(view.caption(), "Info at: 500");
    follower.ticked(at);
    EXPECT_EQ(view.caption(), "Info at: 900");
    follower.stagePicked();
    EXPECT_EQ(nextTrip(), kNothing);
    EXPECT_EQ(state.roadBook.entriesRead, 0u);
}

}  // namespace
}  // namespace ralvio::test
