#include "platform/web/no_network_http_client.h"

#include <algorithm>
#include <cstddef>

#include "platform/log.h"

namespace platform {

IHttpClient::RequestId NoNetworkHttpClient::Get(const std::string&, Callback done) {
  // Not the address: a leaderboard request carries its code in it.
  if (!told_) {
    LogWarning("this build has no network: web requests (the leaderboard) fail");
    told_ = true;
  }
  const RequestId id = next_++;
  pending_.emplace_back(id, std::move(done));
  return id;
}

void NoNetworkHttpClient::Cancel(RequestId id) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [id](const auto& entry) { return entry.first == id; }),
                 pending_.end());
  // One answered in the Poll under way (from another request's callback) is skipped.
  for (auto& entry : answering_) {
    if (entry.first == id) entry.second = nullptr;
  }
}

void NoNetworkHttpClient::Poll() {
  // A callback may send a new request: that one answers at the next Poll.
  answering_.swap(pending_);
  for (std::size_t i = 0; i < answering_.size(); ++i) {
    Callback done = std::move(answering_[i].second);
    answering_[i].second = nullptr;
    if (done) done(false, {});
  }
  answering_.clear();
}

}  // namespace platform
