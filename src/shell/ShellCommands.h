#pragma once
// The shell's own commands: "Exit", "Help" (the Read Me in the description
// list) and "About"; and the tick "No sync of data to video at import", which
// the import reads.
#include "commands/CommandHost.h"

namespace ralvio {

class ShellCommands : public CommandSet {
public:
    // Binds and offers its menu items.
    explicit ShellCommands(CommandHost& host);

    void exitProgram();
    void showHelp();
    void showAbout();

private:
    CommandHost& host_;
};

}  // namespace ralvio
