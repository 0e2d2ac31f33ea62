#pragma once
// The one QApplication of a window test program (header only, for test_ui_ programs).
#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "widgets/Fonts.h"

namespace ralvio::test {

// Creates the application on first use and keeps it for the life of the program.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
inline QApplication& uiApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ralvio_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a QApplication torn down among the static destructors at exit
    // crashes (in QPointingDevice) once a window has been shown and events processed.
    static QApplication& app = *new QApplication(argc, argv);
    // The offscreen platform complains of every dialog it sizes; that says nothing about the test.
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
            if (message.contains(QLatin1String("does not support raise()"))) return;
            if (previous) previous(type, context, message);
        });
    std::setlocale(LC_NUMERIC, "C");  // libmpv refuses to start under some locales
    Fonts::install();  // as the program does
    return app;
}

}  // namespace ralvio::test
