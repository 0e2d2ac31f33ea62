/*
 * Moves values between this program and the other programs' settings files: text read comes out as
 * UTF-8, stored paths as ones that open here, while a written value goes out with its bytes
 * unchanged.
 */
#include "import/recorder/RecorderSettings.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>

#include "common/CompanionFiles.h"
#include "platform/ProfileFile.h"
#include "platform/TextCodec.h"

namespace ralvio::Import::RecorderSettings {

std::string asUtf8(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArray::fromStdString(bytes));
    if (!utf8.hasError()) return bytes;
    // Reached only by bytes that fail as UTF-8: a lone 0xE9 becomes the two bytes of "é", while
    // plain ASCII has already been returned as it came.
    return TextCodec::fromWindows1252(bytes).toStdString();
}

std::string read(const Key& key) {
    return asUtf8(ProfileFile::readString(key.file, key.section, key.key, ""));
}

bool write(const Key& key, const std::string& value) {
    return ProfileFile::writeString(key.file, key.section, key.key, value);
}

std::string localPath(const std::string& value) {
    std::string path = asUtf8(value);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) return path;
    const std::string found = Companion::findExisting(path);
    return found.empty() ? path : found;
}

}  // namespace ralvio::Import::RecorderSettings
