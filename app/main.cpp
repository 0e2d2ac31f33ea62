/*
 * Sets up Qt and the fonts, then runs the event loop around a main window whose shared state is
 * declared first and so outlives it.
 */
#include <QApplication>
#include <clocale>

#include "session/AppState.h"
#include "shell/Program.h"
#include "widgets/Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Ralvio");
    // Comes after QApplication, whose constructor applies the user's locale and would undo this.
    std::setlocale(LC_NUMERIC, "C");  // libmpv refuses to start under some locales
    ralvio::Fonts::install();

    ralvio::AppState state;
    ralvio::Program program(state, app.arguments().mid(1));
    program.mainWindow().show();
    return app.exec();
}
