#pragma once
// The picture of the desktop share panel, drawn in software: the shared screenshot fitted
// into the top of the panel, then the subject, the text with its link (wrapped to the
// panel's width) and a line saying what the panel did. Pure drawing, so tests can look at
// the pixels without a window.
#include <memory>
#include <string>
#include <vector>

#include "platform/asset_store.h"

namespace platform {

class TrueTypeFont;

struct SharePanelContent {
  const Image* picture = nullptr;  // null or empty: no picture (the text alone is shared)
  std::string subject;
  std::string text;
  std::string footer;
};

// width * height * 4 bytes of RGBA, top row first. `font` may be null (no lettering).
std::vector<unsigned char> DrawSharePanel(int width, int height, const SharePanelContent& content,
                                          const TrueTypeFont* font);

// The area of the panel the picture is fitted into: x, y, width, height.
struct PanelBox {
  int x = 0, y = 0, w = 0, h = 0;
};
PanelBox SharePanelPictureBox(int panelWidth, int panelHeight, int pictureWidth, int pictureHeight);

}  // namespace platform
