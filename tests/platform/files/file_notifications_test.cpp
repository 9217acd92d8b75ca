// The desktop's kept notifications: they outlast the app in the data folder, fall due by
// the clock, are shown once the desktop's service answers, and are cancelled as asked.
#include "platform/files/file_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/recording/settable_clock.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using platform::FileNotifications;
using platform::LocalDateTime;

// Test-only double: a notification service that can be switched off, listing what it
// shows and what it was asked to close.
class TestPresenter final : public platform::INotificationPresenter {
 public:
  // Tests flip this through the fixture's presenter pointer to switch the service off and on.
  bool answering = true;
  // Both lists belong to the fixture, so what was shown and closed can still be read after the
  // presenter is gone.
  std::vector<std::string>* shown;
  std::vector<int>* closed;
  TestPresenter(std::vector<std::string>* s, std::vector<int>* c) : shown(s), closed(c) {}
  bool Show(int, const platform::Notification& n) override {
    // A refused notification is not written down, so shown holds only those that were accepted.
    if (!answering) return false;
    shown->push_back(n.title);
    return true;
  }
  void Close(int id) override { closed->push_back(id); }
};

class FileNotificationsTest : public ::testing::Test {
 protected:
  // Builds a service over the same file and clock each time. Calling it again acts as a restart of
  // the app, with only the file carrying state across.
  std::unique_ptr<FileNotifications> Open(bool answering = true) {
    auto p = std::make_unique<TestPresenter>(&shown, &closed);
    p->answering = answering;
    // Taken before the move, as p is empty afterwards. The service owns the presenter, so this
    // pointer is good only while the service from the latest Open lives.
    presenter = p.get();
    return std::make_unique<FileNotifications>(file, clock, std::move(p));
  }
  static platform::Notification At(const std::string& title, const LocalDateTime& when) {
    platform::Notification n;
    n.title = title;
    n.text = title + " text";
    n.fireTime = when;
    return n;
  }

  platform_test::TempDir dir;
  // Uses dir, so dir has to be declared before it.
  std::string file = dir.File("notifications.json");
  // Starts at noon on 1 June 2024; the fire times in the tests are chosen around this moment.
  platform::SettableClock clock{{2024, 6, 1, 12, 0, 0}};
  std::vector<std::string> shown;
  std::vector<int> closed;
  TestPresenter* presenter = nullptr;
};

TEST_F(FileNotificationsTest, PendingNotificationsAndChannelsOutlastTheApp) {
  {
    // The inner scope destroys this service before the next one opens the same file.
    auto n = Open();
    n->RegisterChannel({"daily", "Daily", "Generic"});
    EXPECT_EQ(n->Schedule("daily", At("later", {2024, 6, 2, 12, 0, 0})), 1);
    // A channel that was never registered gives id 0, and the notification is not kept.
    EXPECT_EQ(n->Schedule("unknown", At("dropped", {2024, 6, 2, 12, 0, 0})), 0);
  }
  auto again = Open();
  ASSERT_EQ(again->PendingNotifications().size(), 1u);
  EXPECT_EQ(again->PendingNotifications()[0].notification.title, "later");
  EXPECT_EQ(again->PendingNotifications()[0].notification.text, "later text");
  EXPECT_EQ(again->PendingNotifications()[0].notification.fireTime,
            (LocalDateTime{2024, 6, 2, 12, 0, 0}));
  EXPECT_EQ(again->Channels().count("daily"), 1u);
  // Id 1 was given out before the restart, so the numbering is stored in the file as well.
  EXPECT_EQ(again->Schedule("daily", At("next", {2024, 6, 3, 0, 0, 0})), 2) << "ids go on";
}

TEST_F(FileNotificationsTest, DueNotificationsAreShownInTurnAndOnlyKeptWhileNobodyAnswers) {
  auto n = Open(false);
  n->RegisterChannel({"reward", "Reward", "Generic"});
  // Due 30 seconds after the clock's start, so the first Poll comes too early and the one after
  // Advance(30) is the first to offer it.
  n->Schedule("reward", At("soon", {2024, 6, 1, 12, 0, 30}));
  n->Poll();
  clock.Advance(30);
  n->Poll();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(n->PendingNotifications().size(), 1u) << "kept while the service is away";

  presenter->answering = true;
  n->Poll();
  EXPECT_TRUE(shown.empty()) << "not asked again before the retry time";
  // The refused attempt started a wait. The service is asked again only once kRetrySeconds have
  // passed, even though it began answering earlier.
  clock.Advance(FileNotifications::kRetrySeconds);
  n->Poll();
  EXPECT_EQ(shown, std::vector<std::string>{"soon"});
  EXPECT_TRUE(n->PendingNotifications().empty());
  ASSERT_EQ(n->Displayed().size(), 1u);
  n->Poll();
  EXPECT_EQ(shown.size(), 1u) << "shown once";
}

TEST_F(FileNotificationsTest, CancellingAChannelTakesItsShownAndPendingOnesAway) {
  auto n = Open();
  n->RegisterChannel({"daily", "Daily", "Generic"});
  n->RegisterChannel({"reward", "Reward", "Generic"});
  // The fire time equals the current time, which already counts as due at the next Poll.
  const int shownReward = n->Schedule("reward", At("reward now", {2024, 6, 1, 12, 0, 0}));
  n->Schedule("daily", At("daily", {2024, 6, 2, 12, 0, 0}));
  n->Poll();
  // Scheduled after the Poll and due a day later, so the channel has one shown and one pending
  // notification when it is cancelled.
  n->Schedule("reward", At("reward later", {2024, 6, 2, 12, 0, 0}));
  n->CancelChannel("reward");
  // Only the shown one is closed at the presenter; the pending one never got there and is just
  // dropped.
  EXPECT_EQ(closed, std::vector<int>{shownReward});
  ASSERT_EQ(n->PendingNotifications().size(), 1u);
  EXPECT_EQ(n->PendingNotifications()[0].channelId, "daily");
  EXPECT_TRUE(n->Displayed().empty());

  n->CancelAllScheduled();
  // The first service is still alive here, so the cancellation must have reached the file already
  // and cannot wait for the destructor.
  EXPECT_TRUE(Open()->PendingNotifications().empty()) << "the file says so too";
}

TEST_F(FileNotificationsTest, AFileThatCannotBeReadIsMovedAsideAndTheServiceStartsEmpty) {
  // Three kinds of damage: text that is not JSON, JSON that is not an object, and an object whose
  // pending entry lacks its fields.
  for (const char* text :
       {"{", "[]", R"({"channels":[],"pending":[{"id":1}],"displayed":[],"nextId":2})"}) {
    SCOPED_TRACE(text);
    dir.Write("notifications.json", text);
    platform_test::LogCapture log;
    auto n = Open();
    EXPECT_TRUE(n->PendingNotifications().empty());
    EXPECT_FALSE(log.lines().empty());
    EXPECT_TRUE(std::filesystem::exists(file + ".broken")) << "nothing is lost";
    n->RegisterChannel({"daily", "Daily", "Generic"});
    // Numbering starts at 1 again, even for the third text, which holds a nextId of 2.
    EXPECT_EQ(n->Schedule("daily", At("x", {2024, 6, 2, 0, 0, 0})), 1);
  }
}

}  // namespace
