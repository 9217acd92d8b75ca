/*
 * Chooses the store from the prefix of its option and reads Redis addresses. OpenStore checks how
 * the options combine before it builds a store, and passes Redis options through
 * ParseRedisAddress. Bad options end in a StoreError that names the option.
 */
#include "leaderboard_server/store.h"

#include <charconv>

#include "leaderboard_server/redis_store.h"
#include "leaderboard_server/sqlite_store.h"

namespace lbserver {

namespace {

// "redis://HOST:PORT" (the port may be left out; an IPv6 host in brackets), given to
// `option`.
RedisAddress ParseRedisAddress(const std::string& option, const std::string& text) {
  // Searching back from position 0 can match only at the start, so this is a prefix test.
  if (text.rfind("redis://", 0) != 0) {
    throw StoreError(option + " expects redis://HOST:PORT, not '" + text + "'");
  }
  const std::string address = text.substr(8);
  const std::size_t colon = address.rfind(':');
  const std::size_t bracket = address.rfind(']');
  RedisAddress parsed{address, 6379};
  // A colon inside brackets belongs to the host: "[::1]" keeps port 6379, while "[::1]:7000"
  // splits into "[::1]" and 7000.
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    parsed.host = address.substr(0, colon);
    const std::string portText = address.substr(colon + 1);
    const auto [end, ec] =
        std::from_chars(portText.data(), portText.data() + portText.size(), parsed.port);
    // The whole text must be digits: "db:" and "db:6379/0" are both refused.
    if (ec != std::errc() || end != portText.data() + portText.size() || parsed.port < 1 ||
        parsed.port > 65535) {
      throw StoreError(option + " redis://HOST:PORT: '" + portText + "' is not a port number");
    }
  }
  if (parsed.host.size() > 2 && parsed.host.front() == '[' && parsed.host.back() == ']') {
    parsed.host = parsed.host.substr(1, parsed.host.size() - 2);
  }
  if (parsed.host.empty()) throw StoreError(option + " redis://HOST:PORT needs a host");
  return parsed;
}

}  // namespace

std::unique_ptr<Store> OpenStore(const std::string& storeOption, const std::string& replicaOption) {
  const bool onRedis = storeOption.rfind("redis://", 0) == 0;
  // Checked before anything is opened, so a misplaced replica option does not leave a new SQLite
  // file behind.
  if (!replicaOption.empty() && !onRedis) {
    throw StoreError("--replica goes with --store redis://HOST:PORT only");
  }
  if (storeOption.rfind("sqlite:", 0) == 0) {
    const std::string path = storeOption.substr(7);
    if (path.empty()) throw StoreError("--store sqlite:PATH needs a file path");
    return std::make_unique<SqliteStore>(path);
  }
  if (onRedis) {
    std::optional<RedisAddress> replica;
    if (!replicaOption.empty()) replica = ParseRedisAddress("--replica", replicaOption);
    return std::make_unique<RedisStore>(ParseRedisAddress("--store", storeOption), replica);
  }
  throw StoreError("--store expects sqlite:PATH or redis://HOST:PORT, not '" + storeOption + "'");
}

}  // namespace lbserver
