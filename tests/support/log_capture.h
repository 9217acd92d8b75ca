#pragma once
// Collects the log lines written while it lives, instead of printing them.
#include "platform/log.h"

#include <string>
#include <vector>

namespace platform_test {

class LogCapture {
 public:
  struct Line {
    platform::LogLevel level;
    std::string message;
  };

  LogCapture() {
    platform::SetLogSink([this](platform::LogLevel level, const std::string& message) {
      lines_.push_back({level, message});
    });
  }
  ~LogCapture() { platform::SetLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }

 private:
  std::vector<Line> lines_;
};

}  // namespace platform_test
