#pragma once
// The demo's sound library: words spoken by espeak-ng, several to a wav file,
// the definition files "Ralvio.RND" (note words) and "SNDSYS.RND" (system
// words) naming each word's clip, and the fixed files the library must hold
// ("ERROR.WAV", "Orv6.wav").
#include <string>
#include <vector>

#include "notes/SoundDefinitionRecord.h"

namespace demo {

struct SoundLibraryResult {
    std::vector<ralvio::SoundDefinitionRecord> notes, system;
};

// Writes the library into `folder` and "Error.wav" (the player's fallback) into
// `eventFolder`. Throws std::runtime_error when espeak-ng fails.
SoundLibraryResult writeSoundLibrary(const std::string& folder, const std::string& eventFolder, int threads);

// A 16-bit mono PCM wav file.
std::string wavBytes(const std::vector<int16_t>& samples, int rate);

}  // namespace demo
