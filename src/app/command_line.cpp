/*
 * Turns the program's arguments into a CommandLine and builds the help, version and error texts.
 * ParseCommandLine walks the arguments once, looks each name up in a table of flags and then in a
 * table of value options, and hands the value's text to the setter stored there. A setter parses
 * into a local, writes the option only when the text is good, and otherwise returns a one-line
 * error that ends the parse. Rules that involve two options are checked after the walk, since
 * options may come in any order. Text echoed from the user goes through ShowArgument so that a
 * message stays on one line.
 */
#include "app/command_line.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "engine/charconv_support.h"

#ifndef ORVELLA_VERSION
// Used when the build defines no version. A build that does define it must pass a quoted string,
// because VersionText appends it to a std::string.
#define ORVELLA_VERSION "0.0.0"
#endif

namespace app {
namespace {

// Upper limit for window sides and safe-area insets alike. Checking against it before the cast
// also keeps the 64-bit value within the range of int.
constexpr int kMaxWindowSide = 16384;

// Accepts decimal digits only. from_chars skips no leading space and stops at the first character
// it can't use, so comparing `end` with the end of the text refuses "12px". A number too large for
// 64 bits comes back as an error in `ec`.
bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// from_chars also reads "inf" and "nan" as doubles, hence the isfinite test. `out` may already be
// written when this returns false, so callers pass a local.
bool ParseSeconds(std::string_view text, double& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0.0;
}

bool ParseSide(std::string_view text, int& out) {
  std::uint64_t value = 0;
  if (!ParseUnsigned(text, value) || value < 1 || value > kMaxWindowSide) return false;
  out = int(value);
  return true;
}

// "540x960" splits at index 3 into "540" and "960". "540x" fails on the empty second half, and
// "1x2x3" fails because "2x3" is not a whole number. The width may be set even when the height is
// refused.
bool ParseWindow(std::string_view text, WindowSize& out) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseSide(text.substr(0, x), out.width) && ParseSide(text.substr(x + 1), out.height);
}

// "top,bottom,left,right", each a whole number of pixels, 0 or more.
bool ParseSafeArea(std::string_view text, SafeAreaInsets& out) {
  int* sides[] = {&out.top, &out.bottom, &out.left, &out.right};
  for (std::size_t i = 0; i < 4; ++i) {
    // The first three numbers must each be followed by a comma, and the fourth takes all the text
    // that is left. "1,2,3" therefore fails for want of a third comma, and "1,2,3,4,5" fails
    // because "4,5" does not parse.
    const std::size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    std::uint64_t value = 0;
    if (!ParseUnsigned(text.substr(0, comma), value) || value > kMaxWindowSide) return false;
    *sides[i] = int(value);
    // After the last number there is no comma to skip: `comma` equals the text's length, and
    // removing one more would run past the end.
    text.remove_prefix(i < 3 ? comma + 1 : comma);
  }
  return text.empty();
}

// Each value option: how to store its text; returns an error or an empty string.
using Setter =
    std::function<std::string(const std::string& name, const std::string& value, CommandLine&)>;

// The setter keeps a pointer to the member, not to an object, so one table entry works for
// whichever CommandLine it is later given. Any text is accepted.
Setter TextInto(std::string CommandLine::*field) {
  return [field](const std::string&, const std::string& value, CommandLine& cl) {
    cl.*field = value;
    return std::string();
  };
}

// An http:// or https:// address with a host and nothing a link cannot hold (spaces,
// control characters), as the share text sends it on to other apps.
bool IsWebAddress(std::string_view text) {
  // Stays empty when no scheme matches or when nothing follows the scheme, so the one test below
  // covers both cases. The match is case-sensitive.
  std::string_view rest;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (text.size() > scheme.size() && text.substr(0, scheme.size()) == scheme) {
      rest = text.substr(scheme.size());
    }
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?' ||
      rest.front() == '#') {
    return false;
  }
  for (const char c : text) {
    // Where plain char is signed, bytes of 0x80 and above would be negative and fail the `<= 0x20`
    // test, so UTF-8 text would be refused.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

Setter SecondsInto(std::optional<double> CommandLine::*field) {
  return [field](const std::string& name, const std::string& value, CommandLine& cl) {
    double seconds = 0;
    if (!ParseSeconds(value, seconds)) {
      return "option " + name + " expects a number of seconds, 0 or more, not '" +
             ShowArgument(value) + "'";
    }
    // Stored as an optional, so an explicit 0 seconds stays distinct from an option that was not
    // given.
    cl.*field = seconds;
    return std::string();
  };
}

// Built on the first call and kept for the rest of the run, so iterators from one call can be
// compared with end() from another. A new option needs an entry here or in FlagOptions, and a line
// in HelpText.
const std::map<std::string, Setter, std::less<>>& ValueOptions() {
  static const std::map<std::string, Setter, std::less<>> options = {
      {"--data-dir", TextInto(&CommandLine::dataDir)},
      {"--assets", TextInto(&CommandLine::assets)},
      {"--scene", TextInto(&CommandLine::scene)},
      {"--script", TextInto(&CommandLine::script)},
      {"--trace", TextInto(&CommandLine::trace)},
      {"--screenshot", TextInto(&CommandLine::screenshot)},
      {"--leaderboard-url", TextInto(&CommandLine::leaderboardUrl)},
      {"--leaderboard-private-code", TextInto(&CommandLine::leaderboardPrivateCode)},
      {"--leaderboard-public-code", TextInto(&CommandLine::leaderboardPublicCode)},
      {"--quit-after", SecondsInto(&CommandLine::quitAfter)},
      {"--store-link",
       [](const std::string& name, const std::string& value, CommandLine& cl) -> std::string {
         if (!IsWebAddress(value)) {
           return "option " + name + " expects an http:// or https:// address, not '" +
                  ShowArgument(value) + "'";
         }
         cl.storeLink = value;
         return {};
       }},
      {"--screenshot-at", SecondsInto(&CommandLine::screenshotAt)},
      {"--seed",
       [](const std::string& name, const std::string& value, CommandLine& cl) -> std::string {
         std::uint64_t seed = 0;
         if (!ParseUnsigned(value, seed)) {
           return "option " + name + " expects a whole number, 0 or more, not '" +
                  ShowArgument(value) + "'";
         }
         cl.seed = seed;
         return {};
       }},
      {"--window",
       [](const std::string& name, const std::string& value, CommandLine& cl) -> std::string {
         WindowSize size;
         if (!ParseWindow(value, size)) {
           return "option " + name +
                  " expects WIDTHxHEIGHT in pixels (for example 540x960), not '" +
                  ShowArgument(value) + "'";
         }
         cl.window = size;
         return {};
       }},
      {"--safe-area",
       [](const std::string& name, const std::string& value, CommandLine& cl) -> std::string {
         SafeAreaInsets insets;
         if (!ParseSafeArea(value, insets)) {
           return "option " + name +
                  " expects TOP,BOTTOM,LEFT,RIGHT in pixels (for example 132,102,0,0), not '" +
                  ShowArgument(value) + "'";
         }
         cl.safeArea = insets;
         return {};
       }},
  };
  return options;
}

const std::map<std::string, bool CommandLine::*, std::less<>>& FlagOptions() {
  static const std::map<std::string, bool CommandLine::*, std::less<>> flags = {
      {"--help", &CommandLine::help},
      {"--version", &CommandLine::version},
      {"--headless", &CommandLine::headless},
      {"--autoplay", &CommandLine::autoplay},
      {"--fullscreen", &CommandLine::fullscreen},
  };
  return flags;
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLine& cl = result.options;
  // Returns a copy of the result, which still holds the options stored before the error, so
  // callers have to check ok() before using them.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // rfind with position 0 tests only the start of the string. In the message, "-x" and a bare
    // "--" count as unknown options, while "-" and "file" are unexpected arguments.
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      return fail(arg.rfind("-", 0) == 0 && arg.size() > 1
                      ? "unknown option '" + ShowArgument(arg) + "'"
                      : "unexpected argument '" + ShowArgument(arg) + "'");
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (const auto flag = FlagOptions().find(name); flag != FlagOptions().end()) {
      if (equals != std::string::npos) return fail("option " + name + " takes no value");
      cl.*(flag->second) = true;
      continue;
    }
    const auto option = ValueOptions().find(name);
    if (option == ValueOptions().end()) return fail("unknown option '" + ShowArgument(name) + "'");
    // The next argument is taken only if it does not start with "--", so "--seed --headless"
    // reports a missing value instead of swallowing the flag. A value that does start with "--"
    // has to be given after "=". "--quit-after -1" does take "-1", which its setter then refuses.
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Advancing `i` here keeps the loop from reading the value again as an option.
      value = args[++i];
    }
    // Refuses "--scene=" as well as a missing value. An empty string in CommandLine can therefore
    // stand for an option that was not given.
    if (value.empty()) return fail("option " + name + " needs a value");
    if (std::string error = option->second(name, value, cl); !error.empty())
      return fail(std::move(error));
  }

  if (cl.screenshotAt && cl.screenshot.empty()) {
    return fail("option --screenshot-at needs --screenshot FILE as well");
  }
  // Headless there is no drawn frame to take a picture of.
  if (cl.headless && !cl.screenshot.empty()) {
    return fail("option --screenshot needs the window; it cannot be used with --headless");
  }
  return result;
}

CommandLineResult ParseCommandLine(int argc, const char* const argv[]) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

std::string ShowArgument(const std::string& value) {
  constexpr std::size_t kMaxShown = 200;
  std::string shown;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Tested before each byte is added, so a value of exactly 200 plain bytes is shown whole and
    // one of 201 becomes 200 bytes plus "...". An escape added at 199 bytes can take the text
    // slightly past the limit.
    if (shown.size() >= kMaxShown) {
      // Cut on a character boundary: drop the lead bytes of a character cut short.
      while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xc0) == 0x80)
        shown.pop_back();
      // With two bytes of a three-byte character in place, the loop above drops the continuation
      // byte and this drops the lead byte. Plain ASCII at the end is left alone.
      if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xc0) shown.pop_back();
      shown += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(value[i]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      // Holds a backslash, an x, two hex digits and the terminating zero. Two digits are enough
      // because `c` is an unsigned byte.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(c));
      shown += escaped;
    } else {
      // Bytes of 0x80 and above pass unchanged, so UTF-8 text stays readable.
      shown += char(c);
    }
  }
  return shown;
}

// The defaults quoted here are plain text. The 540x960 has to be kept equal to WindowSize's
// initial values by hand.
std::string HelpText() {
  return "Usage: orvella [options]\n"
         "\n"
         "Orvella: merge letters into stronger letters and stop the numbers before they\n"
         "reach your board.\n"
         "\n"
         "Options:\n"
         "  --help                   show this help and exit\n"
         "  --version                show the version and exit\n"
         "  --data-dir DIR           keep settings and the screenshot in DIR\n"
         "                           (default $XDG_DATA_HOME/orvella, else "
         "~/.local/share/orvella)\n"
         "  --assets DIR             read the game's data and pictures from DIR\n"
         "  --window WxH             open a window of W by H pixels (default 540x960;\n"
         "                           headless: the screen size the screens are laid out for)\n"
         "  --safe-area T,B,L,R      keep the screens' buttons clear of bands of T, B, L and R\n"
         "                           pixels along the top, bottom, left and right edges, as\n"
         "                           on a phone with a notch (default 0,0,0,0)\n"
         "  --fullscreen             start in full screen\n"
         "  --headless               run without a window or sound, 1/60 s per frame, as fast\n"
         "                           as the machine allows\n"
         "  --seed N                 seed the random numbers (0 or more) for a repeatable run\n"
         "  --scene NAME             start in the scene NAME (Home, Ingame, Character)\n"
         "  --script FILE            feed the input events of FILE (JSON lines)\n"
         "  --trace FILE             write what a player could see and hear to FILE (JSON lines)\n"
         "  --quit-after SECONDS     quit after SECONDS seconds (game time when headless)\n"
         "  --autoplay               let the game play itself\n"
         "  --screenshot FILE        save a PNG picture of the screen to FILE (window only)\n"
         "  --screenshot-at SECONDS  take that picture after SECONDS seconds\n"
         "                           (default: the last frame before quitting)\n"
         "  --leaderboard-url URL    the leaderboard server's address, ending in /lb/\n"
         "                           (default from assets/Leaderboard.json: a server on\n"
         "                           this machine, http://127.0.0.1:8765/lb/)\n"
         "  --leaderboard-private-code CODE  the board's write code\n"
         "  --leaderboard-public-code CODE   the board's read code\n"
         "  --store-link URL         the game's store page sent with a share, an http:// or\n"
         "                           https:// address (default from assets/Services.json)\n";
}

std::string VersionText() { return std::string("orvella ") + ORVELLA_VERSION; }

std::string UsageHint() { return "Try 'orvella --help' for the list of options."; }

}  // namespace app
