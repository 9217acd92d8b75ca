#pragma once
// Answers one request: checks the code, then publishes or downloads through the store.
// Knows nothing of sockets, so tests and the fuzz run call it directly.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "leaderboard_server/codes.h"
#include "leaderboard_server/store.h"

namespace lbserver {

struct Response {
  int status = 200;
  std::string body;
  // For the access log: the request kind and the reason of a refusal. Never the target,
  // which holds the private code.
  std::string note;
};

class Service {
 public:
  // `cacheFor` above zero: a downloaded board is served again for that long before the
  // store is asked anew, so a download may miss publishes of the last `cacheFor` (on
  // every instance alike). Zero: every download reads the store.
  Service(Store& store, BoardCodes codes,
          std::chrono::milliseconds cacheFor = std::chrono::milliseconds(0))
      : store_(store), codes_(std::move(codes)), cacheFor_(cacheFor) {}
  Response Handle(std::string_view method, std::string_view target) const;

 private:
  std::string Download() const;

  Store& store_;
  BoardCodes codes_;
  std::chrono::milliseconds cacheFor_;
  mutable std::mutex cacheMutex_;
  mutable std::shared_ptr<const std::string> cached_;
  mutable std::chrono::steady_clock::time_point cachedAt_{};
};

// Brings the board's codes up: the stored ones when there are, else the given ones, else
// new ones. A given code that differs from the stored one is an error (thrown as
// StoreError). `announce` receives the lines to print: the new codes, once.
BoardCodes SetUpCodes(Store& store, const std::string& privateOption,
                      const std::string& publicOption, std::string& announce);

}  // namespace lbserver
