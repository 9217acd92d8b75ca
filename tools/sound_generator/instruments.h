#pragma once
// The sound sources every clip is built from: oscillators with envelopes, pitch sweeps and
// filters, a plucked string, bells, a mallet, and a small drum kit. Each renders one note
// as a mono block of samples that starts and ends in silence.
#include <cstdint>
#include <vector>

#include "envelope.h"

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One oscillator note. Frequencies in Hz, times in seconds.
struct Tone {
  Wave wave = Wave::Sine;
  double freq = 440.0;        // for Noise: the rate new random values are drawn (0: every sample)
  double freqEnd = 0.0;       // sweep to this frequency (0: no sweep), exponentially
  double sweepTime = 0.0;     // length of the sweep (0: the whole note)
  double duty = 0.5;          // Square: the part of the cycle that is high
  double vibratoDepth = 0.0;  // semitones
  double vibratoRate = 5.5;
  double vibratoDelay = 0.0;
  double hold = 0.2;  // how long the note is held before its release
  Envelope env = Envelope(0.004, 0.1, 0.7, 0.08);
  double lowpass = 0.0;  // cutoff (0: open); sweeps to lowpassEnd over the note
  double lowpassEnd = 0.0;
  double q = 0.707;
  double highpass = 0.0;     // cutoff (0: none)
  double drive = 0.0;        // soft saturation (0: clean)
  int voices = 1;            // detuned copies (a thicker sound)
  double detuneCents = 0.0;  // spread of the copies
  std::uint32_t seed = 1;    // for Noise
};

double MidiHz(double midiNote);

std::vector<float> Render(const Tone& tone);
// A plucked string (a delay line with a damping filter). `ring` is the time to fade by
// 60 dB; `brightness` 0..1.
std::vector<float> Pluck(double freq, double seconds, double ring, double brightness,
                         std::uint32_t seed);
// A bell from two sines, one bending the phase of the other; `ratio` sets how metallic.
std::vector<float> Bell(double freq, double seconds, double ratio, double index);
// A wooden mallet: a sine with quick upper partials.
std::vector<float> Marimba(double freq, double seconds);
// A brass-like note: detuned saws through a lowpass that opens as the note speaks, with
// `brightness` of a square an octave up on top.
std::vector<float> Brass(double midi, double hold, double brightness);

std::vector<float> Kick(double seconds, double pitch = 150.0);
std::vector<float> Snare(double seconds, std::uint32_t seed);
std::vector<float> Hat(double seconds, std::uint32_t seed);
std::vector<float> Shaker(double seconds, std::uint32_t seed);
std::vector<float> Clap(std::uint32_t seed);

// Adds `src` into `dst` from `atSeconds` on, growing `dst` when needed.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, double atSeconds, float gain);

}  // namespace soundgen
