#include "platform/web/web_share_sheet.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/log.h"

// The page's own script draws the fallback panel (orvellaSharePanel in index.html).
// clang-format off
EM_JS(void, orvella_share, (const char* subject, const char* text, const unsigned char* png,
                            int pngLength, const char* fileName), {
  var title = UTF8ToString(subject);
  var body = UTF8ToString(text);
  var files = [];
  if (pngLength > 0) {
    var bytes = HEAPU8.slice(png, png + pngLength);
    files.push(new File([bytes], UTF8ToString(fileName), {type: "image/png"}));
  }
  var panel = function() {
    if (typeof orvellaSharePanel == "function") orvellaSharePanel(title, body, files[0] || null);
  };
  if (navigator.share) {
    var data = {title: title, text: body};
    if (files.length && navigator.canShare && navigator.canShare({files: files})) data.files = files;
    navigator.share(data).catch(function(e) {
      // The player closing the sheet is an answer; a refusal (no user gesture, a file the
      // browser will not take) falls back on the panel.
      if (!e || e.name != "AbortError") panel();
    });
    return;
  }
  panel();
});
// clang-format on

namespace platform {

void WebShareSheet::Share(const ShareRequest& request) {
  std::vector<unsigned char> png;
  std::string name;
  for (const std::string& file : request.files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      LogDebug("share: " + file + " does not exist; it is left out");
      continue;
    }
    if (!png.empty()) continue;  // the page shares one picture
    std::ifstream in(file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    name = std::filesystem::path(file).filename().string();
  }
  orvella_share(request.subject.c_str(), request.text.c_str(), png.data(), int(png.size()),
                name.c_str());
}

}  // namespace platform
