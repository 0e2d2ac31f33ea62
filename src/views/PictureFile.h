#pragma once
// Pictures the user's event brings (road book pictures, the overview map),
// read in every format this program's image readers know: BMP, PNG, JPEG, GIF,
// ICO and more, recognised by their content whatever the extension says.
// Metafiles (.wmf, .emf) have no reader here and are refused with a message
// that says so. A picture too large to hold is refused before it is decoded.
#include <QImage>
#include <string>

namespace ralvio::PictureFile {

// The most a decoded picture may take; 8192 x 8192 pixels at four bytes each.
inline constexpr int kMaxMegabytes = 256;

struct Loaded {
    QImage image;       // null when not read
    std::string error;  // why not, as the user is told
    bool ok() const { return !image.isNull(); }
};

// `path` as this system names it (UTF-8).
Loaded load(const std::string& path);

}  // namespace ralvio::PictureFile
