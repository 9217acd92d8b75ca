#include "game/session/touch_input.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/plane.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_event_system.h"
#include "game/data/utilities.h"
#include "game/effects/effect_manager.h"
#include "game/effects/squash_stretch.h"
#include "game/enemies/booster_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/pieces/canon_controller.h"
#include "game/pieces/letter_controller.h"
#include "game/pools/pool_manager.h"
#include "game/services/play_clip.h"
#include "game/session/tile_controller.h"

namespace Brisvane {

namespace {

constexpr float kTouchRayLength = 1000.f;
// Touch comes back once the drop movement is over: a 0.5 s snap home, a 0.1 s move.
constexpr float kSnapHomeTouchDelay = 0.51f;
constexpr float kMoveToTileTouchDelay = 0.11f;
constexpr float kMergeStepTime = 0.15f;

// A merge pops, to be seen and heard only: a rising tone, a burst in the new letter's
// colour and the squash and stretch of its mesh.
void ShowMergePop(const LetterController& merged) {
  PlayClip(&SoundManager::MergePop);
  EffectManager* effects = EffectManager::Instance();
  if (effects == nullptr) return;
  const engine::MeshRenderer* renderer = merged.meshRenderer.Get();
  const engine::Color color = renderer != nullptr && renderer->sharedMaterial() != nullptr
                                  ? renderer->sharedMaterial()->color()
                                  : engine::Color::White();
  SquashStretch* squash =
      renderer != nullptr ? renderer->gameObject().GetComponent<SquashStretch>() : nullptr;
  effects->CreateMergePopEffect(merged.transform().position(), color, squash);
}

bool RayFromPointer(engine::Ray& ray) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return false;
  ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
  return true;
}

// True when this frame's press went to a screen control, not to the play field.
bool PressLandedOnUI() { return engine::UIEventSystem::Current().PointerDownConsumedByUI(); }

}  // namespace

LetterController* TouchInput::SelectedLetter() const { return selectedLetter_.Get(); }
CanonController* TouchInput::SelectedCanon() const { return selectedCanon_.Get(); }
BombController* TouchInput::SelectedBomb() const { return selectedBomb_.Get(); }

void TouchInput::DropHeld() {
  if (LetterController* letter = selectedLetter_.Get()) {
    // A merging letter has left the board's list; the merge ends its hold.
    // It goes home at once: the loss blows it up in this frame, and its next set-up
    // takes it where it stands.
    if (board_.Lists(*letter)) {
      letter->SetSelected(false);
      letter->transform().SetPosition(letter->originalPos);
      selectedLetter_.Reset();
    }
  }
  if (CanonController* canon = selectedCanon_.Get()) {
    canon->SetSelected(false);
    canon->SnapToOriginal();
    selectedCanon_.Reset();
  }
  if (BombController* bomb = selectedBomb_.Get()) {
    bomb->SetSelected(false);
    selectedBomb_.Reset();
  }
}

bool TouchInput::Update() {
  HandleTouchDown();
  if (!HandleDrag()) return false;
  HandleRelease();
  return true;
}

void TouchInput::HandleTouchDown() {
  if (!engine::Input::PointerDown() || disableTouch_) return;
  if (PressLandedOnUI()) return;
  engine::Ray ray;
  if (!RayFromPointer(ray)) return;
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;

  // The last ray-cast result is a local: nothing reads it in a later frame.
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, settings_.letterLayerMask)) {
    PlayClip(&SoundManager::TouchObject);
    if (LetterController* letter = pool->FindLetterController(hit.transform())) {
      selectedLetter_ = letter;
      letter->SetSelected(true);
    }
  }
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, settings_.canonLayerMask)) {
    PlayClip(&SoundManager::TouchObject);
    if (CanonController* canon = pool->FindCanonController(hit.transform())) {
      selectedCanon_ = canon;
      canon->SetSelected(true);
    }
  }
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, settings_.bombLayerMask)) {
    PlayClip(&SoundManager::TouchObject);
    if (BombController* bomb = pool->FindBombController(hit.transform())) {
      selectedBomb_ = bomb;
      bomb->SetSelected(true);
    }
    return;  // a bomb in front of a booster item keeps the item
  }
  if (engine::Physics::Raycast(ray, hit, kTouchRayLength, settings_.boosterLayerMask)) {
    PlayClip(&SoundManager::CollectBooster);
    if (BoosterController* booster = pool->FindBoosterController(hit.transform())) {
      board_.CollectBooster(booster->BoosterType(), static_cast<float>(booster->BoostUpAmount()));
      booster->gameObject().SetActive(false);
    }
  }
}

bool TouchInput::HandleDrag() {
  // The frame of the release moves the held piece too, to where the finger left: on a slow
  // device the last move and the lift often come between the same two frames, and the drop
  // must land where the player let go, not where the previous frame saw the finger.
  const bool following = engine::Input::PointerHeld() || engine::Input::PointerUp();
  if (!following || engine::Input::PointerDown() || disableTouch_) return true;
  engine::Ray ray;
  if (!RayFromPointer(ray)) return true;
  const engine::Plane dragPlane(engine::vec3::Up(), engine::vec3::Zero());
  float enter = 0.f;
  if (!dragPlane.Raycast(ray, enter)) return true;
  const engine::Vec3 point = ray.GetPoint(enter);

  if (LetterController* letter = selectedLetter_.Get()) {
    engine::Transform& t = letter->transform();
    t.SetPosition({point.x, t.position().y, point.z});
    board_.OutlineAround(*letter);
  } else if (CanonController* canon = selectedCanon_.Get()) {
    engine::Transform& t = canon->transform();
    t.SetPosition({point.x, t.position().y, point.z});
  } else if (BombController* bomb = selectedBomb_.Get()) {
    if (!bomb->gameObject().activeInHierarchy()) {
      selectedBomb_.Reset();
      return false;
    }
    bomb->Move({point.x, bomb->transform().position().y, point.z});
  }
  return true;
}

void TouchInput::HandleRelease() {
  if (!engine::Input::PointerUp() || disableTouch_) return;
  if (LetterController* letter = selectedLetter_.Get()) {
    ReleaseLetter(*letter);
  } else if (CanonController* canon = selectedCanon_.Get()) {
    ReleaseCanon(*canon);
  } else if (BombController* bomb = selectedBomb_.Get()) {
    bomb->SetSelected(false);
    selectedBomb_.Reset();
  }
}

void TouchInput::ReleaseLetter(LetterController& letter) {
  disableTouch_ = true;
  LetterController* target = board_.ClosestLetter(&letter);
  if (target == nullptr) {
    TileController* tile = board_.ClosestTile(letter.transform());
    if (tile == nullptr || tile->IsOcupied()) {
      letter.SnapToOriginal();
      owner_.StartCoroutine(CREnableTouch(kSnapHomeTouchDelay));
    } else {
      letter.MoveToOtherPosition(tile->transform().position());
      owner_.StartCoroutine(CREnableTouch(kMoveToTileTouchDelay));
    }
    letter.SetSelected(false);
    selectedLetter_.Reset();
  } else if (target->LetterType() == letter.LetterType()) {
    letter.SnapToOtherLetter(*target);
    owner_.StartCoroutine(CRMergeLetter(target));
  } else {
    letter.SetSelected(false);
    letter.SnapToOriginal();
    selectedLetter_.Reset();
    owner_.StartCoroutine(CREnableTouch(kSnapHomeTouchDelay));
  }
}

void TouchInput::ReleaseCanon(CanonController& canon) {
  disableTouch_ = true;
  TileController* tile = board_.ClosestTile(canon.transform());
  if (canon.IsOverlapLetter() || tile == nullptr || tile->IsOcupied()) {
    canon.SnapToOriginal();
    owner_.StartCoroutine(CREnableTouch(kSnapHomeTouchDelay));
  } else {
    canon.MoveToOtherPosition(tile->transform().position());
    owner_.StartCoroutine(CREnableTouch(kMoveToTileTouchDelay));
  }
  canon.SetSelected(false);
  selectedCanon_.Reset();
}

engine::Routine TouchInput::CREnableTouch(float delay) {
  co_await engine::WaitForSeconds(delay);
  SetDisabled(false);
}

engine::Routine TouchInput::CRMergeLetter(engine::Ref<LetterController> targetLetter) {
  const engine::Ref<LetterController> heldLetter = selectedLetter_;
  board_.RemoveLetters(heldLetter, targetLetter);

  co_await engine::WaitForSeconds(kMergeStepTime);

  if (LetterController* held = heldLetter.Get()) held->gameObject().SetActive(false);
  LetterType targetType = LetterType::A;
  engine::Vec3 targetPos{0.f};
  if (LetterController* target = targetLetter.Get()) {
    targetType = target->LetterType();
    targetPos = target->transform().position();
    target->gameObject().SetActive(false);
  }
  selectedLetter_.Reset();
  PlayClip(&SoundManager::MergeLetter);

  if (targetLetter) {
    if (PoolManager* pool = PoolManager::Instance()) {
      if (LetterController* merged =
              pool->GetLetterController(Utilities::GetNextLetterType(targetType))) {
        PlaceAndActivate(*merged, targetPos);
        merged->OnSetup();
        board_.AppendLetter(*merged);
        ++mergeCount_;
        ShowMergePop(*merged);
      }
    }
  }

  co_await engine::WaitForSeconds(kMergeStepTime);
  SetDisabled(false);
}

}  // namespace Brisvane
