#include "app/automation/trace_writer.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "app/automation/audio_recorder.h"
#include "app/automation/trace_snapshot.h"
#include "game/session/ingame_manager.h"
#include "platform/log.h"

namespace app {

TraceWriter::TraceWriter(const std::string& path, AudioRecorder* sounds)
    : path_(path), sounds_(sounds) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr)
    throw TraceError("trace " + path + ": cannot be opened for writing (" + std::strerror(errno) +
                     ")");
  subscription_ = Brisvane::IngameManager::IngameStateChanged.Subscribe(
      [this](Brisvane::IngameState state) { events_.push_back(state); });
}

TraceWriter::~TraceWriter() {
  Brisvane::IngameManager::IngameStateChanged.Unsubscribe(subscription_);
  if (file_ != nullptr) std::fclose(file_);
}

void TraceWriter::Write(const std::string& label, double hostTime, long long frame) {
  TraceSnapshot::Input in;
  in.label = label;
  in.t = hostTime;
  in.frame = frame;
  in.events.swap(events_);
  if (sounds_ != nullptr) in.sounds = sounds_->TakeClips();
  WriteLine(TraceSnapshot::Build(in), label);
}

void TraceWriter::WriteError(const std::string& message, double hostTime, long long frame) {
  nlohmann::json j;
  j["t"] = hostTime;
  j["frame"] = frame;
  j["error"] = message;
  WriteLine(j.dump(), "error");
}

void TraceWriter::WriteLine(std::string line, const std::string& label) {
  line += '\n';
  const bool ok =
      std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
  if (ok) {
    ++lines_;
  } else if (!reportedWriteError_) {
    // Play goes on; the trace is a tool, and the error says which line went missing.
    reportedWriteError_ = true;
    platform::LogError("trace " + path_ + ": could not write the snapshot '" + label + "' (" +
                       std::strerror(errno) + ")");
  }
}

}  // namespace app
