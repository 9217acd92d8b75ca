/*
 * Turns the argument list into an Options value, or into the message for the first argument that
 * is wrong, and holds the help text. Each argument is split into name and value, checked against
 * the known names, then stored by the branch for its name. Numbers pass through one range-checked
 * parser; other values only have to be non-empty here.
 */
#include "leaderboard_server/options.h"

#include <charconv>

namespace lbserver {

namespace {

// Accepts a whole decimal number from low to high, both included, and leaves out unchanged on
// failure.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text, such as "80x"; from_chars itself refuses an empty string,
  // a leading space or a plus sign, and reports overflow through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return false;
  out = value;
  return true;
}

}  // namespace

// A repeated option overwrites the earlier value. On an error the options hold whatever was read
// before it, so check error first.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    // Only the first equals sign splits, so "--store=a=b" gives the name "--store" and the value
    // "a=b".
    if (const std::size_t eq = name.find('=');
        eq != std::string::npos && name.rfind("--", 0) == 0) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    if (name == "--help" || name == "--version") {
      (name == "--help" ? o.help : o.version) = true;
      // Parsing goes on after these flags, so a later bad argument still yields an error.
      continue;
    }
    const bool known = name == "--port" || name == "--bind" || name == "--store" ||
                       name == "--private-code" || name == "--public-code" || name == "--threads" ||
                       name == "--download-cache-ms" || name == "--replica";
    // Tested before a value is taken, so an unknown last option is reported as unknown rather than
    // as lacking a value.
    if (!known) {
      result.error = "unknown option '" + name + "'";
      return result;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) {
        result.error = "option " + name + " needs a value";
        return result;
      }
      // Advancing i keeps the loop from reading the value as an option. The next argument is taken
      // whatever it looks like.
      value = args[++i];
    }
    if (name == "--port") {
      if (!ParseInt(value, 0, 65535, o.port)) {
        result.error = "option --port expects 0 to 65535, not '" + value + "'";
        return result;
      }
    } else if (name == "--threads") {
      if (!ParseInt(value, 1, 1024, o.threads)) {
        result.error = "option --threads expects 1 to 1024, not '" + value + "'";
        return result;
      }
    } else if (name == "--download-cache-ms") {
      if (!ParseInt(value, 0, 60000, o.downloadCacheMs)) {
        result.error = "option --download-cache-ms expects 0 to 60000, not '" + value + "'";
        return result;
      }
    } else if (value.empty()) {
      // Reached by "--bind=" or an empty next argument; the numeric options above refuse an empty
      // value in ParseInt.
      result.error = "option " + name + " needs a value";
      return result;
    } else if (name == "--bind") {
      o.bind = value;
    } else if (name == "--store") {
      o.store = value;
    } else if (name == "--replica") {
      o.replica = value;
    } else if (name == "--private-code") {
      o.privateCode = value;
    } else {
      // Only --public-code is left here. A name added to the known list without its own branch
      // would land here too.
      o.publicCode = value;
    }
  }
  return result;
}

// The defaults are written out as text, not read from Options, so a default changed there must be
// changed here as well.
std::string OptionsHelp() {
  return "Usage: orvella-leaderboard [options]\n"
         "\n"
         "Serves one leaderboard over HTTP:\n"
         "  GET /lb/<private code>/add-pipe/<name>/<score>  publish (replaces that name's score)\n"
         "  GET /lb/<public code>/pipe                      download, lines of name|score\n"
         "\n"
         "Options:\n"
         "  --port N                   listen on port N (default 8765; 0 picks a free one)\n"
         "  --bind ADDRESS             listen on ADDRESS (default 127.0.0.1, loopback only)\n"
         "  --store sqlite:PATH        keep the board in the SQLite file PATH (default\n"
         "                             sqlite:orvella-leaderboard.sqlite)\n"
         "  --store redis://HOST:PORT  keep the board in Redis, shared by many instances\n"
         "  --replica redis://HOST:PORT  read downloads from this replica of the Redis store\n"
         "                             (publishes go to the store itself)\n"
         "  --private-code CODE        the write code, 8 to 64 letters and digits (default:\n"
         "                             the stored one, or a new one printed once)\n"
         "  --public-code CODE         the read code (default: the stored one, or a new one)\n"
         "  --threads N                request threads (default: four per core, at least 32)\n"
         "  --download-cache-ms MS     serve a downloaded board again for MS milliseconds\n"
         "                             before reading the store anew (default 0: always read)\n"
         "  --help                     show this help and exit\n"
         "  --version                  show the version and exit\n";
}

}  // namespace lbserver
