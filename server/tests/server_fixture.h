#pragma once
// Runs the real server on a loopback port over either store, for the contract and
// durability tests. The Redis variant starts its own redis-server and is skipped, with a
// message, only when redis-server is not installed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "lb_processes.h"

namespace lbtest {

inline constexpr const char* kPrivate = "TestPrivateCode0123456789abcdefABCDEF012345";
inline constexpr const char* kPublic = "0123456789abcdef01234567";

enum class StoreKind { Sqlite, Redis };

inline std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Redis";
}

// A GET to the server on `port`, the path sent as it stands.
inline httplib::Result GetFrom(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  client.set_url_encode(false);
  client.set_connection_timeout(5);
  client.set_read_timeout(5);
  return client.Get(path.c_str());
}

// The board the server on `port` serves (a failed download fails the test).
inline std::string BoardFrom(int port) {
  auto res = GetFrom(port, std::string("/lb/") + kPublic + "/pipe");
  EXPECT_TRUE(res && res->status == 200);
  return res ? res->body : std::string();
}

class ServerTest : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    dir_ = lbtesting::MakeTempDir("orvella-lb-test-");
    ASSERT_FALSE(dir_.empty());
    if (GetParam() == StoreKind::Redis) {
      if (!lbtesting::RedisProcess::Available()) {
        GTEST_SKIP() << "redis-server is not installed; the Redis store is not tested";
      }
      std::string error;
      redis_ = lbtesting::RedisProcess::Start(dir_, error);
      ASSERT_TRUE(redis_) << error;
    }
  }
  void TearDown() override {
    server_.reset();
    redis_.reset();
    lbtesting::RemoveDir(dir_);
  }

  std::string StoreSpec() const {
    return GetParam() == StoreKind::Redis ? redis_->Url() : "sqlite:" + dir_ + "/board.sqlite";
  }

  // Starts (or restarts) the server on the test's store; extra arguments after the store.
  std::unique_ptr<lbtesting::ServerProcess> Launch(std::vector<std::string> extra,
                                                   std::string& error) {
    std::vector<std::string> args = {"--store", StoreSpec()};
    args.insert(args.end(), extra.begin(), extra.end());
    return lbtesting::ServerProcess::Start(args, error);
  }
  void StartServer() {
    std::string error;
    server_ = Launch({"--private-code", kPrivate, "--public-code", kPublic}, error);
    ASSERT_TRUE(server_) << error;
  }

  httplib::Result Get(const std::string& path) { return GetFrom(server_->Port(), path); }
  int Publish(const std::string& escapedName, const std::string& score) {
    auto res = Get(std::string("/lb/") + kPrivate + "/add-pipe/" + escapedName + "/" + score);
    return res ? res->status : -1;
  }
  std::string Board() { return BoardFrom(server_->Port()); }

  std::string dir_;
  std::unique_ptr<lbtesting::RedisProcess> redis_;
  std::unique_ptr<lbtesting::ServerProcess> server_;
};

}  // namespace lbtest
