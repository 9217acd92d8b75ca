#pragma once
// One character's figure in the character scene: the store key of its unlock flag, its
// price, its letter, its look (its letter's mesh with a material of its own) and the
// colours it shows locked and unlocked.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class CharacterInforController : public engine::Component {
 public:
  // --- Set in the scene ---
  std::string characterName;
  int characterPrice = 0;
  engine::Color lockedColor{0.f, 0.f, 0.f, 1.f};
  Brisvane::LetterType letterType = Brisvane::LetterType::A;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Color originalColor{1.f, 1.f, 1.f, 1.f};  // read from the material on creation

  int CharacterPrice() const { return characterPrice; }
  Brisvane::LetterType LetterType() const { return letterType; }
  int SequenceNumber = 0;  // index in the container's list
  void SetSequenceNumber(int number) { SequenceNumber = number; }
  // The integer stored under the name is 1.
  bool IsUnlocked() const;

  // A free character is stored unlocked; the figure takes its own copy of the material,
  // coloured as unlocked or locked.
  void Awake() override;

  // Buys the character: refused (false, nothing changes) when already unlocked or when
  // the coins, net of every change still rolling in or out, are below the price. Otherwise
  // stores it unlocked, plays the unlock sound, takes the price over 0.15 s and shows the
  // true colour.
  bool Unlock();
  void MoveByVector(const engine::Vec3& dir);
};

}  // namespace Brisvane
