/*
 * Records a copy of each share request, keeping only the paths that are regular files when Share()
 * is called.
 */
#include "platform/recording/recording_share_sheet.h"

#include "platform/log.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

void RecordingShareSheet::Share(const ShareRequest& request) {
  ShareRequest shared = request;
  shared.files.clear();
  for (const std::string& file : request.files) {
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // examined is left out too.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      shared.files.push_back(file);
    } else {
      LogDebug("share: the file " + file + " does not exist and is left out");
    }
  }
  shares_.push_back(std::move(shared));
}

}  // namespace platform
