// Downloads from a Redis replica: a real primary and a real replica (replicaof) started by
// the test, the server in front of both. Publishes land on the primary, downloads are read
// from the replica, and the primary answers them when the replica is gone.
#include <hiredis.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "leaderboard_server/options.h"
#include "leaderboard_server/store.h"
#include "server_fixture.h"

namespace {

using lbtest::kPrivate;
using lbtest::kPublic;

// How often `command` ran on the Redis at `port`, from INFO commandstats.
long Calls(int port, const std::string& command) {
  // Asks Redis directly, past the server under test, so the counts show which Redis really did the
  // work.
  redisContext* ctx = redisConnect("127.0.0.1", port);
  // A failed connection can still return a context, which has to be freed. The result -1 keeps
  // this failure apart from 0, a command that has not run.
  if (ctx == nullptr || ctx->err) {
    if (ctx) redisFree(ctx);
    return -1;
  }
  auto* reply = static_cast<redisReply*>(redisCommand(ctx, "INFO commandstats"));
  std::string info = reply && reply->type == REDIS_REPLY_STRING ? reply->str : "";
  freeReplyObject(reply);
  redisFree(ctx);
  // An entry such as "cmdstat_zadd:calls=3,usec=..." gives 3, since the number ends at the comma.
  // The text was copied into a string before the reply was freed.
  const std::string key = "cmdstat_" + command + ":calls=";
  const std::size_t at = info.find(key);
  return at == std::string::npos ? 0 : std::atol(info.c_str() + at + key.size());
}

// Gives each test a running primary and replica. The server is left to the test, so Get and Board
// may be called only after it has set the server member.
class ReplicaTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!lbtesting::RedisProcess::Available()) {
      GTEST_SKIP() << "redis-server is not installed; replica reads are not tested";
    }
    dir_ = lbtesting::MakeTempDir("orvella-lb-replica-");
    ASSERT_FALSE(dir_.empty());
    // Each Redis gets its own folder so that their data files do not overwrite each other.
    ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "/primary' '" + dir_ + "/replica'").c_str()), 0);
    std::string error;
    primary_ = lbtesting::RedisProcess::Start(dir_ + "/primary", error);
    ASSERT_TRUE(primary_) << error;
    replica_ = lbtesting::RedisProcess::StartReplica(*primary_, dir_ + "/replica", error);
    ASSERT_TRUE(replica_) << error;
  }
  // Stops the server before the Redis processes it uses, and removes the folder last because they
  // keep files there. This also runs after a skipped set-up, when the folder name is still empty.
  void TearDown() override {
    server_.reset();
    replica_.reset();
    primary_.reset();
    if (!dir_.empty()) lbtesting::RemoveDir(dir_);
  }

  httplib::Result Get(const std::string& path) { return lbtest::GetFrom(server_->Port(), path); }
  std::string Board() { return lbtest::BoardFrom(server_->Port()); }

  std::string dir_;
  std::unique_ptr<lbtesting::RedisProcess> primary_;
  std::unique_ptr<lbtesting::RedisProcess> replica_;
  std::unique_ptr<lbtesting::ServerProcess> server_;
};

TEST_F(ReplicaTest, PublishesGoToThePrimaryAndDownloadsToTheReplica) {
  std::string error;
  server_ =
      lbtesting::ServerProcess::Start({"--store", primary_->Url(), "--replica", replica_->Url(),
                                       "--private-code", kPrivate, "--public-code", kPublic},
                                      error);
  ASSERT_TRUE(server_) << error;
  EXPECT_NE(server_->Output().find("downloads from " + replica_->Url()), std::string::npos)
      << server_->Output();
  // Taken after the server has started, so reads made during start-up do not count against the
  // downloads below.
  const long primaryReads = Calls(primary_->Port(), "zrevrange");

  // Ann is published twice, so three writes leave two entries, with 15 in place of 12.
  for (const char* path : {"/Ann/12", "/Bo/7", "/Ann/15"}) {
    auto res = Get(std::string("/lb/") + kPrivate + "/add-pipe" + path);
    ASSERT_TRUE(res && res->status == 200) << path;
  }
  // Replication is asynchronous: the replica has the publishes within moments.
  std::string board;
  // Polls up to 100 times with 20 ms between tries, about two seconds plus the requests. It stops
  // at the first match, and the check after it reports the last board seen.
  for (int i = 0; i < 100 && board != "Ann|15\nBo|7\n"; ++i) {
    board = Board();
    if (board != "Ann|15\nBo|7\n") std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(board, "Ann|15\nBo|7\n");
  EXPECT_EQ(Calls(primary_->Port(), "zadd"), 3) << "publishes are written to the primary";
  // The loop may have downloaded several times, so only a lower bound holds here. The primary's
  // count must not have moved at all.
  EXPECT_GE(Calls(replica_->Port(), "zrevrange"), 1) << "downloads read the replica";
  EXPECT_EQ(Calls(primary_->Port(), "zrevrange"), primaryReads) << "and not the primary";

  // The replica gone, the primary answers the downloads.
  replica_->Kill(SIGKILL);
  // The very first download after the kill must succeed, without a retry by the test. The primary
  // then shows exactly one more read.
  EXPECT_EQ(Board(), "Ann|15\nBo|7\n");
  EXPECT_EQ(Calls(primary_->Port(), "zrevrange"), primaryReads + 1);
}

TEST_F(ReplicaTest, AReplicaThatIsNoneOrNoRedisStoreIsRefused) {
  EXPECT_EQ(lbserver::ParseOptions({"--replica", "redis://127.0.0.1:7000"}).options.replica,
            "redis://127.0.0.1:7000");
  EXPECT_TRUE(lbserver::ParseOptions({}).options.replica.empty());
  struct Case {
    std::string store, replica, message;
  };
  // The first case is a Redis that answers but is itself a primary. The others are a store of
  // another kind, a wrong scheme, port 0, an empty host, and a port where the connection must
  // fail.
  const Case cases[] = {
      {primary_->Url(), primary_->Url(), "is not a Redis replica"},
      {"sqlite:" + dir_ + "/board.sqlite", replica_->Url(), "--replica goes with --store redis"},
      {primary_->Url(), "http://127.0.0.1:6379", "--replica expects redis://HOST:PORT"},
      {primary_->Url(), "redis://127.0.0.1:0", "'0' is not a port number"},
      {primary_->Url(), "redis://:6379", "needs a host"},
      {primary_->Url(), "redis://127.0.0.1:1", "cannot connect to redis://127.0.0.1:1"},
  };
  // Each pair must throw a StoreError whose text contains the given part. Returning normally is
  // recorded as a failure, and the remaining cases still run.
  for (const Case& c : cases) {
    try {
      lbserver::OpenStore(c.store, c.replica);
      ADD_FAILURE() << c.replica << " was taken";
    } catch (const lbserver::StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The same call with the real pair must work, which shows that the refusals above come from
  // their arguments.
  EXPECT_TRUE(lbserver::OpenStore(primary_->Url(), replica_->Url()) != nullptr);
}

}  // namespace
