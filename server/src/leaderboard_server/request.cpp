/*
 * Turns a raw request target into a Request, or into a refusal with a status and a reason.
 * ParseTarget cuts off the query and the root, splits the rest at the slashes, and picks the
 * request kind from the segment count and the second segment. Splitting comes before decoding, so
 * an escaped slash in a name stays part of that name. The code is checked last and is not decoded.
 * Nothing is kept between calls, and a result owns copies of its text.
 */
#include "leaderboard_server/request.h"

#include <charconv>
#include <vector>

namespace lbserver {

namespace {

// `ok` and `request` keep their defaults, so nothing parsed before a refusal reaches the caller.
ParseResult Refuse(int status, std::string reason) {
  ParseResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ValidCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxCodeBytes) return false;
  for (const char c : code) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Length of the UTF-8 sequence starting at `text[i]`, or 0 when it is not a valid one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // Precondition: `i` is below text.size(). CheckName's loop condition keeps to that.
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t value = 0;
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2. Leads above F4 would
  // pass U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (b & 0x3Fu);
  }
  // E0 80 AF comes out as 0x2F, which fits in one byte, so it is refused as overlong.
  if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000)) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  if (value > 0x10FFFF) return 0;
  return length;
}

bool ParseScore(std::string_view text, std::int32_t& out) {
  // Ten digits is the length of 2147483647, and leading zeros count towards it. Any ten digits fit
  // in 64 bits, so the range check below sees the true value.
  if (text.empty() || text.size() > 10) return false;
  for (const char c : text) {
    // from_chars would accept a leading minus, so signs are ruled out here.
    if (c < '0' || c > '9') return false;
  }
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// Empty segments are kept: "a//b" gives "a", "" and "b", and "code/pipe/" gives three segments,
// which ParseTarget refuses. The views point into `path`.
std::vector<std::string_view> SplitSegments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      segments.push_back(path.substr(start));
      return segments;
    }
    segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
}

}  // namespace

bool DecodeFormComponent(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // `i + 2` is the index of the second hex digit, so "%4" at the end of the text is refused.
      if (i + 2 >= text.size()) return false;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      // "%7C" gives 7 * 16 + 12 = 124, the "|" byte. This is why CheckName has to run on the
      // decoded name.
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

std::string CheckName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameBytes) {
    return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  }
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // Testing only the first byte of a sequence is enough, since continuation bytes are 0x80 or
    // above.
    if (byte < 0x20 || byte == 0x7F) return "the name holds a control character";
    if (byte == '|') return "the name holds a \"|\"";
    const std::size_t length = Utf8SequenceLength(name, i);
    if (length == 0) return "the name is not valid UTF-8";
    i += length;
  }
  return {};
}

ParseResult ParseTarget(std::string_view target, std::string_view root) {
  if (target.size() > kMaxTargetBytes) return Refuse(414, "request target too long");
  // Without a "?" find returns npos, and substr then takes the whole target.
  std::string_view path = target.substr(0, target.find('?'));
  if (path.substr(0, root.size()) != root) return Refuse(404, "unknown path");
  path.remove_prefix(root.size());
  const std::vector<std::string_view> segments = SplitSegments(path);

  ParseResult result;
  if (segments.size() == 2 && segments[1] == "pipe") {
    result.request.kind = Request::Kind::Download;
  } else if (segments.size() == 4 && segments[1] == "add-pipe") {
    result.request.kind = Request::Kind::Publish;
    if (!DecodeFormComponent(segments[2], result.request.name)) {
      return Refuse(400, "broken escape in the name");
    }
    if (std::string why = CheckName(result.request.name); !why.empty()) {
      return Refuse(400, std::move(why));
    }
    if (!ParseScore(segments[3], result.request.score)) {
      return Refuse(400, "the score is not a whole number from 0 to 2147483647");
    }
  } else {
    return Refuse(404, "unknown path");
  }
  if (!ValidCode(segments[0])) return Refuse(404, "unknown board");
  result.request.code = std::string(segments[0]);
  result.ok = true;
  return result;
}

}  // namespace lbserver
