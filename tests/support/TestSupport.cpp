/*
 * Gives a test its own folder and environment and puts the old state back when the objects go out
 * of scope. ScopedEnv changes one variable for its lifetime, and IsolatedEnvironment combines
 * several with a temporary folder and a change of the working folder.
 */
#include "support/TestSupport.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <stdexcept>

namespace ralvio::test {

TempFolder::TempFolder() {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

std::string TempFolder::path() const {
    return dir_.path().toStdString();
}

std::string TempFolder::file(const std::string& name) const {
    return path() + "/" + name;
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    QFile f(QString::fromStdString(file(name)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + name);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TempFolder::read(const std::string& name) const {
    QFile f(QString::fromStdString(file(name)));
    // A file that cannot be opened reads as empty; exists() tells that apart from an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

bool TempFolder::exists(const std::string& name) const {
    return QFile::exists(QString::fromStdString(file(name)));
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Noted separately because a variable set to nothing and one not set both read back as empty,
    // yet must be restored differently.
    hadOld_ = qEnvironmentVariableIsSet(name);
    old_ = qgetenv(name);
    qputenv(name, QByteArray::fromStdString(value));
}

ScopedEnv::~ScopedEnv() {
    if (hadOld_)
        qputenv(name_.constData(), old_);
    else
        qunsetenv(name_.constData());
}

IsolatedEnvironment::IsolatedEnvironment()
    : oldCwd_(QDir::currentPath().toStdString()),
      config_("XDG_CONFIG_HOME", root_.path() + "/config"),
      data_("XDG_DATA_HOME", root_.path() + "/data"),
      program_("RALVIO_PROGRAM_DIR", root_.path() + "/program") {
    for (const char* sub : {"event", "config", "data", "program"})
        QDir(QString::fromStdString(root_.path())).mkpath(sub);
    // The folders must exist by now, since chdir does not create them.
    if (chdir(eventFolder().c_str()) != 0) throw std::runtime_error("cannot enter the event folder");
}

IsolatedEnvironment::~IsolatedEnvironment() {
    // Runs before the members are destroyed, so the process is out of the temporary folder before
    // that is removed.
    if (chdir(oldCwd_.c_str()) != 0) {
    }
}

}  // namespace ralvio::test
