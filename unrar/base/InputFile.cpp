// InputFile.cpp — unbuffered positioned reads over the C runtime's FILE.
#include "InputFile.h"

#include <cstdio>

namespace zi::unrar {
namespace {

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, Closer>;

FilePtr OpenForReading(const String& path) {
#ifdef _WIN32
  return FilePtr(_wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), L"rb"));
#else
  return FilePtr(std::fopen(ToUtf8(path).c_str(), "rb"));
#endif
}

bool SeekTo(std::FILE* f, std::uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

std::uint64_t SizeOf(std::FILE* f) {
#ifdef _WIN32
  if (_fseeki64(f, 0, SEEK_END) != 0) return 0;
  const auto size = _ftelli64(f);
#else
  if (fseeko(f, 0, SEEK_END) != 0) return 0;
  const auto size = ftello(f);
#endif
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

class InputFile : public ByteSource {
 public:
  explicit InputFile(FilePtr file) : file_(std::move(file)), size_(SizeOf(file_.get())) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::size_t> ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    if (offset >= size_) return 0;
    if (offset != position_ && !SeekTo(file_.get(), offset)) return std::nullopt;
    const std::size_t n = std::fread(buffer, 1, count, file_.get());
    if (n < count && std::ferror(file_.get())) return std::nullopt;
    position_ = offset + n;
    return n;
  }

 private:
  FilePtr file_;
  std::uint64_t size_;
  std::uint64_t position_ = UINT64_MAX;
};

}  // namespace

std::unique_ptr<ByteSource> OpenInputFile(const String& path) {
  FilePtr file = OpenForReading(path);
  if (!file) return nullptr;
  // Reads are large or few; the stream's own buffer would only add a copy.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  return std::make_unique<InputFile>(std::move(file));
}

}  // namespace zi::unrar
