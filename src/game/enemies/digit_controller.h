#pragma once
// One 3-D digit piece of a numbered target's number. Pooled; the target attaches its
// digits and gives them its own material.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "game/data/enums.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class DigitController : public engine::Component {
 public:
  Brisvane::DigitType digitType = Brisvane::DigitType::DIGIT_0;  // per template
  engine::Ref<engine::MeshRenderer> meshRenderer;

  Brisvane::DigitType DigitType() const { return digitType; }
  // Sets the renderer's shared material.
  void SetMaterial(std::shared_ptr<engine::Material> material);
};

}  // namespace Brisvane
