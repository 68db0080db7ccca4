// PreparedFile.cpp — the whole file in memory, its CRC-32 and the smaller of its deflated and stored forms; a
// file of a compressed format is stored without trying.
#include "common/core/zip/PreparedFile.h"

#include "common/core/Crc32.h"
#include "common/core/FileStream.h"
#include "common/core/zip/CompressedFormats.h"
#include "common/core/zip/ZipFormat.h"
#include "common/core/zip/ZlibCodec.h"

namespace zi::zip {

PreparedFile PrepareFile(const String& sourceFile) {
  std::string bytes = ReadWholeFile(sourceFile);
  PreparedFile prepared;
  Crc32 crc;
  crc.Update(bytes);
  prepared.crc = crc.Value();
  prepared.uncompressedSize = bytes.size();
  const bool tried = !bytes.empty() && !IsAlreadyCompressed(bytes);
  // Room for the deflated form at once: it is kept only when smaller.
  if (tried) prepared.data.reserve(bytes.size());
  if (tried) Deflater().Compress(bytes, true, [&prepared](std::string_view block) { prepared.data.append(block); });
  if (!tried || prepared.data.size() >= bytes.size()) {
    prepared.method = MethodStored;
    prepared.data = std::move(bytes);
  } else {
    prepared.method = MethodDeflated;
  }
  return prepared;
}

}  // namespace zi::zip
