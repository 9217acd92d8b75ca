#pragma once
// Audio without a device: it plays nothing and keeps a record of what would sound, for
// unit tests and for the headless host (whose trace reports it).
#include "platform/audio.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class RecordingAudio : public IAudio {
 public:
  // The record keeps the latest this many one-shots and music calls: a headless run of
  // hours, which nothing reads, holds a bounded log.
  static constexpr std::size_t kMaxKept = 4096;

  struct OneShot {
    std::string clip;
    bool muted = false;  // the sound source was muted: the player heard nothing
  };

  void PlayOneShot(const std::string& clip) override;
  void SetSoundMuted(bool muted) override { soundMuted_ = muted; }
  bool IsSoundMuted() const override { return soundMuted_; }
  void SetSoundVolume(float volume) override;
  float SoundVolume() const override { return soundVolume_; }

  void PlayMusic(const std::string& clip, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }
  void SetMusicMuted(bool muted) override { musicMuted_ = muted; }
  bool IsMusicMuted() const override { return musicMuted_; }
  MusicState GetMusicState() const override { return musicState_; }
  std::string MusicClip() const override { return musicClip_; }

  bool IsMusicLooping() const { return musicLoop_; }

  // The one-shots since creation (or the last TakeOneShots), in order; at most the
  // latest kMaxKept.
  const std::vector<OneShot>& OneShots() const { return oneShots_; }
  // Clip names only, in order.
  std::vector<std::string> PlayedClips() const;
  // Hands over the one-shots recorded so far and starts a new record (the trace reads
  // them once a frame).
  std::vector<OneShot> TakeOneShots();
  // The music source's calls in order: "play <clip> loop", "play <clip>", "stop",
  // "pause", "resume". Volume changes are not listed (the fades write one every frame).
  const std::vector<std::string>& MusicEvents() const { return musicEvents_; }

 private:
  std::vector<OneShot> oneShots_;
  std::vector<std::string> musicEvents_;
  bool soundMuted_ = false;
  float soundVolume_ = 1.0f;
  std::string musicClip_;
  bool musicLoop_ = false;
  MusicState musicState_ = MusicState::Stopped;
  float musicVolume_ = 1.0f;
  bool musicMuted_ = false;
};

}  // namespace platform
