/*
 * Holds the state and reactions the boss kinds share. OnSetup stores health and speed and fills
 * the labels, ApplyDamage lowers the health and reports when it is used up, and OnExplode ends the
 * time in play and informs the session. The inPlay_ flag links the two ends: it tells OnSetup
 * whether an earlier run must be cleared first.
 */
#include "game/enemies/boss_controller.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "game/data/utilities.h"
#include "game/enemies/enemy_helpers.h"

namespace Brisvane {

namespace {

constexpr float kFlashTime = 0.05f;

}  // namespace

void BossController::OnSetup(float health, int speed) {
  if (inPlay_) {
    // Set up again while in play: one walk only, and no flash left half done.
    StopAllCoroutines();
    // The stop may have cut CRFlashing between turning white and restoring the colour.
    RestoreOriginalColor();
  }
  inPlay_ = true;

  currentHealth_ = health;
  currentSpeed_ = speed;
  if (engine::TextLabel* name = bossNameText.Get()) {
    std::string shown = ToString(bossType);
    std::replace(shown.begin(), shown.end(), '_', ' ');
    name->text = std::move(shown);
  }
  if (engine::TextLabel* text = healthText.Get())
    text->text = Utilities::ConvertHealth(currentHealth_);
  transform().SetRotation(engine::QuatLookRotation(engine::vec3::Back()));
}

void BossController::OnTakeDamage(float /*damage*/) {}

void BossController::OnExplode() {
  // Cleared so that the next OnSetup counts as a fresh start and skips the clean-up.
  inPlay_ = false;
  if (PlaySession* session = play.Session()) session->UpdateDestroyedBoss();
}

bool BossController::ApplyDamage(float damage) {
  currentHealth_ = enemies::HealthAfterDamage(currentHealth_, damage);
  if (engine::TextLabel* text = healthText.Get())
    text->text = Utilities::ConvertHealth(currentHealth_);
  return currentHealth_ == 0.f;
}

engine::Routine BossController::CRFlashing() {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) co_return;
  renderer->material().SetColor(engine::Color::White());
  co_await engine::WaitForSeconds(kFlashTime);
  // The renderer is looked up again because it may have gone during the wait.
  if (engine::MeshRenderer* after = meshRenderer.Get()) after->material().SetColor(originalColor_);
}

void BossController::RestoreOriginalColor() {
  if (engine::MeshRenderer* renderer = meshRenderer.Get())
    renderer->material().SetColor(originalColor_);
}

engine::Color BossController::OwnMaterialColor() const {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  return renderer != nullptr ? renderer->material().color() : engine::Color::White();
}

// The qualified name reaches the free function, which this member's name would otherwise hide.
bool BossController::IsMovementHeld() const { return Brisvane::IsMovementHeld(play.Session()); }

}  // namespace Brisvane
