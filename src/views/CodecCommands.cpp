#include "views/CodecCommands.h"

#include "common/EventFiles.h"
#include "common/SettingsKeys.h"
#include "platform/Shell.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"

namespace ralvio {

CodecCommands::CodecCommands(CommandHost& host, std::function<void()> exitProgram)
    : host_(host), exitProgram_(std::move(exitProgram)), openDocument_(&Shell::open) {
    host.bind(MenuItem::InstallVideoCodec, [this] { installCodecForVideo(); });
}

void CodecCommands::firstStartCheck() {
    if (!Settings::read(Settings::kFirstStart)) return;
    // Stored before asking, so the question comes once even if the program ends meanwhile.
    Settings::write(Settings::kFirstStart, false);
    UserDialogs& dialogs = host_.dialogs();
    dialogs.showMessage(kNoCarViewMessage);
    if (dialogs.confirm(kInstallNowQuestion)) installCodecForVideo();
}

void CodecCommands::installCodecForVideo() {
    // The installer runs on its own; whether it could be opened is not looked at.
    if (openDocument_)
        openDocument_(EventFiles::path(host_.state().stage.eventFolder, EventFiles::kCodecInstaller));
    if (exitProgram_) exitProgram_();
}

}  // namespace ralvio
