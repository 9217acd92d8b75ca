#pragma once
// The game's command line: what the player or a script asked for at start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct WindowSize {
  int width = 540;
  int height = 960;
};

// Safe-area insets in pixels, as a notched phone reports them.
struct SafeAreaInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
};

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;  // no window, no audio device, fixed 1/60 s frames
  std::string dataDir;    // empty: the default data folder
  std::string assets;     // empty: the packaged assets
  std::optional<std::uint64_t> seed;
  std::string scene;                // empty: the usual first scene
  std::string script;               // automation input, JSON lines
  std::string trace;                // automation output, JSON lines
  std::optional<double> quitAfter;  // seconds, >= 0
  bool autoplay = false;
  std::optional<WindowSize> window;  // headless: the screen size the layout sees
  SafeAreaInsets safeArea;
  bool fullscreen = false;
  std::string screenshot;              // PNG file to write
  std::optional<double> screenshotAt;  // seconds, >= 0; needs `screenshot`
  // The online leaderboard; empty: the value in assets/Leaderboard.json.
  std::string leaderboardUrl;
  std::string leaderboardPrivateCode;
  std::string leaderboardPublicCode;
  // The game's store page, sent with a share; empty: appUrl in assets/Services.json.
  std::string storeLink;
};

struct CommandLineResult {
  CommandLine options;
  // One line naming the option and what was wrong, without a program-name prefix;
  // empty when the command line is good. main() prints it, then UsageHint(), and exits
  // with status 2.
  std::string error;
  bool ok() const { return error.empty(); }
};

// `args` without the program name. Options take their value as the next argument or
// after "=" ("--seed 7", "--seed=7"); a later repeat of an option wins.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
CommandLineResult ParseCommandLine(int argc, const char* const argv[]);

// A value from the command line as a message shows it: control characters escaped ("\n",
// "\x1b") so the message stays one line, and anything past 200 bytes cut to "...".
std::string ShowArgument(const std::string& value);

std::string HelpText();     // for --help, ends with a line break
std::string VersionText();  // "orvella 0.1.0", no line break
std::string UsageHint();    // "Try 'orvella --help' ...", no line break

}  // namespace app
