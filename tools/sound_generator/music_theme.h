#pragma once
// What a music loop is: its key, tempo, metre, length in bars, chords and instrument mix.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audio_buffer.h"

namespace soundgen {

// The instrument mixes, one per kind of place.
enum class MusicStyle {
  Waltz,     // flute over a plucked bass and mallet chords, in three
  Bouncy,    // square-wave lead, offbeat plucks, oom-pah bass, a light kit
  Tropical,  // steel drum over strummed strings, a round bass, shakers
  Bells,     // glockenspiel over a soft pad, sleigh-bell shakers
  Synth,     // synth lead and arpeggio, pulsing bass, four-to-the-floor kit
  March,     // brass over stabs and a walking bass, snare rolls
};

struct MusicTheme {
  std::string name;
  MusicStyle style = MusicStyle::Bouncy;
  int tonic = 60;        // MIDI note of the major key's tonic, 60..71
  int bpm = 120;         // divides 60 * 44100, so a beat is a whole number of samples
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<int> progression;  // the chord of each bar, as a degree of the scale (0 = I)
  std::uint32_t seed = 1;

  std::size_t FramesPerBeat() const { return std::size_t(kSampleRate) * 60 / std::size_t(bpm); }
  std::size_t Frames() const { return FramesPerBeat() * std::size_t(beatsPerBar * bars); }
  double Seconds() const { return double(Frames()) / kSampleRate; }
  std::string KeyName() const;
  std::string StyleName() const;
};

// A theme for each name, in the order given. "music_home" has its own style; any other
// name gets the style its words suggest ("meadow", "beach", "snow", "space", "desert" ...)
// or one picked by its hash, moved on to a style not yet used while there is one; the key
// moves on until no two themes share both key and tempo. Deterministic.
std::vector<MusicTheme> ThemesFor(const std::vector<std::string>& names);

}  // namespace soundgen
