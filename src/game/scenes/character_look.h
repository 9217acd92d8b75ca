#pragma once
// The look of a character figure: its mesh (the one its entry names, else its letter's)
// and a material of its own, in the Toon style of the letters. Each figure gets a fresh
// material in the colour the container reports now, so no figure inherits another's tint.
#include <memory>

#include "game/services/character_container.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace Brisvane {

// The character's mesh; null only when neither its own nor its letter's exists.
std::shared_ptr<engine::Mesh> CharacterMesh(const CharacterContainer::CharacterInfo& character);

// A new material for one figure of character `index`, coloured as the character is now
// (its own colour once unlocked, its locked colour before); null outside the list.
std::shared_ptr<engine::Material> MakeCharacterMaterial(const CharacterContainer& container,
                                                        int index);

// Sets `material`'s colour to what character `index` shows now; call after a buy.
void RefreshCharacterMaterial(const CharacterContainer& container, int index,
                              engine::Material& material);

}  // namespace Brisvane
