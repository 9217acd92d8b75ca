#pragma once
// Shakes the camera it sits on, briefly, as an offset on top of wherever the camera is
// placed: it adds the shake to the position it finds, takes its own offset back each
// frame, and leaves the camera exactly where it was (or where someone else has put it in
// the meantime) when it ends.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace Brisvane {

class CameraShake : public engine::Component {
 public:
  // Starts a shake (one already running starts over from the camera's resting place).
  void Shake();
  bool IsShaking() const { return shaking_; }

  void OnDisable() override;

 private:
  engine::Routine CRShake();
  // The camera's resting place: the one the shake began at, or the one someone else has
  // put the camera at since the shake last wrote.
  engine::Vec3 RestingPlace() const;
  // Puts the camera back at its resting place.
  void Rest();

  bool shaking_ = false;
  engine::Vec3 base_{0.f};     // the resting place
  engine::Vec3 written_{0.f};  // the position this shake last wrote
};

}  // namespace Brisvane
