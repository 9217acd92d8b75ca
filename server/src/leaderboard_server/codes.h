#pragma once
// The board's two codes: the private one writes (publish), the public one reads (download).
// The store keeps the public code and only a SHA-256 digest of the private one, so a copy
// of the store cannot be used to write to the board.
#include <string>
#include <string_view>

namespace lbserver {

struct BoardCodes {
  std::string publicCode;
  std::string privateCodeSha256;  // lowercase hex
};

// 44 letters and digits, from the system's random source.
std::string GeneratePrivateCode();
// 24 lowercase hexadecimal digits, from the system's random source.
std::string GeneratePublicCode();
std::string Sha256Hex(std::string_view text);
// Compares the digest of `privateCode` with `digestHex` in constant time.
bool PrivateCodeMatches(std::string_view privateCode, std::string_view digestHex);
// A code given on the command line: 8 to 64 letters and digits. Empty when valid.
std::string CheckCodeOption(std::string_view code);

}  // namespace lbserver
