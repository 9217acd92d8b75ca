#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  Callback done;
  std::string body;
  bool tooLarge = false;
  // A request that could not even be set up answers on the next Poll().
  bool failedAtStart = false;
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > CurlHttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

}  // namespace

CurlHttpClient::CurlHttpClient(long timeoutMs) : timeoutMs_(timeoutMs) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl: cannot create a transfer set");
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& [id, transfer] : transfers_) {
    if (transfer->easy) {
      curl_multi_remove_handle(Multi(multi_), transfer->easy);
      curl_easy_cleanup(transfer->easy);
    }
  }
  curl_multi_cleanup(Multi(multi_));
}

IHttpClient::RequestId CurlHttpClient::Get(const std::string& url, Callback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = nextId_++;
  transfer->done = std::move(done);
  CURL* easy = curl_easy_init();
  bool ok = easy != nullptr;
  if (ok) {
    ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    // Plain and secure HTTP only, no redirects, no signals, no waiting past the limit.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    ok = ok && curl_multi_add_handle(Multi(multi_), easy) == CURLM_OK;
  }
  if (!ok) {
    if (easy) curl_easy_cleanup(easy);
    transfer->failedAtStart = true;
  } else {
    transfer->easy = easy;
  }
  const RequestId id = transfer->id;
  transfers_.emplace(id, std::move(transfer));
  return id;
}

void CurlHttpClient::Cancel(RequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (it->second->easy) {
    curl_multi_remove_handle(Multi(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
  }
  transfers_.erase(it);
}

void CurlHttpClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);

  // Collect first, answer after: a callback may send or cancel requests.
  std::vector<std::unique_ptr<Transfer>> finished;
  std::vector<bool> results;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->second->failedAtStart) {
      finished.push_back(std::move(it->second));
      results.push_back(false);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_cleanup(easy);
    if (transfer == nullptr) continue;
    transfer->easy = nullptr;
    const auto it = transfers_.find(transfer->id);
    if (it == transfers_.end()) continue;
    results.push_back(code == CURLE_OK && !transfer->tooLarge && status >= 200 && status < 300);
    finished.push_back(std::move(it->second));
    transfers_.erase(it);
  }
  for (std::size_t i = 0; i < finished.size(); ++i) {
    Transfer& transfer = *finished[i];
    if (!transfer.done) continue;
    if (results[i]) {
      transfer.done(true, std::move(transfer.body));
    } else {
      transfer.done(false, std::string());
    }
  }
}

}  // namespace platform
