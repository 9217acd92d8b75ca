/*
 * Stands in for real audio by holding the mute flags, volumes, music state and clip name as plain
 * fields, so that a getter gives back what was last set while no sound is made. Muting or changing
 * the volume leaves the music state alone.
 */
#pragma once
// Audio that keeps nothing: the benchmarks measure the game, not the recording double of
// the headless host (which keeps every one-shot it is asked for).
#include <string>

#include "platform/audio.h"

namespace bench {

class SilentAudio : public platform::IAudio {
 public:
  void PlayOneShot(const std::string&) override {}
  void SetSoundMuted(bool muted) override { soundMuted_ = muted; }
  bool IsSoundMuted() const override { return soundMuted_; }
  void SetSoundVolume(float volume) override { soundVolume_ = volume; }
  float SoundVolume() const override { return soundVolume_; }

  // Music counts as playing at once, from whichever state came before; the second argument is
  // ignored.
  void PlayMusic(const std::string& clip, bool) override {
    clip_ = clip;
    state_ = platform::MusicState::Playing;
  }
  // The clip name stays readable after a stop.
  void StopMusic() override { state_ = platform::MusicState::Stopped; }
  void PauseMusic() override {
    // Only playing music can be paused, so a pause followed by a resume cannot start stopped
    // music.
    if (state_ == platform::MusicState::Playing) state_ = platform::MusicState::Paused;
  }
  void ResumeMusic() override {
    if (state_ == platform::MusicState::Paused) state_ = platform::MusicState::Playing;
  }
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }
  float MusicVolume() const override { return musicVolume_; }
  void SetMusicMuted(bool muted) override { musicMuted_ = muted; }
  bool IsMusicMuted() const override { return musicMuted_; }
  platform::MusicState GetMusicState() const override { return state_; }
  std::string MusicClip() const override { return clip_; }

 private:
  bool soundMuted_ = false;
  bool musicMuted_ = false;
  float soundVolume_ = 1.f;
  float musicVolume_ = 1.f;
  platform::MusicState state_ = platform::MusicState::Stopped;
  std::string clip_;
};

}  // namespace bench
