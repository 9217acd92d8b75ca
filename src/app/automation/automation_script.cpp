/*
 * Reads a script of one JSON object per line into a list of actions sorted by time, and hands them
 * out as the host time reaches them. Load reads the file up to a size limit and gives the text to
 * Parse, which runs each line that is not blank through ParseLine and replaces a swipe by the
 * pointer actions ExpandSwipe makes of it. A problem in any line throws a ScriptError with the
 * line number, so a script is accepted whole or not at all. NextDue moves a cursor that only goes
 * forward, so an action is given out once.
 */
#include "app/automation/automation_script.h"

#include "app/command_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace app {

namespace {

using nlohmann::json;

// Being marked as not returning lets callers test, call this, and then use the value without an
// else branch.
[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
  throw ScriptError("script " + name + " line " + std::to_string(line) + ": " + what);
}

float Number(const json& v, const std::string& name, int line, const char* what) {
  if (!v.is_number()) Fail(name, line, std::string(what) + " must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(name, line, std::string(what) + " must be finite");
  return float(d);
}

// "2024-06-01T12:00:00": fixed widths, and a moment the calendar has.
std::optional<platform::LocalDateTime> ParseLocalTime(const std::string& text) {
  // The length is checked first because the loop below indexes the 19-character shape with the
  // same position.
  if (text.size() != 19) return std::nullopt;
  const char* const shape = "dddd-dd-ddTdd:dd:dd";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for any digit; every other character, such as '-', 'T' or ':',
    // must match itself.
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  const auto field = [&](std::size_t at, std::size_t width) {
    // The shape check has left only digits in these places, so stoi cannot throw here.
    return std::stoi(text.substr(at, width));
  };
  const platform::LocalDateTime t{field(0, 4),  field(5, 2),  field(8, 2),
                                  field(11, 2), field(14, 2), field(17, 2)};
  // The shape alone would accept 30 February or hour 25. Such a moment cannot come back from epoch
  // seconds as itself, so the round trip turns it away.
  if (platform::UnixSecondsToCivil(platform::CivilToUnixSeconds(t)) != t) return std::nullopt;
  return t;
}

// Checks the time first, then that exactly one action key is present, then the fields of that
// kind. Keys that are not looked up here are ignored without an error.
ScriptAction ParseLine(const std::string& text, const std::string& name, int line) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    Fail(name, line, std::string("not valid JSON (") + e.what() + ")");
  } catch (const json::out_of_range& e) {
    // 1e400 and the like: no double holds it.
    Fail(name, line, std::string("a number is out of range (") + e.what() + ")");
  }
  if (!j.is_object()) Fail(name, line, "an action must be a JSON object");
  ScriptAction a;
  // Kept so that the driver can name the script line when an action fails during the run.
  a.line = line;
  // Presence is tested before the lookup because operator[] on a non-const JSON object would
  // insert a null for a missing key.
  if (!j.contains("t")) Fail(name, line, "missing \"t\"");
  // Read as a double: a time a script computes from frame counts must not move to a
  // later frame by rounding to float.
  if (!j["t"].is_number()) Fail(name, line, "\"t\" must be a number");
  a.t = j["t"].get<double>();
  if (!std::isfinite(a.t)) Fail(name, line, "\"t\" must be finite");
  if (a.t < 0) Fail(name, line, "\"t\" must not be negative");

  // Each key present counts as 1, so an object with both "press" and "ad" gives 2 and is refused.
  // This is why the order of the branches below does not matter and the last else can only be a
  // snapshot. A new kind must be added to this sum, to the message and to the branches.
  const int kinds = int(j.contains("pointer")) + int(j.contains("setting")) +
                    int(j.contains("snapshot")) + int(j.contains("background")) +
                    int(j.contains("clock")) + int(j.contains("press")) + int(j.contains("ad")) +
                    int(j.contains("type")) + int(j.contains("swipe")) +
                    int(j.contains("screenshot"));
  if (kinds != 1)
    Fail(name, line,
         "an action needs exactly one of \"pointer\", \"setting\", \"snapshot\", "
         "\"background\", \"clock\", \"press\", \"ad\", \"type\", \"swipe\", "
         "\"screenshot\"");

  if (j.contains("pointer")) {
    a.kind = ScriptAction::Kind::Pointer;
    const json& p = j["pointer"];
    // A value that is not a string compares unequal to all three words and ends in the same error.
    if (p == "down")
      a.phase = ScriptAction::PointerPhase::Down;
    else if (p == "move")
      a.phase = ScriptAction::PointerPhase::Move;
    else if (p == "up")
      a.phase = ScriptAction::PointerPhase::Up;
    else
      Fail(name, line, "\"pointer\" must be \"down\", \"move\" or \"up\"");
    const bool world = j.contains("world"), screen = j.contains("screen");
    // Equal flags mean that both or neither were given.
    if (world == screen) Fail(name, line, "a pointer action needs one of \"world\" or \"screen\"");
    const json& xy = world ? j["world"] : j["screen"];
    if (!xy.is_array() || xy.size() != 2)
      Fail(name, line,
           std::string("\"") + (world ? "world" : "screen") + "\" must be [x, " +
               (world ? "z" : "y") + "]");
    // A world action keeps its z in the y member; the space tells the driver how to read it.
    a.space = world ? ScriptAction::Space::World : ScriptAction::Space::Screen;
    a.x = Number(xy[0], name, line, "a coordinate");
    a.y = Number(xy[1], name, line, "a coordinate");
  } else if (j.contains("setting")) {
    if (!j["setting"].is_string() || j["setting"].get<std::string>().empty())
      Fail(name, line, "\"setting\" must be a non-empty key");
    a.key = j["setting"].get<std::string>();
    const bool hasInt = j.contains("int"), hasString = j.contains("string");
    if (hasInt == hasString) Fail(name, line, "a setting needs one of \"int\" or \"string\"");
    if (hasInt) {
      const json& v = j["int"];
      // An unsigned number above 2^63 does not fit a long long: test it as unsigned.
      const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= INT32_MAX
                        : v.is_number_integer()
                            ? v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX
                            : false;
      // 2147483647 passes and 2147483648 does not. A number written as 1.0 is a floating-point
      // value in JSON terms and is refused as well.
      if (!fits) Fail(name, line, "\"int\" must be a 32-bit integer");
      a.kind = ScriptAction::Kind::SettingInt;
      a.intValue = int(v.get<long long>());
    } else {
      if (!j["string"].is_string()) Fail(name, line, "\"string\" must be a string");
      a.kind = ScriptAction::Kind::SettingString;
      a.stringValue = j["string"].get<std::string>();
    }
  } else if (j.contains("ad")) {
    const json& answer = j["ad"];
    if (answer != "completed" && answer != "skipped" && answer != "failed")
      Fail(name, line, "\"ad\" must be \"completed\", \"skipped\" or \"failed\"");
    a.kind = ScriptAction::Kind::Ad;
    // Stored as the word itself; the driver maps it to the ad network's answer.
    a.key = answer.get<std::string>();
  } else if (j.contains("background")) {
    if (!j["background"].is_boolean()) Fail(name, line, "\"background\" must be true or false");
    a.kind = ScriptAction::Kind::Background;
    a.background = j["background"].get<bool>();
  } else if (j.contains("clock")) {
    // A value that is not a string takes the same path as a malformed time, so both get one
    // message.
    const std::optional<platform::LocalDateTime> time =
        j["clock"].is_string() ? ParseLocalTime(j["clock"].get<std::string>()) : std::nullopt;
    if (!time)
      Fail(name, line, "\"clock\" must be a local time \"YYYY-MM-DDTHH:MM:SS\" of a real day");
    a.kind = ScriptAction::Kind::Clock;
    a.clock = *time;
  } else if (j.contains("type")) {
    // The text may be empty, which sets an empty text in the field; the field's name may not.
    if (!j["type"].is_string()) Fail(name, line, "\"type\" must be a string");
    if (!j.contains("into") || !j["into"].is_string() || j["into"].get<std::string>().empty())
      Fail(name, line, "\"type\" needs \"into\": an input field's object name");
    a.kind = ScriptAction::Kind::Type;
    a.stringValue = j["type"].get<std::string>();
    a.key = j["into"].get<std::string>();
  } else if (j.contains("swipe")) {
    const json& w = j["swipe"];
    // Tests run from the outside in: object, key, array, size. The const lookup does not insert a
    // missing key, so it must not be reached without the contains test.
    auto point = [&](const char* key, float& x, float& y) {
      if (!w.is_object() || !w.contains(key) || !w[key].is_array() || w[key].size() != 2)
        Fail(name, line, std::string("\"swipe\" needs \"") + key + "\": [x, y] in screen pixels");
      x = Number(w[key][0], name, line, "a coordinate");
      y = Number(w[key][1], name, line, "a coordinate");
    };
    point("from", a.x, a.y);
    point("to", a.toX, a.toY);
    // Relies on the calls above having proved that the swipe is an object.
    if (!w.contains("seconds") || !w["seconds"].is_number())
      Fail(name, line, "\"swipe\" needs \"seconds\": a number");
    a.seconds = w["seconds"].get<double>();
    if (!std::isfinite(a.seconds) || a.seconds < 0 || a.seconds > ScriptAction::kMaxSwipeSeconds)
      Fail(name, line, "\"seconds\" of a swipe must lie between 0 and 60");
    a.kind = ScriptAction::Kind::Swipe;
    a.space = ScriptAction::Space::Screen;
  } else if (j.contains("screenshot")) {
    if (!j["screenshot"].is_string() || j["screenshot"].get<std::string>().empty())
      Fail(name, line, "\"screenshot\" must be a file name");
    a.kind = ScriptAction::Kind::Screenshot;
    a.key = j["screenshot"].get<std::string>();
  } else if (j.contains("press")) {
    if (!j["press"].is_string() || j["press"].get<std::string>().empty())
      Fail(name, line, "\"press\" must be a button's object name");
    a.kind = ScriptAction::Kind::Press;
    a.key = j["press"].get<std::string>();
  } else {
    // Unlike the names and keys above, a label may be empty.
    if (!j["snapshot"].is_string()) Fail(name, line, "\"snapshot\" must be a string label");
    a.kind = ScriptAction::Kind::Snapshot;
    a.key = j["snapshot"].get<std::string>();
  }
  return a;
}

// A swipe as the pointer a finger makes: down at its start, a move every 1/60 s along the
// straight line, up at its end.
void ExpandSwipe(const ScriptAction& swipe, std::vector<ScriptAction>& out) {
  // The small subtraction keeps a product that lands a hair above a whole number from adding a
  // step. 0.5 s gives 30 steps, 0.02 s gives 1.2 and so 2, and 0 s is raised to 1, which also
  // keeps the divisions below from dividing by zero.
  const int steps = std::max(1, int(std::ceil(swipe.seconds * 60.0 - 1e-9)));
  // Copying the swipe carries its line number and screen space into every pointer action.
  ScriptAction p = swipe;
  p.kind = ScriptAction::Kind::Pointer;
  p.phase = ScriptAction::PointerPhase::Down;
  out.push_back(p);
  // Step 0 is the down already stored. A swipe of 0.05 s has 3 steps: moves at 1/60 and 2/60 s,
  // then a move and the up, both at 3/60 s and at the end point.
  for (int i = 1; i <= steps; ++i) {
    const float f = float(i) / float(steps);
    // Time and position are worked out from the swipe's start at each step, not from the previous
    // step, so rounding does not add up.
    p.t = swipe.t + swipe.seconds * double(i) / double(steps);
    p.x = swipe.x + (swipe.toX - swipe.x) * f;
    p.y = swipe.y + (swipe.toY - swipe.y) * f;
    p.phase = i == steps ? ScriptAction::PointerPhase::Up : ScriptAction::PointerPhase::Move;
    // A swipe of a single step gets no move at all, just down and up.
    if (i == steps && steps > 1) {
      // The last move reaches the end point one step before the release there.
      ScriptAction move = p;
      move.phase = ScriptAction::PointerPhase::Move;
      out.push_back(move);
    }
    out.push_back(p);
  }
}

}  // namespace

AutomationScript AutomationScript::Parse(const std::string& text, const std::string& name) {
  AutomationScript s;
  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  while (std::getline(in, lineText)) {
    // Blank lines are counted before they are skipped, so the numbers in messages match the file.
    ++line;
    // Load opens the file in binary mode, so the carriage return of a Windows line ending is still
    // there.
    if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
    if (lineText.find_first_not_of(" \t") == std::string::npos) continue;
    const ScriptAction a = ParseLine(lineText, name, line);
    if (a.kind == ScriptAction::Kind::Swipe)
      ExpandSwipe(a, s.actions_);
    else
      s.actions_.push_back(a);
  }
  // Lines need not be in time order. The sort must be stable: actions with equal times keep their
  // file order, and the last move of a swipe stays ahead of the up that shares its time.
  std::stable_sort(s.actions_.begin(), s.actions_.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.t < b.t; });
  return s;
}

AutomationScript AutomationScript::Load(const std::string& path) {
  // Messages show this form of the path; the file is opened with the path as given.
  const std::string shown = ShowArgument(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("script " + shown + ": cannot be opened");
  // Read at most the limit and one byte more: a device that never ends (/dev/zero) or a
  // runaway file is refused instead of filling the memory.
  std::string text;
  char chunk[65536];
  // The last, partly filled chunk makes read report failure, so the byte count is checked too;
  // otherwise the end of the file would be lost.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, std::size_t(in.gcount()));
    // A file of exactly the limit is accepted. The check runs after each chunk, so at most one
    // chunk beyond the limit is held.
    if (text.size() > kMaxBytes) {
      throw ScriptError("script " + shown + ": larger than " +
                        std::to_string(kMaxBytes / (1024 * 1024)) + " MiB");
    }
  }
  // Reaching the end also stops the loop, and only bad() tells a real read error from it.
  if (in.bad()) throw ScriptError("script " + shown + ": cannot be read");
  return Parse(text, shown);
}

bool AutomationScript::NextDue(double hostTime, ScriptAction& out) {
  // A small tolerance so that t = 0.5 is due in the frame whose host time is 30/60.
  if (next_ >= actions_.size() || actions_[next_].t > hostTime + 1e-9) return false;
  // As the list is sorted, the action at the cursor is the earliest one left. When it is not due,
  // nothing later is, and the caller's action is left untouched.
  out = actions_[next_++];
  return true;
}

}  // namespace app
