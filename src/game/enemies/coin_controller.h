#pragma once
// A coin item sent down the platform after a wave. Shooting it with a letter's bullet or
// blowing it up with a bomb collects it for the level; one that reaches the finish line
// is missed: it leaves without paying, and the level goes on.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "game/play/play_field.h"

namespace Brisvane {

class CoinController : public engine::Component {
 public:
  // The session and the pool, handed over by the pool with the piece.
  PlayLinks play;

  float minRotatingSpeed = 150.f;  // degrees per second
  float maxRotatingSpeed = 350.f;
  // Coin items come down at an x within this of the middle; the scene keeps it inside
  // the letters' lanes.
  float sideRange = 5.f;
  engine::Ref<engine::GameObject> coinModelTrans;  // the spinning model, a child
  float rotatingSpeed = 0.f;
  int movementSpeed = 0;  // units per second toward the board

  // Faces -z, draws its spin speed, stores speed, moves to a random x in
  // [-sideRange, sideRange].
  void OnSetup(int speed);
  // Sound, one more collected coin, effects, off.
  void OnExplode();
  // Reached the finish line uncollected: off, without a coin.
  void OnMissed();
  // Spins and moves while playing and not paused.
  void Update() override;
};

}  // namespace Brisvane
