#include <QApplication>
#include <clocale>

#include "playback/AppState.h"
#include "shell/AppWindows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Ralvio");
    std::setlocale(LC_NUMERIC, "C");  // libmpv refuses to start under some locales

    ralvio::AppState state;
    ralvio::AppWindows windows = ralvio::createWindows(state, app.arguments().mid(1));
    windows.form1->show();
    return app.exec();
}
