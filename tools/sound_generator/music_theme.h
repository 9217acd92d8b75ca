#pragma once
// What a music loop is: its key, tempo, metre, length in bars, chords and instrument mix.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audio_buffer.h"

namespace soundgen {

// The accompaniments (chords, bass, drums), one per kind of place.
enum class MusicStyle {
  Waltz,     // plucked bass and mallet chords, in three, a soft shaker
  Bouncy,    // offbeat plucks, oom-pah bass, a light kit
  Tropical,  // strummed strings, a round bass, shakers and claps
  Bells,     // a soft pad, half-note bass, sleigh-bell shakers
  Synth,     // pad and arpeggio, pulsing bass, four-to-the-floor kit
  March,     // brass stabs, a walking bass, snare rolls
  Drive,     // power-chord stabs, octave bass, a rock beat with crashes
};

// The instrument that plays the tune.
enum class Lead {
  Flute,
  MusicBox,
  Chip,
  Marimba,
  SteelDrum,
  Whistle,
  Glockenspiel,
  Guitar,
  SynthSaw,
  EPiano,
  Brass,
  Clarinet,
  Overdrive,
};

struct MusicTheme {
  std::string name;
  MusicStyle style = MusicStyle::Bouncy;
  Lead lead = Lead::Chip;
  int tonic = 60;  // MIDI note of the major key's tonic, 60..71
  int bpm = 120;   // divides 60 * 44100, so a beat is a whole number of samples
  int beatsPerBar = 4;
  int bars = 8;
  std::vector<int> progression;  // the chord of each bar, as a degree of the scale (0 = I)
  std::uint32_t seed = 1;

  std::size_t FramesPerBeat() const { return std::size_t(kSampleRate) * 60 / std::size_t(bpm); }
  std::size_t Frames() const { return FramesPerBeat() * std::size_t(beatsPerBar * bars); }
  double Seconds() const { return double(Frames()) / kSampleRate; }
  std::string KeyName() const;
  std::string StyleName() const;
  std::string LeadName() const;
};

// A theme for each name, in the order given. Words in a name choose the style and lead
// ("meadow", "beach", "glacier", "city", "volcano", "boss" ...; "music_home" is the home
// screen's waltz); other names are placed by their hash. A mix (style and lead) already
// taken moves on to a free one while there is one, and the key moves on until no two
// themes share both key and tempo. Deterministic.
std::vector<MusicTheme> ThemesFor(const std::vector<std::string>& names);

}  // namespace soundgen
