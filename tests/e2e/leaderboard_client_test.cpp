// The leaderboard client on libcurl against the real orvella-leaderboard on a loopback
// port, and against test-only servers that stall or answer garbage. Every frame polls
// the client and runs the engine as the hosts do; no frame may block on the network.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "game/data/settings_keys.h"
#include "game/services/leaderboard_manager.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/services/services_test_support.h"
#include "lb_processes.h"
#include "platform/curl/curl_http_client.h"

namespace {

using Brisvane::LeaderboardParams;
using Brisvane::SettingsKeys;
using Clock = std::chrono::steady_clock;

// Runs the leaderboard manager over the libcurl client in a real engine loop, against a working
// board, a dead port, a stalled server and broken replies. The fixture points the services at a
// board; each query then hands the manager a callback and pumps Frame until that callback has
// filled an optional. An optional that stays empty means no answer came within the frame limit.
// UseBoardAt must run before any query, because it sets the manager pointer the helpers use;
// StartServer does so itself.
constexpr const char* kClientPrivate = "ClientTestWriteCode0123456789abcdefABCDEF01";
constexpr const char* kClientPublic = "fedcba9876543210fedcba98";

// A test-only HTTP server in this process that answers every request with `handler`.
class FakeBoardServer {
 public:
  explicit FakeBoardServer(httplib::Server::Handler handler) {
    // The pattern matches any path, so the handler gets each GET whatever codes and command the
    // URL carries.
    server_.Get(".*", std::move(handler));
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Binding comes first so the port is known before the thread blocks in listening. The wait
    // below makes sure that stop() will find a running server.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeBoardServer() {
    // stop() makes the listening call return, which lets join() finish. Destroying a thread that
    // is still joinable would end the process.
    server_.stop();
    thread_.join();
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/lb/"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class LeaderboardClientTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    dir_ = lbtesting::MakeTempDir("orvella-lb-client-");
    ASSERT_FALSE(dir_.empty());
  }
  // Goes from the game outwards: the engine stops before the server it talks to, and the server
  // ends before the folder with its database is removed.
  void TearDown() override {
    leaderboard_ = nullptr;
    world.StopEngine();
    server_.reset();
    lbtesting::RemoveDir(dir_);
  }

  // Returns void because ASSERT_TRUE needs it; the server's error text is shown if it does not
  // start.
  void StartServer() {
    std::string error;
    server_ = lbtesting::ServerProcess::Start(
        {"--store", "sqlite:" + dir_ + "/board.sqlite", "--private-code", kClientPrivate,
         "--public-code", kClientPublic},
        error);
    ASSERT_TRUE(server_) << error;
    UseBoardAt(server_->BaseUrl());
  }
  void UseBoardAt(const std::string& baseUrl) {
    // The services only get a pointer to http_; the fixture keeps it, so InFlight() can be asked
    // directly.
    world.ReplaceServices([&](platform::Services& s) {
      s.http = &http_;
      s.leaderboard = {baseUrl, kClientPrivate, kClientPublic};
    });
    leaderboard_ = Brisvane::CreateServicesObject()->LeaderboardManager();
    // This is what moves the manager to a new port when one test calls UseBoardAt several times,
    // as the garbage test does for each case.
    leaderboard_->leaderboardBaseUrl = baseUrl;  // the live service keeps its first settings
    Frame();
  }

  // One host frame: poll the client, run the engine, then wait out the rest of a 1/60 s
  // frame, so game time follows real time as in the window. Records the longest frame.
  void Frame() {
    const auto start = Clock::now();
    http_.Poll();
    world.engine().Frame(services_test::kDt);
    // Measured before the sleep, so it holds the work alone; a blocking network call in Poll or
    // the engine would show up here.
    longestFrame_ = std::max(longestFrame_, Clock::now() - start);
    // Sleeps until a fixed point, not for a fixed time, so a frame that has already run over does
    // not wait at all.
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  // Checks `done` before each frame, so a condition that already holds costs none. The default 400
  // frames are about 6.7 seconds; running out is silent, and the caller must look at its result.
  template <typename Done>
  void RunUntil(Done done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
  }

  // Sends a publish; Publish() waits for every one sent to answer.
  void SendPublish(const std::string& name, int level) {
    settings.SetString(SettingsKeys::PPK_SAVED_USER_NAME, name);
    settings.SetInt(SettingsKeys::PPK_SAVED_LEVEL, level);
    leaderboard_->SetPlayerLeaderboardData();
  }
  void Publish(const std::string& name, int level) {
    SendPublish(name, level);
    // Publishing has no callback, so its end is seen by the client having no request left.
    RunUntil([&] { return http_.InFlight() == 0; });
  }
  std::optional<bool> Connected() {
    std::optional<bool> answer;
    leaderboard_->CheckConnectedToDreamloServices([&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    return answer;
  }
  std::optional<bool> Exists(const std::string& name) {
    std::optional<bool> answer;
    leaderboard_->CheckUsernameExists(name, [&](bool exists) { answer = exists; });
    RunUntil([&] { return answer.has_value(); });
    return answer;
  }
  std::vector<LeaderboardParams> Board() {
    // The optional keeps "no answer" apart from an answer with an empty board.
    std::optional<std::vector<LeaderboardParams>> answer;
    leaderboard_->GetPlayerLeaderboardData([&](std::vector<LeaderboardParams> l) { answer = l; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(answer) << "the board answered";
    return answer.value_or(std::vector<LeaderboardParams>{});
  }
  // Keeps the board's order and ends each entry with a space, so one string comparison checks
  // names, levels and ranking.
  static std::string Describe(const std::vector<LeaderboardParams>& entries) {
    std::string out;
    for (const auto& e : entries) out += e.Username() + "=" + std::to_string(e.Level()) + " ";
    return out;
  }

  platform::CurlHttpClient http_;
  // Not owned; set by UseBoardAt and cleared in TearDown before the engine stops.
  Brisvane::LeaderboardManager* leaderboard_ = nullptr;
  std::unique_ptr<lbtesting::ServerProcess> server_;
  std::string dir_;
  Clock::duration longestFrame_{};
};

TEST_F(LeaderboardClientTest, PublishesAndDownloadsTheRealBoard) {
  StartServer();
  EXPECT_EQ(Connected(), true);
  EXPECT_EQ(Exists("Ann"), false) << "a new, empty board leaves every name free";
  EXPECT_TRUE(Board().empty());

  Publish("Ann", 5);
  Publish("Bo Lee", 12);  // sent as "Bo+Lee"
  Publish("Cy", 7);
  EXPECT_EQ(Describe(Board()), "Bo Lee=12 Cy=7 Ann=5 ");
  EXPECT_EQ(Exists("Bo Lee"), true);
  EXPECT_EQ(Exists("ann"), false) << "case-sensitive";

  Publish("Ann", 9);
  EXPECT_EQ(Describe(Board()), "Bo Lee=12 Ann=9 Cy=7 ") << "one entry per name";
  Publish("Ann|9999", 3);  // "|" goes out as %7C; the server refuses the name
  // Unchanged from the check above, so the refused publish neither added an entry nor altered
  // Ann's.
  EXPECT_EQ(Describe(Board()), "Bo Lee=12 Ann=9 Cy=7 ");
}

TEST_F(LeaderboardClientTest, ABoardOf150IsCutTo100UnlessTheLimitIsOff) {
  StartServer();
  // Player p0 has level 1 and p149 level 150, so the best 100 run from level 150 down to 51.
  for (int i = 0; i < 150; ++i) {
    SendPublish("p" + std::to_string(i), i + 1);
    if (i % 10 == 9) RunUntil([&] { return http_.InFlight() == 0; });  // ten in flight at once
  }
  std::vector<LeaderboardParams> board = Board();
  ASSERT_EQ(board.size(), 100u);
  EXPECT_EQ(board.front().Level(), 150);
  EXPECT_EQ(board.back().Level(), 51);
  for (const int off : {-1, 0}) {
    leaderboard_->maxUserAmount = off;
    EXPECT_EQ(Board().size(), 150u) << off;
  }
}

TEST_F(LeaderboardClientTest, AServerThatIsDownAnswersAtOnceAndTheGameGoesOn) {
  // Nothing is expected to listen on a free port, so the connection is refused instead of timing
  // out.
  UseBoardAt("http://127.0.0.1:" + std::to_string(lbtesting::FreeLoopbackPort()) + "/lb/");
  EXPECT_EQ(Connected(), false);
  // A check that fails reports the name as existing, so an unreachable board never makes a name
  // look free.
  EXPECT_EQ(Exists("Ann"), true);
  EXPECT_TRUE(Board().empty());
  Publish("Ann", 3);
  EXPECT_LT(longestFrame_, std::chrono::milliseconds(250));
}

TEST_F(LeaderboardClientTest, AStalledServerIsAbortedAfterThreeSecondsWithoutFreezingAFrame) {
  bool release = false;
  FakeBoardServer stalled([&](const httplib::Request&, httplib::Response& res) {
    // The handler gives up after 100 waits of 50 ms, 5 seconds in all, which is longer than the
    // 3-second limit under test.
    for (int i = 0; i < 100 && !release; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    res.set_content("Late|1\n", "text/plain");
  });
  UseBoardAt(stalled.BaseUrl());
  int frames = 0;
  std::optional<bool> answer;
  const auto start = Clock::now();
  leaderboard_->CheckConnectedToDreamloServices([&](bool ok) { answer = ok; });
  // Counts the frames itself instead of using RunUntil, because their number is checked below: 3
  // seconds at 60 a second are 180, plus two to spare.
  for (; frames < 400 && !answer; ++frames) Frame();
  release = true;
  EXPECT_EQ(answer, false);
  // Whichever ends it first, 3 s of frames or the request's own 3 s limit.
  EXPECT_LE(frames, 182);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3800));
  // No frame runs after the answer, so the count is zero through the abort and not through the
  // late reply.
  EXPECT_EQ(http_.InFlight(), 0) << "the request was aborted";
  EXPECT_LT(longestFrame_, std::chrono::milliseconds(250));
}

TEST_F(LeaderboardClientTest, GarbageErrorStatusesAndOversizedBodiesGiveTheFailureAnswers) {
  struct Case {
    int status;
    std::string body;
    bool connected;
    std::string board;
  };
  // A 200 counts as connected even if no line can be read. In the second case only "Ok|4"
  // survives: its "\r" is tolerated, while "4x" is not taken as a number. The 500 case shows that
  // a readable body is ignored when the status is an error.
  const std::vector<Case> cases = {
      {200, "<html>\n<body>oops</body>\n</html>\n", true, ""},  // lines it cannot read
      {200, "Ok|4\r\ngarbage\n|\nNo|4x\n\n", true, "Ok=4 "},
      {500, "Ann|3\n", false, ""},
      {404, "", false, ""},
      {200, std::string(1024 * 1024 + 1, 'a'), false, ""},  // over 1 MiB: cut off, failed
  };
  for (const Case& c : cases) {
    FakeBoardServer fake([&](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "text/plain");
    });
    UseBoardAt(fake.BaseUrl());
    // Only 20 characters of the body go into the message, to keep the 1 MiB case from flooding the
    // output.
    EXPECT_EQ(Connected(), c.connected) << c.status << " " << c.body.substr(0, 20);
    EXPECT_EQ(Describe(Board()), c.board) << c.status << " " << c.body.substr(0, 20);
    // None of the boards that can be read lists Ann, so the name exists only where the request
    // failed.
    EXPECT_EQ(Exists("Ann"), !c.connected) << c.status << " " << c.body.substr(0, 20);
  }
  EXPECT_LT(longestFrame_, std::chrono::milliseconds(250));
}

TEST(CurlHttpClientTest, ARequestPastItsTimeLimitFailsEvenWithoutFrames) {
  bool release = false;
  FakeBoardServer stalled([&](const httplib::Request&, httplib::Response& res) {
    for (int i = 0; i < 100 && !release; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    res.set_content("x", "text/plain");
  });
  // A limit of 200 ms against a handler that holds its reply for up to 2 seconds.
  platform::CurlHttpClient http(200);
  std::optional<bool> answer;
  http.Get(stalled.BaseUrl() + "x/pipe", [&](bool ok, std::string) { answer = ok; });
  EXPECT_FALSE(answer) << "never answered inside Get";
  const auto start = Clock::now();
  // The 5-second bound keeps the test from hanging if no answer comes.
  while (!answer && Clock::now() - start < std::chrono::seconds(5)) {
    // Only the client is polled and no engine runs, so the failure has to come from the client's
    // own limit.
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  release = true;
  EXPECT_EQ(answer, false);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
