#pragma once
// HTTP GET on libcurl's multi interface. Get() only queues the transfer; Poll(), called
// once a frame, moves every transfer on without waiting and runs the callbacks of those
// that ended. Each request is limited in time (3 s by default) and in body size (1 MiB);
// a transfer past either limit is aborted and answers as a failed request.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/http_client.h"

namespace platform {

class CurlHttpClient final : public IHttpClient {
 public:
  static constexpr long kDefaultTimeoutMs = 3000;
  static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

  explicit CurlHttpClient(long timeoutMs = kDefaultTimeoutMs);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId Get(const std::string& url, Callback done) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  int InFlight() const override { return int(transfers_.size()); }

  // One transfer's state; defined in the source file.
  struct Transfer;

 private:
  void* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  long timeoutMs_;
};

}  // namespace platform
