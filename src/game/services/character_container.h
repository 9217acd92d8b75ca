#pragma once
// Holds every playable character for the whole app and which one is selected. The list is
// read once from the "Characters" asset (assets/Characters.json); each character is plain
// data: its settings-store key, price, letter, look (a mesh, by default its letter's, and
// a colour of its own) and the colour it shows while locked.
//
// Whether a character is unlocked is read from the settings store at every call, and so is
// the colour it shows: callers (the home scene's display letter, the character scene's
// figures) ask the container rather than copy a tint from another figure, so a character
// bought this run shows its true colour at once everywhere.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "game/data/color.h"
#include "game/data/enums.h"

namespace Brisvane {

class CharacterContainer : public engine::Component {
 public:
  struct CharacterInfo {
    std::string characterName;  // the settings-store key of its unlock flag
    int characterPrice = 0;     // coins; 0 is free
    Brisvane::LetterType letterType = Brisvane::LetterType::A;
    std::string mesh;                                   // empty: the letter's own mesh
    Brisvane::Color originalColor{1.f, 1.f, 1.f, 1.f};  // its colour once unlocked
    Brisvane::Color lockedColor{0.f, 0.f, 0.f, 1.f};    // its colour while locked
  };

  // Every character in display order, read once from the asset; empty when the asset is
  // missing or broken (the error is logged once). Callers must handle an empty list.
  const std::vector<CharacterInfo>& CharacterInfos() const;
  int CharacterCount() const { return static_cast<int>(CharacterInfos().size()); }
  // The character at `index`, or null outside the list.
  const CharacterInfo* Character(int index) const;

  // The stored "ORVELLA_CURRENT_CHARACTER_INDEX", 0 when absent.
  int SelectedCharacterIndex() const;
  // Stores `index` as the selection and saves the store at once.
  void SetSelectedCharacterIndex(int index);
  // The letter of the selected character. A stored index outside the list is limited to
  // it; with no characters at all the first letter, A.
  Brisvane::LetterType SelectedLetterType() const;

  // A free character, or one whose flag (the integer under its name) is 1. False outside
  // the list.
  bool IsUnlocked(int index) const;
  // Stores 1 under the character's name and saves the store; nothing outside the list.
  // The price is the caller's business (it checks and takes the coins).
  void StoreUnlocked(int index);
  // The colour the character shows now: its own once unlocked, the locked one before.
  Brisvane::Color CurrentColor(int index) const;

  // Stores the unlock flag of every free character that has none yet, and saves.
  void Start() override;

 private:
  mutable std::vector<CharacterInfo> characters_;
  mutable bool loaded_ = false;
};

// Reads the "Characters" asset: a list of characters, each with `characterName` (unique,
// not empty, not one of the game's own "ORVELLA_" keys), `characterPrice` (not negative),
// `letterType`, optional `mesh`, `originalColor` and `lockedColor`. The first character
// must be free. Throws ConfigError naming the entry and key.
std::vector<CharacterContainer::CharacterInfo> ReadCharacterInfos(const nlohmann::json& json);

}  // namespace Brisvane
