#include "leaderboard_server/redis_store.h"

#include <hiredis.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>

#include "leaderboard_server/pipe_text.h"

namespace lbserver {

struct RedisStore::Reply {
  std::unique_ptr<redisReply, void (*)(void*)> reply{nullptr, freeReplyObject};
  redisReply* operator->() const { return reply.get(); }
};

class RedisStore::Lease {
 public:
  explicit Lease(RedisStore& store) : store_(store), ctx_(store.Borrow()) {}
  ~Lease() {
    if (ctx_) store_.Return(ctx_);
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  redisContext* get() const { return ctx_; }
  // Drops a broken connection instead of returning it to the pool.
  void Discard() {
    redisFree(ctx_);
    ctx_ = nullptr;
  }

 private:
  RedisStore& store_;
  redisContext* ctx_;
};

RedisStore::RedisStore(std::string host, int port, std::string keyPrefix)
    : host_(std::move(host)),
      port_(port),
      boardKey_(keyPrefix + "board"),
      codesKey_(keyPrefix + "codes") {
  Return(Connect());
}

RedisStore::~RedisStore() {
  for (redisContext* ctx : idle_) redisFree(ctx);
}

std::string RedisStore::Describe() const {
  return "redis://" + host_ + ":" + std::to_string(port_);
}

redisContext* RedisStore::Connect() {
  const timeval connectTimeout{2, 0};
  redisContext* ctx = redisConnectWithTimeout(host_.c_str(), port_, connectTimeout);
  if (ctx == nullptr) throw StoreError("redis: out of memory");
  if (ctx->err) {
    const std::string message = ctx->errstr;
    redisFree(ctx);
    throw StoreError("redis: cannot connect to " + Describe() + ": " + message);
  }
  const timeval commandTimeout{5, 0};
  redisSetTimeout(ctx, commandTimeout);
  return ctx;
}

redisContext* RedisStore::Borrow() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      redisContext* ctx = idle_.back();
      idle_.pop_back();
      return ctx;
    }
  }
  return Connect();
}

void RedisStore::Return(redisContext* ctx) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(ctx);
}

RedisStore::Reply RedisStore::Command(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  for (int attempt = 0;; ++attempt) {
    Lease ctx(*this);
    Reply reply;
    reply.reply.reset(static_cast<redisReply*>(
        redisCommandArgv(ctx.get(), int(argv.size()), argv.data(), lengths.data())));
    if (reply.reply == nullptr) {
      const std::string message = ctx.get()->errstr;
      ctx.Discard();
      if (attempt == 0) continue;
      throw StoreError("redis: " + args[0] + " failed: " + message);
    }
    if (reply->type == REDIS_REPLY_ERROR) {
      throw StoreError("redis: " + args[0] + " refused: " + std::string(reply->str, reply->len));
    }
    return reply;
  }
}

void RedisStore::Publish(const std::string& name, int score) {
  Command({"ZADD", boardKey_, std::to_string(score), name});
}

std::string RedisStore::DownloadPipe() {
  const Reply reply = Command({"ZREVRANGE", boardKey_, "0", "-1", "WITHSCORES"});
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements % 2 != 0) {
    throw StoreError("redis: unexpected answer to ZREVRANGE");
  }
  std::string body;
  for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
    const redisReply* name = reply->element[i];
    const redisReply* score = reply->element[i + 1];
    double value = 0;
    if (score->type == REDIS_REPLY_STRING) {
      const auto [end, ec] = std::from_chars(score->str, score->str + score->len, value);
      if (ec != std::errc()) throw StoreError("redis: a score is not a number");
    } else {
      throw StoreError("redis: unexpected score in ZREVRANGE");
    }
    AppendPipeLine(body, std::string_view(name->str, name->len),
                   static_cast<std::int64_t>(std::llround(value)));
  }
  return body;
}

std::optional<BoardCodes> RedisStore::LoadCodes() {
  const Reply reply = Command({"HMGET", codesKey_, "public", "private_sha256"});
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) {
    throw StoreError("redis: unexpected answer to HMGET");
  }
  const redisReply* pub = reply->element[0];
  const redisReply* priv = reply->element[1];
  if (pub->type != REDIS_REPLY_STRING || priv->type != REDIS_REPLY_STRING) return std::nullopt;
  return BoardCodes{std::string(pub->str, pub->len), std::string(priv->str, priv->len)};
}

BoardCodes RedisStore::KeepCodes(const BoardCodes& codes) {
  // Both fields in one script run, so two instances starting together keep one pair.
  static const std::string kScript =
      "if redis.call('EXISTS', KEYS[1]) == 0 then "
      "redis.call('HSET', KEYS[1], 'public', ARGV[1], 'private_sha256', ARGV[2]) end "
      "return 1";
  Command({"EVAL", kScript, "1", codesKey_, codes.publicCode, codes.privateCodeSha256});
  if (std::optional<BoardCodes> kept = LoadCodes()) return *kept;
  throw StoreError("redis: the board codes were not kept");
}

}  // namespace lbserver

namespace lbserver {

std::string RedisStore::DurabilityWarning() {
  std::string warning;
  for (const auto& [setting, wanted] :
       {std::pair{"appendonly", "yes"}, std::pair{"appendfsync", "always"}}) {
    try {
      const Reply reply = Command({"CONFIG", "GET", setting});
      if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) continue;
      const std::string value(reply->element[1]->str, reply->element[1]->len);
      if (value != wanted) {
        warning += std::string(warning.empty() ? "" : "; ") + "Redis has " + setting + " " + value +
                   ", not " + wanted;
      }
    } catch (const StoreError&) {
      return {};
    }
  }
  if (!warning.empty()) {
    warning += ": an acknowledged publish may be lost if Redis stops (see the docs)";
  }
  return warning;
}

}  // namespace lbserver
