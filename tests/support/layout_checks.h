#pragma once
// Checks on the "layout" block of a trace line (screen size, safe area, banner box and
// the active screen's buttons' boxes, in screen pixels): every button inside the window
// and the safe area, no two overlapping, none on the banner. Shared by the headless and
// the window tests of the screen shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace layout_checks {

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

inline Box BoxOf(const nlohmann::json& a) {
  return Box{a.at(0).get<double>(), a.at(1).get<double>(), a.at(2).get<double>(),
             a.at(3).get<double>()};
}

// Whether two boxes share more than a hairline (half a pixel each way).
inline bool Overlap(const Box& a, const Box& b) {
  constexpr double kHair = 0.5;
  return a.x + kHair < b.right() && b.x + kHair < a.right() && a.y + kHair < b.bottom() &&
         b.y + kHair < a.bottom();
}

inline std::string Show(const Box& b) {
  return "[" + std::to_string(int(b.x)) + "," + std::to_string(int(b.y)) + " " +
         std::to_string(int(b.w)) + "x" + std::to_string(int(b.h)) + "]";
}

// Expects the trace line's buttons to lie inside the window and its safe area, apart from
// one another and off the banner (buttons wholly outside the window are hidden ones and
// left out). `what` names the case in failures. Returns the number
// of buttons checked.
inline int ExpectButtonsFit(const nlohmann::json& line, const std::string& what) {
  const nlohmann::json& layout = line.at("layout");
  const double width = layout.at("screen").at(0).get<double>();
  const double height = layout.at("screen").at(1).get<double>();
  const nlohmann::json& safe = layout.at("safeArea");
  const Box area{safe.at("left").get<double>(), safe.at("top").get<double>(),
                 width - safe.at("left").get<double>() - safe.at("right").get<double>(),
                 height - safe.at("top").get<double>() - safe.at("bottom").get<double>()};
  constexpr double kEdge = 0.5;
  std::vector<std::pair<std::string, Box>> buttons;
  const Box window{0, 0, width, height};
  for (const auto& [name, value] : layout.at("buttons").items()) {
    const Box b = BoxOf(value);
    // A panel slid away past the edge (the closed settings column) shows nothing; a
    // button partly in the window is checked.
    if (!Overlap(b, window)) continue;
    buttons.emplace_back(name, b);
    EXPECT_GT(b.w, 1.0) << what << ": " << name << " has no width";
    EXPECT_GT(b.h, 1.0) << what << ": " << name << " has no height";
    EXPECT_TRUE(b.x >= area.x - kEdge && b.y >= area.y - kEdge &&
                b.right() <= area.right() + kEdge && b.bottom() <= area.bottom() + kEdge)
        << what << ": " << name << " " << Show(b) << " leaves the safe area " << Show(area)
        << " of the " << width << "x" << height << " window";
  }
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
          << what << ": " << buttons[i].first << " " << Show(buttons[i].second) << " overlaps "
          << buttons[j].first << " " << Show(buttons[j].second);
  if (!layout.at("banner").is_null()) {
    const Box banner = BoxOf(layout.at("banner"));
    EXPECT_TRUE(banner.x >= -kEdge && banner.right() <= width + kEdge &&
                banner.bottom() <= height + kEdge)
        << what << ": the banner " << Show(banner) << " leaves the window";
    for (const auto& [name, b] : buttons)
      EXPECT_FALSE(Overlap(b, banner))
          << what << ": " << name << " " << Show(b) << " is under the banner " << Show(banner);
  }
  return int(buttons.size());
}

}  // namespace layout_checks
