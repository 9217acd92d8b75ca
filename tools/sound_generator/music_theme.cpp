/*
 * Turns a list of clip names into music themes. ThemesFor first settles a style and lead for every
 * name, from the word table or else from a hash, and then copies that style's preset and shifts
 * key and tempo until the pair is new. The sets of taken mixes and taken key-tempo pairs last for
 * one call, so a theme depends on the whole list and its order, and the same list gives the same
 * result.
 */
#include "music_theme.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "noise.h"

namespace soundgen {
namespace {

// Has to match the number of MusicStyle values, because a style's integer value indexes Presets()
// and hashes are reduced by this count.
constexpr int kStyleCount = 7;

// Starting values for a style. ThemesFor may move tonic and bpm on from here, but copies the metre
// and progression unchanged.
struct StylePreset {
  const char* name;
  int tonic;
  int bpm;
  int beatsPerBar;
  std::vector<int> progression;
  std::array<Lead, 2> leads;  // the usual lead first
};

// Rows stand in MusicStyle order, since callers index by the enum's value. The table is built
// once, on the first call, so references into it stay valid.
const std::array<StylePreset, kStyleCount>& Presets() {
  // Each loop is eight bars of 8..16 s; every tempo divides 60 * 44100. Progressions end
  // away from the tonic so the last bar leads back into the first.
  static const std::array<StylePreset, kStyleCount> presets = {{
      {"waltz", 65, 100, 3, {0, 3, 4, 0, 5, 3, 1, 4}, {Lead::Flute, Lead::MusicBox}},
      {"bouncy", 67, 120, 4, {0, 4, 5, 3, 0, 4, 3, 4}, {Lead::Chip, Lead::Marimba}},
      {"tropical", 62, 126, 4, {0, 3, 4, 0, 0, 3, 4, 4}, {Lead::SteelDrum, Lead::Whistle}},
      {"bells", 70, 135, 4, {0, 5, 3, 4, 0, 5, 1, 4}, {Lead::Glockenspiel, Lead::Guitar}},
      {"synth", 60, 125, 4, {0, 5, 3, 4, 0, 5, 3, 4}, {Lead::SynthSaw, Lead::EPiano}},
      {"march", 69, 140, 4, {0, 3, 0, 4, 0, 3, 4, 4}, {Lead::Brass, Lead::Clarinet}},
      {"drive", 64, 150, 4, {0, 3, 4, 0, 5, 3, 4, 4}, {Lead::Overdrive, Lead::SynthSaw}},
  }};
  return presets;
}

// In ThemesFor, style -1 marks a name that has no mix yet.
struct Mix {
  int style;
  Lead lead;
  // Orders by style and then lead, so std::set treats two mixes as the same only when both agree.
  bool operator<(const Mix& o) const {
    return style != o.style ? style < o.style : int(lead) < int(o.lead);
  }
};

// Words of clip names and the mix each calls for; the first match counts.
bool MixForWords(const std::string& name, Mix& mix) {
  struct Word {
    const char* word;
    MusicStyle style;
    Lead lead;
  };
  // Table order decides when a name holds several words: "snow_forest" hits "forest" before "snow"
  // and becomes Bouncy with Marimba.
  static const Word words[] = {
      {"home", MusicStyle::Waltz, Lead::Flute},
      {"menu", MusicStyle::Waltz, Lead::Flute},
      {"village", MusicStyle::Waltz, Lead::Flute},
      {"twilight", MusicStyle::Waltz, Lead::MusicBox},
      {"dusk", MusicStyle::Waltz, Lead::MusicBox},
      {"night", MusicStyle::Waltz, Lead::MusicBox},
      {"dream", MusicStyle::Waltz, Lead::MusicBox},
      {"meadow", MusicStyle::Bouncy, Lead::Chip},
      {"grass", MusicStyle::Bouncy, Lead::Chip},
      {"field", MusicStyle::Bouncy, Lead::Chip},
      {"farm", MusicStyle::Bouncy, Lead::Chip},
      {"spring", MusicStyle::Bouncy, Lead::Chip},
      {"forest", MusicStyle::Bouncy, Lead::Marimba},
      {"wood", MusicStyle::Bouncy, Lead::Marimba},
      {"garden", MusicStyle::Bouncy, Lead::Marimba},
      {"jungle", MusicStyle::Tropical, Lead::Marimba},
      {"beach", MusicStyle::Tropical, Lead::SteelDrum},
      {"island", MusicStyle::Tropical, Lead::SteelDrum},
      {"tropic", MusicStyle::Tropical, Lead::SteelDrum},
      {"summer", MusicStyle::Tropical, Lead::SteelDrum},
      {"ocean", MusicStyle::Tropical, Lead::Whistle},
      {"sea", MusicStyle::Tropical, Lead::Whistle},
      {"lagoon", MusicStyle::Tropical, Lead::Whistle},
      {"coast", MusicStyle::Tropical, Lead::Whistle},
      {"glacier", MusicStyle::Bells, Lead::Glockenspiel},
      {"snow", MusicStyle::Bells, Lead::Glockenspiel},
      {"ice", MusicStyle::Bells, Lead::Glockenspiel},
      {"winter", MusicStyle::Bells, Lead::Glockenspiel},
      {"crystal", MusicStyle::Bells, Lead::Glockenspiel},
      {"frost", MusicStyle::Bells, Lead::Guitar},
      {"cloud", MusicStyle::Bells, Lead::Guitar},
      {"sky", MusicStyle::Bells, Lead::Guitar},
      {"city", MusicStyle::Synth, Lead::SynthSaw},
      {"neon", MusicStyle::Synth, Lead::SynthSaw},
      {"space", MusicStyle::Synth, Lead::SynthSaw},
      {"galaxy", MusicStyle::Synth, Lead::SynthSaw},
      {"star", MusicStyle::Synth, Lead::SynthSaw},
      {"candy", MusicStyle::Synth, Lead::EPiano},
      {"sweet", MusicStyle::Synth, Lead::EPiano},
      {"toy", MusicStyle::Synth, Lead::EPiano},
      {"desert", MusicStyle::March, Lead::Clarinet},
      {"sand", MusicStyle::March, Lead::Clarinet},
      {"canyon", MusicStyle::March, Lead::Clarinet},
      {"volcano", MusicStyle::March, Lead::Brass},
      {"lava", MusicStyle::March, Lead::Brass},
      {"fire", MusicStyle::March, Lead::Brass},
      {"castle", MusicStyle::March, Lead::Brass},
      {"mountain", MusicStyle::March, Lead::Brass},
      {"boss", MusicStyle::Drive, Lead::Overdrive},
      {"battle", MusicStyle::Drive, Lead::Overdrive},
      {"final", MusicStyle::Drive, Lead::Overdrive},
  };
  // The search is case-sensitive and finds a word anywhere in the name. Without a hit, mix is left
  // as it was.
  for (const Word& w : words)
    if (name.find(w.word) != std::string::npos) {
      mix = {int(w.style), w.lead};
      return true;
    }
  return false;
}

// Tempos that keep eight bars of the metre within 8..16 s.
std::vector<int> TemposFor(int beatsPerBar) {
  std::vector<int> tempos;
  for (int bpm = 90; bpm <= 160; ++bpm) {
    // A beat must be a whole number of frames: at 100 bpm it is 2646000 / 100 = 26460.
    if ((kSampleRate * 60) % bpm != 0) continue;
    // Eight bars in four last 1920 / bpm seconds, so 120 bpm gives exactly 16 s and slower tempos
    // drop out. In three it is 1440 / bpm, and even 90 fits.
    const double seconds = 8.0 * beatsPerBar * 60.0 / bpm;
    if (seconds >= 8.0 && seconds <= 16.0) tempos.push_back(bpm);
  }
  return tempos;
}

}  // namespace

std::string MusicTheme::KeyName() const {
  static const char* names[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  // Adding 12 keeps the index in 0..11 for a negative tonic too; 65 gives 5, which is F.
  return std::string(names[((tonic % 12) + 12) % 12]) + " major";
}

std::string MusicTheme::StyleName() const { return Presets()[int(style)].name; }

std::string MusicTheme::LeadName() const {
  // Indexed by the enum's value, so the order must follow Lead.
  static const char* names[] = {
      "flute",  "music box", "chip",           "marimba", "steel drum", "whistle",  "glockenspiel",
      "guitar", "synth saw", "electric piano", "brass",   "clarinet",   "overdrive"};
  return names[int(lead)];
}

std::vector<MusicTheme> ThemesFor(const std::vector<std::string>& names) {
  // Mixes first: the home screen's, then every name whose words call for a mix gets it
  // while it is free, then the others take their wanted mix, the style's other lead, or
  // the first free mix after it. Only past fourteen themes do mixes repeat.
  std::vector<Mix> mixes(names.size(), Mix{-1, Lead::Flute});
  std::set<Mix> used;
  const auto home = std::find(names.begin(), names.end(), "music_home");
  if (home != names.end()) {
    // Reserved before any words are looked at, so a "menu" or "village" name earlier in the list
    // cannot take the flute waltz.
    mixes[std::size_t(home - names.begin())] = {int(MusicStyle::Waltz), Lead::Flute};
    used.insert(mixes[std::size_t(home - names.begin())]);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    Mix wanted{};
    // A name whose mix is gone stays at -1 for the next pass, so its fallback cannot take a mix
    // that a later name's words ask for.
    if (mixes[i].style < 0 && MixForWords(names[i], wanted) && !used.count(wanted)) {
      mixes[i] = wanted;
      used.insert(wanted);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (mixes[i].style >= 0) continue;
    Mix wanted{};
    if (!MixForWords(names[i], wanted)) {
      // The remainder picks the style and the quotient the lead: a hash of 24 gives style 24 % 7 =
      // 3 (Bells) and lead (24 / 7) % 2 = 1 (Guitar).
      const std::uint32_t hash = Noise::Hash(names[i]);
      wanted.style = int(hash % kStyleCount);
      wanted.lead = Presets()[wanted.style].leads[(hash / kStyleCount) % 2];
    }
    Mix chosen = wanted;
    // Step 0 tries the wanted style's second lead, steps 1 and 2 both leads of the next style, and
    // so on round; step 13 comes back to the wanted style's usual lead. That covers all fourteen
    // preset mixes.
    for (int step = 0; step < kStyleCount * 2 && used.count(chosen); ++step) {
      const int style = (wanted.style + (step + 1) / 2) % kStyleCount;
      chosen = {style, Presets()[style].leads[(step + 1) % 2]};
    }
    // The loop can also stop on a free mix at its last step, so the set is asked again before
    // falling back to a repeat.
    if (used.count(chosen)) chosen = wanted;
    mixes[i] = chosen;
    used.insert(chosen);
  }

  // Then keys: a theme whose key and tempo are taken moves up a fourth (on through all
  // twelve keys), then to the next tempo, until the pair is free.
  std::vector<MusicTheme> themes;
  // Shared by all styles, so themes of different styles are kept apart as well.
  std::set<std::pair<int, int>> usedKeys;  // (tonic, bpm)
  for (std::size_t i = 0; i < names.size(); ++i) {
    const StylePreset& preset = Presets()[mixes[i].style];
    MusicTheme theme;
    theme.name = names[i];
    theme.style = MusicStyle(mixes[i].style);
    theme.lead = mixes[i].lead;
    theme.beatsPerBar = preset.beatsPerBar;
    theme.bars = 8;
    theme.progression = preset.progression;
    // Depends on the name alone, so it stays the same when other names join the list.
    theme.seed = Noise::Hash(names[i]);
    theme.tonic = preset.tonic;
    theme.bpm = preset.bpm;
    // The style's second lead sits a fourth up already, for contrast.
    if (theme.lead == preset.leads[1]) theme.tonic = 60 + (theme.tonic - 60 + 5) % 12;
    const std::vector<int> tempos = TemposFor(preset.beatsPerBar);
    auto tempo = std::find(tempos.begin(), tempos.end(), theme.bpm);
    for (int tries = 0; usedKeys.count({theme.tonic, theme.bpm}); ++tries) {
      theme.tonic = 60 + (theme.tonic - 60 + 5) % 12;
      // Steps of 5 semitones visit all twelve keys, so the twelfth move (tries == 11) is back at
      // the starting key and the tempo has to change.
      if (tries % 12 == 11 && !tempos.empty()) {
        // The end test comes first because an end iterator must not be incremented. Past the last
        // tempo it wraps: in four, 150 is followed by 120.
        if (tempo == tempos.end() || ++tempo == tempos.end()) tempo = tempos.begin();
        theme.bpm = *tempo;
      }
    }
    usedKeys.insert({theme.tonic, theme.bpm});
    themes.push_back(std::move(theme));
  }
  return themes;
}

}  // namespace soundgen
