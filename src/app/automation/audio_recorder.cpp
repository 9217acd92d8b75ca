/*
 * Notes each one-shot clip's name before playing it, and empties the notes each time they are
 * taken.
 */
#include "app/automation/audio_recorder.h"

#include <utility>

namespace app {

void AudioRecorder::PlayOneShot(const std::string& clip) {
  clips_.push_back(clip);
  inner_.PlayOneShot(clip);
}

std::vector<std::string> AudioRecorder::TakeClips() {
  std::vector<std::string> taken = std::move(clips_);
  clips_.clear();
  return taken;
}

}  // namespace app
