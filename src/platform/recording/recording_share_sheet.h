#pragma once
// A share sheet that shows nothing and records every share, with the files that existed.
#include "platform/share_sheet.h"

#include <vector>

namespace platform {

class RecordingShareSheet : public IShareSheet {
 public:
  void Share(const ShareRequest& request) override;

  // Every share in order; `files` lists only the files that existed at the time.
  const std::vector<ShareRequest>& Shares() const { return shares_; }

 private:
  std::vector<ShareRequest> shares_;
};

}  // namespace platform
