// FastCrc32.h — the ZIP CRC-32 at memory speed where the processor multiplies without carries.
//
// zlib's table-driven CRC-32 sums about 5 GB/s; on the compile's 200 MB stored archive that
// was a quarter of the bundle's time. Folding with carry-less multiplication (PCLMULQDQ, on
// every x86-64 processor since 2010) is several times faster; elsewhere zlib's sum is used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi::zip {

// As zlib's crc32_z: crc is the sum of the bytes before, 0 for none.
std::uint32_t UpdateCrc32(std::uint32_t crc, const unsigned char* data, std::size_t size);

}  // namespace zi::zip
