/*
 * Makes the board's random codes, hashes the private one and checks codes given by hand or in a
 * request. Both generators draw from one sampler, and matching hashes the given code first, so the
 * plain code need not be stored.
 */
#include "leaderboard_server/codes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace lbserver {

namespace {

// The alphabet must hold 1 to 256 characters: none would divide by zero, and more would make the
// limit 0 and the loop endless.
std::string RandomFrom(std::string_view alphabet, std::size_t length) {
  std::string out;
  out.reserve(length);
  // Rejection sampling keeps every character equally likely.
  const unsigned limit = 256u - 256u % unsigned(alphabet.size());
  while (out.size() < length) {
    unsigned char bytes[64];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
      throw std::runtime_error("the system's random source failed");
    }
    for (const unsigned char b : bytes) {
      // With 62 characters the limit is 256 - 8 = 248, so bytes 248 to 255 are dropped; with 16 it
      // is 256 and none are.
      if (b < limit && out.size() < length) out += alphabet[b % alphabet.size()];
    }
  }
  return out;
}

}  // namespace

std::string GeneratePrivateCode() {
  return RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 44);
}

std::string GeneratePublicCode() { return RandomFrom("0123456789abcdef", 24); }

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

// The length test comes first because the comparison reads digest.size() bytes from both sides.
// Uppercase hex never matches.
bool PrivateCodeMatches(std::string_view privateCode, std::string_view digestHex) {
  const std::string digest = Sha256Hex(privateCode);
  return digest.size() == digestHex.size() &&
         CRYPTO_memcmp(digest.data(), digestHex.data(), digest.size()) == 0;
}

std::string CheckCodeOption(std::string_view code) {
  if (code.size() < 8 || code.size() > 64) return "must have 8 to 64 characters";
  for (const char c : code) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return "may hold only letters and digits";
  }
  return {};
}

}  // namespace lbserver
