/*
 * Keeps the audio state and two logs, one of one-shots and one of music calls, without playing
 * anything. Each logging method calls MakeRoom() before it appends, which is what keeps a log
 * within kMaxKept entries.
 */
#include "platform/recording/recording_audio.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform {

namespace {

// Makes room for one more entry: past the limit the older half goes, so keeping the
// latest entries costs a constant per entry on average.
template <typename T>
void MakeRoom(std::vector<T>& record) {
  // At 4096 entries the oldest 2048 are dropped, so the append that follows leaves 2049.
  if (record.size() < RecordingAudio::kMaxKept) return;
  record.erase(record.begin(), record.begin() + std::ptrdiff_t(RecordingAudio::kMaxKept / 2));
}

}  // namespace

void RecordingAudio::PlayOneShot(const std::string& clip) {
  MakeRoom(oneShots_);
  // Stores the mute state of this moment; later mute changes do not alter the entry.
  oneShots_.push_back({clip, soundMuted_});
}

void RecordingAudio::SetSoundVolume(float volume) { soundVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void RecordingAudio::PlayMusic(const std::string& clip, bool loop) {
  musicClip_ = clip;
  musicLoop_ = loop;
  musicState_ = MusicState::Playing;
  MakeRoom(musicEvents_);
  musicEvents_.push_back("play " + clip + (loop ? " loop" : ""));
}

void RecordingAudio::StopMusic() {
  // The clip name and loop flag are kept, so MusicClip() still names the stopped track.
  musicState_ = MusicState::Stopped;
  MakeRoom(musicEvents_);
  musicEvents_.push_back("stop");
}

void RecordingAudio::PauseMusic() {
  // Only playing music can become paused; a pause while stopped is logged but leaves the state
  // alone.
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
  MakeRoom(musicEvents_);
  musicEvents_.push_back("pause");
}

void RecordingAudio::ResumeMusic() {
  // Likewise, resuming after a stop does not start the music again.
  if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
  MakeRoom(musicEvents_);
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
  // The swap hands over the entries without copying them and leaves the record empty.
  taken.swap(oneShots_);
  return taken;
}

}  // namespace platform
