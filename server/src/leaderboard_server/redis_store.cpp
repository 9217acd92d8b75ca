/*
 * Carries out the store's operations as Redis commands, which all go through Command: it borrows a
 * connection through a Lease, sends the arguments and hands back a Reply that owns the answer.
 * Publishes and the codes use the primary's pool, while downloads try the replica's pool first
 * when there is one. A connection sits either in a pool's idle list or in one Lease, so the mutex
 * has to guard only that list. Failures come out as StoreError.
 */
#include "leaderboard_server/redis_store.h"

#include <hiredis.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>

#include "leaderboard_server/pipe_text.h"

namespace lbserver {

// Frees the whole answer, nested elements included, so pointers taken from it are valid only while
// the Reply lives.
struct RedisStore::Reply {
  std::unique_ptr<redisReply, void (*)(void*)> reply{nullptr, freeReplyObject};
  redisReply* operator->() const { return reply.get(); }
};

// Ties a borrowed connection to a scope, so that it goes back to its pool on a return and on an
// exception alike.
class RedisStore::Lease {
 public:
  explicit Lease(Pool& pool) : pool_(pool), ctx_(pool.Borrow()) {}
  ~Lease() {
    if (ctx_) pool_.Return(ctx_);
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  redisContext* get() const { return ctx_; }
  // Drops a broken connection instead of returning it to the pool.
  void Discard() {
    redisFree(ctx_);
    // The null pointer tells the destructor that there is nothing to return.
    ctx_ = nullptr;
  }

 private:
  Pool& pool_;
  redisContext* ctx_;
};

RedisStore::Pool::~Pool() {
  // Frees only idle connections; a Lease must not outlive its pool, since it holds a reference to
  // it.
  for (redisContext* ctx : idle) redisFree(ctx);
}

std::string RedisStore::Pool::Describe() const {
  return "redis://" + address.host + ":" + std::to_string(address.port);
}

redisContext* RedisStore::Pool::Connect() const {
  const timeval connectTimeout{2, 0};
  redisContext* ctx = redisConnectWithTimeout(address.host.c_str(), address.port, connectTimeout);
  if (ctx == nullptr) throw StoreError("redis: out of memory");
  if (ctx->err) {
    // The error text lives inside the context, so it is copied before the context is freed.
    const std::string message = ctx->errstr;
    redisFree(ctx);
    throw StoreError("redis: cannot connect to " + Describe() + ": " + message);
  }
  const timeval commandTimeout{5, 0};
  // Without this limit a silent Redis would hold the request thread; after it, the command yields
  // no reply and Command treats the connection as broken.
  redisSetTimeout(ctx, commandTimeout);
  return ctx;
}

// Reuses the connection returned last, or opens a new one when none is idle. There is no cap: the
// pool grows with the number of commands running at once.
redisContext* RedisStore::Pool::Borrow() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!idle.empty()) {
      redisContext* ctx = idle.back();
      idle.pop_back();
      return ctx;
    }
  }
  // Runs after the lock is released, so a slow connect does not keep other threads from the idle
  // list.
  return Connect();
}

void RedisStore::Pool::Return(redisContext* ctx) {
  std::lock_guard<std::mutex> lock(mutex);
  idle.push_back(ctx);
}

RedisStore::RedisStore(RedisAddress primary, std::optional<RedisAddress> replica,
                       std::string keyPrefix)
    : primary_(std::move(primary)), boardKey_(keyPrefix + "board"), codesKey_(keyPrefix + "codes") {
  // Proves that the primary can be reached and leaves the connection in the pool for the first
  // command.
  primary_.Return(primary_.Connect());
  if (!replica) return;
  replica_ = std::make_unique<Pool>(std::move(*replica));
  // A primary given as the replica would take the reads but see other publishes than
  // ours only by chance: refuse anything that is not a replica.
  const Reply role = Command(*replica_, {"ROLE"});
  // The checks run in this order so that element[0] is read only from a non-empty array. A primary
  // answers "master" here and is refused.
  const bool isReplica = role->type == REDIS_REPLY_ARRAY && role->elements > 0 &&
                         role->element[0]->type == REDIS_REPLY_STRING &&
                         std::string_view(role->element[0]->str, role->element[0]->len) == "slave";
  if (!isReplica) {
    throw StoreError("--replica " + replica_->Describe() +
                     " is not a Redis replica (start it with replicaof the primary)");
  }
}

RedisStore::~RedisStore() = default;

std::string RedisStore::Describe() const {
  return replica_ ? primary_.Describe() + ", downloads from " + replica_->Describe()
                  : primary_.Describe();
}

RedisStore::Reply RedisStore::Command(Pool& pool, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& arg : args) {
    // These pointers refer into args, which must stay alive for the call. The lengths go along so
    // that a name with spaces or zero bytes remains one argument.
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  // Makes at most two attempts, each with its own Lease. An idle connection may have been closed
  // by Redis in the meantime, which shows only when it is used.
  for (int attempt = 0;; ++attempt) {
    Lease ctx(pool);
    Reply reply;
    reply.reply.reset(static_cast<redisReply*>(
        redisCommandArgv(ctx.get(), int(argv.size()), argv.data(), lengths.data())));
    if (reply.reply == nullptr) {
      const std::string message = ctx.get()->errstr;
      // A hiredis context cannot be used again after an error, so it must not reach the idle list.
      ctx.Discard();
      if (attempt == 0) continue;
      throw StoreError("redis: " + args[0] + " failed: " + message);
    }
    if (reply->type == REDIS_REPLY_ERROR) {
      // Redis answered, so the connection still works: the Lease returns it to the pool, and the
      // command is not repeated.
      throw StoreError("redis: " + args[0] + " refused: " + std::string(reply->str, reply->len));
    }
    return reply;
  }
}

void RedisStore::Publish(const std::string& name, int score) {
  // ZADD overwrites the score of a name already present, even with a lower one, and a repeated
  // send leaves the same result.
  Command(primary_, {"ZADD", boardKey_, std::to_string(score), name});
}

std::string RedisStore::DownloadPipe() {
  if (replica_) {
    try {
      // Command errors and malformed answers both arrive as StoreError, so either leads to the
      // primary. The next download tries the replica again.
      return ReadBoard(*replica_);
    } catch (const StoreError&) {
      // The replica is down or still loading: the primary answers this one.
    }
  }
  return ReadBoard(primary_);
}

// Builds the text from a flat array of names and scores, highest score first: "ann", "12", "bob",
// "7" becomes the lines ann|12 and bob|7. An empty or absent board gives an empty string.
std::string RedisStore::ReadBoard(Pool& pool) {
  const Reply reply = Command(pool, {"ZREVRANGE", boardKey_, "0", "-1", "WITHSCORES"});
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements % 2 != 0) {
    throw StoreError("redis: unexpected answer to ZREVRANGE");
  }
  std::string body;
  for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
    const redisReply* name = reply->element[i];
    const redisReply* score = reply->element[i + 1];
    double value = 0;
    if (score->type == REDIS_REPLY_STRING) {
      // Sorted set scores are doubles sent as text, so they are parsed as such and rounded to
      // whole numbers.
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
  const Reply reply = Command(primary_, {"HMGET", codesKey_, "public", "private_sha256"});
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) {
    throw StoreError("redis: unexpected answer to HMGET");
  }
  const redisReply* pub = reply->element[0];
  const redisReply* priv = reply->element[1];
  // HMGET answers nil for a missing field, so an absent hash, or one with only half the pair,
  // counts as no codes.
  if (pub->type != REDIS_REPLY_STRING || priv->type != REDIS_REPLY_STRING) return std::nullopt;
  return BoardCodes{std::string(pub->str, pub->len), std::string(priv->str, priv->len)};
}

BoardCodes RedisStore::KeepCodes(const BoardCodes& codes) {
  // Both fields in one script run, so two instances starting together keep one pair.
  static const std::string kScript =
      "if redis.call('EXISTS', KEYS[1]) == 0 then "
      "redis.call('HSET', KEYS[1], 'public', ARGV[1], 'private_sha256', ARGV[2]) end "
      "return 1";
  Command(primary_, {"EVAL", kScript, "1", codesKey_, codes.publicCode, codes.privateCodeSha256});
  // The script leaves an existing hash alone, so the pair is read back: the caller may get another
  // instance's codes instead of its own and must use the returned ones.
  if (std::optional<BoardCodes> kept = LoadCodes()) return *kept;
  throw StoreError("redis: the board codes were not kept");
}

}  // namespace lbserver

namespace lbserver {

// Joins one remark per setting that differs. With appendonly at "no" and appendfsync at "always"
// only the first is named; when both match, the result is empty.
std::string RedisStore::DurabilityWarning() {
  std::string warning;
  for (const auto& [setting, wanted] :
       {std::pair{"appendonly", "yes"}, std::pair{"appendfsync", "always"}}) {
    try {
      const Reply reply = Command(primary_, {"CONFIG", "GET", setting});
      // CONFIG GET answers with the setting's name and its value; an answer of another shape is
      // skipped.
      if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) continue;
      const std::string value(reply->element[1]->str, reply->element[1]->len);
      if (value != wanted) {
        warning += std::string(warning.empty() ? "" : "; ") + "Redis has " + setting + " " + value +
                   ", not " + wanted;
      }
    } catch (const StoreError&) {
      // Also drops a remark already collected for the first setting.
      return {};
    }
  }
  if (!warning.empty()) {
    warning += ": an acknowledged publish may be lost if Redis stops (see the docs)";
  }
  return warning;
}

}  // namespace lbserver
