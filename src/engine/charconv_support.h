#pragma once
// <charconv> with its floating-point conversions. Every standard library we build with
// has them, except the one of the WebAssembly toolchain (libc++ 13: integers only). There
// the float and double overloads the game uses are supplied here, built on the C
// library's correctly rounded printf and strtod, so they give the same characters:
//   to_chars(first, last, value[, fixed | general])  the shortest text that reads back
//                                                    as the same value
//   from_chars(first, last, double&)                 a decimal in the general form
// The implementation is always compiled (in engine::charconv) so that the native tests
// check it against the native library, character for character.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine::charconv {

// The shortest decimal digits of `value` (finite, not zero) that read back as `value`, as
// printf's "%.*e" writes them: "d.ddde+XX". F is float or double.
template <class F>
inline int ShortestScientific(F value, char* out, std::size_t size) {
  const int maxDigits = sizeof(F) == 4 ? 9 : 17;
  int written = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    written = std::snprintf(out, size, "%.*e", digits - 1, double(value));
    F back;
    if constexpr (sizeof(F) == 4)
      back = std::strtof(out, nullptr);
    else
      back = std::strtod(out, nullptr);
    if (back == value) break;
  }
  return written;
}

// The shortest text of `value` in fixed form when `fixed`, else in the general form
// (printf's %g choice: fixed for a decimal exponent in [-4, 6), scientific beyond), as the standard
// to_chars writes it. Returns false when it does not fit.
template <class F>
inline bool Shortest(F value, bool fixed, std::string& text) {
  text.clear();
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
    return true;
  }
  if (std::signbit(value)) text += '-';
  if (std::isinf(value)) {
    text += "inf";
    return true;
  }
  if (value == F(0)) {
    text += '0';
    return true;
  }
  char sci[64];
  ShortestScientific(std::fabs(value), sci, sizeof sci);
  // "d.ddde+XX" -> digits "dddd" and exponent XX
  std::string digits;
  const char* p = sci;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  const int count = int(digits.size());
  if (!fixed && (exponent < -4 || exponent >= 6)) {
    text += digits[0];
    if (count > 1) text += '.' + digits.substr(1);
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent >= count - 1) {
    // A whole number: every way to write it has as many characters, and the standard
    // takes the closest, the value itself (printf rounds it exactly).
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
    text += whole;
  } else if (exponent >= 0) {
    text += digits.substr(0, std::size_t(exponent + 1)) + '.' +
            digits.substr(std::size_t(exponent + 1));
  } else {
    text += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
  }
  return true;
}

template <class F>
inline std::to_chars_result ToChars(char* first, char* last, F value, bool fixed) {
  std::string text;
  Shortest(value, fixed, text);
  if (text.size() > std::size_t(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// A decimal number in the general form (no leading blank or '+', no hexadecimal), as the
// standard from_chars reads it; `value` is left alone when nothing or too large a number
// is read.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  const char* start = text.c_str();
  const char* digits = start + (text.size() > 0 && text[0] == '-' ? 1 : 0);
  const bool starts = *digits == '.' || (*digits >= '0' && *digits <= '9') ||
                      std::strchr("iInN", *digits) != nullptr;
  if (!starts || *digits == '\0') return {first, std::errc::invalid_argument};
  std::string copy = text;
  // strtod would read "0x..." as hexadecimal: the general form stops after the 0.
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    copy.resize(std::size_t(digits - start + 1));
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str()) return {first, std::errc::invalid_argument};
  const std::from_chars_result result{first + (end - copy.c_str()), std::errc()};
  if (errno == ERANGE && (std::isinf(read) || read == 0.0))
    return {result.ptr, std::errc::result_out_of_range};
  value = read;
  return result;
}

}  // namespace engine::charconv

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return engine::charconv::ToChars(first, last, value, format == chars_format::fixed);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return engine::charconv::ToChars(first, last, value, format == chars_format::fixed);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return engine::charconv::ToChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return engine::charconv::ToChars(first, last, value, false);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return engine::charconv::FromChars(first, last, value);
}
}  // namespace std
#endif
