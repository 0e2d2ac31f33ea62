#pragma once
// The video codec installer, as the program offered it where videos needed a
// system codec: the one-time question at the first start, and the Settings
// item "Install codec for video". Both open the installer
// "Xvid-1.2.2-07062009.exe" of the working folder with the desktop's viewer
// and end the program the way File, Exit does, so the installer can run.
// (Here libmpv decodes the videos itself; no codec needs installing.)
#include <functional>
#include <string>

#include "commands/CommandHost.h"

namespace ralvio {

class CodecCommands : public CommandSet {
public:
    static constexpr const char* kNoCarViewMessage =
        "If you do not see a view from inside a car you probably need to install a codec for the video";
    static constexpr const char* kInstallNowQuestion = "Install codec now?";

    // Opens a file with the desktop's viewer (Shell::open unless replaced).
    using DocumentOpener = std::function<bool(const std::string& path)>;

    // Binds and offers "Install codec for video"; `exitProgram` ends the program as File, Exit does.
    CodecCommands(CommandHost& host, std::function<void()> exitProgram);

    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

    // The first-start check: asks once in the life of the settings file.
    void firstStartCheck();
    void installCodecForVideo();

private:
    CommandHost& host_;
    std::function<void()> exitProgram_;
    DocumentOpener openDocument_;
};

}  // namespace ralvio
