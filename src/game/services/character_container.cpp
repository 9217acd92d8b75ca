/*
 * Loads the character list from its JSON asset on first use and keeps the player's choice and
 * unlocks in the settings store. The list is checked as a whole; one bad entry leaves it empty,
 * and the lookups then fall back to defaults. Each character's name doubles as the settings key of
 * its unlock flag, which is why names are checked so strictly. Start writes the flags of the free
 * characters.
 */
#include "game/services/character_container.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>

#include "game/data/json_object_reader.h"
#include "game/data/settings_keys.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr const char* kCharactersAsset = "Characters";
constexpr const char* kGameKeyPrefix = "ORVELLA_";

CharacterContainer::CharacterInfo ReadCharacter(const nlohmann::json& json) {
  CharacterContainer::CharacterInfo read;
  JsonObjectReader reader(json, "CharacterInfo");
  reader.Read("characterName", read.characterName);
  reader.Read("characterPrice", read.characterPrice);
  reader.Read("letterType", read.letterType);
  reader.Read("mesh", read.mesh);
  reader.Read("originalColor", read.originalColor);
  reader.Read("lockedColor", read.lockedColor);
  reader.RejectUnknownKeys();
  if (read.characterName.empty()) throw ConfigError("characterName", "must not be empty");
  if (read.characterName.starts_with(kGameKeyPrefix)) {
    // The name is a settings key of its own: it must not overwrite one of the game's.
    throw ConfigError("characterName", "must not begin with " + std::string(kGameKeyPrefix) +
                                           ", got " + json_values::Show(json["characterName"]));
  }
  if (read.characterPrice < 0) {
    throw ConfigError("characterPrice",
                      "must not be negative, got " + std::to_string(read.characterPrice));
  }
  return read;
}

}  // namespace

// Returns the full list or throws; a partly read list does not get out.
std::vector<CharacterContainer::CharacterInfo> ReadCharacterInfos(const nlohmann::json& json) {
  if (!json.is_array()) {
    throw ConfigError({}, "expected a list of characters, got " + json_values::Show(json));
  }
  std::vector<CharacterContainer::CharacterInfo> list;
  list.reserve(json.size());
  std::set<std::string> names;
  for (std::size_t i = 0; i < json.size(); ++i) {
    try {
      list.push_back(ReadCharacter(json[i]));
      // insert reports false for a name already in the set. Two characters with one name would
      // share one unlock flag, so buying one would unlock both.
      if (!names.insert(list.back().characterName).second) {
        throw ConfigError("characterName",
                          "is used twice: " + json_values::Show(json[i]["characterName"]));
      }
      // Index 0 is the selection when nothing is stored, so that character has to be usable
      // without a purchase.
      if (i == 0 && list.back().characterPrice != 0) {
        throw ConfigError("characterPrice", "the first character must be free (0), got " +
                                                std::to_string(list.back().characterPrice));
      }
    } catch (const ConfigError& e) {
      // Adds the position, counted from 0: an error in the third character is reported under [2].
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
  return list;
}

const std::vector<CharacterContainer::CharacterInfo>& CharacterContainer::CharacterInfos() const {
  if (!loaded_) {
    // Set before the attempt, so a failed load is logged once and not tried again on later calls.
    loaded_ = true;
    try {
      characters_ = ReadCharacterInfos(platform::Assets().LoadJson(kCharactersAsset));
    } catch (const std::exception& e) {
      characters_.clear();
      platform::LogError(std::string("characters: ") + e.what() +
                         "; no character list, levels start with the letter A");
    }
  }
  return characters_;
}

// Null for an index outside the list, which covers each index when the load failed; callers must
// test for it.
const CharacterContainer::CharacterInfo* CharacterContainer::Character(int index) const {
  const auto& list = CharacterInfos();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// Returns the stored number as it is, with no check against the list, so it may lie outside it.
int CharacterContainer::SelectedCharacterIndex() const {
  return platform::Settings().GetInt(SettingsKeys::PPK_SELECTED_CHARACTER, 0);
}

void CharacterContainer::SetSelectedCharacterIndex(int index) {
  platform::ISettingsStore& store = platform::Settings();
  store.SetInt(SettingsKeys::PPK_SELECTED_CHARACTER, index);
  store.Save();
}

LetterType CharacterContainer::SelectedLetterType() const {
  const auto& list = CharacterInfos();
  if (list.empty()) return LetterType::A;
  const int last = static_cast<int>(list.size()) - 1;
  // A stored index can outlive a longer list: with 5 characters, 9 becomes 4 and -1 becomes 0. The
  // empty list has returned above, so last is at least 0.
  const int index = std::clamp(SelectedCharacterIndex(), 0, last);
  return list[static_cast<std::size_t>(index)].letterType;
}

// A price of 0 is enough by itself, so free characters count as unlocked even before Start has
// written their flags.
bool CharacterContainer::IsUnlocked(int index) const {
  const CharacterInfo* c = Character(index);
  if (c == nullptr) return false;
  return c->characterPrice == 0 || platform::Settings().GetInt(c->characterName, 0) == 1;
}

// Only records the unlock and saves it; no price is checked or taken here.
void CharacterContainer::StoreUnlocked(int index) {
  const CharacterInfo* c = Character(index);
  if (c == nullptr) return;
  platform::ISettingsStore& store = platform::Settings();
  store.SetInt(c->characterName, 1);
  store.Save();
}

// White for an index outside the list, so the caller always gets a usable colour.
Color CharacterContainer::CurrentColor(int index) const {
  const CharacterInfo* c = Character(index);
  if (c == nullptr) return {1.f, 1.f, 1.f, 1.f};
  return IsUnlocked(index) ? c->originalColor : c->lockedColor;
}

void CharacterContainer::Start() {
  platform::ISettingsStore& store = platform::Settings();
  bool wrote = false;
  for (const CharacterInfo& c : CharacterInfos()) {
    // Skips characters that cost something and flags already set, so the store is saved only when
    // a flag was added.
    if (c.characterPrice != 0 || store.GetInt(c.characterName, 0) == 1) continue;
    store.SetInt(c.characterName, 1);
    wrote = true;
  }
  if (wrote) store.Save();
}

}  // namespace Brisvane
