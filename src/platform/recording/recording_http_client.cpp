/*
 * Get() puts a request in pending_, and Poll() later pairs each one with a scripted answer from
 * TakeAnswerFor() and runs its callback. Answers are chosen at Poll() time, so they may be queued
 * after the request was sent.
 */
#include "platform/recording/recording_http_client.h"

#include <utility>

namespace platform {

RecordingHttpClient::RequestId RecordingHttpClient::Get(const std::string& url, Callback done) {
  const RequestId id = nextId_++;
  requests_.push_back(url);
  pending_.push_back({id, url, std::move(done)});
  return id;
}

void RecordingHttpClient::Cancel(RequestId id) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->id == id) {
      // A request removed here never runs its callback and uses up no answer. An id that is not
      // pending is ignored and not recorded.
      cancelled_.push_back(it->url);
      pending_.erase(it);
      return;
    }
  }
}

void RecordingHttpClient::Poll() {
  if (hold_) return;
  std::vector<Pending> due;
  // Emptied before any callback runs, so a callback can call Get() without disturbing this loop.
  due.swap(pending_);
  for (Pending& request : due) {
    Answer answer = TakeAnswerFor(request.url);
    // A failed answer passes an empty body, even if one was scripted.
    if (request.done) request.done(answer.ok, answer.ok ? std::move(answer.body) : std::string());
  }
}

void RecordingHttpClient::QueueAnswer(bool ok, std::string body) {
  answers_.push_back({std::string(), ok, std::move(body)});
}

void RecordingHttpClient::QueueAnswerFor(std::string urlPart, bool ok, std::string body) {
  answers_.push_back({std::move(urlPart), ok, std::move(body)});
}

void RecordingHttpClient::SetDefaultAnswer(bool ok, std::string body) {
  default_ = {std::string(), ok, std::move(body)};
}

RecordingHttpClient::Answer RecordingHttpClient::TakeAnswerFor(const std::string& url) {
  for (auto it = answers_.begin(); it != answers_.end(); ++it) {
    // With answers queued for "/a" and then for any URL, a request for "/b" skips the first and
    // takes the second.
    if (it->urlPart.empty() || url.find(it->urlPart) != std::string::npos) {
      Answer answer = std::move(*it);
      answers_.erase(it);
      return answer;
    }
  }
  return default_;
}

}  // namespace platform
