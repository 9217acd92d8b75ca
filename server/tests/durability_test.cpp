// SIGKILL in the middle of a stream of publishes: every publish that was answered 200 is
// on the board after a restart. For Redis the Redis process is killed as well and started
// again on its files (AOF with appendfsync always).
#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "server_fixture.h"

namespace {

using lbtest::kPrivate;
using lbtest::ServerTest;

TEST_P(ServerTest, KillDuringPublishesLosesNoAcknowledgedOne) {
  StartServer();
  constexpr int kWriters = 8;
  std::vector<int> acknowledged(kWriters, 0);  // highest score answered 200, per writer
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      httplib::Client client("127.0.0.1", server_->Port());
      client.set_url_encode(false);
      client.set_connection_timeout(1);
      client.set_read_timeout(2);
      for (int score = 1; !stop; ++score) {
        const std::string path = std::string("/lb/") + kPrivate + "/add-pipe/writer" +
                                 std::to_string(w) + "/" + std::to_string(score);
        auto res = client.Get(path.c_str());
        if (!res) break;  // the server is gone
        if (res->status == 200) acknowledged[std::size_t(w)] = score;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  server_->Kill(SIGKILL);
  if (redis_) {
    const int port = redis_->Port();
    redis_->Kill(SIGKILL);
    std::string error;
    redis_ = lbtesting::RedisProcess::Start(dir_, error, port);
    ASSERT_TRUE(redis_) << error;
  }
  stop = true;
  for (std::thread& t : writers) t.join();

  StartServer();
  std::map<std::string, int> board;
  std::istringstream in(Board());
  for (std::string line; std::getline(in, line);) {
    const std::size_t bar = line.find('|');
    board[line.substr(0, bar)] = std::stoi(line.substr(bar + 1));
  }
  int total = 0;
  for (int w = 0; w < kWriters; ++w) {
    const int acked = acknowledged[std::size_t(w)];
    total += acked;
    if (acked == 0) continue;
    const std::string name = "writer" + std::to_string(w);
    ASSERT_EQ(board.count(name), 1u) << name;
    // The publish in flight at the kill may have landed too, never an older score.
    EXPECT_GE(board[name], acked) << name;
    EXPECT_LE(board[name], acked + 1) << name;
  }
  EXPECT_GT(total, kWriters) << "the stream ran before the kill";
}

}  // namespace
