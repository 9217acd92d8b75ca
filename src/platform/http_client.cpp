/*
 * Escapes text one byte at a time for use in a URL.
 */
#include "platform/http_client.h"

#include <string_view>

namespace platform {

std::string EscapeUrl(const std::string& text) {
  static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a negative char would index kHex out of range. The two bytes of "é" become
    // "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += '+';
    } else if (byte < 0x21 || byte > 0x7E || kReserved.find(c) != std::string_view::npos) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform
