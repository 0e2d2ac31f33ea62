// The settings' and the shell's own commands, bound through a recording host:
// each item runs its own command and shows what follows on the host.
#include <gtest/gtest.h>

#include "common/SettingsKeys.h"
#include "session/AppState.h"
#include "shell/SettingsCommands.h"
#include "shell/ShellCommands.h"
#include "support/RecordingHost.h"
#include "support/ScriptedPlayer.h"
#include "support/TestSupport.h"

namespace ralvio::test {
namespace {

// Runs menu commands against recorders instead of windows: a test queues answers on the host,
// chooses an item, then reads the stored setting and what the host, its dialogs and its view
// recorded. Constructing the commands object binds its items to the host, so no test has a binding
// step of its own. Member order matters for that reason: the environment comes first, so it is in
// place before the rest is built, and the host must exist before the commands that take it.
class SettingsCommandsOnHost : public ::testing::Test {
protected:
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    ScriptedPlayer video;
    SettingsCommands commands{host, video};
};

// Each item asks its own question; a wrong handler would ask another.
TEST_F(SettingsCommandsOnHost, eachItemAsksItsOwnQuestion) {
    struct Case {
        MenuItem item;
        const char* caption;
    };
    const Case cases[] = {
        {MenuItem::UpdateInterval, "Input image update interval (minimum 20 ms)"},
        {MenuItem::ReverseSpeed, "Input reverse speed (5-20)"},
        {MenuItem::AdvanceCallDistance, "Input distance to advance notes"},
        {MenuItem::SetCameraDelayAtStart, "Input camera delay at start (ms)"},
        {MenuItem::SetSoundVolume, "Set sound volume"},
    };
    for (const Case& c : cases) {
        // Emptied for each item, so that the count of one below belongs to this item alone.
        host.recordedDialogs.inputBoxes.clear();
        host.choose(c.item);
        ASSERT_EQ(host.recordedDialogs.inputBoxes.size(), 1u) << c.caption;
        EXPECT_EQ(host.recordedDialogs.inputBoxes[0].caption, c.caption);
    }
    // These two open no input box, so here only their binding is checked; later tests run them.
    EXPECT_TRUE(host.runs(MenuItem::SoundDefinitionsFolder));
    EXPECT_TRUE(host.runs(MenuItem::ShowSecondCamera));
    // The five items of the table plus the two above; binding a further item makes this fail until
    // it is covered here.
    EXPECT_EQ(host.offeredItems(), 7u);
}

TEST_F(SettingsCommandsOnHost, anIntervalRunsTheTickTimerAtOnceAndRefreshesTheCaptions) {
    // Taken in order: "45" answers the first choice and "abc" the second.
    host.recordedDialogs.inputAnswers = {"45", "abc"};
    host.choose(MenuItem::UpdateInterval);
    EXPECT_EQ(host.recordedView.tickInterval, 45);
    EXPECT_EQ(Settings::read(Settings::kImageUpdateInterval), 45);
    EXPECT_EQ(host.recordedView.eventCount("showStageCaptions"), 1);
    // Refused: nothing changes, the captions are refreshed all the same.
    host.choose(MenuItem::UpdateInterval);
    EXPECT_EQ(host.recordedView.tickInterval, 45);
    // The whole list is compared, so this also proves that the accepted 45 gave no message.
    EXPECT_EQ(host.recordedDialogs.messages, std::vector<std::string>{"Interger value expected. Not saved"});
    EXPECT_EQ(host.recordedView.eventCount("showStageCaptions"), 2);
}

TEST_F(SettingsCommandsOnHost, theCameraDelayChangesOnlyItsOwnCaption) {
    host.recordedDialogs.inputAnswers = {"-300"};
    host.choose(MenuItem::SetCameraDelayAtStart);
    // Comparing the whole map catches a caption set on any other item; it also shows that a
    // negative delay is accepted and displayed with its sign.
    EXPECT_EQ(host.captions, (std::map<MenuItem, std::string>{
                                 {MenuItem::SetCameraDelayAtStart, "Set camera delay at start (-300 ms)"}}));
    EXPECT_EQ(host.recordedView.eventCount("showStageCaptions"), 0);
}

TEST_F(SettingsCommandsOnHost, theSoundFolderIsPickedFromTheStoredOneAndKeptWithItsSeparator) {
    Settings::write(Settings::kSoundLib, "/old/sounds/");
    std::vector<std::string> changed;
    commands.setSoundLibraryChanged([&](const std::string& folder) { changed.push_back(folder); });
    // One entry per pick: a file first, then nullopt for a cancelled dialog.
    host.pickAnswers = {"/new/sounds/Orv6.wav", std::nullopt};
    host.choose(MenuItem::SoundDefinitionsFolder);
    ASSERT_EQ(host.picks.size(), 1u);
    EXPECT_EQ(host.picks[0].folder, "/old/sounds/");
    EXPECT_EQ(host.picks[0].filter, "");
    // The user picks a file but its folder is stored: "/new/sounds/Orv6.wav" becomes
    // "/new/sounds/", with the final separator kept.
    EXPECT_EQ(Settings::read(Settings::kSoundLib), "/new/sounds/");
    EXPECT_EQ(changed, std::vector<std::string>{"/new/sounds/"});
    // Cancelled: nothing changes.
    host.choose(MenuItem::SoundDefinitionsFolder);
    // The second pick starts in the folder the first one stored, so the setting is read again at
    // each choice.
    EXPECT_EQ(host.picks.back().folder, "/new/sounds/");
    EXPECT_EQ(Settings::read(Settings::kSoundLib), "/new/sounds/");
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(SettingsCommandsOnHost, untickingTheSecondCameraStoresItAndHidesAShownWindow) {
    int hidden = 0;
    commands.setSecondCameraHider([&] { ++hidden; });
    host.checks[MenuItem::ShowSecondCamera] = true;  // the item ticks itself first
    host.choose(MenuItem::ShowSecondCamera);
    EXPECT_TRUE(Settings::read(Settings::kShowSecondCamera));
    EXPECT_TRUE(host.isChecked(MenuItem::ShowSecondCamera));
    // The window has to count as shown for the hider to be called when the tick goes.
    state.shell.shown.camera2 = true;
    // The tick is set by hand before choosing, because the command reads the item's state and does
    // not flip it.
    host.checks[MenuItem::ShowSecondCamera] = false;
    host.choose(MenuItem::ShowSecondCamera);
    EXPECT_FALSE(Settings::read(Settings::kShowSecondCamera));
    // Counted over both choices, so ticking the item must not have called the hider.
    EXPECT_EQ(hidden, 1);
}

// The same arrangement for the shell's items, which need only the host; the commands again come
// after it.
class ShellCommandsOnHost : public ::testing::Test {
protected:
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    ShellCommands commands{host};
};

TEST_F(ShellCommandsOnHost, offersExitHelpAboutAndTheImportsTickWithoutACommand) {
    for (MenuItem item : {MenuItem::Exit, MenuItem::Help, MenuItem::About}) EXPECT_TRUE(host.runs(item));
    EXPECT_TRUE(host.offered(MenuItem::NoSyncAtImport));
    // The item is offered as a bare tick: it is on the menu, but choosing it has no command to
    // run.
    EXPECT_FALSE(host.runs(MenuItem::NoSyncAtImport));
    EXPECT_EQ(host.offeredItems(), 4u);
}

TEST_F(ShellCommandsOnHost, helpShowsTheReadMeUnderItsOwnNameOrHidesTheList) {
    // No read-me exists yet, so both texts stay nullopt while the insert-description control is
    // still switched off.
    host.choose(MenuItem::Help);
    EXPECT_EQ(host.recordedView.description, std::nullopt);
    EXPECT_EQ(host.recordedView.readMe, std::nullopt);
    EXPECT_EQ(host.recordedView.insertDescriptionEnabled, false);

    env.root().write("event/READ ME.TXT", "Ralvio\r\nSecond line");
    // Cleared so that the false expected below must come from the second Help and not be left over
    // from the first.
    host.recordedView.insertDescriptionEnabled.reset();
    host.choose(MenuItem::Help);
    // The CR LF pair is removed where the lines are split; a CR left at the end of "Ralvio" would
    // fail here.
    EXPECT_EQ(host.recordedView.readMe, (std::vector<std::string>{"Ralvio", "Second line"}));
    EXPECT_EQ(host.recordedView.insertDescriptionEnabled, false);
    EXPECT_TRUE(host.recordedDialogs.messages.empty());
}

TEST_F(ShellCommandsOnHost, aboutNamesTheMakerAndItsTelephone) {
    host.choose(MenuItem::About);
    EXPECT_EQ(
        host.recordedDialogs.messages,
        std::vector<std::string>{
            "Ralvio - rally stage video with measured data\nwww.ralvio.example\nTelephone +46 31 555 01 00"});
}

}  // namespace
}  // namespace ralvio::test
