/*
 * Runs GET requests through the page's fetch() and delivers the results when the game polls. Get()
 * keeps the callback under a new id, enters the client in the shared Owners() map and starts the
 * script. At the end the script calls orvella_http_answer, and Answer() finds the client by id and
 * queues the result. Poll() then runs the callback, so callbacks run inside Poll() and not in the
 * browser's event.
 */
#include "platform/web/web_http_client.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

// Starts a GET with fetch(): the body is read as a stream and counted, the request is
// aborted past `maxBytes` or after `timeoutMs`, and the end is reported to
// _orvella_http_answer with the body in a malloc'ed block the C++ side frees.
// clang-format off
EM_JS(void, orvella_http_get, (double id, const char* url, int timeoutMs, double maxBytes), {
  var requests = Module.orvellaHttp || (Module.orvellaHttp = {});
  var controller = new AbortController();
  var timer = setTimeout(
      function() { controller.abort(); }, timeoutMs);
  requests[id] = controller;
  var finish = function(ok, bytes) {
    clearTimeout(timer);
    // The entry marks an open request, so a second finish() for the same id does nothing either.
    if (!(id in requests)) return;  // cancelled
    delete requests[id];
    var length = ok ? bytes.length : 0;
    var ptr = _malloc(Math.max(1, length));
    if (length) HEAPU8.set(bytes, ptr);
    _orvella_http_answer(id, ok ? 1 : 0, ptr, length);
  };
  fetch(UTF8ToString(url), {
    method : "GET",
    redirect : "error",
    credentials : "omit",
    cache : "no-store",
    signal : controller.signal
  })
      .then(function(response) {
        if (!response.ok || !response.body) {
          controller.abort();
          finish(false, null);
          return;
        }
        var reader = response.body.getReader();
        var chunks = [];
        var total = 0;
        var pump = function() {
          return reader.read().then(function(part) {
            if (part.done) {
              var all = new Uint8Array(total);
              var at = 0;
              for (var i = 0; i < chunks.length; ++i) {
                all.set(chunks[i], at);
                at += chunks[i].length;
              }
              finish(true, all);
              return;
            }
            total += part.value.length;
            // Checked before the part is kept; a body of exactly maxBytes still passes.
            if (total > maxBytes) {
              controller.abort();
              finish(false, null);
              return;
            }
            chunks.push(part.value);
            // Returning the promise chains the reads, so a failure in any of them reaches the
            // catch below.
            return pump();
          });
        };
        return pump();
      })
      .catch(function() { finish(false, null); });
});
// clang-format on

// clang-format off
EM_JS(void, orvella_http_cancel, (double id), {
  var requests = Module.orvellaHttp || {};
  var controller = requests[id];
  if (!controller) return;
  delete requests[id];
  controller.abort();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void orvella_http_answer(double id, int ok, char* body,
                                                         int length) {
  std::string text;
  // Taken by length, so zero bytes in the body survive.
  if (ok) text.assign(body, std::size_t(length));
  // The script allocates a block for failures too, so it is freed either way.
  std::free(body);
  platform::WebHttpClient::Answer(platform::IHttpClient::RequestId(id), ok != 0, std::move(text));
}

namespace platform {

namespace {

// Request ids are unique across clients, so an answer finds its client.
IHttpClient::RequestId gNextId = 1;
std::map<IHttpClient::RequestId, WebHttpClient*>& Owners() {
  static std::map<IHttpClient::RequestId, WebHttpClient*> owners;
  return owners;
}

}  // namespace

WebHttpClient::WebHttpClient(int timeoutMs, std::size_t maxBodyBytes)
    : timeoutMs_(timeoutMs), maxBodyBytes_(maxBodyBytes) {}

WebHttpClient::~WebHttpClient() {
  // Callbacks still waiting are dropped without being called. Leaving the Owners() entry would let
  // a late answer reach a destroyed client.
  for (const auto& [id, done] : callbacks_) {
    orvella_http_cancel(double(id));
    Owners().erase(id);
  }
}

IHttpClient::RequestId WebHttpClient::Get(const std::string& url, Callback done) {
  const RequestId id = gNextId++;
  callbacks_.emplace(id, std::move(done));
  Owners()[id] = this;
  // The id crosses to the script as a double, which holds whole numbers exactly up to 2^53.
  orvella_http_get(double(id), url.c_str(), timeoutMs_, double(maxBodyBytes_));
  return id;
}

void WebHttpClient::Cancel(RequestId id) {
  // An unknown id, or one whose callback has been taken by Poll(), ends here.
  if (callbacks_.erase(id) == 0) return;
  Owners().erase(id);
  orvella_http_cancel(double(id));
  // The request may have ended since the last Poll(); its queued result goes too.
  for (auto it = finished_.begin(); it != finished_.end(); ++it) {
    if (it->id == id) {
      finished_.erase(it);
      break;
    }
  }
}

void WebHttpClient::Answer(RequestId id, bool ok, std::string body) {
  const auto owner = Owners().find(id);
  // Cancelled requests and those of a destroyed client have no owner, and their answer is dropped.
  if (owner == Owners().end()) return;
  WebHttpClient* client = owner->second;
  Owners().erase(owner);
  client->finished_.push_back({id, ok, std::move(body)});
}

void WebHttpClient::Poll() {
  if (finished_.empty()) return;
  // Answer after taking the list: a callback may send or cancel requests.
  std::vector<Finished> done;
  done.swap(finished_);
  for (Finished& f : done) {
    const auto it = callbacks_.find(f.id);
    // An earlier callback of this round may have cancelled this request; its result is already in
    // the local list, so the missing callback is what stops it.
    if (it == callbacks_.end()) continue;
    Callback callback = std::move(it->second);
    // Erased before the call, so InFlight() no longer counts the request while its callback runs.
    callbacks_.erase(it);
    if (!callback) continue;
    if (f.ok)
      callback(true, std::move(f.body));
    else
      callback(false, std::string());
  }
}

}  // namespace platform
