/*
 * Runs the home screen's display: the selected character's letter stands there and keeps firing
 * bullets. Start dresses the letter with a mesh and material, then starts CRFireBullet, which
 * takes an idle bullet from GetBulletController, places it at the letter, launches it and waits.
 * Bullets live in listBulletController and are reused once inactive, so the list grows only when
 * all of them are in flight.
 */
#include "game/scenes/home_manager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/pieces/bullet_controller.h"
#include "game/scenes/character_look.h"
#include "game/services/character_container.h"
#include "game/services/services_manager.h"
#include "game/views/view_manager.h"
#include "platform/platform.h"

namespace Brisvane {

void HomeManager::Awake() {
  platform::ISettingsStore& settings = platform::Settings();
  // Level 1 is written only when the key is absent, so saved progress is kept.
  if (!settings.HasKey(SettingsKeys::PPK_SAVED_LEVEL)) {
    settings.SetInt(SettingsKeys::PPK_SAVED_LEVEL, 1);
    settings.Save();
  }
}

void HomeManager::Start() {
  engine::Application::SetTargetFrameRate(60);
  if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::HOME_VIEW);

  ServicesManager* services = ServicesManager::Instance();
  CharacterContainer* container = services ? services->CharacterContainer() : nullptr;
  const int count = container ? container->CharacterCount() : 0;
  engine::MeshFilter* filter = meshFilter.Get();
  engine::MeshRenderer* renderer = meshRenderer.Get();
  // Without a character or a place to show it, the letter is hidden and no bullets start; the home
  // view has been requested by then.
  if (count == 0 || filter == nullptr || renderer == nullptr) {
    if (renderer != nullptr) renderer->gameObject().SetActive(false);
    return;
  }
  // The early return above guarantees count >= 1, which clamp needs for its bounds to be in order.
  // With 5 characters, an index of 7 becomes 4.
  const int index = std::clamp(container->SelectedCharacterIndex(), 0, count - 1);
  const CharacterContainer::CharacterInfo& character = *container->Character(index);
  // A fresh material coloured as the character is now, so one bought this run shows its
  // own colour at once.
  filter->mesh = CharacterMesh(character);
  // Must come before the coroutine starts, because new bullets take their material from this
  // renderer.
  renderer->SetSharedMaterial(MakeCharacterMaterial(*container, index));
  hasDisplayLetter_ = true;
  StartCoroutine(CRFireBullet(character.letterType));
}

engine::Routine HomeManager::CRFireBullet(LetterType letterType) {
  const LetterParams params = Utilities::GetLetterParams(letterType);
  const float wait = Utilities::CalculateRateOfFire(params.BulletAmountPerMinute());
  while (gameObject().activeInHierarchy()) {
    // Looked up again on each round, since either object may have gone during the wait.
    engine::MeshRenderer* renderer = meshRenderer.Get();
    BulletController* bullet = GetBulletController();
    if (renderer == nullptr || bullet == nullptr) co_return;
    const engine::Transform& letter = renderer->transform();
    engine::Transform& trans = bullet->transform();
    // A letter at the origin facing +z fires from (0, 0.7, 0.1).
    trans.SetPosition(letter.position() + letter.forward() * 0.1f +
                      engine::Vec3(0.f, 1.f, 0.f) * 0.7f);
    trans.SetRotation(engine::QuatLookRotation(letter.forward()));
    // Activated only once placed, so a reused bullet does not show where its last flight ended.
    bullet->gameObject().SetActive(true);
    bullet->MoveForward(params.BulletDistanceAmount());
    co_await engine::WaitForSeconds(wait);
  }
}

BulletController* HomeManager::GetBulletController() {
  for (const engine::Ref<BulletController>& ref : listBulletController) {
    if (BulletController* bullet = ref.Get(); bullet && !bullet->gameObject().activeSelf())
      return bullet;
  }
  BulletController* prefab = bulletControllerPrefab.Get();
  if (prefab == nullptr) return nullptr;
  BulletController* bullet = engine::Instantiate(*prefab);
  if (bullet == nullptr) return nullptr;
  if (engine::MeshRenderer* own = bullet->meshRenderer.Get()) {
    if (engine::MeshRenderer* letter = meshRenderer.Get())
      own->SetSharedMaterial(letter->sharedMaterial());
  }
  // Returned inactive like a reused one, so the caller activates both kinds the same way.
  bullet->gameObject().SetActive(false);
  listBulletController.emplace_back(bullet);
  return bullet;
}

}  // namespace Brisvane
