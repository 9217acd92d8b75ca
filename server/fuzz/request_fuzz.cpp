// libFuzzer target for the server's request parsing: any bytes as a request target. A
// target it accepts must hold a name the board can store and a score in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "leaderboard_server/request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lbserver::ParseResult parsed = lbserver::ParseTarget(text);
  if (parsed.ok && parsed.request.kind == lbserver::Request::Kind::Publish) {
    if (!lbserver::CheckName(parsed.request.name).empty() || parsed.request.score < 0) std::abort();
  }
  if (!parsed.ok && (parsed.status < 400 || parsed.status > 499)) std::abort();
  std::string decoded;
  if (lbserver::DecodeFormComponent(text, decoded) && decoded.size() > text.size()) std::abort();
  return 0;
}
