#pragma once
// The board in Redis, shared by any number of server instances: one sorted set per board
// (member = name, score = level; ZADD on publish, ZREVRANGE ... WITHSCORES on download) and
// one hash for the codes. An acknowledged publish is as durable as the Redis persistence
// settings make it; with AOF and "appendfsync always" every acknowledged ZADD is on disk.
//
// With a replica address, downloads read the board from that replica (a Redis started with
// `replicaof` the primary), so reads no longer queue on the primary's one thread; publishes
// and the codes stay on the primary. A replica trails its primary by the replication
// delay (usually well under a millisecond on one network); a download it cannot answer
// is read from the primary instead.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard_server/store.h"

struct redisContext;

namespace lbserver {

struct RedisAddress {
  std::string host;
  int port = 6379;
};

class RedisStore final : public Store {
 public:
  // Connects once to check each address; a replica must say it is one (ROLE). Throws
  // StoreError.
  explicit RedisStore(RedisAddress primary, std::optional<RedisAddress> replica = std::nullopt,
                      std::string keyPrefix = "orvella:");
  ~RedisStore() override;
  RedisStore(const RedisStore&) = delete;
  RedisStore& operator=(const RedisStore&) = delete;

  void Publish(const std::string& name, int score) override;
  std::string DownloadPipe() override;
  std::optional<BoardCodes> LoadCodes() override;
  BoardCodes KeepCodes(const BoardCodes& codes) override;
  std::string Describe() const override;
  // Asks Redis for appendonly and appendfsync; "yes" and "always" keep every answered
  // write. A Redis that refuses CONFIG (renamed for safety) gives no warning.
  std::string DurabilityWarning() override;

 private:
  class Lease;
  struct Reply;
  // The open connections to one Redis, lent to one request thread at a time.
  struct Pool {
    explicit Pool(RedisAddress a) : address(std::move(a)) {}
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    std::string Describe() const;
    redisContext* Connect() const;
    redisContext* Borrow();
    void Return(redisContext* ctx);

    RedisAddress address;
    std::mutex mutex;
    std::vector<redisContext*> idle;
  };
  // Runs one command; a broken connection is replaced and the command sent once more
  // (every command here may safely run twice).
  static Reply Command(Pool& pool, const std::vector<std::string>& args);
  std::string ReadBoard(Pool& pool);

  Pool primary_;
  std::unique_ptr<Pool> replica_;
  std::string boardKey_;
  std::string codesKey_;
};

}  // namespace lbserver
