#pragma once
// The board in Redis, shared by any number of server instances: one sorted set per board
// (member = name, score = level; ZADD on publish, ZREVRANGE ... WITHSCORES on download) and
// one hash for the codes. An acknowledged publish is as durable as the Redis persistence
// settings make it; with AOF and "appendfsync always" every acknowledged ZADD is on disk.
#include <mutex>
#include <string>
#include <vector>

#include "leaderboard_server/store.h"

struct redisContext;

namespace lbserver {

class RedisStore final : public Store {
 public:
  // Connects once to check the address. Throws StoreError.
  RedisStore(std::string host, int port, std::string keyPrefix = "orvella:");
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
  redisContext* Connect();
  redisContext* Borrow();
  void Return(redisContext* ctx);
  // Runs one command; a broken connection is replaced and the command sent once more
  // (every command here may safely run twice).
  Reply Command(const std::vector<std::string>& args);

  std::string host_;
  int port_;
  std::string boardKey_;
  std::string codesKey_;
  std::mutex mutex_;
  std::vector<redisContext*> idle_;
};

}  // namespace lbserver
