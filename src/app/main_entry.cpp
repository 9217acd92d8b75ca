/*
 * Settles a bad command line, then help, then version, so `run` gets only options that start the
 * game; given both flags, only the help prints.
 */
#include "app/main_entry.h"

#include <cstdio>

namespace app {

int RunMain(int argc, char** argv, MainRunner run) {
  const CommandLineResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "orvella: %s\n%s\n", parsed.error.c_str(), UsageHint().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("%s\n", VersionText().c_str());
    return 0;
  }
  return run(parsed.options, argv);
}

}  // namespace app
