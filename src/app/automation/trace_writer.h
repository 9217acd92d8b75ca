#pragma once
// The automation trace file: JSON Lines, one snapshot per line, each flushed as it is
// written so that a run that crashes keeps every earlier line. Listens to the session's
// state changes from its creation to its end, and reads the clips played from the
// recorder the game's audio goes through.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/event.h"
#include "game/data/enums.h"

namespace app {

class AudioRecorder;

// The trace file cannot be written; what() names it and the reason.
class TraceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TraceWriter {
 public:
  // Creates or empties the file; throws TraceError when it cannot be opened. `sounds` may
  // be null (the trace then lists no sounds).
  TraceWriter(const std::string& path, AudioRecorder* sounds);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Writes one snapshot of the game as it stands; events and sounds since the last one.
  void Write(const std::string& label, double hostTime, long long frame);
  // Writes a line {"t","frame","error"} for a script action that could not be carried out.
  void WriteError(const std::string& message, double hostTime, long long frame);
  // Closes the file. Returns a line saying how many snapshots were lost when a write or
  // the close failed, else an empty string. Later writes are dropped.
  std::string Finish();
  int linesWritten() const { return lines_; }
  int linesLost() const { return lost_; }

 private:
  void WriteLine(std::string line, const std::string& label);
  std::string path_;
  std::FILE* file_ = nullptr;
  AudioRecorder* sounds_ = nullptr;
  engine::Event<Brisvane::IngameState>::Id subscription_ = 0;
  std::vector<Brisvane::IngameState> events_;
  int lines_ = 0;
  int lost_ = 0;
  std::string firstError_;  // why the first lost line was lost
  bool reportedWriteError_ = false;
};

}  // namespace app
