/*
 * Builds the sound library by having espeak-ng speak each vocabulary word and packing the results
 * into wav files. speakAll() returns trimmed speech in the order of its texts, and
 * defineAndWrite() appends it to the wav files in memory while noting where each clip starts and
 * ends. writeSoundLibrary() joins the two vocabularies for speaking, splits them again for the
 * definitions, and saves files and definitions. It finishes with a few generated tones.
 */
#include "SoundLibrary.h"

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "FileOut.h"
#include "Vocabulary.h"
#include "common/FixedRecords.h"

namespace demo {
namespace {

constexpr int kGapMs = 200;  // silence between two words of one wav file

struct Pcm {
    int rate = 22050;
    std::vector<int16_t> samples;
};

// Reads four little-endian bytes. The casts to unsigned char stop a byte of 0x80 or more from
// being sign-extended and spoiling the higher bits.
uint32_t le32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

// espeak-ng writes a RIFF wav to stdout; its data size may be a placeholder.
Pcm parseWav(const QByteArray& bytes, const std::string& what) {
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0)
        throw std::runtime_error("espeak-ng gave no wav for \"" + what + "\"");
    Pcm pcm;
    int64_t pos = 12;
    // Walks the chunks after the 12-byte RIFF header. A chunk is a 4-byte name, a 4-byte size and
    // its body, so at least 8 bytes must be left to read one.
    while (pos + 8 <= bytes.size()) {
        const char* chunk = bytes.constData() + pos;
        uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && pos + 8 + 16 <= bytes.size()) {
            // The sample rate is 4 bytes into the format body, which is 12 from the start of the
            // chunk.
            pcm.rate = static_cast<int>(le32(chunk + 12));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Takes the smaller of the stated size and the bytes really present, so a placeholder
            // size cannot read past the buffer. Halving turns bytes into 16-bit samples and drops
            // an odd last byte.
            int64_t n = std::min<int64_t>(size, bytes.size() - pos - 8) / 2;
            pcm.samples.resize(static_cast<std::size_t>(n));
            std::memcpy(pcm.samples.data(), chunk + 8, static_cast<std::size_t>(n) * 2);
            return pcm;
        }
        // Chunk bodies are padded to an even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    throw std::runtime_error("espeak-ng wav without data for \"" + what + "\"");
}

// Cuts the silence before and after the speech, keeping 30 ms each side.
void trimSilence(Pcm& pcm) {
    // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
    auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)) > 300; };
    auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(), loud);
    auto last = std::find_if(pcm.samples.rbegin(), pcm.samples.rend(), loud).base();
    // With no loud sample, first is the end and last the beginning, and the clip is left
    // untouched.
    if (first >= last) return;
    // 661 samples at 22050 Hz. The two bounds below keep this margin inside the recording.
    std::ptrdiff_t keep = pcm.rate * 30 / 1000;
    first = pcm.samples.begin() + std::max<std::ptrdiff_t>(0, first - pcm.samples.begin() - keep);
    last =
        pcm.samples.begin() + std::min<std::ptrdiff_t>(pcm.samples.size(), last - pcm.samples.begin() + keep);
    pcm.samples = std::vector<int16_t>(first, last);
}

// Runs espeak-ng in batches of up to threads processes: all of a batch are started, then collected
// in order, so out[i] belongs to texts[i] whichever finishes first. threads must be at least 1, or
// the outer loop would not advance.
std::vector<Pcm> speakAll(const std::vector<std::string>& texts, int threads) {
    std::vector<Pcm> out(texts.size());
    for (std::size_t begin = 0; begin < texts.size(); begin += static_cast<std::size_t>(threads)) {
        std::size_t end = std::min(texts.size(), begin + static_cast<std::size_t>(threads));
        std::vector<std::unique_ptr<QProcess>> procs;
        for (std::size_t i = begin; i < end; ++i) {
            procs.push_back(std::make_unique<QProcess>());
            procs.back()->start("espeak-ng",
                                {"-v", "en-gb", "-s", "165", "--stdout", QString::fromStdString(texts[i])});
        }
        for (std::size_t i = begin; i < end; ++i) {
            QProcess& p = *procs[i - begin];
            // -1 waits without a time limit. A process that could not start also ends up here,
            // since the wait then returns false.
            if (!p.waitForFinished(-1) || p.exitCode() != 0)
                throw std::runtime_error("espeak-ng failed on \"" + texts[i] +
                                         "\": " + p.errorString().toStdString());
            out[i] = parseWav(p.readAllStandardOutput(), texts[i]);
            trimSilence(out[i]);
        }
    }
    return out;
}

std::vector<int16_t> tone(int rate, std::initializer_list<std::pair<double, double>> notes) {
    std::vector<int16_t> s;
    for (const auto& [hz, seconds] : notes) {
        int n = static_cast<int>(rate * seconds);
        for (int i = 0; i < n; ++i) {
            // Fades in and out over 10 ms, because a tone that starts or stops abruptly clicks.
            double envelope = std::min(1.0, std::min(i, n - i) / (rate * 0.01));
            s.push_back(static_cast<int16_t>(9000 * envelope * std::sin(2 * M_PI * hz * i / rate)));
        }
    }
    return s;
}

// Lays the words of each wav file one after another and defines their clips.
std::vector<ralvio::SoundDefinitionRecord> defineAndWrite(const std::vector<VocabularyWord>& words,
                                                          const std::vector<Pcm>& speech,
                                                          std::map<std::string, Pcm>& files) {
    std::vector<ralvio::SoundDefinitionRecord> defs;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first word for a file creates its entry with no samples; later words with the same
        // file name are added behind it.
        Pcm& file = files[words[i].wavFile];
        file.rate = speech[i].rate;
        // Only between words, so the first clip of a file starts at 0. At 22050 Hz the gap is 4410
        // samples.
        if (!file.samples.empty())
            file.samples.resize(file.samples.size() + static_cast<std::size_t>(file.rate * kGapMs / 1000));
        std::size_t offset = file.samples.size();
        file.samples.insert(file.samples.end(), speech[i].samples.begin(), speech[i].samples.end());
        ralvio::SoundDefinitionRecord d;
        d.soundCode = words[i].code;
        d.setSoundWord(words[i].word);
        d.setWavFile(words[i].wavFile);
        // The start is rounded down and the end up, so the clip never cuts into the word. At 22050
        // Hz, 10000 samples from offset 0 last 453.5 ms and end at 454.
        d.clipStartMs = static_cast<int32_t>(offset * 1000 / static_cast<std::size_t>(file.rate));
        d.clipEndMs = static_cast<int32_t>(((offset + speech[i].samples.size()) * 1000 + file.rate - 1) /
                                           static_cast<std::size_t>(file.rate));
        defs.push_back(d);
    }
    return defs;
}

}  // namespace

std::string wavBytes(const std::vector<int16_t>& samples, int rate) {
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36.
    put32(w, 36 + dataSize);
    w += "WAVEfmt ";
    put32(w, 16);
    put16(w, 1);  // PCM
    put16(w, 1);  // mono
    put32(w, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // mono 16-bit and must change together.
    put32(w, static_cast<uint32_t>(rate * 2));
    put16(w, 2);
    put16(w, 16);
    w += "data";
    put32(w, dataSize);
    w.append(reinterpret_cast<const char*>(samples.data()), dataSize);
    return w;
}

SoundLibraryResult writeSoundLibrary(const std::string& folder, const std::string& eventFolder, int threads) {
    makeFolder(folder);
    const std::vector<VocabularyWord>& notes = notesVocabulary();
    const std::vector<VocabularyWord>& system = systemVocabulary();
    // Notes first, then system words; the split at notes.size() below depends on this order.
    std::vector<std::string> texts;
    for (const VocabularyWord& w : notes) texts.push_back(w.spoken);
    for (const VocabularyWord& w : system) texts.push_back(w.spoken);
    std::vector<Pcm> speech = speakAll(texts, std::max(1, threads));

    // Shared by both calls, so a wav file named in both vocabularies is continued rather than
    // started again.
    std::map<std::string, Pcm> files;
    SoundLibraryResult result;
    result.notes =
        defineAndWrite(notes, std::vector<Pcm>(speech.begin(), speech.begin() + notes.size()), files);
    result.system =
        defineAndWrite(system, std::vector<Pcm>(speech.begin() + notes.size(), speech.end()), files);
    // The same silence after the last word: a clip end rounded up to the next
    // millisecond then still lies inside its file (a player may refuse a range past the end).
    for (auto& [name, pcm] : files) {
        pcm.samples.resize(pcm.samples.size() + static_cast<std::size_t>(pcm.rate * kGapMs / 1000));
        writeBytes(joinPath(folder, name), wavBytes(pcm.samples, pcm.rate));
    }

    if (!ralvio::FixedRecords::writeAll(joinPath(folder, "Ralvio.RND"), result.notes) ||
        !ralvio::FixedRecords::writeAll(joinPath(folder, "SNDSYS.RND"), result.system))
        throw std::runtime_error("cannot write the sound definitions in " + folder);

    const int rate = 22050;
    std::string error = wavBytes(tone(rate, {{330, 0.18}, {220, 0.30}}), rate);
    writeBytes(joinPath(folder, "ERROR.WAV"), error);
    writeBytes(joinPath(eventFolder, "Error.wav"), error);
    writeBytes(joinPath(folder, "Orv6.wav"),
               wavBytes(tone(rate, {{660, 0.12}, {880, 0.12}, {1320, 0.25}}), rate));
    return result;
}

}  // namespace demo
