#pragma once
// The operating system's share sheet: files, a subject and a text.
#include <string>
#include <vector>

namespace platform {

struct ShareRequest {
  std::vector<std::string> files;  // paths; a missing file is left out of the share
  std::string subject;
  std::string text;
};

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  // Opens the share sheet and returns at once. Files that do not exist are left out with
  // a debug log line; the subject and text are shared all the same. The outcome (shared
  // or not) is not reported.
  virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace platform
