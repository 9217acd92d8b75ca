#pragma once
// Reads the two requests the server answers from the raw request target:
//   <root><private code>/add-pipe/<name>/<score>   publish (a later one replaces the score)
//   <root><public code>/pipe                       download the board
// The name is form-escaped ("+" for a space, "%XX" for a byte). Anything else is refused
// with the HTTP status to answer and a short reason.
#include <cstdint>
#include <string>
#include <string_view>

namespace lbserver {

inline constexpr std::size_t kMaxTargetBytes = 1024;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxCodeBytes = 64;

struct Request {
  enum class Kind { Publish, Download };
  Kind kind = Kind::Download;
  std::string code;  // as sent; checked against the board's codes by the caller
  std::string name;  // decoded; publish only
  std::int32_t score = 0;
};

struct ParseResult {
  bool ok = false;
  Request request;
  int status = 0;  // 4xx when not ok
  std::string reason;
};

// `root` is the path prefix both requests live under, "/lb/" by default.
ParseResult ParseTarget(std::string_view target, std::string_view root = "/lb/");

// Form-style decoding: "+" becomes a space, "%XX" the byte XX. False on a broken escape.
bool DecodeFormComponent(std::string_view text, std::string& out);

// A name the board can hold: 1 to kMaxNameBytes bytes of valid UTF-8, no control
// characters and no "|" (the board's field separator). Empty when valid, else why not.
std::string CheckName(std::string_view name);

}  // namespace lbserver
