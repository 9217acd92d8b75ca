/*
 * Lays the character clones out along z with the chosen one at 0, then moves the whole row past
 * that point. Update turns a press and drag into steps for every clone, and a release picks the
 * clone nearest 0 and starts CRSnapAndRotate to bring it there. While isSnaping is set, Update
 * ignores the pointer; the routine clears it as its last act. Whenever the centred character
 * changes, ShowInView passes it to the character screen.
 */
#include "game/views/character_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/ui_event_system.h"
#include "game/services/character_container.h"
#include "game/services/services_manager.h"
#include "game/services/sound_manager.h"
#include "game/views/character_infor_controller.h"
#include "game/views/character_view_controller.h"
#include "game/views/view_manager.h"

namespace Brisvane {

void CharacterManager::Start() {
  engine::Application::SetTargetFrameRate(60);
  ViewManager* views = ViewManager::Instance();
  // The screen clears its character when shown, so this has to come before the ShowInView call at
  // the end.
  if (views) views->OnShowView(ViewType::CHARACTER_VIEW);

  const int count = static_cast<int>(characterPrefabs.size());
  int selected = 0;
  if (ServicesManager* services = ServicesManager::Instance()) {
    if (const CharacterContainer* container = services->CharacterContainer())
      selected = container->SelectedCharacterIndex();
  }
  // The saved index may not fit the list, so it is clamped; an empty list is handled apart because
  // std::clamp needs its upper bound not to be below the lower one.
  currentCharacterIndex = count == 0 ? 0 : std::clamp(selected, 0, count - 1);
  for (int i = 0; i < count; ++i) {
    const CharacterInforController* prefab = characterPrefabs[static_cast<std::size_t>(i)].Get();
    CharacterInforController* clone = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (clone == nullptr) continue;
    clone->gameObject().SetActive(true);
    clone->SetSequenceNumber(i);
    clone->transform().SetLocalScale(engine::Vec3(1.f));
    // With index 3 selected and a spacing of 20, figure 0 stands at -60, figure 3 at 0 and figure
    // 4 at 20. A missing prefab leaves its gap, and the others keep their list index as
    // SequenceNumber.
    clone->transform().SetPosition(
        engine::Vec3(0.f, 0.f, characterSpace * float(i - currentCharacterIndex)));
    listCharacterInforController.emplace_back(clone);
  }
  CharacterInforController* current = nullptr;
  for (const auto& ref : listCharacterInforController)
    if (ref.Get() && ref->SequenceNumber == currentCharacterIndex) current = ref.Get();
  currentCharacterController = current;
  if (current) current->transform().SetLocalScale(engine::Vec3(characterScale));
  ShowInView(current);
}

void CharacterManager::ShowInView(CharacterInforController* character) const {
  ViewManager* views = ViewManager::Instance();
  if (views == nullptr) return;
  if (auto* view = views->View<CharacterViewController>(ViewType::CHARACTER_VIEW))
    view->UpdateCharacterInfor(character);
}

void CharacterManager::Rescale(CharacterInforController& clone) const {
  const float d = std::fabs(clone.transform().position().z);
  const float h = characterSpace * 0.5f;
  float scale = 1.f;
  // Grows linearly inside half a spacing. With 20 and a scale of 2, a clone at distance 5 gets
  // 1.5, at 0 it gets 2, and from 10 on it gets 1. A spacing of 0 makes the test fail, so there is
  // no division by zero.
  if (d < h) scale = 1.f + (characterScale - 1.f) * std::clamp(1.f - d / h, 0.f, 1.f);
  clone.transform().SetLocalScale(engine::Vec3(scale));
}

void CharacterManager::Update() {
  const double now = engine::Time::SinceStart();
  if (engine::Input::PointerDown() && !isSnaping) {
    // The event system ran before this update: it knows whether the press landed on the
    // UI, a locked button or a bare panel included.
    isClickedOnButton = engine::UIEventSystem::Current().PointerDownConsumedByUI();
    firstTouchPos = engine::Input::PointerPosition();
    firstTouchTime = now;
  } else if (engine::Input::PointerHeld() && !isSnaping && !isClickedOnButton) {
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    const float delta = firstTouchPos.x - pointer.x;
    const double interval = now - firstTouchTime;
    // Small moves add up, because the start point is reset only after a step: at 3 per frame, the
    // second frame reaches 6 and passes the threshold of 5.
    if (std::fabs(delta) > swipeThresholdX && interval > 0.0) {
      const engine::Vec3 direction(0.f, 0.f, delta < 0.f ? 1.f : -1.f);
      // A move of 100 in 0.1 s gives a speed of 100; times the factor 0.25 and a 0.02 s frame,
      // each clone moves 0.5.
      const float speed = std::fabs(delta) / static_cast<float>(interval) / 10.f;
      const engine::Vec3 step =
          direction * speed * scrollSpeedFactor * static_cast<float>(engine::Time::Delta());
      for (const auto& ref : listCharacterInforController) {
        if (CharacterInforController* clone = ref.Get()) {
          clone->MoveByVector(step);
          Rescale(*clone);
        }
      }
      firstTouchPos = pointer;
      firstTouchTime = now;
    }
  }
  if (engine::Input::PointerUp() && !isSnaping && !isClickedOnButton) {
    CharacterInforController* nearest = nullptr;
    float best = 0.f;
    for (const auto& ref : listCharacterInforController) {
      CharacterInforController* clone = ref.Get();
      if (clone == nullptr) continue;
      const float d = std::fabs(clone->transform().position().z);
      // The strict comparison lets the earlier clone win when two are equally far away.
      if (nearest == nullptr || d < best) {
        nearest = clone;
        best = d;
      }
    }
    if (nearest == nullptr) return;
    if (ServicesManager* services = ServicesManager::Instance()) {
      if (SoundManager* sound = services->SoundManager()) sound->PlaySound(sound->Tick());
    }
    // Set before the routine starts, since the routine is what clears it; the other order could
    // leave input locked if it finished at once.
    isSnaping = true;
    if (nearest != currentCharacterController.Get()) {
      currentCharacterController = nearest;
      currentCharacterIndex = nearest->SequenceNumber;
      ShowInView(nearest);
    }
    StartCoroutine(CRSnapAndRotate(-nearest->transform().position().z));
  }
}

engine::Routine CharacterManager::CRSnapAndRotate(float snapDistance) {
  const float distance = std::fabs(snapDistance);
  if (distance > 0.f && snapingCharacterTime > 0.f) {
    const float speed = distance / snapingCharacterTime;
    const float sign = snapDistance / distance;
    float moved = 0.f;
    while (std::fabs(moved) < distance) {
      // Each step is capped at what is left, so a long frame can't overshoot. For -6 over 0.3 s
      // the speed is 20: a 0.1 s frame moves -2, while a 0.5 s frame would move -10 and is held to
      // -6.
      const float left = distance - std::fabs(moved);
      const float step =
          std::clamp(sign * speed * static_cast<float>(engine::Time::Delta()), -left, left);
      for (const auto& ref : listCharacterInforController) {
        if (CharacterInforController* clone = ref.Get()) {
          clone->MoveByVector(engine::Vec3(0.f, 0.f, step));
          Rescale(*clone);
        }
      }
      moved += step;
      co_await engine::NextFrame();
    }
  } else if (distance > 0.f) {
    for (const auto& ref : listCharacterInforController)
      if (CharacterInforController* clone = ref.Get()) {
        clone->MoveByVector(engine::Vec3(0.f, 0.f, snapDistance));
        Rescale(*clone);
      }
  }
  // Reached on every path, also when the clone already stood at 0 and nothing moved.
  isSnaping = false;
}

}  // namespace Brisvane
