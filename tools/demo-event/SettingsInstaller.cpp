#include "SettingsInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "FileOut.h"

namespace demo {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string configFolder() {
    QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    QString base = xdg.isEmpty() ? QDir::homePath() + "/.config" : QString::fromLocal8Bit(xdg);
    QString folder = base + "/ralvio/";
    QDir().mkpath(folder);
    return folder.toStdString();
}

}  // namespace

bool writeIniKey(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::vector<std::string> lines;
    {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    const std::string wantedSection = lower(section), wantedKey = lower(key);
    const std::string entry = key + "=" + value;
    bool inSection = false;
    std::size_t insertAt = std::string::npos;  // after the last entry of the section
    bool done = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string t = trim(lines[i]);
        if (!t.empty() && t.front() == '[' && t.back() == ']') {
            inSection = lower(trim(t.substr(1, t.size() - 2))) == wantedSection;
            if (inSection) insertAt = i + 1;
            continue;
        }
        if (!inSection) continue;
        std::size_t eq = t.find('=');
        if (eq != std::string::npos && lower(trim(t.substr(0, eq))) == wantedKey) {
            lines[i] = entry;
            done = true;
        } else if (!t.empty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (insertAt != std::string::npos) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        } else {
            if (!lines.empty() && !trim(lines.back()).empty()) lines.push_back("");
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        }
    }
    try {
        writeLines(path, lines);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void installSettings(const std::string& eventFolder) {
    QFileInfo info(QString::fromStdString(eventFolder));
    if (!info.isDir()) throw std::runtime_error("no event folder " + eventFolder);
    const std::string event = info.absoluteFilePath().toStdString() + "/";
    const std::string config = configFolder();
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
    for (const Key& k : keys) {
        if (!writeIniKey(config + k.file, k.section, k.key, k.value))
            throw std::runtime_error("cannot write " + config + k.file);
    }
}

}  // namespace demo
