// Rar5Block.h — what opens a block of RAR 5 compressed data: its header and, when present, its code tables.
#pragma once

#include <cstdint>

#include "unrar/decode/common/BitReader.h"
#include "unrar/decode/common/HuffmanTable.h"

namespace zi::unrar {

struct Rar5BlockHeader {
  std::uint64_t endBit = 0;  // bit position just past the block's data
  bool last = false;         // the entry's data ends with this block
  bool hasTables = false;    // new code tables open the block
};

struct Rar5Tables {
  HuffmanTable main;         // literals, filter, repeats and length slots
  HuffmanTable distance;     // distance slots
  HuffmanTable lowDistance;  // the low 4 bits of long distances
  HuffmanTable length;       // length slots of repeated distances
};

// Reads a block header at a byte boundary. False when it is damaged.
bool ReadRar5BlockHeader(BitReader& in, Rar5BlockHeader& header);

// Reads the code tables; extendedDistances selects the larger distance table of
// the newer algorithm version. False when they are damaged.
bool ReadRar5Tables(BitReader& in, bool extendedDistances, Rar5Tables& tables);

}  // namespace zi::unrar
