#pragma once
// The letter fader effect: a copy of a letter's mesh that rises 3 units, doubles in size
// and spins once over one second where a target gave an extra letter.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/data/enums.h"

namespace engine {
class MeshFilter;
}  // namespace engine

namespace Brisvane {

class LetterFader : public engine::Component {
 public:
  engine::Ref<engine::MeshFilter> meshFilter;  // shows the letter's mesh

  // Shows the mesh of letterType and starts CRScaleUp.
  void ScaleUp(LetterType letterType);
  // Rises, grows and spins for 1 s, then restores its pose and switches itself off.
  engine::Routine CRScaleUp();
};

}  // namespace Brisvane
