#pragma once
// The samples of a WAV file as the sound generator writes them: 16-bit PCM, mono or
// stereo, any rate. Other formats, and files cut short or malformed, are refused with a
// reason, never read past their end.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct WavPcm {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// False with `error` set when `bytes` is not such a file.
bool ReadWavPcm(const std::vector<unsigned char>& bytes, WavPcm& out, std::string& error);

}  // namespace platform
