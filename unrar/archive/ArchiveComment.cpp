// ArchiveComment.cpp — the packed bytes from the first volume, a decoder of their own, the checksum.
#include "unrar/archive/ArchiveComment.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/core/AnsiCodePage.h"
#include "common/core/Crc32.h"
#include "unrar/decode/DecoderFactory.h"

namespace zi::unrar {
namespace {

class RangeInput : public PackedInput {
 public:
  RangeInput(ByteSource& source, std::uint64_t offset, std::uint64_t size)
      : source_(source), offset_(offset), left_(size) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, left_));
    if (wanted == 0) return 0;
    const auto got = source_.ReadAt(offset_, buffer, wanted);
    if (!got || *got == 0) return std::nullopt;  // unreadable, or the volume ends inside the comment
    offset_ += *got;
    left_ -= *got;
    return got;
  }

 private:
  ByteSource& source_;
  std::uint64_t offset_;
  std::uint64_t left_;
};

// Keeps up to limit bytes and stops the decoder after them.
class BoundedText : public UnpackedOutput {
 public:
  explicit BoundedText(std::size_t limit) : limit_(limit) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    const std::size_t n = std::min(size, limit_ - bytes.size());
    bytes.append(reinterpret_cast<const char*>(data), n);
    cut = n < size;
    return !cut;
  }
  std::string bytes;
  bool cut = false;

 private:
  std::size_t limit_;
};

RarStatus StatusOf(DecodeResult result) {
  switch (result) {
    case DecodeResult::Ok:
      return RarStatus::Success;
    case DecodeResult::Unsupported:
      return RarStatus::UnknownFormat;
    case DecodeResult::NoMemory:
    case DecodeResult::LargeDict:
      return RarStatus::NoMemory;
    case DecodeResult::DataError:
      break;
  }
  return RarStatus::BadData;
}

}  // namespace

CommentText ReadArchiveComment(ByteSource& volume, const CommentLocation& where, std::size_t maxBytes) {
  RangeInput input(volume, where.offset, where.packSize);
  BoundedText output(maxBytes);
  const auto decoders = std::make_unique<DecoderFactory>();
  const DecodeResult result = decoders->Decode(where.decoder, input, output);
  CommentText comment;
  comment.cut = output.cut;
  if (!output.cut) {
    comment.status = StatusOf(result);
    const bool crcBad = where.crc32 && (Crc32::Of(output.bytes.data(), output.bytes.size()) & where.crcMask) !=
                                           (*where.crc32 & where.crcMask);
    if (comment.status == RarStatus::Success && crcBad) comment.status = RarStatus::BadData;
    if (comment.status != RarStatus::Success) return comment;
  }
  comment.text = where.utf8 ? FromUtf8(output.bytes) : FromAnsi(output.bytes);
  return comment;
}

}  // namespace zi::unrar
