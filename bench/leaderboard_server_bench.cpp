// orvella-leaderboard under load, each store in turn: the real server binary on one core,
// driven over loopback by 8 client threads with kept-alive connections.
//   Publish/<store>           publishes per second on a board of 100 000 entries
//   Download/<store>/<n>      downloads per second (and their cost) on n entries
//   RedisInstances/<k>/<ms>/<d>  publishes and downloads on 100 000 entries through k
//                             instances, each on a core of its own, in front of one Redis;
//                             one request in d is a download (d = 1: downloads only), read
//                             from Redis each time or served from each instance's copy for
//                             up to ms milliseconds
//   Scaling/<k>/<ms>/<r>      downloads only of 100 000 entries through k instances, each
//                             pinned to a core of its own, the client threads pinned
//                             together to a third and Redis to a fourth; with r = 1 each
//                             instance reads a Redis replica of its own (also pinned)
// The boards are filled straight in the store before the server starts.
#include <benchmark/benchmark.h>
#include <hiredis.h>
// The client reads answers in large pieces, so a 1.7 MB board costs it little next to the
// server that sends it (this file is the only user of the header in the benchmarks).
#define CPPHTTPLIB_RECV_BUFSIZ size_t(262144u)
#include <httplib.h>
#include <sqlite3.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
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
  std::vector<std::unique_ptr<lbtesting::RedisProcess>> replicas;
  std::vector<std::unique_ptr<lbtesting::ServerProcess>> servers;
  int clientCpu = -1;  // the core the client threads run on, or -1 for any
  ~Setup() {
    servers.clear();
    replicas.clear();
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

// The cores of the scaling runs: one for each instance, one for the load, one for the
// primary, one for each replica.
constexpr int kInstanceCpu[] = {0, 1};
constexpr int kClientCpu = 2;
constexpr int kRedisCpu = 3;
constexpr int kReplicaCpu[] = {4, 5};

std::unique_ptr<Setup> MakeScalingSetup(int instances, int cacheMs, bool replicas) {
  auto setup = std::make_unique<Setup>();
  setup->dir = lbtesting::MakeTempDir("orvella-lb-bench-");
  setup->clientCpu = kClientCpu;
  std::string error;
  setup->redis = lbtesting::RedisProcess::Start(setup->dir, error, 0, kRedisCpu);
  if (!setup->redis) return nullptr;
  FillRedis(setup->redis->Port(), 100000);
  for (int i = 0; i < instances; ++i) {
    std::vector<std::string> args = {
        "--store", setup->redis->Url(),   "--private-code",       kPrivate, "--public-code",
        kPublic,   "--download-cache-ms", std::to_string(cacheMs)};
    if (replicas) {
      const std::string dir = setup->dir + "/replica" + std::to_string(i);
      if (std::system(("mkdir -p '" + dir + "'").c_str()) != 0) return nullptr;
      auto replica =
          lbtesting::RedisProcess::StartReplica(*setup->redis, dir, error, kReplicaCpu[i]);
      if (!replica) return nullptr;
      args.insert(args.end(), {"--replica", replica->Url()});
      setup->replicas.push_back(std::move(replica));
    }
    auto server = lbtesting::ServerProcess::Start(args, error, kInstanceCpu[i]);
    if (!server) return nullptr;
    setup->servers.push_back(std::move(server));
  }
  return setup;
}

void Run(benchmark::State& state, Setup* setup, int downloadEvery) {
  if (setup == nullptr) {
    state.SkipWithError("the server or redis-server did not start");
    return;
  }
  if (setup->clientCpu >= 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(setup->clientCpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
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
    if (isDownload && setup->clientCpu >= 0) {
      // The scaling runs count the board's bytes as they arrive and keep none of them.
      std::int64_t received = 0;
      auto res = client.Get(download.c_str(), [&received](const char*, std::size_t n) {
        received += std::int64_t(n);
        return true;
      });
      if (!res || res->status != 200) {
        state.SkipWithError("a request failed");
        break;
      }
      bytes += received;
      continue;
    }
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
  if (setup->clientCpu >= 0) {
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &all);
    pthread_setaffinity_np(pthread_self(), sizeof all, &all);
  }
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

void BM_Scaling(benchmark::State& state) {
  if (!lbtesting::RedisProcess::Available()) {
    state.SkipWithError("redis-server is not installed");
    return;
  }
  const int instances = int(state.range(0));
  const int cacheMs = int(state.range(1));
  const bool replicas = state.range(2) == 1;
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Setup>> setups;
  Setup* setup = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string key =
        std::to_string(instances) + "-" + std::to_string(cacheMs) + "-" + std::to_string(replicas);
    auto it = setups.find(key);
    if (it == setups.end()) {
      setups.clear();  // one set of processes at a time, so runs do not share cores
      it = setups.emplace(key, MakeScalingSetup(instances, cacheMs, replicas)).first;
    }
    setup = it->second.get();
  }
  // How busy each pinned process kept its core over the run (1 = the whole core): the
  // first client thread reads their CPU times before and after.
  std::vector<pid_t> instancePids, readerPids;
  if (setup != nullptr) {
    for (const auto& server : setup->servers) instancePids.push_back(server->Pid());
    for (const auto& replica : setup->replicas) readerPids.push_back(replica->Pid());
    if (readerPids.empty()) readerPids.push_back(setup->redis->Pid());
  }
  auto cpu = [](const std::vector<pid_t>& pids) {
    double total = 0;
    for (pid_t pid : pids) total += lbtesting::ProcessCpuSeconds(pid);
    return total;
  };
  const auto start = std::chrono::steady_clock::now();
  const double instanceCpu = cpu(instancePids), readerCpu = cpu(readerPids);
  Run(state, setup, 1);
  if (state.thread_index() == 0 && setup != nullptr) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["instance_busy"] =
        (cpu(instancePids) - instanceCpu) / seconds / double(instancePids.size());
    state.counters["redis_busy"] =
        (cpu(readerPids) - readerCpu) / seconds / double(readerPids.size());
  }
}
BENCHMARK(BM_Scaling)
    ->ArgNames({"instances", "cache_ms", "replica"})
    ->ArgsProduct({{1, 2}, {0, 500}, {0, 1}})
    ->Threads(kClientThreads)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
