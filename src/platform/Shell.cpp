#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace ralvio::Shell {

bool open(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (path.empty() || !QFileInfo::exists(file)) return false;
    // The desktop services need a GUI application; without one there is no desktop to ask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

}  // namespace ralvio::Shell
