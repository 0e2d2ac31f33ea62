#pragma once
// The one QApplication of a window test program (header only, for test_ui_ programs).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <clocale>
#include <cstdlib>

#include "widgets/Fonts.h"

namespace ralvio::test {

// The offscreen platform's own screen is 800 x 800, smaller than the window
// places the program starts with, which are then limited to it. The tests run
// on a desktop-sized screen instead.
inline void useDesktopSizedOffscreenScreen() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    const QString path = QDir::temp().filePath("ralvio-offscreen-1920x1200.json");
    const QByteArray config =
        R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1200,)"
        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != config) {
        existing.close();
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(config) == config.size()) file.commit();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

// Creates the application on first use and keeps it for the life of the program.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
inline QApplication& uiApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    useDesktopSizedOffscreenScreen();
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
    Fonts::install();                 // as the program does
    return app;
}

}  // namespace ralvio::test
