/*
 * Reads the leaderboard settings from JSON and checks them in a separate step. Reading rejects
 * unknown keys and wrong types by throwing, but lets missing keys through; the check then reports
 * the first unusable value as a message.
 */
#include "platform/leaderboard_endpoint.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

namespace {

bool IsCode(const std::string& code) {
  if (code.empty() || code.size() > 64) return false;
  for (const char c : code) {
    // Explicit ASCII ranges keep the result independent of the locale and reject every byte of a
    // non-ASCII letter.
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

LeaderboardEndpoint ReadLeaderboardEndpoint(const nlohmann::json& json) {
  if (!json.is_object()) throw std::runtime_error("expected an object");
  LeaderboardEndpoint endpoint;
  for (const auto& item : json.items()) {
    // Maps the key to the member it fills; null marks an unknown key, so a misspelt setting is
    // reported instead of ignored.
    std::string* field = item.key() == "baseUrl"       ? &endpoint.baseUrl
                         : item.key() == "privateCode" ? &endpoint.privateCode
                         : item.key() == "publicCode"  ? &endpoint.publicCode
                                                       : nullptr;
    if (field == nullptr) throw std::runtime_error(item.key() + ": not a leaderboard setting");
    if (!item.value().is_string()) throw std::runtime_error(item.key() + ": expected a text");
    *field = item.value().get<std::string>();
  }
  return endpoint;
}

std::string CheckLeaderboardEndpoint(const LeaderboardEndpoint& endpoint) {
  const std::string& base = endpoint.baseUrl;
  const bool scheme = base.rfind("http://", 0) == 0 || base.rfind("https://", 0) == 0;
  // An empty address has no scheme, so the test stops before back(), which must not be called on
  // an empty string.
  if (!scheme || base.back() != '/') {
    return "the leaderboard address must start with http:// or https:// and end with \"/\"";
  }
  if (!IsCode(endpoint.privateCode))
    return "the leaderboard write code must be 1 to 64 letters and digits";
  if (!IsCode(endpoint.publicCode))
    return "the leaderboard read code must be 1 to 64 letters and digits";
  return {};
}

}  // namespace platform
