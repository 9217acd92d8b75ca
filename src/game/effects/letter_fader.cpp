#include "game/effects/letter_fader.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/portable_math.h"
#include "engine/render/mesh_filter.h"
#include "engine/time.h"
#include "game/effects/effect_manager.h"

namespace Brisvane {

namespace {

constexpr float kFaderTime = 1.f;       // seconds of the whole effect
constexpr float kFaderRise = 3.f;       // units up over the effect
constexpr float kEndScaleFactor = 2.f;  // ends twice its starting size
constexpr float kTurnDegrees = 360.f;   // one full spin

}  // namespace

void LetterFader::ScaleUp(Brisvane::LetterType letterType) {
  if (engine::MeshFilter* filter = meshFilter.Get()) {
    // An unknown look keeps the mesh shown before; the effect still runs.
    if (const EffectManager* effects = EffectManager::Instance()) {
      if (std::shared_ptr<engine::Mesh> mesh = effects->LetterMesh(letterType))
        filter->mesh = std::move(mesh);
    }
  }
  StartCoroutine(CRScaleUp());
}

engine::Routine LetterFader::CRScaleUp() {
  engine::Transform& trans = transform();
  const engine::Vec3 startPos = trans.localPosition();
  const engine::Vec3 startScale = trans.localScale();
  const engine::Vec3 endScale = startScale * kEndScaleFactor;
  const engine::Quat startRot = trans.localRotation();
  float t = 0.f;
  while (t < kFaderTime) {
    t += engine::Time::Delta();
    const float f = std::clamp(t / kFaderTime, 0.f, 1.f);
    trans.SetLocalPosition(startPos + f * kFaderRise * engine::vec3::Up());
    trans.SetLocalScale(startScale + f * (endScale - startScale));
    // Turning after R0 turns about the fader's own up axis.
    trans.SetLocalRotation(startRot * engine::AngleAxis(glm::radians(t / kFaderTime * kTurnDegrees),
                                                        engine::vec3::Up()));
    co_await engine::NextFrame();
  }
  trans.SetLocalPosition(startPos);
  trans.SetLocalScale(startScale);
  trans.SetLocalRotation(startRot);
  gameObject().SetActive(false);
}

}  // namespace Brisvane
