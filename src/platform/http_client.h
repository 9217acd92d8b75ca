#pragma once
// HTTP GET with a completion callback, and the URL escaping the leaderboard requests use.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class IHttpClient {
 public:
  // `ok` is true for a completed request with a 2xx status; `body` is the response body
  // then, and empty otherwise (no connection, error status, malformed answer).
  using Callback = std::function<void(bool ok, std::string body)>;
  // Names a request sent; never 0.
  using RequestId = std::uint64_t;

  virtual ~IHttpClient() = default;

  // Sends a GET request (no body, no headers of the game's own) and returns at once.
  // `done` is called exactly once, from Poll(), never from inside Get(). Several requests
  // may be in flight; each answers its own callback.
  virtual RequestId Get(const std::string& url, Callback done) = 0;

  // Aborts a request still in flight; its callback is then never called. A request that
  // has answered already, or an unknown id, is ignored.
  virtual void Cancel(RequestId id) = 0;

  // Runs the callbacks of the requests finished since the last call. The host calls it
  // once a frame on the main thread, so the game sees every answer there.
  virtual void Poll() = 0;

  // Requests sent whose callback has not run yet.
  virtual int InFlight() const = 0;
};

// Form-style escaping of a text for a URL path or query: each UTF-8 byte as it is,
// except a space, written "+", and every byte that is not printable ASCII or is one of
// @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `, written as "%" and two uppercase
// hexadecimal digits.
std::string EscapeUrl(const std::string& text);

}  // namespace platform
