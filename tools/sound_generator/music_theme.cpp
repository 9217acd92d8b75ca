#include "music_theme.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "noise.h"

namespace soundgen {
namespace {

constexpr int kStyleCount = 6;

struct StylePreset {
  MusicStyle style;
  const char* name;
  int tonic;
  int bpm;
  int beatsPerBar;
  std::vector<int> progression;
  std::vector<const char*> words;  // parts of a clip name that call for this style
};

const std::array<StylePreset, kStyleCount>& Presets() {
  // Each loop is eight bars of 8..16 s; every tempo divides 60 * 44100. Progressions end
  // away from the tonic so the last bar leads back into the first.
  static const std::array<StylePreset, kStyleCount> presets = {{
      {MusicStyle::Waltz, "waltz", 65, 100, 3, {0, 3, 4, 0, 5, 3, 1, 4},
       {"home", "menu", "title", "village", "garden"}},
      {MusicStyle::Bouncy, "bouncy", 67, 120, 4, {0, 4, 5, 3, 0, 4, 3, 4},
       {"meadow", "grass", "field", "farm", "forest", "park", "spring", "hill"}},
      {MusicStyle::Tropical, "tropical", 62, 126, 4, {0, 3, 4, 0, 0, 3, 4, 4},
       {"beach", "ocean", "sea", "island", "tropic", "lagoon", "coast", "summer", "jungle"}},
      {MusicStyle::Bells, "bells", 70, 135, 4, {0, 5, 3, 4, 0, 5, 1, 4},
       {"snow", "ice", "winter", "frost", "crystal", "glacier", "cloud", "sky"}},
      {MusicStyle::Synth, "synth", 60, 125, 4, {0, 5, 3, 4, 0, 5, 3, 4},
       {"space", "night", "neon", "star", "city", "galaxy", "moon", "cyber", "candy"}},
      {MusicStyle::March, "march", 69, 140, 4, {0, 3, 0, 4, 0, 3, 4, 4},
       {"desert", "castle", "boss", "volcano", "lava", "fire", "canyon", "mountain", "cave"}},
  }};
  return presets;
}

int StyleForWords(const std::string& name) {
  for (int s = 0; s < kStyleCount; ++s)
    for (const char* word : Presets()[s].words)
      if (name.find(word) != std::string::npos) return s;
  return -1;
}

// Tempos that keep eight bars of the style's metre within 8..16 s.
std::vector<int> TemposFor(int beatsPerBar) {
  std::vector<int> tempos;
  for (int bpm = 90; bpm <= 160; ++bpm) {
    if ((kSampleRate * 60) % bpm != 0) continue;
    const double seconds = 8.0 * beatsPerBar * 60.0 / bpm;
    if (seconds >= 8.0 && seconds <= 16.0) tempos.push_back(bpm);
  }
  return tempos;
}

}  // namespace

std::string MusicTheme::KeyName() const {
  static const char* names[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  return std::string(names[((tonic % 12) + 12) % 12]) + " major";
}

std::string MusicTheme::StyleName() const { return Presets()[int(style)].name; }

std::vector<MusicTheme> ThemesFor(const std::vector<std::string>& names) {
  // Styles first. Home has its own; then every name whose words call for a style gets it
  // while it is free; then the others take their preferred style (by words or hash) or,
  // while any is unused, the next unused one. Only past six themes do styles repeat.
  std::vector<int> styles(names.size(), -1);
  std::set<int> usedStyles;
  auto take = [&](std::size_t i, int style) {
    styles[i] = style;
    usedStyles.insert(style);
  };
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == "music_home") take(i, int(MusicStyle::Waltz));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int wanted = StyleForWords(names[i]);
    if (styles[i] < 0 && wanted >= 0 && !usedStyles.count(wanted)) take(i, wanted);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (styles[i] >= 0) continue;
    int style = StyleForWords(names[i]);
    if (style < 0) style = int(Noise::Hash(names[i]) % kStyleCount);
    if (usedStyles.size() < std::size_t(kStyleCount))
      while (usedStyles.count(style)) style = (style + 1) % kStyleCount;
    take(i, style);
  }

  // Then keys: a second theme of a style moves up a fourth (on through all twelve keys),
  // then to the next tempo, until no two themes share both key and tempo.
  std::vector<MusicTheme> themes;
  std::set<std::pair<int, int>> usedKeys;  // (tonic, bpm)
  for (std::size_t i = 0; i < names.size(); ++i) {
    const StylePreset& preset = Presets()[styles[i]];
    MusicTheme theme;
    theme.name = names[i];
    theme.style = preset.style;
    theme.beatsPerBar = preset.beatsPerBar;
    theme.bars = 8;
    theme.progression = preset.progression;
    theme.seed = Noise::Hash(names[i]);
    theme.tonic = preset.tonic;
    theme.bpm = preset.bpm;
    const std::vector<int> tempos = TemposFor(preset.beatsPerBar);
    auto tempo = std::find(tempos.begin(), tempos.end(), theme.bpm);
    for (int tries = 0; usedKeys.count({theme.tonic, theme.bpm}); ++tries) {
      theme.tonic = 60 + (theme.tonic - 60 + 5) % 12;
      if (tries % 12 == 11 && !tempos.empty()) {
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
