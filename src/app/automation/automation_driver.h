#pragma once
// Drives a run from outside the game: applies the script's actions before each frame
// (pointer events through the engine's input, settings into the store), lets the autoplay
// bot feed its touches, and writes the snapshots asked for in a frame once that frame has
// run. The same driver serves the headless and the window host; each calls BeforeFrame
// and AfterFrame around every frame with its host time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/automation_script.h"

namespace platform {
class IAudio;
class IClock;
}  // namespace platform

namespace app {

class AudioRecorder;
class AutomationClock;
struct CommandLine;
class AutoplayBot;
class TraceWriter;

class AutomationDriver {
 public:
  struct Options {
    std::string scriptPath;  // empty: no script
    std::string tracePath;   // empty: no trace
    bool autoplay = false;
  };

  // Reads the script and opens the trace. Throws ScriptError for a malformed script and
  // TraceError for a trace file that cannot be written; both name the file. `audio` is
  // the audio the game would play through: with a trace, install Audio() in its place so
  // the trace hears what is played.
  AutomationDriver(const Options& options, platform::IAudio& audio);
  // A driver fed by an already parsed script (tests).
  AutomationDriver(std::optional<AutomationScript> script, const std::string& tracePath,
                   bool autoplay, platform::IAudio& audio);
  ~AutomationDriver();
  AutomationDriver(const AutomationDriver&) = delete;
  AutomationDriver& operator=(const AutomationDriver&) = delete;

  // The driver the command line asks for (--script, --trace, --autoplay), or null when it
  // asks for none. A malformed script or a trace that cannot be opened sets `error` to a
  // line naming the file (and the script line); the run must then end with status 2.
  static std::unique_ptr<AutomationDriver> Open(const CommandLine& cl, platform::IAudio& audio,
                                                std::string& error);

  // The audio for the game: the recorder when there is a trace, else the one passed in.
  platform::IAudio& Audio();
  // The clock for the game: `device` until a script's clock action sets it (install it in
  // place of `device`, which must outlive the driver).
  platform::IClock& Clock(const platform::IClock& device);

  // Before a frame, with the host time of that frame (seconds since the app started).
  void BeforeFrame(double hostTime);
  // After that frame has run: writes the snapshots its actions asked for.
  void AfterFrame();
  // At the end of the run: closes the trace. Returns a line saying what could not be
  // written, or an empty string; the run must then end with status 1.
  std::string Finish();

  long long framesSeen() const { return frame_; }
  const AutoplayBot* bot() const { return bot_.get(); }

 private:
  void Apply(const ScriptAction& action);
  void QueueAdAnswer(const ScriptAction& action);
  // Clicks the active button of the action's name; a missing or locked one is an error
  // line in the trace and a warning, and the run goes on.
  void Press(const ScriptAction& action);
  // Sets the text of the active input field of the action's name; a missing or locked
  // one is reported as Press reports.
  void Type(const ScriptAction& action);

  std::optional<AutomationScript> script_;
  platform::IAudio& audio_;
  std::unique_ptr<AudioRecorder> recorder_;
  std::unique_ptr<AutomationClock> clock_;
  std::unique_ptr<TraceWriter> trace_;
  std::unique_ptr<AutoplayBot> bot_;
  std::vector<std::string> pendingSnapshots_;
  double frameTime_ = 0.0;
  long long frame_ = -1;  // the frame being run: 0 for the first
};

}  // namespace app
