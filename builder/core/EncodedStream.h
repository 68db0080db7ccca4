// EncodedStream.h — the file stream that project files go through: every byte shifted by a key.
#pragma once

#include "common/core/FileStream.h"

namespace zi {

inline constexpr char16_t kProjectFileKey = 0x2A;

class TEncodedStream : public FileStream {
 public:
  TEncodedStream(const String& fileName, OpenMode mode);

  // The caller's buffer is never transformed in place.
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;

  // Only the low 8 bits take part in the transform.
  char16_t Key() const { return key_; }
  void SetKey(char16_t key) { key_ = key; }

 private:
  char16_t key_;
};

}  // namespace zi
