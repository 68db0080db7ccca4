// PpmModel.h — the PPMd variant H model of RAR 2.9: contexts of up to the block's
// order, symbol statistics, escape estimation, and restart when memory runs out.
#pragma once

#include "unrar/decode/rar29/PpmAllocator.h"
#include "unrar/decode/rar29/PpmRangeDecoder.h"

namespace zi::unrar {

class PpmModel {
 public:
  // A fresh model of the given order over memoryBytes; false when the memory cannot be had.
  bool Start(int maxOrder, std::uint32_t memoryBytes);
  void Stop() { memory_.Release(); }
  bool Started() const { return memory_.Allocated(); }

  // The next symbol, or -1 when the data is damaged.
  int DecodeChar(PpmRangeDecoder& rc);

 private:
  struct See {
    std::uint16_t summ;
    std::uint8_t shift;
    std::uint8_t count;
    unsigned Mean();
    void Update();
  };
  struct StateValue {
    std::uint8_t symbol;
    std::uint8_t freq;
    std::uint32_t successor;
  };

  void Restart();
  bool DecodeFirst(PpmRangeDecoder& rc);
  void DecodeBinary(PpmRangeDecoder& rc);
  bool DecodeMasked(PpmRangeDecoder& rc);
  void Update1(std::uint8_t* s);
  void Update2(std::uint8_t* s);
  void Rescale();
  std::uint32_t CreateSuccessors(bool skip);
  void UpdateModel();
  bool UpdateContexts(const StateValue& fs, std::uint32_t successor);
  void NextContext();

  std::uint8_t* Ctx(std::uint32_t c) { return memory_.At(c); }
  std::uint8_t* Stats(std::uint32_t c);
  StateValue LoadState(const std::uint8_t* s) const;
  void StoreState(std::uint8_t* s, const StateValue& v);
  std::uint32_t Off(const std::uint8_t* p) { return static_cast<std::uint32_t>(p - memory_.At(0)); }
  void Mask(std::uint8_t symbol) { charMask_[symbol] = escCount_; }
  bool Masked(std::uint8_t symbol) const { return charMask_[symbol] == escCount_; }
  void ClearMask();

  PpmAllocator memory_;
  std::uint32_t minContext_ = 0;
  std::uint32_t maxContext_ = 0;
  std::uint8_t* foundState_ = nullptr;
  int orderFall_ = 0;
  int initEsc_ = 0;
  int prevSuccess_ = 0;
  int maxOrder_ = 0;
  int hiBitsFlag_ = 0;
  int runLength_ = 0;
  int initRL_ = 0;
  unsigned numMasked_ = 0;
  std::uint8_t escCount_ = 1;
  std::uint8_t charMask_[256] = {};
  See see_[25][16] = {};
  See dummySee_ = {};
  std::uint16_t binSumm_[128][64] = {};
};

}  // namespace zi::unrar
