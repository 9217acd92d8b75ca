#pragma once
// The squash and stretch of a merged letter, on the child that carries the letter's mesh:
// the letter's own object (its collider, its place, its pop-in and bounce) is left alone,
// so the effect is seen and never felt by play. Back at unit scale when it ends or its
// object is switched off.
#include "engine/component.h"
#include "engine/routine.h"

namespace Brisvane {

class SquashStretch : public engine::Component {
 public:
  // Starts the effect from its beginning (one already running starts over).
  void Play();
  bool IsPlaying() const { return playing_; }

  void OnDisable() override;

 private:
  engine::Routine CRSquash();
  void Rest();

  bool playing_ = false;
};

}  // namespace Brisvane
