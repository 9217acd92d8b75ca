/*
 * Builds each sound effect as a mono signal by layering short tones, noise hits and instrument
 * notes, and lists them in a table of recipes. A recipe function renders its main layer first, or
 * starts from an empty vector, then adds further layers with a start time and a gain. Gains inside
 * a recipe only set the balance between its layers, because RenderEffect scales the finished sum
 * to the peak given in the table. Noise seeds are fixed numbers, so no recipe takes its variation
 * from a clock or a random device.
 */
#include "effects.h"

#include <cmath>

#include "instruments.h"

namespace soundgen {
namespace {

Tone Struck(Wave wave, double freq, double attack, double decay) {
  Tone t;
  t.wave = wave;
  t.freq = freq;
  t.env = Envelope::Hit(attack, decay);
  // Taken from the envelope just set, so a caller that replaces env afterwards has to set hold
  // again, as Unlock does for its shimmer.
  t.hold = t.env.NaturalHold();
  return t;
}

Tone NoiseHit(double attack, double decay, double lowpass, double highpass, std::uint32_t seed) {
  // The pitch is left at 0 here; the two explosion recipes set freq and freqEnd themselves to make
  // the noise fall.
  Tone t = Struck(Wave::Noise, 0.0, attack, decay);
  t.lowpass = lowpass;
  t.highpass = highpass;
  t.seed = seed;
  return t;
}

// A bright coin: a short first note, then a ringing fourth above.
std::vector<float> CoinDing(double first, double second, double ring) {
  Tone a;
  a.wave = Wave::Square;
  a.freq = first;
  a.lowpass = 6000.0;
  a.hold = 0.07;
  a.env = Envelope(0.002, 0.04, 0.6, 0.012);
  std::vector<float> out = Render(a);
  MixInto(out, Render(Struck(Wave::Sine, first, 0.002, 0.08)), 0.0, 0.5f);
  // The second note enters at 0.075, just after the first one's hold of 0.07. The caller chooses
  // its pitch: 987.8 to 1318.5 is a ratio of about 4/3, a fourth.
  Tone b = Struck(Wave::Square, second, 0.002, ring);
  b.lowpass = 7000.0;
  b.lowpassEnd = 2500.0;
  MixInto(out, Render(b), 0.075, 0.9f);
  // A quiet sine an octave above the second note adds shimmer and dies in half its ring time.
  MixInto(out, Render(Struck(Wave::Sine, second * 2.0, 0.002, ring * 0.5)), 0.075, 0.25f);
  return out;
}

std::vector<float> Button() {
  Tone pop = Struck(Wave::Sine, 1100.0, 0.001, 0.07);
  pop.freqEnd = 520.0;
  pop.sweepTime = 0.035;
  std::vector<float> out = Render(pop);
  // Runs an octave above the pop at both ends, 2200 against 1100 and 1040 against 520, and is kept
  // at a fifth of its level.
  Tone body = Struck(Wave::Triangle, 2200.0, 0.001, 0.03);
  body.freqEnd = 1040.0;
  MixInto(out, Render(body), 0.0, 0.2f);
  MixInto(out, Render(NoiseHit(0.0005, 0.003, 4000.0, 0.0, 11)), 0.0, 0.3f);
  return out;
}

std::vector<float> CollectCoinItem() { return CoinDing(987.8, 1318.5, 0.38); }

std::vector<float> ObjectTakeDamage() {
  Tone thud = Struck(Wave::Sine, 220.0, 0.001, 0.11);
  thud.freqEnd = 70.0;
  thud.sweepTime = 0.05;
  thud.drive = 2.0;
  std::vector<float> out = Render(thud);
  // The noise is confined to a band between 1500 and 5000, which keeps the tick clear of the low
  // thud.
  MixInto(out, Render(NoiseHit(0.0005, 0.015, 5000.0, 1500.0, 23)), 0.0, 0.5f);
  return out;
}

std::vector<float> ObjectExploded() {
  Tone blast = NoiseHit(0.002, 0.55, 5000.0, 0.0, 37);
  blast.freq = 6000.0;  // held noise whose pitch falls with the blast
  blast.freqEnd = 300.0;
  blast.lowpassEnd = 300.0;
  blast.drive = 1.5;
  std::vector<float> out = Render(blast);
  // The boom decays in 0.4 against the blast's 0.55, so the end of the sound is mostly noise.
  Tone boom = Struck(Wave::Sine, 130.0, 0.002, 0.4);
  boom.freqEnd = 38.0;
  boom.drive = 1.2;
  MixInto(out, Render(boom), 0.0, 0.8f);
  return out;
}

std::vector<float> TouchObject() {
  std::vector<float> out = Pluck(659.3, 0.22, 0.35, 0.5, 41);
  MixInto(out, Render(Struck(Wave::Sine, 1318.5, 0.002, 0.08)), 0.0, 0.15f);
  return out;
}

std::vector<float> CreateLetter() {
  std::vector<float> out = Bell(784.0, 0.45, 3.5, 1.2);
  // The second bell is a fifth above the first (1174.7 / 784 is about 1.5) and starts while the
  // first still rings.
  MixInto(out, Bell(1174.7, 0.5, 3.5, 1.0), 0.08, 0.9f);
  // Glides up one octave from the first bell's pitch, tying the two bells together.
  Tone glide = Struck(Wave::Sine, 784.0, 0.01, 0.22);
  glide.freqEnd = 1568.0;
  MixInto(out, Render(glide), 0.0, 0.25f);
  return out;
}

std::vector<float> MergeLetter() {
  std::vector<float> out;
  // A C major arpeggio over more than an octave. Each bell starts 0.045 after the one before and
  // is 0.08 quieter, so the fifth enters at 0.18 with gain 0.68.
  const double notes[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i)
    MixInto(out, Bell(MidiHz(notes[i]), 0.35, 2.0, 0.8), 0.045 * i, 1.0f - 0.08f * float(i));
  Tone sparkle = NoiseHit(0.05, 0.3, 0.0, 8000.0, 53);
  MixInto(out, Render(sparkle), 0.05, 0.12f);
  Tone rise = Struck(Wave::Triangle, 523.3, 0.01, 0.25);
  rise.freqEnd = 2093.0;
  MixInto(out, Render(rise), 0.0, 0.15f);
  return out;
}

// The pop of a merge, heard over merge_letter's bells: a short, round tone sliding up a
// fifth, with a soft click at its start and a small bell where it lands.
std::vector<float> MergePop() {
  Tone slide;
  slide.wave = Wave::Triangle;
  slide.freq = MidiHz(64);
  slide.freqEnd = MidiHz(76);
  slide.sweepTime = 0.11;
  slide.hold = 0.1;
  slide.env = Envelope(0.004, 0.06, 0.6, 0.07);
  slide.lowpass = 3500.0;
  std::vector<float> out = Render(slide);
  // Copied once the slide is fully set up, so it shares its timing, envelope and filter; only the
  // wave and the octave differ. A later change to the slide carries over to this layer.
  Tone body = slide;
  body.wave = Wave::Sine;
  body.freq *= 0.5;
  body.freqEnd *= 0.5;
  MixInto(out, Render(body), 0.0, 0.5f);
  MixInto(out, Render(NoiseHit(0.0005, 0.006, 6000.0, 1500.0, 151)), 0.0, 0.25f);
  // Note 88 is an octave above the slide's last pitch, and it enters at 0.1, the moment the
  // slide's hold ends.
  MixInto(out, Render(Struck(Wave::Sine, MidiHz(88), 0.002, 0.12)), 0.1, 0.3f);
  return out;
}

std::vector<float> LetterExplode() {
  Tone crunch = NoiseHit(0.001, 0.35, 7000.0, 0.0, 61);
  crunch.freq = 2500.0;
  crunch.freqEnd = 400.0;
  crunch.lowpassEnd = 800.0;
  // The strongest drive set in any recipe here; it gives the burst its grit.
  crunch.drive = 3.0;
  std::vector<float> out = Render(crunch);
  Tone growl = Struck(Wave::Square, 300.0, 0.001, 0.25);
  growl.freqEnd = 70.0;
  growl.sweepTime = 0.2;
  growl.lowpass = 3000.0;
  growl.drive = 2.0;
  MixInto(out, Render(growl), 0.0, 0.5f);
  return out;
}

std::vector<float> CollectBooster() {
  Tone sweep;
  sweep.wave = Wave::Square;
  sweep.duty = 0.25;
  sweep.freq = 261.6;
  sweep.freqEnd = 1046.5;
  // Equal to the hold below, so the two-octave climb from 261.6 to 1046.5 fills the whole held
  // part. Change both together.
  sweep.sweepTime = 0.45;
  sweep.vibratoDepth = 0.3;
  sweep.vibratoRate = 12.0;
  sweep.lowpass = 1200.0;
  sweep.lowpassEnd = 6000.0;
  sweep.q = 2.0;
  sweep.hold = 0.45;
  sweep.env = Envelope(0.01, 0.0, 1.0, 0.15);
  std::vector<float> out = Render(sweep);
  // The same sweep an octave lower, as a saw and with less resonance, to give the thin pulse wave
  // some body.
  Tone under = sweep;
  under.wave = Wave::Saw;
  under.freq /= 2.0;
  under.freqEnd /= 2.0;
  under.q = 0.707;
  MixInto(out, Render(under), 0.0, 0.35f);
  // The two bells overlap the end of the sweep at 0.45. Note 96 is an octave above the sweep's
  // last pitch, and 103 is a fifth higher still.
  MixInto(out, Bell(MidiHz(96), 0.3, 2.0, 0.7), 0.42, 0.5f);
  MixInto(out, Bell(MidiHz(103), 0.3, 2.0, 0.7), 0.5, 0.45f);
  return out;
}

std::vector<float> CreateBomb() {
  Tone pop = Struck(Wave::Sine, 260.0, 0.001, 0.16);
  pop.freqEnd = 85.0;
  pop.sweepTime = 0.06;
  pop.drive = 1.2;
  std::vector<float> out = Render(pop);
  MixInto(out, Render(NoiseHit(0.0005, 0.01, 2000.0, 0.0, 71)), 0.0, 0.3f);
  return out;
}

std::vector<float> CreateCanon() {
  // Inharmonic partials ring like struck metal; a second, lower knock follows.
  const double ratios[] = {1.0, 2.41, 3.73, 5.12, 6.88};
  const double levels[] = {1.0, 0.7, 0.5, 0.35, 0.25};
  // Higher partials die sooner, as in real struck metal, so the clank starts bright and ends on
  // its lowest tones.
  const double decays[] = {0.35, 0.25, 0.18, 0.12, 0.08};
  std::vector<float> out;
  for (int knock = 0; knock < 2; ++knock) {
    const double base = knock == 0 ? 380.0 : 300.0;
    const float gain = knock == 0 ? 1.0f : 0.55f;
    // For the second knock, partial 1 is a sine at 300 * 2.41 = 723 Hz, starting at 0.09 with gain
    // 0.55 * 0.7 = 0.385.
    for (int p = 0; p < 5; ++p)
      MixInto(out, Render(Struck(Wave::Sine, base * ratios[p], 0.0008, decays[p])), 0.09 * knock,
              gain * float(levels[p]));
    MixInto(out, Render(NoiseHit(0.0005, 0.02, 0.0, 2000.0, 83u + knock)), 0.09 * knock,
            0.6f * gain);
  }
  return out;
}

std::vector<float> CanonFire() {
  Tone boom = Struck(Wave::Sine, 110.0, 0.002, 0.7);
  boom.freqEnd = 32.0;
  boom.sweepTime = 0.25;
  boom.drive = 2.0;
  std::vector<float> out = Render(boom);
  Tone blast = NoiseHit(0.001, 0.6, 2500.0, 0.0, 97);
  // The filter closes from 2500 to 120 over the blast, so the noise dulls into the boom.
  blast.lowpassEnd = 120.0;
  MixInto(out, Render(blast), 0.0, 0.8f);
  MixInto(out, Render(NoiseHit(0.0005, 0.01, 0.0, 2500.0, 101)), 0.0, 0.4f);
  return out;
}

std::vector<float> LevelCompleted() {
  struct Note {
    double midi, at, hold;
  };
  // Times are starts from the beginning of the clip. The last note at 0.92 is the climax: the
  // chord, the second kick and the noise wash below repeat that time, so moving the note means
  // moving them too.
  const Note tune[] = {{67, 0.0, 0.1},  {72, 0.13, 0.1}, {76, 0.26, 0.1}, {79, 0.39, 0.22},
                       {76, 0.66, 0.1}, {79, 0.79, 0.1}, {84, 0.92, 0.85}};
  std::vector<float> out;
  for (const Note& n : tune) MixInto(out, Brass(n.midi, n.hold, 0.12), n.at, 0.8f);
  for (double midi : {72.0, 76.0, 79.0}) MixInto(out, Brass(midi, 0.85, 0.0), 0.92, 0.4f);
  MixInto(out, Kick(0.35, 110.0), 0.0, 0.6f);
  MixInto(out, Kick(0.5, 110.0), 0.92, 0.8f);
  MixInto(out, Render(NoiseHit(0.002, 0.9, 0.0, 6000.0, 113)), 0.92, 0.15f);
  return out;
}

std::vector<float> LevelFailed() {
  // Four notes stepping down by semitones, the last one long and wobbling.
  std::vector<float> out;
  const double notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Tone horn;
    horn.wave = Wave::Square;
    horn.freq = MidiHz(notes[i]);
    horn.hold = last ? 0.7 : 0.24;
    horn.env = Envelope(0.03, 0.1, 0.8, 0.15);
    horn.lowpass = 500.0;  // the mute opens during each note: "wah"
    horn.lowpassEnd = last ? 1200.0 : 1800.0;
    horn.q = 1.5;
    if (last) {
      horn.vibratoDepth = 0.4;
      horn.vibratoRate = 5.0;
      horn.vibratoDelay = 0.15;
    }
    // Notes start 0.32 apart, so the long last one enters at 0.96.
    MixInto(out, Render(horn), 0.32 * i, 1.0f);
  }
  return out;
}

std::vector<float> Rewarded() {
  // Coins tumbling in, faster and higher, ending on a bigger ding.
  std::vector<float> out;
  const double pentatonic[] = {79, 81, 84, 86, 88, 91, 93, 96};
  double at = 0.0;
  double gap = 0.12;
  for (int i = 0; i < 10; ++i) {
    // Integer division spreads ten coins over eight notes: the indices run 0, 0, 1, 2, 3, 3, 4, 5,
    // 6, 7, so the first and fourth notes sound twice and the last coin reaches the top.
    const double midi = pentatonic[i * 7 / 9];
    MixInto(out, CoinDing(MidiHz(midi), MidiHz(midi + 5), 0.18), at, 0.55f);
    at += gap;
    // Each gap is 12% shorter than the one before: 0.12, 0.106, 0.093, 0.082, 0.072. The next
    // would be 0.063, so it stops at 0.065 and the coins stay distinct.
    gap = std::max(0.065, gap * 0.88);
  }
  // By now the start time is one gap past the tenth coin, so the closing ding keeps the rhythm.
  MixInto(out, CoinDing(MidiHz(91), MidiHz(96), 0.5), at, 0.9f);
  return out;
}

std::vector<float> Tick() {
  std::vector<float> out = Render(Struck(Wave::Sine, 3000.0, 0.0003, 0.012));
  MixInto(out, Render(NoiseHit(0.0003, 0.004, 0.0, 4000.0, 127)), 0.0, 0.5f);
  return out;
}

std::vector<float> Unlock() {
  std::vector<float> out;
  const double notes[] = {72, 76, 79, 83, 86, 88, 91, 95};
  for (int i = 0; i < 8; ++i) MixInto(out, Bell(MidiHz(notes[i]), 0.7, 2.0, 0.6), 0.06 * i, 0.8f);
  // The pad holds the notes C, E and G, the same three pitches that open the bell run above.
  for (double midi : {72.0, 76.0, 79.0}) {
    Tone pad;
    pad.freq = MidiHz(midi);
    pad.voices = 3;
    pad.detuneCents = 12.0;
    pad.hold = 0.6;
    pad.env = Envelope(0.3, 0.2, 0.7, 0.5);
    MixInto(out, Render(pad), 0.0, 0.3f);
  }
  Tone shimmer = NoiseHit(0.3, 0.8, 0.0, 9000.0, 131);
  // Replaces the envelope made by NoiseHit with a slow swell; the hold of 1.1 below is the sum of
  // its 0.3 and 0.8.
  shimmer.env = Envelope(0.3, 0.8, 0.0, 0.004);
  shimmer.hold = 1.1;
  MixInto(out, Render(shimmer), 0.0, 0.06f);
  return out;
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. A new effect needs a function above and a row here.
  static const std::vector<EffectRecipe> recipes = {
      {"button", "a short, soft click-pop", 0.5f, Button},
      {"collect_coin_item", "a bright two-note coin ding", 0.55f, CollectCoinItem},
      {"object_take_damage", "a short thud with a tick on top", 0.55f, ObjectTakeDamage},
      {"object_exploded", "a noise burst whose pitch falls, over a low boom", 0.7f, ObjectExploded},
      {"touch_object", "a soft plucked string", 0.5f, TouchObject},
      {"create_letter", "a rising two-bell chime", 0.55f, CreateLetter},
      {"merge_letter", "a sparkling upward arpeggio of bells", 0.6f, MergeLetter},
      {"merge_pop", "a short, round tone sliding up a fifth, landing on a small bell", 0.5f,
       MergePop},
      {"letter_explode", "a crunchy, gritty burst", 0.65f, LetterExplode},
      {"collect_booster", "a warbling power-up sweep with a sparkle at the top", 0.6f,
       CollectBooster},
      {"create_bomb", "a low, round pop", 0.6f, CreateBomb},
      {"create_canon", "a metallic clank-clunk", 0.6f, CreateCanon},
      {"canon_fire", "a deep boom", 0.75f, CanonFire},
      {"level_completed", "a cheerful brass fanfare, about two seconds", 0.7f, LevelCompleted},
      {"level_failed", "a muted horn stepping sadly down, wobbling at the end", 0.5f, LevelFailed},
      {"rewarded", "a cascade of coins, faster and higher", 0.6f, Rewarded},
      {"tick", "a tiny click", 0.4f, Tick},
      {"unlock", "a magical shimmer of bells over a soft chord", 0.6f, Unlock},
  };
  return recipes;
}

AudioBuffer RenderEffect(const EffectRecipe& recipe) {
  const std::vector<float> mono = recipe.render();
  AudioBuffer clip(1, mono.size());
  clip.Mix(mono, 0, 1.0f);
  // Done before the fade, so a recipe whose loudest sample lies in the faded tail ends up below
  // its peak.
  clip.NormalizePeak(recipe.peak);
  // 0.004 s at 44100 Hz is 176 frames, short enough to leave even the tick's attack alone.
  clip.FadeOutTail(0.004);
  return clip;
}

}  // namespace soundgen
