// RarCryptoTests.cpp — the crypto parts on published and independently computed values; also
// built for Windows, where the same tests run the CNG primitives under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unrar/crypto/DecryptingInput.h"
#include "unrar/crypto/Primitives.h"
#include "unrar/crypto/Rar5Keys.h"

namespace zi {
namespace {

using unrar::AesBlock;

// Checks the hashes, the HMAC, AES-CBC decryption, the RAR5 key derivation and the decrypting
// reader against fixed values. Vectors are kept as hex text: Hex and Array turn them into bytes,
// and HexOf turns results back into text, so a mismatch prints readably. The first NIST case also
// serves the reader tests, where PiecewiseInput feeds a DecryptingInput through ReadAllDecrypted.
// A CBC decryptor carries its chaining state from call to call, so each separate decryption builds
// a new one.
std::vector<std::uint8_t> Hex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// Takes any range of bytes, vector or array. The digits are lowercase, so expected literals must
// be lowercase too: 0xa9 gives "a9".
template <class Bytes>
std::string HexOf(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

template <std::size_t N>
std::array<std::uint8_t, N> Array(const std::string& hex) {
  // Starts as zeros, so hex shorter than N bytes leaves a zero tail, and longer hex is cut at N.
  std::array<std::uint8_t, N> array{};
  const std::vector<std::uint8_t> bytes = Hex(hex);
  std::copy_n(bytes.begin(), std::min(N, bytes.size()), array.begin());
  return array;
}

// NIST SP 800-38A, F.2.2 and F.2.6: CBC-AES128.Decrypt and CBC-AES256.Decrypt.
const char* const kNistIv = "000102030405060708090a0b0c0d0e0f";
const char* const kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
// The key's length selects the cipher: 32 hex digits are 16 bytes for AES-128, 64 digits are 32
// bytes for AES-256.
struct AesCase {
  const char* key;
  const char* cipher;
};
const AesCase kNistCases[] = {
    {"2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(CryptoPrimitives, HashesAndMacsGivePublishedValues) {
  unrar::Sha1 sha1;
  sha1.Update("abc", 3);
  EXPECT_EQ(HexOf(sha1.DigestSoFar()), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // The second digest is that of "abcdef", not of "def" alone.
  sha1.Update("def", 3);  // reading the digest does not end the hash
  EXPECT_EQ(HexOf(sha1.DigestSoFar()), "1f8ac10f23c5b5bc1167bda84b833e5c057a77d2");

  EXPECT_EQ(HexOf(unrar::Sha256Of("abc", 3)), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // RFC 4231, test case 2; the same key serves message after message.
  const std::string key = "Jefe", message = "what do ya want for nothing?";
  unrar::HmacSha256 hmac({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(HexOf(hmac.Mac(message.data(), message.size())),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  }
}

TEST(CryptoPrimitives, AesCbcDecryptsNistVectorsWholeOrInPieces) {
  for (const AesCase& c : kNistCases) {
    const std::vector<std::uint8_t> key = Hex(c.key);
    std::vector<std::uint8_t> whole = Hex(c.cipher);
    unrar::AesCbcDecryptor(key, Array<16>(kNistIv)).Decrypt(whole.data(), whole.size());
    EXPECT_EQ(HexOf(whole), kNistPlain) << c.key;

    std::vector<std::uint8_t> pieces = Hex(c.cipher);
    // CBC combines each block with the ciphertext block before it. Decryption overwrites the
    // buffer, so the decryptor has to keep the last ciphertext block itself for the next call. The
    // pieces of 16, 32 and 16 bytes are whole blocks and make up the 64.
    unrar::AesCbcDecryptor chained(key, Array<16>(kNistIv));
    chained.Decrypt(pieces.data(), 16);
    chained.Decrypt(pieces.data() + 16, 32);
    chained.Decrypt(pieces.data() + 48, 16);
    EXPECT_EQ(HexOf(pieces), kNistPlain) << c.key;
  }
}

// Expected values from Python's hashlib.pbkdf2_hmac and hmac, independent of the
// code under test: PBKDF2-HMAC-SHA256("password", 00..0f, n) for n = 16, 32 and 48.
TEST(Rar5Keys, AreOnePbkdf2ChainReadAtThreePoints) {
  const unrar::Password password = unrar::Password::FromText(u"password");
  unrar::Rar5Salt salt;
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(i);
  // The 4 is an exponent: 2^4 = 16 iterations give the key, and the two further values lie 16
  // iterations apart, at 32 and 48.
  const unrar::Rar5Keys keys(password, salt, 4);
  EXPECT_EQ(HexOf(keys.Key()), "42972fbb08bb7d5c0c05b3d261eb85106b36f702c5b02f4c3605213180f63792");

  // The 48-iteration value folded to 8 bytes, then 4 bytes of their SHA-256.
  EXPECT_TRUE(keys.PasswordMatches(Array<12>("fe4de12d474bb69627b8f735")));
  // The eighth byte is b7 instead of b6 and the last four bytes fit the changed value, so the
  // mismatch can be put down to the password.
  EXPECT_FALSE(keys.PasswordMatches(Array<12>("fe128623a541e2f7571185a4")));  // another, intact check value
  // Here the last four bytes do not fit the first eight. True therefore means "not shown to be
  // wrong", and callers cannot take it as proof of the right password.
  EXPECT_TRUE(keys.PasswordMatches(Array<12>("fe022176c860df8217d5ce94")));   // damaged: tells nothing

  // MACs under the 32-iteration value.
  EXPECT_EQ(keys.MacOfCrc32(0x12345678), 0xccb75be5u);
  EXPECT_EQ(HexOf(keys.MacOfBlake2({})), "4ef22ade56c6cfa4e3e27525608c448e46d5b5c8014ef556d3a719549826abfa");
}

// Hands out the bytes it holds in pieces of the sizes given, over and over.
class PiecewiseInput : public unrar::PackedInput {
 public:
  PiecewiseInput(std::vector<std::uint8_t> bytes, std::vector<std::size_t> pieces)
      : bytes_(std::move(bytes)), pieces_(std::move(pieces)) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    // The smallest of the request, the next piece and the bytes left. With large requests, pieces
    // of 7, 3 and 17 deliver 64 bytes as 7, 3, 17, 7, 3, 17, 7, 3. The list must not be empty, and
    // a piece of zero would look like the end of the data.
    const std::size_t n = std::min({count, pieces_[next_++ % pieces_.size()], bytes_.size() - at_});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, buffer);
    at_ += n;
    return n;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::size_t> pieces_;
  std::size_t at_ = 0, next_ = 0;
};

// Returns the whole plaintext as hex, or nothing if any read fails. The buffer size inside the
// reader and the size of each request vary independently.
std::optional<std::string> ReadAllDecrypted(std::vector<std::uint8_t> cipher, std::vector<std::size_t> pieces,
                                            std::uint64_t plainSize, std::size_t bufferSize, std::size_t readSize) {
  PiecewiseInput input(std::move(cipher), std::move(pieces));
  unrar::AesCbcDecryptor decryptor(Hex(kNistCases[0].key), Array<16>(kNistIv));
  unrar::DecryptingInput decrypting(input, decryptor, plainSize, bufferSize);
  std::vector<std::uint8_t> plain;
  std::vector<std::uint8_t> buffer(readSize);
  for (;;) {
    const auto n = decrypting.Read(buffer.data(), buffer.size());
    // No value is an error and zero is the regular end, so the two must be told apart before the
    // count is used.
    if (!n) return std::nullopt;
    if (*n == 0) return HexOf(plain);
    plain.insert(plain.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*n));
  }
}

TEST(DecryptingInput, JoinsBlocksFromAnyPiecesAndStopsAtThePlainSize) {
  const std::vector<std::uint8_t> cipher = Hex(kNistCases[0].cipher);
  const std::string plain = kNistPlain;
  for (const std::vector<std::size_t>& pieces : {std::vector<std::size_t>{64}, {1}, {7, 3, 17}, {15, 16, 33}}) {
    for (const std::size_t bufferSize : {16u, 48u, 1024u}) {
      for (const std::size_t readSize : {1u, 5u, 64u}) {
        EXPECT_EQ(ReadAllDecrypted(cipher, pieces, UINT64_MAX, bufferSize, readSize), plain);
        // Fifty bytes end two bytes into the fourth block. The other 14 decrypted bytes must be
        // held back, which leaves 100 hex digits.
        EXPECT_EQ(ReadAllDecrypted(cipher, pieces, 50, bufferSize, readSize), plain.substr(0, 100));
      }
    }
  }
}

TEST(DecryptingInput, DataEndingInsideABlockIsAnError) {
  std::vector<std::uint8_t> cipher = Hex(kNistCases[0].cipher);
  // The 63 bytes left are three whole blocks and 15 stray bytes. The result must be an error, not
  // the 48 bytes that could be decrypted.
  cipher.pop_back();
  EXPECT_EQ(ReadAllDecrypted(cipher, {10}, UINT64_MAX, 1024, 64), std::nullopt);
}

}  // namespace
}  // namespace zi
