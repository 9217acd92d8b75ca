#pragma once
// The screen shapes the layout is tested at, one list for the headless and the window
// tests: phones from 9:16 to 9:21.5, a notched phone with its safe area, a tablet, and
// desktop windows low and wide. A shape's name names its test case.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct ScreenShape {
  int width, height;
  const char* safeArea;  // --safe-area top,bottom,left,right
  const char* name;
};
inline void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

inline constexpr ScreenShape kScreenShapes[] = {
    {540, 960, "0,0,0,0", "phone_9x16"},
    {1080, 2340, "132,102,0,0", "notched_phone_9x19_5"},
    {1080, 2580, "0,0,0,0", "phone_9x21_5"},  // 2580 = 1080 * 21.5 / 9
    {1536, 2048, "0,0,0,0", "tablet_3x4"},
    {900, 700, "0,0,0,0", "desktop_900x700"},
    {2340, 1080, "0,0,0,0", "wide_desktop_2340x1080"},
};

// The shapes of the list with these names, in the order given, for a suite that takes a
// few (a window drawn by software GL is slow); a name not in the list throws.
inline std::vector<ScreenShape> ScreenShapesNamed(std::initializer_list<std::string_view> names) {
  std::vector<ScreenShape> shapes;
  for (const std::string_view name : names) {
    const ScreenShape* found = nullptr;
    for (const ScreenShape& s : kScreenShapes)
      if (s.name == name) found = &s;
    if (!found) throw std::invalid_argument("no screen shape named " + std::string(name));
    shapes.push_back(*found);
  }
  return shapes;
}

// The test case's name: the shape's.
inline std::string ScreenShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
  return info.param.name;
}

}  // namespace test_support
