// Signature.h — finding an archive's signature, also behind a self-extracting stub.
#pragma once

#include <cstdint>
#include <optional>

#include "unrar/base/ByteSource.h"
#include "unrar/base/RarStatus.h"

namespace zi::unrar {

enum class ArchiveFormat { Rar4, Rar5 };

struct SignatureMatch {
  ArchiveFormat format = ArchiveFormat::Rar5;
  std::uint64_t headersStart = 0;  // offset of the first header after the signature
};

// The largest stub searched for a signature; executable stubs are far smaller.
inline constexpr std::uint64_t kMaxSfxStubSize = 4u << 20;

// The first signature within the stub limit. BadArchive when there is none,
// UnknownFormat for a signature of a later format version, ERead on a read error.
RarStatus FindSignature(ByteSource& source, SignatureMatch& match);

}  // namespace zi::unrar
