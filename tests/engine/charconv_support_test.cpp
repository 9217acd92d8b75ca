// The floating-point <charconv> the WebAssembly build supplies itself: character for
// character what this machine's standard library writes and reads.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/charconv_support.h"

namespace {

// Writes the value with both converters and compares error codes first, then text. F stays float
// or double because the shortest digits depend on the type: 0.1f is "0.1" as a float but
// 0.10000000149011612 once widened. A failed ASSERT leaves only this helper, so the caller's loop
// goes on to its next value.
template <class F>
void ExpectSameText(F value, std::chars_format format) {
  char want[512], got[512];
  const auto w = std::to_chars(want, want + sizeof want, value, format);
  const auto g =
      engine::charconv::ToChars(got, got + sizeof got, value, format == std::chars_format::fixed);
  ASSERT_EQ(w.ec, std::errc());
  ASSERT_EQ(g.ec, std::errc());
  // Neither result is read as a C string: std::to_chars writes no terminator, so the text ends at
  // the returned pointer.
  ASSERT_EQ(std::string(want, w.ptr), std::string(got, g.ptr))
      << (format == std::chars_format::fixed ? "fixed " : "general ") << double(value);
}

TEST(CharconvSupportTest, ShortestTextIsTheStandardLibrarys) {
  const double samples[] = {0.0,       -0.0,    1.0,    0.5,  -2.25,   0.1,
                            1.0 / 3.0, 100.0,   1e-5,   1e-4, 123456., 999999,
                            1e6,       1e15,    1e21,   1e22, 5e-324,  1.7976931348623157e308,
                            266.1678,  41.8994, 12.2923};
  for (const double v : samples) {
    ExpectSameText(v, std::chars_format::general);
    // The bound drops only the huge sample from fixed form; 5e-324 stays and needs 326 characters:
    // "0.", 323 zeros and a 5.
    if (std::fabs(v) < 1e30) ExpectSameText(v, std::chars_format::fixed);
    ExpectSameText(float(v), std::chars_format::general);
    if (std::fabs(v) < 1e30) ExpectSameText(float(v), std::chars_format::fixed);
  }
  ExpectSameText(std::numeric_limits<double>::infinity(), std::chars_format::general);
  ExpectSameText(-std::numeric_limits<float>::infinity(), std::chars_format::fixed);
  ExpectSameText(std::numeric_limits<double>::quiet_NaN(), std::chars_format::general);

  // Every kind of bit pattern: whole numbers past the digits, tiny and huge exponents.
  std::mt19937_64 bits(11);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t u = bits();
    double d;
    // Copies the bits rather than converting the number, so exponents are spread evenly over their
    // whole range.
    std::memcpy(&d, &u, sizeof d);
    float f;
    const auto w = std::uint32_t(u >> 32);
    std::memcpy(&f, &w, sizeof f);
    // An exponent field of all ones is infinity or NaN, about one double in 2048 and one float in
    // 256; those are skipped here.
    if (std::isfinite(d)) {
      ExpectSameText(d, std::chars_format::general);
      if (std::fabs(d) < 1e100 && std::fabs(d) > 1e-100)
        ExpectSameText(d, std::chars_format::fixed);
    }
    if (std::isfinite(f)) {
      ExpectSameText(f, std::chars_format::general);
      if (std::fabs(f) > 1e-30f) ExpectSameText(f, std::chars_format::fixed);
    }
  }
}

TEST(CharconvSupportTest, TooSmallABufferIsRefused) {
  // "1234.5" needs six characters, so three cannot hold it.
  char buffer[3];
  const auto r = engine::charconv::ToChars(buffer, buffer + sizeof buffer, 1234.5, true);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

TEST(CharconvSupportTest, ReadingIsTheStandardLibrarys) {
  const char* texts[] = {"1.5",    "-0.25", "180",       "1e3", ".5",   "5.",  "0x10",
                         "abc",    "+1",    " 1",        "12x", "-",    "",    "1e400",
                         "1e-400", "inf",   "-infinity", "nan", "2.5e", "7e+2"};
  for (const char* text : texts) {
    // Both start at the same value because a failed parse leaves its output alone: after "abc"
    // both must still be 42.
    double want = 42.0, got = 42.0;
    const char* end = text + std::strlen(text);
    const auto w = std::from_chars(text, end, want);
    const auto g = engine::charconv::FromChars(text, end, got);
    // The stopping point counts too: "12x" ends after 2 characters, "2.5e" after 3 and "0x10"
    // after 1.
    EXPECT_EQ(g.ptr - text, w.ptr - text) << '"' << text << '"';
    EXPECT_EQ(g.ec, w.ec) << '"' << text << '"';
    // NaN never equals itself, so it needs its own check.
    if (!std::isnan(want))
      EXPECT_EQ(got, want) << '"' << text << '"';
    else
      EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
  }
}

}  // namespace
