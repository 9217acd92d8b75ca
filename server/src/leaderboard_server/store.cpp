#include "leaderboard_server/store.h"

#include <charconv>

#include "leaderboard_server/redis_store.h"
#include "leaderboard_server/sqlite_store.h"

namespace lbserver {

std::unique_ptr<Store> OpenStore(const std::string& storeOption) {
  if (storeOption.rfind("sqlite:", 0) == 0) {
    const std::string path = storeOption.substr(7);
    if (path.empty()) throw StoreError("--store sqlite:PATH needs a file path");
    return std::make_unique<SqliteStore>(path);
  }
  if (storeOption.rfind("redis://", 0) == 0) {
    const std::string address = storeOption.substr(8);
    const std::size_t colon = address.rfind(':');
    int port = 6379;
    std::string host = address;
    if (colon != std::string::npos) {
      host = address.substr(0, colon);
      const std::string portText = address.substr(colon + 1);
      const auto [end, ec] =
          std::from_chars(portText.data(), portText.data() + portText.size(), port);
      if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 ||
          port > 65535) {
        throw StoreError("--store redis://HOST:PORT: '" + portText + "' is not a port number");
      }
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
      host = host.substr(1, host.size() - 2);
    }
    if (host.empty()) throw StoreError("--store redis://HOST:PORT needs a host");
    return std::make_unique<RedisStore>(host, port);
  }
  throw StoreError("--store expects sqlite:PATH or redis://HOST:PORT, not '" + storeOption + "'");
}

}  // namespace lbserver
