// The sounds the build synthesises: every clip the game asks for is there, audible, not
// clipping, and fits its event; every music clip the data names has a loop of whole bars
// that joins without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_audio/wav_data.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using desktop_audio_test::WavData;

const fs::path kSounds = ORVELLA_GENERATED_SOUNDS;

// The sound manager's clips, with the length each may have to suit its event.
struct EffectExpectation {
  const char* name;
  double minSeconds;
  double maxSeconds;
};
const EffectExpectation kEffects[] = {
    {"button", 0.03, 0.2},
    {"collect_coin_item", 0.2, 0.8},
    {"object_take_damage", 0.05, 0.3},
    {"object_exploded", 0.3, 1.2},
    {"touch_object", 0.08, 0.4},
    {"create_letter", 0.2, 1.0},
    {"merge_letter", 0.3, 1.0},
    {"merge_pop", 0.12, 0.4},
    {"letter_explode", 0.2, 0.8},
    {"collect_booster", 0.4, 1.2},
    {"create_bomb", 0.08, 0.4},
    {"create_canon", 0.2, 0.8},
    {"canon_fire", 0.4, 1.5},
    {"level_completed", 1.5, 2.5},
    {"level_failed", 1.0, 2.5},
    {"rewarded", 0.8, 2.0},
    {"tick", 0.005, 0.06},
    {"unlock", 0.6, 2.0},
};

void CollectMusic(const nlohmann::json& node, std::set<std::string>& names) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "backgroundMusicClip" && it->is_string())
        names.insert(it->get<std::string>());
      else
        CollectMusic(*it, names);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) CollectMusic(item, names);
  }
}

// The music clips the game can ask for: the home screen's, and every one a data file names.
std::set<std::string> MusicTheDataNames() {
  std::set<std::string> names = {"music_home"};
  for (const auto& entry : fs::directory_iterator(ORVELLA_TEST_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    CollectMusic(nlohmann::json::parse(in, nullptr, false), names);
  }
  return names;
}

nlohmann::json Manifest(const fs::path& dir = kSounds) {
  std::ifstream in(dir / "sounds.json");
  return nlohmann::json::parse(in, nullptr, false);
}

WavData Load(const fs::path& file) {
  WavData wav;
  std::string error;
  EXPECT_TRUE(WavData::Read(file.string(), wav, error)) << error;
  return wav;
}

double Peak(const WavData& w) {
  double peak = 0.0;
  for (auto s : w.samples) peak = std::max(peak, std::abs(s / 32768.0));
  return peak;
}

double Rms(const WavData& w) {
  double sum = 0.0;
  for (auto s : w.samples) sum += (s / 32768.0) * (s / 32768.0);
  return w.samples.empty() ? 0.0 : std::sqrt(sum / double(w.samples.size()));
}

// Loud enough to hear, never at full scale.
void ExpectComfortableLevel(const WavData& w, double minRms) {
  EXPECT_GE(Rms(w), minRms) << "too quiet";
  EXPECT_GE(Peak(w), 0.3) << "peak too low";
  EXPECT_LE(Peak(w), 0.9) << "too close to clipping";
}

// Played round, is the loop's first sample what its last samples lead you to expect? A
// short linear predictor is fitted on the loop's last samples; a seamless loop's start is
// predicted as well as any sample there, while a cut-off note or a missing tail is not.
struct Seam {
  double error;    // prediction error at the first sample
  double typical;  // its RMS over the samples before the end
};

Seam SeamAt(const WavData& w, int channel) {
  constexpr std::size_t kContext = 2048, kOrder = 16;
  const std::size_t n = w.Frames();
  std::vector<double> x(kContext + 1);
  for (std::size_t i = 0; i <= kContext; ++i) x[i] = w.At((n - kContext + i) % n, channel);
  // Autocorrelation of the end, then Levinson-Durbin for the predictor.
  std::vector<double> r(kOrder + 1, 0.0);
  for (std::size_t k = 0; k <= kOrder; ++k)
    for (std::size_t i = 0; i + k < kContext; ++i) r[k] += x[i] * x[i + k];
  r[0] = r[0] * 1.0001 + 1e-12;
  std::vector<double> a(kOrder + 1, 0.0);
  a[0] = 1.0;
  double e = r[0];
  for (std::size_t i = 1; i <= kOrder; ++i) {
    double acc = 0.0;
    for (std::size_t j = 0; j < i; ++j) acc += a[j] * r[i - j];
    const double k = -acc / e;
    std::vector<double> next = a;
    for (std::size_t j = 1; j < i; ++j) next[j] = a[j] + k * a[i - j];
    next[i] = k;
    a = next;
    e *= 1.0 - k * k;
  }
  auto error = [&](std::size_t i) {
    double v = x[i];
    for (std::size_t j = 1; j <= kOrder; ++j) v += a[j] * x[i - j];
    return v;
  };
  double sum = 0.0;
  for (std::size_t i = kOrder; i < kContext; ++i) sum += error(i) * error(i);
  return {std::abs(error(kContext)), std::sqrt(sum / double(kContext - kOrder))};
}

TEST(GeneratedSounds, EveryEffectIsThereAudibleUnclippedAndFitsItsEvent) {
  for (const EffectExpectation& expected : kEffects) {
    SCOPED_TRACE(expected.name);
    const WavData w = Load(kSounds / (std::string(expected.name) + ".wav"));
    ASSERT_GT(w.Frames(), 0u);
    EXPECT_EQ(w.sampleRate, 44100);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_EQ(w.channels, 1);
    EXPECT_GE(w.Seconds(), expected.minSeconds);
    EXPECT_LE(w.Seconds(), expected.maxSeconds);
    ExpectComfortableLevel(w, 0.02);
    // Starts and ends in silence: no click when it begins or is over.
    EXPECT_LT(std::abs(w.At(0, 0)), 0.01);
    EXPECT_LT(std::abs(w.At(w.Frames() - 1, 0)), 0.01);
  }
}

TEST(GeneratedSounds, EveryMusicClipOfTheDataLoopsInWholeBarsWithoutASeam) {
  const nlohmann::json manifest = Manifest();
  ASSERT_TRUE(manifest.contains("music")) << "no manifest in " << kSounds;
  for (const std::string& name : MusicTheDataNames()) {
    SCOPED_TRACE(name);
    const WavData w = Load(kSounds / (name + ".wav"));
    ASSERT_GT(w.Frames(), 0u);
    EXPECT_EQ(w.sampleRate, 44100);
    EXPECT_EQ(w.channels, 2);
    ExpectComfortableLevel(w, 0.04);

    ASSERT_TRUE(manifest["music"].contains(name));
    const auto& info = manifest["music"][name];
    const long bpm = info["bpm"], beats = info["beatsPerBar"], bars = info["bars"];
    ASSERT_EQ(44100L * 60 % bpm, 0) << "a beat is not a whole number of samples";
    EXPECT_EQ(long(w.Frames()), bars * beats * (44100L * 60 / bpm)) << "not whole bars";
    EXPECT_GE(w.Seconds(), 8.0);
    EXPECT_LE(w.Seconds(), 16.0);

    for (int c = 0; c < 2; ++c) {
      const Seam seam = SeamAt(w, c);
      EXPECT_LE(seam.error, 3.5 * seam.typical + 0.0005)
          << "channel " << c << ": the start does not follow on from the end";
      EXPECT_LT(std::abs(w.At(0, c) - w.At(w.Frames() - 1, c)), 0.05) << "channel " << c;
    }
  }
}

TEST(GeneratedSounds, MusicLoopsDifferInKeyOrTempoAndInInstrumentsWhileThereAreEnough) {
  const nlohmann::json manifest = Manifest();
  ASSERT_TRUE(manifest.contains("music"));
  std::set<std::pair<std::string, int>> keys;
  std::set<std::pair<std::string, std::string>> mixes;  // (accompaniment style, lead)
  for (const auto& [name, info] : manifest["music"].items()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(keys.insert({info["key"].get<std::string>(), info["bpm"].get<int>()}).second)
        << "key and tempo already taken";
    mixes.insert({info["style"].get<std::string>(), info["lead"].get<std::string>()});
  }
  // Seven accompaniments with two leads each: fourteen mixes before one repeats.
  EXPECT_EQ(mixes.size(), std::min<std::size_t>(manifest["music"].size(), 14));
}

// Runs the generator into a fresh folder, on data of the test's own.
class SoundGeneratorRun : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& dataFiles) {
    std::string command =
        std::string("\"") + ORVELLA_SOUND_GENERATOR + "\" --out \"" + out_.string() + "\"";
    for (const std::string& file : dataFiles) command += " --music-from \"" + file + "\"";
    command += " > \"" + dir_.File("stdout") + "\" 2> \"" + dir_.File("stderr") + "\"";
    return std::system(command.c_str());
  }
  std::string Stderr() const { return platform_test::TempDir::Read(dir_.File("stderr")); }

  platform_test::TempDir dir_;
  fs::path out_ = dir_.path() / "Sounds";
};

TEST_F(SoundGeneratorRun, ANewMusicNameGetsALoopAndBrokenDataIsReportedAndSkipped) {
  const std::string levels = dir_.Write("Levels.json", R"({"listLevelConfiguration": [
        {"minLevel": 1, "backgroundMusicClip": "music_test_volcano"},
        {"minLevel": 5, "backgroundMusicClip": "music_test_lagoon"},
        {"minLevel": 9, "backgroundMusicClip": "../outside"}]})");
  const std::string broken = dir_.Write("Bosses.json", R"({"backgroundMusicClip": )");
  ASSERT_EQ(Run({levels, broken, dir_.File("Missing.json")}), 0) << Stderr();

  for (const std::string name : {"music_test_volcano", "music_test_lagoon", "music_home"}) {
    SCOPED_TRACE(name);
    const WavData w = Load(out_ / (name + ".wav"));
    EXPECT_EQ(w.channels, 2);
    ExpectComfortableLevel(w, 0.04);
  }
  EXPECT_EQ(Manifest(out_)["music"].size(), 3u);
  EXPECT_FALSE(fs::exists(dir_.path() / "outside.wav"));
  const std::string errors = Stderr();
  EXPECT_NE(errors.find("Bosses.json"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Missing.json"), std::string::npos) << errors;
  EXPECT_NE(errors.find("../outside"), std::string::npos) << errors;
}

TEST_F(SoundGeneratorRun, TheSameClipsComeOutOnEveryRun) {
  ASSERT_EQ(Run({}), 0) << Stderr();
  std::vector<std::string> same = {"music_home"};
  for (const EffectExpectation& expected : kEffects) same.push_back(expected.name);
  for (const std::string& name : same) {
    SCOPED_TRACE(name);
    const std::string ours = platform_test::TempDir::Read((out_ / (name + ".wav")).string());
    EXPECT_FALSE(ours.empty());
    EXPECT_TRUE(ours == platform_test::TempDir::Read((kSounds / (name + ".wav")).string()));
  }
}

}  // namespace
