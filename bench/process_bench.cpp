// The game as a whole process, start-up included: `orvella --headless --autoplay` playing
// level 1, level 25 and the first boss stage from a fresh data folder to the level's end,
// as game seconds per wall second; and the time from starting the process to its first
// frame that shows the game, headless and in a window (the windowed row needs a display:
// scripts/bench.sh gives it one with xvfb-run).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "orvella-process-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// Starts the game with these arguments; its output goes to /dev/null. Returns the pid or -1.
pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = ORVELLA_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the game to end; adds the CPU seconds it used (user and system) to `cpu`.
int Wait(pid_t pid, double* cpu = nullptr) {
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  if (cpu)
    *cpu += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A script that stores the settings the level needs at t 0 and, with `every` > 0, asks
// for a snapshot that often.
void WriteScript(const fs::path& file, int level, bool boss, double every, double until) {
  std::ofstream out(file);
  out << "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}\n";
  out << "{\"t\":0,\"setting\":\"ORVELLA_SAVED_LEVEL\",\"int\":" << level << "}\n";
  if (boss) out << "{\"t\":0,\"setting\":\"ORVELLA_PASSED_BOSS_STATE\",\"int\":0}\n";
  if (every > 0.0)
    for (double t = every; t < until; t += every) out << "{\"t\":" << t << ",\"snapshot\":\"s\"}\n";
}

// The host time of the first snapshot in which the session is over (won or lost), or -1.
double EndTime(const fs::path& trace) {
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("\"Ingame_CompleteLevel\"") == std::string::npos &&
        line.find("\"Ingame_GameOver\"") == std::string::npos)
      continue;
    const auto at = line.find("\"t\":");
    if (at != std::string::npos) return std::strtod(line.c_str() + at + 4, nullptr);
  }
  return -1.0;
}

// range(0): the stored level; range(1): 1 for its boss stage.
void BM_ProcessLevelRun(benchmark::State& state) {
  const int level = int(state.range(0));
  const bool boss = state.range(1) != 0;
  constexpr double kLongest = 900.0;
  // Where the level ends, found once outside the timing by a run with snapshots.
  double end = -1.0;
  {
    TempFolder folder;
    WriteScript(folder.path / "script.jsonl", level, boss, 0.25, kLongest);
    const pid_t pid =
        Start({"--headless", "--scene", "Ingame", "--autoplay", "--seed", "1", "--data-dir",
               (folder.path / "data").string(), "--script", (folder.path / "script.jsonl").string(),
               "--trace", (folder.path / "trace.jsonl").string(), "--quit-after",
               std::to_string(kLongest)});
    if (pid < 0 || Wait(pid) != 0) {
      state.SkipWithError("the game did not run (" ORVELLA_BINARY ")");
      return;
    }
    end = EndTime(folder.path / "trace.jsonl");
  }
  if (end < 0.0) {
    state.SkipWithError("the level did not end within 900 s of play");
    return;
  }
  const std::string quitAfter = std::to_string(end + 1.0 / 60.0);
  double wall = 0.0, cpu = 0.0;
  for (auto _ : state) {
    TempFolder folder;
    WriteScript(folder.path / "script.jsonl", level, boss, 0.0, 0.0);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start({"--headless", "--scene", "Ingame", "--autoplay", "--seed", "1",
                             "--data-dir", (folder.path / "data").string(), "--script",
                             (folder.path / "script.jsonl").string(), "--quit-after", quitAfter});
    const int status = pid < 0 ? -1 : Wait(pid, &cpu);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("the game ended with an error");
      return;
    }
    state.SetIterationTime(seconds);
    wall += seconds;
  }
  state.counters["game_s"] = end;
  state.counters["game s/wall s"] = end * double(state.iterations()) / wall;
  // The same over the CPU time the game used: what is left once waits on the disk (the
  // settings store syncs its writes) are taken out.
  state.counters["game s/cpu s"] = cpu > 0.0 ? end * double(state.iterations()) / cpu : 0.0;
}
BENCHMARK(BM_ProcessLevelRun)
    ->ArgNames({"level", "boss"})
    ->Args({1, 0})
    ->Args({25, 0})
    ->Args({11, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// From the process start to the end of the first frame that shows the game (the scene is
// built at the end of frame 0; frame 1 draws it), on a fresh data folder. The trace goes
// into a pipe: its first line is written as that frame ends.
void BM_TimeToFirstFrame(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  if (windowed && std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (scripts/bench.sh runs this under xvfb-run)");
    return;
  }
  double total = 0.0;
  for (auto _ : state) {
    TempFolder folder;
    const fs::path script = folder.path / "script.jsonl", pipe = folder.path / "trace.pipe";
    {
      std::ofstream out(script);
      out << "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}\n"
          << "{\"t\":0.001,\"snapshot\":\"first\"}\n";
    }
    if (::mkfifo(pipe.c_str(), 0600) != 0) {
      state.SkipWithError("cannot make a pipe");
      return;
    }
    std::vector<std::string> args = {"--scene",      "Ingame",
                                     "--data-dir",   (folder.path / "data").string(),
                                     "--script",     script.string(),
                                     "--trace",      pipe.string(),
                                     "--quit-after", "0.5"};
    if (!windowed) args.insert(args.begin(), "--headless");
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(args);
    if (pid < 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    const int fd = ::open(pipe.c_str(), O_RDONLY);  // waits for the game to open it
    char c = 0;
    bool line = false;
    while (fd >= 0 && ::read(fd, &c, 1) == 1)
      if (c == '\n') {
        line = true;
        break;
      }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    char drain[4096];
    while (fd >= 0 && ::read(fd, drain, sizeof drain) > 0) {
    }
    if (fd >= 0) ::close(fd);
    const int status = Wait(pid);
    if (!line || status != 0) {
      state.SkipWithError("the game wrote no first frame");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["first_frame_ms"] = 1e3 * total / double(state.iterations());
}
BENCHMARK(BM_TimeToFirstFrame)
    ->ArgNames({"windowed"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
