#pragma once
// Hears the session's state changes for the scene's feedback: a loss at the finish line
// shakes the camera, and the end of a level shows its result in large type. It only
// listens; nothing of play waits on it.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace Brisvane {

class EffectManager;

class PlayFeedbackLink : public engine::Component {
 public:
  engine::Ref<EffectManager> effects;

  // What a change from `from` to `to` shows.
  void OnStateChanged(IngameState from, IngameState to);

  // Hands the coins' flight the in-game screen's coin counter (the screens are made after
  // the scene is built).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<IngameState>::Id subscription_ = 0;
  bool subscribed_ = false;
  IngameState last_ = IngameState::Ingame_GameOver;  // the session's own first value
};

}  // namespace Brisvane
