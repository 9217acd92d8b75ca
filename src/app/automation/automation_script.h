#pragma once
// An automation script: JSON Lines, one action per line, each with "t" (seconds of host
// time since the app started) and one of
//   {"pointer":"down"|"move"|"up","world":[x,z]}   a point on the ground, through the camera
//   {"pointer":"down"|"move"|"up","screen":[x,y]}  pixels, origin top left
//   {"setting":KEY,"int":N} / {"setting":KEY,"string":S}  written before that frame
//   {"snapshot":LABEL}                             a trace line at the end of that frame
//   {"press":NAME}                                 clicks the active button of that name
//   {"background":true|false}                      sends the app to the background or back
//   {"clock":"YYYY-MM-DDTHH:MM:SS"}                sets the local clock the game sees
//   {"type":TEXT,"into":NAME}                      sets the text of the active input field
//                                                  of that name
//   {"swipe":{"from":[x,y],"to":[x,y],"seconds":S}} a finger in screen pixels: down at t,
//                                                  a move every 1/60 s, up at t + S (S <= 60)
//   {"ad":"completed"|"skipped"|"failed"}          how the next full-screen ad ends
//   {"screenshot":FILE}                            a PNG of that frame once drawn, through
//                                                  the screen capture (the window's
//                                                  pixels; headless a stand-in picture)
// Actions with the same t run in file order. Blank lines are skipped.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace app {

struct ScriptAction {
  enum class Kind {
    Pointer,
    SettingInt,
    SettingString,
    Snapshot,
    Background,
    Clock,
    Press,
    Ad,
    Type,
    Swipe,  // parsed, then handed out as its pointer actions
    Screenshot,
  };
  static constexpr double kMaxSwipeSeconds = 60.0;
  enum class PointerPhase { Down, Move, Up };
  enum class Space { World, Screen };

  Kind kind = Kind::Snapshot;
  double t = 0.0;
  int line = 0;  // 1-based line in the file
  PointerPhase phase = PointerPhase::Down;
  Space space = Space::World;
  float x = 0.f, y = 0.f;      // world x,z or screen x,y
  float toX = 0.f, toY = 0.f;  // Swipe: its end, screen pixels
  double seconds = 0.0;        // Swipe: its length
  std::string key;  // setting key, snapshot label, button name, ad answer or screenshot file
  int intValue = 0;
  std::string stringValue;        // setting string, or the text to type
  bool background = false;        // Background: true sends the app away
  platform::LocalDateTime clock;  // Clock: the local time to show
};

// A malformed script; what() names the file and the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationScript {
 public:
  // The largest script Load reads.
  static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

  static AutomationScript Parse(const std::string& text, const std::string& name);
  // Reads and parses the file; a file that cannot be read or is larger than kMaxBytes is
  // a ScriptError.
  static AutomationScript Load(const std::string& path);

  // Hands out, in order, every action due at or before hostTime that was not handed out.
  // Returns false when none is due.
  bool NextDue(double hostTime, ScriptAction& out);
  bool Finished() const { return next_ >= actions_.size(); }
  const std::vector<ScriptAction>& actions() const { return actions_; }

 private:
  std::vector<ScriptAction> actions_;  // stable-sorted by t
  size_t next_ = 0;
};

}  // namespace app
