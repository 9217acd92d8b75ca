#pragma once
// A test double of the session as the pieces and enemies see it: the test sets what it
// answers (state, pause, boss stage, the level entry and the letter looks) and reads
// what was asked of it (extra letters added, bosses destroyed).
#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "game/data/configuration_lookup.h"
#include "game/data/engine_random_source.h"
#include "game/data/level_configuration.h"
#include "game/play/play_session.h"

namespace Brisvane {

class TestPlaySession : public PlaySession {
 public:
  Brisvane::IngameState state = Brisvane::IngameState::Ingame_Playing;
  bool pause = false;
  bool bossStage = false;
  std::optional<LevelConfiguration> level;
  std::vector<LetterObjectConfiguration> letterObjectConfigurations;
  // Bosses not yet destroyed: every UpdateDestroyedBoss takes one.
  int bossesLeft = 0;
  std::vector<Brisvane::LetterType> addedLetters;

  Brisvane::IngameState IngameState() const override { return state; }
  bool IsPause() const override { return pause; }
  bool IsBossState() const override { return bossStage; }
  const LetterConfiguration* GetExtraLetterConfiguration() const override {
    EngineRandomSource random;
    return level ? level->ChooseExtraLetterConfiguration(random) : nullptr;
  }
  const BoosterConfiguration* GetBoosterConfiguration() const override {
    EngineRandomSource random;
    return level ? level->ChooseBoosterConfiguration(random) : nullptr;
  }
  void AddLetter(Brisvane::LetterType letterType) override { addedLetters.push_back(letterType); }
  void UpdateDestroyedBoss() override { --bossesLeft; }
  const LetterObjectConfiguration* GetLetterObjectConfiguration(
      Brisvane::LetterType letterType) const override {
    return FindLetterObjectConfiguration(letterObjectConfigurations, letterType);
  }
};

}  // namespace Brisvane
