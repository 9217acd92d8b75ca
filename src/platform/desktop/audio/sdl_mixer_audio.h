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
#include <unordered_map>
#include <unordered_set>

#include "platform/audio.h"

namespace platform {

class SdlMixerAudio : public IAudio {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kEffectChannels = 16;

  explicit SdlMixerAudio(std::string soundDir);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void PlayOneShot(const std::string& clip) override;
  void SetSoundMuted(bool muted) override;
  bool IsSoundMuted() const override { return soundMuted_; }
  void SetSoundVolume(float volume) override;
  float SoundVolume() const override { return soundVolume_; }

  void PlayMusic(const std::string& clip, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }
  void SetMusicMuted(bool muted) override;
  bool IsMusicMuted() const override { return musicMuted_; }
  MusicState GetMusicState() const override;
  std::string MusicClip() const override { return musicClip_; }

  // False when no audio device could be opened and everything plays silently.
  bool HasDevice() const { return device_; }
  const std::string& SoundDir() const { return soundDir_; }
  // Seconds into the music clip while it plays or is paused; 0 when stopped, silent, or
  // the clip could not be loaded.
  double MusicPosition() const;
  // Effects sounding right now (0 without a device).
  int PlayingEffects() const;

 private:
  Mix_Chunk* Effect(const std::string& clip);
  Mix_Music* Music(const std::string& clip);
  // The file of a clip, or empty (with one warning) when the name cannot be a file name.
  std::string ClipPath(const std::string& clip);
  void WarnOnce(const std::string& clip, const std::string& message);
  // A clip that played to its end without looping leaves the source stopped.
  bool EndedByItself() const;
  void ApplySoundVolume() const;
  void ApplyMusicVolume() const;

  std::string soundDir_;
  bool device_ = false;
  std::unordered_map<std::string, Mix_Chunk*> effects_;  // nullptr: could not be loaded
  std::unordered_map<std::string, Mix_Music*> music_;
  std::unordered_set<std::string> warned_;

  bool soundMuted_ = false;
  float soundVolume_ = 1.0f;

  std::string musicClip_;
  Mix_Music* current_ = nullptr;  // the loaded clip on the music stream, if any
  bool musicLoop_ = false;
  MusicState musicState_ = MusicState::Stopped;
  float musicVolume_ = 1.0f;
  bool musicMuted_ = false;
};

}  // namespace platform
