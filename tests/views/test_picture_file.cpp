// Pictures of the user's event read in every format the image readers know,
// by their content; what cannot be shown is refused with a reason, without
// decoding a picture too large to hold.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>

#include "support/TestSupport.h"
#include "views/PictureFile.h"

namespace ralvio::test {
namespace {

const QRgb kRoadBookRed = qRgb(200, 30, 30);

// The head of a GIF of `width` x `height` with a two-colour table, up to its image data.
std::string gifHead(int width, int height, QRgb colour) {
    auto u16 = [](int v) { return std::string{char(v & 0xff), char((v >> 8) & 0xff)}; };
    std::string gif = "GIF89a" + u16(width) + u16(height) + std::string("\x80\x00\x00", 3);
    gif += {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour)), 0, 0, 0};
    gif += "\x2c" + u16(0) + u16(0) + u16(width) + u16(height) + std::string(1, '\0');
    return gif + '\x02';  // the smallest code size
}

// A GIF of one colour, written by hand (Qt reads GIF but does not write it):
// LZW codes of three bits, a clear code after every two pixels so the code
// size never grows.
std::string gifBytes(int width, int height, QRgb colour) {
    std::string gif = gifHead(width, height, colour);
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    for (int p = 0; p < width * height; ++p) {
        if (p % 2 == 0) put(4);  // clear
        put(0);
    }
    put(5);  // end of information
    if (count > 0) data += char(bits & 0xff);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        gif += char(block.size()) + block;
    }
    gif += std::string(1, '\0') + ";";
    return gif;
}

// The 54-byte head of a 24-bit BMP that says `width` x `height`, without its pixels.
std::string bmpHeadOnly(int width, int height) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    };
    const uint32_t pixels = uint32_t(width) * 3u * uint32_t(height);
    return "BM" + u32(54 + pixels) + u32(0) + u32(54) + u32(40) + u32(width) + u32(height) +
           std::string("\x01\x00\x18\x00", 4) + u32(0) + u32(pixels) + u32(2835) + u32(2835) + u32(0) +
           u32(0);
}

class PictureFileTest : public ::testing::Test {
protected:
    std::string saved(const char* name, const char* format, QSize size = QSize(12, 8)) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(kRoadBookRed);
        QImageWriter writer(QString::fromStdString(folder.file(name)), format);
        if (!writer.write(picture)) ADD_FAILURE() << name << ": " << writer.errorString().toStdString();
        return folder.file(name);
    }
    std::string written(const char* name, const std::string& bytes) {
        folder.write(name, bytes);
        return folder.file(name);
    }

    TempFolder folder;
};

TEST_F(PictureFileTest, readsEveryFormatOfTheReadersByContentWhateverTheName) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"BMP", saved("01.BMP", "bmp")},
        {"JPEG", saved("02.jpg", "jpeg")},
        {"PNG", saved("03.png", "png")},
        {"ICO", saved("04.ico", "ico")},
        {"GIF", written("05.gif", gifBytes(12, 8, kRoadBookRed))},
        {"a PNG named .BMP", saved("06.BMP", "png")},
        {"a JPEG without extension", saved("07", "jpeg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFile::Loaded loaded = PictureFile::load(c.path);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.image.size(), QSize(12, 8));
        // JPEG is lossy: near the colour is enough.
        const QRgb middle = loaded.image.pixel(6, 4);
        EXPECT_NEAR(qRed(middle), qRed(kRoadBookRed), 6);
        EXPECT_NEAR(qGreen(middle), qGreen(kRoadBookRed), 6);
        EXPECT_NEAR(qBlue(middle), qBlue(kRoadBookRed), 6);
    }
}

TEST_F(PictureFileTest, refusesWhatCannotBeShownAndSaysWhy) {
    struct Case {
        const char* name;
        std::string path;
        std::string reason;  // the end of the message
    };
    const std::string missing = folder.file("missing.bmp");
    const Case cases[] = {
        {"missing", missing, "Cannot open file \"" + missing + "\": No such file or directory"},
        {"a folder", folder.path(), ": Is a directory"},
        {"zero bytes", written("empty.bmp", ""), ": the file is empty"},
        {"corrupt", written("corrupt.bmp", "BM this is no bitmap at all"), ""},
        // The BMP reader does not tell the size beforehand; the allocation limit refuses it.
        {"a BMP of 20000 x 20000 pixels", written("huge.bmp", bmpHeadOnly(20000, 20000)), ""},
        {"a GIF of 20000 x 20000 pixels", written("huge.gif", gifHead(20000, 20000, kRoadBookRed)),
         ": 20000 x 20000 pixels is more than a picture here may hold"},
        {"a Windows metafile",
         written("sign.wmf", std::string("\xd7\xcd\xc6\x9a\x00\x00", 6) + std::string(40, 'x')),
         ": metafiles (.wmf, .emf) cannot be shown"},
        {"an enhanced metafile",
         written("sign.EMF", std::string("\x01\x00\x00\x00", 4) + std::string(80, '\0')),
         ": metafiles (.wmf, .emf) cannot be shown"},
        {"no name", "", "Cannot open file \"\": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureFile::Loaded loaded = PictureFile::load(c.path);
        EXPECT_FALSE(loaded.ok());
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_NE(loaded.error.find(c.path), std::string::npos) << loaded.error;
        EXPECT_GE(loaded.error.size(), c.reason.size());
        EXPECT_EQ(loaded.error.substr(loaded.error.size() - std::min(loaded.error.size(), c.reason.size())),
                  c.reason)
            << loaded.error;
    }
}

}  // namespace
}  // namespace ralvio::test
