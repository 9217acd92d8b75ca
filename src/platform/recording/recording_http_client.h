#pragma once
// An HTTP client that sends nothing: each request gets a scripted answer on the next
// Poll(). Used by unit tests and by the headless host when no server is given.
#include "platform/http_client.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

class RecordingHttpClient : public IHttpClient {
 public:
  RequestId Get(const std::string& url, Callback done) override;
  void Cancel(RequestId id) override;
  // Answers the requests sent before this call, in the order they were sent. A callback
  // that sends a new request sees it answered on the next Poll().
  void Poll() override;
  int InFlight() const override { return int(pending_.size()); }

  // The next request gets this answer, whatever its URL.
  void QueueAnswer(bool ok, std::string body);
  // The next request whose URL contains `urlPart` gets this answer. Queued answers are
  // matched in the order they were queued; each answers one request.
  void QueueAnswerFor(std::string urlPart, bool ok, std::string body);
  // The answer of a request that matches no queued one; at first a failed request (no
  // network), so a test that forgets to script a request sees it fail, not hang.
  void SetDefaultAnswer(bool ok, std::string body);
  // While held, requests stay in flight and Poll() answers none (a slow network).
  void SetHold(bool hold) { hold_ = hold; }

  // Every URL requested, in order.
  const std::vector<std::string>& Requests() const { return requests_; }
  // Requests cancelled, in order.
  const std::vector<std::string>& Cancelled() const { return cancelled_; }
  // Queued answers not used yet.
  int UnusedAnswers() const { return int(answers_.size()); }

 private:
  struct Answer {
    std::string urlPart;  // empty: any request
    bool ok = false;
    std::string body;
  };
  struct Pending {
    RequestId id = 0;
    std::string url;
    Callback done;
  };

  Answer TakeAnswerFor(const std::string& url);

  std::deque<Answer> answers_;
  Answer default_{};
  std::vector<Pending> pending_;
  std::vector<std::string> requests_;
  std::vector<std::string> cancelled_;
  RequestId nextId_ = 1;
  bool hold_ = false;
};

}  // namespace platform
