// InputFile.cpp — positioned reads over the system's file calls, unbuffered.
#include "unrar/base/InputFile.h"

#include "common/core/SystemFile.h"

namespace zi::unrar {
namespace {

// Serves positioned reads from an open file that it owns, seeking only when a read does not
// continue where the last one ended. The size is taken once at opening, and counts as zero when it
// cannot be read.
class InputFile : public ByteSource {
 public:
  explicit InputFile(SystemFile file) : file_(std::move(file)), size_(file_.Size().value_or(0)) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::size_t> ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (offset >= size_) return 0;
    if (offset != position_ && !file_.Seek(offset)) return std::nullopt;
    const std::optional<std::size_t> n = file_.Read(buffer, count);
    // After a failed read the file position is uncertain, so this value, which no offset below
    // size_ can equal, forces a seek.
    position_ = n ? offset + *n : UINT64_MAX;
    return n;
  }

 private:
  SystemFile file_;
  std::uint64_t size_;
  std::uint64_t position_ = UINT64_MAX;
};

}  // namespace

std::unique_ptr<ByteSource> OpenInputFile(const String& path) {
  std::optional<SystemFile> file = SystemFile::Open(path, OpenMode::Read);
  if (!file) return nullptr;
  return std::make_unique<InputFile>(std::move(*file));
}

}  // namespace zi::unrar
