#pragma once
// The folder that keeps the player's data: settings.sqlite and the latest screenshot.
#include <functional>
#include <string>

namespace app {

// Reads an environment variable; null when it is unset.
using EnvLookup = std::function<const char*(const char* name)>;

struct DataDir {
  std::string path;   // absolute
  std::string error;  // set when no folder could be chosen or created
  bool ok() const { return error.empty(); }
};

// The folder to use: `argument` (from --data-dir) when not empty, else
// $XDG_DATA_HOME/orvella when that is an absolute path, else $HOME/.local/share/orvella.
// Returns an error when none applies (no argument, no usable XDG_DATA_HOME, no HOME).
DataDir ResolveDataDir(const std::string& argument, const EnvLookup& env);

// Resolves the folder and creates it with its parents when missing. The error names the
// folder and the reason when it cannot be made or is not a folder.
DataDir PrepareDataDir(const std::string& argument, const EnvLookup& env);
DataDir PrepareDataDir(const std::string& argument);  // with the process environment

}  // namespace app
