/*
 * Builders collect records in the order they are added, and write() passes the whole list to the
 * record writers, turning a false result into a std::runtime_error that names the path. Each add()
 * returns its builder, so calls chain. writeSoundLibrary() uses two such builders and then creates
 * the wav files their records name.
 */
#include "support/NotesBuilders.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "common/FixedRecords.h"
#include "support/StageFixture.h"

namespace ralvio::test {

NotesFileBuilder::NotesFileBuilder(std::initializer_list<Note> notes) {
    for (const Note& n : notes) add(n);
}

NotesFileBuilder& NotesFileBuilder::add(const Note& n) {
    NoteRecord r;
    r.wrcCallTrip = n.wrcCallTrip;
    r.noteCode = n.code;
    r.setNoteText(n.text);
    r.noteTrip = n.noteTrip;
    r.callGroup = n.callGroup;
    r.advanceTimeMs = n.advanceTimeMs;
    records_.push_back(r);
    return *this;
}

std::string NotesFileBuilder::bytes() const {
    std::string b;
    for (const NoteRecord& r : records_) b += r.encode();
    return b;
}

void NotesFileBuilder::write(const std::string& path) const {
    if (!writeNoteRecords(path, records_)) throw std::runtime_error("cannot write " + path);
}

SoundDefinitionsBuilder& SoundDefinitionsBuilder::add(int32_t code, const std::string& word,
                                                      const std::string& wavFile, int32_t startMs,
                                                      int32_t endMs) {
    SoundDefinitionRecord d;
    d.soundCode = code;
    d.setSoundWord(word);
    d.setWavFile(wavFile);
    d.clipStartMs = startMs;
    d.clipEndMs = endMs;
    records_.push_back(d);
    return *this;
}

void SoundDefinitionsBuilder::write(const std::string& path) const {
    if (!writeSoundDefinitions(path, records_)) throw std::runtime_error("cannot write " + path);
}

std::string writeSoundLibrary(const std::string& folder, const SoundDefinitionsBuilder& notes,
                              const SoundDefinitionsBuilder& system) {
    QDir().mkpath(QString::fromStdString(folder));
    // The folder needs at least one character, because back() reads the last one. Both "lib" and
    // "lib/" become "lib/".
    const std::string f = folder.back() == '/' ? folder : folder + "/";
    notes.write(f + "Ralvio.RND");
    system.write(f + "SNDSYS.RND");
    for (const char* fixed : {"ERROR.WAV", "Orv6.wav"}) touch(f + fixed, "RIFF");
    // The existence test runs just before each touch(), so a wav file named by several definitions
    // is created once and a file the test put there earlier keeps its content.
    for (const SoundDefinitionsBuilder* defs : {&notes, &system})
        for (const SoundDefinitionRecord& d : defs->records())
            if (!QFile::exists(QString::fromStdString(f + d.wavFile()))) touch(f + d.wavFile(), "RIFF");
    return f;
}

SoundDefinitionsBuilder systemWords() {
    SoundDefinitionsBuilder b;
    // Every word gets code 0 and the default clip of 0 to 300 ms.
    for (const char* word : {"About", "Complete", "error"}) b.add(0, word, std::string(word) + ".wav");
    return b;
}

}  // namespace ralvio::test
