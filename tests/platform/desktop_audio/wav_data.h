#pragma once
// Reads and writes plain 16-bit PCM WAV files, for the audio tests: an independent reader
// of what the sound generator writes, and a writer of small test tones.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace desktop_audio_test {

struct WavData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved

  std::size_t Frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
  double Seconds() const { return sampleRate ? double(Frames()) / sampleRate : 0.0; }
  // Sample `frame` of `channel` in -1..1.
  double At(std::size_t frame, int channel) const {
    return samples[frame * std::size_t(channels) + std::size_t(channel)] / 32768.0;
  }

  // Parses a RIFF/WAVE file with a PCM "fmt " and a "data" chunk; other chunks are skipped.
  // Returns false with `error` set when it is not one.
  static bool Read(const std::string& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot open " + path;
      return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto u16 = [&](std::size_t at) {
      return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
      return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
      error = path + " is not a RIFF/WAVE file";
      return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
      const std::string id = bytes.substr(at, 4);
      const std::size_t size = u32(at + 4);
      const std::size_t body = at + 8;
      if (body + size > bytes.size()) {
        error = path + ": chunk '" + id + "' runs past the end";
        return false;
      }
      if (id == "fmt ") {
        if (size < 16 || u16(body) != 1) {
          error = path + ": not PCM";
          return false;
        }
        out.channels = u16(body + 2);
        out.sampleRate = int(u32(body + 4));
        out.bitsPerSample = u16(body + 14);
        haveFormat = true;
      } else if (id == "data") {
        if (!haveFormat || out.bitsPerSample != 16 || out.channels == 0) {
          error = path + ": data before a 16-bit format";
          return false;
        }
        out.samples.resize(size / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i)
          out.samples[i] = std::int16_t(u16(body + 2 * i));
        return true;
      }
      at = body + size + (size & 1);
    }
    error = path + ": no data chunk";
    return false;
  }

  // A sine tone of `seconds` as WAV bytes, at a quarter of full scale.
  static std::string Tone(double seconds, int channels = 2, double hz = 440.0, int rate = 44100) {
    const auto frames = std::size_t(std::lround(seconds * rate));
    std::string out;
    auto put16 = [&](std::uint16_t v) {
      out.push_back(char(v & 0xff));
      out.push_back(char(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
      put16(std::uint16_t(v & 0xffff));
      put16(std::uint16_t(v >> 16));
    };
    const auto dataBytes = std::uint32_t(frames * std::size_t(channels) * 2);
    out += "RIFF";
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(std::uint16_t(channels));
    put32(std::uint32_t(rate));
    put32(std::uint32_t(rate * channels * 2));
    put16(std::uint16_t(channels * 2));
    put16(16);
    out += "data";
    put32(dataBytes);
    for (std::size_t i = 0; i < frames; ++i) {
      const double s = 0.25 * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate);
      for (int c = 0; c < channels; ++c) put16(std::uint16_t(std::int16_t(std::lround(s * 32767))));
    }
    return out;
  }
};

}  // namespace desktop_audio_test
