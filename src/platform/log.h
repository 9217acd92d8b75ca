#pragma once
// One-line log messages to standard error, with a level tag. Tests may capture them.
#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

void Log(LogLevel level, const std::string& message);
inline void LogInfo(const std::string& m) { Log(LogLevel::Info, m); }
inline void LogWarning(const std::string& m) { Log(LogLevel::Warning, m); }
inline void LogError(const std::string& m) { Log(LogLevel::Error, m); }
inline void LogDebug(const std::string& m) { Log(LogLevel::Debug, m); }

// Replaces the sink (standard error by default); pass an empty function to restore it.
void SetLogSink(std::function<void(LogLevel, const std::string&)> sink);

}  // namespace platform
