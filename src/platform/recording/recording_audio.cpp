#include "platform/recording/recording_audio.h"

#include <algorithm>
#include <utility>

namespace platform {

void RecordingAudio::PlayOneShot(const std::string& clip) {
  oneShots_.push_back({clip, soundMuted_});
}

void RecordingAudio::SetSoundVolume(float volume) { soundVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void RecordingAudio::PlayMusic(const std::string& clip, bool loop) {
  musicClip_ = clip;
  musicLoop_ = loop;
  musicState_ = MusicState::Playing;
  musicEvents_.push_back("play " + clip + (loop ? " loop" : ""));
}

void RecordingAudio::StopMusic() {
  musicState_ = MusicState::Stopped;
  musicEvents_.push_back("stop");
}

void RecordingAudio::PauseMusic() {
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
  musicEvents_.push_back("pause");
}

void RecordingAudio::ResumeMusic() {
  if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
  musicEvents_.push_back("resume");
}

void RecordingAudio::SetMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }

std::vector<std::string> RecordingAudio::PlayedClips() const {
  std::vector<std::string> clips;
  clips.reserve(oneShots_.size());
  for (const OneShot& shot : oneShots_) clips.push_back(shot.clip);
  return clips;
}

std::vector<RecordingAudio::OneShot> RecordingAudio::TakeOneShots() {
  std::vector<OneShot> taken;
  taken.swap(oneShots_);
  return taken;
}

}  // namespace platform
