/*
 * Finds the running executable through /proc/self/exe and replaces the process by the window
 * binary in the same folder. A successful execv does not return, so the lines after it are its
 * error path.
 */
#include "app/window_binary.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace app {

int ContinueInWindowBinary(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return -1;
  const std::string window = (self.parent_path() / kWindowBinaryName).string();
  if (::access(window.c_str(), X_OK) != 0) return -1;
  ::execv(window.c_str(), argv);
  std::fprintf(stderr, "orvella: cannot start the window binary '%s': %s\n", window.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace app
