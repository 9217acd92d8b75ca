/*
 * Loads a letter and its weight through a temporary, so a ConfigError leaves the caller's object
 * as it was.
 */
#include "game/data/letter_configuration.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, LetterConfiguration& out) {
  LetterConfiguration read;
  JsonObjectReader reader(json, "LetterConfiguration");
  reader.Read("letterType", read.letterType);
  reader.Read("frequency", read.frequency);
  reader.RejectUnknownKeys();
  out = read;
}

}  // namespace Brisvane
