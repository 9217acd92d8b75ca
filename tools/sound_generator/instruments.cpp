/*
 * Turns descriptions of notes into mono blocks of samples. Render is the general path: oscillator
 * or noise, then lowpass, highpass, saturation and envelope, one sample at a time. Pluck, Bell and
 * Marimba compute their samples directly, while Brass and the drums fill in Tones, Render them and
 * add any layers together with MixInto. Randomness comes from seeds, so a sound that should differ
 * between hits needs a new seed.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio_buffer.h"
#include "noise.h"
#include "svf_filter.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jumps of a saw or square wave, so high notes do not fold back into hiss.
double PolyBlep(double t, double dt) {
  // `t` is the phase in 0..1 and `dt` its step per sample. Just before the wrap the correction
  // climbs from 0 to 1, just after it from -1 back to 0, so a saw crosses 0 at its jump instead of
  // leaping from 1 to -1. With dt 0.01 only phases below 0.01 or above 0.99 change.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Oscillate(Wave wave, double phase, double dt, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      // The falling edge sits at `duty`, so the phase is shifted to bring that edge to 0: with
      // duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
      v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
      return v;
    }
    case Wave::Noise:
      break;
  }
  return 0.0;
}

std::size_t Frames(double seconds) {
  return std::size_t(std::ceil(std::max(seconds, 0.0) * kSampleRate));
}

// Every note begins with a short ramp, so none starts on a click.
void SoftStart(std::vector<float>& out, double seconds) {
  const std::size_t n = std::min(out.size(), Frames(seconds));
  for (std::size_t i = 0; i < n; ++i) out[i] *= float(i) / float(n);
}

}  // namespace

// Twelve semitones double the frequency: note 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
double MidiHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

std::vector<float> Render(const Tone& tone) {
  const double length = tone.env.Length(tone.hold);
  std::vector<float> out(Frames(length));
  const int voices = std::max(tone.voices, 1);
  std::vector<double> phases(voices), ratios(voices);
  for (int v = 0; v < voices; ++v) {
    // Spreads the copies evenly over -1..1: three voices get -1, 0 and 1, so a detune of 14 cents
    // means 14 down, none and 14 up. One voice is handled apart, as voices - 1 would divide by
    // zero.
    const double spread = voices == 1 ? 0.0 : (double(v) / (voices - 1) - 0.5) * 2.0;
    ratios[v] = std::pow(2.0, spread * tone.detuneCents / 1200.0);
    phases[v] = double(v) / voices;  // copies start apart, so they do not sum to a spike
  }
  Noise noise(tone.seed);
  double held = noise.White(), next = noise.White();
  SvfFilter lowpass, highpass;
  if (tone.lowpass > 0.0) lowpass.Set(tone.lowpass, tone.q);
  if (tone.highpass > 0.0) highpass.Set(tone.highpass, 0.707);
  const bool sweepFilter = tone.lowpass > 0.0 && tone.lowpassEnd > 0.0;
  const double sweepTime = tone.sweepTime > 0.0 ? tone.sweepTime : length;
  // Dividing by tanh(drive) maps an input of 1 to an output of 1, whatever the drive.
  const double driveNorm = tone.drive > 0.0 ? std::tanh(tone.drive) : 1.0;

  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    double f = tone.freq;
    // Equal times give equal pitch ratios: from 150 to 45 Hz the midpoint is about 82 Hz, not
    // 97.5. Past sweepTime the end frequency holds.
    if (tone.freqEnd > 0.0) f *= std::pow(tone.freqEnd / tone.freq, std::min(t / sweepTime, 1.0));
    if (tone.vibratoDepth > 0.0 && t > tone.vibratoDelay) {
      const double since = t - tone.vibratoDelay;
      const double depth = tone.vibratoDepth * std::min(since / 0.2, 1.0);
      f *= std::pow(2.0, depth * std::sin(kTwoPi * tone.vibratoRate * since) / 12.0);
    }
    double x = 0.0;
    if (tone.wave == Wave::Noise) {
      // At rate 0, or from half the sample rate up, each sample is a fresh random value. Between
      // those the phase gains less than 0.5 per sample, so it can pass 1 only once and a single
      // new draw is enough.
      if (f <= 0.0 || f >= kSampleRate * 0.5) {
        x = noise.White();
      } else {
        // Held random steps, blended: noise with a pitch of its own.
        phases[0] += f / kSampleRate;
        if (phases[0] >= 1.0) {
          phases[0] -= std::floor(phases[0]);
          held = next;
          next = noise.White();
        }
        x = held + (next - held) * phases[0];
      }
    } else {
      for (int v = 0; v < voices; ++v) {
        const double dt = f * ratios[v] / kSampleRate;
        x += Oscillate(tone.wave, phases[v], dt, tone.duty);
        phases[v] += dt;
        phases[v] -= std::floor(phases[v]);
      }
      // Detuned copies drift out of step and add in power, so the square root keeps the loudness
      // about level.
      x /= std::sqrt(double(voices));
    }
    if (tone.lowpass > 0.0) {
      // The cutoff is renewed every 16 samples and moves by ratio: from 900 to 2600 Hz it passes
      // about 1530 halfway through `length`, which includes the release.
      if (sweepFilter && i % 16 == 0)
        lowpass.Set(tone.lowpass * std::pow(tone.lowpassEnd / tone.lowpass, t / length), tone.q);
      x = lowpass.Process(x).low;
    }
    if (tone.highpass > 0.0) x = highpass.Process(x).high;
    if (tone.drive > 0.0) x = std::tanh(tone.drive * x) / driveNorm;
    out[i] = float(x * tone.env.At(t, tone.hold));
  }
  SoftStart(out, 0.001);
  return out;
}

std::vector<float> Pluck(double freq, double seconds, double ring, double brightness,
                         std::uint32_t seed) {
  std::vector<float> out(Frames(seconds));
  const double delay = kSampleRate / freq;
  const auto whole = std::size_t(delay);
  // A period is seldom a whole number of samples, so the feedback blends two neighbours to keep
  // the string in tune: a period of 100.25 takes 75% of the sample 100 back and 25% of the one 101
  // back.
  const double frac = delay - double(whole);
  // Per-period loss that fades the string by 60 dB over `ring` seconds.
  const double loss = std::pow(10.0, -3.0 / (ring * freq));
  Noise noise(seed);
  double smooth = 0.0;
  const double a = std::clamp(brightness, 0.05, 1.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double excite = 0.0;
    // The string is excited for one period only; after that it lives on feedback. At brightness 1
    // the burst is raw noise, and lower values smooth it into a duller pluck.
    if (i < whole) {
      smooth += a * (noise.White() - smooth);
      excite = smooth;
    }
    double feedback = 0.0;
    if (i >= whole + 1)
      feedback = loss * ((1.0 - frac) * out[i - whole] + frac * out[i - whole - 1]);
    out[i] = float(excite + feedback);
  }
  // Remove the offset the noise burst may carry, and end in silence.
  double mean = 0.0;
  for (float s : out) mean += s;
  mean /= double(std::max<std::size_t>(out.size(), 1));
  // The release is taken out of `seconds`, not added: a 0.4 s note holds for 0.35 s and fades over
  // 0.05, a 0.1 s note holds for 0.07 and fades over 0.03.
  const Envelope env(0.0015, 0.0, 1.0, std::min(0.05, seconds * 0.3));
  const double hold = seconds - std::min(0.05, seconds * 0.3);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = float((out[i] - mean) * env.At(double(i) / kSampleRate, hold));
  return out;
}

std::vector<float> Bell(double freq, double seconds, double ratio, double index) {
  std::vector<float> out(Frames(seconds));
  const Envelope env = Envelope::Hit(0.002, seconds);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // The phase bend shrinks to 37% after a quarter of the note and 2% at its end, so the
    // overtones die before the fundamental does.
    const double bend = index * std::exp(-t / (seconds * 0.25));
    const double x = std::sin(kTwoPi * freq * t + bend * std::sin(kTwoPi * freq * ratio * t));
    out[i] = float(x * env.At(t, env.NaturalHold()));
  }
  SoftStart(out, 0.001);
  return out;
}

std::vector<float> Marimba(double freq, double seconds) {
  std::vector<float> out(Frames(seconds));
  const Envelope body = Envelope::Hit(0.002, seconds);
  // Higher partials die sooner: in a 0.6 s note the fourfold one decays over 0.132 s and the
  // 9.9-fold one over 0.03 s.
  const Envelope bright = Envelope::Hit(0.001, seconds * 0.22);
  const Envelope knock = Envelope::Hit(0.001, std::min(0.03, seconds * 0.1));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double x = std::sin(kTwoPi * freq * t) * body.At(t, body.NaturalHold()) +
                     0.35 * std::sin(kTwoPi * freq * 4.0 * t) * bright.At(t, bright.NaturalHold()) +
                     0.12 * std::sin(kTwoPi * freq * 9.9 * t) * knock.At(t, knock.NaturalHold());
    out[i] = float(x);
  }
  SoftStart(out, 0.001);
  return out;
}

std::vector<float> Brass(double midi, double hold, double brightness) {
  Tone horn;
  horn.wave = Wave::Saw;
  horn.freq = MidiHz(midi);
  horn.voices = 2;
  horn.detuneCents = 8.0;
  horn.lowpass = 900.0;
  horn.lowpassEnd = 2600.0;
  horn.hold = hold;
  horn.env = Envelope(0.02, 0.1, 0.8, 0.12);
  std::vector<float> out = Render(horn);
  if (brightness > 0.0) {
    Tone top = horn;
    top.wave = Wave::Square;
    top.freq *= 2.0;
    top.voices = 1;
    MixInto(out, Render(top), 0.0, float(brightness));
  }
  return out;
}

std::vector<float> Kick(double seconds, double pitch) {
  Tone body;
  body.wave = Wave::Sine;
  body.freq = pitch;
  body.freqEnd = 45.0;
  body.sweepTime = 0.07;
  body.env = Envelope::Hit(0.001, seconds);
  body.hold = body.env.NaturalHold();
  body.drive = 1.5;
  std::vector<float> out = Render(body);
  // The click keeps Tone's default seed, so it is the same on every kick.
  Tone click;
  click.wave = Wave::Noise;
  click.freq = 0.0;
  click.highpass = 3000.0;
  click.env = Envelope::Hit(0.0005, 0.006);
  click.hold = click.env.NaturalHold();
  MixInto(out, Render(click), 0.0, 0.25f);
  return out;
}

std::vector<float> Snare(double seconds, std::uint32_t seed) {
  Tone rattle;
  rattle.wave = Wave::Noise;
  rattle.freq = 0.0;
  rattle.lowpass = 6000.0;
  rattle.highpass = 900.0;
  rattle.env = Envelope::Hit(0.001, seconds);
  rattle.hold = rattle.env.NaturalHold();
  rattle.seed = seed;
  std::vector<float> out = Render(rattle);
  Tone skin;
  skin.freq = 200.0;
  skin.freqEnd = 160.0;
  skin.env = Envelope::Hit(0.001, std::min(0.08, seconds));
  skin.hold = skin.env.NaturalHold();
  MixInto(out, Render(skin), 0.0, 0.6f);
  return out;
}

std::vector<float> Hat(double seconds, std::uint32_t seed) {
  Tone hat;
  hat.wave = Wave::Noise;
  hat.freq = 0.0;
  hat.highpass = 7000.0;
  hat.env = Envelope::Hit(0.0005, seconds);
  hat.hold = hat.env.NaturalHold();
  hat.seed = seed;
  return Render(hat);
}

std::vector<float> Shaker(double seconds, std::uint32_t seed) {
  Tone shaker;
  shaker.wave = Wave::Noise;
  shaker.freq = 0.0;
  shaker.lowpass = 9000.0;
  shaker.highpass = 3500.0;
  // Rise and fall fill `seconds` exactly: 0.07 s swells for 0.021 and dies over 0.049, leaving the
  // release nothing to fade.
  shaker.env = Envelope(seconds * 0.3, seconds * 0.7, 0.0, 0.004);
  shaker.hold = seconds;
  shaker.seed = seed;
  return Render(shaker);
}

std::vector<float> Clap(std::uint32_t seed) {
  std::vector<float> out;
  // Three bursts start at 0, 9 and 18 ms. The first two are short and softer, the last rings for
  // 0.14 s at full gain, and the seeds differ so that no burst copies another.
  for (int burst = 0; burst < 3; ++burst) {
    Tone slap;
    slap.wave = Wave::Noise;
    slap.freq = 0.0;
    slap.lowpass = 2400.0;
    slap.q = 1.2;
    slap.highpass = 700.0;
    slap.env = Envelope::Hit(0.0005, burst == 2 ? 0.14 : 0.012);
    slap.hold = slap.env.NaturalHold();
    slap.seed = seed + std::uint32_t(burst) * 77u;
    MixInto(out, Render(slap), 0.009 * burst, burst == 2 ? 1.0f : 0.8f);
  }
  return out;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, double atSeconds, float gain) {
  const auto start = std::size_t(std::lround(std::max(atSeconds, 0.0) * kSampleRate));
  // Growing fills with zeros, so a gap before `start` stays silent; a `dst` that is long enough
  // keeps its length.
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

}  // namespace soundgen
