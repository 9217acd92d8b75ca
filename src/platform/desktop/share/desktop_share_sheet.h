#pragma once
// The desktop's share sheet: a small window beside the game that shows the picture, the
// subject and the text with its link. Sharing copies the text to the clipboard and opens
// the picture's folder in the file manager (xdg-open, given the folder as an argument, no
// shell), so the player can paste the text and drag the picture wherever they share. A
// click, Escape or the window's close button closes the panel; a new share replaces it.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/share_sheet.h"

namespace platform {

class TrueTypeFont;

class DesktopShareSheet : public IShareSheet {
 public:
  // `fontFolders`: where the panel's lettering font is looked for.
  explicit DesktopShareSheet(const std::vector<std::string>& fontFolders);
  ~DesktopShareSheet() override;
  DesktopShareSheet(const DesktopShareSheet&) = delete;
  DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;

  void Share(const ShareRequest& request) override;

  // An event of a window other than the game's; true when it was the panel's.
  bool HandleEvent(const SDL_Event& e);
  // Reaps finished file-manager processes. Call once a frame.
  void Poll();

  bool isOpen() const { return window_ != nullptr; }
  // Closes the panel (the game window closes it before SDL ends).
  void ClosePanel();

 private:
  void Draw();

  std::shared_ptr<TrueTypeFont> font_;
  SDL_Window* window_ = nullptr;
  std::vector<unsigned char> picture_;  // RGBA
  int pictureWidth_ = 0, pictureHeight_ = 0;
  std::string subject_, text_, footer_;
  std::vector<int> children_;  // file-manager processes not yet reaped
};

// Starts `program` with `arguments` (no shell involved) without waiting; returns its
// process id, or -1 when it could not be started.
int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
