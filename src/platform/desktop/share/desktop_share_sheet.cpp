/*
 * Handles a share in one pass: pick and decode the picture, fill the clipboard, start the file
 * manager, word the footer from what succeeded, then draw. The strings and pixels are kept in
 * members because the panel is drawn again from them whenever its window is exposed or resized. A
 * null window_ is the one sign that the panel is closed, and drawing and event handling check it
 * first. Started processes are remembered by id until a later poll finds them finished.
 */
#include "platform/desktop/share/desktop_share_sheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <stb/stb_image.h>

#include "platform/desktop/gl/true_type_font.h"
#include "platform/desktop/share/share_panel_picture.h"
#include "platform/log.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 640;
constexpr const char* kFontFile = "Comfortaa-Bold.ttf";

// Reads the whole file into memory and decodes from there, so a missing file and an empty one both
// end as false. The final 4 asks the decoder for RGBA whatever the file holds: a 10 by 5 picture
// gives 200 bytes.
bool LoadPng(const std::string& path, std::vector<unsigned char>& rgba, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.empty()) return false;
  int channels = 0;
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (data == nullptr) return false;
  rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // The decoder allocated this buffer, so it is released here once rgba holds its own copy.
  stbi_image_free(data);
  return true;
}

}  // namespace

int SpawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::vector<std::string> owned;
  owned.push_back(program);
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  // The pointers lead into the strings of `owned`, so they are taken only after it is complete;
  // adding a string later could move the others and leave argv dangling.
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // Looks the program up on the PATH. The call reports failure by returning an error number, hence
  // the test against 0.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return static_cast<int>(pid);
}

DesktopShareSheet::DesktopShareSheet(const std::vector<std::string>& fontFolders) {
  std::error_code ec;
  for (const std::string& folder : fontFolders) {
    const fs::path path = fs::path(folder) / kFontFile;
    if (!fs::is_regular_file(path, ec)) continue;
    std::string error;
    // A font file that fails to load does not end the search; the next folder is tried.
    font_ = TrueTypeFont::Load(path.string(), &error);
    if (font_) break;
  }
  if (!font_)
    LogWarning("share: no font for the share panel's lettering; it shows the picture only");
}

DesktopShareSheet::~DesktopShareSheet() {
  ClosePanel();
  // Poll does not block, so a file manager that is still running does not hold up destruction.
  Poll();
}

void DesktopShareSheet::Share(const ShareRequest& request) {
  std::string file;
  std::error_code ec;
  for (const std::string& f : request.files) {
    if (fs::is_regular_file(f, ec)) {
      // The first file that exists becomes the picture. Later ones are only checked, so that
      // missing ones are logged.
      if (file.empty()) file = f;
    } else {
      LogDebug("share: the file " + f + " does not exist and is left out");
    }
  }
  subject_ = request.subject;
  text_ = request.text;
  // Drops the previous share's picture first, so that a share of text alone does not show it
  // again.
  picture_.clear();
  pictureWidth_ = pictureHeight_ = 0;
  if (!file.empty() && !LoadPng(file, picture_, pictureWidth_, pictureHeight_)) {
    LogWarning("share: the picture " + file + " cannot be read; the text is shared alone");
    // An empty name makes the rest of the method treat this as a share of text alone: no folder is
    // opened and the footer mentions no picture.
    file.clear();
  }

  const bool copied = SDL_SetClipboardText(text_.c_str()) == 0;
  if (!copied) LogWarning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
  bool opened = false;
  if (!file.empty()) {
    const int pid = SpawnDetached("xdg-open", {fs::path(file).parent_path().string()});
    opened = pid > 0;
    if (opened)
      children_.push_back(pid);
    else
      LogWarning("share: the picture's folder could not be opened (is xdg-open installed?)");
  }
  // When the text was copied but the folder did not open, this reads "The text is on the
  // clipboard. Picture: " and the file's path, so the player can still find it.
  footer_ =
      std::string(copied ? "The text is on the clipboard." : "The text could not be copied.") +
      (file.empty() ? ""
       : opened     ? " The picture's folder is open."
                    : " Picture: " + file);

  // An open panel is reused. If a new one cannot be created, the clipboard and the folder have
  // already been dealt with, so only the display is lost.
  if (window_ == nullptr) {
    window_ = SDL_CreateWindow("Share", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPanelWidth,
                               kPanelHeight, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
      LogWarning(std::string("share: the share panel cannot be opened: ") + SDL_GetError());
      return;
    }
  }
  SDL_RaiseWindow(window_);
  Draw();
}

void DesktopShareSheet::Draw() {
  if (window_ == nullptr) return;
  // Asked for on each draw, because SDL invalidates the window's surface when the window is
  // resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  Image picture;
  picture.width = pictureWidth_;
  picture.height = pictureHeight_;
  picture.rgba = picture_;
  const SharePanelContent content{picture.width > 0 ? &picture : nullptr, subject_, text_, footer_};
  std::vector<unsigned char> px = DrawSharePanel(surface->w, surface->h, content, font_.get());
  // This surface borrows px without copying, so px has to outlive it. RGBA32 means the byte order
  // R, G, B, A on any machine, and the blit converts it to the window's own format.
  SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), surface->w, surface->h, 32,
                                                          surface->w * 4, SDL_PIXELFORMAT_RGBA32);
  if (drawn != nullptr) {
    SDL_BlitSurface(drawn, nullptr, surface, nullptr);
    SDL_FreeSurface(drawn);
  }
  SDL_UpdateWindowSurface(window_);
}

void DesktopShareSheet::ClosePanel() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool DesktopShareSheet::HandleEvent(const SDL_Event& e) {
  if (window_ == nullptr) return false;
  const Uint32 id = SDL_GetWindowID(window_);
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.windowID != id) return false;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        ClosePanel();
      else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
               e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Draw();
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != id) return false;
      ClosePanel();
      return true;
    case SDL_KEYDOWN:
      if (e.key.windowID != id) return false;
      // Other keys pressed in the panel are reported as taken too, though they do nothing.
      if (e.key.keysym.sym == SDLK_ESCAPE) ClosePanel();
      return true;
    default:
      return false;
  }
}

void DesktopShareSheet::Poll() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    // With WNOHANG the result is 0 while the process runs. Its id (finished) and -1 (no such
    // child) both remove the entry.
    return waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != 0;
  });
}

}  // namespace platform
