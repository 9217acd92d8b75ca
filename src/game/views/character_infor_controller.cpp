/*
 * Keeps a character's unlock flag in the settings store and its figure's colour in step with it.
 * Awake settles the flag and paints the figure; Unlock later checks the coins, stores the flag,
 * starts the charge and restores the colour that Awake remembered.
 */
#include "game/views/character_infor_controller.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "game/services/coin_manager.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "game/views/view_helpers.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr float kPayTime = 0.15f;

}  // namespace

bool CharacterInforController::IsUnlocked() const {
  return platform::Settings().GetInt(characterName, 0) == 1;
}

void CharacterInforController::Awake() {
  // Done before the colour is chosen below, so a free character shows its true colour from its
  // first creation.
  if (characterPrice == 0 && !characterName.empty()) {
    platform::Settings().SetInt(characterName, 1);
    platform::Settings().Save();
  }
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr || !renderer->sharedMaterial()) return;
  // Read from the shared material before the figure's own copy is painted; read afterwards, it
  // could be lockedColor, and Unlock would restore the wrong colour.
  originalColor = renderer->sharedMaterial()->color();
  renderer->material().SetColor(IsUnlocked() ? originalColor : lockedColor);
}

bool CharacterInforController::Unlock() {
  if (IsUnlocked()) return false;
  CoinManager* wallet = Wallet();
  if (wallet == nullptr || wallet->TotalCoinsWhenSettled() < characterPrice) return false;
  platform::Settings().SetInt(characterName, 1);
  platform::Settings().Save();
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Unlock());
  }
  wallet->RemoveTotalCoins(characterPrice, kPayTime);
  if (engine::MeshRenderer* renderer = meshRenderer.Get())
    renderer->material().SetColor(originalColor);
  return true;
}

void CharacterInforController::MoveByVector(const engine::Vec3& dir) {
  transform().SetPosition(transform().position() + dir);
}

}  // namespace Brisvane
