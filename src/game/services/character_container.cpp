#include "game/services/character_container.h"

#include <algorithm>
#include <exception>

#include "game/data/json_object_reader.h"
#include "game/data/settings_keys.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

constexpr const char* kCharactersAsset = "Characters";

void ReadCharacter(const nlohmann::json& json, CharacterContainer::CharacterInfo& out) {
  CharacterContainer::CharacterInfo read;
  JsonObjectReader reader(json, "CharacterInfo");
  reader.Read("characterName", read.characterName);
  reader.Read("characterPrice", read.characterPrice);
  reader.Read("letterType", read.letterType);
  reader.RejectUnknownKeys();
  if (read.characterName.empty()) throw ConfigError("characterName", "must not be empty");
  if (read.characterPrice < 0) {
    throw ConfigError("characterPrice",
                      "must not be negative, got " + std::to_string(read.characterPrice));
  }
  out = read;
}

// The whole list, or an error naming the entry and key; nothing partial.
std::vector<CharacterContainer::CharacterInfo> ReadCharacters(const nlohmann::json& json) {
  if (!json.is_array()) {
    throw ConfigError({}, "expected a list of characters, got " + json_values::Show(json));
  }
  std::vector<CharacterContainer::CharacterInfo> list(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    try {
      ReadCharacter(json[i], list[i]);
    } catch (const ConfigError& e) {
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
  return list;
}

}  // namespace

const std::vector<CharacterContainer::CharacterInfo>& CharacterContainer::CharacterInfos() const {
  if (!loaded_) {
    loaded_ = true;
    try {
      characters_ = ReadCharacters(platform::Assets().LoadJson(kCharactersAsset));
    } catch (const std::exception& e) {
      characters_.clear();
      platform::LogError(std::string("characters: ") + e.what() +
                         "; no character list, levels start with the letter A");
    }
  }
  return characters_;
}

int CharacterContainer::SelectedCharacterIndex() const {
  return platform::Settings().GetInt(SettingsKeys::PPK_SELECTED_CHARACTER, 0);
}

LetterType CharacterContainer::SelectedLetterType() const {
  const auto& list = CharacterInfos();
  if (list.empty()) return LetterType::A;
  const int last = static_cast<int>(list.size()) - 1;
  const int index = std::clamp(SelectedCharacterIndex(), 0, last);
  return list[static_cast<std::size_t>(index)].letterType;
}

}  // namespace Brisvane
