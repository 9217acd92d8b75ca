/*
 * Starts and stops real leaderboard and Redis servers for tests, and measures their CPU time. Each
 * Start forks a child through Spawn, then waits up to 10 seconds for proof that it is ready: the
 * printed address for the leaderboard, a PING reply for Redis. The returned object owns the child,
 * so destroying it ends the process and reaps it. A failed Start relies on the same destructor for
 * its cleanup. StartReplica builds on Start and also waits for the first copy from the primary.
 */
#include "lb_processes.h"

#include <arpa/inet.h>
#include <hiredis.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace lbtesting {

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv, int stdoutFd, int cpu = -1) {
  std::vector<char*> args;
  // These pointers refer to the caller's strings, which must stay alive until exec. The null entry
  // marks the end of the list for execvp.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (stdoutFd >= 0) dup2(stdoutFd, STDOUT_FILENO);
    if (cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(cpu, &set);
      // Process 0 means the caller, here the child. The CPU choice survives exec, so the new
      // program starts with it.
      sched_setaffinity(0, sizeof set, &set);
    }
    execvp(args[0], args.data());
    // Reached only when exec fails. _exit skips the exit handlers and the buffered output that the
    // child copied from the test process. 127 is the shell's status for a command not found.
    _exit(127);
  }
  return pid;
}

int KillAndWait(pid_t& pid, int signal) {
  // This guard matters: kill with 0 would signal the whole process group, and with -1 every
  // process it is allowed to reach.
  if (pid <= 0) return 0;
  kill(pid, signal);
  int status = 0;
  waitpid(pid, &status, 0);
  // Marks the child as gone, so a destructor running after Kill does nothing. The result is the
  // raw wait status, to be read with WIFEXITED and the like.
  pid = -1;
  return status;
}

}  // namespace

double ProcessCpuSeconds(pid_t pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (file == nullptr) return 0.0;
  // Zero-filled and read one byte short, so the text always ends in a null.
  char text[1024] = {};
  const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  // The fields after the command name, which is in parentheses and may hold spaces:
  // state is the 3rd field, utime and stime the 14th and 15th.
  const char* rest = std::strrchr(text, ')');
  if (rest == nullptr || n == 0) return 0.0;
  unsigned long long utime = 0, stime = 0;
  // `rest + 2` skips the parenthesis and the space after it. The eleven starred items pass over
  // fields 3 to 13 and are not counted, so a full match returns 2.
  if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                  &stime) != 2) {
    return 0.0;
  }
  // The fields are in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp writes the chosen name over the Xs in place, so `pattern` then holds the real path.
  // Failure gives an empty string, which RemoveDir ignores.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void RemoveDir(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose, and getsockname then tells which port it was. The port is
  // released again on return, so that the caller's server can bind it. A result of 0 means
  // failure.
  addr.sin_port = 0;
  socklen_t length = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::vector<std::string>& args,
                                                    std::string& error, int cpu) {
  // A client writing to a connection the server has just closed must see an error, not
  // end the test process.
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (pipe(fds) != 0) {
    error = "pipe failed";
    return nullptr;
  }
  // The server picks its own port here, which is why the port has to be read from its output.
  std::vector<std::string> argv = {ORVELLA_LEADERBOARD_BINARY, "--bind", "127.0.0.1", "--port",
                                   "0"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::unique_ptr<ServerProcess> server(new ServerProcess);
  server->pid_ = Spawn(argv, fds[1], cpu);
  // The parent must close its write end. Otherwise read would not report the end of output after
  // the child has died.
  close(fds[1]);
  server->out_ = fds[0];

  static const std::string kMarker = "listening on http://127.0.0.1:";
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    pollfd p{server->out_, POLLIN, 0};
    // The short poll lets the loop check the deadline even while the server prints nothing.
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(server->out_, buffer, sizeof buffer);
    if (n <= 0) break;  // the server ended
    server->output_.append(buffer, std::size_t(n));
    const std::size_t at = server->output_.find(kMarker);
    // The line must be complete, since one read may end inside the number: "80" now and "80/lb/"
    // next would give the wrong port. atoi stops at the slash.
    if (at != std::string::npos && server->output_.find('\n', at) != std::string::npos) {
      server->port_ = std::atoi(server->output_.c_str() + at + kMarker.size());
      return server;
    }
  }
  error = "orvella-leaderboard did not start listening; it printed: " + server->output_;
  return nullptr;
}

ServerProcess::~ServerProcess() {
  // The child is waited for before the pipe is closed, so its last output still has a reader.
  KillAndWait(pid_, SIGTERM);
  if (out_ >= 0) close(out_);
}

std::string ServerProcess::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/lb/";
}

int ServerProcess::Kill(int signal) { return KillAndWait(pid_, signal); }

bool RedisProcess::Available() {
  return std::system("command -v redis-server >/dev/null 2>&1") == 0;
}

std::unique_ptr<RedisProcess> RedisProcess::Start(const std::string& dir, std::string& error,
                                                  int port, int cpu,
                                                  const std::vector<std::string>& extra) {
  std::unique_ptr<RedisProcess> redis(new RedisProcess);
  redis->dir_ = dir;
  // Giving the port and directory of a server that has ended brings its data back at the same
  // address.
  redis->port_ = port != 0 ? port : FreeLoopbackPort();
  // With appendfsync always, a write is synced to the append-only file before it is answered, so
  // it survives a kill. Snapshots are off. Without daemonizing, the forked pid stays the server's
  // own, as waitpid and Kill need.
  std::vector<std::string> argv = {"redis-server",
                                   "--port",
                                   std::to_string(redis->port_),
                                   "--bind",
                                   "127.0.0.1",
                                   "--dir",
                                   dir,
                                   "--appendonly",
                                   "yes",
                                   "--appendfsync",
                                   "always",
                                   "--save",
                                   "",
                                   "--daemonize",
                                   "no",
                                   "--loglevel",
                                   "warning",
                                   "--logfile",
                                   dir + "/redis.log"};
  // Added last because a later setting overrides an earlier one. StartReplica uses this to turn
  // the append-only file off again.
  argv.insert(argv.end(), extra.begin(), extra.end());
  redis->pid_ = Spawn(argv, -1, cpu);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    const timeval timeout{0, 200000};
    if (redisContext* ctx = redisConnectWithTimeout("127.0.0.1", redis->port_, timeout)) {
      bool up = false;
      if (!ctx->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(ctx, "PING"));
        // A server still loading its data answers PING with an error, so only a status reply
        // counts as up.
        up = reply && reply->type == REDIS_REPLY_STATUS;
        freeReplyObject(reply);
      }
      redisFree(ctx);
      if (up) return redis;
    }
    int status = 0;
    // Notices a server that ended early instead of waiting out the deadline. It has been reaped
    // here, so the pid is cleared to keep the destructor from signalling it.
    if (waitpid(redis->pid_, &status, WNOHANG) == redis->pid_) {
      redis->pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error = "redis-server did not come up on port " + std::to_string(redis->port_);
  return nullptr;
}

std::unique_ptr<RedisProcess> RedisProcess::StartReplica(const RedisProcess& primary,
                                                         const std::string& dir, std::string& error,
                                                         int cpu) {
  // The primary sends its copy at once rather than after the usual 5 s wait for more
  // replicas.
  if (redisContext* ctx = redisConnect("127.0.0.1", primary.Port())) {
    // The reply is freed unread: if the setting is not taken, the first copy only starts later.
    freeReplyObject(redisCommand(ctx, "CONFIG SET repl-diskless-sync-delay 0"));
    redisFree(ctx);
  }
  // The replica keeps no append-only file of its own: the primary's is the durable copy,
  // and a replica still writing its first one refuses to stop.
  std::unique_ptr<RedisProcess> replica =
      Start(dir, error, 0, cpu,
            {"--replicaof", "127.0.0.1", std::to_string(primary.Port()), "--appendonly", "no"});
  if (!replica) return nullptr;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    const timeval timeout{0, 200000};
    if (redisContext* ctx = redisConnectWithTimeout("127.0.0.1", replica->port_, timeout)) {
      std::string info;
      if (!ctx->err) {
        auto* reply = static_cast<redisReply*>(redisCommand(ctx, "INFO replication"));
        if (reply && reply->type == REDIS_REPLY_STRING) info.assign(reply->str, reply->len);
        freeReplyObject(reply);
      }
      redisFree(ctx);
      // Both are needed: the link to the primary is up and no first copy is still running.
      if (info.find("master_link_status:up") != std::string::npos &&
          info.find("master_sync_in_progress:0") != std::string::npos) {
        return replica;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error = "the redis replica on port " + std::to_string(replica->port_) + " did not catch up";
  return nullptr;
}

// The data directory is left in place, so a later Start can use it. Removing it is up to the
// caller.
RedisProcess::~RedisProcess() { KillAndWait(pid_, SIGTERM); }

std::string RedisProcess::Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

int RedisProcess::Kill(int signal) { return KillAndWait(pid_, signal); }

}  // namespace lbtesting
