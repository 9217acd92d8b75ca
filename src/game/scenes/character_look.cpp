/*
 * Chooses a character's mesh and builds its toon material from the container's data, with the
 * colour set in one function that serves both a new material and a later colour change.
 */
#include "game/scenes/character_look.h"

#include <string>

#include "engine/render/material.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"

namespace Brisvane {

std::shared_ptr<engine::Mesh> CharacterMesh(const CharacterContainer::CharacterInfo& character) {
  if (!character.mesh.empty()) {
    // A name that yields no mesh falls through to the letter's mesh, just as an empty name does.
    if (auto mesh = GameMeshes::Get(character.mesh)) return mesh;
  }
  return GameMeshes::Get(GameMeshes::LetterName(character.letterType));
}

std::shared_ptr<engine::Material> MakeCharacterMaterial(const CharacterContainer& container,
                                                        int index) {
  // An index without a character gives no material, so callers must expect null.
  const CharacterContainer::CharacterInfo* character = container.Character(index);
  if (character == nullptr) return nullptr;
  auto material = std::make_shared<engine::Material>(GameMaterials::kToonShader,
                                                     "Character_" + character->characterName);
  material->SetFloat(GameMaterials::kRimStrength, 0.35f);
  material->SetFloat(GameMaterials::kOutlineWidth, 0.f);
  RefreshCharacterMaterial(container, index, *material);
  return material;
}

void RefreshCharacterMaterial(const CharacterContainer& container, int index,
                              engine::Material& material) {
  // For an index without a character the material keeps its present colour.
  if (container.Character(index) == nullptr) return;
  material.SetColor(ToEngineColor(container.CurrentColor(index)));
}

}  // namespace Brisvane
