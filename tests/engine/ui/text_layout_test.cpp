// Text measuring without a GPU: wrapping, alignment, UTF-8 stepping.
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font_library.h"
#include "engine/ui/utf8.h"

namespace {

using engine::TextLayout;

// Every letter one unit wide, lines two units apart: easy numbers.
struct UnitMetrics : engine::FontMetrics {
  // A newline takes no width, so it cannot widen the line it ends.
  float Advance(char32_t c) const override { return c == U'\n' ? 0.f : 1.f; }
  float LineHeight() const override { return 2.f; }
  float Ascent() const override { return 1.5f; }
};

std::string LineText(const std::string& s, const engine::TextLine& l) {
  // The offsets are bytes into the source string, with the end excluded.
  return s.substr(l.begin, l.end - l.begin);
}

TEST(TextLayoutTest, WrapsAtSpacesAndSplitsWordsWiderThanTheBox) {
  const UnitMetrics m;
  TextLayout::Settings s;
  // "tap to" is 6 wide and "merge" does not fit behind it; the space at the break belongs to
  // neither line. "letters" fits exactly at 7, and the ten-letter word is cut into 7 + 3.
  s.wrapWidth = 7.f;
  const std::string text = "tap to merge\nletters abcdefghij";
  const auto layout = TextLayout::Build(text, m, s);
  ASSERT_EQ(layout.lines.size(), 5u);
  EXPECT_EQ(LineText(text, layout.lines[0]), "tap to");
  EXPECT_EQ(LineText(text, layout.lines[1]), "merge");
  EXPECT_EQ(LineText(text, layout.lines[2]), "letters");
  EXPECT_EQ(LineText(text, layout.lines[3]), "abcdefg");
  EXPECT_EQ(LineText(text, layout.lines[4]), "hij");
  EXPECT_EQ(layout.lines[0].width, 6.f);
  // The widest line is 7, and five lines of height 2 make 10.
  EXPECT_EQ(layout.size, engine::Vec2(7.f, 10.f));
  EXPECT_EQ(layout.lines[1].baseline, 2.f + 1.5f);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
  const UnitMetrics m;
  TextLayout::Settings s;
  s.box = engine::Vec2(10.f, 10.f);
  s.horizontal = engine::HorizontalAlignment::Center;
  s.vertical = engine::VerticalAlignment::Middle;
  const auto mid = TextLayout::Build("abcd\nab", m, s);
  EXPECT_EQ(mid.lines[0].x, 3.f);
  EXPECT_EQ(mid.lines[1].x, 4.f);
  // Two lines are 4 high, so (10 - 4) / 2 = 3 is left above them. Across, the same rule gives (10
  // - 4) / 2 = 3 and (10 - 2) / 2 = 4.
  EXPECT_EQ(mid.top, 3.f);
  s.horizontal = engine::HorizontalAlignment::Right;
  s.vertical = engine::VerticalAlignment::Bottom;
  const auto br = TextLayout::Build("abcd", m, s);
  EXPECT_EQ(br.lines[0].x, 6.f);
  // The single line's top is at 10 - 2 = 8, and the baseline lies one ascent below it.
  EXPECT_EQ(br.lines[0].baseline, 8.f + 1.5f);
}

TEST(TextLayoutTest, UnknownFontsUseTheBuiltInMetrics) {
  EXPECT_EQ(&engine::FontLibrary::Get("NoSuchFont"), &engine::FontLibrary::Fallback());
  auto unit = std::make_shared<UnitMetrics>();
  engine::FontLibrary::Register("Unit", unit);
  EXPECT_EQ(&engine::FontLibrary::Get("Unit"), unit.get());
  // The registry is reached through static calls and is not tied to this test, so the entry is
  // taken out again.
  engine::FontLibrary::Unregister("Unit");
  EXPECT_FALSE(engine::FontLibrary::Has("Unit"));
  EXPECT_GT(TextLayout::Measure("Level: 12", 0, 9, engine::FontLibrary::Fallback(), 10.f), 0.f);
}

TEST(Utf8Test, StepsByCodePointAndSurvivesBrokenBytes) {
  const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
  // The characters take 1, 2, 3 and 4 bytes, so they begin at offsets 0, 1, 3 and 6 of 10.
  EXPECT_EQ(engine::Utf8::Length(s), 4u);
  EXPECT_EQ(engine::Utf8::OffsetOf(s, 2), 3u);
  EXPECT_EQ(engine::Utf8::NextBoundary(s, 3), 6u);
  EXPECT_EQ(engine::Utf8::PrevBoundary(s, s.size()), 6u);
  EXPECT_EQ(engine::Utf8::PrevBoundary(s, 3), 1u);
  size_t pos = 6;
  EXPECT_EQ(engine::Utf8::Next(s, pos), char32_t(0x1F600));

  // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
  const std::string broken =
      "\xC3"
      "b\x80\xF0\x9F";  // a cut lead, a lone continuation, a cut tail
  EXPECT_EQ(engine::Utf8::Length(broken), 5u);
  pos = 0;
  EXPECT_EQ(engine::Utf8::Next(broken, pos), char32_t(0xFFFD));
  // Only the bad byte is skipped, so the "b" behind it is still read as a letter. Every broken
  // byte counts as one step, which gives 5 for the whole string.
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(engine::Utf8::PrevBoundary(broken, 3), 2u);
  std::string out;
  engine::Utf8::Append(out, 0x20AC);
  EXPECT_EQ(out, "\xE2\x82\xAC");
}

}  // namespace
