#pragma once
// The HTTP client of a build that has no way out to the network (the headless game under
// node): every request is sent nowhere and answers as a failed request at the next
// Poll(), as a request to a server that is not there does; the first one says so in the
// log. Cancel() and InFlight() keep the interface's promises.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/http_client.h"

namespace platform {

class NoNetworkHttpClient final : public IHttpClient {
 public:
  RequestId Get(const std::string& url, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  int InFlight() const override { return int(pending_.size()); }

 private:
  std::vector<std::pair<RequestId, Callback>> pending_;
  std::vector<std::pair<RequestId, Callback>> answering_;
  RequestId next_ = 1;
  bool told_ = false;
};

}  // namespace platform
