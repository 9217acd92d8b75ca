/*
 * Runs HTTP GETs through a libcurl that is opened at run time. Get() files a Transfer under its id
 * and gives its easy handle to one shared multi handle; Poll() drives that multi handle, takes
 * ended transfers out of the map and then runs their callbacks. Cancel() and the destructor drop
 * transfers without answering them. The map owns the Transfer objects while libcurl holds raw
 * pointers to them, so a handle has to leave the multi handle before its Transfer is freed.
 */
#include "platform/curl/curl_http_client.h"

// Calls go through the pointers of the opened library: no type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace platform {

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  // Null when the setup failed, and again once Poll() has cleaned the handle up, so Cancel() and
  // the destructor test it before freeing.
  CURL* easy = nullptr;
  Callback done;
  std::string body;
  // Set by WriteBody() when a piece would pass the size limit; Poll() then answers with a failure.
  bool tooLarge = false;
  // A request that could not even be set up answers on the next Poll().
  bool failedAtStart = false;
};

namespace {

// libcurl, opened the first time a request is made: a run that sends none (a headless run
// without the leaderboard) never loads it and the TLS and Kerberos stack it pulls in.
struct Curl {
  // decltype takes each signature from the curl header without evaluating the function's name, so
  // these members make no link-time reference to libcurl.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  // True only when every symbol was found and the global init succeeded; LoadCurl() hands out the
  // table only then.
  bool ok = false;
};

// The type of `fn` gives the cast. A missing symbol returns false, which ends the && chain in
// LoadCurl().
template <class F>
bool Symbol(void* library, const char* name, F& fn) {
  fn = reinterpret_cast<F>(dlsym(library, name));
  return fn != nullptr;
}

// The loaded library, or null (said once in the log) when it cannot be opened.
const Curl* LoadCurl() {
  static Curl curl;
  static std::once_flag once;
  // One attempt per process: after a failed load, later calls return null without trying again or
  // logging again.
  std::call_once(once, [] {
    // RTLD_NOW resolves the library's symbols here, so an unusable library fails at this call and
    // not in the middle of a request. The handle is never closed, which keeps the function
    // pointers valid until the process ends.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      LogError(std::string("HTTP requests fail: cannot load libcurl (") +
               (why != nullptr ? why : "unknown reason") + ")");
      return;
    }
    // global_init stands last because the chain must first have found its pointer.
    curl.ok = Symbol(library, "curl_global_init", curl.global_init) &&
              Symbol(library, "curl_multi_init", curl.multi_init) &&
              Symbol(library, "curl_multi_cleanup", curl.multi_cleanup) &&
              Symbol(library, "curl_multi_add_handle", curl.multi_add_handle) &&
              Symbol(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
              Symbol(library, "curl_multi_perform", curl.multi_perform) &&
              Symbol(library, "curl_multi_info_read", curl.multi_info_read) &&
              Symbol(library, "curl_easy_init", curl.easy_init) &&
              Symbol(library, "curl_easy_setopt", curl.easy_setopt) &&
              Symbol(library, "curl_easy_cleanup", curl.easy_cleanup) &&
              Symbol(library, "curl_easy_getinfo", curl.easy_getinfo) &&
              curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curl.ok) LogError("HTTP requests fail: the libcurl found lacks what the game uses");
  });
  return curl.ok ? &curl : nullptr;
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// libcurl calls this for each piece of a body, with the Transfer given as CURLOPT_WRITEDATA. The
// check comes before the append, so the body never grows past the limit: with 1048000 bytes
// stored, a piece of 576 just fits and one of 577 is refused.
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

CurlHttpClient::CurlHttpClient(long timeoutMs) : timeoutMs_(timeoutMs) {}

CurlHttpClient::~CurlHttpClient() {
  if (multi_ == nullptr) return;  // never sent anything
  // multi_ is set only after LoadCurl() returned a table, so the result cannot be null here.
  const Curl& curl = *LoadCurl();
  for (auto& [id, transfer] : transfers_) {
    if (transfer->easy) {
      curl.multi_remove_handle(Multi(multi_), transfer->easy);
      curl.easy_cleanup(transfer->easy);
    }
  }
  // Comes last, after each easy handle has been taken out of the multi handle.
  curl.multi_cleanup(Multi(multi_));
}

// Returns an id even when the setup fails. The failure is answered by the next Poll(), so `done`
// never runs inside Get() and the caller has its id first.
IHttpClient::RequestId CurlHttpClient::Get(const std::string& url, Callback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = nextId_++;
  transfer->done = std::move(done);
  const Curl* curl = LoadCurl();
  // The first request creates the multi handle that all later ones share. If that fails, multi_
  // stays null and the next Get() tries again.
  if (curl != nullptr && multi_ == nullptr) multi_ = curl->multi_init();
  CURL* easy = curl != nullptr && multi_ != nullptr ? curl->easy_init() : nullptr;
  bool ok = easy != nullptr;
  if (ok) {
    ok = curl->easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    // Plain and secure HTTP only, no redirects, no signals, no waiting past the limit.
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Without this, libcurl may use signals for its timeouts, and those act on the whole process.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
    // curl_easy_setopt is variadic and converts nothing, so each value must already have the type
    // its option reads: curl_off_t here, long for the flags above.
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBodyBytes));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    // The Transfer is on the heap, so this address stays valid when the unique_ptr moves into the
    // map. WriteBody() gets it as `user`, and Poll() reads it back through CURLINFO_PRIVATE.
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    ok = ok && curl->multi_add_handle(Multi(multi_), easy) == CURLM_OK;
  }
  if (!ok) {
    if (easy) curl->easy_cleanup(easy);
    transfer->failedAtStart = true;
  } else {
    transfer->easy = easy;
  }
  // Read before the move below leaves `transfer` empty.
  const RequestId id = transfer->id;
  transfers_.emplace(id, std::move(transfer));
  return id;
}

// Drops a transfer that is still in the map, leaving its callback uncalled. An id that is not in
// the map is ignored.
void CurlHttpClient::Cancel(RequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (it->second->easy) {
    const Curl& curl = *LoadCurl();  // a transfer is running: the library is loaded
    // The handle goes first: erasing the entry frees the Transfer that WriteBody() writes into.
    curl.multi_remove_handle(Multi(multi_), it->second->easy);
    curl.easy_cleanup(it->second->easy);
  }
  transfers_.erase(it);
}

void CurlHttpClient::Poll() {
  if (transfers_.empty()) return;
  // multi_ may be null while the map is not empty, when no request got as far as libcurl. Those
  // still need their answer, so the method goes on without a library.
  const Curl* curl = multi_ != nullptr ? LoadCurl() : nullptr;
  int running = 0;
  if (curl != nullptr) curl->multi_perform(Multi(multi_), &running);

  // Collect first, answer after: a callback may send or cancel requests.
  std::vector<std::unique_ptr<Transfer>> finished;
  std::vector<bool> results;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    // These never reached libcurl, so no message will come for them and they are picked out of the
    // map directly.
    if (it->second->failedAtStart) {
      finished.push_back(std::move(it->second));
      results.push_back(false);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }
  int queued = 0;
  while (CURLMsg* message =
             curl != nullptr ? curl->multi_info_read(Multi(multi_), &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    // Handle and result are copied out now because the message is no longer valid once the handle
    // is removed below.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    Transfer* transfer = nullptr;
    curl->easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    long status = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl->multi_remove_handle(Multi(multi_), easy);
    curl->easy_cleanup(easy);
    if (transfer == nullptr) continue;
    transfer->easy = nullptr;
    const auto it = transfers_.find(transfer->id);
    if (it == transfers_.end()) continue;
    // CURLE_OK only means that the exchange worked: a 404 arrives with it and fails on its status.
    // A 301 fails too, since redirects are not followed.
    results.push_back(code == CURLE_OK && !transfer->tooLarge && status >= 200 && status < 300);
    finished.push_back(std::move(it->second));
    transfers_.erase(it);
  }
  // results[i] belongs to finished[i]. `finished` owns these transfers now, so each one outlives
  // its callback whatever that callback does to the map. A failed request passes an empty string
  // even if part of a body had arrived.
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
