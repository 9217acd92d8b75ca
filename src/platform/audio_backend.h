#pragma once
// What every audio backend keeps the same way: the effect source's mute and volume, the
// music source's clip, loop and state, and one warning per clip that cannot play. The
// state is kept whether or not a device plays it, so the game runs the same without one.
// A backend derives from this, plays the effects, and makes the library's calls in the
// hooks below, each called after the state has been updated.
#include <string>
#include <unordered_set>

#include "platform/audio.h"

namespace platform {

class AudioBackend : public IAudio {
 public:
  void SetSoundMuted(bool muted) final;
  bool IsSoundMuted() const final { return soundMuted_; }
  void SetSoundVolume(float volume) final;
  float SoundVolume() const final { return soundVolume_; }

  void PlayMusic(const std::string& clip, bool loop) final;
  void StopMusic() final;
  // A clip that ended by itself stays stopped: it is not paused.
  void PauseMusic() final;
  void ResumeMusic() final;
  void SetMusicVolume(float volume) final;
  float MusicVolume() const final { return musicVolume_; }
  void SetMusicMuted(bool muted) final;
  bool IsMusicMuted() const final { return musicMuted_; }
  MusicState GetMusicState() const final;
  std::string MusicClip() const final { return musicClip_; }

 protected:
  bool MusicLoops() const { return musicLoop_; }
  const std::string& CurrentMusicClip() const { return musicClip_; }
  // The state the calls left, before a clip that ended by itself is accounted for.
  MusicState MusicStateAsCalled() const { return musicState_; }
  // Logs `message` the first time `clip` is named in one; later ones are dropped.
  void WarnOnce(const std::string& clip, const std::string& message);

 private:
  // The effects' volume: SoundVolume(), or silence while IsSoundMuted().
  virtual void ApplySoundVolume() const = 0;
  // The music's volume: MusicVolume(), or silence while IsMusicMuted().
  virtual void ApplyMusicVolume() const = 0;
  // Puts `clip` on the music source and plays it from its start, looping when `loop`.
  virtual void PlayMusicSource(const std::string& clip, bool loop) = 0;
  // Stops the music source and loses its position.
  virtual void StopMusicSource() = 0;
  virtual void PauseMusicSource() = 0;
  virtual void ResumeMusicSource() = 0;
  // The music source has stopped by itself (false while nothing is on it).
  virtual bool MusicSourceEnded() const = 0;

  std::unordered_set<std::string> warned_;
  bool soundMuted_ = false;
  float soundVolume_ = 1.0f;
  std::string musicClip_;
  bool musicLoop_ = false;
  MusicState musicState_ = MusicState::Stopped;
  float musicVolume_ = 1.0f;
  bool musicMuted_ = false;
};

}  // namespace platform
