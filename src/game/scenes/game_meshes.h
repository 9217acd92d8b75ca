#pragma once
// The game's shared meshes by name, each built once per process when first asked for, from the
// engine's mesh builders: letters and digits, coins, bombs, boosters, the ten cannons (base and
// turret), the boss bodies, bullets, the platforms, tiles, the finish line and the
// background quad. Renderers share these meshes; nothing edits them after they are built.
//
// Every piece stands on y = 0 in its own space unless it is a part that hangs off a
// pivot (a turret, the coin model) or turns about its centre (the cube, bullets). Pieces
// face +z.
//
// Extra to the pieces: "Confetti", one small paper square that the confetti effects throw.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "game/data/enums.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Brisvane {

class GameMeshes {
 public:
  // Names of the single meshes.
  static constexpr const char* kCoin = "Coin";
  static constexpr const char* kBomb = "Bomb";
  static constexpr const char* kBossCube = "Boss_Cube";
  static constexpr const char* kTankHull = "Tank_Hull";
  static constexpr const char* kTankTurret = "Tank_Turret";
  static constexpr const char* kSnakeHead = "Snake_Head";
  static constexpr const char* kSnakeBody = "Snake_Body";
  static constexpr const char* kBullet = "Bullet";
  static constexpr const char* kCanonBullet = "CanonBullet";
  static constexpr const char* kTile = "Tile";
  static constexpr const char* kFinishLine = "FinishLine";
  static constexpr const char* kBackground = "Background";
  static constexpr const char* kConfetti = "Confetti";  // one paper piece of the confetti
  // The first level's pointing hand: its fingertip at the origin, the finger pointing
  // down (-y), the back of the hand toward -z.
  static constexpr const char* kTutorialHand = "TutorialHand";

  // Names of the typed meshes: "Letter_A", "Digit_0", "Booster_LETTER_DAMAGE_BOOSTER",
  // "Canon_3_Base", "Canon_3_Turret", "Platform_GREEN_PLATFORM".
  static std::string LetterName(LetterType letterType);
  static std::string DigitName(DigitType digitType);
  static std::string BoosterName(BoosterType boosterType);
  static std::string CanonBaseName(CanonType canonType);
  static std::string CanonTurretName(CanonType canonType);
  static std::string PlatformName(PlatformType platformType);

  // The shared mesh of that name, built at the first call, or null when the library has
  // none of that name.
  static std::shared_ptr<engine::Mesh> Get(std::string_view name);
  // Whether the library has a mesh of that name; builds nothing.
  static bool Has(std::string_view name);
  // Every name the library has, in a fixed order.
  static const std::vector<std::string>& Names();

  // Where a cannon's parts meet: the turret's pivot in the base's space and the muzzle
  // (bullets start there, flying along +z) in the turret's space.
  struct CanonLayout {
    engine::Vec3 turretPivot{0.f};
    engine::Vec3 muzzle{0.f};
  };
  static CanonLayout CanonLayoutOf(CanonType canonType);
  // The tank turret's pivot on top of the hull, in the hull's space.
  static engine::Vec3 TankTurretPivot();
  // The platform's extent along z (the far end lies past the release point at z = 80).
  static constexpr float kPlatformNearZ = -6.f;
  static constexpr float kPlatformFarZ = 86.f;
  static constexpr float kPlatformWidth = 12.f;
  // The shades of the platform's top multiplied into its material's colour: the slab and
  // the lighter marks of its pattern (targets must read against both).
  static constexpr float kPlatformSlabShade = 0.86f;
  static constexpr float kPlatformMarkShade = 1.f;
};

}  // namespace Brisvane
