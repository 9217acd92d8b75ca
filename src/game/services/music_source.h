#pragma once
// The source that plays the background music: one looping clip, its volume (0..1) and
// its mute state. It forwards to the installed audio backend, fetched at the moment of
// use, so it holds no state of its own.
#include <string>

#include "platform/audio.h"

namespace Brisvane {

class MusicSource {
 public:
  // Puts `clip` on the source and plays it from its beginning.
  void Play(const std::string& clip, bool loop) const;
  // Stops; the position is lost.
  void Stop() const;
  // Pauses, keeping the position; Resume continues from there.
  void Pause() const;
  void Resume() const;
  void SetVolume(float volume) const;
  float Volume() const;
  // A muted source keeps playing, silently.
  void SetMute(bool muted) const;
  bool IsMuted() const;
  platform::MusicState State() const;
};

}  // namespace Brisvane
