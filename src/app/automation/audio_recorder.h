#pragma once
// Passes every call on to the audio the game would use anyway and keeps the names of the
// one-shot clips it was asked to play, so the trace can report what a player would hear
// (with or without a sound device).
#include <string>
#include <vector>

#include "platform/audio.h"

namespace app {

class AudioRecorder : public platform::IAudio {
 public:
  explicit AudioRecorder(platform::IAudio& inner) : inner_(inner) {}

  void PlayOneShot(const std::string& clip) override;
  void SetSoundMuted(bool muted) override { inner_.SetSoundMuted(muted); }
  bool IsSoundMuted() const override { return inner_.IsSoundMuted(); }
  void SetSoundVolume(float volume) override { inner_.SetSoundVolume(volume); }
  float SoundVolume() const override { return inner_.SoundVolume(); }

  void PlayMusic(const std::string& clip, bool loop) override { inner_.PlayMusic(clip, loop); }
  void StopMusic() override { inner_.StopMusic(); }
  void PauseMusic() override { inner_.PauseMusic(); }
  void ResumeMusic() override { inner_.ResumeMusic(); }
  void SetMusicVolume(float volume) override { inner_.SetMusicVolume(volume); }
  float MusicVolume() const override { return inner_.MusicVolume(); }
  void SetMusicMuted(bool muted) override { inner_.SetMusicMuted(muted); }
  bool IsMusicMuted() const override { return inner_.IsMusicMuted(); }
  platform::MusicState GetMusicState() const override { return inner_.GetMusicState(); }
  std::string MusicClip() const override { return inner_.MusicClip(); }

  // The clips played since the last call, in order; the record starts again empty.
  std::vector<std::string> TakeClips();

 private:
  platform::IAudio& inner_;
  std::vector<std::string> clips_;
};

}  // namespace app
