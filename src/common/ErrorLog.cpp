#include "common/ErrorLog.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include "common/EventFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace ralvio {

namespace {

// Where this run's log went: the program folder's, or the per-user one when
// the program folder's could not be made. Kept with the two places it was
// chosen from, so a change of folders (tests) is noticed.
struct Choice {
    std::string first, fallback, chosen;
};
Choice gChoice;

Choice candidates() {
    Choice c;
    c.first = EventFiles::path(Folders::errorLogFolder(EventFiles::kErrorLog), EventFiles::kErrorLog);
    c.fallback = EventFiles::path(Folders::userDataFolder(), EventFiles::kErrorLog);
    return c;
}

}  // namespace

std::string errorLogPath() {
    const Choice now = candidates();
    if (now.first == gChoice.first && now.fallback == gChoice.fallback && !gChoice.chosen.empty())
        return gChoice.chosen;
    return now.first;
}

bool createErrorLog() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QByteArray text = locale.toString(now.date(), QLocale::ShortFormat).toUtf8() + "\r\n" +
                            locale.toString(now.time(), QLocale::LongFormat).toUtf8() + "\r\n";
    gChoice = candidates();
    for (const std::string& path : {gChoice.first, gChoice.fallback}) {
        // A full or read-only program folder must not stop the start: the next place is tried.
        if (AtomicFile::replace(path,
                                std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
            gChoice.chosen = path;
            return true;
        }
    }
    gChoice.chosen.clear();
    return false;
}

bool AppendErrorLog(const std::string& text) {
    QFile f(QString::fromStdString(errorLogPath()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = QByteArray::fromStdString(text) + "\r\n";
    return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace ralvio
