#pragma once
// The session's settings: the designers' values and tables and the scene objects the
// session works on. The scene builder fills them before the first frame; the session and
// its parts only read them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/data/boss_state_configuration.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/level_configuration.h"
#include "game/data/platform_type_configuration.h"
#include "game/session/session_screens.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Brisvane {

class TileController;

struct SessionSettings {
  int testLevel = 0;           // when not 0: played instead of the stored level, nothing stored
  float reviveWaitTime = 5.f;  // seconds the revive screen waits
  int initialBombAmount = 3;   // bombs at the start of a session
  int rewardBombAmount = 3;    // bombs added by a rewarded video
  std::vector<LevelConfiguration> listLevelConfiguration;
  std::vector<BossStateConfiguration> listBossStateConfiguration;
  engine::Ref<engine::GameObject> finishLineTrans;         // centre of the loss test
  std::shared_ptr<engine::Material> backgroundMaterial;    // "_TopColor", "_BottomColor"
  engine::Ref<engine::MeshFilter> platformMeshFilter;      // receives the platform mesh
  engine::Ref<engine::MeshRenderer> platformMeshRenderer;  // receives the platform material
  engine::LayerMask letterLayerMask = 0;
  engine::LayerMask boosterLayerMask = 0;
  engine::LayerMask canonLayerMask = 0;
  engine::LayerMask bombLayerMask = 0;
  engine::LayerMask targetLayerMask = 0;
  // Played on completion; all share one top-level ancestor, the confetti group.
  std::vector<engine::Ref<engine::ParticleSystem>> confettiEffects;
  std::vector<engine::Ref<TileController>> tileControllers;  // board order, at least 5
  std::vector<LetterObjectConfiguration> letterObjectConfigurations;
  std::vector<PlatformTypeConfiguration> platformTypeConfigurations;
  // The meshes and materials the platform looks name, by asset name.
  std::map<std::string, std::shared_ptr<engine::Mesh>> platformMeshAssets;
  std::map<std::string, std::shared_ptr<engine::Material>> platformMaterialAssets;
  // The screens the session shows and counts on (the screen layer).
  engine::Ref<SessionScreens> screens;
};

}  // namespace Brisvane
