// FileArchiveSink.h — an archive written into a file from its first byte.
#pragma once

#include <algorithm>
#include <limits>

#include "common/core/FileStream.h"
#include "rarwrite/archive/ArchiveWriter.h"

namespace zi::rarwrite {

// Passes archive bytes on to a file stream that it borrows, so the stream must outlive the sink.
class FileArchiveSink : public ArchiveSink {
 public:
  explicit FileArchiveSink(FileStream& file) : file_(file) {}
  void Write(std::string_view bytes) override {
    // The stream takes a signed 32-bit count: 5,000,000,000 bytes go out as two chunks of
    // 2,147,483,647 and one of 705,032,706.
    constexpr std::size_t kChunk = std::numeric_limits<std::int32_t>::max();
    for (std::size_t done = 0; done < bytes.size();) {
      const std::size_t n = std::min(kChunk, bytes.size() - done);
      file_.Write(bytes.data() + done, static_cast<std::int32_t>(n));
      done += n;
    }
  }

 private:
  FileStream& file_;
};

}  // namespace zi::rarwrite
