/*
 * Writes the paths of a generated event into three settings files, one key at a time. It checks
 * that the folder exists before changing anything.
 */
#include "SettingsInstaller.h"

#include <QFileInfo>
#include <stdexcept>

#include "platform/ProfileFile.h"

namespace demo {
void installSettings(const std::string& eventFolder) {
    QFileInfo info(QString::fromStdString(eventFolder));
    if (!info.isDir()) throw std::runtime_error("no event folder " + eventFolder);
    // Stored as an absolute path, so the settings do not depend on the working directory of the
    // program that reads them.
    const std::string event = info.absoluteFilePath().toStdString() + "/";
    const std::string recorder = event + kRecorderFolder + "/";
    struct Key {
        const char* file;
        const char* section;
        const char* key;
        std::string value;
    };
    const Key keys[] = {
        {"Ralvio.ini", "Sound", "SoundLib", event + kSoundFolder + "/"},
        {"pnProj.ini", "System", "Last source file", recorder + kLastSourceFile},
        {"pnProj.ini", "System", "Setup file", recorder + kSetupFile},
        {"pnProj.ini", "System", "Program path", recorder},
        {"Rumi.ini", "Files", "RaceModeNotes", event + kCoDriverFolder + "/" + kRaceModeNotesFile},
    };
    // The first failed write throws, and keys written before it keep their new values.
    for (const Key& k : keys) {
        if (!ralvio::ProfileFile::writeString(k.file, k.section, k.key, k.value))
            throw std::runtime_error("cannot write " + ralvio::ProfileFile::pathOf(k.file));
    }
}

}  // namespace demo
