#include <QApplication>
#include <QCoreApplication>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "import/ImportCommandLine.h"
#include "session/AppState.h"
#include "shell/Program.h"
#include "widgets/Fonts.h"

int main(int argc, char** argv) {
    // The import from the command line needs no window and no display.
    if (ralvio::Import::isImportCommandLine(argc, argv)) {
        QCoreApplication app(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return ralvio::Import::runImportCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                                    std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    app.setApplicationName("Ralvio");
    std::setlocale(LC_NUMERIC, "C");  // libmpv refuses to start under some locales
    ralvio::Fonts::install();

    ralvio::AppState state;
    ralvio::Program program(state, app.arguments().mid(1));
    program.mainWindow().show();
    return app.exec();
}
