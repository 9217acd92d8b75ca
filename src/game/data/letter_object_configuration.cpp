/*
 * Loads a letter's asset names from JSON; the names are not looked up here, and the caller's
 * object changes only on success.
 */
#include "game/data/letter_object_configuration.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, LetterObjectConfiguration& out) {
  LetterObjectConfiguration read;
  JsonObjectReader reader(json, "LetterObjectConfiguration");
  reader.Read("letterType", read.letterType);
  reader.Read("letterMesh", read.letterMesh);
  reader.Read("letterMaterial", read.letterMaterial);
  reader.RejectUnknownKeys();
  out = std::move(read);
}

}  // namespace Brisvane
