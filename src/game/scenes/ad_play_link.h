#pragma once
// Links the ad manager to play: the screens and the session as the manager needs them, and
// the session's state changes forwarded to it. Made on the services' object, so it lives
// as long as the manager; the scene builders link before any session starts.
#include <optional>

#include "engine/event.h"
#include "engine/object.h"
#include "game/data/enums.h"
#include "game/services/ad_play_context.h"

namespace Brisvane {

class AdManager;
class ServicesManager;

class AdPlayLink : public AdPlayContext {
 public:
  Brisvane::ViewType ActiveViewType() const override;
  engine::Component* LiveSession() const override;
  std::optional<Brisvane::IngameState> SessionState() const override;
  void GameOver() override;
  void SetContinueGame() override;
  void ResetBombAmount() override;

  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<AdManager> adManager;

 private:
  engine::Event<Brisvane::IngameState>::Id subscription_ = 0;
  bool subscribed_ = false;
};

// Registers a link with the services' ad manager unless it has one; nothing without an
// ad manager. Returns the manager's context (null without a manager). Takes the services
// as made: a services object made during a scene build is not the instance until it wakes.
AdPlayContext* LinkAdManagerToPlay(ServicesManager& services);

}  // namespace Brisvane
