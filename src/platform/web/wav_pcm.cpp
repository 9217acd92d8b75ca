/*
 * Walks the chunks of a RIFF/WAVE file held in memory. The format chunk must come first, since its
 * channel count shapes the samples; the first data chunk ends the walk, and unknown chunks are
 * stepped over.
 */
#include "platform/web/wav_pcm.h"

#include <cstring>

namespace platform {

namespace {

// Built byte by byte, lowest first, so neither alignment nor the host's byte order matters.
std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool ReadWavPcm(const std::vector<unsigned char>& bytes, WavPcm& out, std::string& error) {
  const std::size_t size = bytes.size();
  const unsigned char* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  int bits = 0;
  std::size_t at = 12;
  while (at + 8 <= size) {
    const unsigned char* chunk = b + at;
    const std::uint32_t length = U32(chunk + 4);
    const std::size_t body = at + 8;
    // The loop condition gives body <= size, so this subtraction cannot wrap, while body + length
    // could in 32 bits.
    if (length > size - body) {
      error = "the file is cut short";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) {
        error = "its format chunk is too short";
        return false;
      }
      const int format = U16(b + body);
      out.channels = U16(b + body + 2);
      // A rate of 2^31 or more turns negative here and is refused below.
      out.sampleRate = int(U32(b + body + 4));
      bits = U16(b + body + 14);
      if (format != 1 || bits != 16 || (out.channels != 1 && out.channels != 2) ||
          out.sampleRate <= 0) {
        error = "only 16-bit PCM in one or two channels is read";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "its data comes before its format";
        return false;
      }
      // An incomplete last frame is dropped: 10 bytes of stereo make 10 / 4 = 2 frames, so 4
      // samples.
      const std::size_t frames = length / (2u * std::size_t(out.channels));
      out.samples.resize(frames * std::size_t(out.channels));
      for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = std::int16_t(U16(b + body + 2 * i));
      return true;
    }
    // A length of 5 moves on by 6 bytes.
    at = body + length + (length & 1u);  // chunks are padded to an even length
  }
  error = haveFormat ? "it has no sample data" : "it has no format chunk";
  return false;
}

}  // namespace platform
