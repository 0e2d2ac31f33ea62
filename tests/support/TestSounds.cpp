/*
 * Has espeak-ng speak one word per process, takes the samples out of each wav it prints, and joins
 * them with silence into a single file. Positions are worked out from the bytes collected so far,
 * so each reported range follows from where the word really lies. The same parser measures the
 * length of finished files.
 */
#include "support/TestSounds.h"

#include <QFile>
#include <QProcess>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace ralvio::test {

namespace {

struct Pcm {
    int rate = 22050;
    QByteArray samples;  // 16-bit mono
};

uint32_t le32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The rate and the data chunk of a RIFF wav; espeak-ng may leave the sizes as placeholders.
bool parseWav(const QByteArray& bytes, Pcm& pcm) {
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0) return false;
    // Skips "RIFF", the overall size and the form type; the chunks start after these 12 bytes.
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const char* chunk = bytes.constData() + pos;
        const uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && pos + 16 <= bytes.size()) {
            // The sample rate lies 4 bytes into the chunk's contents, after its 8-byte header.
            pcm.rate = static_cast<int>(le32(chunk + 12));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A stated size larger than the file is cut to the bytes present, then rounded down to
            // whole 16-bit samples, so 1001 bytes become 1000.
            const qsizetype n = std::min<qsizetype>(size, bytes.size() - pos - 8) & ~qsizetype(1);
            pcm.samples = bytes.mid(pos + 8, n);
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves the position by 8 + 5 + 1 =
        // 14.
        pos += 8 + size + (size & 1);
    }
    return false;
}

QByteArray wavBytes(const Pcm& pcm) {
    QByteArray w;
    auto put32 = [&w](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&w](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    w += "RIFF";
    // 36 counts the header bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header.
    put32(static_cast<uint32_t>(36 + pcm.samples.size()));
    w += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(pcm.rate));
    put32(static_cast<uint32_t>(pcm.rate * 2));
    put16(2);
    put16(16);
    w += "data";
    put32(static_cast<uint32_t>(pcm.samples.size()));
    w += pcm.samples;
    return w;
}

int msOf(qsizetype bytes, int rate) {
    // At a rate of 22050, 22050 bytes are 11025 samples and so 500 ms.
    return static_cast<int>(bytes / 2 * 1000 / rate);
}

}  // namespace

std::vector<SpokenClip> writeSpokenWords(const std::string& path, const std::vector<std::string>& words,
                                         int gapMs) {
    Pcm file;
    std::vector<SpokenClip> clips;
    for (const std::string& word : words) {
        QProcess p;
        p.start("espeak-ng", {"-v", "en-gb", "-s", "170", "--stdout", QString::fromStdString(word)});
        Pcm spoken;
        if (!p.waitForFinished(30000) || p.exitCode() != 0 || !parseWav(p.readAllStandardOutput(), spoken))
            throw std::runtime_error("espeak-ng failed on \"" + word + "\"");
        file.rate = spoken.rate;
        // Doubling last keeps the byte count even: 250 ms at 22050 gives 5512 samples, or 11024
        // bytes. An odd count would shift the bytes of all later samples.
        file.samples.append(QByteArray(static_cast<qsizetype>(spoken.rate) * gapMs / 1000 * 2, '\0'));
        const int start = msOf(file.samples.size(), file.rate);
        file.samples.append(spoken.samples);
        clips.push_back({word, start, msOf(file.samples.size(), file.rate)});
    }
    // The last word is followed by silence too, so its end is not the end of the file.
    file.samples.append(QByteArray(static_cast<qsizetype>(file.rate) * gapMs / 1000 * 2, '\0'));
    QFile out(QString::fromStdString(path));
    if (!out.open(QIODevice::WriteOnly) || out.write(wavBytes(file)) < 0)
        throw std::runtime_error("cannot write " + path);
    return clips;
}

int wavLengthMs(const std::string& path) {
    QFile in(QString::fromStdString(path));
    Pcm pcm;
    if (!in.open(QIODevice::ReadOnly) || !parseWav(in.readAll(), pcm)) return -1;
    return msOf(pcm.samples.size(), pcm.rate);
}

}  // namespace ralvio::test
