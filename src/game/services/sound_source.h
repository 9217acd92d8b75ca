#pragma once
// The one-shot source that every sound effect plays on. It forwards to the installed
// audio backend, fetched at the moment of use, so it holds no state of its own.
#include <string>

namespace Brisvane {

class SoundSource {
 public:
  // Plays `clip` once at the source's volume; effects may overlap. Silent while muted.
  void PlayOneShot(const std::string& clip) const;
  void SetMute(bool muted) const;
  bool IsMuted() const;
};

}  // namespace Brisvane
