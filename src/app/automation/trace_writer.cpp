#include "app/automation/trace_writer.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "app/automation/audio_recorder.h"
#include "app/automation/trace_snapshot.h"
#include "app/command_line.h"
#include "game/services/sound_manager.h"
#include "game/session/ingame_manager.h"
#include "platform/log.h"

namespace app {

TraceWriter::TraceWriter(const std::string& path, AudioRecorder* sounds)
    : path_(ShowArgument(path)), sounds_(sounds) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr)
    throw TraceError("trace " + path_ + ": cannot be opened for writing (" + std::strerror(errno) +
                     ")");
  subscription_ = Brisvane::IngameManager::IngameStateChanged.Subscribe(
      [this](Brisvane::IngameState state) { events_.push_back(state); });
}

TraceWriter::~TraceWriter() {
  Brisvane::IngameManager::IngameStateChanged.Unsubscribe(subscription_);
  if (file_ != nullptr) std::fclose(file_);
}

std::string TraceWriter::Finish() {
  if (file_ != nullptr) {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && lost_ == 0)
      return "trace " + path_ + ": could not be closed (" + std::strerror(errno) + ")";
  }
  if (lost_ == 0) return {};
  return "trace " + path_ + ": " + std::to_string(lost_) + " of " + std::to_string(lines_ + lost_) +
         " snapshots could not be written (" + firstError_ + ")";
}

void TraceWriter::Write(const std::string& label, double hostTime, long long frame) {
  if (file_ == nullptr) return;
  TraceSnapshot::Input in;
  in.label = label;
  in.t = hostTime;
  in.frame = frame;
  in.events.swap(events_);
  if (sounds_ != nullptr) {
    // The feedback clips are listed apart, so the game's own sounds read as they did.
    for (std::string& clip : sounds_->TakeClips())
      (Brisvane::SoundManager::IsFeedbackClip(clip) ? in.feedbackSounds : in.sounds)
          .push_back(std::move(clip));
  }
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
    return;
  }
  if (lost_++ == 0) firstError_ = std::strerror(errno);
  if (!reportedWriteError_) {
    // Play goes on; the trace is a tool, and the error says which line went missing.
    reportedWriteError_ = true;
    platform::LogError("trace " + path_ + ": could not write the snapshot '" + ShowArgument(label) +
                       "' (" + std::strerror(errno) + ")");
  }
}

}  // namespace app
