#pragma once
// How one setting is written as a text entry of the browser's storage: a JSON object
// with one member, {"i":42} for an int and {"s":"Ann"} for a string. Anything else (not
// JSON, another shape, an int out of range) does not decode: the store sets it aside.
#include <optional>
#include <string>

#include "platform/settings_values.h"

namespace platform::settings_entry {

std::string Encode(const SettingsValues::Value& value);
std::optional<SettingsValues::Value> Decode(const std::string& text);

}  // namespace platform::settings_entry
