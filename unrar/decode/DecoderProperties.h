// DecoderProperties.h — what a decoder is told about an entry, and what it answers.
//
// Header parsing fills DecoderProperties and never sees a decoder; DecoderFactory
// picks one from these values alone.
#pragma once

#include <cstdint>

namespace zi::unrar {

// The compression algorithm generation an entry was packed with.
enum class AlgorithmVersion {
  Rar15,  // RAR 1.5
  Rar20,  // RAR 2.0 and 2.6
  Rar29,  // RAR 2.9 to 4.x (LZ, PPMd, VM filters)
  Rar50,  // RAR 5.0
  Rar70,  // RAR 7.0 (larger dictionaries)
  Unknown,
};

struct DecoderProperties {
  AlgorithmVersion version = AlgorithmVersion::Unknown;
  std::uint32_t method = 0;  // 0 stored, 1 fastest .. 5 best
  std::uint64_t dictionaryBytes = 0;
  bool solid = false;  // continues the previous entry's decoding state
  std::uint64_t unpackedSize = 0;
};

// Ok: the data was delivered in full. DataError: the packed data is damaged.
// Unsupported: no decoder exists here for this algorithm or method; nothing was delivered.
// NoMemory: the dictionary could not be allocated. LargeDict: the dictionary is beyond what this build supports.
enum class DecodeResult { Ok, DataError, Unsupported, NoMemory, LargeDict };

}  // namespace zi::unrar
