#pragma once
// One line of the automation trace: what a player could observe at the end of a frame,
// read from the running game without changing it. Field names are a stable contract
// (docs/automation.md); enumerations appear by name, positions as world x and z.
#include <string>
#include <vector>

#include "game/data/enums.h"

namespace app {

class TraceSnapshot {
 public:
  struct Input {
    std::string label;
    double t = 0.0;                             // host seconds since the app started
    long long frame = 0;                        // host frames run before this one
    std::vector<Brisvane::IngameState> events;  // states announced since the last line
    std::vector<std::string> sounds;            // clips played since the last line
    std::vector<std::string> feedbackSounds;    // of them, the feedback-only clips
  };

  // The JSON object, on one line, without a line break. Without a session in the scene
  // the session fields are null and the piece lists empty.
  static std::string Build(const Input& input);
};

}  // namespace app
