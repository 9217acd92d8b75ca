/*
 * Pins down EscapeUrl: a space becomes a plus, while reserved, control and non-ASCII bytes become
 * a percent sign and two uppercase hex digits.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(EscapeUrlTest, EscapesNamesInFormStyle) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"John Smith", "John+Smith"},
      {"a|b", "a%7Cb"},
      {"AZaz09-_.~*()", "AZaz09-_.~*()"},  // printable and not reserved: as they are
      {"Zoë", "Zo%C3%AB"},                 // UTF-8 bytes
      {"tab\there", "tab%09here"},
      {std::string("\x7f", 1), "%7F"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeUrl(c.text), c.escaped) << c.text;
}

TEST(EscapeUrlTest, EscapesEveryReservedCharacter) {
  const std::string reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  for (const char c : reserved) {
    // Room for the percent sign, two digits and the closing null: '@' is 0x40 and gives "%40".
    char expected[4];
    std::snprintf(expected, sizeof expected, "%%%02X", static_cast<unsigned char>(c));
    EXPECT_EQ(EscapeUrl(std::string(1, c)), expected) << c;
  }
}

}  // namespace
}  // namespace platform
