/*
 * Composes one stereo music loop from a MusicTheme. Compose walks through the bars, and in each
 * one Melody, Chords, Bass and Drums render notes and place them, choosing patterns by the theme's
 * style and the melody's instrument by its lead. The melody gathers in lead_ while the other parts
 * go straight into mix_; the two meet only after the last bar, when the echoes are made. Pitches
 * are counted in scale degrees and positions in sixteenths, until Midi, At and Length turn them
 * into notes and seconds.
 */
#include "music_composer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "instruments.h"
#include "noise.h"

namespace soundgen {
namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// A note of the melody or an accompaniment, in sixteenths from the start of its bar.
struct Step {
  int at;
  int length;
};

// Serves for one piece: Compose moves mix_ out, so a Loop is spent afterwards. It holds the theme
// by reference, so the theme must outlive it.
class Loop {
 public:
  explicit Loop(const MusicTheme& theme)
      : theme_(theme),
        mix_(2, theme.Frames()),
        lead_(1, theme.Frames()),
        sixteenth_(60.0 / theme.bpm / 4.0),
        stepsPerBar_(theme.beatsPerBar * 4),
        noise_(theme.seed) {}

  AudioBuffer Compose() {
    for (int bar = 0; bar < theme_.bars; ++bar) {
      Melody(bar);
      Chords(bar);
      Bass(bar);
      Drums(bar);
    }
    // Echo reads the finished lead_, so it has to wait for every bar. Normalising comes last
    // because each earlier step still changes the peak.
    Echo();
    mix_.Mix(lead_.samples(), 0, 1.0f, 0.1f, true);
    mix_.NormalizePeak(0.7f);
    return std::move(mix_);
  }

 private:
  // --- pitch
  int Chord(int bar) const { return theme_.progression[bar % theme_.progression.size()]; }
  // MIDI note of scale degree `degree` (0 = the tonic; 7 = an octave up), `octave` octaves
  // from the tonic's.
  int Midi(int degree, int octave = 0) const {
    // The second modulo keeps negative degrees in 0..6: degree -1 wraps to 6 and drops an octave,
    // giving tonic - 12 + 11, the note just below the tonic. Degree 9 gives tonic + 12 + 4.
    const int wrapped = ((degree % 7) + 7) % 7;
    const int octaves = (degree - wrapped) / 7 + octave;
    return theme_.tonic + 12 * octaves + kMajor[wrapped];
  }
  bool InChord(int degree, int bar) const {
    // A chord is its root plus the second and fourth degrees above it, in any octave: on chord 4,
    // degree 8 is 4 above the root and belongs, degree 7 is 3 above and does not.
    const int d = ((degree - Chord(bar)) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
  }
  // At 120 bpm a sixteenth lasts 0.125 s, so in four-beat bars step 4 of bar 1 falls at (16 + 4) *
  // 0.125 = 2.5 s.
  double At(int bar, double step) const { return (bar * stepsPerBar_ + step) * sixteenth_; }
  double Length(double steps) const { return steps * sixteenth_; }

  // --- placing notes on the circle
  void Put(const std::vector<float>& note, double at, float gain, float pan) {
    mix_.Mix(note, std::lround(at * kSampleRate), gain, pan, true);
  }
  void PutLead(const std::vector<float>& note, double at, float gain) {
    lead_.Mix(note, std::lround(at * kSampleRate), gain, 0.0f, true);
  }
  // The parts share this one stream, so each call shifts the seeds of all later notes. Adding,
  // removing or reordering a seeded note changes the sound of those that follow.
  std::uint32_t NextSeed() { return noise_.Next(); }

  // --- the parts
  std::vector<Step> RhythmFor(int phrase, bool last) const {
    if (theme_.beatsPerBar == 3) {
      static const std::vector<std::vector<Step>> waltz = {{{0, 4}, {4, 2}, {6, 2}, {8, 4}},
                                                           {{0, 6}, {6, 2}, {8, 4}},
                                                           {{0, 2}, {2, 2}, {4, 4}, {8, 4}}};
      if (last) return {{0, 4}, {4, 8}};
      return waltz[std::size_t(phrase) % waltz.size()];
    }
    static const std::vector<std::vector<Step>> four = {
        {{0, 3}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
        {{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}},
        {{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
        {{2, 2}, {4, 2}, {6, 2}, {8, 6}, {14, 2}}};
    // The final bar closes on a long note in place of the phrase's usual rhythm.
    if (last) return {{0, 4}, {4, 4}, {8, 8}};
    // The seed picks which pattern the tune opens with: seed 6 starts at pattern 2, and the four
    // phrases then use 2, 3, 0 and 1.
    return four[std::size_t(phrase + int(theme_.seed % 4)) % four.size()];
  }

  void Melody(int bar) {
    // Bars 5..8 answer bars 1..4: the same rhythms and the same draws of steps, on the
    // chords of their own bars, so the tune comes back varied and ends on a cadence.
    const int phrase = bar % 4;
    const bool last = bar == theme_.bars - 1;
    // A generator of its own, seeded by phrase, makes bars 0 and 4 draw the same moves whatever
    // the other parts have taken from noise_. The final bar gets a different seed, as its rhythm
    // differs too.
    Noise steps(theme_.seed * 31u + std::uint32_t(phrase) * 101u + (last ? 7u : 0u));
    // Repeated entries act as weights: five of the eight are single steps up or down, so the tune
    // moves mostly by neighbours, with a slight lean upwards.
    static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 1};
    for (const Step& step : RhythmFor(phrase, last)) {
      int degree = melodyDegree_ + moves[steps.Below(8)];
      // The corrections add up, so the search tries 1 above, 1 below, 2 above and 2 below the
      // drawn degree. On chord 0, degree 12 tries 13, which is no chord tone, then settles on 11.
      if (step.at % 4 == 0) {
        // Strong beats land on a tone of the bar's chord, the nearest one.
        for (int d = 0; d < 4 && !InChord(degree, bar); ++d)
          degree += (d % 2 == 0 ? 1 : -1) * (d + 1);
      }
      // Two degrees back towards the middle keep the tune from wandering out of its range.
      if (degree > 14) degree -= 2;
      if (degree < 5) degree += 2;
      // That shift can leave the chord: on chord 1, degree 15 falls to 13, which is not in it, so
      // the strong beat takes the root an octave up, 8.
      if (!InChord(degree, bar) && step.at % 4 == 0) degree = Chord(bar) + 7;
      // Carried into the next note and the next bar, so an answering bar repeats the moves but may
      // start from another degree.
      melodyDegree_ = degree;
      const float accent = step.at % 4 == 0 ? 1.0f : 0.82f;
      LeadNote(Midi(degree), At(bar, step.at), Length(step.length), accent);
    }
  }

  void LeadNote(int midi, double at, double length, float accent) {
    const double f = MidiHz(midi);
    // Sustained leads are released after 85% of the step, which sets repeated notes apart. Most
    // struck and plucked leads ignore the gate and ring for a fixed time, over the next note if
    // need be.
    const double gate = length * 0.85;
    auto tone = [&](Wave wave, const Envelope& env) {
      Tone t;
      t.wave = wave;
      t.freq = f;
      t.hold = gate;
      t.env = env;
      return t;
    };
    switch (theme_.lead) {
      case Lead::Flute: {
        Tone flute = tone(Wave::Triangle, Envelope(0.03, 0.1, 0.8, 0.12));
        flute.vibratoDepth = 0.15;
        flute.vibratoDelay = 0.2;
        flute.lowpass = 3000.0;
        PutLead(Render(flute), at, 0.32f * accent);
        break;
      }
      case Lead::MusicBox:
        PutLead(Bell(f * 2.0, 0.9, 2.0, 0.4), at, 0.26f * accent);
        break;
      case Lead::Chip: {
        Tone chip = tone(Wave::Square, Envelope(0.005, 0.08, 0.6, 0.05));
        chip.duty = 0.25;
        chip.lowpass = 4000.0;
        chip.vibratoDepth = 0.1;
        chip.vibratoDelay = 0.15;
        PutLead(Render(chip), at, 0.2f * accent);
        break;
      }
      case Lead::Marimba:
        PutLead(Marimba(f, 0.6), at, 0.36f * accent);
        break;
      case Lead::SteelDrum:
        PutLead(Bell(f, std::min(gate + 0.3, 0.8), 1.0, 1.8), at, 0.3f * accent);
        break;
      case Lead::Whistle: {
        Tone whistle = tone(Wave::Sine, Envelope(0.03, 0.05, 0.9, 0.08));
        whistle.freq = f * 2.0;
        whistle.vibratoDepth = 0.25;
        whistle.vibratoRate = 6.0;
        whistle.vibratoDelay = 0.1;
        PutLead(Render(whistle), at, 0.22f * accent);
        break;
      }
      case Lead::Glockenspiel:
        PutLead(Bell(f, 0.8, 3.5, 1.0), at, 0.3f * accent);
        PutLead(Bell(f * 2.0, 0.4, 3.5, 0.5), at, 0.08f * accent);
        break;
      case Lead::Guitar:
        // This is the one lead that draws from the shared seeds.
        PutLead(Pluck(f, 0.9, 0.9, 0.7, NextSeed()), at, 0.4f * accent);
        break;
      case Lead::SynthSaw: {
        Tone saw = tone(Wave::Saw, Envelope(0.005, 0.15, 0.5, 0.08));
        saw.voices = 2;
        saw.detuneCents = 10.0;
        saw.lowpass = 2500.0;
        PutLead(Render(saw), at, 0.22f * accent);
        break;
      }
      case Lead::EPiano:
        PutLead(Bell(f, 1.0, 1.0, 0.7), at, 0.3f * accent);
        // A brief, quiet bell with a high ratio adds the metallic strike to the softer tone above.
        PutLead(Bell(f, 0.12, 14.0, 0.4), at, 0.05f * accent);
        break;
      case Lead::Brass:
        PutLead(Brass(midi, gate, 0.1), at, 0.24f * accent);
        break;
      case Lead::Clarinet: {
        Tone reed = tone(Wave::Square, Envelope(0.025, 0.1, 0.85, 0.08));
        reed.lowpass = 1600.0;
        reed.vibratoDepth = 0.12;
        reed.vibratoDelay = 0.25;
        PutLead(Render(reed), at, 0.2f * accent);
        break;
      }
      case Lead::Overdrive: {
        Tone dirt = tone(Wave::Square, Envelope(0.005, 0.1, 0.8, 0.06));
        dirt.voices = 2;
        dirt.detuneCents = 8.0;
        dirt.drive = 3.0;
        dirt.lowpass = 3500.0;
        dirt.vibratoDepth = 0.15;
        dirt.vibratoDelay = 0.2;
        PutLead(Render(dirt), at, 0.15f * accent);
        break;
      }
    }
  }

  // Three tones of the bar's chord around the middle of the keyboard.
  std::vector<int> Voicing(int bar) const {
    std::vector<int> notes;
    for (int i = 0; i < 3; ++i) {
      // Each tone is folded by octaves into tonic - 5 to tonic + 7. That window holds 13 notes, so
      // every pitch class fits and the two loops cannot undo each other. With tonic 60, chord 4
      // starts as 67, 71, 74 and becomes 67, 59, 62.
      int midi = Midi(Chord(bar) + 2 * i);
      while (midi > theme_.tonic + 7) midi -= 12;
      while (midi < theme_.tonic - 5) midi += 12;
      notes.push_back(midi);
    }
    // Callers rely on rising order: the strum takes the front as its lowest string, and the
    // arpeggio climbs by index.
    std::sort(notes.begin(), notes.end());
    return notes;
  }

  void Pad(int bar, float gain) {
    for (int midi : Voicing(bar)) {
      Tone pad;
      pad.wave = Wave::Saw;
      pad.freq = MidiHz(midi);
      pad.voices = 3;
      pad.detuneCents = 14.0;
      pad.lowpass = 1400.0;
      // The note lets go 0.1 s before the bar ends, and its 0.4 s release then overlaps the slow
      // attack of the next chord.
      pad.hold = Length(stepsPerBar_) - 0.1;
      pad.env = Envelope(0.25, 0.3, 0.8, 0.4);
      Put(Render(pad), At(bar, 0), gain, midi % 2 ? -0.35f : 0.35f);
    }
  }

  void Chords(int bar) {
    const std::vector<int> chord = Voicing(bar);
    switch (theme_.style) {
      case MusicStyle::Waltz:
        // Only the second and third beats; the first is left to the bass.
        for (int beat = 1; beat < 3; ++beat)
          for (int midi : chord) Put(Marimba(MidiHz(midi), 0.45), At(bar, beat * 4), 0.1f, -0.3f);
        break;
      case MusicStyle::Bouncy:
        for (int at : {2, 6, 10, 14})
          for (int midi : chord)
            Put(Pluck(MidiHz(midi), 0.25, 0.15, 0.6, NextSeed()), At(bar, at), 0.16f,
                at % 4 == 2 ? -0.35f : 0.35f);
        break;
      case MusicStyle::Tropical: {
        // Strummed down on the beats and up between them, one string after another.
        std::vector<int> strings = chord;
        // Doubling the lowest tone an octave up makes four strings, which at 7 ms apart spread a
        // strum over 21 ms.
        strings.push_back(chord.front() + 12);
        const int strums[] = {0, 4, 6, 10, 12, 14};
        for (int at : strums) {
          const bool up = at % 4 != 0;
          for (std::size_t s = 0; s < strings.size(); ++s) {
            const int midi = strings[up ? strings.size() - 1 - s : s];
            Put(Pluck(MidiHz(midi), 0.4, 0.5, up ? 0.5 : 0.7, NextSeed()),
                At(bar, at) + 0.007 * double(s), up ? 0.09f : 0.12f, -0.3f);
          }
        }
        break;
      }
      case MusicStyle::Bells:
        Pad(bar, 0.06f);
        break;
      case MusicStyle::Synth: {
        Pad(bar, 0.05f);
        const int arp[] = {0, 1, 2, 1};
        for (int at = 0; at < stepsPerBar_; ++at) {
          // The pattern runs up and back within a beat, and every other beat sounds an octave
          // higher: chord 59, 62, 67 gives 71, 74, 79, 74, then 83, 86, 91, 86.
          const int midi = chord[std::size_t(arp[at % 4])] + 12 + (at % 8 >= 4 ? 12 : 0);
          Tone blip;
          blip.wave = Wave::Square;
          blip.freq = MidiHz(midi);
          blip.hold = Length(0.6);
          blip.env = Envelope(0.002, 0.06, 0.3, 0.03);
          blip.lowpass = 3000.0;
          Put(Render(blip), At(bar, at), 0.05f, -0.3f);
        }
        break;
      }
      case MusicStyle::March:
        for (int at : {4, 12})
          for (int midi : chord) Put(Brass(midi, Length(1.5), 0.0), At(bar, at), 0.09f, 0.3f);
        break;
      case MusicStyle::Drive: {
        // Root, fifth and octave, chugging in a syncopated rhythm.
        const int root = Midi(Chord(bar), -1);
        // The hits are spaced 3, 3 and 2 sixteenths apart, twice per bar, so they pull against the
        // beat yet meet it at 0 and 8.
        for (int at : {0, 3, 6, 8, 11, 14})
          for (int midi : {root, root + 7, root + 12}) {
            Tone stab;
            stab.wave = Wave::Saw;
            stab.freq = MidiHz(midi);
            stab.hold = Length(1.6);
            stab.env = Envelope(0.004, 0.08, 0.7, 0.05);
            stab.drive = 2.0;
            stab.lowpass = 2000.0;
            Put(Render(stab), At(bar, at), 0.07f, midi == root + 7 ? -0.4f : 0.4f);
          }
        break;
      }
    }
  }

  void BassNote(int midi, double at, double length, float gain) {
    const double f = MidiHz(midi);
    switch (theme_.style) {
      case MusicStyle::Waltz:
        // Short notes still get half a second, so the string can ring.
        Put(Pluck(f, std::max(length, 0.5), 0.6, 0.3, NextSeed()), at, gain * 1.4f, 0.0f);
        return;
      case MusicStyle::Synth:
      case MusicStyle::Drive: {
        Tone synth;
        synth.wave = Wave::Saw;
        synth.freq = f;
        synth.hold = length * 0.7;
        synth.env = Envelope(0.003, 0.1, 0.6, 0.04);
        synth.lowpass = 700.0;
        synth.q = 1.2;
        Put(Render(synth), at, gain, 0.0f);
        return;
      }
      default: {
        Tone bass;
        bass.wave = theme_.style == MusicStyle::Tropical || theme_.style == MusicStyle::Bells
                        ? Wave::Sine
                        : Wave::Triangle;
        bass.freq = f;
        bass.hold = length * 0.8;
        bass.env = Envelope(0.004, 0.15, 0.7, 0.05);
        bass.drive = 1.5;
        Put(Render(bass), at, gain, 0.0f);
        return;
      }
    }
  }

  void Bass(int bar) {
    const int root = Chord(bar);
    auto note = [&](int degree, int at, int length, float gain = 0.34f) {
      // Two octaves below the tonic's: with tonic 60, chord 4 puts the root at 43, and root + 4,
      // the fifth of the chord, at 50.
      BassNote(Midi(degree, -2), At(bar, at), Length(length), gain);
    };
    switch (theme_.style) {
      case MusicStyle::Waltz:
        note(root, 0, 4);
        break;
      case MusicStyle::Bouncy:
        note(root, 0, 4);
        note(root + 4, 8, 4);
        note(root, 14, 2, 0.26f);
        break;
      case MusicStyle::Tropical:
        note(root, 0, 5);
        note(root, 6, 2, 0.26f);
        note(root + 4, 8, 4);
        note(root + 7, 14, 2, 0.24f);
        break;
      case MusicStyle::Bells:
        note(root, 0, 8);
        note(root + 4, 8, 8);
        break;
      case MusicStyle::Synth:
      case MusicStyle::Drive:
        // Eighth notes that alternate between the root and a softer octave above it.
        for (int at = 0; at < stepsPerBar_; at += 2)
          note(root + (at % 4 == 2 ? 7 : 0), at, 2, at % 4 == 2 ? 0.24f : 0.3f);
        break;
      case MusicStyle::March: {
        // Root, third, fifth and sixth of the chord, one to a beat.
        const int walk[] = {0, 2, 4, 5};
        for (int beat = 0; beat < 4; ++beat) note(root + walk[beat], beat * 4, 4);
        break;
      }
    }
  }

  void Drums(int bar) {
    const bool last = bar == theme_.bars - 1;
    auto kick = [&](int at, float gain = 0.45f) { Put(Kick(0.3), At(bar, at), gain, 0.0f); };
    auto snare = [&](int at, float gain = 0.24f) {
      Put(Snare(0.18, NextSeed()), At(bar, at), gain, 0.1f);
    };
    auto hat = [&](int at, float gain, double length = 0.045) {
      Put(Hat(length, NextSeed()), At(bar, at), gain, 0.4f);
    };
    auto shaker = [&](int at, float gain) {
      Put(Shaker(0.07, NextSeed()), At(bar, at), gain, -0.4f);
    };
    // The last beat of the loop rolls into the first.
    auto fill = [&]() {
      // Four sixteenths growing louder, at gains of 0.12, 0.15, 0.18 and 0.21. The styles that use
      // this leave out their usual snare on that beat.
      for (int at = stepsPerBar_ - 4; at < stepsPerBar_; ++at)
        snare(at, 0.12f + 0.03f * float(at - (stepsPerBar_ - 4)));
    };
    switch (theme_.style) {
      case MusicStyle::Waltz:
        kick(0, 0.25f);
        for (int at = 0; at < stepsPerBar_; at += 2) shaker(at, at == 0 ? 0.12f : 0.07f);
        break;
      case MusicStyle::Bouncy:
        kick(0);
        kick(8);
        if (bar % 2 == 1) kick(10, 0.3f);
        if (last) {
          snare(4);
          fill();
        } else {
          snare(4);
          snare(12);
        }
        for (int at = 0; at < stepsPerBar_; at += 2) hat(at, at % 4 == 0 ? 0.08f : 0.05f);
        break;
      case MusicStyle::Tropical:
        kick(0, 0.35f);
        kick(8, 0.35f);
        Put(Clap(NextSeed()), At(bar, 4), 0.12f, 0.15f);
        Put(Clap(NextSeed()), At(bar, 12), 0.12f, 0.15f);
        for (int at = 0; at < stepsPerBar_; ++at) shaker(at, at % 2 == 0 ? 0.09f : 0.05f);
        break;
      case MusicStyle::Bells:
        kick(0, 0.35f);
        kick(8, 0.3f);
        snare(12, 0.14f);
        for (int at = 0; at < stepsPerBar_; at += 2) hat(at, 0.04f);
        for (int at = 0; at < stepsPerBar_; ++at) shaker(at, 0.05f);
        break;
      case MusicStyle::Synth:
        for (int at = 0; at < stepsPerBar_; at += 4) kick(at, 0.4f);
        Put(Clap(NextSeed()), At(bar, 4), 0.16f, 0.0f);
        Put(Clap(NextSeed()), At(bar, 12), 0.16f, 0.0f);
        // Longer hats between the beats stand out over the faint ones on every sixteenth.
        for (int at = 2; at < stepsPerBar_; at += 4) hat(at, 0.07f, 0.12);
        for (int at = 0; at < stepsPerBar_; ++at) hat(at, 0.025f);
        break;
      case MusicStyle::March:
        kick(0);
        kick(8);
        snare(4);
        if (last) {
          fill();
        } else {
          snare(12);
          snare(14, 0.1f);
          snare(15, 0.08f);
        }
        for (int at = 0; at < stepsPerBar_; at += 2) hat(at, 0.04f);
        break;
      case MusicStyle::Drive:
        kick(0);
        kick(6, 0.35f);
        kick(8);
        snare(4, 0.28f);
        if (last) {
          fill();
        } else {
          snare(12, 0.28f);
        }
        for (int at = 0; at < stepsPerBar_; at += 2) hat(at, at % 4 == 0 ? 0.07f : 0.05f);
        // A hat stretched to 1.2 s opens each group of four bars.
        if (bar % 4 == 0) Put(Hat(1.2, NextSeed()), At(bar, 0), 0.1f, -0.2f);  // crash
        break;
    }
  }

  // Dotted-eighth echoes of the melody, bouncing left and right; they wrap round too.
  void Echo() {
    // Three sixteenths: 0.375 s at 120 bpm.
    const auto delay = std::lround(Length(3) * kSampleRate);
    float gain = 0.22f;
    // Each pass reads the dry lead_ and writes to mix_, so echoes never feed one another. Odd ones
    // go to channel 0 and even ones to channel 1, at gains of 0.22, 0.077, 0.027 and so on, until
    // the eighth is far too faint to notice.
    for (int echo = 1; echo <= 8; ++echo) {
      mix_.MixChannel(lead_.samples(), echo % 2 ? 0 : 1, delay * echo, gain);
      gain *= 0.35f;
    }
  }

  const MusicTheme& theme_;
  AudioBuffer mix_;
  AudioBuffer lead_;
  double sixteenth_;
  int stepsPerBar_;
  Noise noise_;
  // The tune sets out from the third above the upper tonic, near the middle of its range.
  int melodyDegree_ = 9;
};

}  // namespace

AudioBuffer ComposeLoop(const MusicTheme& theme) { return Loop(theme).Compose(); }

}  // namespace soundgen
