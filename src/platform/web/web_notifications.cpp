/*
 * Keeps the schedule in a file through FileNotifications, shows what is due with the browser's
 * Notification object and copies the file into localStorage. The constructor puts the stored copy
 * back into the file before FileNotifications opens it. Each changing call then goes to the file
 * schedule first and to Mirror second, so that Mirror reads the finished change. The show and
 * close functions share a table on Module, keyed by id, through which a later close finds its
 * notification.
 */
#include "platform/web/web_notifications.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/log.h"
#include "platform/web/local_storage.h"

// 1 when the notification was shown; 0 when the player has not granted notifications.
// clang-format off
EM_JS(int, orvella_notification_show, (int id, const char* title, const char* body), {
  if (typeof Notification == "undefined" || Notification.permission != "granted") return 0;
  try {
    var shown = Module.orvellaNotifications || (Module.orvellaNotifications = {});
    // The tag makes a second notification with the same id replace the first on screen: id 7 is
    // tagged "orvella-7" both times.
    shown[id] =
        new Notification(UTF8ToString(title),
                         {body : UTF8ToString(body), tag : "orvella-" + id, icon : "icon-192.png"});
    return 1;
  } catch (e) {
    return 0;  // some browsers show them only from a service worker
  }
});
// clang-format on

// clang-format off
EM_JS(void, orvella_notification_close, (int id), {
  var shown = Module.orvellaNotifications || {};
  if (shown[id]) {
    shown[id].close();
    delete shown[id];
  }
});
// clang-format on

// clang-format off
EM_JS(void, orvella_notification_ask, (), {
  if (typeof Notification == "undefined" || Notification.permission != "default") return;
  try {
    // The answer is not waited for. The show function reads the permission afresh on each call, so
    // a grant counts from the next attempt.
    Notification.requestPermission();
  } catch (e) {
  }
});
// clang-format on

namespace platform {

namespace {

class BrowserPresenter : public INotificationPresenter {
 public:
  bool Show(int id, const Notification& n) override {
    return orvella_notification_show(id, n.title.c_str(), n.text.c_str()) != 0;
  }
  void Close(int id) override { orvella_notification_close(id); }
};

// A file that cannot be opened reads as an empty string, since both iterators are then at the end.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

WebNotifications::WebNotifications(std::string path, const IClock& clock) : path_(std::move(path)) {
  std::error_code ec;
  if (const auto kept = local_storage::Get(kStorageKey)) {
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before FileNotifications is built on it.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << *kept;
    mirrored_ = *kept;
  }
  file_ = std::make_unique<FileNotifications>(path_, clock, std::make_unique<BrowserPresenter>());
  // The schedule moves a copy it cannot read aside; keep that in the browser too.
  const std::string broken = path_ + ".broken";
  if (std::filesystem::exists(broken, ec)) {
    local_storage::Set(kDamagedKey, ReadFile(broken));
    local_storage::Remove(kStorageKey);
    // Matches the entry just removed: the next Mirror that finds any text in the file sees a
    // difference and writes it.
    mirrored_.clear();
    LogWarning(std::string("the stored notifications were damaged; they are kept as '") +
               kDamagedKey + "'");
  }
}

void WebNotifications::Mirror() {
  std::string text = ReadFile(path_);
  if (text == mirrored_) return;
  if (!local_storage::Set(kStorageKey, text)) {
    LogWarning("the browser refused to store the notifications; they are kept for this visit");
    // Leaving mirrored_ as it was makes the next Mirror try again, even if the file has not
    // changed in between.
    return;
  }
  mirrored_ = std::move(text);
}

void WebNotifications::RegisterChannel(const NotificationChannel& channel) {
  file_->RegisterChannel(channel);
  Mirror();
}

int WebNotifications::Schedule(const std::string& channelId, const Notification& notification) {
  const int id = file_->Schedule(channelId, notification);
  Mirror();
  // An id of 0 does not ask for permission. asked_ limits the question to once per object, however
  // many notifications follow.
  if (id != 0 && !asked_) {
    asked_ = true;
    orvella_notification_ask();
  }
  return id;
}

void WebNotifications::CancelAllDisplayed() {
  file_->CancelAllDisplayed();
  Mirror();
}

void WebNotifications::CancelAllScheduled() {
  file_->CancelAllScheduled();
  Mirror();
}

void WebNotifications::CancelChannel(const std::string& channelId) {
  file_->CancelChannel(channelId);
  Mirror();
}

void WebNotifications::Poll() {
  // Every notification shown joins the displayed list (a repeating one moves on too).
  const std::size_t shown = file_->Displayed().size();
  // The count has to be taken before this call. On frames that show nothing the two sizes are
  // equal, and the file is not read.
  file_->Poll();
  if (file_->Displayed().size() != shown) Mirror();
}

}  // namespace platform
