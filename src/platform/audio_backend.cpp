#include "platform/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform {
namespace {

float ClampVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioBackend::SetSoundMuted(bool muted) {
  soundMuted_ = muted;
  ApplySoundVolume();
}

void AudioBackend::SetSoundVolume(float volume) {
  soundVolume_ = ClampVolume(volume);
  ApplySoundVolume();
}

void AudioBackend::PlayMusic(const std::string& clip, bool loop) {
  musicClip_ = clip;
  musicLoop_ = loop;
  musicState_ = MusicState::Playing;
  PlayMusicSource(clip, loop);
}

void AudioBackend::StopMusic() {
  musicState_ = MusicState::Stopped;
  StopMusicSource();
}

void AudioBackend::PauseMusic() {
  const MusicState now = GetMusicState();
  if (now != MusicState::Playing) {
    musicState_ = now;
    return;
  }
  musicState_ = MusicState::Paused;
  PauseMusicSource();
}

void AudioBackend::ResumeMusic() {
  if (musicState_ != MusicState::Paused) return;
  musicState_ = MusicState::Playing;
  ResumeMusicSource();
}

void AudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  ApplyMusicVolume();
}

void AudioBackend::SetMusicMuted(bool muted) {
  // Muting is a volume of 0 on a source that plays on, so its position keeps moving.
  musicMuted_ = muted;
  ApplyMusicVolume();
}

MusicState AudioBackend::GetMusicState() const {
  // A clip that does not loop and played to its end leaves the source stopped.
  const bool ended = !musicLoop_ && musicState_ == MusicState::Playing && MusicSourceEnded();
  return ended ? MusicState::Stopped : musicState_;
}

void AudioBackend::WarnOnce(const std::string& clip, const std::string& message) {
  if (warned_.insert(clip).second) LogWarning(message);
}

}  // namespace platform
