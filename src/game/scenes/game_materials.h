#pragma once
// The game's materials by name. A scene keeps one GameMaterials and asks it for the
// materials its renderers share: each name is made once per GameMaterials, so changes a
// scene makes to its materials (the background colours of a level) stay in that scene.
//
// Shaders (the renderer draws them):
//   "Toon"      soft banded light with a rim; "_Color", "_RimStrength", and the selection
//               outline "_OutlineWidth" (0: none) in "_OutlineColor"; vertex colours
//               multiply into "_Color"
//   "Gradient"  unlit, blends "_BottomColor" (uv.y 0) to "_TopColor" (uv.y 1)
//   "Particle"  unlit soft round billboard, additive, tinted by the particle colour
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "game/data/enums.h"

namespace engine {
class Material;
}  // namespace engine

namespace Brisvane {

class GameMaterials {
 public:
  static constexpr const char* kToonShader = "Toon";
  static constexpr const char* kGradientShader = "Gradient";
  static constexpr const char* kParticleShader = "Particle";

  static constexpr const char* kOutlineWidth = "_OutlineWidth";
  static constexpr const char* kOutlineColor = "_OutlineColor";
  static constexpr const char* kRimStrength = "_RimStrength";
  static constexpr const char* kTopColor = "_TopColor";
  static constexpr const char* kBottomColor = "_BottomColor";

  // Names of the single materials.
  static constexpr const char* kDigit = "Digit";
  static constexpr const char* kBomb = "Bomb";
  static constexpr const char* kCoin = "Coin";
  static constexpr const char* kBullet = "Bullet";
  static constexpr const char* kCanonBullet = "CanonBullet";
  static constexpr const char* kTile = "Tile";
  static constexpr const char* kFinishLine = "FinishLine";
  static constexpr const char* kBackground = "Background";
  static constexpr const char* kParticle = "Particle";
  static constexpr const char* kConfetti = "Confetti";
  static constexpr const char* kLetterFader = "LetterFader";
  static constexpr const char* kTutorialHand = "TutorialHand";  // white, always outlined

  // Names of the typed materials: "Letter_A", "Platform_GREEN_PLATFORM", "Canon_0",
  // "Boss_RED_CUBE", "Booster_LETTER_DAMAGE_BOOSTER".
  static std::string LetterName(LetterType letterType);
  static std::string PlatformName(PlatformType platformType);
  static std::string CanonName(CanonType canonType);
  static std::string BossName(BossType bossType);
  static std::string BoosterName(BoosterType boosterType);

  // True for every name this library can make.
  static bool Has(std::string_view name);
  // Every name, in a fixed order.
  static const std::vector<std::string>& Names();

  // The bright colour of each letter: 26 distinct hues, neighbours in the alphabet far
  // apart on the colour wheel so that a merge visibly changes the piece.
  static engine::Color LetterColor(LetterType letterType);
  static engine::Color PlatformColor(PlatformType platformType);
  static engine::Color BossColor(BossType bossType);
  static engine::Color BoosterColor(BoosterType boosterType);

  // This set's material of that name, made on first request; null for an unknown name.
  std::shared_ptr<engine::Material> Get(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> made_;
};

}  // namespace Brisvane
