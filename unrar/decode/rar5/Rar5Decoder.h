// Rar5Decoder.h — the LZ decoder of RAR 5.0 and 7.0 data, keeping its state across the entries of a solid stream.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "unrar/decode/Decoder.h"
#include "unrar/decode/common/SlidingWindow.h"
#include "unrar/decode/rar5/Rar5Block.h"
#include "unrar/decode/rar5/Rar5Filters.h"

namespace zi::unrar {

class Rar5Decoder : public Decoder {
 public:
  DecodeResult Decode(const DecoderProperties& properties, PackedInput& input, UnpackedOutput& output) override;

 private:
  DecodeResult Prepare(const DecoderProperties& properties);
  DecodeResult DecodeEntry(BitReader& in, bool extendedDistances, UnpackedOutput& output);
  DecodeResult DecodeBlock(BitReader& in, std::uint64_t endBit, UnpackedOutput& output);
  // The stream position up to which the ring takes bytes without growing or handing any on.
  std::uint64_t RoomEnd() const;
  DecodeResult MakeRoom(UnpackedOutput& output);
  bool AddFilter(BitReader& in);
  std::uint32_t ReadLength(BitReader& in, unsigned slot);
  std::uint64_t ReadDistance(BitReader& in);
  void CopyNew(std::uint64_t distance, std::uint32_t length);
  // Hands on the bytes that are final: all of them when last, else those not
  // waiting for a filter's block to be complete.
  bool Flush(UnpackedOutput& output, bool last);
  bool EmitFiltered(const Rar5Filter& filter, UnpackedOutput& output);

  SlidingWindow window_;
  Rar5Tables tables_;
  bool tablesRead_ = false;
  bool continuable_ = false;                  // the last entry ended cleanly: a solid one may follow
  std::array<std::uint64_t, 4> distances_{};  // most recent first
  std::uint32_t lastLength_ = 0;

  // The current entry, in stream positions.
  std::uint64_t entryStart_ = 0;
  std::uint64_t ringBound_ = 0;  // the most the ring may grow to for this entry
  std::uint64_t limit_ = 0;      // the entry's declared end
  std::uint64_t flushed_ = 0;    // bytes handed on so far
  std::deque<Rar5Filter> filters_;
  std::uint64_t filtersEnd_ = 0;  // end of the last filter read: filters never overlap
  std::vector<std::uint8_t> filterData_;
  std::vector<std::uint8_t> filterScratch_;
  std::vector<std::uint8_t> inputBuffer_;  // lent to each entry's BitReader
};

}  // namespace zi::unrar
