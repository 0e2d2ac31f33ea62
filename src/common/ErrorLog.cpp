#include "common/ErrorLog.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include "platform/Folders.h"

namespace ralvio {

namespace {

bool writeTo(const std::string& path, QIODevice::OpenMode mode, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    if (!f.open(mode)) return false;
    return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

std::string errorLogPath() {
    return Folders::errorLogFolder() + kErrorLogName;
}

bool createErrorLog() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QByteArray text = locale.toString(now.date(), QLocale::ShortFormat).toUtf8() + "\r\n" +
                            locale.toString(now.time(), QLocale::LongFormat).toUtf8() + "\r\n";
    return writeTo(errorLogPath(), QIODevice::WriteOnly | QIODevice::Truncate, text);
}

bool AppendErrorLog(const std::string& text) {
    return writeTo(errorLogPath(), QIODevice::WriteOnly | QIODevice::Append,
                   QByteArray::fromStdString(text) + "\r\n");
}

}  // namespace ralvio
