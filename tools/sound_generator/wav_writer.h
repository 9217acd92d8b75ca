#pragma once
// Writes 16-bit PCM WAV files.
#include <string>

#include "audio_buffer.h"

namespace soundgen {

// Writes `audio` to `path` as 16-bit PCM at the generator's rate, rounding each sample and
// holding it inside the 16-bit range. Returns false (and leaves no half-written file
// behind under that name) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioBuffer& audio);

}  // namespace soundgen
