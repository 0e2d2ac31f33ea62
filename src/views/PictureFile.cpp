/*
 * Loads a picture file into a QImage or returns an empty image with a message. Cheap checks on
 * path, suffix and file size come first, then the dimensions the reader reports, and only then the
 * decoding.
 */
#include "views/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <cerrno>

#include "platform/IoResult.h"

namespace ralvio::PictureFile {

namespace {

constexpr const char* kCannotReadPicture = "Cannot read picture";

Loaded refused(const std::string& path, const std::string& reason) {
    return {QImage(), ioErrorText(kCannotReadPicture, path, 0) + ": " + reason};
}

bool isMetafile(const QString& suffix) {
    return suffix.compare("wmf", Qt::CaseInsensitive) == 0 || suffix.compare("emf", Qt::CaseInsensitive) == 0;
}

}  // namespace

Loaded load(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (path.empty() || !info.exists()) return {QImage(), ioErrorText(kCannotOpenFile, path, ENOENT)};
    if (info.isDir()) return {QImage(), ioErrorText(kCannotOpenFile, path, EISDIR)};
    // Decided by suffix alone, before the content is looked at.
    if (isMetafile(info.suffix())) return refused(path, "metafiles (.wmf, .emf) cannot be shown");
    if (info.size() == 0) return refused(path, "the file is empty");

    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    // In Qt 6 this limit is static, so it holds for other image readers in the program too.
    reader.setAllocationLimit(kMaxMegabytes);
    const QSize size = reader.size();
    // Counts four bytes a pixel, in 64 bits so that the product cannot overflow an int: 4000 x
    // 3000 makes 48,000,000 bytes. A format that reports no size skips this test and meets the
    // limit in read().
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(kMaxMegabytes) * 1024 * 1024)
        return refused(path, std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                                 " pixels is more than a picture here may hold");
    QImage image = reader.read();
    if (image.isNull()) return refused(path, reader.errorString().toStdString());
    return {std::move(image), {}};
}

}  // namespace ralvio::PictureFile
