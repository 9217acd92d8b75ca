#pragma once
// Holds every playable character and which one is selected; its behaviour arrives with the
// character selection feature. So far it reads the character list from the "Characters"
// asset (assets/Characters.json) and tells the selected character's letter.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/data/enums.h"

namespace Brisvane {

class CharacterContainer : public engine::Component {
 public:
  // One character of the list: its settings-store key, its price in coins and the letter
  // it plays as. Its look arrives with the character selection feature.
  struct CharacterInfo {
    std::string characterName;
    int characterPrice = 0;
    Brisvane::LetterType letterType = Brisvane::LetterType::A;
  };

  // Every character in display order, read once from the asset; empty when the asset is
  // missing or broken (the error is logged once).
  const std::vector<CharacterInfo>& CharacterInfos() const;
  // The stored "ORVELLA_CURRENT_CHARACTER_INDEX", 0 when absent.
  int SelectedCharacterIndex() const;
  // The letter of the selected character. A stored index outside the list is limited to
  // it; with no characters at all the first letter, A.
  Brisvane::LetterType SelectedLetterType() const;

 private:
  mutable std::vector<CharacterInfo> characters_;
  mutable bool loaded_ = false;
};

}  // namespace Brisvane
