#pragma once
// Test and benchmark helpers: start the real orvella-leaderboard binary and a real
// redis-server on loopback ports, each in a temporary folder, and stop them.
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace lbtesting {

// A fresh folder under the system's temporary folder; removed by the caller.
std::string MakeTempDir(const std::string& prefix);
void RemoveDir(const std::string& path);
// A loopback port free at the moment of the call.
int FreeLoopbackPort();
// The CPU time (user and system) a process of ours has used so far, in seconds; 0 when
// it cannot be read.
double ProcessCpuSeconds(pid_t pid);

class ServerProcess {
 public:
  // Starts the server with `args` plus "--bind 127.0.0.1 --port 0" and waits (up to 10 s)
  // for the line naming the port. Null on failure, with `error` telling why. With `cpu`
  // 0 or more the server runs on that core alone (for benchmarks).
  static std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& args,
                                              std::string& error, int cpu = -1);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  // "http://127.0.0.1:PORT/lb/"
  std::string BaseUrl() const;
  // What the server printed before it started listening.
  const std::string& Output() const { return output_; }
  // Sends `signal` and waits for the process to end; returns its wait status.
  int Kill(int signal);

 private:
  ServerProcess() = default;
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  std::string output_;
};

class RedisProcess {
 public:
  static bool Available();  // redis-server is on the PATH
  // Starts redis-server on a free loopback port with AOF and "appendfsync always", its
  // files in `dir`, and waits (up to 10 s) until it answers. Null on failure. With `cpu`
  // 0 or more it runs on that core alone; `extra` options follow the others (a later one
  // wins, as redis-server reads them).
  static std::unique_ptr<RedisProcess> Start(const std::string& dir, std::string& error,
                                             int port = 0, int cpu = -1,
                                             const std::vector<std::string>& extra = {});
  // Starts a replica of `primary` (replicaof), its files in `dir`, and waits (up to 10 s)
  // until its link to the primary is up and the first copy loaded.
  static std::unique_ptr<RedisProcess> StartReplica(const RedisProcess& primary,
                                                    const std::string& dir, std::string& error,
                                                    int cpu = -1);
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  std::string Url() const;  // "redis://127.0.0.1:PORT"
  const std::string& Dir() const { return dir_; }
  int Kill(int signal);

 private:
  RedisProcess() = default;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string dir_;
};

}  // namespace lbtesting
