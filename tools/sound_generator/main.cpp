// Synthesises the game's sound effects and music loops as WAV files, at build time.
//
//   orvella_sound_generator --out DIR [--music-from FILE.json]...
//
// Writes one WAV per effect, one loop per music clip named by a "backgroundMusicClip" in
// the given data files plus the home screen's, and sounds.json describing them all. A data
// file that cannot be read is reported and skipped: its loops are missing, nothing else.
// Exits non-zero only when the output cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "audio_buffer.h"
#include "clip_names.h"
#include "effects.h"
#include "music_composer.h"
#include "music_theme.h"
#include "wav_writer.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: orvella_sound_generator --out DIR [--music-from FILE.json]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace soundgen;
  std::string out;
  std::vector<std::string> dataFiles;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--music-from" && i + 1 < argc) {
      dataFiles.push_back(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "sound generator: cannot make %s: %s\n", out.c_str(),
                 ec.message().c_str());
    return 1;
  }

  std::vector<std::string> problems;
  std::set<std::string> musicNames = FindMusicClips(dataFiles, problems);
  for (const std::string& p : problems)
    std::fprintf(stderr, "sound generator: warning: %s\n", p.c_str());
  musicNames.insert(kHomeMusic);
  const std::vector<MusicTheme> themes =
      ThemesFor(std::vector<std::string>(musicNames.begin(), musicNames.end()));

  // Every clip renders on its own thread; each is deterministic on its own.
  std::vector<std::future<AudioBuffer>> effects, loops;
  for (const EffectRecipe& recipe : EffectRecipes())
    effects.push_back(std::async(std::launch::async, [&recipe] { return RenderEffect(recipe); }));
  for (const MusicTheme& theme : themes)
    loops.push_back(std::async(std::launch::async, [&theme] { return ComposeLoop(theme); }));

  nlohmann::json manifest;
  manifest["sampleRate"] = kSampleRate;
  manifest["bitsPerSample"] = 16;
  bool ok = true;
  auto write = [&](const std::string& name, const AudioBuffer& audio) {
    const std::string path = (std::filesystem::path(out) / (name + ".wav")).string();
    if (!WriteWav(path, audio)) {
      std::fprintf(stderr, "sound generator: cannot write %s\n", path.c_str());
      ok = false;
    }
  };
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const EffectRecipe& recipe = EffectRecipes()[i];
    const AudioBuffer audio = effects[i].get();
    write(recipe.name, audio);
    manifest["effects"][recipe.name] = {{"channels", audio.channels()},
                                        {"frames", audio.frames()},
                                        {"character", recipe.character}};
  }
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const MusicTheme& theme = themes[i];
    const AudioBuffer audio = loops[i].get();
    write(theme.name, audio);
    manifest["music"][theme.name] = {{"channels", audio.channels()},     {"frames", audio.frames()},
                                     {"style", theme.StyleName()},       {"lead", theme.LeadName()},
                                     {"key", theme.KeyName()},           {"bpm", theme.bpm},
                                     {"beatsPerBar", theme.beatsPerBar}, {"bars", theme.bars}};
  }
  if (!ok) return 1;

  // Loops of names the data no longer uses would only linger: the folder is ours alone.
  std::set<std::string> written;
  for (const EffectRecipe& recipe : EffectRecipes()) written.insert(recipe.name + ".wav");
  for (const MusicTheme& theme : themes) written.insert(theme.name + ".wav");
  for (const auto& entry : std::filesystem::directory_iterator(out, ec))
    if (entry.path().extension() == ".wav" && !written.count(entry.path().filename().string()))
      std::filesystem::remove(entry.path(), ec);

  // The manifest last: its presence says every clip is complete.
  const std::string manifestPath = (std::filesystem::path(out) / "sounds.json").string();
  std::ofstream(manifestPath, std::ios::trunc) << manifest.dump(2) << "\n";
  if (!std::filesystem::exists(manifestPath)) {
    std::fprintf(stderr, "sound generator: cannot write %s\n", manifestPath.c_str());
    return 1;
  }
  std::printf("sound generator: %zu effects and %zu music loops in %s\n", effects.size(),
              loops.size(), out.c_str());
  return 0;
}
