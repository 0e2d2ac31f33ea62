// The setting commands of the Settings and Tools menus: limits, refusals,
// what is stored and what follows at once.
#include <QDir>
#include <QFileDialog>

#include "ShellFixture.h"

namespace ralvio::test {
namespace {

// Compared letter for letter with the text of the message box, so the spelling here has to match
// what the program shows.
constexpr const char* kRefused = "Interger value expected. Not saved";

// The windows are already running with two stages when a test body starts. Whatever a test writes
// with setIni therefore arrives after start-up, and each later command has to pick it up from the
// file.
class SettingsCommands : public ShellTest {
protected:
    SettingsCommands() : windows_(startWithStages({"SS1", "SS2"})), form_(*windows_.main) {}

    // Runs a menu item with one planned answer; returns the dialogs seen.
    std::vector<SeenDialog> run(const char* item, std::initializer_list<ModalAnswer::Step> answers) {
        // The answers are planned before the trigger and the dialogs are read straight after it,
        // with no wait between. This works only for commands that go through all their dialogs
        // inside trigger().
        ModalAnswer answer(answers);
        action(form_, item)->trigger();
        return answer.dialogs();
    }

    // Must stay declared before form_: members are initialised in the order of declaration, and
    // form_ is bound to the main window taken from this one.
    AppWindows& windows_;
    ralvio::MainWindow& form_;
};

TEST_F(SettingsCommands, updateIntervalIsAtLeastTwentyAndRunsTheTimer) {
    struct Case {
        const char* answer;
        int stored;
    };
    // A number below the limit is raised, not refused: 5 and even -3 give 20. Blanks around a
    // number are ignored, so " 30 " gives 30. The last case has to leave 20 stored, because the
    // cancelled box at the end expects to open with it.
    for (const Case c : {Case{"5", 20}, Case{"45", 45}, Case{" 30 ", 30}, Case{"20", 20}, Case{"-3", 20}}) {
        const auto seen = run("UpdateInterval", {ModalAnswer::input(c.answer)});
        // One dialog only: raising a value to the limit brings no message.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Input image update interval (minimum 20 ms)");
        EXPECT_EQ(seen[0].prompt, "(ms)");
        EXPECT_EQ(iniInt("Video", "Image update interval (ms)"), c.stored) << c.answer;
        EXPECT_EQ(form_.controls().tickTimer->interval(), c.stored) << c.answer;
        EXPECT_EQ(action(form_, "UpdateInterval")->text(), QString("Update interval %1 ms").arg(c.stored));
    }
    // The box opens with the stored value.
    EXPECT_EQ(run("UpdateInterval", {ModalAnswer::cancel()})[0].text, "20");
}

TEST_F(SettingsCommands, nonNumericAnswersAreRefusedAndNothingChanges) {
    // Each value lies within its limits, and the distance and the delay also differ from the 50
    // and 500 offered elsewhere as defaults. A refusal that wrongly stored a limit or one of those
    // defaults would show.
    setIni("Video", "Image update interval (ms)", 35);
    setIni("Video", "Reverse speed", 8);
    setIni("Notes", "AdvanceDist", 70);
    setIni("Camera", "Camera delay at start (ms)", 400);
    // The timer and the state are given the stored numbers by hand, so that the checks at the end
    // have a known value that must survive the refusals.
    form_.controls().tickTimer->setInterval(35);
    state_.notes.noteAdvanceDistance = 70;
    struct Case {
        const char* item;
        const char* section;
        const char* key;
        int kept;
    };
    const Case cases[] = {
        {"UpdateInterval", "Video", "Image update interval (ms)", 35},
        {"ReverseSpeed", "Video", "Reverse speed", 8},
        {"DistanceToAdvAnceNotesCall", "Notes", "AdvanceDist", 70},
        {"SetCameraDelayAtStart", "Camera", "Camera delay at start (ms)", 400},
    };
    for (const Case& c : cases) {
        // An empty answer is refused like letters are, unlike a cancelled box, which stores a
        // value. "1.5" is refused too: only whole numbers count.
        for (const char* answer : {"abc", "12a", "", "1.5"}) {
            const auto seen = run(c.item, {ModalAnswer::input(answer), ModalAnswer::ok()});
            ASSERT_EQ(seen.size(), 2u) << c.item << " " << answer;
            EXPECT_EQ(seen[1].kind, "message");
            EXPECT_EQ(seen[1].text, kRefused);
            EXPECT_EQ(iniInt(c.section, c.key), c.kept) << c.item << " " << answer;
        }
    }
    EXPECT_EQ(form_.controls().tickTimer->interval(), 35);
    EXPECT_EQ(state_.notes.noteAdvanceDistance, 70);
    EXPECT_EQ(action(form_, "UpdateInterval")->text(), "Update interval 35 ms");  // refreshed all the same
}

TEST_F(SettingsCommands, reverseSpeedIsLimitedToFiveToTwenty) {
    struct Case {
        const char* answer;
        int stored;
    };
    // Both ends are held: 3 becomes 5 and 50 becomes 20, while 5 and 20 themselves pass unchanged.
    for (const Case c : {Case{"3", 5}, Case{"50", 20}, Case{"12", 12}, Case{"5", 5}, Case{"20", 20}}) {
        const auto seen = run("ReverseSpeed", {ModalAnswer::input(c.answer)});
        EXPECT_EQ(seen[0].caption, "Input reverse speed (5-20)");
        EXPECT_EQ(seen[0].prompt, "");
        EXPECT_EQ(iniInt("Video", "Reverse speed"), c.stored) << c.answer;
        EXPECT_EQ(action(form_, "ReverseSpeed")->text(), QString("Set reverse speed (%1)").arg(c.stored));
    }
}

TEST_F(SettingsCommands, cancellingStoresTheCurrentValueWithinItsLimits) {
    setIni("Video", "Reverse speed", 2);  // set by hand below the limit
    auto seen = run("ReverseSpeed", {ModalAnswer::cancel()});
    // The box offers the stored 2 as it stands; the limit is applied only on storing, which makes
    // it 5.
    EXPECT_EQ(seen[0].text, "2");
    EXPECT_EQ(iniInt("Video", "Reverse speed"), 5);

    setIni("Video", "Image update interval (ms)", 7);
    run("UpdateInterval", {ModalAnswer::cancel()});
    EXPECT_EQ(iniInt("Video", "Image update interval (ms)"), 20);

    // A missing key: the default is offered and stored.
    run("DistanceToAdvAnceNotesCall", {ModalAnswer::cancel()});
    EXPECT_EQ(iniInt("Notes", "AdvanceDist"), 50);
}

TEST_F(SettingsCommands, advanceDistanceIsAtLeastTwentyAndUsedAtOnce) {
    // std::pair deduces const char* for both answers, although the literals differ in length, so
    // the list has one element type.
    for (auto [answer, stored] : {std::pair{"10", 20}, std::pair{"120", 120}}) {
        const auto seen = run("DistanceToAdvAnceNotesCall", {ModalAnswer::input(answer)});
        EXPECT_EQ(seen[0].caption, "Input distance to advance notes");
        EXPECT_EQ(iniInt("Notes", "AdvanceDist"), stored);
        EXPECT_EQ(state_.notes.noteAdvanceDistance, stored);
        EXPECT_EQ(action(form_, "DistanceToAdvAnceNotesCall")->text(),
                  QString("Distance to advance notes call %1").arg(stored));
    }
}

TEST_F(SettingsCommands, cameraDelayIsStoredAsEnteredAndOnlyItsCaptionChanges) {
    // A marker text: a command that refreshed the captions of the other settings would overwrite
    // it.
    action(form_, "ReverseSpeed")->setText("untouched");
    const auto seen = run("SetCameraDelayAtStart", {ModalAnswer::input("-300")});
    EXPECT_EQ(seen[0].caption, "Input camera delay at start (ms)");
    EXPECT_EQ(seen[0].prompt, "(ms)");
    EXPECT_EQ(seen[0].text, "500");
    // No lower limit applies here, so a negative delay is kept with its sign.
    EXPECT_EQ(iniInt("Camera", "Camera delay at start (ms)"), -300);
    EXPECT_EQ(action(form_, "SetCameraDelayAtStart")->text(), "Set camera delay at start (-300 ms)");
    EXPECT_EQ(action(form_, "ReverseSpeed")->text(), "untouched");
}

TEST_F(SettingsCommands, soundVolumeIsReadLenientlyAndPassedToThePlayer) {
    MpvPlayer& player = program_->mpvStageVideo();
    // Characters that are not digits are dropped, so "7x00" counts as 700. The expected volume
    // goes through the player's own conversion, which keeps the test independent of its curve.
    const auto seen = run("SetSoundVolume", {ModalAnswer::input("7x00")});
    EXPECT_EQ(seen[0].caption, "Set sound volume");
    EXPECT_EQ(seen[0].prompt, "0..1000");
    EXPECT_EQ(seen[0].text, "1000");
    EXPECT_NEAR(player.engineVolume(), MpvPlayer::mpvVolume(700), 1e-4);
    run("SetSoundVolume", {ModalAnswer::input("")});  // no digits: 999999, the loudest
    EXPECT_NEAR(player.engineVolume(), MpvPlayer::mpvVolume(1000), 1e-4);
    // Turns the volume down first; otherwise the return to the default on cancelling could not be
    // told from no change.
    run("SetSoundVolume", {ModalAnswer::input("5")});
    run("SetSoundVolume", {ModalAnswer::cancel()});  // the default
    EXPECT_NEAR(player.engineVolume(), MpvPlayer::mpvVolume(1000), 1e-4);
    EXPECT_EQ(iniString("Sound", "Volume"), "<missing>");
}

TEST_F(SettingsCommands, soundFolderIsTheChosenFilesFolderWithItsSeparator) {
    const std::string folder = root().path() + "/sounds";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    root().write("sounds/Orv6.wav", "RIFF");
    const auto seen = run("SetFolderForSoundsDefinitions",
                          {ModalAnswer::input(QString::fromStdString(folder + "/Orv6.wav"))});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "file");
    EXPECT_EQ(iniString("Sound", "SoundLib"), folder + "/");
    EXPECT_EQ(windows_.notes->soundLibraryLabel()->text().toStdString(), folder + "/");

    // The dialog opens in the stored folder; cancelling changes nothing.
    const auto again = run("SetFolderForSoundsDefinitions", {ModalAnswer::cancel()});
    // The folder is offered without the closing separator, though the file stores it with one.
    EXPECT_EQ(again[0].text.toStdString(), folder);
    EXPECT_EQ(iniString("Sound", "SoundLib"), folder + "/");
}

TEST_F(SettingsCommands, secondCameraTickIsStoredAndUntickingHidesTheWindow) {
    QAction* item = action(form_, "ShowSecondCamera");
    ASSERT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(iniInt("Video", "Show second camera if available"), 1);
    // Shown by hand, so that the hiding at the second trigger can be seen.
    windows_.camera2->show();
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(iniInt("Video", "Show second camera if available"), 0);
    EXPECT_FALSE(windows_.camera2->isVisible());
}

TEST_F(SettingsCommands, noSyncTickTogglesButIsNeverStored) {
    QAction* item = action(form_, "NoSyncOfDataToVideo");
    // The import reads it through the command host.
    item->trigger();
    EXPECT_TRUE(program_->commandHost().isChecked(MenuItem::NoSyncAtImport));
    item->trigger();
    EXPECT_FALSE(program_->commandHost().isChecked(MenuItem::NoSyncAtImport));
    // Leaves the item ticked while the file is read. The search covers the whole text, so the
    // setting would be found under any section.
    item->trigger();
    const std::string ini = root().read("config/ralvio/Ralvio.ini");
    EXPECT_EQ(ini.find("No sync"), std::string::npos);
}

TEST_F(SettingsCommands, refreshKeepsTheRememberedSelectionWithoutAChoiceEvent) {
    int chosen = 0;
    // Qt emits activated when the user picks an entry, not when code sets the index, so the count
    // stays 0 if the refresh only restores the selection.
    QObject::connect(form_.controls().stageList, &QComboBox::activated, [&] { ++chosen; });
    // Index 1 is SS2, the second stage. The list has to take it over during the refresh that the
    // next command sets off.
    setIni("Video", "ItemIndex", 1);
    run("ReverseSpeed", {ModalAnswer::input("9")});
    EXPECT_EQ(form_.controls().stageList->currentIndex(), 1);
    EXPECT_EQ(listed(form_.controls().stageList), (QStringList{"SS1", "SS2"}));
    EXPECT_EQ(chosen, 0);
}

}  // namespace
}  // namespace ralvio::test
