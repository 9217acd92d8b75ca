#pragma once
// Sound effects and music through OpenAL (the browser's Web Audio underneath).
//
// Effects play on a pool of sources, so several overlap; when every source is busy the
// one that started first gives way. Effect clips are WAV files `<soundDir>/<clip>.wav` of
// the preloaded data, each read on first use and kept. Music loops are large, so they are
// not in the data: a clip is fetched from `<musicUrl>/<clip>.wav` the first time it is
// asked for and starts from its beginning once it has arrived, if it is still the clip
// asked to play (the page's service worker keeps the fetched files for later visits).
// A clip that is missing or broken plays nothing and is reported by one warning.
//
// Browsers start a page's audio suspended until the player touches it: Unlock(), called
// from inside the first touch or key, resumes it. Without audio at all one warning says
// so and every state is kept as if it played, so the game runs the same.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/audio_backend.h"
#include "platform/clip_table.h"

namespace platform {

class WebHttpClient;

class OpenAlAudio : public AudioBackend {
 public:
  static constexpr int kEffectSources = 16;

  OpenAlAudio(std::string soundDir, std::string musicUrl);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void PlayOneShot(const std::string& clip) override;

  // Takes in the music clips that have arrived. Call once a frame.
  void Poll();
  // Resumes the page's audio; call from inside a user gesture.
  static void Unlock();
  bool HasDevice() const { return device_ != nullptr; }

 private:
  void ApplySoundVolume() const override;
  void ApplyMusicVolume() const override;
  void PlayMusicSource(const std::string& clip, bool loop) override;
  void StopMusicSource() override;
  void PauseMusicSource() override;
  void ResumeMusicSource() override;
  bool MusicSourceEnded() const override;

  unsigned Effect(const std::string& clip);
  void Fetch(const std::string& clip);
  // Puts the current clip on the music source and starts it when it is loaded and due.
  void StartMusicIfReady();

  std::string soundDir_, musicUrl_;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<unsigned> sources_;
  std::vector<unsigned long long> started_;  // play order of each effect source
  unsigned long long plays_ = 0;
  unsigned musicSource_ = 0;
  ClipTable<unsigned> effects_;  // AL buffers
  ClipTable<unsigned> music_;
  std::unordered_set<std::string> fetching_;
  std::unique_ptr<WebHttpClient> http_;
  bool musicOnSource_ = false;  // the current clip is attached and was started
};

}  // namespace platform
