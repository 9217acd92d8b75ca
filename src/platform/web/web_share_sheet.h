#pragma once
// The browser's share sheet: the Web Share API where the browser has one (the picture as
// a file when it may share files, else the subject and text alone); otherwise a panel of
// the page over the game shows the picture, the subject and the text, with a button that
// copies the text to the clipboard. The panel is a page element of its own: touches on it
// never reach the game. A file that does not exist is left out with a debug line.
#include "platform/share_sheet.h"

namespace platform {

class WebShareSheet : public IShareSheet {
 public:
  void Share(const ShareRequest& request) override;
};

}  // namespace platform
