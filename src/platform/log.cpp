#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::recursive_mutex& SinkMutex() {
  // Recursive: a sink that logs itself must not hang.
  static std::recursive_mutex mutex;
  return mutex;
}

std::function<void(LogLevel, const std::string&)>& Sink() {
  static std::function<void(LogLevel, const std::string&)> sink;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

}  // namespace

void Log(LogLevel level, const std::string& message) {
  // One message is one line: line breaks inside it become spaces.
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    Sink()(level, line);
    return;
  }
  std::fprintf(stderr, "orvella: %s: %s\n", LevelName(level), line.c_str());
  std::fflush(stderr);
}

void SetLogSink(std::function<void(LogLevel, const std::string&)> sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace platform
