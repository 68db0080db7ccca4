// RarDecryptBench.cpp — stored extraction of AES-256 encrypted data against the same data unencrypted.
//
// Not a test: it prints figures and never fails on time. Native only: the
// encrypted archive is made here with libcrypto directly, as RAR 5 encrypts a
// stored file; the ratio shows what decryption costs, the one key derivation
// included.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>

#include "bench/BenchSupport.h"
#include "bench/UnRarExtraction.h"
#include "common/core/Text.h"
#include "common/core/UnRarInterface.h"
#include "common/core/WideText.h"
#include "tests/support/RarWriter.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using zi::bench::Clock;

// Has to fit an int, because EncryptedArchive passes the size to EVP_EncryptUpdate as one;
// 268,435,456 does.
constexpr std::size_t kPayloadSize = std::size_t{256} << 20;
constexpr int kRounds = 9;
constexpr char kPassword[] = "benchmark";
constexpr int kKdfLog2 = 15;  // what RAR 5 writes by default

// ExtractAll passes the address of Extraction::reported as userData, so the chunk sizes in p2 add
// up there for ExtractSeconds to check. A message other than the two handled gets -1, which stops
// the extraction.
int UNRAR_CALL Progress(unsigned int msg, UnRarLParam userData, UnRarLParam p1, UnRarLParam p2) {
  if (msg == UCM_NEEDPASSWORDW) {
    // Here sizeof takes in the terminating zero, so ten characters reach the caller's buffer and
    // the password ends properly. Widening char by char works because the password is ASCII.
    std::wstring password(kPassword, kPassword + sizeof kPassword);
    std::copy(password.begin(), password.end(), reinterpret_cast<wchar_t*>(p1));
    return 1;
  }
  if (msg == UCM_PROCESSDATA) *reinterpret_cast<std::uint64_t*>(userData) += static_cast<std::uint64_t>(p2);
  return msg == UCM_PROCESSDATA ? 1 : -1;
}

// The payload as a RAR 5 stored file encrypted with AES-256-CBC under the
// PBKDF2-HMAC-SHA256 key of kPassword, padded to whole blocks.
std::string EncryptedArchive(const std::string& payload) {
  std::string salt(16, 's'), iv(16, 'i');
  unsigned char key[32];
  // The key comes from the nine characters without the terminator, in 1 << 15 = 32,768 iterations.
  PKCS5_PBKDF2_HMAC(kPassword, sizeof kPassword - 1, reinterpret_cast<const unsigned char*>(salt.data()),
                    static_cast<int>(salt.size()), 1 << kKdfLog2, EVP_sha256(), sizeof key, key);
  // CBC padding adds 1 to 16 bytes. The payload is already a multiple of 16, so a whole extra
  // block is added, and the buffer needs that room.
  std::string data(payload.size() + 16, '\0');
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, key, reinterpret_cast<const unsigned char*>(iv.data()));
  int body = 0, tail = 0;
  auto* out = reinterpret_cast<unsigned char*>(data.data());
  EVP_EncryptUpdate(cipher.get(), out, &body, reinterpret_cast<const unsigned char*>(payload.data()),
                    static_cast<int>(payload.size()));
  EVP_EncryptFinal_ex(cipher.get(), out + body, &tail);
  data.resize(static_cast<std::size_t>(body + tail));
  zi::test::Rar5File file{"payload.bin", data};
  // Size and checksum are those of the plain bytes, so the extractor can drop the padding and
  // check what it decrypted.
  file.unpSize = payload.size();
  file.crc = zi::test::Crc32Of(payload);
  // The iteration exponent, salt and IV must be the ones used above, or the password yields
  // another key.
  file.extra = zi::test::Rar5Record(1, zi::test::Vint(0) + zi::test::Vint(0) + std::string(1, kKdfLog2) + salt + iv);
  return zi::test::Rar5Archive({{file}});
}

double ExtractSeconds(const fs::path& archive, const fs::path& folder, int& result) {
  const auto start = Clock::now();
  const zi::bench::Extraction done = zi::bench::ExtractAll(archive, folder, &Progress);
  // A wrong byte count turns even a zero result into -1. A failed open also ends as -1, since
  // nothing was counted.
  result = done.reported == kPayloadSize ? done.result : -1;
  return zi::bench::SecondsSince(start);
}

}  // namespace

int main() {
  zi::test::TempFolder temp;
  const std::string payload = zi::bench::RandomBytes(kPayloadSize, 20261215);
  const fs::path plain = temp.Path() / "plain.rar", encrypted = temp.Path() / "encrypted.rar";
  zi::test::TempFolder::WriteBytes(plain.u16string(), zi::test::Rar5Archive({{{"payload.bin", payload}}}));
  zi::test::TempFolder::WriteBytes(encrypted.u16string(), EncryptedArchive(payload));

  double bestPlain = 1e9, bestDecrypt = 1e9;
  int result = 0;
  for (int round = 0; round < kRounds; ++round) {
    int r = 0;
    // Clearing the folder stays outside the timed call, and both extractions start without old
    // output.
    fs::remove_all(temp.Path() / "out");
    bestPlain = std::min(bestPlain, ExtractSeconds(plain, temp.Path() / "out", r));
    // Or'ed together, so a later good round cannot hide a failure.
    result |= r;
    fs::remove_all(temp.Path() / "out");
    bestDecrypt = std::min(bestDecrypt, ExtractSeconds(encrypted, temp.Path() / "out", r));
    result |= r;
  }
  if (result != 0) {
    std::printf("extraction failed (%d)\n", result);
    return 1;
  }
  const double megabytes = static_cast<double>(kPayloadSize) / (1 << 20);
  std::printf("stored extraction: %.0f MB/s; encrypted (AES-256, 2^%d-iteration key): %.0f MB/s (best of %d)\n",
              megabytes / bestPlain, kKdfLog2, megabytes / bestDecrypt, kRounds);
  // Throughput is size over time, so the size cancels out: 0.2 s plain against 0.4 s encrypted
  // gives 0.50.
  std::printf("ratio (encrypted / plain extraction throughput): %.2f\n", bestPlain / bestDecrypt);
  return 0;
}
