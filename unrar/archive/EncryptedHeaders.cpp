// EncryptedHeaders.cpp — a decrypting view from the header's first block on, parsed by
// the plain readers at offset 0; the sizes they give are then placed in the volume.
#include "unrar/archive/EncryptedHeaders.h"

#include <algorithm>
#include <string>

namespace zi::unrar {
namespace {

constexpr std::size_t kRar4SaltSize = 8;

std::uint64_t WholeBlocks(std::uint64_t size) { return size / kAesBlockSize * kAesBlockSize; }

// The decrypted bytes of the blocks from start to the end of the source; each
// block is decrypted once, in order, when a read first reaches it.
class DecryptedView : public ByteSource {
 public:
  DecryptedView(ByteSource& source, std::uint64_t start, std::span<const std::uint8_t> key, const AesBlock& iv)
      : source_(source),
        start_(start),
        size_(start < source.Size() ? WholeBlocks(source.Size() - start) : 0),
        decryptor_(key, iv) {}

  std::uint64_t Size() const override { return size_; }

  std::optional<std::size_t> ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    const std::uint64_t end = std::min<std::uint64_t>(offset + count, size_);
    if (offset >= end) return 0;
    if (end > plain_.size()) {
      const std::size_t have = plain_.size();
      const auto wanted = static_cast<std::size_t>((end + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize);
      plain_.resize(wanted);
      const auto got = source_.ReadAt(start_ + have, plain_.data() + have, wanted - have);
      if (!got) return std::nullopt;
      plain_.resize(have + static_cast<std::size_t>(WholeBlocks(*got)));
      decryptor_.Decrypt(reinterpret_cast<std::uint8_t*>(plain_.data()) + have, plain_.size() - have);
    }
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(end, plain_.size()) - offset);
    std::copy_n(plain_.data() + offset, n, static_cast<char*>(buffer));
    return n;
  }

 private:
  ByteSource& source_;
  std::uint64_t start_;
  std::uint64_t size_;
  AesCbcDecryptor decryptor_;
  std::string plain_;
};

// The block read from a view that starts at start: its header ends after whole
// blocks, and its data follows them.
RarStatus PlaceInVolume(std::uint64_t start, Block& block) {
  const std::uint64_t headerSize = block.entry.dataOffset;
  const std::uint64_t dataSize = block.next - headerSize;
  const std::uint64_t paddedHeader = (headerSize + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize;
  if (!AddOffsets(start, paddedHeader, 0, block.entry.dataOffset)) return RarStatus::BadData;
  if (!AddOffsets(block.entry.dataOffset, dataSize, 0, block.next)) return RarStatus::BadData;
  return RarStatus::Success;
}

}  // namespace

RarStatus ReadEncryptedRar4Block(ByteSource& source, std::uint64_t offset, KeyRing& keys, Block& block) {
  std::array<std::uint8_t, kRar4SaltSize> salt;
  const auto got = source.ReadAt(offset, salt.data(), salt.size());
  if (!got) return RarStatus::ERead;
  if (*got < salt.size()) return RarStatus::BadData;
  std::shared_ptr<const Rar3Key> key;
  if (const RarStatus status = keys.Rar3(salt, key); status != RarStatus::Success) return status;
  AesBlock iv;
  std::copy_n(key->iv.data(), iv.size(), iv.begin());
  DecryptedView view(source, offset + salt.size(), key->key.Span(), iv);
  Wipe(iv.data(), iv.size());
  if (const RarStatus read = ReadRar4Block(view, 0, block); read != RarStatus::Success) return read;
  // Only a header whose CRC was checked shows that the password was right.
  if (!block.crcCoversHeader) return RarStatus::BadData;
  return PlaceInVolume(offset + salt.size(), block);
}

RarStatus ReadEncryptedRar5Block(ByteSource& source, std::uint64_t offset, const Rar5Keys& keys, Block& block) {
  AesBlock iv;
  const auto got = source.ReadAt(offset, iv.data(), iv.size());
  if (!got) return RarStatus::ERead;
  if (*got < iv.size()) return RarStatus::BadData;
  DecryptedView view(source, offset + iv.size(), keys.Key(), iv);
  if (const RarStatus read = ReadRar5Block(view, 0, block); read != RarStatus::Success) return read;
  return PlaceInVolume(offset + iv.size(), block);
}

}  // namespace zi::unrar
