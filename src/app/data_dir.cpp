/*
 * Chooses the folder for the player's data, then makes sure it exists. ResolveDataDir only decides
 * on a path, from the argument and then the environment. PrepareDataDir builds on it and touches
 * the disk, handing any failure back in DataDir::error instead of throwing.
 */
#include "app/data_dir.h"

#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

namespace {

// Normalising works on the text alone: from /home/u, "a/../b" gives /home/u/b, and symlinks stay
// unresolved.
std::string Absolute(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

}  // namespace

DataDir ResolveDataDir(const std::string& argument, const EnvLookup& env) {
  if (!argument.empty()) return {Absolute(argument), {}};
  // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  const char* xdg = env ? env("XDG_DATA_HOME") : nullptr;
  // An empty variable counts as unset, and so does everything when `env` itself is empty.
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
    return {Absolute(fs::path(xdg) / "orvella"), {}};
  }
  const char* home = env ? env("HOME") : nullptr;
  if (home != nullptr && *home != '\0')
    return {Absolute(fs::path(home) / ".local" / "share" / "orvella"), {}};
  return {{}, "cannot choose a data directory: HOME is not set; pass --data-dir DIR"};
}

DataDir PrepareDataDir(const std::string& argument, const EnvLookup& env) {
  DataDir dir = ResolveDataDir(argument, env);
  if (!dir.ok()) return dir;
  std::error_code ec;
  if (fs::exists(dir.path, ec) && !fs::is_directory(dir.path, ec)) {
    dir.error = "the data directory " + ShowArgument(dir.path) + " exists but is not a directory";
    return dir;
  }
  fs::create_directories(dir.path, ec);
  // The is_directory test runs only if creation reported no error, so it cannot overwrite that
  // error's message.
  if (ec || !fs::is_directory(dir.path, ec)) {
    dir.error = "cannot create the data directory " + ShowArgument(dir.path) + ": " +
                (ec ? ec.message() : std::string("unknown error"));
  }
  return dir;
}

DataDir PrepareDataDir(const std::string& argument) {
  return PrepareDataDir(argument,
                        [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace app
