/*
 * Puts the handlers for leaving the program, the Read Me and the program information on their menu
 * items when the object is built; each handler then reaches the window, the dialogs or the
 * application when it runs. The handlers capture this object, so it must live as long as those
 * items can be triggered.
 */
#include "shell/ShellCommands.h"

#include <QCoreApplication>

#include "catalogue/StageCaptions.h"
#include "common/EventFiles.h"
#include "common/ReadMe.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "shell/LogoWindow.h"

namespace ralvio {

ShellCommands::ShellCommands(CommandHost& host) : host_(host) {
    host.bind(MenuItem::Exit, [this] { exitProgram(); });
    host.bind(MenuItem::Help, [this] { showHelp(); });
    host.bind(MenuItem::About, [this] { showAbout(); });
    // Its tick is all it does here; the import reads it.
    host.bind(MenuItem::NoSyncAtImport, {});
}

void ShellCommands::exitProgram() {
    QCoreApplication::quit();
}

void ShellCommands::showHelp() {
    MainWindowView& view = host_.view();
    const std::string readMe = EventFiles::existing("", EventFiles::kReadMe);
    std::vector<std::string> lines;
    if (readMe.empty()) {
        view.showDescription(nullptr);
    } else if (IoResult read = ReadMe::lines(readMe, lines); !read) {
        // There but unreadable: an input/output error, which ends the command.
        host_.dialogs().showMessage(read.message);
        return;
    } else {
        view.showReadMe(lines);
    }
    // Reached with the Read Me shown and also when there is none; a failed read has returned above
    // and skips this call.
    view.enableInsertDescription(false);
}

void ShellCommands::showAbout() {
    host_.dialogs().showMessage(std::string("Ralvio - rally stage video with measured data\n") +
                                StageCaptions::kMakerWebAddress + "\nTelephone " + kMakerTelephone);
}

}  // namespace ralvio
