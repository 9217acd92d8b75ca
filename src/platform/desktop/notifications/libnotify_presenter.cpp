/*
 * Shows and closes desktop notifications through libnotify when the build has it; otherwise the
 * factory logs a line and returns null. The presenter keeps one handle per id in shown_, so that a
 * later Close can find the notification again.
 */
#include "platform/desktop/notifications/libnotify_presenter.h"

#if ORVELLA_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

#include "platform/log.h"

namespace platform {

#if ORVELLA_HAVE_LIBNOTIFY

namespace {

// Each entry in shown_ owns one GObject reference, which Show, Close or the destructor gives back.
class LibnotifyPresenter final : public INotificationPresenter {
 public:
  explicit LibnotifyPresenter(const std::string& appName) {
    initialised_ = notify_init(appName.c_str()) != 0;
  }
  ~LibnotifyPresenter() override {
    // The handles are released before the library is shut down.
    for (auto& [id, n] : shown_) g_object_unref(n);
    if (initialised_) notify_uninit();
  }
  LibnotifyPresenter(const LibnotifyPresenter&) = delete;
  LibnotifyPresenter& operator=(const LibnotifyPresenter&) = delete;

  bool Show(int id, const Notification& notification) override {
    if (!initialised_) return false;
    NotifyNotification* n =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
      // Logs the first failure only, so repeated attempts do not fill the log.
      if (!warned_) {
        LogInfo(std::string("notifications: the desktop notification service did not answer (") +
                (error ? error->message : "unknown error") + "); reminders are kept until it does");
        warned_ = true;
      }
      if (error) g_error_free(error);
      g_object_unref(n);
      return false;
    }
    // When an id is shown again, the reference to its earlier handle must be dropped before the
    // entry is overwritten, or it would leak.
    if (auto it = shown_.find(id); it != shown_.end()) g_object_unref(it->second);
    shown_[id] = n;
    return true;
  }

  void Close(int id) override {
    const auto it = shown_.find(id);
    if (it == shown_.end()) return;
    notify_notification_close(it->second, nullptr);
    g_object_unref(it->second);
    shown_.erase(it);
  }

 private:
  bool initialised_ = false;
  bool warned_ = false;
  std::map<int, NotifyNotification*> shown_;
};

}  // namespace

std::unique_ptr<INotificationPresenter> CreateDesktopNotificationPresenter(
    const std::string& appName) {
  // A failed notify_init still yields a presenter; its Show then returns false.
  return std::make_unique<LibnotifyPresenter>(appName);
}

#else

std::unique_ptr<INotificationPresenter> CreateDesktopNotificationPresenter(const std::string&) {
  LogInfo("notifications: this build has no libnotify; reminders are only kept");
  return nullptr;
}

#endif

}  // namespace platform
