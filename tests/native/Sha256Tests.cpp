// Sha256Tests.cpp — the platform's SHA-256 on the standard's known values, natively and under Wine.
#include <gtest/gtest.h>

#include "common/core/Sha256.h"

namespace zi {
namespace {

std::string HexOf(std::string_view message, std::size_t piece) {
  Sha256 hash;
  for (std::size_t at = 0; at < message.size(); at += piece) hash.Add(message.substr(at, piece));
  return HexDigest(hash.Finish());
}

// FIPS 180-4's examples and the long message of a million 'a', each given whole and in pieces that
// cross the 64-byte blocks.
TEST(Sha256, KnownValuesWholeAndInPieces) {
  const std::string million(1000000, 'a');
  const struct {
    std::string_view message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexOf(c.message, c.message.size() + 1), c.digest) << c.message.size();
    EXPECT_EQ(HexOf(c.message, 7), c.digest) << c.message.size();
  }
}

}  // namespace
}  // namespace zi
