// Reminders shown through the desktop's notification service: against a private session
// bus (dbus-daemon) with a test notification service on it, a show is refused while no
// service runs and delivered, then closed, once one does.
#include "platform/desktop/notifications/libnotify_presenter.h"

#include <gtest/gtest.h>

#if ORVELLA_HAVE_LIBNOTIFY

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/share/desktop_share_sheet.h"
#include "support/temp_dir.h"

namespace {

// GDBus checks incoming calls against this description before they reach Call, so the argument
// types and their order there must agree with it.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// Test-only double: a notification service on its own thread and bus connection, noting
// the summaries it was asked to show and the ids it was asked to close.
class TestNotificationService {
 public:
  // Waits up to 200 * 10 ms = 2 seconds for the service to claim its name, and returns either way;
  // the test has to check ready(). The address is copied into the thread, which outlives the
  // constructor's argument.
  explicit TestNotificationService(const std::string& address) {
    thread_ = std::thread([this, address] { Run(address); });
    for (int i = 0; i < 200 && !ready_; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Run sets loop_ even when it cannot connect, so this wait ends in that case too. The join comes
  // last so that the thread is finished before the members it uses are destroyed.
  ~TestNotificationService() {
    while (!loop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_main_loop_quit(loop_);
    thread_.join();
  }
  bool ready() const { return ready_; }
  // Returns a copy made under the lock, because the service thread may add to the list at the same
  // time.
  std::vector<std::string> Shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }
  std::vector<unsigned> Closed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
  }

 private:
  // A static function, since GDBus takes a plain function pointer; the object comes back through
  // the last argument, as given at registration. It runs on the service's thread.
  static void Call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* service = static_cast<TestNotificationService*>(self);
    const std::string name = method;
    if (name == "Notify") {
      const gchar* summary = nullptr;
      // The summary is the fourth argument, index 3. "&s" borrows the text from the parameters, so
      // it is not freed here, and push_back makes the copy that lasts.
      g_variant_get_child(parameters, 3, "&s", &summary);
      std::lock_guard<std::mutex> lock(service->mutex_);
      service->shown_.push_back(summary);
      // The id handed out is the new length of the list, so the first notification gets 1. Since
      // the summary is stored before the reply goes out, a caller that has its answer will find it
      // in Shown().
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(u)", unsigned(service->shown_.size())));
    } else if (name == "CloseNotification") {
      guint32 id = 0;
      g_variant_get(parameters, "(u)", &id);
      {
        std::lock_guard<std::mutex> lock(service->mutex_);
        service->closed_.push_back(id);
      }
      // CloseNotification has no results, so the reply carries no value, but the caller still
      // needs it to stop waiting.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "GetCapabilities") {
      // The "^as" format reads a C array of strings up to the null at its end.
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
      // GetServerInformation is the only method of the interface left at this point.
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(ssss)", "test", "orvella", "1", "1.2"));
    }
  }

  void Run(const std::string& address) {
    GMainContext* context = g_main_context_new();
    // This must come before connecting and registering: GDBus delivers method calls to the context
    // that is the thread's default at registration, and only this one is run by the loop below.
    g_main_context_push_thread_default(context);
    GError* error = nullptr;
    // Opens a connection of its own instead of the process's shared one, so the service and the
    // presenter meet on the bus as two separate clients. The message bus flag makes GDBus greet
    // the daemon, which a client must do before anything else.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    loop_ = g_main_loop_new(context, FALSE);
    if (connection != nullptr) {
      static const GDBusInterfaceVTable vtable = {&Call, nullptr, nullptr, {}};
      // The object is registered before the name is requested, so whoever finds the name also
      // finds something that answers.
      g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                        node->interfaces[0], &vtable, this, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr,
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) g_variant_unref(reply);
      // The reply has been released by now; its pointer is only compared with null. Calls that
      // arrive before the loop starts wait in the context.
      ready_ = reply != nullptr;
      g_main_loop_run(loop_);
      g_object_unref(connection);
    } else if (error) {
      g_error_free(error);  // ready() stays false and the test says so
    }
    g_dbus_node_info_unref(node);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  std::thread thread_;
  // The atomics are read by the test's thread while Run sets them; the two lists need the mutex
  // instead.
  std::atomic<GMainLoop*> loop_{nullptr};
  std::atomic<bool> ready_{false};
  std::mutex mutex_;
  std::vector<std::string> shown_;
  std::vector<unsigned> closed_;
};

TEST(LibnotifyPresenterTest, ShowsThroughTheSessionBusOnceAServiceRuns) {
  platform_test::TempDir dir;
  const std::string socket = dir.File("bus");
  const std::string address = "unix:path=" + socket;
  // With --nofork the returned process is the daemon itself, so the kill and waitpid at the end
  // reach the right one.
  const int daemon =
      platform::SpawnDetached("dbus-daemon", {"--config-file=/usr/share/dbus-1/session.conf",
                                              "--address=" + address, "--nofork", "--nopidfile"});
  ASSERT_GT(daemon, 0) << "dbus-daemon comes with the desktop packages";
  // The socket file shows that the daemon is listening; the wait lasts at most 3 seconds.
  for (int i = 0; i < 300 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(socket));
  // Set before the presenter is created, so that it looks for the session bus here and not on the
  // user's own desktop.
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

  {
    auto presenter = platform::CreateDesktopNotificationPresenter("Orvella test");
    ASSERT_NE(presenter, nullptr);
    platform::Notification reminder;
    reminder.title = "Hey. What's up !!!";
    reminder.text = "Your reward is ready. Claim it now !!!";
    // The same presenter is used again below, so a refused show must not stop it from trying
    // later.
    EXPECT_FALSE(presenter->Show(1, reminder)) << "no notification service on the bus yet";

    TestNotificationService service(address);
    ASSERT_TRUE(service.ready());
    EXPECT_TRUE(presenter->Show(2, reminder));
    EXPECT_EQ(service.Shown(), std::vector<std::string>{"Hey. What's up !!!"});
    presenter->Close(2);
    presenter->Close(7);  // never shown: nothing to close
    // The presenter was told to close 2, but the service had given that notification the id 1, so
    // the presenter has to translate between the two numbers.
    EXPECT_EQ(service.Closed(), std::vector<unsigned>{1u});
  }
  // Presenter and service are gone by the end of the block above, before their bus stops; waitpid
  // then collects the process.
  kill(daemon, SIGTERM);
  waitpid(daemon, nullptr, 0);
}

}  // namespace

#endif
