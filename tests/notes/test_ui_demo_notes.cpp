// The demo event's notes and sound library end to end: the metric stage SS1
// played with the note sound on, real spoken words on the null audio output.
// The calls come in the order of the notes, the ticker shows them, and a jump
// calls everything up to the new place back to back.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <map>

#include "common/CompanionFiles.h"
#include "notes/NotesWindow.h"
#include "notes/SoundDefinitionRecord.h"
#include "platform/MpvClipPlayer.h"
#include "shell/PlayingStageFixture.h"
#include "tools/DemoEventFixture.h"

namespace ralvio::test {
namespace {

// The words the real player was given, as the sound definitions name them.
class HeardWords : public SoundClipPlayer {
public:
    explicit HeardWords(SoundClipPlayer& player) : player_(player) {}
    void define(const std::string& definitionFile) {
        std::vector<SoundDefinitionRecord> defs;
        EXPECT_TRUE(readSoundDefinitions(definitionFile, defs)) << definitionFile;
        for (const SoundDefinitionRecord& d : defs)
            words_[{QString::fromStdString(d.wavFile()).toLower().toStdString(), d.clipStartMs}] =
                d.soundWord();
    }
    std::vector<std::string> heard;
    std::vector<bool> waited;
    bool play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) override {
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toLower().toStdString();
        const auto it = words_.find({name, startMs});
        heard.push_back(it == words_.end() ? "?" + name : it->second);
        waited.push_back(wait);
        return player_.play(path, startMs, endMs, wait);
    }
    bool playing() override { return player_.playing(); }
    void setFinishedHandler(std::function<void()> finished) override { player_.setFinishedHandler(finished); }

private:
    SoundClipPlayer& player_;
    std::map<std::pair<std::string, int32_t>, std::string> words_;
};

class DemoNotes : public PlayingStageTest {
protected:
    // The program goes before the note-call player it was given.
    ~DemoNotes() override { program_.reset(); }

    static void SetUpTestSuite() {
        if (QFile::exists(QString::fromStdString(std::string(RALVIO_DEMO_EVENT_DIR) + "/.complete"))) {
            demo_ = RALVIO_DEMO_EVENT_DIR;
            return;
        }
        demoRoot_ = std::make_unique<QTemporaryDir>();
        demo_ = demoRoot_->path().toStdString() + "/event";
        ASSERT_EQ(runDemoEvent(demoEventArguments(demo_)), 0);
    }
    static void TearDownTestSuite() { demoRoot_.reset(); }

    // The demo's first stage, its sound library and the event's own files,
    // copied: the shared event is only read.
    void SetUp() override {
        const QString from = QString::fromStdString(demo_);
        const QString to = QString::fromStdString(env_.eventFolder());
        QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(from).relativeFilePath(file);
            if (relative.startsWith("SS2") || relative.startsWith("SS3") || relative.startsWith("Import/"))
                continue;
            QDir().mkpath(QFileInfo(to + "/" + relative).absolutePath());
            ASSERT_TRUE(QFile::copy(file, to + "/" + relative)) << relative.toStdString();
        }
        ASSERT_EQ(runDemoEvent({"--configure", to}), 0);  // Sound/SoundLib at its Sounds folder
        ASSERT_TRUE(QFile::copy(to + "/AscToAns.txt",
                                QString::fromStdString(env_.programFolder()) + "/AscToAns.txt"));
        ProfileFile::writeInt(kRalvioIni, "Common", "first_start", 0);
        ProfileFile::writeInt(kRalvioIni, "Video", "ImgWRCpace", 0);
        library_ = env_.eventFolder() + "/Sounds/";
        heard_.define(Companion::findExisting(library_ + "Ralvio.RND"));
        heard_.define(Companion::findExisting(library_ + "SNDSYS.RND"));
    }

    void start() {
        ModalAnswer noDialog = ModalAnswer::none();
        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        options.noteCallPlayer = &heard_;
        program_ = std::make_unique<Program>(state_, QStringList{}, options);
        form().show();
        openStage();
    }
    QString ticker() { return program_->windows().notes->notesLine()->text(); }

    static inline std::string demo_;
    static inline std::unique_ptr<QTemporaryDir> demoRoot_;
    std::string library_;
    MpvClipPlayer voice_{[] {
        MpvPlayerOptions o;
        o.audioOutput = "null";
        return o;
    }()};
    HeardWords heard_{voice_};
};

TEST_F(DemoNotes, playingTheMetricStageWithSoundOnCallsItsNotesAndTheTickerShowsThem) {
    start();
    ASSERT_EQ(state_.stage.record.stageName, "SS1 Granberget");
    ASSERT_EQ(state_.available.noteSound, NoteSound::Off) << "the demo's sound library is complete";
    click("ImgShowNotes");
    // The introduction is heard once, to its end, before the switch turns.
    QElapsedTimer t;
    t.start();
    click("ImgNotesSound");
    EXPECT_GT(t.elapsed(), 1500);
    ASSERT_TRUE(state_.available.noteSoundOn());
    ASSERT_EQ(heard_.heard, std::vector<std::string>{"About"});

    ModalAnswer noDialog = ModalAnswer::none();
    click("BtnPlay");
    // The first call at the start, waited for; "4 left" falls due 26 m on.
    EXPECT_TRUE(waitUntil([&] { return heard_.heard.size() >= 4; }, 15000));
    EXPECT_EQ(heard_.heard, (std::vector<std::string>{"About", "70", "4 left", "70"}));
    EXPECT_EQ(heard_.waited, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(ticker().contains("4 left 70"));
    EXPECT_TRUE(shown("ImgAdvance"));

    // A jump to 330 m, once the last word has ended (a jump while one sounds
    // leaves the calls to its end report): the calls from two before the last
    // one passed up to there, back to back, each to its end.
    EXPECT_TRUE(waitUntil([&] { return !voice_.playing(); }, 5000));
    heard_.heard.clear();
    heard_.waited.clear();
    {
        ModalAnswer position(ModalAnswer::input("330"));
        click("BtnGoToPos");
    }
    EXPECT_EQ(heard_.heard, (std::vector<std::string>{"4 left", "70", "3 right", "tightens", "into"}));
    EXPECT_EQ(heard_.waited, std::vector<bool>(5, true));
    EXPECT_TRUE(ticker().contains("3 right tightens into")) << ticker().toStdString();
    EXPECT_EQ(playCaption(), "P&ause");
}

}  // namespace
}  // namespace ralvio::test
