#pragma once
// HTTP GET through the page's fetch API. Get() starts the request and returns at once; the
// browser runs it between frames, and Poll(), called once a frame, runs the callbacks of
// those that ended. Each request is limited in time (3 s by default) and in body size
// (1 MiB, counted as the body streams in); past either it is aborted and answers as
// failed. No redirects are followed and no cookies are sent. Cancel() aborts the request
// in the browser and drops its callback.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace platform {

class WebHttpClient final : public IHttpClient {
 public:
  static constexpr int kDefaultTimeoutMs = 3000;
  static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

  explicit WebHttpClient(int timeoutMs = kDefaultTimeoutMs,
                         std::size_t maxBodyBytes = kMaxBodyBytes);
  ~WebHttpClient() override;
  WebHttpClient(const WebHttpClient&) = delete;
  WebHttpClient& operator=(const WebHttpClient&) = delete;

  RequestId Get(const std::string& url, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  int InFlight() const override { return int(callbacks_.size()); }

  // The page's answer to request `id`; called from the browser's event loop only.
  static void Answer(RequestId id, bool ok, std::string body);

 private:
  struct Finished {
    RequestId id;
    bool ok;
    std::string body;
  };
  std::map<RequestId, Callback> callbacks_;
  std::vector<Finished> finished_;
  int timeoutMs_;
  std::size_t maxBodyBytes_;
};

}  // namespace platform
