#pragma once
// The download's text form: one "name|score" line per entry, each ended by a line feed.
#include <cstdint>
#include <string>
#include <string_view>

namespace lbserver {

inline void AppendPipeLine(std::string& out, std::string_view name, std::int64_t score) {
  out += name;
  out += '|';
  out += std::to_string(score);
  out += '\n';
}

}  // namespace lbserver
