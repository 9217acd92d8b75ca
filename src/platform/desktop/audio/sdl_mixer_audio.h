#pragma once
// Sound effects and music through SDL2_mixer.
//
// Effects play on a pool of mixer channels, so several overlap; when every channel is
// busy the oldest effect gives way. Music has a path of its own (the mixer's music
// stream), one clip at a time. Clips are WAV files `<soundDir>/<clip>.wav`, each loaded
// on first use and kept. A clip that is missing or broken plays nothing and is reported
// by one warning, the first time its name is asked for.
//
// Without an audio device (a headless box, a CI machine) one warning says so and the
// object behaves as a silent device: every state (music state and clip, volumes, mutes)
// is kept as if it played, so the game runs the same.
//
// All calls come from the main thread; no mixer callback runs game logic. One instance at
// a time: the mixer's channels and music stream are process-wide.
#include <SDL_mixer.h>

#include <string>

#include "platform/audio_backend.h"
#include "platform/clip_table.h"

namespace platform {

class SdlMixerAudio : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kEffectChannels = 16;

  explicit SdlMixerAudio(std::string soundDir);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void PlayOneShot(const std::string& clip) override;

  // False when no audio device could be opened and everything plays silently.
  bool HasDevice() const { return device_; }
  const std::string& SoundDir() const { return soundDir_; }
  // Seconds into the music clip while it plays or is paused; 0 when stopped, silent, or
  // the clip could not be loaded.
  double MusicPosition() const;
  // Effects sounding right now (0 without a device).
  int PlayingEffects() const;

 private:
  void ApplySoundVolume() const override;
  void ApplyMusicVolume() const override;
  void PlayMusicSource(const std::string& clip, bool loop) override;
  void StopMusicSource() override;
  void PauseMusicSource() override;
  void ResumeMusicSource() override;
  bool MusicSourceEnded() const override;

  Mix_Chunk* Effect(const std::string& clip);
  Mix_Music* Music(const std::string& clip);
  // The file of a clip, or empty (with one warning) when the name cannot be a file name.
  std::string ClipPath(const std::string& clip);

  std::string soundDir_;
  bool device_ = false;
  ClipTable<Mix_Chunk*> effects_;
  ClipTable<Mix_Music*> music_;
  Mix_Music* current_ = nullptr;  // the loaded clip on the music stream, if any
};

}  // namespace platform
