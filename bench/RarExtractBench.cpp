// RarExtractBench.cpp — stored extraction throughput against a plain copy of the same bytes, as one ratio,
// and the same extraction with the data AES-256 encrypted as RAR 5 does, against the plain one.
//
// Not a test: it prints figures and never fails on time. The archive holds one
// stored file of random bytes; the copy moves the same bytes file to file in
// the chunk size the library reads, so the ratio shows what listing, checking
// the CRC32, the progress callback and the interface cost on top of the I/O.
// The encrypted archive is made here with libcrypto directly; its ratio shows
// what decryption costs (the one key derivation included).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "BenchSupport.h"
#include "RarWriter.h"
#include "TempFolder.h"
#include "Text.h"
#include "UnRarApi.h"
#include "WideText.h"

namespace {

namespace fs = std::filesystem;
using zi::bench::Clock;

constexpr std::size_t kPayloadSize = std::size_t{256} << 20;
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr int kRounds = 9;
constexpr char kPassword[] = "benchmark";
constexpr int kKdfLog2 = 15;  // what RAR 5 writes by default

double CopySeconds(const fs::path& from, const fs::path& to) {
  const auto start = Clock::now();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(from.c_str(), "rb"), &std::fclose);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(to.c_str(), "wb"), &std::fclose);
  std::setvbuf(in.get(), nullptr, _IONBF, 0);
  std::setvbuf(out.get(), nullptr, _IONBF, 0);
  std::vector<char> buffer(kChunk);
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0;) {
    std::fwrite(buffer.data(), 1, n, out.get());
  }
  out.reset();
  return zi::bench::SecondsSince(start);
}

int UNRAR_CALL Progress(unsigned int msg, UnRarLParam userData, UnRarLParam p1, UnRarLParam p2) {
  if (msg == UCM_NEEDPASSWORDW) {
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
  PKCS5_PBKDF2_HMAC(kPassword, sizeof kPassword - 1, reinterpret_cast<const unsigned char*>(salt.data()),
                    static_cast<int>(salt.size()), 1 << kKdfLog2, EVP_sha256(), sizeof key, key);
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
  file.unpSize = payload.size();
  file.crc = zi::test::Crc32Of(payload);
  file.extra = zi::test::Rar5Record(1, zi::test::Vint(0) + zi::test::Vint(0) + std::string(1, kKdfLog2) + salt + iv);
  return zi::test::Rar5Archive({{file}});
}

double ExtractSeconds(const fs::path& archive, const fs::path& folder, int& result) {
  const auto start = Clock::now();
  std::wstring name = zi::ToWide(archive.u16string());
  std::wstring dest = zi::ToWide(folder.u16string());
  std::uint64_t reported = 0;
  RAROpenArchiveDataEx open{};
  open.ArcNameW = name.data();
  open.OpenMode = RAR_OM_EXTRACT;
  open.Callback = &Progress;
  open.UserData = reinterpret_cast<UnRarLParam>(&reported);
  UnRarHandle handle = RAROpenArchiveEx(&open);
  auto header = std::make_unique<RARHeaderDataEx>();
  result = handle ? 0 : static_cast<int>(open.OpenResult);
  while (handle && RARReadHeaderEx(handle, header.get()) == 0) {
    result |= RARProcessFileW(handle, RAR_EXTRACT, dest.data(), nullptr);
  }
  if (handle) RARCloseArchive(handle);
  if (reported != kPayloadSize) result = -1;
  return zi::bench::SecondsSince(start);
}

}  // namespace

int main() {
  zi::test::TempFolder temp;
  const std::string payload = zi::bench::RandomBytes(kPayloadSize, 20261215);
  const fs::path source = temp.Path() / "payload.bin";
  const fs::path archive = temp.Path() / "payload.rar";
  zi::test::TempFolder::WriteBytes(source.u16string(), payload);
  const fs::path encrypted = temp.Path() / "encrypted.rar";
  zi::test::TempFolder::WriteBytes(archive.u16string(), zi::test::Rar5Archive({{{"payload.bin", payload}}}));
  zi::test::TempFolder::WriteBytes(encrypted.u16string(), EncryptedArchive(payload));

  double bestCopy = 1e9, bestExtract = 1e9, bestDecrypt = 1e9;
  int result = 0;
  for (int round = 0; round < kRounds; ++round) {
    fs::remove(temp.Path() / "copy.bin");
    fs::remove_all(temp.Path() / "out");
    bestCopy = std::min(bestCopy, CopySeconds(source, temp.Path() / "copy.bin"));
    int r = 0;
    bestExtract = std::min(bestExtract, ExtractSeconds(archive, temp.Path() / "out", r));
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
  std::printf("stored extraction: %.0f MB/s, plain copy: %.0f MB/s (%zu MB, best of %d)\n", megabytes / bestExtract,
              megabytes / bestCopy, kPayloadSize >> 20, kRounds);
  std::printf("ratio (extraction / copy throughput): %.2f\n", bestCopy / bestExtract);
  std::printf("encrypted stored extraction (AES-256, 2^%d-iteration key): %.0f MB/s\n", kKdfLog2,
              megabytes / bestDecrypt);
  std::printf("ratio (encrypted / plain extraction throughput): %.2f\n", bestExtract / bestDecrypt);
  return 0;
}
