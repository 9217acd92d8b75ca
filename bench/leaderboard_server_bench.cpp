// orvella-leaderboard under load, each store in turn: the real server binary on one core,
// driven over loopback by 8 client threads with kept-alive connections.
//   Publish/<store>           publishes per second on a board of 100 000 entries
//   Download/<store>/<n>      downloads per second (and their cost) on n entries
//   RedisInstances/<k>/<ms>/<d>  publishes and downloads on 100 000 entries through k
//                             instances, each on a core of its own, in front of one Redis;
//                             one request in d is a download (d = 1: downloads only), read
//                             from Redis each time or served from each instance's copy for
//                             up to ms milliseconds
// The boards are filled straight in the store before the server starts.
#include <benchmark/benchmark.h>
#include <hiredis.h>
#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lb_processes.h"

namespace {

constexpr const char* kPrivate = "BenchWriteCode0123456789abcdefABCDEF0123456";
constexpr const char* kPublic = "0a1b2c3d4e5f60718293a4b5";
constexpr int kClientThreads = 8;

std::string EntryName(long i) { return "player" + std::to_string(i); }

void FillSqlite(const std::string& path, long entries) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS entries (name TEXT PRIMARY KEY NOT NULL, score "
               "INTEGER NOT NULL) WITHOUT ROWID; BEGIN;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entries VALUES (?1, ?2)", -1, &insert, nullptr);
  for (long i = 0; i < entries; ++i) {
    const std::string name = EntryName(i);
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, int(i % 5000));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void FillRedis(int port, long entries) {
  redisContext* ctx = redisConnect("127.0.0.1", port);
  redisReply* flush = static_cast<redisReply*>(redisCommand(ctx, "FLUSHALL"));
  freeReplyObject(flush);
  for (long i = 0; i < entries; ++i) {
    const std::string name = EntryName(i);
    redisAppendCommand(ctx, "ZADD orvella:board %d %s", int(i % 5000), name.c_str());
  }
  for (long i = 0; i < entries; ++i) {
    void* reply = nullptr;
    redisGetReply(ctx, &reply);
    freeReplyObject(reply);
  }
  redisFree(ctx);
}

// One board and the servers in front of it, kept for the whole run and shared by the
// client threads.
struct Setup {
  std::string dir;
  std::unique_ptr<lbtesting::RedisProcess> redis;
  std::vector<std::unique_ptr<lbtesting::ServerProcess>> servers;
  ~Setup() {
    servers.clear();
    redis.reset();
    lbtesting::RemoveDir(dir);
  }
};

std::unique_ptr<Setup> MakeSetup(bool onRedis, long entries, int instances, int cacheMs) {
  auto setup = std::make_unique<Setup>();
  setup->dir = lbtesting::MakeTempDir("orvella-lb-bench-");
  std::string store = "sqlite:" + setup->dir + "/board.sqlite";
  std::string error;
  if (onRedis) {
    setup->redis = lbtesting::RedisProcess::Start(setup->dir, error);
    if (!setup->redis) return nullptr;
    FillRedis(setup->redis->Port(), entries);
    store = setup->redis->Url();
  } else {
    FillSqlite(setup->dir + "/board.sqlite", entries);
  }
  for (int i = 0; i < instances; ++i) {
    auto server = lbtesting::ServerProcess::Start(
        {"--store", store, "--private-code", kPrivate, "--public-code", kPublic,
         "--download-cache-ms", std::to_string(cacheMs)},
        error, i);
    if (!server) return nullptr;
    setup->servers.push_back(std::move(server));
  }
  return setup;
}

// The setups by name; made by the first thread that asks, under the lock.
Setup* SharedSetup(const std::string& key, bool onRedis, long entries, int instances,
                   int cacheMs = 0) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Setup>> setups;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = setups[key];
  if (!slot) slot = MakeSetup(onRedis, entries, instances, cacheMs);
  return slot.get();
}

void Run(benchmark::State& state, Setup* setup, int downloadEvery) {
  if (setup == nullptr) {
    state.SkipWithError("the server or redis-server did not start");
    return;
  }
  const auto& server = setup->servers[std::size_t(state.thread_index()) % setup->servers.size()];
  httplib::Client client("127.0.0.1", server->Port());
  client.set_url_encode(false);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string publish = std::string("/lb/") + kPrivate + "/add-pipe/";
  const std::string download = std::string("/lb/") + kPublic + "/pipe";
  long i = state.thread_index() * 7919L;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    ++i;
    const bool isDownload = downloadEvery > 0 && i % downloadEvery == 0;
    auto res =
        isDownload
            ? client.Get(download.c_str())
            : client.Get(
                  (publish + EntryName(i % 100000) + "/" + std::to_string(i % 7000)).c_str());
    if (!res || res->status != 200) {
      state.SkipWithError("a request failed");
      break;
    }
    if (isDownload) bytes += std::int64_t(res->body.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}

void BM_Publish(benchmark::State& state) {
  const bool onRedis = state.range(0) == 1;
  if (onRedis && !lbtesting::RedisProcess::Available()) {
    state.SkipWithError("redis-server is not installed");
    return;
  }
  Run(state, SharedSetup(onRedis ? "publish-redis" : "publish-sqlite", onRedis, 100000, 1), 0);
}
BENCHMARK(BM_Publish)
    ->ArgName("redis")
    ->Arg(0)
    ->Arg(1)
    ->Threads(kClientThreads)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_Download(benchmark::State& state) {
  const bool onRedis = state.range(0) == 1;
  const long entries = state.range(1);
  if (onRedis && !lbtesting::RedisProcess::Available()) {
    state.SkipWithError("redis-server is not installed");
    return;
  }
  const std::string key =
      std::string(onRedis ? "download-redis-" : "download-sqlite-") + std::to_string(entries);
  Run(state, SharedSetup(key, onRedis, entries, 1), 1);
}
BENCHMARK(BM_Download)
    ->ArgNames({"redis", "entries"})
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->Threads(kClientThreads)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_RedisInstances(benchmark::State& state) {
  if (!lbtesting::RedisProcess::Available()) {
    state.SkipWithError("redis-server is not installed");
    return;
  }
  const int instances = int(state.range(0));
  const int cacheMs = int(state.range(1));
  Run(state,
      SharedSetup("instances-" + std::to_string(instances) + "-" + std::to_string(cacheMs), true,
                  100000, instances, cacheMs),
      int(state.range(2)));
}
BENCHMARK(BM_RedisInstances)
    ->ArgNames({"instances", "cache_ms", "download_every"})
    ->ArgsProduct({{1, 2}, {0, 500}, {10, 1}})
    ->Threads(2 * kClientThreads)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
