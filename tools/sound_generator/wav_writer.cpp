/*
 * Builds the whole WAV image in memory, header first and then the samples, and puts it on disk
 * through a temporary file.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace soundgen {
namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order.
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::string& path, const AudioBuffer& audio) {
  const std::uint16_t channels = std::uint16_t(audio.channels());
  const std::uint32_t dataBytes = std::uint32_t(audio.samples().size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The size excludes the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the data
  // header make 36.
  PutU32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, channels);
  PutU32(bytes, kSampleRate);
  PutU32(bytes, kSampleRate * channels * 2);
  PutU16(bytes, std::uint16_t(channels * 2));
  PutU16(bytes, 16);
  bytes += "data";
  PutU32(bytes, dataBytes);
  for (float s : audio.samples()) {
    // Full scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767, so -32768 is never written.
    const long v = std::clamp(std::lround(double(s) * 32767.0), -32767L, 32767L);
    PutU16(bytes, std::uint16_t(std::int16_t(v)));
  }

  // Write beside the target and rename, so a reader never sees half a file.
  const std::string temp = path + ".part";
  {
    // The enclosing block ends before the rename, so the stream is closed by then.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace soundgen
